#pragma once

// What loading, saving and packing share of OpenImageIO. Private to the library: the header is slow to compile.

#include "tamrixlib/image/oiiostreams.h"
#include "tamrixlib/io/path.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imageio.h>

namespace Tamrix::Oiio {

/// Keeps the library from multiplying colours by alpha.
inline constexpr const char* UNASSOCIATED_ALPHA = "oiio:UnassociatedAlpha";
inline constexpr const char* COLOR_SPACE = "oiio:ColorSpace";
inline constexpr const char* GAMMA = "oiio:Gamma";

/// The name under which the library finds the file.
std::string fileNameOf(const Io::Path& path);

/// Takes the last error of a reader or writer, as the end of a message. Empty when there is none.
template <typename TFile>
String errorSuffix(const TFile& file) {
    const std::string error = file.geterror();
    return error.empty() ? String() : u" -- " + String::fromUtf8(error);
}

/// Takes what a reader and the library have said went wrong since they were last asked, both being cleared. Some
/// readers answer that they read a file that was cut short and do not count their own error: only its text tells.
inline std::string takeReadErrors(const OIIO::ImageInput& reader) {
    std::string error = reader.geterror();
    const std::string library = OIIO::geterror();
    if (!library.empty() && error.find(library) == std::string::npos) {
        error += (error.empty() ? "" : "; ") + library;
    }
    return error;
}

/// What a reader may allocate besides the pixels that it is asked for: it converts from a copy in the file's own
/// format, of the whole image or of as many rows as it converts at once, however few the image has.
inline std::uint64_t conversionBytes(const OIIO::ImageSpec& spec) {
    constexpr std::uint64_t ROWS_CONVERTED_AT_ONCE = 256;
    return std::max<std::uint64_t>(spec.image_bytes(true), ROWS_CONVERTED_AT_ONCE * spec.scanline_bytes(true));
}

/// No format packs more bytes of pixels than this into a byte of its file: deflate, the densest of the usual ones,
/// about a thousand; the rest is room for runs of a format's own and for halves and bytes widened to floats.
inline constexpr std::uint64_t MOST_PIXEL_BYTES_PER_FILE_BYTE = std::uint64_t(1) << 16;

/// Whether a file of `length` bytes, 0 where that is not known, could hold `pixelBytes` of pixels.
inline bool canHoldPixels(const std::uint64_t length, const std::uint64_t pixelBytes) {
    return length == 0 || pixelBytes / MOST_PIXEL_BYTES_PER_FILE_BYTE <= length;
}

/// Sets the error on an OpenEXR reader, whose library allocates for what the headers claim while it opens the file,
/// when the file cannot hold that. `file` is read from its position, which is its start, and left there.
bool refusesClaims(OIIO::ImageInput& reader, Io::SeekableBinaryInputStream& file);

/// Says that the pixels are linear, or that they have the gamma of integer pictures.
void describeColorSpace(OIIO::ImageSpec& spec, bool isLinear);

/// The rest of a stream, in the form that a reader can open. It must outlive the reader.
///
/// The readers take memory or a file and nothing else, and some only a file: those get a temporary one.
class StreamSource : public Noncopyable {
public:
    explicit StreamSource(OiioInputStream& stream);
    ~StreamSource();

    bool open(OIIO::ImageInput& reader, const String& extension, OIIO::ImageSpec& spec,
              const OIIO::ImageSpec& config = {});

private:
    Stack64<std::uint8_t> bytes;
    OIIO::Filesystem::IOMemReader memory;
    Io::Path temporaryFile;
};

/// Lets a writer write to a stream. It must outlive the writer.
class StreamTarget final : public OIIO::Filesystem::IOProxy {
public:
    explicit StreamTarget(OiioOutputStream& stream) : IOProxy("", Write), stream(stream) {}

    const char* proxytype() const override { return "stream"; }
    std::int64_t tell() override { return static_cast<std::int64_t>(stream.tellp()); }
    bool seek(std::int64_t position) override;
    std::size_t write(const void* data, const std::size_t size) override { return stream.write(data, size) ? size : 0; }

private:
    OiioOutputStream& stream;
};

} // namespace Tamrix::Oiio
