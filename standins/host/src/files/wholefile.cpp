#include "standins/host/src/files/wholefile.h"

#include <host/lifecycle.h>
#include <windows/paths.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace HostStandin {

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

HostError lastSystemError() {
    return HostError(MSTR::FromUTF8(std::generic_category().message(errno) + "."));
}

} // namespace

std::vector<BYTE> readWholeFile(const MSTR& path) {
    const File file(std::fopen(WindowsStandin::realPath(path.str()).c_str(), "rbe"));
    if (!file) {
        throw lastSystemError();
    }
    std::vector<BYTE> bytes;
    std::array<BYTE, 1 << 16> piece;
    while (const std::size_t size = std::fread(piece.data(), 1, piece.size(), file.get())) {
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + size);
    }
    if (std::ferror(file.get())) {
        throw lastSystemError();
    }
    return bytes;
}

void replaceWholeFile(const MSTR& path, const std::span<const BYTE> bytes) {
    const std::string target = WindowsStandin::realPath(path.str());
    const std::string partial = target + '.' + std::to_string(getpid()) + ".tmp";
    const File file(std::fopen(partial.c_str(), "wbe"));
    const bool replaced = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                          std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0 &&
                          std::rename(partial.c_str(), target.c_str()) == 0;
    if (!replaced) {
        const HostError error = lastSystemError();
        std::remove(partial.c_str());
        throw error;
    }
}

} // namespace HostStandin
