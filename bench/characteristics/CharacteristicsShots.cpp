// Renders the characteristics window, every tab in both forms, to PNG files for review and
// for the README: characteristics-shots <folder>. Run it on a real display (Xvfb) so the
// pictures show the fonts a user sees.
#include <QApplication>
#include <QDir>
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
        std::fprintf(stderr, "usage: characteristics-shots <folder>\n");
        return 64;
    }
    velmora::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    fontConfig.Wait();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    RunningCalculator calculator;
    if (!calculator.active) return 1;
    velmora::TFormMain& mainWindow = calculator.mainWindow;
    QTest::keyClick(&mainWindow, Qt::Key_F2);
    auto* window = mainWindow.findChild<QWidget*>(QStringLiteral("TFormCharacteristics"));
    if (!window || !QTest::qWaitForWindowExposed(window)) return 1;
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("Tabs"));
    window->findChild<QLineEdit*>(QStringLiteral("EditGbw"))->setText(QStringLiteral("100k"));
    // A typical low-noise op-amp for the ノイズ tab.
    for (const auto& [field, text] : {std::pair{"EditEn", "4n"}, {"EditIn", "1p"}, {"EditFce", "100"}}) {
        window->findChild<QLineEdit*>(QLatin1String(field))->setText(QLatin1String(text));
    }

    for (int i = 0; i < tabs->count(); ++i) {  // before any result
        tabs->setCurrentIndex(i);
        QTest::qWait(200);
        window->grab().save(folder.filePath(QStringLiteral("empty-%1.png").arg(i)));
    }
    for (const bool lpf : {true, false}) {
        mainWindow.findChild<QRadioButton*>(lpf ? QStringLiteral("RadioButtonLpf") : QStringLiteral("RadioButtonHPF"))
            ->click();
        mainWindow.findChild<QPushButton*>(QStringLiteral("ButtonCalc"))->click();
        // The tolerance run first, so that the plot shows its envelope too.
        auto* run = window->findChild<QPushButton*>(QStringLiteral("ButtonRunTolerance"));
        run->click();
        if (!QTest::qWaitFor([&] { return run->isEnabled(); }, 120000)) return 1;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            if (auto* search = tabs->currentWidget()->findChild<QPushButton*>(QStringLiteral("ButtonSearch"))) {
                search->click();
                QTest::qWait(1000);  // the search runs off the window thread
            }
            QTest::qWait(200);
            const QString name = QStringLiteral("%1-%2.png").arg(lpf ? "lpf" : "hpf").arg(i);
            window->grab().save(folder.filePath(name));
        }
    }
    // A long and a short sweep of the last (high-pass) result.
    tabs->setCurrentIndex(0);
    const auto sweep = [&](const char* from, const char* to, const char* name) {
        for (const auto& [field, text] : {std::pair{"EditFrom", from}, {"EditTo", to}}) {
            auto* edit = window->findChild<QLineEdit*>(QLatin1String(field));
            edit->setText(QLatin1String(text));
            emit edit->editingFinished();
        }
        QTest::qWait(200);
        window->grab().save(folder.filePath(QLatin1String(name)));
    };
    sweep("100m", "100M", "hpf-long-sweep.png");
    sweep("900", "1.1k", "hpf-short-sweep.png");
    mainWindow.grab().save(folder.filePath(QStringLiteral("main.png")));
    return 0;
}
