#pragma once

#include "tamrixlib/containers/string.h"

namespace Tamrix {

class FormattedTable;

/// The cells of one row, in column order.
class TAMRIXLIB_API TableRow {
public:
    TableRow() = default;
    TableRow(const std::initializer_list<String> cells) : cells(cells) {}
    explicit TableRow(Stack<String> cells) : cells(std::move(cells)) {}

    const String& at(const int index) const { return cells[index]; }
    const String& operator[](const int index) const { return cells[index]; }
    int size() const { return cells.size(); }
    bool isEmpty() const { return cells.isEmpty(); }
    void clear() { cells.truncate(0); }

    /// Appends this row to the table.
    FormattedTable& operator>>(FormattedTable& table) const&;
    FormattedTable& operator>>(FormattedTable& table) &&;

private:
    Stack<String> cells;
};

/// Rows of text under a header, with the width that each of the header's columns needs in plain text.
class TAMRIXLIB_API FormattedTable {
public:
    /// The widths do not allow for this header's cells.
    explicit FormattedTable(TableRow header);

    /// The widths allow for these cells.
    FormattedTable(std::initializer_list<String> headerCells);

    /// Cells beyond the header's columns are kept but get no width.
    FormattedTable& operator<<(TableRow row);

    const TableRow& getHeader() const { return header; }
    ArrayView<const TableRow> getRows() const { return rows; }
    ArrayView<const int> getMinColumnWidths() const { return minColumnWidths; }

    /// The header does not count as a row.
    int getRowCount() const { return rows.size(); }
    bool isEmpty() const { return rows.isEmpty(); }

    /// Removes the header and the rows. The widths stay.
    void clear();

private:
    void pushRow(TableRow row);
    void recalcMinColumnWidths(const TableRow& row);

    TableRow header;
    Stack<TableRow> rows;
    Stack<int> minColumnWidths;
};

} // namespace Tamrix
