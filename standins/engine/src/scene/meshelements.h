#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/stack.h"

#include <engine/primitives.h>

#include <atomic>
#include <mutex>

namespace Tamrix::Engine {

/// The pieces of a mesh that share no vertex. They are found when the first thread asks, as few renders ever do.
class MeshElements {
public:
    /// The first triangle of the piece that `triangle` belongs to. Between renders, triangles may have been added.
    int find(ArrayView<const TriangleData> triangles, int triangle);

private:
    std::mutex mutex;
    std::atomic<std::int64_t> labelledCount = 0;
    Stack<int> firstTriangles;
};

} // namespace Tamrix::Engine
