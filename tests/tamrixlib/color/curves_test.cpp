#include "tamrixlib/io/xmlvalidator.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/utility/histogram.h"
#include "tests/support/common/failure.h"

#include <gmock/gmock.h>

using namespace Tamrix;
using enum CurveInterpolation;

namespace {

bool importInto(ColorCurve& curves, const String& xml) {
    return curves.importColorCurve({u"curve", Io::Path(u"a.xml")}, XmlReaderNode(xml));
}

} // namespace

TEST(Curve, LinearSegmentsContinueBeyondTheEnds) {
    const Curve roof({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}}, PiecewiseLinear);
    EXPECT_EQ(roof(0.25f), 0.5f);
    EXPECT_EQ(roof(-1.f), -2.f);
    EXPECT_EQ(roof(1.5f), -1.f);
    EXPECT_TRUE(Curve({{0.5f, 0.2f}}, PiecewiseCubic).isIdentity());
    EXPECT_FALSE(Curve({}, PiecewiseLinear).isIdentity());
}

TEST(Curve, CubicsPassTheirPointsSmoothlyWithTheirRulesSlope) {
    // At (3, 4) the chord before has length 5 and slope 4/3, the one after length 1 and slope 0.
    const std::pair<CurveInterpolation, float> slopes[] = {{PiecewiseCubicUniform, 1.f},
                                                           {PiecewiseCubicChordal, 4.f / 3.f / 6.f},
                                                           {PiecewiseCubic, 4.f / 3.f / (1.f + std::sqrt(5.f))}};
    constexpr float STEP = 1.f / 512.f;
    for (const auto& [rule, slope] : slopes) {
        const Curve curve({{0.f, 0.f}, {3.f, 4.f}, {4.f, 4.f}, {6.f, 1.f}}, rule);
        for (const Vector2& point : curve.points) {
            EXPECT_NEAR(curve(point.x), point.y, 1e-5f);
            EXPECT_NEAR((point.y - curve(point.x - STEP)) / STEP, (curve(point.x + STEP) - point.y) / STEP, 0.01f);
        }
        EXPECT_NEAR((curve(3.f + STEP) - curve(3.f - STEP)) / (2.f * STEP), slope, 0.005f);
    }
}

TEST(ColorCurve, MasterFollowsTheChannelsAndNothingGoesNegative) {
    ColorCurve curves;
    curves[CurveChannel::Red] = Curve({{0.f, 0.f}, {1.f, 4.f}}, PiecewiseLinear);
    curves[CurveChannel::Master] = Curve({{0.f, -1.f}, {1.f, 0.f}}, PiecewiseLinear);
    EXPECT_EQ(curves(Rgb(0.5f, 0.5f, 3.f)), Rgb(1.f, 0.f, 2.f));
}

TEST(ColorCurve, SurvivesXml) {
    ColorCurve curves;
    curves[CurveChannel::Green] = Curve({{0.f, 0.25f}, {0.5f, 1.f}, {2.f, 0.125f}}, PiecewiseCubicChordal);
    const String xml = curves.exportColorCurve().toString(false);
    const auto edited = [&xml](const String& what, const String& with) {
        String text = xml;
        EXPECT_GT(text.replaceAll(what, with), 0);
        return text;
    };

    ColorCurve loaded;
    EXPECT_FALSE(importInto(loaded, u"<other/>"));
    EXPECT_TRUE(importInto(loaded, xml));
    EXPECT_TRUE(loaded == curves);

    importInto(loaded, edited(u"2 0.125", u"0.25  -3"));
    EXPECT_TRUE(loaded[CurveChannel::Green] == Curve({{0.f, 0.25f}, {0.25f, 0.f}, {0.5f, 1.f}}, PiecewiseCubicChordal));

    EXPECT_THAT(Testing::failureOf([&] { importInto(loaded, edited(u"PiecewiseCubicChordal", u"Bezier")); }),
                testing::HasSubstr("Invalid curve interpolation type."));
    EXPECT_THAT(Testing::failureOf([&] { importInto(loaded, edited(u"0.125", u"1e99")); }),
                testing::HasSubstr("Invalid value of curve control point."));
    EXPECT_ANY_THROW(importInto(loaded, edited(u"master", u"alpha")));
}

TEST(Histogram, EqualizesByItsCumulativeShares) {
    const Histogram histogram({1, 1, 2}, {2.f, 4.f});
    EXPECT_EQ(histogram.getLargestBin(), 2u);
    EXPECT_THAT(histogram.getCumulativeHistogram(), testing::ElementsAre(0.f, 0.25f, 0.5f));

    const Curve curve = histogram.computeEqualizingCurve(2);
    ASSERT_EQ(curve.points.size(), 3);
    EXPECT_NEAR(curve(2.f), 0.f, 1e-5f);
    EXPECT_NEAR(curve(3.f), 0.25f, 1e-5f);
    EXPECT_NEAR(curve(4.f), 1.f, 1e-5f);
    EXPECT_TRUE(Histogram().computeEqualizingCurve(2).isIdentity());
    EXPECT_TRUE(Histogram({0, 0, 0}, {0.f, 1.f}).computeEqualizingCurve(2).isIdentity());
}
