#include "tamrixmaxutils/rayswitchtex/rayswitchtex.h"

#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/samplestripes.h"

#include <engine/shadecontext.h>

#include <algorithm>

namespace Tamrix {

namespace {

using Param = RaySwitchTexParam;

ParamID colorParam(const int kind) {
    return Param::GI_COLOR + kind;
}

ParamID texmapParam(const int kind) {
    return Param::GI_TEXMAP + kind;
}

/// The kinds whose maps the viewports prefer, the most telling first.
constexpr RayKind DISPLAY_ORDER[] = {RayKind::NORMAL, RayKind::DIRECT, RayKind::REFLECTED, RayKind::REFRACTED};

} // namespace

void RaySwitchTex::updateImpl(const TimeValue t, Interval& valid) {
    for (const Detail::ExtendedEnumValue& row : RAY_KIND_NAMES) {
        const int kind = int(row.value);
        maps[kind] = pblock->GetTexmap(texmapParam(kind), t);
        colors[kind] = pblock->GetColor(colorParam(kind), t);
        monos[kind] = meanOfThirds(colors[kind]);
    }
    for (int kind = 0; kind < RAY_KIND_COUNT; ++kind) {
        const bool isFirstUse = std::find(maps.begin(), maps.begin() + kind, maps[kind]) == maps.begin() + kind;
        if (maps[kind] && isFirstUse) {
            maps[kind]->Update(t, valid);
        }
    }
}

void RaySwitchTex::cloneDataFrom(const RaySwitchTex& source) {
    maps = source.maps;
    colors = source.colors;
    monos = source.monos;
    for (const RayKind kind : DISPLAY_ORDER) {
        maps[int(kind)] = pblock->GetTexmap(texmapParam(int(kind)), 0);
    }
}

RayKind RaySwitchTex::chooseRayKind(ShadeContext& context) {
    if (const IShadeContext* const engine = getEngineContext(context)) {
        return engine->getRayKind();
    }
    if (context.InMtlEditor()) {
        // Four stripes across the sample. A point left of the sample still shows one of them.
        return RayKind(getSampleStripe(float(RAY_KIND_COUNT) * context.UVW(0).x) % RAY_KIND_COUNT);
    }
    return RayKind::NORMAL;
}

AColor RaySwitchTex::EvalColor(ShadeContext& context) {
    const int kind = int(chooseRayKind(context));
    return maps[kind] ? maps[kind]->EvalColor(context) : AColor(colors[kind].r, colors[kind].g, colors[kind].b, 1.f);
}

float RaySwitchTex::EvalMono(ShadeContext& context) {
    const int kind = int(chooseRayKind(context));
    return maps[kind] ? maps[kind]->EvalMono(context) : monos[kind];
}

Point3 RaySwitchTex::EvalNormalPerturb(ShadeContext& context) {
    const int kind = int(chooseRayKind(context));
    return maps[kind] ? maps[kind]->EvalNormalPerturb(context) : Point3();
}

Texmap* RaySwitchTex::getDisplayMap() {
    for (const RayKind kind : DISPLAY_ORDER) {
        if (Texmap* const map = pblock->GetTexmap(texmapParam(int(kind)), 0)) {
            return map;
        }
    }
    return nullptr;
}

BOOL RaySwitchTex::SupportTexDisplay() {
    Texmap* const map = getDisplayMap();
    return map && map->SupportTexDisplay();
}

DWORD_PTR RaySwitchTex::GetActiveTexHandle(const TimeValue t, TexHandleMaker& maker) {
    Texmap* const map = getDisplayMap();
    return map ? map->GetActiveTexHandle(t, maker) : 0;
}

BITMAPINFO* RaySwitchTex::GetVPDisplayDIB(const TimeValue t, TexHandleMaker& maker, Interval& valid, const BOOL mono,
                                          const int forceWidth, const int forceHeight) {
    valid = FOREVER;
    Texmap* const map = getDisplayMap();
    return map ? map->GetVPDisplayDIB(t, maker, valid, mono, forceWidth, forceHeight) : nullptr;
}

Optional<XmlWriterNode> RaySwitchTex::exportMap(IResourceManager&, const ChildExporter& exportChild) {
    struct Child {
        const char16_t* name;
        RayKind kind;
    };
    static constexpr Child CHILDREN[] = {{u"direct", RayKind::DIRECT},
                                         {u"reflect", RayKind::REFLECTED},
                                         {u"refract", RayKind::REFRACTED},
                                         {u"base", RayKind::NORMAL}};
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"RaySwitcher").addAttribute(u"originalMapClass", u"RaySwitchTex");
    for (const auto& [name, kind] : CHILDREN) {
        exportChild(maps[int(kind)], toRgb(colors[int(kind)]), element.addChild(name).addChild(u"map"));
    }
    return element;
}

} // namespace Tamrix
