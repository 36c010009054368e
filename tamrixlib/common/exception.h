#pragma once

#include "tamrixlib/common/check.h"
#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/string.h"

#include <exception>
#include <new>

namespace Tamrix {

namespace Io {
class Path;
}

/// The exception of all our libraries.
class TAMRIXLIB_API Exception : public std::exception, public Polymorphic {
public:
    explicit Exception(const String& message) : message(message.toUtf8()) {}

    /// The failure of every file operation.
    static Exception fileAccess(const Io::Path& path);

    /// The message as UTF-8.
    const char* what() const noexcept override;

    String getMessage() const { return String::fromUtf8(what()); }

private:
    String::CharBuffer<char> message;
};

/// Thrown when memory runs out. Its text is a report with the memory figures of the process and the system.
class TAMRIXLIB_API BadAlloc : public std::bad_alloc, public Polymorphic {
public:
    /// Without a report, for when there is no memory left to write one.
    BadAlloc() = default;

    /// With the report for a failed request of `size` bytes.
    explicit BadAlloc(std::uint64_t size);

    /// The report as UTF-8, or "bad allocation" when there is none.
    const char* what() const noexcept override;

private:
    String::CharBuffer<char> message;
};

/// The report of last resort, for failures that no caller can handle. Blocks until the user closes the box.
TAMRIXLIB_API void showCriticalErrorMessage(const String& caption, const String& text);

} // namespace Tamrix
