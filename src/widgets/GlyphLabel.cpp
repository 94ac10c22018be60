#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "widgets/Glyphs.h"

GlyphLabel::GlyphLabel(const QString& caption, int glyphSize, QWidget* parent)
    : QWidget(parent),
      m_picture(new QLabel(this)),
      m_text(new QLabel(caption, this)),
      m_glyphSize(glyphSize) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  m_picture->setFixedSize(glyphSize, glyphSize);
  layout->addWidget(m_picture);
  layout->addWidget(m_text, 1);
  setAccessibleName(caption);
}

void GlyphLabel::setGlyph(int glyph) {
  if (glyph == m_glyph) return;
  m_glyph = glyph;
  m_picture->setPixmap(statusGlyphPixmap(glyph, m_glyphSize));
  // Screen readers say what the colour shows, in the Legend's words.
  static const char* const meanings[] = {"Started", "Stopped", "Not Installed"};
  m_picture->setAccessibleName(glyph >= 0 && glyph < 3 ? meanings[glyph] : "");
}

void GlyphLabel::setCaption(const QString& caption) {
  m_text->setText(caption);
  setAccessibleName(caption);
}

void GlyphLabel::setCaptionColor(const QColor& colour) {
  QPalette palette = m_text->palette();
  palette.setColor(QPalette::WindowText, colour);
  m_text->setPalette(palette);
}

QColor GlyphLabel::captionColor() const {
  return m_text->palette().color(QPalette::WindowText);
}

void GlyphLabel::setBold(bool bold) {
  QFont font = m_text->font();
  font.setBold(bold);
  m_text->setFont(font);
}

void GlyphLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  QWidget::mouseReleaseEvent(event);
}

void GlyphLabel::setActivatable() {
  setFocusPolicy(Qt::StrongFocus);
}

void GlyphLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (focusPolicy() != Qt::NoFocus &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Where the keyboard is: the style's focus frame around the caption.
void GlyphLabel::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = m_text->geometry().adjusted(-2, 0, 2, 0);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
