#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class FrequencyTab;

// The row of exports under the tabs: the SPICE netlist of the shown parts and op-amp over
// the sweep range, the sweep as CSV, the plot as PNG (as shown or at twice its resolution)
// or SVG with a caption of the form, the parts, fo, Q, H and the op-amp. Each asks for a file
// in Qt's own save dialog, suggesting a name of the form, fo and Q, and says in a line what it
// wrote or why it could not; a new result clears that line.
class ExportBar : public QWidget {
    Q_OBJECT
public:
    explicit ExportBar(FrequencyTab& frequency, QWidget* parent = nullptr);

    // Enables the buttons when there is something drawn to export.
    void Refresh();
    // A new result: the line about the last export goes.
    void NewResult();

private:
    void SaveSpice();
    void SaveCsv();
    void SavePlot();
    // The file, or empty when the user cancelled; `suffix` ends the name suggested.
    QString AskFile(const QString& title, const QString& filters, const QString& suffix, QString* filter = nullptr);
    void Write(const QString& path, const QByteArray& contents);

    const FrequencyTab& frequency_;
    QString folder_;  // where the dialog opens: the home folder, then the folder last saved into
    QPushButton* ButtonSpice;
    QPushButton* ButtonCsv;
    QPushButton* ButtonPlot;
    QLabel* LabelStatus;
};

}  // namespace velmora
