#pragma once

#include <engine/camera.h>
#include <engine/shadecontext.h>
#include <engine/sun.h>

namespace Testing {

/// A shading point that a test describes itself. At first it is the origin of the XY plane, seen from (0, 0, 10)
/// in a picture of 100 by 100 pixels.
struct FixedShadeContext : Tamrix::NullShadeContext {
    using Dir = Tamrix::Dir;
    using Pos = Tamrix::Pos;
    using Rgb = Tamrix::Rgb;
    using Vector2 = Tamrix::Vector2;

    Tamrix::ContextKind kind = Tamrix::ContextKind::SURFACE;
    Tamrix::Ray ray = {{0.f, 0.f, 10.f}, {0.f, 0.f, -1.f}};
    Tamrix::RayKind rayKind = Tamrix::RayKind::DIRECT;
    int rayDepth = 0;
    Pos position;
    Dir normal = Dir::UNIT_Z;
    /// Of every channel; W is the channel's number.
    Vector2 uv;
    int primitive = 0;
    int materialIndex = 0;
    const Tamrix::Abstract::InstanceData* instance = nullptr;
    Tamrix::AffineTm objectToWorld;
    Tamrix::CameraData camera;
    /// Also where every other point projects to.
    Vector2 imagePosition;
    Tamrix::SunParamsSharedWithSky sun;
    bool backside = false;

    Tamrix::ContextKind getContextKind() const override { return kind; }
    Tamrix::Ray getRay() const override { return ray; }
    Tamrix::RayKind getRayKind() const override { return rayKind; }
    int getRayDepth() const override { return rayDepth; }
    float getShutterTime() const override { return 0.5f; }
    Rgb getSampleWeight() const override { return Rgb::WHITE; }

    Pos getPosition() const override { return position; }
    Dir getShadingNormal(Tamrix::NormalKind) const override { return normal; }
    Dir getGeometryNormal() const override { return normal; }
    bool isBacksideHit() const override { return backside; }
    Tamrix::Matrix33 getTangentFrame() const override { return Tamrix::Matrix33::basisAround(normal); }
    Dir getBarycentricCoords() const override { return Dir::UNIT_X; }
    int getPrimitiveIndex() const override { return primitive; }
    int getFaceIndex() const override { return primitive; }
    int getMaterialIndex() const override { return materialIndex; }
    bool isVisibleInMasks() const override { return true; }
    float getIor() const override { return 1.5f; }

    Pos getUvw(const int channel) const override { return {uv.x, uv.y, float(channel)}; }
    Dir getUvwFootprint(int) const override { return {1.f, 1.f, 0.f}; }
    float getPixelWorldRatio(const float factor) const override { return 0.001f * factor; }

    const Tamrix::Abstract::InstanceData* getInstanceData() const override { return instance; }
    Tamrix::AffineTm getObjectTransform() const override { return objectToWorld; }
    Tamrix::AffineTm getInverseObjectTransform() const override { return objectToWorld.inverse(); }
    Tamrix::Bbox getObjectBox() const override { return {Pos(-1.f), Pos(1.f)}; }
    Dir getObjectGradient() const override { return Dir(position); }

    const Tamrix::CameraData& getCamera() const override { return camera; }
    Pos getEyePosition() const override { return ray.origin; }
    Tamrix::Pixel getImageSize() const override { return {100, 100}; }
    Vector2 projectToImage(const Pos&) const override { return imagePosition; }
    Vector2 getImagePosition() const override { return imagePosition; }
    bool projectsRayOrigin() const override { return false; }
    Tamrix::Bbox getSceneBounds() const override { return getObjectBox(); }
    const Tamrix::SunParamsSharedWithSky& getSunParams() const override { return sun; }

    Vector2 getRandomPair() override { return Vector2(0.5f); }
    Rgb getShadowTransmission(const Pos&) override { return Rgb::WHITE; }
    Rgb removePostprocessing(const Rgb& color, Tamrix::Flags<Tamrix::PostStage>) const override { return color; }
};

} // namespace Testing
