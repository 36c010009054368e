#pragma once

// The host's own materials and maps.

#include <host/assets.h>
#include <host/material.h>

class StdUVGen;
class TextureOutput;

/// The first halves of their Class_IDs; the second is 0.
inline constexpr ULONG DMTL_CLASS_ID = 0x2;
inline constexpr ULONG MULTI_CLASS_ID = 0x200;
inline constexpr ULONG CHECKER_CLASS_ID = 0x200;
inline constexpr ULONG BMTEX_CLASS_ID = 0x240;

/// The maps of a Standard material.
enum StdMapId : int {
    ID_AM, ///< Ambient colour.
    ID_DI, ///< Diffuse colour.
    ID_SP, ///< Specular colour.
    ID_SH, ///< Glossiness.
    ID_SS, ///< Specular level.
    ID_SI, ///< Self-illumination.
    ID_OP, ///< Opacity.
    ID_FI, ///< Filter colour.
    ID_BU, ///< Bump.
    ID_RL, ///< Reflection.
    ID_RR, ///< Refraction.
    ID_DP, ///< Displacement.
    NTEXMAPS,
};

/// The reflection model of a Standard material.
class HOST_API Shader {
public:
    virtual float GetSpecularLevel(TimeValue t) = 0;
    virtual void SetSpecularLevel(float level, TimeValue t) = 0;

protected:
    ~Shader() = default;
};

/// Percentages are fractions here: 1 is 100.
class HOST_API StdMat : public Mtl {
public:
    virtual Color GetAmbient(TimeValue t) = 0;
    virtual Color GetDiffuse(TimeValue t) = 0;
    virtual Color GetSpecular(TimeValue t) = 0;
    virtual float GetShininess(TimeValue t) = 0;
    virtual float GetOpacity(TimeValue t) = 0;
    virtual void SetOpacity(float opacity, TimeValue t) = 0;

    virtual float GetTexmapAmt(int channel, TimeValue t) = 0;
    virtual void SetTexmapAmt(int channel, float amount, TimeValue t) = 0;
    virtual void EnableMap(int channel, BOOL on) = 0;
};

class HOST_API StdMat2 : public StdMat {
public:
    virtual Shader* GetShader() = 0;
    /// The sub-map slot of a StdMapId, or -1.
    virtual int StdIDToChannel(int id) = 0;
    virtual void SetSelfIllumColorOn(BOOL on) = 0;
    virtual void SetSelfIllumColor(Color color, TimeValue t) = 0;
};

/// Multi/Sub-Object: a face takes the sub-material of its material id.
class HOST_API MultiMtl : public Mtl {
public:
    /// The tables of its parameter block: each entry's material, whether it is on, and its material id.
    enum : short { multi_mtls = 0, multi_ons = 1, multi_ids = 3 };

    virtual void SetNumSubMtls(int count) = 0;
};

inline constexpr int ALPHA_FILE = 0;
inline constexpr int ALPHA_RGB = 2;
inline constexpr int ALPHA_NONE = 3;

/// The parameters of the Bitmap map that renderers read from its block.
enum BitmapTexParam : short {
    BMTEX_FILTERING = 8,
    BMTEX_MONO_OUTPUT = 9,
    BMTEX_RGB_OUTPUT = 10,
    BMTEX_ALPHA_SOURCE = 11, ///< The row of its list: 0 the image's alpha, 1 RGB intensity, 2 none.
    BMTEX_BITMAP = 13,
    BMTEX_COORDS = 14,
    BMTEX_OUTPUT = 15,
    BMTEX_FILENAME = 16,
};

inline constexpr Interface_ID BITMAPTEX_INTERFACE(0x55B4400E, 0x29FF7CC9);

class HOST_API BitmapTex : public Texmap {
public:
    /// Changing the file releases the bitmap, and with it the bitmap's outputs.
    virtual void SetMap(const MaxSDK::AssetManagement::AssetUser& asset) = 0;
    virtual void SetMapName(const MCHAR* name) = 0;
    virtual MaxSDK::AssetManagement::AssetUser GetMap() = 0;
    virtual const MCHAR* GetMapName() = 0;
    /// Loads the file if need be. Null when it cannot be read.
    virtual Bitmap* GetBitmap(TimeValue t) = 0;
    virtual void ReloadBitmapAndUpdate() = 0;

    /// ALPHA_FILE, ALPHA_RGB or ALPHA_NONE.
    virtual int GetAlphaSource() = 0;
    virtual void SetAlphaSource(int source) = 0;
    virtual BOOL GetAlphaAsMono() = 0;
    virtual void SetAlphaAsMono(BOOL on) = 0;
    virtual BOOL GetAlphaAsRGB() = 0;
    virtual void SetAlphaAsRGB(BOOL on) = 0;

    virtual StdUVGen* GetUVGen() = 0;
    virtual TextureOutput* GetTexout() = 0;
};

/// The Bitmap map behind `object`, found through BITMAPTEX_INTERFACE; null for anything else.
HOST_API BitmapTex* GetIBitmapTextInterface(Animatable* object);

HOST_API StdMat2* NewDefaultStdMat();
HOST_API MultiMtl* NewDefaultMultiMtl();
HOST_API BitmapTex* NewDefaultBitmapTex();
