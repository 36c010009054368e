#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmax/renderelements/renderelements.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

using namespace Tamrix;

namespace Testing {
namespace {

class ElementRollouts : public RenderTest {
protected:
    static RenderElement& create(const MCHAR* className) {
        return *static_cast<RenderElement*>(ClassDirectory::GetInstance().FindClass(className)->Create());
    }
};

TEST_F(ElementRollouts, ShowEveryParameterOfTheElementsOwn) {
    for (int i = 0; i < getRenderElementClassDescCount(); ++i) {
        RenderElement& element = create(getRenderElementClassDesc(i)->ClassName());
        const Rollouts ui(element);
        bool hasControls = false;
        for (const ParamDef& param : element.GetParamBlock(0)->GetDesc()->ParamDefs()) {
            // Node lists and their include flags are edited through the rollout's buttons.
            const bool hasOwnControl = param.ui.type != TYPE_NO_CONTROL;
            const bool isOwn = param.ID < ElementParam::ENABLED || param.ID > ElementParam::APPLY_ATMOSPHERE;
            if (isOwn && !(param.flags & P_OBSOLETE) && hasOwnControl) {
                EXPECT_TRUE(ui.param(param.ID).isVisible()) << param.int_name.ToUTF8();
                hasControls = true;
            }
        }
        EXPECT_EQ(ui.titles().size(), hasControls ? 1u : 0u) << element.GetName().ToUTF8();
    }
}

TEST_F(ElementRollouts, RadioButtonsStoreTheEnginesValues) {
    RenderElement& element = create(u"TShading_RawComponent");
    const Rollouts ui(element);
    for (const auto& [button, value] :
         {std::pair{u"Reflect", 2}, {u"Refract", 3}, {u"Translucency", 1}, {u"Diffuse", 0}}) {
        ui.control(button).click();
        EXPECT_EQ(element.GetParamBlock(0)->GetInt(607), value);
    }
}

TEST_F(ElementRollouts, TheSourceNodeIdIsForDevelopers) {
    const Rollouts ui(create(u"TMasking_ID"));
    EXPECT_TRUE(ui.control(u"Instance ID").isChecked());
    EXPECT_FALSE(ui.control(u"Source node ID").isVisible());
}

TEST_F(ElementRollouts, TheMaskShowsTheRowsOfItsModeAndTheDepthItsOwnRange) {
    RenderElement& mask = create(u"TMasking_Mask");
    const Rollouts ui(mask);
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(std::string(folder) + "/mask.png");
    }
    constexpr ParamID MONO_OBJECT_ON = 205;
    constexpr ParamID RED_OBJECT_ON = 510;
    EXPECT_TRUE(ui.param(MONO_OBJECT_ON).isEnabled());
    EXPECT_FALSE(ui.param(RED_OBJECT_ON).isEnabled());
    ui.control(u"RGB mode:").click();
    EXPECT_FALSE(ui.param(MONO_OBJECT_ON).isEnabled());
    EXPECT_TRUE(ui.param(RED_OBJECT_ON).isEnabled());

    RenderElement& depth = create(u"TGeometry_ZDepth");
    const Rollouts depthUi(depth);
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        depthUi.screenshot(std::string(folder) + "/zdepth.png");
    }
    constexpr ParamID MIN_Z = 200;
    EXPECT_TRUE(depthUi.param(MIN_Z).isEnabled());
    depthUi.control(u"Use camera environment range").click();
    EXPECT_FALSE(depthUi.param(MIN_Z).isEnabled());
}

} // namespace
} // namespace Testing
