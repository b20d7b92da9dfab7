#pragma once

#include <QString>
#include <optional>

#include "filter/FormParts.h"
#include "plugin/CharacteristicsWindow.h"

namespace velmora {

// The form and the five parts of a result, as numbers the analysis can take.
struct ShownParts {
    FilterForm form;
    FilterParts parts;
};

// The parts in the result's component fields; none when one the form uses is not a positive,
// finite number (an analysis may have succeeded on such parts, the response cannot be drawn).
std::optional<ShownParts> ReadParts(const ResultFields& result);

// A part's name (R1 … C3) for headers.
QString PartLabel(Part part);

// The start of a file name for what the window saves of these parts: the form, fo and Q as
// the window shows them ("LPF_997.007Hz_Q0.987215"); the form alone when they cannot be had.
QString FileStem(const ShownParts& shown);

}  // namespace velmora
