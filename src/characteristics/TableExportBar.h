#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora {

// Under a result table: 表をコピー puts it on the clipboard tab-separated, CSV で保存… writes it
// as CSV through Qt's save dialog (TableText.h), with a line saying what was done or why not.
// The buttons work while the table has rows with a cell filled.
class TableExportBar : public QWidget {
    Q_OBJECT
public:
    // `name` gives the file name suggested in the dialog, without its folder; `objectPrefix`
    // names the controls ("Spread": ButtonCopySpread, ButtonSaveSpreadCsv, LabelSpreadExport).
    TableExportBar(QTableWidget& table, std::function<QString()> name, const QString& objectPrefix,
                   QWidget* parent = nullptr);

    // The table changed: enables the buttons when it holds results, and forgets the last line.
    void Refresh();

private:
    void Copy();
    void Save();

    QTableWidget& table_;
    std::function<QString()> name_;
    QString folder_;
    QPushButton* ButtonCopy;
    QPushButton* ButtonSave;
    QLabel* LabelStatus;
};

}  // namespace velmora
