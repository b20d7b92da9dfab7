#pragma once

#include <string_view>

namespace velmora {

// The system clipboard as the Copy command uses it. The program writes the real one
// (QtClipboardWriter); tests record.
class ClipboardWriter {
public:
    virtual ~ClipboardWriter() = default;

    // The clipboard's whole content, in every format, becomes this one plain text.
    virtual void SetText(std::u16string_view text) = 0;
};

}  // namespace velmora
