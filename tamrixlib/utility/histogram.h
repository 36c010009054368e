#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlib/utility/curves.h"
#include "tamrixlib/utility/range.h"

namespace Tamrix {

/// How many pixel values fall into each of some equal bins of a range.
class TAMRIXLIB_API Histogram {
public:
    /// Without bins.
    Histogram() = default;
    Histogram(Array<std::uint64_t> bins, Range<float> range);

    const Array<std::uint64_t>& getBins() const { return bins; }
    std::uint64_t getLargestBin() const { return largestBin; }
    Range<float> getRange() const { return range; }

    /// For each bin, the share of all values that lie in the bins before it.
    Stack<float> getCumulativeHistogram() const;

    /// A curve of that many segments that spreads the values evenly over 0 to 1.
    Curve computeEqualizingCurve(int points) const;

private:
    Array<std::uint64_t> bins;
    std::uint64_t largestBin = 0;
    Range<float> range;
};

} // namespace Tamrix
