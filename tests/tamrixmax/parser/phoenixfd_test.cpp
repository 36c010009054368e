#include "tamrixmax/media/phoenixfdmedium.h"
#include "tests/support/engine/fixedshadecontext.h"
#include "tests/tamrixmax/parser/parsertest.h"

#include <engine/material.h>
#include <vendors/phoenixfd.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

class PhoenixFd : public ParserTest {
protected:
    PhoenixFd() {
        Vendors::PhoenixFd::install();
        Vendors::PhoenixFd::setInstalledVersion(0x40000);
    }
    ~PhoenixFd() override { Vendors::PhoenixFd::setInstalledVersion(0x40000); }

    /// Of the only group that holds one.
    const PhoenixFdMedium* medium() const {
        const PhoenixFdMedium* found = nullptr;
        for (const IGeometryGroup* group : groups()) {
            for (int i = 0; i < group->getInstanceCount(); ++i) {
                const IInstance& instance = group->getInstance(i);
                const auto* data = instance.getMaterialSet(0).material->getData<NativeMtlData>();
                if (data && data->medium) {
                    EXPECT_EQ(data->name, u"PhoenixFdMedium");
                    EXPECT_TRUE(data->opacity.isBlack());
                    EXPECT_FALSE(found);
                    found = dynamic_cast<const PhoenixFdMedium*>(data->medium.get());
                }
            }
        }
        return found;
    }

    /// Of the medium's box.
    std::pair<Pos, Pos> bounds() const {
        const Stack<Pos>& corners = onlyGroup().getPositions(0);
        return {corners[7], corners[0]};
    }
};

TEST_F(PhoenixFd, ARecentSimulatorBecomesAMediumInABoxAroundItsGrid) {
    parse("PhoenixFDFire name:\"Fire\" grid_resolution:10 cell_size:2");
    ASSERT_TRUE(medium());
    EXPECT_TRUE(medium()->hasEmission() && medium()->hasScattering());
    EXPECT_EQ(onlyGroup().getPrimitiveCount(), 12);
    EXPECT_EQ(bounds(), std::make_pair(Pos(-10.f, -10.f, 0.f), Pos(10.f, 10.f, 20.f)));
    EXPECT_THAT(reports(), IsEmpty());

    parse("(getNodeByName \"Fire\").flip_grid = true");
    EXPECT_EQ(bounds(), std::make_pair(Pos(-10.f, -10.f, -20.f), Pos(10.f, 10.f, 0.f)));
}

TEST_F(PhoenixFd, AnOldVersionIsReportedAndShowsNothing) {
    Vendors::PhoenixFd::setInstalledVersion(0x31103);
    parse("PhoenixFDFire name:\"Fire\"; VRayVolumeGrid name:\"Grid\"");
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_THAT(reports(),
                testing::UnorderedElementsAre(
                    isWarning(56, "The minimum supported version of PhoenixFD is 3.11.04\nOffending scene node: Fire"),
                    isWarning(58, "to render VRayVolumeGrid is V-Ray 4.0.\nOffending scene node: Grid")));

    Vendors::PhoenixFd::setInstalledVersion(0x31104);
    parse();
    EXPECT_EQ(groups().size(), 2);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(PhoenixFd, ModesDecideWhetherAndHowItShows) {
    parse("PhoenixFDFire name:\"Fire\" rendermode:3");
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_THAT(reports(), ElementsAre(isWarning(57, "Isosurface rendering mode is currently not supported.\n"
                                                     "Offending scene node: Fire")));

    parse("(getNodeByName \"Fire\").rendermode = 4");
    EXPECT_FALSE(medium());
    EXPECT_EQ(onlyGroup().getPrimitiveCount(), 12);

    parse("(getNodeByName \"Fire\").rendermode = 0; (getNodeByName \"Fire\").fire_source = 0; "
          "(getNodeByName \"Fire\").smoke_source = 0");
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_THAT(reports(), IsEmpty());

    parse("(getNodeByName \"Fire\").smoke_source = 2; (getNodeByName \"Fire\").scattering_off = 1");
    ASSERT_TRUE(medium());
    EXPECT_FALSE(medium()->hasEmission());
    EXPECT_FALSE(medium()->hasScattering());
    EXPECT_FALSE(medium()->getMarcher().countsEmission());
}

TEST_F(PhoenixFd, MapSwitchesAndMappedModesAskTheGridForMappedValues) {
    constexpr int MAPPED = 0x70;
    const auto requestsFor = [&](const int engineRequest) {
        FixedShadeContext context;
        context.ray = {{0.f, 0.f, 50.f}, {0.f, 0.f, -1.f}};
        Vendors::PhoenixFd::takeGridRequests();
        medium()->sampleAt(context, 40.f, engineRequest);
        return Vendors::PhoenixFd::takeGridRequests();
    };
    struct Case {
        const char* settings;
        int absorption, scattering, emission;
    };
    const Case cases[] = {
        {"", Vendors::PhoenixFd::ABSORPTION, Vendors::PhoenixFd::SCATTERING, Vendors::PhoenixFd::EMISSION},
        {"transp_map_on:true", Vendors::PhoenixFd::ABSORPTION | MAPPED, Vendors::PhoenixFd::SCATTERING,
         Vendors::PhoenixFd::EMISSION},
        {"smoke_map_on:true fire_map_on:true", Vendors::PhoenixFd::ABSORPTION, Vendors::PhoenixFd::SCATTERING | MAPPED,
         Vendors::PhoenixFd::EMISSION | MAPPED},
        {"smoke_source:6 fire_source:5", Vendors::PhoenixFd::ABSORPTION, Vendors::PhoenixFd::SCATTERING | MAPPED,
         Vendors::PhoenixFd::EMISSION | MAPPED},
        {"smoke_source:4 fire_source:4", Vendors::PhoenixFd::ABSORPTION, Vendors::PhoenixFd::SCATTERING | MAPPED,
         Vendors::PhoenixFd::EMISSION | MAPPED},
        {"smoke_source:5 fire_source:6", Vendors::PhoenixFd::ABSORPTION, Vendors::PhoenixFd::SCATTERING,
         Vendors::PhoenixFd::EMISSION},
    };
    for (const Case& c : cases) {
        const std::string_view fire = "if getNodeByName \"Fire\" != undefined then delete (getNodeByName \"Fire\"); "
                                      "PhoenixFDFire name:\"Fire\" grid_resolution:10 cell_size:2 ";
        parse(std::string(fire).append(c.settings));
        ASSERT_TRUE(medium()) << c.settings;
        EXPECT_EQ(requestsFor(MEDIUM_ABSORPTION), c.absorption) << c.settings;
        EXPECT_EQ(requestsFor(MEDIUM_SCATTERING), c.scattering) << c.settings;
        EXPECT_EQ(requestsFor(MEDIUM_EMISSION), c.emission) << c.settings;
    }
}

TEST_F(PhoenixFd, AnInteractiveReparseBringsTheSimulatorToItsTime) {
    settings().set(Prop::INTERACTIVE, true);
    parse("PhoenixFDFire name:\"Fire\"; sliderTime = 1");
    EXPECT_THAT(Vendors::PhoenixFd::takeInteractiveCalls(), IsEmpty());

    params.fullParseNeeded = false;
    parse();
    const std::string time = std::to_string(params.time);
    const std::string update = "Update(" + time + ", 1, 0, " + std::to_string(params.shutterOpen) + ", " +
                               std::to_string(params.shutterClose) + ")";
    EXPECT_THAT(Vendors::PhoenixFd::takeInteractiveCalls(),
                ElementsAre("first.BeginUpdate()", "second.BeginUpdate()", "first.ClearCaches()",
                            "second.ClearCaches()", "second.SetInteractive(1)", "first.SetInteractive(1)",
                            "second.SetTime(" + time + ")", "first.SetTime(" + time + ")", "second." + update,
                            "first." + update));
    ASSERT_TRUE(medium());

    Vendors::PhoenixFd::setInstalledVersion(0x31000);
    parse();
    EXPECT_THAT(Vendors::PhoenixFd::takeInteractiveCalls(), IsEmpty());
    EXPECT_THAT(reports(), ElementsAre(isWarning(67, "The minimum required version is PhoenixFD 3.11.04\n"
                                                     "Offending scene node: Fire"),
                                       isWarning(56)));
}

TEST_F(PhoenixFd, FoamIsReported) {
    parse("PhoenixFDFoam name:\"Foam\"");
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_THAT(reports(), ElementsAre(isWarning(66, "Rendering of PhoenixFD Foam is currently not supported.\n"
                                                     "Offending scene node: Foam")));
}

} // namespace
} // namespace Testing
