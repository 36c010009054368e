// Which converter takes which object. In each table the first row that matches decides, and the last matches all.

#include "tamrixlib/hashes/fasthash.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/foreignmtls.h"
#include "tamrixmax/parsers/materialfactory/strictreaders.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/nodeparser/geometrybuckets.h"
#include "tamrixmax/parsers/nodeparser/objectclasses.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmax/parsers/vendors/vraylight.h"
#include "tamrixmaxshared/contract/fractal.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxshared/contract/sun.h"
#include "tamrixmaxshared/contract/volumegrid.h"
#include "tamrixmaxshared/contract/vrwarp.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/wrappers.h"

#include <host/node.h>
#include <host/particleflow.h>
#include <vendors/fumefx.h>
#include <vendors/hairfur.h>
#include <vendors/hairobjects.h>
#include <vendors/phoenixfd.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Tamrix {
namespace {

/// A record with the object that its node shows at the time of the frame.
struct EvaluatedNode {
    ParseContext& context;
    const NodeRecord& record;
    ::Object& object;
    GeometryBuckets& buckets;
    /// The object's, read once for all the rows that ask.
    Class_ID classId = object.ClassID();
    SClass_ID superClassId = object.SuperClassID();
    /// That of the object at the bottom of the stack, looked for when a row first asks.
    mutable std::optional<Class_ID> baseClassId = {};
};

template <typename TSubject, typename TConverter>
struct Row {
    bool (*matches)(const TSubject&);
    TConverter convert;
};

template <typename TSubject, typename TConverter, std::size_t N>
TConverter findConverter(const Row<TSubject, TConverter> (&table)[N], const TSubject& subject) {
    return std::ranges::find_if(table, [&](const auto& row) { return row.matches(subject); })->convert;
}

constexpr auto ANY = [](const auto&) { return true; };

/// At the bottom of the node's modifier stack, at the time of the frame.
::Object& baseObject(const EvaluatedNode& node) {
    ::Object* const base = Utils::getBaseObject(node.record.node, node.context.getRenderParams().time);
    return base ? *base : node.object;
}

Class_ID baseClassOf(const EvaluatedNode& node) {
    if (!node.baseClassId) {
        node.baseClassId = baseObject(node).ClassID();
    }
    return *node.baseClassId;
}

/// The simulators of Phoenix FD, and V-Ray's volume grid.
bool isPhoenixGrid(const EvaluatedNode& node) {
    constexpr Class_ID GRIDS[] = {Vendors::PhoenixFd::SIMULATOR_CLASS_ID, Class_ID(0x36ce56e3, 0x293601bd),
                                  Vendors::PhoenixFd::VOLUME_GRID_CLASS_ID, Class_ID(0x3fd938d0, 0x69a6747f)};
    return ArrayView(GRIDS).contains(baseClassOf(node));
}

/// The geometry group of the mesh under a node's Hair and Fur: one that no record takes, from the record's own index,
/// whose group the strands take.
int hairBaseGroupIndex(const int recordIndex) {
    const auto index = std::int64_t(recordIndex);
    const auto low = std::uint32_t(Utils::hash(&index, sizeof(index)));
    // The absolute value of the low half taken as signed. The most negative value stays as it is, as it does where the
    // plug-in has always run, and is no less an index of its own.
    return std::int32_t(std::int32_t(low) < 0 ? 0u - low : low);
}

/// The one record of a node that is no instancer.
void addNodeRecord(ParseContext& context, INode* node, NodeRecords& records) {
    // Built in its place, which a whole scene's records fill for the first time.
    NodeRecord& record = records.emplace();
    record.node = node;
    record.index = context.nextRecordIndex();
}

/// By the class of the node's object reference: who makes its records, on the main thread. An instancer makes one for
/// each of its copies.
const Row<Class_ID, void (*)(ParseContext&, INode*, NodeRecords&)> RECORD_MAKERS[] = {
    {[](const Class_ID& id) { return id == TAMRIX_SCATTER_CLASS_ID; }, &processScatter},
    {[](const Class_ID& id) { return id == ObjectClass::FOREST_PACK; }, &processForestPack},
    {[](const Class_ID& id) { return id == ObjectClass::NODE_INSTANCER; }, &processNodeInstancer},
    {ANY, &addNodeRecord},
};

/// Who translates a record. Some rows ask of the object at the bottom of the stack and others of the evaluated one, so
/// for a stack whose two objects both match rows the order of the rows decides.
const Row<EvaluatedNode, void (*)(const EvaluatedNode&)> OBJECT_CONVERTERS[] = {
    {[](const EvaluatedNode& node) {
         return node.classId == ObjectClass::MESH_INSTANCER &&
                node.record.node->GetObjectRef()->GetInterface(ObjectClass::MESH_INSTANCER_INTERFACE);
     },
     [](const EvaluatedNode& node) { processMeshInstancer(node.context, node.record); }},
    {[](const EvaluatedNode& node) {
         return node.classId == PF_SOURCE_CLASS_ID && canInstanceParticleFlow(node.record.node);
     },
     [](const EvaluatedNode& node) { processParticleFlow(node.context, node.record, node.object); }},
    {[](const EvaluatedNode& node) { return baseClassOf(node) == FRACTAL_CLASS_ID; },
     [](const EvaluatedNode& node) { processFractal(node.context, node.record); }},
    {[](const EvaluatedNode& node) { return node.classId == Vendors::HairFur::OBJECT_CLASS_ID; },
     [](const EvaluatedNode& node) {
         // The mesh that the hair grows on shows as well, in a group of its own, so that the strands can have the
         // group of the record.
         node.buckets.add(node.record, node.object, hairBaseGroupIndex(node.record.index));
         processHairAndFur(node.context, node.record);
     }},
    {[](const EvaluatedNode& node) { return node.classId == VR_WARP_CLASS_ID; },
     [](const EvaluatedNode& node) { processVrWarp(node.context, node.record); }},
    {[](const EvaluatedNode& node) { return node.classId == SUN_CLASS_ID; },
     [](const EvaluatedNode& node) { parseSun(node.context, node.record); }},
    {[](const EvaluatedNode& node) { return node.classId == TAMRIX_LIGHT_CLASS_ID; },
     [](const EvaluatedNode& node) { parseLight(node.context, node.record); }},
    {[](const EvaluatedNode& node) {
         const Class_ID id = node.classId;
         return id == VRAY_LIGHT_CLASS_ID || (id == MISSING_PLUGIN_CLASS_ID && node.superClassId == LIGHT_CLASS_ID);
     },
     [](const EvaluatedNode& node) {
         // Another version of V-Ray may have other ids: the host then evaluates the light as one of its own.
         try {
             parseVrayLight(node.context, node.record);
         } catch (const Utils::InvalidParam&) {
             parseMaxLight(node.context, node.record);
         }
     }},
    {[](const EvaluatedNode& node) { return node.superClassId == LIGHT_CLASS_ID; },
     [](const EvaluatedNode& node) { parseMaxLight(node.context, node.record); }},
    {[](const EvaluatedNode& node) { return isPhoenixGrid(node); },
     [](const EvaluatedNode& node) {
         ::Object& base = baseObject(node);
         preparePhoenixInteractive(node.context, node.record, base);
         if (isGridRenderedAsVolume(node.context, base)) {
             processPhoenixFd(node.context, node.record, base);
         } else {
             node.buckets.add(node.record, node.object, node.record.index);
         }
     }},
    {[](const EvaluatedNode& node) { return baseClassOf(node) == Vendors::PhoenixFd::FOAM_CLASS_ID; },
     [](const EvaluatedNode& node) { warnPhoenixFoam(node.record); }},
    {[](const EvaluatedNode& node) { return node.classId == Vendors::FumeFx::FUMEFX_CLASS_ID; },
     [](const EvaluatedNode& node) { processFumeFx(node.context, node.record, node.object); }},
    {[](const EvaluatedNode& node) { return baseClassOf(node) == VOLUME_GRID_CLASS_ID; },
     [](const EvaluatedNode& node) { processVolumeGrid(node.context, node.record); }},
    {ANY, [](const EvaluatedNode& node) { node.buckets.add(node.record, node.object, node.record.index); }},
};

/// By the class of the evaluated object: who fills the geometry group of a bucket.
const Row<Class_ID, GeometryBuckets::Converter> GEOMETRY_CONVERTERS[] = {
    {[](const Class_ID& id) { return id == Vendors::HairObjects::STRAND_HAIR_CLASS_ID; },
     [](SceneParser& parser, const GeometryRequest& request) {
         return processStrandHair(parser, request.object, request.record.node, request.group);
     }},
    {[](const Class_ID& id) { return id == Vendors::HairObjects::BEZIER_HAIR_CLASS_ID; },
     [](SceneParser& parser, const GeometryRequest& request) {
         return processBezierHair(parser, request.object, request.record.node, request.group);
     }},
    {ANY,
     [](SceneParser& parser, const GeometryRequest& request) {
         return processGeometry(parser, request.record.node, request.object, request.record.materials->displacements,
                                request.group, request.particleData);
     }},
};

/// The row that took the latest record. Which row takes a record depends on its evaluated object and its object
/// reference alone, with two exceptions: the row of particle sources asks of the node itself, and the base object
/// under an XRef object is found by evaluating the node. The records of a group share their object reference, and
/// mostly their evaluated object, so the rows are gone through once for a run of them.
class LatestRow {
public:
    using Convert = void (*)(const EvaluatedNode&);

    Convert find(const EvaluatedNode& node, const ::Object* const evaluated) {
        const ::Object* const reference = node.record.node->GetObjectRef();
        if (convert && evaluated == latestEvaluated && reference == latestReference && node.classId == latestClass &&
            node.superClassId == latestSuperClass) {
            return convert;
        }
        const Convert found = findConverter(OBJECT_CONVERTERS, node);
        const bool holdsForRun = node.classId != PF_SOURCE_CLASS_ID && !Utils::hasXRefBase(node.record.node);
        convert = holdsForRun ? found : nullptr;
        latestEvaluated = evaluated;
        latestReference = reference;
        latestClass = node.classId;
        latestSuperClass = node.superClassId;
        return found;
    }

private:
    Convert convert = nullptr;
    const ::Object* latestEvaluated = nullptr;
    const ::Object* latestReference = nullptr;
    Class_ID latestClass;
    SClass_ID latestSuperClass = 0;
};

bool convertGeometry(SceneParser& parser, const GeometryRequest& request) {
    return findConverter(GEOMETRY_CONVERTERS, request.object.ClassID())(parser, request);
}

} // namespace

void SceneParser::appendRecords(INode* node, const Class_ID& classId, NodeRecords& records) {
    if (!latestRecordMaker.second || latestRecordMaker.first != classId) {
        latestRecordMaker = {classId, findConverter(RECORD_MAKERS, classId)};
    }
    latestRecordMaker.second(*this, node, records);
}

void SceneParser::parseNodeGroup(const ArrayView<const NodeRecord* const> records) {
    GeometryBuckets buckets(*this);
    LatestRow rows;
    for (const NodeRecord* const each : records) {
        const NodeRecord& record = *each;
        SimpleLock::Guard guard(maxLock);
        ::Object* const evaluated = record.node->EvalWorldState(renderParams->time).obj;
        ::Object* object = Utils::unwrapScriptedLight(evaluated);
        guard.release();
        if (object) {
            const EvaluatedNode node{*this, record, *object, buckets};
            rows.find(node, evaluated)(node);
        }
    }
    buckets.build(convertGeometry);
}

} // namespace Tamrix
