#include "tamrixmax/rendersetup/tabmanager.h"

#include "tamrixlib/common/check.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/rendparamdlg.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>
#include <engine/solvers.h>
#include <host/interface.h>

namespace Tamrix {

namespace {

constexpr int FIXED_ROLLOUTS[] = {ROLLOUT_MAIN,        ROLLOUT_ENVIRONMENT, ROLLOUT_POSTPROCESSING,
                                  ROLLOUT_BLOOM_GLARE, ROLLOUT_CAMERA,      ROLLOUT_PERFORMANCE_STICKY,
                                  ROLLOUT_PERFORMANCE};
/// About comes before Distributed Rendering.
constexpr int SYSTEM_ROLLOUTS[] = {ROLLOUT_SYSTEM, ROLLOUT_FRAMEBUFFER, ROLLOUT_ABOUT, ROLLOUT_DR};

int readInt(const TamrixMax& renderer, const PropertyId id) {
    Property value = renderer.getSettings().get(id, GetCOREInterface()->GetTime());
    value.throwIfTypeNot(PropertyType::INT);
    return value.asInt();
}

} // namespace

TabManager::TabManager(TamrixRendParamDlg& dialog, TamrixMax& renderer) : dialog(&dialog), renderer(&renderer) {
    for (const int id : FIXED_ROLLOUTS) {
        showRollout(id, true);
    }
    // Without the host's pages nothing opens, and nothing more is tried.
    if (!dialog.findRollupWindow(PAGE_SCENE)) {
        return;
    }
    if (renderer.getSettings().get(Prop::DEVEL_ENABLE).asBool()) {
        showRollout(ROLLOUT_DEVEL, true);
    }
    for (const int id : SYSTEM_ROLLOUTS) {
        showRollout(id, true);
    }
    updateEngineRollouts();
}

std::unique_ptr<Abstract::Rollout> TabManager::createRollout(const int rolloutId) {
    TAMRIX_CHECK(rolloutId >= 0 && rolloutId < ROLLOUT_COUNT);
    const RolloutRow& row = getRolloutTable()[rolloutId];
    if (!row.make) {
        return nullptr;
    }
    return std::unique_ptr<Abstract::Rollout>(row.make({*renderer, *dialog, *this}, row));
}

void TabManager::showRollout(int rolloutId, const bool show) {
    switch (rolloutId) {
    case PRIMARY_SOLVER:
        rolloutId = primarySolverRollout;
        break;
    case SECONDARY_SOLVER:
        rolloutId = secondarySolverRollout;
        break;
    case ENGINE:
        rolloutId = engineRolloutId;
        break;
    default:
        break;
    }
    if (rolloutId < 0 || dialog->isOpen(rolloutId) == show) {
        return;
    }
    if (!show) {
        dialog->closeRollout(rolloutId);
    } else if (std::unique_ptr<Abstract::Rollout> rollout = createRollout(rolloutId)) {
        dialog->openRollout(std::move(rollout));
    }
}

int TabManager::solverRollout(const int solver) {
    switch (GiSolver(solver)) {
    case GiSolver::NONE:
    case GiSolver::PATH_TRACING:
        return -1;
    case GiSolver::PHOTON_MAP:
        return ROLLOUT_PHOTON_MAP;
    case GiSolver::VPL:
        return ROLLOUT_VPL;
    case GiSolver::GI_CACHE:
        return ROLLOUT_GI_CACHE;
    default:
        TAMRIX_STOP();
    }
}

int TabManager::engineRollout(const int engine) {
    switch (RenderEngine(engine)) {
    case RenderEngine::SIMPLE_PT:
    case RenderEngine::LIGHT_TRACER:
    case RenderEngine::PROGRESSIVE:
        return -1;
    case RenderEngine::VCM:
        return ROLLOUT_VCM;
    case RenderEngine::VPL:
        return ROLLOUT_PROGRESSIVE_VPL;
    case RenderEngine::PPM:
        return ROLLOUT_PPM;
    default:
        TAMRIX_STOP();
    }
}

void TabManager::updateEngineRollouts() {
    const int engine = readInt(*renderer, Prop::RENDER_ENGINE);
    if (const int wanted = engineRollout(engine); wanted != engineRolloutId) {
        showRollout(ENGINE, false);
        engineRolloutId = wanted;
        showRollout(ENGINE, true);
    }

    const int primary = readInt(*renderer, Prop::PRIMARY_SOLVER);
    const int secondary = readInt(*renderer, Prop::SECONDARY_SOLVER);
    int wantedPrimary = -1;
    int wantedSecondary = -1;
    if (RenderEngine(engine) == RenderEngine::PROGRESSIVE) {
        wantedPrimary = solverRollout(primary);
        const bool hasSecondary =
            (GiSolver(primary) == GiSolver::PATH_TRACING || GiSolver(primary) == GiSolver::VPL) && secondary != primary;
        wantedSecondary = hasSecondary ? solverRollout(secondary) : -1;
    }
    if (wantedSecondary != secondarySolverRollout) {
        showRollout(SECONDARY_SOLVER, false);
        secondarySolverRollout = wantedSecondary;
        showRollout(SECONDARY_SOLVER, true);
    }
    if (wantedPrimary != primarySolverRollout) {
        if (primarySolverRollout != secondarySolverRollout) {
            showRollout(PRIMARY_SOLVER, false);
        }
        primarySolverRollout = wantedPrimary;
        showRollout(PRIMARY_SOLVER, true);
    }

    for (Abstract::Rollout* const rollout : dialog->getOpenRollouts()) {
        rollout->updateEnableStates();
    }
}

} // namespace Tamrix
