#include "characteristics/ExportBar.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analysis/SpiceNetlist.h"
#include "characteristics/BodeChart.h"
#include "characteristics/ExportFormats.h"
#include "characteristics/FrequencyTab.h"
#include "characteristics/AskSaveFile.h"
#include "characteristics/SaveFile.h"
#include "numeric/Real.h"

namespace velmora {

namespace {

QPushButton* Button(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

ExportBar::ExportBar(FrequencyTab& frequency, QWidget* parent)
    : QWidget(parent), frequency_(frequency), folder_(QDir::homePath()) {
    ButtonSpice = Button(QStringLiteral("SPICE ネットリストを保存…"), "ButtonSaveSpice");
    ButtonCsv = Button(QStringLiteral("掃引を CSV で保存…"), "ButtonSaveCsv");
    ButtonPlot = Button(QStringLiteral("グラフを PNG/SVG で保存…"), "ButtonSavePlot");
    LabelStatus = new QLabel;
    LabelStatus->setObjectName(QStringLiteral("LabelExportStatus"));
    LabelStatus->setWordWrap(true);
    LabelStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonSpice);
    buttons->addWidget(ButtonCsv);
    buttons->addWidget(ButtonPlot);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(LabelStatus);

    connect(ButtonSpice, &QPushButton::clicked, this, &ExportBar::SaveSpice);
    connect(ButtonCsv, &QPushButton::clicked, this, &ExportBar::SaveCsv);
    connect(ButtonPlot, &QPushButton::clicked, this, &ExportBar::SavePlot);
    connect(&frequency, &FrequencyTab::Drawn, this, &ExportBar::Refresh);
    Refresh();
}

void ExportBar::Refresh() {
    const bool drawn = !frequency_.ShownSweep().empty();
    for (QPushButton* button : {ButtonSpice, ButtonCsv, ButtonPlot}) button->setEnabled(drawn);
}

QString ExportBar::AskFile(const QString& title, const QString& filters) {
    return AskSaveFile(*this, title, filters, folder_);
}

void ExportBar::Write(const QString& path, const QByteArray& contents) {
    const QString error = SaveFile(path, contents);
    LabelStatus->setText(error.isEmpty() ? QStringLiteral("保存しました: %1").arg(path)
                                         : QStringLiteral("保存できませんでした: %1 (%2)").arg(path, error));
}

void ExportBar::SaveSpice() {
    const QString path = AskFile(QStringLiteral("SPICE ネットリストを保存"), QStringLiteral("SPICE ネットリスト (*.cir)"));
    if (path.isEmpty() || !frequency_.Parts()) return;
    // ngspice needs at least one point in the sweep: more per decade for a range under one.
    const double decades = std::log10(frequency_.To() / frequency_.From());
    const int perDecade = std::max(100, int(std::ceil(1 / decades)));
    try {
        const std::string netlist =
            analysis::SpiceNetlist(frequency_.Parts()->form, frequency_.Parts()->parts,
                                   frequency_.Real().value_or(analysis::OpAmp::Ideal()),
                                   {frequency_.From(), frequency_.To(), perDecade});
        Write(path, QByteArray::fromStdString(netlist));
    } catch (const ArithmeticFault& fault) {
        LabelStatus->setText(QStringLiteral("ネットリストを作れません (%1)。").arg(QString::fromUtf8(fault.what())));
    }
}

void ExportBar::SaveCsv() {
    const QString path = AskFile(QStringLiteral("掃引を CSV で保存"), QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty()) Write(path, SweepCsv(frequency_.ShownSweep()));
}

void ExportBar::SavePlot() {
    const QString path =
        AskFile(QStringLiteral("グラフを保存"), QStringLiteral("PNG 画像 (*.png);;SVG 図 (*.svg)"));
    if (path.isEmpty()) return;
    BodeChart& chart = frequency_.Chart();
    Write(path, path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? ChartSvg(chart) : ChartPng(chart));
}

}  // namespace velmora
