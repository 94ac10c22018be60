#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include "widgets/Glyphs.h"

GlyphLabel::GlyphLabel(const QString& caption, int glyphSize, QWidget* parent)
    : QWidget(parent), FPicture(new QLabel(this)), FText(new QLabel(caption, this)),
      FGlyphSize(glyphSize) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  FPicture->setFixedSize(glyphSize, glyphSize);
  layout->addWidget(FPicture);
  layout->addWidget(FText, 1);
  setAccessibleName(caption);
}

void GlyphLabel::setGlyph(int glyph) {
  if (glyph == FGlyph) return;
  FGlyph = glyph;
  FPicture->setPixmap(StatusGlyphPixmap(glyph, FGlyphSize));
  // Screen readers say what the colour shows, in the Legend's words.
  static const char* const meanings[] = {"Started", "Stopped", "Not Installed"};
  FPicture->setAccessibleName(glyph >= 0 && glyph < 3 ? meanings[glyph] : "");
}

void GlyphLabel::setCaption(const QString& caption) {
  FText->setText(caption);
  setAccessibleName(caption);
}

void GlyphLabel::setCaptionColor(const QColor& colour) {
  QPalette palette = FText->palette();
  palette.setColor(QPalette::WindowText, colour);
  FText->setPalette(palette);
}

QColor GlyphLabel::captionColor() const { return FText->palette().color(QPalette::WindowText); }

void GlyphLabel::setBold(bool bold) {
  QFont font = FText->font();
  font.setBold(bold);
  FText->setFont(font);
}

void GlyphLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}
