#pragma once

// A rollout whose page and widgets both come from one table of controls, so that no control is laid out by hand.

#include "tamrixmax/rendersetup/rollout.h"

#include <array>
#include <vector>

namespace Tamrix {

struct RolloutRow;

/// The scale of a spinner that shows a count in thousands.
inline constexpr float THOUSANDS = 1000.f;

/// One control, or an edit field with its arrows, and the setting that it edits.
struct RolloutCell {
    /// A radio group without captions binds the radio buttons that cells of their own lay out.
    enum class Kind {
        CHECKBOX,
        SPINNER,
        TEXTEDIT,
        COMBO,
        RADIO,
        RADIO_BUTTON,
        COLOR,
        BUTTON,
        MAP,
        LABEL,
        TIME,
        PICK,
        TEXT
    };

    Kind kind;
    PropertyId property;
    int controlId;
    /// The arrows of a spinner.
    int secondId = 0;
    /// The label before it, or the text on a check box.
    const char16_t* caption = u"";
    const char16_t* tooltip = u"";
    /// Of a spinner: -1 scales it automatically.
    float step = -1.f;
    float scale = 1.f;
    /// Of a combo box.
    ArrayView<const Abstract::Rollout::ComboItem> items = {};
    /// Of a radio group, which is laid out as a column.
    ArrayView<const Abstract::Rollout::RadioItem> radioItems = {};
    /// The captions of the radio buttons, in the order of their items.
    ArrayView<const char16_t* const> radioCaptions = {};
    /// Of a button.
    void (*command)(Abstract::Rollout& rollout) = nullptr;
    /// Of a spinner that shows a length in the scene's units.
    bool worldUnits = false;
    /// Of the label before a spinner, for a rollout that hides it.
    int labelId = 0;
    /// Of a map button: 0 material, 1 environment map, 2 other map.
    int slotKind = 2;
    /// Of a map button that stands in the place of the other controls of its line; the rollout shows one or the other.
    bool overlaysLine = false;
    /// Of a time spinner: the edit and arrows of the minutes, then of the seconds.
    std::array<int, 4> timeIds = {};
    /// Laid out by the table, but bound by the rollout itself.
    bool boundByRollout = false;
    /// Of a combo box: how many of its items it offers, -1 for all. Another shows while it is stored.
    int offeredItems = -1;

    static RolloutCell checkBox(PropertyId id, int controlId, const char16_t* caption, const char16_t* tooltip) {
        return {Kind::CHECKBOX, id, controlId, 0, caption, tooltip};
    }
    static RolloutCell combo(PropertyId id, int controlId, const char16_t* caption,
                             ArrayView<const Abstract::Rollout::ComboItem> items, const char16_t* tooltip,
                             const int offered = -1) {
        RolloutCell cell{Kind::COMBO, id, controlId, 0, caption, tooltip, -1.f, 1.f, items};
        cell.offeredItems = offered;
        return cell;
    }
    static RolloutCell radio(PropertyId id, ArrayView<const Abstract::Rollout::RadioItem> items,
                             ArrayView<const char16_t* const> captions) {
        return {Kind::RADIO, id, 0, 0, u"", u"", -1.f, 1.f, {}, items, captions};
    }
    static RolloutCell button(int controlId, const char16_t* caption, void (*command)(Abstract::Rollout&)) {
        return {Kind::BUTTON, 0, controlId, 0, caption, u"", -1.f, 1.f, {}, {}, {}, command};
    }
    static RolloutCell worldSpinner(PropertyId id, int editId, int spinId, const char16_t* caption,
                                    const char16_t* tooltip) {
        return {Kind::SPINNER, id, editId, spinId, caption, tooltip, -1.f, 1.f, {}, {}, {}, nullptr, true};
    }
    static RolloutCell map(PropertyId id, int controlId, int slotKind, const char16_t* tooltip) {
        RolloutCell cell{Kind::MAP, id, controlId, 0, u"", tooltip};
        cell.slotKind = slotKind;
        return cell;
    }
    static RolloutCell color(PropertyId id, int controlId, const char16_t* pickerTitle, const char16_t* tooltip) {
        return {Kind::COLOR, id, controlId, 0, pickerTitle, tooltip};
    }
    static RolloutCell radioButton(int controlId, const char16_t* caption) {
        return {Kind::RADIO_BUTTON, 0, controlId, 0, caption};
    }
    /// Hours, minutes and seconds of a time in milliseconds.
    static RolloutCell timeSpinner(PropertyId id, int hoursEdit, int hoursSpin, int minutesEdit, int minutesSpin,
                                   int secondsEdit, int secondsSpin, const char16_t* caption, const char16_t* tooltip) {
        RolloutCell cell{Kind::TIME, id, hoursEdit, hoursSpin, caption, tooltip};
        cell.timeIds = {minutesEdit, minutesSpin, secondsEdit, secondsSpin};
        return cell;
    }
    /// A label of one line that the rollout shows and hides.
    static RolloutCell text(int controlId, const char16_t* caption) { return {Kind::TEXT, 0, controlId, 0, caption}; }
    /// "+", which picks scene nodes into a node list of the renderer's block.
    static RolloutCell pick(ParamID nodesId, int controlId, const char16_t* tooltip) {
        return {Kind::PICK, PropertyId(nodesId), controlId, 0, u"+", tooltip};
    }
    RolloutCell withTooltip(const char16_t* text) const {
        RolloutCell cell = *this;
        cell.tooltip = text;
        return cell;
    }
    RolloutCell boundByTheRollout() const {
        RolloutCell cell = *this;
        cell.boundByRollout = true;
        return cell;
    }
    RolloutCell overlaying() const {
        RolloutCell cell = *this;
        cell.overlaysLine = true;
        return cell;
    }
    RolloutCell withLabel(const int id) const {
        RolloutCell cell = *this;
        cell.labelId = id;
        return cell;
    }
    static RolloutCell spinner(PropertyId id, int editId, int spinId, const char16_t* caption, const char16_t* tooltip,
                               float step = -1.f, float scale = 1.f) {
        return {Kind::SPINNER, id, editId, spinId, caption, tooltip, step, scale};
    }
};

/// Cells side by side.
using RolloutLine = std::vector<RolloutCell>;

/// Lines under a caption; without one, they have no frame.
struct RolloutGroup {
    const char16_t* caption;
    std::vector<RolloutLine> lines;
};

class GeneratedRollout : public Abstract::Rollout {
public:
    GeneratedRollout(IMaxSettings& settings, const RolloutRow& row, std::vector<RolloutGroup> groups);

    DialogTemplate getTemplate() const override;

protected:
    /// Adds the widgets in the order of the table.
    void createControls() override;

    bool readBool(PropertyId id) const;
    int readInt(PropertyId id) const;
    float readNumber(PropertyId id) const;
    /// A cell that this rollout leaves out, whose control is hidden.
    virtual bool isLeftOut(const RolloutCell&) const { return false; }

private:
    std::vector<RolloutGroup> groups;
};

} // namespace Tamrix
