#pragma once

class QWidget;

namespace velmora {

// Shows a window of the main one and brings it to the front. At its first opening, and at a
// later one where it would cover `other` (a window open beside the main one, or nullptr), it is
// first placed by its outer frame beside the main window, inside the work area and clear of
// `other`, narrowed down to its minimum size hint if it must (PlaceWindowBesideClearOf);
// otherwise it opens where the user left it.
void OpenBeside(QWidget& window, QWidget& mainWindow, const QWidget* other, bool firstOpening);

}  // namespace velmora
