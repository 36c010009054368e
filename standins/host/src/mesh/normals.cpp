#include <host/mesh.h>

#include <array>
#include <stdexcept>

namespace {

constexpr int NONE = -1;

/// The sets of faces that share a normal, as a short list for each vertex.
class SmoothingFans {
public:
    struct Fan {
        DWORD groups;
        int next;
        int normal = NONE;
    };

    explicit SmoothingFans(const int vertexCount) : firstFan(vertexCount, NONE) { fans.reserve(vertexCount); }

    /// A face can join fans that had no group in common, so all that it touches become one.
    void add(const DWORD vertex, const DWORD groups) {
        Fan* joined = nullptr;
        for (int* link = &firstFan[vertex]; *link != NONE;) {
            Fan& fan = fans[*link];
            if ((fan.groups & groups) && joined) {
                joined->groups |= fan.groups;
                *link = fan.next;
                continue;
            }
            if (fan.groups & groups) {
                joined = &fan;
                fan.groups |= groups;
            }
            link = &fan.next;
        }
        if (!joined) {
            fans.push_back({groups, firstFan[vertex]});
            firstFan[vertex] = int(fans.size()) - 1;
        }
    }

    /// Includes those that have been joined to others.
    std::size_t getCount() const { return fans.size(); }

    Fan& find(const DWORD vertex, const DWORD groups) {
        int index = firstFan[vertex];
        while (!(fans[index].groups & groups)) {
            index = fans[index].next;
        }
        return fans[index];
    }

private:
    std::vector<int> firstFan;
    std::vector<Fan> fans;
};

/// The face's normal, weighted for each corner by its angle so that the triangulation does not tilt the sum.
std::array<Point3, 3> cornerNormals(const Mesh& mesh, const Face& face) {
    const Point3 ab = mesh.verts[face.v[1]] - mesh.verts[face.v[0]];
    const Point3 ac = mesh.verts[face.v[2]] - mesh.verts[face.v[0]];
    const Point3 cross = CrossProd(ab, ac);
    const float area = Length(cross);
    if (!(area > 0.f) || !std::isfinite(area)) {
        return {};
    }
    const Point3 normal = cross / area;
    const float a = DegToRad(90.f) - std::atan(DotProd(ab, ac) / area);
    const float b = DegToRad(90.f) - std::atan(DotProd(ab, ab - ac) / area);
    // The sharp corner of a sliver still has a direction.
    const auto weighted = [&](const float angle) { return normal * std::max(angle, 1e-6f); };
    return {weighted(a), weighted(b), weighted(DegToRad(180.f) - a - b)};
}

} // namespace

MeshNormalSpec::MeshNormalSpec(const Mesh& mesh) : mesh(&mesh), indices(mesh.faces.size() * 3, NONE) {}

void MeshNormalSpec::dropComputedNormals() {
    indices.resize(mesh->faces.size() * 3, NONE);
    if (std::exchange(computed, false)) {
        normals.resize(explicitCount);
        std::ranges::replace_if(
            indices, [this](const int index) { return index >= explicitCount; }, NONE);
    }
}

int MeshNormalSpec::AddNormal(const Point3& normal) {
    const Point3 copy = normal; // It may be one of the normals that are dropped.
    dropComputedNormals();
    normals.push_back(copy);
    return explicitCount++;
}

void MeshNormalSpec::SetNormalIndex(const int face, const int corner, const int index) {
    if (index < 0 || index >= explicitCount) {
        throw std::out_of_range("No such explicit normal");
    }
    dropComputedNormals();
    indices.at(std::size_t(face) * 3 + corner) = index;
}

void MeshNormalSpec::CheckNormals() {
    if (computed) {
        return;
    }
    SmoothingFans fans(mesh->getNumVerts());
    for (const Face& face : mesh->faces) {
        for (int corner = 0; corner < 3 && face.smGroup != 0; ++corner) {
            fans.add(face.v[corner], face.smGroup);
        }
    }

    normals.reserve(normals.size() + fans.getCount());
    int* index = indices.data();
    for (const Face& face : mesh->faces) {
        const std::array<Point3, 3> contributions = cornerNormals(*mesh, face);
        int flatNormal = NONE;
        for (int corner = 0; corner < 3; ++corner, ++index) {
            if (*index != NONE) {
                continue;
            }
            int& shared = face.smGroup == 0 ? flatNormal : fans.find(face.v[corner], face.smGroup).normal;
            if (shared == NONE) {
                shared = int(normals.size());
                normals.emplace_back();
            }
            normals[shared] += contributions[corner];
            *index = shared;
        }
    }
    std::transform(normals.begin() + explicitCount, normals.end(), normals.begin() + explicitCount, Normalize);
    computed = true;
}
