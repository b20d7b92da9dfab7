#pragma once

#include <QFont>
#include <QPainter>
#include <QSize>

class QPrinter;

namespace velmora {

// The printer a job goes to, with its canvas: the painter of the running job and the font the
// canvas draws with. The font belongs to the printer, not to one job: a job that changes it
// finds it again in the next one unless it puts the old one back.
class Printer {
public:
    // device: the printer the print dialog sets up; it must outlive this object.
    explicit Printer(QPrinter& device);

    QPrinter& Device() { return device_; }

    // Starts the job under the device's document name, and its first page; throws PrintFailure
    // when the platform cannot start it.
    void BeginDoc();
    // Ends the page and starts the next one; throws PrintFailure.
    void NewPage();
    // Ends the last page and the job, which then goes to the printer's queue; throws PrintFailure
    // when the job could not be finished or the print system did not take it.
    void EndDoc();

    // The painter of the running job: from BeginDoc to EndDoc.
    QPainter& Canvas() { return canvas_; }
    // The printable area of the running job, in printer pixels, as the device gave it at BeginDoc.
    QSize PageSize() const { return page_; }

    QFont Font() const { return font_; }
    void SetFont(const QFont& font);

private:
    QPrinter& device_;
    QPainter canvas_;
    QFont font_;
    QSize page_;
};

}  // namespace velmora
