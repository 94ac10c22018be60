// Opening a message template editor until it is painted: on a template of ordinary size, and on
// a file of the largest size the editors open (1 MB) written as one line, of words or of one
// unbroken run; deleting one character of that line with the character counter showing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <string>

#include "courierbay/EmailTemplateEditorDialog.h"
#include "courierbay/SMSTemplateEditorDialog.h"
#include "courierbay/TemplateFile.h"
#include "support/TestMachine.h"

namespace {

using Factory = std::unique_ptr<TemplateEditorDialog> (*)(QWidget*, const QString&, int);

const QString kFile = QStringLiteral("C:\\Templates\\Bench.template");

std::string ordinaryTemplate() {
  std::string text = "<messagetitle>\r\n\r\n";
  for (int i = 0; i < 12; ++i) {
    text += "<phonedlabel> <phoned>    <pleasephonelabel> <pleasephone>\r\n";
    text += "From: <caller> of <company>, <phone>, at <time> on <date>.\r\n";
  }
  return text + "<message>\r\n";
}

// Exactly the largest size, one line ended by CR LF.
std::string largestOneLine(const std::string& pattern) {
  std::string text;
  while (text.size() + 2 < std::size_t(kMaximumTemplateFileSize)) text += pattern;
  text.resize(std::size_t(kMaximumTemplateFileSize) - 2);
  return text + "\r\n";
}

std::unique_ptr<TemplateEditorDialog> shownEditor(Factory create) {
  auto editor = create(nullptr, kFile, 0);
  editor->show();
  if (!QTest::qWaitForWindowExposed(editor.get())) return nullptr;
  QCoreApplication::processEvents();
  return editor;
}

void openEditor(benchmark::State& state, Factory create, const std::string& file) {
  TestMachine machine;
  machine.writeFile(kFile.toStdWString(), file);
  for (auto _ : state)
    if (!shownEditor(create)) state.SkipWithError("the editor was not shown");
}
BENCHMARK_CAPTURE(openEditor, email_ordinary, &EmailTemplateEditorDialog::createEx,
                  ordinaryTemplate())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, email_1mb_line_of_words, &EmailTemplateEditorDialog::createEx,
                  largestOneLine("Call <caller> at <phone> "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, email_1mb_unbroken_line, &EmailTemplateEditorDialog::createEx,
                  largestOneLine("x"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, sms_1mb_unbroken_line, &SMSTemplateEditorDialog::createEx,
                  largestOneLine("x"))
    ->Unit(benchmark::kMillisecond);

void deleteFromTheLine(benchmark::State& state) {
  TestMachine machine;
  machine.writeFile(kFile.toStdWString(), largestOneLine("x"));
  auto editor = shownEditor(&SMSTemplateEditorDialog::createEx);
  auto* memo = editor ? editor->findChild<QPlainTextEdit*>("mmoTemplate") : nullptr;
  if (!memo) {
    state.SkipWithError("the editor was not shown");
    return;
  }
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  for (auto _ : state) {
    QTest::keyClick(memo, Qt::Key_Backspace);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(deleteFromTheLine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
