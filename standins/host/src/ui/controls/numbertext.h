#pragma once

// Numbers as a spinner's field shows them: lengths in the display unit, and times in frames.

#include <host/paramdesc.h>

#include <optional>

namespace HostStandin {

bool isWhole(EditSpinnerType type);
bool isPositive(EditSpinnerType type);

MSTR formatNumber(double value, EditSpinnerType type);
/// Takes a decimal point or comma. Empty for a text that is no finite number.
std::optional<double> parseNumber(const MSTR& text, EditSpinnerType type);

} // namespace HostStandin
