#include "tests/support/render/rendertest.h"

#include <host/classdesc.h>
#include <host/material.h>
#include <host/node.h>
#include <host/object.h>
#include <host/paramblock.h>
#include <vendors/fumefx.h>
#include <vendors/plugins.h>
#include <vendors/vraymtl.h>

#include <tuple>

namespace Testing {
namespace {

/// The vendors' classes, whose copies must each own blocks of their own.
void installVendors() {
    InstallVendorPlugins();
    Vendors::FumeFx::install();
}

using VendorCopies = RenderTest;

TEST_F(VendorCopies, ACopyHasItsOwnBlockWithTheOriginalsValues) {
    installVendors();
    script("resetMaxFile()");
    // The object, one of its parameters and a new value.
    const std::tuple<std::string, std::string, std::string> objects[] = {
        {"StrandHair spacing:4", "spacing", "5.0"},
        {"Forest count:7", "count", "13"},
        {"PhoenixFDFire cell_size:3", "cell_size", "5.0"},
    };
    for (const auto& [make, property, changed] : objects) {
        script("a = " + make + " name:\"a\"\nb = copy a name:\"b\"");
        const std::string original = script("a." + property);
        EXPECT_EQ(script("b." + property), original) << make;
        script("b." + property + " = " + changed);
        EXPECT_EQ(script("b." + property), changed) << make;
        EXPECT_EQ(script("a." + property), original) << make;
        EXPECT_EQ(node(u"b").GetObjectRef()->ClassID(), node(u"a").GetObjectRef()->ClassID()) << make;
    }
}

TEST_F(VendorCopies, ACopiedSimulationHasItsOwnCopyOfEachOfItsFourBlocks) {
    installVendors();
    script(R"(a = FumeFX grid_size:12 smoke_opacity:0.5 fire_low:7 shadow_step:3
              b = copy a
              b.grid_size = 13; b.smoke_opacity = 0.25; b.fire_low = 8; b.shadow_step = 4)");
    EXPECT_EQ(script("#(a.grid_size, a.smoke_opacity, a.fire_low, a.shadow_step)"), "#(12, 0.5, 7.0, 3.0)");
    EXPECT_EQ(script("#(b.grid_size, b.smoke_opacity, b.fire_low, b.shadow_step)"), "#(13, 0.25, 8.0, 4.0)");
}

TEST_F(VendorCopies, ACopiedModifierOrMaterialHasItsOwnBlocks) {
    installVendors();
    script(R"(m = HairMod length:12; c = copy m; c.length = 20
              v = VRayMtl texmap_diffuse_multiplier:40; w = copy v; w.texmap_diffuse_multiplier = 60)");
    EXPECT_EQ(script("#(m.length, c.length)"), "#(12.0, 20.0)");
    EXPECT_EQ(script("#(v.texmap_diffuse_multiplier, w.texmap_diffuse_multiplier)"), "#(40.0, 60.0)");
}

TEST_F(VendorCopies, AVRayMaterialTakesTheDiffuseColourThatTheHostSets) {
    installVendors();
    ClassDesc* const desc = ClassDirectory::GetInstance().FindClass(MATERIAL_CLASS_ID, Vendors::VRayMtl::CLASS_ID);
    ASSERT_TRUE(desc);
    // A material's class creates it as a `Mtl`.
    Mtl* const material = static_cast<Mtl*>(desc->Create());
    material->SetDiffuse(Color(1.f, 0.25f, 0.f), 0);
    EXPECT_EQ(material->GetDiffuse(), Color(1.f, 0.25f, 0.f));
    EXPECT_EQ(material->GetParamBlock(0)->GetColor(1, 0), Color(1.f, 0.25f, 0.f));
    material->DeleteThis();
}

} // namespace
} // namespace Testing
