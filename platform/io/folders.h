// Folders and names of the machine the library runs on.
#pragma once

#include <string>

namespace zanto::io {

// The system's temporary-files folder with a trailing "/": $TMPDIR when it
// names a folder, else /tmp. Shared by every user: the library's own
// temporary files go to PastaTemporariaPrivada() (arquivos.h) inside it.
std::string TempFolder();

// The special folders the system asks for, under the identifiers Windows
// gives them; each maps to its XDG counterpart.
enum SpecialFolderId : int {
    Personal = 0x0005,      // the user's documents
    AppData = 0x001A,       // the user's application data
    CommonAppData = 0x0023, // application data shared by every user
};

// The folder's path without a trailing "/"; empty for an identifier with no
// counterpart here or when the environment does not say where it is. The
// folder need not exist.
std::string SpecialFolder(int id);

// The folder of the running program (the host, when the library is loaded
// into it), with a trailing "/"; empty when it cannot be read.
std::string HostExecutableFolder();

// When a process started, in clock ticks since boot (field 22 of its
// /proc/<pid>/stat); 0 when it is not running. With its number it names one
// run, since process numbers are reused.
long long InicioDoProcesso(long long pid);

// The machine's host name up to its first dot (the short name, as a Windows
// computer name carries no domain); empty when it cannot be read.
std::string ComputerName();

} // namespace zanto::io
