#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace velmora::testing_support {

// What a modal message box looked like while it was open.
struct SeenDialog {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QRect frame;
    QWidget* parent = nullptr;
    QStringList buttons;  // the texts of its buttons
};

// Runs `open`, which shows a modal message box; once the box is up, notes what it shows and
// closes it with `close`.
inline SeenDialog WhileOpen(const std::function<void()>& open, const std::function<void(QMessageBox&)>& close) {
    SeenDialog seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = {box->windowTitle(), box->text(), box->icon(), box->frameGeometry(), box->parentWidget(), {}};
        for (const QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        close(*box);
    });
    open();
    return seen;
}

inline void PressEnter(QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }

}  // namespace velmora::testing_support
