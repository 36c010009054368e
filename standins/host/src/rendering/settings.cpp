// The scene's renderer, its common render settings and its render elements.

#include "standins/host/src/rendering/targetlist.h"

#include <host/animation.h>
#include <host/atmosphere.h>
#include <host/bitmapinfo.h>
#include <host/interface.h>
#include <host/render.h>
#include <host/renderelement.h>

using namespace HostStandin;

namespace {

struct Options {
    int width = 640;
    int height = 480;
    float pixelAspect = 1.f;
    float apertureWidth = 36.f;
    BOOL rendersHidden = FALSE;
    BOOL displacement = TRUE;
    BOOL atmosphere = TRUE;
    BOOL savesFile = FALSE;
    RendType type = RENDTYPE_NORMAL;
};

class RenderSettings : public TargetList {
public:
    Options options;
    BitmapInfo file;
    BOOL showsFrameBuffer = TRUE;

    RenderSettings() : TargetList(u"RenderSettings", 1) {}

    void newScene() override {
        options = {};
        file = {};
        showsFrameBuffer = !GetCOREInterface()->GetQuietMode();
    }

private:
    IOResult saveSettings(ISave& save) override {
        save.BeginChunk(SETTINGS_CHUNK);
        const bool written = save.WriteValue(options) == IO_OK && file.Save(&save) == IO_OK;
        save.EndChunk();
        return written ? IO_OK : IO_ERROR;
    }

    IOResult loadSettings(ILoad& load) override {
        const bool read = load.ReadValue(options) == IO_OK && file.Load(&load) == IO_OK;
        return read && options.width > 0 && options.height > 0 ? IO_OK : IO_ERROR;
    }
} settings;

class RenderElements : public TargetList, public IRenderElementMgr {
public:
    RenderElements() : TargetList(u"RenderElements") {}

    void newScene() override { active = TRUE; }

    BOOL AddRenderElement(IRenderElement* element) override { return add(element); }
    BOOL RemoveRenderElement(ReferenceTarget* element) override { return remove(element); }
    void RemoveAllRenderElements() override { DeleteAllRefsFromMe(); }
    int NumRenderElements() override { return int(entries<IRenderElement>().size()); }
    IRenderElement* GetRenderElement(const int index) override { return entry<IRenderElement>(index); }
    void SetElementsActive(const BOOL on) override { active = on; }
    BOOL GetElementsActive() const override { return active; }

private:
    IOResult saveSettings(ISave& save) override { return save.WriteChunk(SETTINGS_CHUNK, active); }
    IOResult loadSettings(ILoad& load) override { return load.ReadValues(active); }

    BOOL active = TRUE;
} elements;

} // namespace

Renderer* Interface::GetCurrentRenderer() {
    return settings.slot<Renderer>(0);
}

void Interface::AssignCurRenderer(Renderer* renderer) {
    settings.ReplaceReference(0, renderer);
}

IRenderElementMgr* Interface::GetCurRenderElementMgr() {
    return &elements;
}

int Interface::GetRendWidth() {
    return settings.options.width;
}

void Interface::SetRendWidth(const int width) {
    settings.options.width = std::max(width, 1);
}

int Interface::GetRendHeight() {
    return settings.options.height;
}

void Interface::SetRendHeight(const int height) {
    settings.options.height = std::max(height, 1);
}

float Interface::GetRendApect() {
    return settings.options.pixelAspect;
}

void Interface::SetRendApect(const float aspect) {
    settings.options.pixelAspect = aspect;
}

float Interface::GetRendImageAspect() {
    return float(GetRendWidth()) * GetRendApect() / float(GetRendHeight());
}

float Interface::GetRendApertureWidth() {
    return settings.options.apertureWidth;
}

void Interface::SetRendApertureWidth(const float width) {
    settings.options.apertureWidth = width;
}

BOOL Interface::GetRendHidden() {
    return settings.options.rendersHidden;
}

void Interface::SetRendHidden(const BOOL on) {
    settings.options.rendersHidden = on;
}

BOOL Interface::GetRendDisplacement() {
    return settings.options.displacement;
}

void Interface::SetRendDisplacement(const BOOL on) {
    settings.options.displacement = on;
}

BOOL Interface::GetRendAtmosphere() {
    return settings.options.atmosphere;
}

void Interface::SetRendAtmosphere(const BOOL on) {
    settings.options.atmosphere = on;
}

BOOL Interface::GetRendShowVFB() {
    return settings.showsFrameBuffer;
}

void Interface::SetRendShowVFB(const BOOL on) {
    settings.showsFrameBuffer = on;
}

BOOL Interface::GetRendSaveFile() {
    return settings.options.savesFile;
}

void Interface::SetRendSaveFile(const BOOL on) {
    settings.options.savesFile = on;
}

BitmapInfo& Interface::GetRendFileBI() {
    return settings.file;
}

RendType Interface::GetRendType() {
    return settings.options.type;
}

void Interface::SetRendType(const RendType type) {
    settings.options.type = type;
}

void Interface::SetupRendParams(RendParams& params, ViewExp*, const RendType type) {
    params.rendType = type;
    params.isNetRender = IsNetServer();
    params.rendHidden = GetRendHidden();
    params.firstFrame = GetTime();
    params.frameDur = GetTicksPerFrame();
    params.width = GetRendWidth();
    params.height = GetRendHeight();
    params.envMap = GetUseEnvironmentMap() ? GetEnvironmentMap() : nullptr;
    params.pToneOp = static_cast<ToneOperatorInterface*>(GetCOREInterface(TONE_OPERATOR_INTERFACE))->GetToneOperator();
    params.SetRenderElementMgr(&elements);
}
