#include "tests/support/engine/picture.h"
#include "tests/support/host/scenetest.h"
#include "tests/tamrixmaxutils/proxy/proxytest.h"

#include "tamrixmaxshared/conversions.h"

#include "tamrixlib/io/filesystem.h"

#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"

#include <host/animation.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/progress.h>
#include <windows/desktoprecords.h>
#include <windows/diskfaults.h>
#include <windows/paths.h>

#include <filesystem>
#include <fstream>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = ProxyParam;

/// A box seen at an angle that glows with a checker in its UVs on material id 1 and plain colours on the others.
constexpr const char* TILED_BOX = R"(
    b = Box name:"Source" length:20 width:30 height:10 rotation:(eulerAngles 30 20 10)
    m = Multimaterial numsubs:3
    m[1] = TamrixMtl levelDiffuse:0 levelSelfIllum:1 texmapSelfIllum:(Checker color1:(color 255 0 0) color2:(color 0 0 255))
    m[2] = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 255 0)
    m[3] = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 255 0)
    b.material = m
    viewport.setCamera (Freecamera pos:[0,0,100] fov:40)
    p = TProxy name:"Prox")";

TEST_F(ProxyTest, ANodeWrittenFromTheSceneRendersLikeItsSource) {
    script(TILED_BOX);
    const MSTR path = scratchPath(u"box.tgeo");
    const Mesh source = renderMeshOf(node(u"Source"));
    EXPECT_EQ(script("TProxy.ProxyFp.fromScene p b \"" + path.ToUTF8() + "\""), "0");
    Proxy& proxy = proxyOf(node(u"Prox"));
    ASSERT_TRUE(proxy.isLoaded());
    EXPECT_EQ(proxy.getOriginalObjectName(), String(u"Source"));
    EXPECT_EQ(script("TProxy.ProxyFp.originalMaterialName p"),
              "\"" + node(u"Source").GetMtl()->GetName().ToUTF8() + "\"");

    const Mesh copy = renderMeshOf(node(u"Prox"));
    ASSERT_EQ(copy.getNumFaces(), source.getNumFaces());
    ASSERT_EQ(copy.getNumVerts(), source.getNumVerts());
    for (int f = 0; f < source.getNumFaces(); ++f) {
        EXPECT_EQ(copy.faces[f].getMatID(), source.faces[f].getMatID());
        for (int corner = 0; corner < 3; ++corner) {
            EXPECT_THAT(copy.verts[copy.faces[f].v[corner]], isNear(source.verts[source.faces[f].v[corner]]));
            EXPECT_THAT(copy.mapVerts(1)[copy.mapFaces(1)[f].t[corner]],
                        isNear(source.mapVerts(1)[source.mapFaces(1)[f].t[corner]]));
        }
    }

    const Picture original = render("p.isHidden = true");
    const Picture proxied = render("p.isHidden = false; b.isHidden = true");
    EXPECT_GT(original.mean().r + original.mean().g + original.mean().b, 0.05f) << "the box shows";
    for (int y = 0; y < original.pixels.height(); ++y) {
        for (int x = 0; x < original.pixels.width(); ++x) {
            EXPECT_TRUE(isNear(proxied.at(x, y), original.at(x, y), 0.02f)) << x << ", " << y;
        }
    }
}

TEST_F(ProxyTest, AnAnimatedNodeBecomesOneSampleAFrameAndPlaysFromItsFirstFrame) {
    script(R"(
        b = Box name:"Source" length:10 width:10 height:10
        animate on (at time 20 b.height = 30)
        p = TProxy name:"Prox")");
    const MSTR path = scratchPath(u"grow.tgeo");
    EXPECT_EQ(script("TProxy.ProxyFp.fromSceneAnimated p b \"" + path.ToUTF8() + "\" 10 20 100 2"), "0");
    Proxy& proxy = proxyOf(node(u"Prox"));
    ASSERT_TRUE(proxy.isLoaded());
    EXPECT_EQ(proxy.getFile()->getSampleCount(), 22);
    EXPECT_EQ(proxy.getFile()->getSampleDuration(), 16666);
    EXPECT_EQ(proxy.getFile()->getStartTime(), 333333);
    // 333333 microseconds truncate to 1599 ticks, so the first sample plays a little before frame 10.
    EXPECT_FLOAT_EQ(proxy.GetParamBlock(0)->GetFloat(Param::ANIMATION_OFFSET), 1599.f / 160.f);
    EXPECT_EQ(ip->GetTime(), 0) << "the time slider goes back";
    const TimeValue frame = GetTicksPerFrame();
    const Box3 atEnd = renderMeshOf(node(u"Prox"), 20 * frame).getBoundingBox();
    const Box3 atSource = renderMeshOf(node(u"Source"), 20 * frame).getBoundingBox();
    EXPECT_NEAR(atEnd.pmax.z, atSource.pmax.z, 0.5f);
    EXPECT_LT(renderMeshOf(node(u"Prox"), 10 * frame).getBoundingBox().pmax.z, atEnd.pmax.z);
    EXPECT_NE(proxy.getInfoText().toStdString().find("Samples: 22"), std::string::npos)
        << proxy.getInfoText().toStdString();
}

TEST_F(ProxyTest, ACancelledOrFailedCreationLeavesNoFile) {
    script("b = Box name:\"Source\"; p = TProxy name:\"Prox\"");
    const MSTR path = scratchPath(u"cancelled.tgeo");
    HostStandin::cancelProgressAt(50);
    EXPECT_EQ(script("TProxy.ProxyFp.fromSceneAnimated p b \"" + path.ToUTF8() + "\" 0 10 0 1"), "0")
        << "a cancel is no failure to scripts";
    HostStandin::cancelProgressAt(-1);
    EXPECT_FALSE(Io::fileExists(Io::Path(fromMstr(path))));
    EXPECT_FALSE(proxyOf(node(u"Prox")).isLoaded());
    EXPECT_FALSE(HostStandin::progressRecord().running);
    EXPECT_GE(HostStandin::progressRecord().percent, 50);

    script("s = Omnilight name:\"NoMesh\"");
    const MSTR failed = scratchPath(u"failed.tgeo");
    EXPECT_EQ(script("TProxy.ProxyFp.fromScene p s \"" + failed.ToUTF8() + "\""), "1");
    EXPECT_FALSE(Io::fileExists(Io::Path(fromMstr(failed))));

    // A failed write says why, in the log also when no dialog can show it.
    takeReports();
    const MSTR nowhere = scratchPath(u"none/a.tgeo");
    EXPECT_EQ(script("TProxy.ProxyFp.fromScene p b \"" + nowhere.ToUTF8() + "\""), "1");
    // Only .tgeo files are written, and a file of another kind is never removed for that.
    const MSTR former = scratchPath(u"former.obj");
    Testing::writeRealFile(WindowsStandin::realPath(former.data()), "the user's");
    {
        const WindowsStandin::FailingDisk disk(WindowsStandin::DiskFault::FULL);
        EXPECT_EQ(script("TProxy.ProxyFp.fromScene p b \"" + failed.ToUTF8() + "\""), "1");
    }
    EXPECT_EQ(script("TProxy.ProxyFp.fromScene p b \"" + former.ToUTF8() + "\""), "1");
    EXPECT_FALSE(Io::fileExists(Io::Path(fromMstr(failed))));
    EXPECT_EQ(Testing::readRealFile(WindowsStandin::realPath(former.data())), "the user's") << "a former file stays";
    const auto says = [](const std::string& name, const std::string& reason) {
        return testing::Field(&Report::text, testing::AllOf(testing::HasSubstr(name), testing::EndsWith(reason)));
    };
    EXPECT_THAT(takeReports(), testing::ElementsAre(says("a.tgeo", "The file cannot be found."),
                                                    says("failed.tgeo", "No space left on device"),
                                                    says("former.obj", "cannot be written: only .tgeo files can.")));

    EXPECT_EQ(script("TProxy.ProxyFp.fromScene undefined b \"" + failed.ToUTF8() + "\""), "1");
    EXPECT_EQ(script("TProxy.ProxyFp.originalObjectName b"), "\"[ERROR] Provided node is not a Tamrix Proxy\"");
    EXPECT_EQ(script("TProxy.ProxyFp.originalObjectName p"), "\"\"");
    EXPECT_EQ(script("TProxy.ProxyFp.duplicateToMesh b"), "2");
    EXPECT_EQ(script("TProxy.ProxyFp.duplicateToMesh p"), "3");
}

TEST_F(ProxyTest, DuplicatingMakesAMeshNodeBesideEachProxyNode) {
    SquareSamples samples;
    createProxy(writeProxyFile(samples));
    script("p.pos = [1,2,3]");
    EXPECT_EQ(script("TProxy.ProxyFp.duplicateToMesh p"), "0");
    INode* root = ip->GetRootNode();
    ASSERT_EQ(root->NumberOfChildren(), 2);
    INode& copy = *root->GetChildNode(1);
    EXPECT_TRUE(MSTR(copy.GetName()).ToUTF8().starts_with("Prox-mesh")) << MSTR(copy.GetName()).ToUTF8();
    EXPECT_THAT(copy.GetNodeTM(0).GetTrans(), isNear({1.f, 2.f, 3.f}));
    EXPECT_EQ(renderMeshOf(copy).getNumFaces(), 2);
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST_F(ProxyTest, BatchConversionWritesTgeoFilesBesideTheOldOnesAndListsTheDamaged) {
    const std::string root = newScratchFolder();
    std::filesystem::create_directories(root + "/trees");
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::ofstream(root + "/rock.obj") << triangle;
    std::ofstream(root + "/trees/oak.obj") << triangle;
    std::ofstream(root + "/trees/pine.tmesh") << "older bytes";
    std::ofstream(root + "/broken.obj") << "v 0 0 0\nf 1 2 3\n";
    std::ofstream(root + "/kept.tgeo") << "not looked at";
    createProxy(u"");
    WindowsStandin::ScriptedUser user;
    user.willPickFiles({MSTR::FromUTF8(root).str()});
    proxyOf(node(u"Prox")).convertDirectory();

    ASSERT_EQ(user.messageBoxes().size(), 1u);
    const std::string text = MSTR(user.messageBoxes()[0].text.c_str()).ToUTF8();
    EXPECT_EQ(MSTR(user.messageBoxes()[0].caption.c_str()).ToUTF8(), "Conversion result");
    EXPECT_TRUE(text.starts_with("Successfully resaved 2 proxies.\n2 proxies failed:\n")) << text;
    EXPECT_NE(text.find("Cannot load: " + root + "/trees/pine.tmesh\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Cannot load: " + root + "/broken.obj\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("kept"), std::string::npos) << text;
    for (const char* name : {"/rock.obj.tgeo", "/trees/oak.obj.tgeo"}) {
        const AutoPtr<Io::Abstract::MeshFile> file =
            Io::Abstract::MeshFile::create(Io::Path(String::fromUtf8(root + name)), makeShared<Io::SystemVfs>());
        EXPECT_TRUE(file->isValid()) << name;
        EXPECT_EQ(file->getSampleCount(), 1) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(root + "/rock.obj")) << "the sources stay";
    EXPECT_FALSE(std::filesystem::exists(root + "/trees/pine.tmesh.tgeo"));
}

} // namespace
} // namespace Testing
