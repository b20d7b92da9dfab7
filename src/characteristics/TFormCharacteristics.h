#pragma once

#include <QWidget>
#include <optional>

#include "characteristics/ShownParts.h"
#include "plugin/CharacteristicsWindow.h"

class QLabel;
class QTabWidget;

namespace velmora {

class ExportBar;
class FrequencyTab;
class NoiseTab;
class OpAmpTab;
class SearchTab;
class SensitivityTab;
class ToleranceTab;

// The characteristics window (特性): what the parts of the main window's last result do,
// tab by tab. A child window of the main window, created hidden at the first opening.
class TFormCharacteristics : public QWidget, public CharacteristicsWindow {
    Q_OBJECT
public:
    TFormCharacteristics(CharacteristicsHost& host, QWidget& mainWindow);

    QWidget& Widget() override { return *this; }
    void ShowResult(const ResultFields& result) override;
    OpAmpTexts OpAmpFields() const override;

protected:
    void closeEvent(QCloseEvent* event) override;  // stops a tolerance run

private:
    std::optional<ShownParts> parts_;
    QLabel* LabelParts;
    QTabWidget* Tabs;
    FrequencyTab* TabFrequency;
    OpAmpTab* TabOpAmp;
    SensitivityTab* TabSensitivity;
    SearchTab* TabSearch;
    ToleranceTab* TabTolerance;
    ExportBar* Exports;
    NoiseTab* TabNoise;
};

}  // namespace velmora
