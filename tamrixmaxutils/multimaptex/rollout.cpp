#include "tamrixmaxutils/multimaptex/rollout.h"

#include "tamrixlib/ui/filedialogs.h"
#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxutils/bitmaptex/bitmaptex.h"
#include "tamrixmaxutils/multimaptex/multimaptex.h"

#include <host/interface.h>
#include <host/parammap.h>
#include <windows/window.h>

#include <algorithm>

namespace Tamrix {

namespace {

using Param = MultiMapTexParam;
using Ids = MultiMapRollout;

/// A single image still gets a second slot beside it, to be filled by hand.
constexpr int LEAST_BATCH_ITEMS = 2;

} // namespace

void MultiMapTexDlgProc::onInitDialog(TimeValue, IParamBlock2*, HWND) {
    forget();
}

void MultiMapTexDlgProc::onDestroy(TimeValue, IParamBlock2*, HWND) {
    forget();
}

void MultiMapTexDlgProc::onCommand(const TimeValue t, IParamBlock2* const block, HWND, const WPARAM command, LPARAM) {
    if (LOWORD(command) == Ids::IDC_BATCH_LOAD) {
        batchLoad(t, *block);
    }
}

void MultiMapTexDlgProc::onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) {
    const int items = block->GetInt(Param::ITEMS, t);
    if (const int visible = std::min(items, Ids::ROW_COUNT); visible != shownRows) {
        shownRows = visible;
        for (int r = 0; r < Ids::ROW_COUNT; ++r) {
            for (const int id : {Ids::IDC_ROW_LABEL, Ids::IDC_ROW_COLOR, Ids::IDC_ROW_MAP, Ids::IDC_ROW_FREQUENCY_EDIT,
                                 Ids::IDC_ROW_FREQUENCY_SPIN}) {
                setControlVisible(dialog, id + r, r < visible);
            }
        }
    }
    const int mode = block->GetInt(Param::MODE, t);
    const bool isRandom = isRandomMultiMapMode(mode);
    if (mode != shownMode) {
        shownMode = mode;
        for (int r = 0; r < Ids::ROW_COUNT; ++r) {
            SetDlgItemTextW(dialog, Ids::IDC_ROW_LABEL + r, (getMultiMapSlotLabel(r, mode) + u":").cStr());
            Utils::setDlgItemEnabled(dialog, Ids::IDC_ROW_FREQUENCY_SPIN + r, isRandom);
            Utils::setDlgItemEnabled(dialog, Ids::IDC_ROW_FREQUENCY_EDIT + r, isRandom);
        }
    }
    setControlVisible(dialog, Ids::IDC_NOTE, items > Ids::ROW_COUNT);
    Utils::setParamsEnabled(block, {Param::SEED}, isRandom);
}

void MultiMapTexDlgProc::forget() {
    shownRows = -1;
    shownMode = -1;
}

void MultiMapTexDlgProc::batchLoad(const TimeValue t, IParamBlock2& block) {
    Stack<Io::Path> files =
        Utils::multiFilenameOpenDlg(GetCOREInterface()->GetMAXHWnd(), u"Select file(s)", u"*.*|*.*", Io::Path());
    if (files.isEmpty()) {
        return;
    }
    const int count = std::min(files.size(), MULTI_MAP_SLOT_COUNT);
    block.SetValue(Param::ITEMS, t, std::max(count, LEAST_BATCH_ITEMS));
    auto& map = *static_cast<MultiMapTex*>(block.GetOwner());
    for (int i = 0; i < count; ++i) {
        auto* const bitmap =
            static_cast<BitmapTex*>(GetCOREInterface()->CreateInstance(TEXMAP_CLASS_ID, BITMAP_TEX_CLASS_ID));
        bitmap->setFilename(files[i].nativeStr());
        bitmap->SetName((u"Subtex" + toStr(i)).cStr());
        map.SetSubTexmap(i, bitmap);
    }
    block.GetDesc()->InvalidateUI();
}

} // namespace Tamrix
