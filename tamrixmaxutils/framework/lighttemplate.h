#pragma once

#include "tamrixmaxutils/framework/plugintemplate.h"
#include "tamrixmaxutils/viewport/drawing.h"

#include <host/interface.h>
#include <host/light.h>

namespace Tamrix {

/// The base of our lights: the part of the host's model of a light that is the same for all of them.
template <class TTraits>
class LightTemplate : public PluginTemplate<TTraits> {
public:
    using PluginTemplate<TTraits>::PluginTemplate;

    const MCHAR* GetObjectName() override { return this->classDesc->ClassName(); }
    GenLight* NewLight(int /*type*/) override { return new typename TTraits::Class(this->classDesc); }

    void Snap(const TimeValue t, INode* const node, SnapInfo* const snap, IPoint2* const mouse,
              ViewExp* const view) override {
        Utils::snapToPivot(t, node, snap, mouse, view);
    }

    float GetAspect(TimeValue, Interval& = IgnoredValidity()) override { return 1.f; }
    Point3 GetHSVColor(TimeValue, Interval& = IgnoredValidity()) override { return {1.f, 1.f, 1.f}; }
    BOOL GetAffectDiffuse() override { return TRUE; }

    int GetShadow() override { return TRUE; }
    float GetShadMult(TimeValue, Interval& = IgnoredValidity()) override { return 1.f; }
    int GetUseGlobal() override { return TRUE; }
    ShadowType* GetShadowGenerator() override { return GetCOREInterface()->GetGlobalShadowGenerator(); }
    void SetShadowGenerator(ShadowType* const type) override { GetCOREInterface()->SetGlobalShadowGenerator(type); }

    /// Our own exclusions are parameters. What a caller adds to this list is forgotten.
    ExclList& GetExclusionList() override {
        static ExclList empty;
        empty = {};
        return empty;
    }

    // These have no meaning for a physical light, and a caller should not believe that they worked.
    void SetAtten(TimeValue, int, float) override { TAMRIX_STOP(); }
    float GetAtten(TimeValue, int, Interval& = IgnoredValidity()) override { TAMRIX_STOP(); }
    void SetUseAtten(int) override { TAMRIX_STOP(); }
    BOOL GetUseAtten() override { TAMRIX_STOP(); }
    void SetAttenDisplay(int) override { TAMRIX_STOP(); }
    BOOL GetAttenDisplay() override { TAMRIX_STOP(); }
    void SetTDist(TimeValue, float) override { TAMRIX_STOP(); }
    void UpdateTargDistance(TimeValue, INode*) override { TAMRIX_STOP(); }
    void SetAspect(TimeValue, float) override { TAMRIX_STOP(); }
    void SetProjMap(Texmap*) override { TAMRIX_STOP(); }
    void ShallowCopy(::Object*, ChannelMask) override { TAMRIX_STOP(); }
};

} // namespace Tamrix
