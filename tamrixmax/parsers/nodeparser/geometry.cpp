// From an object's render mesh to the engine's triangles.

#include "tamrixlib/thread/parallelfor.h"
#include "tamrixlib/thread/parallelreserve.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/nodeparser/geometrysample.h"
#include "tamrixmax/parsers/nodeparser/objectclasses.h"
#include "tamrixmax/parsers/shutter.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/wrappers.h"

#include <engine/geometry.h>
#include <engine/lighttype.h>
#include <engine/roundededges.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>

#include <numeric>

namespace Tamrix {
namespace {

constexpr int CHANGING_TOPOLOGY_CODE = 29;

constexpr BlockID GRID_BLOCK = 0x1234;
constexpr ParamID GRID_RENDER_MODE = 289;
constexpr int GRID_MESH_MODES[] = {4, 5, 6};

/// A large mesh is converted on several workers, in pieces of this many vertices or faces.
constexpr int ITEMS_PER_TASK = 16384;

int countDeformationSegments(::Object& object, const RenderParams& params) {
    if (!params.motionBlur.useGeometry) {
        return 0;
    }
    // MultiScatter's validity does not tell of the motion of its copies.
    const bool deforms = object.ClassID() == ObjectClass::MULTISCATTER ||
                         changesDuringShutter(params, object.ObjectValidity(params.time));
    return deforms ? std::max(params.motionBlur.geometrySegments, 0) : 0;
}

/// Leaves the sample without a mesh when the object has none. With `keep`, the mesh survives the next evaluation.
/// The host lock must be held.
void takeRenderMesh(::Object* object, INode* node, View& view, const bool keep, GeometrySample& sample) {
    auto* geometry = dynamic_cast<GeomObject*>(object);
    if (!geometry) {
        if (auto* light = dynamic_cast<ITamrixLight*>(Utils::unwrapScriptedLight(object))) {
            sample.owned.reset(new Mesh(light->getLightShape(sample.time).getMesh(sample.time)));
            sample.mesh = sample.owned.get();
        }
        return;
    }
    BOOL needDelete = FALSE;
    sample.mesh = geometry->GetRenderMesh(sample.time, node, view, needDelete);
    if (sample.mesh && !needDelete && keep) {
        sample.mesh = new Mesh(*sample.mesh);
        needDelete = TRUE;
    }
    sample.owned.reset(needDelete ? sample.mesh : nullptr);
}

/// The normals of a sample, worked out without changing a mesh that belongs to the host.
class SampleNormals : public Noncopyable {
public:
    SampleNormals(const GeometrySample& sample, SimpleLock& maxLock) : spec(findSpecified(sample, maxLock)) {
        if (!spec) {
            computed.emplace(*sample.mesh).CheckNormals();
            spec = &*computed;
        }
    }

    int getCount() const { return spec->GetNumNormals(); }
    const Point3& get(const int index) const { return spec->Normal(index); }
    int getIndex(const int face, const int corner) const {
        return std::clamp(spec->GetNormalIndex(face, corner), 0, getCount() - 1);
    }

private:
    /// Null when the mesh brings no normals.
    static const MeshNormalSpec* findSpecified(const GeometrySample& sample, SimpleLock& maxLock) {
        std::optional<SimpleLock::Guard> guard;
        if (!sample.owned) {
            guard.emplace(maxLock);
        }
        MeshNormalSpec* specified = sample.mesh->GetSpecifiedNormals();
        if (!specified || specified->GetNumNormals() == 0) {
            return nullptr;
        }
        specified->CheckNormals();
        return specified;
    }

    std::optional<MeshNormalSpec> computed;
    const MeshNormalSpec* spec;
};

/// Calls `body` for each index below `count`, on the parser's workers when there are many.
template <typename TBody>
void forEachItem(ParseContext& parser, const int count, const TBody& body) {
    parallelFor(0, count, ITEMS_PER_TASK, TaskPriority::NORMAL, parser.getScheduler(), {}, body);
}

/// Calls `body(begin, end)` for the pieces of the indices below `count`, on the parser's workers when there are many.
int countPieces(const int count) {
    return (count + ITEMS_PER_TASK - 1) / ITEMS_PER_TASK;
}

template <typename TBody>
void forEachPiece(ParseContext& parser, const int count, const TBody& body) {
    parallelFor(0, countPieces(count), 1, TaskPriority::NORMAL, parser.getScheduler(), {},
                [&](const int piece) { body(piece * ITEMS_PER_TASK, std::min(count, (piece + 1) * ITEMS_PER_TASK)); });
}

/// Replaces the items with `count` of `make(i)`, each built where it stays by the worker that makes it.
template <typename T, typename TMake>
void refill(ParseContext& parser, Stack<T>& items, const int count, const TMake& make) {
    static_assert(std::is_trivially_destructible_v<T>);
    items.truncate(0);
    items.appendBuilt(count, [&](T* const place) {
        forEachItem(parser, count, [&](const int i) { ::new (static_cast<void*>(place + i)) T(make(i)); });
    });
}

void writeSample(ParseContext& parser, const Mesh& mesh, const SampleNormals& normals, const int sample,
                 IGeometryGroup& group) {
    refill(parser, group.getPositions(sample), mesh.getNumVerts(), [&](const int i) { return toPos(mesh.verts[i]); });
    refill(parser, group.getNormals(sample), normals.getCount(),
           [&](const int i) { return EncodedNormal::encode(toDir(normals.get(i))); });
}

/// Writes the samples after the first. False when one of them does not match that, so that they cannot be blended.
bool writeDeformation(ParseContext& parser, const ArrayView<const GeometrySample> samples, const int normalCount,
                      IGeometryGroup& group) {
    const Mesh& first = *samples.front().mesh;
    for (int sample = 1; sample < samples.size(); ++sample) {
        const Mesh& mesh = *samples[sample].mesh;
        if (mesh.getNumVerts() != first.getNumVerts() || mesh.getNumFaces() != first.getNumFaces()) {
            return false;
        }
        const SampleNormals normals(samples[sample], parser.getMaxLock());
        if (normals.getCount() != normalCount) {
            return false;
        }
        writeSample(parser, mesh, normals, sample, group);
    }
    return true;
}

void reportChangingTopology(INode* node, const int faceCount, const RenderParams& params) {
    debugPrint("Aborting motion blur for object with", faceCount, "faces");
    String text = params.motionBlur.velocityOnly
                      ? u"Velocity render element is not supported on meshes with changing topology - velocity will "
                        u"not be rendered for such meshes."
                      : u"Geometry motion blur is not supported on meshes with changing topology - such meshes will "
                        u"be rendered without the motion blur.";
    if (node) {
        text << u"\nOffending object: " << node->GetName();
    }
    reportNodeError(node, CHANGING_TOPOLOGY_CODE, text, u"Select object");
}

bool isShown(const Face& face, const RenderParams& params) {
    return !face.Hidden() || params.renderHidden;
}

/// Particles come and go, so their later samples are not meshes but the first one, moved by their velocities.
void writeParticleMotion(const ArrayView<const GeometrySample> samples, ParticleObject& particles,
                         const RenderParams& params, IGeometryGroup& group) {
    const GeometrySample& first = samples.front();
    const Stack<Pos>& start = group.getPositions(0);
    for (int sample = 1; sample < samples.size(); ++sample) {
        group.getNormals(sample) = group.getNormals(0);
        group.getPositions(sample) = start;
    }
    for (const Face& face : first.mesh->faces) {
        if (samples.size() < 2 || !isShown(face, params)) {
            continue;
        }
        const Point3 velocity = particles.ParticleVelocity(first.time, face.getMatID());
        for (int sample = 1; sample < samples.size(); ++sample) {
            const Dir offset = toDir(velocity) * float(samples[sample].time - first.time);
            Stack<Pos>& positions = group.getPositions(sample);
            for (const DWORD vertex : face.v) {
                positions[vertex] = start[vertex] + offset;
            }
        }
    }
}

/// Puts all mapping channels of a mesh into the two arrays that a group has for them. The indices of the faces are
/// written in their order, each face at a place of its own, so that they can be written on several threads.
class MappingWriter {
public:
    MappingWriter(ParseContext& parser, const Mesh& mesh, IGeometryGroup& group, const int faceCount)
        : indices(group.getMapIndices()) {
        const int channelCount = mesh.getNumMaps();
        group.setMapChannelCount(channelCount);
        Stack<MapCoord>& coords = group.getMapCoords();
        std::int64_t coordCount = coords.size();
        for (int channel = 0; channel < channelCount; ++channel) {
            coordCount += std::max(mesh.getNumMapVerts(channel), 1);
        }
        reserveInParallel(coords, coordCount, parser.getScheduler());
        for (int channel = 0; channel < channelCount; ++channel) {
            channels.push({coords.size(), mesh.mapFaces(channel)});
            appendCoords(parser, {mesh.mapVerts(channel), mesh.getNumMapVerts(channel)}, coords);
        }
        if (coords.isEmpty()) {
            coords.emplace();
            indices.push(0);
        }
        lastCoord = coords.size() - 1;
        firstIndex = indices.size();
        const std::int64_t indexCount = firstIndex + std::int64_t(3) * channels.size() * faceCount;
        reserveInParallel(indices, indexCount, parser.getScheduler());
        indices.resize(indexCount);
    }

    /// Writes the indices of the mesh's face that is the `place`-th of those written. Answers where the indices of
    /// each corner begin.
    std::array<int, 3> writeFace(const int place, const int face) const {
        std::array<int, 3> bases = {};
        for (int corner = 0; corner < 3 && !channels.isEmpty(); ++corner) {
            const std::int64_t base = firstIndex + (std::int64_t(place) * 3 + corner) * channels.size();
            bases[corner] = int(base);
            for (std::int64_t i = 0; i < channels.size(); ++i) {
                const Channel& channel = channels[i];
                const std::int64_t offset = channel.faces ? channel.faces[face].t[corner] : 0;
                indices[base + i] = int(std::min(channel.firstCoord + offset, lastCoord));
            }
        }
        return bases;
    }

private:
    struct Channel {
        int firstCoord;
        /// Null for a channel that the mesh lacks.
        const TVFace* faces;
    };

    static void appendCoords(ParseContext& parser, const ArrayView<const UVVert> verts, Stack<MapCoord>& coords) {
        static_assert(std::is_trivially_destructible_v<MapCoord>);
        coords.appendBuilt(verts.size(), [&](MapCoord* const place) {
            forEachItem(parser, verts.size(), [&](const int i) {
                const UVVert& uvw = verts[i];
                ::new (static_cast<void*>(place + i))
                    MapCoord(std::isfinite(uvw.LengthSquared()) ? MapCoord{uvw.x, uvw.y, uvw.z} : MapCoord{});
            });
        });
        if (verts.isEmpty()) {
            coords.emplace();
        }
    }

    Stack<int>& indices;
    Stack<Channel> channels;
    std::int64_t lastCoord = 0;
    std::int64_t firstIndex = 0;
};

/// Those that are shown and have three corners, in order. Each piece of the faces is looked at twice: to count them,
/// so that each piece knows where its own go, and to write them there.
Stack<int> findShownFaces(ParseContext& parser, const Mesh& mesh, const RenderParams& params) {
    const int faceCount = mesh.getNumFaces();
    const auto isWritten = [&](const int faceIndex) {
        const Face& face = mesh.faces[faceIndex];
        return isShown(face, params) && face.v[0] != face.v[1] && face.v[0] != face.v[2];
    };
    Stack<int> firstOfPiece(countPieces(faceCount) + 1, 0);
    forEachPiece(parser, faceCount, [&](const int begin, const int end) {
        int& count = firstOfPiece[begin / ITEMS_PER_TASK + 1];
        for (int faceIndex = begin; faceIndex < end; ++faceIndex) {
            count += isWritten(faceIndex);
        }
    });
    std::partial_sum(firstOfPiece.begin(), firstOfPiece.end(), firstOfPiece.begin());

    Stack<int> shown;
    reserveInParallel(shown, firstOfPiece.back(), parser.getScheduler());
    shown.appendBuilt(firstOfPiece.back(), [&](int* const place) {
        forEachPiece(parser, faceCount, [&](const int begin, const int end) {
            int* next = place + firstOfPiece[begin / ITEMS_PER_TASK];
            for (int faceIndex = begin; faceIndex < end; ++faceIndex) {
                if (isWritten(faceIndex)) {
                    *next++ = faceIndex;
                }
            }
        });
    });
    return shown;
}

TriangleData makeTriangle(const Face& face, const int faceIndex, const SampleNormals& normals) {
    TriangleData triangle;
    triangle.faceIndex = faceIndex;
    triangle.materialId = triangle.materialSlot = face.getMatID();
    for (int corner = 0; corner < 3; ++corner) {
        triangle.vertices[corner] = int(face.v[corner]);
        triangle.normals[corner] = normals.getIndex(faceIndex, corner);
        // The host numbers an edge by the corner that it starts at, the engine by the one opposite.
        triangle.edgeVisible[corner] = face.getEdgeVis((corner + 1) % 3);
    }
    return triangle;
}

} // namespace

bool processGeometry(ParseContext& context, INode* node, ::Object& object,
                     const ArrayView<const DisplacementEntry> displacements, IGeometryGroup& group,
                     ParticleRecords* particleData) {
    const RenderParams& params = context.getRenderParams();
    auto* particles = dynamic_cast<ParticleObject*>(&object);
    const int segments = countDeformationSegments(object, params);

    Stack<GeometrySample> samples;
    for (int i = 0; i <= segments; ++i) {
        GeometrySample& sample =
            samples.push({nullptr, getSampleTime(params, i, segments), {nullptr, {&context.getMaxLock()}}});
        if (particles && i > 0) {
            continue;
        }
        // In one go, since a worker with another stack on the same base object may evaluate that at another time.
        const SimpleLock::Guard guard(context.getMaxLock());
        ::Object* sampled = segments > 0 ? node->EvalWorldState(sample.time).obj : &object;
        takeRenderMesh(sampled, node, params.view, segments > 0 && !particles, sample);
        if (!sample.mesh) {
            return false;
        }
    }
    return fillGeometryGroup(context, node, samples, displacements, particles, group, particleData);
}

bool fillGeometryGroup(ParseContext& context, INode* node, const ArrayView<const GeometrySample> samples,
                       const ArrayView<const DisplacementEntry> displacements, ParticleObject* particles,
                       IGeometryGroup& group, ParticleRecords* particleData) {
    const RenderParams& params = context.getRenderParams();
    const Mesh& mesh = *samples.front().mesh;
    const int faceCount = mesh.getNumFaces();
    group.setSegmentCount(int(samples.size()) - 1);
    if (faceCount == 0) {
        return false;
    }
    group.reservePrimitives(faceCount);

    const SampleNormals normals(samples.front(), context.getMaxLock());
    writeSample(context, mesh, normals, 0, group);
    if (particles) {
        writeParticleMotion(samples, *particles, params, group);
    } else if (!writeDeformation(context, samples, normals.getCount(), group)) {
        group.setSegmentCount(0);
        reportChangingTopology(node, faceCount, params);
    }

    const Stack<int> shownFaces = findShownFaces(context, mesh, params);
    const MappingWriter mapping(context, mesh, group, shownFaces.size());
    const auto describe = [&](const int place) {
        const int faceIndex = shownFaces[place];
        TriangleData triangle = makeTriangle(mesh.faces[faceIndex], faceIndex, normals);
        triangle.mapIndexBases = mapping.writeFace(place, faceIndex);
        return triangle;
    };
    if (particles && particleData) {
        particleData->reserve(shownFaces.size());
        for (const int faceIndex : shownFaces) {
            const int id = mesh.faces[faceIndex].getMatID();
            particleData->push({id, particles->ParticleAge(params.time, id), particles->ParticleLife(params.time, id)});
        }
    }
    const bool displaces =
        !params.inMtlEdit && GetCOREInterface()->GetRendDisplacement() &&
        std::ranges::any_of(displacements, [](const DisplacementEntry& entry) { return bool(entry.map); });
    const int primitivesBefore = group.getPrimitiveCount();
    if (!displaces) {
        group.addTriangles(shownFaces.size(), describe);
    }
    for (int place = 0; displaces && place < shownFaces.size(); ++place) {
        const TriangleData triangle = describe(place);
        const DisplacementEntry& displacement = displacements[triangle.materialId % displacements.size()];
        if (displacement.map) {
            group.addPrimitive(DisplacedTriangleData{triangle, displacement, mesh.faces[triangle.faceIndex].smGroup});
        } else {
            group.addPrimitive(triangle);
        }
    }
    // What rounded edges ask of the mesh, built only when they ask.
    group.setCustomData(makeShared<RoundedEdgesData>(group));
    return group.getPrimitiveCount() > primitivesBefore;
}

bool isGridRenderedAsVolume(const ParseContext& context, ::Object& grid) {
    const IParamBlock2* block = grid.GetParamBlockByID(GRID_BLOCK);
    return !block ||
           !ArrayView(GRID_MESH_MODES).contains(block->GetInt(GRID_RENDER_MODE, context.getRenderParams().time));
}

} // namespace Tamrix
