#pragma once
// The socket under a session's connection, and shutting it down from another thread: a read the
// session's thread waits in then returns at once with an error. The socket is shut down, not
// closed, so the session's thread still owns it and closes it with the session.
#include <QtGlobal>

class DatabaseSession;

// -1 when the driver does not tell (a build without the client library at hand).
qintptr sessionSocket(const DatabaseSession& session);
void shutDownSocket(qintptr socket);
