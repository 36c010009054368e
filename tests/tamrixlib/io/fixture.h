#pragma once

#include "tamrixlib/io/memorystream.h"
#include "tamrixlib/io/path.h"
#include "tests/support/common/failure.h"
#include "tests/support/common/shell.h"

#include <windows/paths.h>

#include <gmock/gmock.h>

#include <filesystem>

namespace Tamrix::Io {

inline void PrintTo(const Path& path, std::ostream* out) {
    *out << path.genericStr();
}

} // namespace Tamrix::Io

namespace Testing {

using namespace Tamrix;
using namespace Tamrix::Io;

inline ArrayView<const uint8_t> bytesOf(const std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), std::ssize(text)};
}

inline std::string textOf(const ArrayView<const uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

/// The text must outlive the stream.
inline AutoPtr<MemoryInputStream> streamOver(const std::string_view text) {
    return makeAuto<MemoryInputStream>(bytesOf(text));
}

inline std::string readSome(BinaryInputStream& stream, const int count) {
    std::string text(count, 0);
    text.resize(stream.read(text.data(), count));
    return text;
}

inline std::string readRest(BinaryInputStream& stream) {
    ArrayOutputStream rest;
    forwardStreamTo(stream, rest);
    return textOf(rest.data());
}

inline std::string realPathOf(const Path& path) {
    return WindowsStandin::realPath(path.nativeStr());
}

inline std::string accessError(const Path& path) {
    return "Cannot open/read/write file '" + path.genericStr().toStdString() + "'";
}

/// A test with an empty folder on drive C:. It makes and reads files there without the library's help.
class FolderTest : public testing::Test {
protected:
    FolderTest() { std::filesystem::create_directory(realPathOf(folder)); }

    Path makeFile(const String& name, const std::string& content = "") const {
        const Path path = folder / name;
        std::filesystem::create_directories(realPathOf(path.parentDirectory()));
        writeRealFile(realPathOf(path), content);
        return path;
    }

    Path makeLink(const String& name, const Path& target) const {
        std::filesystem::create_symlink(realPathOf(target), realPathOf(folder / name));
        return folder / name;
    }

    static std::string contentOf(const Path& path) { return readRealFile(realPathOf(path)); }

    /// What a line of Python prints when `data` holds the bytes of the file.
    static std::string python(const std::string& code, const Path& file) {
        const std::string program = "import sys, zlib; data = open(sys.argv[1], 'rb').read(); " + code;
        return runCommand("python3 -c " + shellWord(program) + " " + shellWord(realPathOf(file))).output;
    }

    static inline int folderCount = 0;
    const Path folder{u"C:/Test" + toStr(++folderCount)};
};

} // namespace Testing
