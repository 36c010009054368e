#include <windows/debug.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/immortal.h"
#include "standins/windows/src/machine/procfile.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/kernelrecords.h>
#include <windows/text.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

using namespace WindowsStandin;

namespace {

constexpr std::size_t MOST_TEXTS_KEPT = 1000;

struct DebugOutput {
    std::mutex mutex;
    std::deque<std::u16string> texts;
};

std::string demangled(const char* const name) {
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, nullptr),
                                                               std::free);
    return readable ? readable.get() : name;
}

} // namespace

void OutputDebugStringW(const LPCWSTR text) {
    DebugOutput& output = immortal<DebugOutput>();
    const std::lock_guard lock(output.mutex);
    std::fputs(toUtf8(textOrEmpty(text)).c_str(), stderr);
    output.texts.emplace_back(textOrEmpty(text));
    if (output.texts.size() > MOST_TEXTS_KEPT) {
        output.texts.pop_front();
    }
}

std::vector<std::u16string> WindowsStandin::takeDebugOutput() {
    DebugOutput& output = immortal<DebugOutput>();
    const std::lock_guard lock(output.mutex);
    std::vector<std::u16string> texts(output.texts.begin(), output.texts.end());
    output.texts.clear();
    return texts;
}

BOOL IsDebuggerPresent() {
    return ProcFile("/proc/self/status").number("TracerPid") != 0;
}

void DebugBreak() {
    std::raise(SIGTRAP);
}

void RaiseException(const DWORD code, DWORD /*flags*/, DWORD /*argumentCount*/, const ULONG_PTR* /*arguments*/) {
    if (code == EXCEPTION_ACCESS_VIOLATION) {
        std::raise(SIGSEGV);
    }
    std::abort();
}

WORD RtlCaptureStackBackTrace(const DWORD framesToSkip, const DWORD framesToCapture, void** const frames,
                              DWORD* /*hash*/) {
    // The unwinder begins with this function, and under a sanitizer with one more of its own.
    constexpr DWORD MOST_OWN_FRAMES = 2;
    std::vector<void*> stack(MOST_OWN_FRAMES + framesToSkip + framesToCapture);
    stack.resize(backtrace(stack.data(), static_cast<int>(stack.size())));

    std::size_t next = 0;
    while (next < stack.size() && stack[next] != __builtin_return_address(0)) {
        ++next;
    }
    WORD count = 0;
    for (next += framesToSkip; next < stack.size() && count < framesToCapture; ++next) {
        frames[count++] = stack[next];
    }
    return count;
}

BOOL SymInitialize(const HANDLE process, const char* /*searchPath*/, BOOL /*loadAllModules*/) {
    return process == GetCurrentProcess() ? TRUE : fail(ERROR_INVALID_HANDLE);
}

BOOL SymFromAddr(const HANDLE process, const DWORD64 address, DWORD64* const displacement, SYMBOL_INFO* const symbol) {
    Dl_info found{};
    if (process != GetCurrentProcess() || !dladdr(reinterpret_cast<void*>(address), &found) || !found.dli_sname) {
        return fail(ERROR_INVALID_ADDRESS);
    }
    symbol->Address = reinterpret_cast<DWORD64>(found.dli_saddr);
    symbol->NameLen = static_cast<ULONG>(demangled(found.dli_sname).copy(symbol->Name, sizeof(symbol->Name) - 1));
    symbol->Name[symbol->NameLen] = 0;
    if (displacement) {
        *displacement = address - symbol->Address;
    }
    return TRUE;
}
