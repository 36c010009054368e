#pragma once

#include <engine/excludednodes.h>
#include <engine/renderelement.h>

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/math/rgb.h"

class INode;

namespace Tamrix::Engine {

struct Channel;

/// Where a share of direct light comes from.
struct LightSource {
    enum class Kind { NODE, SUN, ENVIRONMENT };

    Kind kind = Kind::NODE;
    /// For a node; null for a light that belongs to none.
    const INode* node = nullptr;
};

/// The light-select channels of a render, each of which gathers the light of its emitters wherever on the path it
/// arrives. Their light is kept in wide-gamut RGB while the path runs.
class LightGroups {
public:
    /// Beyond that many, groups get no light.
    static constexpr int MAX_GROUPS = 256;

    explicit LightGroups(ArrayView<const Channel> channels);

    int size() const { return groups.size(); }
    bool isEmpty() const { return groups.isEmpty(); }

    /// The channel index of a group.
    int getChannel(const int group) const { return groups[group].channel; }

    /// Adds the light to each group's entry that holds its source.
    void add(const LightSource& source, const Rgb& light, ArrayView<Rgb> perGroup) const;

private:
    struct Group {
        int channel = 0;
        ExcludedNodes nodes;
        bool sun = false;
        bool environment = false;

        bool holds(const LightSource& source) const;
    };

    Stack<Group> groups;
};

} // namespace Tamrix::Engine
