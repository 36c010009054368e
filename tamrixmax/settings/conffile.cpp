#include "tamrixmax/settings/conffile.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/replacefile.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/reports.h"

#include <host/interface.h>
#include <windows/handles.h>

namespace Tamrix {

bool loadConfFile(Abstract::Settings& settings, const Io::Path& file) {
    try {
        Conf::load(settings, file);
        return true;
    } catch (const std::exception& error) {
        const String text = u"The settings file '" + file.shownStr() +
                            u"' cannot be read, so the defaults are used.\n" + String::fromUtf8(error.what());
        reportWarning(DriverCode::DAMAGED_SETTINGS_FILE, text);
        // No render is running, so nobody would look into the error window.
        if (!GetCOREInterface()->GetQuietMode()) {
            Wx::showMessageDialog({}, u"Tamrix", text, Wx::MessageDialogIcon::Error, Wx::MessageDialogButton::OK);
        }
        return false;
    }
}

bool saveConfFile(const Abstract::Settings& settings, const Io::Path& file, const Conf::PropertyFilter& filter) {
    return replaceTextFile(file, Conf::write(settings, filter));
}

bool replaceTextFile(const Io::Path& file, const String& text) {
    try {
        Io::createDirs(file.parentDirectory());
        Io::replaceTextFile(file, text, Io::TextEncoding::UTF8);
        return true;
    } catch (const Exception&) {
        reportWarning(DriverCode::SETTINGS_NOT_SAVED,
                      u"The settings could not be saved to '" + file.shownStr() + u"'.");
        return false;
    }
}

} // namespace Tamrix
