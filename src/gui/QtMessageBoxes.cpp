#include "gui/QtMessageBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "gui/MessageDlgCenter.h"

namespace velmora {

void QtMessageBoxes::Warning(QWidget& owner, const QString& text) {
    MessageDlgCenter(text, QMessageBox::Warning, QMessageBox::Ok, 0, &owner);
}

void QtMessageBoxes::Error(QWidget& owner, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, &owner);
    box.exec();
}

}  // namespace velmora
