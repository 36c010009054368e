#pragma once

// What a medium that is looked up along a ray hands back: the coefficients of one point, or a ray cut into stretches
// of nearly constant coefficients. The stretches live in an arena of fixed-size blocks that the caller owns, so that
// marching a ray never touches the heap.

#include "tamrixlib/math/rgb.h"

#include <engine/api.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tamrix {

/// Hands out 16-byte-aligned space from blocks of one size, and gives it all back at once. For one thread at a time.
class TAMRIXCORE_API BlockArena {
public:
    static constexpr std::size_t ALIGNMENT = 16;
    static constexpr std::size_t DEFAULT_BLOCK_SIZE = 64 * 1024;

    /// Rounded up to the alignment.
    explicit BlockArena(std::size_t blockSize = DEFAULT_BLOCK_SIZE);
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;
    ~BlockArena();

    std::size_t getBlockSize() const { return blockSize; }

    /// From the current block, or else from the next one, which is made when there is none. A request larger than a
    /// block gets a block of its own size.
    void* allocate(std::size_t bytes);

    /// Everything handed out becomes free again; the blocks are kept for reuse.
    void reset();

    /// Of all the blocks that were ever made.
    std::uint64_t getByteTotal() const { return byteTotal.load(std::memory_order_relaxed); }

private:
    struct Block {
        std::byte* memory;
        std::size_t size;
    };

    std::size_t blockSize;
    std::vector<Block> blocks;
    std::size_t currentBlock = 0;
    std::size_t offset = 0;
    std::atomic<std::uint64_t> byteTotal{0};
};

/// The coefficients of a medium at one point, in wide-gamut RGB.
struct MediumSample {
    /// Extinction per unit of length: times the length of a step it gives the step's optical depth.
    Rgb absorption;
    /// Radiance added per unit of length.
    Rgb emission;
    /// The share of the extinction that is scattered rather than absorbed.
    Rgb scattering;

    /// Whether it neither takes light away nor, where emission counts, adds any.
    bool isEmpty(const bool countsEmission) const {
        const auto nothing = [](const Rgb& c) { return c.r <= 0.f && c.g <= 0.f && c.b <= 0.f; };
        return nothing(absorption) && (!countsEmission || nothing(emission));
    }
};

/// A stretch of a ray with constant coefficients, in units of the world along the ray.
struct MediumSegment {
    Rgb absorption;
    Rgb emission;
    Rgb scattering;
    float start = 0.f;
    float length = 0.f;
};

/// A list of stretches whose storage comes from an arena. Copying it shares the storage.
class TAMRIXCORE_API MediumSegmentList {
public:
    /// What the arena reserves for each stretch.
    static constexpr std::size_t BYTES_PER_SEGMENT = 64;

    MediumSegmentList() = default;
    explicit MediumSegmentList(BlockArena& arena) : arena(&arena) {}

    int size() const { return count; }
    bool isEmpty() const { return count == 0; }
    int getCapacity() const { return capacity; }
    const MediumSegment& operator[](const int i) const { return data[i]; }
    MediumSegment& operator[](const int i) { return data[i]; }
    MediumSegment& back() { return data[count - 1]; }
    const MediumSegment* begin() const { return data; }
    const MediumSegment* end() const { return data + count; }

    /// Moves what there is into new space of the arena when it does not fit.
    void reserve(int wanted);
    /// Grows by half when full.
    void push(const MediumSegment& segment);

private:
    BlockArena* arena = nullptr;
    MediumSegment* data = nullptr;
    int count = 0;
    int capacity = 0;
};

static_assert(sizeof(MediumSegment) <= MediumSegmentList::BYTES_PER_SEGMENT);

} // namespace Tamrix
