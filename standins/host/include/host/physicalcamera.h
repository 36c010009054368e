#pragma once

#include <host/camera.h>
#include <host/color.h>

class Texmap;

inline constexpr Class_ID PHYSICAL_CAMERA_CLASS_ID(0x46697218, 0x28e8008d);

/// A camera described as a photographer would. Lengths are in system units; the getters narrow `valid`.
class HOST_API IPhysicalCamera : public GenCamera {
public:
    enum class BokehShape { Circular, Bladed, Texture };
    enum class LensDistortionType { None, Cubic, Texture };

    virtual float GetFilmWidth(TimeValue t, Interval& valid) = 0;
    /// The one that gives the field of view on this film.
    virtual float GetEffectiveLensFocalLength(TimeValue t, Interval& valid) = 0;
    virtual float GetFocusDistance(TimeValue t, Interval& valid) = 0;
    /// The lens shift, in film widths.
    virtual Point2 GetFilmPlaneOffset(TimeValue t, Interval& valid) = 0;
    virtual float GetLensApertureRadius(TimeValue t, Interval& valid) = 0;
    virtual float GetLensApertureFNumber(TimeValue t, Interval& valid) = 0;
    virtual bool GetDOFEnabled(TimeValue t, Interval& valid) = 0;

    virtual float GetShutterDurationInFrames(TimeValue t, Interval& valid) = 0;
    virtual float GetEffectiveISO(TimeValue t, Interval& valid) = 0;
    virtual float GetEffectiveEV(TimeValue t, Interval& valid) = 0;
    /// The colour that is to look white.
    virtual Color GetWhitePoint(TimeValue t, Interval& valid) = 0;
    virtual float GetExposureVignettingAmount(TimeValue t, Interval& valid) = 0;

    virtual BokehShape GetBokehShape(TimeValue t, Interval& valid) = 0;
    virtual int GetBokehNumberOfBlades(TimeValue t, Interval& valid) = 0;
    virtual float GetBokehBladesRotationDegrees(TimeValue t, Interval& valid) = 0;
    virtual Texmap* GetBokehTexture(TimeValue t, Interval& valid) = 0;
    virtual bool GetBokehTextureAffectExposure(TimeValue t, Interval& valid) = 0;
    virtual float GetBokehCenterBias(TimeValue t, Interval& valid) = 0;
    virtual float GetBokehOpticalVignetting(TimeValue t, Interval& valid) = 0;
    virtual float GetBokehAnisotropy(TimeValue t, Interval& valid) = 0;

    virtual LensDistortionType GetLensDistortionType(TimeValue t, Interval& valid) = 0;
    virtual float GetLensDistortionCubicAmount(TimeValue t, Interval& valid) = 0;
    virtual Texmap* GetLensDistortionTexture(TimeValue t, Interval& valid) = 0;
};
