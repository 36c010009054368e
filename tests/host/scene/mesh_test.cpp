#include "tests/support/host/scenetest.h"

#include <host/scenefile.h>
#include <host/shape.h>
#include <host/triobject.h>

#include <cstdlib>
#include <new>

namespace {

/// How many more blocks this thread gets before the next one fails; none fails while it is negative.
thread_local int allocationsBeforeFailure = -1;

} // namespace

// Every block of this program comes through here, so that a test can have one of them fail.
void* operator new(const std::size_t size) {
    if (allocationsBeforeFailure == 0) {
        allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure > 0) {
        --allocationsBeforeFailure;
    }
    if (void* const block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new[](const std::size_t size) {
    return operator new(size);
}

void* operator new(const std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](const std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}

// The compiler sees the blocks of `new` go to `free`, which is what they come from here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* const block) noexcept {
    std::free(block);
}

void operator delete(void* const block, std::size_t) noexcept {
    std::free(block);
}

void operator delete(void* const block, const std::nothrow_t&) noexcept {
    std::free(block);
}

void operator delete[](void* const block) noexcept {
    std::free(block);
}

void operator delete[](void* const block, std::size_t) noexcept {
    std::free(block);
}

void operator delete[](void* const block, const std::nothrow_t&) noexcept {
    std::free(block);
}

#pragma GCC diagnostic pop

namespace Testing {
namespace {

/// Three faces of a cube's corner, meeting in vertex 0 and facing +Z, +X and +Y.
Mesh corner(const std::array<DWORD, 3>& smoothingGroups) {
    Mesh mesh;
    mesh.verts = {{0, 0, 0}, {1, 0, 0}, {0, 5, 0}, {0, 0, 9}};
    mesh.setNumFaces(3);
    for (DWORD i = 0; i < 3; ++i) {
        mesh.faces[i] = {{0, 1 + i, 1 + (i + 1) % 3}, smoothingGroups[i], EDGE_ALL};
    }
    return mesh;
}

TEST(MeshNormals, FollowSmoothingGroupsWhateverTheSizeOfTheFaces) {
    const struct {
        std::array<DWORD, 3> groups;
        int normalCount;
        Point3 atFirstCorner;
    } cases[] = {
        {{0, 0, 0}, 3, {0, 0, 1}},
        {{1, 2, 4}, 9, {0, 0, 1}},
        {{1, 1, 2}, 7, {1, 0, 1}},
        {{1, 1, 1}, 4, {1, 1, 1}},
        // The last face joins two that have no group in common.
        {{1, 2, 3}, 5, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        Mesh mesh = corner(c.groups);
        mesh.buildNormals();
        EXPECT_EQ(mesh.GetSpecifiedNormals()->GetNumNormals(), c.normalCount);
        EXPECT_THAT(mesh.GetSpecifiedNormals()->GetNormal(0, 0), isNear(Normalize(c.atFirstCorner)));
    }
}

TEST(MeshNormals, ExplicitOnesOutliveCopiesAndEditsWhileComputedOnesFollow) {
    Mesh original = corner({0, 0, 0});
    original.buildNormals();
    original.GetSpecifiedNormals()->SetNormal(0, 1, {0, 2, 0});

    Mesh mesh;
    mesh = original;
    original = Mesh();
    mesh.setVert(1, {-1, 0, 0});
    mesh.InvalidateGeomCache();
    mesh.buildNormals();
    EXPECT_EQ(mesh.GetSpecifiedNormals()->GetNormal(0, 1), Point3(0, 2, 0));
    EXPECT_THAT(mesh.GetSpecifiedNormals()->GetNormal(0, 0), isNear(Point3(0, 0, -1)));
}

/// A wavy grid of `copies` patches that lie on top of each other, each with vertices of its own, faces of all kinds of
/// smoothing groups, a face with a repeated corner, one without area, and some explicit normals.
Mesh stackedPatches(const int copies) {
    constexpr int SIDE = 5;
    constexpr int VERTS = (SIDE + 1) * (SIDE + 1);
    constexpr int FACES = 2 * SIDE * SIDE;
    constexpr DWORD GROUPS[] = {1, 1, 2, 0, 4, 2 | 4, 1, 8, 0, 3, 16 | 1};
    Mesh mesh;
    mesh.setNumVerts(copies * VERTS);
    mesh.setNumFaces(copies * FACES);
    for (int copy = 0; copy < copies; ++copy) {
        const DWORD first = DWORD(copy * VERTS);
        for (int vertex = 0; vertex < VERTS; ++vertex) {
            const float x = float(vertex % (SIDE + 1));
            const float y = float(vertex / (SIDE + 1));
            mesh.setVert(int(first) + vertex, x, y, std::sin(x * 1.3f) * std::cos(y * 0.7f));
        }
        for (int quad = 0; quad < SIDE * SIDE; ++quad) {
            const DWORD corner = first + DWORD(quad / SIDE * (SIDE + 1) + quad % SIDE);
            Face* faces = &mesh.faces[std::size_t(copy * FACES + 2 * quad)];
            faces[0] = {{corner, corner + 1, corner + SIDE + 2}, GROUPS[(2 * quad) % std::size(GROUPS)], EDGE_ALL};
            faces[1] = {{corner + SIDE + 2, corner + SIDE + 1, corner}, GROUPS[(2 * quad + 1) % std::size(GROUPS)]};
        }
        mesh.faces[std::size_t(copy * FACES + 7)].setVerts(first + 3, first + 4, first + 4);
        mesh.faces[std::size_t(copy * FACES + 12)].setVerts(first, first + 1, first + 2);
    }
    mesh.SpecifyNormals();
    MeshNormalSpec& normals = *mesh.GetSpecifiedNormals();
    for (int copy = 0; copy < copies; ++copy) {
        normals.SetNormal(copy * FACES + 5, 1, {0, 1, 0});
        normals.SetNormal(copy * FACES + 17, 0, {1, 0, 0});
        normals.SetNormalIndex(copy * FACES + 20, 2, normals.GetNumExplicitNormals() - 1);
    }
    return mesh;
}

TEST(MeshNormals, OfALargeMeshAreThoseOfItsPartsNumberedInTheOrderOfTheirFaces) {
    // Enough faces for the normals to be worked out on several threads.
    constexpr int COPIES = 1200;
    Mesh part = stackedPatches(1);
    part.buildNormals();
    Mesh whole = stackedPatches(COPIES);
    whole.buildNormals();

    const MeshNormalSpec& expected = *part.GetSpecifiedNormals();
    const MeshNormalSpec& normals = *whole.GetSpecifiedNormals();
    const int explicitCount = expected.GetNumExplicitNormals();
    const int computedCount = expected.GetNumNormals() - explicitCount;
    ASSERT_EQ(normals.GetNumExplicitNormals(), COPIES * explicitCount);
    ASSERT_EQ(normals.GetNumNormals(), COPIES * expected.GetNumNormals());
    const auto numberInWhole = [&](const int copy, const int index) {
        return index < explicitCount ? copy * explicitCount + index
                                     : COPIES * explicitCount + copy * computedCount + index - explicitCount;
    };
    for (int copy = 0; copy < COPIES; ++copy) {
        for (int face = 0; face < part.getNumFaces(); ++face) {
            for (int corner = 0; corner < 3; ++corner) {
                const int wholeFace = copy * part.getNumFaces() + face;
                ASSERT_EQ(normals.GetNormalIndex(wholeFace, corner),
                          numberInWhole(copy, expected.GetNormalIndex(face, corner)))
                    << "copy " << copy << ", face " << face << ", corner " << corner;
                // The same sums in the same order.
                ASSERT_EQ(normals.GetNormal(wholeFace, corner), expected.GetNormal(face, corner));
            }
        }
    }
}

// Each of the blocks that working them out takes fails in turn, on the calling thread; the next try starts afresh.
TEST(MeshNormals, ThatFailedToBeWorkedOutAreWorkedOutWholeTheNextTime) {
    for (const int copies : {1, 1200}) {
        const Mesh original = stackedPatches(copies);
        Mesh expected = original;
        expected.buildNormals();
        const MeshNormalSpec& wanted = *expected.GetSpecifiedNormals();
        bool failed = true;
        for (int allowed = 0; failed; ++allowed) {
            Mesh mesh = original;
            allocationsBeforeFailure = allowed;
            try {
                mesh.buildNormals();
                failed = false;
            } catch (const std::bad_alloc&) {
            }
            allocationsBeforeFailure = -1;
            mesh.buildNormals();
            const MeshNormalSpec& normals = *mesh.GetSpecifiedNormals();
            ASSERT_EQ(normals.GetNumNormals(), wanted.GetNumNormals()) << copies << " copies, " << allowed << " blocks";
            for (int face = 0; face < mesh.getNumFaces(); ++face) {
                for (int corner = 0; corner < 3; ++corner) {
                    ASSERT_EQ(normals.GetNormalIndex(face, corner), wanted.GetNormalIndex(face, corner))
                        << copies << " copies, " << allowed << " blocks, face " << face << ", corner " << corner;
                    ASSERT_EQ(normals.GetNormal(face, corner), wanted.GetNormal(face, corner));
                }
            }
        }
    }
}

TEST(Mesh, MapChannelsAreSparseAndKeepUpWithTheFaces) {
    Mesh mesh = corner({0, 0, 0});
    EXPECT_EQ(mesh.getNumMaps(), 0);
    mesh.setNumMapVerts(7, 2);
    mesh.mapFaces(7)[2].setTVerts(1, 0, 1);
    mesh.setNumFaces(50, true);

    EXPECT_EQ(mesh.getNumMaps(), 8);
    EXPECT_EQ(mesh.mapFaces(1), nullptr);
    EXPECT_EQ(mesh.getNumMapVerts(99), 0);
    EXPECT_EQ(mesh.mapFaces(7)[2].t[0], 1u);
    EXPECT_EQ(mesh.mapFaces(7)[49].t[0], 0u);
    EXPECT_THROW(mesh.setMapSupport(MAX_MESHMAPS), std::out_of_range);
}

using Objects = HostTest;

TEST_F(Objects, PrimitivesHaveTheirSizeFaceOutwardsAndAreMapped) {
    const struct {
        const MCHAR* name;
        std::vector<std::pair<const MCHAR*, float>> params;
        Box3 bounds;
        float volume;
        std::size_t edges;
    } cases[] = {
        {u"Box", {{u"length", 4}, {u"width", 2}, {u"height", 3}}, {{-1, -2, 0}, {1, 2, 3}}, 24.f, 12},
        {u"Box", {{u"length", 4}, {u"width", 2}, {u"height", -3}}, {{-1, -2, -3}, {1, 2, 0}}, 24.f, 12},
        {u"Sphere", {{u"radius", 2}, {u"segs", 100}}, {{-2, -2, -2}, {2, 2, 2}}, 33.51f, 100 * 99},
        {u"Plane", {{u"length", 4}, {u"width", 2}, {u"widthsegs", 1}}, {{-1, -2, 0}, {1, 2, 0}}, 0.f, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(MSTR(c.name).ToUTF8());
        INode* node = createNode(c.name);
        renderMeshOf(*node);
        for (const auto& [name, value] : c.params) {
            setObjectParam(*node, name, value);
        }
        const Mesh mesh = renderMeshOf(*node);
        EXPECT_THAT(mesh.getBoundingBox(), isNear(c.bounds));
        EXPECT_EQ(mesh.getVisibleEdges().size(), c.edges);

        float volume = 0.f;
        for (int i = 0; i < mesh.getNumFaces(); ++i) {
            const DWORD* v = mesh.faces[i].v;
            const DWORD* t = mesh.mapFaces(1)[i].t;
            const UVVert* uv = mesh.mapVerts(1);
            volume += DotProd(mesh.verts[v[0]], CrossProd(mesh.verts[v[1]], mesh.verts[v[2]])) / 6.f;
            ASSERT_GT(DotProd(mesh.getFaceNormal(i), mesh.verts[v[0]] - c.bounds.Center() + Point3(0, 0, 0.01f)), 0.f);
            ASSERT_GT(CrossProd(uv[t[1]] - uv[t[0]], uv[t[2]] - uv[t[0]]).z, 0.f) << "mirrored map";
        }
        EXPECT_NEAR(volume, c.volume, 0.1f);
    }
}

TEST_F(Objects, AnEditableMeshIsSavedWhole) {
    TriObject* object = CreateNewTriObject();
    const TargetLock original(object);
    object->mesh = corner({1, 2, 4});
    object->mesh.faces[1].setMatID(300);
    object->mesh.setNumMapVerts(3, 1);
    object->mesh.setMapVert(3, 0, {1, 2, 3});
    object->mesh.SpecifyNormals();
    object->mesh.GetSpecifiedNormals()->SetNormal(2, 1, {1, 0, 0});
    object->mesh.buildNormals();

    const TargetLock loaded(HostStandin::loadObjects(HostStandin::saveObjects({object})).at(0));
    Mesh& mesh = dynamic_cast<TriObject&>(*loaded.get()).mesh;
    mesh.buildNormals();
    EXPECT_EQ(mesh.verts, object->mesh.verts);
    EXPECT_EQ(mesh.faces[1].getMatID(), 300);
    EXPECT_FALSE(mesh.mapSupport(1));
    EXPECT_EQ(mesh.mapVerts(3)[0], Point3(1, 2, 3));
    EXPECT_EQ(mesh.GetSpecifiedNormals()->GetNormal(2, 1), Point3(1, 0, 0));
    EXPECT_THAT(mesh.GetSpecifiedNormals()->GetNormal(2, 0), isNear(Point3(0, 1, 0)));

    object->mesh.faces[0].v[0] = 4;
    EXPECT_THROW(HostStandin::loadObjects(HostStandin::saveObjects({object})), HostStandin::HostError);
}

TEST_F(Objects, ASplineIsSteppedAlongItsCurves) {
    SplineShape shape;
    shape.splines = {{{{{0, 0, 0}, {}, {0, 4, 0}}, {{8, 0, 0}, {0, 4, 0}, {}}}, true}};
    PolyShape lines;
    shape.MakePolyShape(0, lines, 1, FALSE);
    EXPECT_THAT(lines.lines.at(0).pts,
                testing::ElementsAre(Point3(), Point3(4, 3, 0), Point3(8, 0, 0), Point3(4, 0, 0)));
    shape.MakePolyShape(0, lines, PSHAPE_BUILTIN_STEPS, TRUE);
    EXPECT_EQ(lines.lines.at(0).pts.size(), 8u);
}

// A closed line becomes the area inside it, facing as the line runs; an open one has none.
TEST_F(Objects, ASplineBecomesTrianglesThatCoverItsClosedLines) {
    const auto corners = [](const std::vector<Point3>& points, const bool closed) {
        SplineShape::Spline spline{{}, closed};
        for (const Point3& point : points) {
            spline.knots.push_back({point});
        }
        return spline;
    };
    struct Case {
        const char* what;
        std::vector<SplineShape::Spline> splines;
        std::size_t faces;
        float area;
        Point3 facing;
    };
    // An L of three unit squares, its inner corner concave; and the same, run the other way round and stood up.
    const std::vector<Point3> ell = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    const std::vector<Point3> standing = {{0, 0, 0}, {0, 0, 2}, {1, 0, 2}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}};
    const Case cases[] = {
        {"a square", {corners({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true)}, 2, 16.f, {0, 0, 1}},
        {"an L", {corners(ell, true)}, 4, 3.f, {0, 0, 1}},
        {"an L stood up", {corners(standing, true)}, 4, 3.f, {0, 1, 0}},
        {"an open line", {corners({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, false)}, 0, 0.f, {}},
    };
    for (const Case& test : cases) {
        SplineShape shape;
        shape.splines = test.splines;
        ASSERT_TRUE(shape.CanConvertToType(triObjectClassID));
        auto* const converted = dynamic_cast<TriObject*>(shape.ConvertToType(0, triObjectClassID));
        ASSERT_NE(converted, nullptr) << test.what;
        const Mesh& mesh = converted->mesh;
        EXPECT_EQ(std::size_t(mesh.getNumFaces()), test.faces) << test.what;
        float area = 0.f;
        for (const Face& face : mesh.faces) {
            const Point3 a = mesh.getVert(int(face.v[0])), b = mesh.getVert(int(face.v[1])),
                         c = mesh.getVert(int(face.v[2]));
            const Point3 e = b - a, f = c - a;
            const Point3 doubled(e.y * f.z - e.z * f.y, e.z * f.x - e.x * f.z, e.x * f.y - e.y * f.x);
            // Every triangle faces the same way, so none lies outside the line.
            EXPECT_THAT(doubled.Normalize(), isNear(test.facing)) << test.what;
            area += doubled.Length() / 2.f;
        }
        EXPECT_NEAR(area, test.area, 1e-5f) << test.what;
        converted->DeleteThis();
    }
}

} // namespace
} // namespace Testing
