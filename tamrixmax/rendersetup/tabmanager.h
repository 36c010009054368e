#pragma once

// Which rollouts Render Setup shows: the fixed ones, and those that follow the render engine and the solvers.

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/rgb.h"

#include <memory>

namespace Tamrix {

namespace Abstract {
class Rollout;
}

class String;
class TamrixMax;
class TamrixRendParamDlg;

namespace Io {
class Path;
}

/// A rollout as it looks, column by column.
struct SettingsScreenshot {
    BitmapImpl<Rgb, COLUMN_ORDER> pixels;
};

class TabManager {
public:
    /// Stand for the rollout of the current primary solver, secondary solver and render engine.
    static constexpr int PRIMARY_SOLVER = -1;
    static constexpr int SECONDARY_SOLVER = -2;
    static constexpr int ENGINE = -3;

    /// Opens the rollouts.
    TabManager(TamrixRendParamDlg& dialog, TamrixMax& renderer);
    TabManager(const TabManager&) = delete;
    TabManager& operator=(const TabManager&) = delete;

    /// Without a window. Null for a rollout that this build does not have.
    std::unique_ptr<Abstract::Rollout> createRollout(int rolloutId);
    void showRollout(int rolloutId, bool show);
    void updateEngineRollouts();

    /// Writes "3dsmax-settings-data.js" and a screenshot of each documented rollout into the folder. It opens, expands
    /// and collapses the rollouts as it goes, and leaves them all collapsed.
    void exportSettingsDocs(const Io::Path& folder);
    /// Where each control of the rollout is, with its help text, and how the rollout looks.
    void describeRollout(Abstract::Rollout& rollout, SettingsScreenshot& screenshot, String& controls,
                         String& title) const;

    /// -1 for the solvers that have no rollout of their own.
    static int solverRollout(int solver);
    static int engineRollout(int engine);

private:
    TamrixRendParamDlg* dialog;
    TamrixMax* renderer;
    int primarySolverRollout = -1;
    int secondarySolverRollout = -1;
    int engineRolloutId = -1;
};

} // namespace Tamrix
