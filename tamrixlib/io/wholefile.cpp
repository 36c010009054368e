#include "tamrixlib/io/wholefile.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filestream.h"

#include <windows/directories.h>
#include <windows/files.h>

namespace Tamrix::Io {

namespace {

/// Creates an empty file with the extension .TMP.
Optional<Path> createTemporaryFile(const Path& directory) {
    char16_t name[MAX_PATH];
    if (GetTempFileNameW(directory.platformStr().cStr(), u"", 0, name) == 0) {
        return {};
    }
    return Path(String(name));
}

template <typename TRead>
Expected<std::invoke_result_t<TRead>> catchingErrors(const TRead& read) {
    try {
        return read();
    } catch (const std::exception& error) {
        return makeUnexpected(String::fromUtf8(error.what()));
    } catch (...) {
        return makeUnexpected(u"unknown error");
    }
}

} // namespace

Expected<Path> createRandomNamedFile(const Path& directory, const String& extension) {
    const Optional<Path> created = createTemporaryFile(directory);
    if (!created) {
        return makeUnexpected(u"Failed to create random named file in " + directory.shownStr());
    }
    // In whatever case it is asked for: renaming would find the file itself in the way.
    if (extension.equalsIgnoringCase(u"tmp")) {
        return *created;
    }
    const Path renamed = changeExtension(*created, extension);
    if (!moveFile(*created, renamed)) {
        return makeUnexpected(u"Cannot change the extension of the temporary file " + created->shownStr());
    }
    return renamed;
}

Expected<Path> createRandomNamedDirectory(const Path& parent) {
    if (const Optional<Path> placeholder = createTemporaryFile(parent)) {
        const auto native = placeholder->platformStr();
        if (DeleteFileW(native.cStr()) && CreateDirectoryW(native.cStr(), nullptr)) {
            return *placeholder;
        }
    }
    return makeUnexpected(u"Failed to create random named subdirectory in " + parent.shownStr());
}

Expected<Array<uint8_t>> readBinaryFile(const Path& path) {
    return catchingErrors([&] {
        FileInputStream file(path);
        const int64_t size = fileSize(path);
        if (size < 0 || size > std::numeric_limits<int>::max()) {
            throw Exception::fileAccess(path);
        }
        Array<uint8_t> bytes(static_cast<int>(size));
        readRequired(file, bytes.data(), size);
        return bytes;
    });
}

Expected<String> readTextFile(const Path& path, const TextEncoding encoding) {
    return catchingErrors(
        [&] { return TextInputStream(path, encoding, TextInputStream::Open::NORMALIZE_NEWLINES).readAll(); });
}

void writeBinaryFile(const Path& path, const ArrayView<const uint8_t> data) {
    FileOutputStream file(path);
    file.write(data.data(), data.size());
    file.flush();
    file.close();
}

void writeTextFile(const Path& path, const String& text, const TextEncoding encoding,
                   const Flags<TextOutputStream::Open> flags) {
    TextOutputStream file(path, encoding, flags);
    file.write(text);
    file.flush();
    file.close();
}

} // namespace Tamrix::Io
