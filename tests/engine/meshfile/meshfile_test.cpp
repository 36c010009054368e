#include "tests/support/common/corruption.h"
#include "tests/support/common/folders.h"

#include "tamrixlib/io/vfs.h"

#include <engine/meshfile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace Tamrix;
using namespace Tamrix::Io;

namespace {

/// Keeps what a file delivers.
class RecordingSnapshot : public Abstract::MeshSnapshot {
public:
    StridedView setVertexCount(const int count) override { return resize(vertices, count); }
    StridedView setNormalCount(const int count) override { return resize(normals, count); }
    StridedView setMapVertexCount(const int channel, const int count) override {
        if (count <= 0) {
            return {};
        }
        maps.resize(std::max<std::size_t>(maps.size(), std::size_t(channel) + 1));
        return resize(maps[std::size_t(channel)], count);
    }
    int addFace(const MeshSnapshotFace& face) override {
        faces.push_back(face);
        return int(faces.size());
    }
    const MeshSnapshotFace& getFace(const int index) const override { return faces[std::size_t(index)]; }
    StridedView getVertices() override { return view(vertices); }
    StridedView getNormals() override { return view(normals); }
    StridedView getMapVertices(const int channel) override { return view(maps[std::size_t(channel)]); }
    int getMapChannelCount() const override { return int(maps.size()); }

    std::vector<float> vertices, normals;
    std::vector<std::vector<float>> maps;
    std::vector<MeshSnapshotFace> faces;

private:
    static StridedView view(std::vector<float>& values) {
        return {reinterpret_cast<std::uint8_t*>(values.data()), 12, int(values.size() / 3)};
    }
    static StridedView resize(std::vector<float>& values, const int count) {
        values.assign(3 * std::size_t(count), 0.f);
        return view(values);
    }
};

/// A square of two triangles that rises by one unit per sample, with UVs in channel 1 and a material id per
/// triangle. The sample `stopAt` cannot be taken; from `growAt` on the square gets a third triangle.
class RisingSquare : public Abstract::Mesh {
public:
    int samples = 3;
    int stopAt = -1;
    int growAt = -1;
    bool changing = false;

    std::int64_t getStartTime() const override { return 333333; }
    std::int64_t getSampleDuration() const override { return 33333; }
    int getSampleCount() const override { return samples; }
    bool readSample(const int sample, Abstract::MeshSnapshot& snapshot) override {
        if (sample == stopAt) {
            return false;
        }
        const float z = float(sample);
        const float corners[4][3] = {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}};
        const StridedView v = snapshot.setVertexCount(4);
        const StridedView uv = snapshot.setMapVertexCount(1, 4);
        for (int i = 0; i < 4; ++i) {
            std::copy_n(corners[i], 3, v[i]);
            uv[i][0] = corners[i][0];
            uv[i][1] = corners[i][1];
            uv[i][2] = 0.f;
        }
        const StridedView n = snapshot.setNormalCount(1);
        n[0][0] = 0.f, n[0][1] = 0.f, n[0][2] = 1.f;
        snapshot.setMapVertexCount(0, 0);
        const int triangles[3][3] = {{0, 1, 2}, {0, 2, 3}, {0, 1, 3}};
        for (int f = 0; f < (growAt >= 0 && sample >= growAt ? 3 : 2); ++f) {
            MeshSnapshotFace face;
            face.materialId = std::uint16_t(f + 1);
            face.setMapFaceCount(2);
            for (int c = 0; c < 3; ++c) {
                face.vertices[c] = triangles[f][c];
                face.getMapFace(1).corners[c] = triangles[f][c];
            }
            face.edgeVisible[2] = 0;
            snapshot.addFace(face);
        }
        return true;
    }
    std::pair<Float4, Float4> getBoundingBox(const int sample) override {
        return {Float4(0.f, 0.f, float(sample), 0.f), Float4(1.f, 1.f, float(sample), 0.f)};
    }
    bool getPointCloud(const int sample, Stack<Pos>& points, float) override {
        points = {Pos(0.5f, 0.5f, float(sample)), Pos(0.25f, 0.75f, float(sample))};
        return true;
    }
    String getOriginalObjectName() const override { return u"Tree \u00e4"; }
    String getOriginalMaterialName() const override { return u"Bark"; }
    float getUnitsPerMeter() const override { return 100.f; }
    bool hasChangingTopology() const override { return changing; }
};

SharedPtr<VirtualFileSystem> systemVfs() {
    return makeShared<SystemVfs>();
}

Path scratch(const std::string& name) {
    return Path(String::fromUtf8(Testing::newScratchFolder() + "/" + name));
}

std::string bytesOf(const Path& path) {
    std::ifstream in(path.genericStr().toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const Path& path, const std::string& bytes) {
    std::ofstream(path.genericStr().toStdString(), std::ios::binary) << bytes;
}

} // namespace

TEST(MeshFile, WrittenSamplesReadBackInAnyOrder) {
    const Path path = scratch("square.tgeo");
    RisingSquare source;
    ASSERT_TRUE(Abstract::MeshFile::create(path, systemVfs())->write(source));

    const AutoPtr<Abstract::MeshFile> file = Abstract::MeshFile::create(path, systemVfs());
    ASSERT_TRUE(file->isValid()) << file->getErrorText().toStdString();
    EXPECT_EQ(file->getSampleCount(), 3);
    EXPECT_EQ(file->getStartTime(), 333333);
    EXPECT_EQ(file->getSampleDuration(), 33333);
    EXPECT_EQ(file->getOriginalObjectName(), String(u"Tree \u00e4"));
    EXPECT_EQ(file->getOriginalMaterialName(), String(u"Bark"));
    EXPECT_EQ(file->getUnitsPerMeter(), 100.f);
    EXPECT_FALSE(file->hasChangingTopology());
    for (const int sample : {2, 0, 1}) {
        RecordingSnapshot read;
        ASSERT_TRUE(file->readSample(sample, read)) << sample;
        ASSERT_EQ(read.vertices.size(), 12u);
        EXPECT_EQ(read.vertices[2], float(sample));
        EXPECT_EQ(read.vertices[3], 1.f);
        ASSERT_EQ(read.normals.size(), 3u);
        EXPECT_EQ(read.normals[2], 1.f);
        ASSERT_EQ(read.maps.size(), 2u);
        EXPECT_TRUE(read.maps[0].empty());
        EXPECT_EQ(read.maps[1][6], 1.f);
        ASSERT_EQ(read.faces.size(), 2u);
        EXPECT_EQ(read.faces[1].materialId, 2);
        EXPECT_EQ(read.faces[1].vertices[2], 3);
        EXPECT_EQ(read.faces[1].getMapFace(1).corners[2], 3);
        EXPECT_EQ(read.faces[1].edgeVisible[1], 1);
        EXPECT_EQ(read.faces[1].edgeVisible[2], 0);

        const auto [min, max] = file->getBoundingBox(sample);
        EXPECT_EQ(min.z, float(sample));
        EXPECT_EQ(max.x, 1.f);
        Stack<Pos> points;
        ASSERT_TRUE(file->getPointCloud(sample, points, 1.f));
        ASSERT_EQ(points.size(), 2);
        EXPECT_EQ(points[1].y, 0.75f);
        EXPECT_EQ(points[1].z, float(sample));
    }
    RecordingSnapshot none;
    EXPECT_FALSE(file->readSample(3, none));
    EXPECT_FALSE(file->getErrorText().isEmpty());
    EXPECT_TRUE(none.vertices.empty());
}

TEST(MeshFile, AFileCanBeCopiedIntoAnother) {
    const Path first = scratch("first.tgeo"), second = scratch("second.tgeo");
    RisingSquare source;
    source.changing = true;
    ASSERT_TRUE(Abstract::MeshFile::create(first, systemVfs())->write(source));
    const AutoPtr<Abstract::MeshFile> opened = Abstract::MeshFile::create(first, systemVfs());
    ASSERT_TRUE(Abstract::MeshFile::create(second, systemVfs())->write(*opened));
    const AutoPtr<Abstract::MeshFile> copy = Abstract::MeshFile::create(second, systemVfs());
    ASSERT_TRUE(copy->isValid());
    EXPECT_TRUE(copy->hasChangingTopology());
    EXPECT_EQ(copy->getSampleCount(), 3);
    EXPECT_EQ(bytesOf(first), bytesOf(second));
}

TEST(MeshFile, AMeshWithoutSamplesMakesAValidEmptyFile) {
    const Path path = scratch("empty.tgeo");
    RisingSquare source;
    source.samples = -5;
    ASSERT_TRUE(Abstract::MeshFile::create(path, systemVfs())->write(source));
    const AutoPtr<Abstract::MeshFile> file = Abstract::MeshFile::create(path, systemVfs());
    EXPECT_TRUE(file->isValid());
    EXPECT_EQ(file->getSampleCount(), 0);
}

TEST(MeshFile, AFailedWriteLeavesTheFormerFileOrNone) {
    const Path path = scratch("kept.tgeo");
    RisingSquare stopping;
    stopping.stopAt = 1;
    const AutoPtr<Abstract::MeshFile> target = Abstract::MeshFile::create(path, systemVfs());
    EXPECT_FALSE(target->write(stopping));
    EXPECT_FALSE(target->getErrorText().isEmpty());
    EXPECT_FALSE(fileExists(path));

    RisingSquare good;
    good.samples = 1;
    ASSERT_TRUE(target->write(good));
    const std::string before = bytesOf(path);
    RisingSquare growing;
    growing.growAt = 2;
    EXPECT_FALSE(target->write(growing)) << "the topology changes, though the mesh says it does not";
    EXPECT_NE(target->getErrorText().toStdString().find("topology"), std::string::npos);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(Abstract::MeshFile::create(path, systemVfs())->getSampleCount(), 1);

    growing.changing = true;
    EXPECT_TRUE(target->write(growing));
    EXPECT_EQ(target->getSampleCount(), 3);
}

TEST(MeshFile, DamageIsReportedAndNeverRead) {
    const Path path = scratch("damaged.tgeo");
    RisingSquare source;
    ASSERT_TRUE(Abstract::MeshFile::create(path, systemVfs())->write(source));
    const std::string whole = bytesOf(path);

    // A byte changed inside the last sample spoils that sample only.
    std::string flipped = whole;
    flipped[flipped.size() - 30] ^= 0x40;
    writeBytes(path, flipped);
    const AutoPtr<Abstract::MeshFile> file = Abstract::MeshFile::create(path, systemVfs());
    ASSERT_TRUE(file->isValid());
    RecordingSnapshot good, bad;
    EXPECT_TRUE(file->readSample(0, good));
    EXPECT_FALSE(file->readSample(2, bad));
    EXPECT_TRUE(bad.vertices.empty());
    EXPECT_NE(file->getErrorText().toStdString().find("damaged"), std::string::npos);

    writeBytes(path, whole.substr(0, whole.size() / 2));
    const AutoPtr<Abstract::MeshFile> cut = Abstract::MeshFile::create(path, systemVfs());
    EXPECT_FALSE(cut->isValid());
    EXPECT_NE(cut->getErrorText().toStdString().find("damaged"), std::string::npos);

    Testing::expectSurvivesCorruption(whole, [&](const std::string& bytes) {
        writeBytes(path, bytes);
        const AutoPtr<Abstract::MeshFile> any = Abstract::MeshFile::create(path, systemVfs());
        EXPECT_TRUE(any->isValid() || !any->getErrorText().isEmpty());
        for (int sample = 0; sample < any->getSampleCount(); ++sample) {
            RecordingSnapshot read;
            if (any->readSample(sample, read)) {
                for (const MeshSnapshotFace& face : read.faces) {
                    for (const int index : face.vertices) {
                        ASSERT_TRUE(index >= 0 && std::size_t(index) < read.vertices.size() / 3);
                    }
                }
            } else {
                EXPECT_FALSE(any->getErrorText().isEmpty());
            }
        }
    });
}

TEST(MeshFile, ObjFilesReadAsOneStaticSample) {
    const Path path = scratch("quad.obj");
    writeBytes(path, "# a quad and a triangle\n"
                     "o Quad\n"
                     "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 0\nv 0 0 3\n"
                     "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                     "vn 0 0 1\n"
                     "usemtl Red\n"
                     "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
                     "usemtl Blue\n"
                     "f -5 -4 -1\n");
    const AutoPtr<Abstract::MeshFile> file = Abstract::MeshFile::create(path, systemVfs());
    ASSERT_TRUE(file->isValid()) << file->getErrorText().toStdString();
    EXPECT_EQ(file->getSampleCount(), 1);
    EXPECT_EQ(file->getOriginalObjectName(), String(u"Quad"));
    EXPECT_EQ(file->getOriginalMaterialName(), String(u"Red"));
    EXPECT_LE(file->getUnitsPerMeter(), 0.f);
    RecordingSnapshot read;
    ASSERT_TRUE(file->readSample(0, read));
    ASSERT_EQ(read.faces.size(), 3u);
    EXPECT_EQ(read.faces[1].vertices[1], 2);
    EXPECT_EQ(read.faces[1].vertices[2], 3);
    EXPECT_EQ(read.faces[1].getMapFace(1).corners[2], 3);
    EXPECT_EQ(read.faces[0].materialId, 0);
    EXPECT_EQ(read.faces[2].materialId, 1);
    EXPECT_EQ(read.faces[2].vertices[2], 4);
    // The last face has no normals in the file and gets its flat one, along -Y.
    const float* normal = read.normals.data() + 3 * std::size_t(read.faces[2].normals[0]);
    EXPECT_NEAR(normal[1], -1.f, 1e-6f);
    EXPECT_EQ(read.maps[1][3 * 2 + 1], 1.f);
    const auto [min, max] = file->getBoundingBox(0);
    EXPECT_EQ(max.x, 2.f);
    EXPECT_EQ(max.z, 3.f);
    RisingSquare source;
    EXPECT_FALSE(file->write(source));
    const std::string quad = bytesOf(path);
    // Some editors begin the file with a byte-order mark, and lines with statements that are passed over.
    writeBytes(path, "\xEF\xBB\xBFmtllib quad.mtl\ns 1\nv 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2\nf 1 2 3\n");
    EXPECT_TRUE(Abstract::MeshFile::create(path, systemVfs())->isValid());

    Testing::expectSurvivesCorruption(quad, [&](const std::string& bytes) {
        writeBytes(path, bytes);
        const AutoPtr<Abstract::MeshFile> any = Abstract::MeshFile::create(path, systemVfs());
        RecordingSnapshot read;
        if (any->isValid() && any->readSample(0, read)) {
            for (const MeshSnapshotFace& face : read.faces) {
                for (int c = 0; c < 3; ++c) {
                    ASSERT_LT(std::size_t(face.vertices[c]), read.vertices.size() / 3);
                    ASSERT_LT(std::size_t(face.normals[c]), read.normals.size() / 3);
                }
            }
        } else {
            EXPECT_FALSE(any->getErrorText().isEmpty());
        }
    });

    const struct {
        const char* text;
        const char* error;
    } broken[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
        {"v 0 0 x\n", "line 1"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\n\nf 1/4 2 3\n", "line 5"},
        {"hello", "line 1: its first word is not a statement of the format"},
        {"v 0 0 0\n\xEF\xBB\xBFv 1 0 0\n", "line 2"},
    };
    for (const auto& [text, error] : broken) {
        writeBytes(path, text);
        const AutoPtr<Abstract::MeshFile> bad = Abstract::MeshFile::create(path, systemVfs());
        EXPECT_FALSE(bad->isValid()) << text;
        EXPECT_NE(bad->getErrorText().toStdString().find(error), std::string::npos)
            << bad->getErrorText().toStdString();
    }
}

TEST(MeshFile, OtherKindsAreNotValid) {
    for (const char* name : {"tree.tmesh", "tree.tbin", "tree.tzmesh", "tree.tproxy", "tree.abc"}) {
        const Path path = scratch(name);
        writeBytes(path, "anything");
        const AutoPtr<Abstract::MeshFile> file = Abstract::MeshFile::create(path, systemVfs());
        EXPECT_FALSE(file->isValid()) << name;
        EXPECT_NE(file->getErrorText().toStdString().find("not a valid"), std::string::npos) << name;
        RisingSquare source;
        EXPECT_FALSE(file->write(source));
        EXPECT_EQ(bytesOf(path), "anything");
    }
    const AutoPtr<Abstract::MeshFile> missing = Abstract::MeshFile::create(scratch("missing.tgeo"), systemVfs());
    EXPECT_FALSE(missing->isValid());
    EXPECT_NE(missing->getErrorText().toStdString().find("does not exist"), std::string::npos);
}
