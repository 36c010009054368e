#pragma once

#include "tamrixmax/core/renderparams.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/shadecontextbase.h"

#include <engine/map.h>
#include <engine/shadecontext.h>

namespace Tamrix {

/// Answers the host's maps, lights and atmospherics from the engine's context. One is built on the stack for every
/// evaluation, so it only keeps pointers and works each answer out when asked. Its internal space is the world.
class ShadeContextCommon : public ShadeContextBase {
public:
    /// The Execute command that answers the MapEvalCache.
    static constexpr int EXECUTE_GET_MAP_CACHE = 0x49AB8736;

    BOOL InMtlEditor() override { return globContext->inMtlEdit; }
    int Antialias() override { return 1; }
    int ProjType() override;
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override { return params.time; }

    Point3 V() override { return toPoint3(engineContext->getRay().direction); }
    void SetView(Point3) override {}
    Point3 CamPos() override { return toPoint3(engineContext->getRayOrigin()); }
    float CamNearRange() override { return params.view.nearRange; }
    float CamFarRange() override { return params.view.farRange; }
    void GetBGColor(Color&, Color&, BOOL) override {}
    AColor EvalGlobalEnvironMap(Point3) override { return {}; }

    using ShadeContext::GetCache;
    using ShadeContext::PutCache;
    BOOL GetCache(Texmap* map, float& value) override;
    BOOL GetCache(Texmap* map, AColor& value) override;
    void PutCache(Texmap* map, float value) override;
    void PutCache(Texmap* map, const AColor& value) override;
    void TossCache(Texmap* map) override;

    INT_PTR Execute(int command, ULONG_PTR arg1 = 0, ULONG_PTR arg2 = 0, ULONG_PTR arg3 = 0) override;

protected:
    /// The part of the full frame that the rendered picture shows, from (0, 0) at the bottom left to (1, 1).
    struct ScreenWindow {
        Vector2 offset = Vector2::ZERO;
        Vector2 scale = Vector2::ONE;
    };

    /// Maps are filtered unless the render's settings forbid it.
    ShadeContextCommon(IShadeContext& context, MapEvalCache* cache, const RenderParams& params)
        : ShadeContextBase(&context), cache(cache), params(params) {
        filterMaps = params.texmapFiltering != TexmapFiltering::NONE;
        globContext = &params.globalContext;
    }

    ScreenWindow getScreenWindow() const;
    Vector2 getDeviceSize() const { return {float(globContext->devWidth), float(globContext->devHeight)}; }
    /// There is no camera space to speak of: what maps want of a point there is its depth.
    Point3 toCameraFrame(const Point3& point) { return {0.f, 0.f, Length(point - CamPos())}; }

    MapEvalCache* const cache;
    const RenderParams& params;
};

} // namespace Tamrix
