#pragma once

#include <host/animatable.h>
#include <host/api.h>
#include <host/color.h>
#include <host/math.h>
#include <host/types.h>

#include <cstdio>

class INode;
class IRenderElement;
class LightDesc;
class Object;
class RenderGlobalContext;
class Texmap;

/// The spaces between which a shade context converts. Its own "internal" space is the renderer's choice.
enum RefFrame : int { REF_CAMERA, REF_WORLD, REF_OBJECT };

inline constexpr int SCMODE_NORMAL = 0;
inline constexpr int SCMODE_SHADOW = 1;

/// The two of U, V and W that a two-dimensional map uses.
inline constexpr int AXIS_UV = 0;
inline constexpr int AXIS_VW = 1;
inline constexpr int AXIS_WU = 2;

inline constexpr int N_MAX_RENDER_ELEMENTS = 32;

/// What a material answers for one point.
struct ShadeOutput {
    ULONG flags = 0;
    Color c; ///< Colour.
    Color t; ///< Transparency.
    float ior = 1.f;
    int gbufId = 0;
    int nElements = 0;
    /// Only the first `nElements` are set: a context is built for every evaluation, and clearing all would be slow.
    union {
        AColor elementVals[N_MAX_RENDER_ELEMENTS];
    };

    ShadeOutput() {}
};

/// What a map or material may ask about the point that it is evaluated for.
class HOST_API ShadeContext : public InterfaceServer {
public:
    ULONG mode = SCMODE_NORMAL;
    BOOL doMaps = TRUE;
    BOOL filterMaps = TRUE;
    BOOL shadow = TRUE;
    BOOL backFace = FALSE;
    int mtlNum = 0;
    Color ambientLight;
    int nLights = 0;
    int rayLevel = 0;
    int xshadeID = 0;
    LightDesc* atmosSkipLight = nullptr;
    RenderGlobalContext* globContext = nullptr;
    ShadeOutput out;

    virtual Class_ID ClassID() { return Class_ID(0, 0); }
    virtual BOOL InMtlEditor() = 0;
    virtual int Antialias() { return 0; }
    /// PROJ_PERSPECTIVE or PROJ_PARALLEL.
    virtual int ProjType() = 0;
    virtual LightDesc* Light(int index) = 0;
    virtual TimeValue CurTime() = 0;
    virtual int NodeID() { return -1; }
    virtual INode* Node() { return nullptr; }
    virtual Object* GetEvalObject() { return nullptr; }
    virtual Point3 BarycentricCoords() { return {}; }
    virtual int FaceNumber() = 0;

    virtual Point3 Normal() = 0;
    /// Contexts that do not support bump mapping keep their normal.
    virtual void SetNormal(Point3 /*normal*/) {}
    virtual Point3 OrigNormal() { return Normal(); }
    virtual Point3 GNormal() = 0;
    virtual float Curve() { return 0.f; }

    /// The unit vector from the eye towards the point.
    virtual Point3 V() = 0;
    virtual void SetView(Point3 view) = 0;
    virtual Point3 OrigView() { return V(); }
    virtual Point3 ReflectVector() = 0;
    virtual Point3 RefractVector(float ior) = 0;
    virtual void SetIOR(const float ior) { out.ior = ior; }
    virtual float GetIOR() { return out.ior; }
    virtual Point3 CamPos() = 0;

    /// The point, and the extent of the pixel around it: in internal space, in object space and within the object's
    /// box (from -1 to 1).
    virtual Point3 P() = 0;
    virtual void DP(Point3& dpdx, Point3& dpdy) { dpdx = dpdy = DP(); }
    virtual Point3 DP() = 0;
    virtual Point3 PObj() = 0;
    virtual Point3 DPObj() = 0;
    virtual Box3 ObjectBox() = 0;
    virtual Point3 PObjRelBox() = 0;
    virtual Point3 DPObjRelBox() = 0;

    virtual void ScreenUV(Point2& uv, Point2& duv) = 0;
    virtual IPoint2 ScreenCoord() = 0;
    virtual Point2 SurfacePtScreen() { return {}; }

    virtual Point3 UVW(int channel = 0) = 0;
    virtual Point3 DUVW(int channel = 0) = 0;
    /// How the point moves with U, V and W.
    virtual void DPdUVW(Point3 dP[3], int channel = 0) = 0;
    /// The same for the two coordinates of `axis`. Answers 0 where DPdUVW must be asked instead.
    virtual int BumpBasisVectors(Point3 /*dP*/[2], int /*axis*/, int /*channel*/ = 0) { return 0; }

    virtual BOOL IsSuperSampleOn() { return FALSE; }
    virtual BOOL IsTextureSuperSampleOn() { return FALSE; }
    virtual int GetNSuperSample() { return 0; }
    virtual float GetSampleSizeScale() { return 1.f; }
    virtual Point3 UVWNormal(int /*channel*/ = 0) { return {0.f, 0.f, 1.f}; }
    virtual float RayDiam() { return Length(DP()); }
    virtual float RayConeAngle() { return 0.f; }

    /// Evaluates `map` with the view turned to `view`.
    virtual AColor EvalEnvironMap(Texmap* map, Point3 view);
    virtual void GetBGColor(Color& background, Color& transparency, BOOL fogBackground = TRUE) = 0;
    virtual float CamNearRange() { return 0.f; }
    virtual float CamFarRange() { return 0.f; }

    /// "To" converts from internal space into `frame`, "From" the other way.
    virtual Point3 PointTo(const Point3& point, RefFrame frame) = 0;
    virtual Point3 PointFrom(const Point3& point, RefFrame frame) = 0;
    virtual Point3 VectorTo(const Point3& vector, RefFrame frame) = 0;
    virtual Point3 VectorFrom(const Point3& vector, RefFrame frame) = 0;
    /// These keep the length of the vector.
    virtual Point3 VectorToNoScale(const Point3& vector, RefFrame frame);
    virtual Point3 VectorFromNoScale(const Point3& vector, RefFrame frame);

    virtual void SetGBufferID(const int id) { out.gbufId = id; }
    virtual std::FILE* DebugFile() { return nullptr; }
    /// The environment map of the render; transparent black without one.
    virtual AColor EvalGlobalEnvironMap(Point3 direction);

    /// A context may remember what a map answered for this point. By default it remembers nothing.
    virtual BOOL GetCache(Texmap* /*map*/, Point3& /*value*/) { return FALSE; }
    virtual BOOL GetCache(Texmap* /*map*/, float& /*value*/) { return FALSE; }
    virtual BOOL GetCache(Texmap* /*map*/, AColor& /*value*/) { return FALSE; }
    virtual void PutCache(Texmap* /*map*/, const Point3& /*value*/) {}
    virtual void PutCache(Texmap* /*map*/, float /*value*/) {}
    virtual void PutCache(Texmap* /*map*/, const AColor& /*value*/) {}
    virtual void TossCache(Texmap* /*map*/) {}

    /// For requests that a renderer and its own maps agree on.
    virtual INT_PTR Execute(int /*command*/, ULONG_PTR /*arg1*/ = 0, ULONG_PTR /*arg2*/ = 0, ULONG_PTR /*arg3*/ = 0) {
        return 0;
    }

    virtual LightDesc* GetAtmosSkipLight() { return atmosSkipLight; }
    virtual void SetAtmosSkipLight(LightDesc* light) { atmosSkipLight = light; }
    /// The light that the context's lights throw on a matt white surface.
    virtual Color DiffuseIllum();

    int NRenderElements();
    IRenderElement* GetRenderElement(int index);
};
