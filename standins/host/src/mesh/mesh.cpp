#include <host/mesh.h>

#include <host/animatable.h>

#include <stdexcept>

namespace {

template <typename T>
void resize(std::vector<T>& items, const int count, const bool keep) {
    if (!keep) {
        items.clear();
    }
    items.resize(std::size_t(count));
}

} // namespace

Mesh::Mesh() = default;

Mesh::Mesh(const Mesh& other)
    : verts(other.verts),
      faces(other.faces),
      maps(other.maps),
      boundingBox(other.boundingBox),
      edgeList(other.edgeList) {
    if (other.normalSpec) {
        normalSpec = std::make_unique<MeshNormalSpec>(*other.normalSpec);
        normalSpec->mesh = this;
    }
}

Mesh::Mesh(Mesh&& other) noexcept {
    takeFrom(other);
}

Mesh& Mesh::operator=(Mesh other) noexcept {
    takeFrom(other);
    return *this;
}

Mesh::~Mesh() = default;

void Mesh::takeFrom(Mesh& other) noexcept {
    verts = std::move(other.verts);
    faces = std::move(other.faces);
    maps = std::move(other.maps);
    boundingBox = std::exchange(other.boundingBox, std::nullopt);
    edgeList = std::exchange(other.edgeList, std::nullopt);
    normalSpec = std::move(other.normalSpec);
    if (normalSpec) {
        normalSpec->mesh = this;
    }
}

void Mesh::DeleteThis() {
    delete this;
}

void Mesh::setNumVerts(const int count, const bool keep) {
    resize(verts, count, keep);
    InvalidateGeomCache();
}

void Mesh::setNumFaces(const int count, const bool keep) {
    resize(faces, count, keep);
    for (MapChannel& map : maps) {
        resize(map.faces, map.present ? count : 0, keep);
    }
    if (normalSpec && !keep) {
        *normalSpec = MeshNormalSpec(*this);
    }
    InvalidateTopologyCache();
}

void Mesh::setNumMaps(const int count, const bool keep) {
    if (count < 0 || count > MAX_MESHMAPS) {
        throw std::out_of_range("A mesh has at most 100 map channels");
    }
    resize(maps, count, keep);
}

bool Mesh::mapSupport(const int channel) const {
    return channel >= 0 && channel < getNumMaps() && maps[channel].present;
}

void Mesh::setMapSupport(const int channel, const bool support) {
    if (support == mapSupport(channel)) {
        return;
    }
    if (channel >= getNumMaps()) {
        setNumMaps(channel + 1, true);
    }
    maps.at(channel) = support ? MapChannel{true, {}, std::vector<TVFace>(faces.size())} : MapChannel();
}

void Mesh::setNumMapVerts(const int channel, const int count, const bool keep) {
    setMapSupport(channel);
    resize(maps[channel].verts, count, keep);
}

int Mesh::getNumMapVerts(const int channel) const {
    return mapSupport(channel) ? int(maps[channel].verts.size()) : 0;
}

UVVert* Mesh::mapVerts(const int channel) {
    return mapSupport(channel) ? maps[channel].verts.data() : nullptr;
}

const UVVert* Mesh::mapVerts(const int channel) const {
    return mapSupport(channel) ? maps[channel].verts.data() : nullptr;
}

TVFace* Mesh::mapFaces(const int channel) {
    return mapSupport(channel) ? maps[channel].faces.data() : nullptr;
}

const TVFace* Mesh::mapFaces(const int channel) const {
    return mapSupport(channel) ? maps[channel].faces.data() : nullptr;
}

void Mesh::SpecifyNormals() {
    if (!normalSpec) {
        normalSpec = std::make_unique<MeshNormalSpec>(*this);
    }
}

void Mesh::ClearSpecifiedNormals() {
    normalSpec.reset();
}

void Mesh::buildNormals() {
    SpecifyNormals();
    normalSpec->CheckNormals();
}

Point3 Mesh::getFaceNormal(const int face) const {
    const DWORD* v = faces[face].v;
    return Normalize(CrossProd(verts[v[1]] - verts[v[0]], verts[v[2]] - verts[v[0]]));
}

Box3 Mesh::getBoundingBox(const Matrix3* tm) const {
    if (boundingBox && !tm) {
        return *boundingBox;
    }
    Box3 box;
    for (const Point3& vertex : verts) {
        box += tm ? vertex * *tm : vertex;
    }
    return box;
}

std::vector<Mesh::Edge> Mesh::getVisibleEdges() const {
    if (edgeList) {
        return *edgeList;
    }
    std::vector<Edge> edges;
    for (const Face& face : faces) {
        for (int edge = 0; edge < 3; ++edge) {
            if (face.getEdgeVis(edge) && !face.Hidden()) {
                edges.emplace_back(std::minmax(face.v[edge], face.v[(edge + 1) % 3]));
            }
        }
    }
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

void Mesh::buildBoundingBox() {
    boundingBox.reset();
    boundingBox = getBoundingBox();
}

void Mesh::EnableEdgeList(const BOOL enable) {
    edgeList.reset();
    if (enable) {
        edgeList = getVisibleEdges();
    }
}

void Mesh::InvalidateGeomCache() {
    boundingBox.reset();
    if (normalSpec) {
        normalSpec->dropComputedNormals();
    }
}

void Mesh::InvalidateStrips() {
    edgeList.reset();
}

void Mesh::InvalidateTopologyCache() {
    InvalidateStrips();
    if (normalSpec) {
        normalSpec->dropComputedNormals();
    }
}
