/*
 * Paints the program's icon with QPainter at seven sizes from 16 to 256 pixels and gathers the
 * pixmaps into one QIcon.
 */
#include "shell/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace bw::app {
namespace {

// Drawn on a 64 x 64 grid, as in brackwell.svg.
QPixmap drawIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is on the 64 grid: at size 16 the scale is 0.25, so the 56-wide green
    // becomes 14 pixels.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    // Shapes are painted in order, so the hole, pin, flag and ball each sit over the green.
    p.drawEllipse(QRectF(4, 36, 56, 22)); // the green
    p.setBrush(QColor(0x1b, 0x1b, 0x1b));
    p.drawEllipse(QRectF(28, 45, 8, 4)); // the hole
    p.setBrush(QColor(0xf5, 0xf5, 0xf5));
    p.drawRect(QRectF(31, 6, 2.5, 42)); // the pin
    QPainterPath flag;
    flag.moveTo(33.5, 6);
    flag.lineTo(54, 13);
    flag.lineTo(33.5, 20);
    flag.closeSubpath();
    p.setBrush(QColor(0xd3, 0x2f, 0x2f));
    p.drawPath(flag);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(14, 42, 6, 6)); // the ball
    return pm;
}

} // namespace

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace bw::app
