#include "tamrixmax/maxapi/tamrixmax.h"

#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/renderhandler.h"
#include "tamrixmax/fbwindows/windowchoice.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/maxapi/classdesc.h"
#include "tamrixmax/renderelements/renderelements.h"
#include "tamrixmax/rendersetup/rendparamdlg.h"
#include "tamrixmax/rendersetup/tabdialogobject.h"
#include "tamrixmax/settings/systemsettings.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/library.h>
#include <engine/propertydescriptor.h>
#include <host/hold.h>
#include <host/paramblock.h>

namespace Tamrix {
namespace {

/// The settings that act on a picture which has been rendered already.
constexpr PropertyId POSTPROCESSING[] = {Prop::EXPOSURE_TYPE,
                                         Prop::EXPOSURE_EV,
                                         Prop::TONE_MAPPING_ENABLE,
                                         Prop::ISO,
                                         Prop::F_STOP,
                                         Prop::SHUTTER_SPEED,
                                         Prop::HIGHLIGHT_COMPRESSION,
                                         Prop::WHITE_BALANCE,
                                         Prop::CONTRAST,
                                         Prop::COLOR_TINT,
                                         Prop::FILMIC_HIGHLIGHTS,
                                         Prop::FILMIC_SHADOWS,
                                         Prop::SATURATION,
                                         Prop::VIGNETTE_INTENSITY,
                                         Prop::VIGNETTE_FALLOFF,
                                         Prop::LEGACY_COLOR_BALANCE,
                                         Prop::LUT_ENABLE,
                                         Prop::LUT_OPACITY,
                                         Prop::LUT_CONVERT_TO_LOG,
                                         Prop::LUT_PATH,
                                         Prop::BLOOM_GLARE_ENABLE,
                                         Prop::BLOOM_INTENSITY,
                                         Prop::GLARE_INTENSITY,
                                         Prop::GLARE_STREAK_COUNT,
                                         Prop::GLARE_ROTATION,
                                         Prop::GLARE_STREAK_BLUR,
                                         Prop::BLOOM_GLARE_COLOR_INTENSITY,
                                         Prop::BLOOM_GLARE_COLOR_SHIFT,
                                         Prop::BLOOM_GLARE_THRESHOLD,
                                         Prop::SHARPENING_BLURRING_ENABLE,
                                         Prop::SHARPENING_AMOUNT,
                                         Prop::SHARPENING_RADIUS,
                                         Prop::BLURRING_RADIUS,
                                         Prop::RENDER_STAMP_USE,
                                         Prop::RENDER_STAMP};

bool isPostprocessingSetting(const PropertyId id) {
    return std::ranges::count(POSTPROCESSING, id) > 0;
}

/// The settings whose change can open or close rollouts, or change what they enable.
constexpr PropertyId ENGINE_ROLLOUT_SETTINGS[] = {101,  102,  103,  120,  139,  151,  153,  170,  172,  185,  186,
                                                  313,  314,  358,  364,  368,  383,  725,  811,  820,  994,  996,
                                                  1011, 1013, 1014, 1015, 1016, 1024, 1028, 1029, 1043, 1046, 1047,
                                                  1048, 1053, 1054, 1057, 1077, 1082, 1084, 1085, 1090};

bool isEngineRolloutSetting(const PropertyId id) {
    return std::ranges::find(ENGINE_ROLLOUT_SETTINGS, id) != std::end(ENGINE_ROLLOUT_SETTINGS);
}

bool needsNewRender(const PropertyId id) {
    // These two expose the picture, but also set its depth of field and its blur.
    if (id == Prop::F_STOP || id == Prop::SHUTTER_SPEED) {
        return true;
    }
    const PropertyDescriptor* setting = PropertyDescriptor::get(id);
    return (!setting || setting->scope == PropertyScope::SCENE) && !isPostprocessingSetting(id);
}

} // namespace

TamrixMax::TamrixMax(const bool loading) {
    const SuspendAll noUndoOrKeys;
    MaxEnvironment& environment = MaxEnvironment::get();
    settings = makeShared<MaxSettings>(paramBlock, environment.getSystemSettings());
    previewSettings = makeShared<MaxSettings>();
    TamrixClassDesc::get().MakeAutoParamBlocks(this);
    if (!loading) {
        settings->resetToDefaults();
    }
    settings->setChangeListener([this](const std::set<PropertyId>& ids) { onSettingsChanged(ids); });

    mainCore = Library::createCore(u"Main", settings, environment.shareLogger());
    previewCore = Library::createCore(u"MtlEditor", previewSettings, makeShared<DiscardingLogger>());
    updateFbWindow(VfbType(settings->getInt(Prop::VFB_TYPE)));
}

TamrixMax::~TamrixMax() {
    interactiveRender.reset();
    while (!openRenders.isEmpty()) {
        Close(nullptr, nullptr);
    }
}

TamrixMax* TamrixMax::getActive() {
    return dynamic_cast<TamrixMax*>(GetCOREInterface()->GetProductionRenderer());
}

void TamrixMax::updateFbWindow(const VfbType requested) {
    chooseFbWindow(fbWindow, requested, *mainCore);
}

void TamrixMax::stopActiveRender() {
    if (TamrixMax* renderer = getActive(); renderer && renderer->activeHandler) {
        renderer->activeHandler->requestStop();
        renderer->stopInteractive();
    }
}

void TamrixMax::onSettingsChanged(const std::set<PropertyId>& ids) {
    if (paramDialog) {
        for (const PropertyId id : ids) {
            paramDialog->updateRollout(id);
        }
        if (std::ranges::any_of(ids, isEngineRolloutSetting)) {
            paramDialog->updateEngineRollouts();
        }
    }
    if (std::ranges::any_of(ids, isPostprocessingSetting)) {
        reapplyPostprocessing();
        // The engine's own window follows by itself.
        if (fbWindow->getType() != VfbType::WX) {
            fbWindow->refresh(false);
        }
    }
    fbWindow->settingsChanged();
    if (activeHandler && activeHandler->getParams().interactive && std::ranges::any_of(ids, needsNewRender)) {
        activeHandler->getReferenceManager().getChanges().fullReparse = true;
    }
}

void TamrixMax::reapplyPostprocessing() {
    for (const auto& [id, value] : overridesOfPicture) {
        settings->setOverride(id, value);
    }
    mainCore->reapplyPostprocessing();
    if (!overridesOfPicture.empty()) {
        settings->clearOverrides();
    }
}

RendParamDlg* TamrixMax::CreateParamDialog(IRendParams* const params, const BOOL inProgress) {
    if (!inProgress && paramDialog) {
        return paramDialog;
    }
    auto* const dialog = new TamrixRendParamDlg(params, inProgress, *this);
    if (!inProgress) {
        paramDialog = dialog;
    }
    return dialog;
}

void TamrixMax::forgetParamDialog(const TamrixRendParamDlg* const dialog) {
    if (paramDialog == dialog) {
        paramDialog = nullptr;
    }
}

void TamrixMax::updateAllRollouts() const {
    if (paramDialog) {
        paramDialog->updateAllRollouts();
    }
}

BaseInterface* TamrixMax::GetInterface(const Interface_ID id) {
    if (id == TAB_DIALOG_OBJECT_INTERFACE_ID) {
        return &TamrixTabDialogObject::getInstance();
    }
    return Renderer::GetInterface(id);
}

void TamrixMax::ResetParams() {
    settings->resetToDefaults();
    if (!activeHandler) {
        mainCore->getFrameBuffer().clear();
    }
}

bool TamrixMax::CompatibleWithRenderElement(IRenderElement& element) const {
    return isTamrixRenderElement(&element);
}

IParamBlock2* TamrixMax::GetParamBlock(const int i) {
    // The system block is no reference of ours, which keeps it out of scene files.
    return i == 0 ? paramBlock : i == 1 ? &MaxEnvironment::get().getSystemSettings().getPblock() : nullptr;
}

Animatable* TamrixMax::SubAnim(int) {
    return paramBlock;
}

RefTargetHandle TamrixMax::GetReference(int) {
    return paramBlock;
}

void TamrixMax::SetReference(int, const RefTargetHandle target) {
    paramBlock = dynamic_cast<IParamBlock2*>(target);
    settings->noteChange();
}

RefResult TamrixMax::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, const RefMessage message, BOOL) {
    if (message == REFMSG_CHANGE) {
        settings->noteChange();
    }
    return REF_SUCCEED;
}

} // namespace Tamrix
