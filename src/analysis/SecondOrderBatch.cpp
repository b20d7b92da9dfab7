#include "analysis/SecondOrderBatch.h"

#include <cmath>

#include "filter/FormParts.h"

namespace velmora::analysis {

namespace {

enum Column { R1, R2, R3, C1, C2, C3 };

bool InPlainRange(double v) { return v >= SecondOrderBatch::PlainMin && v <= SecondOrderBatch::PlainMax; }

}  // namespace

bool SecondOrderBatch::Add(const FilterParts& parts) {
    const std::array<double, 6> values{parts.R1, parts.R2, parts.R3, parts.C1, parts.C2, parts.C3};
    for (std::size_t k = 0; k < values.size(); ++k) parts_[k][size_] = values[k];
    for (const Part p : FormParts(form_)) plain_ = plain_ && InPlainRange(ValueOf(parts, p));
    return ++size_ == Capacity;
}

void SecondOrderBatch::Added(std::size_t count) {
    for (const Part p : FormParts(form_)) {
        const auto& column = parts_[static_cast<std::size_t>(p)];
        bool plain = true;
        for (std::size_t j = size_; j < size_ + count; ++j) plain = plain && InPlainRange(column[j]);
        plain_ = plain_ && plain;
    }
    size_ += count;
}

// The formulas of NaturalFrequency, QualityFactor and PassbandGain (filter/FilterParts.h) with
// the same operations in the same order, in plain double: the same results, bit for bit, for
// parts that cannot make them fault. The product under the root is formed once; forming it
// again gives the same value.
void SecondOrderBatch::AnalysePlain() {
    const auto& [r1, r2, r3, c1, c2, c3] = parts_;
    if (form_ == FilterForm::LowPass) {
        for (std::size_t j = 0; j < size_; ++j) {
            const double root = std::sqrt(c1[j] * c2[j] * r2[j] * r3[j]);
            fo_[j] = 1 / (root * TwoPi);
            Q_[j] = root / (c2[j] * (r2[j] * r3[j] / r1[j] + r2[j] + r3[j]));
            H_[j] = r2[j] / r1[j];
        }
    } else {
        for (std::size_t j = 0; j < size_; ++j) {
            fo_[j] = 1 / (std::sqrt(c2[j] * c3[j] * r1[j] * r2[j]) * TwoPi);
            Q_[j] = std::sqrt(r1[j] * r2[j] * c2[j] * c3[j]) / (r1[j] * (c1[j] + c2[j] + c3[j]));
            H_[j] = c1[j] / c2[j];
        }
    }
}

std::size_t SecondOrderBatch::Analyse(std::vector<double>& fo, std::vector<double>& Q, std::vector<double>& H) {
    std::size_t faulted = 0;
    if (plain_) {
        AnalysePlain();
        fo.insert(fo.end(), fo_.begin(), fo_.begin() + static_cast<std::ptrdiff_t>(size_));
        Q.insert(Q.end(), Q_.begin(), Q_.begin() + static_cast<std::ptrdiff_t>(size_));
        H.insert(H.end(), H_.begin(), H_.begin() + static_cast<std::ptrdiff_t>(size_));
    } else {
        for (std::size_t j = 0; j < size_; ++j) {
            const FilterParts parts{parts_[R1][j], parts_[R2][j], parts_[R3][j],
                                    parts_[C1][j], parts_[C2][j], parts_[C3][j]};
            try {
                const SecondOrder r = AnalyseParts(form_, parts);
                fo.push_back(r.fo);
                Q.push_back(r.Q);
                H.push_back(r.H);
            } catch (const ArithmeticFault&) {
                ++faulted;
            }
        }
    }
    size_ = 0;
    plain_ = true;
    return faulted;
}

}  // namespace velmora::analysis
