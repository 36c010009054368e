#pragma once

// Scene files, and files of single objects such as material libraries. Failures are thrown as HostError.

#include <host/lifecycle.h>
#include <host/paramtype.h>

class IParamBlock2;
class ReferenceTarget;

namespace HostStandin {

/// A failure leaves an existing file as it was.
HOST_API void saveScene(const MCHAR* path);
/// A file that is missing, damaged or in need of an unknown class leaves the scene as it was. When an object then
/// fails to load itself, the scene is left empty.
HOST_API void loadScene(const MCHAR* path);

/// The objects with everything that they reference.
HOST_API std::vector<BYTE> saveObjects(const std::vector<ReferenceTarget*>& objects);
HOST_API void saveObjects(const std::vector<ReferenceTarget*>& objects, const MCHAR* path);
/// New objects, after their post-load callbacks. Nothing references them yet.
HOST_API std::vector<ReferenceTarget*> loadObjects(const std::vector<BYTE>& bytes);
HOST_API std::vector<ReferenceTarget*> loadObjects(const MCHAR* path);

/// Has the block saved as an older release would have saved it: with that version, and without the given parameters.
HOST_API void saveAsVersion(IParamBlock2& block, DWORD version, std::vector<ParamID> withoutParams = {});

} // namespace HostStandin
