#pragma once
// A painter on a paged device (a printer, the preview, a PDF writer) that places things in
// millimetres from the top left corner inside the page margins. Text is measured and laid out at
// one resolution whatever the device's, and the painter scales it onto the device: the preview,
// the printer and the PDF break their lines and pages at the same places.
#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>

// The report's typeface: Arial, or where it is missing a font with the same metrics.
QFont ReportFont(qreal points, bool bold);

class ReportCanvas {
 public:
  explicit ReportCanvas(QPagedPaintDevice& device);  // raises when the device cannot be painted

  QPainter& Painter() { return m_painter; }
  // Where text is measured and laid out; its units are those of Point().
  QPaintDevice& LayoutDevice() { return m_layoutDevice; }

  qreal Width() const;   // inside the margins, in millimetres
  qreal Height() const;  // likewise
  qreal DotsPerMmX() const { return m_dotsPerMmX; }
  qreal DotsPerMmY() const { return m_dotsPerMmY; }

  QPointF Point(qreal x, qreal y) const;  // millimetres to device units
  QRectF Rect(qreal x, qreal y, qreal width, qreal height) const;

  void Text(const QRectF& area, const QString& text, const QFont& font, int flags);
  void HorizontalRule(qreal y, qreal thickness);
  void NewPage();

 private:
  QPagedPaintDevice& m_device;
  QImage m_layoutDevice;
  QPainter m_painter;
  qreal m_dotsPerMmX;
  qreal m_dotsPerMmY;
};
