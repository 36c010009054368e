#pragma once

#include <engine/meshfile.h>

namespace Tamrix::Io {

AutoPtr<Abstract::MeshFile> openTgeoFile(const Path& path, const SharedPtr<VirtualFileSystem>& vfs);
AutoPtr<Abstract::MeshFile> openObjFile(const Path& path, const SharedPtr<VirtualFileSystem>& vfs);

/// The text that names a file in messages.
String quoted(const Path& path);

} // namespace Tamrix::Io
