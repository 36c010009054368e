#pragma once

// Sharpening by an unsharp mask, then blurring, of the picture as it is shown.

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/rgb.h"

namespace Tamrix::Abstract {
class Settings;
}

namespace Tamrix::Engine {

struct Sharpening {
    bool enabled = false;
    /// 0 leaves the picture as sharp as it is.
    float amount = 1.f;
    /// In pixels: the standard deviations of the two Gaussians.
    float radius = 0.5f;
    float blurRadius = 1.33f;

    Sharpening() = default;
    explicit Sharpening(const Abstract::Settings& settings);

    /// Adds `amount` times the difference between the picture and its blur of `radius`, then blurs by `blurRadius`.
    /// Alpha stays.
    void apply(BitmapImpl<Rgb>& picture) const;
};

/// The weights of a Gaussian out to three standard deviations, at least one pixel either way, adding up to 1.
Stack<float> gaussianKernel(float sigma);

/// A separable Gaussian blur of the colours, which takes the pixels beyond the edges to be those on them.
BitmapImpl<Rgb> blurGaussian(const BitmapImpl<Rgb>& source, float sigma);

} // namespace Tamrix::Engine
