// The four viewports of a scene.

#include "standins/host/src/scene/transformcontrol.h"
#include "standins/host/src/viewport/viewport.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/notify.h>
#include <host/saveload.h>
#include <host/subsystem.h>

namespace HostStandin {
namespace {

constexpr int VIEWPORT_COUNT = 4;

enum Chunk : USHORT { ACTIVE_CHUNK = 1, VIEWPORT_CHUNK };

Viewport::Settings lookingFrom(const Point3& direction, const bool perspective) {
    Viewport::Settings settings;
    settings.worldToView = Inverse(aimedAt(Normalize(direction) * settings.focalDistance, {}));
    settings.perspective = perspective;
    settings.wire = !perspective;
    return settings;
}

class Layout final : public ReferenceMaker {
public:
    Viewport viewports[VIEWPORT_COUNT] = {
        Viewport(lookingFrom({0.f, 0.f, 1.f}, false)),
        Viewport(lookingFrom({0.f, -1.f, 0.f}, false)),
        Viewport(lookingFrom({-1.f, 0.f, 0.f}, false)),
        Viewport(lookingFrom({-0.5f, -0.8f, 0.5f}, true)),
    };
    int active = VIEWPORT_COUNT - 1;

    static bool isIndex(const int index) { return index >= 0 && index < VIEWPORT_COUNT; }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

    IOResult Save(ISave* save) override {
        bool written = save->WriteChunk(ACTIVE_CHUNK, active) == IO_OK;
        for (int i = 0; i < VIEWPORT_COUNT; ++i) {
            const int camera = save->GetRefID(viewports[i].GetViewCamera());
            written = written && save->WriteChunk(VIEWPORT_CHUNK, i, viewports[i].settings, camera) == IO_OK;
        }
        return written ? IO_OK : IO_ERROR;
    }

    IOResult Load(ILoad* load) override {
        return load->ReadChunks([&](const USHORT chunk) {
            if (chunk != ACTIVE_CHUNK && chunk != VIEWPORT_CHUNK) {
                return IO_OK;
            }
            int index = -1;
            if (load->ReadValue(index) != IO_OK || !isIndex(index)) {
                return IO_ERROR;
            }
            if (chunk == ACTIVE_CHUNK) {
                active = index;
                return IO_OK;
            }
            int camera = -1;
            const IOResult result = load->ReadValues(viewports[index].settings, camera);
            viewports[index].SetRef(dynamic_cast<INode*>(load->GetAddr(camera)));
            return result;
        });
    }
};

class Viewports final : public Subsystem {
public:
    Viewports() : Subsystem(u"Viewports", Stage::SCENE) {}

    void newScene() override { layout = std::make_unique<Layout>(); }
    void clearScene() override { GetCOREInterface()->SetCommandModeID(CID_OBJSELECT); }
    void shutDown() override { layout.reset(); }
    ReferenceMaker* sceneData() override { return layout.get(); }

    std::unique_ptr<Layout> layout;
};

Viewports theViewports;

} // namespace
} // namespace HostStandin

using HostStandin::theViewports;

int Interface::getNumViewports() const {
    return HostStandin::VIEWPORT_COUNT;
}

ViewExp& Interface::getViewExp(const int index) {
    if (!HostStandin::Layout::isIndex(index)) {
        throw MaxSDK::Util::OutOfRangeException();
    }
    return theViewports.layout->viewports[index];
}

ViewExp& Interface::GetActiveViewExp() {
    return getViewExp(getActiveViewportIndex());
}

int Interface::getActiveViewportIndex() const {
    return theViewports.layout->active;
}

bool Interface::setActiveViewport(const int index) {
    if (!HostStandin::Layout::isIndex(index)) {
        return false;
    }
    if (std::exchange(theViewports.layout->active, index) != index) {
        BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    }
    return true;
}
