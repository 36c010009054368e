#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/rgb.h"

namespace Tamrix {

namespace Abstract {

/// The pixels that saveImage writes. Position (0, 0) is the top left corner of the file.
class TAMRIXLIB_API BitmapIterator : public Polymorphic {
public:
    virtual Pixel getResolution() const = 0;
    virtual Rgb getPixel(Pixel position, float& alpha) const = 0;
    virtual bool hasAlpha() const = 0;
};

} // namespace Abstract

/// A colour bitmap and an optional alpha bitmap of the same size, row 0 on top. It owns neither.
template <int ORDER>
class RgbBitmapIterator final : public Abstract::BitmapIterator {
public:
    explicit RgbBitmapIterator(const BitmapImpl<Rgb, ORDER>& colors, const BitmapImpl<float, ORDER>* alphas = nullptr)
        : colors(&colors), alphas(alphas) {}

    Pixel getResolution() const override { return colors->size(); }

    Rgb getPixel(const Pixel position, float& alpha) const override {
        alpha = alphas ? (*alphas)[position] : 1.f;
        return (*colors)[position];
    }

    bool hasAlpha() const override { return alphas != nullptr; }

private:
    const BitmapImpl<Rgb, ORDER>* colors;
    const BitmapImpl<float, ORDER>* alphas;
};

} // namespace Tamrix
