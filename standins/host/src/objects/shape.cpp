#include <host/shape.h>

#include "standins/host/src/viewport/nodedisplay.h"

#include <host/node.h>
#include <host/saveload.h>
#include <host/subsystem.h>
#include <host/triobject.h>

#include <algorithm>
#include <numeric>

namespace {

HostStandin::BuiltInClass<SplineShape> splineShapeClass(SHAPE_CLASS_ID, splineShapeClassID, u"SplineShape", false);

enum Chunk : USHORT { STEPS_CHUNK = 1, SPLINE_CHUNK };

Point3 bezierPoint(const SplineShape::Knot& from, const SplineShape::Knot& to, const float u) {
    const float v = 1.f - u;
    return from.point * (v * v * v) + (from.point + from.out) * (3.f * v * v * u) +
           (to.point + to.in) * (3.f * v * u * u) + to.point * (u * u * u);
}

PolyLine flatten(const SplineShape::Spline& spline, const int steps, const bool optimize) {
    PolyLine line{{}, spline.closed};
    const std::size_t count = spline.knots.size();
    for (std::size_t i = 0; i < count; ++i) {
        const SplineShape::Knot& from = spline.knots[i];
        const SplineShape::Knot& to = spline.knots[(i + 1) % count];
        line.pts.push_back(from.point);

        const bool straight = from.out == Point3() && to.in == Point3();
        if ((i + 1 == count && !spline.closed) || (straight && optimize)) {
            continue;
        }
        for (int step = 1; step <= steps; ++step) {
            const float u = float(step) / float(steps + 1);
            line.pts.push_back(straight ? from.point + (to.point - from.point) * u : bezierPoint(from, to, u));
        }
    }
    return line;
}

/// A corner of a line seen in the plane of its projection.
struct FlatCorner {
    float u = 0.f;
    float v = 0.f;
};

float turn(const FlatCorner& a, const FlatCorner& b, const FlatCorner& c) {
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

bool isInside(const FlatCorner& point, const FlatCorner& a, const FlatCorner& b, const FlatCorner& c) {
    return turn(a, b, point) >= 0.f && turn(b, c, point) >= 0.f && turn(c, a, point) >= 0.f;
}

/// Cuts the area inside a closed line into triangles by clipping its ears, in the plane of the three axes that the
/// line's normal is nearest to. The triangles face where the line's own normal does, by the order of its points. A
/// line that crosses itself still ends in triangles, some of them outside it.
void addCap(const std::vector<Point3>& points, std::vector<Point3>& verts, std::vector<Face>& faces) {
    const std::size_t count = points.size();
    Point3 normal;
    for (std::size_t i = 0; i < count; ++i) {
        const Point3& a = points[i];
        const Point3& b = points[(i + 1) % count];
        normal += Point3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    if (count < 3 || !(normal.LengthSquared() > 0.f)) {
        return;
    }
    const int axis = std::abs(normal.x) >= std::abs(normal.y) && std::abs(normal.x) >= std::abs(normal.z) ? 0
                     : std::abs(normal.y) >= std::abs(normal.z)                                           ? 1
                                                                                                          : 2;
    // Seen from the tip of the normal, the line then runs counter-clockwise.
    const float side = normal[axis] > 0.f ? 1.f : -1.f;
    std::vector<FlatCorner> flat;
    for (const Point3& point : points) {
        flat.push_back({point[(axis + 1) % 3], side * point[(axis + 2) % 3]});
    }

    const auto first = DWORD(verts.size());
    verts.insert(verts.end(), points.begin(), points.end());
    const auto isOutline = [count](const DWORD a, const DWORD b) {
        const DWORD apart = a > b ? a - b : b - a;
        return apart == 1 || apart == count - 1;
    };
    const auto addFace = [&](const DWORD a, const DWORD b, const DWORD c) {
        Face& face = faces.emplace_back();
        face.setVerts(first + a, first + b, first + c);
        face.setSmGroup(1);
        face.setEdgeVisFlags(isOutline(a, b), isOutline(b, c), isOutline(c, a));
    };

    std::vector<DWORD> left(count);
    std::iota(left.begin(), left.end(), 0u);
    for (std::size_t corner = 0, tried = 0; left.size() > 3;) {
        const std::size_t n = left.size();
        const DWORD a = left[(corner + n - 1) % n];
        const DWORD b = left[corner % n];
        const DWORD c = left[(corner + 1) % n];
        bool ear = turn(flat[a], flat[b], flat[c]) > 0.f;
        for (std::size_t other = 0; ear && other < n; ++other) {
            const DWORD point = left[other];
            ear = point == a || point == b || point == c || !isInside(flat[point], flat[a], flat[b], flat[c]);
        }
        // Where no corner is an ear, the line crosses itself: one is clipped all the same.
        if (ear || tried >= n) {
            addFace(a, b, c);
            left.erase(left.begin() + std::ptrdiff_t(corner % n));
            tried = 0;
        } else {
            ++corner;
            ++tried;
        }
        corner %= left.size();
    }
    addFace(left[0], left[1], left[2]);
}

} // namespace

int SplineShape::CanConvertToType(const Class_ID type) {
    return type == triObjectClassID || ShapeObject::CanConvertToType(type);
}

Object* SplineShape::ConvertToType(const TimeValue t, const Class_ID type) {
    if (type != triObjectClassID) {
        return ShapeObject::ConvertToType(t, type);
    }
    // Straight segments need no points between their knots.
    PolyShape shape;
    MakePolyShape(t, shape, PSHAPE_BUILTIN_STEPS, TRUE);
    std::vector<Point3> verts;
    std::vector<Face> faces;
    for (const PolyLine& line : shape.lines) {
        if (line.closed) {
            addCap(line.pts, verts, faces);
        }
    }
    TriObject* converted = CreateNewTriObject();
    Mesh& mesh = converted->mesh;
    mesh.setNumVerts(int(verts.size()));
    for (std::size_t i = 0; i < verts.size(); ++i) {
        mesh.setVert(int(i), verts[i]);
    }
    mesh.setNumFaces(int(faces.size()));
    std::ranges::copy(faces, mesh.faces.begin());
    mesh.InvalidateGeomCache();
    converted->UpdateValidity(ObjectValidity(t));
    return converted;
}

void ShapeObject::GetLocalBoundBox(const TimeValue t, INode*, ViewExp*, Box3& box) {
    PolyShape shape;
    MakePolyShape(t, shape);
    box.Init();
    for (const PolyLine& line : shape.lines) {
        for (const Point3& point : line.pts) {
            box += point;
        }
    }
}

int ShapeObject::Display(const TimeValue t, INode* node, ViewExp* view, int) {
    PolyShape shape;
    MakePolyShape(t, shape);
    GraphicsWindow* gw = view->getGW();
    gw->setTransform(node->GetObjectTM(t));
    gw->setColor(LINE_COLOR, HostStandin::lineColorOf(*node));
    for (const PolyLine& line : shape.lines) {
        gw->polyline(static_cast<int>(line.pts.size()), line.pts.data(), nullptr, line.closed, nullptr);
    }
    return 0;
}

int ShapeObject::HitTest(const TimeValue t, INode* node, const int type, const int crossing, int, IPoint2* point,
                         ViewExp* view) {
    return HostStandin::hitsDisplay(*this, t, *node, type, crossing, point, *view);
}

void SplineShape::MakePolyShape(TimeValue, PolyShape& shape, const int steps, const BOOL optimize) {
    shape.lines.clear();
    for (const Spline& spline : splines) {
        shape.lines.push_back(flatten(spline, steps < 0 ? builtInSteps : steps, optimize));
    }
}

RefTargetHandle SplineShape::Clone(RemapDir& remap) {
    auto* copy = new SplineShape;
    copy->splines = splines;
    copy->builtInSteps = builtInSteps;
    BaseClone(this, copy, remap);
    return copy;
}

IOResult SplineShape::Save(ISave* save) {
    bool written = save->WriteChunk(STEPS_CHUNK, builtInSteps) == IO_OK;
    for (const Spline& spline : splines) {
        written = written && save->WriteChunk(SPLINE_CHUNK, spline.knots, BOOL{spline.closed}) == IO_OK;
    }
    return written ? IO_OK : IO_ERROR;
}

IOResult SplineShape::Load(ILoad* load) {
    return load->ReadChunks([&](const USHORT chunk) {
        if (chunk != SPLINE_CHUNK) {
            return chunk == STEPS_CHUNK ? load->ReadValues(builtInSteps) : IO_OK;
        }
        Spline& spline = splines.emplace_back();
        BOOL closed = FALSE;
        const IOResult result = load->ReadValues(spline.knots, closed);
        spline.closed = closed;
        return result;
    });
}
