#include "standins/windows/src/gui/handletable.h"
#include "standins/windows/src/kernel/immortal.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/desktoprecords.h>
#include <windows/errors.h>
#include <windows/paths.h>
#include <windows/shell.h>
#include <windows/window.h>

#include <map>
#include <unistd.h>

using namespace WindowsStandin;

struct ITEMIDLIST {
    std::u16string path;
};

namespace {

struct Records {
    std::mutex mutex;
    std::vector<ShellRecord> shell;
    std::map<HWND, TaskbarRecord> taskbar;
};

template <class Action>
auto withRecords(const Action& action) {
    const std::lock_guard lock(immortal<Records>().mutex);
    return action(immortal<Records>());
}

void record(const std::u16string_view verb, const std::u16string_view target) {
    withRecords([&](Records& records) { records.shell.push_back({std::u16string(verb), std::u16string(target)}); });
}

bool exists(const std::u16string_view path) {
    return !path.empty() && access(realPath(path).c_str(), F_OK) == 0;
}

bool isAddress(const std::u16string_view text) {
    return text.find(u"://") != text.npos || text.starts_with(u"mailto:") || text.starts_with(u"www.");
}

class TaskbarList final : public ITaskbarList3 {
public:
    HRESULT SetProgressState(const HWND window, const TBPFLAG state) override {
        return change(window, [&](TaskbarRecord& button) { button.state = state; });
    }

    HRESULT SetProgressValue(const HWND window, const ULONGLONG completed, const ULONGLONG total) override {
        return change(window, [&](TaskbarRecord& button) {
            button.completed = completed;
            button.total = total;
        });
    }

private:
    template <class Change>
    static HRESULT change(const HWND window, const Change& apply) {
        withRecords([&](Records& records) {
            apply(records.taskbar[window]);
            ++records.taskbar[window].calls;
        });
        return S_OK;
    }
};

using DroppedFiles = std::vector<std::u16string>;

} // namespace

HINSTANCE ShellExecuteW(HWND, const LPCWSTR verb, const LPCWSTR file, LPCWSTR, LPCWSTR, int) {
    constexpr UINT_PTR SUCCESS = 42;
    const std::u16string_view target = textOrEmpty(file);
    if (!isAddress(target) && !exists(target)) {
        return reinterpret_cast<HINSTANCE>(UINT_PTR{ERROR_FILE_NOT_FOUND});
    }
    record(verb ? verb : u"open", target);
    return reinterpret_cast<HINSTANCE>(SUCCESS);
}

ITEMIDLIST* ILCreateFromPathW(const LPCWSTR path) {
    return exists(textOrEmpty(path)) ? new ITEMIDLIST{path} : nullptr;
}

void ILFree(ITEMIDLIST* item) {
    delete item;
}

HRESULT SHOpenFolderAndSelectItems(const ITEMIDLIST* item, const UINT childCount, const ITEMIDLIST* const*, DWORD) {
    if (!item || childCount != 0) {
        return E_INVALIDARG;
    }
    record(u"select", item->path);
    return S_OK;
}

UINT DragQueryFileW(const HDROP drop, const UINT index, const LPWSTR buffer, const UINT capacity) {
    const auto files = HandleTable<DroppedFiles>::instance().find(drop);
    if (files && index == 0xFFFFFFFF) {
        return static_cast<UINT>(files->size());
    }
    if (!files || index >= files->size()) {
        return 0;
    }
    return buffer ? copyToBuffer((*files)[index], buffer, capacity) : static_cast<UINT>((*files)[index].size());
}

std::unique_ptr<ITaskbarList3> CreateTaskbarList() {
    return std::make_unique<TaskbarList>();
}

namespace WindowsStandin {

std::vector<ShellRecord> takeShellRecords() {
    return withRecords([](Records& records) { return std::exchange(records.shell, {}); });
}

TaskbarRecord taskbarOf(const HWND window) {
    return withRecords([window](Records& records) { return records.taskbar[window]; });
}

bool dropFiles(HWND window, const std::vector<std::u16string>& paths) {
    while (window && !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
        window = GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD ? GetParent(window) : nullptr;
    }
    if (window) {
        auto& drops = HandleTable<DroppedFiles>::instance();
        void* drop = drops.add(std::make_shared<DroppedFiles>(paths));
        SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
        drops.remove(drop);
    }
    return window != nullptr;
}

} // namespace WindowsStandin
