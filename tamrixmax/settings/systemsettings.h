#pragma once

#include "tamrixlib/utility/function.h"

#include <engine/settings.h>

#include <memory>

class IParamBlock2;

namespace Tamrix {

/// The settings that belong to the machine and that all renderers share. Any other id throws.
class MaxSystemSettings final : public Abstract::Settings {
public:
    MaxSystemSettings();
    ~MaxSystemSettings() override;

    static bool holds(PropertyId id);

    Property get(PropertyId id) const override;
    void set(PropertyId id, const Property& value) override;
    void resetToDefaults();

    IParamBlock2& getPblock() const;

    /// It is called after every write, also one by a script, for as long as the caller keeps the Function.
    void addObserver(const Function<void()>& observer);

private:
    class BlockHolder;
    const std::unique_ptr<BlockHolder> holder;
};

} // namespace Tamrix
