/*
 * Keeps, for each SQLite connection, a stack of read-only and write scopes and enforces it with an
 * SQLite authorizer. A read-only scope refuses writes until a later write scope naming it lifts
 * it; a view scope yields only to listed actions, and a free scope never refuses. Each push or pop
 * re-evaluates the stack, installing the authorizer when writes turn refused and dropping it, with
 * the state, when the stack empties. The authorizer records the first refused kind, which
 * LevantaSeRecusada throws and clears.
 */
#include "platform/db/escopo.h"

#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zanto {
namespace {

// What a read-only scope lets through: none of it is the user's data.
struct Isenta {
    std::string_view esquema; // empty: in any schema
    std::string_view tabela;
};
// Compared case-insensitively with what SQLite reports; an entry with an empty schema matches only
// the bare table name, in any database.
constexpr Isenta kIsentas[] = {
    {"ZANTO", "CLAUSULA_IN"},                       // the session's scratch lists
    {"ZANTO", "CLAUSULA_IN_SESSAO"},                // and the rows under them
    {"", "DUAL"},                                   // a row refresh's "UPDATE DUAL SET DUMMY = DUMMY"
    {"", "ORA_SEQUENCE"},                           // NEXTVAL's high-water marks
    {"ZANTO_FIS", "INCONSISTENCIA_CONTABILIZACAO"}, // the online accounting's refusals
};

// ASCII case-insensitive equality via toupper; strings of different length are never equal.
bool Igual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Anything in temp, or named with the case-sensitive prefix sqlite_, is exempt outright. In the
// shared database, ZANTO with CLAUSULA_IN needs the table ZANTO__CLAUSULA_IN: 5 + 2 + 11 = 18
// characters, with the parts compared case-insensitively and the separator exactly.
bool EIsenta(std::string_view banco, std::string_view tabela) {
    if (Igual(banco, "temp") || tabela.starts_with("sqlite_")) return true;
    for (const Isenta& i : kIsentas) {
        if (i.esquema.empty() || Igual(banco, i.esquema)) {
            if (Igual(tabela, i.tabela)) return true;
            // A matching schema with another table skips the shared-database form.
            continue;
        }
        // A schema kept in the shared database: its objects as SCHEMA__NAME.
        if (Igual(banco, db::kSharedSchemaDatabase) &&
            tabela.size() == i.esquema.size() + 2 + i.tabela.size() &&
            Igual(tabela.substr(0, i.esquema.size()), i.esquema) &&
            tabela.substr(i.esquema.size(), 2) == "__" &&
            Igual(tabela.substr(i.esquema.size() + 2), i.tabela))
            return true;
    }
    return false;
}

// One scope on a connection's stack; the id ties it to its owning object so it can be removed
// wherever it sits.
struct Entrada {
    std::uint64_t id;
    bool escrita; // an EscopoDeEscrita
    EscopoSomenteLeitura::Motivo motivo;
    std::uint64_t alvo;               // the scope a write scope lifts (0: none)
    std::string acao;                 // a write scope's action (empty: a record frame)
    std::vector<std::string> acoes{}; // a view's: the actions whose lift it lets through
};

struct Estado {
    std::vector<Entrada> pilha;
    std::optional<EscritaRecusada> recusa;
    // Installed the first time writes become refused (a free scope alone
    // needs none), kept until the last scope goes.
    bool autorizador = false;

    // Whether a write scope after entry i lifts it.
    bool Levantada(std::size_t i) const {
        const Entrada& e = pilha[i];
        return std::any_of(
            pilha.begin() + static_cast<std::ptrdiff_t>(i) + 1, pilha.end(), [&](const Entrada& w) {
                // A view is lifted only by a write scope whose non-empty action is in its acoes;
                // other motives need only the matching alvo.
                if (!w.escrita || w.alvo != e.id) return false;
                if (e.motivo != EscopoSomenteLeitura::Motivo::Visao) return true;
                return !w.acao.empty() && std::find(e.acoes.begin(), e.acoes.end(), w.acao) != e.acoes.end();
            });
    }

    // An empty stack allows writes.
    bool Permitida() const {
        for (std::size_t i = 0; i < pilha.size(); ++i) {
            const Entrada& e = pilha[i];
            if (e.escrita || e.motivo == EscopoSomenteLeitura::Motivo::Livre) continue;
            if (!Levantada(i)) return false;
        }
        return true;
    }

    // Takes the newest write scope's action; declarada stays true only if every read-only entry,
    // free ones included, is lifted.
    EscritaEmCurso EmCurso() const {
        EscritaEmCurso out;
        const auto ultima =
            std::find_if(pilha.rbegin(), pilha.rend(), [](const Entrada& e) { return e.escrita; });
        if (ultima == pilha.rend()) return out;
        out.acao = ultima->acao;
        out.declarada = true;
        for (std::size_t i = 0; i < pilha.size() && out.declarada; ++i)
            if (!pilha[i].escrita && !Levantada(i)) out.declarada = false;
        return out;
    }
};

// Each Estado stays at a fixed address, which the authorizer receives as its argument.
std::map<sqlite3*, std::unique_ptr<Estado>>& Estados() {
    static std::map<sqlite3*, std::unique_ptr<Estado>> estados;
    return estados;
}

Estado* EstadoDe(sqlite3* h) {
    auto& m = Estados();
    const auto it = m.find(h);
    return it == m.end() ? nullptr : it->second.get();
}

// For INSERT, UPDATE and DELETE, a1 is the table and banco the database; other actions pass. A
// denial fails the statement's preparation, and only the first refused kind is kept.
int Autoriza(void* arg, int acao, const char* a1, const char*, const char* banco, const char*) {
    std::optional<EscritaRecusada> tipo;
    switch (acao) {
    case SQLITE_INSERT:
        tipo = EscritaRecusada::Inclusao;
        break;
    case SQLITE_UPDATE:
        tipo = EscritaRecusada::Alteracao;
        break;
    case SQLITE_DELETE:
        tipo = EscritaRecusada::Exclusao;
        break;
    default:
        return SQLITE_OK;
    }
    auto* e = static_cast<Estado*>(arg);
    if (e->Permitida() || EIsenta(banco ? banco : "", a1 ? a1 : "")) return SQLITE_OK;
    if (!e->recusa) e->recusa = tipo;
    return SQLITE_DENY;
}

// After every change of the stack: the authorizer while any scope is open,
// installed again (which makes every prepared statement prepare again, so
// none compiled before the scope runs unchecked) whenever writes become
// refused.
void Aplica(sqlite3* h, Estado& e, bool permitiaAntes) {
    // A refusal from before this change no longer applies.
    e.recusa.reset();
    if (e.pilha.empty()) {
        if (e.autorizador) sqlite3_set_authorizer(h, nullptr, nullptr);
        Estados().erase(h);
        return;
    }
    // Installed only on the change from allowed to refused; it then stays while scopes remain,
    // passing writes again once Permitida holds.
    if (permitiaAntes && !e.Permitida()) {
        sqlite3_set_authorizer(h, &Autoriza, &e);
        e.autorizador = true;
    }
}

// Shared by all connections and starting at 1, so an alvo of 0 lifts nothing.
std::uint64_t NovoId() {
    static std::atomic<std::uint64_t> ultimo{0};
    return ++ultimo;
}

void Empilha(sqlite3* h, Entrada entrada) {
    auto& p = Estados()[h];
    if (!p) p = std::make_unique<Estado>();
    // Sampled before the push so Aplica sees the transition.
    const bool antes = p->Permitida();
    p->pilha.push_back(std::move(entrada));
    Aplica(h, *p, antes);
}

void Desempilha(sqlite3* h, std::uint64_t id) {
    Estado* e = EstadoDe(h);
    if (!e) return; // the connection went first
    const bool antes = e->Permitida();
    // Removed by id, not from the top, so scopes may end in any order.
    std::erase_if(e->pilha, [id](const Entrada& x) { return x.id == id; });
    Aplica(h, *e, antes);
}

} // namespace

// Exclusao, and any value outside the three, falls through to the delete message.
std::string MensagemEscritaRecusada(EscritaRecusada tipo) {
    switch (tipo) {
    case EscritaRecusada::Inclusao:
        return "Usuário não possui permissão para incluir o registro !";
    case EscritaRecusada::Alteracao:
        return "Usuário não possui permissão para alterar o registro !";
    case EscritaRecusada::Exclusao:
        break;
    }
    return "Usuário não possui permissão para excluir o registro !";
}

EscopoSomenteLeitura::EscopoSomenteLeitura(TDatabase& db, Motivo motivo)
    : EscopoSomenteLeitura(db.RequireHandle(), motivo) {}

EscopoSomenteLeitura::EscopoSomenteLeitura(sqlite3* handle, Motivo motivo)
    : handle_(handle), id_(NovoId()), motivo_(motivo) {
    Empilha(handle_, {id_, false, motivo_, 0, {}});
}

EscopoSomenteLeitura::~EscopoSomenteLeitura() { Desempilha(handle_, id_); }

// Replaces this scope's action list; the authorizer reads it at its next check.
void EscopoSomenteLeitura::PermiteAcoes(std::vector<std::string> acoes) {
    Estado* e = EstadoDe(handle_);
    if (!e) return;
    for (Entrada& x : e->pilha)
        if (x.id == id_) x.acoes = std::move(acoes);
}

EscopoDeEscrita::EscopoDeEscrita(const EscopoSomenteLeitura& alvo, std::string acao)
    : handle_(alvo.Handle()), id_(NovoId()) {
    Empilha(handle_, {id_, true, EscopoSomenteLeitura::Motivo::Direitos, alvo.Id(), std::move(acao)});
}

// With no alvo this lifts nothing, but its action is still what EscritaDeclarada reports.
EscopoDeEscrita::EscopoDeEscrita(sqlite3* handle, std::string acao) : handle_(handle), id_(NovoId()) {
    Empilha(handle_, {id_, true, EscopoSomenteLeitura::Motivo::Direitos, 0, std::move(acao)});
}

EscopoDeEscrita::~EscopoDeEscrita() { Desempilha(handle_, id_); }

bool EscritaIsenta(std::string_view banco, std::string_view tabela) { return EIsenta(banco, tabela); }

// A connection without scopes writes freely.
bool EscritaPermitida(sqlite3* handle) {
    const Estado* e = EstadoDe(handle);
    return !e || e->Permitida();
}

namespace db {

void LevantaSeRecusada(sqlite3* handle) {
    Estado* e = handle ? EstadoDe(handle) : nullptr;
    if (!e || !e->recusa) return;
    const EscritaRecusada tipo = *e->recusa;
    // Cleared before throwing so each refusal is raised once.
    e->recusa.reset();
    throw EEscritaRecusada(tipo);
}

EscritaEmCurso EscritaDeclarada(sqlite3* handle) {
    const Estado* e = handle ? EstadoDe(handle) : nullptr;
    return e ? e->EmCurso() : EscritaEmCurso{};
}

// Drops the state without waiting for the scopes; their destructors later find none and return.
void EsqueceEscopos(sqlite3* handle) {
    const Estado* e = EstadoDe(handle);
    if (!e) return;
    if (e->autorizador) sqlite3_set_authorizer(handle, nullptr, nullptr);
    Estados().erase(handle);
}

} // namespace db
} // namespace zanto
