#include "tamrixlib/containers/pageallocator.h"

#include "tamrixlib/common/exception.h"

#include <cstring>
#include <sys/mman.h>

namespace Tamrix {
namespace {

/// Before the block: the length of the mapping, padded to the alignment.
constexpr std::uint64_t HEADER_SIZE = PageAllocator::ALIGNMENT;
/// From this length the system is asked for pages of 2 MB where it can: a block of this size is written whole soon
/// after it is made, so a large page is filled at the cost of one fault instead of 512.
constexpr std::uint64_t LARGE_PAGE_SIZE = 2u << 20;

} // namespace

void* PageAllocator::allocateBytes(const std::uint64_t bytes) {
    const std::uint64_t length = bytes + HEADER_SIZE;
    if (length < bytes) {
        throw BadAlloc();
    }
    void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        throw BadAlloc(length);
    }
    if (length >= LARGE_PAGE_SIZE) {
        // Only advice: where the system has no large pages, the block takes small ones as before.
        madvise(mapping, length, MADV_HUGEPAGE);
    }
    std::memcpy(mapping, &length, sizeof(length));
    return static_cast<std::byte*>(mapping) + HEADER_SIZE;
}

void PageAllocator::deallocate(void* const block) noexcept {
    if (!block) {
        return;
    }
    std::byte* const mapping = static_cast<std::byte*>(block) - HEADER_SIZE;
    std::uint64_t length;
    std::memcpy(&length, mapping, sizeof(length));
    munmap(mapping, length);
}

} // namespace Tamrix
