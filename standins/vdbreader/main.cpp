// Reads an OpenVDB file of unknown origin and writes again, with OpenVDB's own writer, what a reader will take from it:
//
//     tamrix-vdb-reader describe SOURCE COPY         every grid, as a grid of its kind and name whose cells span only
//                                                    the corners of the source grid's box
//     tamrix-vdb-reader load SOURCE COPY NAME...     the grids of those names, or the three components of a vector
//
// It answers 0 when the copy is whole. Otherwise it answers 1 with the reason on its standard output, or is ended by
// its limits: it may hold no more memory than the source's length allows, and take no more processor time.

// OpenVDB's templates keep statics that its library shares with whoever instantiates them, so they must stay
// visible.
#pragma GCC visibility push(default)
#include <openvdb/io/File.h>
#include <openvdb/openvdb.h>
#include <tbb/global_control.h>
#pragma GCC visibility pop

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

/// What the process may hold beside the libraries and the few buffers that the readers take for themselves.
constexpr std::size_t BASE_MEMORY = std::size_t(256) << 20;
/// The most that a grid in memory takes per byte of its file: a node of tiles or a leaf of doubles or vectors takes
/// some hundred times the masks that stand for it on disk.
constexpr std::size_t MEMORY_PER_BYTE = 128;
constexpr rlim_t BASE_SECONDS = 5;
/// Reading and writing again go faster than this.
constexpr std::uintmax_t BYTES_PER_SECOND = std::uintmax_t(8) << 20;

std::atomic<std::size_t> held = 0;
std::size_t budget = BASE_MEMORY;

void* take(const std::size_t size, const std::size_t alignment) {
    if (held.load(std::memory_order_relaxed) + size > budget) {
        throw std::bad_alloc();
    }
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        block = std::malloc(size ? size : 1);
    } else if (posix_memalign(&block, alignment, size ? size : 1) != 0) {
        block = nullptr;
    }
    if (!block) {
        throw std::bad_alloc();
    }
    held += malloc_usable_size(block);
    return block;
}

void* takeOrNull(const std::size_t size, const std::size_t alignment) noexcept {
    try {
        return take(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void give(void* const block) noexcept {
    if (block) {
        held -= malloc_usable_size(block);
        std::free(block);
    }
}

const char* const COMPONENT_SUFFIXES[3] = {".x", ".y", ".z"};

/// The box that the file's header gives, or, for a writer that left it out, that of the grid's cells.
openvdb::CoordBBox boxOf(const openvdb::GridBase& grid, openvdb::io::File& file) {
    const auto minimum = grid.getMetadata<openvdb::Vec3IMetadata>(openvdb::GridBase::META_FILE_BBOX_MIN);
    const auto maximum = grid.getMetadata<openvdb::Vec3IMetadata>(openvdb::GridBase::META_FILE_BBOX_MAX);
    if (minimum && maximum) {
        return {openvdb::Coord(minimum->value()), openvdb::Coord(maximum->value())};
    }
    return file.readGrid(grid.getName())->evalActiveVoxelBoundingBox();
}

template <typename TGrid>
openvdb::GridBase::Ptr spanning(const openvdb::CoordBBox& box) {
    const typename TGrid::Ptr grid = TGrid::create();
    if (!box.empty()) {
        grid->tree().setValueOn(box.min());
        grid->tree().setValueOn(box.max());
    }
    return grid;
}

/// A grid of the same kind, name, place and box, without the cells in between.
openvdb::GridBase::Ptr describing(const openvdb::GridBase& grid, openvdb::io::File& file) {
    const openvdb::CoordBBox box = boxOf(grid, file);
    openvdb::GridBase::Ptr result = grid.isType<openvdb::FloatGrid>()   ? spanning<openvdb::FloatGrid>(box)
                                    : grid.isType<openvdb::Vec3SGrid>() ? spanning<openvdb::Vec3SGrid>(box)
                                                                        : spanning<openvdb::BoolGrid>(box);
    result->setName(grid.getName());
    result->setTransform(grid.transform().copy());
    return result;
}

openvdb::GridPtrVec describe(openvdb::io::File& file) {
    openvdb::GridPtrVec result;
    const openvdb::GridPtrVecPtr grids = file.readAllGridMetadata();
    for (const openvdb::GridBase::Ptr& grid : *grids) {
        result.push_back(describing(*grid, file));
    }
    return result;
}

openvdb::GridPtrVec load(openvdb::io::File& file, const std::vector<std::string>& names) {
    openvdb::GridPtrVec result;
    for (const std::string& name : names) {
        if (file.hasGrid(name)) {
            result.push_back(file.readGrid(name));
            continue;
        }
        bool whole = true;
        for (const char* suffix : COMPONENT_SUFFIXES) {
            whole = whole && file.hasGrid(name + suffix);
        }
        for (const char* suffix : COMPONENT_SUFFIXES) {
            if (whole) {
                result.push_back(file.readGrid(name + suffix));
            }
        }
    }
    return result;
}

[[noreturn]] void fail(const std::string& reason) {
    std::fputs(reason.c_str(), stdout);
    std::fflush(stdout);
    // Without the handlers of the end of the program, which a reader may have left in any state.
    _exit(1);
}

} // namespace

void* operator new(const std::size_t size) {
    return take(size, 0);
}
void* operator new[](const std::size_t size) {
    return take(size, 0);
}
void* operator new(const std::size_t size, const std::align_val_t alignment) {
    return take(size, std::size_t(alignment));
}
void* operator new[](const std::size_t size, const std::align_val_t alignment) {
    return take(size, std::size_t(alignment));
}
void* operator new(const std::size_t size, const std::nothrow_t&) noexcept {
    return takeOrNull(size, 0);
}
void* operator new[](const std::size_t size, const std::nothrow_t&) noexcept {
    return takeOrNull(size, 0);
}
void* operator new(const std::size_t size, const std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return takeOrNull(size, std::size_t(alignment));
}
void* operator new[](const std::size_t size, const std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return takeOrNull(size, std::size_t(alignment));
}
void operator delete(void* const block) noexcept {
    give(block);
}
void operator delete[](void* const block) noexcept {
    give(block);
}
void operator delete(void* const block, std::size_t) noexcept {
    give(block);
}
void operator delete[](void* const block, std::size_t) noexcept {
    give(block);
}
void operator delete(void* const block, std::align_val_t) noexcept {
    give(block);
}
void operator delete[](void* const block, std::align_val_t) noexcept {
    give(block);
}
void operator delete(void* const block, std::size_t, std::align_val_t) noexcept {
    give(block);
}
void operator delete[](void* const block, std::size_t, std::align_val_t) noexcept {
    give(block);
}
void operator delete(void* const block, const std::nothrow_t&) noexcept {
    give(block);
}
void operator delete[](void* const block, const std::nothrow_t&) noexcept {
    give(block);
}
void operator delete(void* const block, std::align_val_t, const std::nothrow_t&) noexcept {
    give(block);
}
void operator delete[](void* const block, std::align_val_t, const std::nothrow_t&) noexcept {
    give(block);
}

int main(const int argc, char** const argv) {
    if (argc < 4 || (std::strcmp(argv[1], "describe") != 0 && std::strcmp(argv[1], "load") != 0)) {
        fail("usage: tamrix-vdb-reader describe SOURCE COPY | load SOURCE COPY NAME...");
    }
    const std::string source = argv[2];
    const std::string copy = argv[3];
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(source, error);
    if (error) {
        fail("the file cannot be read: " + error.message());
    }
    budget = BASE_MEMORY + std::size_t(length) * MEMORY_PER_BYTE;
    const rlimit seconds{BASE_SECONDS + length / BYTES_PER_SECOND, BASE_SECONDS + 1 + length / BYTES_PER_SECOND};
    setrlimit(RLIMIT_CPU, &seconds);

    // One thread, so that the memory and time taken are the reader's alone.
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    try {
        openvdb::initialize();
        openvdb::GridPtrVec grids;
        {
            openvdb::io::File file(source);
            file.open(false);
            grids = std::strcmp(argv[1], "describe") == 0 ? describe(file)
                                                          : load(file, std::vector<std::string>(argv + 4, argv + argc));
            file.close();
        }
        openvdb::io::File(copy).write(grids);
    } catch (const std::bad_alloc&) {
        fail("it claims more than its length of " + std::to_string(length) + " bytes can hold");
    } catch (const std::exception& failure) {
        fail(failure.what());
    }
    std::fflush(stdout);
    _exit(0);
}
