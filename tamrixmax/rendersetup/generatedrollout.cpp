#include "tamrixmax/rendersetup/generatedrollout.h"

#include "tamrixmax/rendersetup/rollouttable.h"
#include "tamrixmaxshared/contract/renderer.h"

#include <host/custcontrols.h>
#include <host/interface.h>
#include <windows/display.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

constexpr int NOTE_LINES = 3;
constexpr std::size_t SHORT_CAPTION = 5;

DialogItem layOut(const RolloutCell& cell) {
    switch (cell.kind) {
    case RolloutCell::Kind::CHECKBOX:
        return Dlg::checkBox(cell.controlId, cell.caption);
    case RolloutCell::Kind::SPINNER:
        return Dlg::row({cell.labelId ? Dlg::label(cell.labelId, cell.caption) : Dlg::label(cell.caption),
                         Dlg::spinner(cell.controlId, cell.secondId)});
    case RolloutCell::Kind::MAP:
        return Dlg::custButton(cell.controlId);
    case RolloutCell::Kind::TEXTEDIT:
        return Dlg::row({Dlg::label(cell.caption), Dlg::custEdit(cell.controlId)});
    case RolloutCell::Kind::COMBO:
        return Dlg::row({Dlg::label(cell.caption), Dlg::comboBox(cell.controlId)});
    case RolloutCell::Kind::RADIO_BUTTON:
        return Dlg::radioButton(cell.controlId, cell.caption);
    case RolloutCell::Kind::COLOR:
        return Dlg::colorSwatch(cell.controlId);
    case RolloutCell::Kind::RADIO: {
        DialogItems buttons;
        for (std::int64_t i = 0; i < cell.radioItems.size(); ++i) {
            buttons.push_back(Dlg::radioButton(cell.radioItems[i].controlId, cell.radioCaptions[i]));
        }
        return Dlg::column(buttons);
    }
    case RolloutCell::Kind::BUTTON:
        // A mark such as "?" or "[...]" goes on a square button beside its field.
        return std::u16string_view(cell.caption).size() <= SHORT_CAPTION
                   ? Dlg::smallButton(cell.controlId, cell.caption)
                   : Dlg::custButton(cell.controlId, cell.caption);
    case RolloutCell::Kind::LABEL:
        return Dlg::paragraph(cell.controlId, cell.caption, NOTE_LINES);
    case RolloutCell::Kind::TIME:
        return Dlg::row({Dlg::label(cell.caption), Dlg::spinner(cell.controlId, cell.secondId), Dlg::label(u"h"),
                         Dlg::spinner(cell.timeIds[0], cell.timeIds[1]), Dlg::label(u"m"),
                         Dlg::spinner(cell.timeIds[2], cell.timeIds[3]), Dlg::label(u"s")});
    case RolloutCell::Kind::PICK:
        return Dlg::smallButton(cell.controlId, cell.caption);
    case RolloutCell::Kind::TEXT:
        return Dlg::label(cell.controlId, cell.caption);
    }
    return Dlg::space();
}

} // namespace

GeneratedRollout::GeneratedRollout(IMaxSettings& settings, const RolloutRow& row, std::vector<RolloutGroup> groups)
    : Rollout(settings, row.dialogId, row.id, row.page, row.title), groups(std::move(groups)) {}

DialogTemplate GeneratedRollout::getTemplate() const {
    DialogItems items;
    for (const RolloutGroup& group : groups) {
        DialogItems lines;
        for (const RolloutLine& line : group.lines) {
            DialogItems cells;
            for (const RolloutCell& cell : line) {
                if (cell.kind != RolloutCell::Kind::RADIO || !cell.radioCaptions.isEmpty()) {
                    cells.push_back(layOut(cell));
                }
            }
            if (cells.empty()) {
                continue;
            }
            const auto map = std::ranges::find(line, true, &RolloutCell::overlaysLine);
            if (line.size() > 1 && map != line.end()) {
                DialogItems others;
                for (auto cell = line.begin(); cell != line.end(); ++cell) {
                    if (cell != map) {
                        others.push_back(layOut(*cell));
                    }
                }
                lines.push_back(Dlg::overlay({Dlg::row(others), layOut(*map)}));
            } else if (line.size() > 1 && line.front().kind == RolloutCell::Kind::RADIO) {
                // The controls beside a radio group stand each beside its button.
                lines.push_back(Dlg::row({cells.front(), Dlg::column(DialogItems(cells.begin() + 1, cells.end()))}));
            } else {
                lines.push_back(cells.size() == 1 ? cells.front() : Dlg::row(cells));
            }
        }
        items.push_back(*group.caption ? Dlg::group(group.caption, lines) : Dlg::column(lines));
    }
    return {items};
}

void GeneratedRollout::createControls() {
    for (const RolloutGroup& group : groups) {
        for (const RolloutLine& line : group.lines) {
            for (const RolloutCell& cell : line) {
                if (isLeftOut(cell)) {
                    ShowWindow(GetDlgItem(getHwnd(), cell.controlId), SW_HIDE);
                    continue;
                }
                if (cell.boundByRollout) {
                    continue;
                }
                switch (cell.kind) {
                case RolloutCell::Kind::CHECKBOX:
                    addCheckbox(cell.property, cell.controlId, cell.tooltip);
                    break;
                case RolloutCell::Kind::SPINNER:
                    addSpinner(cell.property, cell.controlId, cell.secondId, cell.tooltip, cell.scale, cell.worldUnits,
                               cell.step);
                    break;
                case RolloutCell::Kind::TEXTEDIT:
                    addTextedit(cell.property, cell.controlId, cell.tooltip);
                    break;
                case RolloutCell::Kind::COMBO:
                    addComboBox(cell.property, cell.controlId, cell.items, cell.tooltip, cell.offeredItems);
                    break;
                case RolloutCell::Kind::RADIO:
                    addRadio(cell.property, cell.radioItems);
                    break;
                case RolloutCell::Kind::BUTTON:
                    addButton(
                        cell.controlId,
                        [command = cell.command](Abstract::Rollout& rollout, bool) { command(rollout); }, false,
                        cell.tooltip);
                    break;
                case RolloutCell::Kind::COLOR:
                    addColorswatch(cell.property, cell.controlId, cell.caption, cell.tooltip);
                    break;
                case RolloutCell::Kind::RADIO_BUTTON:
                    break;
                case RolloutCell::Kind::MAP:
                    addMtlMapButton(cell.property, cell.controlId, cell.slotKind, cell.tooltip);
                    break;
                case RolloutCell::Kind::LABEL:
                    break;
                case RolloutCell::Kind::TIME:
                    addTimeSpinner(cell.property, cell.controlId, cell.secondId, cell.timeIds[0], cell.timeIds[1],
                                   cell.timeIds[2], cell.timeIds[3], cell.tooltip);
                    break;
                case RolloutCell::Kind::PICK:
                    addPickFromSceneButton(cell.controlId, ParamID(cell.property), cell.tooltip);
                    break;
                case RolloutCell::Kind::TEXT:
                    break;
                }
            }
        }
    }
}

bool GeneratedRollout::readBool(const PropertyId id) const {
    Property value = getSettings().get(id, GetCOREInterface()->GetTime());
    value.throwIfTypeNot(PropertyType::BOOL);
    return value.asBool();
}

int GeneratedRollout::readInt(const PropertyId id) const {
    Property value = getSettings().get(id, GetCOREInterface()->GetTime());
    value.throwIfTypeNot(PropertyType::INT);
    return value.asInt();
}

float GeneratedRollout::readNumber(const PropertyId id) const {
    const Property value = getSettings().get(id, GetCOREInterface()->GetTime());
    return value.getType() == PropertyType::INT ? float(value.asInt()) : value.asFloat();
}

} // namespace Tamrix
