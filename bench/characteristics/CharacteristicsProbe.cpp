// Times the characteristics window in a running calculator: from F2 to the window's first
// paint (module loaded, window built, plot drawn), then an update after a new result, from the
// click on 定数計算 to the plot painted again, over several designs.
//   characteristics-probe [updates, default 50]
// Prints: open <ms>, then update median <ms> and max <ms>.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "RunningCalculator.h"
#include "gui/FontConfigWarmUp.h"

namespace {

// Counts paints of the Bode plot's viewport.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            if (widget && widget->parentWidget() && widget->parentWidget()->objectName() == QLatin1String("BodeChart")) {
                ++paints;
            }
        }
        return false;
    }
};

// Runs the event loop until the plot has painted once more than `before`; the time it took.
double UntilPainted(const PaintCounter& counter, int before, const QElapsedTimer& clock) {
    while (counter.paints <= before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return double(clock.nsecsElapsed()) / 1e6;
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
    mainWindow.findChild<QPushButton*>(QStringLiteral("ButtonCalc"))->click();

    PaintCounter counter;
    app.installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(&mainWindow, Qt::Key_F2);
    std::printf("open %.1f ms\n", UntilPainted(counter, 0, clock));

    auto* fo = mainWindow.findChild<QLineEdit*>(QStringLiteral("EditFo"));
    auto* calc = mainWindow.findChild<QPushButton*>(QStringLiteral("ButtonCalc"));
    std::vector<double> times;
    for (int i = 0; i < updates; ++i) {
        fo->setText(i % 2 ? QStringLiteral("1k") : QStringLiteral("2.2k"));
        QTest::qWait(20);  // let the window settle, so each run starts idle
        const int before = counter.paints;
        clock.restart();
        calc->click();
        times.push_back(UntilPainted(counter, before, clock));
    }
    std::sort(times.begin(), times.end());
    std::printf("update median %.2f ms, max %.2f ms (%d designs)\n", times[times.size() / 2], times.back(), updates);
    return 0;
}
