// Qt's print dialog and its printer properties under a Japanese locale (set by the test's
// environment), with the translations the program installs: no English label is left. Runs
// under with-private-cupsd, so that a CUPS queue with its PPD (and the properties' Advanced tab
// with the PPD's options) is there beside the PDF file output.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "gui/PrintingModuleLoader.h"
#include "gui/QtTranslations.h"

namespace {

// Latin words that Japanese dialogs keep as they are.
const QStringList KeptWords = {QStringLiteral("OK"), QStringLiteral("PDF")};

// What the print system says of the chosen printer (its make and model from the PPD, its
// location), shown in the dialog as it is.
const QStringList PrinterDescriptions = {QStringLiteral("type"), QStringLiteral("location")};

// A text is left English when it holds a Latin word of two letters or more that Japanese
// dialogs do not keep; single letters are mnemonics ("印刷(&P)").
bool LeftEnglish(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        if (!KeptWords.contains(match.captured())) return true;
    }
    return false;
}

// Whether widget lies inside the area where the properties show the options of the printer's
// PPD, in the PPD's own words.
bool InPpdOptions(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QScrollArea*>(w) && w->parentWidget() &&
            w->parentWidget()->objectName() == QStringLiteral("cupsPropertiesPage")) {
            return true;
        }
    }
    return false;
}

// The labels, button texts, group titles, tab texts and tool tips of dialog, shown or not,
// that are left English, each as "object: text".
QStringList EnglishTexts(const QWidget& dialog) {
    QStringList texts;
    const auto check = [&](const QWidget* widget, const QString& text) {
        if (LeftEnglish(text)) texts << widget->objectName() + QStringLiteral(": ") + text;
    };
    QList<QWidget*> widgets = dialog.findChildren<QWidget*>();
    widgets.prepend(const_cast<QWidget*>(&dialog));
    for (const QWidget* widget : widgets) {
        if (PrinterDescriptions.contains(widget->objectName()) || InPpdOptions(widget)) continue;
        check(widget, widget->windowTitle());
        check(widget, widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) check(widget, label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) check(widget, button->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) check(widget, group->title());
        if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(widget, tabs->tabText(i));
                check(widget, tabs->tabToolTip(i));
            }
        }
    }
    return texts;
}

// Runs open, which shows a modal dialog over the print dialog; once it is up, calls inspect
// with it and closes it.
void WhileModal(const std::function<void()>& open, const std::function<void(QDialog&)>& inspect) {
    bool seen = false;
    QTimer timer;  // ends with the call, also when no dialog opened
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal) return;
        seen = true;
        inspect(*modal);
        modal->reject();
    });
    timer.start(0);
    open();
    QVERIFY2(seen, "no modal dialog opened");
}

}  // namespace

class PrintDialogJapaneseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void noEnglishLabelIsLeft_data();
    void noEnglishLabelIsLeft();
    void aWrongPageListIsExplainedInJapanese();

private:
    QTranslator* translator = nullptr;
};

void PrintDialogJapaneseTest::initTestCase() {
    QCOMPARE(QLocale::system().language(), QLocale::Japanese);  // LANG=ja_JP.UTF-8 from ctest
    QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER"), "run through tests/gui/with-private-cupsd");
    translator = velmora::InstallQtTranslations(QLocale::system());
    QVERIFY(translator);
    // The program's supplement comes with the printing module, as at the first 印刷.
    QString error;
    QVERIFY2(velmora::LoadPrintingModule(error), qPrintable(error));
}

void PrintDialogJapaneseTest::cleanupTestCase() { delete translator; }

void PrintDialogJapaneseTest::noEnglishLabelIsLeft_data() {
    QTest::addColumn<QString>("printerName");  // the entry chosen in the printer list
    QTest::addColumn<bool>("advancedOptions");  // from the printer's PPD

    QTest::newRow("PDF file") << QStringLiteral("PDF ファイルに出力") << false;
    QTest::newRow("CUPS queue with a PPD") << QStringLiteral("velmora-pdf") << true;
}

void PrintDialogJapaneseTest::noEnglishLabelIsLeft() {
    QFETCH(QString, printerName);
    QFETCH(bool, advancedOptions);
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    QVERIFY(printers);
    printers->setCurrentIndex(printers->findText(printerName));
    QCOMPARE(printers->currentText(), printerName);

    QStringList english = EnglishTexts(dialog);
    // The properties of the chosen printer: paper, job options, and the Advanced tab (enabled
    // for a queue with a PPD).
    auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
    QVERIFY(properties && properties->isEnabled());
    bool advancedTab = false;
    WhileModal([&] { properties->click(); },
               [&](QDialog& modal) {
                   english += EnglishTexts(modal);
                   auto* page = modal.findChild<QWidget*>(QStringLiteral("cupsPropertiesPage"));
                   auto* tabs = modal.findChild<QTabWidget*>(QStringLiteral("tabs"));
                   advancedTab = page && tabs && tabs->isTabEnabled(tabs->indexOf(page));
               });
    QCOMPARE(advancedTab, advancedOptions);
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
}

// The box Qt shows when "ページ指定" holds no page list.
void PrintDialogJapaneseTest::aWrongPageListIsExplainedInJapanese() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QStringLiteral("velmora-pdf"));
    QPrintDialog dialog(&printer);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* pages = dialog.findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
    auto* pageList = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
    QVERIFY(pages && pageList);
    pages->setChecked(true);
    pageList->setText(QStringLiteral("3-"));

    QString title;
    QString text;
    WhileModal([&] { dialog.accept(); },
               [&](QDialog& modal) {
                   title = modal.windowTitle();
                   if (auto* box = qobject_cast<QMessageBox*>(&modal)) text = box->text();
               });
    QVERIFY2(!LeftEnglish(title), qPrintable(title));
    QVERIFY2(text.startsWith(QStringLiteral("3-")) && !LeftEnglish(text), qPrintable(text));
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(PrintDialogJapaneseTest)
#include "PrintDialogJapaneseTest.moc"
