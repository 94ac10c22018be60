#include "diagnostics/ReportCanvas.h"

#include <stdexcept>

namespace {
constexpr qreal kMmPerInch = 25.4;
constexpr int kLayoutDpi = 1200;  // fine enough that no device's rounding shows

QImage NewLayoutDevice() {
  QImage device(1, 1, QImage::Format_Mono);
  const int dotsPerMetre = qRound(kLayoutDpi / kMmPerInch * 1000);
  device.setDotsPerMeterX(dotsPerMetre);
  device.setDotsPerMeterY(dotsPerMetre);
  return device;
}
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
      FLayoutDevice(NewLayoutDevice()),
      FDotsPerMmX(FLayoutDevice.logicalDpiX() / kMmPerInch),
      FDotsPerMmY(FLayoutDevice.logicalDpiY() / kMmPerInch) {
  if (!FPainter.begin(&device))
    throw std::runtime_error("The report cannot be printed on this device.");
  FPainter.scale(qreal(device.logicalDpiX()) / FLayoutDevice.logicalDpiX(),
                 qreal(device.logicalDpiY()) / FLayoutDevice.logicalDpiY());
}

qreal TReportCanvas::Width() const {
  return FDevice.width() * kMmPerInch / FDevice.logicalDpiX();
}

qreal TReportCanvas::Height() const {
  return FDevice.height() * kMmPerInch / FDevice.logicalDpiY();
}

QPointF TReportCanvas::Point(qreal x, qreal y) const {
  return {x * FDotsPerMmX, y * FDotsPerMmY};
}

QRectF TReportCanvas::Rect(qreal x, qreal y, qreal width, qreal height) const {
  return {Point(x, y), Point(x + width, y + height)};
}

// The painter sizes a font for its own device, under its scale: the point size is raised by the
// scale, so that the text keeps its size on the page.
void TReportCanvas::Text(const QRectF& area, const QString& text, const QFont& font, int flags) {
  QFont scaled(font);
  scaled.setPointSizeF(font.pointSizeF() * FLayoutDevice.logicalDpiY() / FDevice.logicalDpiY());
  FPainter.setFont(scaled);
  FPainter.drawText(area, flags, text);
}

void TReportCanvas::HorizontalRule(qreal y, qreal thickness) {
  FPainter.setPen(QPen(Qt::black, thickness * FDotsPerMmY));
  FPainter.drawLine(Point(0, y), Point(Width(), y));
}

void TReportCanvas::NewPage() {
  FDevice.newPage();
}
