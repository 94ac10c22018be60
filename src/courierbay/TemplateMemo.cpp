#include "courierbay/TemplateMemo.h"

#include <QKeyEvent>
#include <QMimeData>

namespace {

constexpr int kLineBreakLength = 2;
constexpr char16_t kParagraphSeparator = 0x2029;  // a line break inside QTextCursor::selectedText

// The longest start of text that fits into room characters.
QString FittingPart(const QString& text, int room) {
  qsizetype end = 0;
  for (int used = 0; end < text.size(); ++end) {
    used += text[end] == u'\n' ? kLineBreakLength : 1;
    if (used > room) break;
  }
  return text.left(end);
}

}  // namespace

TTemplateMemo::TTemplateMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // The selection stays visible while the focus is elsewhere (on the Insert button, say).
  QPalette colours = palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  setPalette(colours);
}

void TTemplateMemo::SetInputLimit(int limit) {
  FInputLimit = limit;
}

int TTemplateMemo::TextLength() const {
  return int(toPlainText().size()) + (blockCount() - 1) * (kLineBreakLength - 1);
}

int TTemplateMemo::Room() const {
  const QString selected = textCursor().selectedText();
  const int selectedLength =
      int(selected.size() + selected.count(QChar(kParagraphSeparator)) * (kLineBreakLength - 1));
  return FInputLimit - (TextLength() - selectedLength);
}

int TTemplateMemo::TypedLength(const QKeyEvent* event) const {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return kLineBreakLength;
  const QString text = event->text();
  if (text.isEmpty()) return 0;
  if (text[0] == u'\t') return tabChangesFocus() ? 0 : 1;
  return text[0].isPrint() ? int(text.size()) : 0;
}

void TTemplateMemo::keyPressEvent(QKeyEvent* event) {
  const int typed = FInputLimit > 0 ? TypedLength(event) : 0;
  if (typed > 0 && typed > Room()) {
    event->accept();  // the limit is reached: the key is swallowed
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TTemplateMemo::insertFromMimeData(const QMimeData* source) {
  if (FInputLimit <= 0 || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  insertPlainText(FittingPart(text, Room()));
}
