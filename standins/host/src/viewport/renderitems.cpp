#include <host/renderitems.h>

#include <host/viewport.h>

namespace MaxSDK::Graphics {

IDisplayManager* GetIDisplayManager() {
    static IDisplayManager manager;
    return &manager;
}

namespace Utilities {
namespace {

GraphicsWindow& windowFor(const DrawContext& context) {
    GraphicsWindow& gw = *context.GetViewExp()->getGW();
    gw.setTransform(context.GetWorldMatrix());
    return gw;
}

} // namespace

PackedColor PackColor(const Color& color) {
    return 0xff000000 | Color(color.b, color.g, color.r).toRGB();
}

Color UnpackColor(const PackedColor color) {
    const Color reversed(color);
    return {reversed.b, reversed.g, reversed.r};
}

void SplineRenderItem::AddLineStrip(const std::span<const Point3> strip, const Color& color, const bool closed,
                                    const bool isDashed) {
    for (std::size_t i = 0; i + (closed ? 0 : 1) < strip.size(); ++i) {
        const Point3 ends[] = {strip[i], strip[(i + 1) % strip.size()]};
        AddLineList(ends, color);
    }
    dashed = dashed || isDashed;
}

void SplineRenderItem::AddLineList(const std::span<const Point3> ends, const Color& color) {
    points.insert(points.end(), ends.begin(), ends.end() - ends.size() % 2);
    vertexColors.resize(points.size(), PackColor(color));
    itemFlags |= COLORS_CHANGED;
}

void SplineRenderItem::ClearLines() {
    points.clear();
    vertexColors.clear();
    realizedColors.clear();
    dashed = false;
}

void SplineRenderItem::Realize(DrawContext&) {
    if (std::exchange(itemFlags, 0) & COLORS_CHANGED) {
        realizedColors = vertexColors;
    }
}

void SplineRenderItem::Display(DrawContext& context) {
    GraphicsWindow& gw = windowFor(context);
    const std::size_t count = std::min(points.size(), realizedColors.size());
    for (std::size_t first = 0, end = 0; first + 2 <= count; first = end) {
        while (end + 2 <= count && realizedColors[end] == realizedColors[first]) {
            end += 2;
        }
        gw.setColor(LINE_COLOR, UnpackColor(realizedColors[first]));
        gw.segments(std::span(points).subspan(first, end - first));
    }
}

MeshEdgeRenderItem::MeshEdgeRenderItem(const Mesh* mesh, const bool allEdges, const bool fixedSize)
    : mesh(mesh), allEdges(allEdges), fixedSize(fixedSize) {}

void MeshEdgeRenderItem::Realize(DrawContext&) {
    Mesh revealed;
    if (allEdges) {
        revealed.faces = mesh->faces;
        for (Face& face : revealed.faces) {
            face.flags |= EDGE_ALL;
        }
    }
    points.clear();
    for (const auto& [from, to] : (allEdges ? revealed : *mesh).getVisibleEdges()) {
        points.insert(points.end(), {mesh->verts[from], mesh->verts[to]});
    }
}

void MeshEdgeRenderItem::Display(DrawContext& context) {
    GraphicsWindow& gw = windowFor(context);
    if (fixedSize) {
        Matrix3 unscaled = gw.getTransform();
        unscaled.NoScale();
        gw.setTransform(unscaled);
    }
    gw.setColor(LINE_COLOR, color);
    gw.segments(points);
}

void MarkerRenderItem::AddMarkers(const std::span<const Point3> points, const Color& color, const MarkerType type) {
    positions.insert(positions.end(), points.begin(), points.end());
    colors.resize(positions.size(), PackColor(color));
    markerType = type;
}

void MarkerRenderItem::ClearMarkers() {
    positions.clear();
    colors.clear();
}

void MarkerRenderItem::Display(DrawContext& context) {
    GraphicsWindow& gw = windowFor(context);
    gw.startMarkers();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        gw.setColor(LINE_COLOR, UnpackColor(colors[i]));
        gw.marker(&positions[i], markerType);
    }
    gw.endMarkers();
}

} // namespace Utilities
} // namespace MaxSDK::Graphics
