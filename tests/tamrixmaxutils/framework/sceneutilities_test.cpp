#include "tamrixmaxutils/scene/materialtree.h"
#include "tamrixmaxutils/scene/meshsampling.h"
#include "tamrixmaxutils/scene/objectnodes.h"
#include "tamrixmaxutils/scene/spheremesh.h"
#include "tamrixmaxutils/viewport/drawing.h"
#include "tests/tamrixmaxutils/framework/frameworktest.h"

#include <host/material.h>
#include <host/modifier.h>
#include <host/paramblock.h>
#include <windows/gdi.h>

namespace Testing {
namespace {

using namespace Tamrix::Utils;
using testing::ElementsAre;

TEST(SphereMesh, IsClosedAndFacesOutwards) {
    for (const auto& [segments, rings] : {std::pair(20, 10), {5, 1}}) {
        Mesh mesh;
        createSphereMesh(mesh, 2.f, segments, rings);
        EXPECT_EQ(mesh.getNumVerts(), segments * rings + 2);
        EXPECT_EQ(mesh.getNumTVerts(), segments * (rings + 2) + 2);
        ASSERT_EQ(mesh.getNumFaces(), 2 * segments * rings);
        EXPECT_THAT(mesh.verts, testing::Each(testing::Property(&Point3::Length, testing::FloatEq(2.f))));

        Point3 areaSum;
        for (const Face& face : mesh.faces) {
            const Point3 corner = mesh.verts[face.v[0]];
            const Point3 area = CrossProd(mesh.verts[face.v[1]] - corner, mesh.verts[face.v[2]] - corner);
            areaSum += area;
            EXPECT_GT(DotProd(area, corner), 0.f);
            EXPECT_EQ(face.getSmGroup(), 1u);
            EXPECT_EQ(face.getMatID(), 0);
        }
        EXPECT_THAT(areaSum, isNear(Point3()));
        EXPECT_EQ(int(mesh.getVisibleEdges().size()), segments * (2 * rings + 1));
    }
}

TEST(SphereMesh, HasItsMappingAndMaterialIdsInOrder) {
    Mesh mesh;
    createSphereMesh(mesh, 1.f, 4, 3, 3);
    EXPECT_THAT(mesh.mapVerts(1)[3], isNear(Point3(0.25f, 0.75f, 0.25f)));
    EXPECT_THAT(mesh.mapVerts(1)[15], isNear(Point3(0.25f, 1.f, 0.25f)));
    EXPECT_THAT(mesh.mapFaces(1)[19].t, ElementsAre(19, 12, 11));
    EXPECT_THAT(mesh.mapFaces(1)[22].t, ElementsAre(14, 5, 2));
    EXPECT_THAT(mesh.faces[23].v, ElementsAre(1, 10, 13));
    for (const auto& [face, id] : {std::pair(0, 1), {1, 1}, {2, 2}, {4, 0}}) {
        EXPECT_EQ(mesh.faces[face].getMatID(), id);
    }
}

TEST(MeshSampling, SpreadsPointsByAreaAndRepeatsItself) {
    // At height 1, a triangle three times the size of that at height 0.
    Mesh mesh;
    EXPECT_TRUE(sampleMeshSurface(mesh, 10).isEmpty());
    mesh.verts = {{0, 0, 0}, {1, 0, 0}, {0, 3, 0}, {0, 0, 1}, {3, 0, 1}, {0, 3, 1}};
    mesh.setNumFaces(2);
    mesh.faces[0].setVerts(0, 1, 2);
    mesh.faces[1].setVerts(3, 4, 5);

    const Tamrix::Stack<Tamrix::Pos> points = sampleMeshSurface(mesh, 20000);
    Point3 mean;
    for (const Tamrix::Pos& point : points) {
        mean += Point3(point.x, point.y, point.z) / 20000.f;
    }
    EXPECT_THAT(mean, isNear(Point3(1.f / 3.f, 1.f, 0.f) * 0.25f + Point3(1.f, 1.f, 1.f) * 0.75f, 0.02f));
    EXPECT_TRUE(points == sampleMeshSurface(mesh, 20000));

    mesh.faces[0].setVerts(0, 0, 0);
    mesh.faces[1].setVerts(4, 4, 4);
    EXPECT_TRUE(sampleMeshSurface(mesh, 1).front() == Tamrix::Pos(3.f, 0.f, 1.f));
}

TEST(TintDib, ScalesShiftsAndClampsTheColorsOnly) {
    struct {
        BITMAPINFOHEADER header{};
        BYTE pixels[8] = {10, 101, 200, 7, 255, 0, 0, 9};
    } dib;
    dib.header.biWidth = 2;
    dib.header.biHeight = 1;
    tintDib({0.f, 0.2f, -0.5f}, {2.f, 0.5f, 1.f}, reinterpret_cast<BITMAPINFO*>(&dib));
    EXPECT_THAT(dib.pixels, ElementsAre(0, 101, 255, 7, 127, 51, 0, 9));
}

class SceneUtilities : public FrameworkTest {
protected:
    template <class T>
    T& createNamed(const MCHAR* const className) {
        return create<T>(*ClassDirectory::GetInstance().FindClass(className));
    }
};

TEST_F(SceneUtilities, NodesAreFoundBelowStacksAndThroughXRefsButRootsAreSkipped) {
    INode* const plain = createNode(u"Box");
    Object* const box = plain->GetObjectRef();
    createNode(u"Box");
    INode* const stacked = ip->CreateObjectNode(CreateDerivedObject(box));
    INode* const proxied = ip->CreateObjectNode(CreateXRefObject(box));
    INode* const external = ip->CreateObjectNode(box);
    ip->GetRootNode()->AddNewXRefFile(u"street.max")->AttachChild(external);

    EXPECT_THAT(findNodesWithObject(box), ElementsAre(plain, stacked, proxied, external));
    EXPECT_TRUE(findNodesWithObject(nullptr).isEmpty());
}

TEST_F(SceneUtilities, OnlyTheChosenNodePropertiesAreCopied) {
    INode* const from = createNode(u"Box", {1.f, 2.f, 3.f});
    INode* const to = createNode(u"Box");
    from->SetMtl(&createNamed<Mtl>(u"Standardmaterial"));
    from->SetObjOffsetPos({0.f, 0.f, 4.f});
    from->SetCastShadows(FALSE);
    from->SetWireColor(0x123456);

    copyNodeProperties(from, to, Tamrix::NodeProperty::TRANSFORM);
    EXPECT_THAT(to->GetObjectTM(0), isNear(TransMatrix({1.f, 2.f, 7.f})));
    EXPECT_EQ(to->GetMtl(), nullptr);

    copyNodeProperties(from, to, Tamrix::ALL_NODE_PROPERTIES);
    EXPECT_EQ(to->GetMtl(), from->GetMtl());
    EXPECT_FALSE(to->CastShadows());
    EXPECT_EQ(to->GetWireColor(), 0x123456u);
}

TEST_F(SceneUtilities, AMapThatMaterialsShareIsVisitedOnce) {
    auto& multi = createNamed<Mtl>(u"Multimaterial");
    auto& checker = createNamed<Texmap>(u"Checker");
    auto& inner = createNamed<Texmap>(u"Checker");
    checker.SetSubTexmap(0, &inner);
    for (const int slot : {0, 1}) {
        auto& material = createNamed<Mtl>(u"Standardmaterial");
        material.SetSubTexmap(0, &checker);
        multi.SetSubMtl(slot, &material);
    }

    std::vector<Texmap*> visited;
    EXPECT_TRUE(forEachMtlBase(&multi, [&](Texmap* const map) {
        visited.push_back(map);
        return true;
    }));
    EXPECT_THAT(visited, ElementsAre(&checker, &inner));
    EXPECT_FALSE(forEachMtlBase(&multi, [](Texmap*) { return false; }));
}

TEST_F(SceneUtilities, AnUnknownParameterNameGivesAnIdWithoutAnIndex) {
    const IParamBlock2* const block = createNode(u"Box")->GetObjectRef()->GetParamBlock(0);
    EXPECT_EQ(block->GetParamDef(getParamIdByName(block, u"height")).int_name, MSTR(u"height"));
    EXPECT_EQ(block->IDtoIndex(getParamIdByName(block, u"colour")), -1);
}

} // namespace
} // namespace Testing
