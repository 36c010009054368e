#include <windows/clipboard.h>
#include <windows/streams.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

class BlockStream final : public IStream {
public:
    BlockStream(const HGLOBAL block, const bool ownsBlock) : block(block), ownsBlock(ownsBlock) {}

    ULONG AddRef() override { return ++references; }

    ULONG Release() override {
        const ULONG left = --references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT Read(void* const buffer, const ULONG size, ULONG* const read) override {
        const auto* bytes = static_cast<const std::byte*>(GlobalLock(block));
        if (!bytes || !buffer) {
            return E_FAIL;
        }
        const SIZE_T total = GlobalSize(block);
        const auto count = static_cast<ULONG>(std::min<SIZE_T>(size, total - std::min(position, total)));
        std::memcpy(buffer, bytes + position, count);
        GlobalUnlock(block);
        position += count;
        if (read) {
            *read = count;
        }
        return count == size ? S_OK : S_FALSE;
    }

private:
    ~BlockStream() override {
        if (ownsBlock) {
            GlobalFree(block);
        }
    }

    const HGLOBAL block;
    const bool ownsBlock;
    SIZE_T position = 0;
    std::atomic<ULONG> references = 1;
};

} // namespace

HRESULT CreateStreamOnHGlobal(const HGLOBAL block, const BOOL deleteOnRelease, LPSTREAM* const stream) {
    if (!stream || !GlobalLock(block)) {
        return E_INVALIDARG;
    }
    GlobalUnlock(block);
    *stream = new BlockStream(block, deleteOnRelease);
    return S_OK;
}
