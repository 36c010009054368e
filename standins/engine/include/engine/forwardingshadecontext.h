#pragma once

#include <engine/shadecontext.h>

namespace Tamrix {

/// Answers every question with what the context that it wraps answers, so that a map can hand the maps within it the
/// same point with one answer changed: it overrides only that one. The engine's shaders that need its own surface
/// look through it with `innermostContext`.
class ForwardingShadeContext : public IShadeContext {
public:
    explicit ForwardingShadeContext(IShadeContext& wrapped) : wrapped(wrapped) {}

    IShadeContext& getWrapped() const { return wrapped; }

    ContextKind getContextKind() const override { return wrapped.getContextKind(); }
    Ray getRay() const override { return wrapped.getRay(); }
    RayKind getRayKind() const override { return wrapped.getRayKind(); }
    int getRayDepth() const override { return wrapped.getRayDepth(); }
    float getShutterTime() const override { return wrapped.getShutterTime(); }
    Rgb getSampleWeight() const override { return wrapped.getSampleWeight(); }
    Pos getPosition() const override { return wrapped.getPosition(); }
    Dir getShadingNormal(const NormalKind kind) const override { return wrapped.getShadingNormal(kind); }
    Dir getGeometryNormal() const override { return wrapped.getGeometryNormal(); }
    bool isBacksideHit() const override { return wrapped.isBacksideHit(); }
    Matrix33 getTangentFrame() const override { return wrapped.getTangentFrame(); }
    Dir getBarycentricCoords() const override { return wrapped.getBarycentricCoords(); }
    Optional<std::array<Pos, 3>> getReferencePositions() const override { return wrapped.getReferencePositions(); }
    int getPrimitiveIndex() const override { return wrapped.getPrimitiveIndex(); }
    int getFaceIndex() const override { return wrapped.getFaceIndex(); }
    int getMaterialIndex() const override { return wrapped.getMaterialIndex(); }
    int getMaterialGBufferId() const override { return wrapped.getMaterialGBufferId(); }
    bool isVisibleInMasks() const override { return wrapped.isVisibleInMasks(); }
    float getIor() const override { return wrapped.getIor(); }
    Pos getUvw(const int channel) const override { return wrapped.getUvw(channel); }
    Dir getUvwFootprint(const int channel) const override { return wrapped.getUvwFootprint(channel); }
    Matrix33 getUvwTangents(const int channel) const override { return wrapped.getUvwTangents(channel); }
    float getPixelWorldRatio(const float factor) const override { return wrapped.getPixelWorldRatio(factor); }
    const Abstract::InstanceData* getInstanceData() const override { return wrapped.getInstanceData(); }
    const IGeometryGroup* getGeometryGroup() const override { return wrapped.getGeometryGroup(); }
    INode* getNode() const override { return wrapped.getNode(); }
    AffineTm getObjectTransform() const override { return wrapped.getObjectTransform(); }
    AffineTm getInverseObjectTransform() const override { return wrapped.getInverseObjectTransform(); }
    Bbox getObjectBox() const override { return wrapped.getObjectBox(); }
    Dir getObjectGradient() const override { return wrapped.getObjectGradient(); }
    const CameraData& getCamera() const override { return wrapped.getCamera(); }
    Pos getEyePosition() const override { return wrapped.getEyePosition(); }
    Pixel getImageSize() const override { return wrapped.getImageSize(); }
    Vector2 projectToImage(const Pos& point) const override { return wrapped.projectToImage(point); }
    Vector2 getImagePosition() const override { return wrapped.getImagePosition(); }
    bool projectsRayOrigin() const override { return wrapped.projectsRayOrigin(); }
    Bbox getSceneBounds() const override { return wrapped.getSceneBounds(); }
    const SunParamsSharedWithSky& getSunParams() const override { return wrapped.getSunParams(); }
    Vector2 getRandomPair() override { return wrapped.getRandomPair(); }
    BsdfResponse evalBsdf(const Dir& toLight) const override { return wrapped.evalBsdf(toLight); }
    Rgb getShadowTransmission(const Pos& target) override { return wrapped.getShadowTransmission(target); }
    Rgb removePostprocessing(const Rgb& color, const Flags<PostStage> kept) const override {
        return wrapped.removePostprocessing(color, kept);
    }

private:
    IShadeContext& wrapped;
};

/// The context that any forwarding contexts around it wrap.
inline IShadeContext& innermostContext(IShadeContext& context) {
    IShadeContext* inner = &context;
    while (const auto* const forwarding = dynamic_cast<const ForwardingShadeContext*>(inner)) {
        inner = &forwarding->getWrapped();
    }
    return *inner;
}

inline const IShadeContext& innermostContext(const IShadeContext& context) {
    return innermostContext(const_cast<IShadeContext&>(context));
}

} // namespace Tamrix
