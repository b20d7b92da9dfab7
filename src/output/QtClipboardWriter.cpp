#include "output/QtClipboardWriter.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora {

void QtClipboardWriter::SetText(std::u16string_view text) {
    // setText hands the clipboard a new mime object holding only this text, so every format
    // the previous owner offered is gone.
    QGuiApplication::clipboard()->setText(QStringView(text).toString(), QClipboard::Clipboard);
}

}  // namespace velmora
