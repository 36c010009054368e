#pragma once

// Brings materials of the engine's material library into the scene: each retrieval loads the library's own material
// file once, clones the entry, names it apart from the scene's materials and converts its lengths to scene units.

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixmaxshared/contract/materiallibrary.h"

#include <engine/materiallibrary.h>
#include <host/gup.h>
#include <host/publishing.h>
#include <windows/types.h>

class ClassDesc;
class Mtl;
class MtlBaseLib;

namespace Tamrix::MaterialLibrary {

/// An error box titled "Tamrix Material Library" owned by the window; nothing while the host is quiet.
void showLibraryMessage(HWND owner, const String& text);

/// True when the library's material file and its index are both there. Never throws.
bool isInstalled();

/// The host's global utility that owns the library and its browser. The one started last is the running one.
class Plugin final : public GUP {
public:
    explicit Plugin(ClassDesc* desc = nullptr);
    ~Plugin() override;

    /// Makes the library's textures findable and takes the library's errors; GUPRESULT_NOKEEP after a message.
    DWORD Start() override;
    /// Closes the browser.
    void Stop() override;

    /// Null unless a plug-in has started and not stopped.
    static Plugin* getRunning();

    /// Makes the browser on the first request to show it. Hiding never makes one.
    void showBrowser(bool show);
    /// Null until the browser is first shown.
    BrowserFrame* getBrowser() const { return browser.get(); }

    Library& getLibrary() { return library; }

    /// A new material for the scene, or the message that says why there is none. Leaves the host out of quiet mode.
    Expected<::Mtl*, String> getMaterial(int index);

    /// Gives every selected node one new copy of the material. Nothing happens without a selection.
    void assignToSelection(int index);

    /// Selects the nodes whose material or hair material came from that library material, in one "Select" step.
    void selectInScene(int index);

    /// Follows a drag that starts in the browser's window, then gives a new material to what lies under the point of
    /// release. A material that nothing took is deleted again; one that was taken counts as used.
    void startMaterialDrag(int index, HWND browserWindow);

private:
    /// Shown on the main thread, whichever thread reports it.
    void onLibraryError(const String& text);
    /// The browser's window, or the host's main window without a browser.
    HWND messageOwner() const;

    Library library;
    AutoPtr<BrowserFrame> browser;
    AutoPtr<MtlBaseLib> cache;
};

/// "MaterialLibraryFp": what the renderer's rollout and toolbar call.
class FpInterface : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;

    virtual bool isInstalled() = 0;
    /// 0 when done, 1 (after a message) when the library is not installed.
    virtual int showBrowserIfPossible(bool show) = 0;
};

class FpImplementation final : public FpInterface {
public:
    explicit FpImplementation(ClassDesc* owner);

    bool isInstalled() override;
    int showBrowserIfPossible(bool show) override;
    FPStatus _dispatch_fn(FunctionID id, TimeValue t, FPValue& result, FPParams* params) override;
};

} // namespace Tamrix::MaterialLibrary
