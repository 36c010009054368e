#include "tamrixmaxutils/proxy/proxy.h"

#include "tamrixmaxshared/boxmesh.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/fileparam.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/proxy/meshsample.h"
#include "tamrixmaxutils/scene/meshsampling.h"

#include "tamrixlib/io/vfs.h"
#include "tamrixlib/utility/debugprint.h"

#include <host/animation.h>
#include <host/assets.h>
#include <host/interface.h>
#include <host/log.h>
#include <host/notify.h>
#include <host/triobject.h>
#include <host/units.h>

#include <cmath>

namespace Tamrix {

namespace {

using Param = ProxyParam;

/// Points drawn by the point-cloud preview when the file has none of its own.
constexpr int SAMPLED_POINTS = 10000;
/// Blocks of these versions already store the point-cloud share as a fraction.
constexpr DWORD FIRST_FRACTION_VERSION = 548, LAST_FRACTION_VERSION = 649;
constexpr const MCHAR* NULL_ASSET_ID = u"{00000000-0000-0000-0000-000000000000}";

/// Float to int as the file's times need it: truncated, and the smallest int outside the range.
int truncateToInt(const double value) {
    if (!(value >= double(std::numeric_limits<int>::min()) && value <= double(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::min();
    }
    return int(value);
}

Box3 toBox(const std::pair<Float4, Float4>& corners, const float scale) {
    const auto& [min, max] = corners;
    return {Point3(min.x, min.y, min.z) * scale, Point3(max.x, max.y, max.z) * scale};
}

} // namespace

Proxy::Proxy(ClassDesc2* const classDesc) : PluginTemplate(classDesc) {
    RegisterNotification(onUnitsChange, this, NOTIFY_UNITS_CHANGE);
}

Proxy::~Proxy() {
    UnRegisterNotification(onUnitsChange, this, NOTIFY_UNITS_CHANGE);
}

void Proxy::onUnitsChange(void* const param, NotifyInfo*) {
    debugPrint("Proxy::OnUnitsChange");
    static_cast<Proxy*>(param)->reload();
}

void Proxy::refreshRollouts() {
    if (pblock) {
        pblock->GetDesc()->InvalidateUI();
    }
}

// The file.

void Proxy::load(const Io::Path& path) {
    clear();
    givenPath = path.genericStr();
    if (givenPath.isEmpty() || givenPath == String(NULL_ASSET_ID)) {
        return;
    }
    const MSTR resolved = IFileResolutionManager::GetInstance()->GetFullFilePath(
        toMstr(givenPath).data(), MaxSDK::AssetManagement::kExternalLink);
    resolvedPath = Io::Path(fromMstr(resolved));
    if (!resolvedPath.genericStr().isEmpty()) {
        file = Io::Abstract::MeshFile::create(resolvedPath, makeShared<Io::SystemVfs>());
    }
    if (isAnimated() && pblock->GetInt(Param::PREVIZ_TYPE, 0) != ProxyPreviz::FULL_MESH) {
        pblock->SetValue(Param::CACHE_IN_RAM, 0, FALSE);
    }
    refreshRollouts();
}

void Proxy::reload() {
    clear();
    const MSTR name = pblock->GetStr(Param::FILENAME, 0) ? MSTR(pblock->GetStr(Param::FILENAME, 0)) : MSTR();
    pblock->SetValue(Param::FILENAME, 0, name.data());
    pblock->SetValue(Param::CACHE_IN_RAM, 0, pblock->GetInt(Param::CACHE_IN_RAM, 0));
}

void Proxy::reportReadError() {
    if (const String error = file->getErrorText(); error != reportedReadError) {
        reportedReadError = error;
        GetCOREInterface()->Log()->LogEntry(SYSLOG_ERROR, NO_DIALOG, u"Proxy Error",
                                            toMstr(u"The proxy shows no mesh: " + error));
    }
}

void Proxy::clear() {
    reportedReadError = String();
    clearCache();
    file.reset();
    givenPath = String();
    resolvedPath = Io::Path();
    refreshRollouts();
}

void Proxy::clearCache() {
    cachedMesh = Mesh();
    boxMesh = Mesh();
    cachedBox.Init();
    cachedPoints = Stack<Pos>();
    cachedTime = TIME_NegInfinity;
}

String Proxy::getOriginalObjectName() const {
    return isLoaded() ? file->getOriginalObjectName() : String();
}

String Proxy::getOriginalMaterialName() const {
    return isLoaded() ? file->getOriginalMaterialName() : String();
}

// Time and samples.

float Proxy::getTicksPerSample(const TimeValue t) const {
    if (!isLoaded()) {
        return 0.f;
    }
    const int ticks = truncateToInt(double(file->getSampleDuration()) * TICKS_PER_MICROSECOND);
    return float(ticks) / pblock->GetFloat(Param::ANIMATION_SPEED_MULTIPLIER, t);
}

float Proxy::getOffsetTicks(const TimeValue t) const {
    return pblock->GetFloat(Param::ANIMATION_OFFSET, t) * float(GetTicksPerFrame());
}

int Proxy::getAnimationMode(const TimeValue t) const {
    return pblock->GetInt(Param::ANIMATION_MODE, t);
}

bool Proxy::isAnimated() const {
    return isLoaded() && pblock->GetInt(Param::ANIMATION_ENABLED, 0) && file->getSampleCount() > 1;
}

int Proxy::mapSampleIndex(const int index, const TimeValue t) const {
    const int count = isLoaded() ? file->getSampleCount() : 0;
    // A file without samples has no mesh at any time.
    if (count < 1) {
        return -1;
    }
    const std::int64_t i = index;
    switch (getAnimationMode(t)) {
    case ProxyAnimation::REPEAT:
        return int(((i % count) + count) % count);
    case ProxyAnimation::PING_PONG: {
        // Each end plays twice: 0, 1, 2, 2, 1, 0, 0, 1 for three samples.
        const std::int64_t period = 2 * std::int64_t(count);
        const std::int64_t phase = ((i % period) + period) % period;
        return int(phase < count ? phase : period - 1 - phase);
    }
    case ProxyAnimation::FREEZE:
        return int(std::clamp<std::int64_t>(i, 0, count - 1));
    case ProxyAnimation::HIDE:
        return i >= 0 && i < count ? int(i) : -1;
    default:
        return -1;
    }
}

SampleMapping Proxy::getSampleMapping(const TimeValue t) const {
    SampleMapping mapping;
    if (!isLoaded()) {
        return mapping;
    }
    if (file->getSampleCount() < 1) {
        return mapping;
    }
    if (!pblock->GetInt(Param::ANIMATION_ENABLED, t) || file->getSampleCount() == 1) {
        mapping.sampleA = 0;
        return mapping;
    }
    const float ticksPerSample = getTicksPerSample(t);
    if (ticksPerSample == 0.f || !std::isfinite(ticksPerSample)) {
        mapping.sampleA = 0;
        return mapping;
    }
    const float position = (float(t) - getOffsetTicks(t)) / ticksPerSample;
    const int index = truncateToInt(std::floor(double(position)));
    mapping.sampleA = mapSampleIndex(index, t);
    const int next = mapSampleIndex(index == std::numeric_limits<int>::max() ? index : index + 1, t);
    if (next != mapping.sampleA) {
        mapping.sampleB = next;
        if (next != -1) {
            mapping.fraction = float(double(position) - double(index));
        }
    }
    return mapping;
}

float Proxy::getUnitScale() const {
    const float unitsPerMeter = isLoaded() ? file->getUnitsPerMeter() : 0.f;
    if (unitsPerMeter > 0.f) {
        return float(1.0 / GetMasterScale(UNITS_METERS) / double(unitsPerMeter));
    }
    return 1.f;
}

bool Proxy::getMesh(const int sample, Mesh& mesh) const {
    if (!isLoaded()) {
        return false;
    }
    MaxMeshSample adapter(mesh);
    if (!file->readSample(sample, adapter)) {
        return false;
    }
    adapter.finish(getUnitScale());
    return true;
}

bool Proxy::readMesh(const SampleMapping& mapping, Mesh& mesh) const {
    if (mapping.fraction == 0.f || !isLoaded() || file->hasChangingTopology()) {
        return getMesh(mapping.sampleA, mesh);
    }
    Mesh a, b;
    if (!getMesh(mapping.sampleA, a) || !getMesh(mapping.sampleB, b)) {
        return false;
    }
    const float w = mapping.fraction;
    const auto blend = [w](const Point3& from, const Point3& to) { return from + (to - from) * w; };
    mesh = a;
    for (int v = 0; v < mesh.getNumVerts() && v < b.getNumVerts(); ++v) {
        mesh.verts[std::size_t(v)] = blend(a.verts[std::size_t(v)], b.verts[std::size_t(v)]);
    }
    MeshNormalSpec* const normals = mesh.GetSpecifiedNormals();
    const MeshNormalSpec* const from = a.GetSpecifiedNormals();
    const MeshNormalSpec* const to = b.GetSpecifiedNormals();
    if (normals && from && to) {
        for (int f = 0; f < mesh.getNumFaces(); ++f) {
            for (int corner = 0; corner < 3; ++corner) {
                normals->SetNormal(f, corner, Normalize(blend(from->GetNormal(f, corner), to->GetNormal(f, corner))));
            }
        }
    }
    for (int channel = 0; channel < mesh.getNumMaps(); ++channel) {
        const int count = std::min(mesh.getNumMapVerts(channel), b.getNumMapVerts(channel));
        for (int v = 0; v < count; ++v) {
            mesh.mapVerts(channel)[v] = blend(a.mapVerts(channel)[v], b.mapVerts(channel)[v]);
        }
    }
    mesh.InvalidateGeomCache();
    return true;
}

void Proxy::updateCache(const TimeValue t) {
    if (t == cachedTime || (cachedTime != TIME_NegInfinity && !isAnimated())) {
        return;
    }
    clearCache();
    const int previz = pblock->GetInt(Param::PREVIZ_TYPE, 0);
    const bool needsMesh = pblock->GetInt(Param::CACHE_IN_RAM, 0) || previz == ProxyPreviz::FULL_MESH;
    const SampleMapping mapping = getSampleMapping(t);
    if (!mapping.isUsable()) {
        return;
    }
    Mesh mesh;
    bool haveMesh = needsMesh && readMesh(mapping, mesh);
    const float scale = getUnitScale();
    const Box3 boxA = toBox(file->getBoundingBox(mapping.sampleA), scale);
    if (mapping.fraction != 0.f) {
        const Box3 boxB = toBox(file->getBoundingBox(mapping.sampleB), scale);
        cachedBox = Box3(boxB.pmin * mapping.fraction + boxA.pmin * (1.f - mapping.fraction),
                         boxB.pmax * mapping.fraction + boxA.pmax * (1.f - mapping.fraction));
    } else {
        cachedBox = boxA;
    }
    if (previz == ProxyPreviz::POINT_CLOUD) {
        if (Stack<Pos> points; file->getPointCloud(mapping.sampleA, points, 1.f)) {
            for (Pos& point : points) {
                point = Pos(point.x * scale, point.y * scale, point.z * scale);
            }
            cachedPoints = std::move(points);
        } else if (haveMesh || (!needsMesh && (haveMesh = readMesh(mapping, mesh)))) {
            cachedPoints = Utils::sampleMeshSurface(mesh, SAMPLED_POINTS);
        }
    }
    if (needsMesh && haveMesh) {
        cachedMesh = std::move(mesh);
        cachedMesh.SpecifyNormals();
    }
    Utils::boxToMesh(cachedBox, boxMesh);
    cachedTime = t;
}

// The host's operations.

int Proxy::RenderBegin(const TimeValue t, ULONG) {
    rendering = true;
    if (isLoaded() && getAnimationMode(t) == ProxyAnimation::HIDE) {
        const float position = (float(t) - getOffsetTicks(t)) / getTicksPerSample(t);
        const double index = std::floor(double(position));
        if (index >= 0.0 && index < double(file->getSampleCount())) {
            modeSwitched = true;
            pblock->SetValue(Param::ANIMATION_MODE, 0, ProxyAnimation::FREEZE);
        }
    }
    return 0;
}

int Proxy::RenderEnd(TimeValue) {
    if (modeSwitched) {
        pblock->SetValue(Param::ANIMATION_MODE, 0, ProxyAnimation::HIDE);
    }
    rendering = false;
    modeSwitched = false;
    return 0;
}

void Proxy::EnumAuxFiles(AssetEnumCallback& callback, const DWORD flags) {
    if ((flags & FILE_ENUM_CHECK_AWORK1) && TestAFlag(A_WORK1)) {
        return;
    }
    if (file && !file->isValid()) {
        reportUnreadableFileParam(*pblock, Param::FILENAME, MaxSDK::AssetManagement::kExternalLink, callback, flags,
                                  file->getErrorText());
    } else {
        reportFileParam(*pblock, Param::FILENAME, MaxSDK::AssetManagement::kExternalLink, callback, flags);
    }
    GeomObject::EnumAuxFiles(callback, flags);
}

IOResult Proxy::Load(ILoad* const load) {
    creating = false;
    runAfterLoad(*load, [this] {
        if (BaseInterface* const info = pblock->GetInterface(IPARAMBLOCK2POSTLOADINFO_ID)) {
            const DWORD version = static_cast<IParamBlock2PostLoadInfo*>(info)->GetVersion();
            if (version < FIRST_FRACTION_VERSION || version > LAST_FRACTION_VERSION) {
                // Older blocks stored the share as a percentage number.
                pblock->SetValue(Param::POINTCLOUD_DENSITY, 0, pblock->GetFloat(Param::POINTCLOUD_DENSITY, 0) * 0.01f);
            }
        }
        // The accessor opens the file.
        pblock->CallSets();
    });
    return PluginTemplate::Load(load);
}

RefTargetHandle Proxy::Clone(RemapDir& remap) {
    auto* const clone = static_cast<Proxy*>(PluginTemplate::Clone(remap));
    clone->reload();
    return clone;
}

void Proxy::GetLocalBoundBox(const TimeValue t, INode*, ViewExp*, Box3& box) {
    updateCache(t);
    if (cachedBox.IsEmpty()) {
        const float size = pblock->GetFloat(Param::VIEWPORT_ICON_SIZE, t);
        box = Box3(Point3(-1.f, -1.f, 0.f) * size, Point3(1.f, 1.f, 0.2f) * size);
    } else {
        box = cachedBox;
    }
}

void Proxy::GetDeformBBox(const TimeValue t, Box3& box, Matrix3* const tm, BOOL) {
    GetLocalBoundBox(t, nullptr, nullptr, box);
    if (tm) {
        box = box * *tm;
    }
}

BOOL Proxy::PolygonCount(const TimeValue t, int& faces, int& vertices) {
    updateCache(t);
    faces = 0;
    vertices = 8;
    if (!isLoaded()) {
        return TRUE;
    }
    switch (pblock->GetInt(Param::PREVIZ_TYPE, t)) {
    case ProxyPreviz::SOLID_BOX:
        faces = 12;
        break;
    case ProxyPreviz::POINT_CLOUD: {
        const double share = pblock->GetFloat(Param::POINTCLOUD_DENSITY, 0);
        vertices = int(double(cachedPoints.size()) * share);
        break;
    }
    case ProxyPreviz::FULL_MESH:
        faces = cachedMesh.getNumFaces();
        vertices = cachedMesh.getNumVerts();
        break;
    default:
        break;
    }
    return TRUE;
}

::Object* Proxy::ConvertToType(const TimeValue t, const Class_ID type) {
    // The host has no editable poly here: a triangle mesh is the only kind that a proxy becomes.
    if (type != triObjectClassID) {
        return nullptr;
    }
    TriObject* const result = CreateNewTriObject();
    if (!isLoaded()) {
        return result;
    }
    switch (pblock->GetInt(Param::PREVIZ_TYPE, t)) {
    case ProxyPreviz::SOLID_BOX:
    case ProxyPreviz::WIRE_BOX:
        result->mesh = boxMesh;
        break;
    case ProxyPreviz::POINT_CLOUD:
        break;
    case ProxyPreviz::FULL_MESH:
        if (t == cachedTime) {
            result->mesh = cachedMesh;
        } else if (const SampleMapping mapping = getSampleMapping(t); mapping.isUsable()) {
            if (Mesh mesh; readMesh(mapping, mesh)) {
                result->mesh = std::move(mesh);
            }
        }
        break;
    default:
        result->DeleteThis();
        TAMRIX_STOP();
    }
    return result;
}

Interval Proxy::ObjectValidity(const TimeValue t) {
    const float ticksPerSample = getTicksPerSample(t);
    if (!isLoaded() || file->getSampleCount() == 1 || !pblock->GetInt(Param::ANIMATION_ENABLED, t) ||
        !std::isfinite(ticksPerSample) || ticksPerSample == 0.f) {
        return FOREVER;
    }
    if (!file->hasChangingTopology()) {
        // Blended samples change at every tick.
        return NEVER;
    }
    if (rendering) {
        return FOREVER;
    }
    const float offset = getOffsetTicks(t);
    const double index = std::floor(double((float(t) - offset) / ticksPerSample));
    const int mode = getAnimationMode(t);
    if (mode < ProxyAnimation::REPEAT || mode > ProxyAnimation::HIDE) {
        return NEVER;
    }
    const int count = file->getSampleCount();
    if (mode >= ProxyAnimation::FREEZE && index < 0.0) {
        return Interval(TIME_NegInfinity, truncateToInt(double(offset) - 1.0));
    }
    if (mode >= ProxyAnimation::FREEZE && index >= double(count)) {
        return Interval(truncateToInt(double(count) * ticksPerSample + offset), TIME_PosInfinity);
    }
    const int start = truncateToInt(index * ticksPerSample + offset);
    return Interval(start, truncateToInt(double(start) + ticksPerSample - 1.0));
}

Mesh* Proxy::GetRenderMesh(const TimeValue t, INode*, View&, BOOL& needDelete) {
    needDelete = FALSE;
    const SampleMapping mapping = getSampleMapping(t);
    if (!isLoaded() || !mapping.isUsable()) {
        return nullptr;
    }
    if (t == cachedTime && cachedMesh.getNumVerts() > 0) {
        return &cachedMesh;
    }
    auto* const mesh = new Mesh;
    {
        const Detail::FunctionElapsedTime timing("PROXY: loading from HDD", "");
        if (!readMesh(mapping, *mesh)) {
            *mesh = Mesh();
            reportReadError();
        }
    }
    needDelete = TRUE;
    return mesh;
}

} // namespace Tamrix
