#include <vendors/phoenixfd.h>

#include "standins/vendors/src/blockobject.h"

#include <host/classdesc.h>
#include <host/math.h>
#include <host/mesh.h>
#include <host/object.h>
#include <host/paramblock.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace Vendors::PhoenixFd {

namespace {

std::atomic<unsigned> installedVersion{0x40000};

/// The colour of the fire at a temperature of 1.
constexpr float FIRE_COLOUR[3] = {1.f, 0.4f, 0.1f};
/// The share of the light that the smoke scatters, everywhere alike.
constexpr float SMOKE_SCATTERING = 0.7f;

std::atomic<int> gridRequests{0};

std::mutex callsLock;
std::vector<std::string> interactiveCalls;

std::string format(const double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

/// Records what it is told.
class InteractiveUpdate final : public IInteractiveUpdate {
public:
    InteractiveUpdate(std::string name, IInteractiveUpdate* companion) : name(std::move(name)), companion(companion) {}

    IInteractiveUpdate* GetCompanion() override { return companion; }
    void SetInteractive(const int on) override { record("SetInteractive(" + std::to_string(on) + ")"); }
    void SetTime(const double time) override { record("SetTime(" + format(time) + ")"); }
    void Update(const double time, const int force, const std::uint8_t geometryMotionBlur, const double shutterOpen,
                const double shutterClose) override {
        record("Update(" + format(time) + ", " + std::to_string(force) + ", " + std::to_string(geometryMotionBlur) +
               ", " + format(shutterOpen) + ", " + format(shutterClose) + ")");
    }
    void BeginUpdate() override { record("BeginUpdate()"); }
    void ClearCaches() override { record("ClearCaches()"); }

private:
    void record(const std::string& call) {
        const std::lock_guard guard(callsLock);
        interactiveCalls.push_back(name + "." + call);
    }

    std::string name;
    IInteractiveUpdate* companion;
};

const std::vector<ParamRow> ROWS = {
    floatParam(Param::ABSORPTION_THRESHOLD, u"smoketransp_threshold", 0.001f),
    floatParam(Param::STEP, u"sampling_step", 100.f),
    intParam(Param::EMISSION_MODE, u"fire_source", 1),
    intParam(Param::SCATTERING_MODE, u"smoke_source", 1),
    intParam(Param::SCATTERING_OFF, u"scattering_off"),
    boolParam(Param::EMISSION_MAP_ON, u"fire_map_on"),
    boolParam(Param::SCATTERING_MAP_ON, u"smoke_map_on"),
    boolParam(Param::ABSORPTION_MAP_ON, u"transp_map_on"),
    intParam(Param::RENDER_MODE, u"rendermode"),
    floatParam(Param::COARSE_STEP, u"shadows_step", 200.f),
    boolParam(Param::FLIP, u"flip_grid"),
    intParam(Param::RESOLUTION, u"grid_resolution", 20),
    floatParam(Param::CELL_SIZE, u"cell_size", 5.f),
    floatParam(Param::SMOKE_DENSITY, u"smoke_density", 1.f),
    floatParam(Param::TEMPERATURE, u"temperature", 1.f),
};

/// What Prepare leaves for the value operations of one position.
struct State {
    float position[3];
    int requests;
    float time;
};
static_assert(sizeof(State) <= IGrid::STATE_SIZE);

/// A simulator with its grid: a ball of smoke as wide as the grid, whose middle half burns.
class Simulator final : public BlockGeomObject<Simulator>,
                        public IVersion,
                        public IGridAccess,
                        public IGrid,
                        public INodeGeometry,
                        public IGridObject {
public:
    explicit Simulator(ClassDesc2& desc) : BlockGeomObject(desc) {}

    void* GetInterface(const ULONG id) override {
        switch (id) {
        case VERSION_INTERFACE:
            return static_cast<IVersion*>(this);
        case GRID_ACCESS_INTERFACE:
            return static_cast<IGridAccess*>(this);
        case NODE_GEOMETRY_INTERFACE:
            return static_cast<INodeGeometry*>(this);
        case INTERACTIVE_INTERFACE:
            return static_cast<IInteractiveUpdate*>(&firstUpdate);
        default:
            return GeomObject::GetInterface(id);
        }
    }

    /// The grid's box, for the render modes that show a mesh.
    Mesh* GetRenderMesh(const TimeValue t, INode*, View&, BOOL& needDelete) override {
        const float size = float(resolution(t)) * block()->GetFloat(Param::CELL_SIZE, t);
        auto* const mesh = new Mesh();
        const Point3 low(-size / 2.f, -size / 2.f, 0.f);
        const Point3 high(size / 2.f, size / 2.f, size);
        mesh->setNumVerts(8);
        for (int i = 0; i < 8; ++i) {
            mesh->setVert(i, i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
        }
        const DWORD faces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                    {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
        mesh->setNumFaces(12);
        for (int f = 0; f < 12; ++f) {
            mesh->faces[f].setVerts(faces[f][0], faces[f][1], faces[f][2]);
            mesh->faces[f].setSmGroup(1u << (f / 2));
        }
        needDelete = TRUE;
        return mesh;
    }

    unsigned GetVersion() const override { return installedVersion.load(); }

    IGrid* GetGrid() override { return this; }

    IGridObject* GetGridObject(INode*) override { return this; }

    void GetResolution(int result[3]) const override {
        const int n = resolution(0);
        result[0] = result[1] = result[2] = n;
    }

    void GetTransform(Matrix3& transform) const override {
        const float scale = 1.f / block()->GetFloat(Param::CELL_SIZE, 0);
        const float half = float(resolution(0)) / 2.f;
        transform =
            Matrix3(Point3(scale, 0.f, 0.f), Point3(0.f, scale, 0.f), Point3(0.f, 0.f, scale), Point3(half, half, 0.f));
    }

    void Prepare(const float position[3], void* const state, const int requests, int, const float time, int) override {
        State& prepared = *static_cast<State*>(state);
        std::memcpy(prepared.position, position, sizeof(prepared.position));
        prepared.requests = requests;
        prepared.time = time;
        gridRequests.fetch_or(requests, std::memory_order_relaxed);
    }

    /// Emission is a density of light: unlike absorption it does not grow with the step.
    void GetEmission(float buffer[3], void* const state, float /*stepInVoxels*/) override {
        const float heat = block()->GetFloat(Param::TEMPERATURE, 0) * std::max(0.f, 1.f - 2.f * radius(state));
        for (int i = 0; i < 3; ++i) {
            buffer[i] = heat * FIRE_COLOUR[i];
        }
    }

    void GetScattering(float buffer[3], void*) override { buffer[0] = buffer[1] = buffer[2] = SMOKE_SCATTERING; }

    void GetAbsorption(float buffer[3], void* const state, const float stepInVoxels) override {
        const float density = block()->GetFloat(Param::SMOKE_DENSITY, 0) * std::max(0.f, 1.f - radius(state));
        buffer[0] = buffer[1] = buffer[2] = 1.f - std::exp(-density * stepInVoxels);
    }

private:
    int resolution(const TimeValue t) const { return block()->GetInt(Param::RESOLUTION, t); }

    /// From the middle of the grid, 1 at the middle of its faces.
    float radius(const void* const state) const {
        const auto& prepared = *static_cast<const State*>(state);
        const float half = float(resolution(0)) / 2.f;
        const float dx = prepared.position[0] - half;
        const float dy = prepared.position[1] - half;
        const float dz = prepared.position[2] - half;
        return half > 0.f ? std::sqrt(dx * dx + dy * dy + dz * dz) / half : 1.f;
    }

    InteractiveUpdate secondUpdate{"second", nullptr};
    InteractiveUpdate firstUpdate{"first", &secondUpdate};
};

/// The simulators differ only in their names and class ids.
class SimulatorDesc final : public BlockObjectDesc<Simulator> {
public:
    SimulatorDesc(const MCHAR* name, const Class_ID id)
        : BlockObjectDesc(name, id, u"PhoenixFD", PARAM_BLOCK_ID, ROWS) {}
};

} // namespace

void install() {
    static SimulatorDesc simulator(u"PhoenixFDFire", SIMULATOR_CLASS_ID);
    static SimulatorDesc volumeGrid(u"VRayVolumeGrid", VOLUME_GRID_CLASS_ID);
    static SimulatorDesc foam(u"PhoenixFDFoam", FOAM_CLASS_ID);
    addGeomClasses({&simulator, &volumeGrid, &foam});
}

std::vector<std::string> takeInteractiveCalls() {
    const std::lock_guard guard(callsLock);
    return std::exchange(interactiveCalls, {});
}

int takeGridRequests() {
    return gridRequests.exchange(0);
}

void setInstalledVersion(const unsigned version) {
    installedVersion.store(version);
}

} // namespace Vendors::PhoenixFd
