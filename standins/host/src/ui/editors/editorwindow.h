#pragma once

#include "standins/host/src/ui/controls/held.h"

#include <host/references.h>
#include <host/rollup.h>

namespace HostStandin {

/// A window with a heading above the rollouts of one thing.
class EditorWindow {
public:
    EditorWindow(const EditorWindow&) = delete;

    bool isOpen() const { return frame != nullptr; }
    HWND window() const { return frame; }
    IRollupWindow* rollupWindow() const { return rollup.get(); }
    ReferenceTarget* edited() const { return lock.get(); }

    /// False when there is no display.
    bool open();
    /// Opens the window if need be; null empties it. Throws HostError when there is no display.
    void show(ReferenceTarget* thing);
    virtual void close();

    /// Of the heading.
    INT_PTR onMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    /// The ids of the controls that a derived editor adds to the heading start here.
    static constexpr int IDC_FIRST_OWN = 200;

    EditorWindow(const MCHAR* title, int leastWidth) : title(title), leastWidth(leastWidth) {}
    virtual ~EditorWindow() = default;

    virtual void beginEdit(ReferenceTarget& thing) = 0;
    virtual void endEdit(ReferenceTarget& thing) = 0;
    /// The heading's rows between the name and the common buttons.
    virtual DialogItems ownControls() const { return {}; }
    virtual void onCommand(int /*controlId*/) {}
    /// Gets what was posted to the window, once no rollout is in the middle of a message.
    virtual void onRequest(UINT /*message*/, WPARAM, LPARAM) {}

    void setHeading(const MSTR& text) const;

    HWND heading = nullptr;

private:
    class DeletionWatch final : public MaxSDK::SingleWeakRefMaker {
    public:
        explicit DeletionWatch(EditorWindow& editor) : editor(editor) {}
        RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message, BOOL) override;

    private:
        EditorWindow& editor;
    };

    static LRESULT frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void stopEditing();
    void serveRequests();
    void fitToContent() const;
    void arrange() const;
    int headingHeight() const;

    const MCHAR* const title;
    const int leastWidth;
    HWND frame = nullptr;
    Held<IRollupWindow> rollup;
    TargetLock lock;
    DeletionWatch watch{*this};
    std::vector<MSG> requests;
};

EditorWindow& commandPanel();
EditorWindow& materialEditor();
EditorWindow& effectEditor();

} // namespace HostStandin
