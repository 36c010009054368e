#pragma once

#include "tamrixlib/thread/locks.h"

#include <host/mesh.h>

#include <memory>

namespace Tamrix {

/// Gives a mesh back to the host. It takes the host lock for that, which must not be held then.
struct MeshDeleter {
    SimpleLock* maxLock = nullptr;

    void operator()(Mesh* mesh) const {
        const SimpleLock::Guard guard(*maxLock);
        mesh->DeleteThis();
    }
};

using OwnedMesh = std::unique_ptr<Mesh, MeshDeleter>;

/// An object's mesh at one time of the shutter interval.
struct GeometrySample {
    /// Particles have one in their first sample only.
    Mesh* mesh = nullptr;
    TimeValue time = 0;
    /// Holds the mesh when it is ours, to change and to delete.
    OwnedMesh owned = {};
};

} // namespace Tamrix
