#include "commands/Commands.h"
#include "filter/CalcState.h"

namespace velmora {

void StartSession(MainView& view) {
    CalcState = TCalcState{};
    SetFilterMode(view, view.LpfSelected());
}

void SetFilterMode(MainView& view, bool lpf) {
    CalcState.IsLpf = lpf;
    view.ShowFilterForm(lpf);
    view.SetOutputEnabled(false);
}

void RadioButtonLpfClick(MainView& view) {
    SetFilterMode(view, view.LpfSelected());
    ClearResults(view);
}

void ClearResults(MainView& view) {
    for (const Field field : {Field::EditFor, Field::EditQr, Field::EditHr, Field::EditC1, Field::EditC2,
                              Field::EditC3, Field::EditR1, Field::EditR2, Field::EditR3}) {
        view.SetText(field, u"");
    }
}

void ButtonClrClick(MainView& view) {
    for (const Field field : {Field::EditFo, Field::EditQ, Field::EditH, Field::EditR1, Field::EditR2, Field::EditR3,
                              Field::EditFor, Field::EditQr, Field::EditHr, Field::EditC1, Field::EditC2,
                              Field::EditC3}) {
        view.SetText(field, u"");
    }
}

}  // namespace velmora
