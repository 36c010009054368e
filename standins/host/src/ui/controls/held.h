#pragma once

#include <memory>

namespace HostStandin {

struct ReleaseControl {
    void operator()(auto* control) const { control->Release(); }
};

/// Owns what one of the GetI... functions has answered.
template <class Control>
using Held = std::unique_ptr<Control, ReleaseControl>;

} // namespace HostStandin
