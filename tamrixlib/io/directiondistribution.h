#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/vector.h"

namespace Tamrix {

namespace Abstract {

/// How strongly a light shines in each direction of its own frame. Any thread may ask.
class TAMRIXLIB_API DirectionDistribution : public Polymorphic {
public:
    virtual float getIntensity(const Dir& direction) const = 0;

    /// Steps around the vertical axis and from top to bottom that are fine enough to sample it.
    virtual Pixel getSamplingResolution() const = 0;

    /// The plain mean of the measured values.
    virtual float getAverageIntensity() const = 0;

    /// Straight up or straight down, wherever more light goes.
    virtual Dir getMainDirection() const = 0;

    /// The axis of the only hemisphere that gets light, or zero when both do.
    virtual Dir getHemisphereDirection() const = 0;

    /// The cosine to the axis, averaged by intensity over the axis' hemisphere. Not a number when that is dark.
    float getMeanCosine(const Dir& axis) const;
};

} // namespace Abstract

/// Interpolates a table of measured intensities. Angles are in ascending degrees: vertical ones from straight down
/// (-z), horizontal ones from +x towards +y.
class TAMRIXLIB_API DirectionDistributionImpl final : public Abstract::DirectionDistribution {
public:
    /// Value (h, v) belongs to horizontal angle h and vertical angle v.
    using CandelaTable = BitmapImpl<float, COLUMN_ORDER>;

    /// Needs at least one angle of each kind.
    DirectionDistributionImpl(Array<float> verticalAngles, Array<float> horizontalAngles, CandelaTable candelas);

    float getIntensity(const Dir& direction) const override;
    Pixel getSamplingResolution() const override;
    float getAverageIntensity() const override { return averageIntensity; }
    Dir getMainDirection() const override { return mainDirection; }
    Dir getHemisphereDirection() const override { return hemisphereDirection; }

    ArrayView<const float> getVerticalAngles() const { return verticalAngles; }

private:
    float foldHorizontalAngle(float angle) const;
    void findDirections();

    Array<float> verticalAngles;
    Array<float> horizontalAngles;
    CandelaTable candelas;
    float averageIntensity = 0.f;
    Dir mainDirection;
    Dir hemisphereDirection;
};

} // namespace Tamrix
