#pragma once

// This process as the master of a distributed render: the slaves that it finds on the network.

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"

#include <engine/api.h>

#include <utility>

namespace Tamrix {

/// A slave as a search finds it: its resolved name and its address.
using DrSlaveEntry = std::pair<String, String>;

class TAMRIXCORE_API IDrMaster : public Polymorphic {
public:
    /// Returns when the search of the network is over, with the slaves that run the application, in the order found.
    virtual void search(Stack<DrSlaveEntry>& found, const String& applicationId) = 0;
};

/// What answers a search: slave applications that announced themselves on this machine, which stands for the whole
/// network. An address announced again replaces its entry. Any thread.
TAMRIXCORE_API void announceDrSlave(const String& resolvedName, const String& address, const String& applicationId);
TAMRIXCORE_API void withdrawDrSlaves();

} // namespace Tamrix
