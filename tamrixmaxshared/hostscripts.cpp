#include "tamrixmaxshared/hostscripts.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixmaxshared/conversions.h"

#include <host/interface.h>
#include <host/maxscript.h>
#include <host/plugins.h>

#include <algorithm>

namespace Tamrix::Utils {
namespace {

/// Release 21000 is 3ds Max 2019.
constexpr int YEAR_OF_RELEASE_0 = 1998;
constexpr int RELEASES_PER_YEAR = 1000;

Io::Path getScriptFolder() {
    const Io::Path installation(GetCOREInterface()->GetDir(APP_MAX_SYS_ROOT_DIR));
    if (installation.isEmpty()) {
        throw Exception(u"Unexpectedly failed to get 3ds Max " + toStr(getMaxVersion()) + u" installation directory.");
    }
    return installation / String(u"scripts") / String(u"TamrixRenderer");
}

Io::Path findNewest(const String& baseName, const Io::Path& folder) {
    const String prefix = baseName.toLowerCaseCopy() + u"_v";
    Stack<Io::Path> scripts = Io::getFiles(folder);
    scripts.removeIf([&prefix](const Io::Path& file) {
        const String name = file.fileName().toLowerCaseCopy();
        return !name.startsWith(prefix) || !name.endsWith(u".ms");
    });
    if (scripts.isEmpty()) {
        throw Exception(u"There is no \"" + baseName + u"_v*.ms\" MAXScript script installed in \"" +
                        folder.shownStr() + u"\". Please, run Tamrix installer to fix it.");
    }
    return *std::max_element(scripts.begin(), scripts.end());
}

} // namespace

int getMaxVersion() {
    return YEAR_OF_RELEASE_0 + int(Get3DSMAXVersion() >> 16) / RELEASES_PER_YEAR;
}

void findVersionedScript(const String& baseName) {
    const String script = findNewest(baseName, getScriptFolder()).nativeStr();
    MSTR error;
    if (!filein_script_ex(script.cStr(), &error)) {
        const String reason = fromMstr(error);
        throw Exception(u"Execution of MAXScript script \"" + script + u"\" has failed" +
                        (reason.isEmpty() ? reason : u" (" + reason + u")") +
                        u". Please, try to run Tamrix installer to fix it.");
    }
}

} // namespace Tamrix::Utils
