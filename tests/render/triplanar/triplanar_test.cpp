#include "tests/support/render/rendertest.h"

#include <host/interface.h>
#include <host/mesh.h>
#include <host/triobject.h>

using namespace Tamrix;

namespace Testing {
namespace {

class TriplanarRender : public RenderTest {
protected:
    /// A square of side 100 facing up, whose mesh has no texture coordinates at all.
    void makeSquareWithoutUvs() {
        TriObject* const object = CreateNewTriObject();
        Mesh& mesh = object->mesh;
        mesh.setNumVerts(4);
        const Point3 corners[] = {{-50.f, -50.f, 0.f}, {50.f, -50.f, 0.f}, {50.f, 50.f, 0.f}, {-50.f, 50.f, 0.f}};
        for (int i = 0; i < 4; ++i) {
            mesh.setVert(i, corners[i]);
        }
        mesh.setNumFaces(2);
        mesh.faces[0].setVerts(0, 1, 2);
        mesh.faces[1].setVerts(2, 3, 0);
        ASSERT_EQ(mesh.getNumTVerts(), 0);
        ip->CreateObjectNode(object, u"Cube");
    }
};

TEST_F(TriplanarRender, ASquareWithoutUvsShowsTheProjectionWhichFollowsItsReferenceNode) {
    makeSquareWithoutUvs();
    // Seen from above, its four quarters are a checker's four squares.
    script(R"(helper = Dummy name:"Helper"
        t = TamrixTriplanar texmapX:(Checker()) space:2 referenceNode:helper
        (getNodeByName "Cube").material = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:t
        viewport.setCamera (Freecamera pos:[0,0,300] fov:60))");
    request.width = request.height = 64;
    // Points on its quarters at x = +-25, y = +-25.
    const auto quarters = [](const Picture& picture) {
        return std::array{picture.at(36, 36).g, picture.at(27, 36).g, picture.at(27, 27).g, picture.at(36, 27).g};
    };
    const auto before = quarters(render());
    EXPECT_NEAR(before[0], before[2], 0.05f);
    EXPECT_NEAR(before[1], before[3], 0.05f);
    EXPECT_GT(std::abs(before[0] - before[1]), 0.9f) << "both of the checker's colours show";

    // Moving the node by half a repeat moves the squares along.
    const auto moved = quarters(render("helper.pos = [50, 0, 0]"));
    EXPECT_NEAR(moved[0], before[1], 0.05f);
    EXPECT_NEAR(moved[1], before[0], 0.05f);
}

} // namespace
} // namespace Testing
