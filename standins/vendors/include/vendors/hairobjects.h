#pragma once

// Two hair objects of other makers, as far as a renderer reads them: a strand object whose strands are lists of points
// with widths from per-group settings, a width curve and a width map, and a Bezier hair object whose strands are
// cubic segments in groups. Of each interface only what renderers call is declared, in the order of the vendor's
// slots. Neither grows hair on a surface: their strands stand up in a square on the ground, as their parameters say.
//
//     Vendors::HairObjects::install();   // scripts now know "StrandHair" and "BezierHair"

#include <vendors/api.h>

#include <host/animatable.h>
#include <host/paramtype.h>

#include <cstdint>

class Point3;
class Texmap;

namespace Vendors::HairObjects {

inline constexpr Class_ID STRAND_HAIR_CLASS_ID(0x65c071fc, 0x27dc3eb0);
inline constexpr Class_ID BEZIER_HAIR_CLASS_ID(0x596c46de, 0x49056d4a);

/// The ids that `Animatable::GetInterface` answers for.
inline constexpr ULONG STRANDS_INTERFACE = 69959;
inline constexpr ULONG WIDTHS_INTERFACE = 69960;
inline constexpr Interface_ID BEZIER_INTERFACE(0x6694463, 0x383448f4);

inline constexpr BlockID PARAM_BLOCK_ID = 0x4a17;

/// Of both objects' blocks.
struct Param {
    enum : ParamID {
        /// Along each side of the square.
        STRANDS_PER_SIDE = 1,
        /// Apart, in the square.
        SPACING = 2,
        LENGTH = 3,
        /// Of the strand object: points per strand. Of the Bezier object: segments per strand.
        DIVISIONS = 4,
        /// At the root.
        WIDTH = 5,
        /// Of the width at the root, for the width curve of the strand object and the tip radius of the Bezier one.
        TIP_SCALE = 6,
        MAP_CHANNELS = 7,
        // Of the strand object only.
        /// Every second strand is of group 1, which has no width settings.
        GROUPED = 8,
        /// Off: the settings do not apply.
        WIDTHS_APPLY = 9,
        WIDTH_MAP = 10,
        // Of the Bezier object only.
        GROUPS = 11,
    };
};

class IWidthCurve {
public:
    virtual float Evaluate(float along) = 0;

protected:
    ~IWidthCurve() = default;
};

class IWidthSettings {
public:
    virtual bool Applies() = 0;
    virtual float GetBaseWidth() = 0;
    virtual Texmap* GetWidthMap() = 0;
    virtual IWidthCurve* GetWidthCurve() = 0;

protected:
    ~IWidthSettings() = default;
};

class IWidths {
public:
    /// Null for a group without settings.
    virtual IWidthSettings* GetWidthSettings(std::uint16_t group) = 0;

protected:
    ~IWidths() = default;
};

class IStrands {
public:
    virtual int GetStrandCount() = 0;
    virtual bool HasGroups() = 0;
    virtual const std::uint16_t* GetGroupId(int strand) = 0;
    virtual int GetPointCount(int strand) = 0;
    /// Writes three floats into the buffer and answers where they lie.
    virtual const float* GetPoint(float* buffer, int strand, int point) = 0;
    virtual int GetMapChannelCount() = 0;
    /// One coordinate per strand.
    virtual void GetMapChannel(Point3* coordinates, int channel) = 0;

protected:
    ~IStrands() = default;
};

class IBezierHair : public BaseInterface {
public:
    Interface_ID GetID() override { return BEZIER_INTERFACE; }

    virtual int GetGroupCount() = 0;
    virtual int GetStrandCount(int group) = 0;
    virtual int GetSegmentCount(int group, int strand) = 0;
    /// Four points of three floats each, then the radii at the first and the last.
    virtual void GetSegment(int group, int strand, int segment, float output[14]) = 0;
    virtual int GetMapChannelCount(int group) = 0;
    virtual void GetMapCoord(float output[2], int group, int strand, int channel) = 0;
    /// The third mapping component at that parameter along the strand.
    virtual float GetMapW(int group, int strand, int segment, float parameter, int channel) = 0;
};

VENDORS_API void install();

} // namespace Vendors::HairObjects
