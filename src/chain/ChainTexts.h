#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "analysis/cascade/CascadeDesign.h"
#include "analysis/cascade/CascadeRequest.h"

namespace velmora {

// The window's words for the engine's choices, each list in the order of its enum, so that a
// list's row is the enum's value: the inputs, the summary and the design report all read them.
inline constexpr std::array<const char16_t*, 4> TypeNames = {u"バターワース", u"ベッセル", u"チェビシェフ",
                                                             u"リンクウィッツ・ライリー"};
inline constexpr std::array<const char16_t*, 3> BesselNormNames = {u"振幅", u"群遅延", u"位相"};
// What each normalisation makes of fc, for the list's tool tips.
inline constexpr std::array<const char16_t*, 3> BesselNormMeanings = {
    u"fc で −3.01 dB", u"直流での群遅延が 1/(2π·fc)", u"高域の漸近線がバターワースと同じ"};
inline constexpr std::array<const char16_t*, 2> ChebyshevCutoffNames = {u"リップル端", u"−3 dB"};
inline constexpr std::array<const char16_t*, 3> GainSplitNames = {u"均等", u"初段に", u"最小 Q の段に"};
inline constexpr std::array<const char16_t*, 2> StageOrderNames = {u"Q の昇順", u"Q の降順"};

template <std::size_t N, class Enum>
QString NameOf(const std::array<const char16_t*, N>& names, Enum value) {
    return QString::fromUtf16(names[static_cast<std::size_t>(value)]);
}

// "1 次" or "2 次 MFB": a stage's kind as the table and the schematic name it.
QString StageKindText(cascade::SectionKind kind);

// One line naming the designed response: "5 次 バターワース LPF　fc = 1.000k Hz".
QString ResponseTitle(const cascade::CascadeDesign& design);

// The request in words, one "name: value" line each, for the design report.
struct ChainOutcome;
QStringList RequestLines(const ChainOutcome& outcome);

// Why the request could not be built (the refused design's problem), in Japanese, for the
// input the problem names.
QString ProblemText(const cascade::CascadeDesign& refused, const cascade::CascadeRequest& request);

// A stage's warning (Q over cascade::WarnStageQ) in Japanese.
QString WarningText(const cascade::StageWarning& warning, FilterForm form);

}  // namespace velmora
