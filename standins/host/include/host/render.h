#pragma once

#include <host/api.h>
#include <host/color.h>
#include <host/references.h>
#include <host/types.h>
#include <host/view.h>

class Atmospheric;
class Bitmap;
class INode;
class IRendParams;
class IRenderElement;
class IRenderElementMgr;
class RendParamDlg;
class Renderer;
class Texmap;
class ToneOperator;
struct DefaultLight;

enum RendType : int {
    RENDTYPE_NORMAL,
    RENDTYPE_REGION,
    RENDTYPE_BLOWUP,
    RENDTYPE_SELECT,
    RENDTYPE_REGIONCROP,
    RENDTYPE_REGION_SEL,
    RENDTYPE_CROP_SEL,
    RENDTYPE_BAKE_SEL,
    RENDTYPE_BAKE_ALL,
    RENDTYPE_BAKE_SEL_CROP,
};

/// RendParams::extraFlags
inline constexpr ULONG RENDER_HIDE_FROZEN = 0x8;

/// What holds for a whole render.
struct RendParams {
    RendType rendType = RENDTYPE_NORMAL;
    BOOL isNetRender = FALSE;
    BOOL rendHidden = FALSE;
    BOOL inMtlEdit = FALSE;
    ULONG extraFlags = 0;
    TimeValue firstFrame = 0;
    TimeValue frameDur = 160;
    /// The whole image, of which a crop renders only a part.
    int width = 640;
    int height = 480;
    /// Null when the scene has none, or has it switched off.
    Texmap* envMap = nullptr;
    ToneOperator* pToneOp = nullptr;

    IRenderElementMgr* GetRenderElementMgr() const { return elementManager; }
    void SetRenderElementMgr(IRenderElementMgr* manager) { elementManager = manager; }

private:
    IRenderElementMgr* elementManager = nullptr;
};

/// What holds for one frame.
struct FrameRendParams {
    Color ambient;
    Color background;
    Color globalLightLevel{1.f, 1.f, 1.f};
    float frameDuration = 1.f;
    float relSubFrameDuration = 1.f;
    /// For regions, blow-ups and crops: pixels from the top left, the maxima outside.
    int regxmin = 0;
    int regxmax = 0;
    int regymin = 0;
    int regymax = 0;
    Point2 blowupCenter;
    Point2 blowupFactor{1.f, 1.f};
};

inline constexpr int RENDPROG_ABORT = 0;
inline constexpr int RENDPROG_CONTINUE = 1;

/// Call it on the main thread only.
class HOST_API RendProgressCallback {
public:
    virtual ~RendProgressCallback() = default;

    virtual void SetTitle(const MCHAR* title) = 0;
    /// A total of 0 or less: the end is not known. RENDPROG_ABORT asks to stop and keep what there is.
    virtual int Progress(int done, int total) = 0;
};

/// What a renderer lets lights ask while they prepare.
class HOST_API RendContext {
public:
    virtual ~RendContext() = default;

    virtual int Progress(int /*done*/, int /*total*/) const { return RENDPROG_CONTINUE; }
    virtual Color GlobalLightLevel() const = 0;
};

/// What a renderer tells maps, materials and lights about the render.
class HOST_API RenderGlobalContext {
public:
    Renderer* renderer = nullptr;
    int projType = PROJ_PERSPECTIVE;
    int devWidth = 0;
    int devHeight = 0;
    float devAspect = 1.f;
    Matrix3 worldToCam;
    Matrix3 camToWorld;
    float nearRange = 0.f;
    float farRange = 0.f;
    BOOL antialias = TRUE;
    BOOL inMtlEdit = FALSE;
    TimeValue time = 0;
    Color globalLightLevel{1.f, 1.f, 1.f};
    Texmap* envMap = nullptr;
    Atmospheric* atmos = nullptr;
    ToneOperator* pToneOp = nullptr;

    virtual ~RenderGlobalContext() = default;

    IRenderElementMgr* GetRenderElementMgr() const { return elementManager; }
    void SetRenderElementMgr(IRenderElementMgr* manager) { elementManager = manager; }

private:
    IRenderElementMgr* elementManager = nullptr;
};

/// The host calls Open, then Render for each frame, then Close, all on the main thread. Open and Render answer 0 on
/// failure; Close follows only an Open that succeeded.
class HOST_API Renderer : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return RENDERER_CLASS_ID; }

    /// `viewNode` is the camera, or null for a view without one. Default lights come when the scene has no light.
    virtual int Open(INode* scene, INode* viewNode, ViewParams* view, RendParams& params, HWND window,
                     DefaultLight* defaultLights = nullptr, int numDefaultLights = 0,
                     RendProgressCallback* progress = nullptr) = 0;
    /// Fills `target` with linear colours, and the bitmaps of the enabled render elements. The host saves them.
    virtual int Render(TimeValue t, Bitmap* target, FrameRendParams& params, HWND window,
                       RendProgressCallback* progress = nullptr, ViewParams* view = nullptr) = 0;
    virtual void Close(HWND window, RendProgressCallback* progress = nullptr) = 0;

    virtual RendParamDlg* CreateParamDialog(IRendParams* params, BOOL inProgress = FALSE) = 0;
    virtual void ResetParams() = 0;
    /// Elements that it does not take get no bitmap and no file.
    virtual bool CompatibleWithRenderElement(IRenderElement& /*element*/) const { return true; }
};
