#include "output/Printer.h"

#include <QPrinter>

#include "output/PrintFailure.h"
#include "output/PrintSystemRefusal.h"

namespace velmora {

namespace {

// Nine points is what printed text is set in when nobody chose a size, whatever the screen's
// font size.
QFont DefaultCanvasFont() {
    QFont font;
    font.setPointSize(9);
    return font;
}

}  // namespace

Printer::Printer(QPrinter& device) : device_(device), font_(DefaultCanvasFont()) {}

void Printer::BeginDoc() {
    if (!canvas_.begin(&device_)) {
        const QString where = device_.outputFileName().isEmpty() ? device_.printerName() : device_.outputFileName();
        throw PrintFailure(QStringLiteral("「%1」で印刷ジョブを開始できませんでした。").arg(where).toStdString());
    }
    canvas_.setFont(font_);
    page_ = QSize(device_.width(), device_.height());
}

void Printer::NewPage() {
    if (!device_.newPage()) throw PrintFailure("プリンタが次のページを始められませんでした。");
}

void Printer::EndDoc() {
    if (!canvas_.end()) throw PrintFailure("印刷ジョブを終えられませんでした。");
    // A queue gets the job only now, and may refuse it (its daemon stopped, say).
    if (const std::optional<std::string> refusal = PrintSystemRefusal(device_)) throw PrintFailure(*refusal);
}

void Printer::SetFont(const QFont& font) {
    font_ = font;
    if (canvas_.isActive()) canvas_.setFont(font_);
}

}  // namespace velmora
