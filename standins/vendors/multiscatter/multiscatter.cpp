#include <vendors/multiscatter.h>

#include "standins/vendors/src/instancerobject.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/mesh.h>
#include <host/node.h>
#include <host/plugins.h>
#include <windows/modules.h>

#include <algorithm>

namespace Vendors::MultiScatter {
namespace {

void note(const char* call) {
    noteCall(calls(), call);
}

const std::vector<ParamRow> ROWS = {
    intParam(Param::COUNT, u"count", 3),
    floatParam(Param::SPACING, u"spacing", 10.f),
    nodeParam(Param::MODEL, u"model"),
};

/// The renderer reads its copies through the exports.
class ScatterObject final : public InstancerObject<ScatterObject> {
public:
    using InstancerObject::InstancerObject;

    void addProxies(INode& node, const TimeValue t, std::vector<Proxy>& proxies) const {
        const Matrix3 nodeTm = node.GetObjectTM(t);
        const Color wire(node.GetWireColor());
        const int n = std::max(block()->GetInt(Param::COUNT, t), 0);
        for (int i = 0; i < n; ++i) {
            Proxy& proxy = proxies.emplace_back();
            proxy.transform = placeInRow(i, block()->GetFloat(Param::SPACING, t)) * nodeTm;
            proxy.model = block()->GetINode(Param::MODEL, t);
            proxy.index = i;
            proxy.colour[0] = wire.r;
            proxy.colour[1] = wire.g;
            proxy.colour[2] = wire.b;
        }
    }
};

ClassDesc2& scatterDesc() {
    static BlockObjectDesc<ScatterObject> desc(u"MultiScatter", CLASS_ID, u"Scatter", PARAM_BLOCK_ID, ROWS);
    return desc;
}

/// The copies of the last calculation, until they are freed.
std::vector<Proxy>& proxies() {
    static std::vector<Proxy> calculated;
    return calculated;
}

void collect(INode& parent, const TimeValue t, std::vector<Proxy>& found) {
    for (int i = 0; i < parent.NumberOfChildren(); ++i) {
        INode& child = *parent.GetChildNode(i);
        if (auto* const scatter = dynamic_cast<ScatterObject*>(child.GetObjectRef())) {
            scatter->addProxies(child, t, found);
        }
        collect(child, t, found);
    }
}

const MCHAR* libDescription() {
    return u"MultiScatter";
}
int libNumberClasses() {
    return 1;
}
ClassDesc* libClassDesc(const int i) {
    return i == 0 ? &scatterDesc() : nullptr;
}
ULONG libVersion() {
    return VERSION_3DSMAX;
}

bool isLoaded() {
    DllDir& loaded = GetCOREInterface()->GetDllDir();
    for (int i = 0; i < loaded.Count(); ++i) {
        if (loaded[i].GetFileName() == FILE_NAME) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string>& calls() {
    static std::vector<std::string> made;
    return made;
}

void install() {
    if (isLoaded()) {
        return;
    }
    note("plugin.load");
    HostStandin::addPlugin(FILE_NAME, {libDescription, libNumberClasses, libClassDesc, libVersion},
                           GetModuleHandleW(FILE_NAME));
}

} // namespace Vendors::MultiScatter

using namespace Vendors::MultiScatter;

extern "C" MULTISCATTER_API void calculateScatterProxy(const TimeValue t) {
    note("calculateScatterProxy");
    proxies().clear();
    collect(*GetCOREInterface()->GetRootNode(), t, proxies());
}

extern "C" MULTISCATTER_API int getScatterProxyCount() {
    note("getScatterProxyCount");
    return int(proxies().size());
}

extern "C" MULTISCATTER_API Proxy* getScatterProxy() {
    note("getScatterProxy");
    return proxies().data();
}

extern "C" MULTISCATTER_API void freeScatterProxy() {
    note("freeScatterProxy");
    proxies().clear();
}

extern "C" MULTISCATTER_API void InstallMultiScatter() {
    install();
}
