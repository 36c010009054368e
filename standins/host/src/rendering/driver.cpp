#include "standins/host/src/core/logfailure.h"
#include "standins/host/src/rendering/elementbitmaps.h"
#include "standins/host/src/scene/nodestate.h"

#include <host/bitmapfiles.h>
#include <host/defaultlight.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/log.h>
#include <host/material.h>
#include <host/node.h>
#include <host/notify.h>
#include <host/renderdriver.h>
#include <host/subsystem.h>
#include <host/viewport.h>

#include <atomic>
#include <functional>
#include <vector>

namespace HostStandin {
namespace {

class Driver : public Subsystem {
public:
    /// Renderers keep pointers to it between renders, so it stays one object until the host shuts down.
    OwnedBitmap lastImage;
    RendProgressCallback* defaultProgress = nullptr;
    TargetLock keptOpen;
    std::atomic<bool> isActive = false;
    std::atomic<bool> isAborted = false;

    Driver() : Subsystem(u"RenderDriver", Stage::RENDERING) {}

    void clearScene() override { closeRenderer(); }
    void shutDown() override { lastImage.reset(); }
} driver;

class OnExit {
public:
    explicit OnExit(std::function<void()> action) : action(std::move(action)) {}
    OnExit(const OnExit&) = delete;
    ~OnExit() { action(); }

private:
    const std::function<void()> action;
};

/// Adds Interface::AbortRender to the caller's own callback.
class AbortableProgress : public RendProgressCallback {
public:
    explicit AbortableProgress(RendProgressCallback* inner) : inner(inner) {}

    void SetTitle(const MCHAR* title) override {
        if (inner) {
            inner->SetTitle(title);
        }
    }

    int Progress(const int done, const int total) override {
        if (inner && inner->Progress(done, total) == RENDPROG_ABORT) {
            driver.isAborted = true;
        }
        return driver.isAborted ? RENDPROG_ABORT : RENDPROG_CONTINUE;
    }

private:
    RendProgressCallback* const inner;
};

/// Everything that Open and Render are handed.
struct Job {
    INode* scene = nullptr;
    INode* camera = nullptr;
    ViewParams view;
    RendParams params;
    FrameRendParams frame;
    RendProgressCallback* progress = nullptr;
    bool keepOpen = false;
};

/// Whether any node at or below the top has a light for its object. The walk reads the scene's own links rather than
/// asking each node through its interface, as a scene may have millions of nodes and most have no light: each node is
/// asked for some steps before its turn, and an object that the node before had is not asked again.
bool hasLight(INode& top) {
    constexpr std::ptrdiff_t AHEAD = 32;
    const ReferenceTarget* latestObject = nullptr;
    const auto ahead = [](const auto next, const std::ptrdiff_t left) {
        if (left > AHEAD) {
            __builtin_prefetch(&NodeState::of(*next[AHEAD]).slots);
        }
    };
    return findInSubtree(top, ahead, [&](INode& node) {
        auto* const object = static_cast<Object*>(NodeState::of(node).slots[NodeState::OBJECT]);
        if (!object || object == latestObject) {
            return false;
        }
        latestObject = object;
        return object->FindBaseObject()->SuperClassID() == LIGHT_CLASS_ID;
    });
}

/// A key light above the viewer's left shoulder, and a weak fill from the lower right.
std::vector<DefaultLight> defaultLights(const ViewParams& view) {
    const auto lightAt = [&](const Point3& direction, const float intensity) {
        DefaultLight light;
        light.ls.intens = intensity;
        light.ls.tm = light.tm = TransMatrix(direction * (10.f * view.distance) * Inverse(view.affineTM));
        return light;
    };
    return {lightAt({-1.f, 1.f, 1.f}, 1.f), lightAt({1.f, -0.5f, 0.2f}, 0.25f)};
}

/// A render that was stopped has not failed, whatever the renderer answers.
void runRenderer(Renderer& renderer, Job& job, Bitmap& target) {
    const TargetLock keepAlive(&renderer);
    std::vector<DefaultLight> lights = hasLight(*job.scene) ? std::vector<DefaultLight>() : defaultLights(job.view);
    if (!renderer.Open(job.scene, job.camera, &job.view, job.params, nullptr, lights.data(), int(lights.size()),
                       job.progress)) {
        throw HostError(u"the renderer could not start");
    }
    const OnExit close([&] {
        if (job.keepOpen) {
            driver.keptOpen = keepAlive;
        } else {
            renderer.Close(nullptr, job.progress);
        }
    });

    RenderGlobalContext context;
    context.renderer = &renderer;
    context.time = job.params.firstFrame;
    context.devWidth = target.Width();
    context.devHeight = target.Height();
    const auto announce = [&](const int code) {
        if (!job.params.inMtlEdit) {
            BroadcastNotification(code, &context);
        }
    };
    announce(NOTIFY_PRE_RENDERFRAME);
    const bool rendered = renderer.Render(context.time, &target, job.frame, nullptr, job.progress, &job.view);
    announce(NOTIFY_POST_RENDERFRAME);
    if (!rendered && (job.params.inMtlEdit || !driver.isAborted)) {
        throw HostError(u"the render failed");
    }
}

bool isCrop(const RendType type) {
    return type == RENDTYPE_REGIONCROP || type == RENDTYPE_CROP_SEL;
}

/// The viewport's rectangle for this type of render, in pixels of the image.
RECT regionOf(const RenderRequest& request, const ViewExp& viewport) {
    const bool isRegion =
        request.type == RENDTYPE_REGION || request.type == RENDTYPE_REGION_SEL || isCrop(request.type);
    if (!isRegion && request.type != RENDTYPE_BLOWUP) {
        return {0, 0, request.width, request.height};
    }
    const RECT rect = isRegion ? viewport.GetRegionRect() : viewport.GetBlowupRect();
    const RECT whole = viewport.GetDammageRect();
    const auto scaled = [](const LONG at, const LONG from, const int to) {
        return LONG(std::clamp<LONGLONG>(LONGLONG(at) * to / std::max(from, 1), 0, to));
    };
    return {scaled(rect.left, whole.right, request.width), scaled(rect.top, whole.bottom, request.height),
            scaled(rect.right, whole.right, request.width), scaled(rect.bottom, whole.bottom, request.height)};
}

Job jobFor(const RenderRequest& request) {
    Interface& ip = *GetCOREInterface();
    ViewExp& viewport = ip.GetActiveViewExp();
    Job job;
    job.scene = ip.GetRootNode();
    job.camera = request.camera ? request.camera : viewport.GetViewCamera();
    job.view = job.camera ? viewThrough(*job.camera, request.time) : viewOf(viewport, request.time);

    ip.SetupRendParams(job.params, &viewport, request.type);
    job.params.firstFrame = request.time;
    job.params.width = request.width;
    job.params.height = request.height;

    Interval valid = FOREVER;
    job.frame.background = ip.GetBackGround(request.time, valid);
    const RECT region = regionOf(request, viewport);
    job.frame.regxmin = region.left;
    job.frame.regxmax = region.right;
    job.frame.regymin = region.top;
    job.frame.regymax = region.bottom;
    return job;
}

BitmapInfo imageFor(const Job& job) {
    const bool cropped = isCrop(job.params.rendType);
    BitmapInfo image;
    image.SetType(BMM_FLOAT_RGBA_32);
    image.SetFlags(MAP_HAS_ALPHA);
    image.SetAspect(GetCOREInterface()->GetRendApect());
    image.SetWidth(cropped ? job.frame.regxmax - job.frame.regxmin : job.params.width);
    image.SetHeight(cropped ? job.frame.regymax - job.frame.regymin : job.params.height);
    return image;
}

/// A region is rendered over what the image held before.
Bitmap& lastImageFor(const Job& job) {
    BitmapInfo image = imageFor(job);
    Bitmap* last = driver.lastImage.get();
    if (!last) {
        driver.lastImage.reset(TheManager->Create(&image));
    }
    const bool isKept = last && job.params.rendType == RENDTYPE_REGION && last->Width() == image.Width() &&
                        last->Height() == image.Height();
    if (!driver.lastImage || (last && !isKept && !last->Storage()->Allocate(&image, TheManager, BMM_OPEN_W))) {
        throw HostError(u"an image of this size cannot be made");
    }
    return *driver.lastImage;
}

} // namespace

Renderer& currentRenderer() {
    Interface& ip = *GetCOREInterface();
    for (ClassDesc* descriptor : ClassDirectory::GetInstance().Classes()) {
        if (!ip.GetCurrentRenderer() && descriptor->SuperClassID() == RENDERER_CLASS_ID && descriptor->IsPublic()) {
            ip.AssignCurRenderer(static_cast<Renderer*>(descriptor->Create()));
        }
    }
    if (!ip.GetCurrentRenderer()) {
        throw HostError(u"no renderer is installed");
    }
    return *ip.GetCurrentRenderer();
}

RenderRequest sceneRenderRequest() {
    Interface& ip = *GetCOREInterface();
    return {.time = ip.GetTime(),
            .width = ip.GetRendWidth(),
            .height = ip.GetRendHeight(),
            .type = ip.GetRendType(),
            .file = ip.GetRendSaveFile() ? std::optional(ip.GetRendFileBI()) : std::nullopt};
}

Bitmap& render(const RenderRequest& request) {
    if (request.file && !*request.file->Device() && !canSaveImage(request.file->Name())) {
        throw HostError(u"no image format has the extension of \"" + MSTR(request.file->Name()) + u"\"");
    }
    if (request.elementsAsLayers && request.file && !canHaveLayers(request.file->Name())) {
        throw HostError(u"\"" + MSTR(request.file->Name()) + u"\" cannot have layers: only OpenEXR has them");
    }
    if (driver.isActive.exchange(true)) {
        throw HostError(u"a render is running already");
    }
    const OnExit deactivate([] { driver.isActive = false; });
    driver.isAborted = false;
    closeRenderer();

    Renderer& renderer = currentRenderer();
    AbortableProgress progress(request.progress ? request.progress : driver.defaultProgress);
    Job job = jobFor(request);
    job.progress = &progress;
    job.keepOpen = request.keepOpen;
    Bitmap& target = request.target ? *request.target : lastImageFor(job);
    const ElementBitmaps elements(*job.params.GetRenderElementMgr(), renderer, target.GetBitmapInfo());

    BroadcastNotification(NOTIFY_PRE_RENDER, &job.params);
    const OnExit announceEnd([] { BroadcastNotification(NOTIFY_POST_RENDER); });
    runRenderer(renderer, job, target);

    const bool asLayers = request.file && request.elementsAsLayers;
    const bool saved = !request.file || (asLayers ? saveImage(target, *request.file, elements.layers())
                                                  : saveImage(target, *request.file));
    const std::optional<MSTR> unsavedElement = elements.save(request.file, asLayers, request.frameOfRange);
    if (!saved || unsavedElement) {
        throw HostError(u"\"" + (saved ? *unsavedElement : MSTR(request.file->Name())) + u"\" could not be saved");
    }
    return target;
}

void closeRenderer() {
    if (const TargetLock renderer = std::exchange(driver.keptOpen, {}); renderer.get()) {
        static_cast<Renderer*>(renderer.get())->Close(nullptr);
    }
}

void renderMaterialPreview(Mtl& material, Bitmap& target) {
    const SuspendAll suspend;
    auto* ball = static_cast<Object*>(ClassDirectory::GetInstance().FindClass(u"Sphere")->Create());
    TargetLock keepMaterial(&material);
    const OnExit leaveMaterial([&] { keepMaterial.release(); });
    auto* sample = new INode;
    const TargetLock keepSample(sample);
    sample->SetObjectRef(ball);
    sample->SetMtl(&material);

    Box3 bounds;
    ball->GetDeformBBox(0, bounds);
    Job job;
    job.scene = sample;
    job.view.distance = 1.5f * bounds.Width().x;
    job.view.prevAffineTM = job.view.affineTM =
        RotateXMatrix(DegToRad(-90.f)) * TransMatrix({0.f, 0.f, -job.view.distance});
    job.params.inMtlEdit = TRUE;
    job.params.firstFrame = GetCOREInterface()->GetTime();
    job.params.width = job.frame.regxmax = target.Width();
    job.params.height = job.frame.regymax = target.Height();
    runRenderer(currentRenderer(), job, target);
}

void setDefaultProgress(RendProgressCallback* progress) {
    driver.defaultProgress = progress;
}

} // namespace HostStandin

int Interface::QuickRender(const TimeValue t, Bitmap* target, RendProgressCallback* progress) {
    HostStandin::RenderRequest request = HostStandin::sceneRenderRequest();
    request.time = t == TIME_PosInfinity ? GetTime() : t;
    request.target = target;
    request.progress = progress;
    if (target) {
        request.width = target->Width();
        request.height = target->Height();
    }
    return HostStandin::loggingFailure(DISPLAY_DIALOG, u"Render Error", [&] { HostStandin::render(request); });
}

Bitmap* Interface::GetLastRenderedImage() {
    return HostStandin::driver.lastImage.get();
}

BOOL Interface::IsRenderActive() {
    return HostStandin::driver.isActive;
}

void Interface::AbortRender() {
    HostStandin::driver.isAborted = true;
}
