// Phoenix FD's simulators and V-Ray's volume grids, shown as media through the simulator's own interfaces.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/media/phoenixfdmedium.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/scene.h>
#include <host/math.h>
#include <host/node.h>
#include <host/paramblock.h>

#include <vendors/phoenixfd.h>

#include <array>
#include <utility>

namespace Tamrix {
namespace {

namespace Phoenix = Vendors::PhoenixFd;
using Param = Phoenix::Param;

constexpr unsigned LEAST_VERSION = 0x31104;
const String LEAST_VERSION_TEXT = u"3.11.04";

constexpr int OLD_PHOENIX_CODE = 56;
constexpr int ISOSURFACE_CODE = 57;
constexpr int OLD_VRAY_CODE = 58;
constexpr int FOAM_CODE = 66;
constexpr int OLD_INTERACTIVE_PHOENIX_CODE = 67;
constexpr int OLD_INTERACTIVE_VRAY_CODE = 68;
constexpr int ISOSURFACE_MODE = 3;
/// An interactive update reads the grid again even when the simulator thinks it current.
constexpr int FORCED = 1;
/// The step sizes are stored in per cent of a voxel.
constexpr float PERCENT = 100.f;

constexpr std::pair<ParamID, std::uint8_t> MAP_SWITCHES[] = {
    {Param::EMISSION_MAP_ON, PhoenixFdSettings::EMISSION_MAP},
    {Param::SCATTERING_MAP_ON, PhoenixFdSettings::SCATTERING_MAP},
    {Param::ABSORPTION_MAP_ON, PhoenixFdSettings::ABSORPTION_MAP},
};

template <typename TInterface>
TInterface* getInterface(::Object& object, const ULONG id) {
    return static_cast<TInterface*>(object.GetInterface(id));
}

int readInt(const IParamBlock2& block, const ParamID id, const TimeValue t) {
    return block.GetInt(id, t);
}

} // namespace

void processPhoenixFd(ParseContext& context, const NodeRecord& record, ::Object& object) {
    const TimeValue t = context.getRenderParams().time;
    INode* const node = record.node;
    const auto* const version = getInterface<Phoenix::IVersion>(object, Phoenix::VERSION_INTERFACE);
    if (!version || version->GetVersion() < LEAST_VERSION) {
        if (object.ClassID() == Phoenix::VOLUME_GRID_CLASS_ID) {
            reportParserNodeWarning(record,
                                    u"The installed version of V-Ray is not fully supported. The minimum required "
                                    u"version to render VRayVolumeGrid is V-Ray 4.0.",
                                    OLD_VRAY_CODE);
        } else {
            reportParserNodeWarning(record,
                                    u"The installed version of PhoenixFD is not fully supported. The minimum "
                                    u"supported version of PhoenixFD is " +
                                        LEAST_VERSION_TEXT,
                                    OLD_PHOENIX_CODE);
        }
        return;
    }

    auto* const access = getInterface<Phoenix::IGridAccess>(object, Phoenix::GRID_ACCESS_INTERFACE);
    Phoenix::IGrid* const grid = access ? access->GetGrid() : nullptr;
    auto* const geometry = getInterface<Phoenix::INodeGeometry>(object, Phoenix::NODE_GEOMETRY_INTERFACE);
    Phoenix::IGridObject* const gridObject = geometry ? geometry->GetGridObject(node) : nullptr;
    const IParamBlock2* const block = object.GetParamBlockByID(Phoenix::PARAM_BLOCK_ID);
    if (!grid || !gridObject || !block) {
        return;
    }
    if (readInt(*block, Param::RENDER_MODE, t) == ISOSURFACE_MODE) {
        reportParserNodeWarning(record,
                                u"PhoenixFD/VRay VolumeGrid in Isosurface rendering mode is currently not supported.",
                                ISOSURFACE_CODE);
        return;
    }

    PhoenixFdSettings settings;
    settings.scatteringMode = readInt(*block, Param::SCATTERING_MODE, t);
    settings.emissionMode = readInt(*block, Param::EMISSION_MODE, t);
    if (settings.scatteringMode == 0 && settings.emissionMode == 0) {
        return;
    }
    for (const auto& [id, bit] : MAP_SWITCHES) {
        settings.mapSwitches |= readInt(*block, id, t) ? bit : 0;
    }
    settings.scatteringOff = readInt(*block, Param::SCATTERING_OFF, t) == 1;
    settings.step = block->GetFloat(Param::STEP, t) / PERCENT;
    settings.coarseStep = block->GetFloat(Param::COARSE_STEP, t) / PERCENT;
    settings.absorptionThreshold = block->GetFloat(Param::ABSORPTION_THRESHOLD, t);

    int reported[3] = {};
    gridObject->GetResolution(reported);
    const std::array<int, 3> resolution = {std::max(reported[0], 1), std::max(reported[1], 1),
                                           std::max(reported[2], 1)};
    Matrix3 matrix;
    gridObject->GetTransform(matrix);
    // The vendor's convention: the rows of its matrix, each with its part of the translation.
    const Point3 translation = matrix.GetRow(3);
    const Point3 rows[3] = {matrix.GetRow(0), matrix.GetRow(1), matrix.GetRow(2)};
    const float offsets[3] = {translation.x, translation.y, translation.z};
    Float4 gridRows[3];
    for (int i = 0; i < 3; ++i) {
        const float sign = i > 0 && readInt(*block, Param::FLIP, t) ? -1.f : 1.f;
        gridRows[i] = Float4(sign * rows[i].x, sign * rows[i].y, sign * rows[i].z, offsets[i]);
    }
    const AffineTm gridTransform(gridRows[0], gridRows[1], gridRows[2]);

    const AffineTm toObject = gridTransform.inverse();
    const Pos low = toObject * Pos::ZERO;
    const Pos high = toObject * Pos(float(resolution[0]), float(resolution[1]), float(resolution[2]));
    const Pos minimum = min(low, high);
    const Pos maximum = max(low, high);

    IGeometryGroup& group = context.getScene().getGeometryGroup(record.index);
    auto medium = makeShared<PhoenixFdMedium>(*grid, settings, gridTransform, record.transform, resolution);
    addMediumInstance(group, record, u"PhoenixFdMedium", std::move(medium), t, minimum, maximum);
    context.registerNodeDependency(node, &group);
}

void preparePhoenixInteractive(ParseContext& context, const NodeRecord& record, ::Object& object) {
    const RenderParams& params = context.getRenderParams();
    if (!params.interactive || params.fullParseNeeded) {
        return;
    }
    const auto* const version = getInterface<Phoenix::IVersion>(object, Phoenix::VERSION_INTERFACE);
    auto* const first = getInterface<Phoenix::IInteractiveUpdate>(object, Phoenix::INTERACTIVE_INTERFACE);
    if (version && version->GetVersion() >= LEAST_VERSION && first) {
        Phoenix::IInteractiveUpdate* const second = first->GetCompanion();
        const auto both = [&](const auto& call, const bool secondFirst) {
            for (Phoenix::IInteractiveUpdate* const each :
                 secondFirst ? std::array{second, first} : std::array{first, second}) {
                if (each) {
                    call(*each);
                }
            }
        };
        const auto time = double(params.time);
        both([](Phoenix::IInteractiveUpdate& u) { u.BeginUpdate(); }, false);
        both([](Phoenix::IInteractiveUpdate& u) { u.ClearCaches(); }, false);
        both([](Phoenix::IInteractiveUpdate& u) { u.SetInteractive(1); }, true);
        both([&](Phoenix::IInteractiveUpdate& u) { u.SetTime(time); }, true);
        both(
            [&](Phoenix::IInteractiveUpdate& u) {
                u.Update(time, FORCED, std::uint8_t(params.motionBlur.useGeometry), double(params.shutterOpen),
                         double(params.shutterClose));
            },
            true);
        return;
    }
    if (object.ClassID() == Phoenix::VOLUME_GRID_CLASS_ID) {
        reportParserNodeWarning(record,
                                u"Interactive rendering does not fully support VRayVolumeGrid for the currently "
                                u"installed version of V-Ray. The minimum required version is V-Ray 4.0",
                                OLD_INTERACTIVE_VRAY_CODE);
    } else {
        reportParserNodeWarning(record,
                                u"Interactive rendering does not fully support the currently installed version of "
                                u"PhoenixFD. The minimum required version is PhoenixFD " +
                                    LEAST_VERSION_TEXT,
                                OLD_INTERACTIVE_PHOENIX_CODE);
    }
}

void warnPhoenixFoam(const NodeRecord& record) {
    reportParserNodeWarning(record, u"Rendering of PhoenixFD Foam is currently not supported.", FOAM_CODE);
}

} // namespace Tamrix
