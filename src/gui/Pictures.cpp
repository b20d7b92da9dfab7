#include "gui/Pictures.h"

#include <QImage>
#include <cstring>

#include "gui/images/PictureData.h"

namespace velmora {

namespace picture = picture_data;

QPixmap CircuitPicture(FilterForm form) {
    const std::uint8_t* bits = form == FilterForm::LowPass ? picture::ImageLPF : picture::ImageHPF;
    QImage image(picture::CircuitWidth, picture::CircuitHeight, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), bits + y * picture::CircuitBytesPerLine, picture::CircuitBytesPerLine);
    }
    return QPixmap::fromImage(image);
}

QIcon ProgramIcon() {
    QImage image(picture::IconSize, picture::IconSize, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), picture::Icon + y * picture::IconSize, picture::IconSize * sizeof(QRgb));
    }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace velmora
