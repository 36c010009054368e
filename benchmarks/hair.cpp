// A million strands of hair, from their guide points to the first picture, against the same curves handed straight to
// Embree and built there.

#include "benchmarks/budget.h"
#include "benchmarks/session.h"
#include "tests/support/engine/shapes.h"

#include <embree3/rtcore.h>
#include <engine/camera.h>
#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/hair.h>
#include <engine/hairmtl.h>
#include <engine/library.h>
#include <engine/logger.h>
#include <engine/scene.h>
#include <engine/settings.h>

namespace Bench {

namespace {

using namespace Tamrix;

/// A square of strands, each of a few points, that stand up from the ground and curl a little.
constexpr int SIDE = 1000;
constexpr int POINTS_PER_STRAND = 4;
constexpr float SPACING = 0.002f;
constexpr float LENGTH = 0.05f;
constexpr float WIDTH = 0.0005f;

HairData::GuidePoint getGuidePoint(const int strand, const int point) {
    const float along = float(point) / float(POINTS_PER_STRAND - 1);
    const float x = (float(strand % SIDE) - SIDE / 2.f) * SPACING;
    const float y = (float(strand / SIDE) - SIDE / 2.f) * SPACING;
    const float curl = 0.3f * LENGTH * along * along;
    return {{},
            Pos(x + curl * std::sin(float(strand)), y + curl * std::cos(float(strand)), LENGTH * along),
            WIDTH * (1.f - 0.5f * along)};
}

struct Fur {
    Session session{16, 16};
    SharedPtr<MemorySettings> settings = makeShared<MemorySettings>();
    SharedPtr<ICore> core = Library::createCore(u"Hair", settings, makeShared<DiscardingLogger>());
    /// What the floor is given: the control points that our strands are made of, and each segment's first.
    std::vector<Pos> controlPoints;
    std::vector<unsigned> segmentStarts;

    Fur() {
        settings->set(Prop::PASS_LIMIT, 1);
        core->getFrameBuffer().setSize(Pixel(16, 16));
    }

    double renderStrands() {
        IScene& scene = core->getScene();
        scene.clear();
        const double seconds = secondsOf([&] {
            IGeometryGroup& group = scene.getGeometryGroup(0);
            HairData strand;
            strand.groupIndex = 0;
            Stack<HairData::GuidePoint> points;
            points.resize(POINTS_PER_STRAND);
            for (int index = 0; index < SIDE * SIDE; ++index) {
                for (int point = 0; point < POINTS_PER_STRAND; ++point) {
                    points[point] = getGuidePoint(index, point);
                }
                strand.strandId = index;
                strand.setFromGuidePoints(points, group);
                group.addPrimitive(strand);
            }
            IInstance& instance = group.addInstance({}, nullptr, nullptr);
            instance.addMaterialSet({.material = HairMtlData().createMaterial()});
            CameraData camera;
            camera.createOrtho(Testing::lookAt(Pos(0.f, 0.f, 10.f), Pos::ZERO, Dir::UNIT_Y), 2.2f);
            core->beginRender();
            scene.setCamera(camera);
            core->render();
            core->endRender();
        });
        if (controlPoints.empty()) {
            const IGeometryGroup& group = scene.getGeometryGroup(0);
            const Stack<Pos>& built = group.getPositions(0);
            controlPoints.assign(built.begin(), built.end());
            for (const HairData& strand : group.getStrands()) {
                for (int segment = 0; segment < strand.segmentCount; ++segment) {
                    segmentStarts.push_back(unsigned(strand.firstControlPoint + 3 * segment));
                }
            }
        }
        return seconds;
    }

    double buildInEmbree() const {
        const RTCDevice device = rtcNewDevice(nullptr);
        const RTCScene scene = rtcNewScene(device);
        const double seconds = secondsOf([&] {
            const RTCGeometry curves = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_ROUND_BEZIER_CURVE);
            rtcSetSharedGeometryBuffer(curves, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT4, controlPoints.data(), 0,
                                       sizeof(Pos), controlPoints.size());
            rtcSetSharedGeometryBuffer(curves, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT, segmentStarts.data(), 0,
                                       sizeof(unsigned), segmentStarts.size());
            rtcCommitGeometry(curves);
            rtcAttachGeometry(scene, curves);
            rtcReleaseGeometry(curves);
            rtcCommitScene(scene);
        });
        rtcReleaseScene(scene);
        rtcReleaseDevice(device);
        return seconds;
    }
};

const Registered
    BUDGET({"a million strands of hair: first picture against Embree's build", 3.,
            [] {
                const auto fur = std::make_shared<Fur>();
                fur->renderStrands();
                return Trials{[fur] { return fur->renderStrands(); }, [fur] { return fur->buildInEmbree(); }};
            },
            3});

} // namespace

} // namespace Bench
