#pragma once

#include <QTableWidget>
#include <optional>

#include "chain/ChainJob.h"

namespace velmora {

// 段: one row per stage in chain order: its kind, target f0, Q and H, its parts under their
// chain references (resistors on one line, capacitors on the next), what the parts achieve, the largest error, and the peak gain from the
// chain's input to the stage's output (the headroom), marked where it rises over 0 dB while
// the total gain is at most 1, so that the stage clips before the output does.
class StageTable : public QTableWidget {
    Q_OBJECT
public:
    enum Column { Kind, TargetF0, TargetQ, TargetH, Parts, AchievedF0, AchievedQ, AchievedH, Error, Peak, ColumnCount };
    // A peak over this many dB counts as over 0 dB: the table shows two decimals.
    static constexpr double PeakMarkDb = 0.005;

    explicit StageTable(QWidget* parent = nullptr);

    void Show(const ChainOutcome& outcome);
    void Clear();
    // The chain position (0-based) of the selected row, if any.
    std::optional<std::size_t> SelectedStage() const;

    // Whether a stage's peak is marked: over 0 dB in a chain whose total gain is at most 1.
    static bool Clips(double totalGain, double peakDb) { return totalGain <= 1 && peakDb > PeakMarkDb; }
};

}  // namespace velmora
