#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/stack.h"

namespace Tamrix {

namespace Io {
class SeekableBinaryInputStream;
class SeekableBinaryOutputStream;
} // namespace Io

/// All that OpenImageIO's readers get to know of where their bytes come from.
class TAMRIXLIB_API OiioInputStream : public Polymorphic {
public:
    /// Returns how many bytes there were.
    virtual std::uint64_t read(void* buffer, std::uint64_t size) = 0;
    virtual void seekg(std::uint64_t position) = 0;
    virtual std::uint64_t tellg() = 0;
    virtual bool isEof() = 0;
};

/// All that OpenImageIO's writers get to know of where their bytes go.
class TAMRIXLIB_API OiioOutputStream : public Polymorphic {
public:
    /// Returns whether all was written.
    virtual bool write(const void* data, std::uint64_t size) = 0;
    virtual void seekp(std::uint64_t position) = 0;
    virtual std::uint64_t tellp() = 0;
};

/// Exceptions of the wrapped stream pass through.
class TAMRIXLIB_API SeekableBinaryInputStreamOiioAdapter final : public OiioInputStream {
public:
    explicit SeekableBinaryInputStreamOiioAdapter(Io::SeekableBinaryInputStream& stream) : stream(stream) {}

    std::uint64_t read(void* buffer, std::uint64_t size) override;
    void seekg(std::uint64_t position) override;
    std::uint64_t tellg() override;
    bool isEof() override;

private:
    Io::SeekableBinaryInputStream& stream;
};

/// An exception of the wrapped stream's `write` becomes a failed write.
class TAMRIXLIB_API SeekableBinaryOutputStreamOiioAdapter final : public OiioOutputStream {
public:
    explicit SeekableBinaryOutputStreamOiioAdapter(Io::SeekableBinaryOutputStream& stream) : stream(stream) {}

    bool write(const void* data, std::uint64_t size) override;
    void seekp(std::uint64_t position) override;
    std::uint64_t tellp() override;

private:
    Io::SeekableBinaryOutputStream& stream;
};

// Streams over memory that must outlive them.
AutoPtr<OiioInputStream> getOiioInputStream(ArrayView<const std::uint8_t> bytes);
AutoPtr<OiioOutputStream> getOiioOutputStream(Stack<std::uint8_t>& target);

} // namespace Tamrix
