#pragma once

#include <QFont>
#include <QString>
#include <optional>

#include "analysis/cascade/ChainMonteCarlo.h"
#include "chain/ChainJob.h"

class QPagedPaintDevice;

namespace velmora {

// What the design report (設計書) shows of a designed chain.
struct DesignReportContent {
    const ChainOutcome& outcome;
    const cascade::ChainMonteCarlo* monteCarlo;  // the last ばらつき run of this chain, if any
    QString monteCarloSettings;
    QFont font;     // the window's, whose face holds the Japanese characters
    QString stamp;  // the program's name and version and the date
};

// The design report on two A4 pages, for a PDF file (QPdfWriter) or a printer through the same
// code: page 1 the request, the schematic and the Bode plot with the target; page 2 the parts
// list (reference, value, series, stage), the stages with their headroom and the spread of the
// ばらつき run. Text is drawn in the window's face, which the PDF embeds. Returns false when the
// device cannot be painted on.
bool PaintDesignReport(QPagedPaintDevice& device, const DesignReportContent& content);

}  // namespace velmora
