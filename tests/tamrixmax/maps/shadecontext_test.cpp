#include "tamrixlib/common/exception.h"
#include "tamrixlib/hashes/fasthash.h"
#include "tamrixmax/maxapi/environmentshadecontext.h"
#include "tamrixmax/maxapi/surfaceshadecontext.h"
#include "tests/tamrixmax/maps/maptest.h"

#include <host/node.h>

using namespace Tamrix;

namespace Testing {
namespace {

using InstanceData = MapTest;
using ShadeContexts = MapTest;

TEST_F(InstanceData, ReadsTheNumericUserProperties) {
    INode* box = createNode(u"Box");
    box->SetUserPropBuffer(u"Roughness = 0.5\r\ntint=1,0,2\n\npair = 3 4\nname = abc\nno sign\na = 1\n A = 2");
    const MaxInstanceData data = instanceOf(box);

    const std::pair<String, Rgb> expected[] = {
        {u"roughness", Rgb(0.5f)}, {u"tint", {1.f, 0.f, 2.f}}, {u"pair", Rgb(3.f)}, {u"a", Rgb(2.f)}};
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(data.findUserProperty(key)) << key;
        EXPECT_TRUE(isNear(*data.findUserProperty(key), value, 0.f)) << key;
    }
    for (const String key : {u"name", u"no sign", u"zzz", u""}) {
        EXPECT_FALSE(data.findUserProperty(key)) << key;
    }
}

TEST_F(InstanceData, HashFollowsTheNameTheIndexAndTheSource) {
    INode* box = createNode(u"Box");
    INode* other = createNode(u"Box");
    const std::uint64_t plain = instanceOf(box).hash;
    EXPECT_THAT((std::set{plain, instanceOf(other).hash, instanceOf(box, 0).hash, instanceOf(box, 0, other).hash}),
                testing::SizeIs(4));
    other->SetName(box->GetName());
    EXPECT_EQ(instanceOf(other).hash, plain);
}

TEST_F(InstanceData, HashOfANameIsTheSameWhateverNameWasHashedBefore) {
    const std::u16string longName(100, u'x');
    std::u16string changedEarly = longName;
    changedEarly[10] = u'y';
    const std::u16string names[] = {u"Plane001", u"Plane002",     u"Plane0021", u"Plane00", u"Q",        u"Plane001",
                                    longName,    longName + u"z", changedEarly, longName,   u"Plane001", u"Box"};
    const std::int64_t notACopy = MaxInstanceData::NOT_A_COPY;
    for (const std::u16string& name : names) {
        INode* node = createNode(u"Box");
        node->SetName(name.c_str());
        const std::uint64_t expected =
            Utils::hash(name.data(), name.size() * sizeof(char16_t)) ^ Utils::hash(&notACopy, sizeof(notACopy));
        EXPECT_EQ(instanceOf(node).hash, expected) << String(name.c_str());
    }
}

TEST_F(ShadeContexts, TellOfTheInstanceOrOfItsAbsence) {
    const auto query = [](ShadeContext& context) {
        Point3 color(9.f, 9.f, 9.f);
        int index = 9;
        int face = 9;
        const INT_PTR kind = context.Execute(0x568151AE, ULONG_PTR(&color), ULONG_PTR(&index), ULONG_PTR(&face));
        return std::tuple(int(kind), color, index, face);
    };
    point.primitive = 4;
    point.materialIndex = 3;
    SurfaceShadeContext bare(point, nullptr, params);
    EXPECT_EQ(bare.Node(), ip->GetRootNode());
    EXPECT_EQ(bare.GetEvalObject(), nullptr);
    EXPECT_EQ(bare.mtlNum, 3);
    EXPECT_EQ(query(bare), std::tuple(2, Point3(), -1, -1));
    EXPECT_EQ(getEngineContext(bare), &point);

    INode* model = createNode(u"Box");
    INode* instancer = createNode(u"Sphere");
    MaxInstanceData copy = instanceOf(model, 12, instancer);
    copy.particle.index = 5;
    point.instance = &copy;
    SurfaceShadeContext context(point, nullptr, params);
    EXPECT_EQ(context.Node(), instancer);
    EXPECT_EQ(context.GetEvalObject(), model->GetObjectRef());
    EXPECT_EQ(context.mtlNum, 5);
    EXPECT_EQ(query(context), std::tuple(1, Point3(0.1f, 0.2f, 0.3f), 12, 4));
    EXPECT_EQ(context.Execute(int(0x983672DC)), 1);
}

TEST_F(ShadeContexts, CacheSevenValuesAndKeepColoursApartFromNumbers) {
    MapEvalCache cache;
    SurfaceShadeContext context(point, &cache, params);
    Texmap* map = foreignMap({});
    context.PutCache(map, 0.5f);
    context.PutCache(map, AColor(1.f, 2.f, 3.f, 4.f));
    for (int i = 2; i < MapEvalCache::CAPACITY; ++i) {
        context.PutCache(foreignMap({}), 0.f);
    }
    Texmap* late = foreignMap({});
    context.PutCache(late, 1.f);

    float number = 0.f;
    AColor color;
    EXPECT_FALSE(context.GetCache(late, number));
    EXPECT_TRUE(context.GetCache(map, color));
    EXPECT_EQ(color, AColor(1.f, 2.f, 3.f, 4.f));
    context.TossCache(map);
    EXPECT_FALSE(context.GetCache(map, color));
    EXPECT_TRUE(context.GetCache(map, number));
    EXPECT_EQ(number, 0.5f);
    context.TossCache(map);
    EXPECT_FALSE(context.GetCache(map, number));
}

TEST_F(ShadeContexts, BendRaysBySnellsLawAndMirrorBeyondTheCriticalAngle) {
    point.ray.direction = {0.8f, 0.f, -0.6f};
    SurfaceShadeContext context(point, nullptr, params);
    EXPECT_THAT(context.ReflectVector(), isNear(Point3(0.8f, 0.f, 0.6f)));
    EXPECT_THAT(context.RefractVector(4.f / 3.f), isNear(Point3(0.6f, 0.f, -0.8f)));
    EXPECT_THAT(context.RefractVector(0.75f), isNear(Point3(0.8f, 0.f, 0.6f)));
}

TEST_F(ShadeContexts, ConvertBetweenFrames) {
    point.objectToWorld = AffineTm::translation({1.f, 0.f, 0.f}) * AffineTm::scale(Dir(2.f));
    point.position = {5.f, 0.f, 0.f};
    SurfaceShadeContext context(point, nullptr, params);
    EXPECT_THAT(context.PObj(), isNear(Point3(2.f, 0.f, 0.f)));
    EXPECT_THAT(context.PointFrom({2.f, 0.f, 0.f}, REF_OBJECT), isNear(context.P()));
    EXPECT_THAT(context.VectorTo({2.f, 0.f, 0.f}, REF_OBJECT), isNear(Point3(1.f, 0.f, 0.f)));
    EXPECT_THAT(context.PointTo({0.f, 3.f, 6.f}, REF_CAMERA), isNear(Point3(0.f, 0.f, 5.f)));
    EXPECT_THROW(context.VectorFrom({}, RefFrame(3)), Exception);

    EXPECT_EQ(context.UVW(3).z, 3.f);
    params.inMtlEdit = true;
    EXPECT_EQ(context.UVW(3).z, 1.f);
    EXPECT_EQ(context.UVW(0).z, 0.f);
}

TEST_F(ShadeContexts, PlaceACropInTheFullFrameAndDoNotFilterAcrossTheBorder) {
    Point2 uv;
    Point2 duv;
    point.imagePosition = {1.f, 50.f};
    EnvironmentShadeContext environment(point, nullptr, params);
    environment.ScreenUV(uv, duv);
    EXPECT_EQ(duv, Point2(0.f, 0.01f));
    EXPECT_EQ(environment.ScreenCoord(), IPoint2(1, 49));

    params.renderType = RENDTYPE_REGIONCROP;
    params.fullSize = {400, 300};
    params.region = {.x0 = 100, .x1 = 300, .y0 = 50, .y1 = 250};
    point.imagePosition = Vector2::ZERO;
    SurfaceShadeContext(point, nullptr, params).ScreenUV(uv, duv);
    EXPECT_THAT(Point3(uv.x, uv.y, 0.f), isNear(Point3(0.25f, 0.1667f, 0.f)));
    EXPECT_THAT(environment.UVW(1), isNear(Point3(0.25f, 0.1667f, 0.f)));
}

} // namespace
} // namespace Testing
