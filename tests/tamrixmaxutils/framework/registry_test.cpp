#include "tamrixlib/utility/debugprint.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tests/tamrixmaxutils/framework/frameworktest.h"
#include "tests/tamrixmaxutils/framework/probemap.h"

#include <cstdlib>
#include <string_view>

namespace Testing {
namespace {

using ProbeDesc = Tamrix::RegisteredClassDesc<ProbeMap>;

std::ptrdiff_t indexOf(const ClassDesc& desc) {
    return std::ranges::find(Tamrix::getClassDescs(), &desc) - Tamrix::getClassDescs().begin();
}

TEST(Registry, TheOrderIsFixedWhateverTheOrderOfConstruction) {
    const ProbeDesc added({0x7e57, 10}, TEXMAP_CLASS_ID, u"Added");
    const ProbeDesc wire({0x7e57, 11}, TEXMAP_CLASS_ID, u"TamrixWire");
    const ProbeDesc occlusion({0x7e57, 12}, TEXMAP_CLASS_ID, u"TamrixAO");
    const ProbeDesc scatter({0x7e57, 13}, GEOMOBJECT_CLASS_ID, u"TScatter");

    EXPECT_LT(indexOf(occlusion), indexOf(scatter));
    EXPECT_LT(indexOf(scatter), indexOf(wire));
    EXPECT_LT(indexOf(wire), indexOf(added));
    EXPECT_EQ(LibClassDesc(int(indexOf(added))), &added);
    EXPECT_EQ(LibClassDesc(LibNumberClasses()), nullptr);
}

// The suite runs a second time as a developer's.
TEST(Registry, ADevelopersClassIsOfferedOnlyToDevelopers) {
    const char* const developer = std::getenv("TAMRIX_DEVELOPER");
    const bool isDeveloper = developer && *developer && std::string_view(developer) != "0";
    ASSERT_EQ(Tamrix::Utils::isDevelopmentEnviro(), isDeveloper);

    const int before = LibNumberClasses();
    const ProbeDesc hidden({0x7e57, 10}, TEXMAP_CLASS_ID, u"Hidden", TEXMAP_CAT_2D, Tamrix::Audience::DEVELOPERS);
    const ProbeDesc shown({0x7e57, 11}, TEXMAP_CLASS_ID, u"Shown", TEXMAP_CAT_2D);
    EXPECT_EQ(LibNumberClasses() - before, isDeveloper ? 2 : 1);
    EXPECT_EQ(indexOf(hidden) < LibNumberClasses(), isDeveloper);
    EXPECT_LT(indexOf(shown), LibNumberClasses());
}

TEST(Registry, TheBrowserListsMaterialsAndMapsForOurRendererOnly) {
    const auto browserCategory = [](const SClass_ID superClass) {
        ProbeDesc desc({0x7e57, 10}, superClass, u"Listed");
        const auto* const entry =
            static_cast<IMaterialBrowserEntryInfo*>(desc.GetInterface(IMATERIAL_BROWSER_ENTRY_INFO_INTERFACE));
        return MSTR(entry ? entry->GetEntryCategory() : u"none");
    };
    EXPECT_EQ(browserCategory(MATERIAL_CLASS_ID), MSTR(u"Materials\\Tamrix"));
    EXPECT_EQ(browserCategory(TEXMAP_CLASS_ID), MSTR(u"Maps\\Tamrix"));
    EXPECT_EQ(browserCategory(CAMERA_CLASS_ID), MSTR(u"none"));

    ProbeDesc map({0x7e57, 10}, TEXMAP_CLASS_ID, u"Listed");
    ProbeDesc ours(Tamrix::TAMRIX_RENDERER_CLASS_ID, RENDERER_CLASS_ID, u"Ours");
    ProbeDesc other({0x7e57, 11}, RENDERER_CLASS_ID, u"Other");
    EXPECT_TRUE(Get_IMtlRender_Compatibility_MtlBase(map)->IsCompatibleWithRenderer(ours));
    EXPECT_FALSE(Get_IMtlRender_Compatibility_MtlBase(map)->IsCompatibleWithRenderer(other));
}

} // namespace
} // namespace Testing
