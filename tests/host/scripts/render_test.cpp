#include "tests/host/scripts/scripttest.h"
#include "tests/support/common/shell.h"
#include "tests/support/host/listeners.h"

#include <host/log.h>
#include <host/renderdriver.h>
#include <host/stdmaterials.h>
#include <host/viewport.h>

#include <filesystem>

namespace Testing {
namespace {

using namespace HostStandin;
using testing::ElementsAre;
using testing::HasSubstr;

class Rendering : public ScriptTest {
protected:
    Rendering() { takeLog(); }

    std::string renderTo(const std::string& name, const int width = 4) {
        return outcome("render outputheight:2 outputwidth:" + std::to_string(width) + " outputfile:\"" + folder + "/" +
                       name + "\"");
    }

    static std::string calls() {
        std::string text;
        for (const LogRecord& record : takeLog()) {
            text += record.type == SYSLOG_INFO ? record.text.ToUTF8() + ". " : "";
        }
        return text;
    }
};

TEST_F(Rendering, RendererIsOpenedRunAndClosed) {
    NotificationListener listener{NOTIFY_PRE_RENDER, NOTIFY_PRE_RENDERFRAME, NOTIFY_POST_RENDERFRAME,
                                  NOTIFY_POST_RENDER};
    EXPECT_TRUE(ip->QuickRender());
    EXPECT_EQ(calls(), "Open view with default lights. Render. Close. ");
    EXPECT_THAT(listener.take(),
                ElementsAre(NOTIFY_PRE_RENDER, NOTIFY_PRE_RENDERFRAME, NOTIFY_POST_RENDERFRAME, NOTIFY_POST_RENDER));
    const Bitmap* image = ip->GetLastRenderedImage();
    EXPECT_EQ(image->Width(), 640);

    EXPECT_EQ(outcome(R"(Omnilight(); backgroundColor = color 255 0 0
                         (render camera:(Freecamera name:"Eye" fov:30) frame:2 outputwidth:8).width)"),
              "8");
    EXPECT_EQ(calls(), "Open Eye. Render. Close. ");
    ASSERT_EQ(ip->GetLastRenderedImage(), image);
    EXPECT_TRUE(Point3(colorAt(*image, 0)).Equals({32.f, 320.f, 30.f}, 1e-3f));
    EXPECT_EQ(colorAt(*image, 7), Color(1.f, 0.f, 0.f));
}

TEST_F(Rendering, DefaultLightsStandInOnlyWhereNoNodeHasALight) {
    const std::pair<std::string, bool> cases[] = {
        {"b = Box(); for i = 1 to 20 do (instance b)", true},
        {"b = Box(); for i = 1 to 20 do (instance b); Omnilight()", false},
        {"b = Box(); for i = 1 to 20 do (instance b); l = Omnilight(); l.parent = b", false},
        {"b = Box(); c = instance b; c.parent = b; d = Box(); d.parent = c; l = Omnilight(); l.parent = d", false},
        {"b = Box(); for i = 1 to 20 do (c = instance b; c.parent = b); Freecamera()", true},
    };
    for (const auto& [scene, defaultLights] : cases) {
        outcome("resetMaxFile #noPrompt; " + scene);
        takeLog();
        ASSERT_EQ(outcome("(render outputheight:2 outputwidth:2).width"), "2") << scene;
        EXPECT_EQ(calls(),
                  defaultLights ? "Open view with default lights. Render. Close. " : "Open view. Render. Close. ")
            << scene;
    }
}

TEST_F(Rendering, FailedRenderIsClosedAndSavesNothing) {
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"open", "the renderer could not start", "Open view. "},
        {"render", "the render failed", "Open view. Render. Close. "},
        {"exception", "out of luck", "Open view. Render. Close. "},
    };
    for (const auto& [trouble, error, expectedCalls] : cases) {
        outcome("Omnilight(); renderers.current = FlatRenderer trouble:\"" + trouble + "\"");
        EXPECT_THAT(renderTo("out.png"), HasSubstr(error));
        EXPECT_EQ(calls(), expectedCalls);
        EXPECT_FALSE(ip->IsRenderActive());
        EXPECT_FALSE(picture("out.png"));
    }
    EXPECT_THAT(renderTo("out.unknown"), HasSubstr("no image format"));
    EXPECT_EQ(calls(), "");
}

TEST_F(Rendering, FailedSaveLeavesTheFolderAsItWas) {
    EXPECT_THAT(renderTo("new.width", 13), HasSubstr("could not be saved"));
    EXPECT_EQ(renderTo("old.width", 7), "bitmap");
    EXPECT_THAT(renderTo("old.width", 13), HasSubstr("could not be saved"));
    EXPECT_EQ(readRealFile(folder + "/old.width"), "7");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(Rendering, FailedSaveNamesTheSystemsReason) {
    for (const char* extension : {"png", "jpg", "tif", "tga", "bmp", "hdr", "exr"}) {
        takeLog();
        EXPECT_THAT(renderTo("nowhere/a." + std::string(extension)), HasSubstr("could not be saved")) << extension;
        const std::vector<LogRecord> log = takeLog();
        ASSERT_FALSE(log.empty());
        EXPECT_THAT(log.back().text.ToUTF8(), HasSubstr("No such file or directory")) << extension;
    }
}

TEST_F(Rendering, ElementsAreSavedBesideTheImageOrToTheirOwnFiles) {
    outcome(R"(add = (maxOps.getCurRenderElementMgr()).addRenderElement
               add (Green elementName:"../up"); add (Green elementName:"Off" enabled:false))");
    outcome("add (Green bitmap:\"" + folder + "/own.exr\")");
    EXPECT_EQ(renderTo("out.png"), "bitmap");
    for (const char* name : {"out_.._up.png", "own.exr"}) {
        ASSERT_TRUE(picture(name)) << name;
        EXPECT_EQ(colorAt(*picture(name), 3), Color(0.f, 1.f, 0.f));
    }
    EXPECT_FALSE(picture("out_Off.png"));
}

TEST_F(Rendering, CropTakesItsRectangleFromTheViewport) {
    ip->GetActiveViewExp().SetSize(200, 100);
    ip->GetActiveViewExp().SetRegionRect({50, 0, 100, 50});
    ip->SetRendType(RENDTYPE_REGIONCROP);
    ASSERT_TRUE(ip->QuickRender());
    EXPECT_EQ(ip->GetLastRenderedImage()->Width(), 160);
    EXPECT_EQ(ip->GetLastRenderedImage()->Height(), 240);
}

TEST_F(Rendering, MaterialPreviewLeavesSceneAndMaterialAlone) {
    BitmapInfo info;
    info.SetType(BMM_FLOAT_RGBA_32);
    const OwnedBitmap target(TheManager->Create(&info));
    Mtl* material = NewDefaultStdMat();
    const AnimHandle handle = Animatable::GetHandleByAnim(material);
    renderMaterialPreview(*material, *target);
    EXPECT_EQ(calls(), "Open view with default lights for a material. Render. Close. ");
    ASSERT_TRUE(Animatable::GetAnimByHandle(handle));
    EXPECT_FALSE(material->HasDependents());
    material->DeleteMe();
}

} // namespace
} // namespace Testing
