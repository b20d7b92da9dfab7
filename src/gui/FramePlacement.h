#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

namespace velmora {

// Where a top-level window goes: the outer (frame) top-left for its outer size, frame included.
using FrameRule = std::function<QPoint(QSize outer)>;

// Places a top-level window that is not yet mapped (before its first show, or from its first
// showEvent) by its outer frame. Its own frame is unknown until the window manager has framed it,
// so the frame that the same manager gave framedWindow stands in for it (none: no frame). Once
// the window manager has framed the window, the rule runs again with the window's own frame, and
// the window moves if the result differs. Where Qt knows the frame at once (offscreen), the first
// placement is final.
void PlaceByFrame(QWidget& window, const QWidget* framedWindow, FrameRule rule);

}  // namespace velmora
