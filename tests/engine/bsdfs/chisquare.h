#pragma once

#include "tamrixlib/math/matrix.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

/// The chance that a chi-square variable of this many degrees of freedom is at least the statistic.
double chiSquareTail(double statistic, int degrees);

/// Directions binned by their cosine to an axis and by their azimuth around it. Equal steps of both cover equal solid
/// angles, so the density of a direction integrates over a cell without a Jacobian.
class SphereGrid {
public:
    /// `frame`'s third column is the axis. A hemisphere grid begins at the cosine 0, a sphere grid at -1.
    SphereGrid(const Tamrix::Matrix33& frame, bool hemisphere);

    void add(const Tamrix::Dir& direction);

    /// The sample count that a density, integrated over each cell numerically, expects there.
    std::vector<double> expect(const std::function<double(const Tamrix::Dir&)>& pdf, int samples) const;

    const std::vector<double>& getObserved() const { return observed; }

    /// What fell outside the grid, or was not a unit vector.
    int getStrays() const { return strays; }

private:
    Tamrix::Dir toDirection(double cosine, double azimuth) const;

    Tamrix::Matrix33 frame;
    double lowestCosine;
    std::vector<double> observed;
    int strays = 0;
};

/// Pearson's test of observed counts against expected ones. Cells that expect too little are pooled into one, and a
/// count where nothing is expected fails outright.
struct ChiSquareTest {
    double statistic = 0.;
    int degrees = 0;
    double pValue = 1.;
    /// Empty when the counts could have come from the expected distribution.
    std::string failure;

    ChiSquareTest(const std::vector<double>& observed, const std::vector<double>& expected, double significance);
};

} // namespace Testing
