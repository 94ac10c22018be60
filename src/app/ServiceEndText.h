#pragma once
// What the notice, the service page and the Recovery dialog say of a service's end.
#include <QString>

#include "app/ServiceEndWatch.h"

// "Ringlark 5 Server stopped at 12:00:00, exit code 1067: The process terminated unexpectedly.
// It was restarted."
// now: when it is said; a restart forecast that has not come by then is told as overdue.
QString endSentence(const QString& caption, const ServiceEnd& end, const QDateTime& now = {});
// The sentence and, where the service has a log, its last line.
QString endNotice(const QString& caption, const ServiceEnd& end);
// The page's short form: "Stopped 12:00:00, exit code 1067; restarted".
QString endSummary(const ServiceEnd& end, const QDateTime& now);
// A stopped service's own exit, for an end this program did not see; empty when there is none
// to tell (running, never started, a clean stop).
QString lastExitSummary(const platform::ServiceStatus& status);
