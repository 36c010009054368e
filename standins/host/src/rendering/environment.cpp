// The background, the atmospherics, the exposure control and the material editor's slots.

#include "standins/host/src/rendering/materialslots.h"
#include "standins/host/src/rendering/targetlist.h"

#include <host/atmosphere.h>
#include <host/control.h>
#include <host/interface.h>
#include <host/material.h>

using namespace HostStandin;

namespace {

constexpr USHORT EFFECT_CHUNK = 0x39BF;

class Environment : public TargetList {
public:
    enum Slot { BACKGROUND, MAP, TONE_OPERATOR, SLOT_COUNT };

    BOOL usesMap = TRUE;

    Environment() : TargetList(u"Environment", SLOT_COUNT) {}

    void newScene() override {
        usesMap = TRUE;
        ReplaceReference(BACKGROUND, NewDefaultPoint3Controller());
    }

    /// Null only in a damaged scene.
    Control* background() const {
        auto* control = slot<Control>(BACKGROUND);
        return control && control->SuperClassID() == CTRL_POINT3_CLASS_ID ? control : nullptr;
    }

private:
    IOResult saveSettings(ISave& save) override { return save.WriteChunk(SETTINGS_CHUNK, usesMap); }
    IOResult loadSettings(ILoad& load) override { return load.ReadValues(usesMap); }
} environment;

TargetList atmospherics(u"Atmospherics");
TargetList materialSlots(u"MaterialEditor", MATERIAL_SLOT_COUNT);

class ExposureControl : public ToneOperatorInterface {
public:
    ExposureControl()
        : ToneOperatorInterface(TONE_OPERATOR_INTERFACE, u"SceneExposureControl", {}, nullptr, FP_CORE, {}) {}

    ToneOperator* GetToneOperator() const override {
        return environment.slot<ToneOperator>(Environment::TONE_OPERATOR);
    }
    void SetToneOperator(ToneOperator* toneOperator) override {
        environment.ReplaceReference(Environment::TONE_OPERATOR, toneOperator);
    }
} exposureControl;

} // namespace

void SpecialFX::SetActive(const BOOL on) {
    active = on;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void SpecialFX::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    auto* original = dynamic_cast<SpecialFX*>(from);
    auto* clone = dynamic_cast<SpecialFX*>(to);
    if (original && clone) {
        clone->name = original->name;
        clone->active = original->active;
    }
    ReferenceTarget::BaseClone(from, to, remap);
}

IOResult SpecialFX::Save(ISave* save) {
    return save->WriteChunk(EFFECT_CHUNK, name, active);
}

IOResult SpecialFX::Load(ILoad* load) {
    return load->ReadChunks(
        [&](const USHORT id) { return id == EFFECT_CHUNK ? load->ReadValues(name, active) : IO_OK; });
}

MtlBase* Interface::GetMtlSlot(const int slot) {
    return materialSlots.slot<MtlBase>(slot);
}

void Interface::PutMtlToMtlEditor(MtlBase* material, const int slot) {
    if (slot >= 0 && slot < MATERIAL_SLOT_COUNT) {
        materialSlots.ReplaceReference(slot, material);
    }
}

Point3 Interface::GetBackGround(const TimeValue t, Interval& valid) {
    Point3 color;
    if (Control* background = environment.background()) {
        background->GetValue(t, &color, valid);
    }
    return color;
}

void Interface::SetBackGround(const TimeValue t, const Point3& color) {
    if (Control* background = environment.background()) {
        Point3 value = color;
        background->SetValue(t, &value);
    }
}

Texmap* Interface::GetEnvironmentMap() {
    return environment.slot<Texmap>(Environment::MAP);
}

void Interface::SetEnvironmentMap(Texmap* map) {
    environment.ReplaceReference(Environment::MAP, map);
}

BOOL Interface::GetUseEnvironmentMap() {
    return environment.usesMap;
}

void Interface::SetUseEnvironmentMap(const BOOL on) {
    environment.usesMap = on;
}

int Interface::NumAtmospheric() {
    return int(atmospherics.entries<Atmospheric>().size());
}

Atmospheric* Interface::GetAtmospheric(const int index) {
    return atmospherics.entry<Atmospheric>(index);
}

void Interface::AddAtmosphere(Atmospheric* atmospheric) {
    atmospherics.add(atmospheric);
}

void Interface::DeleteAtmosphere(const int index) {
    atmospherics.remove(GetAtmospheric(index));
}
