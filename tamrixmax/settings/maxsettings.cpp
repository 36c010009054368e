#include "tamrixmax/settings/maxsettings.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/standardpaths.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/settings/conffile.h"
#include "tamrixmax/settings/paramblocks.h"
#include "tamrixmax/settings/settingswatch.h"
#include "tamrixmax/settings/systemsettings.h"
#include "tamrixmaxshared/lutfiles.h"

#include <engine/propertydescriptor.h>
#include <host/material.h>
#include <host/paramblock.h>

namespace Tamrix {
namespace {

const PropertyDescriptor& describe(const PropertyId id) {
    const PropertyDescriptor* setting = PropertyDescriptor::get(id);
    if (!setting) {
        throw Exception(u"Unknown setting " + toStr(id));
    }
    return *setting;
}

bool isSceneSetting(const PropertyId id) {
    return describe(id).scope == PropertyScope::SCENE;
}

/// Stands for what a reference parameter points to.
Property identifyTargets(const IParamBlock2& block, const ParamID id) {
    Stack<String> handles;
    for (int i = 0; i < block.Count(id); ++i) {
        handles.push(toStr(Animatable::GetHandleByAnim(block.GetReferenceTarget(id, 0, i))));
    }
    return handles;
}

/// Turns writes into overrides.
class Overrider final : public Abstract::Settings {
public:
    explicit Overrider(IMaxSettings& settings) : settings(settings) {}

    Property get(const PropertyId id) const override { return settings.get(id); }
    void set(const PropertyId id, const Property& value) override { settings.setOverride(id, value); }

private:
    IMaxSettings& settings;
};

} // namespace

MaxSettings::MaxSettings() = default;

MaxSettings::MaxSettings(IParamBlock2* const& sceneBlock, MaxSystemSettings& system)
    : sceneBlock(&sceneBlock), system(&system), systemObserver([this] { noteChange(); }) {
    system.addObserver(systemObserver);
}

MaxSettings::~MaxSettings() = default;

Property MaxSettings::get(const PropertyId id) const {
    return get(id, getReadTime());
}

Property MaxSettings::get(const PropertyId id, const TimeValue t, Interval& valid) const {
    {
        const std::lock_guard lock(mutex);
        if (const auto imposed = overrides.find(id); imposed != overrides.end()) {
            return imposed->second;
        }
    }
    switch (id) {
    case Prop::FULL_SHADING:
        return !get(Prop::ONLY_ELEMENTS, t, valid).asBool();
    case Prop::PHOTOGRAPHIC_EXPOSURE:
        return get(Prop::EXPOSURE_TYPE, t, valid).asInt() != 0;
    case Prop::GI_CACHE_AFTER_RENDER:
        return int(get(Prop::GI_CACHE_SAVE, t, valid).asBool());
    default:
        return getStored(id, t, valid);
    }
}

Property MaxSettings::getStored(const PropertyId id, const TimeValue t, Interval& valid) const {
    if (system && MaxSystemSettings::holds(id)) {
        return system->get(id);
    }
    return getPblock() && isSceneSetting(id) ? readSetting(*getPblock(), id, t, valid) : memory.get(id);
}

void MaxSettings::set(const PropertyId id, const Property& value) {
    if (id == Prop::FULL_SHADING) {
        throw Exception(u"The setting " + describe(id).key + u" cannot be written");
    }
    if (id == Prop::GI_CACHE_AFTER_RENDER) {
        set(Prop::GI_CACHE_SAVE, value.asInt() != 0);
    } else if (id == Prop::PHOTOGRAPHIC_EXPOSURE) {
        set(Prop::EXPOSURE_TYPE, int(value.asBool()));
    } else if (system && MaxSystemSettings::holds(id)) {
        system->set(id, value);
    } else if (getPblock() && isSceneSetting(id)) {
        writeSetting(*getPblock(), id, GetCOREInterface()->GetTime(), value);
    } else {
        memory.set(id, value);
    }
    noteChange();
}

void MaxSettings::setOverride(const PropertyId id, const Property& value) {
    value.throwIfTypeNot(describe(id).type);
    const std::lock_guard lock(mutex);
    overrides.insert_or_assign(id, value);
}

bool MaxSettings::isOverridden(const PropertyId id) const {
    const std::lock_guard lock(mutex);
    return overrides.contains(id);
}

void MaxSettings::beginCameraOverrides() {
    const std::lock_guard lock(mutex);
    ownOverrides = overrides;
}

void MaxSettings::clearCameraOverrides() {
    const std::lock_guard lock(mutex);
    overrides = ownOverrides;
}

void MaxSettings::clearOverrides() {
    const std::lock_guard lock(mutex);
    overrides.clear();
    ownOverrides.clear();
}

std::map<PropertyId, Property> MaxSettings::getOverrides() const {
    const std::lock_guard lock(mutex);
    return overrides;
}

void MaxSettings::applyStringOptions() {
    Overrider overrider(*this);
    Conf::parse(overrider, getString(Prop::STRING_OPTIONS));
}

Texmap* MaxSettings::getTexmap(const ParamID id) const {
    return getPblock() ? getPblock()->GetTexmap(id) : nullptr;
}

void MaxSettings::setTexmap(const ParamID id, Texmap* map) {
    TAMRIX_CHECK(getPblock());
    getPblock()->SetValue(id, 0, map);
}

::Mtl* MaxSettings::getMtl(const ParamID id) const {
    return getPblock() ? getPblock()->GetMtl(id) : nullptr;
}

void MaxSettings::setMtl(const ParamID id, ::Mtl* material) {
    TAMRIX_CHECK(getPblock());
    getPblock()->SetValue(id, 0, material);
}

void MaxSettings::setRenderTime(const Optional<TimeValue> t) {
    const std::lock_guard lock(mutex);
    renderTime = t;
}

TimeValue MaxSettings::getReadTime() const {
    const std::lock_guard lock(mutex);
    return renderTime ? *renderTime : GetCOREInterface()->GetTime();
}

void MaxSettings::resetToDefaults() {
    TAMRIX_CHECK(getPblock());
    const Property interactive = get(Prop::INTERACTIVE);
    const Property docked = get(Prop::INTERACTIVE_DOCKED_VFB);

    getPblock()->ResetAll();
    clearOverrides();
    set(Prop::LUT_PATH, getDefaultLutFile().nativeStr());
    applyUserDefaults();

    set(Prop::INTERACTIVE, interactive);
    set(Prop::INTERACTIVE_DOCKED_VFB, docked);
}

void MaxSettings::applyUserDefaults() {
    const Io::Path file = MaxEnvironment::getDefaultConfPath();
    if (Io::fileExists(file)) {
        loadConfFile(*this, file);
    } else {
        saveConfFile(*this, file, isSceneSetting);
    }
}

void MaxSettings::setChangeListener(ChangeListener listener) {
    watch = makeShared<SettingsWatch>([this] { return takeSnapshot(); }, std::move(listener));
}

void MaxSettings::noteChange() {
    if (watch) {
        watch->scheduleCheck();
    }
}

void MaxSettings::reportChangesNow() {
    if (watch) {
        watch->check();
    }
}

std::map<PropertyId, Property> MaxSettings::takeSnapshot() const {
    std::map<PropertyId, Property> values;
    const TimeValue now = GetCOREInterface()->GetTime();
    Interval valid = FOREVER;
    for (const PropertyDescriptor& setting : PropertyDescriptor::getAll()) {
        values[setting.id] = getStored(setting.id, now, valid);
    }
    values[Prop::GI_CACHE_AFTER_RENDER] = values[Prop::GI_CACHE_SAVE];

    for (const ParamDef& param : getSceneBlockDesc().ParamDefs()) {
        if (getPblock() && storage_of(param.type) == ParamStorage::REFERENCE) {
            values[param.ID] = identifyTargets(*getPblock(), param.ID);
        }
    }
    return values;
}

Io::Path MaxSettings::getDefaultLutFile() {
    const Expected<Io::Path> bundle = Io::StandardPaths::lutBundle();
    const Io::Path folder = bundle ? *bundle : Io::Path();
    const Stack<Io::Path> files = listLutFiles(folder);
    return files.isEmpty() ? folder / u"Error-Missing-Default-LUTs.cube" : files.front();
}

} // namespace Tamrix
