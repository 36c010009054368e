// What a fractal shows in the viewports: its unit sphere, a shaded picture traced from the viewport's camera through
// the engine's own intersection, or a cloud of points where random rays from around it meet its surface.

#include "tamrixmaxutils/fractal/fractalobject.h"

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/viewport/drawing.h"
#include "tamrixmaxutils/viewport/picking.h"

#include "tamrixlib/math/scalar.h"
#include "tamrixlib/math/xorshift.h"
#include "tamrixlib/thread/parallelfor.h"
#include "tamrixlib/thread/scheduler.h"

#include <host/graphicswindow.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/viewport.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace Tamrix {

using namespace MaxSDK::Graphics;
using Param = FractalParam;

namespace {

/// The engine's intersection takes this as its first argument in the previews.
constexpr std::uint32_t POINT_CLOUD_SEED = 123456789;
constexpr int RAYS_PER_POINT_COUNT = 1000;
/// The random rays start on a sphere of this radius around the cube from -1 to 1.
constexpr float POINT_CLOUD_RADIUS = 2.f;
constexpr float TWO_PI = 6.2831855f;
constexpr float ORTHO_WIDTH = 800.f;
constexpr float MIN_FOV = 0.0017453292f, MAX_FOV = 3.1241393f;
/// Narrower viewports stay on the calling thread.
constexpr int PARALLEL_COLUMNS = 16;
constexpr int COLUMN_GRAIN = 15;
constexpr MarkerType POINT_CLOUD_MARKER = MarkerType(22);
constexpr MarkerType PIXEL_MARKER = MarkerType(0);

/// The material's diffuse colour, or else the wire colour.
Point3 getBaseColor(INode* const node) {
    if (Mtl* const material = node->GetMtl()) {
        const Color diffuse = material->GetDiffuse(0, FALSE);
        return {diffuse.r, diffuse.g, diffuse.b};
    }
    const Color wire(node->GetWireColor());
    return {wire.r, wire.g, wire.b};
}

Optional<VolumeFractalHit> intersect(const VolumeFractalData& record, const Pos& origin, const Dir& direction) {
    return intersectVolumeFractal(record, origin, direction, INFINITE_FLOAT);
}

/// Whether the previews would show another cloud for the two records.
bool sameShape(const VolumeFractalData& a, const VolumeFractalData& b) {
    return a.fractalType == b.fractalType && a.iterationSteps == b.iterationSteps &&
           a.mandelbulbFormulaPower == b.mandelbulbFormulaPower && a.boxR == b.boxR && a.boxS == b.boxS &&
           a.boxF == b.boxF && a.raymarchingSteps == b.raymarchingSteps && a.cdgEpsilon == b.cdgEpsilon &&
           a.precisionSteps == b.precisionSteps && a.valueAdaptivity == b.valueAdaptivity;
}

} // namespace

CameraData makeViewportCameraData(ViewExp& view, INode*, TimeValue) {
    CameraData camera;
    Matrix3 affine;
    view.GetAffineTM(affine);
    const AffineTm worldToView = toAffineTm(affine);
    if (view.IsPerspView()) {
        camera.focusDistance = view.GetFocalDist();
        camera.createPerspective(worldToView, view.GetFOV());
    } else {
        camera.createOrtho(worldToView, ORTHO_WIDTH);
    }
    return camera;
}

void FractalObject::AlignedFree::operator()(PreviewPixel* const pixels) const {
    ::operator delete[](pixels, std::align_val_t(alignof(PreviewPixel)));
}

void FractalObject::resizePreview(const int width, const int height) {
    const std::int64_t count = std::int64_t(width) * height;
    if (count != std::int64_t(previewWidth) * previewHeight && count != previewCapacity) {
        previewPixels.reset();
        previewCapacity = 0;
        if (count > 0) {
            auto* const memory = static_cast<PreviewPixel*>(
                ::operator new[](std::size_t(count) * sizeof(PreviewPixel), std::align_val_t(alignof(PreviewPixel))));
            std::uninitialized_default_construct_n(memory, std::size_t(count));
            previewPixels.reset(memory);
            previewCapacity = count;
        }
    }
    previewWidth = width;
    previewHeight = height;
}

void FractalObject::updatePointCloud(const TimeValue t) {
    const int type = pblock->GetInt(Param::PREVIZ_TYPE, t);
    TAMRIX_CHECK(type >= FractalPreviz::SPHERE_ONLY && type <= FractalPreviz::POINT_CLOUD);
    if (type != FractalPreviz::POINT_CLOUD) {
        return;
    }
    const int rayCount = RAYS_PER_POINT_COUNT * pblock->GetInt(Param::POINT_PREVIZ_COUNT, t);
    VolumeFractalData record;
    getFractalData(record, t);
    if (sameShape(record, cachedRecord) && rayCount == cachedPointCount && !parametersChanged) {
        return;
    }
    parametersChanged = false;
    cachedPointCount = rayCount;
    cachedRecord = record;
    ++pointCloudBuilds;

    Xorshift random(POINT_CLOUD_SEED);
    Stack<Point3> hits;
    for (int i = 0; i < rayCount; ++i) {
        const float u1 = random.nextFloat();
        const float u2 = random.nextFloat();
        const float z = 1.f - 2.f * u2;
        const float r = std::sqrt(std::max(0.f, 1.f - z * z));
        const auto [sine, cosine] = sincos(Float4(TWO_PI * u1));
        const Pos origin(POINT_CLOUD_RADIUS * r * cosine.x, POINT_CLOUD_RADIUS * r * sine.x, POINT_CLOUD_RADIUS * z);
        const Dir direction = normalize(Pos::ZERO - origin);
        if (const Optional<VolumeFractalHit> hit = intersect(record, origin, direction)) {
            hits.push(toPoint3(origin + direction * hit->distance));
        }
    }
    pointCloudMesh.setNumVerts(hits.size());
    std::copy(hits.begin(), hits.end(), pointCloudMesh.verts.begin());
}

void FractalObject::displayPointCloud(ViewExp& view, INode* const node, const TimeValue t) {
    GraphicsWindow& gw = *view.getGW();
    gw.setTransform(node->GetObjectTM(t));
    gw.startMarkers();
    gw.setColor(LINE_COLOR, getBaseColor(node));
    for (const Point3& point : pointCloudMesh.verts) {
        gw.marker(&point, POINT_CLOUD_MARKER);
    }
    gw.endMarkers();
}

void FractalObject::displaySphere(ViewExp& view, INode* const node, const TimeValue t) {
    GraphicsWindow& gw = *view.getGW();
    gw.setTransform(node->GetObjectTM(t));
    sphereMesh.render(&gw, node->Mtls(), nullptr, COMP_ALL, node->NumMtls());
}

void FractalObject::displayShadedPreview(ViewExp& view, INode* const node, const TimeValue t) {
    const CameraData camera = makeViewportCameraData(view, node, t);
    if (camera.projectionType != ProjectionType::PERSPECTIVE) {
        displaySphere(view, node, t);
        return;
    }
    GraphicsWindow& gw = *view.getGW();
    const int width = gw.getWinSizeX();
    const int height = gw.getWinSizeY();

    const AffineTm viewToWorld = camera.transform[0].inverse();
    const Pos eye = camera.getPosition(0.f);
    const Pos target = camera.getTarget(0.f);
    const Dir across = normalize(viewToWorld.column(0));
    const Dir up = normalize(viewToWorld.column(1));
    const float fov = std::clamp(camera.fieldOfView[0], MIN_FOV, MAX_FOV);
    // Square pixels: the field of view spans the width.
    const float pixelStep = width > 0 ? 2.f * std::tan(fov / 2.f) / float(width) : 0.f;
    const Dir stepRight = across * pixelStep;
    const Dir stepUp = up * pixelStep;
    const Dir corner = normalize(target - eye) - 0.5f * (stepRight * float(width) + stepUp * float(height));

    VolumeFractalData record;
    getFractalData(record, t);
    const Matrix3 toWorld = node->GetObjectTM(t);
    const Matrix3 toObject = Inverse(toWorld);
    const Pos origin = toPos(toPoint3(eye) * toObject);
    const int tile = 1 - pblock->GetInt(Param::PREVIZ_RESOLUTION, 0);

    resizePreview(width, height);
    PreviewPixel* const pixels = previewPixels.get();
    const auto traceColumn = [&](const int column) {
        const int x0 = column * tile;
        for (int y0 = 0; y0 < height; y0 += tile) {
            const Dir first = corner + stepRight * float(x0) + stepUp * float(y0);
            const Dir direction = normalize(toDir(VectorTransform(toObject, toPoint3(Pos(first)))));
            const Optional<VolumeFractalHit> hit = intersect(record, origin, direction);
            float shade = -1.f;
            float distance = 0.f;
            if (hit) {
                shade = std::max(0.f, -dot(direction, hit->normal));
                const Point3 world = toPoint3(origin + direction * hit->distance) * toWorld;
                distance = length(toPos(world) - eye);
            }
            for (int x = x0; x < std::min(x0 + tile, width); ++x) {
                for (int y = y0; y < std::min(y0 + tile, height); ++y) {
                    PreviewPixel& pixel = pixels[std::int64_t(x) * height + y];
                    pixel.shade = shade;
                    if (hit) {
                        const Pos seen = eye + normalize(corner + stepRight * float(x) + stepUp * float(y)) * distance;
                        pixel.x = seen.x;
                        pixel.y = seen.y;
                        pixel.z = seen.z;
                    }
                }
            }
        }
    };
    const int columns = width > 0 ? (width + tile - 1) / tile : 0;
    if (columns < PARALLEL_COLUMNS) {
        for (int column = 0; column < columns; ++column) {
            traceColumn(column);
        }
    } else {
        parallelFor(0, columns, COLUMN_GRAIN, TaskPriority::ABOVE_NORMAL, Scheduler::highPriorityInstance(), {},
                    traceColumn);
    }

    const Point3 base = getBaseColor(node);
    gw.setTransform(Matrix3());
    gw.startMarkers();
    for (std::int64_t i = 0; i < std::int64_t(width) * height; ++i) {
        const PreviewPixel& pixel = pixels[i];
        if (pixel.shade >= 0.f) {
            gw.setColor(LINE_COLOR, base * pixel.shade);
            const Point3 position(pixel.x, pixel.y, pixel.z);
            gw.marker(&position, PIXEL_MARKER);
        }
    }
    gw.endMarkers();
}

// The host's display.

int FractalObject::Display(const TimeValue t, INode* const node, ViewExp* const view, int) {
    updatePointCloud(t);
    switch (readPreviewType(t, true)) {
    case FractalPreviz::SPHERE_ONLY:
        if (!Utils::isRetainedModeEnabled()) {
            displaySphere(*view, node, t);
        }
        break;
    case FractalPreviz::FULL:
        displayShadedPreview(*view, node, t);
        break;
    default:
        displayPointCloud(*view, node, t);
        break;
    }
    return 0;
}

int FractalObject::HitTest(const TimeValue t, INode* const node, const int type, const int crossing, const int flags,
                           IPoint2* const point, ViewExp* const view) {
    updatePointCloud(t);
    GraphicsWindow& gw = *view->getGW();
    gw.setTransform(node->GetObjectTM(t));
    PickingGuard picking(gw, type, crossing, point);
    return sphereMesh.select(&gw, node->Mtls(), picking.getRegion(), flags & HIT_ABORTONHIT, node->NumMtls());
}

unsigned long FractalObject::GetObjectDisplayRequirement() const {
    // So that the retained viewports call Display as well.
    return 1;
}

bool FractalObject::PrepareDisplay(const UpdateDisplayContext& display) {
    if (pblock->GetInt(Param::PREVIZ_TYPE, display.GetDisplayTime()) != FractalPreviz::SPHERE_ONLY) {
        return false;
    }
    updatePointCloud(display.GetDisplayTime());
    GenerateMeshRenderItemsContext context;
    context.GenerateDefaultContext(display);
    auto* const meshDisplay = static_cast<IMeshDisplay2*>(sphereMesh.GetInterface(IMesh_DISPLAY2_INTERFACE_ID));
    if (!meshDisplay) {
        return false;
    }
    meshDisplay->PrepareDisplay(context);
    return true;
}

bool FractalObject::UpdatePerNodeItems(const UpdateDisplayContext& display, UpdateNodeContext& nodeContext,
                                       IRenderItemContainer& items) {
    if (pblock->GetInt(Param::PREVIZ_TYPE, display.GetDisplayTime()) != FractalPreviz::SPHERE_ONLY) {
        return false;
    }
    GenerateMeshRenderItemsContext context;
    context.GenerateDefaultContext(display);
    context.RemoveInvisibleMeshElementDescriptions(nodeContext.GetRenderNode());
    auto* const meshDisplay = static_cast<IMeshDisplay2*>(sphereMesh.GetInterface(IMesh_DISPLAY2_INTERFACE_ID));
    if (!meshDisplay) {
        return false;
    }
    items.ClearAllRenderItems();
    meshDisplay->GetRenderItems(context, nodeContext, items);
    return true;
}

} // namespace Tamrix
