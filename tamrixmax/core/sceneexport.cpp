#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/path.h"
#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/renderhandler.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/interactive/referencemanager.h"

#include <engine/core.h>
#include <engine/scenefile.h>

namespace Tamrix {

void RenderHandler::exportScene(const String& path) {
    try {
        const Stack<String> omitted = SceneFile::write(core, Io::Path(path));
        if (!omitted.isEmpty()) {
            String text = u"The exported scene " + path + u" leaves out what the standalone renderer cannot render:";
            for (const String& what : omitted) {
                text << u"\n- " << what;
            }
            reportWarning(DriverCode::SCENE_EXPORTED_IN_PART, text);
        }
    } catch (const Exception& failure) {
        reportError(DriverCode::SCENE_NOT_EXPORTED, u"The scene could not be exported: " + failure.getMessage());
    }
}

} // namespace Tamrix
