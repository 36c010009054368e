#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/settings/maxsettings.h"

#include <engine/fbwindow.h>

namespace Tamrix {

class RenderHandler;

/// The renderer as the host knows it.
class TamrixMax final : public Renderer, public ITamrixRenderer {
public:
    /// A renderer that is about to be loaded from a scene does not read the user's default settings.
    explicit TamrixMax(bool loading = false);
    ~TamrixMax() override;

    /// The host's production renderer; null when that is another one.
    static TamrixMax* getActive();

    MaxSettings& getSettings() const override { return *settings; }
    ICore& getCore() const override { return *mainCore; }
    Abstract::FbWindow& getFbWindow() const { return *fbWindow; }
    /// Null unless the scene is being rendered.
    RenderHandler* getRenderHandler() const { return activeHandler; }

    /// Chooses the kind of window anew, and replaces the present one when it is of another kind.
    void updateFbWindow(VfbType requested);

    /// Ends the production renderer's render, if it has one, and keeps the picture.
    static void stopActiveRender();

    int Open(INode* scene, INode* viewNode, ViewParams* view, RendParams& params, HWND window,
             DefaultLight* defaultLights, int numDefaultLights, RendProgressCallback* progress) override;
    int Render(TimeValue t, Bitmap* target, FrameRendParams& params, HWND window, RendProgressCallback* progress,
               ViewParams* view) override;
    void Close(HWND window, RendProgressCallback* progress) override;

    RendParamDlg* CreateParamDialog(IRendParams* params, BOOL inProgress) override;
    void ResetParams() override;
    bool CompatibleWithRenderElement(IRenderElement& element) const override;

    Class_ID ClassID() override { return TAMRIX_RENDERER_CLASS_ID; }
    int NumParamBlocks() override { return 2; }
    IParamBlock2* GetParamBlock(int i) override;
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int) override;
    MSTR SubAnimName(int) override { return u"Pblock"; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override;
    void SetReference(int, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message, BOOL) override;

private:
    /// The handler of the scene's render enters itself for as long as it lives.
    friend class RenderHandler;

    void onSettingsChanged(const std::set<PropertyId>& ids);
    bool renderPreview(RenderParams& params, Bitmap* target);
    bool renderFrame(RenderParams& params, Bitmap* target, RendProgressCallback* progress);

    IParamBlock2* paramBlock = nullptr;
    SharedPtr<MaxSettings> settings;
    SharedPtr<MaxSettings> previewSettings;
    SharedPtr<ICore> mainCore;
    SharedPtr<ICore> previewCore;
    SharedPtr<Abstract::FbWindow> fbWindow;

    /// From Open to Close, the latest last: the material editor draws its previews while the scene is rendered.
    Stack<AutoPtr<RenderParams>> openRenders;
    RenderHandler* activeHandler = nullptr;
};

} // namespace Tamrix
