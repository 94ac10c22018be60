// Opening a message template editor until it is painted: on a template of ordinary size, and on
// a file of the largest size the editors open (1 MB) written as one line, of words or of one
// unbroken run; deleting one character of that line with the character counter showing. Anchor:
// a plain QPlainTextEdit doing the same with the same file, in the same run. On the unbroken run
// the plain editor breaks its line anywhere: at its default wrapping it took 95 s to show the
// megabyte (time in the square of the run), too long to run beside each iteration.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <string>

#include "Anchor.h"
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

template <class Window>
std::unique_ptr<Window> shown(std::unique_ptr<Window> window) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  QCoreApplication::processEvents();
  return window;
}

std::unique_ptr<TemplateEditorDialog> shownEditor(Factory create) {
  return shown(create(nullptr, kFile, 0));
}

constexpr QTextOption::WrapMode kDefaultWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;

// The anchor: the file read whole into a plain editor.
std::unique_ptr<QPlainTextEdit> shownPlainEditor(TestMachine& machine, QTextOption::WrapMode wrap) {
  QFile file(machine.host().nativePath(kFile.toStdWString()));
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  auto editor = std::make_unique<QPlainTextEdit>();
  editor->setWordWrapMode(wrap);
  editor->setPlainText(QString::fromLatin1(file.readAll()));
  return shown(std::move(editor));
}

void openEditor(benchmark::State& state, Factory create, const std::string& file,
                QTextOption::WrapMode plainWrap) {
  TestMachine machine;
  machine.writeFile(kFile.toStdWString(), file);
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([&] {
      if (!shownEditor(create)) state.SkipWithError("the editor was not shown");
    });
    run.anchor([&] {
      if (!shownPlainEditor(machine, plainWrap))
        state.SkipWithError("the plain editor was not shown");
    });
  }
  run.report();
}
BENCHMARK_CAPTURE(openEditor, email_ordinary, &EmailTemplateEditorDialog::createEx,
                  ordinaryTemplate(), kDefaultWrap)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, email_1mb_line_of_words, &EmailTemplateEditorDialog::createEx,
                  largestOneLine("Call <caller> at <phone> "), kDefaultWrap)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, email_1mb_unbroken_line, &EmailTemplateEditorDialog::createEx,
                  largestOneLine("x"), QTextOption::WrapAnywhere)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, sms_1mb_unbroken_line, &SMSTemplateEditorDialog::createEx,
                  largestOneLine("x"), QTextOption::WrapAnywhere)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void deleteOne(QPlainTextEdit* memo) {
  QTest::keyClick(memo, Qt::Key_Backspace);
  QCoreApplication::processEvents();
}

void deleteFromTheLine(benchmark::State& state) {
  TestMachine machine;
  machine.writeFile(kFile.toStdWString(), largestOneLine("x"));
  auto editor = shownEditor(&SMSTemplateEditorDialog::createEx);
  auto plain = shownPlainEditor(machine, QTextOption::WrapAnywhere);
  auto* memo = editor ? editor->findChild<QPlainTextEdit*>("mmoTemplate") : nullptr;
  if (!memo || !plain) {
    state.SkipWithError("the editors were not shown");
    return;
  }
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(plain.get(), Qt::Key_End, Qt::ControlModifier);
  BesideAnchor run(state);
  for (auto _ : state) {
    run.figure([&] { deleteOne(memo); });
    run.anchor([&] { deleteOne(plain.get()); });
  }
  run.report();
}
BENCHMARK(deleteFromTheLine)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
