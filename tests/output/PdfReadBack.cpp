#include "PdfReadBack.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

namespace velmora::testing_support {

namespace {

// The standard output of a poppler-utils tool, or an empty string after a test failure.
QString Run(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        QTest::qFail(qPrintable(tool + " not found: scripts/install-deps installs poppler-utils"), __FILE__, __LINE__);
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QTest::qFail(qPrintable(tool + " failed: " + QString::fromUtf8(process.readAllStandardError())), __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

double Attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toDouble();
}

}  // namespace

QList<PdfLine> PdfReadBack::Lines() const {
    // Words as pdftotext -bbox places them; its own grouping into lines would split a line at
    // wide gaps, so words are grouped by their top edge here.
    const QString xmlText = Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", path_, "-"});
    QMap<double, QList<PdfLine>> rows;  // words by top edge, left to right
    QXmlStreamReader xml(xmlText);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word")) continue;
        const QRectF box(QPointF(Attribute(xml, "xMin"), Attribute(xml, "yMin")),
                         QPointF(Attribute(xml, "xMax"), Attribute(xml, "yMax")));
        rows[qRound(box.top() * 100) / 100.0].append({xml.readElementText(), box});
    }
    QList<PdfLine> lines;
    for (QList<PdfLine>& words : rows) {
        std::sort(words.begin(), words.end(), [](const PdfLine& a, const PdfLine& b) { return a.box.left() < b.box.left(); });
        PdfLine line = words.front();
        for (qsizetype i = 1; i < words.size(); ++i) {
            line.text += u' ' + words[i].text;
            line.box |= words[i].box;
        }
        lines.append(line);
    }
    return lines;
}

QString PdfReadBack::Info(const QString& field) const {
    const QString info = Run("pdfinfo", {path_});
    const QRegularExpression pattern(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                     QRegularExpression::MultilineOption);
    return pattern.match(info).captured(1).trimmed();
}

QStringList PdfReadBack::Fonts() const {
    // After two heading lines, each line starts with the font's name (subset prefix and all).
    QStringList names;
    const QStringList lines = Run("pdffonts", {path_}).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) names << lines[i].section(u' ', 0, 0);
    return names;
}

QRectF PdfReadBack::InkBox() const {
    // Rendered in grey at two pixels per point; ink is anything darker than mid-grey.
    constexpr int PixelsPerPoint = 2;
    const QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("page"));
    Run("pdftoppm", {"-r", QString::number(72 * PixelsPerPoint), "-gray", "-f", "1", "-l", "1", "-singlefile", path_, root});
    QFile file(root + QStringLiteral(".pgm"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Binary PGM from pdftoppm: "P5\n<width> <height>\n255\n", then one byte per pixel.
    const QByteArray image = file.readAll();
    const QList<QByteArray> header = image.left(64).split('\n');
    if (header.size() < 4 || header[0] != "P5") return {};
    const QList<QByteArray> size = header[1].split(' ');
    const qsizetype width = size.value(0).toLongLong();
    const qsizetype height = size.value(1).toLongLong();
    const qsizetype start = header[0].size() + header[1].size() + header[2].size() + 3;
    if (width <= 0 || height <= 0 || image.size() < start + width * height) return {};
    qsizetype left = width, top = height, right = -1, bottom = -1;
    for (qsizetype y = 0; y < height; ++y) {
        for (qsizetype x = 0; x < width; ++x) {
            if (static_cast<unsigned char>(image[start + y * width + x]) >= 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return QRectF(QPointF(double(left) / PixelsPerPoint, double(top) / PixelsPerPoint),
                  QPointF(double(right + 1) / PixelsPerPoint, double(bottom + 1) / PixelsPerPoint));
}

}  // namespace velmora::testing_support
