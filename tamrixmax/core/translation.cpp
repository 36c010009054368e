// The half of the render handler that brings the host's scene into the engine at the start of a pass.

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/renderhandler.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/imageformats/dummystorageio.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/parsers/cameraparser/cameraparser.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/walks.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/scene.h>
#include <engine/solvers.h>
#include <host/assettracking.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/renderelement.h>

namespace Tamrix {
namespace {

/// The parameter of a texmap element that holds its map.
constexpr const MCHAR* ELEMENT_TEXMAP = u"texmap";

String getCameraName(const RenderParams& params) {
    if (params.cameraNode) {
        return params.cameraNode->GetName();
    }
    return params.view.projType == PROJ_PERSPECTIVE ? u"Free Perspective" : u"Free Ortho";
}

/// The nodes to render: what the camera lets be seen, and of that only the selected ones when the host says so.
ExcludedNodes chooseNodes(const RenderParams& params, const ExcludedNodes& visible) {
    if (!params.selectedOnly) {
        return visible;
    }
    Stack<INode*> selected = Utils::getSelectedNodes();
    selected.removeIf([&visible](INode* node) { return !visible.passes(node); });
    return {std::move(selected), true};
}

/// What the translation of the nodes takes from the shutter.
auto getMotionSampling(const RenderParams& params) {
    const bool blurs = params.motionBlur.useGeometry;
    return blurs ? std::tuple(params.motionBlur, params.shutterLength, params.shutterOffset)
                 : std::tuple(RenderParams::MotionBlur(), 0.f, 0.f);
}

bool openAssetTracking() {
    SetAssetTrackingVisible(true);
    return false;
}

} // namespace

void RenderHandler::prepareSettings() {
    MaxSettings& settings = *params.settings;
    settings.clearOverrides();
    if (settings.getBool(Prop::INTERACTIVE) && settings.getBool(Prop::INTERACTIVE_FORCE_PT)) {
        settings.setOverride(Prop::PRIMARY_SOLVER, int(GiSolver::PATH_TRACING));
        settings.setOverride(Prop::SECONDARY_SOLVER, int(GiSolver::PATH_TRACING));
    }
    if (!settings.getBool(Prop::LOCK_SAMPLING_PATTERN)) {
        // Other noise in every frame, and yet the same in two renders of one frame.
        const unsigned seed = unsigned(settings.getInt(Prop::RANDOM_SEED)) + unsigned(params.time) + 1;
        settings.setOverride(Prop::RANDOM_SEED, int(seed & INT_MAX));
    }
    try {
        settings.applyStringOptions();
    } catch (const Exception& error) {
        reportError(DriverCode::BAD_STRING_OPTIONS, u"The string options are ignored.\n" + error.getMessage());
    }
    settings.beginCameraOverrides();
    params.update();
}

void RenderHandler::translate() {
    const ReferenceManager::IgnoreChangesGuard ignoreOwnDoing(*references);
    const auto formerSampling = getMotionSampling(params);
    prepareSettings();
    referenceScene();
    const ExcludedNodes selection = translateCamera();
    if (params.fullParseNeeded) {
        if (params.inMtlEdit && params.settings->getBool(Prop::MTL_EDITOR_CUSTOM)) {
            SceneParser::parseSingleObject(params, &core);
        } else {
            parser->parseScene(selection);
        }
        params.fullParseNeeded = false;
        reportMissingAssets();
    } else {
        // Another camera, or a change of this one, may have brought another shutter.
        references->getChanges().fullReparse |= getMotionSampling(params) != formerSampling;
        translateChanges(selection);
    }
}

void RenderHandler::referenceScene() {
    references->beginWalk(params.interactive ? GetCOREInterface()->GetTime() : params.time);
    for (INode* node : {params.sceneRoot, params.cameraNode, params.bakeNode}) {
        references->addReference(node);
    }
    references->fetchAssets();

    if (const IParamBlock2* block = params.settings->getPblock()) {
        for (const ParamDef& param : block->GetDesc()->ParamDefs()) {
            if (param.type == TYPE_MTL || param.type == TYPE_TEXMAP) {
                references->addReference(block->GetReferenceTarget(param.ID));
            }
        }
    }
    references->addReference(params.environmentMap);
    for (int i = 0; params.elementManager && i < params.elementManager->NumRenderElements(); ++i) {
        IRenderElement* element = params.elementManager->GetRenderElement(i);
        references->addReference(element);
        if (const ParamLocation map = FindParamByName(*element, ELEMENT_TEXMAP)) {
            references->addReference(map.block->GetTexmap(map.def->ID));
        }
    }
}

ExcludedNodes RenderHandler::translateCamera() {
    const auto parse = [this] { return parseCamera(params, *params.settings, core.getScene()); };
    const auto getShutter = [this] { return std::pair(params.getShutterInterval(), params.motionBlur); };

    const auto assumedShutter = getShutter();
    CameraParseResult result = parse();
    params.update();
    if (getShutter() != assumedShutter) {
        // The camera has imposed a shutter of its own, over which its motion has to be sampled like all other.
        result = parse();
    }

    result.camera.name = getCameraName(params);
    core.getScene().setCamera(std::move(result.camera));
    if (output && !params.inMtlEdit) {
        // The image writers that later save the bitmap learn from it what rendered it.
        DummyStorageIo::attachTo(*output).setData(&core.getFrameBuffer(), core.getScene().getCamera());
    }
    core.getFrameBuffer().setRegion(result.region.valueOr(Bucket()));
    if (window) {
        window->settingsChanged();
    }
    return chooseNodes(params, result.visibilityOverride.valueOr(ExcludedNodes()));
}

void RenderHandler::translateChanges(const ExcludedNodes& selection) {
    SceneChanges& changes = references->getChanges();
    if (changes.fullReparse) {
        for (ReferenceTarget* target : references->getReferences()) {
            if (auto* node = dynamic_cast<INode*>(target)) {
                changes.changedNodes.insert(node);
            }
        }
    }

    // In the order of the scene, so that the outcome is that of a full parse.
    std::map<INode*, int> nodesToParse;
    const auto number = [&](INode* node) {
        if (changes.changedNodes.contains(node)) {
            nodesToParse.emplace(node, int(nodesToParse.size()));
        }
        return nodesToParse.size() < changes.changedNodes.size();
    };
    Utils::forEachNode(params.sceneRoot, number, Utils::NodeWalk::XREF_SCENES);

    parser->parseNodes(std::move(nodesToParse), changes.movedNodes, changes.materialNodes, changes.deletedNodes,
                       selection);
    if (changes.cameraChanged && !changes.sceneChanged && !changes.fullReparse) {
        debugPrint(u"IR: Reusing previous data from GI cache.");
    }
}

void RenderHandler::reportMissingAssets() const {
    if (params.inMtlEdit || references->getMissingAssets().empty()) {
        return;
    }
    String text = u"Required asset file(s) could not be located:\n";
    for (const auto& [fileName, asset] : references->getMissingAssets()) {
        text += u"\n" + Io::Path(fileName).shownStr();
    }
    reportError(DriverCode::MISSING_ASSETS, text, LabelledAction{u"Open Asset Tracking", openAssetTracking});
}

} // namespace Tamrix
