#pragma once

#include "tamrixmaxshared/contract/proxy.h"
#include "tamrixmaxutils/framework/plugintemplate.h"

#include "tamrixlib/io/path.h"
#include "tamrixlib/math/vector.h"

#include <engine/meshfile.h>

#include <host/mesh.h>

struct NotifyInfo;
class GraphicsWindow;
struct HitRegion;

namespace Tamrix {

class Proxy;
struct ProxyTraits : PluginTraits<Proxy, GeomObject> {};

/// The mesh file counts time in microseconds, the host in ticks of 1/4800 second. Microseconds become ticks by
/// truncation: saved scenes depend on which sample that shows.
inline constexpr double TICKS_PER_MICROSECOND = 0.0048;
inline constexpr double MICROSECONDS_PER_TICK = 208.33333333333334;

/// Which samples of the file show at a time, and how much of the second one.
struct SampleMapping {
    /// -1: no mesh at this time.
    int sampleA = -1;
    /// -1: no second sample.
    int sampleB = -1;
    /// The weight of sampleB.
    float fraction = 0.f;

    bool isUsable() const {
        return sampleA >= 0 && fraction >= 0.f && fraction <= 1.f && (fraction == 0.f || sampleB >= 0);
    }
};

/// A mesh kept in a file of the engine, read sample by sample as the scene time asks.
class Proxy final : public PluginTemplate<ProxyTraits> {
public:
    explicit Proxy(ClassDesc2* classDesc);
    ~Proxy() override;

    // The host's operations.

    int RenderBegin(TimeValue t, ULONG flags) override;
    int RenderEnd(TimeValue t) override;
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;
    IOResult Load(ILoad* load) override;
    RefTargetHandle Clone(RemapDir& remap) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSelection = FALSE) override;
    const MCHAR* GetObjectName() override { return u"TamrixProxy"; }
    void InitNodeName(MSTR& name) override { name = u"Tamrix Proxy"; }
    BOOL PolygonCount(TimeValue t, int& faces, int& vertices) override;
    int CanConvertToType(Class_ID type) override { return type == triObjectClassID; }
    ::Object* ConvertToType(TimeValue t, Class_ID type) override;
    Interval ObjectValidity(TimeValue t) override;
    Mesh* GetRenderMesh(TimeValue t, INode* node, View& view, BOOL& needDelete) override;

    // The viewports.

    CreateMouseCallBack* GetCreateMouseCallBack() override;
    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;
    unsigned long GetObjectDisplayRequirement() const override { return 0; }
    bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                            MaxSDK::Graphics::UpdateNodeContext& nodeContext,
                            MaxSDK::Graphics::IRenderItemContainer& items) override;

    // The file and its samples.

    /// Opens the file at a path as given, resolved by the host.
    void load(const Io::Path& path);
    /// Opens the file of the filename parameter again.
    void reload();
    void clear();
    void clearCache();
    /// Logs why the file's last sample could not be read, unless that was the last thing logged.
    void reportReadError();
    void updateCache(TimeValue t);

    SampleMapping getSampleMapping(TimeValue t) const;
    /// The sample that index `index` of the playback shows, or -1.
    int mapSampleIndex(int index, TimeValue t) const;
    float getTicksPerSample(TimeValue t) const;
    float getOffsetTicks(TimeValue t) const;
    int getAnimationMode(TimeValue t) const;
    bool isAnimated() const;
    /// A valid file is open.
    bool isLoaded() const { return file && file->isValid(); }

    /// One sample in scene units, normals and map channels included.
    bool getMesh(int sample, Mesh& mesh) const;
    /// The mapping's samples, blended when their topology allows.
    bool readMesh(const SampleMapping& mapping, Mesh& mesh) const;
    /// What the file's lengths are multiplied by to become scene units.
    float getUnitScale() const;

    enum class CreateProxyResult { Ok = 0, Failed = 1, Cancelled = 2 };

    /// Writes the node's render mesh from one frame to another, both included, into a new file. A failed or
    /// cancelled creation leaves no file. `samplesPerFrame` is at least 1; `errorText` may be null.
    static CreateProxyResult createFileFromObject(const Io::Path& path, INode* node, int frameFrom, int frameTo,
                                                  std::uint64_t pointcloudSize, unsigned samplesPerFrame,
                                                  String* errorText);
    /// Creates the file and shows it in this proxy. False when it failed.
    bool createFromNode(const Io::Path& path, INode* node, int frameFrom, int frameTo, std::uint64_t pointcloudSize,
                        unsigned samplesPerFrame);
    /// The same with the frames that the user chooses in a dialog when the node is animated, else the current one.
    /// False when it failed or the user cancelled the dialog.
    bool createFromNodeWithDialog(const Io::Path& path, INode* node);
    /// Gives every node of this proxy a mesh object of the current sample beside it.
    bool duplicateToMesh();
    /// Asks for a folder and writes every older proxy file below it anew as ".tgeo" beside the old one, which stays.
    void convertDirectory();
    /// What the rollout's statistics show.
    String getInfoText() const;

    String getOriginalObjectName() const;
    String getOriginalMaterialName() const;
    bool isCreating() const { return creating; }
    void endCreation() { creating = false; }
    /// The open file, null when there is none.
    Io::Abstract::MeshFile* getFile() const { return file.get(); }
    const Mesh& getCachedMesh() const { return cachedMesh; }
    const Box3& getCachedBox() const { return cachedBox; }
    const Stack<Pos>& getCachedPoints() const { return cachedPoints; }
    TimeValue getCachedTime() const { return cachedTime; }

    /// Remembers the preview type that the accessor last saw, and answers the one before.
    int swapLastPrevizType(const int type) { return std::exchange(lastPrevizType, type); }

private:
    static void onUnitsChange(void* param, NotifyInfo* info);
    /// The preview through the graphics window; with a hit region, whether it was hit.
    int draw(TimeValue t, INode* node, GraphicsWindow& gw, int flags, HitRegion* region);
    void refreshRollouts();

    AutoPtr<Io::Abstract::MeshFile> file;
    TimeValue cachedTime = TIME_NegInfinity;
    Mesh cachedMesh;
    Box3 cachedBox;
    Mesh boxMesh;
    Stack<Pos> cachedPoints;
    String givenPath;
    Io::Path resolvedPath;
    bool creating = true;
    bool rendering = false;
    /// The last failure to read a sample that went to the log, so that many nodes of one proxy report it once.
    String reportedReadError;
    bool modeSwitched = false;
    int lastPrevizType = ProxyPreviz::WIRE_BOX;
};

} // namespace Tamrix
