#pragma once

#include "standins/host/src/script/value.h"

namespace HostStandin::Script {

/// Arithmetic and comparisons. Throws Error for operands that the operator does not take.
Value applyOperator(const std::string& operation, const Value& left, const Value& right);

} // namespace HostStandin::Script
