#include "commands/Commands.h"
#include "commands/FaultGuard.h"
#include "commands/Warnings.h"
#include "filter/CalcState.h"
#include "filter/CalcTransfer.h"
#include "notation/FormatEng.h"
#include "notation/ParseEng.h"

namespace velmora {

CommandOutcome ButtonTFClick(MainView& view) {
    return RunGuarded(view, [&] {
        TCalcState& S = CalcState;
        S.ResultValid = false;
        S.DesignMode = false;
        view.SetText(Field::EditFor, u"");
        view.SetText(Field::EditQr, u"");
        view.SetText(Field::EditHr, u"");
        // All six are read, the hidden one too; only the form's own five must be numbers.
        S.R1Raw = ParseEng(view.Text(Field::EditR1));
        S.R2Raw = ParseEng(view.Text(Field::EditR2));
        S.R3Raw = ParseEng(view.Text(Field::EditR3));
        S.C1Raw = ParseEng(view.Text(Field::EditC1));
        S.C2Raw = ParseEng(view.Text(Field::EditC2));
        S.C3Raw = ParseEng(view.Text(Field::EditC3));
        const bool missing = IsNaN(S.R1Raw) || IsNaN(S.R2Raw) || IsNaN(S.C1Raw) || IsNaN(S.C2Raw) ||
                             (S.IsLpf ? IsNaN(S.R3Raw) : IsNaN(S.C3Raw));
        if (missing) {
            view.ShowWarning(WarningNoComponents);
        } else {
            CalcTransfer(S, S.R1Raw, S.R2Raw, S.R3Raw, S.C1Raw, S.C2Raw, S.C3Raw);
            view.SetText(Field::EditFor, FormatEng(S.FoResult.value(), 8, 3));
            view.SetText(Field::EditQr, FormatEng(S.QResult.value(), 8, 3));
            view.SetText(Field::EditHr, FormatEng(S.HResult.value(), 8, 3));
            S.ResultValid = true;
        }
        view.SetOutputEnabled(S.ResultValid);
        return S.ResultValid ? CommandOutcome::Ok : CommandOutcome::Warning;
    });
}

}  // namespace velmora
