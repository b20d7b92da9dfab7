#include "output/PrinterTextChannel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// The em height of the painter's font on its device, in pixels.
int CharacterHeight(const QPainter& canvas) {
    const QFont& font = canvas.font();
    if (font.pixelSize() > 0) return font.pixelSize();
    return qRound(font.pointSizeF() * canvas.device()->logicalDpiY() / 72.0);
}

// The longest prefix of run whose width is at most room, in UTF-16 units and never ending
// inside a surrogate pair. Widths grow with the length, so a binary search finds it.
qsizetype FittingLength(const QFontMetrics& metrics, const QString& run, int room) {
    qsizetype fits = 0;                  // this prefix fits
    qsizetype tooLong = run.size() + 1;  // this one does not, or is longer than the run
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (metrics.horizontalAdvance(run.left(middle)) <= room) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    if (fits > 0 && fits < run.size() && run.at(fits - 1).isHighSurrogate()) --fits;
    return fits;
}

}  // namespace

PrinterTextChannel::PrinterTextChannel(QPainter& canvas, QSize page, std::function<void()> newPage)
    : canvas_(canvas), page_(page), newPage_(std::move(newPage)) {}

void PrinterTextChannel::Write(std::u16string_view text) {
    QString run;
    for (const char16_t c : text) {
        switch (c) {
        case u'\r':
            DrawRun(std::exchange(run, QString()));
            break;
        case u'\n':
            DrawRun(std::exchange(run, QString()));
            NewLine();
            break;
        case u'\t': {
            DrawRun(std::exchange(run, QString()));
            const int tab = 8 * canvas_.fontMetrics().averageCharWidth();
            if (tab > 0) x_ = (x_ / tab + 1) * tab;
            break;
        }
        case u'\f':
            DrawRun(std::exchange(run, QString()));
            NextPage();
            break;
        default:
            run.append(QChar(c));
        }
    }
    DrawRun(run);
}

void PrinterTextChannel::DrawRun(QString run) {
    const QFontMetrics metrics = canvas_.fontMetrics();
    while (!run.isEmpty()) {
        qsizetype length = FittingLength(metrics, run, page_.width() - x_);
        if (length == 0) {
            // Nothing fits after what the line already holds: the run starts the next line. On
            // a page narrower than one character the first one is drawn anyway, or the text
            // would never end.
            if (x_ > 0) {
                NewLine();
                continue;
            }
            length = run.at(0).isHighSurrogate() && run.size() > 1 ? 2 : 1;
        }
        const QString piece = run.left(length);
        canvas_.drawText(QPoint(x_, y_ + metrics.ascent()), piece);
        x_ += metrics.horizontalAdvance(piece);
        lineTextHeight_ = std::max(lineTextHeight_, metrics.height());
        run.remove(0, length);
        if (!run.isEmpty()) NewLine();
    }
}

void PrinterTextChannel::NewLine() {
    const bool hadText = lineTextHeight_ > 0;
    const int lineHeight = hadText ? lineTextHeight_ + 2 : CharacterHeight(canvas_);
    x_ = 0;
    y_ += lineHeight;
    lineTextHeight_ = 0;
    if (y_ > page_.height() - 2 * (hadText ? lineHeight : 0)) NextPage();
}

void PrinterTextChannel::NextPage() {
    newPage_();
    x_ = 0;
    y_ = 0;
    lineTextHeight_ = 0;
}

}  // namespace velmora
