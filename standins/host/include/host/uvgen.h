#pragma once

// The "Coordinates" of a map.

#include <host/material.h>
#include <host/shadecontext.h>

/// Where the coordinates of a map come from: the surface, or one of the environment projections.
inline constexpr int UVMAP_EXPLICIT = 0;
inline constexpr int UVMAP_SPHERE_ENV = 1;
inline constexpr int UVMAP_CYL_ENV = 2;
inline constexpr int UVMAP_SHRINK_ENV = 3;
inline constexpr int UVMAP_SCREEN_ENV = 4;

/// The picture of a two-dimensional map, on the unit square.
class HOST_API MapSampler {
public:
    virtual ~MapSampler() = default;

    virtual AColor Sample(ShadeContext& context, float u, float v) = 0;
    /// The mean over a rectangle of `du` by `dv` around the point.
    virtual AColor SampleFilter(ShadeContext& context, float u, float v, float du, float dv) = 0;
    virtual float SampleMono(ShadeContext& context, const float u, const float v) {
        return Intens(Sample(context, u, v));
    }
    virtual float SampleMonoFilter(ShadeContext& context, const float u, const float v, const float du,
                                   const float dv) {
        return Intens(SampleFilter(context, u, v, du, dv));
    }
};

/// Turns a shading point into a place on the unit square.
class HOST_API UVGen : public MtlBase {
public:
    SClass_ID SuperClassID() override { return UVGEN_CLASS_ID; }

    /// Transformed, but not yet wrapped.
    virtual void GetUV(ShadeContext& context, Point2& uv, Point2& duv) = 0;
    /// How the point moves with the two coordinates, as unit vectors.
    virtual void GetBumpDP(ShadeContext& context, Point3& dPdu, Point3& dPdv) = 0;
    /// These sample with a filter when both `filter` and the context ask for it, and answer 0 beyond an untiled edge.
    virtual AColor EvalUVMap(ShadeContext& context, MapSampler* sampler, BOOL filter = TRUE) = 0;
    virtual float EvalUVMapMono(ShadeContext& context, MapSampler* sampler, BOOL filter = TRUE) = 0;
    /// How much the mono value falls over a hundredth of the square, along each coordinate.
    virtual Point2 EvalDeriv(ShadeContext& context, MapSampler* sampler, BOOL filter = TRUE) = 0;

    virtual void GetUVTransform(Matrix3& transform) = 0;
    /// U_WRAP, V_WRAP, U_MIRROR and V_MIRROR.
    virtual int GetTextureTiling() = 0;
    /// The two mirror flags of the tiling.
    int SymFlags() { return GetTextureTiling() & (U_MIRROR | V_MIRROR); }
    virtual int GetUVWSource() = 0;
    virtual void SetUVWSource(int source) = 0;
    virtual int GetMapChannel() = 0;
    virtual void SetMapChannel(int channel) = 0;
    virtual int GetAxis() = 0;
    virtual void SetAxis(int axis) = 0;
    /// MAPSLOT_TEXTURE or MAPSLOT_ENVIRON.
    virtual int GetSlotType() = 0;
    virtual void InitSlotType(int slotType) = 0;
};

/// Angles are in radians. Tiling and rotation turn about the middle of the square; with real-world scale, its corner.
class HOST_API StdUVGen : public UVGen {
public:
    virtual float GetUOffs(TimeValue t) = 0;
    virtual float GetVOffs(TimeValue t) = 0;
    virtual float GetUScl(TimeValue t) = 0;
    virtual float GetVScl(TimeValue t) = 0;
    virtual float GetUAng(TimeValue t) = 0;
    virtual float GetVAng(TimeValue t) = 0;
    virtual float GetWAng(TimeValue t) = 0;
    virtual float GetBlur(TimeValue t) = 0;
    virtual float GetBlurOffs(TimeValue t) = 0;
    virtual int GetCoordMapping(int /*unused*/ = 0) = 0;
    virtual BOOL GetUseRealWorldScale() = 0;

    virtual void SetUOffs(float offset, TimeValue t) = 0;
    virtual void SetVOffs(float offset, TimeValue t) = 0;
    virtual void SetUScl(float tiling, TimeValue t) = 0;
    virtual void SetVScl(float tiling, TimeValue t) = 0;
    virtual void SetUAng(float angle, TimeValue t) = 0;
    virtual void SetVAng(float angle, TimeValue t) = 0;
    virtual void SetWAng(float angle, TimeValue t) = 0;
    virtual void SetBlur(float blur, TimeValue t) = 0;
    virtual void SetBlurOffs(float offset, TimeValue t) = 0;
    virtual void SetCoordMapping(int mapping) = 0;
    virtual void SetUseRealWorldScale(BOOL on) = 0;
    virtual void SetTextureTiling(int tiling) = 0;
};

inline constexpr int XYZ_COORDS = 0;
inline constexpr int UVW_COORDS = 1;
inline constexpr int UVW2_COORDS = 2; ///< Vertex colours.
inline constexpr int XYZ_WORLD_COORDS = 3;

/// Turns a shading point into a place in a solid map.
class HOST_API XYZGen : public MtlBase {
public:
    SClass_ID SuperClassID() override { return XYZGEN_CLASS_ID; }

    virtual void GetXYZ(ShadeContext& context, Point3& point, Point3& extent) = 0;
};

class HOST_API StdXYZGen : public XYZGen {
public:
    virtual int GetCoordSystem() = 0;
    virtual int GetMapChannel() = 0;
    virtual float GetOffs(int axis, TimeValue t) = 0;
    virtual float GetScl(int axis, TimeValue t) = 0;
    virtual float GetBlur(TimeValue t) = 0;

    virtual void SetCoordSystem(int system) = 0;
    virtual void SetMapChannel(int channel) = 0;
    virtual void SetOffs(int axis, float offset, TimeValue t) = 0;
    virtual void SetScl(int axis, float tiling, TimeValue t) = 0;
    virtual void SetBlur(float blur, TimeValue t) = 0;
};

HOST_API StdUVGen* GetNewDefaultUVGen();
HOST_API StdXYZGen* GetNewDefaultXYZGen();
