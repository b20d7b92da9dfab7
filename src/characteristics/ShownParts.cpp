#include "characteristics/ShownParts.h"

#include <cmath>

#include "notation/ParseEng.h"

namespace velmora {

std::optional<ShownParts> ReadParts(const ResultFields& result) {
    const auto read = [&](Field field) { return ParseEng(result.texts[static_cast<std::size_t>(field)]); };
    ShownParts shown{result.lpf ? FilterForm::LowPass : FilterForm::HighPass,
                     {read(Field::EditR1), read(Field::EditR2), read(Field::EditR3), read(Field::EditC1),
                      read(Field::EditC2), read(Field::EditC3)}};
    FilterParts& p = shown.parts;
    if (result.lpf) {
        p.C3 = 0;  // never enters a formula
    } else {
        p.R3 = 0;
    }
    const double used[] = {p.R1, p.R2, result.lpf ? p.R3 : p.C3, p.C1, p.C2};
    for (const double value : used) {
        if (!(std::isfinite(value) && value > 0)) return std::nullopt;
    }
    return shown;
}

QString PartLabel(analysis::Part part) {
    const std::string_view name = analysis::PartName(part);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

}  // namespace velmora
