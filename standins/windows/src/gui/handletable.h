#pragma once

#include "standins/windows/src/kernel/immortal.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace WindowsStandin {

/// A value that no handle of any table has had, so that a stale or mistaken handle finds nothing.
inline void* newHandleValue() {
    static std::atomic<std::uintptr_t> next = 0x40000000;
    return reinterpret_cast<void*>(next += 16);
}

/// The objects of one kind that are handed out as opaque handles. Any thread.
template <class Object>
class HandleTable {
public:
    static HandleTable& instance() { return immortal<HandleTable>(); }

    template <class Handle = void*>
    Handle add(std::shared_ptr<Object> object) {
        void* handle = newHandleValue();
        const std::lock_guard lock(mutex);
        objects.emplace(handle, std::move(object));
        return static_cast<Handle>(handle);
    }

    std::shared_ptr<Object> find(const void* handle) const {
        const std::lock_guard lock(mutex);
        const auto found = objects.find(handle);
        return found == objects.end() ? nullptr : found->second;
    }

    bool remove(const void* handle) {
        const std::lock_guard lock(mutex);
        return objects.erase(handle) > 0;
    }

private:
    mutable std::mutex mutex;
    std::unordered_map<const void*, std::shared_ptr<Object>> objects;
};

} // namespace WindowsStandin
