#pragma once

#include "tamrixmaxshared/shadecontextbase.h"

#include <algorithm>

namespace Tamrix {

/// Answers everything as another context does. A map that evaluates its input at other coordinates derives from it,
/// overrides just those, and builds it on the stack for the one call.
///
/// It has no cache and keeps away from the other's, so results never pass between the true and the changed point.
class OverridableMaxShadeContext : public ShadeContextBase {
public:
    explicit OverridableMaxShadeContext(ShadeContext& wrapped)
        : ShadeContextBase(getEngineContext(wrapped)), wrapped(wrapped) {
        mode = wrapped.mode;
        doMaps = wrapped.doMaps;
        filterMaps = wrapped.filterMaps;
        shadow = wrapped.shadow;
        backFace = wrapped.backFace;
        mtlNum = wrapped.mtlNum;
        ambientLight = wrapped.ambientLight;
        nLights = wrapped.nLights;
        rayLevel = wrapped.rayLevel;
        xshadeID = wrapped.xshadeID;
        atmosSkipLight = wrapped.atmosSkipLight;
        globContext = wrapped.globContext;
        out.flags = wrapped.out.flags;
        out.c = wrapped.out.c;
        out.t = wrapped.out.t;
        out.ior = wrapped.out.ior;
        out.gbufId = wrapped.out.gbufId;
        out.nElements = wrapped.out.nElements;
        std::copy_n(wrapped.out.elementVals, out.nElements, out.elementVals);
    }

    /// Whether `context` is of this class, so that the engine's context may not tell what it does. This is asked for
    /// every sample, where a dynamic_cast would cost as much as the texture lookup.
    static bool isInstance(ShadeContext& context) { return context.GetInterface(MARKER_ID) != nullptr; }

    BaseInterface* GetInterface(const Interface_ID id) final {
        return id == MARKER_ID ? &marker : ShadeContextBase::GetInterface(id);
    }

    Class_ID ClassID() override { return wrapped.ClassID(); }
    BOOL InMtlEditor() override { return wrapped.InMtlEditor(); }
    int Antialias() override { return wrapped.Antialias(); }
    int ProjType() override { return wrapped.ProjType(); }
    LightDesc* Light(const int index) override { return wrapped.Light(index); }
    TimeValue CurTime() override { return wrapped.CurTime(); }
    int NodeID() override { return wrapped.NodeID(); }
    INode* Node() override { return wrapped.Node(); }
    ::Object* GetEvalObject() override { return wrapped.GetEvalObject(); }
    Point3 BarycentricCoords() override { return wrapped.BarycentricCoords(); }
    int FaceNumber() override { return wrapped.FaceNumber(); }

    Point3 Normal() override { return wrapped.Normal(); }
    void SetNormal(const Point3 normal) override { wrapped.SetNormal(normal); }
    Point3 OrigNormal() override { return wrapped.OrigNormal(); }
    Point3 GNormal() override { return wrapped.GNormal(); }
    float Curve() override { return wrapped.Curve(); }

    Point3 V() override { return wrapped.V(); }
    void SetView(const Point3 view) override { wrapped.SetView(view); }
    Point3 OrigView() override { return wrapped.OrigView(); }
    Point3 ReflectVector() override { return wrapped.ReflectVector(); }
    Point3 RefractVector(const float ior) override { return wrapped.RefractVector(ior); }
    void SetIOR(const float ior) override { wrapped.SetIOR(ior); }
    float GetIOR() override { return wrapped.GetIOR(); }
    Point3 CamPos() override { return wrapped.CamPos(); }

    Point3 P() override { return wrapped.P(); }
    void DP(Point3& dpdx, Point3& dpdy) override { wrapped.DP(dpdx, dpdy); }
    Point3 DP() override { return wrapped.DP(); }
    Point3 PObj() override { return wrapped.PObj(); }
    Point3 DPObj() override { return wrapped.DPObj(); }
    Box3 ObjectBox() override { return wrapped.ObjectBox(); }
    Point3 PObjRelBox() override { return wrapped.PObjRelBox(); }
    Point3 DPObjRelBox() override { return wrapped.DPObjRelBox(); }

    void ScreenUV(Point2& uv, Point2& duv) override { wrapped.ScreenUV(uv, duv); }
    IPoint2 ScreenCoord() override { return wrapped.ScreenCoord(); }
    Point2 SurfacePtScreen() override { return wrapped.SurfacePtScreen(); }

    Point3 UVW(const int channel = 0) override { return wrapped.UVW(channel); }
    Point3 DUVW(const int channel = 0) override { return wrapped.DUVW(channel); }
    void DPdUVW(Point3 dP[3], const int channel = 0) override { wrapped.DPdUVW(dP, channel); }
    int BumpBasisVectors(Point3 dP[2], const int axis, const int channel = 0) override {
        return wrapped.BumpBasisVectors(dP, axis, channel);
    }

    BOOL IsSuperSampleOn() override { return wrapped.IsSuperSampleOn(); }
    BOOL IsTextureSuperSampleOn() override { return wrapped.IsTextureSuperSampleOn(); }
    int GetNSuperSample() override { return wrapped.GetNSuperSample(); }
    float GetSampleSizeScale() override { return wrapped.GetSampleSizeScale(); }
    Point3 UVWNormal(const int channel = 0) override { return wrapped.UVWNormal(channel); }
    float RayDiam() override { return wrapped.RayDiam(); }
    float RayConeAngle() override { return wrapped.RayConeAngle(); }

    AColor EvalEnvironMap(Texmap* const map, const Point3 view) override { return wrapped.EvalEnvironMap(map, view); }
    AColor EvalGlobalEnvironMap(const Point3 direction) override { return wrapped.EvalGlobalEnvironMap(direction); }
    void GetBGColor(Color& background, Color& transparency, const BOOL fogBackground = TRUE) override {
        wrapped.GetBGColor(background, transparency, fogBackground);
    }
    float CamNearRange() override { return wrapped.CamNearRange(); }
    float CamFarRange() override { return wrapped.CamFarRange(); }

    Point3 PointTo(const Point3& point, const RefFrame frame) override { return wrapped.PointTo(point, frame); }
    Point3 PointFrom(const Point3& point, const RefFrame frame) override { return wrapped.PointFrom(point, frame); }
    Point3 VectorTo(const Point3& vector, const RefFrame frame) override { return wrapped.VectorTo(vector, frame); }
    Point3 VectorFrom(const Point3& vector, const RefFrame frame) override { return wrapped.VectorFrom(vector, frame); }
    Point3 VectorToNoScale(const Point3& vector, const RefFrame frame) override {
        return wrapped.VectorToNoScale(vector, frame);
    }
    Point3 VectorFromNoScale(const Point3& vector, const RefFrame frame) override {
        return wrapped.VectorFromNoScale(vector, frame);
    }

    void SetGBufferID(const int id) override { wrapped.SetGBufferID(id); }
    std::FILE* DebugFile() override { return wrapped.DebugFile(); }
    void TossCache(Texmap* const map) override { wrapped.TossCache(map); }
    INT_PTR Execute(const int command, const ULONG_PTR arg1 = 0, const ULONG_PTR arg2 = 0,
                    const ULONG_PTR arg3 = 0) override {
        return wrapped.Execute(command, arg1, arg2, arg3);
    }
    LightDesc* GetAtmosSkipLight() override { return wrapped.GetAtmosSkipLight(); }
    void SetAtmosSkipLight(LightDesc* const light) override { wrapped.SetAtmosSkipLight(light); }
    Color DiffuseIllum() override { return wrapped.DiffuseIllum(); }

protected:
    ShadeContext& wrapped;

private:
    static constexpr Interface_ID MARKER_ID{0x5d1c07e3, 0x2b6f4a90};

    struct Marker final : BaseInterface {
        Interface_ID GetID() override { return MARKER_ID; }
    };

    static inline Marker marker;
};

} // namespace Tamrix
