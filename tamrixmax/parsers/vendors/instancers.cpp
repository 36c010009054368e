// The copies that other makers' instancers place. All but one become records of their model nodes, which the node
// groups then share geometry between; the mesh instancer's copies carry meshes of their own.

#include "tamrixlib/utility/debugprint.h"
#include "tamrixlib/utility/scoped.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/nodeparser/meshgroups.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/geometry.h>
#include <engine/scene.h>
#include <host/interface.h>
#include <host/mesh.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/plugins.h>
#include <vendors/instancers.h>
#include <vendors/multiscatter.h>
#include <windows/modules.h>

#include <cwctype>

namespace Tamrix {
namespace {

namespace Forest = Vendors::Instancers::Forest;
namespace NodeInstancer = Vendors::Instancers::NodeInstancer;
namespace MeshInstancer = Vendors::Instancers::MeshInstancer;
namespace MultiScatter = Vendors::MultiScatter;

/// The copy's transform after each of the node's samples: the copy is placed in the node's space.
AnimatedType<AffineTm> placeInNode(const AnimatedType<AffineTm>& node, const Matrix3& copy) {
    const AffineTm relative = toAffineTm(copy);
    AnimatedType<AffineTm> placed = node;
    placed.value = node.value * relative;
    for (AffineTm& sample : placed.samples) {
        sample = sample * relative;
    }
    return placed;
}

Rgb wireColour(INode* node) {
    return toRgb(Color(node->GetWireColor()));
}

/// What the scatter plug-in's file exports, once found.
struct MultiScatterBridge {
    bool tried = false;
    bool available = false;
    void (*calculateScatterProxy)(TimeValue) = nullptr;
    int (*getScatterProxyCount)() = nullptr;
    MultiScatter::Proxy* (*getScatterProxy)() = nullptr;
    void (*freeScatterProxy)() = nullptr;
};

MultiScatterBridge& multiScatterBridge() {
    static MultiScatterBridge bridge;
    return bridge;
}

bool isMultiScatterFile(const MSTR& fileName) {
    const std::u16string_view wanted = MultiScatter::FILE_NAME;
    const std::u16string_view name(fileName.data(), std::size_t(fileName.Length()));
    return name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(), [](auto a, auto b) {
               return std::towlower(wint_t(a)) == std::towlower(wint_t(b));
           });
}

template <class Function>
bool bind(const HMODULE module, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(GetProcAddress(module, name));
    return function != nullptr;
}

} // namespace

bool loadMultiScatterBridge() {
    MultiScatterBridge& bridge = multiScatterBridge();
    if (bridge.tried) {
        return bridge.available;
    }
    bridge.tried = true;
    DllDir& plugins = GetCOREInterface()->GetDllDir();
    for (int i = 0; i < plugins.Count() && !bridge.available; ++i) {
        const DllDesc& plugin = plugins[i];
        if (!isMultiScatterFile(plugin.GetFileName())) {
            continue;
        }
        const HMODULE module = HMODULE(plugin.GetHandle());
        const auto& names = MultiScatter::ENTRY_POINTS;
        // Every one is looked up, so that none is left over from a file that lacks another.
        const bool all[] = {
            bind(module, names[0], bridge.calculateScatterProxy), bind(module, names[1], bridge.getScatterProxyCount),
            bind(module, names[2], bridge.getScatterProxy), bind(module, names[3], bridge.freeScatterProxy)};
        bridge.available = std::ranges::all_of(all, [](const bool found) { return found; });
    }
    return bridge.available;
}

void processForestPack(ParseContext& context, INode* const node, NodeRecords& records) {
    const Detail::FunctionElapsedTime timing("Function call: ", "Tamrix::SceneParser::processForestPack");
    ::Object* const object = node->GetObjectRef();
    auto* const forests = static_cast<Forest::IForestClass*>(
        GetInterface(GEOMOBJECT_CLASS_ID, Forest::CLASS_ID, Forest::STATIC_INTERFACE));
    auto* const forest = static_cast<Forest::IForestObject*>(object->GetInterface(Forest::OBJECT_INTERFACE));
    auto* const geometry = dynamic_cast<GeomObject*>(object);
    if (!forests || !forest || !geometry) {
        return;
    }
    const TimeValue t = context.getRenderParams().time;
    // Renderers ask for the forest's own render mesh before its copies, as the forest expects; it renders nothing.
    BOOL needDelete = FALSE;
    std::unique_ptr<Mesh, void (*)(Mesh*)> ownMeshHold(nullptr, [](Mesh* mesh) { mesh->DeleteThis(); });
    forests->BeginRenderers();
    forest->Prepare(t);
    const ScopeExit finish([&] { forest->Finish(t); });
    Mesh* const ownMesh = geometry->GetRenderMesh(t, node, context.getRenderParams().view, needDelete);
    ownMeshHold.reset(needDelete ? ownMesh : nullptr);

    int count = 0;
    Forest::Copy* const copies = forest->GetCopies(count);
    const ScopeExit release([&] { forest->Release(copies); });
    records.ensureCapacity(std::int64_t(records.size()) + std::max(count, 0));
    const AnimatedType<AffineTm> forestTm = context.sampleNodeTransform(node);
    for (int i = 0; copies && i < count; ++i) {
        const Forest::Copy& copy = copies[i];
        if (!copy.model) {
            continue;
        }
        records.push({.node = copy.model,
                      .index = context.nextRecordIndex(),
                      .transform = placeInNode(forestTm, copy.transform),
                      .colour = Rgb(copy.colour[0], copy.colour[1], copy.colour[2], 1.f),
                      .material = copy.material ? copy.material : copy.model->GetMtl(),
                      .sourceNode = node,
                      .instanceIndex = i,
                      .copyId = copy.id,
                      .generated = true});
    }
}

void processNodeInstancer(ParseContext& context, INode* const node, NodeRecords& records) {
    ::Object* const object = node->GetObjectRef();
    IParamBlock2* const block = object->GetParamBlockByID(0);
    auto* const instancer = static_cast<NodeInstancer::INodeInstancer*>(object->GetInterface(NodeInstancer::INTERFACE));
    if (!block || !instancer) {
        return;
    }
    const TimeValue t = context.getRenderParams().time;
    const int count = instancer->GetCount();
    INode* const model = block->GetINode(NodeInstancer::Param::MODEL, t);
    if (!model || count <= 0) {
        return;
    }
    INode* const reference = block->GetINode(NodeInstancer::Param::REFERENCE, 0);
    // Without a reference node the copies stand in the world.
    const AnimatedType<AffineTm> referenceTm = reference ? context.sampleNodeTransform(reference) : AffineTm();
    records.ensureCapacity(std::int64_t(records.size()) + count);
    for (int i = 0; i < count; ++i) {
        // The orientation applies first.
        const Matrix3 orientation = instancer->GetOrientation(i);
        const Matrix3 copy = orientation * instancer->GetPlacement(i);
        records.push({.node = model,
                      .index = context.nextRecordIndex(),
                      .transform = placeInNode(referenceTm, copy),
                      .colour = wireColour(model),
                      .material = model->GetMtl(),
                      .sourceNode = node,
                      .instanceIndex = i,
                      .copyId = 0,
                      .generated = true});
    }
}

void processMultiscatter(ParseContext& context, NodeRecords& records) {
    const Detail::FunctionElapsedTime timing("Function call: ", "Tamrix::SceneParser::processMultiscatter");
    if (!loadMultiScatterBridge()) {
        return;
    }
    const MultiScatterBridge& bridge = multiScatterBridge();
    bridge.calculateScatterProxy(context.getRenderParams().time);
    const ScopeExit release([&] { bridge.freeScatterProxy(); });
    const int count = bridge.getScatterProxyCount();
    const MultiScatter::Proxy* const proxies = bridge.getScatterProxy();
    records.ensureCapacity(std::int64_t(records.size()) + std::max(count, 0));
    for (int i = 0; proxies && i < count; ++i) {
        const MultiScatter::Proxy& proxy = proxies[i];
        if (!proxy.model) {
            continue;
        }
        records.push({.node = proxy.model,
                      .index = context.nextRecordIndex(),
                      .transform = toAffineTm(proxy.transform),
                      .colour = Rgb(proxy.colour[0], proxy.colour[1], proxy.colour[2], 1.f),
                      .material = proxy.model->GetMtl(),
                      .sourceNode = proxy.model,
                      .instanceIndex = proxy.index,
                      .copyId = 0,
                      .generated = true});
        context.getRegistry().multiscatterNodes.insert(Animatable::GetHandleByAnim(proxy.model));
    }
}

void processMeshInstancer(ParseContext& context, const NodeRecord& record) {
    // Resolved with the record, as the node's own would be.
    const MaterialBundle& bundle = *record.materials;
    auto* const instancer = static_cast<MeshInstancer::IMeshInstancer*>(
        record.node->GetObjectRef()->GetInterface(MeshInstancer::INTERFACE));
    if (!instancer) {
        return;
    }
    const TimeValue t = context.getRenderParams().time;
    int count = 0;
    MeshInstancer::Copy* copies = nullptr;
    {
        const SimpleLock::Guard guard(context.getMaxLock());
        instancer->Prepare(t);
        // The count itself is of no use here: asking for it begins what `EndMeshCount` ends.
        int meshes = 0;
        instancer->GetMeshCount(meshes);
        copies = instancer->GetCopies(count);
    }

    MeshGroups groups(context, t);
    {
        const ScopeExit release([&] {
            const SimpleLock::Guard guard(context.getMaxLock());
            instancer->ReleaseCopies();
            instancer->EndMeshCount();
            instancer->Finish(t);
        });
        for (int i = 0; copies && i < count; ++i) {
            const MeshInstancer::Copy& copy = copies[i];
            if (!copy.mesh) {
                continue;
            }
            if (IGeometryGroup* const group = groups.groupOf(copy.mesh, bundle.displacements)) {
                IInstance& instance = group->addInstance(placeInNode(record.transform, copy.transform), record.node,
                                                         ParseContext::makeInstanceData(record));
                for (const IMaterialSet& set : bundle.sets) {
                    instance.addMaterialSet(set);
                }
            }
        }
    }
    groups.registerWith(record.node);
    context.markGeneratedNode(record.node);
}

} // namespace Tamrix
