#include "tests/support/host/scenetest.h"
#include "tests/tamrixmaxutils/proxy/proxytest.h"

#include <host/assets.h>
#include <host/interface.h>
#include <host/scenefile.h>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = ProxyParam;

class ProxyLoading : public ProxyTest {
protected:
    Proxy& reloadAsVersion(const DWORD version) {
        const MSTR file = scratchPath(u"proxy.max");
        HostStandin::saveAsVersion(*proxyOf(node(u"Prox")).GetParamBlock(0), version);
        EXPECT_TRUE(ip->SaveToFile(file.data()));
        EXPECT_TRUE(ip->LoadFromFile(file.data()));
        return proxyOf(node(u"Prox"));
    }
};

TEST_F(ProxyLoading, ALoadedSceneOpensItsFileAndOlderBlocksHadAPercentage) {
    SquareSamples samples;
    const MSTR path = writeProxyFile(samples);
    const std::pair<DWORD, float> cases[] = {{547, 0.2f}, {548, 20.f}, {649, 20.f}, {650, 0.2f}};
    for (const auto& [version, share] : cases) {
        createProxy(path).GetParamBlock(0)->SetValue(Param::POINTCLOUD_DENSITY, 0, 20.f);
        Proxy& loaded = reloadAsVersion(version);
        EXPECT_TRUE(loaded.isLoaded()) << version;
        EXPECT_FALSE(loaded.isCreating());
        EXPECT_NEAR(loaded.GetParamBlock(0)->GetFloat(Param::POINTCLOUD_DENSITY), share, 1e-5f) << version;
        EXPECT_EQ(renderMeshOf(node(u"Prox")).getNumFaces(), 2);
        ip->DeleteNode(&node(u"Prox"));
    }
}

TEST_F(ProxyLoading, AssetTrackingSeesTheFile) {
    SquareSamples samples;
    const MSTR path = writeProxyFile(samples);
    Proxy& proxy = createProxy(path);
    struct Collector final : AssetEnumCallback {
        void RecordAsset(const MaxSDK::AssetManagement::AssetUser& asset) override {
            names.push_back(asset.GetFileName());
        }
        std::vector<MSTR> names;
    } collector;
    proxy.EnumAuxFiles(collector, FILE_ENUM_RENDER);
    ASSERT_EQ(collector.names.size(), 1u);
    EXPECT_EQ(collector.names[0], path);

    Collector missing;
    proxy.EnumAuxFiles(missing, FILE_ENUM_RENDER | FILE_ENUM_MISSING_ONLY);
    EXPECT_TRUE(missing.names.empty());
}

} // namespace
} // namespace Testing
