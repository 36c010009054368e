#include "tamrixmaxutils/proxy/rollout.h"
#include "tests/support/common/folders.h"
#include "tests/support/host/rollouts.h"
#include "tests/tamrixmaxutils/proxy/proxytest.h"

#include <windows/desktoprecords.h>

#include <fstream>

using namespace Tamrix;
using testing::ElementsAre;
using testing::HasSubstr;

namespace Testing {
namespace {

using Param = ProxyParam;

class ProxyRollouts : public ProxyTest {
protected:
    std::string stats() const { return ui->control(ProxyControl::STATS).text().ToUTF8(); }

    WindowsStandin::ScriptedUser user;
    std::optional<Rollouts> ui;
};

TEST_F(ProxyRollouts, ControlsFollowThePreviewAndTheStatsShowTheFile) {
    SquareSamples samples;
    samples.samples = 3;
    Proxy& proxy = createProxy(writeProxyFile(samples));
    ui.emplace(node(u"Prox"));
    EXPECT_THAT(ui->titles(), ElementsAre(u"Tamrix Proxy", u"Animation"));
    EXPECT_THAT(ui->param(Param::FILENAME_EDIT_BOX).text().ToUTF8(), testing::EndsWith("square.tgeo"));
    EXPECT_THAT(stats(), HasSubstr("Animated proxy\r\n Samples: 3\r\n"));
    EXPECT_THAT(stats(), HasSubstr("Unloaded from RAM"));

    const std::pair<const MCHAR*, std::pair<bool, bool>> cases[] = {
        {u"Point cloud", {false, true}},
        {u"Full mesh", {false, false}},
        {u"Solid bounding box", {false, false}},
    };
    for (const auto& [item, enabled] : cases) {
        ui->param(Param::PREVIZ_TYPE).choose(item);
        EXPECT_EQ(ui->param(Param::CACHE_IN_RAM).isEnabled(), enabled.first) << MSTR(item).ToUTF8();
        EXPECT_EQ(ui->param(Param::POINTCLOUD_DENSITY).isEnabled(), enabled.second) << MSTR(item).ToUTF8();
    }
    ui->param(Param::ANIMATION_ENABLED).click();
    EXPECT_TRUE(ui->param(Param::CACHE_IN_RAM).isEnabled()) << "a proxy that does not play may keep its mesh";
    ui->param(Param::PREVIZ_TYPE).choose(u"Full mesh");
    proxy.updateCache(0);
    // A change that keeps the cache repaints the rollout.
    proxy.GetParamBlock(0)->SetValue(Param::POINTCLOUD_DENSITY, 0, 0.1f);
    EXPECT_THAT(stats(), HasSubstr("Loaded in RAM\r\n Vertices: 4\r\n Faces: 2\r\n"));

    ui->control(u"Duplicate to mesh").click();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), 2);
    ui->control(u"Reload from disk").click();
    EXPECT_TRUE(proxy.isLoaded());
    ui->screenshot(newScratchFolder() + "/proxy-main.png", u"Tamrix Proxy");
}

TEST_F(ProxyRollouts, TheStatsSayWhyAFileCannotBeRead) {
    const MSTR path = scratchPath(u"tree.tmesh");
    std::ofstream(path.ToUTF8()) << "older bytes";
    createProxy(u"");
    ui.emplace(node(u"Prox"));
    ui->param(Param::FILENAME_EDIT_BOX).type(path);
    EXPECT_EQ(MSTR(proxyOf(node(u"Prox")).GetParamBlock(0)->GetStr(Param::FILENAME)), path) << "typing opens the file";
    EXPECT_THAT(stats(), HasSubstr("Error: "));
    EXPECT_THAT(stats(), HasSubstr("not a valid"));
    EXPECT_THAT(ui->param(Param::CACHE_IN_RAM).tooltip().ToUTF8(), HasSubstr("Do not flush the model"));
}

} // namespace
} // namespace Testing
