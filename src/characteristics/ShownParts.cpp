#include "characteristics/ShownParts.h"

#include <cmath>

#include "notation/ParseEng.h"

namespace velmora {

std::optional<ShownParts> ReadParts(const ResultFields& result) {
    const auto read = [&](Field field) { return ParseEng(result.texts[static_cast<std::size_t>(field)]); };
    ShownParts shown{result.form, {}};
    for (const Part part : FormParts(result.form)) {
        const double value = read(FieldOf(part));
        if (!(std::isfinite(value) && value > 0)) return std::nullopt;
        ValueOf(shown.parts, part) = value;
    }
    return shown;  // the unused part stays 0: it never enters a formula
}

QString PartLabel(Part part) {
    const std::string_view name = PartName(part);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

}  // namespace velmora
