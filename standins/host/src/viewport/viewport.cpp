#include "standins/host/src/viewport/viewport.h"

#include "standins/host/src/viewport/nodedisplay.h"

#include <host/camera.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/notify.h>

namespace HostStandin {
namespace {

TimeValue now() {
    return GetCOREInterface()->GetTime();
}

CameraObject* cameraOf(INode* node) {
    return node ? dynamic_cast<CameraObject*>(node->EvalWorldState(now()).obj) : nullptr;
}

} // namespace

Viewport::Viewport(const Settings& settings) : settings(settings) {
    resetWindowFor(nullptr, false);
}

Projection Viewport::projection() const {
    if (CameraObject* camera = cameraOf(GetViewCamera())) {
        CameraState state;
        Interval valid = FOREVER;
        camera->EvalCameraState(now(), valid, &state);
        Matrix3 tm = GetViewCamera()->GetObjTMAfterWSM(now());
        tm.NoScale();
        return {Inverse(tm), !state.isOrtho, state.fov, state.tdist, size.x, size.y};
    }
    return {settings.worldToView, settings.perspective != 0, settings.fov, settings.focalDistance, size.x, size.y};
}

RecordingWindow& Viewport::window() {
    recorder.projection = projection();
    return recorder;
}

void Viewport::resetWindowFor(INode* node, const bool forRenderItem) {
    recorder.attribute(node, forRenderItem);
    recorder.setRndLimits(GW_Z_BUFFER | (IsWire() ? GW_WIREFRAME : GW_ILLUM));
    recorder.setTransform(Matrix3());
    recorder.setColor(LINE_COLOR, node ? lineColorOf(*node) : Color(GetSelColor()));
    recorder.setMaterial(node ? *node->Mtls() : Material());
}

void Viewport::announceChange() {
    BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    GetCOREInterface()->RedrawViews(now());
}

void Viewport::SetSize(const int width, const int height) {
    change(size, IPoint2(std::max(width, 1), std::max(height, 1)));
}

void Viewport::SetWire(const BOOL wire) {
    change(settings.wire, wire);
    resetWindowFor(nullptr, false);
}

void Viewport::SetViewCamera(INode* camera) {
    if (!camera || cameraOf(camera)) {
        SetRef(camera);
        announceChange();
    }
}

INode* Viewport::GetViewCamera() const {
    return static_cast<INode*>(GetRef());
}

void Viewport::SetViewUser(const BOOL perspective) {
    SetRef(nullptr);
    change(settings.perspective, perspective);
}

RefResult Viewport::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) {
    if (message == REFMSG_CHANGE || message == REFMSG_TARGET_DELETED) {
        GetCOREInterface()->RedrawViews(now());
    }
    return REF_SUCCEED;
}

float Viewport::GetVPWorldWidth(const Point3& worldPoint) const {
    const Projection view = projection();
    return view.worldWidthAt(std::abs(view.project(worldPoint).z));
}

INode* Viewport::GetClosestHit() const {
    return GetCOREInterface()->GetINodeByHandle(closestHit);
}

Matrix3 Viewport::constructionPlane() const {
    const Projection view = projection();
    Matrix3 facingViewer = Inverse(view.worldToView);
    facingViewer.NoTrans();
    return !view.perspective && std::abs(facingViewer[2].z) < 1e-3f ? facingViewer : Matrix3();
}

float Viewport::GetCPDisp(const Point3& base, const Point3& dir, const IPoint2& from, const IPoint2& to) const {
    const Projection view = projection();
    const Point3 origin = MapCPToWorld(base);
    const Point3 axis = Normalize(constructionPlane().VectorTransform(dir));

    // A line that points at the viewer has no extent on the screen; moving the mouse up then goes along it.
    if (std::abs(Normalize(view.worldToView.VectorTransform(axis)).z) > 0.999f) {
        return float(from.y - to.y) * GetVPWorldWidth(origin) / float(size.x);
    }
    const auto nearestAlongAxis = [&](const IPoint2& pixel) {
        const Ray ray = view.rayThrough(float(pixel.x), float(pixel.y));
        const Point3 across = axis - ray.dir * DotProd(axis, ray.dir);
        return DotProd(ray.p - origin, across) / std::max(LengthSquared(across), 1e-12f);
    };
    return nearestAlongAxis(to) - nearestAlongAxis(from);
}

std::optional<Point3> Viewport::snapToObjects(IPoint2 mouse) {
    SnapInfo snap;
    for (INode* node : visibleNodes()) {
        if (Object* object = node->EvalWorldState(now()).obj; object && !node->TestAFlag(A_BEING_CREATED)) {
            object->Snap(now(), node, &snap, &mouse, this);
        }
    }
    return snap.priority != SnapInfo().priority ? std::optional(snap.bestWorld) : std::nullopt;
}

Point3 Viewport::SnapPoint(const IPoint2& in, IPoint2& out, const Matrix3* plane, const DWORD flags) {
    const Matrix3 planeToWorld = plane ? *plane : constructionPlane();
    const Matrix3 worldToPlane = Inverse(planeToWorld);

    Point3 point;
    if (const std::optional<Point3> offered = snapSpacing > 0.f ? snapToObjects(in) : std::nullopt) {
        point = *offered * worldToPlane;
        point.z = flags & SNAP_IN_PLANE ? 0.f : point.z;
    } else {
        const Projection view = projection();
        const Ray ray = view.rayThrough(float(in.x), float(in.y));
        const Point3 start = ray.p * worldToPlane;
        const Point3 dir = worldToPlane.VectorTransform(ray.dir);
        // Above the horizon the ray never meets the plane.
        const bool meets = dir.z != 0.f && (!view.perspective || start.z * dir.z < 0.f);
        const Point3 hit = start + dir * (meets ? -start.z / dir.z : view.focalDistance);
        point = Point3(SnapLength(hit.x), SnapLength(hit.y), 0.f);
    }
    out = pixelOf(*this, point * planeToWorld);
    return point;
}

void Viewport::SnapPreview(const IPoint2& in, IPoint2& out, const Matrix3* plane, const DWORD flags) {
    const Point3 point = SnapPoint(in, out, plane, flags);
    if (snapSpacing > 0.f) {
        resetWindowFor(nullptr, false);
        recorder.setTransform(plane ? *plane : constructionPlane());
        recorder.marker(&point, POINT_MRKR);
    }
}

float Viewport::SnapLength(const float length) const {
    return snapSpacing > 0.f ? std::round(length / snapSpacing) * snapSpacing : length;
}

} // namespace HostStandin
