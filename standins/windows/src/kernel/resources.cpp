#include <windows/resources.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/immortal.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/modules.h>
#include <windows/text.h>

#include <mutex>
#include <vector>

using namespace WindowsStandin;

namespace {

struct ResourceList {
    struct Entry {
        HMODULE module;
        HRSRC resource;
    };

    std::mutex mutex;
    std::vector<Entry> entries;
};

bool isSameName(const LPCWSTR first, const LPCWSTR second) {
    return IS_INTRESOURCE(first) || IS_INTRESOURCE(second) ? first == second : equalIgnoringCase(first, second);
}

std::vector<HRSRC> resourcesOfType(const HMODULE module, const LPCWSTR type) {
    const HMODULE owner = module ? module : GetModuleHandleW(nullptr);
    ResourceList& list = immortal<ResourceList>();
    const std::lock_guard lock(list.mutex);
    std::vector<HRSRC> found;
    for (const ResourceList::Entry& entry : list.entries) {
        if (entry.module == owner && isSameName(entry.resource->type, type)) {
            found.push_back(entry.resource);
        }
    }
    return found;
}

} // namespace

ModuleResource::ModuleResource(const LPCWSTR type, const LPCWSTR name, const void* const data, const DWORD size)
    : type(type), name(name), data(data), size(size) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(this), &module);
    ResourceList& list = immortal<ResourceList>();
    const std::lock_guard lock(list.mutex);
    list.entries.push_back({module, this});
}

ModuleResource::~ModuleResource() {
    ResourceList& list = immortal<ResourceList>();
    const std::lock_guard lock(list.mutex);
    std::erase_if(list.entries, [this](const ResourceList::Entry& entry) { return entry.resource == this; });
}

StringTable::StringTable(const std::span<const StringResource> rows)
    : resource(RT_STRING, nullptr, rows.data(), static_cast<DWORD>(rows.size_bytes())) {}

HRSRC FindResourceW(const HMODULE module, const LPCWSTR name, const LPCWSTR type) {
    for (const HRSRC resource : resourcesOfType(module, type)) {
        if (isSameName(resource->name, name)) {
            return resource;
        }
    }
    return fail<HRSRC>(ERROR_RESOURCE_NAME_NOT_FOUND);
}

HGLOBAL LoadResource(HMODULE /*module*/, const HRSRC resource) {
    return resource ? const_cast<void*>(resource->data) : fail<HGLOBAL>(ERROR_INVALID_HANDLE);
}

LPVOID LockResource(const HGLOBAL loaded) {
    return loaded;
}

DWORD SizeofResource(HMODULE /*module*/, const HRSRC resource) {
    return resource ? resource->size : fail<DWORD>(ERROR_INVALID_HANDLE);
}

int LoadStringW(const HINSTANCE module, const UINT id, const LPWSTR buffer, const int size) {
    for (const HRSRC table : resourcesOfType(module, RT_STRING)) {
        const std::span rows(static_cast<const StringResource*>(table->data), table->size / sizeof(StringResource));
        for (const StringResource& row : rows) {
            if (row.id == id) {
                return copyToBuffer(row.text, buffer, size);
            }
        }
    }
    return fail(ERROR_RESOURCE_NAME_NOT_FOUND, copyToBuffer(u"", buffer, size));
}
