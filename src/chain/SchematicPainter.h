#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "analysis/cascade/ChainDescription.h"
#include "analysis/cascade/Stage.h"

class QFont;
class QPainter;

namespace velmora {

// The chain drawn as a schematic in the style of the main window's circuit pictures (black
// one-pixel lines on white, resistors as boxes, capacitors as two bars, the op-amp as a
// triangle), one cell per stage in chain order, input at the left and output at the right,
// wrapped onto rows of `columns` cells. Every part is labelled with its chain reference and
// value, every stage with its kind and target, the nodes between stages with their netlist
// names. Sizes are in pixels at 100 %; the painter's transform scales them.
class SchematicPainter {
public:
    static constexpr int CellWidth = 280;
    static constexpr int CellHeight = 196;
    static constexpr int Margin = 16;

    SchematicPainter(const std::vector<cascade::StageCircuit>& circuits, const std::vector<cascade::Stage>& stages);

    // The most cells a row `width` pixels wide holds at 100 % (at least one, at most every stage).
    int ColumnsFor(int width) const;
    QSize Size(int columns) const;
    void Paint(QPainter& painter, const QFont& font, int columns) const;

    // A part's value as the schematic and the parts list write it: "13k", "3.3n", "10.2k".
    static QString ValueText(double value);

private:
    const std::vector<cascade::StageCircuit>& circuits_;
    const std::vector<cascade::Stage>& stages_;
};

}  // namespace velmora
