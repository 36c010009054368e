#pragma once

#include <host/materialbrowser.h>

namespace Tamrix {

/// What the browser offers for the slots of our materials and maps: every class that does not rule out our renderer.
class FilterHolder final : public ISubMtlMap_BrowserFilter {
public:
    static FilterHolder& getInstance();

    bool Include(ClassDesc& candidate, int slot) override;
};

} // namespace Tamrix
