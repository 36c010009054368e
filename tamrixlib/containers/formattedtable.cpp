#include "tamrixlib/containers/formattedtable.h"

#include <algorithm>

namespace Tamrix {

namespace {

constexpr int NARROWEST_COLUMN = 5;
constexpr int CELL_PADDING = 2;

} // namespace

FormattedTable& TableRow::operator>>(FormattedTable& table) const& {
    return table << *this;
}

FormattedTable& TableRow::operator>>(FormattedTable& table) && {
    return table << std::move(*this);
}

FormattedTable::FormattedTable(TableRow header)
    : header(std::move(header)), minColumnWidths(this->header.size(), NARROWEST_COLUMN) {}

FormattedTable::FormattedTable(const std::initializer_list<String> headerCells)
    : FormattedTable(TableRow(headerCells)) {
    recalcMinColumnWidths(header);
}

FormattedTable& FormattedTable::operator<<(TableRow row) {
    pushRow(std::move(row));
    return *this;
}

void FormattedTable::clear() {
    header.clear();
    rows.clear();
}

void FormattedTable::pushRow(TableRow row) {
    recalcMinColumnWidths(row);
    rows.push(std::move(row));
}

void FormattedTable::recalcMinColumnWidths(const TableRow& row) {
    for (int i = 0; i < std::min(row.size(), minColumnWidths.size()); ++i) {
        minColumnWidths[i] = std::max(minColumnWidths[i], row[i].size() + CELL_PADDING);
    }
}

} // namespace Tamrix
