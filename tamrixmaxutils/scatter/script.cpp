#include "script.h"

#include "tamrixmaxshared/contract/scatter.h"

namespace Tamrix {

namespace {

ScatterFpInterfaceDesc* made = nullptr;

/// Each description is the function's own name.
std::vector<FPFunctionDef> scatterFunctions() {
    return {
        {0,
         u"update",
         u"update",
         TYPE_INT,
         {{u"timeInterval", TYPE_INTERVAL, u"timeInterval"}, {u"referenceTime", TYPE_INT, u"referenceTime"}}},
        {1, u"clear", u"clear", TYPE_BOOL, {}},
        {2, u"getModelCount", u"getModelCount", TYPE_INT, {}},
        {3, u"getModelNode", u"getModelNode", TYPE_INODE, {{u"index", TYPE_INT, u"index"}}},
        {4, u"getInstanceCount", u"getInstanceCount", TYPE_INT, {}},
        {5, u"convertInstancesToGeometry", u"convertInstancesToGeometry", TYPE_INT, {{u"time", TYPE_INT, u"time"}}},
    };
}

} // namespace

ScatterFpInterfaceDesc::ScatterFpInterfaceDesc(ClassDesc* const owner)
    : FPInterfaceDesc(SCATTER_FP_INTERFACE_ID, u"ScatterFpInterface", u"Tamrix Scatter function publishing", owner,
                      FP_MIXIN, scatterFunctions()) {
    made = this;
}

ScatterFpInterfaceDesc::~ScatterFpInterfaceDesc() {
    if (made == this) {
        made = nullptr;
    }
}

ScatterFpInterfaceDesc* ScatterFpInterfaceDesc::instance() {
    return made;
}

} // namespace Tamrix
