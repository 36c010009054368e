// The functions through which the host loads the plug-in.

#include "tamrixlib/common/exception.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/fbwindows/dockedfbwindow.h"
#include "tamrixmax/imageformats/imageformats.h"
#include "tamrixmax/maxapi/classdesc.h"
#include "tamrixmax/renderelements/bakeelements.h"
#include "tamrixmax/renderelements/renderelements.h"
#include "tamrixmax/settings/colorpickerstate.h"
#include "tamrixmax/settings/paramblocks.h"
#include "tamrixmax/settings/systemsettings.h"
#include "tamrixmax/toolbar/toolbar.h"
#include "tamrixmaxshared/localization.h"

#include <engine/library.h>
#include <host/interface.h>
#include <host/log.h>
#include <host/plugins.h>

namespace Tamrix {
namespace {

struct ClassFamily {
    int (*count)();
    ClassDesc* (*get)(int index);
};

/// The order is fixed: the host remembers classes by their index.
constexpr ClassFamily CLASS_FAMILIES[] = {
    {[] { return 1; }, [](int) -> ClassDesc* { return &TamrixClassDesc::get(); }},
    {getRenderElementClassDescCount, getRenderElementClassDesc},
    {getBakeElementClassDescCount, getBakeElementClassDesc},
    {getImageFormatClassDescCount, getImageFormatClassDesc},
};

void loadLocalization() {
    for (const char16_t* name : {u"Localization.csv", u"SharedLocalization.csv"}) {
        Utils::registerLocalizationResource(MaxEnvironment::getModule(), name);
    }
    const String language = MaxEnvironment::get().getSystemSettings().getString(Prop::LANGUAGE);
    TranslationTable::getInstance().switchLanguage(language);
}

void startUp() {
    Library::initialize({.name = u"3ds Max"});
    try {
        // Nobody edits textures on a render server, and asking the network for their dates is slow.
        Library::setTextureModificationCheck(!GetCOREInterface()->IsNetServer());
        getSceneBlockDesc();
        getSystemBlockDesc();
        MaxEnvironment::create();
        loadLocalization();
        keepColorPickerStateIn(MaxEnvironment::get().getSystemSettings());
        DockedFbWindow::initialize();
        Toolbar::initialize();
    } catch (...) {
        MaxEnvironment::destroy();
        Library::shutdown();
        throw;
    }
}

void shutDown() {
    DockedFbWindow::shutdown();
    stopKeepingColorPickerState();
    MaxEnvironment::get().saveSystemSettings();
    Toolbar::shutdown();
    MaxEnvironment::destroy();
    Library::shutdown();
}

int loggingFailure(void (*step)()) {
    try {
        step();
        return TRUE;
    } catch (const std::exception& error) {
        GetCOREInterface()->Log()->LogEntry(SYSLOG_ERROR, DISPLAY_DIALOG, u"Tamrix", MSTR::FromUTF8(error.what()));
        return FALSE;
    }
}

} // namespace
} // namespace Tamrix

#pragma GCC visibility push(default)
extern "C" {

const MCHAR* LibDescription() {
    return u"Tamrix Renderer";
}

int LibNumberClasses() {
    int count = 0;
    for (const Tamrix::ClassFamily& family : Tamrix::CLASS_FAMILIES) {
        count += family.count();
    }
    return count;
}

ClassDesc* LibClassDesc(int index) {
    for (const Tamrix::ClassFamily& family : Tamrix::CLASS_FAMILIES) {
        if (index >= 0 && index < family.count()) {
            return family.get(index);
        }
        index -= family.count();
    }
    return nullptr;
}

ULONG LibVersion() {
    return VERSION_3DSMAX;
}

int LibInitialize() {
    return Tamrix::loggingFailure(Tamrix::startUp);
}

int LibShutdown() {
    return Tamrix::loggingFailure(Tamrix::shutDown);
}

ULONG CanAutoDefer() {
    return FALSE;
}
}
#pragma GCC visibility pop
