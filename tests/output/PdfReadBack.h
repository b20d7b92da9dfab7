#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace velmora::testing_support {

// A line of text found on a printed PDF page: its words joined by single blanks, and the box
// around them in points from the paper's top-left corner.
struct PdfLine {
    QString text;
    QRectF box;
};

// What poppler-utils read from a PDF file. Each function fails the running test (and returns
// an empty result) when the tool is missing or fails.
class PdfReadBack {
public:
    explicit PdfReadBack(QString path) : path_(std::move(path)) {}

    // The text of page 1 as lines, top to bottom: words on one baseline make one line.
    QList<PdfLine> Lines() const;
    // A field of the document information, such as "Title" or "Pages".
    QString Info(const QString& field) const;
    // The names of the fonts the document uses.
    QStringList Fonts() const;
    // The box around everything drawn on page 1, in points from the paper's top-left corner,
    // to half a point; for pages whose text cannot be read back (fonts re-encoded without a
    // Unicode map, as a print system's PostScript round trip leaves them).
    QRectF InkBox() const;

private:
    QString path_;
};

}  // namespace velmora::testing_support
