#include "tamrixmax/core/autosave.h"

#include "tamrixlib/io/filesystem.h"
#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/reports.h"

#include <engine/renderstate.h>
#include <engine/settings.h>

namespace Tamrix {
namespace {

constexpr std::int64_t MS_PER_MINUTE = 60'000;

Io::Path chooseBasePath(const String& setting) {
    return setting.isEmpty() ? getDataFolder() / u"autosave/render" : Io::changeExtension(Io::Path(setting), u"");
}

} // namespace

Autosave::Autosave(const Abstract::Settings& settings, const IFrameBuffer& frameBuffer)
    : frameBuffer(frameBuffer),
      basePath(chooseBasePath(settings.getString(Prop::AUTOSAVE_FILENAME))),
      keptDuringRender(settings.getInt(Prop::AUTOSAVE_COUNT)),
      keptAtEnd(settings.getInt(Prop::AUTOSAVE_COUNT_END)),
      interval(settings.getInt(Prop::AUTOSAVE_INTERVAL) * MS_PER_MINUTE) {}

void Autosave::tick() {
    if (interval.check()) {
        save(u"during", keptDuringRender);
        interval.reset();
    }
}

void Autosave::saveAtEnd() const {
    save(u"end", keptAtEnd);
}

void Autosave::save(const String& kind, const int filesKept) const {
    if (filesKept <= 0) {
        return;
    }
    const auto file = [&](const int age) {
        return Io::Path(basePath.genericStr() + u'-' + kind + u'-' + toStr(age) + u".txr");
    };

    // The older files make way only once the new one is complete.
    Io::createDirs(basePath.parentDirectory());
    bool saved = saveRenderState(frameBuffer, file(0));
    for (int age = filesKept - 1; saved && age >= 0; --age) {
        saved = !Io::fileExists(file(age)) || Io::moveFile(file(age), file(age + 1), Io::CopyFile::OVERWRITE);
    }
    if (!saved) {
        reportWarning(DriverCode::AUTOSAVE_FAILED,
                      u"The render could not be autosaved to '" + file(1).shownStr() + u"'.");
    }
}

} // namespace Tamrix
