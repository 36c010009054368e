#pragma once

#include <host/api.h>
#include <host/color.h>
#include <host/references.h>
#include <host/types.h>

#include <memory>

class Bitmap;
class IMtlParams;
class ISimpleMaterial;
class Mtl;
class ParamDlg;
class Sampler;
class ShadeContext;
class TexHandleMaker;
class Texmap;
class UVGen;
class XYZGen;
struct BITMAPINFO;

inline constexpr int MAPSLOT_TEXTURE = 0;
inline constexpr int MAPSLOT_ENVIRON = 1;
inline constexpr int MAPSLOT_DISPLACEMENT = 2;
inline constexpr int MAPSLOT_BACKGROUND = 3;

/// What a material needs of a renderer or viewport.
inline constexpr ULONG MTLREQ_2SIDE = 0x1;
inline constexpr ULONG MTLREQ_WIRE = 0x2;
inline constexpr ULONG MTLREQ_TRANSP = 0x8;
inline constexpr ULONG MTLREQ_UV = 0x10;
inline constexpr ULONG MTLREQ_BUMPUV = 0x100;
inline constexpr ULONG MTLREQ_BGCOL = 0x200;
inline constexpr ULONG MTLREQ_PHONG = 0x400;
inline constexpr ULONG MTLREQ_TRANSP_IN_VP = 0x800000;

inline constexpr int MTL_TEX_DISPLAY_ENABLED = 0x8;

/// MtlBase::GetProperty: the ISimpleMaterial with which the viewports draw.
inline constexpr ULONG PROPID_SIMPLE_MATERIAL = 0x74;

inline constexpr int U_WRAP = 0x1;
inline constexpr int V_WRAP = 0x2;
inline constexpr int U_MIRROR = 0x4;
inline constexpr int V_MIRROR = 0x8;

inline constexpr int UVWSRC_EXPLICIT = 0;
inline constexpr int UVWSRC_OBJXYZ = 1;
inline constexpr int UVWSRC_EXPLICIT2 = 2; ///< Vertex colours.
inline constexpr int UVWSRC_WORLDXYZ = 3;

/// The categories under which the browser lists maps.
inline constexpr const MCHAR* TEXMAP_CAT_2D = u"2D";
inline constexpr const MCHAR* TEXMAP_CAT_3D = u"3D";
inline constexpr const MCHAR* TEXMAP_CAT_COMP = u"COMP";
inline constexpr const MCHAR* TEXMAP_CAT_COLMOD = u"COLMOD";
inline constexpr const MCHAR* TEXMAP_CAT_ENV = u"ENV";

/// Anything with slots for maps.
class HOST_API ISubMap {
public:
    virtual int NumSubTexmaps() { return 0; }
    virtual Texmap* GetSubTexmap(int /*slot*/) { return nullptr; }
    virtual void SetSubTexmap(int /*slot*/, Texmap* /*map*/) {}
    virtual int SubTexmapOn(int /*slot*/) { return 1; }
    virtual int MapSlotType(int /*slot*/) { return MAPSLOT_TEXTURE; }
    virtual MSTR GetSubTexmapSlotName(int slot);

protected:
    ~ISubMap() = default;
};

/// What materials and maps have in common.
class HOST_API MtlBase : public ReferenceTarget, public ISubMap {
public:
    /// The material effects channel.
    ULONG gbufID = 0;

    MtlBase();
    ~MtlBase() override;
    /// Copies the name, the flags and the G-buffer id, as Clone needs it; never references.
    MtlBase& operator=(const MtlBase& other);

    const MSTR& GetName() const { return name; }
    void SetName(const MSTR& newName);
    /// "name ( class )"
    virtual MSTR GetFullName();

    ULONG GetGBufID() const { return gbufID; }
    void SetGBufID(const ULONG id) { gbufID = id; }
    void SetMtlFlag(int mask, BOOL on = TRUE);
    BOOL TestMtlFlag(const int mask) const { return (mtlFlags & mask) != 0; }

    /// Reads the parameters at `t`, so that evaluation need not, and narrows `valid`.
    virtual void Update(TimeValue t, Interval& valid) = 0;
    virtual void Reset() = 0;
    virtual Interval Validity(TimeValue t) = 0;

    /// Its own requirements and those of everything that is switched on below it.
    virtual ULONG Requirements(int subMtlNum);
    virtual ULONG LocalRequirements(int /*subMtlNum*/) { return 0; }
    virtual BOOL IsMultiMtl() { return FALSE; }
    virtual UVGen* GetTheUVGen() { return nullptr; }
    virtual XYZGen* GetTheXYZGen() { return nullptr; }

    /// The rollouts for the material editor; null for a class that has none.
    virtual ParamDlg* CreateParamDlg(HWND /*editor*/, IMtlParams* /*params*/) { return nullptr; }
    /// Hands a secondary dialog the part that it edits. False when the dialog is not one of this class.
    virtual BOOL SetDlgThing(ParamDlg* /*dialog*/) { return FALSE; }

    virtual BOOL SupportTexDisplay() { return FALSE; }
    virtual BOOL SupportsMultiMapsInViewport() { return FALSE; }
    virtual DWORD_PTR GetActiveTexHandle(TimeValue /*t*/, TexHandleMaker& /*maker*/) { return 0; }
    /// Switching off is the moment to release texture handles.
    virtual void ActivateTexDisplay(BOOL /*on*/) {}
    /// The map below this one that the viewports show. It is forgotten when it is deleted.
    MtlBase* GetActiveMB();
    void SetActiveMB(MtlBase* map);
    void* GetProperty(ULONG id) override;

    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) override;
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;

private:
    MSTR name;
    int mtlFlags = 0;
    AnimHandle activeMap = 0;
    std::unique_ptr<ISimpleMaterial> viewportMaterial;
};

class HOST_API Mtl : public MtlBase {
public:
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }

    /// Plain values for the viewports and for tools.
    virtual Color GetAmbient(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    virtual Color GetDiffuse(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    virtual Color GetSpecular(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    virtual float GetShininess(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    virtual float GetShinStr(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    virtual float GetXParency(int mtlNum = 0, BOOL backFace = FALSE) = 0;
    virtual BOOL GetSelfIllumColorOn(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return TRUE; }
    virtual float GetSelfIllum(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return 0.f; }
    virtual Color GetSelfIllumColor(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return {}; }
    virtual Sampler* GetPixelSampler(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return nullptr; }
    virtual float WireSize(int /*mtlNum*/ = 0, BOOL /*backFace*/ = FALSE) { return 1.f; }
    BOOL IsSelfIllumColorOn(const int mtlNum = 0, const BOOL backFace = FALSE) {
        return GetSelfIllumColorOn(mtlNum, backFace);
    }

    virtual void SetAmbient(Color color, TimeValue t) = 0;
    virtual void SetDiffuse(Color color, TimeValue t) = 0;
    virtual void SetSpecular(Color color, TimeValue t) = 0;
    virtual void SetShininess(float shininess, TimeValue t) = 0;

    /// Fills `context.out`.
    virtual void Shade(ShadeContext& context) = 0;
    virtual float EvalDisplacement(ShadeContext& /*context*/) { return 0.f; }
    virtual Interval DisplacementValidity(TimeValue /*t*/) { return FOREVER; }
    virtual BOOL SupportsShaders() { return FALSE; }
    virtual BOOL SupportsRenderElements() { return FALSE; }

    virtual int NumSubMtls() { return 0; }
    virtual Mtl* GetSubMtl(int /*slot*/) { return nullptr; }
    virtual void SetSubMtl(int /*slot*/, Mtl* /*material*/) {}
    virtual MSTR GetSubMtlSlotName(int slot);
    /// The sub-material that the viewports show in its place, or -1.
    virtual int VPDisplaySubMtl() { return -1; }

    ULONG Requirements(int subMtlNum) override;
};

/// A map. After Update and LoadMapFiles it is evaluated from many threads at once.
class HOST_API Texmap : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }

    virtual AColor EvalColor(ShadeContext& context) = 0;
    virtual float EvalMono(ShadeContext& context) { return Intens(EvalColor(context)); }
    /// What bump mapping adds to the normal.
    virtual Point3 EvalNormalPerturb(ShadeContext& context) = 0;
    virtual bool IsOutputMeaningful(ShadeContext& context) { return IsLocalOutputMeaningful(context); }
    virtual bool IsLocalOutputMeaningful(ShadeContext& /*context*/) { return true; }

    /// Answers 0 to stop the render.
    virtual int LoadMapFiles(TimeValue /*t*/) { return 1; }
    /// Tells the UV generators of this map and of those below it which kind of slot it went into.
    virtual void InitSlotType(int slotType);

    virtual void GetUVTransform(Matrix3& transform) { transform = Matrix3(); }
    virtual int GetTextureTiling() { return U_WRAP | V_WRAP; }
    virtual int GetUVWSource() { return UVWSRC_EXPLICIT; }
    virtual int GetMapChannel() { return 1; }

    /// The picture of the map for a viewport texture, which the caller hands to TexHandleMaker::MakeHandle.
    /// Sets `valid`. A forced size of 0 leaves the choice to the map.
    virtual BITMAPINFO* GetVPDisplayDIB(TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL mono = FALSE,
                                        int forceWidth = 0, int forceHeight = 0);
    /// Draws the unit square of UV space into `bitmap`; for solid maps its side is `scale3D` units long.
    virtual void RenderBitmap(TimeValue t, Bitmap* bitmap, float scale3D = 1.f, BOOL filter = FALSE);
};

inline bool IsMtl(Animatable* object) {
    return object && object->SuperClassID() == MATERIAL_CLASS_ID;
}

inline bool IsTex(Animatable* object) {
    return object && object->SuperClassID() == TEXMAP_CLASS_ID;
}
