// The plug-in's own life: what loading it builds, what LibExit releases and
// what the unload takes away (library.cpp).
#pragma once

namespace zanto::plugin {

// Raises zanto::Exception naming the export when the load steps did not
// complete (their failure was reported on stderr at load).
void ExigeCarregada(const char* exportacao);

// LibExit: the lookups but the multi-select one, the error display and the
// data module, each global cleared before its object goes. A second call
// changes nothing.
void Encerra();

} // namespace zanto::plugin
