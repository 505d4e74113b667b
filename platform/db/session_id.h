// Session ids (SYS_CONTEXT('USERENV', 'SESSIONID'), Session::id): the
// process id times a million plus a serial, so never the same for two
// connections of one process. Two processes of two PID namespaces may share a
// process id: whoever keeps sessions apart across processes claims the id
// (the host stand-in locks it) and draws another when another live process
// holds it.
#pragma once

namespace zanto::db {

// A session id no connection of this process has had.
long long NewSessionId();

} // namespace zanto::db
