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
#include "platform/db/database.h"
#include "platform/db/update_sql.h"
#include "platform/ui/application.h"
#include "shell/C_RecordCore.h"
#include "shell/U_FuncoesGerais.h"

#include <sqlite3.h>

#include <functional>
#include <string>

namespace zanto::settlement::testing {
namespace {

using zanto::testing::ExecSql;
using zanto::testing::FirstAsNumber;
using zanto::testing::ScratchFolder;

enum class Frame { Grava, Exclui, CancelaBaixa, RetiraTitulo, Banco, Cheque, Conversao };
enum class Dono { Nenhum, Host, Assistente };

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

Marca MarcaDe(Frame f) {
    switch (f) {
    case Frame::Grava:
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

constexpr const char* kLinhaDoDono = "SELECT COUNT(*) FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 900";

class Transacoes : public Recebimento, public ::testing::WithParamInterface<Caso> {
protected:
    Transacoes() : pasta_("zanto-transacoes") {}

    // A file database, so that a second connection is another session.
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
        outra_ = hostdb::OpenDatabase((pasta_ / "host.db").string());
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
    }
    void TearDown() override {
        Application()->OnException = antes_;
        if (db->InTransaction()) db->Rollback();
        Recebimento::TearDown();
        sqlite3_close(outra_);
    }

    long long Fora(const std::string& sql) { return FirstAsNumber(outra_, sql); }

    // A failure half-way through the frame: the statement it runs on `tabela`
    // after its first writes is refused.
    void Arma(const std::string& quando, const std::string& tabela) {
        Exec("CREATE TEMP TRIGGER FALHA_INJETADA BEFORE " + quando + " ON " + tabela +
             " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    }
    void Desarma() { Exec("DROP TRIGGER IF EXISTS temp.FALHA_INJETADA"); }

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
        const std::size_t antes = erros_.size();
        try {
            tentativa();
        } catch (const std::exception& e) {
            erros_.push_back(e.what());
        }
        ASSERT_GT(erros_.size(), antes) << "the injected failure reached the clerk";
        EXPECT_NE(erros_.back().find("falha injetada"), std::string::npos) << erros_.back();
    }

    // The save of a record screen over its cached query, as the cheque entry
    // and the destination title's screen save.
    static void GravaComoATela(TQuery& q) {
        shell::GravaNaTransacao(q, nullptr, [&q] { q.Edit(); });
    }

    void RecordCore(bool exclui, const std::function<void(bool)>& depois);

    ScratchFolder pasta_;
    sqlite3* outra_ = nullptr;
    TApplication::TExceptionEvent antes_;
    std::vector<std::string> erros_;
};

// The record core's frames over a bank row; the opener's hook, run inside
// the frame after the row was applied, is what fails.
void Transacoes::RecordCore(bool exclui, const std::function<void(bool)>& depois) {
    TUpdateSQL upd("Upd_Banco");
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO");
    q.ParamByName("CODIGO").SetValue(exclui ? 902 : 341);
    upd.InsertSQL.SetText("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:CODIGO_BANCO, :NOME)");
    upd.DeleteSQL.SetText("DELETE FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    q.Open();
    if (!exclui) {
        q.Append();
        q.FieldByName("CODIGO_BANCO").SetValue(341);
        q.FieldByName("NOME").SetValue("ITAU UNIBANCO S.A.");
    }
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
    Falhou(tenta);
    depois(false);
    tenta();
    depois(true);
}

TEST_P(Transacoes, AFrameEndsOnlyTheTransactionItStarted) {
    const Caso c = GetParam();
    auto& f = Tela();
    auto depois = [&](bool feito) {
        Confere(feito ? "after the second try" : "after the failed try", feito);
        if (!feito) Desarma();
    };
    switch (c.frame) {
    case Frame::Grava:
    case Frame::Exclui:
        AbreDono(c.dono, f);
        Arma("UPDATE", "ZANTO_FIN.BANCO");
        RecordCore(c.frame == Frame::Exclui, depois);
        break;
    case Frame::CancelaBaixa:
        // Settled and committed before the owner comes: one movement, three receipts.
        TresNoBanco(f, dialogs, nullptr);
        Pesquisa(f);
        ASSERT_EQ(f.LinhaAtual(), LinhaBaixa::MovimentoBancario);
        AbreDono(c.dono, f);
        // The receipts go first, then the movement is refused.
        Arma("DELETE", "ZANTO_FIN.MOVIMENTO_BANCARIO");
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
        AbreDono(c.dono, f);
        Chave(f, 103);
        Tipo(f, 1);
        // The movement is applied, then its receipt is refused.
        Arma("INSERT", "ZANTO_FIN.RECEBIMENTO_TITULO");
        dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
            Falhou([&] { FormDriver(b).Click("B_OK"); });
            EXPECT_TRUE(b.isVisible()) << "the dialog stays open";
            depois(false);
            FormDriver(b).Click("B_OK");
            return mrNone;
        });
        f.B_Baixar->Click();
        depois(true);
        break;
    case Frame::Cheque:
        AbreDono(c.dono, f);
        Chave(f, 103);
        Tipo(f, 6);
        // The receipt is written, then its link to the cheque is refused.
        Arma("INSERT", "ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE");
        dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
            TQuery& q = f.Q_Cheque_Pre;
            q.Append();
            q.FieldByName("SEQUENCIAL_CHEQUE_PRE")
                .SetValue(shell::ProximoSequencial("zanto_fin.sq_cheque_pre"));
            q.FieldByName("CODIGO_CLIENTE").SetValue(1);
            q.FieldByName("CODIGO_BANCO").SetValue(237);
            q.FieldByName("NUMERO_CHEQUE").SetValue("000123");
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
    if (c.dono == Dono::Nenhum) return;
    // The owner decides: the host commits everything, the wizard's cancel
    // rolls back everything, the frame's work with its own.
    const Marca m = MarcaDe(c.frame);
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

std::vector<Caso> Casos() {
    std::vector<Caso> out;
    for (Frame f : {Frame::Grava, Frame::Exclui, Frame::CancelaBaixa, Frame::RetiraTitulo, Frame::Banco,
                    Frame::Cheque, Frame::Conversao})
        for (Dono d : {Dono::Nenhum, Dono::Host, Dono::Assistente})
            out.push_back({f, d});
    return out;
}

INSTANTIATE_TEST_SUITE_P(FramesByOwner, Transacoes, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             return std::string(Nome(i.param.frame)) + "_" + Nome(i.param.dono);
                         });

} // namespace
} // namespace zanto::settlement::testing
