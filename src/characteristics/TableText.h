#pragma once

#include <QString>

class QTableWidget;

namespace velmora {

// A result table as text to copy or save: a header line of the column headers (after the
// row headers' column when the table shows row headers), then a line per row. A cell that
// holds a number (SetNumberCell) gives it in full, as the shortest text that reads back as
// the same double ("997.0073…", "-1.3211…"); another gives its text; an empty cell stays empty.

// Tab-separated, as a spreadsheet takes a paste into its cells.
QString TableTsv(const QTableWidget& table);

// Comma-separated (RFC 4180: a field with a comma, a quote or a line end quoted, its quotes
// doubled), lines ended by "\n".
QString TableCsv(const QTableWidget& table);

}  // namespace velmora
