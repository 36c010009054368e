#include "tamrixlib/hashes/fasthash.h"
#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxutils/framework/maphash.h"
#include "tests/support/common/failure.h"
#include "tests/support/engine/enginetest.h"

#include <mutex>
#include <set>

namespace Testing {
namespace {

using Tamrix::getMapRandomizerHash;
using Mode = Tamrix::MapRandomizer::Mode;

/// Face 7 with material 3 of no node. It knows nothing else, but may hold the engine's context.
class FaceContext final : public ShadeContext {
public:
    explicit FaceContext(Tamrix::IShadeContext* const engine = nullptr) : engine(engine) { mtlNum = 3; }

    int FaceNumber() override { return 7; }
    INT_PTR Execute(const int command, ULONG_PTR, ULONG_PTR, ULONG_PTR) override {
        return command == Tamrix::EXECUTE_GET_ISHADECONTEXT ? reinterpret_cast<INT_PTR>(engine) : 0;
    }

    BOOL InMtlEditor() override { return FALSE; }
    int ProjType() override { return 0; }
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override { return 0; }
    Point3 Normal() override { return {}; }
    Point3 GNormal() override { return {}; }
    Point3 V() override { return {}; }
    void SetView(Point3) override {}
    Point3 ReflectVector() override { return {}; }
    Point3 RefractVector(float) override { return {}; }
    Point3 CamPos() override { return {}; }
    Point3 P() override { return {}; }
    Point3 DP() override { return {}; }
    Point3 PObj() override { return {}; }
    Point3 DPObj() override { return {}; }
    Box3 ObjectBox() override { return {}; }
    Point3 PObjRelBox() override { return {}; }
    Point3 DPObjRelBox() override { return {}; }
    void ScreenUV(Point2&, Point2&) override {}
    IPoint2 ScreenCoord() override { return {}; }
    Point3 UVW(int) override { return {}; }
    Point3 DUVW(int) override { return {}; }
    void DPdUVW(Point3[3], int) override {}
    void GetBGColor(Color&, Color&, BOOL) override {}
    Point3 PointTo(const Point3&, RefFrame) override { return {}; }
    Point3 PointFrom(const Point3&, RefFrame) override { return {}; }
    Point3 VectorTo(const Point3&, RefFrame) override { return {}; }
    Point3 VectorFrom(const Point3&, RefFrame) override { return {}; }

private:
    Tamrix::IShadeContext* engine;
};

TEST(MapHash, WithoutTheEngineComesFromTheHostsContext) {
    constexpr std::uint64_t SEED = 0x100;
    const auto hashed = [](const std::uint64_t value) { return Tamrix::Utils::hash(&value, sizeof(value)); };
    const std::pair<Mode, std::uint64_t> cases[] = {
        {Mode::PRIMITIVE, hashed(0x107)},    {Mode::MATERIAL, 0x103},
        {Mode::INSTANCE, hashed(~SEED)},     {Mode::MATERIAL_ID, 3},
        {Mode::MATERIAL_GBUFFER_ID, 3},      {Mode::OBJECT_GBUFFER_ID, 7},
        {Mode::MESH_ELEMENT, hashed(~SEED)},
    };
    FaceContext context;
    for (const auto& [mode, expected] : cases) {
        EXPECT_EQ(getMapRandomizerHash({mode, SEED}, context), expected) << "mode " << int(mode);
    }
    EXPECT_THAT(failureOf([&] { getMapRandomizerHash({Mode(7), 0}, context); }), testing::StartsWith("STOP@"));
}

class RenderedMapHash : public EngineTest {};

TEST_F(RenderedMapHash, TellsTheScenesPartsApart) {
    // Two instances of a mesh that consists of two separate quads.
    Tamrix::IGeometryGroup& group = scene.getGeometryGroup(-1);
    for (const float left : {-0.9f, 0.1f}) {
        const int first = group.getPositions(0).size();
        for (const auto& [x, y] : {std::pair(0.f, -0.4f), {0.8f, -0.4f}, {0.8f, 0.4f}, {0.f, 0.4f}}) {
            group.getPositions(0).push(Tamrix::Pos(left + x, y, 0.f));
        }
        for (const int corner : {1, 2}) {
            Tamrix::TriangleData triangle;
            triangle.vertices = {first, first + corner, first + corner + 1};
            triangle.materialId = 5;
            group.addPrimitive(triangle);
        }
    }

    std::mutex mutex;
    std::map<Mode, std::set<std::uint64_t>> seen;
    const auto recorder = functionMap([&](Tamrix::IShadeContext& engineContext) {
        FaceContext context(&engineContext);
        const std::scoped_lock lock(mutex);
        for (const Mode mode :
             {Mode::PRIMITIVE, Mode::MATERIAL, Mode::INSTANCE, Mode::MATERIAL_ID, Mode::MESH_ELEMENT}) {
            seen[mode].insert({getMapRandomizerHash({mode, 1}, context), getMapRandomizerHash({mode, 2}, context)});
        }
        return Tamrix::Rgb::BLACK;
    });
    for (const float y : {-1.f, 1.f}) {
        addInstance(group, diffuseMtl({Tamrix::Rgb::BLACK, recorder}), placed({0.f, y, 0.f}, 2.f));
    }
    render();

    constexpr unsigned SEEDS = 2;
    EXPECT_EQ(seen[Mode::PRIMITIVE].size(), 8 * SEEDS);
    EXPECT_EQ(seen[Mode::MESH_ELEMENT].size(), 4 * SEEDS);
    EXPECT_EQ(seen[Mode::INSTANCE].size(), 2 * SEEDS);
    EXPECT_EQ(seen[Mode::MATERIAL].size(), SEEDS);
    EXPECT_THAT(seen[Mode::MATERIAL_ID], testing::ElementsAre(5u));
}

} // namespace
} // namespace Testing
