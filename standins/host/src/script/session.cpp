#include "standins/host/src/core/pathtext.h"
#include "standins/host/src/script/error.h"
#include "standins/host/src/script/evaluator.h"
#include "standins/host/src/script/published.h"

#include <host/interface.h>
#include <host/log.h>
#include <host/maxscript.h>
#include <host/publishing.h>
#include <host/scriptsession.h>
#include <host/subsystem.h>
#include <windows/paths.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace HostStandin {
namespace {

constexpr const MCHAR* TEXT_WITHOUT_FILE = u"script";

/// Keeps the object or the text that a plug-in's last script answered alive for the plug-in, until the next script
/// that answers one.
class LastResult : public Subsystem {
public:
    Script::Value value;
    std::list<MSTR> texts;

    LastResult() : Subsystem(u"ScriptResult", Stage::SCRIPTING) {}

    void clearScene() override { value = {}; }
} lastResult;

template <class Run>
auto locatingErrors(const MSTR& file, const Run& run) {
    try {
        return run();
    } catch (const Script::Error& error) {
        throw HostError(file + MSTR::FromUTF8(":" + std::to_string(error.line) + ": " + error.what));
    }
}

} // namespace

ScriptSession::ScriptSession(const std::atomic<bool>* interruption)
    : evaluator(std::make_unique<Script::Evaluator>(interruption)) {}
ScriptSession::~ScriptSession() = default;

std::string ScriptSession::run(const std::string_view utf8) {
    return locatingErrors(TEXT_WITHOUT_FILE, [&] { return evaluator->run(utf8, {}).text(); });
}

void ScriptSession::runFile(const MSTR& path, const MSTR& shownName) {
    const MSTR shown = shownName.isNull() ? path : shownName;
    std::error_code ignored;
    const std::filesystem::path real = std::filesystem::absolute(WindowsStandin::realPath(path.str()), ignored);
    errno = 0;
    std::ifstream file(real, std::ios::binary);
    const int reason = std::filesystem::is_directory(real, ignored) ? EISDIR : file ? 0 : errno ? errno : EIO;
    if (reason) {
        throw HostError(shown + MSTR::FromUTF8(std::string(": the script cannot be opened: ") + std::strerror(reason)));
    }
    const std::string source(std::istreambuf_iterator<char>(file), {});
    if (file.bad()) {
        throw HostError(shown + MSTR::FromUTF8(std::string(": the script cannot be read: ") + std::strerror(EIO)));
    }
    locatingErrors(shown, [&] {
        evaluator->run(source, isFullPath(path) ? folderOf(path) : MSTR::FromUTF8(real.parent_path().string()));
    });
}

} // namespace HostStandin

using namespace HostStandin;

BOOL ExecuteMAXScriptScript(const MCHAR* text, const BOOL quietErrors, FPValue* result, const BOOL logQuietErrors) {
    try {
        Script::Evaluator evaluator;
        const Script::Value value =
            locatingErrors(TEXT_WITHOUT_FILE, [&] { return evaluator.run(MSTR(text).ToUTF8(), {}); });
        if (result) {
            std::list<MSTR> texts;
            *result = Script::toResult(value, texts);
            lastResult.value = value;
            lastResult.texts = std::move(texts);
        }
        return TRUE;
    } catch (const HostError& error) {
        const MSTR what = MSTR::FromUTF8(error.what());
        if (result) {
            lastResult.texts = {what};
            result->Load(TYPE_STRING, lastResult.texts.front().data());
        }
        // The caller hears of the failure and decides whether it is an error.
        if (!quietErrors || logQuietErrors) {
            GetCOREInterface()->Log()->LogEntry(quietErrors ? SYSLOG_DEBUG : SYSLOG_WARN, !quietErrors, u"MAXScript",
                                                what);
        }
        return FALSE;
    }
}

bool filein_script_ex(const MCHAR* path, MSTR* error) {
    try {
        ScriptSession().runFile(path);
        return true;
    } catch (const HostError& failure) {
        if (error) {
            *error = MSTR::FromUTF8(failure.what());
        }
        return false;
    }
}
