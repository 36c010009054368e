#pragma once

#include <host/bitmapio.h>

namespace HostStandin {

using Format = std::unique_ptr<BitmapIO>;

/// A new object for each format: those of the plug-ins, then the host's own.
std::vector<Format> allFormats();
/// The formats that OpenImageIO serves.
std::vector<Format> builtInFormats();

/// Whether the format writes a file under another name and renames it when it is whole, so that no backup is needed.
bool commitsWholeFiles(const BitmapIO& format);

/// The format that the device of `info` names, or else one with its extension and `capability`. Null without one.
Format findFormat(const BitmapInfo& info, int capability);

} // namespace HostStandin
