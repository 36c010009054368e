#include <windows/modules.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/debug.h>
#include <windows/paths.h>
#include <windows/text.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

// A module's handle is the dynamic linker's: what `dlopen` returns, which is also the module's link map.

using namespace WindowsStandin;
namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view SYSTEM_LIBRARIES[] = {u"kernel32", u"user32", u"gdi32", u"shell32", u"wininet"};

/// Set while `LoadLibraryW` loads on this thread: whether an initialiser has refused.
thread_local std::optional<bool> loadRefused;

fs::path executablePath() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored);
}

/// What is left of a file's name when all that differs between the platforms is taken away.
std::u16string bareName(const fs::path& file) {
    const std::string name = file.filename();
    const std::size_t suffix = name.find(".so.");
    const std::u16string stem = foldCase(toUtf16(suffix == name.npos ? file.stem().native() : name.substr(0, suffix)));
    return stem.starts_with(u"lib") ? stem.substr(3) : stem;
}

HMODULE moduleAt(const void* const address) {
    Dl_info symbol;
    void* linkMap = nullptr;
    return dladdr1(address, &symbol, &linkMap, RTLD_DL_LINKMAP) ? static_cast<HMODULE>(linkMap) : nullptr;
}

struct LoadedModule {
    /// The name by which the dynamic linker knows it; empty for the executable.
    std::string name;
    HMODULE handle;

    fs::path file() const { return name.empty() ? executablePath() : fs::absolute(name).lexically_normal(); }
    void addReference() const { dlopen(name.empty() ? nullptr : name.c_str(), RTLD_LAZY | RTLD_NOLOAD); }
};

/// The first image that `matches` (name as the dynamic linker has it, handle) holds, the executable first. The images
/// come in the order of the dynamic linker's list of link maps, which is also the list of handles; asking the linker
/// for each image's map instead would search every symbol table in the process. Only the match is copied out.
template <class Predicate>
std::optional<LoadedModule> findLoaded(const Predicate& matches) {
    struct Walk {
        const Predicate& matches;
        link_map* next = nullptr;
        std::optional<LoadedModule> found;
    };
    Walk walk{matches, nullptr, std::nullopt};
    if (void* const executable = dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD)) {
        link_map* first = nullptr;
        if (dlinfo(executable, RTLD_DI_LINKMAP, &first) == 0) {
            walk.next = first;
        }
        dlclose(executable);
    }
    // The list is read while the linker holds it still: no library comes or goes during the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* const image, std::size_t, void* const data) {
            Walk& walk = *static_cast<Walk*>(data);
            link_map* const map = walk.next;
            const std::string_view name = image->dlpi_name;
            const bool inStep = map && map->l_addr == image->dlpi_addr && map->l_name && name == map->l_name;
            walk.next = inStep ? map->l_next : nullptr;
            const HMODULE handle = inStep ? static_cast<HMODULE>(static_cast<void*>(map)) : moduleAt(image->dlpi_phdr);
            if (!walk.matches(name, handle)) {
                return 0;
            }
            walk.found = LoadedModule{std::string(name), handle};
            return 1;
        },
        &walk);
    return walk.found;
}

std::optional<LoadedModule> findByHandle(const HMODULE handle) {
    return findLoaded([&](std::string_view, const HMODULE module) { return handle && module == handle; });
}

HMODULE handleByName(const LPCWSTR name) {
    if (!name) {
        static const HMODULE executable = findLoaded([](std::string_view, HMODULE) { return true; })->handle;
        return executable;
    }
    const std::u16string wanted = bareName(realPath(name));
    if (std::ranges::count(SYSTEM_LIBRARIES, wanted) != 0) {
        return moduleAt(SYSTEM_LIBRARIES);
    }
    const auto found = findLoaded([&](const std::string_view file, const HMODULE module) {
        return bareName(LoadedModule{std::string(file), module}.file()) == wanted;
    });
    return found ? found->handle : nullptr;
}

/// The file as it is named, or else the shared library of the same bare name in its folder.
fs::path findLibraryFile(const fs::path& named) {
    std::error_code error;
    if (fs::is_regular_file(named, error)) {
        return named;
    }
    for (fs::directory_iterator entry(named.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".so" && bareName(entry->path()) == bareName(named)) {
            return entry->path();
        }
    }
    return {};
}

} // namespace

ModuleInitializer::ModuleInitializer(bool (*const initialize)()) {
    if (initialize()) {
        return;
    }
    if (!loadRefused.has_value()) {
        std::_Exit(EXIT_FAILURE);
    }
    loadRefused = true;
}

HMODULE LoadLibraryW(const LPCWSTR name) {
    fs::path named = realPath(textOrEmpty(name));
    if (named.empty()) {
        return fail<HMODULE>(ERROR_INVALID_PARAMETER);
    }
    if (!named.has_parent_path()) {
        if (HMODULE loaded = nullptr; GetModuleHandleExW(0, name, &loaded)) {
            return loaded;
        }
        named = executablePath().parent_path() / named;
    }
    const fs::path file = findLibraryFile(fs::absolute(named));
    if (file.empty()) {
        return fail<HMODULE>(ERROR_MOD_NOT_FOUND);
    }
    const std::optional<bool> outerLoad = std::exchange(loadRefused, false);
    void* const module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const bool refused = *std::exchange(loadRefused, outerLoad);
    if (!module) {
        OutputDebugStringW((toUtf16(dlerror()) + u'\n').c_str());
        return fail<HMODULE>(ERROR_MOD_NOT_FOUND);
    }
    if (refused) {
        dlclose(module);
        return fail<HMODULE>(ERROR_DLL_INIT_FAILED);
    }
    return static_cast<HMODULE>(module);
}

HMODULE LoadLibraryA(const char* const name) {
    return LoadLibraryW(toUtf16(name ? name : "").c_str());
}

BOOL FreeLibrary(const HMODULE module) {
    return findByHandle(module) && dlclose(module) == 0 ? TRUE : fail(ERROR_INVALID_HANDLE);
}

FARPROC GetProcAddress(const HMODULE module, const char* const name) {
    const std::optional<LoadedModule> loaded = findByHandle(module);
    if (!loaded) {
        return fail<FARPROC>(ERROR_INVALID_HANDLE);
    }
    std::string plain = name;
    if (plain.starts_with('?')) {
        plain = plain.substr(1, plain.find('@') - 1);
    }
    // A module that came in as a dependency can be searched only once it has been opened.
    loaded->addReference();
    void* const address = dlsym(module, plain.c_str());
    dlclose(module);
    // The dynamic linker also searches the module's dependencies, which the platform does not.
    return address && moduleAt(address) == module ? address : fail<FARPROC>(ERROR_PROC_NOT_FOUND);
}

HMODULE GetModuleHandleW(const LPCWSTR name) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, name, &module);
    return module;
}

BOOL GetModuleHandleExW(const DWORD flags, const LPCWSTR nameOrAddress, HMODULE* const module) {
    *module = flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS ? moduleAt(nameOrAddress) : handleByName(nameOrAddress);
    if (!*module) {
        return fail(ERROR_MOD_NOT_FOUND);
    }
    if (!(flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT)) {
        if (const std::optional<LoadedModule> loaded = findByHandle(*module)) {
            loaded->addReference();
        }
    }
    return TRUE;
}

DWORD GetModuleFileNameW(const HMODULE module, const LPWSTR buffer, const DWORD size) {
    const std::optional<LoadedModule> loaded = findByHandle(module ? module : handleByName(nullptr));
    if (!loaded) {
        return fail<DWORD>(ERROR_MOD_NOT_FOUND);
    }
    const std::u16string path = nativePath(loaded->file().native());
    const DWORD length = copyToBuffer(path, buffer, size);
    return length == path.size() ? length : fail(ERROR_INSUFFICIENT_BUFFER, size);
}
