#include "characteristics/TFormCharacteristics.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// One line of the form and its five parts as the component fields hold them, then the
// result fields.
QString DescribeResult(const ResultFields& result) {
    const auto text = [&](Field field) {
        return QString::fromStdU16String(result.texts[static_cast<std::size_t>(field)]).trimmed();
    };
    static constexpr std::array<const char*, 6> Names = {"R1", "R2", "R3", "C1", "C2", "C3"};
    QString parts = result.lpf ? QStringLiteral("LPF") : QStringLiteral("HPF");
    for (std::size_t i = 0; i < PartFields.size(); ++i) {
        if (PartFields[i] == (result.lpf ? Field::EditC3 : Field::EditR3)) continue;
        parts += QStringLiteral("　%1 = %2").arg(QLatin1String(Names[i]), text(PartFields[i]));
    }
    return parts + QStringLiteral("\nfo = %1　Q = %2　H = %3")
                       .arg(text(Field::EditFor), text(Field::EditQr), text(Field::EditHr));
}

const QString NoResultYet =
    QStringLiteral("まだ結果がありません。メインウィンドウで「定数計算」か「伝達関数」を実行してください。");

}  // namespace

TFormCharacteristics::TFormCharacteristics(CharacteristicsHost& host, QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Window), host_(host) {
    setObjectName(QStringLiteral("TFormCharacteristics"));
    setWindowTitle(QStringLiteral("特性"));
    setFont(mainWindow.font());  // before the controls exist, so each is built with it once
    resize(760, 560);

    LabelParts = new QLabel(NoResultYet);
    LabelParts->setObjectName(QStringLiteral("LabelParts"));
    LabelParts->setWordWrap(true);
    LabelParts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Tabs = new QTabWidget;
    Tabs->setObjectName(QStringLiteral("Tabs"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelParts);
    layout->addWidget(Tabs, 1);
}

void TFormCharacteristics::ShowResult(const ResultFields& result) { LabelParts->setText(DescribeResult(result)); }

}  // namespace velmora
