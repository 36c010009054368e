#pragma once

#include <host/triobject.h>

#include <memory>

namespace Tamrix {

/// An object that is no geometry, yet has a shape that getTriObject hands out: our light.
class IShapeMeshSource {
public:
    virtual Mesh copyShapeMesh(TimeValue t) = 0;

protected:
    ~IShapeMeshSource() = default;
};

/// Deletes a TriObject unless it is a node's own.
struct TriObjectDeleter {
    bool isOwned = false;

    void operator()(TriObject* const object) const {
        if (isOwned) {
            object->DeleteThis();
        }
    }
};

using TriObjectPtr = std::unique_ptr<TriObject, TriObjectDeleter>;

namespace Utils {

/// What the node evaluates to, as triangles. Empty for an object that has none.
TriObjectPtr getTriObject(INode* node, TimeValue t);

} // namespace Utils
} // namespace Tamrix
