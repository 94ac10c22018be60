#include "widgets/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <functional>

namespace {
const std::array<QColor, 3> kGlyphColours = {QColor(46, 160, 67), QColor(218, 54, 51),
                                             QColor(150, 150, 150)};
const QColor kIconColour(19, 115, 169);

QPixmap canvas(int size, const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return pixmap;
}

void house(QPainter& p) {
  p.drawPolygon(QPolygonF({{16, 5}, {28, 16}, {24, 16}, {24, 27}, {8, 27}, {8, 16}, {4, 16}}));
}
void server(QPainter& p) {
  for (int y : {5, 13, 21}) p.drawRoundedRect(QRectF(7, y, 18, 6), 1.5, 1.5);
}
void update(QPainter& p) {
  p.drawArc(QRectF(7, 7, 18, 18), 30 * 16, 280 * 16);
  p.drawPolygon(QPolygonF({{25, 6}, {26, 14}, {19, 12}}));
}
void envelope(QPainter& p) {
  p.drawRect(QRectF(5, 9, 22, 15));
  p.drawPolyline(QPolygonF({{5, 9}, {16, 18}, {27, 9}}));
}
void cloud(QPainter& p) {
  QPainterPath path;
  path.addEllipse(QRectF(6, 13, 10, 10));
  path.addEllipse(QRectF(11, 8, 12, 12));
  path.addEllipse(QRectF(17, 13, 9, 10));
  p.drawPath(path.simplified());
}
void monitor(QPainter& p) {
  p.drawPolyline(QPolygonF({{4, 17}, {10, 17}, {13, 9}, {17, 24}, {20, 14}, {22, 17}, {28, 17}}));
}
void contacts(QPainter& p) {
  p.drawEllipse(QRectF(11, 5, 10, 10));
  p.drawArc(QRectF(7, 16, 18, 18), 0, 180 * 16);
}
void phone(QPainter& p) {
  p.drawRoundedRect(QRectF(10, 4, 12, 24), 2.5, 2.5);
  p.drawLine(QPointF(14, 24), QPointF(18, 24));
}
void bell(QPainter& p) {
  p.drawPolygon(QPolygonF({{16, 5}, {22, 10}, {23, 21}, {26, 24}, {6, 24}, {9, 21}, {10, 10}}));
  p.drawEllipse(QRectF(14, 24, 4, 4));
}
const std::array<void (*)(QPainter&), 9> kMenuShapes = {server,  update,   envelope, house, cloud,
                                                        monitor, contacts, phone,    bell};
}  // namespace

QPixmap statusGlyphPixmap(int glyph, int size) {
  return canvas(size, [&](QPainter& p) {
    QColor colour = kGlyphColours.at(std::size_t(glyph));
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QRectF(size * 0.3, size * 0.18, size * 0.4, size * 0.28));
  });
}

QPixmap menuIconPixmap(int icon) {
  return canvas(32, [&](QPainter& p) {
    p.setPen(QPen(kIconColour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    kMenuShapes.at(std::size_t(icon))(p);
  });
}

QPixmap productIconPixmap(int size) {
  return canvas(size, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kIconColour);
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(size * 2 / 5);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("R5"));
  });
}
