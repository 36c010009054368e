// What a colour correction costs through the host's kind of map, on top of the correction itself.

#include "benchmarks/budget.h"
#include "benchmarks/session.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/contract/colorcorrecttex.h"
#include "tamrixmaxshared/contract/colortex.h"
#include "tests/support/engine/fixedshadecontext.h"

#include <benchmark/benchmark.h>
#include <engine/tonemappingshader.h>
#include <host/material.h>
#include <host/paramblock.h>

namespace Bench {

namespace {

using namespace Tamrix;

constexpr int EVALUATIONS_PER_SIDE = 1000;
constexpr float EXPOSURE = 0.5f;
constexpr float CONTRAST = 1.2f;
constexpr float SATURATION = 0.3f;

Texmap* createMap(const Class_ID classId) {
    return static_cast<Texmap*>(GetCOREInterface()->CreateInstance(TEXMAP_CLASS_ID, classId));
}

/// A correction that works on encoded values, of a white map.
class Corrections {
public:
    Corrections() {
        using Param = ColorCorrectTexParam;
        Texmap* const input = createMap(COLOR_TEX_CLASS_ID);
        Texmap* const map = createMap(COLOR_CORRECT_TEX_CLASS_ID);
        GetCOREInterface()->SetEnvironmentMap(map);
        IParamBlock2& block = *map->GetParamBlock(0);
        block.SetValue(Param::INPUT_TEXMAP, 0, input);
        block.SetValue(Param::EXPOSURE, 0, EXPOSURE);
        block.SetValue(Param::CONTRAST, 0, CONTRAST);
        block.SetValue(Param::SATURATION, 0, SATURATION);
        adapter = makeShared<MaxMap>(params, nullptr, map);

        TonemappingContext context;
        context.colorMultiplier = Rgb(std::exp2(EXPOSURE)).withAlpha(std::exp2(EXPOSURE));
        context.contrast = CONTRAST;
        context.saturation = SATURATION;
        shader = TonemappingShader(context);
    }

    void throughAdapter() const {
        sweep([this](IShadeContext& point) {
            MapEvalCache cache;
            float alpha = 0.f;
            return adapter->evalColor(point, &cache, alpha);
        });
    }

    void directly() const {
        sweep([this](const IShadeContext&) { return shader.evalRgb(Rgb::WHITE); });
    }

private:
    template <class TEvaluation>
    static void sweep(const TEvaluation& evaluate) {
        Testing::FixedShadeContext point;
        for (int y = 0; y < EVALUATIONS_PER_SIDE; ++y) {
            for (int x = 0; x < EVALUATIONS_PER_SIDE; ++x) {
                point.uv = Vector2(float(x), float(y)) / EVALUATIONS_PER_SIDE;
                benchmark::DoNotOptimize(evaluate(point));
            }
        }
    }

    Session session{1, 1};
    RenderParams params;
    SharedPtr<MaxMap> adapter;
    TonemappingShader shader;
};

Trials prepare() {
    const auto corrections = std::make_shared<const Corrections>();
    return {timed(std::bind_front(&Corrections::throughAdapter, corrections)),
            timed(std::bind_front(&Corrections::directly, corrections))};
}

const Registered BUDGET({"colour-correction map: adapter against shader", 2., prepare});

} // namespace

} // namespace Bench
