#include "tamrixmaxutils/viewport/drawing.h"

#include <host/node.h>
#include <host/renderitems.h>
#include <host/viewport.h>
#include <windows/gdi.h>

#include <span>

namespace Tamrix::Utils {

namespace {

BYTE tinted(const BYTE channel, const float scale, const float offset) {
    const float value = channel * scale + offset * 255.f;
    return value > 0.f ? static_cast<BYTE>(std::min(value, 255.f)) : 0;
}

} // namespace

bool isRetainedModeEnabled() {
    const MaxSDK::Graphics::IDisplayManager* const manager = MaxSDK::Graphics::GetIDisplayManager();
    return manager && manager->IsRetainedModeEnabled();
}

void drawBoxWire(GraphicsWindow* const gw, const Box3& box) {
    // No path covers a box's edges only once, so the line is lifted where it would go over one again.
    constexpr int POINT_COUNT = 16;
    constexpr int CORNERS[POINT_COUNT] = {1, 3, 2, 0, 1, 5, 7, 6, 4, 5, 7, 3, 2, 6, 4, 0};
    constexpr int DRAWN[POINT_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0};

    Point3 points[POINT_COUNT];
    std::ranges::transform(CORNERS, points, [&box](const int corner) { return box[corner]; });
    gw->polyline(POINT_COUNT, points, nullptr, false, DRAWN);
}

void snapToPivot(const TimeValue t, const INode* const node, SnapInfo* const snap, const IPoint2* const mouse,
                 ViewExp* const view) {
    if (snap->vertPriority < 1 || snap->vertPriority > snap->priority) {
        return;
    }
    const Matrix3 objectTm = node->GetObjectTM(t);
    GraphicsWindow* const gw = view->getGW();
    gw->setTransform(objectTm);

    const Point3 origin;
    Point3 projected;
    if (const bool isBehindViewer = gw->transPoint(&origin, &projected) != 0; isBehindViewer) {
        return;
    }
    const Point2 screen(projected.x, projected.y);
    const float distance = std::trunc(Length(screen - Point2(float(mouse->x), float(mouse->y))));
    const bool isBest = snap->vertPriority < snap->priority || distance < float(snap->bestDist);
    if (distance <= float(snap->strength) && isBest) {
        snap->priority = snap->vertPriority;
        snap->bestWorld = objectTm.GetTrans();
        snap->bestScreen = screen;
        snap->bestDist = static_cast<int>(distance);
    }
}

void tintDib(const Color& offset, const Point3& scale, BITMAPINFO* const dib) {
    const std::int64_t pixelCount = std::int64_t{dib->bmiHeader.biWidth} * dib->bmiHeader.biHeight;
    if (pixelCount <= 0) {
        return;
    }
    for (RGBQUAD& pixel : std::span(reinterpret_cast<RGBQUAD*>(&dib->bmiHeader + 1), pixelCount)) {
        pixel.rgbRed = tinted(pixel.rgbRed, scale.x, offset.r);
        pixel.rgbGreen = tinted(pixel.rgbGreen, scale.y, offset.g);
        pixel.rgbBlue = tinted(pixel.rgbBlue, scale.z, offset.b);
    }
}

} // namespace Tamrix::Utils
