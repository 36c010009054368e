#pragma once

#include <host/api.h>
#include <host/math.h>
#include <host/types.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BaseInterface;
class GraphicsWindow;
class Mesh;
struct HitRegion;
struct Material;

using MtlID = WORD;
using UVVert = Point3;

/// Channel 0 holds vertex colours, channel 1 the usual texture coordinates.
inline constexpr int MAX_MESHMAPS = 100;

/// Bits of `Face::flags`. Edge A runs from corner 0 to 1, B from 1 to 2, C from 2 to 0.
inline constexpr DWORD EDGE_A = 1 << 0;
inline constexpr DWORD EDGE_B = 1 << 1;
inline constexpr DWORD EDGE_C = 1 << 2;
inline constexpr DWORD EDGE_ALL = EDGE_A | EDGE_B | EDGE_C;
inline constexpr DWORD FACE_HIDDEN = 1 << 3;
inline constexpr int FACE_MATID_SHIFT = 16;

/// For `Mesh::render`: draw faces and edges alike.
inline constexpr int COMP_ALL = 0xff;

/// A triangle, counter-clockwise when seen from its front.
struct Face {
    DWORD v[3] = {};
    /// Faces share a normal at a vertex when their groups have a bit in common.
    DWORD smGroup = 0;
    DWORD flags = 0;

    void setVerts(DWORD a, DWORD b, DWORD c) {
        v[0] = a;
        v[1] = b;
        v[2] = c;
    }
    DWORD getVert(int corner) const { return v[corner]; }

    void setSmGroup(DWORD groups) { smGroup = groups; }
    DWORD getSmGroup() const { return smGroup; }

    void setMatID(MtlID id) { flags = (flags & 0xffff) | DWORD(id) << FACE_MATID_SHIFT; }
    MtlID getMatID() const { return MtlID(flags >> FACE_MATID_SHIFT); }

    void setEdgeVis(int edge, bool visible) { flags = (flags & ~(1u << edge)) | DWORD(visible) << edge; }
    void setEdgeVisFlags(bool a, bool b, bool c) {
        flags = (flags & ~EDGE_ALL) | (a ? EDGE_A : 0) | (b ? EDGE_B : 0) | (c ? EDGE_C : 0);
    }
    bool getEdgeVis(int edge) const { return (flags & 1u << edge) != 0; }

    void SetHide(bool hidden) { flags = (flags & ~FACE_HIDDEN) | (hidden ? FACE_HIDDEN : 0); }
    bool Hidden() const { return (flags & FACE_HIDDEN) != 0; }
};

/// The map vertices at the corners of one face.
struct TVFace {
    DWORD t[3] = {};

    void setTVerts(DWORD a, DWORD b, DWORD c) {
        t[0] = a;
        t[1] = b;
        t[2] = c;
    }
    DWORD getTVert(int corner) const { return t[corner]; }
};

/// Leaves what it makes room for unwritten until it is given a value, so that a large array can be filled on several
/// threads at once.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... TArgs>
    void construct(U* place, TArgs&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<TArgs>(args)...);
    }
};

/// A normal for every face corner of a mesh: explicit where one was given, else from the smoothing groups.
class HOST_API MeshNormalSpec {
public:
    /// Normals that the mesh knows nothing of. It must outlive them, and stay as it is.
    explicit MeshNormalSpec(const Mesh& mesh);

    /// Adds an explicit normal, kept as given, and answers its index.
    int AddNormal(const Point3& normal);
    /// Gives a corner one of the explicit normals.
    void SetNormalIndex(int face, int corner, int index);
    void SetNormal(int face, int corner, const Point3& normal) { SetNormalIndex(face, corner, AddNormal(normal)); }

    /// Computes the normals of the other corners, unless they are up to date. Call it before reading.
    void CheckNormals();

    int GetNumNormals() const { return int(normals.size()); }
    /// The explicit normals come first.
    int GetNumExplicitNormals() const { return explicitCount; }
    const Point3* GetNormalArray() const { return normals.data(); }
    const Point3& Normal(int index) const { return normals[index]; }
    int GetNormalIndex(int face, int corner) const { return indices[std::size_t(face) * 3 + corner]; }
    const Point3& GetNormal(int face, int corner) const { return normals[GetNormalIndex(face, corner)]; }

private:
    friend class Mesh;

    void dropComputedNormals();

    const Mesh* mesh;
    std::vector<Point3> normals;
    std::vector<int, UnfilledAllocator<int>> indices;
    int explicitCount = 0;
    bool computed = false;
};

/// A triangle mesh. Reading it from several threads at once is safe.
class HOST_API Mesh {
public:
    using Edge = std::pair<DWORD, DWORD>;

    /// Size these through `setNumVerts` and `setNumFaces`, which keep the map channels and normals in step.
    std::vector<Point3> verts;
    std::vector<Face> faces;

    Mesh();
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh other) noexcept;
    ~Mesh();

    /// For a mesh that was handed over with `needDelete`.
    void DeleteThis();

    int getNumVerts() const { return int(verts.size()); }
    int getNumFaces() const { return int(faces.size()); }
    void setNumVerts(int count, bool keep = false);
    void setNumFaces(int count, bool keep = false);
    const Point3& getVert(int index) const { return verts[index]; }
    void setVert(int index, const Point3& position) { verts[index] = position; }
    void setVert(int index, float x, float y, float z) { verts[index] = Point3(x, y, z); }

    /// One more than the highest channel. Channels below it may be absent.
    int getNumMaps() const { return int(maps.size()); }
    void setNumMaps(int count, bool keep = false);
    bool mapSupport(int channel) const;
    /// A channel that is present has one map face for every face.
    void setMapSupport(int channel, bool support = true);
    /// Makes the channel present.
    void setNumMapVerts(int channel, int count, bool keep = false);

    /// These answer 0 or null for a channel that is absent.
    int getNumMapVerts(int channel) const;
    UVVert* mapVerts(int channel);
    const UVVert* mapVerts(int channel) const;
    TVFace* mapFaces(int channel);
    const TVFace* mapFaces(int channel) const;
    void setMapVert(int channel, int index, const UVVert& value) { mapVerts(channel)[index] = value; }

    /// Channel 1 under its older names.
    void setNumTVerts(int count, bool keep = false) { setNumMapVerts(1, count, keep); }
    int getNumTVerts() const { return getNumMapVerts(1); }
    void setTVert(int index, const UVVert& value) { setMapVert(1, index, value); }

    /// Null until `SpecifyNormals` was called.
    MeshNormalSpec* GetSpecifiedNormals() const { return normalSpec.get(); }
    void SpecifyNormals();
    void ClearSpecifiedNormals();
    /// Specifies and checks the normals in one step.
    void buildNormals();
    /// Of length 1, or zero for a face without area.
    Point3 getFaceNormal(int face) const;

    Box3 getBoundingBox(const Matrix3* tm = nullptr) const;
    /// The vertex pairs of the visible edges; an edge that two faces share is listed once.
    std::vector<Edge> getVisibleEdges() const;

    /// These keep the answers of the two functions above until they are invalidated.
    void buildBoundingBox();
    void EnableEdgeList(BOOL enable);

    /// Call after moving vertices: drops the bounding box and the computed normals.
    void InvalidateGeomCache();
    /// Call after changing edge flags: drops the edge list.
    void InvalidateStrips();
    /// Call after changing faces: drops the edge list and the computed normals.
    void InvalidateTopologyCache();

    /// Draws the faces in the materials' colours, or in wireframe mode the visible edges in the line colour.
    void render(GraphicsWindow* gw, const Material* materials, const RECT* damage = nullptr, int components = COMP_ALL,
                int materialCount = 1) const;
    /// Whether what `render` would draw is hit.
    BOOL select(GraphicsWindow* gw, const Material* materials, const HitRegion* region, BOOL abortOnHit = FALSE,
                int materialCount = 1) const;

    /// Offers `MaxSDK::Graphics::IMeshDisplay2`.
    BaseInterface* GetInterface(Interface_ID id);

private:
    struct MapChannel {
        bool present = false;
        std::vector<UVVert> verts;
        std::vector<TVFace> faces;
    };

    void takeFrom(Mesh& other) noexcept;

    std::vector<MapChannel> maps;
    std::unique_ptr<MeshNormalSpec> normalSpec;
    std::optional<Box3> boundingBox;
    std::optional<std::vector<Edge>> edgeList;
    std::unique_ptr<BaseInterface> display;
};
