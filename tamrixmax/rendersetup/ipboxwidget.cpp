#include "tamrixmax/rendersetup/ipboxwidget.h"

#include "tamrixmaxshared/contract/renderer.h"

#include <engine/propertyids.h>
#include <host/mainwindow.h>
#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/display.h>
#include <windows/messages.h>

#include <functional>
#include <numeric>
#include <vector>

namespace Tamrix {

namespace {

constexpr int ADDRESS_COLUMN = 0;
constexpr int NAME_COLUMN = 1;
constexpr int ADDRESS_WIDTH = 100;
constexpr int NAME_WIDTH = 170;
constexpr std::int64_t ADDRESS_PARTS = 4;

/// Sets the flag for its lifetime and restores what it was.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : flag(flag), former(std::exchange(flag, true)) {}
    ~BusyScope() { flag = former; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag;
    const bool former;
};

bool textBefore(const String& a, const String& b) {
    return a.toLowerCaseCopy() < b.toLowerCaseCopy();
}

template <class T>
Stack<T> readArray(IMaxSettings& settings, const PropertyId id, const TimeValue t, const PropertyType type) {
    Property value = settings.get(id, t);
    value.throwIfTypeNot(type);
    if constexpr (std::is_same_v<T, bool>) {
        return value.asBoolArray();
    } else {
        return value.asStringArray();
    }
}

/// Ends for any comparison, and keeps every index: a bounds-checked insertion sort.
void sortIndices(std::vector<int>& indices, const std::function<bool(int, int)>& before) {
    for (std::size_t i = 1; i < indices.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(indices[j], indices[j - 1]); --j) {
            std::swap(indices[j], indices[j - 1]);
        }
    }
}

} // namespace

IpBoxWidget::IpBoxWidget(const HWND window) : window(window), list(window) {
    list.setExtendedStyle(WinApi::ListViewWrapper::Options::CHECKBOXES);
    list.addColumn(u"IP/Hostname", ADDRESS_WIDTH);
    list.addColumn(u"Resolved name", NAME_WIDTH);
}

void IpBoxWidget::setEnabled(const bool enabled) {
    EnableWindow(window, enabled);
}

void IpBoxWidget::updateControl(IMaxSettings& settings, const TimeValue t) {
    const BusyScope scope(busy);
    Stack<bool> enabled = readArray<bool>(settings, Prop::DR_SLAVE_ENABLED, t, PropertyType::BOOL_ARRAY);
    Stack<String> addresses = readArray<String>(settings, Prop::DR_SLAVE_ADDRESSES, t, PropertyType::STRING_ARRAY);
    Stack<String> names = readArray<String>(settings, Prop::DR_SLAVE_RESOLVED_NAMES, t, PropertyType::STRING_ARRAY);
    const std::int64_t count = std::max(addresses.size(), names.size());
    addresses.resize(count);
    names.resize(count);
    if (enabled.size() != count) {
        enabled = Stack<bool>(count, true);
    }
    if (list.getRowCount() != count) {
        list.clear();
        for (std::int64_t i = 0; i < count; ++i) {
            list.insertRow(addresses[i], enabled[i]);
        }
    } else {
        for (int i = 0; i < int(count); ++i) {
            list.setField(ADDRESS_COLUMN, i, addresses[i]);
            list.setChecked(i, enabled[i]);
        }
    }
    for (int i = 0; i < int(count); ++i) {
        list.setField(NAME_COLUMN, i, names[i]);
    }
}

void IpBoxWidget::updateSettings(IMaxSettings& settings, const TimeValue t) {
    if (busy) {
        return;
    }
    const BusyScope scope(busy);
    const Stack<String> addresses = list.getFieldsByColumn(ADDRESS_COLUMN);
    const Stack<String> names = list.getFieldsByColumn(NAME_COLUMN);
    Stack<bool> flags;
    for (int row = 0; row < list.getRowCount(); ++row) {
        flags.push(list.isChecked(row));
    }
    // A reordered list has moved its rows, not toggled one: each keeps its own flag.
    if (!std::exchange(reordered, false)) {
        const Stack<bool> stored = readArray<bool>(settings, Prop::DR_SLAVE_ENABLED, t, PropertyType::BOOL_ARRAY);
        Optional<int> toggled;
        for (int row = int(std::min(flags.size(), stored.size())) - 1; row >= 0; --row) {
            if (flags[row] != stored[row]) {
                toggled = row;
                break;
            }
        }
        const Stack<int> selected = list.getSelectedRowIndices();
        if (toggled && std::ranges::find(selected, *toggled) != selected.end()) {
            for (const int row : selected) {
                flags[row] = flags[*toggled];
            }
        }
    }
    settings.set(Prop::DR_SLAVE_ENABLED, flags);
    settings.set(Prop::DR_SLAVE_ADDRESSES, addresses);
    settings.set(Prop::DR_SLAVE_RESOLVED_NAMES, names);
}

void IpBoxWidget::onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom != window) {
            return;
        }
        if (header->code == LVN_ENDLABELEDITW) {
            list.handleEndLabelEdit();
            busy = false;
        } else if (header->code == LVN_COLUMNCLICK) {
            sortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        }
    } else if (message == WM_COMMAND) {
        if (HIWORD(wParam) == EN_SETFOCUS) {
            busy = true;
            DisableAccelerators();
        } else if (HIWORD(wParam) == EN_KILLFOCUS) {
            busy = false;
            EnableAccelerators();
        }
    }
}

bool IpBoxWidget::compareAddresses(const String& a, const String& b) {
    const Stack<String> partsOfA = a.explode(u".", String::ExplodeMode::DROP_EMPTY);
    const Stack<String> partsOfB = b.explode(u".", String::ExplodeMode::DROP_EMPTY);
    if (partsOfA.size() != ADDRESS_PARTS || partsOfB.size() != ADDRESS_PARTS) {
        return textBefore(a, b);
    }
    for (std::int64_t i = 0; i < ADDRESS_PARTS; ++i) {
        int numberOfA = 0;
        int numberOfB = 0;
        if (!fromStr(partsOfA[i], numberOfA) || !fromStr(partsOfB[i], numberOfB)) {
            return textBefore(a, b);
        }
        if (numberOfA != numberOfB) {
            return numberOfA < numberOfB;
        }
    }
    return false;
}

void IpBoxWidget::sortByColumn(const int column) {
    const BusyScope scope(busy);
    const Stack<String> addresses = list.getFieldsByColumn(ADDRESS_COLUMN);
    const Stack<String> names = list.getFieldsByColumn(NAME_COLUMN);
    std::vector<bool> flags;
    for (int row = 0; row < list.getRowCount(); ++row) {
        flags.push_back(list.isChecked(row));
    }
    std::vector<int> order(std::size_t(addresses.size()));
    std::iota(order.begin(), order.end(), 0);
    sortIndices(order, [&](const int a, const int b) {
        return column == ADDRESS_COLUMN ? compareAddresses(addresses[a], addresses[b]) : textBefore(names[a], names[b]);
    });
    for (int row = 0; row < int(order.size()); ++row) {
        list.setField(ADDRESS_COLUMN, row, addresses[order[row]]);
        list.setField(NAME_COLUMN, row, names[order[row]]);
        list.setChecked(row, flags[std::size_t(order[row])]);
    }
    reordered = true;
}

} // namespace Tamrix
