#pragma once

#include "tamrixmax/maxapi/shadecontextcommon.h"
#include "tamrixmax/tamrixapi/maxinstancedata.h"

namespace Tamrix {

/// For a ray that has hit a surface.
class SurfaceShadeContext : public ShadeContextCommon, public ISurfaceShadeContext {
public:
    static constexpr Class_ID CLASS_ID{0x6E816801, 0xAD8731C5};

    /// With either Execute command, other vendors' maps ask for an instance's colour, its index and the face.
    static constexpr int EXECUTE_GET_INSTANCE = int(0x983672DC);
    static constexpr int EXECUTE_GET_INSTANCE_ALTERNATIVE = 0x568151AE;
    /// The Execute command that the geometry which was hit answers.
    static constexpr int EXECUTE_ASK_GEOMETRY = 0x389A7625;

    /// The cache may be null.
    SurfaceShadeContext(IShadeContext& context, MapEvalCache* cache, const RenderParams& params)
        : ShadeContextCommon(context, cache, params),
          instance(static_cast<const MaxInstanceData*>(context.getInstanceData())) {
        mtlNum = instance && instance->particle.index >= 0 ? instance->particle.index : context.getMaterialIndex();
    }

    Class_ID ClassID() override { return CLASS_ID; }
    INode* Node() override { return instance ? instance->sourceNode : params.sceneRoot; }
    ::Object* GetEvalObject() override;
    Point3 BarycentricCoords() override { return toPoint3(engineContext->getBarycentricCoords()); }
    int FaceNumber() override { return engineContext->getFaceIndex(); }

    Point3 Normal() override { return toPoint3(engineContext->getShadingNormal()); }
    Point3 GNormal() override { return toPoint3(engineContext->getGeometryNormal()); }
    Point3 ReflectVector() override;
    Point3 RefractVector(float ior) override;
    void SetIOR(const float ior) override { iorOverride = ior; }
    float GetIOR() override { return iorOverride > 0.f ? iorOverride : engineContext->getIor(); }

    using ShadeContext::DP;
    Point3 P() override { return toPoint3(engineContext->getPosition()); }
    Point3 PObj() override;
    Point3 PObjRelBox() override { return toPoint3(engineContext->getObjectGradient()); }
    Point3 DP() override { return toPoint3(Dir(engineContext->getPixelWorldRatio(1.f))); }
    Point3 DPObj() override { return DP(); }
    Point3 DPObjRelBox() override { return DP(); }
    Box3 ObjectBox() override { return toBox3(engineContext->getObjectBox()); }

    void ScreenUV(Point2& uv, Point2& duv) override;
    IPoint2 ScreenCoord() override;
    Point3 UVW(const int channel) override { return toPoint3(engineContext->getUvw(toEngineChannel(channel))); }
    Point3 DUVW(int channel) override;
    void DPdUVW(Point3 dP[3], int channel) override;
    int BumpBasisVectors(Point3 dP[2], int axis, int channel) override;

    Point3 PointTo(const Point3& point, RefFrame frame) override;
    Point3 PointFrom(const Point3& point, RefFrame frame) override;
    Point3 VectorTo(const Point3& vector, RefFrame frame) override;
    Point3 VectorFrom(const Point3& vector, RefFrame frame) override;

    INT_PTR Execute(int command, ULONG_PTR arg1 = 0, ULONG_PTR arg2 = 0, ULONG_PTR arg3 = 0) override;

private:
    /// The material editor's sample objects have no channel above the first.
    int toEngineChannel(const int channel) const { return params.inMtlEdit ? std::min(channel, 1) : channel; }
    Vector2 getScreenUv() const;
    INT_PTR describeInstance(Point3* color, int* instanceIndex, int* faceIndex);

    /// Null for geometry that belongs to no node.
    const MaxInstanceData* const instance;
    float iorOverride = -1.f;
};

/// For maps that are evaluated at many points along one ray through a volume, which is why it caches nothing.
class MutablePositionShadeContext final : public SurfaceShadeContext {
public:
    /// The owner sets both before each evaluation.
    Point3 objectPosition;
    Point3 worldPosition;
    const AffineTm objectToWorld;

    MutablePositionShadeContext(IShadeContext& context, const RenderParams& params)
        : SurfaceShadeContext(context, nullptr, params), objectToWorld(context.getObjectTransform()) {}

    Point3 P() override { return worldPosition; }
    Point3 PObj() override { return objectPosition; }
};

/// For one of the host's lights that illuminates a surface.
class LightShadeContext final : public SurfaceShadeContext, public ILightShadeContext {
public:
    LightShadeContext(IShadeContext& context, const RenderParams& params)
        : SurfaceShadeContext(context, nullptr, params) {}
};

} // namespace Tamrix
