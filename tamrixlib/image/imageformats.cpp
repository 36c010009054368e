#include "tamrixlib/image/imageformats.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/path.h"

#include <string_view>

namespace Tamrix {

namespace {

struct FilterEntry {
    String description;
    Stack<String> extensions;
};

const FilterEntry& renderStateEntry() {
    static const FilterEntry entry = {u"Tamrix EXR", {u"txr", u"tkx", u"tkxr"}};
    return entry;
}

Stack<ImageFormatDescriptor> buildFormatTable() {
    using enum ImageFormat;
    using enum ImageFormatFeature;
    constexpr SavePixelFormat U8 = SavePixelFormat::UINT8_RGB;
    constexpr SavePixelFormat U16 = SavePixelFormat::UINT16_RGB;
    constexpr SavePixelFormat F16 = SavePixelFormat::FLT16_LINEAR_RGB;
    constexpr SavePixelFormat F32 = SavePixelFormat::FLT32_LINEAR_RGB;
    constexpr Flags<ImageFormatFeature> FULL = {LOAD, SAVE, ALPHA};
    // clang-format off
    return {
        {BMP,  u"bmp",      u"Windows Bitmap",               {u"bmp"}, FULL, U8, U8},
        {CIN,  u"cineon",   u"Kodak Cineon",                 {u"cin"}, LOAD},
        {DDS,  u"dds",      u"DirectDraw Surface",           {u"dds"}, {LOAD, ALPHA}},
        {EXR,  u"openexr",  u"OpenEXR",                      {u"exr", u"sxr", u"mxr", u"fxr"}, FULL, {F16, F32}, F32},
        {GIF,  u"gif",      u"Graphics Interchange Format",  {u"gif"}, LOAD},
        {HDR,  u"hdr",      u"Radiance HDR",                 {u"hdr", u"rgbe", u"pic"}, {LOAD, SAVE}, F32, F32},
        {ICO,  u"ico",      u"Windows Icon",                 {u"ico"}, {LOAD, ALPHA}},
        {IFF,  u"iff",      u"Interchange File Format",      {u"iff"}, FULL, {U8, U16}, U8},
        {JPG,  u"jpeg",     u"JPEG File Interchange Format", {u"jpg", u"jpe", u"jpeg", u"jif", u"jfif", u"jfi"},
                                                             {LOAD, SAVE}, U8, U8},
        {JP2,  u"jpeg2000", u"JPEG 2000",                    {u"jp2", u"j2k"}, FULL, {U8, U16}, U8},
        {PNG,  u"png",      u"Portable Network Graphics",    {u"png"}, FULL, {U8, U16}, U8},
        {PSD,  u"psd",      u"Photoshop Document",           {u"psd", u"psb", u"pdd"}, {LOAD, ALPHA}},
        {RLA,  u"rla",      u"RLA File Format",              {u"rla"}, FULL, {U8, U16, F32}, U16},
        {SGI,  u"sgi",      u"SGI File Format",              {u"sgi", u"rgb", u"rgba", u"int", u"inta", u"bw"},
                                                             FULL, {U8, U16}, U8},
        {TGA,  u"targa",    u"Targa Image File Format",      {u"tga"}, FULL, U8, U8},
        {TIFF, u"tiff",     u"Tagged Image File Format",     {u"tiff", u"tif"}, FULL, {U8, U16, F32}, U16},
    };
    // clang-format on
}

/// How files of a format begin. Icons are left to their extension: their four bytes begin colour-mapped Targa files
/// too.
struct Signature {
    ImageFormat format;
    std::string_view bytes;
};

// clang-format off
constexpr Signature SIGNATURES[] = {
    {ImageFormat::PNG,  "\x89PNG\r\n\x1A\n"},
    {ImageFormat::JPG,  "\xFF\xD8\xFF"},
    {ImageFormat::EXR,  "\x76\x2F\x31\x01"},
    {ImageFormat::TIFF, "II*\0"},
    {ImageFormat::TIFF, "MM\0*"},
    {ImageFormat::TIFF, "II+\0"},
    {ImageFormat::TIFF, "MM\0+"},
    {ImageFormat::BMP,  "BM"},
    {ImageFormat::GIF,  "GIF87a"},
    {ImageFormat::GIF,  "GIF89a"},
    {ImageFormat::HDR,  "#?RADIANCE"},
    {ImageFormat::HDR,  "#?RGBE"},
    {ImageFormat::PSD,  "8BPS"},
    {ImageFormat::DDS,  "DDS "},
    {ImageFormat::JP2,  std::string_view("\0\0\0\x0CjP  ", 8)},
    {ImageFormat::JP2,  "\xFF\x4F\xFF\x51"},
    {ImageFormat::CIN,  "\x80\x2A\x5F\xD7"},
    {ImageFormat::CIN,  "\xD7\x5F\x2A\x80"},
    {ImageFormat::SGI,  "\x01\xDA"},
    {ImageFormat::IFF,  "FORM"},
};
// clang-format on

FilterEntry unionOf(const ArrayView<const FilterEntry> entries) {
    FilterEntry all = {u"Supported", {}};
    for (const FilterEntry& entry : entries) {
        for (const String& extension : entry.extensions) {
            if (!all.extensions.contains(extension)) {
                all.extensions.push(extension);
            }
        }
    }
    return all;
}

String filterText(const FilterEntry& entry) {
    Stack<String> named;
    Stack<String> patterns;
    for (const String& extension : entry.extensions) {
        if (extension != u"*") {
            named.push(extension);
        }
        patterns.push(u"*." + extension);
    }
    String text = entry.description + u" files";
    if (!named.isEmpty()) {
        text << u" (" << String::join(named, u", ") << u')';
    }
    return text + u'|' + String::join(patterns, u";");
}

} // namespace

const Stack<ImageFormatDescriptor>& getSupportedImageFormats() {
    static const Stack<ImageFormatDescriptor> table = buildFormatTable();
    return table;
}

const ImageFormatDescriptor& getImageFormatDescriptor(const ImageFormat format) {
    for (const ImageFormatDescriptor& row : getSupportedImageFormats()) {
        if (row.format == format) {
            return row;
        }
    }
    TAMRIX_STOP();
}

ImageFormat getImageFormatFromFileName(const Io::Path& path) {
    const String extension = path.extension();
    const String key = (extension.isEmpty() ? path.fileName() : extension).toLowerCaseCopy();
    for (const ImageFormatDescriptor& row : getSupportedImageFormats()) {
        if (row.extensions.contains(key)) {
            return row.format;
        }
    }
    throw Exception(u"Unrecognized image file format for filename " + path.shownStr().quoted());
}

Optional<ImageFormat> getImageFormatFromContent(const ArrayView<const std::uint8_t> head) {
    const std::string_view bytes(reinterpret_cast<const char*>(head.data()), std::size_t(head.size()));
    for (const Signature& signature : SIGNATURES) {
        if (bytes.starts_with(signature.bytes)) {
            return signature.format;
        }
    }
    return {};
}

bool isTamrixExrFileName(const Io::Path& path) {
    return renderStateEntry().extensions.contains(path.extension().toLowerCaseCopy());
}

String getTamrixExrFileDialogFilter() {
    return filterText(renderStateEntry());
}

String getImageFormatsFileDialogFilter(const Flags<ImageFormatFeature> features,
                                       const Flags<ImageFormatsFileDialogFilter> options) {
    using enum ImageFormatsFileDialogFilter;
    Stack<FilterEntry> entries;
    for (const ImageFormatDescriptor& row : getSupportedImageFormats()) {
        if (row.features.hasAll(features)) {
            const bool leads = row.format == ImageFormat::EXR && options.has(EXR_FIRST);
            entries.insert(leads ? 0 : entries.size(), {row.description, row.extensions});
        }
    }
    if (options.has(RENDER_STATE_EXR)) {
        entries.insert(0, renderStateEntry());
    }
    if (options.has(SUPPORTED)) {
        entries.insert(0, unionOf(entries));
    }
    if (options.has(ALL)) {
        entries.push({u"All", {u"*"}});
    }

    Stack<String> texts;
    for (const FilterEntry& entry : entries) {
        texts.push(filterText(entry));
    }
    return String::join(texts, u"|");
}

} // namespace Tamrix
