#include "tamrixmaxutils/scatter/scatter.h"

#include "tamrixmaxshared/boxmesh.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/framework/radiuscreation.h"
#include "tamrixmaxutils/scatter/migration.h"
#include "tamrixmaxutils/viewport/drawing.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/math/scalar.h"

#include <host/animation.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>
#include <host/publishing.h>
#include <host/viewport.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tamrix {

namespace {

using Param = ScatterParam;

constexpr const MCHAR* CONVERSION_UNDO_NAME = u"Convert Tamrix Scatter to Geometry";
constexpr const MCHAR* CONVERTED_NAME_PREFIX = u"TScatter_convert_";

bool isMapParam(const ParamID id) {
    return id >= Param::DISTRIBUTION_OBJECT_DENSITY_MAP && id <= Param::SCALE_MAP_Z;
}

void addCorners(Box3& box, const Point3& low, const Point3& high, const Matrix3& tm) {
    for (int corner = 0; corner < 8; ++corner) {
        const Point3 point((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        box += point * tm;
    }
}

} // namespace

ScatterObject::ScatterObject(ClassDesc2* const classDesc) : PluginTemplate(classDesc) {
    for (std::size_t i = 0; i < iconCircle.size(); ++i) {
        const float angle = float(i) * 2.f * std::numbers::pi_v<float> / float(iconCircle.size());
        iconCircle[i] = Point3(std::cos(angle), std::sin(angle), 0.f);
    }
    Utils::boxToMesh(Box3(Point3(0.f, 0.f, 0.f), Point3(1.f, 1.f, 1.f)), boxMesh);
}

ScatterObject::~ScatterObject() = default;

BaseInterface* ScatterObject::GetInterface(const Interface_ID id) {
    if (id == SCATTER_FP_INTERFACE_ID || id == FPINTERFACE_ID) {
        return getScatterInterface(id);
    }
    if (id == MaxSDK::Graphics::IOBJECT_DISPLAY2_INTERFACE_ID) {
        return &display2;
    }
    return PluginTemplate::GetInterface(id);
}

IOResult ScatterObject::Load(ILoad* const load) {
    regenerateNeeded = true;
    convertAfterLoad(*load, *this, [](IParamBlock2& block, const DWORD version) {
        auto* const scatter = dynamic_cast<ScatterObject*>(block.GetOwner());
        // Each converted value would regenerate; the loaded object regenerates once, when it is first used.
        const bool wasMigrating = scatter && std::exchange(scatter->migrating, true);
        migrateScatterBlock(block, version);
        if (scatter) {
            scatter->migrating = wasMigrating;
            scatter->regenerateNeeded = true;
        }
    });
    return PluginTemplate::Load(load);
}

RefResult ScatterObject::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) {
    if (!pblock) {
        return REF_SUCCEED;
    }
    int tabIndex = -1;
    const ParamID id = pblock->LastNotifyParamID(tabIndex);
    const bool automatic = pblock->GetInt(Param::AUTOMATIC_UPDATES, 0) != 0;
    const bool listEntry = tabIndex >= 0 && (id == Param::DISTRIBUTION_OBJECTS || id == Param::SCATTERED_OBJECTS);
    const bool mapChange = isMapParam(id);
    if (message == REFMSG_CHANGE && (listEntry || mapChange) && automatic) {
        regenerateNeeded = true;
    } else if (message == REFMSG_DISPLAY_MATERIAL_CHANGE && mapChange && automatic) {
        regenerateNeeded = true;
        NotifyDependents(FOREVER, PART_DISPLAY, REFMSG_CHANGE);
        Interface* const ip = GetCOREInterface();
        ip->RedrawViews(ip->GetTime(), REDRAW_NORMAL);
    }
    return REF_SUCCEED;
}

void ScatterObject::ensureUpToDate(const TimeValue t) {
    const bool automatic = pblock->GetInt(Param::AUTOMATIC_UPDATES, t) != 0;
    if (regenerateNeeded || (!validity.InInterval(t) && automatic)) {
        regenerate(Interval(t, t), t, false);
    }
}

void ScatterObject::forgetResult() {
    core.clear();
    displayOrder.clear();
    regenerateNeeded = true;
    displayDataStale = true;
    displayMeshes.clear();
    pointClouds.clear();
}

Interval ScatterObject::ObjectValidity(const TimeValue t) {
    return getScatterValidity(t);
}

Interval ScatterObject::getScatterValidity(const TimeValue t) {
    Interval valid = blockValidity(t);
    for (const ParamID list : {Param::DISTRIBUTION_OBJECTS, Param::SCATTERED_OBJECTS}) {
        for (int i = 0; i < pblock->Count(list); ++i) {
            INode* const node = pblock->GetINode(list, t, i);
            if (!node) {
                continue;
            }
            valid &= node->EvalWorldState(t).Validity(t);
            Interval tmValid = FOREVER;
            node->GetObjectTM(t, &tmValid);
            valid &= tmValid;
        }
    }
    for (ParamID id = Param::DISTRIBUTION_OBJECT_DENSITY_MAP; id <= Param::SCALE_MAP_Z; ++id) {
        if (Texmap* const map = pblock->GetTexmap(id, 0)) {
            valid &= map->Validity(t);
        }
    }
    return valid;
}

std::int64_t ScatterObject::getDisplayedCount() const {
    return std::clamp<std::int64_t>(config.displayCount, 0, std::int64_t(core.getInstances().size()));
}

Matrix3 ScatterObject::getDisplayedTransform(const std::int64_t displayIndex) {
    return toMatrix3(core.getTransform(getDisplayedInstance(int(displayIndex)), config.transforms));
}

const Scatter::InstanceType* ScatterObject::getInstanceType(const int type) const {
    const ArrayView<const Scatter::InstanceType> types = core.getInstanceTypes();
    return type >= 0 && type < types.size() ? &types[type] : nullptr;
}

Box3 ScatterObject::getInstanceBoundBox(const TimeValue t) {
    ensureUpToDate(t);
    Box3 box;
    const int previz = pblock->GetInt(Param::PREVIZ_TYPE, t);
    if (previz == ScatterPreviz::NONE) {
        return box;
    }
    if (previz < ScatterPreviz::NONE || previz > ScatterPreviz::POINT_CLOUD) {
        TAMRIX_STOP();
    }
    const std::int64_t count = getDisplayedCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const Matrix3 tm = getDisplayedTransform(i);
        if (previz == ScatterPreviz::DOT) {
            box += tm.GetTrans();
        } else if (const Scatter::InstanceType* const type = getInstanceType(getDisplayedInstance(int(i)).typeIndex)) {
            addCorners(box, toPoint3(type->boxMin), toPoint3(type->boxMax), tm);
        }
    }
    return box;
}

namespace {

Box3 iconBox(const float size) {
    const Point3 a = Point3(-1.f, -1.f, 0.f) * size;
    const Point3 b = Point3(1.f, 1.f, 1.f) * size;
    return Box3(Point3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                Point3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
}

} // namespace

void ScatterObject::GetWorldBoundBox(const TimeValue t, INode* const node, ViewExp*, Box3& box) {
    const Box3 icon = iconBox(pblock->GetFloat(Param::ICON_SIZE, t));
    box.Init();
    addCorners(box, icon.pmin, icon.pmax, node->GetObjectTM(t));
    box += getInstanceBoundBox(t);
}

void ScatterObject::GetLocalBoundBox(const TimeValue t, INode* const node, ViewExp*, Box3& box) {
    box = iconBox(pblock->GetFloat(Param::ICON_SIZE, t));
    const Box3 instances = getInstanceBoundBox(t);
    if (!instances.IsEmpty()) {
        addCorners(box, instances.pmin, instances.pmax, Inverse(node->GetObjectTM(t)));
    }
}

void ScatterObject::Snap(const TimeValue t, INode* const node, SnapInfo* const snap, IPoint2* const point,
                         ViewExp* const view) {
    Utils::snapToPivot(t, node, snap, point, view);
}

/// Creation by click and drag, sized as every icon object is.
using ScatterCallback = IconSizeCreateCallback;

CreateMouseCallBack* ScatterObject::GetCreateMouseCallBack() {
    static ScatterCallback callback({});
    return callback.bindTo(*pblock, Param::ICON_SIZE);
}

void ScatterObject::ShallowCopy(::Object*, ChannelMask) {
    TAMRIX_STOP();
}

bool ScatterObject::usesDistributionDensity(const TimeValue t) const {
    const bool several = pblock->Count(Param::DISTRIBUTION_OBJECTS_DENSITY) > 1;
    switch (pblock->GetInt(Param::SCATTER_TYPE, t)) {
    case ScatterType::SURFACE:
        return pblock->GetInt(Param::SURFACE_TYPE, t) == Scatter::SurfaceDistribution::RANDOM &&
               (several || pblock->GetInt(Param::INSTANCES_USE_DENSITY, t) != 0);
    case ScatterType::VOLUME:
        return several || pblock->GetInt(Param::INSTANCES_USE_DENSITY_VOLUME, t) != 0;
    default:
        return false;
    }
}

bool ScatterObject::usesObjectFrequency() const {
    return pblock->Count(Param::SCATTERED_OBJECTS_FREQUENCY) > 1;
}

int ScatterObject::convertInstancesToGeometry(const TimeValue t) {
    if (!generatedInterval.InInterval(t)) {
        return 1;
    }
    struct HoldGuard {
        HoldGuard() { theHold.Begin(); }
        ~HoldGuard() { theHold.Accept(CONVERSION_UNDO_NAME); }
    } hold;
    // The nodes are placed where the instances are, not animated there.
    const AnimateSuspend unanimated;
    Interface* const ip = GetCOREInterface();
    const ArrayView<const Scatter::Instance> instances = core.getInstances();
    for (std::int64_t i = 0; i < instances.size(); ++i) {
        INode* const model = getModelNode(instances[i].typeIndex);
        if (!model) {
            continue;
        }
        const Matrix3 placement = toMatrix3(core.getTransform(instances[i], config.transforms));
        const Matrix3 objectTm = model->GetObjectTM(t);
        const Matrix3 nodeTm = model->GetNodeTM(t);
        const INodeTab sources{model};
        INodeTab clones;
        if (!ip->CloneNodes(sources, Point3(0.f, 0.f, 0.f), false, NODE_INSTANCE, nullptr, &clones) ||
            clones.Count() < 1) {
            continue;
        }
        INode* const clone = clones[0];
        // The model's object offset is taken back, so that its object lands where the instance is.
        clone->SetNodeTM(t, nodeTm * Inverse(objectTm) * placement);
        MSTR name = MSTR(CONVERTED_NAME_PREFIX) + clone->GetName();
        ip->MakeNameUnique(name);
        clone->SetName(name.data());
    }
    return 0;
}

} // namespace Tamrix
