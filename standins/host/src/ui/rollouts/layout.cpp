#include "standins/host/src/ui/rollouts/layout.h"

#include <windows/controls.h>

#include <set>

namespace {

// The classes of the items that stand for parameters. Their id is the parameter's, and their style the index.
constexpr std::u16string_view PARAM = u"#param";
constexpr std::u16string_view PARAM_ROW = u"#paramRow";
constexpr std::u16string_view OTHER_PARAMS = u"#otherParams";

DialogItem placeholder(const std::u16string_view kind, const ParamID id, const int index) {
    return Dlg::control(std::u16string(kind), id).styled(static_cast<DWORD>(index));
}

} // namespace

DialogItem Dlg::param(const ParamID id, const int index) {
    return placeholder(PARAM, id, index);
}

DialogItem Dlg::paramRow(const ParamID id, DialogItems furtherCells) {
    DialogItem item = placeholder(PARAM_ROW, id, ALL_CONTROLS);
    item.children = std::move(furtherCells);
    return item;
}

DialogItem Dlg::otherParams() {
    return placeholder(OTHER_PARAMS, -1, ALL_CONTROLS);
}

namespace HostStandin {

namespace {

using Kind = DialogItem::Kind;

/// Above the ids that plug-ins choose.
constexpr int FIRST_HOST_ID = 24000;
constexpr int NODE_LIST_ROWS = 5;

// In pixels.
constexpr int CHARACTER_WIDTH = 7;
constexpr int COMBO_ARROW_WIDTH = 30;
constexpr int LEAST_COMBO_WIDTH = 75;
constexpr int MOST_COMBO_WIDTH = 200;
constexpr int SLOT_BUTTON_WIDTH = 110;
/// Radio buttons whose texts are no longer than this in all stand side by side.
constexpr int SHORT_RADIO_TEXTS = 22;

int windowsPerControl(const ControlType2 type) {
    return type == TYPE_SPINNER ? 2 : type == TYPE_NODELISTBOX ? 3 : 1;
}

bool carriesCaption(const ControlType2 type) {
    return type == TYPE_SINGLECHEKBOX || type == TYPE_CHECKBUTTON;
}

std::u16string captionOf(const ParamDef& def) {
    if (!def.ui.caption.isNull()) {
        return def.ui.caption.str();
    }
    return carriesCaption(def.ui.type) ? def.local_name.str() : def.local_name.str() + u':';
}

DialogItem nodeListItem(const std::span<const int> ids) {
    DialogItems parts = {Dlg::listBox(ids[0], NODE_LIST_ROWS).styled(LBS_EXTENDEDSEL)};
    DialogItems buttons;
    for (const auto& [id, caption] : {std::pair(ids[1], u"Add"), std::pair(ids[2], u"Remove")}) {
        if (id != 0) {
            buttons.push_back(Dlg::custButton(id, caption));
        }
    }
    if (!buttons.empty()) {
        parts.push_back(Dlg::row(std::move(buttons)));
    }
    return Dlg::column(std::move(parts));
}

DialogItem controlItem(const ParamControls& param, const int index) {
    const ParamDef& def = param.def;
    const std::span<const int> ids = param.idsOf(index);
    const int component = index % param.perEntry();
    switch (def.ui.type) {
    case TYPE_SPINNER:
        return Dlg::spinner(ids[0], ids[1]);
    case TYPE_RADIO:
        return Dlg::radioButton(ids[0], def.ui.items.at(component).text.str()).styled(component == 0 ? WS_GROUP : 0);
    case TYPE_SINGLECHEKBOX:
        return Dlg::checkBox(ids[0], def.ui.caption == u" " ? u"" : captionOf(def));
    case TYPE_CHECKBUTTON:
        return Dlg::custButton(ids[0], captionOf(def));
    case TYPE_COLORSWATCH:
        return Dlg::colorSwatch(ids[0]);
    case TYPE_EDITBOX:
        return Dlg::custEdit(ids[0]);
    case TYPE_INT_COMBOBOX: {
        // Every character is taken to be of middling width.
        int longest = 0;
        for (const ComboItem& item : def.ui.items) {
            longest = std::max(longest, item.text.Length());
        }
        const int wanted = CHARACTER_WIDTH * longest + COMBO_ARROW_WIDTH;
        return Dlg::comboBox(ids[0]).width(std::clamp(wanted, LEAST_COMBO_WIDTH, MOST_COMBO_WIDTH)).fills();
    }
    case TYPE_NODELISTBOX:
        return nodeListItem(ids);
    default:
        return Dlg::custButton(ids[0], u"None").width(SLOT_BUTTON_WIDTH).fills();
    }
}

DialogItems controlItems(const ParamControls& param, const int first, const int count) {
    DialogItems items;
    for (int index = first; index < std::min(first + count, param.count()); ++index) {
        items.push_back(controlItem(param, index));
    }
    return items;
}

/// As one cell.
DialogItem entryItem(const ParamControls& param, const int entry) {
    DialogItems controls = controlItems(param, entry * param.perEntry(), param.perEntry());
    if (controls.size() == 1) {
        return controls.front();
    }
    int textLength = 0;
    for (const DialogItem& control : controls) {
        textLength += static_cast<int>(control.caption.size());
    }
    return textLength > SHORT_RADIO_TEXTS ? Dlg::column(std::move(controls)) : Dlg::row(std::move(controls));
}

int entryCount(const ParamControls& param) {
    return (param.count() + param.perEntry() - 1) / param.perEntry();
}

void append(DialogItems& items, const DialogItems& more) {
    items.insert(items.end(), more.begin(), more.end());
}

class LayoutBuilder {
public:
    LayoutBuilder(const std::span<const ParamDef> defs, const MapID rollout) {
        for (const ParamDef& def : defs) {
            if (def.ui.type != TYPE_NO_CONTROL && def.ui.rollout == rollout) {
                params.push_back({def});
                assignIds(params.back());
            }
        }
    }

    RolloutLayout build(DialogItems items) {
        notePlaced(items);
        if (!placesOthers) {
            items.insert(items.begin(), Dlg::otherParams());
        }
        DialogItems content = expand(items);
        return {{std::move(content)}, std::move(params)};
    }

private:
    void assignIds(ParamControls& param) {
        ParamUi& ui = param.def.ui;
        if (ui.type == TYPE_NODELISTBOX) {
            ui.controlIds.resize(windowsPerControl(ui.type));
            ui.controlIds[0] = ui.controlIds[0] != 0 ? ui.controlIds[0] : nextId++;
            return;
        }
        if (std::ranges::count(ui.controlIds, 0) == std::ssize(ui.controlIds)) {
            const int entries = is_tab(param.def.type) ? param.def.tab_size : 1;
            ui.controlIds.assign(entries * param.perEntry() * windowsPerControl(ui.type), 0);
        }
        for (int& id : ui.controlIds) {
            id = id != 0 ? id : nextId++;
        }
    }

    void notePlaced(const DialogItems& items) {
        for (const DialogItem& item : items) {
            if (item.className == PARAM || item.className == PARAM_ROW) {
                placedParams.insert(item.id);
            } else if (item.className == OTHER_PARAMS) {
                placesOthers = true;
            } else {
                placedControls.insert(item.id);
            }
            notePlaced(item.children);
        }
    }

    bool isPlaced(const ParamDef& def) const {
        return placedParams.contains(def.ID) ||
               std::ranges::any_of(def.ui.controlIds, [this](const int id) { return placedControls.contains(id); });
    }

    ParamControls& paramOf(const DialogItem& placeholder) {
        const auto found =
            std::ranges::find_if(params, [&](const ParamControls& param) { return param.def.ID == placeholder.id; });
        const int index = static_cast<int>(placeholder.style);
        if (found == params.end() || index >= found->count()) {
            throw std::logic_error("A template places a control that the parameter " + std::to_string(placeholder.id) +
                                   " does not have in its rollout");
        }
        return *found;
    }

    DialogItems expand(const DialogItems& items) {
        DialogItems result;
        for (const DialogItem& item : items) {
            if (item.className == OTHER_PARAMS) {
                append(result, unplacedRows());
            } else if (item.className == PARAM_ROW) {
                append(result, rowsOf(paramOf(item), expand(item.children)));
            } else if (item.className == PARAM) {
                result.push_back(refined(bareControls(paramOf(item), static_cast<int>(item.style)), item));
            } else {
                result.push_back(item);
                expandChildren(result.back());
            }
        }
        return result;
    }

    void expandChildren(DialogItem& item) {
        item.children = expand(item.children);
        if (item.extent.cx == 0) {
            for (const DialogItem& child : item.children) {
                item.growth = std::max(item.growth, child.growth);
            }
        }
    }

    /// With what the template has asked of the placeholder.
    static DialogItem refined(DialogItem item, const DialogItem& placeholder) {
        item = placeholder.extent.cx > 0 ? item.width(placeholder.extent.cx) : item;
        item = placeholder.growth == DialogItem::Growth::FILL ? item.fills() : item;
        return placeholder.isHidden ? item.hidden() : item;
    }

    static DialogItem bareControls(const ParamControls& param, const int index) {
        if (index != Dlg::ALL_CONTROLS) {
            return controlItem(param, index);
        }
        DialogItems entries;
        for (int entry = 0; entry < entryCount(param); ++entry) {
            entries.push_back(entryItem(param, entry));
        }
        return entries.size() == 1 ? entries.front() : Dlg::column(std::move(entries));
    }

    DialogItem newLabel(ParamControls& param, const std::u16string& caption) {
        param.labelIds.push_back(nextId);
        return Dlg::label(nextId++, caption);
    }

    DialogItems rowsOf(ParamControls& param, const DialogItems& furtherCells = {}) {
        const ParamUi& ui = param.def.ui;
        DialogItems rows;
        for (int entry = 0; entry < entryCount(param); ++entry) {
            const DialogItem controls = entryItem(param, entry);
            const bool isTall = controls.kind == Kind::COLUMN;
            const bool speaksForItself = isTall || ui.type == TYPE_RADIO;
            DialogItems cells;
            if (!carriesCaption(ui.type) && !(speaksForItself && ui.caption.isNull())) {
                (isTall ? rows : cells).push_back(newLabel(param, entryCaption(param, entry)));
            }
            cells.push_back(controls);
            if (entry == 0) {
                append(cells, furtherCells);
            }
            // A point's spinners would widen the column that single ones share.
            if (ui.type == TYPE_SPINNER && controls.kind == Kind::ROW) {
                cells.insert(cells.erase(cells.begin() + 1), controls.children.begin(), controls.children.end());
            }
            rows.push_back(cells.size() == 1 ? cells.front() : Dlg::row(std::move(cells)));
        }
        return rows;
    }

    /// The entries of a table are numbered: "Layer 2:".
    static std::u16string entryCaption(const ParamControls& param, const int entry) {
        std::u16string caption = captionOf(param.def);
        if (entryCount(param) > 1) {
            const MSTR number = MSTR::FromUTF8(" " + std::to_string(entry + 1));
            caption.insert(caption.size() - caption.ends_with(u':'), number.str());
        }
        return caption;
    }

    DialogItems unplacedRows() {
        DialogItems items;
        MSTR openGroup;
        for (ParamControls& param : params) {
            if (isPlaced(param.def)) {
                continue;
            }
            const MSTR& group = param.def.ui.group;
            if (std::exchange(openGroup, group) != group && !group.isNull()) {
                items.push_back(Dlg::group(group.str(), {}));
            }
            append(group.isNull() ? items : items.back().children, rowsOf(param));
        }
        return items;
    }

    std::vector<ParamControls> params;
    std::set<int> placedParams;
    std::set<int> placedControls;
    bool placesOthers = false;
    int nextId = FIRST_HOST_ID;
};

ControlType2 plainControlOf(const ParamType2 type) {
    switch (type) {
    case TYPE_BOOL:
        return TYPE_SINGLECHEKBOX;
    case TYPE_RGBA:
    case TYPE_FRGBA:
        return TYPE_COLORSWATCH;
    case TYPE_STRING:
        return TYPE_EDITBOX;
    case TYPE_FILENAME:
        return TYPE_FILEOPENBUTTON;
    case TYPE_TEXMAP:
        return TYPE_TEXMAPBUTTON;
    case TYPE_MTL:
    case TYPE_MTL_TAB:
        return TYPE_MTLBUTTON;
    case TYPE_INODE:
        return TYPE_PICKNODEBUTTON;
    case TYPE_BITMAP:
    case TYPE_REFTARG:
        return TYPE_NO_CONTROL;
    default:
        return is_tab(type) ? TYPE_NO_CONTROL : TYPE_SPINNER;
    }
}

} // namespace

int ParamControls::count() const {
    return static_cast<int>(def.ui.controlIds.size()) / windowsPerControl(def.ui.type);
}

int ParamControls::perEntry() const {
    if (def.ui.type == TYPE_RADIO) {
        return std::max(static_cast<int>(def.ui.items.size()), 1);
    }
    return def.ui.type == TYPE_SPINNER && storage_of(def.type) == ParamStorage::POINT3 ? 3 : 1;
}

std::span<const int> ParamControls::idsOf(const int index) const {
    const int windows = windowsPerControl(def.ui.type);
    return std::span(def.ui.controlIds).subspan(index * windows, windows);
}

int ParamControls::mainIdOf(const int index) const {
    return idsOf(index)[def.ui.type == TYPE_SPINNER ? 1 : 0];
}

RolloutLayout layOutRollout(const std::span<const ParamDef> defs, const MapID rollout,
                            const DialogTemplate* classTemplate) {
    return LayoutBuilder(defs, rollout).build(classTemplate ? classTemplate->items : DialogItems());
}

std::vector<ParamDef> withPlainControls(const std::span<const ParamDef> defs) {
    std::vector<ParamDef> shown(defs.begin(), defs.end());
    for (ParamDef& def : shown) {
        // A number that stands for one of a few choices keeps its list; anything else gets its type's control.
        const bool isChoice = def.ui.type == TYPE_INT_COMBOBOX;
        def.ui.type = def.flags & (P_OBSOLETE | P_INVISIBLE) ? TYPE_NO_CONTROL
                      : isChoice                             ? TYPE_INT_COMBOBOX
                                                             : plainControlOf(def.type);
        def.local_name = readableName(def.local_name);
    }
    return shown;
}

MSTR readableName(const MSTR& scriptName) {
    const auto isLower = [](const char16_t c) { return c >= u'a' && c <= u'z'; };
    std::u16string name;
    for (const char16_t c : scriptName.str()) {
        if (c >= u'A' && c <= u'Z' && !name.empty() && isLower(name.back())) {
            name += u' ';
        }
        const bool beginsWord = name.empty() || name.back() == u' ';
        name += c == u'_' ? u' ' : beginsWord && isLower(c) ? static_cast<char16_t>(c - u'a' + u'A') : c;
    }
    return name;
}

} // namespace HostStandin
