#include <host/shape.h>

#include "standins/host/src/viewport/nodedisplay.h"

#include <host/node.h>
#include <host/saveload.h>
#include <host/subsystem.h>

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

} // namespace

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
