// Which records can be translated side by side, and the loop that does it.

#include "tamrixlib/common/exception.h"
#include "tamrixlib/thread/parallelfor.h"
#include "tamrixlib/utility/castcache.h"
#include "tamrixlib/utility/scoped.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/nodeparser/objectclasses.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/contract/fractal.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/contract/sun.h"
#include "tamrixmaxshared/contract/volumegrid.h"
#include "tamrixmaxshared/contract/vrwarp.h"
#include "tamrixmaxshared/objectstack.h"

#include <engine/core.h>
#include <engine/statistics.h>
#include <host/constraints.h>
#include <host/node.h>
#include <host/particleflow.h>

#include <array>
#include <bit>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

namespace Tamrix {
namespace {

using NodeRecord = SceneParser::NodeRecord;

/// How long the main thread sleeps before it looks whether the host is due for its messages.
constexpr int WAIT_SLICE_MS = 10;

/// Controllers without an interface for the node that they follow, and the reference that holds it.
const std::map<Class_ID, int> FOLLOWED_REFERENCES = {{{0xe8334011, 0xaeb330c8}, 2}, {{0x00002021, 0}, 0}};

// These objects and modifiers read other nodes or the state of the whole scene, which is safe on the main thread only.

constexpr Class_ID SERIAL_OBJECTS[] = {
    PF_SOURCE_CLASS_ID,       PF_EVENT_CLASS_ID,        ObjectClass::MESH_INSTANCER,
    ObjectClass::FOREST_PACK, TAMRIX_LIGHT_CLASS_ID,    SUN_CLASS_ID,
    FRACTAL_CLASS_ID,         VR_WARP_CLASS_ID,         VOLUME_GRID_CLASS_ID,
    XREFOBJ_CLASS_ID,         {0x7971de21, 0x8d2b8d2e}, {0x6cb0b38d, 0x575b97a9},
    {0x3063b8ce, 0x6a37e642}, {0x4d37329b, 0x54e32f22},
};

constexpr Class_ID SERIAL_MODIFIERS[] = {
    {0x00053446, 0x00007145}, {0x2d11a7aa, 0x0cb37418}, {0x000110b4, 0x00007f9e}, {0x10e36629, 0x0e54570e},
    {0x0095c723, 0x00015666}, {0x17bb6854, 0xa5cba2a3}, {0x5191aade, 0x4ae372e8}, {0x3f0d7d07, 0x55b2fefd},
    {0x1a0d2543, 0x2fafc8b6}, {0x5f41e553, 0x5469622b}, {0x5f41e553, 0x5469622d}, {0x744f06b7, 0x05f22a61},
    {0x08d69a9a, 0x1c3bcf66},
};

bool needsMainThread(INode* node, const TimeValue t) {
    ::Object* base = Utils::getBaseObject(node, t);
    return !base || base->SuperClassID() == LIGHT_CLASS_ID || ArrayView(SERIAL_OBJECTS).contains(base->ClassID()) ||
           Utils::hasModifierOf(node, SERIAL_MODIFIERS);
}

template <typename TConstraint>
void addTargetsOf(TConstraint& constraint, std::set<INode*>& targets) {
    for (int i = 0; i < constraint.GetNumTargets(); ++i) {
        targets.insert(constraint.GetNode(i));
    }
}

struct RequestListOrder {
    bool operator()(const Stack<MaterialRequest>& a, const Stack<MaterialRequest>& b) const {
        return std::ranges::lexicographical_compare(a, b, MaterialRequestOrder());
    }
};

const void* firstKeyOf(const Stack<MaterialRequest>& requests) {
    return requests.isEmpty() ? nullptr : requests.front().keyObject;
}

/// Resolves the materials of records. The many copies that look alike get one bundle between them, which the list of
/// bundles keeps, so that a record need not hold a share of its own.
class BundleResolver {
public:
    BundleResolver(SceneParser& parser, Stack<SharedPtr<MaterialBundle>>& kept) : parser(parser), kept(kept) {}

    const MaterialBundle* operator()(const NodeRecord& record) {
        if (!record.generated) {
            // A run of nodes of one object and material mostly asks alike, as the flags that the nodes add are mostly
            // the same: that is told from those alone.
            if (previous && parser.asksAsBefore(record, latestChoice, latestSource)) {
                return previous.get();
            }
            // Equal requests have equal conversions, so nodes that ask alike can share one bundle and its lists. Only
            // the requests are needed to tell. Emptied, not freed: most nodes need as many slots as the one before.
            requests.truncate(0);
            parser.resolveMaterialRequests(record, requests, latestChoice, latestSource);
            // Nodes mostly ask as the one before did, or else as the latest one with the same first material did.
            const auto asks = [&](const SharedPtr<MaterialBundle>& bundle) {
                return bundle && std::is_eq(compareRequests(requests, bundle->requests));
            };
            if (asks(previous)) {
                return previous.get();
            }
            SharedPtr<MaterialBundle>& latestOfKey = latestOfFirstKey[firstKeyOf(requests)];
            if (!asks(latestOfKey)) {
                SharedPtr<MaterialBundle>& bundle = bundlesOfRequests[requests];
                if (!bundle) {
                    // Requests not seen before are converted here, on the calling thread, before any worker starts.
                    bundle = resolve(record);
                }
                latestOfKey = bundle;
            }
            previous = latestOfKey;
            return previous.get();
        }
        const auto colour = std::bit_cast<std::array<std::uint32_t, 4>>(record.colour);
        SharedPtr<MaterialBundle>& bundle = bundlesOfCopies[{record.node, record.material, colour}];
        if (!bundle) {
            bundle = resolve(record);
        }
        return bundle.get();
    }

private:
    SharedPtr<MaterialBundle> resolve(const NodeRecord& record) {
        auto bundle = makeShared<MaterialBundle>();
        parser.resolveNodeMaterials(record, *bundle);
        kept.push(bundle);
        return bundle;
    }

    SceneParser& parser;
    Stack<SharedPtr<MaterialBundle>>& kept;
    /// What the latest node's materials resolved to, and what its requests were made of.
    SceneParser::SlotChoice latestChoice;
    SceneParser::RequestSource latestSource;
    std::map<std::tuple<INode*, ::Mtl*, std::array<std::uint32_t, 4>>, SharedPtr<MaterialBundle>> bundlesOfCopies;
    std::map<Stack<MaterialRequest>, SharedPtr<MaterialBundle>, RequestListOrder> bundlesOfRequests;
    Stack<MaterialRequest> requests;
    /// That of the latest node that was not generated, and the latest for each material in the first slot.
    SharedPtr<MaterialBundle> previous;
    std::unordered_map<const void*, SharedPtr<MaterialBundle>> latestOfFirstKey;
};

/// Whether the records of an object go to the main thread, and else to which group. It depends on the object and the
/// modifiers above it, which the nodes that share them, as their object with its space warps, share too; so it is
/// settled once for each, and at once for a run of nodes of the same object.
class Placements {
public:
    struct Placement {
        bool needsMainThread = false;
        /// In the workload's groups; none until a record joins one.
        int group = -1;
    };

    explicit Placements(const TimeValue t) : time(t) {}

    Placement& of(INode* node) {
        const ::Object* const key = node->GetObjOrWSMRef();
        if (!latest || key != latestKey) {
            const auto [entry, isNew] = placements.try_emplace(key);
            if (isNew) {
                entry->second.needsMainThread = needsMainThread(node, time);
            }
            latestKey = key;
            latest = &entry->second;
        }
        return *latest;
    }

private:
    const TimeValue time;
    std::unordered_map<const ::Object*, Placement> placements;
    const ::Object* latestKey = nullptr;
    Placement* latest = nullptr;
};

/// The nodes that transform controllers follow. Most controllers follow none, and those of a scene are of few classes.
class ControllerTargets {
public:
    /// Adds the targets of a node's own controller.
    void addOf(Control* control) { collectControllerTargets(control, true); }

    bool contains(INode* node) const { return targets.contains(node); }

    /// Moves the records of the nodes that are followed from their groups to the serial list, which stays in the order
    /// of the records, and leaves out the groups that become empty.
    void moveToMainThread(Stack<Stack<const NodeRecord*>>& groups, Stack<const NodeRecord*>& serial) const {
        if (targets.empty()) {
            return;
        }
        const auto isTarget = [this](const NodeRecord* record) { return targets.contains(record->node); };
        bool moved = false;
        for (Stack<const NodeRecord*>& group : groups) {
            for (const NodeRecord* record : group) {
                if (isTarget(record)) {
                    serial.push(record);
                    moved = true;
                }
            }
            group.removeIf(isTarget);
        }
        if (moved) {
            // The records lie in their order in one block.
            std::ranges::sort(serial, std::less());
            groups.removeIf([](const Stack<const NodeRecord*>& group) { return group.isEmpty(); });
        }
    }

private:
    /// Adds the nodes that a transform controller refers to: with `top` also those of its position, rotation and scale
    /// controllers, and otherwise those of a list's parts.
    void collectControllerTargets(Control* control, const bool top) {
        if (!control) {
            return;
        }
        if (top) {
            collectControllerTargets(control->GetPositionController(), false);
            collectControllerTargets(control->GetRotationController(), false);
            collectControllerTargets(control->GetScaleController(), false);
        } else if (auto* list = asList(control)) {
            for (int i = 0; Control* part = list->GetSubCtrl(i); ++i) {
                collectControllerTargets(part, false);
            }
        }

        // Whether a controller can follow nodes at all depends on its class id and its class alone: a scene's nodes
        // mostly have controllers of one class that follows none, which need not be asked again.
        const Class_ID classId = control->ClassID();
        const std::type_info* const type = &typeid(*control);
        if (type == followsNone.type && classId == followsNone.classId) {
            return;
        }
        if (const auto slot = FOLLOWED_REFERENCES.find(classId); slot != FOLLOWED_REFERENCES.end()) {
            targets.insert(dynamic_cast<INode*>(control->GetReference(slot->second)));
        } else if (auto* link = asLink(control)) {
            addTargetsOf(*link, targets);
        } else if (auto* path = asPath(control)) {
            addTargetsOf(*path, targets);
        } else if (auto* attachment = asAttachment(control)) {
            targets.insert(attachment->GetObject());
        } else {
            followsNone = {type, classId};
        }
    }

    struct ControllerClass {
        const std::type_info* type = nullptr;
        Class_ID classId;
    };

    std::set<INode*> targets;
    /// The latest class of controller that follows no node.
    ControllerClass followsNone;
    CastCache<IListControl> asList;
    CastCache<ILinkCtrl> asLink;
    CastCache<IPathPosition> asPath;
    CastCache<IAttachCtrl> asAttachment;
};

} // namespace

SceneParser::Workload SceneParser::distributeRecords(NodeRecords records) {
    const bool multithreaded = renderParams->settings->getBool(Prop::MULTITHREADED_PARSING);
    Workload workload;
    workload.records = std::move(records);
    // The nodes that controllers follow are collected as each record comes, while its node and controller are at hand,
    // and those that a later record follows leave their groups at the end.
    ControllerTargets constraintTargets;
    std::unordered_map<const ::Object*, int> groupOfObject;
    Placements placements(renderParams->time);
    BundleResolver resolveBundle(*this, workload.bundles);
    NodeRecord* const end = workload.records.end();
    NodeRecord* record = workload.records.begin();
    for (; record != end && core->getResultState() == ResultState::OK; ++record) {
        INode* node = record->node;
        record->materials = resolveBundle(*record);
        watchDisplacementMaps(*record->materials);
        if (!record->generated) {
            record->transform = sampleNodeTransform(node);
        }
        if (!multithreaded) {
            workload.serial.push(record);
            continue;
        }
        constraintTargets.addOf(node->GetTMController());
        Placements::Placement& placement = placements.of(node);
        if (constraintTargets.contains(node) || placement.needsMainThread) {
            workload.serial.push(record);
            continue;
        }
        if (placement.group < 0) {
            // Nodes of one object reference share a group, whatever space warps they are bound to.
            const auto [group, isNew] = groupOfObject.try_emplace(node->GetObjectRef(), workload.groups.size());
            if (isNew) {
                workload.groups.emplace();
            }
            placement.group = group->second;
        }
        workload.groups[placement.group].push(record);
    }
    if (multithreaded) {
        // Those that were not placed may still follow some that were.
        for (; record != end; ++record) {
            constraintTargets.addOf(record->node->GetTMController());
        }
        constraintTargets.moveToMainThread(workload.groups, workload.serial);
    }
    return workload;
}

void SceneParser::parseInParallel(const Stack<Stack<const NodeRecord*>>& groups) {
    if (groups.isEmpty()) {
        return;
    }
    std::atomic<int> finished = 0;
    const auto parseGroup = [&](const int group, const bool reportsProgress) {
        if (core->getResultState() == ResultState::UNFINISHED) {
            return;
        }
        parseNodeGroup(groups[group]);
        const int done = ++finished;
        if (reportsProgress && !renderParams->inMtlEdit) {
            core->getStatistics().setParseProgress(float(done) / float(groups.size()));
        }
    };
    const SharedPtr<Task> task =
        makeShared<Detail::ParallelForTask<int, decltype(parseGroup)>>(0, groups.size(), parseGroup, 1);
    workers = task;
    core->getScheduler().submit(task, TaskPriority::NORMAL);

    // Both waits throw what a worker has thrown. The workers use this frame, so even a failure has to wait for them.
    try {
        while (!task->waitFor(WAIT_SLICE_MS)) {
            pollWhileParsing();
        }
    } catch (...) {
        task->wait();
        throw;
    }
}

void SceneParser::pollWhileParsing() {
    if (!renderParams->interactive && !renderParams->inMtlEdit && progressTimer.check()) {
        SimpleLock::Guard guard(maxLock);
        const ScopedValue polling(pollGuard, &guard);
        MaxEnvironment::get().processMessages(false, 0, *core);
        // What the host did meanwhile may have changed a modifier.
        modifierMemo.clear();
        progressTimer.reset();
    }
    if (sceneClosed) {
        throw Exception(u"The scene was closed while it was being translated.");
    }
}

void SceneParser::waitForWorkers() {
    if (pollGuard) {
        // They cannot finish without the lock.
        pollGuard->release();
    }
    try {
        if (const SharedPtr<Task> task = workers.lock()) {
            task->wait();
        }
    } catch (...) {
        // Not for the host: the parse's own wait throws it again.
    }
}

void SceneParser::onSceneClosing() {
    sceneClosed = true;
    if (pollGuard) {
        core->abort();
    }
    waitForWorkers();
}

} // namespace Tamrix
