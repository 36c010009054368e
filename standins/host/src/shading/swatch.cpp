// Pictures of maps on the unit square.

#include <host/bitmap.h>
#include <host/material.h>
#include <host/shadecontext.h>
#include <host/texturedisplay.h>
#include <host/view.h>

namespace {

/// A point of a square in the XY plane, seen from straight above.
class SwatchContext : public ShadeContext {
public:
    SwatchContext(const TimeValue time, const int width, const int height, const float side)
        : time(time), pixelSize(1.f / float(width), 1.f / float(height), 0.f), side(side) {}

    IPoint2 pixel;

    BOOL InMtlEditor() override { return TRUE; }
    int ProjType() override { return PROJ_PARALLEL; }
    LightDesc* Light(int) override { return nullptr; }
    TimeValue CurTime() override { return time; }
    int FaceNumber() override { return 0; }

    Point3 Normal() override { return {0.f, 0.f, 1.f}; }
    Point3 GNormal() override { return Normal(); }
    Point3 V() override { return view; }
    void SetView(const Point3 direction) override { view = direction; }
    Point3 ReflectVector() override { return {view.x, view.y, -view.z}; }
    Point3 RefractVector(float) override { return view; }
    Point3 CamPos() override { return P() + Normal() * side; }

    using ShadeContext::DP;
    Point3 P() override { return UVW(1) * side; }
    Point3 DP() override { return pixelSize * side; }
    Point3 PObj() override { return P(); }
    Point3 DPObj() override { return DP(); }
    Box3 ObjectBox() override { return {{}, {side, side, 0.f}}; }
    Point3 PObjRelBox() override { return UVW(1) * 2.f - Point3(1.f, 1.f, 0.f); }
    Point3 DPObjRelBox() override { return pixelSize * 2.f; }

    void ScreenUV(Point2& uv, Point2& duv) override {
        uv = {UVW(1).x, UVW(1).y};
        duv = {pixelSize.x, pixelSize.y};
    }
    IPoint2 ScreenCoord() override { return pixel; }
    Point3 UVW(int) override {
        return {(float(pixel.x) + 0.5f) * pixelSize.x, 1.f - (float(pixel.y) + 0.5f) * pixelSize.y, 0.f};
    }
    Point3 DUVW(int) override { return pixelSize; }
    void DPdUVW(Point3 dP[3], int) override {
        for (int axis = 0; axis < 3; ++axis) {
            dP[axis] = Matrix3()[axis] * side;
        }
    }

    void GetBGColor(Color& background, Color& transparency, BOOL) override {
        background.Black();
        transparency.White();
    }
    Point3 PointTo(const Point3& point, RefFrame) override { return point; }
    Point3 PointFrom(const Point3& point, RefFrame) override { return point; }
    Point3 VectorTo(const Point3& vector, RefFrame) override { return vector; }
    Point3 VectorFrom(const Point3& vector, RefFrame) override { return vector; }

private:
    const TimeValue time;
    const Point3 pixelSize;
    const float side;
    Point3 view{0.f, 0.f, -1.f};
};

void loadMapFilesBelow(Texmap& map, const TimeValue t) {
    map.LoadMapFiles(t);
    for (int slot = 0; slot < map.NumSubTexmaps(); ++slot) {
        if (Texmap* input = map.GetSubTexmap(slot)) {
            loadMapFilesBelow(*input, t);
        }
    }
}

template <class Evaluate>
void drawSwatch(Texmap& map, const TimeValue t, Interval& valid, Bitmap& bitmap, const float side, const BOOL filter,
                const Evaluate& evaluate) {
    map.Update(t, valid);
    loadMapFilesBelow(map, t);

    SwatchContext context(t, bitmap.Width(), bitmap.Height(), side);
    context.filterMaps = filter;
    std::vector<AColor> row(bitmap.Width());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            context.pixel = {x, y};
            row[x] = evaluate(context);
        }
        bitmap.PutPixels(0, y, bitmap.Width(), row.data());
    }
}

} // namespace

void Texmap::RenderBitmap(const TimeValue t, Bitmap* bitmap, const float scale3D, const BOOL filter) {
    Interval valid = FOREVER;
    drawSwatch(*this, t, valid, *bitmap, scale3D, filter, [this](ShadeContext& context) { return EvalColor(context); });
}

BITMAPINFO* Texmap::GetVPDisplayDIB(const TimeValue t, TexHandleMaker& maker, Interval& valid, const BOOL mono,
                                    const int forceWidth, const int forceHeight) {
    valid = FOREVER;
    BitmapInfo info;
    info.SetType(BMM_TRUE_64);
    info.SetWidth(forceWidth > 0 ? forceWidth : maker.Size());
    info.SetHeight(forceHeight > 0 ? forceHeight : maker.Size());
    const OwnedBitmap bitmap(TheManager->Create(&info));
    if (!bitmap) {
        return nullptr;
    }
    drawSwatch(*this, t, valid, *bitmap, 1.f, TRUE, [&](ShadeContext& context) {
        return mono ? AColor(Color(1.f, 1.f, 1.f) * EvalMono(context)) : EvalColor(context);
    });
    return maker.BitmapToDIB(bitmap.get(), 0, 0, forceWidth, forceHeight);
}
