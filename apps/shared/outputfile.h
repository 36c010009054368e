#pragma once

// The names of the files that the program saves, and what it finds out about them before it renders.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace TamrixPrograms {

/// An output that cannot be saved; the text names it as the user gave it, and says why.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The folder as the user wrote it.
std::string folderOf(const std::string& path);

/// Each run of # characters in the file's own name becomes the frame's number, padded to its length. Without one, a
/// name that must have a number gets four digits before its extension, as the host numbers files.
std::string frameFileName(const std::string& pattern, int frame, bool needsNumber);

/// Throws OutputError, with the name as the user gave it in `shown`, when the file's folder is missing, is a file or
/// takes no new file.
void checkFolder(const std::filesystem::path& file, const std::string& shown);

/// Throws OutputError when something that is not a file stands where the file is to be saved.
void checkTarget(const std::filesystem::path& file, const std::string& shown);

/// The name as it stands, or in double quotes with C's escapes where it holds a control character, so that a line
/// that shows it stays one line.
std::string printableName(const std::string& name);

} // namespace TamrixPrograms
