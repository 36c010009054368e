#pragma once

#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/mtlcommon/slottablemtl.h"

#include <algorithm>

namespace Tamrix {

/// A colour parameter and the level that it is multiplied by.
struct LeveledColorIds {
    ParamID color = MapSlot::NONE;
    ParamID level = MapSlot::NONE;
};

/// A slot whose map the viewports show, and the colour that it is mixed with.
struct ViewportSlot {
    MapSlot slot;
    LeveledColorIds color;
};

/// Where a material keeps what the viewports show of it: the row `TTraits::LOOK` of a ViewportLookMtlTemplate.
struct ViewportLook {
    /// The colour that the host sets and asks for as the diffuse one.
    LeveledColorIds diffuse;
    LeveledColorIds opacity;
    /// The maps that the viewports show for colour and opacity.
    ViewportSlot diffuseMap;
    ViewportSlot opacityMap;
    /// What lets light through besides the opacity, such as refraction; none when nothing does.
    LeveledColorIds transmission = {};
    /// The viewports' one highlight. A material with several reflection layers leaves these out and mixes its own.
    LeveledColorIds specular = {};
    ParamID glossiness = MapSlot::NONE;
    ParamID ior = MapSlot::NONE;
    /// The slot whose map displaces the surface, so that the renderer hears when it changes; none without one.
    MapSlot displacement = {};
};

/// A slot-table material that answers the viewports' simple questions (colour, highlight, transparency) from the
/// parameters that its Traits name in `LOOK`. `TTraits::CONVERT_OLD`, where there is one, brings blocks of older
/// scenes up to date after loading.
template <class TTraits>
class ViewportLookMtlTemplate : public SlotTableMtlTemplate<TTraits> {
public:
    using SlotTableMtlTemplate<TTraits>::SlotTableMtlTemplate;

    Color GetDiffuse(int = 0, BOOL = FALSE) override { return getLeveledColor(LOOK.diffuse, now()); }
    Color GetSpecular(int = 0, BOOL = FALSE) override { return highlightColor(now()); }
    float GetShininess(int = 0, BOOL = FALSE) override { return std::max(highlightGlossiness(now()), MIN_SHININESS); }
    float GetShinStr(int = 0, BOOL = FALSE) override {
        const float reflectivity = std::min(highlightIor(now()) / FULLY_REFLECTIVE_IOR, 1.f);
        return reflectivity * MAX_HIGHLIGHT_STRENGTH * std::max(highlightGlossiness(now()), MIN_HIGHLIGHT_GLOSSINESS);
    }
    float GetXParency(int = 0, BOOL = FALSE) override {
        return VIEWPORT_TRANSPARENCY_SCALE * std::min(transparency(now()), MAX_VIEWPORT_TRANSPARENCY);
    }
    void SetDiffuse(const Color color, const TimeValue t) override {
        this->pblock->SetValue(LOOK.diffuse.color, t, color);
        this->pblock->SetValue(LOOK.diffuse.level, t, 1.f);
    }

    ULONG LocalRequirements(int) override {
        constexpr ULONG ALWAYS = MTLREQ_2SIDE | MTLREQ_TRANSP | MTLREQ_BUMPUV | MTLREQ_BGCOL | MTLREQ_PHONG;
        return letsBackgroundThrough(0) ? ALWAYS | MTLREQ_TRANSP_IN_VP : ALWAYS;
    }

    IOResult Load(ILoad* const load) override {
        if constexpr (requires { TTraits::CONVERT_OLD; }) {
            convertAfterLoad(*load, *this, TTraits::CONVERT_OLD);
        }
        return SlotTableMtlTemplate<TTraits>::Load(load);
    }

protected:
    static constexpr const ViewportLook& LOOK = TTraits::LOOK;

    using SlotTableMtlTemplate<TTraits>::now;

    using SlotTableMtlTemplate<TTraits>::getLeveledColor;
    Color getLeveledColor(const LeveledColorIds& ids, const TimeValue t) const {
        return getLeveledColor(ids.color, ids.level, t);
    }

    virtual Color highlightColor(const TimeValue t) const { return getLeveledColor(LOOK.specular, t); }
    virtual float highlightGlossiness(const TimeValue t) const { return this->pblock->GetFloat(LOOK.glossiness, t); }
    virtual float highlightIor(const TimeValue t) const { return this->pblock->GetFloat(LOOK.ior, t); }

    /// What the opacity and the transmission together let through, which can be more than 1.
    float transparency(const TimeValue t) const {
        const float throughOpacity = 1.f - meanOf(getLeveledColor(LOOK.opacity, t));
        if (LOOK.transmission.color == MapSlot::NONE) {
            return throughOpacity;
        }
        return throughOpacity + meanOf(getLeveledColor(LOOK.transmission, t));
    }

    /// Whether the viewports are to draw what lies behind.
    virtual bool letsBackgroundThrough(const TimeValue t) const { return transparency(t) > 0.f; }

    ViewportMaps getViewportMaps(const TimeValue t) const override {
        const auto ofSlot = [&](const ViewportSlot& row) {
            return ViewportMap::ofSlot(*this->pblock, row.slot, row.color.color, row.color.level, t);
        };
        return {.diffuse = ofSlot(LOOK.diffuseMap), .opacity = ofSlot(LOOK.opacityMap)};
    }

    void onBlockChanged() override {
        if (LOOK.displacement.texmap != MapSlot::NONE && this->hasMapChanged(LOOK.displacement)) {
            this->NotifyDependents(FOREVER, 0, RefMsg::DisplacementChanged);
        }
    }

private:
    // What the viewports' simple highlight makes of our reflection.
    static constexpr float MIN_SHININESS = 0.01f;
    static constexpr float FULLY_REFLECTIVE_IOR = 16.f;
    static constexpr float MAX_HIGHLIGHT_STRENGTH = 10.f;
    static constexpr float MIN_HIGHLIGHT_GLOSSINESS = 0.05f;

    // Even the clearest material must remain to be seen in the viewports.
    static constexpr float MAX_VIEWPORT_TRANSPARENCY = 0.99f;
    static constexpr float VIEWPORT_TRANSPARENCY_SCALE = 0.9f;
};

} // namespace Tamrix
