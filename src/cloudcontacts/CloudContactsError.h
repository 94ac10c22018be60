#pragma once
// A request of the cloud contacts components that failed: the service could not be reached,
// refused the request, or the sign-in could not be completed. The message says which service.
#include <QString>
#include <stdexcept>

class CloudContactsError : public std::runtime_error {
 public:
  explicit CloudContactsError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
