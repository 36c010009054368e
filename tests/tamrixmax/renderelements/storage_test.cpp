#include "tamrixmax/imageformats/dummystorageio.h"
#include "tamrixmax/imageformats/imageformats.h"
#include "tamrixmax/interactive/interactiverender.h"
#include "tests/support/render/rendertest.h"

#include <engine/framebuffer.h>

using namespace Tamrix;

namespace Testing {
namespace {

class DummyStorage : public RenderTest {
protected:
    static OwnedBitmap newBitmap() {
        BitmapInfo info = describeInteractiveImage(Pixel(2, 2));
        return OwnedBitmap(TheManager->Create(&info));
    }
};

TEST_F(DummyStorage, GoesAlongWithThePictureAndIsReusedByTheNextRender) {
    const OwnedBitmap source = newBitmap();
    const OwnedBitmap target = newBitmap();
    EXPECT_EQ(DummyStorageIo::find(nullptr), nullptr);
    DummyStorageIo::copyToBitmap(source.get(), target.get());
    EXPECT_EQ(DummyStorageIo::find(target.get()), nullptr);

    DummyStorageIo& device = DummyStorageIo::attachTo(*source);
    for (const char16_t* name : {u"first", u"second"}) {
        DummyStorageIo::attachTo(*source).setData(&core().getFrameBuffer(), CameraData());
        device.getWarpData().warps.emplace().name = name;
        DummyStorageIo::copyToBitmap(source.get(), target.get());

        DummyStorageIo& copy = *DummyStorageIo::find(target.get());
        EXPECT_EQ(copy.getOwner(), &core().getFrameBuffer());
        ASSERT_EQ(copy.getWarpData().warps.size(), 1);
        EXPECT_EQ(copy.getWarpData().warps[0].name, name);
    }
    DummyStorageIo::removeFrom(target.get());
    EXPECT_EQ(DummyStorageIo::find(target.get()), nullptr);
    EXPECT_ANY_THROW(device.ExtCount());
}

TEST_F(DummyStorage, WarnsWhenTheFormatWouldLoseTheWarpsOfAPanorama) {
    struct Case {
        int warps;
        bool vr;
        ProjectionType projection;
        const MCHAR* device;
        std::size_t warnings;
    };
    // The log takes the warning once, so that case comes last.
    const Case cases[] = {
        {0, true, ProjectionType::SPHERICAL, u"", 0},   {1, false, ProjectionType::SPHERICAL, u"", 0},
        {1, true, ProjectionType::PERSPECTIVE, u"", 0}, {1, true, ProjectionType::SPHERICAL, JPEG_DEVICE_NAME, 0},
        {1, true, ProjectionType::SPHERICAL, u"", 1},
    };
    MaxEnvironment::get().getLogger().forgetReports();
    for (const Case& c : cases) {
        const OwnedBitmap source = newBitmap();
        VrWarpData& data = DummyStorageIo::attachTo(*source).getWarpData();
        data.warps.resize(c.warps);
        data.camera.vrEnabled = c.vr;
        data.camera.projectionType = c.projection;
        BitmapInfo file;
        file.SetDevice(c.device);
        DummyStorageIo::copyToBitmap(source.get(), newBitmap().get(), &file);
        EXPECT_THAT(reports(), testing::AllOf(testing::SizeIs(c.warnings), testing::Each(isWarning(51, "VR Warp"))));
    }
}

TEST(ImageFormats, ADescriptorMakesItsFormatAsTheHostExpectsIt) {
    ImageFormatClassDesc<DummyStorageIo> desc(JPEG_FORMAT);
    const std::unique_ptr<BitmapIO> format(static_cast<BitmapIO*>(desc.Create(FALSE)));
    EXPECT_NE(dynamic_cast<DummyStorageIo*>(format.get()), nullptr);
    EXPECT_EQ(desc.SuperClassID(), 0xB30u);
}

} // namespace
} // namespace Testing
