#pragma once

// The rollouts of Render Setup: their ids, pages, titles and makers.

#include "tamrixlib/containers/arrayview.h"
#include "tamrixmax/rendersetup/rollout.h"

#include <host/types.h>

namespace Tamrix {

class TabManager;
class TamrixMax;
class TamrixRendParamDlg;

/// The renderer's pages, numbered as the rows of the tab table.
enum RenderSetupPage {
    PAGE_COMMON = 0,
    PAGE_ELEMENTS = 1,
    PAGE_SCENE = 2,
    PAGE_CAMERA = 3,
    PAGE_PERFORMANCE = 4,
    PAGE_SYSTEM = 5
};

inline constexpr int ROLLOUT_COUNT = 18;

enum RolloutId {
    ROLLOUT_MAIN = 0,
    ROLLOUT_ENVIRONMENT = 1,
    ROLLOUT_POSTPROCESSING = 2,
    ROLLOUT_BLOOM_GLARE = 3,
    ROLLOUT_CAMERA = 4,
    ROLLOUT_PERFORMANCE_STICKY = 5,
    ROLLOUT_PERFORMANCE = 6,
    ROLLOUT_DEVEL = 7,
    ROLLOUT_GI_CACHE = 8,
    ROLLOUT_PHOTON_MAP = 9,
    ROLLOUT_PPM = 10,
    ROLLOUT_VCM = 11,
    ROLLOUT_VPL = 12,
    ROLLOUT_PROGRESSIVE_VPL = 13,
    ROLLOUT_SYSTEM = 14,
    ROLLOUT_FRAMEBUFFER = 15,
    ROLLOUT_DR = 16,
    ROLLOUT_ABOUT = 17,
};

/// What a rollout is made with.
struct RolloutContext {
    TamrixMax& renderer;
    TamrixRendParamDlg& dialog;
    TabManager& tabs;
};

struct RolloutRow {
    int id;
    int dialogId;
    int page;
    const char16_t* title;
    /// Null for a rollout that this build does not have.
    Abstract::Rollout* (*make)(const RolloutContext& context, const RolloutRow& row);
};

Abstract::Rollout* makeMainRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makePostProcessingRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeSystemRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeBloomGlareRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makePerformanceRolloutSticky(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makePerformanceRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeAboutRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeEnvironmentRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeCameraRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeFramebufferRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeGiCacheRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makePhotonMapRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makePpmRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeVcmRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeVplRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeProgressiveVplRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeDevelRollout(const RolloutContext& context, const RolloutRow& row);
Abstract::Rollout* makeDrRollout(const RolloutContext& context, const RolloutRow& row);

/// Indexed by rollout id.
ArrayView<const RolloutRow> getRolloutTable();

/// The tab table: Class_ID and name of every page.
struct TabRow {
    Class_ID id;
    const char16_t* name;
};
ArrayView<const TabRow> getTabTable();

} // namespace Tamrix
