#pragma once

#include "standins/vendors/src/blockobject.h"

#include <host/math.h>
#include <host/mesh.h>

#include <mutex>
#include <string>
#include <vector>

namespace Vendors {

/// Copy i of a row along X, `spacing` apart.
inline Matrix3 placeInRow(const int i, const float spacing) {
    Matrix3 tm;
    tm.SetTrans(Point3(float(i) * spacing, 0.f, 0.f));
    return tm;
}

/// Has nothing of its own to render: all that shows are its copies.
template <typename TSelf>
class InstancerObject : public BlockGeomObject<TSelf> {
public:
    using BlockGeomObject<TSelf>::BlockGeomObject;

    Mesh* GetRenderMesh(TimeValue, INode*, View&, BOOL& needDelete) override {
        needDelete = TRUE;
        return new Mesh();
    }
};

/// Enters a call in a log that tests read back; renderers may call from several threads.
inline void noteCall(std::vector<std::string>& log, const char* call) {
    static std::mutex logMutex;
    const std::lock_guard lock(logMutex);
    log.emplace_back(call);
}

} // namespace Vendors
