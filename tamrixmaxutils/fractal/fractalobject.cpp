#include "tamrixmaxutils/fractal/fractalobject.h"

#include "tamrixmaxshared/fractaldata.h"
#include "tamrixmaxutils/scene/spheremesh.h"
#include "tamrixmaxutils/viewport/drawing.h"

#include <host/node.h>
#include <host/paramblock.h>

namespace Tamrix {

namespace {

constexpr int SPHERE_SEGMENTS = 32;
constexpr int SPHERE_RINGS = 32;

} // namespace

FractalObject::FractalObject(ClassDesc2* const classDesc) : PluginTemplate(classDesc) {
    Utils::createSphereMesh(sphereMesh, 1.f, SPHERE_SEGMENTS, SPHERE_RINGS);
}

const Abstract::VolumeFractalMap* FractalObject::bindDensityMap(Texmap* const texmap) {
    densityMap.texmap = texmap;
    return &densityMap;
}

VolumeFractalData& FractalObject::getFractalData(VolumeFractalData& record, const TimeValue t, Interval& valid) {
    return Utils::getFractalData(record, *pblock, *this, t, valid);
}

VolumeFractalData& FractalObject::getFractalData(VolumeFractalData& record, const TimeValue t) {
    Interval valid = FOREVER;
    return getFractalData(record, t, valid);
}

Interval FractalObject::ObjectValidity(const TimeValue t) {
    Interval valid = FOREVER;
    VolumeFractalData record;
    getFractalData(record, t, valid);
    return valid;
}

void FractalObject::GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) {
    box = Box3(Point3(-1.f, -1.f, -1.f), Point3(1.f, 1.f, 1.f));
}

void FractalObject::GetWorldBoundBox(const TimeValue t, INode* const node, ViewExp* const view, Box3& box) {
    GetLocalBoundBox(t, node, view, box);
    box = box * node->GetObjectTM(t);
}

void FractalObject::SetGenUVW(BOOL) {
    // Neither state of the switch changes what the volume offers its maps, so nothing is kept of it either.
}

BOOL FractalObject::PolygonCount(const TimeValue t, int& faces, int& vertices) {
    switch (readPreviewType(t, false)) {
    case FractalPreviz::SPHERE_ONLY:
        faces = sphereMesh.getNumFaces();
        vertices = sphereMesh.getNumVerts();
        return TRUE;
    case FractalPreviz::POINT_CLOUD:
        faces = 0;
        vertices = pointCloudMesh.getNumVerts();
        return TRUE;
    default:
        return FALSE;
    }
}

RefResult FractalObject::NotifyRefChanged(const Interval&, const RefTargetHandle target, PartID&,
                                          const RefMessage message, BOOL) {
    if (message == REFMSG_CHANGE && target == pblock) {
        parametersChanged = true;
        return REF_SUCCEED;
    }
    return REF_DONTCARE;
}

void FractalObject::Snap(const TimeValue t, INode* const node, SnapInfo* const snap, IPoint2* const mouse,
                         ViewExp* const view) {
    Utils::snapToPivot(t, node, snap, mouse, view);
}

void FractalObject::ShallowCopy(::Object*, ChannelMask) {
    TAMRIX_STOP();
}

int FractalObject::readPreviewType(const TimeValue t, bool) const {
    const int type = pblock->GetInt(FractalParam::PREVIZ_TYPE, t);
    TAMRIX_CHECK(type >= FractalPreviz::SPHERE_ONLY && type <= FractalPreviz::POINT_CLOUD);
    return type;
}

} // namespace Tamrix
