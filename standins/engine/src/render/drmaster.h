#pragma once

#include "tamrixlib/containers/sharedptr.h"

#include <engine/drmaster.h>
#include <engine/logger.h>

namespace Tamrix::Abstract {
class Settings;
}

namespace Tamrix::Engine {

/// Finds the slaves that answer on this machine. It has no network side: a render never hands work to them, and says
/// so in the log with what it was asked for.
class DrMaster final : public IDrMaster {
public:
    explicit DrMaster(SharedPtr<Abstract::Logger> logger) : logger(std::move(logger)) {}

    void search(Stack<DrSlaveEntry>& found, const String& applicationId) override;

    /// Logs the slaves and the settings of a distributed render, when it is one.
    void describeJob(const Abstract::Settings& settings) const;

private:
    SharedPtr<Abstract::Logger> logger;
};

} // namespace Tamrix::Engine
