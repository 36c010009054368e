#pragma once

// What distributed rendering has to know about the host's asset files.

#include "tamrixlib/io/path.h"

#include <host/assets.h>

namespace Tamrix::MaxAssetHandler {

/// As master and slave exchange it: in lower case and without braces.
String getAssetId(const MaxSDK::AssetManagement::AssetUser& asset);

/// A file that lists the images of a sequence.
bool isImageList(const MaxSDK::AssetManagement::AssetUser& asset);

bool isFumeFxStat(const MaxSDK::AssetManagement::AssetUser& asset);
/// The statistics file of one frame, which lies beside the cache.
Io::Path getFumeFxStatPath(const Io::Path& cache, int frame);

} // namespace Tamrix::MaxAssetHandler
