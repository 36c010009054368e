#pragma once

#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/stream.h"

#include <cstdio>

namespace Tamrix::Io {

/// The open file behind both file streams. What cannot be opened, read or written throws Exception::fileAccess.
class TAMRIXLIB_API FileStreamBase : public Noncopyable {
public:
    /// Closes the file. A failure to write the last bytes goes unnoticed here: writers call close.
    virtual ~FileStreamBase();

    void close();
    bool isOpen() const { return file != nullptr; }
    const Path& fileName() const;

protected:
    enum class Mode { READ, WRITE, APPEND };

    FileStreamBase() = default;
    FileStreamBase(FileStreamBase&& other) noexcept;
    FileStreamBase& operator=(FileStreamBase&& other);

    void openFile(const Path& path, Mode mode);
    /// Throws when no file is open.
    std::FILE* openedFile() const;
    int64_t position() const;
    void seek(int64_t offset, SeekOrigin origin);
    int64_t sizeAtOpening() const { return recordedSize; }
    [[noreturn]] void throwFileAccess() const;

private:
    Path name;
    std::FILE* file = nullptr;
    int64_t recordedSize = 0;
};

class TAMRIXLIB_API FileInputStream : public FileStreamBase, public SeekableBinaryInputStream {
public:
    FileInputStream() = default;
    explicit FileInputStream(const Path& path);
    FileInputStream(FileInputStream&& other) noexcept;
    FileInputStream& operator=(FileInputStream&& other);

    void open(const Path& path);

    int64_t tellg() const override;
    /// Cannot go beyond the size that the file had when it was opened.
    void seekgImpl(int64_t offset, SeekOrigin origin) override;

protected:
    int64_t readImpl(void* buffer, int64_t size) override;
    bool eofImpl() const override;
};

class TAMRIXLIB_API FileOutputStream : public FileStreamBase, public SeekableBinaryOutputStream {
public:
    enum class Open {
        /// Writes after the file's content instead of replacing it.
        APPEND = 1 << 0,
    };

    FileOutputStream() = default;
    explicit FileOutputStream(const Path& path, Flags<Open> flags = {});
    FileOutputStream(FileOutputStream&& other) noexcept;
    FileOutputStream& operator=(FileOutputStream&& other);

    void open(const Path& path, Flags<Open> flags = {});

    void flush() override;
    int64_t tellp() const override;
    void seekpImpl(int64_t offset, SeekOrigin origin) override;

protected:
    void writeImpl(const void* data, int64_t size) override;
};

/// Copies the rest of the input into a new file and returns its size. A failure leaves no half-written file.
TAMRIXLIB_API int64_t forwardStreamToFile(BinaryInputStream& input, const Path& path);
TAMRIXLIB_API int64_t forwardStreamToFile(BinaryInputStream& input, const Path& path, const ForwardProgress& progress);

/// Copies the bytes, not the times or attributes. False when the target may not be replaced or is the source itself.
TAMRIXLIB_API bool copyFile(const Path& source, const Path& target, Flags<CopyFile> flags = {});

} // namespace Tamrix::Io
