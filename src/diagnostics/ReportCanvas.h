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
QFont reportFont(qreal points, bool bold);

class ReportCanvas {
 public:
  explicit ReportCanvas(QPagedPaintDevice& device);  // raises when the device cannot be painted

  QPainter& painter() { return m_painter; }
  // Where text is measured and laid out; its units are those of point().
  QPaintDevice& layoutDevice() { return m_layoutDevice; }

  qreal width() const;   // inside the margins, in millimetres
  qreal height() const;  // likewise
  qreal dotsPerMmX() const { return m_dotsPerMmX; }
  qreal dotsPerMmY() const { return m_dotsPerMmY; }

  QPointF point(qreal x, qreal y) const;  // millimetres to device units
  QRectF rect(qreal x, qreal y, qreal width, qreal height) const;

  void text(const QRectF& area, const QString& text, const QFont& font, int flags);
  void horizontalRule(qreal y, qreal thickness);
  void newPage();

 private:
  QPagedPaintDevice& m_device;
  QImage m_layoutDevice;
  QPainter m_painter;
  qreal m_dotsPerMmX;
  qreal m_dotsPerMmY;
};
