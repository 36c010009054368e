#include "tamrixlib/ui/popupmenu.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/bitmaptex/bitmaptex.h"
#include "tamrixmaxutils/bitmaptex/params.h"
#include "tamrixmaxutils/framework/uvgentexmaptemplate.h"

#include <host/paramdialogs.h>
#include <windows/controls.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

using Param = BitmapTexParam;

constexpr int IDD_BITMAP_TEX = 5101;
enum { IDC_LOAD = 1020, IDC_RELOAD, IDC_INFO, IDC_U_LABEL, IDC_V_LABEL, IDC_SCALE_LABEL, IDC_VIEW_IMAGE };

using namespace Dlg;

/// Two spinners side by side, each with its label close before it.
DialogItem spinnerPair(const char16_t* const leftLabel, const ParamID left, const char16_t* const rightLabel,
                       const ParamID right) {
    return row({label(leftLabel), param(left), space().fills(), label(rightLabel), param(right)});
}

// clang-format off
const DialogResource DIALOG(IDD_BITMAP_TEX, {
    group(u"Bitmap", {
        param(Param::FILENAME),
        row({custButton(IDC_LOAD, u"Load map").fills(), custButton(IDC_RELOAD, u"Reload").fills()}),
        textArea(IDC_INFO, 4).styled(ES_READONLY),
    }),
    group(u"Mapping", {
        paramRow(Param::ENVIRO_MAPPING),
        paramRow(Param::UVW_CHANNEL),
        param(Param::REAL_WORLD_SCALE),
        row({space(), label(IDC_U_LABEL, u"U:"), label(IDC_V_LABEL, u"V:")}),
        row({label(u"Offset:"), param(Param::UVW_OFFSET, 0), param(Param::UVW_OFFSET, 1)}),
        row({label(IDC_SCALE_LABEL, u"Tiling:"), param(Param::UVW_SCALE, 0), param(Param::UVW_SCALE, 1)}),
        row({label(u"Tiling Mode:"), param(Param::TILING_U), param(Param::TILING_V)}),
    }),
    group(u"Rotate (degrees)", {spinnerPair(u"U:", Param::U_ANGLE, u"W:", Param::W_ANGLE)}),
    group(u"Filtering", {paramRow(Param::INTERPOLATION), paramRow(Param::FILTERING_BLUR)}),
    group(u"Crop/Place", {
        row({param(Param::CLIPPING_ON), param(Param::CLIPPING_MODE, BitmapClippingMode::CROP),
             param(Param::CLIPPING_MODE, BitmapClippingMode::PLACE)}),
        spinnerPair(u"U:", Param::CLIPPING_U, u"Width:", Param::CLIPPING_WIDTH),
        spinnerPair(u"V:", Param::CLIPPING_V, u"Height:", Param::CLIPPING_HEIGHT),
        custButton(IDC_VIEW_IMAGE, u"View Image"),
    }),
    group(u"Channel outputs", {
        paramRow(Param::ALPHA_SOURCE),
        paramRow(Param::MONO_CHANNEL_OUTPUT),
        paramRow(Param::RGB_CHANNEL_OUTPUT),
    }),
    group(u"Dome mode", {
        row({label(u"Origin").fills(), label(u"X:"), param(Param::DOME_ORIGIN, 0), label(u"Y:"),
             param(Param::DOME_ORIGIN, 1), label(u"Z:"), param(Param::DOME_ORIGIN, 2)}),
        paramRow(Param::DOME_RADIUS),
        paramRow(Param::DOME_CAMERA_HEIGHT),
    }),
});
// clang-format on

/// The whole image in a window, with a frame to drag over the part that is cropped or placed.
class CropViewer final : private CropCallback {
public:
    CropViewer(BitmapPtr picture, IParamBlock2& block, IMtlParams& editor)
        : block(block), editor(editor), picture(std::move(picture)) {
        this->picture->Display(u"Crop/Place", BMM_RND, /*autonomous*/ FALSE, /*saveButton*/ FALSE, this);
    }

private:
    float GetInitU() override { return block.GetFloat(Param::CLIPPING_U, editor.GetTime()); }
    float GetInitV() override { return block.GetFloat(Param::CLIPPING_V, editor.GetTime()); }
    float GetInitW() override { return block.GetFloat(Param::CLIPPING_WIDTH, editor.GetTime()); }
    float GetInitH() override { return block.GetFloat(Param::CLIPPING_HEIGHT, editor.GetTime()); }
    BOOL GetInitMode() override {
        return block.GetInt(Param::CLIPPING_MODE, editor.GetTime()) == BitmapClippingMode::PLACE;
    }

    void SetValues(const float u, const float v, const float width, const float height, const BOOL place) override {
        const TimeValue t = editor.GetTime();
        block.SetValue(Param::CLIPPING_U, t, u);
        block.SetValue(Param::CLIPPING_V, t, v);
        block.SetValue(Param::CLIPPING_WIDTH, t, width);
        block.SetValue(Param::CLIPPING_HEIGHT, t, height);
        block.SetValue(Param::CLIPPING_MODE, t, int(place ? BitmapClippingMode::PLACE : BitmapClippingMode::CROP));
    }

    /// The picture stays until the next one takes its place.
    void OnClose() override {}

    IParamBlock2& block;
    IMtlParams& editor;
    const BitmapPtr picture;
};

class BitmapTexDlgProc final : public DlgProcBase {
public:
    /// Both are those of the rollout that was opened last.
    IMtlParams* editor = nullptr;
    ParamDlg* outputDialog = nullptr;

    void SetThing(ReferenceTarget*) override { viewer.reset(); }

private:
    static BitmapTex& mapOf(const IParamBlock2* const block) { return *static_cast<BitmapTex*>(block->GetOwner()); }

    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        Utils::getButton(dialog, IDC_LOAD)->SetRightClickNotify(TRUE);
        SetWindowLongPtrW(dialog, GWL_EXSTYLE, GetWindowLongPtrW(dialog, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override { viewer.reset(); }

    void onCommand(TimeValue, IParamBlock2* const block, const HWND dialog, const WPARAM command, LPARAM) override {
        BitmapTex& map = mapOf(block);
        switch (LOWORD(command)) {
        case IDC_LOAD:
            return Utils::isRightClick(command) ? showFileMenu(map, GetDlgItem(dialog, IDC_LOAD)) : map.browseForFile();
        case IDC_RELOAD:
            map.requestReload();
            return block->GetDesc()->InvalidateUI();
        case IDC_VIEW_IMAGE:
            return viewImage(map, *block);
        }
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        // The status is that of the last update, which nobody else may have asked for since the file was chosen.
        Interval valid = FOREVER;
        mapOf(block).Update(t, valid);
        SetDlgItemTextW(dialog, IDC_INFO, mapOf(block).getInfoText().cStr());

        showScaleUnits(dialog, block->GetInt(Param::REAL_WORLD_SCALE, t));
        const auto projection = static_cast<EnviroMapping>(block->GetInt(Param::ENVIRO_MAPPING, t));
        Utils::setParamsEnabled(block, {Param::DOME_ORIGIN, Param::DOME_RADIUS, Param::DOME_CAMERA_HEIGHT},
                                projection == EnviroMapping::DOME);
    }

    void onDropFiles(TimeValue, IParamBlock2* const block, HWND, const HDROP drop) override {
        char16_t path[2048] = {};
        if (DragQueryFileW(drop, 0, path, std::size(path)) > 0) {
            mapOf(block).setFilename(path);
        }
    }

    void onSpinnerChange(TimeValue, IParamBlock2* const block, HWND, const WPARAM spinner, LPARAM) override {
        switch (block->GetMap(BITMAP_TEX_ROLLOUT)->GetParamID(LOWORD(spinner))) {
        case Param::UVW_OFFSET:
        case Param::UVW_SCALE:
        case Param::U_ANGLE:
        case Param::W_ANGLE:
        case Param::CLIPPING_U:
        case Param::CLIPPING_V:
        case Param::CLIPPING_WIDTH:
        case Param::CLIPPING_HEIGHT:
            mapOf(block).updateUvGen();
            editor->MtlChanged();
        }
    }

    static void showFileMenu(BitmapTex& map, const HWND button) {
        const Utils::PopupMenuItem items[] = {{u"Open", [&map] { map.openFile(); }},
                                              {u"Reveal location in Explorer", [&map] { map.revealFile(); }}};
        Utils::doPopupMenu(items, button);
    }

    static void showScaleUnits(const HWND dialog, const bool realWorld) {
        constexpr std::pair<int, int> SPINNERS[] = {{IDC_OFFSET_U_EDIT, IDC_OFFSET_U_SPIN},
                                                    {IDC_OFFSET_V_EDIT, IDC_OFFSET_V_SPIN},
                                                    {IDC_SCALE_U_EDIT, IDC_SCALE_U_SPIN},
                                                    {IDC_SCALE_V_EDIT, IDC_SCALE_V_SPIN}};
        for (const auto& [field, arrows] : SPINNERS) {
            Utils::getSpinner(dialog, arrows)
                ->LinkToEdit(GetDlgItem(dialog, field), realWorld ? EDITTYPE_UNIVERSE : EDITTYPE_FLOAT);
        }
        SetDlgItemTextW(dialog, IDC_U_LABEL, realWorld ? u"Width:" : u"U:");
        SetDlgItemTextW(dialog, IDC_V_LABEL, realWorld ? u"Height:" : u"V:");
        SetDlgItemTextW(dialog, IDC_SCALE_LABEL, realWorld ? u"Size:" : u"Tiling:");
    }

    void viewImage(BitmapTex& map, IParamBlock2& block) {
        viewer.reset();
        Interval valid = FOREVER;
        if (BitmapPtr picture = map.renderPreview(0, valid, 0, true)) {
            viewer.emplace(std::move(picture), block, *editor);
        }
    }

    std::optional<CropViewer> viewer;
};

BitmapTexDlgProc& getDlgProc() {
    static BitmapTexDlgProc proc;
    return proc;
}

} // namespace

RolloutDesc describeBitmapTexRollout() {
    return {BITMAP_TEX_ROLLOUT, IDD_BITMAP_TEX, u"Tamrix Bitmap", &getDlgProc()};
}

ParamDlg* BitmapTex::CreateParamDlg(const HWND editor, IMtlParams* const params) {
    BitmapTexDlgProc& proc = getDlgProc();
    proc.editor = params;
    ParamDlg* const master = TexmapTemplate::CreateParamDlg(editor, params);
    StdTexoutGen* const output = getTextureOutput();
    proc.outputDialog = output ? Detail::addParamDlg(*classDesc, master, editor, params, *output) : nullptr;
    return master;
}

BOOL BitmapTex::SetDlgThing(ParamDlg* const dialog) {
    StdTexoutGen* const output = getTextureOutput();
    if (!dialog || dialog != getDlgProc().outputDialog || !output) {
        return FALSE;
    }
    dialog->SetThing(output);
    return TRUE;
}

void BitmapTex::showOutput() {
    if (pblock->GetMap(BITMAP_TEX_ROLLOUT)) {
        SetDlgThing(getDlgProc().outputDialog);
    }
}

} // namespace Tamrix
