#include "tests/host/shading/pictures.h"
#include "tests/support/host/hosttest.h"

#include <host/curvecontrol.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/scriptsession.h>
#include <host/stdmaterials.h>

namespace Testing {
namespace {

class BuiltInMaps : public HostTest {
protected:
    /// The swatch, 32 pixels wide, of the map that an expression makes, after a trip through a scene file.
    OwnedBitmap swatchOf(const std::string& expression, const float side = 1.f) {
        HostStandin::ScriptSession().run("mtl = Standardmaterial diffuseMap:(" + expression +
                                         ")\nBox name:\"b\" material:mtl");
        const MSTR path = scratchPath(u"maps.max");
        EXPECT_TRUE(ip->SaveToFile(path) && ip->LoadFromFile(path));
        OwnedBitmap bitmap = newBitmap(32, 32);
        ip->GetINodeByName(u"b")->GetMtl()->GetSubTexmap(ID_DI)->RenderBitmap(0, bitmap.get(), side);
        ip->FileReset();
        return bitmap;
    }
};

TEST_F(BuiltInMaps, GiveWhatTheirParametersSay) {
    constexpr float TOP_ROW = 31.5f / 32.f;
    const std::pair<const char*, float> greenAtTopLeft[] = {
        {"Mix mixAmount:25", 0.25f},
        {"Mix mixAmount:25 mask:(Vertex_Color())", 1.f / 3.f},
        {"RGB_Multiply color1:(color 51 51 51) map2:(Mix mixAmount:50)", 0.1f},
        {"Gradient()", 1.f - TOP_ROW},
        {"Gradient gradientType:1", 0.f},
        {"Falloff type:2 ior:1.5", 0.04f},
        {"Falloff direction:7", 1.f},
        {"Particle_Age color1:(color 51 51 51)", 0.2f},
        {"Normal_Bump()", 0.5f},
    };
    for (const auto& [expression, green] : greenAtTopLeft) {
        EXPECT_NEAR(pixelOf(*swatchOf(expression), 0, 0).g, green, 1e-4f) << expression;
    }
}

TEST_F(BuiltInMaps, SolidPatternsVaryWithoutJumps) {
    for (const char* expression : {"Noise size:8", "Cellular size:8"}) {
        const OwnedBitmap swatch = swatchOf(expression, 32.f);
        float low = 1.f;
        float high = 0.f;
        for (int y = 0; y < 32; ++y) {
            for (int x = 1; x < 32; ++x) {
                const float value = pixelOf(*swatch, x, y).g;
                EXPECT_NEAR(value, pixelOf(*swatch, x - 1, y).g, 0.2f) << expression;
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        EXPECT_GT(high - low, 0.4f) << expression;
    }
}

TEST_F(BuiltInMaps, CurveIsLevelAtBezierPointsAndGoesOnBeyondItsEnds) {
    ICurveCtl* control = NewDefaultCurveCtl();
    const TargetLock lock(control);
    ICurve& curve = *control->GetControlCurve(0);
    EXPECT_EQ(curve.GetValue(0, -0.5f), -0.5f);

    const CurvePoint points[] = {{{0.f, 0.f}, CURVEP_BEZIER}, {{1.f, 2.f}, CURVEP_BEZIER}};
    curve.SetPoints(points);
    control->Validity(0);
    EXPECT_FLOAT_EQ(curve.GetValue(0, 0.25f), 2.f * (3.f / 16.f - 2.f / 64.f));
    EXPECT_EQ(curve.GetValue(0, 5.f), 2.f);
}

} // namespace
} // namespace Testing
