#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/framebuffercopy.h"
#include "tests/support/engine/enginetest.h"
#include "tests/support/engine/shapes.h"

#include <engine/propertyids.h>
#include <host/bitmap.h>

using namespace Tamrix;
using namespace Tamrix::Utils;

namespace Testing {
namespace {

using Pictures = EngineTest;

OwnedBitmap createBitmap(const Pixel size) {
    BitmapInfo info;
    setupBitmapInfo(info, size);
    return OwnedBitmap(TheManager->Create(&info));
}

TEST_F(Pictures, ImagesSurviveABitmapAndAreCutToIt) {
    BitmapImpl<Rgb> image(5, 90);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image(x, y) = {float(x), float(y), 100.f, 0.5f};
        }
    }
    const OwnedBitmap bitmap = createBitmap({4, 80});
    imageToBitmap(image, bitmap.get(), BitmapCopy::PARALLEL);
    EXPECT_EQ(bitmapToImage(bitmap.get()).size(), Pixel(4, 80));

    const BitmapImpl<Rgb> part = bitmapToImage(bitmap.get(), {{1, 10}, {50, 500}}, BitmapCopy::PARALLEL);
    ASSERT_EQ(part.size(), Pixel(3, 70));
    EXPECT_TRUE(isNear(part(2, 69), {3.f, 79.f, 100.f}, 0.f));
    EXPECT_EQ(part(2, 69).a, 0.5f);
}

TEST_F(Pictures, FrameBufferArrivesUprightWithWhatWasAskedFor) {
    constexpr Pixel SIZE(200, 200);
    frameBuffer.setSize(SIZE);
    addSquare(lightMtl(Rgb(0.25f)), placed({-1.f, 1.f, 0.f}));
    settings->set(Prop::EXPOSURE_EV, 1.f);
    settings->set(Prop::RENDER_STAMP_USE, true);
    render(1);

    const auto copy = [&](const Bucket& rectangle, const Flags<VfbCopy> flags) {
        const OwnedBitmap bitmap = createBitmap(SIZE);
        vfbToMax(frameBuffer, BEAUTY_CHANNEL, bitmap.get(), rectangle, flags);
        return Picture{bitmapToImage(bitmap.get())};
    };
    const Picture plain = copy({{0, 0}, {999, 999}}, {});
    EXPECT_NEAR(plain.at(10, 1).g, 0.25f, 1e-3f);
    EXPECT_NEAR(plain.mean().g, 0.25f / 4.f, 1e-3f);
    EXPECT_TRUE(plain == copy({{0, 0}, SIZE}, VfbCopy::FULL_COPY));
    EXPECT_NEAR(copy({{0, 150}, {50, 200}}, {}).mean().g, 0.25f / 16.f, 1e-3f);

    const Picture finished = copy({{0, 0}, SIZE}, FINISHED_PICTURE);
    EXPECT_NEAR(finished.at(10, 1).g, 0.5f, 1e-3f);
    EXPECT_GT(finished.countInRow(SIZE.y - 8, 0.2f), 20);
    EXPECT_EQ(finished.countInRow(SIZE.y - 30, 0.2f), 0);
}

} // namespace
} // namespace Testing
