#pragma once

#include "tamrixlib/common/enumtable.h"
#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/utility/flags.h"
#include "tamrixlib/utility/optional.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Tamrix {

namespace Io {
class Path;
}

enum class ImageFormat { BMP, PNG, JPG, EXR, GIF, TGA, TIFF, HDR, CIN, DDS, ICO, IFF, JP2, PSD, RLA, SGI };

inline constexpr auto IMAGE_FORMAT_NAMES = makeEnumTable({
    {ImageFormat::BMP, u"bmp"},
    {ImageFormat::PNG, u"png"},
    {ImageFormat::JPG, u"jpg"},
    {ImageFormat::EXR, u"exr"},
    {ImageFormat::GIF, u"gif"},
    {ImageFormat::TGA, u"tga"},
    {ImageFormat::TIFF, u"tiff"},
    {ImageFormat::HDR, u"hdr"},
    {ImageFormat::CIN, u"cin"},
    {ImageFormat::DDS, u"dds"},
    {ImageFormat::ICO, u"ico"},
    {ImageFormat::IFF, u"iff"},
    {ImageFormat::JP2, u"jp2"},
    {ImageFormat::PSD, u"psd"},
    {ImageFormat::RLA, u"rla"},
    {ImageFormat::SGI, u"sgi"},
});

enum class ImageFormatFeature {
    LOAD = 0x1,
    SAVE = 0x2,
    /// A saved file can carry an alpha channel.
    ALPHA = 0x100,
};

/// How a saved file stores a channel. The integer forms have gamma 2.2.
enum class SavePixelFormat { DEFAULT = 0, UINT8_RGB = 1, UINT16_RGB = 2, FLT16_LINEAR_RGB = 4, FLT32_LINEAR_RGB = 8 };

inline constexpr auto SAVE_PIXEL_FORMAT_NAMES = makeEnumTable({
    {SavePixelFormat::DEFAULT, u"DEFAULT"},
    {SavePixelFormat::UINT8_RGB, u"UINT8_RGB"},
    {SavePixelFormat::UINT16_RGB, u"UINT16_RGB"},
    {SavePixelFormat::FLT16_LINEAR_RGB, u"FLT16_LINEAR_RGB"},
    {SavePixelFormat::FLT32_LINEAR_RGB, u"FLT32_LINEAR_RGB"},
});

/// A value that a saved file keeps beside its pixels, under the image library's name for it ("Software",
/// "ImageDescription"), or under a name of the caller's, which OpenEXR keeps as it is.
struct ImageAttribute {
    std::string name;
    std::variant<std::string, int, float> value;
};

/// What a caller asks of a saved file beyond its format.
struct ImageSaveSettings {
    SavePixelFormat pixelFormat = SavePixelFormat::DEFAULT;
    /// Counts only when both the format and the source have alpha.
    bool includeAlpha = true;
    /// Kept where the format has room for them.
    ArrayView<const ImageAttribute> attributes = {};
};

/// What the library knows of a format: its names, its extensions and what it can store.
struct ImageFormatDescriptor {
    ImageFormat format;
    /// What OpenImageIO calls it.
    String formatName;
    /// What file dialogs call it.
    String description;
    /// In lower case, without the dot. Readers and writers are asked for by the first.
    Stack<String> extensions;
    Flags<ImageFormatFeature> features;
    Flags<SavePixelFormat> savePixelFormats = {};
    SavePixelFormat defaultSavePixelFormat = SavePixelFormat::DEFAULT;
};

enum class ImageFormatsFileDialogFilter {
    /// Adds the entry of render-state files.
    RENDER_STATE_EXR = 0x1,
    /// Adds an entry with the extensions of all the others.
    SUPPORTED = 0x2,
    /// Adds an entry that matches every file.
    ALL = 0x4,
    /// Puts OpenEXR before the other formats.
    EXR_FIRST = 0x8,
};

/// Every format, in the order of searches and file dialogs.
TAMRIXLIB_API const Stack<ImageFormatDescriptor>& getSupportedImageFormats();

TAMRIXLIB_API const ImageFormatDescriptor& getImageFormatDescriptor(ImageFormat format);

/// By the extension, or by the whole name when it has none. Throws when no format matches.
TAMRIXLIB_API ImageFormat getImageFormatFromFileName(const Io::Path& path);

/// The format whose signature `head`, the first bytes of a file, begins with. None for formats that have no signature
/// (Targa, RLA) and for bytes that no format begins with.
TAMRIXLIB_API Optional<ImageFormat> getImageFormatFromContent(ArrayView<const std::uint8_t> head);

/// Whether the extension is that of a render-state file. Those are not among the formats above.
TAMRIXLIB_API bool isTamrixExrFileName(const Io::Path& path);

TAMRIXLIB_API String getTamrixExrFileDialogFilter();

/// The wildcard text of a file dialog that offers the formats with all those features.
TAMRIXLIB_API String getImageFormatsFileDialogFilter(Flags<ImageFormatFeature> features,
                                                     Flags<ImageFormatsFileDialogFilter> options);

} // namespace Tamrix
