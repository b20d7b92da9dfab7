// Times the 多段設計 window in a running calculator: from F3 to the window's first paint
// (module loaded, window built, first chain designed and drawn), then the update after a
// change of fc for a 10th-order Butterworth low-pass, from the changed text to the shown
// tab painted again: without the search on the schematic, on the plot and on the noise plot
// (its density sweep and band RMS computed as the tab is shown), and with the search (the
// result arriving from the worker thread) on the plot.
//   chain-probe [updates, default 50]
// Prints: open <ms>, then per case the median and maximum in ms.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "RunningCalculator.h"
#include "gui/FontConfigWarmUp.h"

namespace {

// Counts paints of the schematic and of the plots' viewports.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            if (widget && (widget->objectName() == QLatin1String("SchematicCanvas") ||
                           (widget->parentWidget() && (widget->parentWidget()->objectName() == QLatin1String("ChainChart") ||
                                              widget->parentWidget()->objectName() == QLatin1String("ChainNoiseChart"))))) {
                ++paints;
            }
        }
        return false;
    }
};

double UntilPainted(const PaintCounter& counter, int before, const QElapsedTimer& clock) {
    while (counter.paints <= before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return double(clock.nsecsElapsed()) / 1e6;
}

void Report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.2f ms, max %.2f ms (%zu changes)\n", what, times[times.size() / 2], times.back(), times.size());
}

}  // namespace

int main(int argc, char* argv[]) {
    const int updates = argc > 1 ? std::atoi(argv[1]) : 50;
    velmora::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    fontConfig.Wait();
    RunningCalculator calculator;
    if (!calculator.active) return 1;
    velmora::TFormMain& mainWindow = calculator.mainWindow;

    PaintCounter counter;
    app.installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(&mainWindow, Qt::Key_F3);
    std::printf("open %.1f ms\n", UntilPainted(counter, 0, clock));

    auto* window = mainWindow.findChild<QWidget*>(QStringLiteral("TFormChain"));
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("ChainTabs"));
    auto* order = window->findChild<QLineEdit*>(QStringLiteral("EditOrder"));
    auto* fc = window->findChild<QLineEdit*>(QStringLiteral("EditFc"));
    auto* search = window->findChild<QCheckBox*>(QStringLiteral("CheckSearch"));
    auto* busy = window->findChild<QLabel*>(QStringLiteral("LabelBusy"));
    const auto run = [&](const char* what, int tab, bool searched) {
        tabs->setCurrentIndex(tab);
        search->setChecked(searched);
        order->setText(QStringLiteral("10"));
        std::vector<double> times;
        for (int i = 0; i < updates; ++i) {
            QTest::qWait(30);  // let the window settle, so each change starts idle
            const int before = counter.paints;
            clock.restart();
            fc->setText(i % 2 ? QStringLiteral("1k") : QStringLiteral("2.2k"));
            // With the search the result comes from the worker thread; the paint counts once it is shown.
            while (!busy->text().isEmpty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            times.push_back(UntilPainted(counter, before, clock));
        }
        Report(what, times);
    };
    run("update without the search, 回路図", 0, false);
    run("update without the search, 周波数特性", 2, false);
    run("update without the search, ノイズ", 4, false);
    run("update with the search, 周波数特性", 2, true);
    return 0;
}
