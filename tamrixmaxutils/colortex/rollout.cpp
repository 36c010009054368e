#include "tamrixmaxutils/colortex/rollout.h"

#include "tamrixlib/image/encoding.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxutils/colortex/colortex.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"

#include <windows/controls.h>

namespace Tamrix {

namespace {

using Param = ColorTexParam;
using Method = ColorTexMethod;

constexpr int IDD_COLOR_TEX = 5113;
enum { IDC_PREVIEW = 1001, IDC_PREVIEW_TEXT };

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_COLOR_TEX, {
    group(u"Color input", {
        row({param(Param::METHOD, Method::SOLID), space(), param(Param::COLOR)}),
        row({param(Param::METHOD, Method::HDR), label(u"R:"), param(Param::COLOR_HDR, 0)}),
        row({space(), label(u"G:"), param(Param::COLOR_HDR, 1)}),
        row({space(), label(u"B:"), param(Param::COLOR_HDR, 2)}),
        row({param(Param::METHOD, Method::KELVIN), space(), param(Param::TEMPERATURE)}),
        row({param(Param::METHOD, Method::HEX), space(), param(Param::HEX_COLOR)}),
    }),
    group(u"Advanced", {paramRow(Param::MULTIPLIER), paramRow(Param::ALPHA), param(Param::INPUT_IS_LINEAR)}),
    group(u"Result color preview", {row({colorSwatch(IDC_PREVIEW), paragraph(IDC_PREVIEW_TEXT, u"", 2)})}),
});
// clang-format on

class ColorTexDlgProc final : public EnablingDlgProc {
    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        Utils::getSwatch(dialog, IDC_PREVIEW)->Disable();
    }

    std::vector<Rule> getRules(const BlockValues& values) const override {
        const int method = values.as<int>(Param::METHOD);
        return {
            {{Param::COLOR}, method == Method::SOLID},
            {{Param::COLOR_HDR}, method == Method::HDR},
            {{Param::TEMPERATURE}, method == Method::KELVIN},
            {{Param::HEX_COLOR}, method == Method::HEX},
            {{Param::INPUT_IS_LINEAR}, method == Method::SOLID || method == Method::HDR},
        };
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        EnablingDlgProc::onPaint(t, block, dialog);
        showPreview(dialog, saturate(ColorTex::computeColor(*block, t)));
    }

    static void showPreview(const HWND dialog, const Rgb& color) {
        Utils::getSwatch(dialog, IDC_PREVIEW)->SetColor(toColor(color).toRGB());

        const Rgb encoded = applyGamma(color, 1.f / PICTURE_GAMMA) * 255.f;
        const String text = u"sRGB 8bit values:\nR: " + toStr(std::lrint(encoded.r)) + u", G: " +
                            toStr(std::lrint(encoded.g)) + u", B: " + toStr(std::lrint(encoded.b));
        SetDlgItemTextW(dialog, IDC_PREVIEW_TEXT, text.cStr());
    }
};

} // namespace

RolloutDesc describeColorTexRollout() {
    static ColorTexDlgProc proc;
    return {COLOR_TEX_ROLLOUT, IDD_COLOR_TEX, u"Tamrix Solid Color Texmap", &proc};
}

} // namespace Tamrix
