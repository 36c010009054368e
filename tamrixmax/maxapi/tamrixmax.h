#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/settings/maxsettings.h"

#include <engine/fbwindow.h>
#include <host/bitmap.h>

namespace Tamrix {

class InteractiveRender;
class RenderHandler;
class TamrixRendParamDlg;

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

    /// While this is on, a final render writes the scene to "system.sceneExportPath" instead of rendering it.
    void setExportingSceneOnly(const bool on) { exportingSceneOnly = on; }

    // Interactive rendering. The starts answer false while a render is running, and after a failure that they report.

    bool startInteractive(INode* scene, TimeValue t, ViewParams& view, RendParams& params,
                          const FrameRendParams& frame);
    /// Of the active viewport, at the current time.
    bool startInteractiveInViewport(bool docked);
    /// Stops what the production renderer is rendering and starts it anew, in a window of the kind WX or DOCKED.
    static void restartInteractive(VfbType kind);
    /// Has the production renderer's interactive render start over, at another size if one is given.
    static void refreshVfbInMainThread(const Optional<Pixel>& size = {});
    /// May be the end of a renderer that the scene has let go of.
    void stopInteractive();

    /// Null unless one is running.
    InteractiveRender* getInteractiveRender() const { return interactiveRender.get(); }
    /// The size of the picture that the window shows, if it has one.
    Pixel getInteractiveResolution() const;

    int Open(INode* scene, INode* viewNode, ViewParams* view, RendParams& params, HWND window,
             DefaultLight* defaultLights, int numDefaultLights, RendProgressCallback* progress) override;
    int Render(TimeValue t, Bitmap* target, FrameRendParams& params, HWND window, RendProgressCallback* progress,
               ViewParams* view) override;
    void Close(HWND window, RendProgressCallback* progress) override;

    RendParamDlg* CreateParamDialog(IRendParams* params, BOOL inProgress) override;
    /// The dialog lets go of itself.
    void forgetParamDialog(const TamrixRendParamDlg* dialog);
    /// Null unless Render Setup shows the renderer's pages.
    TamrixRendParamDlg* getParamDialog() const { return paramDialog; }
    /// Refreshes what the open rollouts show, as a render starts or ends.
    void updateAllRollouts() const;
    BaseInterface* GetInterface(Interface_ID id) override;
    using Renderer::GetInterface;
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
    void reapplyPostprocessing();
    bool renderPreview(RenderParams& params, Bitmap* target);
    bool renderFrame(RenderParams& params, Bitmap* target, RendProgressCallback* progress);
    void closeInteractive();

    IParamBlock2* paramBlock = nullptr;
    SharedPtr<MaxSettings> settings;
    SharedPtr<MaxSettings> previewSettings;
    SharedPtr<ICore> mainCore;
    SharedPtr<ICore> previewCore;
    SharedPtr<Abstract::FbWindow> fbWindow;

    /// From Open to Close, the latest last: the material editor draws its previews while the scene is rendered.
    Stack<AutoPtr<RenderParams>> openRenders;
    RenderHandler* activeHandler = nullptr;
    bool exportingSceneOnly = false;
    /// What the last render and its camera imposed, from its Close to the next Open. Its picture still needs that.
    std::map<PropertyId, Property> overridesOfPicture;

    /// It stays in its window when the render has ended.
    OwnedBitmap interactiveImage;
    SharedPtr<InteractiveRender> interactiveRender;

    TamrixRendParamDlg* paramDialog = nullptr;
};

} // namespace Tamrix
