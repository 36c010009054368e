#include "standins/host/src/viewport/recordingwindow.h"

namespace HostStandin {
namespace {

constexpr float NEAREST_DEPTH = 1e-4f;

/// A convex polygon, line or point in homogeneous pixels. Each clip adds at most one corner to a triangle.
struct ClipPolygon {
    static constexpr int MOST_CORNERS = 16;

    Point4 corners[MOST_CORNERS];
    int count = 0;

    void add(const Point4& corner) {
        if (count < MOST_CORNERS) {
            corners[count++] = corner;
        }
    }

    /// Keeps the part where `plane` is not negative, and answers whether anything was cut off.
    template <class Plane>
    bool clip(const Plane& plane) {
        if (std::all_of(corners, corners + count, [&](const Point4& p) { return plane(p) >= 0.f; })) {
            return false;
        }
        ClipPolygon kept;
        for (int i = 0; i < count; ++i) {
            const Point4& a = corners[i];
            const Point4& b = corners[(i + 1) % count];
            if (plane(a) >= 0.f) {
                kept.add(a);
            }
            if ((plane(a) >= 0.f) != (plane(b) >= 0.f)) {
                kept.add(a + (b - a) * (plane(a) / (plane(a) - plane(b))));
            }
        }
        *this = kept;
        return true;
    }
};

} // namespace

float Projection::worldWidthAt(const float depth) const {
    return 2.f * std::tan(fov / 2.f) * (perspective ? depth : focalDistance);
}

Point4 Projection::project(const Point3& world) const {
    const Point3 p = world * worldToView;
    const float w = perspective ? -p.z : 1.f;
    const float scale = float(width) / worldWidthAt(1.f);
    return {float(width) / 2.f * w + p.x * scale, float(height) / 2.f * w - p.y * scale, -p.z, w};
}

Ray Projection::rayThrough(const float x, const float y) const {
    const float scale = worldWidthAt(1.f) / float(width);
    const Point3 offset((x - float(width) / 2.f) * scale, (float(height) / 2.f - y) * scale, 0.f);
    const Point3 ahead(0.f, 0.f, -1.f);
    const Matrix3 viewToWorld = Inverse(worldToView);
    return {(perspective ? Point3() : offset) * viewToWorld,
            Normalize(viewToWorld.VectorTransform(perspective ? ahead + offset : ahead))};
}

void RecordingWindow::attribute(INode* node, const bool fromRenderItem) {
    currentNode = node;
    inRenderItem = fromRenderItem;
    shapeIsOpen = false;
}

DWORD RecordingWindow::transPoint(const Point3* in, Point3* out) const {
    const Point4 p = projection.project(*in * transform);
    const float w = std::max(p.w, NEAREST_DEPTH);
    *out = Point3(p.x / w, p.y / w, p.z);
    return p.w < NEAREST_DEPTH;
}

void RecordingWindow::polyline(const int count, const Point3* points, const Point3* pointColors, const bool closed,
                               const int* edgeFlags) {
    shapeIsOpen = false;
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        if (!edgeFlags || edgeFlags[i] != 0) {
            const Point3 ends[] = {points[i], points[(i + 1) % count]};
            emit(DrawnShape::Kind::LINES, ends, pointColors ? Color(pointColors[i]) : colors[LINE_COLOR]);
        }
    }
}

void RecordingWindow::segments(const std::span<const Point3> points) {
    shapeIsOpen = false;
    for (std::size_t i = 0; i + 2 <= points.size(); i += 2) {
        emit(DrawnShape::Kind::LINES, points.subspan(i, 2), colors[LINE_COLOR]);
    }
}

void RecordingWindow::triangles(const std::span<const Point3> corners, const AColor& color) {
    shapeIsOpen = false;
    for (std::size_t i = 0; i + 3 <= corners.size(); i += 3) {
        emit(DrawnShape::Kind::TRIANGLES, corners.subspan(i, 3), color);
    }
}

void RecordingWindow::startMarkers() {
    shapeIsOpen = false;
    inMarkerBatch = true;
}

void RecordingWindow::marker(const Point3* position, MarkerType) {
    shapeIsOpen = shapeIsOpen && inMarkerBatch;
    emit(DrawnShape::Kind::MARKERS, {position, 1}, colors[LINE_COLOR]);
}

void RecordingWindow::emit(const DrawnShape::Kind kind, const std::span<const Point3> points, const AColor& color) {
    if (limits & GW_PICK) {
        hitTest(points);
        return;
    }
    std::vector<DrawnShape>& shapes = drawing.shapes;
    if (!shapeIsOpen || shapes.empty() || shapes.back().kind != kind || shapes.back().color != color) {
        shapes.push_back({kind, currentNode, inRenderItem, color, {}});
        shapeIsOpen = true;
    }
    for (const Point3& point : points) {
        shapes.back().points.push_back(point * transform);
    }
}

void RecordingWindow::clearHitCode() {
    nearestHit = NO_HIT;
    anyOutside = false;
}

void RecordingWindow::hitTest(const std::span<const Point3> points) {
    ClipPolygon polygon;
    for (const Point3& point : points) {
        polygon.add(projection.project(point * transform));
    }
    const RECT& rect = region.rect;
    anyOutside |= polygon.clip([](const Point4& p) { return p.w - NEAREST_DEPTH; });
    anyOutside |= polygon.clip([&](const Point4& p) { return p.x - float(rect.left) * p.w; });
    anyOutside |= polygon.clip([&](const Point4& p) { return float(rect.right) * p.w - p.x; });
    anyOutside |= polygon.clip([&](const Point4& p) { return p.y - float(rect.top) * p.w; });
    anyOutside |= polygon.clip([&](const Point4& p) { return float(rect.bottom) * p.w - p.y; });
    for (int i = 0; i < polygon.count; ++i) {
        nearestHit = std::min(nearestHit, polygon.corners[i].z);
    }
}

} // namespace HostStandin
