#pragma once

#include "standins/host/src/viewport/recordingwindow.h"

#include <host/references.h>
#include <host/view.h>

#include <optional>

namespace HostStandin {

/// A viewport, with a weak reference to its camera's node.
class Viewport final : public ViewExp, public MaxSDK::SingleWeakRefMaker {
public:
    /// What is saved with the scene, besides the camera.
    struct Settings {
        /// The view without a camera.
        Matrix3 worldToView;
        BOOL perspective = TRUE;
        float fov = VIEW_DEFAULT_FOV;
        float focalDistance = DEFAULT_FOCAL_DISTANCE;
        BOOL wire = FALSE;
        BOOL safeFrame = FALSE;
    };

    explicit Viewport(const Settings& settings);

    static Viewport& of(ViewExp& view) { return static_cast<Viewport&>(view); }

    Settings settings;
    ULONG closestHit = 0;
    /// Where it lies on the screen, if anywhere.
    std::optional<RECT> screenArea;

    /// With the projection brought up to date.
    RecordingWindow& window();
    /// Sets the window up as every node finds it.
    void resetWindowFor(INode* node, bool forRenderItem);

    GraphicsWindow* getGW() override { return &window(); }
    void SetSize(int width, int height) override;
    BOOL IsWire() const override { return settings.wire; }
    void SetWire(BOOL wire) override;
    RECT GetDammageRect() const override { return {0, 0, size.x, size.y}; }

    void SetViewCamera(INode* camera) override;
    INode* GetViewCamera() const override;
    void SetViewUser(BOOL perspective) override;

    void GetAffineTM(Matrix3& tm) const override { tm = projection().worldToView; }
    BOOL SetAffineTM(const Matrix3& tm) override { return setUserView(settings.worldToView, tm); }
    BOOL IsPerspView() const override { return projection().perspective; }
    float GetFOV() const override { return projection().fov; }
    BOOL SetFOV(const float radians) override { return setUserView(settings.fov, radians); }
    float GetFocalDist() const override { return projection().focalDistance; }
    BOOL SetFocalDist(const float distance) override { return setUserView(settings.focalDistance, distance); }

    float GetVPWorldWidth(const Point3& worldPoint) const override;
    float NonScalingObjectSize() const override { return 1.f; }
    void MapScreenToWorldRay(const float x, const float y, Ray& ray) const override {
        ray = projection().rayThrough(x, y);
    }

    BOOL getSafeFrameDisplay() const override { return settings.safeFrame; }
    void setSafeFrameDisplay(const BOOL show) override { change(settings.safeFrame, show); }
    RECT GetRegionRect() const override { return regionRect.value_or(GetDammageRect()); }
    void SetRegionRect(const RECT& rect) override { change(regionRect, rect); }
    RECT GetBlowupRect() const override { return blowupRect.value_or(GetDammageRect()); }
    void SetBlowupRect(const RECT& rect) override { change(blowupRect, rect); }

    void GetConstructionTM(Matrix3& tm) const override { tm = constructionPlane(); }
    Point3 MapCPToWorld(const Point3& point) const override { return point * constructionPlane(); }
    float GetCPDisp(const Point3& base, const Point3& dir, const IPoint2& from, const IPoint2& to) const override;

    void SetSnapSpacing(const float spacing) override { snapSpacing = spacing; }
    Point3 SnapPoint(const IPoint2& in, IPoint2& out, const Matrix3* plane, DWORD flags) override;
    void SnapPreview(const IPoint2& in, IPoint2& out, const Matrix3* plane, DWORD flags) override;
    float SnapLength(float length) const override;

    INode* GetClosestHit() const override;

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message, BOOL) override;

private:
    Projection projection() const;
    Matrix3 constructionPlane() const;
    std::optional<Point3> snapToObjects(IPoint2 mouse);
    void announceChange();

    template <class Member, class Value>
    void change(Member& member, const Value& value) {
        member = value;
        announceChange();
    }

    template <class T>
    BOOL setUserView(T& member, const T& value) {
        if (GetViewCamera()) {
            return FALSE;
        }
        change(member, value);
        return TRUE;
    }

    IPoint2 size{640, 480};
    std::optional<RECT> regionRect;
    std::optional<RECT> blowupRect;
    float snapSpacing = 0.f;
    RecordingWindow recorder;
};

/// Marks the node that the mouse is creating, which must not snap to itself.
inline constexpr DWORD A_BEING_CREATED = 0x4000;

/// The nodes that viewports show, those of XRef scenes last.
std::vector<INode*> visibleNodes();

} // namespace HostStandin
