#pragma once

// The "Output" of a map.

#include <host/material.h>

#include <span>

inline constexpr ULONG TEXOUT_INVERT = 0x2;
inline constexpr ULONG TEXOUT_CLAMP = 0x4;
inline constexpr ULONG TEXOUT_ALPHA_RGB = 0x8;
inline constexpr ULONG TEXOUT_COLOR_MAP = 0x10;

/// The last step of a map: a colour, a mono value or a bump vector passes through it.
class HOST_API TextureOutput : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXOUTPUT_CLASS_ID; }

    virtual AColor Filter(AColor color) = 0;
    virtual float Filter(float value) = 0;
    virtual Point3 Filter(Point3 bump) = 0;

    /// Another name for the output amount.
    virtual float GetOutputLevel(TimeValue t) = 0;
    virtual void SetOutputLevel(TimeValue t, float level) = 0;
    virtual BOOL GetInvert() = 0;
    virtual void SetInvert(BOOL on) = 0;
};

/// In this order: colour map, RGB level and offset, output amount, inversion, clamping.
class HOST_API StdTexoutGen : public TextureOutput {
public:
    virtual BOOL GetFlag(ULONG flag) = 0;
    virtual void SetFlag(ULONG flag, BOOL on) = 0;
    BOOL GetClamp() { return GetFlag(TEXOUT_CLAMP); }
    void SetClamp(const BOOL on) { SetFlag(TEXOUT_CLAMP, on); }
    BOOL GetAlphaFromRGB() { return GetFlag(TEXOUT_ALPHA_RGB); }
    void SetAlphaFromRGB(const BOOL on) { SetFlag(TEXOUT_ALPHA_RGB, on); }

    virtual float GetRGBAmt(TimeValue t) = 0;
    virtual float GetRGBOff(TimeValue t) = 0;
    virtual float GetOutAmt(TimeValue t) = 0;
    virtual float GetBumpAmt(TimeValue t) = 0;
    virtual void SetRGBAmt(float level, TimeValue t) = 0;
    virtual void SetRGBOff(float offset, TimeValue t) = 0;
    virtual void SetOutAmt(float amount, TimeValue t) = 0;
    virtual void SetBumpAmt(float amount, TimeValue t) = 0;

    /// The curve of TEXOUT_COLOR_MAP: straight lines through points of rising X.
    virtual void SetColorMap(std::span<const Point2> points) = 0;
};

HOST_API StdTexoutGen* GetNewDefaultTextureOutput();
