#pragma once
// A label with a status glyph before its caption; clickable (the Home page's service lines).
#include <QLabel>
#include <QWidget>

class GlyphLabel : public QWidget {
  Q_OBJECT
 public:
  GlyphLabel(const QString& caption, int glyphSize, QWidget* parent = nullptr);

  void setGlyph(int glyph);
  int glyph() const { return FGlyph; }
  void setCaption(const QString& caption);
  QString caption() const { return FText->text(); }
  void setCaptionColor(const QColor& colour);
  QColor captionColor() const;
  void setBold(bool bold);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* FPicture;
  QLabel* FText;
  int FGlyph = -1;
  int FGlyphSize;
};
