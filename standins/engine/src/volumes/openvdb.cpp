// The only file of the engine that includes OpenVDB. The files that it is given are first read in a process of their
// own, and only the plain records that the reader hands on from there are taken here, each checked as it is taken.

#include "standins/engine/src/volumes/vdbcopy.h"

#include <engine/openvdb.h>

#include <windows/paths.h>

// OpenVDB's templates keep statics that its library shares with whoever instantiates them, so they must stay
// visible.
#pragma GCC visibility push(default)
#include <openvdb/math/Maps.h>
#include <openvdb/openvdb.h>
#include <openvdb/tools/Interpolation.h>
#include <tbb/parallel_for.h>
#pragma GCC visibility pop

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <variant>

namespace Tamrix {

namespace {

constexpr const char* COMPONENT_SUFFIXES[3] = {".x", ".y", ".z"};

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { openvdb::initialize(); });
}

using Engine::quotedVdbPath;
using Engine::VdbCopy;

/// Runs an OpenVDB call and turns whatever it throws, but running out of memory, into our exception.
template <typename TFunction>
auto guarded(const Io::Path& path, TFunction&& function) {
    try {
        return function();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const OpenVdbException&) {
        throw;
    } catch (const std::exception& error) {
        throw OpenVdbException(u"Unable to read OpenVDB file " + quotedVdbPath(path) + u": " +
                               String::fromUtf8(error.what()));
    }
}

namespace Layout = Engine::VdbLayout;

/// The transform that the record gives; throws when it cannot be one.
openvdb::math::Transform::Ptr transformOf(const VdbCopy& copy, const Layout::GridRecord& record) {
    openvdb::math::Mat4d matrix;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            matrix(row, column) = record.matrix[row * 4 + column];
        }
    }
    if (!std::all_of(std::begin(record.matrix), std::end(record.matrix), [](double v) { return std::isfinite(v); }) ||
        !std::all_of(std::begin(record.frustum), std::end(record.frustum), [](double v) { return std::isfinite(v); })) {
        copy.fail("a grid's transform is not made of numbers");
    }
    // The maps refuse a matrix that is not affine or cannot be inverted.
    const auto affine = std::make_shared<openvdb::math::AffineMap>(matrix);
    if (record.mapKind == Layout::LINEAR) {
        return std::make_shared<openvdb::math::Transform>(affine);
    }
    const openvdb::BBoxd box(openvdb::Vec3d(record.frustum[0], record.frustum[1], record.frustum[2]),
                             openvdb::Vec3d(record.frustum[3], record.frustum[4], record.frustum[5]));
    const double taper = record.frustum[6];
    const double depth = record.frustum[7];
    if (!(taper > 0.0) || !(depth > 0.0) || !(box.min().x() < box.max().x()) || !(box.min().y() < box.max().y()) ||
        !(box.min().z() < box.max().z())) {
        copy.fail("a grid's frustum is empty");
    }
    return std::make_shared<openvdb::math::Transform>(
        std::make_shared<openvdb::math::NonlinearFrustumMap>(box, taper, depth, affine));
}

openvdb::CoordBBox boxOf(const Layout::GridRecord& record) {
    if (record.boxEmpty) {
        return {};
    }
    return {openvdb::Coord(record.boxMinimum[0], record.boxMinimum[1], record.boxMinimum[2]),
            openvdb::Coord(record.boxMaximum[0], record.boxMaximum[1], record.boxMaximum[2])};
}

template <typename TValue>
TValue valueOf(const float (&value)[3]) {
    if constexpr (std::is_same_v<TValue, float>) {
        return value[0];
    } else {
        return TValue(value[0], value[1], value[2]);
    }
}

/// How many leaves one task builds.
constexpr std::uint64_t LEAVES_PER_TASK = 256;

/// Builds the grid that the copy's records describe: its tiles first, then its leaves, which are read and made on
/// OpenVDB's threads, as its own tools work, whether or not the engine's scheduler runs.
template <typename TGrid>
typename TGrid::Ptr buildGrid(const VdbCopy& copy, const VdbCopy::Grid& entry) {
    using Tree = typename TGrid::TreeType;
    using Leaf = typename Tree::LeafNodeType;
    using Value = typename TGrid::ValueType;
    static_assert(sizeof(Value) * Layout::LEAF_CELLS + Layout::LEAF_HEAD_BYTES ==
                  Layout::leafBytes(std::is_same_v<Value, float> ? Layout::FLOAT : Layout::VECTOR));
    const Layout::GridRecord& record = entry.record;
    const Value background = valueOf<Value>(record.background);
    const typename TGrid::Ptr grid = TGrid::create(background);
    grid->setName(entry.name);
    grid->setTransform(transformOf(copy, record));

    std::vector<Layout::TileRecord> tiles(record.tileCount);
    copy.read(entry.tilesAt, tiles.data(), tiles.size() * sizeof(Layout::TileRecord));
    for (const Layout::TileRecord& tile : tiles) {
        if (tile.level < 1 || tile.level >= Tree::DEPTH) {
            copy.fail("its copy holds a tile of no level of the tree");
        }
        grid->tree().addTile(tile.level, openvdb::Coord(tile.origin[0], tile.origin[1], tile.origin[2]),
                             valueOf<Value>(tile.value), tile.active != 0);
    }

    const std::size_t leafBytes = Layout::leafBytes(record.kind);
    const std::uint64_t tasks = (record.leafCount + LEAVES_PER_TASK - 1) / LEAVES_PER_TASK;
    // Each task makes its leaves and copies their cells from where the copy lies.
    const char* const leafRecords = copy.view(entry.leavesAt, record.leafCount * leafBytes);
    std::vector<std::unique_ptr<Leaf>> leaves(record.leafCount);
    tbb::parallel_for(std::uint64_t(0), tasks, [&](const std::uint64_t task) {
        const std::uint64_t first = task * LEAVES_PER_TASK;
        const std::uint64_t count = std::min(LEAVES_PER_TASK, record.leafCount - first);
        const char* place = leafRecords + first * leafBytes;
        for (std::uint64_t index = first; index < first + count; ++index, place += leafBytes) {
            std::int32_t origin[3];
            std::memcpy(origin, place, sizeof(origin));
            if ((origin[0] | origin[1] | origin[2]) & std::int32_t(Leaf::DIM - 1)) {
                copy.fail("its copy holds a leaf out of place");
            }
            auto leaf = std::make_unique<Leaf>(openvdb::PartialCreate(),
                                               openvdb::Coord(origin[0], origin[1], origin[2]), background);
            leaf->buffer().allocate();
            typename Leaf::NodeMaskType mask;
            for (openvdb::Index word = 0; word < Layout::LEAF_MASK_WORDS; ++word) {
                std::memcpy(&mask.template getWord<std::uint64_t>(word),
                            place + Layout::LEAF_MASK_AT + sizeof(std::uint64_t) * word, sizeof(std::uint64_t));
            }
            leaf->setValueMask(mask);
            std::memcpy(static_cast<void*>(leaf->buffer().data()), place + Layout::LEAF_HEAD_BYTES,
                        Layout::LEAF_CELLS * sizeof(Value));
            leaves[index] = std::move(leaf);
        }
    });
    for (std::unique_ptr<Leaf>& leaf : leaves) {
        grid->tree().addLeaf(leaf.release());
    }
    return grid;
}

/// The grid of the entry with its cells; null for a grid of another kind.
openvdb::GridBase::Ptr readGrid(const VdbCopy& copy, const VdbCopy::Grid& entry) {
    switch (entry.record.kind) {
    case Layout::FLOAT:
        return buildGrid<openvdb::FloatGrid>(copy, entry);
    case Layout::VECTOR:
        return buildGrid<openvdb::Vec3SGrid>(copy, entry);
    default:
        return nullptr;
    }
}

std::int32_t valueTypeOf(const Layout::GridRecord& record) {
    return record.kind == Layout::FLOAT    ? OpenVdbGridInfo::FLOAT
           : record.kind == Layout::VECTOR ? OpenVdbGridInfo::VECTOR
                                           : OpenVdbGridInfo::OTHER;
}

/// The cells of an index box (both corners inclusive, as OpenVDB keeps them) placed by the grid's transform.
OpenVdbGridInfo::Geometry geometryOf(const openvdb::math::Transform& transform, const openvdb::CoordBBox& box) {
    OpenVdbGridInfo::Geometry geometry;
    const openvdb::Vec3d voxel = transform.voxelSize();
    geometry.voxelSize = Dir(float(voxel.x()), float(voxel.y()), float(voxel.z()));
    if (box.empty()) {
        return geometry;
    }
    for (int axis = 0; axis < 3; ++axis) {
        geometry.indexMinimum[axis] = box.min()[axis];
        geometry.indexMaximum[axis] = std::int64_t(box.max()[axis]) + 1;
    }
    for (int corner = 0; corner < 8; ++corner) {
        openvdb::Vec3d index;
        for (int axis = 0; axis < 3; ++axis) {
            index[axis] = (corner >> axis & 1) ? box.max()[axis] + 0.5 : box.min()[axis] - 0.5;
        }
        const openvdb::Vec3d world = transform.indexToWorld(index);
        for (int axis = 0; axis < 3; ++axis) {
            geometry.minimum[axis] = std::min(geometry.minimum[axis], float(world[axis]));
            geometry.maximum[axis] = std::max(geometry.maximum[axis], float(world[axis]));
        }
    }
    return geometry;
}

OpenVdbGridInfo::Geometry unionOf(const ArrayView<const OpenVdbGridInfo> grids) {
    OpenVdbGridInfo::Geometry result;
    bool first = true;
    for (const OpenVdbGridInfo& grid : grids) {
        if (grid.geometry.isEmpty()) {
            continue;
        }
        for (int axis = 0; axis < 3; ++axis) {
            result.minimum[axis] = std::min(result.minimum[axis], grid.geometry.minimum[axis]);
            result.maximum[axis] = std::max(result.maximum[axis], grid.geometry.maximum[axis]);
            const float size = std::abs(grid.geometry.voxelSize[axis]);
            result.voxelSize[axis] = first ? size : std::min(result.voxelSize[axis], size);
            result.indexMinimum[axis] = first ? grid.geometry.indexMinimum[axis]
                                              : std::min(result.indexMinimum[axis], grid.geometry.indexMinimum[axis]);
            result.indexMaximum[axis] = first ? grid.geometry.indexMaximum[axis]
                                              : std::max(result.indexMaximum[axis], grid.geometry.indexMaximum[axis]);
        }
        first = false;
    }
    return result;
}

/// Scalar grids "name.x", "name.y" and "name.z" that are all there also make the vector "name".
void addComposites(Stack<OpenVdbGridInfo>& grids) {
    const auto find = [&grids](const String& name) -> const OpenVdbGridInfo* {
        for (const OpenVdbGridInfo& grid : grids) {
            if (grid.name == name && grid.isSingleGrid) {
                return &grid;
            }
        }
        return nullptr;
    };
    Stack<OpenVdbGridInfo> composites;
    for (const OpenVdbGridInfo& grid : grids) {
        const String& name = grid.name;
        if (grid.valueType != OpenVdbGridInfo::FLOAT || name.size() < 3 || !name.endsWith(u".x")) {
            continue;
        }
        const String base = name.getSubstr(0, name.size() - 2);
        OpenVdbGridInfo composite;
        composite.name = base;
        composite.valueType = OpenVdbGridInfo::VECTOR;
        composite.isSingleGrid = false;
        for (const char* suffix : COMPONENT_SUFFIXES) {
            const OpenVdbGridInfo* component = find(base + String::fromUtf8(suffix));
            if (component && component->valueType == OpenVdbGridInfo::FLOAT) {
                composite.components.emplace(*component);
            }
        }
        if (composite.components.size() == 3 && !find(base)) {
            composite.geometry = unionOf(composite.components.view());
            composites.emplace(std::move(composite));
        }
    }
    for (OpenVdbGridInfo& composite : composites) {
        grids.emplace(std::move(composite));
    }
}

/// The accessor of this thread for the grid: it keeps the nodes that its last reads passed through, so that the next
/// read nearby starts there rather than at the root. Each thread keeps its own for a few grids, and never shares it, so
/// that any number of threads may read one grid; one kept for a grid that has gone is never used again.
template <typename TGrid>
const openvdb::tree::ValueAccessor<const typename TGrid::TreeType, false>&
accessorOf(const typename TGrid::ConstPtr& grid) {
    using Accessor = openvdb::tree::ValueAccessor<const typename TGrid::TreeType, false>;
    struct Kept {
        std::weak_ptr<const TGrid> grid;
        const TGrid* address = nullptr;
        std::optional<Accessor> accessor;
    };
    constexpr std::size_t KEPT = 4;
    thread_local std::array<Kept, KEPT> kept;
    thread_local std::size_t replaced = 0;
    for (Kept& one : kept) {
        if (one.address == grid.get() && !one.grid.expired()) {
            return *one.accessor;
        }
    }
    Kept& one = kept[replaced++ % KEPT];
    one.accessor.emplace(grid->tree());
    one.grid = grid;
    one.address = grid.get();
    return *one.accessor;
}

/// The sampler's value at a point of index space, read through this thread's accessor.
template <typename TSampler, typename TGrid>
typename TGrid::ValueType sampleWith(const typename TGrid::ConstPtr& grid, const openvdb::Vec3d& index) {
    typename TGrid::ValueType result = openvdb::zeroVal<typename TGrid::ValueType>();
    TSampler::sample(accessorOf<TGrid>(grid), index, result);
    return result;
}

/// Points farther out in index space count as outside every grid: the samplers' neighbours of a cell there, or the
/// cell of a point that is no number, would lie beyond the integers of OpenVDB's coordinates.
constexpr double MOST_INDEX = double(1 << 30);

template <typename TGrid>
typename TGrid::ValueType sample(const std::shared_ptr<const TGrid>& grid, const openvdb::Vec3d& position,
                                 const OpenVdbFile::InterpolationType interpolation) {
    const openvdb::Vec3d index = grid->transform().worldToIndex(position);
    if (!(std::abs(index.x()) < MOST_INDEX && std::abs(index.y()) < MOST_INDEX && std::abs(index.z()) < MOST_INDEX)) {
        return openvdb::zeroVal<typename TGrid::ValueType>();
    }
    switch (interpolation) {
    case OpenVdbFile::InterpolationType::LINEAR:
        return sampleWith<openvdb::tools::BoxSampler, TGrid>(grid, index);
    case OpenVdbFile::InterpolationType::QUADRATIC:
        return sampleWith<openvdb::tools::QuadraticSampler, TGrid>(grid, index);
    default:
        return sampleWith<openvdb::tools::PointSampler, TGrid>(grid, index);
    }
}

} // namespace

namespace Detail {

/// One loaded grid: a float grid, a vector grid, or a vector kept as three float grids.
class OpenVdbGrid {
public:
    using Components = std::array<openvdb::FloatGrid::ConstPtr, 3>;
    std::variant<openvdb::FloatGrid::ConstPtr, openvdb::Vec3SGrid::ConstPtr, Components> grid;
    OpenVdbGridInfo info;

    Rgb sample(const openvdb::Vec3d& position, const OpenVdbFile::InterpolationType interpolation) const {
        if (const auto* scalar = std::get_if<openvdb::FloatGrid::ConstPtr>(&grid)) {
            return Rgb(Tamrix::sample(*scalar, position, interpolation));
        }
        if (const auto* vector = std::get_if<openvdb::Vec3SGrid::ConstPtr>(&grid)) {
            const openvdb::Vec3s value = Tamrix::sample(*vector, position, interpolation);
            return {value.x(), value.y(), value.z()};
        }
        const Components& components = std::get<Components>(grid);
        Rgb result;
        for (int axis = 0; axis < 3; ++axis) {
            result[axis] = Tamrix::sample(components[axis], position, interpolation);
        }
        return result;
    }

    float maxValue() const {
        float result = -std::numeric_limits<float>::infinity();
        if (const auto* scalar = std::get_if<openvdb::FloatGrid::ConstPtr>(&grid)) {
            for (auto value = (*scalar)->cbeginValueOn(); value; ++value) {
                result = std::max(result, *value);
            }
        } else if (const auto* vector = std::get_if<openvdb::Vec3SGrid::ConstPtr>(&grid)) {
            for (auto value = (*vector)->cbeginValueOn(); value; ++value) {
                const openvdb::Vec3s v = *value;
                result = std::max(result, (v.x() + v.y() + v.z()) / 3.f);
            }
        } else {
            // The components need not share their cells: the mean is taken wherever any of them has a value.
            const Components& components = std::get<Components>(grid);
            for (const auto& component : components) {
                for (auto value = component->cbeginValueOn(); value; ++value) {
                    openvdb::Vec3d position = component->transform().indexToWorld(value.getCoord());
                    float sum = 0.f;
                    for (const auto& other : components) {
                        sum += Tamrix::sample(other, position, OpenVdbFile::InterpolationType::NONE);
                    }
                    result = std::max(result, sum / 3.f);
                }
            }
        }
        return std::isfinite(result) ? result : 0.f;
    }
};

class OpenVdbCache {
public:
    using Key = std::pair<std::string, std::string>;

    std::shared_ptr<const OpenVdbGrid> find(const Key& key) const {
        const std::lock_guard lock(mutex);
        const auto found = grids.find(key);
        return found == grids.end() ? nullptr : found->second;
    }

    void store(const Key& key, std::shared_ptr<const OpenVdbGrid> grid) {
        const std::lock_guard lock(mutex);
        grids[key] = std::move(grid);
    }

    void clear(const bool all) {
        const std::lock_guard lock(mutex);
        std::erase_if(grids, [all](const auto& item) { return all || item.second.use_count() == 1; });
    }

    int size() const {
        const std::lock_guard lock(mutex);
        return int(grids.size());
    }

private:
    mutable std::mutex mutex;
    std::map<Key, std::shared_ptr<const OpenVdbGrid>> grids;
};

} // namespace Detail

// Geometry

std::array<std::int64_t, 3> OpenVdbGridInfo::Geometry::resolution() const {
    return {indexMaximum[0] - indexMinimum[0], indexMaximum[1] - indexMinimum[1], indexMaximum[2] - indexMinimum[2]};
}

std::int64_t OpenVdbGridInfo::Geometry::cellCount() const {
    const auto size = resolution();
    return size[0] * size[1] * size[2];
}

bool OpenVdbGridInfo::Geometry::isEmpty() const {
    return maximum.x < minimum.x || maximum.y < minimum.y || maximum.z < minimum.z;
}

void OpenVdbGridInfo::Geometry::flipFrameYZ() {
    const Pos oldMinimum = minimum;
    const Pos oldMaximum = maximum;
    minimum = Pos(oldMinimum.x, -oldMaximum.z, oldMinimum.y);
    maximum = Pos(oldMaximum.x, -oldMinimum.z, oldMaximum.y);
    // Cell i of z covers [i - 1/2, i + 1/2] and so turns into cell -i of y.
    const auto oldIndexMinimum = indexMinimum;
    const auto oldIndexMaximum = indexMaximum;
    indexMinimum = {oldIndexMinimum[0], 1 - oldIndexMaximum[2], oldIndexMinimum[1]};
    indexMaximum = {oldIndexMaximum[0], 1 - oldIndexMinimum[2], oldIndexMaximum[1]};
    voxelSize = Dir(voxelSize.x, voxelSize.z, voxelSize.y);
}

// Descriptions

Stack<OpenVdbGridInfo> getOpenVdbGridsInfo(const Io::Path& path) {
    initialiseOnce();
    const VdbCopy copy(path, VdbCopy::Content::DESCRIPTIONS);
    return guarded(path, [&copy] {
        Stack<OpenVdbGridInfo> result;
        for (const VdbCopy::Grid& grid : copy.grids()) {
            OpenVdbGridInfo& info = result.emplace();
            info.name = String::fromUtf8(grid.name);
            info.valueType = valueTypeOf(grid.record);
            info.geometry = geometryOf(*transformOf(copy, grid.record), boxOf(grid.record));
        }
        addComposites(result);
        return result;
    });
}

OpenVdbGridInfo::Geometry computeCombinedGridGeometry(const ArrayView<const OpenVdbGridInfo> grids) {
    OpenVdbGridInfo::Geometry result = unionOf(grids);
    if (result.isEmpty()) {
        return {};
    }
    for (int axis = 0; axis < 3; ++axis) {
        const double extent = double(result.maximum[axis]) - double(result.minimum[axis]);
        const double size = result.voxelSize[axis] > 0.f ? result.voxelSize[axis] : std::max(extent, 1.0);
        // A box that is a whole number of voxels wide up to rounding keeps that number.
        const auto count = std::max<std::int64_t>(1, std::int64_t(std::ceil(extent / size - 1e-4)));
        result.indexMinimum[axis] = 0;
        result.indexMaximum[axis] = count;
        result.voxelSize[axis] = float(size);
    }
    return result;
}

// The token

OpenVdbCachingToken::OpenVdbCachingToken() : impl(std::make_unique<Detail::OpenVdbCache>()) {}

OpenVdbCachingToken::~OpenVdbCachingToken() = default;

void OpenVdbCachingToken::forceClearCache() {
    impl->clear(true);
}

void OpenVdbCachingToken::suggestClearCache() {
    impl->clear(false);
}

int OpenVdbCachingToken::getCachedGridCount() const {
    return impl->size();
}

// Files

OpenVdbFile::OpenVdbFile(const Io::Path& path, const Stack<String>& gridNames,
                         OpenVdbCachingToken* const cachingToken) {
    initialiseOnce();
    guarded(path, [&] {
        const std::string realPath = WindowsStandin::realPath(path.nativeStr().view());
        std::optional<VdbCopy> copy;
        const auto openCopy = [&]() -> const VdbCopy& {
            if (!copy) {
                Stack<String> uncached;
                for (const String& name : gridNames) {
                    if (!cachingToken || !cachingToken->cache().find({realPath, name.toStdString()})) {
                        uncached.push(name);
                    }
                }
                copy.emplace(path, VdbCopy::Content::GRIDS, uncached);
            }
            return *copy;
        };
        const auto readFloat = [&](const std::string& name) -> openvdb::FloatGrid::ConstPtr {
            const VdbCopy::Grid* const entry = openCopy().find(name);
            return entry ? openvdb::gridConstPtrCast<openvdb::FloatGrid>(readGrid(*copy, *entry)) : nullptr;
        };

        for (const String& name : gridNames) {
            std::shared_ptr<const Detail::OpenVdbGrid>& slot = grids.emplace();
            if (name.isEmpty()) {
                continue;
            }
            const std::string utf8Name = name.toStdString();
            const Detail::OpenVdbCache::Key key(realPath, utf8Name);
            if (cachingToken && (slot = cachingToken->cache().find(key))) {
                continue;
            }
            auto loaded = std::make_shared<Detail::OpenVdbGrid>();
            loaded->info.name = name;
            const VdbCopy& source = openCopy();
            if (const VdbCopy::Grid* const entry = source.find(utf8Name)) {
                const openvdb::GridBase::Ptr grid = readGrid(source, *entry);
                loaded->info.valueType = valueTypeOf(entry->record);
                if (!grid) {
                    throw OpenVdbException(u"The grid '" + name + u"' of OpenVDB file " + quotedVdbPath(path) +
                                           u" holds neither floats nor vectors");
                }
                loaded->info.geometry = geometryOf(grid->transform(), grid->evalActiveVoxelBoundingBox());
                if (loaded->info.valueType == OpenVdbGridInfo::FLOAT) {
                    loaded->grid = openvdb::gridConstPtrCast<openvdb::FloatGrid>(grid);
                } else {
                    loaded->grid = openvdb::gridConstPtrCast<openvdb::Vec3SGrid>(grid);
                }
            } else if (std::all_of(std::begin(COMPONENT_SUFFIXES), std::end(COMPONENT_SUFFIXES),
                                   [&](const char* suffix) { return source.find(utf8Name + suffix) != nullptr; })) {
                Detail::OpenVdbGrid::Components components;
                loaded->info.valueType = OpenVdbGridInfo::VECTOR;
                loaded->info.isSingleGrid = false;
                for (int axis = 0; axis < 3; ++axis) {
                    components[axis] = readFloat(utf8Name + COMPONENT_SUFFIXES[axis]);
                    if (!components[axis]) {
                        throw OpenVdbException(u"The components of grid '" + name + u"' of OpenVDB file " +
                                               quotedVdbPath(path) + u" are not all floats");
                    }
                    OpenVdbGridInfo& component = loaded->info.components.emplace();
                    component.name = name + String::fromUtf8(COMPONENT_SUFFIXES[axis]);
                    component.valueType = OpenVdbGridInfo::FLOAT;
                    component.geometry =
                        geometryOf(components[axis]->transform(), components[axis]->evalActiveVoxelBoundingBox());
                }
                loaded->info.geometry = unionOf(loaded->info.components.view());
                loaded->grid = components;
            } else {
                continue;
            }
            slot = loaded;
            if (cachingToken) {
                cachingToken->cache().store(key, slot);
            }
        }
        return 0;
    });
}

OpenVdbFile::~OpenVdbFile() = default;

Stack<OpenVdbGridInfo> OpenVdbFile::getLoadedGrids() const {
    Stack<OpenVdbGridInfo> result;
    for (const auto& grid : grids) {
        if (grid) {
            result.emplace(grid->info);
        }
    }
    return result;
}

Rgb OpenVdbFile::sampleGrid(const int gridIndex, const Pos& position, const InterpolationType interpolation) const {
    if (gridIndex < 0 || gridIndex >= int(grids.size()) || !grids[gridIndex]) {
        return Rgb::BLACK;
    }
    return grids[gridIndex]->sample(openvdb::Vec3d(position.x, position.y, position.z), interpolation);
}

float OpenVdbFile::getMaxValue(const int gridIndex) const {
    if (gridIndex < 0 || gridIndex >= int(grids.size()) || !grids[gridIndex]) {
        return 0.f;
    }
    return grids[gridIndex]->maxValue();
}

} // namespace Tamrix
