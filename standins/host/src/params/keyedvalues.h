#pragma once

// Between the values of parameters and the floats of their controllers.

#include <host/control.h>
#include <host/paramdesc.h>

namespace HostStandin {

/// 0 for a type that cannot be keyed.
SClass_ID controllerClassFor(ParamType2 type);
/// Null for a type that cannot be keyed.
Control* newControllerFor(ParamType2 type);

void readController(Control& controller, ParamType2 type, TimeValue t, PB2Value& value, Interval& valid);
void writeController(Control& controller, ParamType2 type, TimeValue t, const PB2Value& value);

/// The nearest int; 0 for NaN.
int roundToInt(float number);

} // namespace HostStandin
