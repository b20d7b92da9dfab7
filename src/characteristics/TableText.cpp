#include "characteristics/TableText.h"

#include <QHeaderView>
#include <QTableWidget>

#include "notation/NumberText.h"

namespace velmora {

namespace {

QString HeaderText(const QTableWidgetItem* item) { return item ? item->text() : QString(); }

QString CellText(const QTableWidgetItem* item) {
    if (!item) return QString();
    const QVariant value = item->data(Qt::UserRole);
    if (value.isValid()) return QString::fromStdString(ShortestText(value.toDouble()));
    return item->text();
}

QList<QStringList> Rows(const QTableWidget& table) {
    const bool rowHeaders = !table.verticalHeader()->isHidden();
    QList<QStringList> rows;
    QStringList header;
    if (rowHeaders) header << QString();
    for (int c = 0; c < table.columnCount(); ++c) header << HeaderText(table.horizontalHeaderItem(c));
    rows << header;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        if (rowHeaders) cells << HeaderText(table.verticalHeaderItem(r));
        for (int c = 0; c < table.columnCount(); ++c) cells << CellText(table.item(r, c));
        rows << cells;
    }
    return rows;
}

QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

QString TableTsv(const QTableWidget& table) {
    QString text;
    for (const QStringList& row : Rows(table)) text += row.join(u'\t') + u'\n';
    return text;
}

QString TableCsv(const QTableWidget& table) {
    QString text;
    for (const QStringList& row : Rows(table)) {
        QStringList fields;
        for (const QString& cell : row) fields << CsvField(cell);
        text += fields.join(u',') + u'\n';
    }
    return text;
}

}  // namespace velmora
