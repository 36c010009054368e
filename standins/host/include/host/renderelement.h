#pragma once

#include <host/atmosphere.h>

class Bitmap;
class FPValue;
class PBBitmap;

/// One more image that a render makes.
class HOST_API IRenderElement : public SpecialFX {
public:
    SClass_ID SuperClassID() override { return RENDER_ELEMENT_CLASS_ID; }

    virtual void SetEnabled(BOOL on) = 0;
    virtual BOOL IsEnabled() const = 0;
    virtual void SetFilterEnabled(BOOL on) = 0;
    virtual BOOL IsFilterEnabled() const = 0;
    virtual BOOL BlendOnMultipass() const = 0;
    virtual BOOL AtmosphereApplied() const = 0;
    virtual BOOL ShadowsApplied() const = 0;
    virtual void SetElementName(const MCHAR* newName) = 0;
    virtual const MCHAR* ElementName() const = 0;

    /// The element's file and, from the start of a render, the bitmap that the renderer fills for it.
    virtual void SetPBBitmap(PBBitmap*& bitmap) const = 0;
    virtual void GetPBBitmap(PBBitmap*& bitmap) const = 0;
};

using IRenderElementParamDlg = SFXParamDlg;

class HOST_API MaxRenderElement : public IRenderElement {
public:
    static constexpr ULONG IID = 0xEFFEEFFE;
};

/// An image that render-to-texture makes.
class HOST_API MaxBakeElement : public MaxRenderElement {
public:
    static constexpr ULONG IID = 0xEFFEEFFF;

    SClass_ID SuperClassID() override { return BAKE_ELEMENT_CLASS_ID; }

    virtual void SetOutputSz(int width, int height) = 0;
    virtual void GetOutputSz(int& width, int& height) const = 0;
    virtual void SetFileName(const MCHAR* fileName) = 0;
    virtual const MCHAR* GetFileName() const = 0;
    virtual void SetFileType(const MCHAR* fileType) = 0;
    virtual const MCHAR* GetFileType() const = 0;
    virtual void SetFileNameUnique(BOOL unique) = 0;
    virtual BOOL IsFileNameUnique() const = 0;
    virtual void SetRenderBitmap(Bitmap* bitmap) = 0;
    virtual Bitmap* GetRenderBitmap() const = 0;
    virtual void SetLightApplied(BOOL on) = 0;
    virtual BOOL IsLightApplied() const = 0;
    virtual void SetShadowApplied(BOOL on) = 0;
    virtual BOOL IsShadowApplied() const = 0;
    virtual void SetAtmosphereApplied(BOOL on) = 0;
    virtual BOOL IsAtmosphereApplied() const = 0;

    /// The element's own settings, as the render-to-texture dialog lists them.
    virtual int GetNParams() const = 0;
    virtual const MCHAR* GetParamName(int index) = 0;
    virtual int FindParamByName(const MCHAR* paramName) = 0;
    virtual int GetParamType(int index) = 0;
    virtual int GetParamValue(int index) = 0;
    virtual void SetParamValue(int index, int value) = 0;
};

class HOST_API MaxBakeElement8 : public MaxBakeElement {
public:
    static constexpr ULONG IID = 0x3B6566DF;

    virtual FPValue GetParamFPValue(int index) = 0;
    virtual void SetParamFPValue(int index, FPValue value) = 0;
    virtual FPValue GetParamFPValueMin(int index) = 0;
    virtual FPValue GetParamFPValueMax(int index) = 0;
};

class HOST_API MaxBakeElement10 : public MaxBakeElement8 {
public:
    static constexpr ULONG IID = 0x1F2203C5;

    virtual AColor GetBackgroundColor() const = 0;
    virtual void SetBackgroundColor(const AColor& color) = 0;
};

/// The scene's list of render elements. It holds a reference to each.
class HOST_API IRenderElementMgr {
public:
    /// False for null and for an element that is in the list already.
    virtual BOOL AddRenderElement(IRenderElement* element) = 0;
    virtual BOOL RemoveRenderElement(ReferenceTarget* element) = 0;
    virtual void RemoveAllRenderElements() = 0;
    virtual int NumRenderElements() = 0;
    /// Null outside the list.
    virtual IRenderElement* GetRenderElement(int index) = 0;
    virtual void SetElementsActive(BOOL on) = 0;
    virtual BOOL GetElementsActive() const = 0;

protected:
    ~IRenderElementMgr() = default;
};
