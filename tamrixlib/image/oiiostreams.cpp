#include "tamrixlib/image/oiiostreams.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/stream.h"

#include <algorithm>

namespace Tamrix {

namespace {

std::int64_t checkedPosition(const std::uint64_t position, const std::int64_t size) {
    if (position > static_cast<std::uint64_t>(size)) {
        throw Exception(u"Cannot seek past the stream end.");
    }
    return static_cast<std::int64_t>(position);
}

class MemoryInput final : public OiioInputStream {
public:
    explicit MemoryInput(const ArrayView<const std::uint8_t> bytes) : bytes(bytes) {}

    std::uint64_t read(void* buffer, const std::uint64_t size) override {
        const std::uint64_t count = std::min<std::uint64_t>(size, bytes.size() - position);
        std::copy_n(bytes.data() + position, count, static_cast<std::uint8_t*>(buffer));
        position += count;
        return count;
    }

    void seekg(const std::uint64_t target) override { position = checkedPosition(target, bytes.size()); }
    std::uint64_t tellg() override { return position; }
    bool isEof() override { return position == bytes.size(); }

private:
    ArrayView<const std::uint8_t> bytes;
    std::int64_t position = 0;
};

class MemoryOutput final : public OiioOutputStream {
public:
    explicit MemoryOutput(Stack<std::uint8_t>& bytes) : bytes(bytes) {}

    bool write(const void* data, const std::uint64_t size) override {
        const std::int64_t end = position + size;
        if (end > bytes.size()) {
            bytes.ensureCapacity(end);
            bytes.resize(static_cast<int>(end));
        }
        std::copy_n(static_cast<const std::uint8_t*>(data), size, bytes.data() + position);
        position = end;
        return true;
    }

    void seekp(const std::uint64_t target) override { position = checkedPosition(target, bytes.size()); }
    std::uint64_t tellp() override { return position; }

private:
    Stack<std::uint8_t>& bytes;
    std::int64_t position = 0;
};

} // namespace

std::uint64_t SeekableBinaryInputStreamOiioAdapter::read(void* buffer, const std::uint64_t size) {
    return stream.read(buffer, size);
}

void SeekableBinaryInputStreamOiioAdapter::seekg(const std::uint64_t position) {
    stream.seekgImpl(position, Io::SeekOrigin::BEGIN);
}

std::uint64_t SeekableBinaryInputStreamOiioAdapter::tellg() {
    return stream.tellg();
}

bool SeekableBinaryInputStreamOiioAdapter::isEof() {
    return stream.eof();
}

bool SeekableBinaryOutputStreamOiioAdapter::write(const void* data, const std::uint64_t size) {
    try {
        stream.write(data, size);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SeekableBinaryOutputStreamOiioAdapter::seekp(const std::uint64_t position) {
    stream.seekpImpl(position, Io::SeekOrigin::BEGIN);
}

std::uint64_t SeekableBinaryOutputStreamOiioAdapter::tellp() {
    return stream.tellp();
}

AutoPtr<OiioInputStream> getOiioInputStream(const ArrayView<const std::uint8_t> bytes) {
    return makeAuto<MemoryInput>(bytes);
}

AutoPtr<OiioOutputStream> getOiioOutputStream(Stack<std::uint8_t>& target) {
    return makeAuto<MemoryOutput>(target);
}

} // namespace Tamrix
