// Renders the 多段設計 window for orders 2, 5 and 10 of a Butterworth response in both forms,
// every tab, to PNG files for review and for the README: chain-shots <folder>. Run it on a
// real display (Xvfb) so the pictures show the fonts a user sees.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "RunningCalculator.h"
#include "gui/FontConfigWarmUp.h"

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: chain-shots <folder>\n");
        return 64;
    }
    velmora::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    fontConfig.Wait();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    RunningCalculator calculator;
    if (!calculator.active) return 1;
    velmora::TFormMain& mainWindow = calculator.mainWindow;
    QTest::keyClick(&mainWindow, Qt::Key_F3);
    auto* window = mainWindow.findChild<QWidget*>(QStringLiteral("TFormChain"));
    if (!window || !QTest::qWaitForWindowExposed(window)) return 1;
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("ChainTabs"));
    const auto find = [&](const char* name) { return window->findChild<QWidget*>(QLatin1String(name)); };
    const auto busy = [&] { return !static_cast<QLabel*>(find("LabelBusy"))->text().isEmpty(); };

    for (const bool lpf : {true, false}) {
        static_cast<QRadioButton*>(find(lpf ? "RadioChainLpf" : "RadioChainHpf"))->click();
        for (const char* order : {"2", "5", "10"}) {
            static_cast<QLineEdit*>(find("EditOrder"))->setText(QLatin1String(order));
            if (!QTest::qWaitFor([&] { return !busy(); }, 20000)) return 1;
            auto* run = static_cast<QPushButton*>(find("ButtonRunChainTolerance"));
            run->click();
            if (!QTest::qWaitFor([&] { return run->isEnabled(); }, 120000)) return 1;
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QTest::qWait(200);
                window->grab().save(folder.filePath(QStringLiteral("%1-%2-%3.png").arg(lpf ? "lpf" : "hpf", order).arg(i)));
            }
        }
    }
    mainWindow.grab().save(folder.filePath(QStringLiteral("main.png")));
    return 0;
}
