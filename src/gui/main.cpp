#include <QApplication>
#include <QLocale>

#include "gui/FontConfigWarmUp.h"
#include "gui/QtMessageBoxes.h"
#include "gui/QtTranslations.h"
#include "gui/TFormHelp.h"
#include "gui/TFormMain.h"
#include "output/QtClipboardWriter.h"
#include "output/QtPrintDialog.h"

// Velmora takes no arguments; it ends with status 0 once the main window is closed.
int main(int argc, char* argv[]) {
    velmora::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    velmora::InstallQtTranslations(QLocale::system());  // while the font configuration loads
    fontConfig.Wait();
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORA_APP_ID));

    velmora::QtMessageBoxes boxes;
    velmora::QtPrintDialog printDialog;
    velmora::QtClipboardWriter clipboard;
    velmora::TFormMain mainWindow(boxes, printDialog, clipboard);
    velmora::FormMain = &mainWindow;
    // A child window of the main one: it stays in front of it, does not keep the program
    // running once the main window is closed, and is destroyed with it.
    velmora::FormHelp = new velmora::TFormHelp(&mainWindow);

    mainWindow.show();
    return QApplication::exec();
}
