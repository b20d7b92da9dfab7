#include "gui/FramePlacement.h"

#include <QTimerEvent>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace velmora {

namespace {

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Runs the rule once more as soon as the window manager has framed the window. Qt learns the
// frame some time around the first exposure, without an event of its own, so it is looked for
// a few times a second for a while; without a window manager it never comes.
class FramedWatcher : public QObject {
public:
    FramedWatcher(QWidget& window, FrameRule rule) : QObject(&window), window_(window), rule_(std::move(rule)) {
        startTimer(std::chrono::milliseconds(20));
    }

protected:
    void timerEvent(QTimerEvent* /*event*/) override {
        QWindow& handle = *window_.windowHandle();
        if (handle.isExposed() && !handle.frameMargins().isNull()) {
            const QRect frame = handle.frameGeometry();
            if (const QPoint target = rule_(frame.size()); target != frame.topLeft()) handle.setFramePosition(target);
            deleteLater();
        } else if (++polls_ == MaxPolls) {
            deleteLater();
        }
    }

private:
    static constexpr int MaxPolls = 250;  // 5 seconds
    QWidget& window_;
    FrameRule rule_;
    int polls_ = 0;
};

}  // namespace

void PlaceByFrame(QWidget& window, const QWidget* framedWindow, FrameRule rule) {
    window.winId();  // creates the native window
    // Where Qt does not know the window's frame yet (X11 before the window manager framed it),
    // it takes a position as the client area's; where it does, as the frame's.
    const QMargins known = FrameMargins(window);
    const QMargins frame = known.isNull() && framedWindow ? FrameMargins(*framedWindow) : known;
    const QPoint toClient(frame.left() - known.left(), frame.top() - known.top());
    window.move(rule(window.size().grownBy(frame)) + toClient);
    if (known.isNull()) new FramedWatcher(window, std::move(rule));
}

}  // namespace velmora
