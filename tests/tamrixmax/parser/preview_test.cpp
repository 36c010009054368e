#include "tests/tamrixmax/parser/parsertest.h"

#include <engine/geometry.h>
#include <engine/propertyids.h>
#include <engine/scene.h>
#include <host/node.h>

using namespace Tamrix;

namespace Testing {
namespace {

using PreviewScene = ParserTest;

TEST_F(PreviewScene, ItsSizeFollowsTheFirstSampleThatIsAMesh) {
    const std::pair<const char*, float> cases[] = {
        {"Box width:2 length:4 height:6", 6.f * 1.55f * 0.5f},
        {"Plane length:10 width:10 lengthsegs:1 widthsegs:1 pos:[0,0,3]", 0.f},
        {"Omnilight(); Box width:2 length:2 height:2", 2.f * 1.55f * 0.5f},
        {"Omnilight()", 100.f},
    };
    for (const auto& [scene, expected] : cases) {
        script(std::string("resetMaxFile(); ") + scene);
        EXPECT_NEAR(SceneParser::previewSceneSize(ip->GetRootNode()), expected, 1e-4f) << scene;
    }
    script("resetMaxFile(); s = Sphere radius:10 segs:8");
    int faces = 0;
    int vertices = 0;
    node(u"Sphere001").GetObjectRef()->PolygonCount(0, faces, vertices);
    EXPECT_NEAR(SceneParser::previewSceneSize(ip->GetRootNode()), faces == 840 ? 10.f : 20.f * 1.33f * 0.5f, 1e-3f);
}

TEST_F(PreviewScene, HandsTheEngineTheSamplesMaterialsAndItsLights) {
    script(R"(
        m = Multimaterial numsubs:3; m[1] = TamrixMtl name:"one"; m[2] = TamrixSkinMtl name:"two"
        m[3] = TamrixHairMtl name:"three"
        Box name:"Sample" width:2 length:2 height:2 material:m)");
    params.sceneRoot = &node(u"Sample");
    params.inMtlEdit = true;
    SceneParser::parseSingleObject(params, &core());

    const Stack<IGeometryGroup*> groups = engineScene().getGeometryGroups();
    ASSERT_EQ(groups.size(), 3);
    const IInstance& ball = groups[0]->getInstance(0);
    ASSERT_EQ(ball.getMaterialSetCount(), 3);
    const char16_t* names[] = {u"one", u"two", u"three"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<const BaseMtlData&>(ball.getMaterialSet(i).material->getRecord()).name, names[i]);
    }
    EXPECT_NEAR(ball.getTransform().value.getLinear().column(0).x, 2.f * 1.55f * 0.5f, 1e-4f);
    EXPECT_EQ(settings().getInt(Prop::RANDOM_SEED), -1);
}

} // namespace
} // namespace Testing
