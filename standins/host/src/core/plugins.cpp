#include "standins/host/src/core/lasting.h"
#include "standins/host/src/core/pathtext.h"
#include "standins/host/src/core/subsystems.h"

#include <host/gup.h>
#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/plugins.h>
#include <windows/modules.h>

#include <deque>
#include <ranges>

using namespace HostStandin;

namespace {

struct Plugin {
    DllDesc desc;
    int (*shutdown)();
    /// Those that chose to stay, in the order of their classes.
    std::vector<GUP*> utilities{};
};

std::deque<Plugin>& plugins() {
    return lasting<std::deque<Plugin>>();
}

[[noreturn]] void refuse(const MSTR& fileName, const MSTR& reason) {
    throw HostError(u"The plug-in \"" + fileName + u"\" " + reason + u".");
}

void shutDownPlugin(const Plugin& plugin) {
    for (GUP* const utility : std::views::reverse(plugin.utilities)) {
        utility->Stop();
        utility->DeleteThis();
    }
    if (plugin.shutdown) {
        plugin.shutdown();
    }
    for (int i = 0; i < plugin.desc.NumberOfClasses(); ++i) {
        ClassDirectory::GetInstance().RemoveClass(plugin.desc[i]);
    }
}

template <class Function>
void findExport(const HMODULE module, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(GetProcAddress(module, name));
}

} // namespace

ULONG Get3DSMAXVersion() {
    return VERSION_3DSMAX;
}

void HostStandin::addPlugin(const MCHAR* fileName, const PluginEntryPoints& entryPoints, const HINSTANCE module) {
    if (!entryPoints.description || !entryPoints.numberClasses || !entryPoints.classDesc || !entryPoints.version) {
        refuse(fileName, u"lacks one of LibDescription, LibNumberClasses, LibClassDesc and LibVersion");
    }
    if (HIWORD(entryPoints.version()) != HIWORD(VERSION_3DSMAX)) {
        refuse(fileName, u"was built for another release");
    }
    if (std::ranges::any_of(plugins(), [&](const Plugin& other) { return other.desc.GetFileName() == fileName; })) {
        refuse(fileName, u"is already loaded");
    }
    if (entryPoints.initialize && !entryPoints.initialize()) {
        refuse(fileName, u"failed to initialise");
    }

    std::vector<ClassDesc*> classes;
    ClassDesc* repeated = nullptr;
    for (int i = 0, count = entryPoints.numberClasses(); i < count && !repeated; ++i) {
        if (ClassDesc* desc = entryPoints.classDesc(i); desc && ClassDirectory::GetInstance().AddClass(desc)) {
            classes.push_back(desc);
        } else {
            repeated = desc;
        }
    }

    Plugin plugin{{fileName, entryPoints.description(), module, std::move(classes)}, entryPoints.shutdown};
    if (repeated) {
        shutDownPlugin(plugin);
        refuse(fileName, u"repeats the id of another class with \"" + MSTR(repeated->ClassName()) + u"\"");
    }
    Plugin& added = plugins().emplace_back(std::move(plugin));
    for (int i = 0; i < added.desc.NumberOfClasses(); ++i) {
        ClassDesc* const desc = added.desc[i];
        if (desc->SuperClassID() != GUP_CLASS_ID) {
            continue;
        }
        auto* const utility = static_cast<GUP*>(desc->Create(FALSE));
        if (utility->Start() == GUPRESULT_KEEP) {
            added.utilities.push_back(utility);
        } else {
            utility->DeleteThis();
        }
    }
}

void HostStandin::loadPlugin(const MCHAR* path) {
    // The module is never freed: objects and window classes of a plug-in may outlive its shut-down.
    const HMODULE module = LoadLibraryW(path);
    if (!module) {
        refuse(path, u"could not be loaded");
    }
    PluginEntryPoints entryPoints;
    findExport(module, "LibDescription", entryPoints.description);
    findExport(module, "LibNumberClasses", entryPoints.numberClasses);
    findExport(module, "LibClassDesc", entryPoints.classDesc);
    findExport(module, "LibVersion", entryPoints.version);
    findExport(module, "LibInitialize", entryPoints.initialize);
    findExport(module, "LibShutdown", entryPoints.shutdown);
    findExport(module, "CanAutoDefer", entryPoints.canAutoDefer);
    addPlugin(fileNameOf(path), entryPoints, module);
}

void HostStandin::shutDownPlugins() {
    for (; !plugins().empty(); plugins().pop_back()) {
        shutDownPlugin(plugins().back());
    }
}

DllDir& Interface::GetDllDir() {
    return lasting<DllDir>();
}

int DllDir::Count() const {
    return static_cast<int>(plugins().size());
}

const DllDesc& DllDir::operator[](const int i) const {
    return plugins().at(i).desc;
}
