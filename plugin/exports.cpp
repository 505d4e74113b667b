// The five C-linkage exports the host calls. They are filled in as the shell
// grows; for now they only exist so the host can resolve them.

extern "C" {
__attribute__((visibility("default"))) void DBSync(void*, void*, void*) {}
__attribute__((visibility("default"))) void ex_contrato(void*, void*) {}
__attribute__((visibility("default"))) void ex_remessa_custodia_cheque_bradesco(void*) {}
__attribute__((visibility("default"))) void ex_retorno_custodia_cheque_bradesco(void*) {}
__attribute__((visibility("default"))) void LibExit() {}
}
