#pragma once

#include "output/ClipboardWriter.h"

namespace velmora {

// The application's system clipboard (QClipboard).
class QtClipboardWriter : public ClipboardWriter {
public:
    void SetText(std::u16string_view text) override;
};

}  // namespace velmora
