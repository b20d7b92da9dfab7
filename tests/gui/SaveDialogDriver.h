#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace velmora::testing_support {

// Clicks an export button and answers its save dialog with `path` (empty: Cancel), typed into
// the file name field as a user would (selectFile leaves that field alone once it has the
// focus, which the dialog gets at a moment of its own), checked to be what the dialog will
// return; `filter` (when not empty) is chosen first, `beforeAccept` runs just before the dialog
// is accepted. A question the dialog asks (such as whether to replace a file) is answered No
// and the dialog cancelled; that, or another name in the dialog, fails the test.
inline void SaveThrough(QWidget* button, const QString& path, const QString& filter = QString(),
                        const std::function<void()>& beforeAccept = {}) {
    bool answered = false;
    QString trouble;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            trouble = box->text();
            box->reject();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return;
        if (path.isEmpty() || !trouble.isEmpty()) {
            answered = true;
            dialog->reject();
            return;
        }
        if (answered) return;
        if (!filter.isEmpty()) dialog->selectNameFilter(filter);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        answered = true;
        if (dialog->selectedFiles() != QStringList{path}) {
            trouble = QStringLiteral("the dialog would return ") + dialog->selectedFiles().join(u' ');
            dialog->reject();
            return;
        }
        if (beforeAccept) beforeAccept();
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, protected there
    });
    poll.start(10);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

}  // namespace velmora::testing_support
