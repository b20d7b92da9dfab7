#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TFormHelp;
}

namespace velmora {

// The help window: the usage text in an editable, wrapping text area (Memo1) that fills it.
// Created hidden at start-up; its close button only hides it, so the text (with the user's
// edits), position and size last until the program ends.
class TFormHelp : public QWidget {
    Q_OBJECT
public:
    explicit TFormHelp(QWidget* parent = nullptr);
    ~TFormHelp() override;

    // Shows the window beside mainWindow, not modal, or brings it to the front when it is
    // already shown. The first time it is centred on mainWindow, kept right of and below the
    // work area's top-left corner; later it comes back where the user left it.
    void ShowOver(const QWidget& mainWindow);

private:
    std::unique_ptr<Ui::TFormHelp> ui;
    bool placed_ = false;
};

// The one help window of the program, set at start-up.
extern TFormHelp* FormHelp;

}  // namespace velmora
