#pragma once

#include <host/subsystem.h>

namespace HostStandin {

/// In the order in which they start.
const std::vector<Subsystem*>& subsystems();

/// Replaces the scene with an empty one, without any notification.
void makeEmptyScene();

/// Empty for a scene without a file.
void setSceneFilePath(const MSTR& path);

/// Last first; their classes leave the directory.
void shutDownPlugins();

} // namespace HostStandin
