#include "tamrixmax/rendersetup/generatedrollout.h"

#include "tamrixmax/rendersetup/rollouttable.h"
#include "tamrixmaxshared/contract/renderer.h"

#include <host/custcontrols.h>
#include <host/interface.h>

namespace Tamrix {

namespace {

DialogItem layOut(const RolloutCell& cell) {
    switch (cell.kind) {
    case RolloutCell::Kind::CHECKBOX:
        return Dlg::checkBox(cell.controlId, cell.caption);
    case RolloutCell::Kind::SPINNER:
        return Dlg::row({Dlg::label(cell.caption), Dlg::spinner(cell.controlId, cell.secondId)});
    case RolloutCell::Kind::TEXTEDIT:
        return Dlg::row({Dlg::label(cell.caption), Dlg::custEdit(cell.controlId)});
    case RolloutCell::Kind::LABEL:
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
                cells.push_back(layOut(cell));
            }
            lines.push_back(cells.size() == 1 ? cells.front() : Dlg::row(cells));
        }
        items.push_back(*group.caption ? Dlg::group(group.caption, lines) : Dlg::column(lines));
    }
    return {items};
}

void GeneratedRollout::createControls() {
    for (const RolloutGroup& group : groups) {
        for (const RolloutLine& line : group.lines) {
            for (const RolloutCell& cell : line) {
                switch (cell.kind) {
                case RolloutCell::Kind::CHECKBOX:
                    addCheckbox(cell.property, cell.controlId, cell.tooltip);
                    break;
                case RolloutCell::Kind::SPINNER:
                    addSpinner(cell.property, cell.controlId, cell.secondId, cell.tooltip, cell.scale, false,
                               cell.step);
                    break;
                case RolloutCell::Kind::TEXTEDIT:
                    addTextedit(cell.property, cell.controlId, cell.tooltip);
                    break;
                case RolloutCell::Kind::LABEL:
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

float GeneratedRollout::readNumber(const PropertyId id) const {
    const Property value = getSettings().get(id, GetCOREInterface()->GetTime());
    return value.getType() == PropertyType::INT ? float(value.asInt()) : value.asFloat();
}

} // namespace Tamrix
