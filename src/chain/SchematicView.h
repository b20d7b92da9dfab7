#pragma once

#include <QByteArray>
#include <QScrollArea>
#include <vector>

#include "analysis/cascade/ChainDescription.h"
#include "analysis/cascade/Stage.h"

class QLabel;

namespace velmora {

// 回路図: the chain's schematic (SchematicPainter) in a scrolling view. The stages wrap onto
// as many rows as the view's width needs at 100 %, and the drawing grows to fill the view
// (up to MaxScale) when there is room.
class SchematicView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double MaxScale = 1.6;
    // Rows of the exported drawings hold at most this many stages.
    static constexpr int ExportColumns = 5;

    explicit SchematicView(QWidget* parent = nullptr);

    void Show(std::vector<cascade::StageCircuit> circuits, std::vector<cascade::Stage> stages);
    // Nothing to draw, and why.
    void ShowNothing(const QString& why);
    bool Drawn() const { return !circuits_.empty(); }

    // The drawing at 100 % in rows of at most ExportColumns stages.
    QByteArray Svg() const;
    QByteArray Png() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    std::vector<cascade::StageCircuit> circuits_;
    std::vector<cascade::Stage> stages_;
    QWidget* canvas_;
    QLabel* why_;
    int columns_ = 1;
    double scale_ = 1;

    friend class SchematicCanvas;
};

}  // namespace velmora
