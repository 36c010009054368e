#pragma once

#include "tamrixmaxshared/ui/dlgprocbase.h"

namespace Tamrix {

inline constexpr int IDD_MULTI_MAP_TEX = 5122;

/// The controls of the multi-map's rollout: one row of them for each of its first slots.
struct MultiMapRollout {
    /// The rows that the rollout has; further slots are for scripts.
    static constexpr int ROW_COUNT = 25;

    enum : int {
        IDC_BATCH_LOAD = 1001,
        IDC_NOTE,
        IDC_ROW_LABEL = 2000,
        IDC_ROW_COLOR = 2100,
        IDC_ROW_MAP = 2200,
        IDC_ROW_FREQUENCY_EDIT = 2300,
        IDC_ROW_FREQUENCY_SPIN = 2400,
    };
};

/// Shows as many rows as there are items, numbers them as the mode does, and loads many images at once.
class MultiMapTexDlgProc final : public DlgProcBase {
private:
    void onInitDialog(TimeValue t, IParamBlock2* block, HWND dialog) override;
    void onDestroy(TimeValue t, IParamBlock2* block, HWND dialog) override;
    void onCommand(TimeValue t, IParamBlock2* block, HWND dialog, WPARAM command, LPARAM) override;
    void onPaint(TimeValue t, IParamBlock2* block, HWND dialog) override;

    void forget();
    static void batchLoad(TimeValue t, IParamBlock2& block);

    int shownRows = -1;
    int shownMode = -1;
};

} // namespace Tamrix
