#include "commands/Commands.h"
#include "commands/FaultGuard.h"
#include "commands/Warnings.h"
#include "filter/CalcState.h"
#include "filter/DesignFilter.h"
#include "notation/FormatEng.h"
#include "notation/ParseEng.h"

namespace velmora {

namespace {

std::u16string Shown(Real value) { return FormatEng(value.value(), 8, 3); }

// The design of either form: the reference impedance gives the first starting value, which
// must be a number (else `noReference` is shown); the form's own starting values follow, then
// the series and the design itself.
void DesignForm(MainView& view, std::u16string_view noReference, void (*setStartingValues)(TCalcState&)) {
    ClearResults(view);
    SetFirstStartingValue(CalcState, ParseEng(view.Text(Field::EditStdR)));
    if (IsNaN(CalcState.R1Raw)) {
        view.ShowWarning(noReference);
        return;
    }
    setStartingValues(CalcState);
    ReadSeries(view);
    TCalcState& S = CalcState;
    if (!SeriesInRange(S.SeriesR) || !SeriesInRange(S.SeriesC)) {
        view.ShowWarning(WarningSeriesRange);
        return;
    }
    S.ResultValid = true;
    DesignFilter(S, S.Fo, S.Q, S.H, S.SeriesR, S.SeriesC, S.IsLpf);
    ShowResults(view);
}

}  // namespace

CommandOutcome ButtonCalcClick(MainView& view) {
    return RunGuarded(view, [&] {
        TCalcState& S = CalcState;
        S.ResultValid = false;
        S.DesignMode = true;
        S.Fo = ParseEng(view.Text(Field::EditFo));
        S.Q = ParseEng(view.Text(Field::EditQ));
        S.H = ParseEng(view.Text(Field::EditH));
        if (IsNaN(S.H)) {  // an unreadable gain means unity gain, silently
            view.SetText(Field::EditH, u"1.0");
            S.H = 1;
        }
        std::u16string_view warning;
        if (IsNaN(S.Fo)) {
            warning = WarningNoFo;
        } else if (IsNaN(S.Q)) {
            warning = WarningNoQ;
        } else if (S.Fo <= 0 || S.Q <= 0) {
            warning = WarningNotPositive;
        }
        if (!warning.empty()) {
            view.ShowWarning(warning);
        } else {
            S.IsLpf = view.LpfSelected();
            if (S.IsLpf) {
                DesignLpf(view);
            } else {
                DesignHpf(view);
            }
        }
        view.SetOutputEnabled(S.ResultValid);
        return S.ResultValid ? CommandOutcome::Ok : CommandOutcome::Warning;
    });
}

void DesignLpf(MainView& view) { DesignForm(view, WarningNoReferenceLpf, SetLpfStartingValues); }

void DesignHpf(MainView& view) { DesignForm(view, WarningNoReferenceHpf, SetHpfStartingValues); }

void ReadSeries(const MainView& view) {
    CalcState.SeriesC = StrToIntSafe(view.Text(Field::ComboBoxEC));
    CalcState.SeriesR = StrToIntSafe(view.Text(Field::ComboBoxER));
}

void ShowResults(MainView& view) {
    const TCalcState& S = CalcState;
    view.SetText(Field::EditFor, Shown(S.FoResult));
    view.SetText(Field::EditQr, Shown(S.QResult));
    view.SetText(Field::EditHr, Shown(S.HResult));
    if (S.IsLpf) {
        view.SetText(Field::EditC1, Shown(S.C1));
        view.SetText(Field::EditC2, Shown(S.C2));
        view.SetText(Field::EditR1, Shown(S.R1));
        view.SetText(Field::EditR2, Shown(S.R2));
        view.SetText(Field::EditR3, Shown(S.R3));
    } else {
        view.SetText(Field::EditR1, Shown(S.R1));
        view.SetText(Field::EditR2, Shown(S.R2));
        view.SetText(Field::EditC1, Shown(S.C1));
        view.SetText(Field::EditC2, Shown(S.C2));
        view.SetText(Field::EditC3, Shown(S.C3));
    }
}

}  // namespace velmora
