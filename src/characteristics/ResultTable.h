#pragma once

#include <QStringList>

class QTableWidget;

namespace velmora {

// A read-only table of results with the given row and column headers, its columns sharing
// the width and its height that of its rows, so a tab shows it whole without a scroll bar.
QTableWidget* NewResultTable(const char* objectName, const QStringList& rows, const QStringList& columns);

}  // namespace velmora
