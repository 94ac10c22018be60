#pragma once
// The template editors' memo. Lengths count as Windows counts them: a line break is CR LF, two
// characters. An input limit stops typing and pasting, never text put in by the program.
#include <QPlainTextEdit>

class TemplateMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TemplateMemo(QWidget* parent = nullptr);

  void setInputLimit(int limit);  // 0 for none
  int textLength() const;         // at once, whatever the text's length
  void setText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int room() const;  // what may still be added, the selection counting as free
  int typedLength(const QKeyEvent* event) const;
  void wrapAnywhereFor(qsizetype lineLength);
  void fitWrapping(int position, int removed, int added);

  int m_inputLimit = 0;
};
