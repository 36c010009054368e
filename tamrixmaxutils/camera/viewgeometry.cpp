// The shapes that both display paths draw, in the camera's space.

#include "tamrixmaxshared/boxmesh.h"
#include "tamrixmaxutils/camera/camera.h"
#include "tamrixmaxutils/camera/icons.h"
#include "tamrixmaxutils/camera/optics.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/viewport.h>

namespace Tamrix {

namespace {

using Param = CameraParam;

/// How many units of an icon of size 1 span a viewport.
constexpr float ICON_UNITS_PER_VIEW = 360.f;

} // namespace

void Camera::updateIconMesh(const TimeValue t) {
    switch (at(t).as<ProjectionType>(Param::PROJECTION)) {
    case ProjectionType::SPHERICAL:
        iconMesh = createSphericalIconMesh();
        break;
    case ProjectionType::CYLINDRICAL:
        iconMesh = createCylindricalIconMesh();
        break;
    case ProjectionType::CUBEMAP:
        iconMesh = createCubeMapIconMesh();
        break;
    default:
        iconMesh = createPerspectiveIconMesh();
    }
}

Matrix3 Camera::getIconTransform(Matrix3 nodeTm, const ViewExp& view, const TimeValue t) const {
    const float viewWidth = view.GetVPWorldWidth(nodeTm.GetTrans());
    const float scale = viewWidth / ICON_UNITS_PER_VIEW * view.NonScalingObjectSize() * at(t)[Param::ICON_SIZE];
    nodeTm.NoScale();
    nodeTm.Orthogonalize();
    nodeTm.Scale({scale, scale, scale});
    return nodeTm;
}

Mesh Camera::getIconBoxMesh() const {
    Mesh box;
    Utils::boxToMesh(iconMesh.getBoundingBox(), box);
    return box;
}

void Camera::makeQuadMesh(const Quad& corners, Mesh& mesh) {
    mesh = Mesh();
    mesh.setNumVerts(int(corners.size()));
    std::ranges::copy(corners, mesh.verts.begin());
    mesh.setNumFaces(2);
    for (const DWORD i : {0, 1}) {
        mesh.faces[i].setVerts(0, i + 1, i + 2);
        mesh.faces[i].setEdgeVisFlags(false, true, true);
    }
}

Camera::Quad Camera::getCrossSection(const float distance, const TimeValue t) {
    const float x = widthOfView(GetFOV(t), distance) / 2.f;
    const float y = x / GetCOREInterface()->GetRendImageAspect();
    return {{{x, y, -distance}, {x, -y, -distance}, {-x, -y, -distance}, {-x, y, -distance}}};
}

Camera::Quad Camera::getConePoints(const INode& node, const TimeValue t) {
    const bool overridesFocus = at(t).isOn(Param::OVERRIDE_FOCUS);
    return getCrossSection(overridesFocus ? getFocusDistance(node, t) : getTargetDistance(node, t), t);
}

Camera::QuadPair Camera::getClipRangePoints(const TimeValue t) {
    return {getCrossSection(at(t)[Param::CLIPPING_NEAR], t), getCrossSection(at(t)[Param::CLIPPING_FAR], t)};
}

Camera::QuadPair Camera::getEnviroRangePoints(const TimeValue t) {
    return {getCrossSection(at(t)[Param::ENVIRO_NEAR], t), getCrossSection(at(t)[Param::ENVIRO_FAR], t)};
}

std::vector<Point3> Camera::getConeLines(const INode& node, const TimeValue t) {
    const bool isOrtho = at(t).is(Param::PROJECTION, ProjectionType::ORTHOGRAPHIC);
    const auto atCamera = [isOrtho](const Point3& corner) {
        return isOrtho ? Point3(corner.x, corner.y, 0.f) : Point3();
    };
    const Quad corners = getConePoints(node, t);
    std::vector<Point3> lines;
    Point3 previous = corners.back();
    for (const Point3& corner : corners) {
        lines.insert(lines.end(), {previous, corner, atCamera(corner), corner});
        if (isOrtho) {
            lines.insert(lines.end(), {atCamera(previous), atCamera(corner)});
        }
        previous = corner;
    }
    return lines;
}

bool Camera::isConeVisible(const INode& node, const TimeValue t) const {
    const auto projection = at(t).as<ProjectionType>(Param::PROJECTION);
    const auto when = at(t).as<ConeDisplay>(Param::SHOW_CONE);
    return (projection == ProjectionType::PERSPECTIVE || projection == ProjectionType::ORTHOGRAPHIC) &&
           (when == ConeDisplay::ALWAYS || (when == ConeDisplay::WHEN_SELECTED && node.Selected()));
}

std::vector<Camera::ShownRange> Camera::getShownRanges(const TimeValue t) {
    const BlockValues values = at(t);
    std::vector<ShownRange> ranges;
    if (values.isOn(Param::SHOW_ENVIRO_RANGES)) {
        ranges.push_back({environmentPlanes, getEnviroRangePoints(t)});
    }
    if (values.areOn({Param::SHOW_CLIP_RANGE, Param::ENABLE_CLIPPING})) {
        ranges.push_back({clippingPlanes, getClipRangePoints(t)});
    }
    return ranges;
}

void Camera::GetLocalBoundBox(const TimeValue t, INode* const node, ViewExp* const view, Box3& box) {
    UpdateTargDistance(t, node);
    Matrix3 iconTm = getIconTransform(node->GetNodeTM(t), *view, t);
    iconTm.NoTrans();
    box = iconMesh.getBoundingBox() * iconTm;
    if (const INode* const target = node->GetTarget()) {
        box += Point3(0.f, 0.f, -Length(target->GetObjectTM(t).GetTrans() - node->GetObjectTM(t).GetTrans()));
    }
    if (isConeVisible(*node, t)) {
        for (const Point3& corner : getConePoints(*node, t)) {
            box += corner;
        }
    }
}

} // namespace Tamrix
