#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixmaxshared/contract/renderer.h"

#include <set>

namespace Tamrix {

namespace Io {
class Path;
}

class MaxSystemSettings;
class SettingsWatch;

/// The one store through which the plug-in and the engine reach every setting, wherever it is kept: in the scene
/// block, in the system settings, or in memory. An unknown id or a value of the wrong type throws an Exception.
class MaxSettings final : public IMaxSettings {
public:
    /// Gets the ids of settings and of RendererParams.
    using ChangeListener = Function<void(const std::set<PropertyId>&)>;

    /// A store that keeps everything in memory and shares nothing, for material previews.
    MaxSettings();
    /// `sceneBlock` is the owner's reference slot, whose content changes when a scene is loaded.
    MaxSettings(IParamBlock2* const& sceneBlock, MaxSystemSettings& system);
    ~MaxSettings() override;

    using IMaxSettings::get;
    Property get(PropertyId id) const override;
    Property get(PropertyId id, TimeValue t, Interval& valid) const override;
    void set(PropertyId id, const Property& value) override;

    void setOverride(PropertyId id, const Property& value) override;
    bool isOverridden(PropertyId id) const override;
    void clearCameraOverrides() override;
    /// The overrides so far are the render's own, and those that follow a camera's.
    void beginCameraOverrides();
    void clearOverrides();
    std::map<PropertyId, Property> getOverrides() const;
    /// Imposes the values of the free-form settings text. A text with a fault throws and imposes nothing.
    void applyStringOptions();

    IParamBlock2* getPblock() const override { return sceneBlock ? *sceneBlock : nullptr; }
    Texmap* getTexmap(ParamID id) const override;
    void setTexmap(ParamID id, Texmap* map) override;
    ::Mtl* getMtl(ParamID id) const override;
    void setMtl(ParamID id, ::Mtl* material) override;

    /// The time of the reads that name none; empty for that of the time slider.
    void setRenderTime(Optional<TimeValue> t);

    /// Back to the user's default settings. Whether and where an interactive render runs stays as it is.
    void resetToDefaults();

    /// Gives this store the fixed, fast configuration of material previews.
    void applyPreviewSettings(const Abstract::Settings& source);

    /// The listener hears of stored values that have really changed: later, from the main thread's queue, and of all
    /// of them together.
    void setChangeListener(ChangeListener listener);
    /// For the owner of the scene block, which scripts and undo write to directly.
    void noteChange();
    /// Tells the listener at once of what it would hear later.
    void reportChangesNow();

    /// The first of the look-up tables that are installed with the renderer.
    static Io::Path getDefaultLutFile();

private:
    TimeValue getReadTime() const;
    Property getStored(PropertyId id, TimeValue t, Interval& valid) const;
    std::map<PropertyId, Property> takeSnapshot() const;
    void applyUserDefaults();

    IParamBlock2* const* sceneBlock = nullptr;
    MaxSystemSettings* system = nullptr;
    MemorySettings memory;

    mutable std::mutex mutex;
    std::map<PropertyId, Property> overrides;
    std::map<PropertyId, Property> ownOverrides;
    Optional<TimeValue> renderTime;

    SharedPtr<SettingsWatch> watch;
    Function<void()> systemObserver;
};

} // namespace Tamrix
