#include "tamrixmaxutils/colorcorrecttex/rollout.h"

#include "tamrixlib/io/path.h"
#include "tamrixlib/ui/popupmenu.h"
#include "tamrixlib/ui/shell.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/colorcorrecttex/colorcorrecttex.h"
#include "tamrixmaxutils/colorcorrecttex/curvecallbacks.h"

#include <host/custcontrols.h>
#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

using Param = ColorCorrectTexParam;

constexpr int IDD_COLOR_CORRECT_TEX = 5110;
enum { IDC_CURVE_EDITOR = 1102 };

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_COLOR_CORRECT_TEX, {
    paramRow(Param::INPUT_TEXMAP),
    group(u"sRGB (low dynamic range) Adjustments", {
        paramRow(Param::BRIGHTNESS), paramRow(Param::CONTRAST), paramRow(Param::SATURATION), paramRow(Param::GAMMA),
        param(Param::INVERT),
    }),
    group(u"Linear (HDR) Adjustments", {paramRow(Param::EXPOSURE), paramRow(Param::TINT)}),
    group(u"LUT", {
        row({param(Param::LUT_ENABLE), param(Param::LUT_FILE)}),
        param(Param::LUT_LOG),
        paramRow(Param::LUT_OPACITY),
    }),
    group(u"Curves", {row({param(Param::CURVE_ENABLED), custButton(IDC_CURVE_EDITOR, u"Editor...")})}),
    param(Param::AFFECTED_BY_COLOR_MAPPING),
});
// clang-format on

class ColorCorrectTexDlgProc final : public DlgProcBase {
    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        Utils::getButton(dialog, IDC_COLOR_CORRECT_LUT_FILE)->SetRightClickNotify(TRUE);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override {
        if (ColorCorrectTex::curveDialog) {
            ColorCorrectTex::curveDialog->close();
        }
    }

    void onCommand(const TimeValue t, IParamBlock2* const block, const HWND dialog, const WPARAM command,
                   LPARAM) override {
        switch (LOWORD(command)) {
        case IDC_COLOR_CORRECT_LUT_FILE:
            if (Utils::isRightClick(command)) {
                showLutMenu(t, *block, GetDlgItem(dialog, IDC_COLOR_CORRECT_LUT_FILE));
            }
            return;
        case IDC_CURVE_EDITOR:
            return openCurveEditor(t, *block, dialog);
        }
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        const String lutFile = Utils::getParamString(block, Param::LUT_FILE, t);
        const auto lutButton = Utils::getButton(dialog, IDC_COLOR_CORRECT_LUT_FILE);
        lutButton->SetText(lutFile.isEmpty() ? u"None" : lutFile.cStr());
        const bool usesLut = block->GetInt(Param::LUT_ENABLE, t) != 0;
        if (bool(lutButton->IsEnabled()) != usesLut) {
            lutButton->Enable(usesLut);
        }
        Utils::setParamsEnabled(block, {Param::LUT_LOG, Param::LUT_OPACITY}, usesLut);

        const auto editorButton = Utils::getButton(dialog, IDC_CURVE_EDITOR);
        if (const bool usesCurves = block->GetInt(Param::CURVE_ENABLED, t) != 0;
            bool(editorButton->IsEnabled()) != usesCurves) {
            editorButton->Enable(usesCurves);
        }
        IParamMap2* const map = block->GetMap(COLOR_CORRECT_TEX_ROLLOUT);
        setControlVisible(dialog, map->GetControlID(Param::AFFECTED_BY_COLOR_MAPPING),
                          block->GetInt(Param::SHOW_AFFECTED_BY_COLOR_MAPPING, t) != 0);
    }

    static void showLutMenu(const TimeValue t, IParamBlock2& block, const HWND button) {
        if (Utils::getParamString(&block, Param::LUT_FILE, t).isEmpty()) {
            return;
        }
        const Utils::PopupMenuItem items[] = {
            {u"Open in folder...",
             [&block, t] { Utils::openFileInFolder(Io::Path(Utils::getParamString(&block, Param::LUT_FILE, t))); }},
            {u"Clear", [&block] { block.SetValue(Param::LUT_FILE, 0, u""); }},
        };
        Utils::doPopupMenu(items, button);
    }

    static void openCurveEditor(const TimeValue t, IParamBlock2& block, const HWND dialog) {
        if (ColorCorrectTex::curveDialog && ColorCorrectTex::curveDialog->isOpen()) {
            return;
        }
        auto callbacks = makeShared<ColorCorrectCurveCallbacks>(&block, block.GetTexmap(Param::INPUT_TEXMAP, t), t);
        const String title = fromMstr(static_cast<MtlBase*>(block.GetOwner())->GetName()) + u" - Curve Editor";
        ColorCorrectTex::curveDialog = openCurveDialog(title, GuiSkin(), readColorCurve(block, t), dialog, callbacks);
        ColorCorrectTex::curveCallbacks = std::move(callbacks);
    }
};

} // namespace

RolloutDesc describeColorCorrectTexRollout() {
    static ColorCorrectTexDlgProc proc;
    return {COLOR_CORRECT_TEX_ROLLOUT, IDD_COLOR_CORRECT_TEX, u"Tamrix Color Correct Texmap", &proc};
}

} // namespace Tamrix
