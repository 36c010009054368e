#pragma once

// The bridge library between the host's Hair and Fur and the renderer: it reads the scratch file that Hair and Fur
// writes and hands out its strands. Only what the renderer calls is declared, in the order of the slots.

#define HAIRFUR_BRIDGE_API __attribute__((visibility("default")))

namespace HairFur {

/// The widths of all strands, one float each.
struct HairWidths {
    unsigned char reserved[88];
    const float* rootWidths;
    const float* tipWidths;
};

/// The strands' mapping coordinates: `channelCount` entries of three floats per strand, strand after strand.
struct HairMapping {
    signed char channelCount;
    unsigned char reserved[15];
    const float* coordinates;
};

/// The strands of one scratch file, their points in world space.
class IHair {
public:
    virtual const HairWidths* GetWidths() = 0;                               // 4
    virtual const HairMapping* GetMapping() = 0;                             // 5
    virtual int GetPointCount() = 0;                                         // 6
    virtual void GetPoint(int point, float& x, float& y, float& z) = 0;      // 7
    virtual int GetStrandCount() = 0;                                        // 9
    virtual void GetPointRange(int strand, int& first, int& end) = 0;        // 10
    virtual void GetRootColor(int strand, float& r, float& g, float& b) = 0; // 14
    virtual void GetTipColor(int strand, float& r, float& g, float& b) = 0;  // 15
    virtual float GetGlossiness(int strand) = 0;                             // 19
    virtual float GetSpecular(int strand) = 0;                               // 20
    virtual float GetOpacity(int strand) = 0;                                // 21

protected:
    ~IHair() = default;
};

class IHairStack {
public:
    /// With 1, deletes the stack and its hair.
    virtual void Release(int deleteStack) = 0; // 0
    /// Null when the file could not be read.
    virtual IHair* GetHair(int index) = 0; // 4

protected:
    ~IHairStack() = default;
};

} // namespace HairFur

/// Never null; the stack answers no hair for a file that it could not read whole.
extern "C" HAIRFUR_BRIDGE_API HairFur::IHairStack* LoadMaxHairFur(const char* path);
