#include "widgets/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <exception>
#include <typeinfo>

#include "database/DatabaseError.h"
#include "widgets/MessageBoxes.h"
#include "widgets/OwnerWindow.h"

#if defined(__GNUC__)
#include <cxxabi.h>

#include <cstdlib>
#endif

namespace {
// The exception's class as written in the code, not as the compiler mangles it.
QString className(const std::type_info& type) {
#if defined(__GNUC__)
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && readable) {
    const QString name = QString::fromUtf8(readable);
    std::free(readable);
    return name;
  }
#endif
  return QString::fromUtf8(type.name());
}
}  // namespace

void showErrorReport(const QString& message, const QString& report) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {  // the command line
    QTextStream(stderr) << "ControlCenter: " << message.simplified() << Qt::endl;
    return;
  }
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok,
                  ownerWindow());
  box.setTextFormat(Qt::PlainText);  // messages carry text from services and files, never markup
  box.setDetailedText(report);
  showMessageBox(box);
}

void reportCurrentException(const QString& context) {
  QString message = QStringLiteral("An error of an unknown kind occurred.");
  QString kind = QStringLiteral("unknown");
  QString library;
  try {
    throw;
  } catch (const DatabaseError& error) {
    message = error.message();
    kind = className(typeid(error));
    library = error.details();
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
    kind = className(typeid(error));
  } catch (...) {
  }
  QString report = QStringLiteral("Exception class: %1\n%2\n\n%3").arg(kind, context, message);
  if (!library.isEmpty() && library != message)
    report += QStringLiteral("\n\nDatabase client: ") + library;
  showErrorReport(message, report);
}

// A window without a name of its own is named by its class.
QString receiverName(const QObject* receiver) {
  const QString name = receiver->objectName();
  return name.isEmpty() ? QString::fromLatin1(receiver->metaObject()->className()) : name;
}

QString receiverContext(const QObject* receiver) {
  return QStringLiteral("Receiver: %1").arg(receiverName(receiver));
}
