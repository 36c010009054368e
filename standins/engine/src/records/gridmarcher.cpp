#include <engine/gridmarcher.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <sys/mman.h>

namespace Tamrix {

namespace {

/// Counters of at least this many bytes are kept on pages of this size, where the system has them.
constexpr std::size_t LARGE_PAGE = std::size_t(2) << 20;
/// Keeps the box's far faces inside the last voxels.
constexpr float BOX_MARGIN = 0.001f;
/// What the clipped stretch loses at either end, and the least that is worth marching.
constexpr float CLIP_MARGIN = 0.001f;

float guardNan(const float value, const float fallback) {
    return std::isnan(value) ? fallback : value;
}

/// The three parts of a voxel's word, from the lowest bits up.
struct VoxelCounts {
    /// As the passes before `pass` left it.
    std::int8_t settled = 0;
    /// The samples of `pass`: a count of empty ones up to the limit, or occupied.
    std::int8_t pending = 0;
    std::uint8_t pass = 0;
};

/// A counter in four bits: a count up to the limit, or this for occupied.
constexpr std::uint16_t OCCUPIED_CODE = GridMarcher::OCCUPIED_CODE;
static_assert(GridMarcher::SKIP_AFTER < OCCUPIED_CODE, "A count and occupied fit in four bits apart");

std::int8_t counterOf(const std::uint16_t code) {
    return code == OCCUPIED_CODE ? GridMarcher::OCCUPIED : std::int8_t(code);
}

std::uint16_t codeOf(const std::int8_t counter) {
    return counter < 0 ? OCCUPIED_CODE : std::uint16_t(counter);
}

VoxelCounts unpack(const std::uint16_t word) {
    return {counterOf(word & 0xf), counterOf(word >> 4 & 0xf), std::uint8_t(word >> 8)};
}

std::uint16_t pack(const VoxelCounts& counts) {
    return std::uint16_t(codeOf(counts.settled) | codeOf(counts.pending) << 4 | counts.pass << 8);
}

/// The counter once the pending samples are taken in. Adding counts does not depend on their order.
std::int8_t settle(const VoxelCounts& counts) {
    if (counts.settled < 0 || counts.pending < 0) {
        return GridMarcher::OCCUPIED;
    }
    return std::int8_t(std::min(counts.settled + counts.pending, int(GridMarcher::SKIP_AFTER)));
}

/// A counter that takes in one more sample; a counter already occupied, or already at the limit, stays.
std::int8_t count(const std::int8_t counter, const bool empty) {
    if (counter < 0) {
        return counter;
    }
    if (!empty) {
        return GridMarcher::OCCUPIED;
    }
    return counter < GridMarcher::SKIP_AFTER ? std::int8_t(counter + 1) : counter;
}

/// The pass that the calling thread renders.
thread_local std::uint8_t threadPass = 0;
std::atomic<std::uint32_t> lastPass = 0;

} // namespace

std::uint8_t GridMarcher::CountingPass::begin() {
    while (true) {
        const auto pass = std::uint8_t(lastPass.fetch_add(1, std::memory_order_relaxed) + 1);
        if (pass != 0) {
            return pass;
        }
    }
}

std::uint8_t GridMarcher::CountingPass::current() {
    return threadPass;
}

GridMarcher::CountingPass::CountingPass(const std::uint8_t pass) : outer(threadPass) {
    threadPass = pass;
}

GridMarcher::CountingPass::~CountingPass() {
    threadPass = outer;
}

GridMarcher::GridMarcher(AnimatedType<AffineTm> worldToGrid, const int nx, const int ny, const int nz,
                         const bool hasEmission)
    : worldToGrid(std::move(worldToGrid)),
      nx(std::max(nx, 1)),
      ny(std::max(ny, 1)),
      nz(std::max(nz, 1)),
      hasEmission(hasEmission),
      boxMaximum(float(this->nx) - BOX_MARGIN, float(this->ny) - BOX_MARGIN, float(this->nz) - BOX_MARGIN) {
    counterCount = std::int64_t(this->nx) * this->ny * this->nz;
    const std::size_t counterBytes = std::size_t(counterCount) * sizeof(std::uint16_t);
    if (counterBytes < LARGE_PAGE) {
        counters.reset(static_cast<std::uint16_t*>(std::calloc(std::size_t(counterCount), sizeof(std::uint16_t))));
        if (!counters) {
            throw std::bad_alloc();
        }
        return;
    }
    // A ray that marches across the slices of a large grid reads a counter of another page at every step: on large
    // pages it passes through fewer of them, and the system hands out their zeros in fewer steps.
    void* const mapped = mmap(nullptr, counterBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    madvise(mapped, counterBytes, MADV_HUGEPAGE);
    counters.reset(static_cast<std::uint16_t*>(mapped));
    counters.get_deleter().mappedBytes = counterBytes;
}

Pos GridMarcher::clampToBox(const Pos& grid) const {
    return {std::clamp(guardNan(grid.x, 0.f), boxMinimum.x, boxMaximum.x),
            std::clamp(guardNan(grid.y, 0.f), boxMinimum.y, boxMaximum.y),
            std::clamp(guardNan(grid.z, 0.f), boxMinimum.z, boxMaximum.z)};
}

void Detail::FreeCounters::operator()(std::uint16_t* const counters) const noexcept {
    if (mappedBytes > 0) {
        munmap(counters, mappedBytes);
    } else {
        std::free(counters);
    }
}

void GridMarcher::recordSample(const std::int64_t voxel, const bool empty, const std::uint8_t pass) {
    const std::atomic_ref<std::uint16_t> word(counters[voxel]);
    std::uint16_t seen = word.load(std::memory_order_relaxed);
    while (true) {
        VoxelCounts counts = unpack(seen);
        if (counts.pass != pass) {
            counts = {settle(counts), 0, pass};
        }
        if (counts.settled < 0) {
            return;
        }
        if (pass == 0) {
            counts.settled = count(counts.settled, empty);
        } else {
            counts.pending = count(counts.pending, empty);
        }
        const std::uint16_t updated = pack(counts);
        // A counter past its limit is not written again, so that threads that keep sampling it leave its line alone.
        if (updated == seen || word.compare_exchange_weak(seen, updated, std::memory_order_relaxed)) {
            return;
        }
    }
}

bool GridMarcher::toGridRay(const Ray& ray, const float time, const float start, const float length,
                            GridRay& result) const {
    const AffineTm transform = getWorldToGrid(time);
    const Pos origin = transform * ray.at(start);
    Dir direction = transform * ray.direction;
    const float gridPerWorldDirection = std::sqrt(dot(direction, direction));
    if (!(gridPerWorldDirection > 0.f) || !std::isfinite(gridPerWorldDirection)) {
        return false;
    }
    const float k = 1.f / gridPerWorldDirection;
    direction = direction * k;
    const float marchable = length / k;

    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {boxMinimum.x, boxMinimum.y, boxMinimum.z};
    const float hi[3] = {boxMaximum.x, boxMaximum.y, boxMaximum.z};
    constexpr float INF = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float inverse = 1.f / d[axis];
        float t0 = guardNan((lo[axis] - o[axis]) * inverse, lo[axis] - o[axis] > 0.f ? INF : -INF);
        float t1 = guardNan((hi[axis] - o[axis]) * inverse, hi[axis] - o[axis] > 0.f ? INF : -INF);
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        entry = std::max(entry, t0);
        exit = std::min(exit, t1);
    }
    if (exit < entry || marchable < entry || exit < 0.f) {
        return false;
    }
    result.origin = origin;
    result.direction = direction;
    result.worldPerGrid = k;
    result.near = std::max(0.f, entry) + CLIP_MARGIN;
    result.far = std::min(exit, marchable) - CLIP_MARGIN;
    result.length = marchable;
    return result.far - result.near >= CLIP_MARGIN;
}

} // namespace Tamrix
