#pragma once
// Exceptions reported in the error window: by the handlers connected through reported(), and as
// a last resort by the application (Application.h).
#include <QObject>
#include <QString>
#include <utility>

#include "widgets/ErrorReport.h"

// Qt's own frames are built without exception support: an exception that leaves a handler
// through them skips their clean-up (guards, flags, buffers). A handler connected through
// reported() reports it where it arises, as the top-level report would, before Qt's frames.

template <class Function, class Result, class Class, class... Args>
auto reportedCall(const QObject* receiver, Function function, Result (Class::*)(Args...) const) {
  return [receiver, function = std::move(function)](Args... args) {
    const QString context = receiverContext(receiver);  // the handler may delete the receiver
    try {
      function(std::forward<Args>(args)...);
    } catch (...) {
      reportCurrentException(context);
    }
  };
}

// A function object (a lambda, a std::function) with the parameters it declares.
template <class Function>
auto reported(const QObject* receiver, Function function) {
  return reportedCall(receiver, std::move(function), &Function::operator());
}

// A member function of the receiver, with the parameters it declares.
template <class Receiver, class Class, class Result, class... Args>
auto reported(Receiver* receiver, Result (Class::*handler)(Args...)) {
  return reported(receiver, [receiver, handler](Args... args) {
    (receiver->*handler)(std::forward<Args>(args)...);
  });
}
