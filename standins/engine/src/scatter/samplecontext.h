#pragma once

#include <engine/scatter.h>
#include <engine/shadecontext.h>

namespace Tamrix::Scatter {

/// A point on a distribution object, as the scatter's maps see it: a surface seen from the last render camera.
class SampleContext final : public NullShadeContext {
public:
    /// A point on a triangle, with the triangle's weights at it.
    SampleContext(const DistributionTriangle& triangle, const Dir& weights, const Pos& position, const Dir& normal,
                  const AffineTm& objectToWorld, const Dir& viewpoint);
    /// A point inside a box, whose texture coordinates in every channel are its place in the box from 0 to 1.
    SampleContext(const Pos& boxCoordinates, const Pos& position, const Dir& normal, const AffineTm& objectToWorld,
                  const Dir& viewpoint);

    ContextKind getContextKind() const override { return ContextKind::SURFACE; }
    Ray getRay() const override;
    RayKind getRayKind() const override { return RayKind::DIRECT; }
    int getRayDepth() const override { return 0; }
    float getShutterTime() const override { return 0.5f; }
    Rgb getSampleWeight() const override { return Rgb::WHITE; }

    Pos getPosition() const override { return position; }
    Dir getShadingNormal(NormalKind) const override { return normal; }
    Dir getGeometryNormal() const override { return normal; }
    Matrix33 getTangentFrame() const override { return Matrix33::basisAround(normal); }
    Dir getBarycentricCoords() const override { return weights; }
    Optional<std::array<Pos, 3>> getReferencePositions() const override;
    int getMaterialIndex() const override { return triangle ? triangle->materialId : 0; }
    bool isVisibleInMasks() const override { return true; }

    Pos getUvw(int channel) const override;
    Matrix33 getUvwTangents(int) const override;
    float getPixelWorldRatio(float) const override { return 0.f; }

    AffineTm getObjectTransform() const override { return objectToWorld; }
    AffineTm getInverseObjectTransform() const override { return objectToWorld.inverse(); }
    Bbox getObjectBox() const override;
    Dir getObjectGradient() const override;

    const CameraData& getCamera() const override;
    /// Not finite when no render has told the scatter where its camera was.
    Pos getEyePosition() const override { return eye; }
    Pixel getImageSize() const override { return {0, 0}; }
    Vector2 projectToImage(const Pos&) const override;
    Vector2 getImagePosition() const override { return Vector2(0.f); }
    bool projectsRayOrigin() const override { return false; }
    Bbox getSceneBounds() const override { return Bbox(position, position); }
    const SunParamsSharedWithSky& getSunParams() const override;

    Vector2 getRandomPair() override;
    Rgb getShadowTransmission(const Pos&) override { return Rgb::WHITE; }
    Rgb removePostprocessing(const Rgb& color, Flags<PostStage>) const override { return color; }

private:
    const DistributionTriangle* triangle = nullptr;
    Dir weights;
    Pos boxCoordinates;
    Pos position;
    Dir normal;
    AffineTm objectToWorld;
    Pos eye;
    std::uint32_t randomState = 0x9E3779B9u;
};

} // namespace Tamrix::Scatter
