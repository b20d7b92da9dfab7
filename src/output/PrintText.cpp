#include "output/PrintText.h"

#include <QFont>
#include <QPrinter>

#include "output/GetPrinterOffset.h"
#include "output/PrintDialog.h"
#include "output/PrintFailure.h"
#include "output/PrintMargins.h"
#include "output/Printer.h"
#include "output/PrinterTextChannel.h"

namespace velmora {

namespace {

// Puts the printer's canvas font back when the job is over, however it ended.
class CanvasFontKeeper {
public:
    explicit CanvasFontKeeper(Printer& printer) : printer_(printer), font_(printer.Font()) {}
    ~CanvasFontKeeper() { printer_.SetFont(font_); }
    CanvasFontKeeper(const CanvasFontKeeper&) = delete;
    CanvasFontKeeper& operator=(const CanvasFontKeeper&) = delete;

private:
    Printer& printer_;
    QFont font_;
};

// The print face with nothing else of the canvas font changed (size, style, colour).
void SetPrintFace(Printer& printer) {
    // Systems without the face get the IPA font of the same style.
    QFont::insertSubstitution(QStringView(PrintFontFace).toString(), QStringLiteral("IPAMincho"));
    QFont font = printer.Font();
    font.setFamily(QStringView(PrintFontFace).toString());
    printer.SetFont(font);
}

// The steps of a started job up to closing it.
void WriteJob(std::u16string_view text, Printer& printer) {
    // Once the job runs, the device's resolution is known; its vertical one serves both margins.
    const DevicePoint origin = DrawingOrigin(PrintMarginTop, PrintMarginLeft, printer.Device().logicalDpiY(),
                                             GetPrinterOffset(printer.Device()));
    SetPrintFace(printer);
    printer.Canvas().translate(origin.x, origin.y);
    PrinterTextChannel channel(printer.Canvas(), printer.PageSize(), [&printer] { printer.NewPage(); });
    channel.Write(text);
    channel.WriteLineEnd();
}

}  // namespace

void PrintText(std::u16string_view text, PrintDialog& dialog, QWidget& owner, Printer& printer) {
    if (!dialog.Execute(owner, printer.Device())) return;
    printer.Device().setDocName(QStringView(PrintJobTitle).toString());
    printer.BeginDoc();
    const CanvasFontKeeper keeper(printer);
    try {
        WriteJob(text, printer);
    } catch (...) {
        // The job is closed before the failure is reported; the first failure is the one the
        // user needs to see, so one in closing is dropped.
        try {
            printer.EndDoc();
        } catch (const PrintFailure&) {
        }
        throw;
    }
    printer.EndDoc();
}

}  // namespace velmora
