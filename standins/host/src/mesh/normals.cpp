#include <host/mesh.h>

#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <ranges>
#include <span>
#include <stdexcept>

namespace {

constexpr int NONE = -1;
/// Marks the corner where a computed normal is used first, until the normals are numbered.
constexpr int FIRST_USE = -2;

/// Meshes with fewer faces are worked on by the calling thread alone.
constexpr std::size_t PARALLEL_FACES = 32768;
/// The work of one task, in faces, vertices or corners.
constexpr std::size_t ITEMS_PER_TASK = 16384;

using Indices = std::vector<int, UnfilledAllocator<int>>;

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

/// A face's normal and the angles at its first two corners, as plain numbers that can wait in a large array. All are
/// zero for a face without area.
using CornerAngles = std::array<float, 5>;

CornerAngles measureCorners(const Mesh& mesh, const Face& face) {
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
    return {normal.x, normal.y, normal.z, a, b};
}

/// The face's normal, weighted for a corner by its angle so that the triangulation does not tilt the sum.
Point3 cornerNormal(const CornerAngles& face, const int corner) {
    const float angle = corner == 0 ? face[3] : corner == 1 ? face[4] : DegToRad(180.f) - face[3] - face[4];
    // The sharp corner of a sliver still has a direction.
    return Point3(face[0], face[1], face[2]) * std::max(angle, 1e-6f);
}

bool isExplicit(const int index, const int explicitCount) {
    return 0 <= index && index < explicitCount;
}

/// Numbers the normals in the order of the corners that use them first, and adds up each one's contributions in the
/// order of its corners.
void computeInOrder(const Mesh& mesh, std::vector<Point3>& normals, Indices& indices, const int explicitCount) {
    SmoothingFans fans(mesh.getNumVerts());
    for (const Face& face : mesh.faces) {
        for (int corner = 0; corner < 3 && face.smGroup != 0; ++corner) {
            fans.add(face.v[corner], face.smGroup);
        }
    }

    normals.reserve(normals.size() + fans.getCount());
    int* index = indices.data();
    for (const Face& face : mesh.faces) {
        const CornerAngles angles = measureCorners(mesh, face);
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
            normals[shared] += cornerNormal(angles, corner);
            *index = shared;
        }
    }
    std::transform(normals.begin() + explicitCount, normals.end(), normals.begin() + explicitCount, Normalize);
}

// The same normals, numbered and added up in the same order, worked out vertex by vertex on several threads: a
// smoothed normal belongs to one vertex, and a flat one to one face.

#ifdef __SANITIZE_THREAD__
// The sanitizer cannot see how TBB hands work to its threads, so the calling thread does all of it.
constexpr bool ON_ONE_THREAD = true;
#else
constexpr bool ON_ONE_THREAD = false;
#endif

/// Calls `body(begin, end)` for the pieces of `ITEMS_PER_TASK` items below `count`, on TBB's workers.
template <typename TBody>
void forEachPiece(const std::size_t count, const TBody& body) {
    const auto piece = [&](const std::size_t index) {
        body(index * ITEMS_PER_TASK, std::min(count, (index + 1) * ITEMS_PER_TASK));
    };
    const std::size_t pieceCount = (count + ITEMS_PER_TASK - 1) / ITEMS_PER_TASK;
    if (ON_ONE_THREAD) {
        for (std::size_t index = 0; index < pieceCount; ++index) {
            piece(index);
        }
    } else {
        tbb::parallel_for(std::size_t(0), pieceCount, piece);
    }
}

/// Left for the workers to fill, so that its pages are touched first on several threads.
template <typename T>
std::unique_ptr<T[]> makeUnfilled(const std::size_t count) {
    static_assert(std::is_trivially_default_constructible_v<T>);
    return std::make_unique_for_overwrite<T[]>(count);
}

template <typename T>
T addAtomically(T& counter, const T amount) {
    return std::atomic_ref<T>(counter).fetch_add(amount, std::memory_order_relaxed);
}

/// The corners of smoothed faces at each vertex, in the order of the faces. A corner is known by its place among all
/// corners, face by face, in a number of its own type: the narrower, the less memory to fill.
template <typename TCorner>
class VertexCorners {
public:
    explicit VertexCorners(const Mesh& mesh) : vertexCount(mesh.verts.size()) {
        firstCorner = makeUnfilled<std::int64_t>(vertexCount + 1);
        firstCorner[0] = 0;
        forEachPiece(vertexCount, [&](const std::size_t begin, const std::size_t end) {
            std::fill(&firstCorner[begin + 1], &firstCorner[end + 1], 0);
        });
        forEachSmoothedCorner(mesh, [&](const std::int64_t, const DWORD vertex) {
            addAtomically(firstCorner[vertex + 1], std::int64_t(1));
        });
        std::partial_sum(&firstCorner[0], &firstCorner[vertexCount + 1], &firstCorner[0]);

        corners = makeUnfilled<TCorner>(std::size_t(firstCorner[vertexCount]));
        const std::unique_ptr next = makeUnfilled<std::int64_t>(vertexCount);
        forEachPiece(vertexCount, [&](const std::size_t begin, const std::size_t end) {
            std::copy(&firstCorner[begin], &firstCorner[end], &next[begin]);
        });
        forEachSmoothedCorner(mesh, [&](const std::int64_t corner, const DWORD vertex) {
            corners[std::size_t(addAtomically(next[vertex], std::int64_t(1)))] = TCorner(corner);
        });
        // Filled in no particular order.
        forEachPiece(vertexCount, [&](const std::size_t begin, const std::size_t end) {
            for (std::size_t vertex = begin; vertex < end; ++vertex) {
                std::sort(&corners[firstCorner[vertex]], &corners[firstCorner[vertex + 1]]);
            }
        });
    }

    std::size_t getVertexCount() const { return vertexCount; }
    std::span<const TCorner> at(const std::size_t vertex) const {
        return {&corners[firstCorner[vertex]], &corners[firstCorner[vertex + 1]]};
    }

private:
    template <typename TBody>
    static void forEachSmoothedCorner(const Mesh& mesh, const TBody& body) {
        forEachPiece(mesh.faces.size(), [&](const std::size_t begin, const std::size_t end) {
            for (std::size_t face = begin; face < end; ++face) {
                for (int corner = 0; corner < 3 && mesh.faces[face].smGroup != 0; ++corner) {
                    body(std::int64_t(face) * 3 + corner, mesh.faces[face].v[corner]);
                }
            }
        });
    }

    std::size_t vertexCount;
    std::unique_ptr<std::int64_t[]> firstCorner;
    std::unique_ptr<TCorner[]> corners;
};

/// The fans of one vertex, as `SmoothingFans` joins them: corners whose groups overlap, directly or through others,
/// share one. Their groups never overlap.
class VertexFans {
public:
    template <typename TCorner>
    void build(const Mesh& mesh, const std::span<const TCorner> corners) {
        groups.clear();
        for (const std::int64_t corner : corners) {
            const DWORD added = getGroups(mesh, corner);
            std::size_t joined = groups.size();
            for (std::size_t fan = 0; fan < groups.size();) {
                if (!(groups[fan] & added)) {
                    ++fan;
                } else if (joined == groups.size()) {
                    joined = fan;
                    groups[fan++] |= added;
                } else {
                    groups[joined] |= groups[fan];
                    groups.erase(groups.begin() + std::ptrdiff_t(fan));
                }
            }
            if (joined == groups.size()) {
                groups.push_back(added);
            }
        }
        normals.assign(groups.size(), NONE);
        sums.assign(groups.size(), Point3());
    }

    static DWORD getGroups(const Mesh& mesh, const std::int64_t corner) { return mesh.faces[corner / 3].smGroup; }

    /// The fan of a corner at this vertex.
    std::size_t find(const DWORD cornerGroups) const {
        std::size_t fan = 0;
        while (!(groups[fan] & cornerGroups)) {
            ++fan;
        }
        return fan;
    }

    /// Per fan, while its normal is worked out.
    std::vector<int> normals;
    std::vector<Point3> sums;

private:
    std::vector<DWORD> groups;
};

/// Calls `body(fans, corners)` for each vertex with smoothed corners, `fans` built for those corners.
template <typename TCorner, typename TBody>
void forEachVertexFans(const Mesh& mesh, const VertexCorners<TCorner>& vertexCorners, const TBody& body) {
    forEachPiece(vertexCorners.getVertexCount(), [&](const std::size_t begin, const std::size_t end) {
        VertexFans fans;
        for (std::size_t vertex = begin; vertex < end; ++vertex) {
            if (const std::span corners = vertexCorners.at(vertex); !corners.empty()) {
                fans.build(mesh, corners);
                body(fans, corners);
            }
        }
    });
}

template <typename TBody>
void forEachFlatFace(const Mesh& mesh, const TBody& body) {
    forEachPiece(mesh.faces.size(), [&](const std::size_t begin, const std::size_t end) {
        for (std::size_t face = begin; face < end; ++face) {
            if (mesh.faces[face].smGroup == 0) {
                body(face);
            }
        }
    });
}

/// Turns the marks of first use into the numbers of the normals, in the order of the corners, and answers how many
/// there are.
int numberFirstUses(Indices& indices, const int firstNumber) {
    std::vector<int> numbers((indices.size() + ITEMS_PER_TASK - 1) / ITEMS_PER_TASK + 1, 0);
    const auto piece = [&](const std::size_t begin, const std::size_t end) {
        return std::span(indices).subspan(begin, end - begin);
    };
    forEachPiece(indices.size(), [&](const std::size_t begin, const std::size_t end) {
        numbers[begin / ITEMS_PER_TASK + 1] = int(std::ranges::count(piece(begin, end), FIRST_USE));
    });
    std::partial_sum(numbers.begin(), numbers.end(), numbers.begin());
    forEachPiece(indices.size(), [&](const std::size_t begin, const std::size_t end) {
        int number = firstNumber + numbers[begin / ITEMS_PER_TASK];
        for (int& corner : piece(begin, end)) {
            if (corner == FIRST_USE) {
                corner = number++;
            }
        }
    });
    return numbers.back();
}

template <typename TCorner>
void computeInParallel(const Mesh& mesh, std::vector<Point3>& normals, Indices& indices, const int explicitCount) {
    const std::unique_ptr angles = makeUnfilled<CornerAngles>(mesh.faces.size());
    forEachPiece(mesh.faces.size(), [&](const std::size_t begin, const std::size_t end) {
        for (std::size_t face = begin; face < end; ++face) {
            angles[face] = measureCorners(mesh, mesh.faces[face]);
        }
    });
    const VertexCorners<TCorner> vertexCorners(mesh);
    const auto isComputed = [&](const std::int64_t corner) { return !isExplicit(indices[corner], explicitCount); };

    forEachVertexFans(mesh, vertexCorners, [&](VertexFans& fans, const auto corners) {
        for (const std::int64_t corner : corners) {
            if (isComputed(corner)) {
                if (int& used = fans.normals[fans.find(VertexFans::getGroups(mesh, corner))]; used == NONE) {
                    used = FIRST_USE;
                    indices[corner] = FIRST_USE;
                }
            }
        }
    });
    forEachFlatFace(mesh, [&](const std::size_t face) {
        const auto corners = std::views::iota(std::int64_t(face) * 3, std::int64_t(face) * 3 + 3);
        if (const auto first = std::ranges::find_if(corners, isComputed); first != corners.end()) {
            indices[*first] = FIRST_USE;
        }
    });
    normals.resize(normals.size() + std::size_t(numberFirstUses(indices, int(normals.size()))));

    const auto contribution = [&](const std::int64_t corner) {
        return cornerNormal(angles[std::size_t(corner / 3)], int(corner % 3));
    };
    forEachVertexFans(mesh, vertexCorners, [&](VertexFans& fans, const auto corners) {
        for (const std::int64_t corner : corners) {
            if (isComputed(corner)) {
                const std::size_t fan = fans.find(VertexFans::getGroups(mesh, corner));
                if (fans.normals[fan] == NONE) {
                    fans.normals[fan] = indices[corner];
                }
                fans.sums[fan] += contribution(corner);
                indices[corner] = fans.normals[fan];
            }
        }
        for (std::size_t fan = 0; fan < fans.normals.size(); ++fan) {
            if (fans.normals[fan] != NONE) {
                normals[std::size_t(fans.normals[fan])] = Normalize(fans.sums[fan]);
            }
        }
    });
    forEachFlatFace(mesh, [&](const std::size_t face) {
        int flatNormal = NONE;
        Point3 sum;
        for (std::int64_t corner = std::int64_t(face) * 3; corner < std::int64_t(face) * 3 + 3; ++corner) {
            if (isComputed(corner)) {
                flatNormal = flatNormal == NONE ? indices[corner] : flatNormal;
                sum += contribution(corner);
                indices[corner] = flatNormal;
            }
        }
        if (flatNormal != NONE) {
            normals[std::size_t(flatNormal)] = Normalize(sum);
        }
    });
}

} // namespace

MeshNormalSpec::MeshNormalSpec(const Mesh& mesh) : mesh(&mesh), indices(mesh.faces.size() * 3) {
    if (mesh.faces.size() < PARALLEL_FACES) {
        std::ranges::fill(indices, NONE);
        return;
    }
    forEachPiece(indices.size(), [this](const std::size_t begin, const std::size_t end) {
        std::fill(indices.begin() + std::ptrdiff_t(begin), indices.begin() + std::ptrdiff_t(end), NONE);
    });
}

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
    try {
        if (mesh->faces.size() < PARALLEL_FACES) {
            computeInOrder(*mesh, normals, indices, explicitCount);
        } else if (indices.size() <= std::numeric_limits<std::uint32_t>::max()) {
            computeInParallel<std::uint32_t>(*mesh, normals, indices, explicitCount);
        } else {
            computeInParallel<std::int64_t>(*mesh, normals, indices, explicitCount);
        }
    } catch (...) {
        // Corners that were numbered, or marked on the way, would be taken for computed ones by the next try.
        normals.resize(std::size_t(explicitCount));
        std::ranges::replace_if(
            indices, [this](const int index) { return !isExplicit(index, explicitCount); }, NONE);
        throw;
    }
    computed = true;
}
