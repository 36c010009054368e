#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/path.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/sky/skytex.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/bitmap.h>
#include <windows/diskfaults.h>

#include <thread>

namespace Testing {
namespace {

using namespace Tamrix;
using namespace MaxSDK::Graphics;
using Param = SkyParam;

class Sky : public RenderTest {
protected:
    Sky() { script("environmentMap = TamrixSky()"); }

    SkyTex& sky() const { return dynamic_cast<SkyTex&>(*ip->GetEnvironmentMap()); }

    static Rgb lookUp(Texmap& map) {
        UvwContext context(0);
        context.uvws = {{0.f, 1.f, 0.f}};
        return toRgb(map.EvalColor(context));
    }

    /// Empty when the map has no picture to give.
    String requestPreview() const {
        MSTR file;
        sky().GetParameterValue(0, u"bitmap", &file, IParameterTranslator::TypeTexture);
        return fromMstr(file);
    }
};

TEST_F(Sky, ThreadsAndClonesSeeTheSameSkyAndAChangeShows) {
    Interval valid = FOREVER;
    sky().Update(0, valid);
    Rgb seen[4];
    {
        std::vector<std::jthread> threads;
        for (Rgb& color : seen) {
            threads.emplace_back([&color, &map = sky()] { color = lookUp(map); });
        }
    }
    EXPECT_GT(seen[0].b, 1.f);
    EXPECT_THAT(seen, testing::Each(seen[0]));

    const TargetLock clone(CloneRefHierarchy(&sky()));
    EXPECT_EQ(lookUp(*static_cast<Texmap*>(clone.get())), seen[0]);

    script("environmentMap.intensityMultiplier = 2");
    sky().Update(0, valid);
    EXPECT_TRUE(isNear(lookUp(sky()), seen[0] * 2.f, 1e-3f));
}

TEST_F(Sky, ASampleSlotShowsTheDomeFromBelowWithTheGroundInItsCorners) {
    script("environmentMap.affectGround = false; environmentMap.groundColor = color 255 0 0");
    BitmapInfo info;
    info.SetWidth(33);
    info.SetHeight(33);
    info.SetType(BMM_FLOAT_RGBA_32);
    const OwnedBitmap bitmap(TheManager->Create(&info));
    sky().RenderBitmap(0, bitmap.get());
    const Picture picture = pictureOf(*bitmap);
    EXPECT_TRUE(isNear(picture.at(16, 16), lookUp(sky()) * 0.2f, 0.01f));
    EXPECT_TRUE(isNear(picture.at(0, 0), Rgb(0.2f, 0.f, 0.f), 1e-4f));
}

TEST_F(Sky, TheModelDecidesWhichControlsAreEnabled) {
    const Rollouts ui(sky());
    EXPECT_THAT(ui.closedAtFirst(), testing::ElementsAre(MSTR(u"Morvfake model parameters")));
    for (const auto& [model, isFake] : {std::pair(u"Morv-fake", true), std::pair(u"Hosek&Wilkie", false)}) {
        ui.param(Param::SKY_MODEL).choose(model);
        EXPECT_EQ(ui.param(Param::TURBIDITY).isEnabled(), !isFake);
        EXPECT_EQ(ui.param(Param::MORVFAKE_ZENITH_COLOR).isEnabled(), isFake);
        EXPECT_EQ(ui.param(Param::MORVFAKE_SUNSIDE_AMOUNT).isEnabled(), isFake);
    }
}

TEST_F(Sky, TheViewportsGetTheBitmapShaderWithASphericalMapping) {
    const auto* const manager = dynamic_cast<IShaderManager*>(sky().GetInterface(ISHADER_MANAGER_INTERFACE_ID));
    EXPECT_EQ(manager->className, u"max_Bitmap_Phen");
    EXPECT_EQ(sky().GetInterface(ISHADER_MANAGER_INTERFACE_ID), manager);

    auto& translator = dynamic_cast<IParameterTranslator&>(*sky().GetInterface(IPARAMETER_TRANSLATOR_INTERFACE_ID));
    float blur = 0.f;
    int type = 0;
    EXPECT_TRUE(translator.GetParameterValue(0, u"BLUR", &blur, IParameterTranslator::TypeFloat));
    EXPECT_TRUE(translator.GetParameterValue(0, u"EnvType", &type, IParameterTranslator::TypeInt));
    EXPECT_FALSE(translator.GetParameterValue(0, u"Noise", &type, IParameterTranslator::TypeInt));
    EXPECT_EQ(blur, 1.f);
    EXPECT_EQ(type, 1);
}

TEST_F(Sky, ThePreviewGlowsWhereTheFirstSunStands) {
    script("environmentMap.intensityMultiplier = 0.1; sun = TamrixSun(); TamrixSun rotation:(eulerAngles 10 0 0)");
    const std::pair<const char*, Pixel> cases[] = {
        {"sun.rotation = eulerAngles 0 -45 0", {128, 64}},
        {"sun.rotation = eulerAngles 45 0 0", {256, 64}},
        {"sun.rotation = eulerAngles 180 0 0", {384, 125}},
    };
    std::vector<String> files;
    for (const auto& [turn, expected] : cases) {
        script(turn);
        files.push_back(requestPreview());
        BitmapImpl<Rgb, COLUMN_ORDER> picture;
        loadImage(Io::Path(files.back()), picture);
        ASSERT_EQ(picture.size(), Pixel(512, 256));
        Pixel brightest;
        for (int i = 0; i < picture.size().area(); ++i) {
            const Pixel pixel(i / 256, i % 256);
            brightest = sum(picture[pixel]) > sum(picture[brightest]) ? pixel : brightest;
        }
        EXPECT_NEAR(brightest.x, expected.x, 4) << turn;
        EXPECT_NEAR(brightest.y, expected.y, 4) << turn;
    }
    EXPECT_NE(files[0], files[1]);
    EXPECT_EQ(files[0], files[2]);
}

TEST_F(Sky, WithAFullDiskThereIsNoPreview) {
    const WindowsStandin::FailingDisk disk(WindowsStandin::DiskFault::FULL);
    EXPECT_TRUE(requestPreview().isEmpty());
}

} // namespace
} // namespace Testing
