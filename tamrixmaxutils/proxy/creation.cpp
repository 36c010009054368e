#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/proxy/proxy.h"
#include "tamrixmaxutils/scene/meshsampling.h"
#include "tamrixmaxutils/scene/nodemesh.h"
#include "tamrixmaxutils/scene/objectnodes.h"

#include "tamrixlib/containers/stringutils.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/vfs.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixlibwx/messagedialog.h"

#include <host/animation.h>
#include <host/interface.h>
#include <host/log.h>
#include <host/material.h>
#include <host/node.h>
#include <host/triobject.h>
#include <host/units.h>
#include <host/view.h>

#include <cmath>

namespace Tamrix {

namespace {

/// What the renderer sees of the source: the view of a 640 by 480 screen with the identity transform.
class NullView final : public View {
public:
    NullView() {
        worldToView.IdentityMatrix();
        screenW = 640.f;
        screenH = 480.f;
    }
    Point2 ViewToScreen(const Point3 point) override { return {point.x, point.y}; }
};

bool isQuiet() {
    return GetCOREInterface()->GetQuietMode() != FALSE;
}

/// Goes to the log too, so that a failure that no one sees in quiet mode is still reported.
void showError(const String& title, const String& text) {
    GetCOREInterface()->Log()->LogEntry(SYSLOG_ERROR, NO_DIALOG, toMstr(title), toMstr(text));
    if (!isQuiet()) {
        Wx::showMessageDialog(GetCOREInterface()->GetMAXHWnd(), title, text, Wx::MessageDialogIcon::Error,
                              Wx::MessageDialogButton::OK);
    }
}

/// A node's render mesh over a range of times, as the engine's writer asks for it.
class MaxNodeIoMesh final : public Io::Abstract::Mesh {
public:
    MaxNodeIoMesh(INode* const node, const int startTicks, const int stepTicks, const int sampleCount,
                  const std::uint64_t pointcloudSize)
        : node(node),
          startTicks(startTicks),
          stepTicks(stepTicks),
          sampleCount(sampleCount),
          objectName(fromMstr(node->GetName())),
          materialName(node->GetMtl() ? fromMstr(node->GetMtl()->GetName()) : String(u"[none]")),
          pointcloudSize(pointcloudSize) {}

    ~MaxNodeIoMesh() override { releaseSample(); }

    std::int64_t getStartTime() const override { return std::int64_t(double(startTicks) * MICROSECONDS_PER_TICK); }
    std::int64_t getSampleDuration() const override { return std::int64_t(double(stepTicks) * MICROSECONDS_PER_TICK); }
    int getSampleCount() const override { return sampleCount; }
    String getOriginalObjectName() const override { return objectName; }
    String getOriginalMaterialName() const override { return materialName; }
    float getUnitsPerMeter() const override { return float(1.0 / GetMasterScale(UNITS_METERS)); }
    bool hasChangingTopology() const override { return true; }

    bool readSample(int sample, Io::Abstract::MeshSnapshot& snapshot) override;

    std::pair<Float4, Float4> getBoundingBox(const int sample) override {
        evaluateSample(sample);
        if (!renderMesh || renderMesh->getNumVerts() == 0) {
            return {Float4(INFINITY), Float4(-INFINITY)};
        }
        const Box3 box = renderMesh->getBoundingBox();
        return {Float4(box.pmin.x, box.pmin.y, box.pmin.z, 0.f), Float4(box.pmax.x, box.pmax.y, box.pmax.z, 0.f)};
    }

    bool getPointCloud(const int sample, Stack<Pos>& points, float) override {
        evaluateSample(sample);
        if (!renderMesh) {
            return false;
        }
        points = Utils::sampleMeshSurface(*renderMesh, int(std::min<std::uint64_t>(pointcloudSize, INT_MAX)));
        return true;
    }

    bool isCancelled() const { return cancelled; }

private:
    void releaseSample() {
        if (ownsMesh && renderMesh) {
            renderMesh->DeleteThis();
        }
        renderMesh = nullptr;
        ownsMesh = false;
        evaluated.reset();
    }

    void evaluateSample(int sample);
    bool userCancels();

    INode* const node;
    const int startTicks, stepTicks, sampleCount;
    const String objectName, materialName;
    const std::uint64_t pointcloudSize;
    bool cancelled = false;
    int currentSample = -1;
    TriObjectPtr evaluated;
    ::Mesh* renderMesh = nullptr;
    bool ownsMesh = false;
};

void MaxNodeIoMesh::evaluateSample(const int sample) {
    if (sample == currentSample) {
        return;
    }
    currentSample = -1;
    releaseSample();
    const TimeValue t = startTicks + sample * stepTicks;
    GetCOREInterface()->SetTime(t, TRUE);
    evaluated = Utils::getTriObject(node, t);
    if (!evaluated) {
        showError(u"Tamrix Error", u"Proxy can only by created from a geometric object convertable to triangles.");
        return;
    }
    NullView view;
    BOOL needDelete = FALSE;
    renderMesh = evaluated->GetRenderMesh(t, node, view, needDelete);
    ownsMesh = needDelete != FALSE;
    currentSample = sample;
}

bool MaxNodeIoMesh::userCancels() {
    Interface* const ip = GetCOREInterface();
    if (!ip->GetCancel()) {
        return false;
    }
    if (isQuiet() || Wx::showYesNoDialog(ip->GetMAXHWnd(), u"Tamrix", u"Really cancel Tamrix proxy creation?",
                                         Wx::MessageDialogIcon::Question)) {
        cancelled = true;
        return true;
    }
    ip->SetCancel(FALSE);
    return false;
}

bool MaxNodeIoMesh::readSample(const int sample, Io::Abstract::MeshSnapshot& snapshot) {
    GetCOREInterface()->ProgressUpdate(int(float(sample) / float(sampleCount) * 100.f));
    if (userCancels()) {
        return false;
    }
    evaluateSample(sample);
    if (!renderMesh) {
        return false;
    }
    ::Mesh& mesh = *renderMesh;
    const Io::StridedView vertices = snapshot.setVertexCount(mesh.getNumVerts());
    for (int v = 0; v < vertices.count; ++v) {
        std::copy_n(&mesh.verts[std::size_t(v)].x, 3, vertices[v]);
    }

    // Normals come from a copy when the mesh is not ours to change.
    std::unique_ptr<::Mesh> copy;
    ::Mesh* withNormals = &mesh;
    if (const MeshNormalSpec* const given = mesh.GetSpecifiedNormals(); !given || given->GetNumNormals() < 1) {
        if (!ownsMesh) {
            copy = std::make_unique<::Mesh>(mesh);
            withNormals = copy.get();
        }
        withNormals->SpecifyNormals();
    }
    MeshNormalSpec& normalSpec = *withNormals->GetSpecifiedNormals();
    normalSpec.CheckNormals();
    const Io::StridedView normals = snapshot.setNormalCount(normalSpec.GetNumNormals());
    for (int n = 0; n < normals.count; ++n) {
        std::copy_n(&normalSpec.Normal(n).x, 3, normals[n]);
    }

    for (int channel = 0; channel < mesh.getNumMaps(); ++channel) {
        const int count = mesh.mapSupport(channel) ? mesh.getNumMapVerts(channel) : 0;
        const Io::StridedView mapVertices = snapshot.setMapVertexCount(channel, count);
        for (int v = 0; v < mapVertices.count; ++v) {
            std::copy_n(&mesh.mapVerts(channel)[v].x, 3, mapVertices[v]);
        }
    }

    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Face& source = mesh.faces[std::size_t(f)];
        Io::MeshSnapshotFace face;
        face.materialId = source.getMatID();
        for (int corner = 0; corner < 3; ++corner) {
            face.vertices[corner] = int(source.v[corner]);
            face.normals[corner] = normalSpec.GetNormalIndex(f, corner);
            face.edgeVisible[corner] = source.getEdgeVis(corner) ? 1 : 0;
        }
        face.setMapFaceCount(mesh.getNumMaps());
        for (int channel = 0; channel < mesh.getNumMaps(); ++channel) {
            if (const TVFace* const mapFaces = mesh.mapSupport(channel) ? mesh.mapFaces(channel) : nullptr) {
                for (int corner = 0; corner < 3; ++corner) {
                    face.getMapFace(channel).corners[corner] = int(mapFaces[f].t[corner]);
                }
            }
        }
        snapshot.addFace(face);
    }
    return true;
}

/// Ends the progress bar however the creation ends.
struct ProgressBar {
    ProgressBar() { GetCOREInterface()->ProgressStart(u"Creating Tamrix Proxy ...", TRUE); }
    ~ProgressBar() { GetCOREInterface()->ProgressEnd(); }
};

} // namespace

Proxy::CreateProxyResult Proxy::createFileFromObject(const Io::Path& path, INode* const node, const int frameFrom,
                                                     const int frameTo, const std::uint64_t pointcloudSize,
                                                     const unsigned samplesPerFrame, String* const errorText) {
    const ProgressBar progress;
    const int ticksPerFrame = GetTicksPerFrame();
    const int stepTicks = std::max(ticksPerFrame / int(std::max(samplesPerFrame, 1u)), 1);
    const int sampleCount = ((frameTo - frameFrom + 1) * ticksPerFrame) / stepTicks;
    const int startTicks = frameFrom * ticksPerFrame;
    // A failed write leaves a former file as it was, and that is never removed: it may be a file of the user's, or
    // not a file at all.
    const bool existed = Io::pathExists(path);
    const AutoPtr<Io::Abstract::MeshFile> target = Io::Abstract::MeshFile::create(path, makeShared<Io::SystemVfs>());
    const Detail::FunctionElapsedTime timing("Saving proxy", "");
    MaxNodeIoMesh source(node, startTicks, stepTicks, sampleCount, pointcloudSize);
    Interface* const ip = GetCOREInterface();
    const TimeValue remembered = ip->GetTime();
    const bool written = target->write(source);
    ip->SetTime(remembered, TRUE);
    if (errorText) {
        *errorText = target->getErrorText();
    }
    if (written && !source.isCancelled()) {
        return CreateProxyResult::Ok;
    }
    if (!existed) {
        Io::removeFile(path);
    }
    return source.isCancelled() ? CreateProxyResult::Cancelled : CreateProxyResult::Failed;
}

bool Proxy::createFromNode(const Io::Path& path, INode* const node, const int frameFrom, const int frameTo,
                           const std::uint64_t pointcloudSize, const unsigned samplesPerFrame) {
    clear();
    String error;
    switch (createFileFromObject(path, node, frameFrom, frameTo, pointcloudSize, samplesPerFrame, &error)) {
    case CreateProxyResult::Ok:
        for (INode* const shown : Utils::findNodesWithObject(this)) {
            Utils::copyNodeProperties(node, shown, ALL_NODE_PROPERTIES);
        }
        pblock->SetValue(ProxyParam::FILENAME, 0, toMstr(path.genericStr()).data());
        if (isLoaded()) {
            const int startTicks = int(double(file->getStartTime()) * TICKS_PER_MICROSECOND);
            pblock->SetValue(ProxyParam::ANIMATION_OFFSET, 0, float(startTicks) / float(GetTicksPerFrame()));
        }
        return true;
    case CreateProxyResult::Failed:
        pblock->SetValue(ProxyParam::FILENAME, 0, u"");
        showError(u"Error", "Cannot save to the specified file. " + error);
        return false;
    case CreateProxyResult::Cancelled:
        return true;
    }
    return false;
}

bool Proxy::duplicateToMesh() {
    Interface* const ip = GetCOREInterface();
    const SampleMapping mapping = getSampleMapping(ip->GetTime());
    TriObject* const object = CreateNewTriObject();
    if (!isLoaded() || !mapping.isUsable() || !getMesh(mapping.sampleA, object->mesh)) {
        object->DeleteThis();
        showError(u"Error", u"The proxy does not have any mesh loaded");
        return false;
    }
    for (INode* const shown : Utils::findNodesWithObject(this)) {
        MSTR name = MSTR(shown->GetName()) + u"-mesh";
        ip->MakeNameUnique(name);
        INode* const copy = ip->CreateObjectNode(object, name.data());
        Utils::copyNodeProperties(shown, copy, ALL_NODE_PROPERTIES);
    }
    return true;
}

void Proxy::convertDirectory() {
    Interface* const ip = GetCOREInterface();
    const Io::Path root = Utils::dirSelectDlg(ip->GetMAXHWnd(), u"Select a root directory with proxies", Io::Path());
    if (root.genericStr().isEmpty()) {
        return;
    }
    pblock->SetValue(ProxyParam::CACHE_IN_RAM, 0, TRUE);
    const String legacyKinds[] = {u"tbin", u"tmesh", u"obj", u"tzmesh"};
    std::uint64_t converted = 0, failed = 0;
    String failures;
    for (const Io::Path& found : Io::getFiles(root, Io::GetFiles::RECURSIVE, legacyKinds)) {
        const AutoPtr<Io::Abstract::MeshFile> source =
            Io::Abstract::MeshFile::create(found, makeShared<Io::SystemVfs>());
        // The new file keeps the whole old name, so that tree.tmesh and tree.obj stay apart.
        const Io::Path targetPath = found.parentDirectory() / (found.fileName() + u".tgeo");
        AutoPtr<Io::Abstract::MeshFile> target =
            Io::Abstract::MeshFile::create(targetPath, makeShared<Io::SystemVfs>());
        if (!source->isValid()) {
            ++failed;
            failures += "Cannot load: " + found.genericStr() + "\n";
        } else if (target->write(*source)) {
            ++converted;
        } else {
            ++failed;
            failures += "Cannot save: " + found.genericStr() + "\n";
        }
        target.reset();
    }
    String text = "Successfully resaved " + toStr(converted) + " proxies.";
    if (failed > 0) {
        text += "\n" + toStr(failed) + " proxies failed:\n" + failures;
    }
    Wx::showMessageDialog(ip->GetMAXHWnd(), u"Conversion result", text, Wx::MessageDialogIcon::Information,
                          Wx::MessageDialogButton::OK);
}

String Proxy::getInfoText() const {
    if (!file) {
        return u"[No proxy loaded]";
    }
    String text;
    if (file->isValid()) {
        const int samples = file->getSampleCount();
        if (samples == 1) {
            text += u"Static proxy\r\n";
        } else {
            text += u"Animated proxy\r\n";
            if (file->hasChangingTopology()) {
                text += u" Changing topology\r\n";
            }
            const int ticksPerSample = int(double(file->getSampleDuration()) * TICKS_PER_MICROSECOND);
            const auto oneDecimal = [](const double value) {
                char buffer[64];
                std::snprintf(buffer, sizeof(buffer), "%.1f", value);
                return String(buffer);
            };
            text += " Samples: " + Str::getFormatted(std::uint64_t(samples)) + "\r\n Duration:\r\n";
            text += "  Seconds: " + oneDecimal(double(ticksPerSample) * samples / 4800.0) + "\r\n";
            text += "  Frames: " + oneDecimal(double(ticksPerSample) * samples / GetTicksPerFrame()) + "\r\n";
        }
        const MCHAR* const name = pblock->GetStr(ProxyParam::FILENAME, 0);
        if (Io::Path(fromMstr(name ? MSTR(name) : MSTR())).genericStr() != resolvedPath.genericStr()) {
            text += " Path: " + resolvedPath.genericStr() + "\r\n";
        }
    } else {
        text += "Error: " + file->getErrorText() + "\r\n";
    }
    text += u"\r\n";
    if (cachedMesh.getNumVerts() == 0) {
        text += u"Unloaded from RAM\r\n";
    } else {
        text += u"Loaded in RAM\r\n Vertices: " + Str::getFormatted(std::uint64_t(cachedMesh.getNumVerts())) +
                "\r\n Faces: " + Str::getFormatted(std::uint64_t(cachedMesh.getNumFaces())) + "\r\n";
    }
    return text;
}

} // namespace Tamrix
