#include "tamrixmaxutils/frontbacktex/frontbacktex.h"

#include "tamrixmaxshared/contract/shadecontexts.h"

#include <engine/shadecontext.h>

namespace Tamrix {

namespace {

using Param = FrontBackTexParam;

/// The material editor's sample shows the front on its left half.
constexpr float BACK_FROM_U = 0.5f;

} // namespace

void FrontBackTex::updateImpl(const TimeValue t, Interval& valid) {
    frontColor = pblock->GetColor(Param::FRONT_COLOR, t);
    backColor = pblock->GetColor(Param::BACK_COLOR, t);
    frontMono = meanOfThirds(frontColor);
    backMono = meanOfThirds(backColor);
    frontMap = pblock->GetInt(Param::FRONT_TEXMAP_ON, t) ? pblock->GetTexmap(Param::FRONT_TEXMAP, t) : nullptr;
    backMap = pblock->GetInt(Param::BACK_TEXMAP_ON, t) ? pblock->GetTexmap(Param::BACK_TEXMAP, t) : nullptr;
    for (Texmap* const map : {frontMap, backMap}) {
        if (map) {
            map->Update(t, valid);
        }
    }
}

void FrontBackTex::cloneDataFrom(const FrontBackTex& source) {
    frontColor = source.frontColor;
    backColor = source.backColor;
    frontMono = source.frontMono;
    backMono = source.backMono;
    // The clone's own copies, of the maps that the source's switches let through.
    frontMap = source.frontMap ? pblock->GetTexmap(Param::FRONT_TEXMAP, 0) : nullptr;
    backMap = source.backMap ? pblock->GetTexmap(Param::BACK_TEXMAP, 0) : nullptr;
}

FrontBackTex::Side FrontBackTex::sideAt(ShadeContext& context) const {
    return isFront(context) ? Side{frontMap, frontColor, frontMono} : Side{backMap, backColor, backMono};
}

bool FrontBackTex::isFront(ShadeContext& context) {
    if (const IShadeContext* const engine = getEngineContext(context);
        engine && engine->getContextKind() == ContextKind::SURFACE) {
        return !engine->isBacksideHit();
    }
    if (context.InMtlEditor()) {
        return context.UVW(0).x < BACK_FROM_U;
    }
    return true;
}

AColor FrontBackTex::EvalColor(ShadeContext& context) {
    if (!context.doMaps) {
        return {0.f, 0.f, 0.f, 1.f};
    }
    const Side side = sideAt(context);
    return side.map ? side.map->EvalColor(context) : AColor(side.color.r, side.color.g, side.color.b, 1.f);
}

float FrontBackTex::EvalMono(ShadeContext& context) {
    if (!context.doMaps) {
        return 0.f;
    }
    const Side side = sideAt(context);
    return side.map ? side.map->EvalMono(context) : side.mono;
}

Point3 FrontBackTex::EvalNormalPerturb(ShadeContext& context) {
    if (!context.doMaps) {
        return {};
    }
    const Side side = sideAt(context);
    return side.map ? side.map->EvalNormalPerturb(context) : Point3();
}

} // namespace Tamrix
