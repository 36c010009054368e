#pragma once

// The host's dialog that lists the files of the scene. Only whether it is shown is recorded.

#include <host/api.h>

HOST_API void SetAssetTrackingVisible(bool visible);
HOST_API bool IsAssetTrackingVisible();
