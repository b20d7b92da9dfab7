#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <string_view>

class QPainter;

namespace velmora {

// Lays text out on a page as a line printer would, drawing with the painter's current font:
// - the characters between control characters form a run, drawn with its top-left corner at
//   the current position, which then moves right by the run's width;
// - CR ends the run and leaves the position where it is;
// - LF ends the run and starts a new line: x returns to 0 and y grows by the line height, the
//   text height plus 2 pixels, or the font's character height for a line with no text. When y
//   then lies below the page height less twice that line height (less nothing for a line with
//   no text) the next page starts at (0, 0);
// - a run that would pass the page width is cut after its last character that fits, and the
//   rest goes on at the start of the next line;
// - tab moves right to the next multiple of eight average character widths;
// - form feed starts the next page.
// The page counts from the painter's origin, wherever it was moved.
class PrinterTextChannel {
public:
    // page: width and height in the painter's pixels; newPage ends the page and starts the next.
    PrinterTextChannel(QPainter& canvas, QSize page, std::function<void()> newPage);

    void Write(std::u16string_view text);
    void WriteLineEnd() { Write(u"\n"); }

private:
    void DrawRun(QString run);
    void NewLine();
    void NextPage();

    QPainter& canvas_;
    QSize page_;
    std::function<void()> newPage_;
    int x_ = 0;
    int y_ = 0;
    int lineTextHeight_ = 0;  // the tallest run drawn on the current line; 0 before any
};

}  // namespace velmora
