// Which nodes are rendered, and the records that stand for them.

#include "tamrixlib/hashes/fasthash.h"
#include "tamrixlib/thread/scheduler.h"
#include "tamrixlib/thread/task.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/nodeparser/objectclasses.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmax/parsers/shutter.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/contract/hairmod.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/objectstack.h"

#include <host/light.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/particleflow.h>

#include <sys/mman.h>

namespace Tamrix {
namespace {

/// Objects that are rendered through others, or not at all.
constexpr Class_ID UNRENDERED_CLASSES[] = {{0x56ae72e5, 0x389b6659}, {0x40c07baa, 0x245c7fe6}};

/// Shorter motion segments would suffer from being rounded to whole ticks.
constexpr float SHORT_SEGMENT_TICKS = 2.f;

bool isBake(const RendType type) {
    return type == RENDTYPE_BAKE_SEL || type == RENDTYPE_BAKE_ALL || type == RENDTYPE_BAKE_SEL_CROP;
}

bool isHiddenFromRender(INode& node, const RenderParams& params) {
    if (params.renderHidden || !(node.IsNodeHidden(TRUE) || (params.hideFrozen && node.IsFrozen()))) {
        return false;
    }
    return !(dynamic_cast<LightObject*>(node.GetObjectRef()) && params.settings->getBool(Prop::RENDER_HIDDEN_LIGHTS));
}

/// Unlike the place of a copy among the others, its id stays the same when those come and go.
std::uint64_t hashOfCopy(const SceneParser::NodeRecord& record) {
    const String names = String(record.node->GetName()) + record.sourceNode->GetName();
    const std::int64_t id = record.copyId;
    return Utils::hash(names.cStr(), names.size() * sizeof(char16_t)) ^ Utils::hash(&id, sizeof(id));
}

/// A Particle Flow event whose source renders its particles as instances.
bool isRenderedByItsSource(::Object& object, const Class_ID& classId) {
    if (classId != PF_EVENT_CLASS_ID) {
        return false;
    }
    auto* const group = static_cast<IParticleGroup*>(GetPFObject(&object)->GetInterface(PARTICLEGROUP_INTERFACE));
    return group && group->GetParticleSystem() && canInstanceParticleFlow(group->GetParticleSystem());
}

/// The memory of a whole scene's records is new to the process, and the system fills each page at its first touch.
/// Workers have the pages made ready from the first on, while the main thread writes the records one after the other
/// behind them, as either alone would take about as long. Making a page ready leaves what it holds as it is, so it may
/// meet a page that already holds records, or room that instancers' records have outgrown and given back.
class PageReadying final : public Task {
public:
    PageReadying(std::byte* const from, const std::size_t size) : from(from), size(size) {}

    SharedPtr<Task> run() override {
#ifdef MADV_POPULATE_WRITE
        // A page that cannot be made ready is filled at its first touch, as without this.
        madvise(from, size, MADV_POPULATE_WRITE);
#endif
        return {};
    }

private:
    std::byte* const from;
    const std::size_t size;
};

/// Those that have not begun by the time the records are written are not needed any more.
class PagesAhead : public Noncopyable {
public:
    PagesAhead(NodeRecords& records, Scheduler& scheduler) {
        constexpr std::uintptr_t PAGE_SIZE = 4096;
        constexpr std::uintptr_t BYTES_PER_TASK = 512 * PAGE_SIZE;
        const auto start = reinterpret_cast<std::uintptr_t>(records.data()) & ~(PAGE_SIZE - 1);
        const auto end = reinterpret_cast<std::uintptr_t>(records.data() + records.capacity());
        for (std::uintptr_t from = start; from < end; from += BYTES_PER_TASK) {
            auto task =
                makeShared<PageReadying>(reinterpret_cast<std::byte*>(from), std::min(BYTES_PER_TASK, end - from));
            scheduler.submit(task, TaskPriority::NORMAL);
            tasks.push(std::move(task));
        }
    }

    ~PagesAhead() {
        for (const SharedPtr<PageReadying>& task : tasks) {
            if (!task->cancel()) {
                task->wait();
            }
        }
    }

private:
    Stack<SharedPtr<PageReadying>> tasks;
};

} // namespace

bool SceneParser::shouldParseNode(INode* node, INode* parent) const {
    INode& deciding = parent ? *parent : *node;
    ::Object* object = deciding.GetObjectRef();
    return node->GetObjectRef() && object && passesRenderFilter(deciding, *object, object->ClassID());
}

bool SceneParser::passesRenderFilter(INode& deciding, ::Object& object, const Class_ID& classId) const {
    const RenderParams& params = *renderParams;
    if (!deciding.Renderable()) {
        return false;
    }
    // A node that has others projected onto it would only hide them.
    const bool receivesProjection = isBake(params.renderType) && params.bakeProjection && &deciding == params.bakeNode;
    return !isHiddenFromRender(deciding, params) && renderSelection.passes(&deciding) && !receivesProjection &&
           !isRenderedByItsSource(object, classId) && !ArrayView(UNRENDERED_CLASSES).contains(classId);
}

SceneParser::NodeRecords SceneParser::makeRecords(const Stack<INode*>& nodes) {
    NodeRecords records;
    records.reserve(nodes.size());
    bool multiscatterPresent = false;
    {
        const PagesAhead pagesAhead(records, getScheduler());
        for (INode* node : nodes) {
            ::Object* object = node->GetObjectRef();
            if (!object) {
                continue;
            }
            // Asked once: the filter and the record makers go by it too.
            const Class_ID classId = object->ClassID();
            if (classId == ObjectClass::MULTISCATTER) {
                registry.multiscatterNodes.insert(Animatable::GetHandleByAnim(node));
                multiscatterPresent = true;
            }
            if (passesRenderFilter(*node, *object, classId)) {
                appendRecords(node, classId, records);
            }
        }
    }
    if (multiscatterPresent && loadMultiScatterBridge()) {
        processMultiscatter(*this, records);
    }
    return records;
}

::Object* SceneParser::evaluateNode(INode& node) {
    const SimpleLock::Guard guard(maxLock);
    return node.EvalWorldState(renderParams->time).obj;
}

AnimatedType<AffineTm> SceneParser::sampleNodeTransform(INode* node) const {
    const RenderParams& params = *renderParams;
    Interval validity = FOREVER;
    AnimatedType<AffineTm> transform = toAffineTm(node->GetObjTMAfterWSM(params.time, &validity));
    const int segments = params.motionBlur.transformSegments;
    if (!params.motionBlur.useGeometry || segments < 1 || !changesDuringShutter(params, validity)) {
        return transform;
    }

    const auto atTick = [&](const float ticks) {
        const TimeValue t = toTimeValue(ticks);
        return t == params.time ? transform.value : toAffineTm(node->GetObjTMAfterWSM(t));
    };
    const bool wholeTicks = float(TIME_TICKSPERSEC) * params.shutterLength / float(segments) > SHORT_SEGMENT_TICKS;
    transform.setSegmentCount(segments);
    for (int sample = 0; sample <= segments; ++sample) {
        const float time = getExactSampleTime(params, sample, segments);
        const float before = std::floor(time);
        transform[sample] = wholeTicks ? atTick(time) : lerp(atTick(before), atTick(before + 1.f), time - before);
    }
    // The host may keep the last transform that it was asked for, and others expect that of the frame.
    node->GetObjTMAfterWSM(params.time);
    return transform;
}

namespace {

/// Makes the data with what it is built from.
template <typename TMake>
AutoPtr<MaxInstanceData> describeInstance(const SceneParser::NodeRecord& record,
                                          SharedPtr<const Stack<MaterialRequest>> requests, const TMake& make) {
    const int objectId = record.node ? int(record.node->GetGBufID()) : 0;
    const Rgb colour = record.generated ? record.colour : toRgb(Color(record.node->GetWireColor()));
    INode* source = record.generated ? record.sourceNode : record.node;
    AutoPtr<MaxInstanceData> data =
        make(record.node, objectId, colour, record.instanceIndex, source, std::move(requests));
    if (record.generated && record.copyId != 0) {
        data->hash = hashOfCopy(record);
    }
    return data;
}

} // namespace

AutoPtr<MaxInstanceData> ParseContext::makeInstanceData(const NodeRecord& record,
                                                        SharedPtr<const Stack<MaterialRequest>> requests) {
    return describeInstance(record, std::move(requests), [](auto&&... arguments) {
        return makeAuto<MaxInstanceData>(std::forward<decltype(arguments)>(arguments)...);
    });
}

AutoPtr<MaxInstanceData> ParseContext::makeInstanceData(const NodeRecord& record,
                                                        SharedPtr<const Stack<MaterialRequest>> requests,
                                                        const ObjectBlock<MaxInstanceData>::Making& block,
                                                        const std::int64_t place) {
    return describeInstance(record, std::move(requests), [&](auto&&... arguments) {
        return AutoPtr<MaxInstanceData>(block->construct(place, std::forward<decltype(arguments)>(arguments)...));
    });
}

bool SceneParser::isPlanarHair(INode* node) const {
    const Stack<Modifier*> modifiers = Utils::getModifiersOfClass(node, HAIR_MOD_CLASS_ID);
    if (modifiers.isEmpty()) {
        return renderParams->settings->getBool(Prop::HAIR_PLANES);
    }
    return modifiers.back()->GetParamBlock(0)->GetInt(HairModParam::RENDER_AS_PLANES, renderParams->time) != 0;
}

} // namespace Tamrix
