#include "tamrixlib/image/openimageio.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/encoding.h"
#include "tamrixlib/image/exrheader.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/memorystream.h"
#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/io/wholefile.h"

#include <windows/paths.h>

namespace Tamrix::Oiio {

namespace {

Stack64<std::uint8_t> readToEnd(OiioInputStream& stream) {
    constexpr std::int64_t CHUNK = 64 * 1024;
    Stack64<std::uint8_t> bytes;
    for (;;) {
        const std::int64_t known = bytes.size();
        bytes.resize(known + CHUNK);
        bytes.truncate(known + static_cast<std::int64_t>(stream.read(&bytes[known], CHUNK)));
        if (bytes.size() == known) {
            return bytes;
        }
    }
}

Io::Path valueOrThrow(const Expected<Io::Path>& path) {
    if (!path) {
        throw Exception(u"Error reading image -- " + path.error());
    }
    return *path;
}

} // namespace

std::string fileNameOf(const Io::Path& path) {
    return WindowsStandin::realPath(path.nativeStr());
}

bool refusesClaims(OIIO::ImageInput& reader, Io::SeekableBinaryInputStream& file) {
    if (std::string_view(reader.format_name()) != "openexr") {
        return false;
    }
    const std::string overclaim = findExrOverclaim(file);
    if (overclaim.empty()) {
        return false;
    }
    reader.errorfmt("{}", overclaim);
    return true;
}

void describeColorSpace(OIIO::ImageSpec& spec, const bool isLinear) {
    spec.attribute(COLOR_SPACE, isLinear ? "Linear" : "GammaCorrected2.2");
    spec.attribute(GAMMA, isLinear ? 1.f : PICTURE_GAMMA);
}

StreamSource::StreamSource(OiioInputStream& stream) : bytes(readToEnd(stream)), memory(bytes.data(), bytes.size()) {}

StreamSource::~StreamSource() {
    if (!temporaryFile.isEmpty()) {
        Io::removeFile(temporaryFile);
    }
}

bool StreamSource::open(OIIO::ImageInput& reader, const String& extension, OIIO::ImageSpec& spec,
                        const OIIO::ImageSpec& config) {
    if (Io::MemoryInputStream head(bytes.data(), bytes.size()); refusesClaims(reader, head)) {
        return false;
    }
    if (reader.supports("ioproxy")) {
        return reader.set_ioproxy(&memory) && reader.open("stream." + extension.toStdString(), spec, config);
    }
    const Io::Path folder = valueOrThrow(Io::StandardPaths::temporary());
    Io::createDirs(folder);
    temporaryFile = valueOrThrow(Io::createRandomNamedFile(folder, extension));
    Io::writeBinaryFile(temporaryFile, bytes);
    return reader.open(fileNameOf(temporaryFile), spec, config);
}

bool StreamTarget::seek(const std::int64_t position) {
    // The writers call from C libraries, which an exception must not cross.
    try {
        stream.seekp(position);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace Tamrix::Oiio
