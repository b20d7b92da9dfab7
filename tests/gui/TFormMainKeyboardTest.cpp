// Keyboard in the main window: Enter and Down go to the next tab stop, Up to the previous one,
// in both circuit forms; Enter in a series list does nothing; only the selected radio button
// is a tab stop.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "StartedProgram.h"

using velmora::testing_support::StartedProgram;

class TFormMainKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void init() { program = std::make_unique<StartedProgram>(); }
    void cleanup() { program.reset(); }

    void keyMovesTheFocus_data();
    void keyMovesTheFocus();
    void enterAfterClickingAResultField();
    void otherKeysTypeAsUsual();
    void tabVisitsEveryTabStop_data();
    void tabVisitsEveryTabStop();
    void enterInAListChangesNothing_data();
    void enterInAListChangesNothing();
    void arrowsStepThroughAList();

private:
    void SelectHighPass() const { program->Click("RadioButtonHPF"); }

    std::unique_ptr<StartedProgram> program;
};

void TFormMainKeyboardTest::keyMovesTheFocus_data() {
    QTest::addColumn<bool>("lowPass");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("to");
    QTestEventList enter;
    enter.addKeyClick(Qt::Key_Return);
    QTestEventList keypadEnter;
    keypadEnter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
    QTestEventList down;
    down.addKeyClick(Qt::Key_Down);
    QTestEventList up;
    up.addKeyClick(Qt::Key_Up);
    QTestEventList shiftEnter;
    shiftEnter.addKeyClick(Qt::Key_Return, Qt::ShiftModifier);
    QTestEventList ctrlDown;
    ctrlDown.addKeyClick(Qt::Key_Down, Qt::ControlModifier);
    QTestEventList thereAndBack;
    thereAndBack.addKeyClick(Qt::Key_Down);
    thereAndBack.addKeyClick(Qt::Key_Up);

    QTest::newRow("LPF: Enter in EditH goes to EditR1") << true << "EditH" << enter << "EditR1";
    QTest::newRow("LPF: Enter in EditR3 passes the result fields") << true << "EditR3" << enter << "EditC1";
    QTest::newRow("LPF: Enter in EditC2 passes the hidden EditC3") << true << "EditC2" << enter << "ComboBoxER";
    QTest::newRow("LPF: Enter in EditStdR goes to ButtonClr") << true << "EditStdR" << enter << "ButtonClr";
    QTest::newRow("LPF: Up in EditFo wraps to ButtonExit") << true << "EditFo" << up << "ButtonExit";
    QTest::newRow("LPF: Up in EditC1 passes the result fields") << true << "EditC1" << up << "EditR3";
    QTest::newRow("LPF: Down in EditFo goes to EditQ") << true << "EditFo" << down << "EditQ";
    QTest::newRow("LPF: keypad Enter acts as Enter") << true << "EditQ" << keypadEnter << "EditH";
    QTest::newRow("LPF: Shift+Enter acts as Enter") << true << "EditQ" << shiftEnter << "EditH";
    QTest::newRow("LPF: Ctrl+Down acts as Down") << true << "EditQ" << ctrlDown << "EditH";
    QTest::newRow("LPF: there and back again") << true << "EditR2" << thereAndBack << "EditR2";
    QTest::newRow("HPF: Enter in EditR2 passes the hidden EditR3") << false << "EditR2" << enter << "EditC1";
    QTest::newRow("HPF: Enter in EditC3 goes to ComboBoxER") << false << "EditC3" << enter << "ComboBoxER";
    QTest::newRow("HPF: Up in EditC1 goes to EditR2") << false << "EditC1" << up << "EditR2";
}

// The key moves the focus and does nothing else: the field's text stays as it was.
void TFormMainKeyboardTest::keyMovesTheFocus() {
    QFETCH(bool, lowPass);
    QFETCH(QString, from);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, to);
    if (!lowPass) SelectHighPass();
    auto* field = program->Find<QLineEdit>(qPrintable(from));
    field->setText("4.7k");
    field->setFocus();
    QCOMPARE(program->FocusName(), from);
    keys.simulate(QApplication::focusWidget());
    QCOMPARE(program->FocusName(), to);
    QCOMPARE(field->text(), QStringLiteral("4.7k"));
}

// A result field takes the focus when clicked although it is no tab stop; Enter then goes on
// to the next tab stop after it.
void TFormMainKeyboardTest::enterAfterClickingAResultField() {
    program->Click("EditFor");
    QCOMPARE(program->FocusName(), QStringLiteral("EditFor"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(program->FocusName(), QStringLiteral("EditC1"));
}

void TFormMainKeyboardTest::otherKeysTypeAsUsual() {
    auto* field = program->Find<QLineEdit>("EditFo");
    field->setFocus();
    QTest::keyClicks(field, "0");
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("10"));
    QCOMPARE(program->FocusName(), QStringLiteral("EditFo"));
}

void TFormMainKeyboardTest::tabVisitsEveryTabStop_data() {
    QTest::addColumn<bool>("lowPass");
    QTest::addColumn<bool>("afterDesign");
    QTest::addColumn<QStringList>("stops");
    const QStringList upper = {"EditFo", "EditQ", "EditH", "EditR1", "EditR2"};
    const QStringList lists = {"ComboBoxER", "ComboBoxEC", "EditStdR", "ButtonClr"};
    QTest::newRow("LPF at start") << true << false
                                  << upper + QStringList{"EditR3", "EditC1", "EditC2"} + lists +
                                         QStringList{"RadioButtonLpf", "ButtonCalc", "ButtonTF", "ButtonExit"};
    QTest::newRow("HPF at start") << false << false
                                  << upper + QStringList{"EditC1", "EditC2", "EditC3"} + lists +
                                         QStringList{"RadioButtonHPF", "ButtonCalc", "ButtonTF", "ButtonExit"};
    QTest::newRow("LPF with Print and Copy enabled")
        << true << true
        << upper + QStringList{"EditR3", "EditC1", "EditC2"} + lists +
               QStringList{"RadioButtonLpf", "ButtonCalc", "ButtonTF", "ButtonPrint", "ButtonCopy", "ButtonExit"};
}

// Tab walks the same chain that Enter, Down and Up use, once round and back to the start.
void TFormMainKeyboardTest::tabVisitsEveryTabStop() {
    QFETCH(bool, lowPass);
    QFETCH(bool, afterDesign);
    QFETCH(QStringList, stops);
    if (!lowPass) SelectHighPass();
    if (afterDesign) program->Click("ButtonCalc");
    program->Find("EditFo")->setFocus();
    QStringList visited;
    do {
        visited << program->FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } while (program->FocusName() != "EditFo" && visited.size() <= stops.size());
    QCOMPARE(visited, stops);
}

void TFormMainKeyboardTest::enterInAListChangesNothing_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");  // empty: the initial text
    QTest::addColumn<int>("key");
    QTest::newRow("ComboBoxER as it starts") << "ComboBoxER" << "" << int(Qt::Key_Return);
    QTest::newRow("ComboBoxEC as it starts") << "ComboBoxEC" << "" << int(Qt::Key_Return);
    QTest::newRow("a number not in the list") << "ComboBoxER" << "25" << int(Qt::Key_Return);
    // Qt would select the matching item, moving the list's position for Up and Down.
    QTest::newRow("another item's text") << "ComboBoxER" << "48" << int(Qt::Key_Return);
    QTest::newRow("a text not in the list") << "ComboBoxEC" << "abc" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << "ComboBoxEC" << "10" << int(Qt::Key_Enter);
}

// Enter in a list moves no focus, changes no text and adds no item.
void TFormMainKeyboardTest::enterInAListChangesNothing() {
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(int, key);
    auto* box = program->Find<QComboBox>(qPrintable(list));
    if (!typed.isEmpty()) program->Type(qPrintable(list), typed);
    box->setFocus();
    const QString before = box->currentText();
    const int index = box->currentIndex();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(program->FocusName(), list);
    QCOMPARE(box->currentText(), before);
    QCOMPARE(box->currentIndex(), index);
    QCOMPARE(box->count(), 8);
}

void TFormMainKeyboardTest::arrowsStepThroughAList() {
    auto* box = program->Find<QComboBox>("ComboBoxER");
    box->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(box->currentText(), QStringLiteral("48"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(box->currentText(), QStringLiteral("12"));
    QCOMPARE(program->FocusName(), QStringLiteral("ComboBoxER"));
}

QTEST_MAIN(TFormMainKeyboardTest)
#include "TFormMainKeyboardTest.moc"
