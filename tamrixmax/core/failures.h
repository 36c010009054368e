#pragma once

#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/reports.h"

#include <exception>

namespace Tamrix {

/// Runs a step of a render for a caller that cannot take an exception. Answers what the step answers, or false after
/// reporting what it has thrown.
template <typename TStep>
bool reportingFailure(const TStep& step) {
    try {
        return step();
    } catch (const std::exception& error) {
        reportError(DriverCode::RENDER_FAILED, u"The render failed: " + String::fromUtf8(error.what()));
    } catch (...) {
        reportError(DriverCode::RENDER_FAILED, u"The render failed with an unknown exception.");
    }
    return false;
}

} // namespace Tamrix
