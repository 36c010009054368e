#include "tamrixlib/image/imageformats.h"
#include "tamrixlib/io/path.h"
#include "tests/support/common/failure.h"

#include <gmock/gmock.h>

#include <cstdlib>

using namespace Tamrix;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(ImageFormats, FileNameGivesTheFormat) {
    using enum ImageFormat;
    const std::pair<String, ImageFormat> cases[] = {
        {u"C:\\img\\Photo.JPEG", JPG}, {u"a.pic", HDR}, {u"a.tif", TIFF}, {u"a.bw", SGI}, {u"exr", EXR}};
    for (const auto& [name, format] : cases) {
        EXPECT_EQ(getImageFormatFromFileName(Io::Path(name)), format) << name;
    }
    EXPECT_EQ(Testing::failureOf([] { getImageFormatFromFileName(Io::Path(u"C:\\x\\.hdr")); }),
              "Unrecognized image file format for filename \"" + std::string(std::getenv("TAMRIX_HOME")) +
                  "/drive_c/x/.hdr\"");
}

TEST(ImageFormats, RenderStateFilesStandApart) {
    EXPECT_TRUE(isTamrixExrFileName(Io::Path(u"shot.TKX")));
    EXPECT_FALSE(isTamrixExrFileName(Io::Path(u"shot.exr")));
    EXPECT_FALSE(isTamrixExrFileName(Io::Path(u"txr")));
    EXPECT_ANY_THROW(getImageFormatFromFileName(Io::Path(u"shot.txr")));
    EXPECT_EQ(getTamrixExrFileDialogFilter(), u"Tamrix EXR files (txr, tkx, tkxr)|*.txr;*.tkx;*.tkxr");
}

TEST(ImageFormats, DialogFilterFollowsFeaturesAndOptions) {
    using enum ImageFormatFeature;
    using enum ImageFormatsFileDialogFilter;
    EXPECT_THAT(getImageFormatsFileDialogFilter({}, {}).toStdString(),
                AllOf(StartsWith("Windows Bitmap files (bmp)|*.bmp|Kodak Cineon files (cin)|*.cin|"),
                      EndsWith("|Tagged Image File Format files (tiff, tif)|*.tiff;*.tif")));
    EXPECT_THAT(getImageFormatsFileDialogFilter({SAVE, ALPHA}, EXR_FIRST).toStdString(),
                AllOf(StartsWith("OpenEXR files (exr, sxr, mxr, fxr)|*.exr;*.sxr;*.mxr;*.fxr|Windows Bitmap"),
                      Not(HasSubstr("jpg")), Not(HasSubstr("psd"))));
    EXPECT_THAT(getImageFormatsFileDialogFilter(SAVE, {RENDER_STATE_EXR, SUPPORTED, ALL}).toStdString(),
                AllOf(StartsWith("Supported files (txr, tkx, tkxr, bmp, exr, sxr, mxr, fxr, hdr,"),
                      HasSubstr("*.tif|Tamrix EXR files"), EndsWith("|All files|*.*")));
    EXPECT_EQ(getImageFormatsFileDialogFilter(Flags<ImageFormatFeature>(0x8000), SUPPORTED), u"Supported files|");
}
