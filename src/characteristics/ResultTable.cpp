#include "characteristics/ResultTable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace velmora {

QTableWidget* NewResultTable(const char* objectName, const QStringList& rows, const QStringList& columns) {
    auto* table = new QTableWidget(int(rows.size()), int(columns.size()));
    table->setObjectName(QLatin1String(objectName));
    table->setVerticalHeaderLabels(rows);
    table->setHorizontalHeaderLabels(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() +
                          int(rows.size()) * table->verticalHeader()->defaultSectionSize() + 4);
    return table;
}

}  // namespace velmora
