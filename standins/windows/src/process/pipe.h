#pragma once

#include "standins/windows/src/kernel/object.h"

#include <atomic>
#include <unistd.h>

namespace WindowsStandin {

struct PipeEnd : KernelObject {
    const int descriptor;
    std::atomic<bool> inheritable;

    PipeEnd(const int descriptor, const bool inheritable) : descriptor(descriptor), inheritable(inheritable) {}
    ~PipeEnd() override { close(descriptor); }
};

} // namespace WindowsStandin
