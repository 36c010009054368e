#include "tamrixlibwx/messagedialog.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertydescriptor.h>
#include <engine/propertyids.h>
#include <engine/renderstamp.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;
using Combo = Abstract::Rollout::ComboItem;

enum Control {
    IDC_FILTER_TYPE = 2099,
    IDC_FILTER_WIDTH_EDIT = 2100,
    IDC_FILTER_WIDTH_SPIN = 2101,
    IDC_STAMP = 2171,
    IDC_STAMP_USE = 2172,
    IDC_STAMP_HELP = 2233,
    IDC_STAMP_RESET = 2234,
    IDC_CLEAR_BETWEEN_RENDERS = 2348,
    IDC_CLAMPING_EDIT = 2499,
    IDC_CLAMPING_SPIN = 2500,
};

constexpr int FILTER_NONE = 0;

constexpr Combo FILTERS[] = {{0, u"None"},      {1, u"Box"},  {2, u"Tent"},           {4, u"Symmetric Tent"},
                             {3, u"Parabolic"}, {5, u"Hann"}, {6, u"Blackman-Harris"}};

void resetRenderStamp(Abstract::Rollout& rollout) {
    if (Wx::showOkCancelDialog(rollout.getHwnd(), u"Tamrix", u"Do you really want to reset render stamp?",
                               Wx::MessageDialogIcon::Question)) {
        rollout.getSettings().set(Prop::RENDER_STAMP, PropertyDescriptor::get(Prop::RENDER_STAMP)->defaultValue);
    }
}

void showRenderStampHelp(Abstract::Rollout& rollout) {
    const String help = String(u"Special sequences that are replaced with statistics/info:\n\n") +
                        getRenderStampPlaceHolderHelp(u"\t", u"\t", u"\n");
    Wx::showMessageDialog(rollout.getHwnd(), u"Help", help, Wx::MessageDialogIcon::Information,
                          Wx::MessageDialogButton::OK);
}

std::vector<RolloutGroup> layout() {
    return {
        {u"Render stamp",
         {{Cell::checkBox(Prop::RENDER_STAMP_USE, IDC_STAMP_USE, u"",
                          u"When enabled, text with render information will be added to the bottom right corner of "
                          u"the rendered output.\n\nClick the '?' button next to the text input to see the list of "
                          u"all available %-variables you can use."),
           {RolloutCell::Kind::TEXTEDIT, Prop::RENDER_STAMP, IDC_STAMP, 0, u"", u""},
           {RolloutCell::Kind::BUTTON,
            0,
            IDC_STAMP_RESET,
            0,
            u"R",
            u"Resets the content of the render stamp text field to its defaults.",
            -1.f,
            1.f,
            {},
            {},
            {},
            resetRenderStamp},
           Cell::button(IDC_STAMP_HELP, u"?", showRenderStampHelp)}}},
        {u"",
         {{Cell::checkBox(Prop::VFB_CLEAR_BETWEEN_RENDERS, IDC_CLEAR_BETWEEN_RENDERS, u"Clear VFB between renders",
                          u"When enabled, the frame buffer will be reset to black before each rendering. When "
                          u"disabled, the last render will stay on and be gradually replaced by the new one.")}}},
        {u"Image filter",
         {{Cell::spinner(Prop::IMAGE_FILTER_WIDTH, IDC_FILTER_WIDTH_EDIT, IDC_FILTER_WIDTH_SPIN, u"Width [px]:",
                         u"Filter radius in pixels.\n\nA larger value will slightly blur the image to improve "
                         u"anti-aliasing and remove Moiré. The default value of 2.0 works fine in most cases.")},
          {Cell::combo(Prop::IMAGE_FILTER_TYPE, IDC_FILTER_TYPE, u"Type:", FILTERS,
                       u"Image pre-filters suppresses Moiré patterns and other artifacts by slightly blurring the "
                       u"image. Most filters produce visually almost equal results.\n\n- 'None' disables the "
                       u"filtering entirely, resulting in a perfectly sharp image.\n- 'Box' has the most significant "
                       u"blurring of all the filters.\n- 'Tent' offers a good tradeoff between blurring and "
                       u"sharpness, and is used as the default value.\n- 'Symmetric tent' is a variant of the tent "
                       u"filter with bigger diagonal blurring.\n- 'Parabolic' has the second most significant "
                       u"blurring of the filters.\n- 'Hann' has low diagonal blurring and a smaller tail than the "
                       u"other filters.\n- 'Blackman-Harris' is the sharpest, resulting in the least blurring of all "
                       u"the filters (except for 'None').")}}},
        {u"",
         {{Cell::spinner(Prop::HIGHLIGHT_CLAMPING, IDC_CLAMPING_EDIT, IDC_CLAMPING_SPIN, u"Highlight clamping:",
                         u"Clamps all samples to this maximum value before they are written into the frame buffer. "
                         u"This can help reduce noise and improve anti-aliasing around bright light edges at the "
                         u"cost of bias. Setting the value too low will result in visibly clamped highlights.\n\nSet "
                         u"to 0 to disable for unbiased, highest-quality output.")}}},
    };
}

class FramebufferRollout final : public GeneratedRollout {
public:
    FramebufferRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        return {{{Prop::IMAGE_FILTER_WIDTH}, readInt(Prop::IMAGE_FILTER_TYPE) != FILTER_NONE}};
    }
};

} // namespace

Abstract::Rollout* makeFramebufferRollout(const RolloutContext& context, const RolloutRow& row) {
    return new FramebufferRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
