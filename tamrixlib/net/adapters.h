#pragma once

#include "tamrixlib/utility/expected.h"
#include "tamrixlib/utility/flags.h"

namespace Tamrix {

/// A listing needs at least one kind of address and one kind of adapter.
enum class AdapterFlag { IPV4 = 1, IPV6 = 2, ONLY_UP = 4, ETHERNET = 8, WIRELESS = 16 };

struct AdapterInfo {
    String name;
    String friendlyName;
    /// The unicast addresses, in the system's order.
    Stack<String> addresses;
};

TAMRIXLIB_API Expected<Stack<AdapterInfo>> getNetworkAdapters(Flags<AdapterFlag> flags);

} // namespace Tamrix
