#pragma once

// How maps reach the viewports.

#include <host/animatable.h>
#include <host/api.h>
#include <host/types.h>

class Bitmap;
class Texmap;
struct BITMAPINFO;

/// A texture that the viewports can draw. Its owner releases it with DeleteThis.
class HOST_API TexHandle {
public:
    virtual DWORD_PTR GetHandle() = 0;
    virtual void DeleteThis() = 0;

protected:
    virtual ~TexHandle() = default;
};

class HOST_API TexHandleMaker {
public:
    virtual ~TexHandleMaker() = default;

    /// The side of the textures that the viewports like best.
    virtual int Size() = 0;
    /// A header followed by blue, green, red and alpha bytes, bottom row first, with the display gamma applied.
    /// `symFlags` (U_MIRROR, V_MIRROR) puts the picture beside its mirror image. A forced size of 0 keeps the bitmap's.
    virtual BITMAPINFO* BitmapToDIB(Bitmap* bitmap, int symFlags, int extraFlags, int forceWidth = 0,
                                    int forceHeight = 0) = 0;
    /// Takes over a picture that came from BitmapToDIB. Null gives a handle without a picture.
    virtual TexHandle* MakeHandle(BITMAPINFO* picture) = 0;
};

/// The material with which the viewports draw: MtlBase::GetProperty(PROPID_SIMPLE_MATERIAL).
class HOST_API ISimpleMaterial {
public:
    enum MapUsage { UsageDiffuse, UsageOpacity, UsageCount };

    void ClearTextures() { *this = {}; }
    void SetTexture(TexHandle* texture, MapUsage usage) { textures[usage] = texture ? texture->GetHandle() : 0; }
    /// The texture's TexHandle::GetHandle, or 0.
    DWORD_PTR GetTexture(const MapUsage usage) const { return textures[usage]; }

private:
    DWORD_PTR textures[UsageCount] = {};
};

namespace MaxSDK::Graphics {

class HOST_API DisplayTextureHelper : public TexHandleMaker {
public:
    /// Takes the channel, the transform and the tiling for a usage from its map.
    virtual void UpdateTextureMapInfo(TimeValue t, ISimpleMaterial::MapUsage usage, Texmap* map) = 0;
};

inline constexpr Interface_ID ITEXTURE_DISPLAY_INTERFACE_ID(0x363f6c8b, 0x14500438);

/// A material that fills its ISimpleMaterial itself.
class HOST_API ITextureDisplay : public BaseInterface {
public:
    Interface_ID GetID() override { return ITEXTURE_DISPLAY_INTERFACE_ID; }
    virtual void SetupTextures(TimeValue t, DisplayTextureHelper& helper) = 0;
};

} // namespace MaxSDK::Graphics

using MaxSDK::Graphics::DisplayTextureHelper;
