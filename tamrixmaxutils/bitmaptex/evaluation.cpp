// Runs on every render thread: it reads only what the last update stored.

#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/bitmaptex/bitmaptex.h"
#include "tamrixmaxutils/bitmaptex/params.h"
#include "tamrixmaxutils/framework/overridableshadecontext.h"

namespace Tamrix {

namespace {

using Lookup = UvMapper::Lookup;

/// Null unless the engine may find the coordinates itself: it knows nothing of what a wrapper has changed.
const IShadeContext* getTrueEngineContext(ShadeContext& context) {
    return OverridableMaxShadeContext::isInstance(context) ? nullptr : getEngineContext(context);
}

bool isSurfaceLookup(ShadeContext& context) {
    return context.Node() || getEngineContext(context) || dynamic_cast<UvwContext*>(&context) || context.InMtlEditor();
}

Lookup locateInEnvironment(ShadeContext& context, const UvMapper::Config& mapping) {
    const Dir direction = toDir(context.VectorTo(context.V(), REF_WORLD));
    const float spread = std::abs(context.Curve() + context.RayConeAngle());
    switch (mapping.enviroMode) {
    case UvMapper::EnviroMode::SPHERICAL:
        return UvMapper::enviroSpherical(direction, spread, PANORAMA_ANGLE);
    case UvMapper::EnviroMode::SCREEN: {
        Point2 uv;
        Point2 duv;
        context.ScreenUV(uv, duv);
        return {{uv.x, uv.y, 0.f}, {duv.x, duv.y, 0.f}};
    }
    case UvMapper::EnviroMode::DOME: {
        const Ray ray = {toPos(context.PointTo(context.P(), REF_WORLD)), direction};
        return UvMapper::enviroSpherical(UvMapper::enviroDomeToSpherical(ray, mapping.dome), spread, PANORAMA_ANGLE);
    }
    case UvMapper::EnviroMode::CROSS:
        return {UvMapper::enviroCross(direction), Dir(spread)};
    case UvMapper::EnviroMode::MIRROR_BALL:
        return {UvMapper::enviroMirrorBall(direction), Dir(spread)};
    }
    TAMRIX_STOP();
}

/// From the host's context alone.
Lookup locate(ShadeContext& context, const UvMapper::Config& mapping) {
    const Lookup found = isSurfaceLookup(context)
                             ? Lookup{toPos(context.UVW(mapping.mapChannel)), toDir(context.DUVW(mapping.mapChannel))}
                             : locateInEnvironment(context, mapping);
    return {found.uvw, context.filterMaps ? found.footprint : Dir::ZERO};
}

} // namespace

AColor BitmapTex::EvalColor(ShadeContext& context) {
    AColor color(0.f, 0.f, 0.f, 0.f);
    if (!loaded || context.GetCache(this, color)) {
        return color;
    }
    if (const Optional<Rgb> sampled = sample(context)) {
        color = textureOutput ? textureOutput->Filter(toAColor(*sampled)) : toAColor(*sampled);
        if (channels.rgbFromAlpha) {
            color.r = color.g = color.b = color.a;
        } else if (channels.alpha == BitmapAlphaSource::RGB_INTENSITY) {
            color.a = monoOf(color);
        } else if (channels.alpha == BitmapAlphaSource::NONE) {
            color.a = 1.f;
        }
    }
    context.PutCache(this, color);
    return color;
}

float BitmapTex::EvalMono(ShadeContext& context) {
    float value = 0.f;
    if (!loaded || context.GetCache(this, value)) {
        return value;
    }
    if (const Optional<Rgb> sampled = sample(context)) {
        const AColor color = toAColor(*sampled);
        value = channels.monoFromAlpha ? color.a : monoOf(color);
        value = textureOutput ? textureOutput->Filter(value) : value;
    }
    context.PutCache(this, value);
    return value;
}

Point3 BitmapTex::EvalNormalPerturb(ShadeContext& context) {
    Point3 bump;
    if (!loaded || context.GetCache(this, bump)) {
        return bump;
    }
    // Where there is no image the normal stays as it is.
    const Optional<Dir> perturbation = sampleBump(context);
    bump = toPoint3(perturbation.valueOr(Dir::ZERO));
    if (perturbation && textureOutput) {
        bump = textureOutput->Filter(bump);
    }
    context.PutCache(this, bump);
    return bump;
}

Optional<Rgb> BitmapTex::sample(ShadeContext& context) const {
    if (const IShadeContext* const engineContext = getTrueEngineContext(context)) {
        return shader.eval(*engineContext, context.filterMaps);
    }
    const auto [uvw, footprint] = locate(context, shader.getConfig().mapping);
    return shader.eval(uvw, footprint);
}

Optional<Dir> BitmapTex::sampleBump(ShadeContext& context) const {
    if (const IShadeContext* const engineContext = getTrueEngineContext(context)) {
        return shader.evalBumpMap(*engineContext);
    }
    const UvMapper::Config& mapping = shader.getConfig().mapping;
    const auto [uvw, footprint] = locate(context, mapping);
    Point3 tangents[3];
    context.DPdUVW(tangents, mapping.mapChannel);
    return shader.evalBumpMap(uvw, footprint, toDir(tangents[0]), toDir(tangents[1]));
}

} // namespace Tamrix
