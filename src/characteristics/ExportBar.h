#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class FrequencyTab;

// The row of exports under the tabs: the SPICE netlist of the shown parts and op-amp over
// the sweep range, the sweep as CSV, the plot as PNG or SVG. Each asks for a file name in
// Qt's own save dialog and says in a line what it wrote or why it could not.
class ExportBar : public QWidget {
    Q_OBJECT
public:
    explicit ExportBar(FrequencyTab& frequency, QWidget* parent = nullptr);

    // Enables the buttons when there is something drawn to export.
    void Refresh();

private:
    void SaveSpice();
    void SaveCsv();
    void SavePlot();
    // Asks for the file (AskSaveFile), in the folder last saved into.
    QString AskFile(const QString& title, const QString& filters);
    void Write(const QString& path, const QByteArray& contents);

    const FrequencyTab& frequency_;
    QString folder_;  // where the dialog opens: the home folder, then the folder last saved into
    QPushButton* ButtonSpice;
    QPushButton* ButtonCsv;
    QPushButton* ButtonPlot;
    QLabel* LabelStatus;
};

}  // namespace velmora
