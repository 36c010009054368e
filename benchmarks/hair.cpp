// A million strands of hair, from their guide points and from the hair objects of a scene to the first picture, against
// the same curves handed straight to Embree and built there.

#include "benchmarks/budget.h"
#include "benchmarks/ownprocess.h"
#include "benchmarks/session.h"
#include "tests/support/engine/shapes.h"

#include <algorithm>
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
#include <host/classdesc.h>
#include <host/interface.h>
#include <host/object.h>
#include <host/paramblock.h>
#include <vendors/hairobjects.h>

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

/// The control points of Bezier curves, four to a segment, and where each segment begins.
double secondsToBuildInEmbree(const std::vector<Pos>& controlPoints, const std::vector<unsigned>& segmentStarts) {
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

    double buildInEmbree() const { return secondsToBuildInEmbree(controlPoints, segmentStarts); }
};

namespace Hair = Vendors::HairObjects;

constexpr float TIP_SCALE = 0.5f;

/// Bezier curves, four control points to a segment, as the engine makes them from guide points.
struct Curves {
    std::vector<Pos> controlPoints;
    std::vector<unsigned> segmentStarts;

    /// `getGuidePoint(strand, point)` for each point of each of so many strands.
    template <typename TGet>
    static Curves make(const int strandCount, const TGet& getGuidePoint) {
        Curves curves;
        Stack<HairData::GuidePoint> points(POINTS_PER_STRAND);
        Stack<Pos> made;
        for (int strand = 0; strand < strandCount; ++strand) {
            for (int point = 0; point < POINTS_PER_STRAND; ++point) {
                points[point] = getGuidePoint(strand, point);
            }
            HairData curve;
            curve.setFromGuidePoints(points, made);
            for (int segment = 0; segment < curve.segmentCount; ++segment) {
                curves.segmentStarts.push_back(unsigned(curve.firstControlPoint + 3 * segment));
            }
        }
        curves.controlPoints.assign(made.begin(), made.end());
        return curves;
    }

    double secondsInEmbree() const { return secondsToBuildInEmbree(controlPoints, segmentStarts); }

    bool operator==(const Curves& other) const {
        const auto same = [](const Pos& a, const Pos& b) {
            return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
        };
        return segmentStarts == other.segmentStarts && std::ranges::equal(controlPoints, other.controlPoints, same);
    }
};

/// The strands of the hair object below, as its maker says they stand: in a square, straight up, narrowing to the tip.
Curves makeSquareOfStrands() {
    return Curves::make(SIDE * SIDE, [](const int strand, const int point) {
        const float middle = float(SIDE - 1) / 2.f;
        const float along = float(point) / float(POINTS_PER_STRAND - 1);
        return HairData::GuidePoint{
            {},
            Pos((float(strand % SIDE) - middle) * SPACING, (float(strand / SIDE) - middle) * SPACING, LENGTH * along),
            WIDTH * (1.f + (TIP_SCALE - 1.f) * along)};
    });
}

/// The floor, which holds nothing but the curves and Embree's scene.
const std::string FLOOR_PROCESS = [] {
    const std::string name = "hair: the floor";
    registerProcessTrial(name, [] { return makeSquareOfStrands().secondsInEmbree(); });
    return name;
}();

/// The same square of strands as a strand object of another maker in a scene, under a white sky and seen from above.
struct StrandObjectScene {
    Session session{64, 64};

    StrandObjectScene() {
        Hair::install();
        auto* const object = static_cast<::Object*>(
            ClassDirectory::GetInstance().FindClass(GEOMOBJECT_CLASS_ID, Hair::STRAND_HAIR_CLASS_ID)->Create());
        IParamBlock2& params = *object->GetParamBlock(0);
        params.SetValue(Hair::Param::STRANDS_PER_SIDE, 0, SIDE);
        params.SetValue(Hair::Param::DIVISIONS, 0, POINTS_PER_STRAND);
        params.SetValue(Hair::Param::SPACING, 0, SPACING);
        params.SetValue(Hair::Param::LENGTH, 0, LENGTH);
        params.SetValue(Hair::Param::WIDTH, 0, WIDTH);
        params.SetValue(Hair::Param::TIP_SCALE, 0, TIP_SCALE);
        GetCOREInterface()->CreateObjectNode(object, u"Hair");
        session.script(R"(
            r.bg_color = color 255 255 255
            viewport.setCamera (Freecamera pos:[0,0,3]))");
        if (!(readCurves(*object) == makeSquareOfStrands())) {
            throw std::logic_error("The floor's strands are not those of the hair object");
        }
    }

    /// From the object's points and widths.
    static Curves readCurves(::Object& object) {
        auto& strands = *static_cast<Hair::IStrands*>(object.GetInterface(Hair::STRANDS_INTERFACE));
        auto& widths = *static_cast<Hair::IWidths*>(object.GetInterface(Hair::WIDTHS_INTERFACE));
        Hair::IWidthSettings& settings = *widths.GetWidthSettings(0);
        return Curves::make(strands.GetStrandCount(), [&](const int strand, const int point) {
            float buffer[3];
            const float* const position = strands.GetPoint(buffer, strand, point);
            const float along = float(point) / float(POINTS_PER_STRAND - 1);
            return HairData::GuidePoint{{},
                                        Pos(position[0], position[1], position[2]),
                                        settings.GetBaseWidth() * settings.GetWidthCurve()->Evaluate(along)};
        });
    }
};

const Registered BUDGETS[] = {
    Budget{"a million strands of hair: first picture against Embree's build", 3.,
           [] {
               const auto fur = std::make_shared<Fur>();
               fur->renderStrands();
               return Trials{[fur] { return fur->renderStrands(); }, [fur] { return fur->buildInEmbree(); }};
           },
           3},
    Budget{"hair: a million strands of four points, from the hair objects: first pixel", 1.5,
           [] {
               const auto scene = std::make_shared<StrandObjectScene>();
               return Trials{[scene] { return scene->session.secondsToRender(); },
                             // Made anew each time, so that this process holds no curves of the floor's while ours
                             // runs.
                             [] { return makeSquareOfStrands().secondsInEmbree(); }};
           },
           5, MemoryBudget{.floorProcess = FLOOR_PROCESS, .ratio = 2.0}},
};

} // namespace

} // namespace Bench
