#pragma once

#include <string_view>

namespace Tamrix::Detail {

/// Whether the parser would have more than `limit` elements open at once in this text, which need not be well-formed.
/// The parser recurses without a limit of its own, and texts also arrive over the network.
bool xmlNestsDeeperThan(std::string_view text, int limit);

} // namespace Tamrix::Detail
