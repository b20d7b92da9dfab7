#include "commands/DesignReading.h"

#include "commands/StrToIntSafe.h"
#include "commands/Warnings.h"
#include "notation/ParseEng.h"
#include "notation/Utf16.h"
#include "numeric/Real.h"

namespace velmora {

DesignTexts DesignTexts::Of(const MainView& view) {
    return {view.Text(Field::EditFo),   view.Text(Field::EditQ),      view.Text(Field::EditH),
            view.Text(Field::EditStdR), view.Text(Field::ComboBoxER), view.Text(Field::ComboBoxEC)};
}

DesignTexts DesignTexts::Of(const std::array<std::u16string, FieldCount>& fields) {
    const auto text = [&](Field field) { return fields[static_cast<std::size_t>(field)]; };
    return {text(Field::EditFo),   text(Field::EditQ),      text(Field::EditH),
            text(Field::EditStdR), text(Field::ComboBoxER), text(Field::ComboBoxEC)};
}

std::u16string* DesignTexts::Text(Field field) {
    switch (field) {
    case Field::EditFo:
        return &fo;
    case Field::EditQ:
        return &q;
    case Field::EditH:
        return &h;
    case Field::EditStdR:
        return &zref;
    case Field::ComboBoxER:
        return &er;
    case Field::ComboBoxEC:
        return &ec;
    default:
        return nullptr;
    }
}

DesignReading ReadDesignRequest(FilterForm form, const DesignTexts& texts) {
    DesignReading reading;
    DesignRequest& r = reading.request;
    r.form = form;
    r.fo = ParseEng(texts.fo);
    r.Q = ParseEng(texts.q);
    r.H = ParseEng(texts.h);
    if (IsNaN(r.H)) {
        r.H = 1;
        reading.unityGainAssumed = true;
    }
    r.zref = ParseEng(texts.zref);
    r.seriesR = StrToIntSafe(texts.er);
    r.seriesC = StrToIntSafe(texts.ec);
    if (IsNaN(r.fo)) {
        reading.warning = WarningNoFo;
    } else if (IsNaN(r.Q)) {
        reading.warning = WarningNoQ;
    } else if (r.fo <= 0 || r.Q <= 0) {
        reading.warning = WarningNotPositive;
    }
    return reading;
}

std::u16string_view WarningFor(DesignStop stop, FilterForm form) {
    switch (stop) {
    case DesignStop::Designed:
        break;
    case DesignStop::NoReference:
        return form == FilterForm::LowPass ? WarningNoReferenceLpf : WarningNoReferenceHpf;
    case DesignStop::SeriesOutOfRange:
        return WarningSeriesRange;
    }
    return {};
}

std::variant<DesignedParts, DesignRefusal> DesignFromTexts(FilterForm form, const DesignTexts& texts) {
    const DesignReading reading = ReadDesignRequest(form, texts);
    if (!reading.warning.empty()) return DesignRefusal{CommandOutcome::Warning, std::u16string(reading.warning)};
    try {
        TCalcState state;
        const DesignStop stop = DesignInto(state, reading.request);
        if (stop != DesignStop::Designed) {
            return DesignRefusal{CommandOutcome::Warning, std::u16string(WarningFor(stop, form))};
        }
        return DesignedParts{FinalParts(state),
                             {state.FoResult.value(), state.QResult.value(), state.HResult.value()}};
    } catch (const ArithmeticFault& fault) {
        return DesignRefusal{CommandOutcome::Fault, FromUtf8(fault.what())};
    }
}

}  // namespace velmora
