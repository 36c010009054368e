#pragma once

#include <engine/textureshader.h>

namespace Tamrix {

/// The columns or the rows that one lookup reads, with weights that add up to 1.
struct Taps {
    static constexpr int CAPACITY = 5;

    int count = 0;
    int texels[CAPACITY];
    float weights[CAPACITY];

    void add(const int texel, const float weight) {
        texels[count] = texel;
        weights[count++] = weight;
    }
};

/// Tiling, placing, cropping and filtering along U or along V. The two directions are independent of each other.
class ImageAxis {
public:
    /// `axis` is 0 for U and 1 for V.
    ImageAxis(const TextureShader::Config& config, int axis);

    /// None where there is no image. With `bleeds` off, the filter never reaches across an edge into the next tile.
    Taps getTaps(float coordinate, float footprint, bool bleeds) const;

    /// How far the coordinate moves from one texel to the next.
    float getTexelSize() const { return 1.f / texelsPerUnit; }

private:
    UvMapper::WrapMode wrap;
    TextureShader::Interpolation interpolation;
    /// The stretch of a tile that shows the image.
    float placeMin;
    float placeMax;
    /// Where the crop begins, and the texels that it touches.
    float cropStart;
    int firstTexel;
    int texelCount;
    float texelsPerUnit;
    /// Whether the last texel lies beside the first of the next tile.
    bool isSeamless;
};

} // namespace Tamrix
