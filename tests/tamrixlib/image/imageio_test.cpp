#include "tamrixlib/image/exrbitmap.h"
#include "tamrixlib/image/exrheader.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/image/oiiostreams.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/memorystream.h"
#include "tests/support/common/failure.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/hostilefiles.h"
#include "tests/support/common/shell.h"
#include "tests/support/common/smalldisk.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gmock/gmock.h>
#include <sstream>
#include <sys/resource.h>

using namespace Tamrix;
using Testing::bytesOf;
using Testing::exrAttribute;
using Testing::exrHeader;
using Testing::failureOf;
using Testing::halfRgbExr;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

/// Taller than one write, and no smaller than JPEG 2000 allows.
constexpr Pixel SIZE(32, 272);
constexpr Pixel IN_CORNER(4, 4);
constexpr Pixel OUTSIDE_CORNER(24, 264);
constexpr Rgb CORNER(0.8f, 0.2f, 0.05f, 0.5f);
constexpr Rgb REST(0.1f, 0.3f, 0.6f, 1.f);

/// One colour in the top left corner and another elsewhere, so that any flip shows.
struct CornerPicture : Abstract::BitmapIterator {
    Pixel size = SIZE;

    Pixel getResolution() const override { return size; }
    bool hasAlpha() const override { return true; }

    Rgb getPixel(const Pixel position, float& alpha) const override {
        const bool isCorner = position.x < 16 && position.y < 16;
        alpha = isCorner ? CORNER.a : 1.5f;
        return isCorner ? CORNER : REST;
    }
};

void expectNear(const Rgb& actual, const Rgb& expected, const float tolerance) {
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_NEAR(actual[lane], expected[lane], tolerance) << "lane " << lane;
    }
}

void expectCornerPicture(const Image& image, const bool hasAlpha) {
    ASSERT_EQ(Pixel(image.descriptor().width, image.descriptor().height), SIZE);
    expectNear(image.getRgba(IN_CORNER.x, SIZE.y - 1 - IN_CORNER.y), hasAlpha ? CORNER : CORNER.withAlpha(1.f), 0.015f);
    expectNear(image.getRgba(OUTSIDE_CORNER.x, SIZE.y - 1 - OUTSIDE_CORNER.y), REST, 0.015f);
}

/// The stored values of a pixel in oiiotool's listing, scaled to 0..1. Alpha is 1 when there is none.
Rgb listedPixel(const std::string& listing, const Pixel position) {
    const std::string label = "Pixel (" + std::to_string(position.x) + ", " + std::to_string(position.y) + "): ";
    const std::size_t start = listing.find(label) + label.size();
    const std::string line = listing.substr(start, listing.find('\n', start) - start);
    std::istringstream numbers(line.substr(line.find('(') + 1));
    Rgb pixel;
    numbers >> pixel.r >> pixel.g >> pixel.b;
    return pixel.withAlpha(numbers >> pixel.a ? pixel.a : 1.f);
}

class ImageFiles : public testing::Test {
protected:
    std::string real(const std::string& name) const { return folder + "/" + name; }
    Io::Path path(const std::string& name) const { return Io::Path(String::fromUtf8(real(name))); }

    std::string oiiotool(const std::string& arguments) const {
        const auto result = Testing::runCommand("cd " + Testing::shellWord(folder) + " && oiiotool " + arguments);
        EXPECT_EQ(result.status, 0) << arguments;
        return result.output;
    }

    Expected<Image> readThroughStream(const std::string& name, const ImageFormat format) const {
        const std::string bytes = Testing::readRealFile(real(name));
        Io::MemoryInputStream stream(bytes.data(), bytes.size());
        return makeImage(stream, format);
    }

    const std::string folder = Testing::newScratchFolder();
};

} // namespace

TEST_F(ImageFiles, EverySavedFormatIsWhatOiiotoolAndWeReadBack) {
    using enum SavePixelFormat;
    for (const ImageFormatDescriptor& format : getSupportedImageFormats()) {
        for (const SavePixelFormat pixels : {UINT8_RGB, UINT16_RGB, FLT16_LINEAR_RGB, FLT32_LINEAR_RGB}) {
            if (!format.savePixelFormats.has(pixels)) {
                continue;
            }
            const std::string name = "obrázek" + std::to_string(int(pixels)) + "." + format.extensions[0].toStdString();
            SCOPED_TRACE(name);
            saveImage(path(name), CornerPicture(), true, {}, {pixels, true});

            const bool hasAlpha = format.features.has(ImageFormatFeature::ALPHA);
            const float exponent = pixels == UINT8_RGB || pixels == UINT16_RGB ? 1.f / 2.2f : 1.f;
            const auto stored = [&](const Rgb& c) {
                return Rgb(std::pow(c.r, exponent), std::pow(c.g, exponent), std::pow(c.b, exponent),
                           hasAlpha ? c.a : 1);
            };
            const std::string listing = oiiotool("--no-autopremult --dumpdata " + name);
            expectNear(listedPixel(listing, IN_CORNER), stored(CORNER), 0.01f);
            expectNear(listedPixel(listing, OUTSIDE_CORNER), stored(REST), 0.01f);

            expectCornerPicture(Image(path(name)), hasAlpha);
            const Expected<Image> streamed = readThroughStream(name, format.format);
            ASSERT_TRUE(streamed) << streamed.error();
            expectCornerPicture(*streamed, hasAlpha);
        }
    }
}

TEST_F(ImageFiles, ChannelsAndGammaOfOtherProgramsFiles) {
    using enum Image::PixelFormat;
    const struct {
        std::string name;
        std::string made;
        Image::PixelFormat format;
        float gamma;
        Rgb stored;
    } cases[] = {
        {"grey.tif", "color=0.4 8x8 1 -d uint8", GREY_8, 2.2f, Rgb(0.4f, 0.4f, 0.4f, 1.f)},
        {"grey.exr", "color=-2 8x8 1 -d half", GREY_F32, 1.f, Rgb(-2.f, -2.f, -2.f, 1.f)},
        {"greyalpha.png", "color=0.4,0.6 8x8 2 --chnames Y,A -d uint8", RGBA_8, 2.2f, Rgb(0.4f, 0.4f, 0.4f, 0.6f)},
        {"deep.tif", "color=0.2,0.4,0.6 8x8 3 -d uint16", RGB_F32, 2.2f, Rgb(0.2f, 0.4f, 0.6f, 1.f)},
        {"tiled.exr", "color=1,2,3,4,5 20x20+3+5 5 --chnames R,G,B,A,Z --tile 16 16", RGBA_F32, 1.f, Rgb(1, 2, 3, 4)},
        {"icon.ico", "color=0.2,0.4,0.6,1 16x16 4 -d uint8", RGBA_8, 2.2f, Rgb(0.2f, 0.4f, 0.6f, 1.f)},
    };
    for (const auto& [name, made, format, gamma, stored] : cases) {
        SCOPED_TRACE(name);
        oiiotool("--no-autopremult --pattern constant:" + made + " --attrib oiio:UnassociatedAlpha 1 " +
                 "--eraseattrib oiio:ColorSpace -o " + name);
        const Expected<Image> image = readThroughStream(name, getImageFormatFromFileName(path(name)));
        ASSERT_TRUE(image) << image.error();
        EXPECT_EQ(image->descriptor().pixelFormat, format);
        EXPECT_FLOAT_EQ(image->descriptor().gamma, gamma);
        const auto linear = [gamma = gamma](const float c) { return std::copysign(std::pow(std::abs(c), gamma), c); };
        expectNear(image->getRgba(7, 7), Rgb(linear(stored.r), linear(stored.g), linear(stored.b), stored.a), 0.005f);
    }
    oiiotool("--pattern constant:color=1,1 4x4 2 --chnames U,V -d half -o motion.exr");
    EXPECT_EQ(makeImage(path("motion.exr")).error(), u"Unsupported channel format: U (half), V (half)");
}

TEST_F(ImageFiles, TheColourSpaceNamesOutweighAStoredGamma) {
    const std::pair<std::string, float> cases[] = {
        {"--attrib oiio:ColorSpace sRGB --attrib oiio:Gamma 1.8", 2.2f},
        {"--attrib oiio:ColorSpace Rec709 --attrib oiio:Gamma 1.8", 2.f},
        {"--attrib oiio:ColorSpace GammaCorrected --attrib oiio:Gamma 1.8", 1.8f},
    };
    for (const auto& [attributes, gamma] : cases) {
        SCOPED_TRACE(attributes);
        oiiotool("--pattern constant:color=0.5,0.5,0.5 4x4 3 -d uint8 --eraseattrib oiio:ColorSpace " + attributes +
                 " -o a.png");
        const Image image(path("a.png"));
        EXPECT_FLOAT_EQ(image.descriptor().gamma, gamma);
        EXPECT_NEAR(image.getRgba(0, 0).g, std::pow(128.f / 255.f, gamma), 1e-4f);
    }
}

TEST_F(ImageFiles, LoadingPutsTheTopRowFirstAndAFailureChangesNothing) {
    saveImage(path("a.exr"), CornerPicture(), true);
    BitmapImpl<Rgb, COLUMN_ORDER> colors;
    BitmapImpl<float, COLUMN_ORDER> alphas;
    loadImage(path("a.exr"), colors, &alphas);
    EXPECT_THAT(failureOf([&] { loadImage(path("missing.png"), colors, &alphas); }),
                StartsWith("Error reading image '" + real("missing.png") + "'"));

    ASSERT_EQ(colors.size(), SIZE);
    expectNear(colors[IN_CORNER], CORNER, 0.f);
    expectNear(colors[OUTSIDE_CORNER], REST, 0.f);
    EXPECT_EQ(alphas[IN_CORNER], CORNER.a);

    // Taken for gamma-encoded values, they are made linear on their way into a float file.
    saveImage(path("b.exr"), RgbBitmapIterator(colors), false);
    EXPECT_EQ(Image(path("b.exr")).descriptor().pixelFormat, Image::PixelFormat::RGB_F32);
    EXPECT_FLOAT_EQ(Image(path("b.exr")).getRgba(0, 0).b, std::pow(REST.b, 2.2f));
}

TEST_F(ImageFiles, StreamsAreReadFromWhereTheyStand) {
    saveImage(path("a.exr"), CornerPicture(), true);
    const std::string bytes = Testing::readRealFile(real("a.exr"));
    Testing::writeRealFile(real("wrapped"), "#" + bytes);
    Io::FileInputStream wrapped(path("wrapped"));
    wrapped.seekgImpl(1, Io::SeekOrigin::BEGIN);
    expectCornerPicture(Image(wrapped, ImageFormat::EXR), true);

    Testing::writeRealFile(real("cut.exr"), bytes.substr(0, bytes.size() / 2));
    EXPECT_THAT(readThroughStream("cut.exr", ImageFormat::EXR).error().toStdString(),
                StartsWith("Error reading image"));
}

TEST_F(ImageFiles, AFileCutShortOrTooLargeForMemoryFailsItsLoadOnly) {
    // Readers of these formats answer that they read a file that was cut short, and only their error tells.
    oiiotool("--pattern noise 64x272 3 -o whole.tif --pattern noise 64x272 3 -o whole.jpg");
    Testing::writeRealFile(real("first.tif"), Testing::greyTiff());
    ASSERT_TRUE(makeImage(path("first.tif")));
    const std::string tiff = Testing::readRealFile(real("whole.tif")), jpeg = Testing::readRealFile(real("whole.jpg"));
    const std::string directoryFirst = Testing::readRealFile(real("first.tif"));
    const struct {
        std::string name, bytes;
    } cases[] = {
        {"cut.tif", tiff.substr(0, tiff.size() * 3 / 4)},
        {"cut.jpg", jpeg.substr(0, jpeg.size() * 3 / 4)},
        // Cut inside its pixels, after a whole directory.
        {"pixels-cut.tif", directoryFirst.substr(0, 250)},
        // Cut in its first scan.
        {"early-cut.jpg", jpeg.substr(0, 930)},
    };
    for (const auto& [name, bytes] : cases) {
        Testing::writeRealFile(real(name), bytes);
        EXPECT_THAT(makeImage(path(name)).error().toStdString(), StartsWith("Error reading image")) << name;
        EXPECT_THAT(readThroughStream(name, getImageFormatFromFileName(path(name))).error().toStdString(),
                    StartsWith("Error reading image"))
            << name;
    }
    Testing::writeRealFile(real("huge.tif"), Testing::oversizedTiff());
    EXPECT_THAT(makeImage(path("huge.tif")).error().toStdString(),
                testing::HasSubstr("the image is too large for the memory that is left"));
}

TEST_F(ImageFiles, ACutPngFileIsRefusedOnceInOurWordsAndTheLibrarySaysNothing) {
    oiiotool("--pattern noise 64x64 3 -o whole.png");
    const std::string whole = Testing::readRealFile(real("whole.png"));
    // The signature and the header chunk of 13 bytes take 33 bytes; the first chunk of pixels follows.
    Testing::writeRealFile(real("cut.png"), whole.substr(0, 300));
    Testing::writeRealFile(real("between.png"), whole.substr(0, 33));
    const std::string withinPixels = "it ends at byte 300, within its chunk \"IDAT\" of ";
    const std::string beforeEnd = "it ends at byte 33, before the chunk that ends its picture.";

    testing::internal::CaptureStderr();
    const std::string cutFile = makeImage(path("cut.png")).error().toStdString();
    const std::string cutStream = readThroughStream("cut.png", ImageFormat::PNG).error().toStdString();
    const std::string between = makeImage(path("between.png")).error().toStdString();
    const Expected<Image> read = makeImage(path("whole.png"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_THAT(cutFile, StartsWith("Error reading image '" + real("cut.png") + "' -- " + withinPixels));
    EXPECT_THAT(cutStream, StartsWith("Error reading image -- " + withinPixels));
    EXPECT_EQ(cutFile.find('\n'), std::string::npos) << cutFile;
    EXPECT_EQ(between, "Error reading image '" + real("between.png") + "' -- " + beforeEnd);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->descriptor().width, 64);
}

TEST_F(ImageFiles, AFileIsReadByWhatItHoldsWhenItsNameSaysOtherwise) {
    saveImage(path("a.exr"), CornerPicture(), true);
    saveImage(path("a.png"), CornerPicture(), true);
    std::filesystem::copy_file(real("a.exr"), real("exr.tif"));
    std::filesystem::copy_file(real("a.png"), real("png.txr"));
    expectCornerPicture(Image(path("exr.tif")), true);
    expectCornerPicture(Image(path("png.txr")), true);

    // Without a signature, the name decides.
    Testing::writeRealFile(real("text.txr"), "no picture");
    EXPECT_THAT(makeImage(path("text.txr")).error().toStdString(), StartsWith("Unrecognized image file format"));
    Testing::writeRealFile(real("text.tif"), "no picture");
    EXPECT_THAT(makeImage(path("text.tif")).error().toStdString(), StartsWith("Error reading image"));
}

TEST_F(ImageFiles, SavingSaysWhatItCannotDo) {
    const auto failure = [&](const std::string& name, const SavePixelFormat pixels = {}, const Pixel size = SIZE) {
        CornerPicture picture;
        picture.size = size;
        return failureOf([&] { saveImage(path(name), picture, true, {}, {pixels, true}); });
    };
    EXPECT_EQ(failure("a.jpg", SavePixelFormat::UINT16_RGB),
              "Saving to image format 'jpeg' with pixel format UINT16_RGB is not supported");
    EXPECT_EQ(failure("a.ico"), "Saving to image format 'ico' is not supported");
    EXPECT_THAT(failure("a.psd"), StartsWith("Unknown image format of file '"));
    EXPECT_THAT(failure("nowhere/a.png"), StartsWith("Error writing image '"));
    EXPECT_THAT(failure("tiny.jp2", {}, Pixel(8, 8)), StartsWith("Error writing image '"));

    for (const ImageFormatDescriptor& format : getSupportedImageFormats()) {
        if (format.features.has(ImageFormatFeature::SAVE)) {
            const std::string name = "fulldisk." + format.extensions[0].toStdString();
            std::filesystem::create_symlink("/dev/full", real(name));
            EXPECT_THAT(failure(name), StartsWith("Error writing image '")) << name;
        }
    }
}

TEST_F(ImageFiles, OnAFullDiskTheFailureNamesThePictureAndTheSystemsReason) {
    if (!Testing::runsAsRoot()) {
        return;
    }
    const Testing::SmallDisk disk(folder, 1 << 20);
    ASSERT_TRUE(disk.isMounted()) << std::strerror(errno);
    disk.fill();
    for (const ImageFormatDescriptor& format : getSupportedImageFormats()) {
        if (format.features.has(ImageFormatFeature::SAVE)) {
            const Io::Path picture = path("picture." + format.extensions[0].toStdString());
            SCOPED_TRACE(picture.nativeStr().toStdString());
            const std::string failure = failureOf([&] { saveImage(picture, CornerPicture(), true); });
            EXPECT_THAT(failure, StartsWith("Error writing image '" + picture.genericStr().toStdString() + "'"));
            EXPECT_THAT(failure, HasSubstr("No space left on device"));
            EXPECT_THAT(failure, Not(HasSubstr("~tx")));
        }
    }
    disk.makeRoom();
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing is left lying about";
}

TEST(OiioStreams, AFailedWriteIsAnAnswer) {
    char block[4];
    Io::MemoryOutputStream stream(block, sizeof(block));
    SeekableBinaryOutputStreamOiioAdapter adapter(stream);
    EXPECT_TRUE(adapter.write("abc", 3));
    adapter.seekp(2);
    EXPECT_FALSE(adapter.write("abc", 3));
}

TEST(ExrBitmap, ARegionComesBackWithItsPlace) {
    BitmapImpl<float> bitmap(100, 50);
    for (int i = 0; i < bitmap.count(); ++i) {
        bitmap.data()[i] = static_cast<float>(i);
    }
    const Bucket region = {{10, 20}, {30, 25}};
    const auto unpacked = decompressBitmap(compressBitmap(bitmap, region).value());
    ASSERT_TRUE(unpacked) << unpacked.error();
    EXPECT_EQ(unpacked->region, region);
    EXPECT_EQ(unpacked->fullSize, bitmap.size());
    EXPECT_EQ(unpacked->bitmap(0, 0), bitmap(10, 20));
    EXPECT_EQ(unpacked->bitmap(19, 4), bitmap(29, 24));
    EXPECT_EQ(decompressBitmap(compressBitmap(bitmap, {}).value())->bitmap.size(), bitmap.size());

    EXPECT_EQ(compressBitmap(bitmap, {{0, 0}, {101, 50}}).error(),
              u"Region is not strictly inside the bitmap. Region: 0 0 101 50, bitmap size: 100 50");
    EXPECT_FALSE(compressBitmap(bitmap, {{200, 0}, {0, 0}}));
    EXPECT_TRUE(decompressBitmap({1, 2, 3, 4, 5}).error().startsWith(u"Error decompressing bitmap"));
}

namespace {

/// The name and type of an OpenEXR file's data window, which its size and its four numbers follow.
const std::string DATA_WINDOW("dataWindow\0box2i\0", 17);
/// Of the data window, the last column: 4,194,316 pixels wide.
constexpr std::int32_t WIDE_X_MAX = 0x40000b;

/// Moves the right edge of the data window of an OpenEXR file's first header.
std::string widenedExr(std::string bytes, const std::int32_t xMax) {
    const std::size_t size = bytes.find(DATA_WINDOW) + DATA_WINDOW.size();
    constexpr std::size_t X_MAX_AT = sizeof(std::int32_t) + 2 * sizeof(std::int32_t);
    std::memcpy(&bytes[size + X_MAX_AT], &xMax, sizeof(xMax));
    return bytes;
}

/// A damaged file, and the reason it is refused for.
struct RefusedFile {
    const char* name;
    std::string bytes, reason;
};

/// 29 bytes of OpenEXR, of which one follows a string attribute that claims 2 GiB.
std::string claimingExr() {
    return exrHeader(exrAttribute("comments", "string", "", 0x7fffffff)).substr(0, 28) + "x";
}

std::string overclaimOf(const std::string& bytes) {
    Io::MemoryInputStream stream(bytes.data(), std::int64_t(bytes.size()));
    std::string overclaim = findExrOverclaim(stream);
    EXPECT_EQ(stream.tellg(), 0) << "the stream is left where it was";
    return overclaim;
}

} // namespace

TEST_F(ImageFiles, AnOpenExrAttributeThatClaimsMoreThanTheFileHoldsIsRefusedBeforeTheLibraryAllocatesIt) {
    const std::string huge = bytesOf(std::int32_t(0x7fffffff));
    const RefusedFile cases[] = {
        // 29 bytes, of which one follows the size.
        {"string.exr", claimingExr(),
         "its attribute \"comments\" claims 2147483647 bytes, more than the 1 that follow it."},
        {"unknown.exr", exrHeader(exrAttribute("notes\x01", "ourType", "abcd", 0x40000000)),
         "its attribute \"notes?\" claims 1073741824 bytes, more than the 5 that follow it."},
        {"strings.exr", exrHeader(exrAttribute("names", "stringvector", huge + "abc")),
         "its attribute \"names\" claims 2147483647 bytes, more than the 4 that follow it."},
        {"preview.exr", exrHeader(exrAttribute("preview", "preview", bytesOf(60000u) + bytesOf(60000u))),
         "its attribute \"preview\" claims 14400000008 bytes, more than the 9 that follow it."},
        // The library reads a box whatever size is stated, but a size that the file cannot hold is damage all the same.
        {"box.exr", exrHeader(exrAttribute("dataWindow", "box2i", std::string(16, '\0'), 1000)),
         "its attribute \"dataWindow\" claims 1000 bytes, more than the 17 that follow it."},
    };
    for (const auto& [name, bytes, reason] : cases) {
        EXPECT_EQ(overclaimOf(bytes), reason) << name;
        Testing::writeRealFile(real(name), bytes);
        EXPECT_EQ(makeImage(path(name)).error().toStdString(), "Error reading image '" + real(name) + "' -- " + reason)
            << name;
        EXPECT_EQ(readThroughStream(name, ImageFormat::EXR).error().toStdString(), "Error reading image -- " + reason)
            << name;
    }
    EXPECT_EQ(cases[0].bytes.size(), 29);

    // What fits is the library's to read, and headers that end early or are no OpenEXR ones are the library's to
    // refuse.
    const std::string fitting =
        exrHeader(exrAttribute("comments", "string", "abc") +
                  exrAttribute("names", "stringvector", bytesOf(std::int32_t(2)) + "ab") +
                  exrAttribute("preview", "preview", bytesOf(1u) + bytesOf(2u) + std::string(8, '\0')));
    EXPECT_EQ(overclaimOf(fitting), "");
    EXPECT_EQ(overclaimOf(fitting.substr(0, 20)), "");
    EXPECT_EQ(overclaimOf("no picture"), "");
}

/// The most memory that the process has held at once, in bytes.
std::int64_t peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::int64_t(usage.ru_maxrss) * 1024;
}

// What the loader holds at the most for a refused file, beside what the process held before: a picture of 16384 x
// 16384 would take 3 GiB.
constexpr std::int64_t MOST_MEMORY_OF_A_REFUSAL = std::int64_t(256) << 20;

TEST_F(ImageFiles, AnOpenExrFileThatClaimsMoreThanItHoldsIsRefusedBeforeTheLoaderTakesTheMemoryOfItsClaim) {
    constexpr Pixel LARGE(16384, 16384);
    constexpr int NONE = 0, DWAB = 9;
    constexpr std::size_t ROW_BYTES = 16384 * 6;
    const RefusedFile cases[] = {
        {"string.exr", claimingExr(),
         " -- its attribute \"comments\" claims 2147483647 bytes, more than the 1 that follow it."},
        // Of 16384 rows, 230,000 bytes hold the table of where they lie and the first row.
        {"rows.exr", Testing::halfRgbRowsExr(LARGE, NONE, 1, ROW_BYTES, 230'000),
         " -- it claims more pixels than its length of 230000 bytes can hold."},
        // Flat blocks could pack the picture into so few bytes, but these chunks of 256 rows are no such blocks.
        {"dwab.exr", Testing::halfRgbRowsExr(LARGE, DWAB, 256, 3'500, 230'000), "Error uncompressing DWA data"},
    };
    for (const auto& [name, bytes, reason] : cases) {
        Testing::writeRealFile(real(name), bytes);
        for (const bool isStreamed : {false, true}) {
            const std::int64_t before = peakMemory();
            const Expected<Image> image =
                isStreamed ? readThroughStream(name, ImageFormat::EXR) : makeImage(path(name));
            EXPECT_LT(peakMemory() - before, MOST_MEMORY_OF_A_REFUSAL) << name << (isStreamed ? " streamed" : "");
            ASSERT_FALSE(image) << name;
            EXPECT_THAT(image.error().toStdString(), HasSubstr(reason)) << name << (isStreamed ? " streamed" : "");
        }
    }

    // A picture as flat may be whole, in a chunk of rows or in a tile. (One chunk: the thread sanitizer cannot follow
    // OpenEXR's own threads, which decode several at once.)
    constexpr Pixel FLAT(4096, 256);
    for (const std::string tiles : {"", "--tile 4096 256 "}) {
        oiiotool("--pattern constant:color=0.25,0.5,0.75 " + std::to_string(FLAT.x) + "x" + std::to_string(FLAT.y) +
                 " 3 -d half --compression dwab " + tiles + "-o flat.exr");
        EXPECT_LT(std::filesystem::file_size(real("flat.exr")) * 2048, std::uint64_t(FLAT.x * FLAT.y * 6))
            << tiles << "its pixels are decoded twice only when the file is this dense";
        for (const Expected<Image>& flat :
             {makeImage(path("flat.exr")), readThroughStream("flat.exr", ImageFormat::EXR)}) {
            ASSERT_TRUE(flat) << tiles << flat.error();
            expectNear(flat->getRgba(FLAT.x - 1, FLAT.y - 1), Rgb(0.25f, 0.5f, 0.75f, 1.f), 0.001f);
            expectNear(flat->getRgba(0, 0), Rgb(0.25f, 0.5f, 0.75f, 1.f), 0.001f);
        }
    }
}

TEST_F(ImageFiles, AnOpenExrFileIsRefusedWhenItsPixelsExceedWhatItsCompressionCouldPackIntoIt) {
    saveImage(path("a.exr"), CornerPicture(), true);
    const std::string bytes = Testing::readRealFile(real("a.exr"));
    EXPECT_EQ(overclaimOf(bytes), "") << "a whole file holds what it claims";

    constexpr Pixel LARGE(16384, 16384);
    constexpr int NONE = 0, RLE = 1, ZIP = 3, PIZ = 4, DWAB = 9;
    const auto pixels = [](const int length) {
        return "it claims more pixels than its length of " + std::to_string(length) + " bytes can hold.";
    };
    const struct {
        Pixel size;
        int compression;
        int length;
        std::string refusal;
        Pixel tile = {};
    } cases[] = {
        // One row of 16384 x 16384 half RGB is stored, which even deflate cannot make of a gigabyte and a half.
        {LARGE, ZIP, 230'000, pixels(230'000)},
        {LARGE, -1, 230'000, pixels(230'000)},
        {LARGE, PIZ, 230'000, pixels(230'000)},
        // A lossy compression of flat blocks can.
        {LARGE, DWAB, 230'000, ""},
        // 60,000 bytes of pixels: as they are, or in runs of 128 bytes, two bytes each.
        {{100, 100}, NONE, 60'000, ""},
        {{100, 100}, NONE, 59'000, pixels(59'000)},
        {{100, 100}, RLE, 1'000, ""},
        {{100, 100}, RLE, 900, pixels(900)},
        // Every chunk has its place in the file's table, 8 bytes each: 2^22 chunks of 256 rows.
        {{1, 1 << 30},
         DWAB,
         100'000,
         "its table of chunks alone claims 33554432 bytes, more than its length of 100000."},
        // The library allocates for a whole tile, which a picture smaller than its tiles does not fill.
        {{8, 6}, NONE, 1'000, "", {256, 256}},
        {{8, 6},
         NONE,
         1'000,
         "its tiles of 4 x 54329344 pixels claim more than its length of 1000 bytes can hold.",
         {4, 54329344}},
    };
    for (const auto& [size, compression, length, refusal, tile] : cases) {
        EXPECT_EQ(overclaimOf(halfRgbExr(size, compression, std::size_t(length), tile)), refusal)
            << size.x << " x " << size.y << ", compression " << compression << ", " << length << " bytes";
    }

    // A file of parts must hold the pixels of all of them.
    const std::string part = halfRgbExr(Pixel(100, 100), NONE, 0).substr(8);
    std::string parts = bytesOf(std::int32_t(20000630)) + bytesOf(std::int32_t(0x1002)) + part + part + '\0';
    parts.resize(100'000);
    EXPECT_EQ(overclaimOf(parts), "it claims more pixels than its length of 100000 bytes can hold.");
    parts.resize(120'100);
    EXPECT_EQ(overclaimOf(parts), "");
    // The library takes the number of chunks that a part states.
    const std::string counted = exrAttribute("chunkCount", "int", bytesOf(std::int32_t(0x7fffffff))) + part;
    std::string countedParts = bytesOf(std::int32_t(20000630)) + bytesOf(std::int32_t(0x1002)) + counted + '\0';
    countedParts.resize(100'000);
    EXPECT_EQ(overclaimOf(countedParts),
              "its table of chunks alone claims 17179869176 bytes, more than its length of 100000.");

    // The library would allocate rows of four million pixels while it opens the file.
    const std::string wide = widenedExr(bytes, WIDE_X_MAX);
    std::string misnamedSize = wide;
    // The size says 48 bytes where a window has 16: the library reads the window and goes on after its 16 bytes.
    misnamedSize[misnamedSize.find(DATA_WINDOW) + DATA_WINDOW.size()] = 48;
    const std::string refusal =
        "it claims more pixels than its length of " + std::to_string(wide.size()) + " bytes can hold.";
    for (const auto& [name, damaged] : {std::pair{"wide.exr", wide}, std::pair{"sized.exr", misnamedSize}}) {
        EXPECT_EQ(overclaimOf(damaged), refusal) << name;
        Testing::writeRealFile(real(name), damaged);
        EXPECT_EQ(makeImage(path(name)).error().toStdString(),
                  "Error reading image '" + real(name) + "' -- " + refusal);
        EXPECT_EQ(readThroughStream(name, ImageFormat::EXR).error().toStdString(), "Error reading image -- " + refusal);
    }

    BitmapImpl<float> bitmap(100, 50);
    const Stack<std::uint8_t> packed = compressBitmap(bitmap, {}).value();
    const std::string packedWide =
        widenedExr(std::string(reinterpret_cast<const char*>(packed.data()), packed.size()), WIDE_X_MAX);
    EXPECT_EQ(decompressBitmap(ArrayView<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(packedWide.data()),
                                                             std::int64_t(packedWide.size())))
                  .error(),
              u"Error decompressing bitmap -- it claims more pixels than its length of " + toStr(packedWide.size()) +
                  u" bytes can hold.");
}
