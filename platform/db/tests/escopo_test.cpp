// The read-only scope on a connection: every kind of write, under every
// arrangement of screens a clerk meets, on the user's data and on what is
// exempt; a refused write leaves the table as it was and says which right
// it lacked.
#include "platform/db/escopo.h"

#include "platform/db/query.h"
#include "platform/db/testing/database_fixture.h"
#include "platform/db/transacao.h"
#include "platform/db/update_sql.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zanto::testing {
namespace {

// Fixture with two tables of the same shape, each starting with row 1='um': T in the main schema
// and CLAUSULA_IN_SESSAO in a second in-memory schema attached as ZANTO. The loop test treats the
// second as exempt.
class Escopo : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        Exec("ATTACH ':memory:' AS ZANTO");
        // DUAL is a one-row table that the "block" write updates before it inserts.
        Exec("CREATE TABLE DUAL (DUMMY TEXT)");
        Exec("INSERT INTO DUAL VALUES ('X')");
        for (const char* t : {"main.T", "ZANTO.CLAUSULA_IN_SESSAO"}) {
            Exec(std::string("CREATE TABLE ") + t + " (K INTEGER PRIMARY KEY, V TEXT)");
            Exec(std::string("INSERT INTO ") + t + " VALUES (1, 'um')");
        }
    }

public:
    // Returns the rows as K=V pairs in K order, joined by commas; for example, rows (1,'um') and
    // (2,'dois') give "1=um,2=dois". The delete case compares an emptied table with the empty
    // string.
    std::string Linhas(const std::string& tabela) {
        return Text("SELECT GROUP_CONCAT(K || '=' || V, ',') FROM (SELECT K, V FROM " + tabela +
                    " ORDER BY K)");
    }
    // Runs the SQL through a TQuery on "Data_Base" with ExecSQL, the same path an application
    // statement takes, so the scope checks apply to it.
    void Roda(const std::string& sql) {
        TQuery q("Data_Base");
        q.SQL.SetText(sql);
        q.ExecSQL();
    }
    // Row 1 changed and row 2 added through a dataset's cached updates.
    void Aplica(const std::string& tabela) {
        // Modify and delete match on :OLD_K, the key as it was read, and insert takes the new
        // row's values.
        TUpdateSQL upd;
        upd.InsertSQL.SetText("INSERT INTO " + tabela + " (K, V) VALUES (:K, :V)");
        upd.ModifySQL.SetText("UPDATE " + tabela + " SET V = :V WHERE K = :OLD_K");
        upd.DeleteSQL.SetText("DELETE FROM " + tabela + " WHERE K = :OLD_K");
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT K, V FROM " + tabela + " ORDER BY K");
        q.SetCachedUpdates(true);
        q.SetUpdateObject(&upd);
        q.Open();
        q.Edit();
        q.FieldByName("V").SetAsString("mudou");
        q.Post();
        q.Append();
        q.FieldByName("K").SetValue(2);
        q.FieldByName("V").SetAsString("dois");
        q.Post();
        // If ApplyUpdates throws, Confirma and CommitUpdates are skipped and the frame ends
        // unconfirmed. The callers then expect the table unchanged and no transaction open.
        TransacaoOuSavepoint frame(*db);
        q.ApplyUpdates();
        frame.Confirma();
        q.CommitUpdates();
    }
};

using Motivo = EscopoSomenteLeitura::Motivo;

// The screens open around the write, outermost first.
struct Telas {
    // Label shown in the trace of each failing case.
    const char* nome;
    // Whether a write to the non-exempt table must be refused under this arrangement.
    bool recusa;
    // Opens the scopes in order into the vector it is given. They are held as shared_ptr<void> so
    // read-only scopes and lifts share one stack.
    std::function<void(sqlite3*, std::vector<std::shared_ptr<void>>&)> abre;
};

// The test crosses 15 arrangements with 5 writes and 2 tables, giving 150 runs, each starting from
// row 1='um'.
TEST_F(Escopo, EveryWriteUnderEveryArrangementIsRefusedOrWritten) {
    // Builds a read-only scope on the raw handle with the given reason.
    auto ro = [](sqlite3* h, Motivo m) { return std::make_shared<EscopoSomenteLeitura>(h, m); };
    const std::vector<Telas> telas = {
        {"no scope", false, [](sqlite3*, auto&) {}},
        {"read-only screen", true, [&](sqlite3* h, auto& p) { p.push_back(ro(h, Motivo::Direitos)); }},
        {"view that writes nothing", true, [&](sqlite3* h, auto& p) { p.push_back(ro(h, Motivo::Visao)); }},
        // A writable screen holds no scope; its read-only sub-screen does.
        {"read-only sub-screen in a writable screen", true,
         [&](sqlite3* h, auto& p) { p.push_back(ro(h, Motivo::Direitos)); }},
        // The sub-screen's own rights allow more: it opens nothing, the outer stays.
        {"writable sub-screen in a read-only screen", true,
         [&](sqlite3* h, auto& p) { p.push_back(ro(h, Motivo::Direitos)); }},
        {"declared action of a read-only screen", false,
         [&](sqlite3* h, auto& p) {
             // A lift built from a Direitos scope lets the write through; this arrangement expects
             // no refusal.
             auto tela = ro(h, Motivo::Direitos);
             p.push_back(tela);
             p.push_back(std::make_shared<EscopoDeEscrita>(*tela));
         }},
        {"declared action of a view", true,
         [&](sqlite3* h, auto& p) {
             // The same unnamed lift over a Visao scope still refuses.
             auto tela = ro(h, Motivo::Visao);
             p.push_back(tela);
             p.push_back(std::make_shared<EscopoDeEscrita>(*tela));
         }},
        {"read-only sub-screen shown by a declared action", true,
         [&](sqlite3* h, auto& p) {
             auto tela = ro(h, Motivo::Direitos);
             p.push_back(tela);
             p.push_back(std::make_shared<EscopoDeEscrita>(*tela));
             // A read-only scope opened inside the lift refuses again until it closes.
             p.push_back(ro(h, Motivo::Direitos));
         }},
        {"screen whose rights allow everything", false,
         [&](sqlite3* h, auto& p) { p.push_back(ro(h, Motivo::Livre)); }},
        {"read-only sub-screen of a screen whose rights allow everything", true,
         [&](sqlite3* h, auto& p) {
             // A Livre scope alone does not refuse; the Direitos scope opened under it does.
             p.push_back(ro(h, Motivo::Livre));
             p.push_back(ro(h, Motivo::Direitos));
         }},
        {"an action a view names", false,
         [&](sqlite3* h, auto& p) {
             auto tela = ro(h, Motivo::Visao);
             // The view allows B_Custo and B_Tabela, and the lift names B_Tabela, so the write
             // goes through.
             tela->PermiteAcoes({"B_Custo", "B_Tabela"});
             p.push_back(tela);
             p.push_back(std::make_shared<EscopoDeEscrita>(*tela, "B_Tabela"));
         }},
        {"an action a view does not name", true,
         [&](sqlite3* h, auto& p) {
             // B_Parcelas is not in the view's list, so the lift does not let the write through.
             auto tela = ro(h, Motivo::Visao);
             tela->PermiteAcoes({"B_Custo", "B_Tabela"});
             p.push_back(tela);
             p.push_back(std::make_shared<EscopoDeEscrita>(*tela, "B_Parcelas"));
         }},
        {"the save frame of a view that names actions", true,
         [&](sqlite3* h, auto& p) {
             // An unnamed lift on a view that names actions is still refused.
             auto tela = ro(h, Motivo::Visao);
             tela->PermiteAcoes({"B_Custo"});
             p.push_back(tela);
             p.push_back(std::make_shared<EscopoDeEscrita>(*tela));
         }},
        // A screen without a scope marks its action; the read-only one under it stays.
        {"action of a screen without a scope over a read-only screen", true,
         [&](sqlite3* h, auto& p) {
             // This lift is built from the handle and a name, not from the scope, so the Direitos
             // scope still refuses.
             p.push_back(ro(h, Motivo::Direitos));
             p.push_back(std::make_shared<EscopoDeEscrita>(h, "B_Solto"));
         }},
        // The action lifts its own screen's scope, not the one it was opened from.
        {"declared action of a read-only sub-screen in a read-only screen", true,
         [&](sqlite3* h, auto& p) {
             p.push_back(ro(h, Motivo::Direitos));
             // Only the inner scope is lifted; the outer Direitos scope still refuses.
             auto sub = ro(h, Motivo::Direitos);
             p.push_back(sub);
             p.push_back(std::make_shared<EscopoDeEscrita>(*sub));
         }},
    };
    struct Escrita {
        const char* nome;
        std::function<void(Escopo&, const std::string&)> roda;
        const char* depois; // the table's rows when written
        // The refusal kind the write must report, and the one whose message it must carry.
        EscritaRecusada tipo;
    };
    const std::vector<Escrita> escritas = {
        {"insert",
         [](Escopo& t, const std::string& tab) { t.Roda("INSERT INTO " + tab + " VALUES (2, 'dois')"); },
         "1=um,2=dois", EscritaRecusada::Inclusao},
        {"update", [](Escopo& t, const std::string& tab) { t.Roda("UPDATE " + tab + " SET V = 'mudou'"); },
         "1=mudou", EscritaRecusada::Alteracao},
        {"delete", [](Escopo& t, const std::string& tab) { t.Roda("DELETE FROM " + tab); }, "",
         EscritaRecusada::Exclusao},
        // Reading first, writing after: refused before the block starts.
        {"block",
         [](Escopo& t, const std::string& tab) {
             // The block's first statement is an UPDATE on DUAL, yet the expected refusal kind is
             // Inclusao and the expected rows gain row 2.
             t.Roda("BEGIN UPDATE DUAL SET DUMMY = DUMMY; INSERT INTO " + tab + " VALUES (2, 'dois'); END;");
         },
         "1=um,2=dois", EscritaRecusada::Inclusao},
        {"apply", [](Escopo& t, const std::string& tab) { t.Aplica(tab); }, "1=mudou,2=dois",
         EscritaRecusada::Alteracao},
    };
    for (const Telas& tela : telas)
        for (const Escrita& escrita : escritas)
            for (const bool isenta : {false, true}) {
                // The ZANTO table is exempt: deveRecusar below is never true for it.
                const std::string tabela = isenta ? "ZANTO.CLAUSULA_IN_SESSAO" : "T";
                SCOPED_TRACE(std::string(tela.nome) + " / " + escrita.nome + " / " + tabela);
                // Reset to the baseline before the unscoped warm-up run.
                Exec("DELETE FROM " + tabela);
                Exec("INSERT INTO " + tabela + " VALUES (1, 'um')");
                // Prepared and cached before any scope: must still be checked.
                escrita.roda(*this, tabela);
                // The warm-up run wrote, so the baseline is restored before the scoped run.
                Exec("DELETE FROM " + tabela);
                Exec("INSERT INTO " + tabela + " VALUES (1, 'um')");
                std::optional<EscritaRecusada> recusa;
                {
                    // Every scope lives in this block and ends before the table is checked.
                    std::vector<std::shared_ptr<void>> pilha;
                    tela.abre(handle, pilha);
                    try {
                        escrita.roda(*this, tabela);
                    } catch (const EEscritaRecusada& e) {
                        recusa = e.Tipo();
                        // The message must be the one MensagemEscritaRecusada gives for this
                        // write's expected kind.
                        EXPECT_EQ(e.what(), MensagemEscritaRecusada(escrita.tipo));
                    }
                    // Popping from the back closes the scopes innermost first, the reverse of
                    // opening order, which vector destruction does not specify.
                    while (!pilha.empty())
                        pilha.pop_back();
                }
                // For example, "read-only screen" refuses on T but writes on
                // ZANTO.CLAUSULA_IN_SESSAO.
                const bool deveRecusar = tela.recusa && !isenta;
                EXPECT_EQ(recusa.has_value(), deveRecusar);
                if (recusa) {
                    EXPECT_EQ(*recusa, escrita.tipo);
                }
                // A refused write must leave exactly the baseline row.
                EXPECT_EQ(Linhas(tabela), deveRecusar ? "1=um" : escrita.depois);
                // No run may leave a transaction open, refused or not.
                EXPECT_FALSE(db->InTransaction());
                // Once every scope has closed, writing is allowed again on the handle.
                EXPECT_TRUE(EscritaPermitida(handle));
            }
}

// Reading goes on inside a scope, a scope's end lets the refused statement
// run, and an error of another kind stays what it was.
TEST_F(Escopo, ReadsRunAndTheEndOfTheScopeWritesAgain) {
    {
        // A read-only scope taken on the database object rather than the raw handle.
        EscopoSomenteLeitura tela(*db, Motivo::Direitos);
        EXPECT_FALSE(EscritaPermitida(handle));
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT V FROM T WHERE K = 1");
        q.Open();
        EXPECT_EQ(q.FieldByName("V").AsString(), "um");
        // The write inside the scope is refused.
        EXPECT_THROW(Roda("UPDATE T SET V = 'mudou'"), EEscritaRecusada);
        try {
            // A missing table must raise a database error, not a refusal. The refusal is caught
            // first so it counts as a failure even if it is also an EDatabaseError.
            Roda("SELECT * FROM NAO_EXISTE");
            ADD_FAILURE() << "no error";
        } catch (const EEscritaRecusada&) {
            ADD_FAILURE() << "a missing table is no refusal";
        } catch (const EDatabaseError&) {
        }
    }
    // After the scope ends, the same update that was refused now runs.
    Roda("UPDATE T SET V = 'mudou'");
    EXPECT_EQ(Linhas("T"), "1=mudou");
}

// An apply that may not write one kind of change writes none of them, and
// keeps the cache for an apply that may.
TEST_F(Escopo, AnApplyRefusesEveryChangeWhenOneKindIsBarred) {
    TUpdateSQL upd;
    upd.InsertSQL.SetText("INSERT INTO T (K, V) VALUES (:K, :V)");
    upd.ModifySQL.SetText("UPDATE T SET V = :V WHERE K = :OLD_K");
    upd.DeleteSQL.SetText("DELETE FROM T WHERE K = :OLD_K");
    // Row 3 gives the cache a row to delete.
    Exec("INSERT INTO T VALUES (3, 'tres')");
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT K, V FROM T ORDER BY K");
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    q.Open();
    q.Edit();
    q.FieldByName("V").SetAsString("mudou");
    q.Post();
    // The rows are 1 and 3, so Last lands on row 3, which is deleted.
    q.Last();
    q.Delete();
    q.Append();
    q.FieldByName("K").SetValue(2);
    q.FieldByName("V").SetAsString("dois");
    struct Caso {
        TAlteracoesPermitidas permitidas;
        std::optional<EscritaRecusada> recusa;
    };
    // Each of the first three cases bars one kind of change. The empty TAlteracoesPermitidas in
    // the last case bars none, and that case expects no refusal.
    const Caso casos[] = {
        {{.insercao = false}, EscritaRecusada::Inclusao},
        {{.alteracao = false}, EscritaRecusada::Alteracao},
        {{.exclusao = false}, EscritaRecusada::Exclusao},
        {{}, std::nullopt},
    };
    for (const Caso& c : casos) {
        std::optional<EscritaRecusada> recusa;
        try {
            // The apply is given the kinds of change it may write.
            q.ApplyUpdates(c.permitidas);
        } catch (const EEscritaRecusada& e) {
            recusa = e.Tipo();
        }
        EXPECT_EQ(recusa, c.recusa);
        // A refused apply leaves 1=um,3=tres. The allowed one modifies row 1, deletes row 3 and
        // adds row 2, giving 1=mudou,2=dois.
        EXPECT_EQ(Linhas("T"), c.recusa ? "1=um,3=tres" : "1=mudou,2=dois");
        // CommitUpdates is never called, so the refused cases leave the cache for the cases after
        // them.
        EXPECT_TRUE(q.UpdatesPending()) << "the cache is kept until committed";
    }
}

// What a write runs inside, as the checks after each write read it: a lift
// open and every scope under it lifted, with the innermost lift's name.
TEST_F(Escopo, AWriteIsDeclaredOnlyInsideALiftOfEveryScopeOpen) {
    // Builds a read-only scope on the fixture's handle.
    auto ro = [this](Motivo m) { return std::make_shared<EscopoSomenteLeitura>(handle, m); };
    struct Caso {
        const char* nome;
        std::function<void(std::vector<std::shared_ptr<void>>&)> abre;
        // Whether a lift is open with every scope under it lifted.
        bool declarada;
        // The name of the innermost lift, or "" when it has none.
        const char* acao;
    };
    const std::vector<Caso> casos = {
        {"nothing open", [](auto&) {}, false, ""},
        {"a free screen", [&](auto& p) { p.push_back(ro(Motivo::Livre)); }, false, ""},
        {"a free screen's save frame",
         [&](auto& p) {
             auto t = ro(Motivo::Livre);
             p.push_back(t);
             // An unnamed lift declares a write with an empty action.
             p.push_back(std::make_shared<EscopoDeEscrita>(*t));
         },
         true, ""},
        {"a free screen's action",
         [&](auto& p) {
             auto t = ro(Motivo::Livre);
             p.push_back(t);
             p.push_back(std::make_shared<EscopoDeEscrita>(*t, "B_Envia"));
         },
         true, "B_Envia"},
        {"a sub-screen the action opened, not yet lifted",
         [&](auto& p) {
             auto t = ro(Motivo::Livre);
             p.push_back(t);
             p.push_back(std::make_shared<EscopoDeEscrita>(*t, "B_Envia"));
             // A scope opened inside the lift clears the declaration, while the action name
             // B_Envia still reads through.
             p.push_back(ro(Motivo::Livre));
         },
         false, "B_Envia"},
        {"that sub-screen's save frame",
         [&](auto& p) {
             auto t = ro(Motivo::Livre);
             p.push_back(t);
             p.push_back(std::make_shared<EscopoDeEscrita>(*t, "B_Envia"));
             auto sub = ro(Motivo::Livre);
             p.push_back(sub);
             // The innermost lift is the unnamed one, so the action is "" even though B_Envia is
             // still open.
             p.push_back(std::make_shared<EscopoDeEscrita>(*sub));
         },
         true, ""},
        {"an action of a screen without a scope",
         [&](auto& p) { p.push_back(std::make_shared<EscopoDeEscrita>(handle, "B_Baixar")); }, true,
         "B_Baixar"},
        {"an action a view does not name",
         [&](auto& p) {
             auto t = ro(Motivo::Visao);
             t->PermiteAcoes({"B_Custo"});
             p.push_back(t);
             // Not declared, because the view does not name B_Parcelas, but the lift's name is
             // still reported.
             p.push_back(std::make_shared<EscopoDeEscrita>(*t, "B_Parcelas"));
         },
         false, "B_Parcelas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::shared_ptr<void>> pilha;
        c.abre(pilha);
        // The state is read from the handle while the stack is open.
        const EscritaEmCurso e = db::EscritaDeclarada(handle);
        EXPECT_EQ(e.declarada, c.declarada);
        EXPECT_EQ(e.acao, c.acao);
        while (!pilha.empty())
            pilha.pop_back();
        // Once the stack is empty, nothing is declared.
        EXPECT_FALSE(db::EscritaDeclarada(handle).declarada);
    }
}

} // namespace
} // namespace zanto::testing
