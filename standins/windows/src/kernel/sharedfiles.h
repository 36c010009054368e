#pragma once

// For the state that processes share through files in the home folder.

#include <string>
#include <string_view>

namespace WindowsStandin {

/// Keeps all other threads and processes that lock the same folder waiting. Creates the folder if need be.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int descriptor;
};

/// A name in UTF-8 with no slash, no control character and no dot in front, those being written as "%XX".
std::string escapeName(std::u16string_view name);
std::u16string unescapeName(std::string_view escaped);

/// Two hexadecimal digits for each byte, and back. What is not such a pair reads as 0.
std::string toHex(std::string_view bytes);
std::string fromHex(std::string_view digits);

} // namespace WindowsStandin
