// What the way from the engine through the host's kind of map and back costs on top of the lookup itself.

#include "benchmarks/budget.h"
#include "benchmarks/session.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/contract/bitmaptex.h"
#include "tests/support/engine/fixedshadecontext.h"
#include "tests/support/lib/imagefiles.h"

#include <benchmark/benchmark.h>
#include <engine/textureshader.h>
#include <host/material.h>
#include <host/paramblock.h>

namespace Bench {

namespace {

using namespace Tamrix;

constexpr int IMAGE_SIZE = 1024;
constexpr int LOOKUPS_PER_SIDE = 1000;

class Lookups {
public:
    Lookups() {
        const String path = Testing::writeFourColors(IMAGE_SIZE, IMAGE_SIZE).c_str();
        auto* const map =
            static_cast<Texmap*>(GetCOREInterface()->CreateInstance(TEXMAP_CLASS_ID, BITMAP_TEX_CLASS_ID));
        GetCOREInterface()->SetEnvironmentMap(map);
        map->GetParamBlock(0)->SetValue(BitmapTexParam::FILENAME, 0, path.cStr());
        adapter = makeShared<MaxMap>(params, nullptr, map);

        TextureShader::Config config;
        config.image = TextureShader::getImageTexture(Io::Path(path));
        shader.configure(config);
    }

    void throughAdapter() const {
        sweep([this](IShadeContext& point) {
            MapEvalCache cache;
            float alpha = 0.f;
            return adapter->evalColor(point, &cache, alpha);
        });
    }

    void directly() const {
        sweep([this](const IShadeContext& point) { return shader.eval(point, true); });
    }

private:
    /// Row by row, so that the time is not spent waiting for memory.
    template <class TLookup>
    static void sweep(const TLookup& lookUp) {
        Testing::FixedShadeContext point;
        for (int y = 0; y < LOOKUPS_PER_SIDE; ++y) {
            for (int x = 0; x < LOOKUPS_PER_SIDE; ++x) {
                point.uv = Vector2(float(x), float(y)) / LOOKUPS_PER_SIDE;
                benchmark::DoNotOptimize(lookUp(point));
            }
        }
    }

    Session session{1, 1};
    RenderParams params;
    SharedPtr<MaxMap> adapter;
    TextureShader shader;
};

Trials prepare() {
    const auto lookups = std::make_shared<const Lookups>();
    return {timed(std::bind_front(&Lookups::throughAdapter, lookups)),
            timed(std::bind_front(&Lookups::directly, lookups))};
}

const Registered BUDGET({"bitmap map: adapter against shader", 2., prepare});

} // namespace

} // namespace Bench
