#pragma once

#include <QWidget>
#include <optional>

#include "characteristics/ShownParts.h"

class QLabel;
class QTableWidget;

namespace velmora {

// 感度: the normalised sensitivities of fo, Q and H to each of the form's five parts, with the
// ideal op-amp.
class SensitivityTab : public QWidget {
    Q_OBJECT
public:
    explicit SensitivityTab(QWidget* parent = nullptr);
    void Show(const std::optional<ShownParts>& parts);

private:
    QTableWidget* TableSensitivity;
    QLabel* LabelHint;
};

}  // namespace velmora
