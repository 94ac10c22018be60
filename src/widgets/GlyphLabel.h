#pragma once
// A label with a status glyph before its caption; clickable (the Home page's service lines).
#include <QLabel>
#include <QWidget>

class GlyphLabel : public QWidget {
  Q_OBJECT
 public:
  GlyphLabel(const QString& caption, int glyphSize, QWidget* parent = nullptr);

  void setGlyph(int glyph);
  int glyph() const { return m_glyph; }
  void setCaption(const QString& caption);
  QString caption() const { return m_text->text(); }
  void setCaptionColor(const QColor& colour);
  QColor captionColor() const;
  void setBold(bool bold);
  // Reached with Tab; Enter or Space clicks it, as a click does.
  void setActivatable();

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* m_picture;
  QLabel* m_text;
  int m_glyph = -1;
  int m_glyphSize;
};
