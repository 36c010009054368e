// How the scatter shows in the viewports: its icon with the node's name, and at most `displayCount` instances in one of
// six modes, as render items and through the graphics window alike.

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/scatter/scatter.h"
#include "tamrixmaxutils/scene/meshsampling.h"
#include "tamrixmaxutils/scene/nodemesh.h"
#include "tamrixmaxutils/viewport/drawing.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/picking.h"
#include "tamrixmaxutils/viewport/renderitems.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/ui/linefontrenderer.h"

#include <host/graphicswindow.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/renderdevice.h>
#include <host/renderitems.h>
#include <host/viewport.h>

#include <algorithm>

namespace Tamrix {

using namespace MaxSDK::Graphics;

namespace {

using Param = ScatterParam;

/// Hit testing that stops at the first hit asks for it with this flag.
constexpr int HIT_ABORT_ON_HIT = 8;
constexpr float SELECTED_BRIGHTENING = 1.33f;
/// The icon's points that the statistics count: three circles and the square.
constexpr int ICON_VERTEX_COUNT = 3 * 32 + 4;

struct Circle {
    float radius;
    float x;
    float y;
};

constexpr Circle ICON_CIRCLES[] = {{0.5f, -0.4f, -0.35f}, {0.55f, 0.35f, 0.15f}, {0.4f, -0.2f, -0.3f}};

/// The letters of the class name on a grid of cells 4 units wide and 8 high.
constexpr std::pair<int, int> LETTER_T[] = {{0, 8}, {4, 8}, {2, 8}, {2, 0}};
constexpr std::pair<int, int> LETTER_S[] = {{10, 7}, {9, 8},  {7, 8},  {6, 7}, {6, 5}, {7, 4},
                                            {9, 4},  {10, 3}, {10, 1}, {9, 0}, {7, 0}, {6, 1}};

Point3 letterPoint(const std::pair<int, int>& grid, const float size) {
    return Point3(0.05f * float(grid.first) + 0.36f, 0.05f * float(grid.second) - 0.93f, 0.f) * size;
}

/// Calls `visit` with the transform into the node's object space of each displayed instance of the type.
template <typename TVisit>
void forEachDisplayedOfType(ScatterObject& scatter, const int type, const Matrix3& toObject, TVisit&& visit) {
    const std::int64_t count = scatter.getDisplayedCount();
    for (std::int64_t i = 0; i < count; ++i) {
        if (scatter.getDisplayedInstance(int(i)).typeIndex == type) {
            visit(scatter.getDisplayedTransform(i) * toObject);
        }
    }
}

Color wireColorOf(const INode* const node) {
    const DWORD wire = node->GetWireColor();
    return {float(wire & 0xff) / 255.f, float((wire >> 8) & 0xff) / 255.f, float((wire >> 16) & 0xff) / 255.f};
}

Color clamped(const Color& color) {
    return {std::clamp(color.r, 0.f, 1.f), std::clamp(color.g, 0.f, 1.f), std::clamp(color.b, 0.f, 1.f)};
}

Point3 transformed(const Pos& point, const Matrix3& tm) {
    return Point3(point.x, point.y, point.z) * tm;
}

/// Draws another item under a fixed world matrix: one instance of a mesh that all instances of its type share.
class PlacedItem final : public ICustomRenderItem {
public:
    /// The handle keeps the item alive.
    PlacedItem(const CustomRenderItemHandle& handle, const Matrix3& worldMatrix)
        : handle(handle), item(handle.GetCustomImplementation()), worldMatrix(worldMatrix) {}

    void Realize(DrawContext& context) override {
        placed(context, [&] { item->Realize(context); });
    }
    void Display(DrawContext& context) override {
        placed(context, [&] { item->Display(context); });
    }
    void HitTest(HitTestContext& hit, DrawContext& context) override {
        placed(context, [&] { item->HitTest(hit, context); });
    }
    std::size_t GetPrimitiveCount() const override { return item->GetPrimitiveCount(); }

private:
    template <class TDraw>
    void placed(DrawContext& context, const TDraw& draw) const {
        const Matrix3 previous = context.GetWorldMatrix();
        context.SetWorldMatrix(worldMatrix);
        draw();
        context.SetWorldMatrix(previous);
    }

    const CustomRenderItemHandle handle;
    ICustomRenderItem* const item;
    const Matrix3 worldMatrix;
};

/// The render items of a mesh's own display, empty when the mesh offers none.
Optional<IRenderItemContainer> meshItems(Mesh& mesh, const GenerateMeshRenderItemsContext& context,
                                         UpdateNodeContext& node) {
    auto* const display = static_cast<IMeshDisplay2*>(mesh.GetInterface(IMesh_DISPLAY2_INTERFACE_ID));
    if (!display) {
        return {};
    }
    IRenderItemContainer items;
    display->GetRenderItems(context, node, items);
    return items;
}

bool prepareMesh(Mesh& mesh, const GenerateMeshRenderItemsContext& context) {
    auto* const display = static_cast<IMeshDisplay2*>(mesh.GetInterface(IMesh_DISPLAY2_INTERFACE_ID));
    if (!display) {
        return false;
    }
    display->PrepareDisplay(context);
    return true;
}

} // namespace

/// The icon. It is rebuilt only when the node's name or its colour changes.
class ScatterObject::IconItem final : public LinesRenderItem {
public:
    explicit IconItem(ScatterObject& scatter) : scatter(scatter) {}

    void Realize(DrawContext& context) override {
        INode* const node = context.GetCurrentNode();
        if (node) {
            const Color color = Utils::getNodeDisplayColor(node);
            const String name = node->GetName();
            if (name != builtName || !getColor() || *getColor() != color) {
                builtName = name;
                rebuild(*node, color);
            }
        }
        LinesRenderItem::Realize(context);
    }

private:
    void rebuild(INode& node, const Color& color) {
        ClearLines();
        std::vector<Point3> last;
        const float size = scatter.pblock->GetFloat(Param::ICON_SIZE, GetCOREInterface()->GetTime());
        scatter.buildIconLines(size, &node, [&](const std::span<const Point3> points, const bool closed) {
            AddLineStrip(points, color, closed, false);
            last.assign(points.begin(), points.end());
        });
        const std::size_t count = GetPrimitiveCount();
        // The viewport keeps the buffers of the first build: the item never gets fewer lines than it had.
        if (count < primitiveCount && !last.empty()) {
            const std::vector<Point3> filler(primitiveCount - count + 1, last.back());
            AddLineStrip(filler, color, false, false);
        }
        primitiveCount = GetPrimitiveCount();
        forgetColor();
    }

    ScatterObject& scatter;
    String builtName;
    std::size_t primitiveCount = 0;
};

/// The twelve edges of each displayed instance of one type.
class ScatterObject::WireBoxItem final : public LinesRenderItem {
public:
    WireBoxItem(ScatterObject& scatter, const int type) : scatter(scatter), type(type) {
        setColorFunction([this](INode* const node, const TimeValue t) {
            return this->scatter.getInstanceTypeColor(this->type, node, t);
        });
    }

    void Realize(DrawContext& context) override {
        if (INode* const node = context.GetCurrentNode()) {
            // The colour that the base applies: the node's state colour where it has one.
            const Optional<Color> state = Utils::getNodeStateColor(node);
            const TimeValue now = GetCOREInterface()->GetTime();
            const Color color = state ? *state : scatter.getInstanceTypeColor(type, node, now);
            if (!getColor() || *getColor() != color) {
                rebuild(*node, color, now);
            }
        }
        LinesRenderItem::Realize(context);
    }

private:
    void rebuild(INode& node, const Color& color, const TimeValue now) {
        ClearLines();
        const Scatter::InstanceType* const box = scatter.getInstanceType(type);
        if (!box) {
            return;
        }
        static constexpr int EDGES[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
        const Point3 low = toPoint3(box->boxMin);
        const Point3 high = toPoint3(box->boxMax);
        const Point3 corners[8] = {{low.x, low.y, low.z},    {low.x, high.y, low.z}, {high.x, high.y, low.z},
                                   {high.x, low.y, low.z},   {low.x, low.y, high.z}, {low.x, high.y, high.z},
                                   {high.x, high.y, high.z}, {high.x, low.y, high.z}};
        const Matrix3 toObject = Inverse(node.GetObjectTM(now));
        std::vector<Point3> points;
        forEachDisplayedOfType(scatter, type, toObject, [&](const Matrix3& tm) {
            for (const int corner : EDGES) {
                points.push_back(corners[corner] * tm);
            }
        });
        if (!points.empty()) {
            AddLineList(points, color);
        }
        forgetColor();
    }

    ScatterObject& scatter;
    const int type;
};

/// A dot at each displayed instance, in its type's colour.
class ScatterObject::DotsItem final : public Utilities::MarkerRenderItem {
public:
    explicit DotsItem(ScatterObject& scatter) : scatter(scatter) {}

    void Realize(DrawContext& context) override {
        ClearMarkers();
        INode* const node = context.GetCurrentNode();
        if (!node) {
            return;
        }
        const int typeCount = int(scatter.core.getInstanceTypes().size());
        std::vector<std::vector<Point3>> byType(std::size_t(std::max(typeCount, 0)));
        const Matrix3 toObject = Inverse(node->GetObjectTM(context.GetTime()));
        const std::int64_t count = scatter.getDisplayedCount();
        for (std::int64_t i = 0; i < count; ++i) {
            const int type = scatter.getDisplayedInstance(int(i)).typeIndex;
            if (type >= 0 && type < typeCount) {
                byType[std::size_t(type)].push_back(scatter.getDisplayedTransform(i).GetTrans() * toObject);
            }
        }
        for (int type = 0; type < typeCount; ++type) {
            if (!byType[std::size_t(type)].empty()) {
                AddMarkers(byType[std::size_t(type)], scatter.getInstanceTypeColor(type, node, context.GetTime()),
                           DOT2_MRKR);
            }
        }
    }

private:
    ScatterObject& scatter;
};

/// The surface samples of one type at each of its displayed instances.
class ScatterObject::PointCloudItem final : public Utilities::MarkerRenderItem {
public:
    PointCloudItem(ScatterObject& scatter, const int type) : scatter(scatter), type(type) {}

    void Realize(DrawContext& context) override {
        ClearMarkers();
        INode* const node = context.GetCurrentNode();
        if (!node) {
            return;
        }
        if (scatter.displayDataStale) {
            scatter.updateDisplayData(context.GetTime());
        }
        if (std::size_t(type) >= scatter.pointClouds.size()) {
            return;
        }
        const Stack<Pos>& samples = scatter.pointClouds[std::size_t(type)];
        const std::int64_t shown = scatter.getShownSampleCount(type);
        const Matrix3 toObject = Inverse(node->GetObjectTM(context.GetTime()));
        std::vector<Point3> points;
        forEachDisplayedOfType(scatter, type, toObject, [&](const Matrix3& tm) {
            if (points.capacity() < points.size() + std::size_t(shown)) {
                points.reserve(std::max(points.size() + std::size_t(shown), points.capacity() * 3 / 2));
            }
            for (std::int64_t k = 0; k < shown; ++k) {
                points.push_back(transformed(samples[k], tm));
            }
        });
        if (!points.empty()) {
            AddMarkers(points, scatter.getInstanceTypeColor(type, node, context.GetTime()), DOT2_MRKR);
        }
    }

private:
    ScatterObject& scatter;
    const int type;
};

std::int64_t ScatterObject::getShownSampleCount(const int type) const {
    if (type < 0 || std::size_t(type) >= pointClouds.size()) {
        return 0;
    }
    const auto available = float(pointClouds[std::size_t(type)].size());
    // A share above 1 shows every sample; the statistics still count the share of 10000.
    const float shown = std::trunc(available * config.pointCloudFraction);
    return std::int64_t(std::clamp(std::isnan(shown) ? 0.f : shown, 0.f, available));
}

void ScatterObject::updateDisplayData(const TimeValue t) {
    displayDataStale = false;
    const std::size_t typeCount = std::size_t(std::max<std::int64_t>(core.getInstanceTypes().size(), 0));
    displayMeshes.assign(typeCount, Mesh());
    pointClouds.assign(typeCount, Stack<Pos>());
    for (std::size_t i = 0; i < typeCount; ++i) {
        INode* const node = getModelNode(int(i));
        if (!node) {
            continue;
        }
        if (const TriObjectPtr mesh = Utils::getTriObject(node, t)) {
            displayMeshes[i] = mesh->GetMesh();
            pointClouds[i] = Utils::sampleMeshSurface(displayMeshes[i], POINT_CLOUD_SAMPLES);
        }
    }
}

Color ScatterObject::getInstanceTypeColor(const int type, INode* const node, const TimeValue t) const {
    Color color;
    if (pblock->GetInt(Param::USE_ORIGINAL_WIRE_COLORS, t) != 0) {
        const Scatter::InstanceType* const instanceType = getInstanceType(type);
        color = instanceType && instanceType->node ? wireColorOf(instanceType->node) : wireColorOf(node);
    } else if (node->IsFrozen()) {
        return clamped(Color(GetUIColor(COLOR_FREEZE)));
    } else {
        color = wireColorOf(node);
    }
    if (node->Selected()) {
        Hsv hsv = Hsv::fromRgb(Rgb(color.r, color.g, color.b));
        hsv.v = std::clamp(hsv.v * SELECTED_BRIGHTENING, 0.f, 1.f);
        const Rgb brighter = hsv.toRgb();
        color = Color(brighter.r, brighter.g, brighter.b);
    }
    return clamped(color);
}

void ScatterObject::buildIconLines(const float size, INode* const node,
                                   const Function<void(std::span<const Point3>, bool)>& strip) const {
    std::vector<Point3> points;
    for (const Circle& circle : ICON_CIRCLES) {
        points.clear();
        for (const Point3& unit : iconCircle) {
            points.push_back(Point3(unit.x * circle.radius + circle.x, unit.y * circle.radius + circle.y, 0.f) * size);
        }
        strip(points, true);
    }
    const Point3 square[] = {Point3(-size, -size, 0.f), Point3(size, -size, 0.f), Point3(size, size, 0.f),
                             Point3(-size, size, 0.f)};
    strip(square, true);
    for (const std::span<const std::pair<int, int>> letter :
         {std::span<const std::pair<int, int>>(LETTER_T), std::span<const std::pair<int, int>>(LETTER_S)}) {
        points.clear();
        for (const auto& grid : letter) {
            points.push_back(letterPoint(grid, size));
        }
        strip(points, false);
    }
    const String name = node ? String(node->GetName()) : String();
    if (name.isEmpty()) {
        return;
    }
    const LineFontRenderer::LineFont& font = LineFontRenderer::getFont();
    const Vector2 bounds = LineFontRenderer::getTextBounds(name, font);
    if (!(bounds.x > 0.f) || !(bounds.y < 0.f)) {
        return;
    }
    const float k = std::min(2.f / bounds.x, -0.3f / bounds.y) * size;
    LineFontRenderer::drawText(name, font, [&](const Vector2 a, const Vector2 b) {
        const Point3 segment[] = {Point3(k * a.x - size, k * a.y + size, 0.f),
                                  Point3(k * b.x - size, k * b.y + size, 0.f)};
        strip(segment, false);
    });
}

void ScatterObject::drawIconLegacy(const float size, INode* const node, GraphicsWindow& gw) const {
    buildIconLines(size, node, [&](const std::span<const Point3> points, const bool closed) {
        gw.polyline(int(points.size()), points.data(), nullptr, closed, nullptr);
    });
}

bool ScatterObject::PrepareDisplay(const UpdateDisplayContext& display) {
    const TimeValue t = display.GetDisplayTime();
    ensureUpToDate(t);
    config = readConfig(t);
    const int previz = pblock->GetInt(Param::PREVIZ_TYPE, t);
    if ((previz == ScatterPreviz::FULL || previz == ScatterPreviz::POINT_CLOUD) && displayDataStale) {
        updateDisplayData(t);
    }
    GenerateMeshRenderItemsContext context;
    context.GenerateDefaultContext(display);
    if (previz == ScatterPreviz::FULL) {
        return std::ranges::all_of(displayMeshes, [&](Mesh& mesh) { return prepareMesh(mesh, context); });
    }
    if (previz == ScatterPreviz::BOX) {
        return prepareMesh(boxMesh, context);
    }
    return true;
}

bool ScatterObject::UpdatePerNodeItems(const UpdateDisplayContext& display, UpdateNodeContext& nodeContext,
                                       IRenderItemContainer& items) {
    items.ClearAllRenderItems();
    const TimeValue t = display.GetDisplayTime();
    const int previz = pblock->GetInt(Param::PREVIZ_TYPE, t);
    GenerateMeshRenderItemsContext context;
    context.GenerateDefaultContext(display);
    context.RemoveInvisibleMeshElementDescriptions(nodeContext.GetRenderNode());
    const std::int64_t count = getDisplayedCount();
    const auto addPlaced = [&](const IRenderItemContainer& meshes, const Matrix3& tm) {
        for (std::size_t k = 0; k < meshes.GetNumberOfRenderItems(); ++k) {
            const CustomRenderItemHandle& handle = meshes.GetRenderItem(k);
            CustomRenderItemHandle placed = handle;
            placed.SetCustomImplementation(std::make_shared<PlacedItem>(handle, tm));
            items.AddRenderItem(placed);
        }
    };
    switch (previz) {
    case ScatterPreviz::NONE:
        break;
    case ScatterPreviz::DOT:
        Utils::addRenderItem(items, std::make_shared<DotsItem>(*this));
        break;
    case ScatterPreviz::BOX: {
        const Optional<IRenderItemContainer> box = meshItems(boxMesh, context, nodeContext);
        if (!box) {
            return false;
        }
        for (std::int64_t i = 0; i < count; ++i) {
            const Scatter::InstanceType* const type = getInstanceType(getDisplayedInstance(int(i)).typeIndex);
            if (!type) {
                continue;
            }
            const Point3 low = toPoint3(type->boxMin);
            Matrix3 tm = ScaleMatrix(toPoint3(type->boxMax) - low);
            tm.SetTrans(low);
            addPlaced(*box, tm * getDisplayedTransform(i));
        }
        break;
    }
    case ScatterPreviz::WIRE_BOX:
        for (int type = 0; type < getModelCount(); ++type) {
            Utils::addRenderItem(items, std::make_shared<WireBoxItem>(*this, type));
        }
        break;
    case ScatterPreviz::FULL: {
        std::vector<IRenderItemContainer> perType;
        for (Mesh& mesh : displayMeshes) {
            Optional<IRenderItemContainer> meshes = meshItems(mesh, context, nodeContext);
            if (!meshes) {
                return false;
            }
            perType.push_back(std::move(*meshes));
        }
        for (std::int64_t i = 0; i < count; ++i) {
            const int type = getDisplayedInstance(int(i)).typeIndex;
            if (type >= 0 && std::size_t(type) < perType.size()) {
                addPlaced(perType[std::size_t(type)], getDisplayedTransform(i));
            }
        }
        break;
    }
    case ScatterPreviz::POINT_CLOUD:
        for (int type = 0; type < getModelCount(); ++type) {
            Utils::addRenderItem(items, std::make_shared<PointCloudItem>(*this, type));
        }
        break;
    default:
        TAMRIX_STOP();
    }
    Utils::addRenderItem(items, std::make_shared<IconItem>(*this));
    return true;
}

int ScatterObject::Display(const TimeValue t, INode* const node, ViewExp* const view, const int flags) {
    ensureUpToDate(t);
    config = readConfig(t);
    DrawRequest request{.t = t, .node = node, .view = view, .flags = flags};
    drawLegacy(request);
    return 0;
}

int ScatterObject::HitTest(const TimeValue t, INode* const node, const int type, const int crossing, const int flags,
                           IPoint2* const point, ViewExp* const view) {
    GraphicsWindow& gw = *view->getGW();
    gw.setTransform(node->GetObjectTM(t));
    PickingGuard picking(gw, type, crossing, point);
    DrawRequest request{.t = t, .node = node, .view = view, .flags = flags, .region = picking.getRegion()};
    drawLegacy(request);
    return request.hitFound || gw.checkHitCode();
}

void ScatterObject::drawLegacy(DrawRequest& request) {
    GraphicsWindow& gw = *request.view->getGW();
    const int typeCount = int(core.getInstanceTypes().size());
    std::vector<Color> colors;
    for (int type = 0; type < typeCount; ++type) {
        colors.push_back(getInstanceTypeColor(type, request.node, request.t));
    }
    const int mode = pblock->GetInt(Param::PREVIZ_TYPE, request.t);
    if (mode > ScatterPreviz::POINT_CLOUD) {
        TAMRIX_STOP();
    }
    if (mode != ScatterPreviz::NONE) {
        const bool markers = mode == ScatterPreviz::DOT || mode == ScatterPreviz::POINT_CLOUD;
        if (markers) {
            gw.setTransform(Matrix3());
            gw.startMarkers();
        }
        if ((mode == ScatterPreviz::FULL || mode == ScatterPreviz::POINT_CLOUD) && displayDataStale) {
            updateDisplayData(request.t);
        }
        const std::int64_t count = getDisplayedCount();
        for (std::int64_t i = 0; i < count; ++i) {
            const int type = getDisplayedInstance(int(i)).typeIndex;
            if (type < 0 || type >= typeCount) {
                continue;
            }
            gw.setColor(LINE_COLOR,
                        Point3(colors[std::size_t(type)].r, colors[std::size_t(type)].g, colors[std::size_t(type)].b));
            drawInstanceLegacy(request, gw, mode, i);
            if (request.region && request.hitFound) {
                break;
            }
        }
        if (markers) {
            gw.endMarkers();
        }
    }
    gw.setTransform(request.node->GetObjectTM(request.t));
    const Color icon = Utils::getNodeDisplayColor(request.node);
    gw.setColor(LINE_COLOR, Point3(icon.r, icon.g, icon.b));
    drawIconLegacy(pblock->GetFloat(Param::ICON_SIZE, request.t), request.node, gw);
}

void ScatterObject::drawInstanceLegacy(DrawRequest& request, GraphicsWindow& gw, const int mode,
                                       const std::int64_t displayIndex) {
    const Matrix3 tm = getDisplayedTransform(displayIndex);
    const int typeIndex = getDisplayedInstance(int(displayIndex)).typeIndex;
    const Scatter::InstanceType& type = *getInstanceType(typeIndex);
    const auto drawMesh = [&](const Mesh& mesh) {
        if (request.region) {
            if (mesh.select(&gw, gw.getMaterial(), request.region, (request.flags & HIT_ABORT_ON_HIT) != 0)) {
                request.hitFound = true;
            }
        } else if (!Utils::isRetainedModeEnabled()) {
            mesh.render(&gw, gw.getMaterial(), nullptr, COMP_ALL, 1);
        }
    };
    switch (mode) {
    case ScatterPreviz::DOT: {
        const Point3 position = tm.GetTrans();
        gw.marker(&position, DOT_MRKR);
        break;
    }
    case ScatterPreviz::BOX: {
        const Point3 low = toPoint3(type.boxMin);
        Matrix3 box = ScaleMatrix(toPoint3(type.boxMax) - low);
        box.SetTrans(low);
        gw.setTransform(box * tm);
        drawMesh(boxMesh);
        break;
    }
    case ScatterPreviz::WIRE_BOX:
        gw.setTransform(tm);
        Utils::drawBoxWire(&gw, Box3(toPoint3(type.boxMin), toPoint3(type.boxMax)));
        break;
    case ScatterPreviz::FULL:
        gw.setTransform(tm);
        if (std::size_t(typeIndex) < displayMeshes.size()) {
            drawMesh(displayMeshes[std::size_t(typeIndex)]);
        }
        break;
    case ScatterPreviz::POINT_CLOUD: {
        const std::int64_t shown = getShownSampleCount(typeIndex);
        for (std::int64_t k = 0; k < shown; ++k) {
            const Point3 point = transformed(pointClouds[std::size_t(typeIndex)][k], tm);
            gw.marker(&point, DOT_MRKR);
        }
        break;
    }
    default:
        TAMRIX_STOP();
    }
}

BOOL ScatterObject::PolygonCount(const TimeValue t, int& faces, int& vertices) {
    faces = 0;
    vertices = ICON_VERTEX_COUNT;
    config = readConfig(t);
    const int mode = pblock->GetInt(Param::PREVIZ_TYPE, t);
    if (mode == ScatterPreviz::NONE) {
        return TRUE;
    }
    const int typeCount = int(core.getInstanceTypes().size());
    std::vector<std::pair<int, int>> perType(std::size_t(std::max(typeCount, 0)));
    for (int type = 0; type < typeCount; ++type) {
        switch (mode) {
        case ScatterPreviz::DOT:
            perType[std::size_t(type)] = {0, 1};
            break;
        case ScatterPreviz::BOX:
            perType[std::size_t(type)] = {12, 8};
            break;
        case ScatterPreviz::WIRE_BOX:
            perType[std::size_t(type)] = {0, 8};
            break;
        case ScatterPreviz::FULL: {
            int typeFaces = 0;
            int typeVertices = 0;
            if (INode* const node = getModelNode(type)) {
                if (::Object* const object = node->EvalWorldState(t).obj) {
                    object->PolygonCount(t, typeFaces, typeVertices);
                }
            }
            perType[std::size_t(type)] = {typeFaces, typeVertices};
            break;
        }
        case ScatterPreviz::POINT_CLOUD:
            perType[std::size_t(type)] = {0, int(config.pointCloudFraction * float(POINT_CLOUD_SAMPLES))};
            break;
        default:
            TAMRIX_STOP();
        }
    }
    const std::int64_t count = getDisplayedCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const int type = getDisplayedInstance(int(i)).typeIndex;
        if (type >= 0 && type < typeCount) {
            faces += perType[std::size_t(type)].first;
            vertices += perType[std::size_t(type)].second;
        }
    }
    return TRUE;
}

} // namespace Tamrix
