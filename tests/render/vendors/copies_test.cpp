#include "tests/support/render/rendertest.h"

#include <host/node.h>
#include <host/object.h>

#include <vendors/fumefx.h>
#include <vendors/hairfur.h>
#include <vendors/hairobjects.h>
#include <vendors/instancers.h>
#include <vendors/phoenixfd.h>

using namespace Tamrix;

namespace Testing {
namespace {

class VendorCopies : public RenderTest {
protected:
    VendorCopies() {
        Vendors::FumeFx::install();
        Vendors::HairFur::install();
        Vendors::HairObjects::install();
        Vendors::Instancers::install();
        Vendors::PhoenixFd::install();
        script("resetMaxFile()");
    }
};

TEST_F(VendorCopies, ACopyHasItsOwnBlocksWithTheOriginalsValues) {
    // A value of the last block, too, where an object has several.
    const struct {
        const char* make;
        const char* property;
        const char* changed;
    } cases[] = {
        {"FumeFX grid_size:12 fire_low:7 shadow_step:3", "shadow_step", "5.0"},
        {"FumeFX grid_size:12 fire_low:7 shadow_step:3", "grid_size", "13"},
        {"StrandHair spacing:4", "spacing", "5.0"},
        {"Forest count:7", "count", "13"},
        {"PhoenixFDFire cell_size:3", "cell_size", "5.0"},
    };
    for (const auto& each : cases) {
        script(std::string("a = ") + each.make + " name:\"a\"\nb = copy a name:\"b\"");
        const std::string original = script(std::string("a.") + each.property);
        EXPECT_EQ(script(std::string("b.") + each.property), original) << each.make;
        script(std::string("b.") + each.property + " = " + each.changed);
        EXPECT_EQ(script(std::string("b.") + each.property), each.changed) << each.make;
        EXPECT_EQ(script(std::string("a.") + each.property), original) << each.make;
        EXPECT_EQ(node(u"b").GetObjectRef()->ClassID(), node(u"a").GetObjectRef()->ClassID()) << each.make;
    }
}

TEST_F(VendorCopies, ACopiedModifierHasItsOwnBlock) {
    script("m = HairMod length:12\nc = copy m");
    EXPECT_EQ(script("c.length"), "12.0");
    script("c.length = 20");
    EXPECT_EQ(script("m.length"), "12.0");
    EXPECT_EQ(script("c.length"), "20.0");
}

} // namespace
} // namespace Testing
