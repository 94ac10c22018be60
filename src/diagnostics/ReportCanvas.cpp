#include "diagnostics/ReportCanvas.h"

#include <stdexcept>

namespace {
constexpr qreal kMmPerInch = 25.4;
}  // namespace

QFont ReportFont(qreal points, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

TReportCanvas::TReportCanvas(QPagedPaintDevice& device)
    : FDevice(device),
      FDotsPerMmX(device.logicalDpiX() / kMmPerInch),
      FDotsPerMmY(device.logicalDpiY() / kMmPerInch) {
  if (!FPainter.begin(&device))
    throw std::runtime_error("The report cannot be printed on this device.");
}

qreal TReportCanvas::Width() const {
  return FDevice.width() / FDotsPerMmX;
}

qreal TReportCanvas::Height() const {
  return FDevice.height() / FDotsPerMmY;
}

QPointF TReportCanvas::Point(qreal x, qreal y) const {
  return {x * FDotsPerMmX, y * FDotsPerMmY};
}

QRectF TReportCanvas::Rect(qreal x, qreal y, qreal width, qreal height) const {
  return {Point(x, y), Point(x + width, y + height)};
}

void TReportCanvas::Text(const QRectF& area, const QString& text, const QFont& font, int flags) {
  FPainter.setFont(font);
  FPainter.drawText(area, flags, text);
}

void TReportCanvas::HorizontalRule(qreal y, qreal thickness) {
  FPainter.setPen(QPen(Qt::black, thickness * FDotsPerMmY));
  FPainter.drawLine(Point(0, y), Point(Width(), y));
}

void TReportCanvas::NewPage() {
  FDevice.newPage();
}
