#pragma once

// A stand-in for the scene-objects plug-in's light material: it counts what LightMix asks of it.

#include "tamrixmax/renderelements/lightselect.h"
#include "tamrixmaxshared/contract/lightmixmodifiable.h"
#include "tamrixmaxshared/contract/lightmtl.h"

#include <host/classdesc.h>
#include <host/material.h>
#include <host/paramblock.h>
#include <host/paramdesc.h>

namespace Testing {

class FakeLightMtl final : public Mtl, public Tamrix::LightmixModifiable {
public:
    Class_ID ClassID() override { return Tamrix::LIGHT_MTL_CLASS_ID; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, const RefTargetHandle target) override { block = static_cast<IParamBlock2*>(target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return block; }

    void bakeLightMix(const Tamrix::Rgb& color, const float multiplier) override {
        ++bakes;
        lastColor = color;
        lastMultiplier = multiplier;
    }

    void Update(TimeValue, Interval&) override {}
    void Reset() override {}
    Interval Validity(TimeValue) override { return FOREVER; }
    Color GetAmbient(int, BOOL) override { return {}; }
    Color GetDiffuse(int, BOOL) override { return {}; }
    Color GetSpecular(int, BOOL) override { return {}; }
    float GetShininess(int, BOOL) override { return 0.f; }
    float GetShinStr(int, BOOL) override { return 0.f; }
    float GetXParency(int, BOOL) override { return 0.f; }
    void SetAmbient(Color, TimeValue) override {}
    void SetDiffuse(Color, TimeValue) override {}
    void SetSpecular(Color, TimeValue) override {}
    void SetShininess(float, TimeValue) override {}
    void Shade(ShadeContext&) override {}

    int bakes = 0;
    Tamrix::Rgb lastColor;
    float lastMultiplier = 0.f;

private:
    IParamBlock2* block = nullptr;
};

/// Makes the materials with their switch that says whether they light the scene.
class FakeLightMtlClass final : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override {
        auto* const material = new FakeLightMtl;
        MakeAutoParamBlocks(material);
        return static_cast<Mtl*>(material);
    }
    const MCHAR* ClassName() override { return u"FakeLightMtl"; }
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override { return Tamrix::LIGHT_MTL_CLASS_ID; }
    const MCHAR* Category() override { return u"Tests"; }
};

} // namespace Testing
