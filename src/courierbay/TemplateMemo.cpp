#include "courierbay/TemplateMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <algorithm>

namespace {

constexpr int kLineBreakLength = 2;
constexpr char16_t kParagraphSeparator = 0x2029;  // a line break inside QTextCursor::selectedText

// Wrapping a line at word boundaries takes time in the square of its longest run without one (a
// 400,000-character run: seconds, the window frozen). Lines longer than this, which no template
// comes near, break anywhere at the window's edge instead, in linear time; while the memo holds
// none, it wraps at word boundaries as always.
constexpr qsizetype kLongestWordWrappedLine = 10000;
constexpr QTextOption::WrapMode kWordWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;

qsizetype longestLine(QStringView text) {
  qsizetype longest = 0;
  for (qsizetype start = 0; start <= text.size();) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return longest;
}

// The longest start of text that fits into room characters.
QString fittingPart(const QString& text, int room) {
  qsizetype end = 0;
  for (int used = 0; end < text.size(); ++end) {
    used += text[end] == u'\n' ? kLineBreakLength : 1;
    if (used > room) break;
  }
  return text.left(end);
}

}  // namespace

TemplateMemo::TemplateMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // The selection stays visible while the focus is elsewhere (on the Insert button, say).
  QPalette colours = palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  setPalette(colours);
  setWordWrapMode(kWordWrap);
  // Queued: the mode is not changed while the document is amid its own change.
  connect(document(), &QTextDocument::contentsChange, this, &TemplateMemo::fitWrapping,
          Qt::QueuedConnection);
}

void TemplateMemo::setInputLimit(int limit) {
  m_inputLimit = limit;
}

int TemplateMemo::textLength() const {
  // The document counts each block with its break, the last one too.
  return document()->characterCount() - 1 + (blockCount() - 1) * (kLineBreakLength - 1);
}

// The mode changes while the shorter text is in the memo: a long line is never laid out word by
// word.
void TemplateMemo::setText(const QString& text) {
  const bool longLine = longestLine(text) > kLongestWordWrappedLine;
  if (longLine) setWordWrapMode(QTextOption::WrapAnywhere);
  setPlainText(text);
  if (!longLine) setWordWrapMode(kWordWrap);
}

void TemplateMemo::wrapAnywhereFor(qsizetype lineLength) {
  if (lineLength > kLongestWordWrappedLine) setWordWrapMode(QTextOption::WrapAnywhere);
}

// Typing and undoing may lengthen a line; once the memo is short, it holds no long line.
void TemplateMemo::fitWrapping(int position, int, int added) {
  const QTextDocument* text = document();
  if (text->characterCount() <= kLongestWordWrappedLine) {
    setWordWrapMode(kWordWrap);
    return;
  }
  if (wordWrapMode() == QTextOption::WrapAnywhere) return;
  const QTextBlock last = text->findBlock(position + added);
  for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
    wrapAnywhereFor(block.length() - 1);  // without its break
    if (block == last) break;
  }
}

int TemplateMemo::room() const {
  const QString selected = textCursor().selectedText();
  const int selectedLength =
      int(selected.size() + selected.count(QChar(kParagraphSeparator)) * (kLineBreakLength - 1));
  return m_inputLimit - (textLength() - selectedLength);
}

int TemplateMemo::typedLength(const QKeyEvent* event) const {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return kLineBreakLength;
  const QString text = event->text();
  if (text.isEmpty()) return 0;
  if (text[0] == u'\t') return tabChangesFocus() ? 0 : 1;
  return text[0].isPrint() ? int(text.size()) : 0;
}

void TemplateMemo::keyPressEvent(QKeyEvent* event) {
  const int typed = m_inputLimit > 0 ? typedLength(event) : 0;
  if (typed > 0 && typed > room()) {
    event->accept();  // the limit is reached: the key is swallowed
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TemplateMemo::insertFromMimeData(const QMimeData* source) {
  // Before the pasted text is laid out.
  if (source->hasText())
    wrapAnywhereFor(textCursor().block().length() - 1 + longestLine(source->text()));
  if (m_inputLimit <= 0 || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  insertPlainText(fittingPart(text, room()));
}
