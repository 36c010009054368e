// What each button of the toolbar does.

#include "tamrixlib/common/exception.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/maxapi/tamrixfp.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/toolbar/toolbar.h"
#include "tamrixmaxshared/contract/materiallibrary.h"
#include "tamrixmaxshared/hostscripts.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/views.h"

#include <host/hold.h>
#include <host/interface.h>
#include <host/publishing.h>
#include <host/viewport.h>

namespace Tamrix {
namespace {

constexpr const char16_t* NOT_ACTIVE = u"Select Tamrix as an active renderer first.";
constexpr const char16_t* RENDERING = u"Rendering is already in progress.";

bool isActiveRenderer() {
    return dynamic_cast<TamrixMax*>(GetCOREInterface()->GetProductionRenderer()) != nullptr;
}

bool isRendering() {
    return MaxEnvironment::get().isRenderRunning();
}

void requireActiveAndIdle() {
    if (!isActiveRenderer()) {
        throw Exception(NOT_ACTIVE);
    }
    if (isRendering()) {
        throw Exception(RENDERING);
    }
}

/// Runs the action, and shows what it throws after the heading.
template <class Action>
void reporting(const String& heading, const Action& action) {
    try {
        action();
    } catch (const Exception& failure) {
        Toolbar::showError(heading + failure.getMessage());
    }
}

bool isValidActiveViewport() {
    const int index = GetCOREInterface()->getActiveViewportIndex();
    return index >= 0 && index < GetCOREInterface()->getNumViewports();
}

void runScriptTool(const String& name, const String& heading) {
    reporting(heading, [&] { Utils::findVersionedScript(name); });
}

void openMaterialLibrary() {
    FPInterface* const library = findMaterialLibrary();
    if (!library) {
        Toolbar::showError(u"Unable to open Tamrix Material Library.\nTamrix Material Library is not installed.");
        return;
    }
    FPParams show{FPValue(TYPE_BOOL, true)};
    FPValue result;
    library->Invoke(MaterialLibraryFn::SHOW_BROWSER_IF_POSSIBLE, result, &show);
}

void startInteractiveInViewport() {
    reporting(u"Unable to dock and start interactive rendering in active viewport.\n", [] {
        requireActiveAndIdle();
        if (!isValidActiveViewport()) {
            throw Exception(u"Make sure that there is not already docked an extended view.");
        }
        const Expected<bool, String> docked =
            Toolbar::executeBoolScript(Toolbar::runMenuActionScript(u"Tamrix Interactive"));
        if (!docked) {
            throw Exception(docked.error());
        }
        if (!*docked) {
            throw Exception(u"Make sure that it is not already docked in some other viewport.");
        }
        getTamrixFp().startInteractiveDocked();
    });
}

void startInteractiveInVfb() {
    reporting(u"Unable to start interactive rendering in Tamrix VFB.\n", [] {
        requireActiveAndIdle();
        getTamrixFp().startInteractive();
    });
}

void createCameraFromView() {
    Interface* const ip = GetCOREInterface();
    ViewExp& view = ip->GetActiveViewExp();
    if (!isValidActiveViewport() || !view.IsPerspView()) {
        Toolbar::showError(u"Creating TamrixCam is supported only from a Perspective view.");
        return;
    }
    theHold.Begin();
    try {
        INode* const camera = Utils::createCameraFromView(view, ip->GetTime());
        Utils::selectNode(camera);
        ip->RedrawViews(ip->GetTime(), REDRAW_NORMAL);
    } catch (...) {
        theHold.Accept(u"Create TamrixCam");
        throw;
    }
    theHold.Accept(u"Create TamrixCam");
}

void showVfb() {
    if (!isActiveRenderer()) {
        Toolbar::showError(String(u"Unable to show Tamrix VFB.\n") + NOT_ACTIVE);
        return;
    }
    getTamrixFp().showVfb(true);
}

void setupLightMix() {
    if (isRendering()) {
        Toolbar::showError(String(u"Unable to setup Tamrix Interactive LightMix.\n") + RENDERING);
        return;
    }
    getTamrixFp().showLightMixSetupDialog();
}

void resumeRender() {
    reporting(u"Unable to resume last render.\n", [] {
        requireActiveAndIdle();
        getTamrixFp().resumeRender();
    });
}

void runLister() {
    reporting(u"Unable to run Tamrix Lister.\n", [] { getTamrixFp().showListerDialog(0); });
}

} // namespace

void Toolbar::registerActions(MessageHandler& handler) {
    using enum ToolbarAction;
    const auto add = [&](const ToolbarAction id, Function<void()> function) { handler.action(int(id)) = function; };
    add(ADD_LIGHT, [] { startObjectCreation(u"TamrixLight"); });
    add(ADD_SUN, [] { startObjectCreation(u"TamrixSun"); });
    add(ADD_CAMERA, [] { startObjectCreation(u"TamrixCam"); });
    add(ADD_SCATTER, [] { startObjectCreation(u"TScatter"); });
    add(ADD_PROXY, [] { startObjectCreation(u"TProxy"); });
    add(RUN_PROXY_EXPORTER, [] { runScriptTool(u"TamrixProxyExporter", u"Unable to run Tamrix Proxy Exporter.\n"); });
    add(RUN_CONVERTER, [] { runScriptTool(u"TamrixConverter", u"Unable to run Tamrix Converter.\n"); });
    add(OPEN_MATERIAL_LIBRARY, openMaterialLibrary);
    add(INTERACTIVE_IN_VIEWPORT, startInteractiveInViewport);
    add(INTERACTIVE_IN_VFB, startInteractiveInVfb);
    add(CAMERA_FROM_VIEW, createCameraFromView);
    add(SHOW_VFB, showVfb);
    add(SETUP_LIGHTMIX, setupLightMix);
    add(RESUME_RENDER, resumeRender);
    add(RUN_LISTER, runLister);
}

} // namespace Tamrix
