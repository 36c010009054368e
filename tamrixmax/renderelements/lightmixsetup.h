#pragma once

#include <engine/lightmixsetup.h>

#include "tamrixlib/containers/stack.h"

#include <host/types.h>

#include <map>

class INode;
class Object;
class IRenderElement;
class IRenderElementMgr;

namespace Tamrix {

/// The ways in which lights can be grouped.
enum class LightGrouping { INSTANCES = 0, GROUPS = 1, INDIVIDUAL = 2 };

/// The groups of the scene's emitters, as they are when it is made, and the light-select elements that it creates for
/// the user's choice of them.
class MaxLightMixSetup final : public ILightMixSetup {
public:
    MaxLightMixSetup();

    Stack<String> getGroupingNames() const override;
    bool hasLightSelectElements() const override;
    int getGroupCount(int mode, int flags) const override;
    std::int64_t getMemoryPerElement(int flags) const override;
    void apply(int mode, int flags) override;

private:
    using Groups = std::map<INode*, Stack<INode*>>;

    static constexpr int MODE_COUNT = 3;

    void addEmitter(INode* node);
    /// Another node whose object it shares, or else the node itself.
    INode* findInstanceRepresentative(INode* node) const;
    const Groups& getGroups(int mode, int flags) const;
    IRenderElement* createElement(Class_ID classId, const MCHAR* name);

    Groups all[MODE_COUNT];
    Groups visible[MODE_COUNT];
    /// The first visible node of each object, which stands for all of its instances.
    std::map<::Object*, INode*> visibleInstances;
    IRenderElementMgr* manager;
};

} // namespace Tamrix
