// What a host does around the plug-in: write the session rows it hands over,
// load libzanto_financeiro.so with dlopen, find its five exports, unload it.
// Header-only, for the host harness and the tests that play the host.
#pragma once

#include "platform/core/error.h"

#include <sqlite3.h>

#include <dlfcn.h>

#include <string>
#include <utility>
#include <vector>

namespace zanto::host {

// The rows of zanto.zanto_session the plug-in reads at DBSync: one per
// connection parameter, named "*BDE*" plus the parameter's name, numbered
// in the order given.
inline void EscreveSessao(sqlite3* db, const std::vector<std::pair<std::string, std::string>>& parametros) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO ZANTO.ZANTO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)",
                           -1, &st, nullptr) != SQLITE_OK)
        throw EDatabaseError(std::string("zanto_session: ") + sqlite3_errmsg(db));
    int n = 0;
    for (const auto& [nome, valor] : parametros) {
        const std::string linha = "*BDE*" + nome;
        sqlite3_bind_text(st, 1, linha.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, valor.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, ++n);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::string erro = sqlite3_errmsg(db);
            sqlite3_finalize(st);
            throw EDatabaseError("zanto_session: " + erro);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// The loaded plug-in and its exports, with the host's calling convention.
class Plugin {
public:
    using DBSyncFn = void (*)(void*, void*, void*);
    using ContratoFn = void (*)(void*, void*);
    using CustodiaFn = void (*)(void*);
    using LibExitFn = void (*)();

    Plugin() = default;
    explicit Plugin(const std::string& caminho) { Carrega(caminho); }
    ~Plugin() { Descarrega(); }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // Raises zanto::Exception with dlerror's text when the library or one
    // of its exports cannot be found.
    void Carrega(const std::string& caminho) {
        if (handle_) throw Exception("the plug-in is already loaded");
        handle_ = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw Exception("cannot load the plug-in: " + Erro());
        try {
            DBSync = Simbolo<DBSyncFn>("DBSync");
            ex_contrato = Simbolo<ContratoFn>("ex_contrato");
            ex_remessa_custodia_cheque_bradesco = Simbolo<CustodiaFn>("ex_remessa_custodia_cheque_bradesco");
            ex_retorno_custodia_cheque_bradesco = Simbolo<CustodiaFn>("ex_retorno_custodia_cheque_bradesco");
            LibExit = Simbolo<LibExitFn>("LibExit");
        } catch (...) {
            Descarrega();
            throw;
        }
    }
    // dlclose; true when the library was loaded.
    bool Descarrega() {
        if (!handle_) return false;
        dlclose(handle_);
        handle_ = nullptr;
        DBSync = nullptr;
        ex_contrato = nullptr;
        ex_remessa_custodia_cheque_bradesco = nullptr;
        ex_retorno_custodia_cheque_bradesco = nullptr;
        LibExit = nullptr;
        return true;
    }
    bool Carregado() const { return handle_ != nullptr; }

    DBSyncFn DBSync = nullptr;
    ContratoFn ex_contrato = nullptr;
    CustodiaFn ex_remessa_custodia_cheque_bradesco = nullptr;
    CustodiaFn ex_retorno_custodia_cheque_bradesco = nullptr;
    LibExitFn LibExit = nullptr;

private:
    static std::string Erro() {
        const char* e = dlerror();
        return e ? e : "unknown error";
    }
    template <class F> F Simbolo(const char* nome) {
        dlerror();
        void* p = dlsym(handle_, nome);
        if (!p) throw Exception(std::string("the plug-in has no export ") + nome + ": " + Erro());
        return reinterpret_cast<F>(p);
    }
    void* handle_ = nullptr;
};

} // namespace zanto::host
