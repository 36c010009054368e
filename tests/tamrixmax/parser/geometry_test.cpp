#include "tests/tamrixmax/parser/parsertest.h"

using namespace Tamrix;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// Particle n is a triangle that rises by n units a tick.
class Particles final : public MadeObject<ParticleObject> {
public:
    Particles()
        : MadeObject([](Mesh& mesh, TimeValue) {
              addTriangle(mesh).setMatID(1);
              addTriangle(mesh).setMatID(2);
          }) {}

    Point3 ParticleVelocity(TimeValue, const int particle) override { return {0.f, 0.f, float(particle)}; }
    TimeValue ParticleAge(TimeValue, const int particle) override { return 10 * particle; }
    TimeValue ParticleLife(TimeValue, int) override { return 500; }
};

class Geometry : public ParserTest {
protected:
    Mesh& newMesh() {
        auto* object = new TriObject;
        ip->CreateObjectNode(object, u"Mesh");
        return object->mesh;
    }

    /// The shutter is open from the frame's time for a whole frame, 160 ticks.
    void blurOverOneFrame() {
        settings().set(Prop::MB_USE_GEOMETRY, true);
        settings().set(Prop::MB_SEGMENTS_GEOMETRY, 2);
        settings().set(Prop::MB_FRAME_OFFSET, 1.f);
        settings().set(Prop::SHUTTER_SPEED, 30.f);
    }

    MapCoord coordOf(const int triangle, const int corner, const int channel) const {
        const IGeometryGroup& group = onlyGroup();
        return group
            .getMapCoords()[group.getMapIndices()[group.getTriangles()[triangle].mapIndexBases[corner] + channel]];
    }
};

TEST_F(Geometry, HiddenAndCollapsedFacesAreLeftOut) {
    Mesh& mesh = newMesh();
    addTriangle(mesh).SetHide(true);
    addTriangle(mesh).setVerts(0, 0, 1);
    addTriangle(mesh).setVerts(0, 1, 0);
    addTriangle(mesh).setVerts(0, 1, 1);
    Face& face = addTriangle(mesh);
    face.setMatID(7);
    face.setEdgeVisFlags(true, false, false);
    const auto faceIndices = [&] {
        std::vector<int> indices;
        std::ranges::transform(onlyGroup().getTriangles(), std::back_inserter(indices), &TriangleData::faceIndex);
        return indices;
    };

    parse();
    ASSERT_THAT(faceIndices(), ElementsAre(3, 4));
    const TriangleData& triangle = onlyGroup().getTriangles()[1];
    EXPECT_EQ(triangle.materialSlot, 7);
    EXPECT_THAT(triangle.edgeVisible, ElementsAre(false, false, true));
    EXPECT_FALSE(mesh.GetSpecifiedNormals()) << "The host's mesh was changed";

    params.renderHidden = true;
    parse();
    EXPECT_THAT(faceIndices(), ElementsAre(0, 3, 4));
}

TEST_F(Geometry, AMeshWithNothingToShowLeavesNoGroup) {
    newMesh();
    addTriangle(newMesh()).SetHide(true);
    parse();
    EXPECT_EQ(groups().size(), 0);
}

TEST_F(Geometry, MappingNeverPointsOutsideItsArrays) {
    Mesh& mesh = newMesh();
    addTriangle(mesh);
    parse();
    EXPECT_THAT(onlyGroup().getTriangles()[0].mapIndexBases, ElementsAre(0, 0, 0));
    EXPECT_THAT(coordOf(0, 2, 0), FieldsAre(0.f, 0.f, 0.f));

    mesh.setNumMapVerts(2, 3);
    mesh.setMapVert(2, 0, {0.25f, 0.5f, 1.f});
    mesh.setMapVert(2, 1, {NAN, 1.f, 1.f});
    mesh.setMapVert(2, 2, {3.f, 3.f, 3.f});
    mesh.mapFaces(2)[0].setTVerts(0, 1, 0xFFFFFFFF);
    parse();
    EXPECT_EQ(onlyGroup().getMapChannelCount(), 3);
    EXPECT_THAT(coordOf(0, 0, 1), FieldsAre(0.f, 0.f, 0.f));
    EXPECT_THAT(coordOf(0, 0, 2), FieldsAre(0.25f, 0.5f, 1.f));
    EXPECT_THAT(coordOf(0, 1, 2), FieldsAre(0.f, 0.f, 0.f));
    EXPECT_THAT(coordOf(0, 2, 2), FieldsAre(3.f, 3.f, 3.f));
}

TEST_F(Geometry, ALargeMeshKeepsTheOrderOfItsFacesAndTheirMapping) {
    // Enough faces that they are converted on several workers: a strip of triangles, every seventh hidden, each with a
    // mapping coordinate of its own in channel 2.
    constexpr int FACE_COUNT = 100000;
    Mesh& mesh = newMesh();
    mesh.setNumVerts(FACE_COUNT + 2);
    for (int vertex = 0; vertex < FACE_COUNT + 2; ++vertex) {
        mesh.setVert(vertex, float(vertex / 2), float(vertex % 2), 0.f);
    }
    mesh.setNumFaces(FACE_COUNT);
    mesh.setNumMapVerts(2, FACE_COUNT);
    for (int face = 0; face < FACE_COUNT; ++face) {
        const DWORD first = DWORD(face);
        mesh.faces[face].setVerts(first, first + 2 - face % 2, first + 1 + face % 2);
        mesh.faces[face].setSmGroup(1);
        mesh.faces[face].SetHide(face % 7 == 3);
        mesh.setMapVert(2, face, {float(face), 0.f, 0.f});
        mesh.mapFaces(2)[face].setTVerts(face, face, face);
    }

    parse();
    const ArrayView<const TriangleData> triangles = onlyGroup().getTriangles();
    ASSERT_EQ(triangles.size(), FACE_COUNT - FACE_COUNT / 7 - (FACE_COUNT % 7 > 3));
    for (int place = 0, face = 0; place < triangles.size(); ++place, ++face) {
        face += face % 7 == 3;
        ASSERT_EQ(triangles[place].faceIndex, face) << place;
        ASSERT_EQ(coordOf(place, 1, 2).u, float(face)) << place;
        ASSERT_GT(onlyGroup().getNormals(0)[triangles[place].normals[2]].decode().z, 0.99f) << place;
    }
}

TEST_F(Geometry, ExplicitNormalsAreKeptAndTheOthersComputed) {
    Mesh& mesh = newMesh();
    addTriangle(mesh);
    mesh.SpecifyNormals();
    mesh.GetSpecifiedNormals()->SetNormal(0, 1, {0.f, 0.6f, -0.8f});
    parse();
    const auto normalAt = [&](const int corner) {
        return onlyGroup().getNormals(0)[onlyGroup().getTriangles()[0].normals[corner]].decode();
    };
    EXPECT_LT(length(normalAt(0) - Dir::UNIT_Z), 1e-5f);
    EXPECT_LT(length(normalAt(1) - Dir(0.f, 0.6f, -0.8f)), 1e-5f);
}

TEST_F(Geometry, FacesAreDisplacedByTheSlotOfTheirWrappedId) {
    Mesh& mesh = newMesh();
    addTriangle(mesh).setMatID(2);
    addTriangle(mesh).setMatID(3);
    parse(R"(
        m = Multimaterial numsubs:2; m[2] = Standardmaterial displacementMap:(Checker()) displacementMapAmount:50
        (getNodeByName "Mesh").material = m)");
    EXPECT_FALSE(onlyGroup().getDisplacement(0));
    ASSERT_TRUE(onlyGroup().getDisplacement(1));
    EXPECT_FLOAT_EQ(onlyGroup().getDisplacement(1)->maximum, 0.5f);

    ip->SetRendDisplacement(FALSE);
    parse();
    EXPECT_FALSE(onlyGroup().getDisplacement(1));
}

TEST_F(Geometry, ADeformingMeshBlurs) {
    // The view is 64 units wide, and the sheet grows from a quarter of that to three quarters.
    script(R"(
        sheet = Plane length:200 width:16; animate on at time 1 sheet.width = 48
        Plane pos:[0,0,500]
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90 targetDistance:32 orthoProjection:true))");
    settings().set(Prop::PASS_LIMIT, 32);
    const auto coverage = [](const Picture& picture, const int x) {
        float sum = 0.f;
        for (int y = 0; y < 32; ++y) {
            sum += picture.at(x, y).a + picture.at(31 - x, y).a;
        }
        return sum / 64.f;
    };
    EXPECT_NEAR(coverage(render(), 23), 0.f, 0.01f);

    blurOverOneFrame();
    const Picture picture = render();
    EXPECT_EQ(groups()[0]->getSegmentCount(), 2);
    EXPECT_EQ(groups()[1]->getSegmentCount(), 0);
    EXPECT_NEAR(coverage(picture, 16), 1.f, 0.01f);
    // The edge passes 15 units from the middle after 7/16 of the shutter.
    EXPECT_NEAR(coverage(picture, 23), 9.f / 16.f, 0.03f);
    EXPECT_NEAR(coverage(picture, 30), 0.f, 0.01f);
}

TEST_F(Geometry, ChangingTopologyIsReportedAndRenderedSharp) {
    const auto grow = [](Mesh& mesh, const TimeValue t) {
        addTriangle(mesh, float(t));
        if (t > 100) {
            addTriangle(mesh);
        }
    };
    ip->CreateObjectNode(new MadeObject(grow), u"Foam");
    blurOverOneFrame();
    parse();
    EXPECT_EQ(onlyGroup().getSegmentCount(), 0);
    EXPECT_EQ(onlyGroup().getPrimitiveCount(), 1);
    EXPECT_EQ(onlyGroup().getPositions(0)[0].z, 0.f);
    EXPECT_THAT(reports(), ElementsAre(isError(29, "without the motion blur.\nOffending object: Foam")));
}

TEST_F(Geometry, ParticlesMoveByTheirVelocitiesAndKnowTheirAge) {
    ip->CreateObjectNode(new Particles);
    blurOverOneFrame();
    parse();
    ASSERT_EQ(onlyGroup().getSegmentCount(), 2);
    EXPECT_EQ(onlyGroup().getPositions(1)[0].z, 80.f);
    EXPECT_EQ(onlyGroup().getPositions(2)[5].z, 320.f);
    const auto& data = static_cast<const MaxInstanceData&>(*onlyGroup().getInstance(0).getInstanceData());
    EXPECT_THAT(data.getParticle(1), FieldsAre(2, 20, 500));
    EXPECT_THAT(reports(), IsEmpty());
}

} // namespace
} // namespace Testing
