#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>

namespace velmora::testing_support {

// A paged device that draws nothing: it records every text item a painter draws on it, with
// its baseline point in device pixels and the page it went to.
class RecordingPaintDevice : public QPaintDevice {
public:
    struct DrawnText {
        QString text;
        QPoint baseline;
        int page = 0;
        friend bool operator==(const DrawnText&, const DrawnText&) = default;
    };

    RecordingPaintDevice(QSize size, int dpi);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    // Ends the page; the next text goes to the next one.
    void NewPage() { ++page_; }
    int Page() const { return page_; }
    const QList<DrawnText>& Drawn() const { return drawn_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;

    QSize size_;
    int dpi_;
    int page_ = 0;
    QList<DrawnText> drawn_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace velmora::testing_support
