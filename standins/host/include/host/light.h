#pragma once

// The base classes of lights, and the descriptors through which a renderer evaluates them.

#include <host/color.h>
#include <host/object.h>

class Control;
class RendContext;
class RenderGlobalContext;
class ShadeContext;
class ShadowType;
class Texmap;

inline constexpr ULONG OMNI_LIGHT_CLASS_ID = 0x1011;
inline constexpr ULONG SPOT_LIGHT_CLASS_ID = 0x1012;
inline constexpr ULONG DIR_LIGHT_CLASS_ID = 0x1013;
inline constexpr ULONG FSPOT_LIGHT_CLASS_ID = 0x1014;
inline constexpr ULONG TDIR_LIGHT_CLASS_ID = 0x1015;

/// The answers of `GenLight::Type`.
inline constexpr int OMNI_LIGHT = 0;
inline constexpr int TSPOT_LIGHT = 1;
inline constexpr int DIR_LIGHT = 2;
inline constexpr int FSPOT_LIGHT = 3;

/// The shapes of a spot.
inline constexpr int RECT_LIGHT = 0;
inline constexpr int CIRCLE_LIGHT = 1;

inline constexpr int DECAY_NONE = 0;
inline constexpr int DECAY_INV = 1;
inline constexpr int DECAY_INVSQ = 2;

/// The distances of `SetAtten` and `GetAtten`: where the light fades in, and where it fades out.
inline constexpr int ATTEN1_START = 0;
inline constexpr int ATTEN1_END = 1;
inline constexpr int ATTEN_START = 2;
inline constexpr int ATTEN_END = 3;

/// Flags of an exclusion list.
inline constexpr ULONG NT_INCLUDE = 0x1;
inline constexpr ULONG NT_AFFECT_ILLUM = 0x2;
inline constexpr ULONG NT_AFFECT_SHADOWCAST = 0x4;

/// Nodes to leave out or, with NT_INCLUDE, the only ones to take in. It does not keep them alive.
class HOST_API ExclList {
public:
    int Count() const { return static_cast<int>(handles.size()); }
    /// Null for a node that has been deleted.
    INode* operator[](int i) const;
    /// The node's index, or -1.
    int FindNode(const INode* node) const;
    /// A node is listed only once.
    void AddNode(const INode* node);
    void RemoveNode(const INode* node);

    void SetFlag(const ULONG mask, const BOOL on = TRUE) { flags = on ? flags | mask : flags & ~mask; }
    BOOL TestFlag(const ULONG mask) const { return (flags & mask) != 0; }

    IOResult Save(ISave* save) const;
    IOResult Load(ILoad* load);

private:
    std::vector<ULONG> handles;
    std::unordered_set<ULONG> listed;
    ULONG flags = NT_AFFECT_ILLUM | NT_AFFECT_SHADOWCAST;
};

enum LightType { OMNI_LGT, SPOT_LGT, DIRECT_LGT, AMBIENT_LGT };

struct LightState {
    LightType type = OMNI_LGT;
    Matrix3 tm;
    Color color{1.f, 1.f, 1.f};
    float intens = 1.f;
    float hotsize = 0.f;
    float fallsize = 0.f;
    int useNearAtten = FALSE;
    float nearAttenStart = 0.f;
    float nearAttenEnd = 0.f;
    int useAtten = FALSE;
    float attenStart = 0.f;
    float attenEnd = 0.f;
    int shape = CIRCLE_LIGHT;
    float aspect = 1.f;
    BOOL overshoot = FALSE;
    BOOL shadow = FALSE;
    BOOL on = TRUE;
    BOOL affectDiffuse = TRUE;
    BOOL affectSpecular = TRUE;
    BOOL ambientOnly = FALSE;
    DWORD extra = 0;
};

/// A light as a shader sees it. Positions and directions are in camera space.
class HOST_API LightDesc {
public:
    BOOL affectDiffuse = TRUE;
    BOOL affectSpecular = TRUE;
    BOOL ambientOnly = FALSE;

    virtual ~LightDesc() = default;

    /// Whether light reaches the shaded point; if so its colour, the direction to the light, the cosine between that
    /// and the normal, and the factor for diffuse reflection. Several threads may call it at once.
    virtual BOOL Illuminate(ShadeContext& sc, Point3& normal, Color& color, Point3& dir, float& dotNL,
                            float& diffuseCoef) = 0;
    virtual Point3 LightPosition() = 0;
};

/// The light of one node during a render.
class HOST_API ObjLightDesc : public LightDesc {
public:
    LightState ls;
    INode* inode;
    Matrix3 lightToWorld;
    Matrix3 worldToLight;
    Matrix3 lightToCam;
    Matrix3 camToLight;
    Point3 lightPos;

    explicit ObjLightDesc(INode* node) : inode(node) {}

    virtual void DeleteThis() { delete this; }
    virtual ExclList* GetExclList() { return nullptr; }

    /// Takes the light's state and transform at `t`. Answers 0 on failure, as the next one does.
    virtual int Update(TimeValue t, const RendContext& context, RenderGlobalContext* global, BOOL shadows,
                       BOOL shadowGeometryChanged);
    virtual int UpdateViewDepParams(const Matrix3& worldToCam);
    /// A factor on every light of the scene.
    virtual void UpdateGlobalLightLevel(const Color level) { globalLightLevel = level; }

    Point3 LightPosition() override { return lightPos; }

protected:
    Color globalLightLevel{1.f, 1.f, 1.f};
};

/// A light that lacks one of these properties keeps the default: it answers zero and ignores being set.
class HOST_API LightObject : public Object {
public:
    SClass_ID SuperClassID() override { return LIGHT_CLASS_ID; }
    BOOL UsesWireColor() override { return FALSE; }

    virtual RefResult EvalLightState(TimeValue t, Interval& valid, LightState* state) = 0;
    /// The caller deletes the descriptor. Null for a light that only its own renderer can evaluate.
    virtual ObjLightDesc* CreateLightDesc(INode*, BOOL /*forceShadowBuffer*/ = FALSE) { return nullptr; }
    virtual ObjLightDesc* CreateLightDesc(RenderGlobalContext*, INode* node, const BOOL forceShadowBuffer = FALSE) {
        return CreateLightDesc(node, forceShadowBuffer);
    }

    virtual void SetUseLight(int on) = 0;
    virtual BOOL GetUseLight() = 0;
    virtual void SetRGBColor(TimeValue t, const Point3& color) = 0;
    virtual Point3 GetRGBColor(TimeValue t, Interval& valid = IgnoredValidity()) = 0;
    virtual void SetIntensity(TimeValue t, float intensity) = 0;
    virtual float GetIntensity(TimeValue t, Interval& valid = IgnoredValidity()) = 0;

    virtual void SetHotspot(TimeValue, float) {}
    virtual float GetHotspot(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual void SetFallsize(TimeValue, float) {}
    virtual float GetFallsize(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual void SetAspect(TimeValue, float) {}
    virtual float GetAspect(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual void SetOvershoot(int) {}
    virtual int GetOvershoot() { return FALSE; }
    virtual void SetConeDisplay(int, int /*notify*/ = TRUE) {}
    virtual BOOL GetConeDisplay() { return FALSE; }
    virtual void SetTDist(TimeValue, float) {}
    virtual float GetTDist(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual void UpdateTargDistance(TimeValue, INode*) {}

    virtual void SetAtten(TimeValue, int /*which*/, float) {}
    virtual float GetAtten(TimeValue, int /*which*/, Interval& = IgnoredValidity()) { return 0.f; }
    virtual void SetUseAtten(int) {}
    virtual BOOL GetUseAtten() { return FALSE; }
    virtual void SetAttenDisplay(int) {}
    virtual BOOL GetAttenDisplay() { return FALSE; }

    virtual void SetShadow(int) {}
    virtual int GetShadow() { return FALSE; }
    virtual void SetUseGlobal(int) {}
    virtual int GetUseGlobal() { return FALSE; }
    virtual int GetShadowType() { return 0; }
    virtual int GetShadowMethod() { return 0; }
    virtual int GetMapSize(TimeValue, Interval& = IgnoredValidity()) { return 0; }
    virtual float GetMapBias(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual float GetMapRange(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual float GetRayBias(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual int GetAbsMapBias() { return FALSE; }

    virtual int GetProjector() { return FALSE; }
    virtual void SetProjMap(Texmap*) {}
    virtual Texmap* GetProjMap() { return nullptr; }
    virtual ExclList* GetExclList() { return nullptr; }
    virtual BOOL Include() { return FALSE; }
};

class HOST_API GenLight : public LightObject {
public:
    virtual GenLight* NewLight(int type) = 0;
    virtual int Type() = 0;
    virtual void SetType(int) {}
    virtual BOOL IsSpot() { return FALSE; }
    virtual BOOL IsDir() { return FALSE; }
    virtual void Enable(const int on) { SetUseLight(on); }

    virtual void SetSpotShape(int) {}
    virtual int GetSpotShape() { return RECT_LIGHT; }
    virtual Point3 GetHSVColor(TimeValue, Interval& = IgnoredValidity()) { return {}; }
    virtual float GetContrast(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual float GetDiffuseSoft(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual void SetAffectDiffuse(BOOL) {}
    virtual BOOL GetAffectDiffuse() { return FALSE; }
    virtual void SetAffectSpecular(BOOL) {}
    virtual BOOL GetAffectSpecular() { return FALSE; }
    virtual BOOL GetAmbientOnly() { return FALSE; }

    virtual BOOL GetUseAttenNear() { return FALSE; }
    virtual BOOL GetAttenNearDisplay() { return FALSE; }
    virtual void SetDecayType(int) {}
    virtual int GetDecayType() { return DECAY_NONE; }
    virtual void SetDecayRadius(TimeValue, float) {}
    virtual float GetDecayRadius(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }

    virtual void SetShadowGenerator(ShadowType*) {}
    virtual ShadowType* GetShadowGenerator() { return nullptr; }
    virtual Point3 GetShadColor(TimeValue, Interval& = IgnoredValidity()) { return {}; }
    virtual float GetShadMult(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
    virtual BOOL GetLightAffectsShadow() { return FALSE; }
    virtual Texmap* GetShadowProjMap() { return nullptr; }

    virtual ExclList& GetExclusionList() = 0;
    virtual void SetExclusionList(const ExclList&) {}

    virtual BOOL SetHotSpotControl(Control*) { return FALSE; }
    virtual BOOL SetFalloffControl(Control*) { return FALSE; }
    virtual BOOL SetColorControl(Control*) { return FALSE; }
    virtual Control* GetHotSpotControl() { return nullptr; }
    virtual Control* GetFalloffControl() { return nullptr; }
    virtual Control* GetColorControl() { return nullptr; }
};

/// The class that photometric lights derive from.
inline constexpr Class_ID LIGHTSCAPE_LIGHT_CLASS(0x30331006, 0x02454bd3);

/// A photometric light: its colour shines through a filter colour of its own.
class HOST_API LightscapeLight : public GenLight {
public:
    BOOL IsSubClassOf(const Class_ID id) override { return id == LIGHTSCAPE_LIGHT_CLASS || GenLight::IsSubClassOf(id); }

    virtual Point3 GetRGBFilter(TimeValue t, Interval& valid = IgnoredValidity()) = 0;
    virtual void SetRGBFilter(TimeValue t, const Point3& color) = 0;
};
