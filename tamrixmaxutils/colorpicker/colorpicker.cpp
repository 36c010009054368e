// The plug-in that puts our colour picker behind the host's swatches.

#include "tamrixlib/ui/windowutils.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlibwx/tamrixlibwx.h"
#include "tamrixmaxutils/colorpicker/pickerinstance.h"
#include "tamrixmaxutils/framework/classdescs.h"

#include <host/interface.h>

namespace Tamrix {

namespace {

constexpr Class_ID COLOR_PICKER_CLASS_ID(0x8546817d, 0xace65484);

/// The confirmed colour. The position, if there is one, is updated either way.
Optional<AColor> pickModally(const AColor& color, IPoint2* position, HSVCallback* callback, const MCHAR* name,
                             const PickerInstance::Mode mode) {
    if (!LibWx::canShowWindows()) {
        return {};
    }
    const HWND mainWindow = GetCOREInterface()->GetMAXHWnd();
    const WindowDisabler disabler(mainWindow);
    PickerInstance picker(mainWindow, color, position, callback, name, mode);
    const bool accepted = picker.showModal();
    if (position) {
        *position = picker.GetPosition();
    }
    return accepted ? picker.GetAColor() : Optional<AColor>();
}

/// The host deletes it.
PickerInstance* openModeless(const HWND owner, const AColor& color, const IPoint2* position, HSVCallback* callback,
                             const MCHAR* name, const PickerInstance::Mode mode) {
    if (!LibWx::canShowWindows()) {
        return nullptr;
    }
    auto* picker = new PickerInstance(owner, color, position, callback, name, mode);
    picker->showModeless();
    return picker;
}

class ColorPicker final : public ColPick {
public:
    explicit ColorPicker(ClassDesc*) {}

    INT_PTR ModalColorPicker(HWND, AColor* color, IPoint2* position, HSVCallback* callback,
                             const MCHAR* name) override {
        const Optional<AColor> picked = pickModally(*color, position, callback, name, {.aColorMode = true});
        if (picked) {
            *color = *picked;
        }
        return picked.hasValue();
    }

    INT_PTR ModalColorPicker(HWND, DWORD* color, IPoint2* position, HSVCallback* callback, const MCHAR* name) override {
        const Optional<AColor> picked = pickModally(unpackColor(*color), position, callback, name, {});
        if (picked) {
            *color = packColor(*picked);
        }
        return picked.hasValue();
    }

    ::ColorPicker* CreateColorPicker(const HWND owner, const AColor color, IPoint2* position, HSVCallback* callback,
                                     const MCHAR* name, const BOOL isObjectColor) override {
        return openModeless(owner, color, position, callback, name,
                            {.aColorMode = true, .objectColorMode = isObjectColor == TRUE});
    }

    ::ColorPicker* CreateColorPicker(const HWND owner, const DWORD color, IPoint2* position, HSVCallback* callback,
                                     const MCHAR* name, const BOOL isObjectColor) override {
        return openModeless(owner, unpackColor(color), position, callback, name,
                            {.objectColorMode = isObjectColor == TRUE});
    }

    const MCHAR* ClassName() override { return u"TamrixColorPicker"; }
    Class_ID ClassID() override { return COLOR_PICKER_CLASS_ID; }
    void DeleteThis() override { delete this; }
    INT_PTR Execute(int, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { TAMRIX_STOP(); }
};

RegisteredClassDesc<ColorPicker> colorPickerClass(COLOR_PICKER_CLASS_ID, COLPICK_CLASS_ID, u"Tamrix Improved Picker");

} // namespace

} // namespace Tamrix
