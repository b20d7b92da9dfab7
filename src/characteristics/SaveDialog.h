#pragma once

#include <QString>

class QWidget;

namespace velmora {

// Asks for the file to save in Qt's own save dialog (filters as it takes them), opening in
// `folder` with `name` suggested; returns the path with the suffix of the chosen filter added
// when none was typed, and moves `folder` to its folder; empty when the user cancelled.
// `filter` receives the filter chosen.
QString AskSaveFile(QWidget& parent, const QString& title, const QString& filters, QString& folder,
                    const QString& name, QString* filter = nullptr);

}  // namespace velmora
