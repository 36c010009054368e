#include <host/assettracking.h>

namespace {

bool isVisible = false;

} // namespace

void SetAssetTrackingVisible(const bool visible) {
    isVisible = visible;
}

bool IsAssetTrackingVisible() {
    return isVisible;
}
