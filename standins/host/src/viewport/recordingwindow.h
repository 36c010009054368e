#pragma once

#include <host/graphicswindow.h>
#include <host/view.h>
#include <host/viewportdriver.h>

namespace HostStandin {

/// How far from the eye a new view's point of interest lies.
inline constexpr float DEFAULT_FOCAL_DISTANCE = 250.f;

/// How a view maps the world to pixels.
struct Projection {
    Matrix3 worldToView;
    bool perspective = true;
    float fov = VIEW_DEFAULT_FOV;
    float focalDistance = DEFAULT_FOCAL_DISTANCE;
    int width = 640;
    int height = 480;

    float worldWidthAt(float depth) const;
    /// The pixel in homogeneous form, x / w and y / w, with the depth in z.
    Point4 project(const Point3& world) const;
    Ray rayThrough(float x, float y) const;
};

/// Records what it is given or, in pick mode, tests it against the hit region.
class RecordingWindow final : public GraphicsWindow {
public:
    Projection projection;

    /// Whose the following shapes are.
    void attribute(INode* node, bool fromRenderItem);
    Drawing takeDrawing() { return std::exchange(drawing, {}); }

    int getWinSizeX() const override { return projection.width; }
    int getWinSizeY() const override { return projection.height; }
    void setTransform(const Matrix3& objectToWorld) override { transform = objectToWorld; }
    Matrix3 getTransform() const override { return transform; }
    DWORD transPoint(const Point3* in, Point3* out) const override;

    void setRndLimits(const DWORD value) override { limits = value; }
    DWORD getRndLimits() const override { return limits; }
    using GraphicsWindow::setColor;
    void setColor(const ColorType type, const Point3& color) override { colors[type] = color; }
    void setMaterial(const Material& value) override { material = value; }
    Material* getMaterial() override { return &material; }

    void polyline(int count, const Point3* points, const Point3* pointColors, bool closed,
                  const int* edgeFlags) override;
    void segments(std::span<const Point3> points) override;
    void triangles(std::span<const Point3> corners, const AColor& color) override;
    void startMarkers() override;
    void marker(const Point3* position, MarkerType type) override;
    void endMarkers() override { inMarkerBatch = false; }

    void setHitRegion(const HitRegion* value) override { region = *value; }
    void clearHitCode() override;
    BOOL checkHitCode() const override { return nearestHit < NO_HIT && (region.crossing || !anyOutside); }
    float getHitDistance() const override { return nearestHit; }

private:
    static constexpr float NO_HIT = std::numeric_limits<float>::infinity();

    /// One line, triangle or marker.
    void emit(DrawnShape::Kind kind, std::span<const Point3> points, const AColor& color);
    void hitTest(std::span<const Point3> points);

    Matrix3 transform;
    DWORD limits = GW_ILLUM | GW_Z_BUFFER;
    Color colors[2];
    Material material;

    Drawing drawing;
    INode* currentNode = nullptr;
    bool inRenderItem = false;
    bool inMarkerBatch = false;
    /// Whether the next primitive may join the last shape.
    bool shapeIsOpen = false;

    HitRegion region;
    float nearestHit = NO_HIT;
    bool anyOutside = false;
};

} // namespace HostStandin
