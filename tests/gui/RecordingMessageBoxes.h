#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "gui/MessageBoxes.h"

namespace velmora::testing_support {

// Records the boxes the window would show instead of opening modal dialogs.
class RecordingMessageBoxes : public MessageBoxes {
public:
    void Warning(QWidget& owner, const QString& text) override {
        warnings << text;
        owners << &owner;
    }
    void Error(QWidget& owner, const QString& text) override {
        errors << text;
        owners << &owner;
    }

    QStringList warnings;
    QStringList errors;
    QList<QWidget*> owners;  // the owner of every box, in order
};

}  // namespace velmora::testing_support
