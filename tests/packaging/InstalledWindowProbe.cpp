// Drives an installed velmora from inside, on the offscreen platform: installed-window-test
// preloads this library into the program (LD_PRELOAD), so the program under test is the
// installed one, unchanged. Once the main window is up it presses 定数計算, then F2, waits for
// the characteristics window (特性) to be shown, prints the file its module was mapped from and
// closes the main window, after which the program must end by itself with status 0. Any other
// course ends the process at once with status 1 and the reason. Installed nowhere.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Longest the whole run may take, loaded machine included.
constexpr int TimeLimitMs = 60000;

[[noreturn]] void Fail(const QString& why) {
    std::fprintf(stderr, "installed-window probe: %s\n", qUtf8Printable(why));
    std::fflush(stderr);
    std::_Exit(1);
}

// The file of the mapped shared object whose name contains `name`, or an empty text.
QString MappedFile(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read /proc/self/maps"));
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.contains(name)) return QString::fromUtf8(line.mid(path));
    }
    return {};
}

QWidget* TopLevel(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible()) return widget;
    }
    return nullptr;
}

void Drive() {
    QWidget* main = TopLevel(QStringLiteral("TFormMain"));
    if (!main) Fail(QStringLiteral("no main window (TFormMain) is shown"));
    if (!QTest::qWaitForWindowExposed(main)) Fail(QStringLiteral("the main window is not exposed"));
    if (!MappedFile("libvelmora_characteristics").isEmpty()) Fail(QStringLiteral("the module is loaded at start-up"));

    auto* calc = main->findChild<QPushButton*>(QStringLiteral("ButtonCalc"));
    if (!calc) Fail(QStringLiteral("no button ButtonCalc"));
    QTest::mouseClick(calc, Qt::LeftButton);
    QTest::keyClick(main, Qt::Key_F2);
    QWidget* characteristics = main->findChild<QWidget*>(QStringLiteral("TFormCharacteristics"));
    if (!characteristics) Fail(QStringLiteral("F2 opened no characteristics window"));
    if (!QTest::qWaitForWindowExposed(characteristics)) Fail(QStringLiteral("the characteristics window is not exposed"));
    if (characteristics->windowTitle() != QStringLiteral("特性")) Fail(QStringLiteral("the window is titled ") + characteristics->windowTitle());

    const QString module = MappedFile("libvelmora_characteristics");
    if (module.isEmpty()) Fail(QStringLiteral("the characteristics window is open but its module is not mapped"));
    std::printf("characteristics module: %s\n", qUtf8Printable(module));
    std::fflush(stdout);
    main->close();
}

// The texts of the message boxes shown; the program shows one when the module cannot be loaded.
QString MessageBoxTexts() {
    QString shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) shown += " " + box->text();
    }
    return shown;
}

// Runs in QApplication's constructor, before main() builds the windows; the steps follow once
// the event loop runs. A message box would hold the run in its own loop, so a timer watches for
// one from the start.
void Start() {
    QTimer::singleShot(0, qApp, &Drive);
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        if (const QString shown = MessageBoxTexts(); !shown.isEmpty()) Fail(QStringLiteral("a message box says:") + shown);
    });
    watch->start(100);
    QTimer::singleShot(TimeLimitMs, qApp, [] { Fail(QStringLiteral("no end within %1 s").arg(TimeLimitMs / 1000)); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
