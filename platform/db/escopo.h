// The read-only scope: while one is open on a connection, no INSERT, UPDATE
// or DELETE reaches a table of the user's data, whatever runs it (a query, a
// block, a dataset's apply, a stand-in routine's own statement, a trigger).
// The refusal comes before anything is written: the connection's authorizer
// refuses the statement as it is prepared (opening a scope makes every
// prepared statement prepare again), and the error that follows is an
// EEscritaRecusada carrying the rights text of what was refused.
//
// Scopes nest on their connection. A scope opened for the user's rights may
// be lifted, for one declared action or record frame, by an EscopoDeEscrita
// naming it; any read-only scope opened above that (a sub-screen shown by
// the action) holds again while it is open. A view's scope (a title shown
// for viewing, a consultation that declares no write action) is lifted only
// by the actions the view names (PermiteAcoes), never by a frame.
//
// A screen that may write holds a free scope (Motivo::Livre): it refuses
// nothing, but a write under it counts as declared (db::EscritaDeclarada)
// only inside one of its actions or frames, as the sweep checks.
//
// Exempt, in this one place (escopo.cpp, kIsentas): what is not the user's
// data. The session's scratch lists (ZANTO.CLAUSULA_IN and the table under
// it, ZANTO.CLAUSULA_IN_SESSAO), the row-refresh placeholder (DUAL), the
// sequences' high-water marks (ORA_SEQUENCE, any schema), the error display's
// records of the online accounting (ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO),
// the connection's temporary schema and SQLite's own tables.
#pragma once

#include "platform/core/error.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

class TDatabase;

// What a refused statement would have done.
enum class EscritaRecusada { Inclusao, Alteracao, Exclusao };

// The rights text of a refused write ("Usuário não possui permissão para
// alterar o registro !" ...), the record screens' own.
std::string MensagemEscritaRecusada(EscritaRecusada tipo);

// A write refused by a read-only scope. Nothing was written.
class EEscritaRecusada : public Exception {
public:
    explicit EEscritaRecusada(EscritaRecusada tipo) : Exception(MensagemEscritaRecusada(tipo)), tipo_(tipo) {}
    EscritaRecusada Tipo() const { return tipo_; }

private:
    EscritaRecusada tipo_;
};

class EscopoSomenteLeitura {
public:
    enum class Motivo {
        Direitos, // the user's rights bar the screen's writes: a declared action may lift it
        Visao,    // the view writes nothing, whatever the rights, but through the actions it names
        Livre,    // the rights allow every write: nothing refused, the writes told apart
    };
    EscopoSomenteLeitura(TDatabase& db, Motivo motivo);
    EscopoSomenteLeitura(sqlite3* handle, Motivo motivo);
    ~EscopoSomenteLeitura();
    EscopoSomenteLeitura(const EscopoSomenteLeitura&) = delete;
    EscopoSomenteLeitura& operator=(const EscopoSomenteLeitura&) = delete;

    sqlite3* Handle() const { return handle_; }
    std::uint64_t Id() const { return id_; }
    Motivo Razao() const { return motivo_; }
    // A view's scope: the declared actions (by component name) whose lift it
    // lets through; every other lift, a record frame's included, stays refused.
    void PermiteAcoes(std::vector<std::string> acoes);

private:
    sqlite3* handle_;
    std::uint64_t id_;
    Motivo motivo_;
};

// Lifts a rights scope for what runs while it is open (one declared action
// whose right the user holds, by its component name; a record frame's save
// or delete, with an empty name). A view's scope stays, but for the actions
// it names.
class EscopoDeEscrita {
public:
    explicit EscopoDeEscrita(const EscopoSomenteLeitura& alvo, std::string acao = {});
    // The action or frame of a screen that holds no scope: it lifts nothing,
    // and what it writes counts as declared.
    explicit EscopoDeEscrita(sqlite3* handle, std::string acao = {});
    ~EscopoDeEscrita();
    EscopoDeEscrita(const EscopoDeEscrita&) = delete;
    EscopoDeEscrita& operator=(const EscopoDeEscrita&) = delete;

private:
    sqlite3* handle_;
    std::uint64_t id_;
};

// Whether a write of the user's data may run on the connection now.
bool EscritaPermitida(sqlite3* handle);

// What a write running now runs inside: a declared action or a record frame
// (a lift open, and every scope of the connection lifted), and which one (the
// innermost lift's name; empty for a frame).
struct EscritaEmCurso {
    bool declarada = false;
    std::string acao;
};
// Whether the table (of the attached database `banco`) is exempt: no data of
// the user's.
bool EscritaIsenta(std::string_view banco, std::string_view tabela);

namespace db {
// For the error path: a statement the scope refused since the last call
// raises EEscritaRecusada (and the refusal is forgotten); otherwise nothing.
void LevantaSeRecusada(sqlite3* handle);
// What a write would run inside now (for the checks that follow every write).
EscritaEmCurso EscritaDeclarada(sqlite3* handle);
// The connection goes: its scopes are forgotten and its authorizer removed.
void EsqueceEscopos(sqlite3* handle);
} // namespace db

} // namespace zanto
