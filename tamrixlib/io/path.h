#pragma once

#include "tamrixlib/api.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/flags.h"

#include <tuple>

namespace Tamrix::Io {

/// The name of a file or folder. It is kept in generic form: the text as given, with forward slashes.
/// Paths compare without regard to case.
class TAMRIXLIB_API Path {
public:
    enum class SplitFlag {
        WITHOUT_EXTENSION = 1 << 0,
    };

    static const char16_t* const NATIVE_SEPARATOR;

    Path() = default;
    explicit Path(const String& text);
    explicit Path(String&& text);

    /// With forward slashes.
    String genericStr() const { return generic; }
    /// With backslashes.
    String nativeStr() const;
    /// The native form, for calls to the operating system.
    String::CharBuffer<char16_t> platformStr() const;
    /// The form for messages: the file as this machine names it, which is also how the image library's own texts name
    /// it. A drive's path names the folder that holds the drive; one given in this machine's form comes back as it was.
    String shownStr() const;

    bool isEmpty() const { return generic.isEmpty(); }
    void clear();

    bool operator==(const Path& other) const;
    bool operator<(const Path& other) const;

    /// Appends a separator, unless there is one, and the other text as it is: an absolute path is nothing special.
    Path& operator/=(const Path& other);
    Path& operator/=(const String& other);
    Path operator/(const Path& other) const;
    Path operator/(const String& other) const;

    /// What follows the last separator.
    String fileName(Flags<SplitFlag> flags = {}) const;
    /// Without the dot. A name that begins with its only dot has no extension.
    String extension() const;
    /// What precedes the last separator. Neither a leading separator nor a server's name is ever cut off.
    Path parentDirectory() const;
    /// The parent directory, the file name and the extension.
    std::tuple<Path, String, String> split(Flags<SplitFlag> flags = {}) const;

    bool isAbsolute() const;
    /// The file system's own name of an existing file, links resolved; for any other, the text without "." and "..".
    Path normalized() const;
    /// The way here from the folder that holds `base` (a folder ends with a separator), or a copy if there is none.
    Path getRelativeTo(const Path& base) const;

private:
    String generic;
};

/// The extension is given without its dot; an empty one removes the old.
TAMRIXLIB_API Path changeExtension(const Path& path, const String& extension);

/// Empty when it cannot be read.
TAMRIXLIB_API Path workingDirectory();

} // namespace Tamrix::Io
