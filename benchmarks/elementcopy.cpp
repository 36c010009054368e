// The render elements of a 4K frame copied to the host's bitmaps, against a plain copy of the same floats.

#include "benchmarks/budget.h"
#include "benchmarks/session.h"
#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/framebuffercopy.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/library.h>
#include <engine/logger.h>
#include <engine/renderelement.h>
#include <engine/settings.h>
#include <host/bitmap.h>

#include <cstring>

namespace Bench {

namespace {

using namespace Tamrix;

constexpr Pixel SIZE(3840, 2160);
constexpr RenderPass PASSES[] = {RenderPass::NORMALS, RenderPass::Z_DEPTH, RenderPass::UVW_COORDS,
                                 RenderPass::WORLD_POSITION};

struct Frame {
    Session session{16, 16};
    SharedPtr<ICore> core =
        Library::createCore(u"Elements", makeShared<MemorySettings>(), makeShared<DiscardingLogger>());
    std::vector<OwnedBitmap> bitmaps;
    std::vector<float> source = std::vector<float>(std::size_t(SIZE.area()) * 4, 0.5f);
    std::vector<float> target = std::vector<float>(source.size());

    Frame() {
        IFrameBuffer& frameBuffer = core->getFrameBuffer();
        frameBuffer.setSize(SIZE);
        for (const RenderPass pass : PASSES) {
            RenderElementData element;
            element.pass = pass;
            TAMRIX_CHECK(frameBuffer.addElement(element));
            BitmapInfo info;
            Utils::setupBitmapInfo(info, SIZE);
            bitmaps.emplace_back(TheManager->Create(&info));
        }
    }

    void copyElements() {
        for (int channel = 0; channel < int(std::size(PASSES)); ++channel) {
            Utils::vfbToMax(core->getFrameBuffer(), channel, bitmaps[channel].get(), {Pixel::ZERO, SIZE}, {});
        }
    }

    void copyFloats() {
        for (std::size_t channel = 0; channel < std::size(PASSES); ++channel) {
            std::memcpy(target.data(), source.data(), source.size() * sizeof(float));
        }
    }
};

const Registered
    BUDGET({"4K render elements to the host's bitmaps", 1.5, [] {
                const auto frame = std::make_shared<Frame>();
                return Trials{timed([frame] { frame->copyElements(); }), timed([frame] { frame->copyFloats(); })};
            }});

} // namespace

} // namespace Bench
