#pragma once

#include <atomic>
#include <cstdint>

namespace Tamrix {

using AtomicInt = std::atomic<std::int32_t>;

} // namespace Tamrix
