#pragma once

// The bases of our materials, each adding to the one before:
//
//     MaterialTemplate      answers the host for a material that only our renderer can shade
//     DisplayMtlTemplate    shows maps in the viewports
//     SlotTableMtlTemplate  has many slots for maps, with small buttons beside the values (slottablemtl.h)

#include "tamrixmaxshared/hoststate.h"
#include "tamrixmaxutils/framework/mtlbasetemplate.h"
#include "tamrixmaxutils/mtlcommon/viewporttextures.h"

#include <host/interface.h>

namespace Tamrix {

inline float meanOf(const Color& color) {
    return (color.r + color.g + color.b) / 3.f;
}

/// Black and opaque to the viewports, until a class says otherwise.
template <class TTraits>
class MaterialTemplate : public MtlBaseTemplate<TTraits> {
public:
    using MtlBaseTemplate<TTraits>::MtlBaseTemplate;

    Color GetAmbient(int = 0, BOOL = FALSE) override { return {}; }
    Color GetDiffuse(int = 0, BOOL = FALSE) override { return {}; }
    Color GetSpecular(int = 0, BOOL = FALSE) override { return {}; }
    float GetShininess(int = 0, BOOL = FALSE) override { return 0.f; }
    float GetShinStr(int = 0, BOOL = FALSE) override { return 0.f; }
    float GetXParency(int = 0, BOOL = FALSE) override { return 0.f; }
    float GetSelfIllum(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return meanOf(this->GetSelfIllumColor(mtlNum, backFace));
    }

    /// The host sets this on any material, also on one without such a colour.
    void SetDiffuse(Color, TimeValue) override {}
    // No parameter of ours means the same as these.
    void SetAmbient(Color, TimeValue) override { TAMRIX_STOP(); }
    void SetSpecular(Color, TimeValue) override { TAMRIX_STOP(); }
    void SetShininess(float, TimeValue) override { TAMRIX_STOP(); }

    /// Our renderer reads the block instead.
    void Shade(ShadeContext&) override {}

protected:
    /// The viewports ask for a material's values without saying for when.
    static TimeValue now() { return Utils::now(); }

    Color getLeveledColor(const ParamID colorId, const ParamID levelId, const TimeValue t) const {
        return this->pblock->GetColor(colorId, t) * this->pblock->GetFloat(levelId, t);
    }
};

template <class TTraits>
class DisplayMtlTemplate : public MaterialTemplate<TTraits>, public MaxSDK::Graphics::ITextureDisplay {
public:
    using MaterialTemplate<TTraits>::MaterialTemplate;

    using MaterialTemplate<TTraits>::GetInterface;
    BaseInterface* GetInterface(const Interface_ID id) override {
        if (id == MaxSDK::Graphics::ITEXTURE_DISPLAY_INTERFACE_ID) {
            return static_cast<ITextureDisplay*>(this);
        }
        return MaterialTemplate<TTraits>::GetInterface(id);
    }

    BOOL SupportTexDisplay() override { return TRUE; }
    BOOL SupportsMultiMapsInViewport() override { return TRUE; }
    void SetupTextures(const TimeValue t, DisplayTextureHelper& helper) override {
        viewportTextures.setUp(*this, getViewportMaps(t), t, helper);
    }
    void ActivateTexDisplay(const BOOL on) override {
        MaterialTemplate<TTraits>::ActivateTexDisplay(on);
        if (!on) {
            viewportTextures.release();
        }
    }

protected:
    virtual ViewportMaps getViewportMaps(TimeValue t) const = 0;

    /// A parameter has changed, or something inside one of the maps.
    virtual void onBlockChanged() {}

    bool hasViewportTexture(const ISimpleMaterial::MapUsage usage) const { return viewportTextures.holds(usage); }

    void resetImpl() override { viewportTextures.invalidate(); }
    void notifyRefChangedImpl(const Interval&, const RefTargetHandle target, PartID& partId, const RefMessage message,
                              BOOL) override {
        if (message == REFMSG_CHANGE && partId != 0 && target == this->pblock) {
            viewportTextures.invalidate();
            onBlockChanged();
        }
    }

private:
    ViewportTextures viewportTextures;
};

} // namespace Tamrix
