#include "tamrixmaxutils/framework/texmaptemplate.h"

#include "tamrixmaxshared/walks.h"

namespace Tamrix {

namespace {

/// Takes a flag for as long as it lives, unless somebody else holds it.
class RecursionGuard {
public:
    explicit RecursionGuard(std::atomic<bool>& taken) : taken(taken), outermost(!taken.exchange(true)) {}
    RecursionGuard(const RecursionGuard&) = delete;
    ~RecursionGuard() {
        if (outermost) {
            taken = false;
        }
    }

    bool isOutermost() const { return outermost; }

private:
    std::atomic<bool>& taken;
    const bool outermost;
};

} // namespace

void Detail::loadMapFilesOfTree(Texmap& root, const TimeValue t, std::atomic<bool>& walking) {
    if (const RecursionGuard guard(walking); guard.isOutermost()) {
        Utils::forEachTexmap(&root, [t](Texmap* const map) { return map->LoadMapFiles(t) != 0; });
    }
}

} // namespace Tamrix
