// Which converter takes which object. In each table the first row that matches decides, and the last matches all.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/foreignmtls.h"
#include "tamrixmax/parsers/materialfactory/strictreaders.h"
#include "tamrixmax/parsers/nodeparser/geometrybuckets.h"
#include "tamrixmax/parsers/nodeparser/vraylight.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/contract/sun.h"
#include "tamrixmaxshared/wrappers.h"

#include <host/node.h>

#include <algorithm>

namespace Tamrix {
namespace {

using NodeRecord = SceneParser::NodeRecord;

/// A record with the object that its node shows at the time of the frame.
struct EvaluatedNode {
    SceneParser& parser;
    const NodeRecord& record;
    ::Object& object;
    GeometryBuckets& buckets;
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

/// By the class of the node's object reference: who makes its records, on the main thread. An instancer makes one for
/// each of its copies.
const Row<Class_ID, void (SceneParser::*)(INode*, Stack<NodeRecord>&)> RECORD_MAKERS[] = {
    {ANY, &SceneParser::addNodeRecord},
};

/// Who translates a record.
const Row<EvaluatedNode, void (*)(const EvaluatedNode&)> OBJECT_CONVERTERS[] = {
    {[](const EvaluatedNode& node) { return node.object.ClassID() == SUN_CLASS_ID; },
     [](const EvaluatedNode& node) { node.parser.parseSun(node.record); }},
    {[](const EvaluatedNode& node) { return node.object.ClassID() == TAMRIX_LIGHT_CLASS_ID; },
     [](const EvaluatedNode& node) { node.parser.parseLight(node.record); }},
    {[](const EvaluatedNode& node) {
         const Class_ID id = node.object.ClassID();
         return id == VRAY_LIGHT_CLASS_ID ||
                (id == MISSING_PLUGIN_CLASS_ID && node.object.SuperClassID() == LIGHT_CLASS_ID);
     },
     [](const EvaluatedNode& node) {
         // Another version of V-Ray may have other ids: the host then evaluates the light as one of its own.
         try {
             node.parser.parseVrayLight(node.record);
         } catch (const Utils::InvalidParam&) {
             node.parser.parseMaxLight(node.record);
         }
     }},
    {[](const EvaluatedNode& node) { return node.object.SuperClassID() == LIGHT_CLASS_ID; },
     [](const EvaluatedNode& node) { node.parser.parseMaxLight(node.record); }},
    {ANY, [](const EvaluatedNode& node) { node.buckets.add(node.record, node.object, node.record.index); }},
};

/// By the class of the evaluated object: who fills the geometry group of a bucket.
const Row<Class_ID, GeometryBuckets::Converter> GEOMETRY_CONVERTERS[] = {
    {ANY,
     [](SceneParser& parser, const GeometryRequest& request) {
         return parser.processGeometry(request.record.node, request.object, request.record.materials->displacements,
                                       request.group, request.particleData);
     }},
};

bool convertGeometry(SceneParser& parser, const GeometryRequest& request) {
    return findConverter(GEOMETRY_CONVERTERS, request.object.ClassID())(parser, request);
}

} // namespace

void SceneParser::appendRecords(INode* node, Stack<NodeRecord>& records) {
    (this->*findConverter(RECORD_MAKERS, node->GetObjectRef()->ClassID()))(node, records);
}

void SceneParser::parseNodeGroup(const ArrayView<const NodeRecord* const> records) {
    GeometryBuckets buckets(*this);
    for (const NodeRecord* const each : records) {
        const NodeRecord& record = *each;
        SimpleLock::Guard guard(maxLock);
        ::Object* object = Utils::unwrapScriptedLight(record.node->EvalWorldState(renderParams->time).obj);
        guard.release();
        if (object) {
            const EvaluatedNode node{*this, record, *object, buckets};
            findConverter(OBJECT_CONVERTERS, node)(node);
        }
    }
    buckets.build(convertGeometry);
}

} // namespace Tamrix
