// A plug-in that shows what the host hands it. Its renderer fills the picture with the background colour, puts
// (pass limit, time, field of view) into the first pixel, and writes each call to the log. A stubborn render goes on
// after it has been asked to stop.

#include "tests/support/host/writeonlyformat.h"

#include <host/bitmapio.h>
#include <host/interface.h>
#include <host/log.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/plugins.h>
#include <host/publishing.h>
#include <host/render.h>
#include <host/renderelement.h>
#include <host/scriptvalue.h>
#include <windows/paths.h>

#include <fstream>
#include <thread>

namespace {

void log(const MSTR& text, const DWORD type = SYSLOG_INFO) {
    GetCOREInterface()->Log()->LogEntry(type, NO_DIALOG, nullptr, text);
}

void fill(Bitmap& bitmap, const AColor& color) {
    const std::vector<AColor> row(bitmap.Width(), color);
    for (int y = 0; y < bitmap.Height(); ++y) {
        bitmap.PutPixels(0, y, bitmap.Width(), row.data());
    }
}

template <class T>
class Class : public ClassDesc2 {
public:
    Class(const SClass_ID superClass, const MCHAR* name) : superClass(superClass), name(name) {}

    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override {
        if constexpr (std::is_base_of_v<ReferenceMaker, T>) {
            auto* object = new T;
            MakeAutoParamBlocks(object);
            return object;
        } else {
            return new T;
        }
    }
    const MCHAR* ClassName() override { return name; }
    SClass_ID SuperClassID() override { return superClass; }
    Class_ID ClassID() override { return {0xF1A7, 1}; }
    const MCHAR* Category() override { return u"Tests"; }

private:
    const SClass_ID superClass;
    const MCHAR* const name;
};

template <class Base>
class WithBlock : public Base {
public:
    Class_ID ClassID() override { return {0xF1A7, 1}; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, const RefTargetHandle target) override { block = static_cast<IParamBlock2*>(target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return block; }

protected:
    IParamBlock2* block = nullptr;
};

enum : ParamID { PASS_LIMIT, TROUBLE, TILT, EXCLUDED, ENABLED, NAME, FILE_NAME };

class FlatRenderer : public WithBlock<Renderer> {
public:
    int Open(INode* scene, INode* camera, ViewParams* view, RendParams& params, HWND, DefaultLight*, const int lights,
             RendProgressCallback*) override {
        log(u"Open " + MSTR(camera ? camera->GetName() : u"view") + (lights > 0 ? u" with default lights" : u"") +
            (params.inMtlEdit && scene->GetMtl() ? u" for a material" : u""));
        fov = view->fov;
        elements = params.GetRenderElementMgr();
        return !has(u"open");
    }

    int Render(const TimeValue t, Bitmap* target, FrameRendParams& frame, HWND, RendProgressCallback* progress,
               ViewParams*) override {
        log(u"Render");
        const int passes = block->GetInt(PASS_LIMIT);
        for (int pass = 0; progress && pass < passes; ++pass) {
            progress->SetTitle((u"Rendering pass " + MSTR::FromUTF8(std::to_string(pass + 1))).data());
            progress->Progress(pass, passes);
        }
        fill(*target, frame.background);
        const AColor facts(float(block->GetInt(PASS_LIMIT)), float(t), RadToDeg(fov));
        target->PutPixels(0, 0, 1, &facts);
        for (int i = 0; elements && i < elements->NumRenderElements(); ++i) {
            PBBitmap* parameter = nullptr;
            elements->GetRenderElement(i)->GetPBBitmap(parameter);
            if (parameter && parameter->bm) {
                fill(*parameter->bm, {0.f, 1.f, 0.f});
            }
        }
        if (has(u"error")) {
            log(u"37: A file is missing", SYSLOG_ERROR);
        }
        if (has(u"endless") || has(u"stubborn")) {
            log(u"No end in sight", SYSLOG_WARN);
            while (progress->Progress(1, 2) == RENDPROG_CONTINUE || has(u"stubborn")) {
                std::this_thread::yield();
            }
        }
        // As a renderer that counts its passes reports them.
        log(u"Flat: passes: " + MSTR::FromUTF8(std::to_string(passes)), SYSLOG_DEBUG);
        if (has(u"exception")) {
            throw std::runtime_error("out of luck");
        }
        return !has(u"render") && !has(u"endless");
    }

    void Close(HWND, RendProgressCallback*) override { log(u"Close"); }
    RendParamDlg* CreateParamDialog(IRendParams*, BOOL) override { return nullptr; }
    void ResetParams() override { block->ResetAll(); }

private:
    bool has(const MCHAR* trouble) const { return MSTR(block->GetStr(TROUBLE)) == trouble; }

    float fov = 0.f;
    IRenderElementMgr* elements = nullptr;
};

class GreenElement : public WithBlock<MaxRenderElement> {
public:
    void SetEnabled(const BOOL on) override { block->SetValue(ENABLED, 0, on); }
    BOOL IsEnabled() const override { return block->GetInt(ENABLED); }
    void SetFilterEnabled(BOOL) override {}
    BOOL IsFilterEnabled() const override { return TRUE; }
    BOOL BlendOnMultipass() const override { return TRUE; }
    BOOL AtmosphereApplied() const override { return FALSE; }
    BOOL ShadowsApplied() const override { return FALSE; }
    void SetElementName(const MCHAR* text) override { block->SetValue(NAME, 0, text); }
    const MCHAR* ElementName() const override { return block->GetStr(NAME); }
    void SetPBBitmap(PBBitmap*& bitmap) const override { block->SetValue(FILE_NAME, 0, bitmap); }
    void GetPBBitmap(PBBitmap*& bitmap) const override { bitmap = block->GetBitmap(FILE_NAME); }
};

/// Writes the width of the image, and fails after that for a width of 13.
class WidthFormat : public Testing::WriteOnlyFormat {
public:
    WidthFormat() : WriteOnlyFormat(u"width", u"Width File") {}

    BMMRES Write(int) override {
        std::ofstream(WindowsStandin::realPath(bi.Name())) << map->Width();
        return map->Width() == 13 ? ProcessImageIOError(&bi, BMMRES_IOERROR) : BMMRES_SUCCESS;
    }
};

Class<FlatRenderer> rendererClass(RENDERER_CLASS_ID, u"FlatRenderer");
Class<GreenElement> elementClass(RENDER_ELEMENT_CLASS_ID, u"Green");
Class<WidthFormat> formatClass(BMM_IO_CLASS_ID, u"WidthFile");
ClassDesc* const CLASSES[] = {&rendererClass, &elementClass, &formatClass};

const ParamRow RENDERER_PARAMS[] = {
    intParam(PASS_LIMIT, u"main_passLimit", 32).range(0, 1000),
    stringParam(TROUBLE, u"trouble", u"\"none\""),
    angleParam(TILT, u"tilt").animatable(),
    nodeParam(EXCLUDED, u"excluded").table(),
};
const ParamRow ELEMENT_PARAMS[] = {
    boolParam(ENABLED, u"enabled", true),
    stringParam(NAME, u"elementName", u"Green"),
    bitmapParam(FILE_NAME, u"bitmap"),
};
ParamBlockDesc2 rendererBlock({.name = u"FlatPb", .classDesc = &rendererClass, .version = 7}, RENDERER_PARAMS);
ParamBlockDesc2 elementBlock({.name = u"GreenPb", .classDesc = &elementClass}, ELEMENT_PARAMS);

class FlatFp : public FPStaticInterface {
public:
    enum : FunctionID { SCALE, SIZE, NAME_OF };

    FlatFp()
        : FPStaticInterface(
              {0xF1A7, 2}, u"FlatFp", {}, &rendererClass, 0,
              {{SCALE, u"scale", {}, TYPE_FLOAT, {{u"count", TYPE_INT, {}, {{0, 9}}}, {u"by", TYPE_FLOAT}}},
               {SIZE, u"size", {}, TYPE_VALUE},
               {NAME_OF, u"nameOf", {}, TYPE_STRING, {{u"node", TYPE_INODE}}}}) {}

    FPStatus _dispatch_fn(const FunctionID id, TimeValue, FPValue& result, FPParams* arguments) override {
        if (id == SCALE) {
            result.Load(TYPE_FLOAT, float(arguments->params[0].i) * arguments->params[1].f);
        } else if (id == SIZE) {
            result.Load(TYPE_VALUE, new Point2Value({4.f, 3.f}));
        } else {
            result.Load(TYPE_STRING, arguments->params[0].n->GetName());
        }
        return FPS_OK;
    }
} flatFp;

} // namespace

#pragma GCC visibility push(default)
extern "C" {

const MCHAR* LibDescription() {
    return u"A renderer for tests";
}
int LibNumberClasses() {
    return std::size(CLASSES);
}
ClassDesc* LibClassDesc(const int index) {
    return CLASSES[index];
}
ULONG LibVersion() {
    return Get3DSMAXVersion();
}
}
#pragma GCC visibility pop
