#include "tests/support/host/foreignclass.h"
#include "tests/tamrixmaxutils/mtl/mtltest.h"

#include <host/scenefile.h>

using namespace Tamrix;

namespace Testing {
namespace {

ForeignClass<ForeignTex> normalClass(u"TamrixNormal", Class_ID(0x2870ceaa, 0xcc18437c));
ForeignClass<ForeignTex> roundEdgesClass(u"TamrixRoundEdges", Class_ID(0xcaca4382, 0x1928372d),
                                         {worldParam(600, u"radius"), intParam(601, u"samples"),
                                          texmapParam(602, u"mapRadius"), boolParam(603, u"mapOnRadius"),
                                          texmapParam(604, u"mapAdditionalBump"), boolParam(605, u"mapOnAdditional"),
                                          floatParam(606, u"mapStrengthAdditional")});

class OldMainMaterial : public MtlTest {
protected:
    /// Saves `m` as that version, and gives scripts what loads from that as `loaded`.
    void reloadAs(const DWORD version) {
        HostStandin::saveAsVersion(block(), version);
        const auto objects = HostStandin::loadObjects(HostStandin::saveObjects({&material()}));
        script("carrier = Sphere name:\"Carrier\"");
        node(u"Carrier").SetMtl(static_cast<::Mtl*>(objects.at(0)));
        script("loaded = carrier.material; carrier.name = \"Used\"");
    }
};

TEST_F(OldMainMaterial, EachVersionGetsTheConversionsThatCameAfterIt) {
    script(
        "m.absorptionDistance = 1; m.texmapOnIor = false; m.bsdf = 0; m.texmapBump = Checker(); m.opacityCutout = on");
    block().SetValue(MtlParam::OLD_INVISIBLE_IN_MASKS, 0, TRUE);
    // What holds after a conversion, and the last version to need it.
    const std::pair<const char*, DWORD> effects[] = {
        {"loaded.absorptionDistance > 1.4426 and loaded.absorptionDistance < 1.4428", 1983711},
        {"not loaded.visibleInMasks", 1983712},
        {"loaded.texmapOnIor", 1983713},
        {"loaded.displacementWaterLevelOn and loaded.bsdf == 3", 1983714},
        {"loaded.legacyBrdfNormalization", 1983715},
        {"loaded.mapamountBump == 4", 1983716},
        {"loaded.legacyColoredOpacity and loaded.legacyMode", 1983717},
        {"not loaded.pbrMode", 1983719},
        {"not loaded.opacityCutout", 1983721},
    };
    std::vector<DWORD> versions = {1, 1983823, 1983824};
    for (DWORD version = 1983711; version <= 1983723; ++version) {
        versions.push_back(version);
    }
    for (const DWORD version : versions) {
        reloadAs(version);
        for (const auto& [effect, lastVersion] : effects) {
            const bool expected = version <= lastVersion || version > 1983823;
            EXPECT_EQ(script(effect), expected ? "true" : "false") << effect << " from version " << version;
        }
    }
}

TEST_F(OldMainMaterial, ANormalisationThatTheUserGaveUpStaysOff) {
    script("m.legacyBrdfNormalization = true");
    reloadAs(1983716);
    EXPECT_EQ(script("loaded.legacyMode and not loaded.legacyBrdfNormalization"), "true");
    script("m.legacyMode = true");
    reloadAs(1983717);
    EXPECT_EQ(script("loaded.legacyBrdfNormalization"), "true");
}

TEST_F(OldMainMaterial, ANormalMapKeepsItsStrength) {
    normalClass.install();
    script("m.texmapBump = TamrixNormal()");
    reloadAs(1983716);
    EXPECT_EQ(script("loaded.mapamountBump == 1"), "true");
}

TEST_F(OldMainMaterial, RoundEdgesBecomeAMapAroundTheFormerBump) {
    roundEdgesClass.install();
    script("m.texmapBump = Checker name:\"Grain\"; m.mapamountBump = 3; m.texmapOnBump = false\n"
           "m.texmapDiffuse = Checker name:\"Radii\"");
    block().SetValue(MtlParam::OLD_ROUND_EDGES_RADIUS, 0, 2.f);
    block().SetValue(MtlParam::OLD_ROUND_EDGES_SAMPLES, 0, 7);
    block().SetValue(MtlParam::OLD_ROUND_EDGES_RADIUS_MAP, 0, material().GetSubTexmap(0));
    block().SetValue(MtlParam::OLD_ROUND_EDGES_RADIUS_MAP_ON, 0, TRUE);

    reloadAs(1983719);
    EXPECT_EQ(script("loaded.texmapBump.name == \"Grain\""), "true");

    reloadAs(1983718);
    script("edges = loaded.texmapBump");
    for (const char* fact :
         {"loaded.texmapOnBump and loaded.mapamountBump == 1", "edges.radius == 2 and edges.samples == 7",
          "edges.mapRadius.name == \"Radii\" and edges.mapOnRadius",
          "edges.mapAdditionalBump.name == \"Grain\" and not edges.mapOnAdditional",
          "edges.mapStrengthAdditional == 3"}) {
        EXPECT_EQ(script(fact), "true") << fact;
    }
}

} // namespace
} // namespace Testing
