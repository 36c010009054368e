#pragma once

#include "tamrixmaxutils/framework/enablingdlgproc.h"

#include <map>
#include <memory>

namespace Tamrix {

inline constexpr int IDD_DISTANCE_TEX = 6339;

/// The controls that the rollout's procedure works itself, beside those of the parameters.
inline constexpr int IDC_DISTANCE_PICK = 5000;
inline constexpr int IDC_DISTANCE_NODE_LIST = 5001;
inline constexpr int IDC_DISTANCE_REMOVE = 5002;
inline constexpr int IDC_DISTANCE_EDIT_LIST = 5003;
inline constexpr int IDC_DISTANCE_SCATTER_WARNING = 6372;

/// The distance map's rollout: a list of nodes with its pick, remove and edit buttons, the near and far sides, and
/// the inside colour while it is in use.
class DistanceTexDlgProc final : public EnablingDlgProc {
public:
    DistanceTexDlgProc();
    ~DistanceTexDlgProc() override;

private:
    struct Controls;

    std::vector<Rule> getRules(const BlockValues& values) const override;
    void onInitDialog(TimeValue t, IParamBlock2* block, HWND dialog) override;
    void onDestroy(TimeValue t, IParamBlock2* block, HWND dialog) override;
    void onCommand(TimeValue t, IParamBlock2* block, HWND dialog, WPARAM command, LPARAM) override;
    void onPaint(TimeValue t, IParamBlock2* block, HWND dialog) override;

    /// By dialog, as one procedure serves every open rollout of the class.
    std::map<HWND, std::unique_ptr<Controls>> open;
};

} // namespace Tamrix
