#pragma once
// The template editors' memo. Lengths count as Windows counts them: a line break is CR LF, two
// characters. An input limit stops typing and pasting, never text put in by the program.
#include <QPlainTextEdit>

class TemplateMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TemplateMemo(QWidget* parent = nullptr);

  void SetInputLimit(int limit);  // 0 for none
  int TextLength() const;         // at once, whatever the text's length
  void SetText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int Room() const;  // what may still be added, the selection counting as free
  int TypedLength(const QKeyEvent* event) const;
  void WrapAnywhereFor(qsizetype lineLength);
  void FitWrapping(int position, int removed, int added);

  int m_inputLimit = 0;
};
