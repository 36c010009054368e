#include "meshfiles.h"
#include "sampledata.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/replacefile.h"
#include "tamrixlib/io/vfs.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace Tamrix::Io {

namespace {

// The file: a header, the names, a row per sample and a checksum of all of these, then one block per sample. A
// block holds its channels' map-vertex counts, the vertices, normals, map vertices, faces and point cloud.
constexpr char MAGIC[4] = {'T', 'G', 'E', 'O'};
constexpr std::uint32_t VERSION = 1;
constexpr std::uint32_t CHANGING_TOPOLOGY = 1;
/// Far more than any mesh of ours; guards the sizes computed from counts.
constexpr std::int64_t MAX_ELEMENTS = std::int64_t(1) << 31;

struct Header {
    char magic[4];
    std::uint32_t version;
    std::int64_t startTime;
    std::int64_t sampleDuration;
    std::int32_t sampleCount;
    std::uint32_t flags;
    float unitsPerMeter;
    std::uint32_t objectNameBytes;
    std::uint32_t materialNameBytes;
    std::uint32_t padding;
};

struct SampleRow {
    std::uint64_t offset;
    std::uint64_t size;
    std::uint64_t checksum;
    float boxMin[3];
    float boxMax[3];
    std::int32_t vertexCount;
    std::int32_t normalCount;
    std::int32_t faceCount;
    std::int32_t channelCount;
    std::uint64_t pointCount;
    std::uint64_t mapVertexTotal;
};

struct FaceHead {
    std::uint16_t materialId;
    std::uint8_t edgeBits;
    std::uint8_t padding;
    std::int32_t vertices[3];
    std::int32_t normals[3];
};

std::uint64_t fnv1a(const std::uint8_t* data, const std::uint64_t size, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (std::uint64_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 0x100000001b3ull;
    }
    return hash;
}

std::uint64_t blockSize(const SampleRow& row) {
    const auto vertices = std::uint64_t(row.vertexCount), normals = std::uint64_t(row.normalCount);
    return 4 * std::uint64_t(row.channelCount) + 12 * (vertices + normals + row.pointCount + row.mapVertexTotal) +
           std::uint64_t(row.faceCount) * (sizeof(FaceHead) + 12 * std::uint64_t(row.channelCount));
}

/// Appends values as they lie in memory.
class Writer {
public:
    template <typename T>
    void put(const T& value) {
        putBytes(&value, sizeof(T));
    }
    void putBytes(const void* data, const std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    }
    std::vector<std::uint8_t> out;
};

/// Takes values from a block that has been read whole. Its counts were checked against the block's size.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& in) : in(in) {}
    /// Zero past the end of the bytes, which `isOverrun` then tells.
    template <typename T>
    T take() {
        T value{};
        if (fits(sizeof(T))) {
            std::memcpy(&value, in.data() + cursor, sizeof(T));
        }
        cursor += sizeof(T);
        return value;
    }
    void takeFloats(std::vector<float>& values, const std::int64_t count) {
        const std::size_t size = sizeof(float) * std::size_t(count);
        if (!fits(size)) {
            cursor = in.size() + 1;
            values.clear();
            return;
        }
        values.resize(std::size_t(count));
        if (count > 0) {
            std::memcpy(values.data(), in.data() + cursor, size);
        }
        cursor += size;
    }
    bool isOverrun() const { return cursor > in.size(); }

private:
    bool fits(const std::size_t size) const { return cursor <= in.size() && size <= in.size() - cursor; }

    const std::vector<std::uint8_t>& in;
    std::size_t cursor = 0;
};

bool readExactly(SeekableBinaryInputStream& stream, void* buffer, const std::int64_t size) {
    return stream.read(buffer, size) == size;
}

String utf8Of(const std::vector<char>& bytes) {
    return String::fromUtf8(std::string_view(bytes.data(), bytes.size()));
}

class TgeoFile : public Abstract::MeshFile {
public:
    TgeoFile(const Path& path, const SharedPtr<VirtualFileSystem>& vfs) : path(path), vfs(vfs) { open(); }

    std::int64_t getStartTime() const override { return header.startTime; }
    std::int64_t getSampleDuration() const override { return header.sampleDuration; }
    int getSampleCount() const override { return valid ? header.sampleCount : 0; }
    String getOriginalObjectName() const override { return objectName; }
    String getOriginalMaterialName() const override { return materialName; }
    float getUnitsPerMeter() const override { return header.unitsPerMeter; }
    bool hasChangingTopology() const override { return (header.flags & CHANGING_TOPOLOGY) != 0; }
    bool isValid() const override { return valid; }

    String getErrorText() const override {
        std::lock_guard lock(mutex);
        return errorText;
    }

    bool readSample(const int sample, Abstract::MeshSnapshot& snapshot) override {
        SampleData data;
        if (!loadSample(sample, data, nullptr)) {
            return false;
        }
        deliverSample(data, snapshot);
        return true;
    }

    std::pair<Float4, Float4> getBoundingBox(const int sample) override {
        if (!valid || sample < 0 || sample >= header.sampleCount) {
            return {Float4(INFINITY), Float4(-INFINITY)};
        }
        const SampleRow& row = rows[sample];
        return {Float4(row.boxMin[0], row.boxMin[1], row.boxMin[2], 0.f),
                Float4(row.boxMax[0], row.boxMax[1], row.boxMax[2], 0.f)};
    }

    bool getPointCloud(const int sample, Stack<Pos>& points, float /*density*/) override {
        if (!valid || sample < 0 || sample >= header.sampleCount || rows[sample].pointCount == 0) {
            return false;
        }
        std::vector<float> values;
        SampleData data;
        if (!loadSample(sample, data, &values)) {
            return false;
        }
        points.clear();
        points.reserve(std::int64_t(values.size() / 3));
        for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
            points.push(Pos(values[i], values[i + 1], values[i + 2]));
        }
        return true;
    }

    bool write(Abstract::Mesh& source) override;

private:
    void open();
    bool fail(const String& text) {
        std::lock_guard lock(mutex);
        errorText = text;
        return false;
    }
    bool damaged(const String& what) { return fail("The file " + quoted(path) + " is damaged: " + what + "."); }
    bool loadSample(int sample, SampleData& data, std::vector<float>* points);

    Path path;
    SharedPtr<VirtualFileSystem> vfs;
    AutoPtr<SeekableBinaryInputStream> stream;
    Header header{};
    String objectName, materialName;
    std::vector<SampleRow> rows;
    /// The map-vertex counts of the first sample read, which all samples share when the topology is constant.
    std::vector<std::int32_t> sharedMapCounts;
    bool valid = false;
    mutable std::mutex mutex;
    String errorText;
};

void TgeoFile::open() {
    valid = false;
    header = Header{};
    header.unitsPerMeter = -1.f;
    rows.clear();
    sharedMapCounts.clear();
    objectName = materialName = String();
    stream.reset();
    if (!vfs->fileExists(path)) {
        fail("The file " + quoted(path) + " does not exist.");
        return;
    }
    try {
        stream = vfs->openForReading(path);
    } catch (const Exception& exception) {
        fail(exception.getMessage());
        return;
    }
    const std::int64_t fileSize = vfs->fileSize(path);
    if (!readExactly(*stream, &header, sizeof(header)) || std::memcmp(header.magic, MAGIC, sizeof(MAGIC)) != 0) {
        damaged("it is not a mesh file of this kind");
        return;
    }
    if (header.version != VERSION) {
        fail("The file " + quoted(path) + " has version " + toStr(header.version) + ", which cannot be read.");
        return;
    }
    const std::int64_t tableBytes = std::int64_t(sizeof(SampleRow)) * header.sampleCount;
    const std::int64_t headerEnd = std::int64_t(sizeof(Header)) + header.objectNameBytes + header.materialNameBytes +
                                   tableBytes + std::int64_t(sizeof(std::uint64_t));
    if (header.sampleCount < 0 || headerEnd > fileSize) {
        damaged("its header does not fit in it");
        return;
    }
    std::vector<char> objectBytes(header.objectNameBytes), materialBytes(header.materialNameBytes);
    rows.resize(std::size_t(header.sampleCount));
    std::uint64_t checksum = 0;
    if (!readExactly(*stream, objectBytes.data(), header.objectNameBytes) ||
        !readExactly(*stream, materialBytes.data(), header.materialNameBytes) ||
        !readExactly(*stream, rows.data(), tableBytes) || !readExactly(*stream, &checksum, sizeof(checksum))) {
        damaged("its header is cut short");
        return;
    }
    std::uint64_t expected = fnv1a(reinterpret_cast<const std::uint8_t*>(&header), sizeof(header));
    expected = fnv1a(reinterpret_cast<const std::uint8_t*>(objectBytes.data()), objectBytes.size(), expected);
    expected = fnv1a(reinterpret_cast<const std::uint8_t*>(materialBytes.data()), materialBytes.size(), expected);
    expected = fnv1a(reinterpret_cast<const std::uint8_t*>(rows.data()), std::uint64_t(tableBytes), expected);
    if (checksum != expected) {
        damaged("its header does not match its checksum");
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SampleRow& row = rows[i];
        const String name = "sample " + toStr(i);
        if (row.vertexCount < 0 || row.normalCount < 0 || row.faceCount < 0 || row.channelCount < 0 ||
            row.pointCount >= std::uint64_t(MAX_ELEMENTS) || row.mapVertexTotal >= std::uint64_t(MAX_ELEMENTS)) {
            damaged(name + " has a negative count");
            return;
        }
        if (row.size != blockSize(row) || row.offset < std::uint64_t(headerEnd) ||
            row.offset + row.size > std::uint64_t(fileSize)) {
            damaged(name + " does not lie in the file");
            return;
        }
        const SampleRow& first = rows.front();
        if (!hasChangingTopology() && (row.vertexCount != first.vertexCount || row.normalCount != first.normalCount ||
                                       row.faceCount != first.faceCount || row.channelCount != first.channelCount)) {
            damaged(name + " differs in topology from sample 0, though the topology is constant");
            return;
        }
    }
    objectName = utf8Of(objectBytes);
    materialName = utf8Of(materialBytes);
    valid = true;
    std::lock_guard lock(mutex);
    errorText = String();
}

bool TgeoFile::loadSample(const int sample, SampleData& data, std::vector<float>* points) {
    if (!valid) {
        return false;
    }
    if (sample < 0 || sample >= header.sampleCount) {
        return fail("The file " + quoted(path) + " has no sample " + toStr(sample) + ".");
    }
    const SampleRow& row = rows[sample];
    std::vector<std::uint8_t> block(row.size);
    {
        std::lock_guard lock(mutex);
        stream->seekgImpl(std::int64_t(row.offset), SeekOrigin::BEGIN);
        if (!readExactly(*stream, block.data(), std::int64_t(row.size))) {
            stream->seekgImpl(0, SeekOrigin::BEGIN);
            errorText = "The file " + quoted(path) + " is damaged: sample " + toStr(sample) + " is cut short.";
            return false;
        }
    }
    const String name = "sample " + toStr(sample);
    if (fnv1a(block.data(), block.size()) != row.checksum) {
        return damaged(name + " does not match its checksum");
    }
    // Counts that the bytes cannot hold are damage, and are not given memory.
    if (std::uint64_t(row.channelCount) > block.size() / sizeof(std::int32_t) ||
        std::uint64_t(row.faceCount) > block.size() / sizeof(FaceHead)) {
        return damaged(name + " holds less than its counts say");
    }
    Reader in(block);
    std::vector<std::int32_t> mapCounts(std::size_t(row.channelCount));
    std::int64_t mapTotal = 0;
    for (std::int32_t& count : mapCounts) {
        count = in.take<std::int32_t>();
        if (count < 0) {
            return damaged(name + " has a negative count");
        }
        mapTotal += count;
    }
    if (std::uint64_t(mapTotal) != row.mapVertexTotal) {
        return damaged(name + " has map-vertex counts that do not add up");
    }
    data.vertices.clear();
    in.takeFloats(data.vertices, 3 * std::int64_t(row.vertexCount));
    in.takeFloats(data.normals, 3 * std::int64_t(row.normalCount));
    data.mapVertices.resize(mapCounts.size());
    for (std::size_t channel = 0; channel < mapCounts.size(); ++channel) {
        in.takeFloats(data.mapVertices[channel], 3 * std::int64_t(mapCounts[channel]));
    }
    data.faces.resize(std::size_t(row.faceCount));
    for (MeshSnapshotFace& face : data.faces) {
        const auto head = in.take<FaceHead>();
        face.materialId = head.materialId;
        for (int corner = 0; corner < 3; ++corner) {
            face.vertices[corner] = head.vertices[corner];
            face.normals[corner] = head.normals[corner];
            face.edgeVisible[corner] = (head.edgeBits >> corner) & 1;
        }
        face.setMapFaceCount(row.channelCount);
        for (int channel = 0; channel < row.channelCount; ++channel) {
            face.getMapFace(channel) = in.take<MapFaceEntry>();
        }
    }
    std::vector<float> cloud;
    in.takeFloats(points ? *points : cloud, 3 * std::int64_t(row.pointCount));
    if (in.isOverrun()) {
        return damaged(name + " holds less than its counts say");
    }
    if (const String damage = findDamage(data); !damage.isEmpty()) {
        return damaged(name + ": " + damage);
    }
    if (!hasChangingTopology()) {
        std::lock_guard lock(mutex);
        if (sharedMapCounts.empty()) {
            sharedMapCounts = mapCounts;
        } else if (sharedMapCounts != mapCounts) {
            errorText = "The file " + quoted(path) + " is damaged: " + name +
                        " differs in its map vertices from the other samples, though the topology is constant.";
            return false;
        }
    }
    return true;
}

/// The bytes of one sample and its row, the offset left to the caller.
std::vector<std::uint8_t> encodeSample(const SampleData& data, const std::vector<float>& points, SampleRow& row) {
    Writer out;
    row.vertexCount = data.vertexCount();
    row.normalCount = data.normalCount();
    row.faceCount = data.faceCount();
    row.channelCount = data.channelCount();
    row.pointCount = points.size() / 3;
    row.mapVertexTotal = 0;
    for (int channel = 0; channel < data.channelCount(); ++channel) {
        out.put(std::int32_t(data.mapVertexCount(channel)));
        row.mapVertexTotal += std::uint64_t(data.mapVertexCount(channel));
    }
    out.putBytes(data.vertices.data(), sizeof(float) * 3 * std::size_t(row.vertexCount));
    out.putBytes(data.normals.data(), sizeof(float) * 3 * std::size_t(row.normalCount));
    for (int channel = 0; channel < data.channelCount(); ++channel) {
        out.putBytes(data.mapVertices[channel].data(), sizeof(float) * 3 * std::size_t(data.mapVertexCount(channel)));
    }
    for (const MeshSnapshotFace& face : data.faces) {
        FaceHead head{};
        head.materialId = face.materialId;
        for (int corner = 0; corner < 3; ++corner) {
            head.vertices[corner] = face.vertices[corner];
            head.normals[corner] = face.normals[corner];
            head.edgeBits |= std::uint8_t((face.edgeVisible[corner] ? 1 : 0) << corner);
        }
        out.put(head);
        for (int channel = 0; channel < data.channelCount(); ++channel) {
            // Entries of a channel without map vertices mean nothing and are stored as zeros.
            out.put(data.mapVertexCount(channel) > 0 ? face.getMapFace(channel) : MapFaceEntry());
        }
    }
    out.putBytes(points.data(), sizeof(float) * points.size());
    row.size = out.out.size();
    row.checksum = fnv1a(out.out.data(), out.out.size());
    return std::move(out.out);
}

bool sameTopology(const SampleData& a, const SampleData& b) {
    if (a.vertexCount() != b.vertexCount() || a.normalCount() != b.normalCount() || a.faceCount() != b.faceCount() ||
        a.channelCount() != b.channelCount()) {
        return false;
    }
    for (int channel = 0; channel < a.channelCount(); ++channel) {
        if (a.mapVertexCount(channel) != b.mapVertexCount(channel)) {
            return false;
        }
    }
    return true;
}

bool TgeoFile::write(Abstract::Mesh& source) {
    Header out{};
    std::memcpy(out.magic, MAGIC, sizeof(MAGIC));
    out.version = VERSION;
    out.startTime = source.getStartTime();
    out.sampleDuration = source.getSampleDuration();
    out.sampleCount = std::max(source.getSampleCount(), 0);
    out.flags = source.hasChangingTopology() ? CHANGING_TOPOLOGY : 0;
    out.unitsPerMeter = source.getUnitsPerMeter();
    const auto objectBytes = source.getOriginalObjectName().toUtf8();
    const auto materialBytes = source.getOriginalMaterialName().toUtf8();
    out.objectNameBytes = std::uint32_t(objectBytes.view().size());
    out.materialNameBytes = std::uint32_t(materialBytes.view().size());

    std::vector<SampleRow> table(std::size_t(out.sampleCount));
    std::vector<std::vector<std::uint8_t>> blocks(table.size());
    SampleData first;
    for (int i = 0; i < out.sampleCount; ++i) {
        CollectingSnapshot snapshot;
        if (!source.readSample(i, snapshot)) {
            return fail("Sample " + toStr(i) + " could not be taken, so " + quoted(path) + " was not written.");
        }
        if (const String damage = findDamage(snapshot.data); !damage.isEmpty()) {
            return fail("Sample " + toStr(i) + " cannot be written to " + quoted(path) + ": " + damage + ".");
        }
        if (i == 0) {
            first = snapshot.data;
        } else if (!(out.flags & CHANGING_TOPOLOGY) && !sameTopology(first, snapshot.data)) {
            return fail("Sample " + toStr(i) +
                        " differs in topology from sample 0, though the mesh says its topology "
                        "is constant, so " +
                        quoted(path) + " was not written.");
        }
        std::vector<float> points;
        Stack<Pos> cloud;
        if (source.getPointCloud(i, cloud, 1.f)) {
            for (const Pos& point : cloud) {
                points.insert(points.end(), {point.x, point.y, point.z});
            }
        }
        SampleRow& row = table[std::size_t(i)];
        auto [boxMin, boxMax] = source.getBoundingBox(i);
        if (boxMin.x > boxMax.x && snapshot.data.vertexCount() > 0) {
            boxMin = Float4(INFINITY);
            boxMax = Float4(-INFINITY);
            for (std::size_t v = 0; v < snapshot.data.vertices.size(); v += 3) {
                for (int axis = 0; axis < 3; ++axis) {
                    boxMin[axis] = std::min(boxMin[axis], snapshot.data.vertices[v + axis]);
                    boxMax[axis] = std::max(boxMax[axis], snapshot.data.vertices[v + axis]);
                }
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            row.boxMin[axis] = boxMin[axis];
            row.boxMax[axis] = boxMax[axis];
        }
        blocks[std::size_t(i)] = encodeSample(snapshot.data, points, row);
    }

    Writer file;
    file.put(out);
    file.putBytes(objectBytes.view().data(), out.objectNameBytes);
    file.putBytes(materialBytes.view().data(), out.materialNameBytes);
    std::uint64_t offset = file.out.size() + sizeof(SampleRow) * table.size() + sizeof(std::uint64_t);
    for (SampleRow& row : table) {
        row.offset = offset;
        offset += row.size;
    }
    file.putBytes(table.data(), sizeof(SampleRow) * table.size());
    file.put(fnv1a(file.out.data(), file.out.size()));
    for (const auto& block : blocks) {
        file.putBytes(block.data(), block.size());
    }
    // The stream of the former file must not hold it open while it is replaced.
    stream.reset();
    try {
        replaceBinaryFile(path, ArrayView<const std::uint8_t>(file.out.data(), std::int64_t(file.out.size())));
    } catch (const Exception& exception) {
        open();
        return fail("The file " + quoted(path) + " could not be written: " + exception.getMessage());
    }
    open();
    return valid;
}

} // namespace

AutoPtr<Abstract::MeshFile> openTgeoFile(const Path& path, const SharedPtr<VirtualFileSystem>& vfs) {
    return makeAuto<TgeoFile>(path, vfs);
}

} // namespace Tamrix::Io
