#include "tamrixmaxutils/materiallibrary/dragdrop.h"

#include "tamrixlib/common/check.h"

#include <host/material.h>
#include <windows/display.h>
#include <windows/input.h>
#include <windows/toolkit.h>

#include <wx/cursor.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>

namespace Tamrix::MaterialLibrary {

namespace {

/// Carries a placeholder text through the toolkit's drag loop, which only tracks the mouse: the material itself goes
/// through the host's drag and drop once the button is released.
class DummyDragDropRunner final : public wxDropSource {
public:
    explicit DummyDragDropRunner(wxWindow* window) : wxDropSource(window) { SetData(data); }
    ~DummyDragDropRunner() override { wxSetCursor(wxNullCursor); }

    bool GiveFeedback(wxDragResult) override {
        static const wxCursor arrow(wxCURSOR_ARROW);
        wxSetCursor(arrow);
        return true;
    }

private:
    wxTextDataObject data{"dummy"};
};

POINT mouseIn(const HWND window) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

} // namespace

SClass_ID MaterialDragDropManager::GetDragType(HWND, POINT) {
    return MATERIAL_CLASS_ID;
}

BOOL MaterialDragDropManager::OkToDrop(ReferenceTarget*, HWND, HWND, POINT, SClass_ID, BOOL) {
    return FALSE;
}

int MaterialDragDropManager::SlotOwner() {
    return OWNER_MTL_TEX;
}

ReferenceTarget* MaterialDragDropManager::GetInstance(HWND, POINT, SClass_ID) {
    return material;
}

void MaterialDragDropManager::Drop(ReferenceTarget*, HWND, POINT, SClass_ID) {}

BOOL MaterialDragDropManager::IsNew(HWND, POINT, SClass_ID) {
    return FALSE;
}

void MaterialDragDropManager::LocalDragAndDrop(HWND, POINT, POINT) {
    TAMRIX_STOP();
}

DragPoints trackDrag(const HWND window) {
    DragPoints points{mouseIn(window), {}};
    {
        DummyDragDropRunner runner(wxFindWinFromHandle(window));
        runner.DoDragDrop(wxDrag_AllowMove);
    }
    points.end = mouseIn(window);
    return points;
}

} // namespace Tamrix::MaterialLibrary
