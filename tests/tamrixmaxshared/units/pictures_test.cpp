#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/framebuffercopy.h"
#include "tests/support/engine/enginetest.h"
#include "tests/support/engine/shapes.h"

#include <engine/propertyids.h>
#include <engine/renderelement.h>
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

TEST_F(Pictures, ElementsArriveUprightRowByRowAsTheFrameBufferHoldsThem) {
    constexpr Pixel SIZE(120, 90);
    frameBuffer.setSize(SIZE);
    RenderElementData element;
    element.pass = RenderPass::WORLD_POSITION;
    ASSERT_TRUE(frameBuffer.addElement(element));
    addSquare(lightMtl(Rgb(0.25f)), placed({-0.5f, 0.5f, 0.f}));
    settings->set(Prop::RENDER_STAMP_USE, true);
    render(1);
    // Rows of the stamp are read together, those of an element one at a time.
    EXPECT_TRUE(frameBuffer.drawsAcrossRows(BEAUTY_CHANNEL, ImageFlag::RENDER_STAMP));
    EXPECT_FALSE(frameBuffer.drawsAcrossRows(BEAUTY_CHANNEL));
    ASSERT_FALSE(frameBuffer.drawsAcrossRows(0, ImageFlag::RENDER_STAMP));

    const Bucket rectangle{{10, 5}, {500, 80}};
    const OwnedBitmap bitmap = createBitmap(SIZE);
    vfbToMax(frameBuffer, 0, bitmap.get(), rectangle, FINISHED_PICTURE);
    const BitmapImpl<Rgb> copied = bitmapToImage(bitmap.get());
    const BitmapImpl<Rgb> held = frameBuffer.getImage(0);
    int differing = 0;
    int shown = 0;
    for (int y = 0; y < SIZE.y; ++y) {
        for (int x = 0; x < SIZE.x; ++x) {
            const Rgb& arrived = copied(x, SIZE.y - 1 - y);
            const bool inside = rectangle.contains({x, y});
            const Rgb expected = inside ? held(x, y) : Rgb(0.f, 0.f, 0.f, 0.f);
            differing += !isNear(arrived, expected, 0.f) || arrived.a != expected.a;
            shown += inside && held(x, y).a > 0.f;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(shown, SIZE.area() / 10);
}

} // namespace
} // namespace Testing
