#pragma once

// Dragging a library material out of the browser: the toolkit follows the mouse, and the host's own drag and drop then
// gives the material to what lies under the point of release.

#include <host/custcontrols.h>

class Mtl;

namespace Tamrix::MaterialLibrary {

/// Offers one retrieved material to the host's drop targets. It does not own the material.
class MaterialDragDropManager final : public DADMgr {
public:
    explicit MaterialDragDropManager(::Mtl* material) : material(material) {}

    SClass_ID GetDragType(HWND source, POINT point) override;
    BOOL OkToDrop(ReferenceTarget* dropThis, HWND source, HWND target, POINT point, SClass_ID type,
                  BOOL isNew) override;
    int SlotOwner() override;
    ReferenceTarget* GetInstance(HWND source, POINT point, SClass_ID type) override;
    void Drop(ReferenceTarget* dropThis, HWND target, POINT point, SClass_ID type) override;
    BOOL IsNew(HWND source, POINT point, SClass_ID type) override;
    /// The browser is no drop target of its own, so a drag never comes back to it through the host.
    void LocalDragAndDrop(HWND window, POINT start, POINT end) override;

private:
    ::Mtl* const material;
};

/// Where a drag started and where the mouse was released, in the client area of the window that it started in.
struct DragPoints {
    POINT start;
    POINT end;
};

/// Follows the mouse from the start of a drag in `window` until the button is released.
DragPoints trackDrag(HWND window);

} // namespace Tamrix::MaterialLibrary
