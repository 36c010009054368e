#include "tamrixmax/dialogs/mtloverridedialog.h"

#include "tamrixmax/rendersetup/widgets.h"
#include "tamrixmaxshared/contract/renderer.h"

#include <engine/propertyids.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {
namespace {

constexpr int IDD_MTL_OVERRIDE = 9;

struct Choice {
    int controlId;
    const char16_t* caption;
    Prop::Id property;
    const char16_t* label;
    const char16_t* tooltip;
};

constexpr Choice CHOICES[] = {
    {2365, u"Preserve displacement", Prop::MTL_OVERRIDE_PRESERVE_DISPLACEMENT, u"Displace",
     u"When enabled, displacement from scene materials will be used even when the materials themselves are replaced "
     u"with the override."},
    {13745, u"Preserve light material", Prop::MTL_OVERRIDE_PRESERVE_LIGHT, u"Light",
     u"When enabled, Light materials will not be replaced with the override material."},
    {2366, u"Preserve portal material", Prop::MTL_OVERRIDE_PRESERVE_PORTAL, u"Portal",
     u"When enabled, Portal materials will not be replaced with the override material."},
    {13746, u"Preserve unsupported materials", Prop::MTL_OVERRIDE_PRESERVE_UNSUPPORTED, u"Unsupported",
     u"When enabled, materials unsupported by Tamrix renderer will not be replaced with the override material."},
    {13747, u"Preserve glass materials", Prop::MTL_OVERRIDE_PRESERVE_GLASS, u"Glass",
     u"When enabled, materials representing glass will not be replaced with the override material."},
};

DialogItems choiceRows() {
    DialogItems rows;
    for (const Choice& choice : CHOICES) {
        rows.push_back(Dlg::checkBox(choice.controlId, choice.caption));
    }
    return rows;
}

const DialogResource MTL_OVERRIDE_DIALOG(IDD_MTL_OVERRIDE, u"Tamrix Material Override Settings", choiceRows(), 240);

} // namespace

MaterialOverrideDialog::MaterialOverrideDialog(const HWND owner, IMaxSettings& settings)
    : MaxDialog(owner, true, IDD_MTL_OVERRIDE, settings, &lastPosition()) {}

MaterialOverrideDialog::~MaterialOverrideDialog() {
    onChange = {};
}

Optional<Pixel>& MaterialOverrideDialog::lastPosition() {
    static Optional<Pixel> position;
    return position;
}

void MaterialOverrideDialog::createControls() {
    for (const Choice& choice : CHOICES) {
        addCheckbox(std::uint16_t(choice.property), choice.controlId, choice.tooltip);
    }
    updateFromSettings();
}

void MaterialOverrideDialog::updateFromSettings() {
    for (const auto& [property, widget] : getWidgetsByProperty()) {
        widget->updateControl(getSettings(), 0);
    }
    if (onChange) {
        onChange();
    }
}

void MaterialOverrideDialog::onCommand(const WPARAM wParam, LPARAM) {
    if (Abstract::Widget* const widget = findWidget(LOWORD(wParam))) {
        widget->updateSettings(getSettings(), 0);
    }
    if (onChange) {
        onChange();
    }
}

void MaterialOverrideDialog::onClose() {
    close(true);
}

String MaterialOverrideDialog::getSummaryText() const {
    String labels;
    for (const Choice& choice : CHOICES) {
        if (getSettings().get(choice.property, 0).asBool()) {
            if (!labels.isEmpty()) {
                labels += u", ";
            }
            labels += choice.label;
        }
    }
    return labels.isEmpty() ? String(u"Preserve...") : u"Preserve [" + labels + u"]";
}

} // namespace Tamrix
