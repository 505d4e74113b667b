// Who ends a transaction: every frame that writes (the record core's save
// and delete, the settlement's cancellation, the bank, cheque and conversion
// dialogs' OK) under every owner (none, a transaction the host opened, the
// goods-return wizard's), first with a failure injected half-way, then again
// without it. Read on the connection and from a second one on the same file,
// as another session sees it: a frame inside another's transaction commits
// nothing and undoes only its own part; the owner's rows stay and the owner
// decides; a second try after a failure writes once.
#include "recebimento_fixture.h"

#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"

#include "hostdb/hostdb.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/update_sql.h"
#include "platform/ui/application.h"
#include "shell/C_RecordCore.h"
#include "shell/U_FuncoesGerais.h"

#include <sqlite3.h>

#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace zanto::settlement::testing {
namespace {

using zanto::testing::ExecSql;
using zanto::testing::FirstAsNumber;
using zanto::testing::ScratchFolder;

// These are the seven paths that write, each run under each owner: the record core's save and
// delete, cancelling a whole settlement, taking one title out of a bank movement, and OK on the
// bank, cheque and conversion dialogs.
enum class Frame { Grava, Exclui, CancelaBaixa, RetiraTitulo, Banco, Cheque, Conversao };
// This is who holds the transaction when the frame runs: nobody, the host, or the goods-return
// wizard. The wizard is the host's transaction with the screen in goods-return mode.
enum class Dono { Nenhum, Host, Assistente };

// These names make up the parameterised suite's case names.
const char* Nome(Frame f) {
    switch (f) {
    case Frame::Grava:
        return "RecordCoreSave";
    case Frame::Exclui:
        return "RecordCoreDelete";
    case Frame::CancelaBaixa:
        return "SettlementCancellation";
    case Frame::RetiraTitulo:
        return "TitleTakenOutOfAMovement";
    case Frame::Banco:
        return "BankDialogOk";
    case Frame::Cheque:
        return "ChequeDialogOk";
    case Frame::Conversao:
        return "ConversionDialogOk";
    }
    return "";
}
const char* Nome(Dono d) {
    switch (d) {
    case Dono::Nenhum:
        return "NoOwner";
    case Dono::Host:
        return "HostTransaction";
    case Dono::Assistente:
        return "GoodsReturnWizard";
    }
    return "";
}

struct Caso {
    Frame frame;
    Dono dono;
};

// What each frame writes, counted: before it and after it succeeded.
struct Marca {
    const char* sql;
    long long antes;
    long long feito;
};

// For example, CancelaBaixa starts from the three receipts TresNoBanco leaves and ends at 0, while
// RetiraTitulo takes one out, going from 3 to 2.
Marca MarcaDe(Frame f) {
    switch (f) {
    case Frame::Grava:
        // Save appends bank 341, and delete removes bank 902, which SetUp adds.
        return {"SELECT COUNT(*) FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 341", 0, 1};
    case Frame::Exclui:
        return {"SELECT COUNT(*) FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 902", 1, 0};
    case Frame::CancelaBaixa:
        return {"SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO", 3, 0};
    case Frame::RetiraTitulo:
        return {"SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO", 3, 2};
    case Frame::Banco:
        return {"SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO", 0, 1};
    case Frame::Cheque:
        return {"SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE", 0, 1};
    case Frame::Conversao:
        return {"SELECT COUNT(*) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER", 0, 1};
    }
    return {};
}

// This is the owner's own row, bank 900, written inside the owner's transaction before the frame
// runs.
constexpr const char* kLinhaDoDono = "SELECT COUNT(*) FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 900";

// The settlement fixture on a file database, with a second connection to
// the same file: another session, another clerk.
class DuasSessoes : public Recebimento {
protected:
    DuasSessoes() : pasta_("zanto-transacoes") {}

    // The database is a file rather than memory, so the second connection opened in SetUp reads
    // the same database. Setting synchronous to OFF stops SQLite from syncing to disk on each
    // commit.
    sqlite3* OpenConnection() override {
        sqlite3* c = hostdb::OpenDatabase((pasta_ / "host.db").string());
        ExecSql(c, "PRAGMA synchronous = OFF");
        return c;
    }
    void SetUp() override {
        Recebimento::SetUp();
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (2, 'NPR', 'NOTA PROMISSÓRIA')");
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (902, 'A EXCLUIR')");
        // The second connection is opened after the base fixture's setup, so it sees the schema
        // and the rows already committed.
        outra_ = hostdb::OpenDatabase((pasta_ / "host.db").string());
        antes_ = Application()->OnException;
        // Errors the application would show are recorded instead, so Falhou can find a failure
        // that was shown rather than thrown. The previous handler is restored in TearDown.
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
    }
    void TearDown() override {
        Application()->OnException = antes_;
        // A transaction that an owner case left open is rolled back before the base fixture tears
        // down.
        if (db->InTransaction()) db->Rollback();
        Recebimento::TearDown();
        sqlite3_close(outra_);
    }

    // This reads through the second connection, which sees only what was committed.
    long long Fora(const std::string& sql) { return FirstAsNumber(outra_, sql); }

    // The save of a record screen over its cached query, as the cheque entry
    // and the destination title's screen save.
    static void GravaComoATela(TQuery& q) {
        shell::GravaNaTransacao(q, nullptr, [&q] { q.Edit(); });
    }

    // Every settlement undone, the titles open again, for the next case.
    void VoltaAoInicio() {
        // Child rows are deleted before the rows they refer to: links before cheque receipts and
        // cheques, and items before conversions.
        for (const char* t :
             {"LINK_RECEBIMENTO_CHEQUE", "RECEBIMENTO_TITULO_CHEQUE", "CHEQUE_PRE", "ITEM_CONVERSAO_RECEBER",
              "CONVERSAO_TITULO_RECEBER", "RECEBIMENTO_FATURA", "RECEBIMENTO_TITULO", "MOVIMENTO_BANCARIO"})
            Exec(std::string("DELETE FROM ZANTO_FIN.") + t);
        // Titles that a conversion created are deleted. The others lose their settlement fields
        // and become open again.
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'");
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, CODIGO_TIPO_BAIXA = NULL, "
             "USUARIO_BAIXA = NULL, VALOR_RECEBIDO = NULL");
    }

    ScratchFolder pasta_;
    sqlite3* outra_ = nullptr;
    TApplication::TExceptionEvent antes_;
    std::vector<std::string> erros_;
};

class Transacoes : public DuasSessoes, public ::testing::WithParamInterface<Caso> {
protected:
    // A failure half-way through the frame: the statement it runs on `tabela`
    // after its first writes is refused.
    void Arma(const std::string& quando, const std::string& tabela) {
        // A TEMP trigger exists only on this connection, so the second session's writes go
        // through. RAISE(ABORT) fails the single statement, and its text is what Falhou looks for.
        Exec("CREATE TEMP TRIGGER FALHA_INJETADA BEFORE " + quando + " ON " + tabela +
             " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    }
    // This does nothing when no trigger is armed.
    void Desarma() { Exec("DROP TRIGGER IF EXISTS temp.FALHA_INJETADA"); }

    // Both owners open a transaction and write row 900 inside it. The wizard also puts the screen
    // in goods-return mode.
    void AbreDono(Dono d, TF_Recebimento_Titulo& f) {
        if (d == Dono::Nenhum) return;
        f.devolucao = d == Dono::Assistente;
        db->StartTransaction();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (900, 'DONO')");
    }

    // After each try: what the connection and another session see.
    void Confere(const char* momento, bool feito) {
        SCOPED_TRACE(momento);
        const Caso c = GetParam();
        const Marca m = MarcaDe(c.frame);
        const long long esperado = feito ? m.feito : m.antes;
        EXPECT_EQ(Number(m.sql), esperado) << "on the connection";
        // Only a frame with no owner commits. Under an owner, even a finished frame's rows wait
        // for the owner to decide.
        const bool comitado = feito && c.dono == Dono::Nenhum;
        EXPECT_EQ(Fora(m.sql), comitado ? m.feito : m.antes)
            << "another session sees only what the frame's own transaction committed";
        EXPECT_EQ(db->InTransaction(), c.dono != Dono::Nenhum)
            << "the owner's transaction stays open; a frame's own one ends";
        if (c.dono != Dono::Nenhum) {
            EXPECT_EQ(Number(kLinhaDoDono), 1) << "the owner's earlier row is kept";
            EXPECT_EQ(Fora(kLinhaDoDono), 0) << "and not committed";
        }
    }

    // A try that must fail: the error it raised or showed.
    template <class F> void Falhou(F&& tentativa) {
        // A failure counts whether it was thrown out of the try or shown through OnException. The
        // newest error must carry the trigger's text.
        const std::size_t antes = erros_.size();
        try {
            tentativa();
        } catch (const std::exception& e) {
            erros_.push_back(e.what());
        }
        ASSERT_GT(erros_.size(), antes) << "the injected failure reached the clerk";
        EXPECT_NE(erros_.back().find("falha injetada"), std::string::npos) << erros_.back();
    }

    void RecordCore(bool exclui, const std::function<void(bool)>& depois);
};

// The record core's frames over a bank row; the opener's hook, run inside
// the frame after the row was applied, is what fails.
void Transacoes::RecordCore(bool exclui, const std::function<void(bool)>& depois) {
    // This builds a cached query with its update object over the bank table, the way a record
    // screen keeps it.
    TUpdateSQL upd("Upd_Banco");
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO");
    // Save starts on 341, which is absent; delete starts on 902, which is present.
    q.ParamByName("CODIGO").SetValue(exclui ? 902 : 341);
    upd.InsertSQL.SetText("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:CODIGO_BANCO, :NOME)");
    upd.DeleteSQL.SetText("DELETE FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    // Cached updates keep the row in memory until the frame applies it inside its transaction.
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    q.Open();
    if (!exclui) {
        q.Append();
        q.FieldByName("CODIGO_BANCO").SetValue(341);
        q.FieldByName("NOME").SetValue("ITAU UNIBANCO S.A.");
    }
    // The hook updates bank 237 without changing it. With the UPDATE trigger armed on BANCO, this
    // is the statement that fails, after the row was already applied.
    auto gancho = [](int) {
        TQuery u("Data_Base");
        u.SQL.SetText("UPDATE ZANTO_FIN.BANCO SET NOME = NOME WHERE CODIGO_BANCO = 237");
        u.ExecSQL();
    };
    auto tenta = [&] {
        if (exclui)
            shell::ExcluiNaTransacao(q, gancho, [&q] { q.CancelUpdates(); });
        else
            shell::GravaNaTransacao(q, gancho, [&q] { q.Edit(); });
    };
    // The first try fails and is checked with the trigger still armed. depois(false) then disarms
    // it, so the second try must write exactly once.
    Falhou(tenta);
    depois(false);
    tenta();
    depois(true);
}

TEST_P(Transacoes, AFrameEndsOnlyTheTransactionItStarted) {
    const Caso c = GetParam();
    auto& f = Tela();
    // After the failed try the trigger is removed, so the second try runs clean.
    auto depois = [&](bool feito) {
        Confere(feito ? "after the second try" : "after the failed try", feito);
        if (!feito) Desarma();
    };
    switch (c.frame) {
    case Frame::Grava:
    case Frame::Exclui:
        AbreDono(c.dono, f);
        // Only the hook issues an UPDATE on BANCO, so the save or delete itself gets through
        // before the failure.
        Arma("UPDATE", "ZANTO_FIN.BANCO");
        RecordCore(c.frame == Frame::Exclui, depois);
        break;
    case Frame::CancelaBaixa:
        // Settled and committed before the owner comes: one movement, three receipts.
        TresNoBanco(f, dialogs, nullptr);
        Pesquisa(f);
        ASSERT_EQ(f.LinhaAtual(), LinhaBaixa::MovimentoBancario);
        // The owner opens after the settlement was committed, so the three receipts count as the
        // starting state.
        AbreDono(c.dono, f);
        // The receipts go first, then the movement is refused.
        Arma("DELETE", "ZANTO_FIN.MOVIMENTO_BANCARIO");
        // The confirmation is queued for each try, because the failed cancellation asks too.
        for (bool feito : {false, true}) {
            dialogs.Message(MsgDlgType::Confirmation, "Deseja Realmente Cancelar a Baixa ?", mrYes);
            if (feito)
                f.B_CancelarClick(&f);
            else
                Falhou([&] { f.B_CancelarClick(&f); });
            depois(feito);
        }
        break;
    case Frame::RetiraTitulo:
        TresNoBanco(f, dialogs, nullptr);
        Pesquisa(f);
        ASSERT_EQ(f.LinhaAtual(), LinhaBaixa::MovimentoBancario);
        AbreDono(c.dono, f);
        // The receipt goes and its title reopens, then the movement's new
        // value is refused.
        Arma("UPDATE", "ZANTO_FIN.MOVIMENTO_BANCARIO");
        for (bool feito : {false, true}) {
            if (feito)
                f.B_CancelarTituloClick(&f);
            else
                Falhou([&] { f.B_CancelarTituloClick(&f); });
            depois(feito);
        }
        break;
    case Frame::Banco:
        // The owner opens first, so the whole bank settlement runs inside it.
        AbreDono(c.dono, f);
        Chave(f, 103);
        Tipo(f, 1);
        // The movement is applied, then its receipt is refused.
        Arma("INSERT", "ZANTO_FIN.RECEBIMENTO_TITULO");
        // Both tries happen within one opening of the dialog: the failed OK leaves it up, and the
        // second OK closes it.
        dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
            Falhou([&] { FormDriver(b).Click("B_OK"); });
            EXPECT_TRUE(b.isVisible()) << "the dialog stays open";
            depois(false);
            FormDriver(b).Click("B_OK");
            return mrNone;
        });
        f.B_Baixar->Click();
        // This is checked once Baixar returns, after the dialog has closed.
        depois(true);
        break;
    case Frame::Cheque:
        AbreDono(c.dono, f);
        Chave(f, 103);
        Tipo(f, 6);
        // The receipt is written, then its link to the cheque is refused.
        Arma("INSERT", "ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE");
        dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
            // The cheque is entered on the screen's own cheque query and saved by its own save
            // before OK, as a clerk would do it.
            TQuery& q = f.Q_Cheque_Pre;
            q.Append();
            // The cheque's key comes from the same sequence the application uses.
            q.FieldByName("SEQUENCIAL_CHEQUE_PRE")
                .SetValue(shell::ProximoSequencial("zanto_fin.sq_cheque_pre"));
            q.FieldByName("CODIGO_CLIENTE").SetValue(1);
            q.FieldByName("CODIGO_BANCO").SetValue(237);
            q.FieldByName("NUMERO_CHEQUE").SetValue("000123");
            q.FieldByName("VENCIMENTO").SetValue(kHoje.value + 30);
            q.FieldByName("VALOR").SetValue(f.Q_Recebimento_Titulo.FieldByName("VALOR_LIQUIDO").AsFloat());
            q.FieldByName("DATA").SetValue(f.DataBase->Date().value);
            q.FieldByName("CODIGO_EMPRESA").SetValue(1);
            GravaComoATela(q);
            Falhou([&] { FormDriver(d).Click("B_OK"); });
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 1)
                << "the cheque saved before the failure stays";
            depois(false);
            FormDriver(d).Click("B_OK");
            return mrNone;
        });
        f.B_Baixar->Click();
        depois(true);
        break;
    case Frame::Conversao:
        AbreDono(c.dono, f);
        Chave(f, 103);
        Tipo(f, 5);
        // The header is written, then the first item is refused.
        Arma("INSERT", "ZANTO_FIN.ITEM_CONVERSAO_RECEBER");
        dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
            // The destination title is edited on the dialog's own query.
            TQuery& q = d.Q_Titulo_Destino;
            q.Append(); // starts with the whole gross value
            q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
            GravaComoATela(q);
            Falhou([&] { FormDriver(d).Click("B_OK"); });
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'"), 1)
                << "the new title saved before the failure stays";
            depois(false);
            FormDriver(d).Click("B_OK");
            return mrNone;
        });
        f.B_Baixar->Click();
        depois(true);
        break;
    }
    // Without an owner, the frame's own commit was already checked and nothing is left open.
    if (c.dono == Dono::Nenhum) return;
    // The owner decides: the host commits everything, the wizard's cancel
    // rolls back everything, the frame's work with its own.
    const Marca m = MarcaDe(c.frame);
    // After the host commits, the other session sees the frame's work and row 900. After the
    // wizard rolls back, both are gone on this connection.
    if (c.dono == Dono::Host) {
        db->Commit();
        EXPECT_EQ(Fora(m.sql), m.feito);
        EXPECT_EQ(Fora(kLinhaDoDono), 1);
    } else {
        db->Rollback();
        EXPECT_EQ(Number(m.sql), m.antes);
        EXPECT_EQ(Number(kLinhaDoDono), 0);
    }
}

// Seven frames times three owners gives 21 cases.
std::vector<Caso> Casos() {
    std::vector<Caso> out;
    for (Frame f : {Frame::Grava, Frame::Exclui, Frame::CancelaBaixa, Frame::RetiraTitulo, Frame::Banco,
                    Frame::Cheque, Frame::Conversao})
        for (Dono d : {Dono::Nenhum, Dono::Host, Dono::Assistente})
            out.push_back({f, d});
    return out;
}

// Cases are named frame_owner, for example BankDialogOk_HostTransaction.
INSTANTIATE_TEST_SUITE_P(FramesByOwner, Transacoes, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             return std::string(Nome(i.param.frame)) + "_" + Nome(i.param.dono);
                         });

// ---- another clerk between Baixar and OK ----------------------------------------

// What clerk B does to title 101 (200.00) on the other session while A's
// dialog is open: settles it whole, receives 50.00 of it, or nothing.
enum class EscritaDeB { Inteira, Parcial, Nenhuma };

class OutroCaixa : public DuasSessoes {
protected:
    // B's receipt is written and committed at once on the other connection, against movement key
    // 9001 and kind 1. An amount of 200 settles title 101 whole, while 50 settles it only in part.
    void Escreve(EscritaDeB e) {
        if (e == EscritaDeB::Nenhuma) return;
        ExecSql(outra_,
                "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, "
                "ACRESCIMO2, DESCONTO1, DESCONTO2, DATA) VALUES (9001, 101, 1, " +
                    std::string(e == EscritaDeB::Inteira ? "200" : "50") + ", " +
                    std::string(e == EscritaDeB::Inteira ? "200" : "50") + ", 0, 0, 0, 0, " + Dia(0) + ")");
    }
    // Every table a settlement writes, as this session reads it.
    std::string Retrato() {
        // The snapshot holds the counts of nine tables plus title 101's received value, settlement
        // date and kind, with NULLs shown as null, open and -. Any write by A changes the string.
        std::string out;
        for (const char* t : {"RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE", "RECEBIMENTO_FATURA",
                              "MOVIMENTO_BANCARIO", "CONVERSAO_TITULO_RECEBER", "ITEM_CONVERSAO_RECEBER",
                              "LINK_RECEBIMENTO_CHEQUE", "TITULO_RECEBER", "CHEQUE_PRE"})
            out += std::string(t) + "=" +
                   std::to_string(Number(std::string("SELECT COUNT(*) FROM ZANTO_FIN.") + t)) + " ";
        return out +
               One("SELECT COALESCE(VALOR_RECEBIDO, 'null') || '/' || COALESCE(DATA_BAIXA, 'open') || '/' "
                   "|| COALESCE(CODIGO_TIPO_BAIXA, '-') FROM ZANTO_FIN.TITULO_RECEBER "
                   "WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    }
};

TEST_F(OutroCaixa, ATitleIsSettledOnceWhoeverSettlesItBesideYou) {
    const char* const kRecusa =
        "Título(s) já liquidado(s) ou alterado(s) por outro usuário: NF-101/1. Processamento Cancelado.";
    struct Baixa {
        double codigo;
        const char* nome;
        const char* escrito; // what A's settlement writes, counted
    };
    const Baixa tipos[] = {
        {1, "bank", "SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"},
        {6, "cheque", "SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"},
        {5, "conversion", "SELECT COUNT(*) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER"},
        {2, "direct", "SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA WHERE CODIGO_TIPO_BAIXA = 2"},
    };
    // Four kinds times three writes by B gives twelve rounds, each on a fresh screen.
    for (const Baixa& tipo : tipos) {
        for (EscritaDeB escrita : {EscritaDeB::Inteira, EscritaDeB::Parcial, EscritaDeB::Nenhuma}) {
            SCOPED_TRACE(std::string(tipo.nome) + (escrita == EscritaDeB::Inteira   ? ", B settles it whole"
                                                   : escrita == EscritaDeB::Parcial ? ", B receives 50.00"
                                                                                    : ", B does nothing"));
            // Even 50.00 of 200.00 makes A's settlement refused, because the title changed while
            // the dialog was open.
            const bool recusa = escrita != EscritaDeB::Nenhuma;
            auto& f = Tela();
            Chave(f, 101);
            Tipo(f, tipo.codigo);
            std::string antes;
            double bruto = 0;
            // B writes after Baixar prepared the rows, before A's OK.
            auto b = [&] {
                // Baixar has prepared the work row by the time the dialog opens. Its gross is read
                // before B writes, and it is the amount a conversion must balance.
                bruto = f.Q_Recebimento_Titulo.FieldByName("VALOR_BRUTO").AsFloat();
                Escreve(escrita);
            };
            // The snapshot is taken just before OK. A refusal aborts, and EAbort is swallowed so
            // the checks still run.
            auto ok = [&](TForm& d, const char* botao) {
                antes = Retrato();
                try {
                    FormDriver(d).Click(botao);
                } catch (const EAbort&) {
                }
            };
            // ModalResult is mrOk only when A's OK was accepted. The callback returns mrCancel in
            // every case, and what OK wrote stays, as the later counts show.
            auto fecha = [&](TForm& d) {
                EXPECT_EQ(d.ModalResult() == mrOk, !recusa) << "refused, the dialog stays open";
                if (recusa) {
                    EXPECT_EQ(Retrato(), antes) << "refused, nothing is written";
                }
                return static_cast<int>(mrCancel);
            };
            switch (static_cast<int>(tipo.codigo)) {
            case 1:
                dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& d) {
                    b();
                    ok(d, "B_OK");
                    return fecha(d);
                });
                break;
            case 6:
                dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
                    b();
                    TQuery& q = f.Q_Cheque_Pre;
                    q.Append();
                    q.FieldByName("CODIGO_CLIENTE").SetValue(1);
                    q.FieldByName("CODIGO_BANCO").SetValue(237);
                    q.FieldByName("NUMERO_CHEQUE").SetValue("000123");
                    q.FieldByName("VENCIMENTO").SetValue(kHoje.value + 30);
                    q.FieldByName("VALOR").SetValue(
                        f.Q_Recebimento_Titulo.FieldByName("VALOR_LIQUIDO").AsFloat());
                    GravaComoATela(q);
                    ok(d, "B_OK");
                    return fecha(d);
                });
                break;
            case 5:
                dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
                    b();
                    TQuery& q = d.Q_Titulo_Destino;
                    q.Append(); // the whole gross
                    q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
                    GravaComoATela(q);
                    ok(d, "B_OK");
                    return fecha(d);
                });
                break;
            default:
                // The detail confirms the row; the receipt follows it.
                dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>(
                    [&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
                        b();
                        // For the direct kind the check comes in Baixar after the detail closes,
                        // so the snapshot is taken before Grava.
                        antes = Retrato();
                        FormDriver(d).Click("B_Grava");
                        return mrNone;
                    });
                break;
            }
            if (recusa) dialogs.Message(MsgDlgType::Error, kRecusa);
            try {
                f.B_Baixar->Click();
            } catch (const EAbort&) {
            }
            dialogs.Verify();
            if (tipo.codigo == 2 && recusa) {
                EXPECT_EQ(Retrato(), antes) << "refused, nothing is written";
            }
            // There is one row of A's kind when accepted and none when refused. Either way no
            // transaction is left open.
            EXPECT_EQ(Number(tipo.escrito), recusa ? 0 : 1) << "written once";
            EXPECT_FALSE(db->InTransaction());
            if (!recusa) {
                EXPECT_NE(Titulo(101, "DATA_BAIXA"), "") << "A's settlement wrote it off";
                if (tipo.codigo == 5) {
                    // For a conversion, the origin's receipt carries the work row's gross, and the
                    // new titles with origin D add up to it.
                    EXPECT_DOUBLE_EQ(std::stod(One("SELECT VALOR_BRUTO FROM ZANTO_FIN.RECEBIMENTO_FATURA "
                                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 101")),
                                     bruto)
                        << "the origin's receipt is its work row's gross";
                    EXPECT_DOUBLE_EQ(
                        std::stod(One("SELECT SUM(VALOR) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'")),
                        bruto)
                        << "and the destinations balance it";
                }
            }
            // The screen is freed before the tables are reset.
            f.Free();
            // Back to the open titles for the next case.
            VoltaAoInicio();
        }
    }
}

// B holds the write lock when A confirms: B's receipt for the whole of title
// 101 goes in and commits a second later, while A's OK waits for the lock.
// A's check runs once A has the lock, so it sees B's receipt: refused,
// nothing of A's written. A check made before the lock would read the title
// still open and settle it a second time.
TEST_F(OutroCaixa, TheSettledOnceCheckRunsOnceTheLockIsHeld) {
    const char* const kRecusa =
        "Título(s) já liquidado(s) ou alterado(s) por outro usuário: NF-101/1. Processamento Cancelado.";
    const struct {
        double codigo;
        const char* nome;
        const char* escrito;
    } tipos[] = {
        {1, "bank", "SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"},
        {6, "cheque", "SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"},
        {5, "conversion", "SELECT COUNT(*) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER"},
        {2, "direct", "SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"},
    };
    for (const auto& tipo : tipos) {
        SCOPED_TRACE(tipo.nome);
        auto& f = Tela();
        Chave(f, 101);
        Tipo(f, tipo.codigo);
        std::thread outro;
        // B takes the lock and writes; its commit comes while A waits.
        const auto b = [&] {
            // BEGIN IMMEDIATE takes SQLite's write lock at once, so B's receipt for the whole
            // title sits inside it uncommitted.
            ExecSql(outra_, "BEGIN IMMEDIATE");
            Escreve(EscritaDeB::Inteira);
            // The commit runs on the same second connection from another thread, a second later,
            // while A's click on the test's thread waits for the lock.
            outro = std::thread([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                ExecSql(outra_, "COMMIT");
            });
        };
        // B starts just before A clicks, so A's OK finds the lock already held.
        const auto ok = [&](TForm& d, const char* botao) {
            b();
            try {
                FormDriver(d).Click(botao);
            } catch (const EAbort&) {
            }
            return static_cast<int>(mrCancel);
        };
        switch (static_cast<int>(tipo.codigo)) {
        case 1:
            dialogs.Modal<TF_Recebimento_Titulo_Banco>(
                [&](TF_Recebimento_Titulo_Banco& d) { return ok(d, "B_OK"); });
            break;
        case 6:
            dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
                TQuery& q = f.Q_Cheque_Pre;
                q.Append();
                q.FieldByName("CODIGO_CLIENTE").SetValue(1);
                q.FieldByName("NUMERO_CHEQUE").SetValue("000123");
                q.FieldByName("VENCIMENTO").SetValue(kHoje.value + 30);
                q.FieldByName("VALOR").SetValue(
                    f.Q_Recebimento_Titulo.FieldByName("VALOR_LIQUIDO").AsFloat());
                GravaComoATela(q);
                return ok(d, "B_OK");
            });
            break;
        case 5:
            dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
                TQuery& q = d.Q_Titulo_Destino;
                q.Append();
                q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
                GravaComoATela(q);
                return ok(d, "B_OK");
            });
            break;
        default:
            // The detail closes; the receipt's frame follows it.
            dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
                // For the direct kind, B starts before Grava, and both the lock and the check come
                // in Baixar.
                b();
                FormDriver(d).Click("B_Grava");
                return mrNone;
            });
            break;
        }
        dialogs.Message(MsgDlgType::Error, kRecusa);
        try {
            f.B_Baixar->Click();
        } catch (const EAbort&) {
        }
        // The commit thread is joined before reading, so B's receipt is committed when it is
        // counted.
        if (outro.joinable()) outro.join();
        dialogs.Verify();
        EXPECT_EQ(Number(tipo.escrito), 0) << "A wrote nothing";
        // Only B's single receipt exists, and 101 is marked as received for its whole 200.00.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO"), 1) << "B's receipt alone";
        EXPECT_EQ(One("SELECT printf('%.2f', VALOR_RECEBIDO) FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                      "SEQUENCIAL_TITULO_RECEBER = 101"),
                  "200.00");
        EXPECT_FALSE(db->InTransaction());
        f.Free();
        VoltaAoInicio();
    }
}

// ---- Cancela beside another clerk's write ----------------------------------------

// Cancela's deletes while another session holds the write lock for about a
// second: they wait for it, then go; nothing is reported.
TEST_F(DuasSessoes, CancelaWaitsForAnotherClerksWriteThenDeletes) {
    // Cancela runs on the cheque and the conversion dialogs, each after a save that wrote a row to
    // take back.
    for (const double tipo : {6.0, 5.0}) {
        SCOPED_TRACE(tipo == 6 ? "cheque" : "conversion");
        auto& f = Tela();
        Chave(f, 103);
        Tipo(f, tipo);
        const std::size_t errosAntes = erros_.size();
        qint64 esperou = 0;
        const auto cancela = [&](TForm& d) {
            // The other session takes the write lock and holds an uncommitted row, bank 903, for
            // about a second.
            ExecSql(outra_, "BEGIN IMMEDIATE");
            ExecSql(outra_, "INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (903, 'OUTRO CAIXA')");
            std::thread outro([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                ExecSql(outra_, "COMMIT");
            });
            // The click is timed because it should return only after the other session commits.
            // The assertion allows 500 ms of the second.
            QElapsedTimer t;
            t.start();
            FormDriver(d).Click("B_Cancela");
            esperou = t.elapsed();
            outro.join();
            // A dialog still up is closed as cancelled, while one that Cancela already closed
            // returns mrNone.
            return d.isVisible() ? static_cast<int>(mrCancel) : static_cast<int>(mrNone);
        };
        if (tipo == 6) {
            dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
                TQuery& q = f.Q_Cheque_Pre;
                q.Append();
                q.FieldByName("CODIGO_CLIENTE").SetValue(1);
                q.FieldByName("NUMERO_CHEQUE").SetValue("000123");
                q.FieldByName("VENCIMENTO").SetValue(kHoje.value + 30);
                // The value is 50.25, title 103's value.
                q.FieldByName("VALOR").SetValue(50.25);
                GravaComoATela(q);
                return cancela(d);
            });
        } else {
            dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
                TQuery& q = d.Q_Titulo_Destino;
                q.Append();
                q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
                GravaComoATela(q);
                return cancela(d);
            });
        }
        f.B_Baixar->Click();
        dialogs.Verify();
        // No error reached the clerk.
        EXPECT_EQ(erros_.size(), errosAntes) << (erros_.empty() ? "" : erros_.back());
        EXPECT_GE(esperou, 500) << "it waited for the other session";
        // The cheque and the new title saved before Cancela are gone, while B's committed row
        // stays.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D'"), 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 903"), 1);
        EXPECT_FALSE(db->InTransaction());
        f.Free();
        // B's row is removed for the next round.
        Exec("DELETE FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 903");
        VoltaAoInicio();
    }
}

// ---- after the commit -------------------------------------------------------------------

// The list's refresh after a dialog committed fails once: the failure is
// shown, the dialog closes as done and what it committed stays; Cancela has
// nothing left to take back and a second OK nothing to write again.
TEST_F(DuasSessoes, ACommittedDialogIsDoneWhateverItsRefreshDoes) {
    const struct {
        double tipo;
        const char* nome;
        const char* escrito;
    } casos[] = {
        {1, "bank",
         "SELECT (SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO) || '|' || (SELECT COUNT(*) FROM "
         "ZANTO_FIN.RECEBIMENTO_TITULO)"},
        {6, "cheque",
         "SELECT (SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE) || '|' || (SELECT COUNT(*) FROM "
         "ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE)"},
        {5, "conversion",
         "SELECT (SELECT COUNT(*) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER) || '|' || (SELECT "
         "COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D')"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& f = Tela();
        Cliente(f, 1);
        Tipo(f, c.tipo);
        const auto l = Listados(f);
        // NF-103/1 is marked by its index in the listed order.
        f.DBGrid3->SetRowSelected(static_cast<int>(std::find(l.begin(), l.end(), "NF-103/1") - l.begin()),
                                  true);
        int aberturas = 0;
        bool fechou = false;
        const std::size_t errosAntes = erros_.size();
        const auto arma = [&] {
            // Only the first opening of the open-titles query fails, which is the refresh after
            // the dialog committed. Later openings go through.
            f.Q_Titulo_Aberto.BeforeOpen = [&aberturas](TDataSet&) {
                if (aberturas++ == 0) throw Exception("falha injetada");
            };
        };
        // OK; a dialog still open is what the clerk then finds: OK again
        // (bank) or Cancela.
        const auto ok = [&](TForm& d) {
            // If OK left the dialog up, the clerk's next move is clicked: OK again on the bank
            // dialog, Cancela on the others. Either must find nothing left to write or to undo.
            FormDriver(d).Click("B_OK");
            fechou = d.ModalResult() == mrOk;
            if (!fechou) FormDriver(d).Click(c.tipo == 1 ? "B_OK" : "B_Cancela");
            return static_cast<int>(mrCancel);
        };
        if (c.tipo == 1) {
            dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& d) {
                arma();
                return ok(d);
            });
        } else if (c.tipo == 6) {
            dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
                TQuery& q = f.Q_Cheque_Pre;
                q.Append();
                q.FieldByName("CODIGO_CLIENTE").SetValue(1);
                q.FieldByName("NUMERO_CHEQUE").SetValue("000123");
                q.FieldByName("VENCIMENTO").SetValue(kHoje.value + 30);
                q.FieldByName("VALOR").SetValue(
                    f.Q_Recebimento_Titulo.FieldByName("VALOR_LIQUIDO").AsFloat());
                GravaComoATela(q);
                arma();
                return ok(d);
            });
        } else {
            dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& d) {
                TQuery& q = d.Q_Titulo_Destino;
                q.Append();
                q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
                GravaComoATela(q);
                arma();
                return ok(d);
            });
        }
        f.B_Baixar->Click();
        dialogs.Verify();
        EXPECT_TRUE(fechou) << "the dialog closed as done";
        ASSERT_GT(erros_.size(), errosAntes) << "the failure was shown";
        EXPECT_NE(erros_[errosAntes].find("falha injetada"), std::string::npos) << erros_[errosAntes];
        // One of each row exists, committed once and kept.
        EXPECT_EQ(Text(c.escrito), "1|1") << "committed once, kept";
        EXPECT_NE(Titulo(103, "DATA_BAIXA"), "");
        // The hook is cleared before the screen is freed.
        f.Q_Titulo_Aberto.BeforeOpen = nullptr;
        f.Free();
        VoltaAoInicio();
    }
}

} // namespace
} // namespace zanto::settlement::testing
