#pragma once

// Shadow types: the method that a light uses to find what is in shadow.

#include <host/color.h>
#include <host/references.h>

class Interface;
class LightObject;
class ObjLightDesc;
class RendContext;
class RenderGlobalContext;
class ShadeContext;

/// The host's own types. Only its own renderer could compute them, so they make no generator.
inline constexpr Class_ID STD_SHADOW_MAP_CLASS_ID(0x100, 0);
inline constexpr Class_ID STD_RAYTRACE_SHADOW_CLASS_ID(0x200, 0);

/// The shadows of one light during a render. Samples answer the share of the light that arrives.
class HOST_API ShadowGenerator {
public:
    virtual ~ShadowGenerator() = default;
    virtual void DeleteThis() { delete this; }

    /// Both answer 0 on failure.
    virtual int Update(TimeValue t, const RendContext& context, RenderGlobalContext* global, Matrix3& lightToWorld,
                       float aspect, float param, float clipDistance) = 0;
    virtual int UpdateViewDepParams(const Matrix3& /*worldToCam*/) { return 1; }
    virtual void FreeBuffer() {}

    /// May also tint `color`.
    virtual float Sample(ShadeContext& sc, Point3& normal, Color& color) = 0;

    /// For generators that keep a shadow map. By default nothing is in shadow.
    virtual float Sample(ShadeContext&, float /*x*/, float /*y*/, float /*z*/, float /*xSlope*/, float /*ySlope*/) {
        return 1.f;
    }
    virtual BOOL QuickSample(int /*x*/, int /*y*/, float /*z*/) { return TRUE; }
    virtual float FiltSample(int /*x*/, int /*y*/, float /*z*/, int /*level*/) { return 1.f; }
    virtual float LineSample(int /*x1*/, int /*y1*/, float /*z1*/, int /*x2*/, int /*y2*/, float /*z2*/) { return 1.f; }
};

/// A shadow type's rollout among those of its light.
class HOST_API ShadowParamDlg {
public:
    virtual ~ShadowParamDlg() = default;
    virtual void DeleteThis() { delete this; }
};

class HOST_API ShadowType : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return SHADOW_TYPE_CLASS_ID; }

    virtual ShadowParamDlg* CreateShadowParamDlg(Interface*) { return nullptr; }
    /// The caller deletes the generator. With null the light casts no shadows.
    virtual ShadowGenerator* CreateShadowGenerator(LightObject* light, ObjLightDesc* desc, ULONG flags) = 0;
    virtual BOOL SupportStdMapInterface() { return FALSE; }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
};
