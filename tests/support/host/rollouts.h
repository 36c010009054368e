#pragma once

// Opening the rollouts of anything, and working them as the user would:
//
//     const Rollouts ui(*material);
//     ui.param(MtlParam::LEVEL).type(u"0.5");
//     ui.param(MtlParam::MODE).choose(u"Volumetric");
//     ui.control(IDC_RELOAD).click();
//     EXPECT_FALSE(ui.param(MtlParam::IOR).isEnabled());
//     ui.screenshot("/tmp/material.png");
//
// Actions go by messages and take no time; tests/support/gui/user.h has the real mouse, for a control's `window`.
// Actions and questions first let the rollouts repaint. Working a control that is disabled or hidden fails the test.

#include "tests/support/gui/user.h"
#include "tests/support/host/hosttest.h"

#include <host/editors.h>
#include <host/paramtype.h>

#include <optional>

class IParamBlock2;

namespace Testing {

class RolloutControl {
public:
    explicit RolloutControl(const HWND window) : window(window) {}

    /// For buttons of every kind; a swatch opens its picker.
    void click() const;
    /// For custom buttons and spinners.
    void rightClick() const;
    /// Replaces the text of a spinner or an edit field, and presses Enter.
    void type(const MSTR& text) const;
    /// An item of a combo box.
    void choose(const MSTR& item) const;
    /// Replaces the selection of a list box.
    void selectRows(const std::vector<int>& rows) const;
    /// Linear, as one edit in a swatch's picker.
    void pickColor(const Color& color) const;
    /// A material or map onto a button. False when it is refused.
    bool drop(ReferenceTarget& thing) const;
    /// Presses a pick button unless it is pressed, and picks the node. False when that is refused.
    bool pick(INode& node) const;

    bool isEnabled() const;
    bool isVisible() const;
    bool isChecked() const;
    /// For a combo box, the selected item.
    MSTR text() const;
    /// Of a combo box or a list box.
    std::vector<MSTR> items() const;
    Color color() const;
    MSTR tooltip() const;

    const HWND window;

private:
    /// Whether the user could work it.
    bool isInReach() const;
    bool isComboBox() const;
    void sendCommand(WORD notification) const;
};

/// The editor of an object, modifier, material, map or render element, with all rollouts open. Something that nothing
/// else references is deleted when this ends. Looking up what is not there throws.
class Rollouts {
public:
    explicit Rollouts(ReferenceTarget& thing);
    /// Selects the node, and shows the top of its stack.
    explicit Rollouts(INode& node);
    Rollouts(const Rollouts&) = delete;
    ~Rollouts();

    /// The index counts the entries of a table, the components of a point or the buttons of a radio group.
    RolloutControl param(ParamID id, int index = 0) const;
    /// For a block of a part, such as a UV generator.
    RolloutControl param(IParamBlock2& block, ParamID id, int index = 0) const;
    /// The edit field of a spinner, where `param` finds its arrows.
    RolloutControl field(ParamID id, int index = 0) const;
    RolloutControl control(int id) const;
    /// The first control or label with this text.
    RolloutControl control(const MSTR& text) const;

    /// Of the rollouts that are not hidden.
    std::vector<MSTR> titles() const;
    /// Those that were closed when the editor opened.
    const std::vector<MSTR>& closedAtFirst() const { return closedTitles; }
    HWND page(const MSTR& title) const;
    /// Changes when the user goes down to a map.
    ReferenceTarget* edited() const;

    /// Writes a PNG of the editor. With a title, only that rollout stays open for it.
    void screenshot(const std::string& file, const MSTR& title = {}) const;

private:
    void openAll();
    IRollupWindow& rollup() const;

    HostStandin::Editor editor = HostStandin::Editor::COMMAND_PANEL;
    std::vector<MSTR> closedTitles;
};

/// Answers the next dialog of the host with this title: "Exclude/Include", "Material/Map Browser" or "Select From
/// Scene". It selects exactly the given rows and presses OK; without rows it cancels.
class ListAnswer {
public:
    ListAnswer(const MSTR& title, std::optional<std::vector<MSTR>> rows, std::optional<bool> includes = {});

    /// The rows that the dialog had.
    const std::vector<MSTR>& offered() const { return offeredRows; }

private:
    std::vector<MSTR> offeredRows;
    When user;
};

} // namespace Testing
