#include "gui/MessageDlgCenter.h"

#include <QCoreApplication>

#include "gui/ScreenGeometry.h"
#include "gui/TFormMain.h"
#include "gui/WindowPlacement.h"

namespace velmora {

namespace {

QString TitleOf(QMessageBox::Icon kind) {
    switch (kind) {
    case QMessageBox::Warning:
        return QStringLiteral("Warning");
    case QMessageBox::Critical:
        return QStringLiteral("Error");
    case QMessageBox::Information:
        return QStringLiteral("Information");
    case QMessageBox::Question:
        return QStringLiteral("Confirm");
    case QMessageBox::NoIcon:
        break;
    }
    return QCoreApplication::applicationName();
}

}  // namespace

std::unique_ptr<PositionedMessageBox> CreateMessageDialog(const QString& text, QMessageBox::Icon kind,
                                                          QMessageBox::StandardButtons buttons,
                                                          QWidget* parent) {
    return std::make_unique<PositionedMessageBox>(kind, TitleOf(kind), text, buttons, parent);
}

int MessageDlgCenter(const QString& text, QMessageBox::Icon kind, QMessageBox::StandardButtons buttons,
                     int /*helpContext*/, QWidget* owner) {
    if (!owner) owner = FormMain;
    const std::unique_ptr<PositionedMessageBox> dialog = CreateMessageDialog(text, kind, buttons, owner);
    if (owner) {
        const ScreenRect own = GetWindowRect(*owner);
        dialog->SetPlacement([&box = *dialog, &window = *owner, own] {
            const QSize outer = OuterSize(box, window);
            return PlaceDialogCentred(own, outer.width(), outer.height(), GetWorkArea(window));
        });
    }
    return dialog->exec();
}

}  // namespace velmora
