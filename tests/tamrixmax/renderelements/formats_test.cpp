#include "tamrixmax/imageformats/exif.h"
#include "tamrixmax/imageformats/tamrixexr.h"
#include "tamrixmax/imageformats/tamrixjpeg.h"
#include "tamrixmax/imageformats/vrwarp.h"
#include "tests/support/common/shell.h"
#include "tests/support/render/rendertest.h"

#include "tamrixmax/imageformats/dummystorageio.h"
#include "tamrixmax/imageformats/jpegencoder.h"
#include "tamrixmaxshared/bitmaps.h"
#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <host/bitmap.h>

#include <windows/paths.h>

#include <cmath>

using namespace Tamrix;
using WindowsStandin::realPath;

namespace Testing {
namespace {

class Formats : public RenderTest {
protected:
    /// What exiftool reads, as "Tag: value" lines.
    static std::string exifOf(const MSTR& path) {
        const CommandResult result =
            runCommand("exiftool -a -u -s -s -G0 -ImageDescription -Make -Model -XPComment -MakerNoteUnknownText " +
                       shellWord(realPath(path.data())));
        EXPECT_EQ(result.status, 0);
        return result.output;
    }
};

constexpr const char* RED_BALL = R"(
    r.bg_source = 1; r.bg_color = color 0 0 0
    Sphere radius:30 material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 0 0))
    viewport.setCamera (Freecamera pos:[0,0,150]))";

TEST_F(Formats, AJpegOfARenderCarriesOurExifBlock) {
    const MSTR file = scratchPath(u"ball.tjpg");
    request.file = BitmapInfo(file);
    render(RED_BALL);
    const std::string exif = exifOf(file);
    EXPECT_NE(exif.find("[EXIF] Make: Tamrix Renderer"), std::string::npos) << exif;
    EXPECT_NE(exif.find("[EXIF] ImageDescription: $"), std::string::npos) << exif;
    EXPECT_NE(exif.find("[EXIF] XPComment: { \"Warps\": [ ]}"), std::string::npos) << exif;
    EXPECT_NE(exif.find("[EXIF] MakerNoteUnknownText: $"), std::string::npos) << exif;

    BitmapInfo info(file);
    const OwnedBitmap picture(TheManager->Load(&info));
    ASSERT_TRUE(picture);
    const Picture pixels = pictureOf(*picture);
    EXPECT_GT(pixels.center().r, 0.9f);
    EXPECT_LT(pixels.center().g, 0.05f);
}

TEST_F(Formats, JpegNamesWithTheInvisibleEndingNeverReplaceAFile) {
    const MSTR plain = scratchPath(u"frame.jpg");
    writeRealFile(realPath(plain.data()), "old");
    request.file = BitmapInfo(plain + u"\u200B");
    request.file->SetDevice(JPEG_FORMAT_NAME);
    render(RED_BALL);
    render();
    EXPECT_EQ(readRealFile(realPath(plain.data())), "old");
    const std::string folder = realPath(plain.data()).substr(0, realPath(plain.data()).rfind('/'));
    EXPECT_FALSE(readRealFile(folder + "/frame (1).jpg").empty());
    EXPECT_FALSE(readRealFile(folder + "/frame (2).jpg").empty());
}

TEST_F(Formats, TheJpegWriterFailsSoundly) {
    TamrixJpeg jpeg;
    EXPECT_FALSE(jpeg.LoadConfigure(nullptr, 3));
    const std::uint8_t tooFew[] = {10, 20};
    EXPECT_FALSE(jpeg.LoadConfigure(const_cast<std::uint8_t*>(tooFew), 2));
    EXPECT_EQ(jpeg.quality, TamrixJpeg::DEFAULT_QUALITY);
    std::uint8_t saved[3] = {};
    EXPECT_TRUE(jpeg.SaveConfigure(saved));
    EXPECT_EQ(saved[2], 1);

    // The encoder's own error ends the job, not the process.
    const auto fillRow = [](int, ArrayView<std::uint8_t>) {};
    String failure;
    EXPECT_TRUE(encodeJpeg({.width = 0, .height = 0, .exif = {}}, fillRow, &failure).isEmpty());
    EXPECT_FALSE(failure.isEmpty()) << "the encoder's own words";
    EXPECT_FALSE(encodeJpeg({.width = 2, .height = 2, .exif = {}}, fillRow).isEmpty());

    // Too many warps for one segment.
    BitmapInfo info(scratchPath(u"warps.tjpg"));
    Utils::setupBitmapInfo(info, {4, 4});
    const OwnedBitmap bitmap(TheManager->Create(&info));
    VrWarpData& warps = DummyStorageIo::attachTo(*bitmap).getWarpData();
    for (int i = 0; i < 1000; ++i) {
        warps.warps.push({Pos(1.f, 0.f, 0.f), 1.f, {}, String(u"a long name of a warp"), String(u"somewhere")});
    }
    ASSERT_EQ(jpeg.OpenOutput(&info, bitmap.get()), BMMRES_SUCCESS);
    reports();
    EXPECT_EQ(jpeg.Write(BMM_SINGLEFRAME), BMMRES_INTERNALERROR);
    EXPECT_TRUE(readRealFile(realPath(info.Name())).empty());
    EXPECT_THAT(reports(), testing::ElementsAre(isError(0, "more than the 65533 that one segment holds")));
    warps.warps.clear();
    EXPECT_EQ(jpeg.Write(BMM_SINGLEFRAME), BMMRES_SUCCESS);
    EXPECT_FALSE(readRealFile(realPath(info.Name())).empty());

    for (const auto& [linear, byte] : {std::pair{1.f, 255}, {0.5f, 186}, {7.f, 255}, {-1.f, 0}, {NAN, 0}}) {
        EXPECT_EQ(toJpegByte(linear), byte) << linear;
    }
}

TEST_F(Formats, WarpsAreDescribedAsTheCameraSeesThem) {
    VrWarpData data;
    // Camera at the origin looking down -Z, with Y up.
    data.warps.push({Pos(10.f, 0.f, 0.f), 1.f, {}, u"A", u"B"});
    data.warps.push({Pos(0.f, 0.f, 10000.f), 2.f, 3.f, u"say \"hi\"\\\n", u"C"});
    const VrDirection right = data.direction(data.warps[0], 0.f);
    EXPECT_NEAR(right.longitude, 90.f, 1e-3f);
    EXPECT_NEAR(right.latitude, 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(right.radius, 0.5f) << "10 cm away";
    EXPECT_NEAR(data.direction(data.warps[1], 0.f).longitude, -180.f, 1e-3f) << "behind";
    EXPECT_FLOAT_EQ(data.direction(data.warps[1], 0.f).radius, 3.f) << "its own";

    const String json = data.toJson(0.f);
    EXPECT_EQ(json,
              String(u"{ \"Warps\": [ {\"Name\": \"A\",\"DestinationId\": \"B\",\"Latitude\": \"0\",\"Longitude\": "
                     u"\"90\",\"Radius\": \"0.5\",\"Size\": \"1\"},{\"Name\": \"say \\\"hi\\\"\\\\\\u000a\","
                     u"\"DestinationId\": \"C\",\"Latitude\": \"0\",\"Longitude\": \"-180\",\"Radius\": \"3\","
                     u"\"Size\": \"2\"}]}"));
    const std::string jsonFile = realPath(scratchPath(u"warps.json").data());
    writeRealFile(jsonFile, json.toUtf8().cStr());
    const CommandResult parsed =
        runCommand(R"(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["Warps"][1]["Name"], end="")' )" +
                   shellWord(jsonFile));
    EXPECT_EQ(parsed.output, "say \"hi\"\\\n") << "escaped, it stays one member";
    EXPECT_EQ(data.toDescription(0.f), String(u"$A%B%90%0%0.5%1$say \"hi\"\\\n%C%-180%0%3%2$"));
}

// The camera record holds the transform from the world to the camera; the answers come from where the warp lies
// beside a camera that has been moved and turned.
TEST_F(Formats, WarpsAreSeenFromWhereverTheCameraStandsAndLooks) {
    struct Case {
        const char* what;
        Pos eye;
        /// The camera's X, Y and Z axes in the world: it looks down its -Z.
        Dir right, up, back;
        Pos warp;
        float longitude, latitude, radius;
    };
    const Dir x = Dir::UNIT_X, y = Dir::UNIT_Y, z = Dir::UNIT_Z;
    const Case cases[] = {
        {"raised, to its right", Pos(0.f, 0.f, 100.f), x, y, z, Pos(100.f, 0.f, 100.f), 90.f, 0.f, 1.f},
        {"raised, below it", Pos(0.f, 0.f, 100.f), x, y, z, Pos(0.f, -100.f, 100.f), 0.f, -90.f, 1.f},
        {"looking along +Y, ahead", Pos::ZERO, x, z, -y, Pos(0.f, 100.f, 0.f), 0.f, 0.f, 1.f},
        {"looking along +Y, behind", Pos::ZERO, x, z, -y, Pos(0.f, -100.f, 0.f), -180.f, 0.f, 1.f},
        {"looking along +Y, to its left", Pos::ZERO, x, z, -y, Pos(-200.f, 0.f, 0.f), -90.f, 0.f, 2.f},
        {"moved and looking along +Y, above", Pos(50.f, 50.f, 50.f), x, z, -y, Pos(50.f, 50.f, 150.f), 0.f, 90.f, 1.f},
    };
    for (const Case& test : cases) {
        VrWarpData data;
        data.camera.transform = AffineTm::fromColumns(test.right, test.up, test.back, test.eye).inverse();
        data.warps.push({test.warp, 1.f, {}, u"A", u"B"});
        const VrDirection seen = data.direction(data.warps[0], 0.f);
        if (test.latitude == 0.f) {
            EXPECT_NEAR(seen.longitude, test.longitude, 1e-3f) << test.what;
        }
        EXPECT_NEAR(seen.latitude, test.latitude, 1e-3f) << test.what;
        EXPECT_NEAR(seen.radius, test.radius, 1e-5f) << test.what;
    }
}

TEST_F(Formats, TheExifPointerCountsTheFirstDirectory) {
    Exif::Writer writer;
    writer.main.setText(Exif::Tag::MAKE, u"Tamrix Renderer");
    writer.main.setText(Exif::Tag::IMAGE_DESCRIPTION, u"$");
    writer.exif.setText(Exif::Tag::MAKER_NOTE, u"$");
    const Stack<std::uint8_t> block = writer.serialize();
    // "Exif" and two zeros, the header, then three entries and one out-of-line text of 16 bytes.
    const std::uint32_t directory = 8 + 2 + 3 * 12 + 4 + 16;
    const std::uint32_t pointer = block[6 + 8 + 2 + 2 * 12 + 8] << 24 | block[6 + 8 + 2 + 2 * 12 + 9] << 16 |
                                  block[6 + 8 + 2 + 2 * 12 + 10] << 8 | block[6 + 8 + 2 + 2 * 12 + 11];
    EXPECT_EQ(pointer, directory);
    EXPECT_EQ(block.size(), 6 + directory + 2 + 12 + 4);
    EXPECT_ANY_THROW(Exif::getValueSize(Exif::Type(6), 1));
}

TEST_F(Formats, ARenderStateIsAnExrThatLoadsUpright) {
    const MSTR file = scratchPath(u"state.txr");
    request.file = BitmapInfo(file);
    render(R"(
        r.bg_source = 1; r.bg_color = color 0 0 0
        Sphere radius:10 pos:[0,20,0] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 255 255))
        viewport.setCamera (Freecamera pos:[0,0,150]))");
    const CommandResult info = runCommand("oiiotool --info -v " + shellWord(realPath(file.data())));
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.output.find("32 x   32"), std::string::npos) << info.output;

    TamrixExr exr;
    BitmapInfo loading(file);
    BitmapInfo other;
    Utils::setupBitmapInfo(other, {2, 2});
    const OwnedBitmap owned(TheManager->Create(&other));
    Bitmap& bitmap = *owned;
    BMMRES status = 0;
    ASSERT_TRUE(exr.Load(&loading, &bitmap, &status)) << status;
    EXPECT_EQ(loading.Type(), BMM_FLOAT_RGBA_32);
    const Picture loaded = pictureOf(bitmap);
    const Picture rendered = getChannel(BEAUTY_CHANNEL);
    EXPECT_GT(loaded.centroid().y, 20.f) << "the ball is above the middle";
    EXPECT_NEAR(loaded.centroid().y, rendered.centroid().y, 0.5f);

    BitmapInfo wrong(scratchPath(u"not.txr"));
    writeRealFile(realPath(wrong.Name()), "no picture");
    EXPECT_EQ(exr.Load(&wrong, &bitmap, &status), nullptr);
    EXPECT_EQ(status, BMMRES_INVALIDFORMAT);
}

TEST_F(Formats, ARenderResumedFromItsStateGivesThePictureOfOneLongerRender) {
    constexpr const char* SCENE = R"(
        r.bg_source = 1; r.bg_color = color 0 0 0
        Plane length:200 width:200 material:(Standardmaterial diffuse:(color 200 200 200))
        Sphere radius:20 pos:[0,0,20] material:(Standardmaterial diffuse:(color 200 60 60))
        Omnilight pos:[60,0,80]
        viewport.setCamera (Freecamera fov:60 pos:[0,0,150]))";
    script(SCENE);
    script("r.main_passLimit = 16");
    render();
    const Picture longer = getChannel(BEAUTY_CHANNEL);

    const MSTR state = scratchPath(u"half.txr");
    request.file = BitmapInfo(state);
    script("r.main_passLimit = 8");
    render();
    const Picture half = getChannel(BEAUTY_CHANNEL);
    closeRender();
    core().getFrameBuffer().clear();

    request.file.reset();
    script("r.main_passLimit = 16");
    settings().set(Prop::IS_RESUMED, true);
    settings().set(Prop::RESUME_FILENAME, String(state.data()));
    render();
    const Picture resumed = getChannel(BEAUTY_CHANNEL);
    EXPECT_THAT(reports(), testing::IsEmpty());

    const auto difference = [](const Picture& a, const Picture& b) {
        float total = 0.f;
        for (int y = 0; y < a.pixels.height(); ++y) {
            for (int x = 0; x < a.pixels.width(); ++x) {
                total += average(absolute(a.at(x, y) - b.at(x, y)));
            }
        }
        return total / float(a.pixels.width() * a.pixels.height());
    };
    EXPECT_TRUE(isNear(resumed.mean(), longer.mean(), 0.01f));
    EXPECT_LT(difference(resumed, longer), 0.02f);
    EXPECT_LT(difference(resumed, longer), difference(half, longer)) << "the passes were added, not started over";
}

} // namespace
} // namespace Testing
