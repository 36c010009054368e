#pragma once

#include "tamrixmaxutils/framework/plugintemplate.h"

#include <host/material.h>

namespace Tamrix {

/// A material made of other materials, one of which stands for it in the viewports.
template <class TTraits>
class MtlContainer : public PluginTemplate<TTraits> {
public:
    using PluginTemplate<TTraits>::PluginTemplate;

    Color GetAmbient(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return askDisplayed(&::Mtl::GetAmbient, mtlNum, backFace);
    }
    Color GetDiffuse(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return askDisplayed(&::Mtl::GetDiffuse, mtlNum, backFace);
    }
    Color GetSpecular(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return askDisplayed(&::Mtl::GetSpecular, mtlNum, backFace);
    }
    float GetShininess(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return askDisplayed(&::Mtl::GetShininess, mtlNum, backFace);
    }
    float GetShinStr(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return askDisplayed(&::Mtl::GetShinStr, mtlNum, backFace);
    }
    float GetXParency(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return askDisplayed(&::Mtl::GetXParency, mtlNum, backFace);
    }
    BOOL GetSelfIllumColorOn(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return askDisplayed(&::Mtl::GetSelfIllumColorOn, mtlNum, backFace, BOOL{TRUE});
    }
    float GetSelfIllum(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return askDisplayed(&::Mtl::GetSelfIllum, mtlNum, backFace);
    }
    Color GetSelfIllumColor(const int mtlNum = 0, const BOOL backFace = FALSE) override {
        return askDisplayed(&::Mtl::GetSelfIllumColor, mtlNum, backFace);
    }

    void SetAmbient(Color, TimeValue) override { TAMRIX_STOP(); }
    void SetSpecular(Color, TimeValue) override { TAMRIX_STOP(); }
    void SetShininess(float, TimeValue) override { TAMRIX_STOP(); }
    /// The host sets this on any material. A container has no colour of its own.
    void SetDiffuse(Color, TimeValue) override {}

    /// Only our renderer shades it, from the parameters.
    void Shade(ShadeContext&) override {}

protected:
    static constexpr int NO_SUB_MTL = -1;

    /// The sub-material that stands for the container, or NO_SUB_MTL.
    virtual int getDisplaySubMtlIndex() = 0;

private:
    template <class TValue>
    TValue askDisplayed(TValue (::Mtl::*query)(int, BOOL), const int mtlNum, const BOOL backFace,
                        const TValue fallback = {}) {
        const int index = getDisplaySubMtlIndex();
        ::Mtl* const displayed = index < 0 ? nullptr : this->GetSubMtl(index);
        return displayed ? (displayed->*query)(mtlNum, backFace) : fallback;
    }
};

} // namespace Tamrix
