#include "characteristics/ChartAxes.h"

#include <QCategoryAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "characteristics/EngineeringText.h"

namespace velmora {

namespace {

constexpr DelayUnit DelayUnits[] = {{1, "s"}, {1e-3, "ms"}, {1e-6, "µs"}, {1e-9, "ns"}};

}  // namespace

void LabelFrequencies(QCategoryAxis& axis, double f1, double f2) {
    for (const QString& label : axis.categoriesLabels()) axis.remove(label);
    // Mantissas in tenths, so that every value is one exact product and one division.
    static const std::vector<std::vector<int>> Mantissas = [] {
        std::vector<int> oneDigit, twoDigits;
        for (int m = 10; m <= 90; m += 10) oneDigit.push_back(m);
        for (int m = 10; m <= 99; ++m) twoDigits.push_back(m);
        return std::vector<std::vector<int>>{{10}, {10, 20, 50}, oneDigit, twoDigits};
    }();
    for (const std::vector<int>& mantissas : Mantissas) {
        std::vector<double> values;
        for (double decade = std::pow(10, std::floor(std::log10(f1))); decade <= f2; decade *= 10) {
            for (const int m : mantissas) {
                const double value = m * decade / 10;
                if (value >= f1 * (1 - 1e-9) && value <= f2 * (1 + 1e-9)) values.push_back(value);
            }
        }
        if (values.size() >= 3 || &mantissas == &Mantissas.back()) {
            for (const double value : values) axis.append(AxisText(value), std::log10(value));
            return;
        }
    }
}

void FitAxis(QValueAxis& axis, const std::vector<const QLineSeries*>& series, double step, double floor) {
    double low = INFINITY, high = -INFINITY;
    for (const QLineSeries* s : series) {
        for (const QPointF& p : s->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    if (!std::isfinite(low)) return;
    low = std::min(std::max(low, floor), high);
    if (step == 0) {  // no natural step: from zero, on Qt's nice numbers
        axis.setRange(std::min(low, 0.0), std::max(high, std::min(low, 0.0) + 1e-300));
        axis.applyNiceNumbers();
        return;
    }
    for (int grow = 0; (high - low) / step > 10; ++grow) step *= grow % 3 == 1 ? 2.5 : 2;
    low = std::floor(low / step) * step;
    high = std::max(std::ceil(high / step) * step, low + step);
    axis.setRange(low, high);
    axis.setTickCount(int(std::lround((high - low) / step)) + 1);
}

DelayUnit DelayUnitFor(double largestSeconds) {
    for (const DelayUnit& unit : DelayUnits) {
        if (largestSeconds >= unit.seconds) return unit;
    }
    return DelayUnits[std::size(DelayUnits) - 1];
}

}  // namespace velmora
