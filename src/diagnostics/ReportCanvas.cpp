#include "diagnostics/ReportCanvas.h"

#include <stdexcept>

namespace {
constexpr qreal kMmPerInch = 25.4;
constexpr int kLayoutDpi = 1200;  // fine enough that no device's rounding shows

QImage newLayoutDevice() {
  QImage device(1, 1, QImage::Format_Mono);
  const int dotsPerMetre = qRound(kLayoutDpi / kMmPerInch * 1000);
  device.setDotsPerMeterX(dotsPerMetre);
  device.setDotsPerMeterY(dotsPerMetre);
  return device;
}
}  // namespace

QFont reportFont(qreal points, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

ReportCanvas::ReportCanvas(QPagedPaintDevice& device)
    : m_device(device),
      m_layoutDevice(newLayoutDevice()),
      m_dotsPerMmX(m_layoutDevice.logicalDpiX() / kMmPerInch),
      m_dotsPerMmY(m_layoutDevice.logicalDpiY() / kMmPerInch) {
  if (!m_painter.begin(&device))
    throw std::runtime_error("The report cannot be printed on this device.");
  m_painter.scale(qreal(device.logicalDpiX()) / m_layoutDevice.logicalDpiX(),
                  qreal(device.logicalDpiY()) / m_layoutDevice.logicalDpiY());
}

qreal ReportCanvas::width() const {
  return m_device.width() * kMmPerInch / m_device.logicalDpiX();
}

qreal ReportCanvas::height() const {
  return m_device.height() * kMmPerInch / m_device.logicalDpiY();
}

QPointF ReportCanvas::point(qreal x, qreal y) const {
  return {x * m_dotsPerMmX, y * m_dotsPerMmY};
}

QRectF ReportCanvas::rect(qreal x, qreal y, qreal width, qreal height) const {
  return {point(x, y), point(x + width, y + height)};
}

// The painter sizes a font for its own device, under its scale: the point size is raised by the
// scale, so that the text keeps its size on the page.
void ReportCanvas::text(const QRectF& area, const QString& text, const QFont& font, int flags) {
  QFont scaled(font);
  scaled.setPointSizeF(font.pointSizeF() * m_layoutDevice.logicalDpiY() / m_device.logicalDpiY());
  m_painter.setFont(scaled);
  m_painter.drawText(area, flags, text);
}

void ReportCanvas::horizontalRule(qreal y, qreal thickness) {
  m_painter.setPen(QPen(Qt::black, thickness * m_dotsPerMmY));
  m_painter.drawLine(point(0, y), point(width(), y));
}

void ReportCanvas::newPage() {
  m_device.newPage();
}
