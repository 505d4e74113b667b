// The record screen's own checks driven as a clerk would, on the titles'
// seed with a small chart of accounts: the unified chart's save checks, the
// commitment, cost-object, bank and account exits, a foreign-currency
// title's panels and the boleto buttons. Rows are checked in SQLite.
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/titulo_receber_regras.h"
#include "settlement/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/text.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_ContratoAberto.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal5.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QColor>
#include <QDir>
#include <QPalette>
#include <QTabWidget>

#include <functional>
#include <iostream>
#include <string>

namespace zanto::receivables {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;
using Tela = TF_Titulo_Receber_Novo_Detalhe;

// The one instant both clocks return in every test. Anything the screen dates from "now", such as
// the issue date or the day's quotation, is therefore fixed. The quotations seeded in SetUp carry
// this same day, which is what lets the day's-rate lookups find a row.
const TDateTime kHoje = EncodeDateTime(2026, 3, 10, 9, 30, 0);

// Builds the text of a day's serial number as the date columns store it, so it can be spliced into
// INSERT statements and compared with what Coluna reads back. The cast to long long drops the
// fractional part, which a date built by EncodeDate has no use for.
std::string Dia(int y, int m, int d) {
    return std::to_string(static_cast<long long>(EncodeDate(y, m, d).value));
}

// Fixture for every test here. It lays a small chart of accounts, cost objects, four titles and
// two quotations over the titles' seed. Each test then opens the record screen through the list
// form built by Lista, and answers the screen's modal and message calls with a ScriptedResponder.
class TelaTitulo : public hostdb::testing::TitlesSeedTest {
public:
    void SetUp() override {
        // The base seed runs first because the rows inserted below refer to its clients, banks,
        // current accounts and indexes.
        TitlesSeedTest::SetUp();
        // Both clocks are pinned, so whichever one the screen reads it gets the same instant.
        // TearDown unpins them with empty functions.
        SetLocalClock([] { return kHoje; });
        SetServerClock([] { return kHoje; });
        // Group 1 is typed 'R' and group 2 'D'. The expense-account case depends on commitment 200
        // sitting in group 2.
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
             "(1, 'RECEITAS', 'R'), (2, 'DESPESAS', 'D')");
        // 100-102 revenue accounts, 103 inactive, 104 not financial, 200 an
        // expense, 300 a commitment with no account, 400 a parent of 401.
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
             "TIPO_EMPENHO_FINANCEIRO) VALUES (100, 'VENDAS', 1, 1, 1), (101, 'SERVIÇOS', 1, 1, 1), "
             "(102, 'ALUGUÉIS', 1, 1, 1), (103, 'ANTIGA', 1, 0, 1), (104, 'GERENCIAL', 1, 1, 0), "
             "(200, 'COMPRAS', 2, 1, 1), (300, 'AVULSA', 1, 1, 1), (400, 'RECEITAS', 1, 1, 1), "
             "(401, 'RECEITAS DIVERSAS', 1, 1, 1)");
        // 13 is the only inactive cost object. The inactive-cost-object test types it, and the
        // plain-chart lookup is expected to list only the other three.
        Exec("INSERT INTO ZANTO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
             "(10, 'OBRA NORTE', 1), (11, 'OBRA SUL', 1), (12, 'LOJA CENTRO', 1), (13, 'DESATIVADO', 0)");
        // Company 2 is a branch of company 1 and shares its chart.
        Exec("INSERT INTO ZANTO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2)");
        // Each account number equals a commitment code. Row 7 (401) hangs under row 6 (400), so
        // 400 is not last-level. Only 100 and 101 carry a cost centre, and commitment 300 has no
        // account row at all; several cases below are built on these facts.
        Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
             "CODIGO_CONTA_PAI, POSSUI_CENTRO_CUSTO) VALUES (1, 1, 100, 'VENDAS', NULL, 1), "
             "(2, 1, 101, 'SERVIÇOS', NULL, 1), (3, 1, 102, 'ALUGUÉIS', NULL, 0), (4, 1, 103, 'ANTIGA', "
             "NULL, 0), "
             "(5, 1, 104, 'GERENCIAL', NULL, 0), (6, 1, 400, 'RECEITAS', NULL, 0), "
             "(7, 1, 401, 'RECEITAS DIVERSAS', 6, 0), (8, 1, 200, 'COMPRAS', NULL, 0)");
        // Account 100 gets two cost objects and account 101 only one. The tests tell "several, the
        // clerk chooses" from "one, filled and locked" by exactly these counts.
        Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
             "VALUES (1, 10), (1, 11), (2, 12)");
        // 30 manual on account 100 without a cost object, 31 in dollars,
        // 32 invoiced, 33 with a boleto authorised by a supplier.
        const std::string dias = Dia(2026, 3, 1) + ", " + Dia(2026, 4, 1) + ", " + Dia(2026, 4, 1) +
                                 ", 'ZANTO', " + Dia(2026, 3, 1);
        // `dias` fills the last five columns in order: issue, original due, due, creator,
        // creation. Title 31 alone uses index 2, the foreign one. Titles 32 and 33 are invoiced
        // (origin 'F', not manual), and only 33 carries a supplier authorisation code.
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_BANCO, "
             "NUMERO_TITULO, ORIGEM, MANUAL, SITUACAO_APROVACAO, VALOR, CODIGO_INDICE, "
             "SUPPLIER_CODIGO_AUTORIZACAO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
             "USUARIO_CRIACAO, DATA_CRIACAO) VALUES "
             "(30, 1, 1, 11, 1, 100, 237, 'D-30', 'D', 1, 'P', 700, 1, NULL, " +
             dias + "), (31, 1, 1, 11, 1, 102, 237, 'D-31', 'D', 1, 'P', 100, 2, NULL, " + dias +
             "), (32, 1, 1, 11, 1, 102, 237, 'F-32', 'F', 0, NULL, 500, 1, NULL, " + dias +
             "), (33, 1, 1, 11, 1, 102, 237, 'F-33', 'F', 0, NULL, 500, 1, 'AUT-9', " + dias + ")");
        // Rates for indexes 2 and 3 on the pinned day. The 0.5 of index 3 is the value below 1
        // used to check that the day's quotation keeps its leading zero.
        Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA_INDICE, VALOR) VALUES (2, " +
             Dia(2026, 3, 10) + ", 5.1234), (3, " + Dia(2026, 3, 10) + ", 0.5)");
        // The session user and company are set last, after the rows they refer to exist.
        User("ZANTO");
        Company(1);
    }
    // The list form is freed first, since the record screens are opened through it. The global
    // lookup forms some tests create are released too, and the clocks are unpinned before the base
    // seed is torn down.
    void TearDown() override {
        FreeAndNil(F_Titulo_Receber_Novo);
        shell::LiberaPesquisasGlobais();
        SetLocalClock({});
        SetServerClock({});
        TitlesSeedTest::TearDown();
    }

    // Writes the unified-chart flag. Under 1 the tests expect a commitment code to be checked as
    // an account of the chart; under 0 it is checked as a commitment.
    void Unificado(int plano) {
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET PLANO_CONTAS_UNIFICADO = " + std::to_string(plano));
    }

    // Creates the list form once and runs its OnShow handler by hand. Later calls reuse the same
    // form, so a test that needs a fresh list and screen calls FreeAndNil on it first.
    TF_Titulo_Receber_Novo& Lista() {
        if (!F_Titulo_Receber_Novo) {
            CreateForm(nullptr, F_Titulo_Receber_Novo);
            F_Titulo_Receber_Novo->OnShow(F_Titulo_Receber_Novo.get());
        }
        return *F_Titulo_Receber_Novo;
    }
    // Reopens the list on a single title. The query is closed before its parameters change so Open
    // reads the new values. EMPRESA is set to 0 and all three situation flags to "S", leaving that
    // title as the current row the caller's B_Altera acts on.
    TF_Titulo_Receber_Novo& PorChave(double chave) {
        TF_Titulo_Receber_Novo& l = Lista();
        l.Q_Titulo_Receber.Close();
        l.Q_Titulo_Receber.ParamByName("EMPRESA").SetValue(0);
        l.Q_Titulo_Receber.ParamByName("CHAVE").SetValue(chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            l.Q_Titulo_Receber.ParamByName(p).SetValue("S");
        l.Q_Titulo_Receber.Open();
        return l;
    }
    // Runs `tela` on a new title; the screen closes without saving.
    void Novo(const std::function<void(Tela&, FormDriver&)>& tela,
              const std::function<void(ScriptedResponder&)>& mensagens = {}) {
        // Scripted steps are consumed in the order given. The modal record screen comes first,
        // then any messages the case expects while it runs, and last the unsaved-data prompt that
        // the cancel raises.
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            FormDriver d(f);
            tela(f, d);
            // Returning mrCancel closes the screen as its Cancel would. That is what brings up the
            // "Dados alterados" prompt, which is answered No so nothing is stored.
            return mrCancel;
        });
        // A case's own messages are queued before the closing prompt because they appear while
        // `tela` is still running.
        if (mensagens) mensagens(dialogs);
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        // B_Novo on the list opens the record screen on a new title. Its modal call is the one
        // answered by the handler scripted above.
        Lista().B_Novo->Click();
        // Done fails the test if any scripted step was left unconsumed, so an expected message
        // that never appeared is caught.
        EXPECT_TRUE(dialogs.Done());
    }
    long long Titulos() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER"); }
    // `coluna` is spliced into the SQL as written. Callers therefore pass several columns joined
    // with || and compare the whole string in one assertion.
    std::string Coluna(long long chave, const std::string& coluna) {
        return Text("SELECT " + coluna + " FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                    std::to_string(chave));
    }
};

// Writes straight into the dataset field, so no edit's exit step runs. Tests use the driver's Type
// or TypeAndStay where the exit step itself is what they check.
void Preenche(Tela& f, const std::string& coluna, const Variant& valor) {
    f.MainTable->FieldByName(coluna).SetValue(valor);
}

// The smallest set of values the tests treat as a complete title. Both due dates get the same day,
// and the commitment is the only part a caller varies.
void Basico(Tela& f, int empenho) {
    Preenche(f, "CODIGO_CLIENTE", 11);
    Preenche(f, "RAZAO_SOCIAL_CLIENTE", "CLIENTE ALFA LTDA");
    Preenche(f, "CODIGO_EMPENHO", empenho);
    Preenche(f, "NUMERO_TITULO", "M-1");
    Preenche(f, "VALOR", 250.0);
    Preenche(f, "DATA_VENCIMENTO_ORIGINAL", EncodeDate(2026, 3, 20));
    Preenche(f, "DATA_VENCIMENTO", EncodeDate(2026, 3, 20));
}

using zanto::testing::Foto;

// The page turned as the clerk turns it (the tab-change step runs).
void Aba(Tela& f, TTabSheet* aba) { static_cast<QTabWidget*>(f.PageControl1)->setCurrentWidget(aba); }

TEST_F(TelaTitulo, UnderTheUnifiedChartASaveIsRefusedOnItsAccountAndCostObject) {
    // With the unified chart on, each commitment code below is checked as an account of the chart.
    Unificado(1);
    struct Caso {
        const char* nome;
        int empenho;
        Variant objeto;
        bool obrigatorio;
        std::string mensagem;
    };
    // Traced through the seed: account 100 holds cost objects 10 and 11, so giving none and giving
    // 12 (account 101's) are both refused. 300 has no account row and 400 has the sub-account 401,
    // so both are invalid. 200 belongs to the 'D' group.
    const Caso casos[] = {
        {"account with cost objects, none given", 100, Variant(), false,
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "},
        {"a cost object of another account", 100, Variant(12), false,
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "},
        {"required and empty", 100, Variant(), true, "Objeto de Custo Obrigatório"},
        {"a commitment that is no account", 300, Variant(), false,
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
         "necessário configurá-la no cadastro de Plano de Contas! "},
        {"an account with sub-accounts", 400, Variant(), false,
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
         "necessário configurá-la no cadastro de Plano de Contas! "},
        {"an expense account", 200, Variant(), false,
         "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a fresh list and screen so nothing typed in the case before leaks
        // in.
        FreeAndNil(F_Titulo_Receber_Novo);
        // Only the "required and empty" case turns the parameter on. The same empty cost object
        // then yields the required message instead of the table-of-allocation one.
        Exec(std::string("UPDATE ZANTO_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = ") +
             (c.obrigatorio ? "1" : "0"));
        const long long antes = Titulos();
        Novo(
            [&](Tela& f, FormDriver& d) {
                Basico(f, c.empenho);
                Preenche(f, "CODIGO_OBJETO_CUSTO", c.objeto);
                // The click through the driver runs the focused edit's exit step and then the save
                // handler.
                d.Click("B_Grava");
                // A refused save leaves the row in insert state. The cancel that follows therefore
                // still finds unsaved data and asks the scripted question.
                EXPECT_EQ(f.MainTable->State(), dsInsert);
            },
            [&](ScriptedResponder& r) { r.Message(c.mensagem); });
        // The title count is compared with the one taken before the case, so a partial insert
        // would show here.
        EXPECT_EQ(Titulos(), antes);
    }

    // A stored title is checked as well.
    FreeAndNil(F_Titulo_Receber_Novo);
    // Title 30 sits on account 100 with no cost object. Changing only its number still fails the
    // same check on save, and the stored number stays D-30.
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        // DBEdit1 holds the title number; Type moves the focus out, so its exit step runs.
        EXPECT_TRUE(d.Type("DBEdit1", "D-30A"));
        d.Click("B_Grava");
        return mrCancel;
    });
    dialogs.Message("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ")
        .Message("Dados alterados. Deseja gravar o registro?", mrNo);
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    // The stored title keeps its number, proving the refused edit wrote nothing.
    EXPECT_EQ(Coluna(30, "NUMERO_TITULO"), "D-30");
}

TEST_F(TelaTitulo, UnderTheUnifiedChartTheAccountFillsOrClearsTheCostObject) {
    Unificado(1);
    struct Caso {
        const char* nome;
        int empenho;
        Variant objeto;
        std::string gravado;
    };
    // Account 100 keeps the 11 given. Account 101 has only 12, so 12 is stored though none was
    // given. Account 102 has no cost centre, so the 12 given is cleared and the column reads back
    // empty.
    const Caso casos[] = {
        {"one of the account's", 100, Variant(11), "11"},
        {"the account's only one", 101, Variant(), "12"},
        {"an account without cost centre", 102, Variant(12), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        // The key is read while the row is still in insert, so the stored row can be found after
        // the screen closes.
        double chave = 0;
        dialogs.Modal<Tela>([&](Tela& f) {
            Basico(f, c.empenho);
            Preenche(f, "CODIGO_OBJETO_CUSTO", c.objeto);
            chave = f.MainTable->FieldByName("CHAVE").AsFloat();
            FormDriver(f).Click("B_Grava");
            // mrNone leaves closing to the screen after a successful save. No unsaved-data prompt
            // is scripted, so Done would fail if one appeared.
            return mrNone;
        });
        Lista().B_Novo->Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Coluna(static_cast<long long>(chave), "CODIGO_OBJETO_CUSTO"), c.gravado);
    }
}

// The last field typed is still in its edit when Save is clicked: its exit
// step runs before the save, whatever kind of edit it is.
TEST_F(TelaTitulo, AFieldTypedLastAndSavedAtOnceIsStoredWithWhatItsExitStepDoes) {
    Unificado(1);
    struct Caso {
        const char* edit;
        const char* texto;
        const char* colunas;
        std::string gravado;
    };
    // In the date case, the original due date's exit is expected to copy the day into the due date
    // too. In the commitment case, account 101's exit fills its only cost object, 12.
    const Caso casos[] = {
        {"VelkorDBDateTimeEdit2", "25/03/2026", "DATA_VENCIMENTO_ORIGINAL || '|' || DATA_VENCIMENTO",
         Dia(2026, 3, 25) + "|" + Dia(2026, 3, 25)},
        {"DBEdit3", "101", "CODIGO_EMPENHO || '|' || CODIGO_OBJETO_CUSTO", "101|12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        double chave = 0;
        dialogs.Modal<Tela>([&](Tela& f) {
            FormDriver d(f);
            Basico(f, 102);
            chave = f.MainTable->FieldByName("CHAVE").AsFloat();
            // TypeAndStay keeps the focus in the edit, so its exit step can only run as part of
            // the save click.
            EXPECT_TRUE(d.TypeAndStay(c.edit, c.texto));
            d.Click("B_Grava");
            return mrNone;
        });
        Lista().B_Novo->Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Coluna(static_cast<long long>(chave), c.colunas), c.gravado);
    }
}

TEST_F(TelaTitulo, LeavingTheCommitmentRefusesWhatCannotTakeEntries) {
    struct Caso {
        int plano;
        const char* codigo;
        std::string mensagem;
    };
    // Under the plain chart, 999 exists as no commitment and still gets the deactivated message.
    // Under the unified chart, 300 has no account row and gets the deactivated-account message,
    // while 400 is refused as not last-level.
    const Caso casos[] = {
        {0, "103", "Empenho Desativado!!"},
        {0, "104", "Empenho não ativado para Financeiro!!"},
        {0, "999", "Empenho Desativado!!"},
        {1, "400", "Não pode haver lançamentos para conta 400 porque ela não é do Ultimo Nível"},
        {1, "300", "Conta Contábil Desativada!!"},
        {1, "103", "Conta Contábil Desativada!!"},
        {1, "104", "Conta Contábil não ativada para Financeiro!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.plano) + " " + c.codigo);
        FreeAndNil(F_Titulo_Receber_Novo);
        // The flag is written per case, after the form is freed, so the new screen reads the
        // case's value.
        Unificado(c.plano);
        Novo(
            [&](Tela& f, FormDriver& d) {
                // After the refusal the focus cannot move on and the typed text stays. Emptying
                // the edit is what lets the focus leave, so the screen can close cleanly.
                EXPECT_TRUE(d.Type("DBEdit3", c.codigo));
                EXPECT_FALSE(d.Focus("DBEdit1")) << "the focus stays on the commitment";
                EXPECT_EQ(d.Text("DBEdit3"), c.codigo) << "the typed value stays";
                EXPECT_TRUE(d.Type("DBEdit3", ""));
                EXPECT_TRUE(d.Focus("DBEdit1"));
                (void)f;
            },
            [&](ScriptedResponder& r) { r.Message(MsgDlgType::Warning, c.mensagem); });
    }
}

TEST_F(TelaTitulo, LeavingAnAccountSetsItsCostObjectAndItsState) {
    Unificado(1);
    Novo([](Tela& f, FormDriver& d) {
        // 101 has one cost object: its code and description are filled and the edit is locked. 100
        // has two, so the edit opens. 102 has no cost centre: the object is cleared and the edit
        // locked again.
        EXPECT_TRUE(d.Type("DBEdit3", "101"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_EMPENHO").AsString(), "SERVIÇOS");
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 12);
        EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "LOJA CENTRO");
        EXPECT_TRUE(f.DBEdit15->ReadOnly()) << "the account's only cost object is kept";
        EXPECT_TRUE(d.Type("DBEdit3", "100"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_FALSE(f.DBEdit15->ReadOnly()) << "several: the clerk chooses";
        EXPECT_TRUE(d.Type("DBEdit3", "102"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_OBJETO_CUSTO").IsNull());
        EXPECT_TRUE(f.DBEdit15->ReadOnly());
    });
}

TEST_F(TelaTitulo, TheCostObjectLookupListsTheAccountsOwnWhenItHasSeveral) {
    // Required cost objects, so the lookup is reachable from the new title under both charts.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1");
    struct Caso {
        int plano;
        int listados;
    };
    // Under the unified chart the lookup offers account 100's two cost objects. Under the plain
    // chart it offers the three active ones, 13 being inactive.
    for (const Caso c : {Caso{1, 2}, Caso{0, 3}}) {
        SCOPED_TRACE(c.plano);
        FreeAndNil(F_Titulo_Receber_Novo);
        // The global lookup forms are created per case and released at its end, so each case's
        // lookup starts empty.
        shell::CriaPesquisasGlobais();
        Unificado(c.plano);
        Novo(
            [](Tela& f, FormDriver& d) {
                Preenche(f, "CODIGO_EMPENHO", 100);
                EXPECT_TRUE(d.Click("b_objeto_custo"));
                EXPECT_EQ(f.MainTable->FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 11);
            },
            [&](ScriptedResponder& r) {
                r.Modal<shell::TF_PesquisaGlobal5>([&](shell::TF_PesquisaGlobal5& p) {
                    EXPECT_EQ(p.Query.RecordCount(), c.listados);
                    // The row whose "Código" is 11 is located, and OK carries it back into the
                    // title.
                    p.Query.Locate("Código", {Variant(11)});
                    FormDriver(p).Click("B_OK");
                    return mrNone;
                });
            });
        shell::LiberaPesquisasGlobais();
    }
}

TEST_F(TelaTitulo, TheCostObjectShowsWhenRequiredAndRefusesAnInactiveOne) {
    // With the parameter as seeded, the cost-object edit is hidden.
    Novo([](Tela& f, FormDriver&) { EXPECT_FALSE(f.DBEdit15->Visible()) << "not required: hidden"; });
    FreeAndNil(F_Titulo_Receber_Novo);
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1");
    Novo(
        [](Tela& f, FormDriver& d) {
            EXPECT_TRUE(f.DBEdit15->Visible());
            // 13 is inactive, so the focus stays after the warning. 11 is accepted and fills its
            // description.
            EXPECT_TRUE(d.Type("DBEdit15", "13"));
            EXPECT_FALSE(d.Focus("DBEdit1"));
            EXPECT_TRUE(d.Type("DBEdit15", "11"));
            EXPECT_TRUE(d.Focus("DBEdit1"));
            EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "OBRA SUL");
        },
        [](ScriptedResponder& r) { r.Message(MsgDlgType::Warning, "Objeto de Custo Desativado!!"); });
}

TEST_F(TelaTitulo, TheBankProposesItsAccountAndATypedNumberFindsItsAccount) {
    // Bank 237's default current account becomes 2, the one its exit is expected to propose.
    Exec("UPDATE ZANTO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 2 WHERE CODIGO_BANCO = 237");
    // A second account numbered 12345 at the first bank.
    Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
         "SEQUENCIAL_AGENCIA, "
         "BANCO, AGENCIA, NUMERO_CONTA, NOME, ATIVA) VALUES (5, 1, 1, 1, '0001', '12345', 'BB APLICAÇÃO', "
         "'S')");
    // The ambiguous-number case opens the global lookup, which needs the lookup forms in place.
    shell::CriaPesquisasGlobais();
    Novo(
        [](Tela& f, FormDriver& d) {
            TDataSet& row = *f.MainTable;
            // The bank's exit fills its name, proposes account 2 and shows that account's number.
            EXPECT_TRUE(d.Type("DBEdit27", "237"));
            EXPECT_TRUE(d.Focus("DBEdit1"));
            EXPECT_EQ(row.FieldByName("NOME_BANCO").AsString(), "BRADESCO");
            EXPECT_EQ(row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 2);
            EXPECT_EQ(row.FieldByName("NUMERO_CONTA").AsString(), "123456");
            // Typing the number of the proposed account finds the same account and fills its name.
            EXPECT_TRUE(d.Type("DBEdit17", "123456"));
            EXPECT_TRUE(d.Focus("DBEdit1"));
            EXPECT_EQ(row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 2);
            EXPECT_EQ(row.FieldByName("NOME_CONTA_CORRENTE").AsString(), "BRADESCO COBRANÇA");
            // Two accounts of the bank share the number: the clerk picks, or cancels.
            EXPECT_TRUE(d.Type("DBEdit27", "1"));
            EXPECT_TRUE(d.Type("DBEdit17", "12345"));
            EXPECT_TRUE(d.Focus("DBEdit1"));
            EXPECT_TRUE(row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").IsNull());
            EXPECT_TRUE(row.FieldByName("NUMERO_CONTA").IsNull());
            EXPECT_TRUE(row.FieldByName("NOME_CONTA_CORRENTE").IsNull());
            EXPECT_TRUE(d.Type("DBEdit17", "12345"));
            EXPECT_TRUE(d.Focus("DBEdit1"));
            EXPECT_EQ(row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 5);
        },
        [](ScriptedResponder& r) {
            // Two warnings and two lookups are scripted because the clerk types the same ambiguous
            // number twice.
            r.Message(MsgDlgType::Warning, "Existem várias contas correntes com o número informado..")
                .Modal<shell::TF_PesquisaGlobal>([](shell::TF_PesquisaGlobal& p) {
                    FormDriver(p).Click("B_Cancela");
                    return mrNone;
                })
                .Message(MsgDlgType::Warning, "Existem várias contas correntes com o número informado..")
                .Modal<shell::TF_PesquisaGlobal>([](shell::TF_PesquisaGlobal& p) {
                    FormDriver d(p);
                    d.Type("Word_Search", "APLICA");
                    d.Click("B_Pesquisa");
                    d.Click("B_OK");
                    return mrNone;
                });
        });
}

TEST_F(TelaTitulo, AForeignCurrencyTitleShowsItsQuotationAndForeignPanels) {
    struct Caso {
        double chave;
        bool estrangeira;
    };
    // Title 31 is the dollar title and 30 the national one. Each is opened for editing from a
    // fresh list.
    for (const Caso c : {Caso{31, true}, Caso{30, false}}) {
        SCOPED_TRACE(c.chave);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            // The screenshot is taken only of the foreign title, where every panel is shown.
            if (c.estrangeira) Foto(f, "TF_Titulo_Receber_Novo_Detalhe_moeda");
            // The national-currency panel shows for both titles. The quotation, foreign-currency
            // and day's-rate panels and the currency label show only for 31.
            EXPECT_TRUE(f.Panel_MoedaNacional->Visible());
            EXPECT_EQ(f.Panel_Cotacao->Visible(), c.estrangeira);
            EXPECT_EQ(f.Panel_MoedaEstrangeira->Visible(), c.estrangeira);
            EXPECT_EQ(f.Panel_CotacaoDia->Visible(), c.estrangeira);
            EXPECT_EQ(f.L_Cifra1->Visible(), c.estrangeira);
            EXPECT_EQ(f.L_MoedaNacional->Caption(), "Moeda Nacional (R$) ");
            if (c.estrangeira) {
                EXPECT_EQ(f.L_MoedaEstrangeira->Caption(), "US$");
            }
            return mrCancel;
        });
        PorChave(c.chave).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
    // The day's quotation keeps the zero of a rate below 1.
    struct Cotacao {
        int indice;
        std::string texto;
    };
    // The day's quotation reads as date, currency sign and rate with five decimals. The 0.5 of
    // index 3 must read "0,50000", not start at the comma.
    for (const auto& c : {Cotacao{2, "10/03/2026 - R$ 5,12340"}, Cotacao{3, "10/03/2026 - R$ 0,50000"}}) {
        // A bare query on the data base connection runs the screen's own SQL text for the day's
        // quotation, with the index as its only parameter.
        TQuery q("Data_Base");
        Lista();
        q.SQL.SetText(F_Titulo_Receber_Novo_Detalhe->Sql("SQL_CotacaoDia"));
        q.ParamByName("CODIGO_INDICE").SetValue(c.indice);
        q.Open();
        EXPECT_EQ(q.Fields(0).AsString(), c.texto);
    }
}

TEST_F(TelaTitulo, OnANewTitleTheIndexAndValueExitsQuoteTheCurrency) {
    Novo([](Tela& f, FormDriver& d) {
        TDataSet& row = *f.MainTable;
        EXPECT_FALSE(f.Panel_Cotacao->Visible()) << "a new title is in the company's currency";
        // Index 2's exit brings up the day's-rate panel and currency label at once.
        EXPECT_TRUE(d.Type("DBEdit13", "2"));
        EXPECT_TRUE(d.Focus("DBEdit4"));
        EXPECT_EQ(row.FieldByName("DESCRICAO_INDICE").AsString(), "DÓLAR AMERICANO");
        EXPECT_TRUE(f.Panel_CotacaoDia->Visible());
        EXPECT_TRUE(f.L_Cifra1->Visible());
        // The value's exit then shows the quotation and foreign-currency panels with the dollar
        // sign.
        EXPECT_TRUE(d.Type("DBEdit4", "100,00"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_TRUE(f.Panel_Cotacao->Visible());
        EXPECT_TRUE(f.Panel_MoedaEstrangeira->Visible());
        EXPECT_EQ(f.L_MoedaEstrangeira->Caption(), "US$");
        // 5.1234 is the rate seeded for index 2 on the pinned day, used both as today's rate and
        // as the exchange value.
        EXPECT_DOUBLE_EQ(f.Q_Cotacao.FieldByName("COTACAO_HOJE").AsFloat(), 5.1234)
            << "the issue date's rate";
        EXPECT_DOUBLE_EQ(f.Q_Cotacao.FieldByName("VALOR_CAMBIO").AsFloat(), 5.1234);
        // With no receipts, the converted open amount stays 0.
        EXPECT_DOUBLE_EQ(f.Q_Cotacao.FieldByName("VALOR_ABERTO_CONVERTIDO").AsFloat(), 0) << "no receipts";
        // Back to the national currency: the quotation goes.
        EXPECT_TRUE(d.Type("DBEdit13", "1"));
        EXPECT_TRUE(d.Focus("DBEdit4"));
        EXPECT_FALSE(f.Panel_CotacaoDia->Visible());
        EXPECT_FALSE(f.L_Cifra1->Visible());
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_FALSE(f.Panel_Cotacao->Visible());
    });
}

TEST_F(TelaTitulo, LeavingTheDiscountEmptiesItsDateWhenThereIsNone) {
    Novo([](Tela& f, FormDriver& d) {
        TDataSet& row = *f.MainTable;
        // Typing a discount and its date stores the date.
        EXPECT_TRUE(d.Type("DBEdit7", "10,00"));
        EXPECT_TRUE(d.Type("DBDateEdit4", "15/03/2026"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_EQ(row.FieldByName("DATA_DESCONTO").AsDateTime(), EncodeDate(2026, 3, 15));
        // Emptying the discount makes the field 0, not null, and its exit empties the discount
        // date.
        EXPECT_TRUE(d.Type("DBEdit7", ""));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_DOUBLE_EQ(row.FieldByName("DESCONTO").AsFloat(), 0);
        EXPECT_FALSE(row.FieldByName("DESCONTO").IsNull()) << "an empty discount becomes 0";
        EXPECT_TRUE(row.FieldByName("DATA_DESCONTO").IsNull());
    });
}

TEST_F(TelaTitulo, ARejectedManualTitleOpensLockedUnderItsRedState) {
    // 'R' marks title 30's approval as rejected, which the screen shows in its situation edit.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'R' WHERE SEQUENCIAL_TITULO_RECEBER = 30");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_R");
        EXPECT_EQ(f.L_Situacao->Caption(), "Reprovação");
        // The situation text is white, expected on a red background.
        EXPECT_EQ(f.DBEdit_Situacao->palette().color(QPalette::Text), QColor(Qt::white)) << "white on red";
        EXPECT_EQ(f.B_EnviarAprovacao->Caption(), "Retornar Edição");
        // The value edit is locked while the bank edit stays writable.
        EXPECT_TRUE(f.DBEdit4->ReadOnly());
        EXPECT_FALSE(f.DBEdit27->ReadOnly()) << "the bank stays writable";
        return mrCancel;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TelaTitulo, TheBoletoTabOpensItsButtonsForTitlesWhoseBoletoIsIssuedHere) {
    const std::vector<std::string> botoes{"btnVisualizaBoleto", "btnEnvia", "btnNovoBoleto",
                                          "btnSubstituirBoleto", "btnComplementar"};
    struct Caso {
        double chave;
        std::vector<bool> naAba;
    };
    // Manual title 30 enables none of the five buttons. Invoiced 32 enables all of them. Title 33,
    // authorised by a supplier, enables only viewing and sending.
    const Caso casos[] = {
        {30, {false, false, false, false, false}},
        {32, {true, true, true, true, true}},
        {33, {true, true, false, false, false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            // For 33 the state is checked before the tab turns, so it is set from the show, not
            // only by the tab change.
            if (c.chave == 33) {
                // Authorised by a supplier: only viewing and sending, from the show on.
                EXPECT_TRUE(f.btnVisualizaBoleto->Enabled());
                EXPECT_FALSE(f.btnNovoBoleto->Enabled());
            }
            // Turning the tab runs the tab-change step, which is what enables or disables the five
            // buttons.
            Aba(f, f.TabBoleto);
            for (std::size_t i = 0; i < botoes.size(); ++i)
                EXPECT_EQ(FormDriver(f).Get<TControl>(botoes[i]).Enabled(), c.naAba[i]) << botoes[i];
            return mrCancel;
        });
        PorChave(c.chave).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
}

TEST_F(TelaTitulo, ChangingTheOriginOpensItsFieldsAndShowsTheSourceDocumentOfAnInvoice) {
    // Emitter use off, which the assertions on the emitter edit and its button rely on.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET UTILIZA_EMITENTE_TITULO = 0");
    struct Caso {
        int opcao;
        bool clienteMantido;
        bool emitenteAberto;
        bool documento;
    };
    // Option 1 empties the client. Options 1 and 2 open the emitter, and only option 2 shows the
    // document of origin.
    const Caso casos[] = {
        {0, true, false, false},
        {1, false, true, false},
        {2, true, true, true},
    };
    Novo([&](Tela& f, FormDriver&) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.opcao);
            // Before each option the client is refilled and the bank and account fields are
            // unlocked with AbreCampo, so every option starts from the same state.
            Preenche(f, "CODIGO_CLIENTE", 11);
            shell::AbreCampo(f, &f.DS_Titulo_Receber, "CODIGO_BANCO", false);
            shell::AbreCampo(f, &f.DS_Titulo_Receber, "NUMERO_CONTA", false);
            f.VelkorDBRadioGroup1->SetItemIndex(c.opcao);
            // The change handler is called directly after the index is set.
            f.VelkorDBRadioGroup1Change(&f);
            EXPECT_EQ(!f.MainTable->FieldByName("CODIGO_CLIENTE").IsNull(), c.clienteMantido);
            EXPECT_FALSE(f.DBEdit2->ReadOnly());
            EXPECT_FALSE(f.DBEdit27->ReadOnly());
            EXPECT_EQ(f.DBEdit14->ReadOnly(), !c.emitenteAberto);
            EXPECT_EQ(f.b_emitente->Enabled(), c.emitenteAberto);
            EXPECT_EQ(f.DBText_DocumentoOrigem->Visible(), c.documento);
            EXPECT_EQ(f.L_DocumentoOrigem->Visible(), c.documento);
            // The account follows its bank.
            EXPECT_FALSE(f.DBEdit17->ReadOnly());
            EXPECT_TRUE(f.b_conta_corrente->Enabled());
        }
    });
    // An invoiced title shows the number of the document it came from.
    Exec("INSERT INTO ZANTO_FIN.V_RELACIONAMENTO_TITULO_RECEB (SEQUENCIAL_TITULO_RECEBER, NUMERO_DOCUMENTO) "
         "VALUES (32, 'NF 4512'), (30, 'OUTRO')");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        // On stored title 32 the handler shows the document number of its own row in the view, not
        // 30's.
        f.VelkorDBRadioGroup1Change(&f);
        EXPECT_TRUE(f.DBText_DocumentoOrigem->Visible());
        EXPECT_EQ(f.DBText_DocumentoOrigem->Text(), "NF 4512");
        return mrCancel;
    });
    PorChave(32).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TelaTitulo, TheAgentLookupKeepsToTheClientsAgentsWhenConfiguredTo) {
    // Agents 51 and 52 on entities of the seed; only 51 serves client 11.
    Exec("INSERT INTO ZANTO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
         "(51, 31, 'AGENTE NORTE'), (52, 32, 'AGENTE SUL')");
    // Only agent 51 is linked to client 11.
    Exec(
        "INSERT INTO ZANTO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (11, 51)");
    struct Caso {
        const char* filtra;
        int listados;
    };
    // Flag "1" narrows the lookup to the client's one agent; "0" and NULL both list the two.
    for (const Caso c : {Caso{"1", 1}, Caso{"0", 2}, Caso{"NULL", 2}}) {
        SCOPED_TRACE(c.filtra);
        FreeAndNil(F_Titulo_Receber_Novo);
        shell::CriaPesquisasGlobais();
        Exec(std::string("UPDATE ZANTO.CONFIG_ZANTO SET FILTRA_AGENTE_TITULO_RECEBER = ") + c.filtra);
        Novo(
            [](Tela& f, FormDriver& d) {
                Preenche(f, "CODIGO_CLIENTE", 11);
                EXPECT_TRUE(d.Click("b_representante"));
            },
            [&](ScriptedResponder& r) {
                r.Modal<shell::TF_PesquisaGlobal>([&](shell::TF_PesquisaGlobal& p) {
                    FormDriver d(p);
                    // "AGENTE" matches both agents' names, so any narrowing comes from the flag.
                    d.Type("Word_Search", "AGENTE");
                    d.Click("B_Pesquisa");
                    EXPECT_EQ(p.Query.RecordCount(), c.listados);
                    d.Click("B_Cancela");
                    return mrNone;
                });
            });
        shell::LiberaPesquisasGlobais();
    }
}

TEST_F(TelaTitulo, TheProfitAndLossTabShowsOnlyWhenProfitAndLossIsControlled) {
    for (const char* controla : {"1", "0", "NULL"}) {
        SCOPED_TRACE(controla);
        FreeAndNil(F_Titulo_Receber_Novo);
        Exec(std::string("UPDATE ZANTO.CONFIG_ZANTO SET CONTROLA_LUCRO_PERDA = ") + controla);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            // Only "1" shows the tab; NULL behaves as 0.
            EXPECT_EQ(f.TabLucrosPerdas->TabVisible(), std::string(controla) == "1");
            return mrCancel;
        });
        PorChave(30).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
}

// ---- what passing through a field, the accounts and an unshown screen keep ----

TEST_F(TelaTitulo, PassingThroughTheCollectionSpeciesKeepsTheAccountAndTheLocks) {
    // Title 30 gets current account 2 and collection species 3 before it is opened.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 2, ID_ESPECIE_COBRANCA = 3 "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 30");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        // The focus passes through the species edit and back. The account must still be 2, and the
        // save then stores the new number with it.
        EXPECT_TRUE(d.Focus("DBEdit8"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_EQ(f.MainTable->FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 2);
        EXPECT_TRUE(d.TypeAndStay("DBEdit1", "D-30B"));
        d.Click("B_Grava");
        return mrNone;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Coluna(30, "NUMERO_TITULO || '|' || SEQUENCIAL_CONTA_CORRENTE"), "D-30B|2");

    // An invoiced title under a company whose species parameter is 0 keeps
    // its interest and fine as the show left them.
    FreeAndNil(F_Titulo_Receber_Novo);
    // Species parameter 0 for company 1, read when title 32 is opened.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET CODIGO_ESPECIE_COBRANCA = 0 WHERE CODIGO_EMPRESA = 1");
    ScriptedResponder f32;
    f32.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        // The two lock states are taken right after the show and compared after passing through
        // the species edit, which must not change them.
        const bool mora = f.DBEdit6->ReadOnly(), multa = f.DBEdit5->ReadOnly();
        EXPECT_TRUE(mora) << "the show locks the daily interest";
        d.Focus("DBEdit8");
        d.Focus("DBEdit1");
        EXPECT_EQ(f.DBEdit6->ReadOnly(), mora);
        EXPECT_EQ(f.DBEdit5->ReadOnly(), multa);
        return mrCancel;
    });
    PorChave(32).B_Altera->Click();
    EXPECT_TRUE(f32.Done());
}

TEST_F(TelaTitulo, TheCorrespondentFlagAndTheBankDecideWhichAccountIsSaved) {
    // Local company off for this test.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET UTILIZA_EMPRESA_LOCAL = 0");
    // 6 at Itaú collects through Bradesco's 2; "777" numbers an account at
    // Banco do Brasil (7) and one at Bradesco (8).
    Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
         "SEQUENCIAL_AGENCIA, "
         "BANCO, AGENCIA, NUMERO_CONTA, NOME, ATIVA, SEQ_CONTA_CORRESPONDENTE) VALUES "
         "(6, 1, 3, 341, '0500', '34101', 'ITAÚ COBRANÇA', 'S', 2), "
         "(7, 1, 1, 1, '0001', '777', 'BB SETE', 'S', NULL), "
         "(8, 1, 2, 237, '3380', '777', 'BRADESCO SETE', 'S', NULL)");
    struct Caso {
        const char* flag;
        const char* banco;
        const char* conta;
        std::string gravado;
    };
    // With flag 0 or NULL, the typed bank 341 and account 6 are stored and the correspondent
    // columns stay empty. With flag 1, account 6's correspondent 2 becomes the title's account on
    // bank 237 and 341/6 moves to the correspondent columns. Bank 237 with number 777 picks
    // account 8, not 7 at bank 1.
    const Caso casos[] = {
        {"0", "341", "34101", "341|6||"},
        {"NULL", "341", "34101", "341|6||"},
        {"1", "341", "34101", "237|2|341|6"},
        {"1", "237", "777", "237|8||"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.banco + " " + c.conta);
        FreeAndNil(F_Titulo_Receber_Novo);
        // The correspondent flag of bank 341 is the case's value; NULL is written as SQL NULL.
        Exec(std::string("UPDATE ZANTO_FIN.BANCO SET BANCO_CORRESPONDENTE = ") + c.flag +
             " WHERE CODIGO_BANCO = 341");
        // Title 30's bank, account and correspondent columns are reset each case, so no earlier
        // save shows in the result.
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1, SEQUENCIAL_CONTA_CORRENTE = NULL, "
             "BANCO_CORRESPONDENTE = NULL, SEQ_CONTA_CORRESPONDENTE = NULL WHERE SEQUENCIAL_TITULO_RECEBER = "
             "30");
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            FormDriver d(f);
            EXPECT_TRUE(d.Type("DBEdit27", c.banco));
            // The account is typed last and saved at once, so its exit runs inside the save.
            EXPECT_TRUE(d.TypeAndStay("DBEdit17", c.conta));
            d.Click("B_Grava");
            return mrNone;
        });
        PorChave(30).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Coluna(30,
                         "CODIGO_BANCO || '|' || SEQUENCIAL_CONTA_CORRENTE || '|' || "
                         "IFNULL(BANCO_CORRESPONDENTE, '') || '|' || IFNULL(SEQ_CONTA_CORRESPONDENTE, '')"),
                  c.gravado);
    }
}

TEST_F(TelaTitulo, TheListPostsARowBeforeTheScreenWasEverShown) {
    TF_Titulo_Receber_Novo& l = PorChave(30);
    // ASSERT stops the test before Edit if the key found no row.
    ASSERT_FALSE(l.Q_Titulo_Receber.IsEmpty());
    // The list's own query is edited, posted and applied while the detail screen was never opened,
    // and the change reaches the table.
    l.Q_Titulo_Receber.Edit();
    l.Q_Titulo_Receber.FieldByName("OBSERVACAO").SetValue("SEM TELA");
    l.Q_Titulo_Receber.Post();
    l.Q_Titulo_Receber.ApplyUpdates();
    EXPECT_EQ(Coluna(30, "OBSERVACAO"), "SEM TELA");
}

TEST_F(TelaTitulo, AStoredTitleTheListCouldNotShowIsRefused) {
    // Company 3 exists, but the user is linked only to companies 1 and 2.
    Exec("INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (3, 'TERCEIRA', "
         "1)");
    Exec("INSERT INTO ZANTO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ZANTO', 1), ('ZANTO', 2)");
    struct Caso {
        const char* coluna;
        Variant valor;
        const char* mensagem;
    };
    // An unknown species, an unknown local company and a company the user is not linked to are
    // each refused with an error.
    const Caso casos[] = {
        {"CODIGO_ESPECIE", "ZZ", kEspecieDesconhecida},
        {"CODIGO_EMPRESA_LOCAL", 99, kLocalDesconhecido},
        {"CODIGO_EMPRESA", 3, kEmpresaNaoPermitida},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        FreeAndNil(F_Titulo_Receber_Novo);
        const long long antes = Titulos();
        // The stored number, company and local company are read before the case and compared after
        // both attempts.
        const std::string gravado =
            Coluna(30, "NUMERO_TITULO || '|' || CODIGO_EMPRESA || '|' || CODIGO_EMPRESA_LOCAL");
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            FormDriver d(f);
            Basico(f, 102);
            Preenche(f, c.coluna, c.valor);
            d.Click("B_Grava");
            return mrCancel;
        });
        dialogs.Message(MsgDlgType::Error, c.mensagem)
            .Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Lista().B_Novo->Click();
        EXPECT_TRUE(dialogs.Done());
        // A refused new title adds no row.
        EXPECT_EQ(Titulos(), antes);
        // And an edited title keeps what it had.
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder altera;
        altera.Modal<Tela>([&](Tela& f) {
            Preenche(f, c.coluna, c.valor);
            FormDriver(f).Click("B_Grava");
            return mrCancel;
        });
        altera.Message(MsgDlgType::Error, c.mensagem)
            .Message("Dados alterados. Deseja gravar o registro?", mrNo);
        // Editing title 30 with the same bad value is refused too, and the three stored columns
        // are unchanged.
        PorChave(30).B_Altera->Click();
        EXPECT_TRUE(altera.Done());
        EXPECT_EQ(Coluna(30, "NUMERO_TITULO || '|' || CODIGO_EMPRESA || '|' || CODIGO_EMPRESA_LOCAL"),
                  gravado);
    }
}

TEST_F(TelaTitulo, NewAfterAForecastAndCloseWithNoKeepsTheForecastsClient) {
    // Title 31 becomes a forecast ('P', not manual), which the screen shows as option 1.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ORIGEM = 'P', MANUAL = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 31");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        EXPECT_EQ(f.VelkorDBRadioGroup1->ItemIndex(), 1);
        // B_Novo inside the screen starts a new title on option 0.
        FormDriver(f).Click("B_Novo");
        EXPECT_EQ(f.VelkorDBRadioGroup1->ItemIndex(), 0);
        return mrCancel;
    });
    // The new title is closed unsaved.
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    TF_Titulo_Receber_Novo& l = PorChave(31);
    l.B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    // The list row and the table both keep client 11 and origin 'P'.
    EXPECT_EQ(l.Q_Titulo_Receber.FieldByName("CODIGO_CLIENTE").AsInteger(), 11);
    EXPECT_EQ(Coluna(31, "CODIGO_CLIENTE || ORIGEM"), "11P");
    // The clerk's own choice of "Previsões" still empties the client.
    Novo([](Tela& f, FormDriver& d) {
        Preenche(f, "CODIGO_CLIENTE", 11);
        EXPECT_TRUE(d.Choose("VelkorDBRadioGroup1", 1));
        EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_CLIENTE").IsNull());
    });
}

TEST_F(TelaTitulo, AfterASaveTheCorrespondentPanelFollowsTheAccount) {
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET UTILIZA_EMPRESA_LOCAL = 0");
    // Bank 341 is marked as a correspondent, so account 6 is expected to bring up the
    // correspondent panel.
    Exec("UPDATE ZANTO_FIN.BANCO SET BANCO_CORRESPONDENTE = 1 WHERE CODIGO_BANCO = 341");
    Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
         "SEQUENCIAL_AGENCIA, "
         "BANCO, AGENCIA, NUMERO_CONTA, NOME, ATIVA, SEQ_CONTA_CORRESPONDENTE) VALUES "
         "(6, 1, 3, 341, '0500', '34101', 'ITAÚ COBRANÇA', 'S', 2)");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        // Visibility is asked relative to the form, independent of whether the form itself is on
        // screen.
        EXPECT_FALSE(f.Panel8->isVisibleTo(&f));
        EXPECT_TRUE(d.Type("DBEdit27", "341"));
        EXPECT_TRUE(d.TypeAndStay("DBEdit17", "34101"));
        // Grava is called directly; after it, the correspondent panel is shown for the saved
        // account.
        f.Grava();
        EXPECT_TRUE(f.Panel8->isVisibleTo(&f));
        return mrCancel;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

// ---- instalments ------------------------------------------------------------

TEST_F(TelaTitulo, InstalmentsNeedAValue) {
    // On a new title without a value the instalment button is enabled, but clicking it raises the
    // error message.
    Novo(
        [](Tela& f, FormDriver& d) {
            EXPECT_TRUE(f.b_parcela->Enabled());
            EXPECT_TRUE(d.Click("b_parcela"));
        },
        [](ScriptedResponder& r) { r.Message(MsgDlgType::Error, "Valor deve ser digitado !"); });
}

// Instalments are made from a new title, saved first by the button.
class Parcelas : public TelaTitulo {
public:
    // Key of the title instalments are generated from. Copias reads the rows with a larger key,
    // and tests use it to find the saved title.
    double chave = 0;
    // Generates as the clerk does; `fim` answers what comes after OK.
    void Gera(const std::string& n, const std::string& dias,
              const std::function<void(ScriptedResponder&)>& fim, bool contrato = false) {
        // The title is filled with value 700, issue on the pinned day and its due date, and
        // b_parcela is clicked. The fixture's comment above says the button saves the title first.
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            Basico(f, 102);
            Preenche(f, "NUMERO_TITULO", "123/1");
            Preenche(f, "VALOR", 700.0);
            Preenche(f, "DATA_EMISSAO", EncodeDate(2026, 3, 10));
            Preenche(f, "DATA_VENCIMENTO_ORIGINAL", EncodeDate(2026, 4, 1));
            Preenche(f, "DATA_VENCIMENTO", EncodeDate(2026, 4, 1));
            chave = f.MainTable->FieldByName("CHAVE").AsFloat();
            EXPECT_TRUE(FormDriver(f).Click("b_parcela"));
            // The title screen's return depends on the mode: mrNone in contract mode, mrCancel
            // otherwise.
            return contrato ? mrNone : mrCancel;
        });
        dialogs.Modal<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber& p) {
            FormDriver d(p);
            // The generator shows the title's due date and value. Its type is option 0 in contract
            // mode and 1 otherwise, and Label6 shows only in contract mode.
            EXPECT_EQ(p.Label3->Caption(), "01/04/2026");
            EXPECT_EQ(p.Label7->Caption(), "700,00");
            EXPECT_EQ(p.VelkorRadioGroup1->ItemIndex(), contrato ? 0 : 1);
            EXPECT_EQ(p.Label6->isVisibleTo(&p), contrato);
            Foto(p, contrato ? "TF_GerarParcelasContasReceber_Contrato" : "TF_GerarParcelasContasReceber");
            if (!contrato) {
                // The period in days is typed only outside contract mode.
                EXPECT_TRUE(d.Type("Edit2", dias));
            }
            EXPECT_TRUE(d.Type("Edit1", n));
            // Leaving the count checks it against the contract.
            if (contrato) d.Leave();
            // Each message's moment: whether the connection holds a transaction.
            struct Vigia : DialogResponder {
                // The scripted responder each message is forwarded to.
                DialogResponder& roteiro;
                TDatabase& base;
                // Receives one entry per message: whether the connection held a transaction at
                // that moment.
                std::vector<bool>& travada;
                Vigia(DialogResponder& r, TDatabase& b, std::vector<bool>& t)
                    : roteiro(r), base(b), travada(t) {}
                // Records the transaction state before answering, then returns the scripted answer
                // unchanged.
                ModalResult Message(const MessageRequest& m) override {
                    travada.push_back(base.InTransaction());
                    return roteiro.Message(m);
                }
            } vigia(dialogs, *db, travadaNasMensagens);
            // Installed only for the OK click, so only the generation's messages are recorded.
            ScopedDialogResponder instalada(&vigia);
            d.Click("B_OK");
            return mrCancel;
        });
        // `fim` scripts the messages expected after OK; they are queued after both modals.
        fim(dialogs);
        // The generation is driven from a new title on the list.
        Lista().B_Novo->Click();
        EXPECT_TRUE(dialogs.Done());
        // The list is freed so the next Gera starts from a fresh form.
        FreeAndNil(F_Titulo_Receber_Novo);
    }
    // The copies of the last title generated on, in key order.
    std::string Copias() {
        // One string per copy, joined with ';' in key order, or empty when there are none. A copy
        // reads as number, due day, bank number '.', empty settlement date, value 700 and client
        // 11.
        return Text("SELECT IFNULL(GROUP_CONCAT(NUMERO_TITULO || '|' || DATA_VENCIMENTO || '|' || "
                    "NUMERO_TITULO_BANCO || '|' || IFNULL(DATA_BAIXA, '') || '|' || VALOR || '|' || "
                    "CODIGO_CLIENTE, ';'), '') FROM (SELECT * FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                    "SEQUENCIAL_TITULO_RECEBER > " +
                    std::to_string(static_cast<long long>(chave)) + " ORDER BY SEQUENCIAL_TITULO_RECEBER)");
    }
    // Counts titles whose number starts "123/0", which covers the copies and any pre-seeded number
    // such as title 40's, but not the title "123/1".
    long long CopiasFeitas() {
        return Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '123/0%'");
    }
    // Filled by Vigia during each Gera; tests clear it between runs.
    std::vector<bool> travadaNasMensagens;
};

// Whether each duplicate check ran inside a transaction of the connection.
class ChecagemNaTransacao {
public:
    // Traces every statement prepared on the connection for the life of this object.
    explicit ChecagemNaTransacao(sqlite3* h) : h_(h) {
        sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &ChecagemNaTransacao::Rastreia, this);
    }
    // Removes the trace, so no callback runs after the object is gone.
    ~ChecagemNaTransacao() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    // Not copyable: the trace callback holds this object's address.
    ChecagemNaTransacao(const ChecagemNaTransacao&) = delete;
    ChecagemNaTransacao& operator=(const ChecagemNaTransacao&) = delete;
    std::vector<bool> dentro;

private:
    // Statements whose SQL mentions CONTADOR are taken as the duplicate checks. An autocommit
    // state of 0 means a transaction was open when the statement ran.
    static int Rastreia(unsigned, void* self, void* stmt, void*) {
        auto* r = static_cast<ChecagemNaTransacao*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql && std::string(sql).find("CONTADOR") != std::string::npos)
            r->dentro.push_back(sqlite3_get_autocommit(r->h_) == 0);
        return 0;
    }
    sqlite3* h_;
};

// Two clerks splitting one title: the numbers are checked under the series'
// own write lock, so the second waits for the first's copies and stops at
// their numbers; its refusal holds no lock while the message waits.
TEST_F(Parcelas, TheNumbersAreCheckedUnderTheSeriesOwnLock) {
    ChecagemNaTransacao checagens(handle);
    // The first generation makes two copies, and both checks run inside a transaction that is
    // closed once it ends.
    Gera("2", "30", [](ScriptedResponder& r) {
        r.Message("Confirma a criação das parcelas?", mrYes).Message(MsgDlgType::Warning, kParcelasGeradas);
    });
    EXPECT_EQ(checagens.dentro, (std::vector<bool>{true, true}));
    EXPECT_FALSE(db->InTransaction());
    // Cleared so only the second run's messages are recorded.
    travadaNasMensagens.clear();
    Gera("2", "30", [](ScriptedResponder& r) {
        r.Message("Confirma a criação das parcelas?", mrYes).Message(MsgDlgType::Warning, kParcelaDuplicada);
    });
    // The confirmation and the duplicate warning both arrive with no transaction open.
    EXPECT_EQ(travadaNasMensagens, (std::vector<bool>{false, false}));
    EXPECT_FALSE(db->InTransaction());
    // Only the first run's two copies exist.
    EXPECT_EQ(CopiasFeitas(), 2) << "one series";
}

TEST_F(Parcelas, StandaloneCopiesAreNumberedAndDueEveryPeriod) {
    Gera("2", "30", [](ScriptedResponder& r) {
        r.Message("Confirma a criação das parcelas?", mrYes).Message(MsgDlgType::Warning, kParcelasGeradas);
    });
    // With a 30-day period, the first copy falls 30 days after the title's due date and the second
    // 60 days after.
    const std::string d1 = Dia(2026, 5, 1), d2 = Dia(2026, 5, 31);
    // The copies are numbered 02 and 03 with the title's full value and client. The saved title
    // keeps number "123/1" and its own due date.
    EXPECT_EQ(Copias(), "123/02|" + d1 + "|.||700|11;123/03|" + d2 + "|.||700|11");
    EXPECT_EQ(Coluna(static_cast<long long>(chave), "NUMERO_TITULO || '|' || DATA_VENCIMENTO"),
              "123/1|" + Dia(2026, 4, 1));
    // Each copy's key is in the scratch list.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 33 AND NUMERO > " +
                     std::to_string(static_cast<long long>(chave))),
              2);
}

TEST_F(Parcelas, ANumberAlreadyUsedLeavesNoCopy) {
    // The third instalment's number is taken for the same client, day, species
    // (a new title's is the last one, 3) and company.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
         "CODIGO_EMPRESA_LOCAL, "
         "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, NUMERO_TITULO, ORIGEM, VALOR, "
         "CODIGO_INDICE, "
         "DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO) VALUES (40, 1, 1, 11, 3, 100, '123/03', "
         "'D', "
         "10, 1, " +
         Dia(2026, 3, 10) + ", " + Dia(2026, 4, 1) + ", " + Dia(2026, 4, 1) + ")");
    // Three instalments would number the copies 02 and 03. 03 is already title 40's for the same
    // client, day, species and company, so the whole generation is refused.
    Gera("3", "30", [](ScriptedResponder& r) {
        r.Message("Confirma a criação das parcelas?", mrYes).Message(MsgDlgType::Warning, kParcelaDuplicada);
    });
    // No copy is left, only title 40 matches the pattern, and the scratch list is empty.
    EXPECT_EQ(Copias(), "");
    EXPECT_EQ(CopiasFeitas(), 1) << "only the title that was there";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 33"), 0);
}

TEST_F(Parcelas, AFailurePartWayLeavesNoCopy) {
    // The second copy's insert is refused by the database.
    Exec("CREATE TEMP TRIGGER FALHA_INJETADA BEFORE INSERT ON ZANTO_FIN.TITULO_RECEBER WHEN "
         "NEW.NUMERO_TITULO = "
         "'123/03' BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    std::string erro;
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        Basico(f, 102);
        Preenche(f, "NUMERO_TITULO", "123/1");
        Preenche(f, "DATA_EMISSAO", EncodeDate(2026, 3, 10));
        chave = f.MainTable->FieldByName("CHAVE").AsFloat();
        FormDriver(f).Click("b_parcela");
        return mrCancel;
    });
    dialogs.Modal<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber& p) {
        FormDriver d(p);
        EXPECT_TRUE(d.Type("Edit2", "30"));
        EXPECT_TRUE(d.Type("Edit1", "3"));
        // B_OKClick is called directly so the database's error reaches this catch and its text can
        // be checked.
        try {
            p.B_OKClick(&p);
        } catch (const std::exception& e) {
            erro = e.what();
        }
        // v_new_sequencial is 0 after the failure.
        EXPECT_EQ(p.v_new_sequencial, 0);
        return mrCancel;
    });
    // The confirmation comes during B_OKClick, after both modals were entered.
    dialogs.Message("Confirma a criação das parcelas?", mrYes);
    Lista().B_Novo->Click();
    EXPECT_TRUE(dialogs.Done());
    // The trigger's text is carried by the exception, no copy or scratch entry remains, and no
    // transaction is left open.
    EXPECT_NE(erro.find("falha injetada"), std::string::npos) << erro;
    EXPECT_EQ(Copias(), "");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 33"), 0);
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(Parcelas, ACountThatIsNoWholeNumberIsRefused) {
    // A decimal count and a text period are each refused with their own error.
    Gera("2,5", "30", [](ScriptedResponder& r) { r.Message(MsgDlgType::Error, kDigiteParcelas); });
    Gera("2", "trinta", [](ScriptedResponder& r) { r.Message(MsgDlgType::Error, kDiasInvalidos); });
    // Days below 1 would run the dates backwards or onto one day; a count
    // past three digits has no instalment number. Refused before asking.
    for (const char* dias : {"-30", "0"})
        Gera("2", dias, [](ScriptedResponder& r) { r.Message(MsgDlgType::Error, kDiasInvalidos); });
    // A count of 1000 is refused. No confirmation is scripted in any of these cases, so each
    // refusal comes before the question.
    Gera("1000", "30", [](ScriptedResponder& r) { r.Message(MsgDlgType::Error, kDigiteParcelas); });
    EXPECT_EQ(CopiasFeitas(), 0);
}

TEST_F(Parcelas, InAContractTheTitleIsTheFirstAndTheTotalMustBeTheContracts) {
    // A contract form and a data source over a query returning 2100 are registered as the open
    // contract. They stay alive until LimpaContratoAberto at the end.
    TForm contrato(nullptr);
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT 2100 VALOR FROM DUAL");
    q.Open();
    TDataSource ds(&q, "DS_Contrato");
    shell::DefineContratoAberto(&contrato, &ds);
    // Count 2 totals 2 × 700 = 1400, not 2100. Leaving the count warns, the confirmation is
    // answered Yes, and OK refuses again with no copy made.
    Gera(
        "2", "",
        [](ScriptedResponder& r) {
            r.Message(MsgDlgType::Error, kValorContratoDiferente)
                .Message("Confirma a criação das parcelas?", mrYes)
                .Message(MsgDlgType::Error, kValorContratoDiferente);
        },
        true);
    EXPECT_EQ(Copias(), "");
    EXPECT_EQ(CopiasFeitas(), 0);
    // Count 3 totals 3 × 700 = 2100, the contract's value, so two copies are made. With no period
    // they share the title's due date.
    Gera(
        "3", "",
        [](ScriptedResponder& r) {
            r.Message("Confirma a criação das parcelas?", mrYes)
                .Message(MsgDlgType::Warning, kParcelasGeradas);
        },
        true);
    const std::string d = Dia(2026, 4, 1);
    EXPECT_EQ(Copias(), "123/02|" + d + "|.||700|11;123/03|" + d + "|.||700|11");
    shell::LimpaContratoAberto();
}

// ---- collection instructions as the database keeps them ----------------------

TEST_F(TelaTitulo, InstructionsThatChangeTheTitleMoveItsDueDateAndRebateAndLockItsFields) {
    // Kind 6 moves the due date and kind 4 is a rebate, both updating the title. Kind 9 locks the
    // local company field, and kind 10 is granted only to user CONSULTA.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
         "TIPO_COMPLEMENTO, COMPLEMENTO, ATUALIZA_TITULO) VALUES (6, 'PRORROGAR', 'D', 'D', 1, 1), "
         "(4, 'ABATIMENTO', 'V', 'C', 1, 1), (9, 'LOCAL', 'L', 'V', 0, 0), (10, 'RESTRITA', 'T', 'V', 0, 0)");
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) VALUES "
         "(10, 'CONSULTA')");
    // The key doubles as the creation value, so creation order follows the key.
    const auto instrucao = [&](int chave, int tipo, const std::string& complemento) {
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, "
             "SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, DATA_CRIACAO) VALUES (" +
             std::to_string(chave) + ", 30, " + std::to_string(tipo) + ", '" + complemento + "', " +
             std::to_string(chave) + ")");
    };
    // Inserted straight into the table: the due date moves to the complement's day, the rebate
    // becomes 50 and the creator is the session user.
    instrucao(1, 6, "15/05/2026");
    instrucao(2, 4, "50,00");
    EXPECT_EQ(Coluna(30, "DATA_VENCIMENTO"), Dia(2026, 5, 15));
    EXPECT_EQ(Number("SELECT ABATIMENTO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30"),
              50);
    EXPECT_EQ(
        Text("SELECT USUARIO_CRIACAO FROM ZANTO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 1"),
        "ZANTO");
    // Updated value 700 − 50 = 650.
    EXPECT_DOUBLE_EQ(
        shell::Primeiro("SELECT ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(30) FROM DUAL", {}).toDouble(),
        650);
    // A newer date instruction moves the due date again.
    instrucao(3, 6, "20/05/2026");
    EXPECT_EQ(Coluna(30, "DATA_VENCIMENTO"), Dia(2026, 5, 20));
    // Deleting undoes: back to the instruction left, then to the first due date.
    Exec("DELETE FROM ZANTO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 3");
    EXPECT_EQ(Coluna(30, "DATA_VENCIMENTO"), Dia(2026, 5, 15));
    Exec("DELETE FROM ZANTO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN (1, 2)");
    EXPECT_EQ(Coluna(30, "DATA_VENCIMENTO"), Dia(2026, 4, 1));
    EXPECT_EQ(Number("SELECT ABATIMENTO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30"),
              0);
    // A kind granted to somebody else is refused; one granted to nobody is everybody's.
    for (const auto& [tipo, permitido] : {std::pair{10, 0}, std::pair{6, 1}})
        EXPECT_EQ(shell::Primeiro("SELECT ZANTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:K) FROM DUAL",
                                  {{"K", tipo}})
                      .toInt(),
                  permitido)
            << tipo;

    // An "L" instruction locks the local company on the record screen.
    instrucao(5, 9, ".");
    // On the record screen, an instruction of kind 9 on title 30 locks the local company edit.
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        // "l" is matched against the stored 'L', so the lookup ignores case; "T" finds none.
        EXPECT_TRUE(f.PossuiInstrucaoCampo("l"));
        EXPECT_FALSE(f.PossuiInstrucaoCampo("T"));
        // Only the local company edit is locked; the discount edit stays open.
        EXPECT_TRUE(f.DBEdit11->ReadOnly());
        EXPECT_FALSE(f.DBEdit7->ReadOnly());
        return mrCancel;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

// ---- the instructions tab driven as a clerk does ------------------------------

class Instrucoes : public TelaTitulo {
public:
    void SetUp() override {
        TelaTitulo::SetUp();
        // Kind 12 is not visible on receivables screens, so typing it must be refused.
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
             "CAMPO_MODIFICACAO, "
             "TIPO_COMPLEMENTO, COMPLEMENTO, ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER) VALUES "
             "(6, 'PRORROGAR VENCIMENTO', 'D', 'D', 1, 1, 1), (4, 'CONCEDER ABATIMENTO', 'V', 'C', 1, 1, 1), "
             "(2, 'PROTESTAR', NULL, 'V', 1, 0, 1), (8, 'ALTERAR ESPÉCIE', 'I', 'V', 0, 0, 1), "
             "(12, 'SÓ DO CADASTRO', NULL, 'V', 0, 0, 0)");
    }
    // Adds one instruction on title 30 through the sub-screen.
    void Adiciona(const std::string& codigo, const std::string& complemento,
                  const std::function<void(Tela&)>& antes = {}, const std::function<void(Tela&)>& depois = {},
                  const std::function<void(ScriptedResponder&)>& mensagens = {}) {
        // `antes` runs before the tab turns and `depois` after the sub-screen has closed.
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            if (antes) antes(f);
            Aba(f, f.TabInstrucoes);
            EXPECT_TRUE(FormDriver(f).Click("b_add_instrucao"));
            if (depois) depois(f);
            return mrCancel;
        });
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& s) {
                FormDriver d(s);
                // The code's exit fills the kind before the complement and observation are typed.
                EXPECT_TRUE(d.Type("DBEdit1", codigo));
                EXPECT_TRUE(d.Focus("DBMemo1"));
                if (!complemento.empty()) {
                    EXPECT_TRUE(d.Type("DBEdit_Complemento", complemento));
                }
                EXPECT_TRUE(d.TypeAndStay("DBMemo1", "PEDIDO DO CLIENTE"));
                d.Click("B_Grava");
                return mrNone;
            });
        if (mensagens) mensagens(dialogs);
        // Each call starts from a fresh list.
        FreeAndNil(F_Titulo_Receber_Novo);
        PorChave(30).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
};

TEST_F(Instrucoes, ADateInstructionMovesTheDueDateOfTheTitleSavedFirstAndTheRowShowsIt) {
    // The title number is changed before the instruction is added, so the title must be saved
    // first.
    Adiciona(
        "6", "15/05/2026", [](Tela& f) { EXPECT_TRUE(FormDriver(f).TypeAndStay("DBEdit1", "D-30X")); },
        [](Tela& f) {
            TDataSet& row = *f.MainTable;
            // The title stays in edit, and its due date already shows the instruction's day.
            EXPECT_EQ(row.State(), dsEdit) << "the title stays in edit";
            EXPECT_EQ(row.FieldByName("DATA_VENCIMENTO").AsDateTime(), EncodeDate(2026, 5, 15));
            EXPECT_EQ(f.Q_Instrucao.RecordCount(), 1);
            Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Instrucoes");
        });
    // The new number and the moved date are both stored.
    EXPECT_EQ(Coluna(30, "NUMERO_TITULO || '|' || DATA_VENCIMENTO"), "D-30X|" + Dia(2026, 5, 15));
    // Complement and observation are stored as typed, the user column holds an integer, and the
    // creator is the session user.
    EXPECT_EQ(Text("SELECT CODIGO_INSTRUCAO_COBRANCA || '|' || COMPLEMENTO || '|' || OBSERVACAO || '|' || "
                   "TYPEOF(USUARIO) || '|' || USUARIO_CRIACAO FROM ZANTO_FIN.INSTRUCAO_TITULO"),
              "6|15/05/2026|PEDIDO DO CLIENTE|integer|ZANTO");
}

TEST_F(Instrucoes, ARebateLowersTheUpdatedValueTheListShows) {
    // 700 − 150 = 550 on the row.
    Adiciona("4", "150", {},
             [](Tela& f) { EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_ATUALIZADO").AsFloat(), 550); });
    EXPECT_EQ(Number("SELECT ABATIMENTO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30"),
              150);
}

TEST_F(Instrucoes, AFullRebateMakesTheCloseSearchTheListAgain) {
    // A rebate of the full 700 leaves 0.
    Adiciona("4", "700", {},
             [](Tela& f) { EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_ATUALIZADO").AsFloat(), 0); });
    // The list opened by key searches again with its own criteria.
    EXPECT_DOUBLE_EQ(F_Titulo_Receber_Novo->Q_Titulo_Receber.ParamByName("CHAVE").Value().toDouble(), 0);
    EXPECT_TRUE(F_Titulo_Receber_Novo->Q_Titulo_Receber.Active());
}

TEST_F(Instrucoes, RefusedInstructionsLeaveEveryTableAsItWas) {
    // The title's due date and rebate are taken before the cases and compared after each one.
    const std::string titulo = Coluna(30, "DATA_VENCIMENTO || '|' || IFNULL(ABATIMENTO, 0)");
    struct Caso {
        const char* codigo;
        const char* complemento;
        std::function<void(ScriptedResponder&)> mensagens;
    };
    // An impossible date and a missing complement are errors. Kind 8 is stopped by an information
    // message.
    const Caso casos[] = {
        {"6", "31/02/2026", [](ScriptedResponder& r) { r.Message(MsgDlgType::Error, kComplementoNaoData); }},
        {"6", "", [](ScriptedResponder& r) { r.Message(MsgDlgType::Error, kSemComplemento); }},
        {"8", "",
         [](ScriptedResponder& r) { r.Message(MsgDlgType::Information, "ATENÇÃO: Instrução que altera"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            Aba(f, f.TabInstrucoes);
            FormDriver(f).Click("b_add_instrucao");
            return mrCancel;
        });
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& s) {
                FormDriver d(s);
                d.Type("DBEdit1", c.codigo);
                d.Focus("DBMemo1");
                // An empty complement is left untyped.
                if (*c.complemento) d.Type("DBEdit_Complemento", c.complemento);
                d.Click("B_Grava");
                // The sub-screen is closed by cancel, and the record screen then asks about its
                // own data.
                return mrCancel;
            });
        c.mensagens(dialogs);
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        FreeAndNil(F_Titulo_Receber_Novo);
        PorChave(30).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
        // No instruction row is written and the title is unchanged.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 0);
        EXPECT_EQ(Coluna(30, "DATA_VENCIMENTO || '|' || IFNULL(ABATIMENTO, 0)"), titulo);
    }
    // A code no visible kind has: refused at its exit, the value kept.
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        Aba(f, f.TabInstrucoes);
        FormDriver(f).Click("b_add_instrucao");
        return mrCancel;
    });
    dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& s) {
        FormDriver d(s);
        // Kind 12's code is refused at its exit: the focus stays and the typed 12 is kept.
        // Emptying it lets the sub-screen close.
        d.Type("DBEdit1", "12");
        EXPECT_FALSE(d.Focus("DBMemo1"));
        EXPECT_EQ(s.MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA").AsInteger(), 12);
        d.Type("DBEdit1", "");
        return mrCancel;
    });
    dialogs.Message(MsgDlgType::Error, kInstrucaoInvalida)
        .Message("Dados alterados. Deseja gravar o registro?", mrNo);
    FreeAndNil(F_Titulo_Receber_Novo);
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(Instrucoes, DeletingIsRefusedWithoutRightsInARemittanceAndOutOfOrder) {
    Exec("INSERT INTO ZANTO_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA_REMESSA) VALUES (1, 77, " +
         Dia(2026, 3, 5) + ")");
    // The first two are kind 6, one after the other; the third is in remittance 1.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, DATA_CRIACAO, SEQUENCIAL_REMESSA, OBSERVACAO) VALUES "
         "(1, 30, 6, '10/05/2026', 46080, NULL, 'ANTIGA'), (2, 30, 6, '20/05/2026', 46081, NULL, 'NOVA'), "
         "(3, 30, 2, '.', 46082, 1, 'NA REMESSA')");
    // Selects the given row of the instruction grid and tries to delete it.
    const auto exclui = [&](int linha, const std::function<void(ScriptedResponder&)>& mensagens) {
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            Aba(f, f.TabInstrucoes);
            f.Q_Instrucao.First();
            for (int i = 0; i < linha; ++i)
                f.Q_Instrucao.Next();
            if (linha == 2) {
                // The third row is in a remittance, so the delete button is disabled.
                EXPECT_FALSE(f.b_del_instrucao->Enabled()) << "sent in a remittance";
            } else {
                FormDriver(f).Click("b_del_instrucao");
            }
            return mrCancel;
        });
        if (mensagens) mensagens(dialogs);
        FreeAndNil(F_Titulo_Receber_Novo);
        PorChave(30).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    };
    exclui(2, {});
    // Without delete rights the attempt ends in an information message.
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0 WHERE USERNAME = 'ZANTO'");
    exclui(1,
           [](ScriptedResponder& r) { r.Message(MsgDlgType::Information, kSemPermissaoExcluirInstrucao); });
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1 WHERE USERNAME = 'ZANTO'");
    // Kind 6 granted only to CONSULTA refuses the session user.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA_USUARIO VALUES (6, 'CONSULTA')");
    exclui(1, [](ScriptedResponder& r) {
        r.Message(MsgDlgType::Information, "Operação não permitida! Usuário: \"ZANTO\", não tem permissão na "
                                           "instrução de cobrança.  Por favor, verifique!");
    });
    Exec("DELETE FROM ZANTO_FIN.INSTRUCAO_COBRANCA_USUARIO");
    // The older title-changing one waits for the newer.
    exclui(0, [](ScriptedResponder& r) {
        // Row 0, the older kind 6, is refused after the confirmation, because a newer one exists.
        r.Message("Deseja excluir registro?", mrYes).Message(MsgDlgType::Error, kOrdemExclusaoInstrucao);
    });
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 3);
    // Row 1, the newer, is deleted, leaving 1 and 3.
    exclui(1, [](ScriptedResponder& r) { r.Message("Deseja excluir registro?", mrYes); });
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(SEQUENCIAL_INSTRUCAO_RECEBER) FROM ZANTO_FIN.INSTRUCAO_TITULO"),
              "1,3");
}

TEST_F(Instrucoes, AChangeWritesTheObservationAloneAndTheDialogScrollsOnlyALongOne) {
    // Observations of 500 and 501 characters and a null one.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, DATA_CRIACAO, OBSERVACAO) VALUES "
         "(1, 30, 2, '.', 46080, '" +
         std::string(500, 'A') + "'), (2, 30, 2, '.', 46081, '" + std::string(501, 'B') +
         "'), (3, 30, 2, '.', 46082, NULL)");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        Aba(f, f.TabInstrucoes);
        f.Q_Instrucao.First();
        // Double-clicking a row with an observation opens it read-only; the third opens nothing.
        f.DBGrid2->UserDblClick();
        f.Q_Instrucao.Next();
        f.DBGrid2->UserDblClick();
        f.Q_Instrucao.Next();
        f.DBGrid2->UserDblClick(); // no observation: nothing opens
        f.Q_Instrucao.First();
        // Changing the first row opens the sub-screen.
        FormDriver(f).Click("b_mod_Instrucao");
        return mrCancel;
    });
    for (int tamanho : {500, 501})
        dialogs.Modal<settlement::TF_Titulo_Receber_Novo_Observacao_Instrucao>(
            [tamanho](settlement::TF_Titulo_Receber_Novo_Observacao_Instrucao& o) {
                EXPECT_EQ(o.Caption(), "Observação Instrução");
                EXPECT_TRUE(o.DBMemo1->ReadOnly());
                EXPECT_FALSE(o.B_Cancela->isVisibleTo(&o));
                EXPECT_EQ(o.B_OK->Caption(), "&Sair");
                EXPECT_EQ(o.DBMemo1->verticalScrollBarPolicy(),
                          tamanho > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                if (tamanho == 501) {
                    // The screenshot directory is made before saving.
                    QDir().mkpath("../../settlement/tests/screenshots");
                    EXPECT_TRUE(o.grab().save("../../settlement/tests/screenshots/"
                                              "TF_Titulo_Receber_Novo_Observacao_Instrucao.png"));
                }
                FormDriver(o).Click("B_OK");
                return mrNone;
            });
    dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([](TF_Titulo_Receber_Novo_Detalhe_Instrucao& s) {
        // The code is locked; only the observation is changed.
        EXPECT_TRUE(s.DBEdit1->ReadOnly()) << "a change edits the observation alone";
        Foto(s, "TF_Titulo_Receber_Novo_Detalhe_Instrucao");
        FormDriver d(s);
        EXPECT_TRUE(d.TypeAndStay("DBMemo1", "REVISTA"));
        d.Click("B_Grava");
        return mrNone;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    // Code and complement stay; only the observation is written.
    EXPECT_EQ(Text("SELECT CODIGO_INSTRUCAO_COBRANCA || '|' || COMPLEMENTO || '|' || OBSERVACAO FROM "
                   "ZANTO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 1"),
              "2|.|REVISTA");
}

TEST_F(Instrucoes, UnderTheGoodsReturnTheChangedTitleIsNotSavedAndKeepsItsEdits) {
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        // The goods-return flag is set on the global assistant form while the screen is open.
        goods_returns::F_DevolucaoMercadoriaAssistente->titulo_devolucao = true;
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit1", "D-30W"));
        EXPECT_TRUE(d.Focus("DBEdit2"));
        Aba(f, f.TabInstrucoes);
        EXPECT_TRUE(d.Click("b_add_instrucao"));
        // After the add click the title keeps its typed number and stays in edit.
        EXPECT_EQ(f.MainTable->FieldByName("NUMERO_TITULO").AsString(), "D-30W");
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        return mrCancel;
    });
    dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([](TF_Titulo_Receber_Novo_Detalhe_Instrucao& s) {
        FormDriver d(s);
        EXPECT_TRUE(d.Type("DBEdit1", "2"));
        EXPECT_TRUE(d.Focus("DBMemo1"));
        d.Click("B_Grava");
        return mrNone;
    });
    PorChave(30).B_Altera->Click();
    // The flag is reset right after the screen closes.
    goods_returns::F_DevolucaoMercadoriaAssistente->titulo_devolucao = false;
    EXPECT_TRUE(dialogs.Done());
    // The title's new number was not saved, but the instruction was.
    EXPECT_EQ(Coluna(30, "NUMERO_TITULO"), "D-30");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO WHERE COMPLEMENTO = '.'"), 1);
}

// ---- follow-up notes ---------------------------------------------------------------

class Comentarios : public TelaTitulo {
public:
    void SetUp() override {
        TelaTitulo::SetUp();
        // Users may delete their own notes but not other users'.
        Exec("INSERT INTO ZANTO_VEN.PARAMETROS (CODIGO_EMPRESA, BO_PERMITE_USUARIO_EXCLUIR, "
             "BO_PERMITE_OUTROS_EXCLUIR) VALUES (1, 1, 0)");
        // Note 901 belongs to another user and has a next follow-up. 902 is the session user's,
        // stored as rich text.
        Exec("INSERT INTO ZANTO_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, "
             "SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO, COMENTARIO, DATA_PROX_OCORRENCIA) VALUES "
             "(901, 30, " +
             Dia(2026, 3, 2) + ", 'BETO', 'LIGAR NA SEXTA', " + Dia(2026, 3, 13) +
             "), "
             "(902, 30, " +
             Dia(2026, 3, 3) +
             ", 'ZANTO', '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Liga\\''e7\\''e3o "
             "feita\\par}', NULL)");
    }
    // Runs `tela` on title 30's comments tab.
    void Aba(const std::function<void(Tela&, FormDriver&)>& tela,
             const std::function<void(ScriptedResponder&)>& mensagens = {}) {
        // This Aba hides the free function of the same name, so the tab is turned through
        // receivables::Aba.
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            FormDriver d(f);
            receivables::Aba(f, f.TabComentarios);
            tela(f, d);
            return mrCancel;
        });
        if (mensagens) mensagens(dialogs);
        FreeAndNil(F_Titulo_Receber_Novo);
        PorChave(30).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
    // Moves to the note of that key.
    static void Nota(Tela& f, int id) {
        // ASSERT stops the caller if the note is missing.
        ASSERT_TRUE(f.Q_Comentario.Locate("ID_COMENTARIO_TITULO_RECEBER", {Variant(id)}));
    }
};

TEST_F(Comentarios, ANewNoteIsStoredWholeWithItsNextFollowUp) {
    const std::string texto(300, 'N');
    Aba(
        [&](Tela& f, FormDriver& d) {
            EXPECT_EQ(f.Q_Comentario.RecordCount(), 2);
            EXPECT_TRUE(d.Click("b_add_adiciona"));
            Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Comentarios");
        },
        [&](ScriptedResponder& r) {
            r.Modal<TF_Acompanhamento_Titulo_Receber>([&](TF_Acompanhamento_Titulo_Receber& a) {
                FormDriver d(a);
                // The follow-up date stays disabled until the box is ticked.
                EXPECT_FALSE(a.cbProxAcompanhamento->Checked());
                EXPECT_FALSE(a.DBEDATA_PROX_OCORRENCIA->Enabled());
                EXPECT_TRUE(d.Type("DBMemo_Comentario", texto));
                EXPECT_TRUE(d.Check("cbProxAcompanhamento", true));
                EXPECT_TRUE(a.DBEDATA_PROX_OCORRENCIA->Enabled());
                EXPECT_TRUE(d.Type("DBEDATA_PROX_OCORRENCIA", "20/03/2026"));
                // Unticking keeps the date typed.
                EXPECT_TRUE(d.Check("cbProxAcompanhamento", false));
                EXPECT_FALSE(a.DBEDATA_PROX_OCORRENCIA->Enabled());
                Foto(a, "TF_Acompanhamento_Titulo_Receber");
                d.Click("B_Grava");
                return mrNone;
            });
        });
    // All 300 characters are stored under the session user.
    EXPECT_EQ(
        Text("SELECT LENGTH(COMENTARIO) || '|' || USUARIO || '|' || DATA_PROX_OCORRENCIA FROM "
             "ZANTO_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER NOT IN (901, 902)"),
        "300|ZANTO|" + Dia(2026, 3, 20));
}

TEST_F(Comentarios, OnlyTheAuthorChangesANoteAndTheParametersDecideWhoDeletes) {
    Aba(
        [](Tela& f, FormDriver& d) {
            // Note 901 shows as its text. Its author is someone else, so changing it is refused
            // and deletion is refused by the parameters.
            Nota(f, 901);
            EXPECT_EQ(f.Q_Comentario.FieldByName("COMENTARIO_GRADE").AsString(), "LIGAR NA SEXTA");
            d.Click("b_Mod_Comentario");
            d.Click("b_Del_comentario");
        },
        [](ScriptedResponder& r) {
            r.Message(MsgDlgType::Information, kComentarioSoAutor)
                .Message(MsgDlgType::Information, MensagemExcluirComentario());
        });
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.COMENTARIO_TITULO_RECEBER"), 2);
    // A collection user listed deletes anybody's once the company allows it.
    Exec("UPDATE ZANTO_VEN.PARAMETROS SET BO_PERMITE_OUTROS_EXCLUIR = 1");
    Exec("INSERT INTO ZANTO_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (1, 'ZANTO')");
    Aba(
        [](Tela& f, FormDriver& d) {
            Nota(f, 901);
            d.Click("b_Del_comentario");
        },
        [](ScriptedResponder& r) { r.Message("Deseja excluir registro?", mrYes); });
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.COMENTARIO_TITULO_RECEBER"), 1);
}

TEST_F(Comentarios, ARichTextNoteIsEditedAsItsTextAndKeptWhenLeftAsItWas) {
    const std::string rtf = Text("SELECT COMENTARIO FROM ZANTO_FIN.COMENTARIO_TITULO_RECEBER WHERE "
                                 "ID_COMENTARIO_TITULO_RECEBER = 902");
    // Saving without change keeps the stored rich text; a change stores plain text.
    for (const std::string novo : {"", " e confirmada"}) {
        SCOPED_TRACE(novo);
        Aba(
            [](Tela& f, FormDriver& d) {
                Nota(f, 902);
                d.DoubleClick("DBGrid4");
            },
            [&](ScriptedResponder& r) {
                r.Modal<TF_Acompanhamento_Titulo_Receber>([&](TF_Acompanhamento_Titulo_Receber& a) {
                    // The memo shows the rich text's plain content.
                    EXPECT_EQ(a.DBMemo_Comentario->Text(), "Ligação feita");
                    FormDriver d(a);
                    if (!novo.empty()) {
                        EXPECT_TRUE(d.TypeAndStay("DBMemo_Comentario", "Ligação feita" + novo));
                    }
                    d.Click("B_Grava");
                    return mrNone;
                });
            });
        EXPECT_EQ(Text("SELECT COMENTARIO FROM ZANTO_FIN.COMENTARIO_TITULO_RECEBER WHERE "
                       "ID_COMENTARIO_TITULO_RECEBER = 902"),
                  novo.empty() ? rtf : "Ligação feita" + novo);
    }
}

// Shown as its text, an untouched rich-text note is no change: leaving asks
// nothing and the stored form stays, also for a clerk barred from changing it.
TEST_F(Comentarios, AnUntouchedRichTextNoteLeavesWithoutAskingToSave) {
    const std::string rtf = Text("SELECT COMENTARIO FROM ZANTO_FIN.COMENTARIO_TITULO_RECEBER WHERE "
                                 "ID_COMENTARIO_TITULO_RECEBER = 902");
    // The same for the author and for a user with only update rights.
    for (const bool barrado : {false, true}) {
        SCOPED_TRACE(barrado ? "barred from changing" : "the author");
        if (barrado) Rights("ZANTO", {.update = true});
        Aba(
            [](Tela& f, FormDriver& d) {
                Nota(f, 902);
                d.DoubleClick("DBGrid4");
            },
            [&](ScriptedResponder& r) {
                r.Modal<TF_Acompanhamento_Titulo_Receber>([&](TF_Acompanhamento_Titulo_Receber& a) {
                    EXPECT_EQ(a.DBMemo_Comentario->Text(), "Ligação feita");
                    FormDriver d(a);
                    // Sair asks nothing, and the stored rich text stays.
                    d.Click("B_Sair");
                    return mrNone;
                });
            });
        EXPECT_EQ(Text("SELECT COMENTARIO FROM ZANTO_FIN.COMENTARIO_TITULO_RECEBER WHERE "
                       "ID_COMENTARIO_TITULO_RECEBER = 902"),
                  rtf);
    }
}

TEST_F(TelaTitulo, TheCreditBureauTabShowsTheNoticesTitlesAndItsBoleto) {
    // Notice item 7 is tied to title 33 with its boleto, and documents 30 and 31.
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, DATA_FECHAMENTO, "
         "USUARIO_FECHAMENTO, "
         "NUMERO_REMESSA) VALUES (1, 1, " +
         Dia(2026, 3, 5) + ", 'ZANTO', 88)");
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, "
         "INDICADOR_TIPO_COMUNICADO, "
         "DATA_EMISSAO, DATA_VENCIMENTO, VALOR_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER, "
         "NUMERO_TITULO, NOSSO_NUMERO) VALUES (7, 1, 'B', " +
         Dia(2026, 3, 5) + ", " + Dia(2026, 3, 20) + ", 1200, 1, 33, 'SP-7', '00000007')");
    Exec(
        "INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) "
        "VALUES (7, 30), (7, 31)");
    struct Caso {
        double chave;
        int titulos;
        bool boleto;
    };
    for (const Caso c : {Caso{30, 2, true}, Caso{32, 0, false}}) {
        SCOPED_TRACE(c.chave);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            // The view button is disabled until the tab is turned.
            EXPECT_FALSE(f.btnVisualizaBoletoSerasa->Enabled());
            Aba(f, f.TabSerasa);
            // Title 30 lists two documents and the boleto. Title 32 lists none, and its button
            // stays disabled.
            EXPECT_EQ(f.Q_OrigemSerasa.RecordCount(), c.titulos);
            EXPECT_EQ(f.Q_BoletoSerasa.RecordCount(), c.boleto ? 1 : 0);
            EXPECT_EQ(f.btnVisualizaBoletoSerasa->Enabled(), c.boleto);
            if (c.boleto) {
                EXPECT_EQ(f.Q_BoletoSerasa.FieldByName("NOSSO_NUMERO").AsString(), "00000007");
                EXPECT_EQ(f.Q_BoletoSerasa.FieldByName("ESPECIE_COBRANCA").AsString(), "COBRANÇA SIMPLES");
                Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Serasa");
            }
            return mrCancel;
        });
        PorChave(c.chave).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
}

TEST_F(TelaTitulo, TheProfitAndLossIndexValuesTheOpenAmountAndIsSaved) {
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET CONTROLA_LUCRO_PERDA = 1");
    // Index 3 gets rate 6.0 on title 30's due date.
    Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA_INDICE, VALOR) VALUES (3, " +
         Dia(2026, 4, 1) + ", 6.0)");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        Aba(f, f.TabLucrosPerdas);
        EXPECT_TRUE(d.Choose("DBLookupComboBox3", "EURO"));
        EXPECT_TRUE(d.Type("DBDateEdit_LucroPerda", "10/03/2026"));
        // 700 × 6.0 = 4200, the rate on the due date, not the 0.5 of the day typed.
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_LUCRO_PERDA").AsFloat(), 4200);
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_LucrosPerdas");
        d.Click("B_Grava");
        return mrNone;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    // The index, value and day typed are stored.
    EXPECT_EQ(Coluna(30, "CODIGO_INDICE_LUCRO_PERDA || '|' || VALOR_LUCRO_PERDA || '|' || DATA_LUCRO_PERDA"),
              "3|4200|" + Dia(2026, 3, 10));
}

TEST_F(TelaTitulo, TheNegotiationTabShowsOnlyForATitleInABatch) {
    // Batch 5 is at bank 237 on account 2, with no net amount.
    Exec("INSERT INTO ZANTO_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO, "
         "SEQUENCIAL_CONTA_CORRENTE, "
         "DATA_BORDERO, NUMERO_BORDERO, FACTORING, TAXA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (5, 1, 237, 2, " +
         Dia(2026, 3, 5) + ", 'B-5', 1, 2.5, 800, NULL)");
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 5 WHERE SEQUENCIAL_TITULO_RECEBER IN (30, "
         "31)");
    for (const double chave : {30.0, 32.0}) {
        SCOPED_TRACE(chave);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            // Only title 30 is in a batch, so only it shows the tab.
            EXPECT_EQ(f.TabNegociacao->TabVisible(), chave == 30);
            if (chave == 30) {
                // The batch holds two titles, its null net reads 0, and with a bank it ticks the
                // bank box.
                EXPECT_EQ(f.Q_Bordero.FieldByName("QTD_TITULOS").AsInteger(), 2);
                EXPECT_EQ(f.Q_Bordero.FieldByName("AGENCIA_CONTA").AsString(),
                          "Agência: 3380 - PAULISTA  Conta: 123456 - BRADESCO COBRANÇA");
                EXPECT_DOUBLE_EQ(f.Q_Bordero.FieldByName("VALOR_LIQUIDO").AsFloat(), 0)
                    << "an empty amount is 0";
                EXPECT_TRUE(f.CheckBox_BorderoBanco->Checked());
                EXPECT_FALSE(f.CheckBox_BorderoFactoring->Checked());
            }
            return mrCancel;
        });
        PorChave(chave).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
}

TEST_F(TelaTitulo, ABatchTakenByAFactoringCompanyNamesItAndThePortfolioOfItsAccount) {
    Exec("INSERT INTO ZANTO_FIN.FACTORING (CODIGO_FACTORING, RAZAO_SOCIAL) VALUES (4, 'TETA FOMENTO')");
    // Batch 6 has no bank and goes to factoring company 4, returned to the portfolio.
    Exec("INSERT INTO ZANTO_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO, "
         "SEQUENCIAL_CONTA_CORRENTE, DATA_BORDERO, NUMERO_BORDERO, FACTORING, TAXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, "
         "CODIGO_FACTORING, VALOR_JUROS, RETORNADO_CARTEIRA_COBRANC) VALUES (6, 1, NULL, 2, " +
         Dia(2026, 3, 5) + ", 'F-6', 1, 2.9, 700, 679.70, 4, 20.3, 1)");
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET CARTEIRA = '09' WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    // Title 30 loses its own account, so the portfolio comes from the batch's account.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 6, SEQUENCIAL_CONTA_CORRENTE = NULL WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 30");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        TQuery& b = f.Q_Bordero;
        EXPECT_EQ(b.FieldByName("CODIGO_DESTINO").AsInteger(), 4);
        EXPECT_EQ(b.FieldByName("DESCRICAO_DESTINO").AsString(), "TETA FOMENTO");
        EXPECT_EQ(b.FieldByName("CARTEIRA").AsString(), "09") << "the batch's account";
        EXPECT_EQ(b.FieldByName("VALOR_JUROS").DisplayText(), "20,30");
        EXPECT_FALSE(f.CheckBox_BorderoBanco->Checked());
        EXPECT_TRUE(f.CheckBox_BorderoFactoring->Checked());
        EXPECT_FALSE(f.CheckBox_RetornadoCarteira->Checked());
        Aba(f, f.TabNegociacao);
        // The returned box is ticked only on entering the tab.
        EXPECT_TRUE(f.CheckBox_RetornadoCarteira->Checked()) << "shown on entering the tab";
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Negociacao");
        return mrCancel;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TelaTitulo, TheCancelledSettlementsFollowTheListsCurrentRow) {
    Exec("INSERT INTO ZANTO_FIN.V_CANCELAMENTO_TIT_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, "
         "DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR) VALUES (30, 'D-30', " +
         Dia(2026, 3, 6) + ", 'ZANTO', " + Dia(2026, 3, 4) + ", 700), (30, 'D-30', " + Dia(2026, 3, 8) +
         ", 'ZANTO', " + Dia(2026, 3, 7) + ", 200)");
    TF_Titulo_Receber_Novo& l = Lista();
    // The cancellation history of the detail form follows the list's current row.
    TQuery& historico = F_Titulo_Receber_Novo_Detalhe->Q_HistCancelamentoBaixa;
    ASSERT_TRUE(l.Q_Titulo_Receber.Locate("CHAVE", {Variant(30.0)}));
    // Title 30 has two cancellations, and 32 none.
    EXPECT_EQ(historico.RecordCount(), 2);
    EXPECT_EQ(historico.FieldByName("VALOR").DisplayText(), "700,00");
    ASSERT_TRUE(l.Q_Titulo_Receber.Locate("CHAVE", {Variant(32.0)}));
    EXPECT_EQ(historico.RecordCount(), 0);
    // Reopening by key shows 30's again.
    PorChave(30);
    EXPECT_EQ(historico.RecordCount(), 2) << "opened by key";
}

TEST_F(TelaTitulo, TheSettlementHistoryListsEveryReceiptAndTheTitlesOwnSettlementOnlyWithoutThem) {
    // Kind 2 is a cancellation: listed, but not counted as received.
    Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES "
         "(1, 'DINHEIRO', 'D', 1), (2, 'CANCELAMENTO', 'C', 1)");
    Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, "
         "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR) VALUES "
         "(90, 1, 2, " +
         Dia(2026, 3, 10) + ", 'CRE', 'RC-90', 'R', 210)");
    Exec(
        "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
        "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA) VALUES "
        "(90, 30, 200, 210, 10, 5, 2, 3, " +
        Dia(2026, 3, 10) + ")");
    Exec("INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_BANCO, CODIGO_AGENCIA, "
         "NUMERO_CONTA, "
         "NUMERO_CHEQUE, VALOR) VALUES (91, 1, '0042', '99887', '000123', 100)");
    Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
         "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (92, 30, 100, 100, " +
         Dia(2026, 3, 12) + ")");
    Exec("INSERT INTO ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, "
         "ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (93, 92, 91)");
    // A cancellation is listed, but only cash-like kinds count as received.
    Exec(
        "INSERT INTO ZANTO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, OBSERVACAO, NUMERO_FATURA) VALUES (94, 30, 1, "
        "50, "
        "50, " +
        Dia(2026, 3, 15) + ", '" + std::string(300, 'x') + "', 'FT-2026/94'), (95, 30, 2, 30, 30, " +
        Dia(2026, 3, 16) + ", NULL, NULL)");
    // 32 settled on the title alone; 31 never settled.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET DATA_BAIXA = " + Dia(2026, 3, 20) +
         ", VALOR_RECEBIDO = 500 WHERE SEQUENCIAL_TITULO_RECEBER = 32");
    struct Caso {
        double chave;
        std::vector<std::string> especies;
        double recebido;
    };
    // Title 30 lists a bank receipt, a cheque and two invoice receipts, and counts 210 + 100 + 50
    // = 360. Title 32 lists its own settlement, and 31 nothing.
    for (const Caso& c :
         {Caso{30, {"CRE", "PRE", "FAT", "FAT"}, 360}, Caso{32, {"BAI"}, 0}, Caso{31, {}, 0}}) {
        SCOPED_TRACE(c.chave);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            TQuery& q = f.Q_Baixa;
            std::vector<std::string> especies;
            for (q.First(); !q.Eof(); q.Next()) {
                especies.push_back(q.FieldByName("ESPECIE").AsString());
                EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_RECEBIDO").AsFloat(), c.recebido) << "every row";
            }
            EXPECT_EQ(especies, c.especies);
            if (c.chave == 30) {
                q.First();
                EXPECT_EQ(q.FieldByName("DOCUMENTO").AsString(), "RC-90");
                EXPECT_EQ(q.FieldByName("CONTA").AsString(), "123456");
                // Additions 10 + 5 = 15, discounts 2 + 3 = 5.
                EXPECT_DOUBLE_EQ(q.FieldByName("ACRESCIMO").AsFloat(), 15);
                EXPECT_DOUBLE_EQ(q.FieldByName("DESCONTO").AsFloat(), 5);
                EXPECT_EQ(q.FieldByName("VALOR_LIQUIDO").DisplayText(), "210,00");
                q.Next();
                EXPECT_EQ(q.FieldByName("DOCUMENTO").AsString(), "000123");
                EXPECT_EQ(q.FieldByName("AGENCIA").AsString(), "0042");
                q.Next();
                EXPECT_EQ(q.FieldByName("NUMERO_RECEBIMENTO").AsInteger(), 94);
                EXPECT_EQ(q.FieldByName("NUMERO_FATURA").AsString(), "FT-2026/94")
                    << "the invoice it settled";
                // The 300-character observation is cut to 240.
                EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString().size(), 240u);
                Aba(f, f.TabHistorico);
                Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Historico");
            }
            if (c.chave == 32) {
                // Title 32's own settlement shows its 500 net.
                EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_LIQUIDO").AsFloat(), 500);
            }
            return mrCancel;
        });
        PorChave(c.chave).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
}

// The grid's column of a field, as a title click names it.
TColumn* ColunaDaGrade(TDBGrid* g, const std::string& campo) {
    // Returns the grid column bound to the field, or null if none.
    for (int i = 0; i < g->Columns().Count(); ++i)
        if (g->Columns()[i]->FieldName() == campo) return g->Columns()[i];
    return nullptr;
}

TEST_F(TelaTitulo, TheHistoryListsReceiptsAwaitingApprovalWithTheTransactionAndSortsByAColumnTitle) {
    Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, "
         "'DINHEIRO', "
         "'D', 1)");
    Exec(
        "INSERT INTO ZANTO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (94, 30, 1, 40, 40, " +
        Dia(2026, 3, 15) + ")");
    // One waiting, one already decided (a stored receipt or a refusal: not listed again).
    Exec("INSERT INTO ZANTO_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, OBSERVACAO, SITUACAO) VALUES (1, 30, 1, 60, "
         "60, " +
         Dia(2026, 3, 12) + ", 'PIX', 'P'), (2, 30, 1, 10, 10, " + Dia(2026, 3, 11) + ", 'RECUSADO', 'R')");
    Exec("INSERT INTO ZANTO_FIN.TRANSACAO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_TRANSACAO, DATA) "
         "VALUES (30, 'TX-01', " +
         Dia(2026, 3, 1) + "), (30, 'TX-77', " + Dia(2026, 3, 9) + ")");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        TQuery& q = f.Q_Baixa;
        EXPECT_EQ(q.RecordCount(), 2);
        q.First();
        EXPECT_EQ(q.FieldByName("SITUACAO").AsString(), "Aguardando Aprovação");
        EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString(), "PIX");
        // The latest transaction code is shown.
        EXPECT_EQ(q.FieldByName("CODIGO_TRANSACAO").AsString(), "TX-77");
        // Only the stored 40 counts as received; the waiting 60 does not.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_RECEBIDO").AsFloat(), 40)
            << "a receipt waiting is not received";
        q.Next();
        EXPECT_TRUE(q.FieldByName("SITUACAO").IsNull());
        // A title click orders the rows by that column.
        TColumn* valor = ColunaDaGrade(f.DBGrid_Baixa, "VALOR_LIQUIDO");
        EXPECT_NE(valor, nullptr);
        if (!valor) return mrCancel;
        // The title click sorts by net: 40 before 60.
        f.DBGrid_Baixa->OnTitleClick(valor);
        q.First();
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_LIQUIDO").AsFloat(), 40);
        q.Next();
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_LIQUIDO").AsFloat(), 60);
        return mrCancel;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TelaTitulo, TheSummarySumsTheReceiptsByCurrencyAndClearsTodaysRateOfAReceivedTitle) {
    Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, "
         "'DINHEIRO', "
         "'D', 1)");
    Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, "
         "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR) VALUES "
         "(90, 1, 2, " +
         Dia(2026, 3, 4) + ", 'CRE', 'RC-90', 'R', 210), (91, 1, 2, " + Dia(2026, 3, 5) +
         ", 'CRE', 'RC-91', 'R', 25)");
    // 30 in reais, received in reais; 31 in dollars: 25 taken in euros first
    // (the receipt says so), then 75 in its own currency.
    Exec(
        "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
        "VALOR_BRUTO, VALOR_LIQUIDO, DATA, CODIGO_INDICE) VALUES (90, 30, 200, 210, " +
        Dia(2026, 3, 4) + ", NULL), (91, 31, 25, 25, " + Dia(2026, 3, 5) + ", 3)");
    Exec(
        "INSERT INTO ZANTO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (94, 31, 1, 75, 75, " +
        Dia(2026, 3, 6) + ")");
    struct Caso {
        double chave;
        const char *n, *e1, *e2;
        bool e1Visivel, e2Visivel;
        const char *tituloE1, *tituloE2;
    };
    // Title 30 fills only the national column, 210. Title 31 puts 25 in euros first and 75 in
    // dollars second, whatever the configured order.
    for (const Caso& c :
         {Caso{30, "210,00", "0,00", "0,00", true, true, "Liquidado (US$) ", "Liquidado (€) "},
          // The columns follow the receipts, the configured order notwithstanding.
          Caso{31, "0,00", "25,00", "75,00", true, true, "Liquidado (€) ", "Liquidado (US$) "},
          Caso{32, "0,00", "0,00", "0,00", true, true, "Liquidado (US$) ", "Liquidado (€) "}}) {
        SCOPED_TRACE(c.chave);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            EXPECT_EQ(f.Q_Resumo.FieldByName("VALOR_LIQUIDO_N").DisplayText(), c.n);
            EXPECT_EQ(f.Q_Resumo.FieldByName("VALOR_LIQUIDO_E1").DisplayText(), c.e1);
            EXPECT_EQ(f.Q_Resumo.FieldByName("VALOR_LIQUIDO_E2").DisplayText(), c.e2);
            EXPECT_EQ(f.L_LiquidadoN->Caption(), "Liquidado (R$) ");
            EXPECT_EQ(f.L_LiquidadoE1->Caption(), c.tituloE1);
            EXPECT_EQ(f.L_LiquidadoE2->Caption(), c.tituloE2);
            EXPECT_EQ(!f.DBEdit_LiquidadoE1->isHidden(), c.e1Visivel);
            EXPECT_EQ(!f.DBEdit_LiquidadoE2->isHidden(), c.e2Visivel);
            if (c.chave == 31) {
                TDataSet& row = *f.MainTable;
                EXPECT_DOUBLE_EQ(row.FieldByName("VALOR_ABERTO").AsFloat(), 0);
                // Title 31 is fully received, yet today's rate is set until the history tab is
                // entered, which clears it.
                EXPECT_NE(row.FieldByName("COTACAO_HOJE").AsFloat(), 0);
                Aba(f, f.TabHistorico);
                Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Resumo");
                EXPECT_DOUBLE_EQ(row.FieldByName("COTACAO_HOJE").AsFloat(), 0) << "received in full";
                // The cleared rate does not mark the row changed, so closing asks nothing.
                EXPECT_FALSE(shell::DadosAlterados(&row)) << "nothing the clerk changed";
            }
            return mrCancel;
        });
        PorChave(c.chave).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done()) << "closing asks nothing";
    }
    // Through an international account the receipts' own currencies are the columns.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET CONTA_MOEDA_INTERNACIONAL = 1, MOEDA_ESTRANGEIRA1 = NULL, "
         "MOEDA_ESTRANGEIRA2 = NULL");
    for (const double chave : {31.0, 30.0}) {
        SCOPED_TRACE(chave);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            if (chave == 31) {
                EXPECT_EQ(f.L_LiquidadoE1->Caption(), "Liquidado (€) ");
                EXPECT_EQ(f.Q_Resumo.FieldByName("VALOR_LIQUIDO_E1").DisplayText(), "25,00");
                EXPECT_EQ(f.L_LiquidadoE2->Caption(), "Liquidado (US$) ");
                EXPECT_EQ(f.Q_Resumo.FieldByName("VALOR_LIQUIDO_E2").DisplayText(), "75,00");
            } else {
                // No receipt in a foreign currency: nothing to show.
                EXPECT_TRUE(f.DBEdit_LiquidadoE1->isHidden());
                EXPECT_TRUE(f.DBEdit_LiquidadoE2->isHidden());
            }
            return mrCancel;
        });
        PorChave(chave).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
}

TEST_F(TelaTitulo, TheConversionAndCommissionTabsShowTheTitlesConversionAndWhereItsCommissionWent) {
    Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, "
         "GERAR_ESTORNO_COMISSAO) "
         "VALUES (5, 'CONVERSÃO', 'V', 1, 2)");
    Exec("INSERT INTO ZANTO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
         "(7, NULL, 'AGENTE SETE')");
    // Commission entries for titles 30 and 32.
    Exec("INSERT INTO ZANTO_FIN.V_TITULO_CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, "
         "SEQUENCIAL_TITULO_RECEBER, CODIGO_REPRESENTANTE, DATA, TIPO, HISTORICO, VALOR_BASE, PERCENTUAL, "
         "VALOR_COMISSAO) VALUES (1, 30, 7, " +
         Dia(2026, 3, 2) + ", 'C', 'COMISSÃO D-30', 700, 5, 35), (2, 32, 7, " + Dia(2026, 3, 2) +
         ", 'C', 'COMISSÃO F-32', 500, 5, 25)");
    // 30 converted into 32 and 33 (the item writes 30 off by the conversion kind).
    Exec("INSERT INTO ZANTO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES "
         "(7, " +
         Dia(2026, 3, 5) + ", 11)");
    // Conversion 7 turns title 30 into titles 32 and 33.
    Exec("INSERT INTO ZANTO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (71, 7, NULL, 32), (72, 7, NULL, 33), "
         "(73, 7, 30, NULL)");
    TF_Titulo_Receber_Novo& l = Lista();
    ASSERT_TRUE(l.Q_Titulo_Receber.Locate("CHAVE", {Variant(32.0)}));
    // The commission query follows the list's row: title 32 has one.
    EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe->Q_Comissao.RecordCount(), 1) << "follows the list's row";
    struct Caso {
        double chave;
        std::string papel, transferida;
    };
    // Title 30 is the origin and lists both destinations; 33 is a destination and lists none.
    for (const Caso& c : {Caso{30, "Origem", "F-32, chave 32\rF-33, chave 33\r"}, Caso{33, "Destino", ""}}) {
        SCOPED_TRACE(c.chave);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            Aba(f, f.TabConversao);
            EXPECT_EQ(f.Q_Conversao.RecordCount(), 1);
            EXPECT_EQ(f.Q_Conversao.FieldByName("PAPEL").AsString(), c.papel);
            // The scratch list holds the conversion once.
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 50 AND NUMERO = 7"), 1);
            EXPECT_EQ(f.Q_Origem.RecordCount(), 1);
            EXPECT_EQ(f.Q_Origem.FieldByName("NUMERO_TITULO").AsString(), "D-30");
            EXPECT_EQ(f.Q_Origem.FieldByName("VALOR").DisplayText(), "700,00");
            EXPECT_EQ(f.Q_Destino.RecordCount(), 2);
            if (c.chave == 30) Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Conversao");
            Aba(f, f.TabComissao);
            EXPECT_EQ(f.Q_Comissao.RecordCount(), c.chave == 30 ? 1 : 0);
            // The memo shows each carriage return as a line break.
            EXPECT_EQ(f.Memo_ComissaoTransferida->Text(), ReplaceAll(c.transferida, "\r", "\n"));
            // The transferred panel opens only with text.
            EXPECT_EQ(f.Panel_ComissaoTransferida->maximumHeight() > 0, !c.transferida.empty());
            if (c.chave == 30) {
                EXPECT_EQ(f.Q_Comissao.FieldByName("VALOR_COMISSAO").DisplayText(), "35,00");
                Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Comissao");
            }
            Aba(f, f.TabDocumento);
            // Every tab change collapses it.
            EXPECT_EQ(f.Panel_ComissaoTransferida->maximumHeight(), 0) << "collapsed by every tab change";
            return mrCancel;
        });
        PorChave(c.chave).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
    }
}

class Observacoes : public TelaTitulo {
public:
    void SetUp() override {
        TelaTitulo::SetUp();
        // A cooperative code shows the observations tab.
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET CODIGO_COOPERATIVA = 3");
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
             "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (950, "
             "30, " +
             Dia(2026, 3, 1) + ", '1001', '1', 120.5)");
    }
    long long Linhas() {
        return Number(
            "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 30");
    }
    // Adds a line with `dia` and `valor` (Null leaves it empty).
    static void Linha(Tela& f, const Variant& dia, const Variant& valor) {
        // Adds a line and fills day, note and value.
        f.b_add_pagar->Click();
        f.Q_Observacao.FieldByName("DIA").SetValue(dia);
        f.Q_Observacao.FieldByName("N_NOTA").SetValue("2002");
        f.Q_Observacao.FieldByName("VALOR").SetValue(valor);
    }
};

TEST_F(Observacoes, TheLinesAreWrittenWithTheTitleAndEmptyOnesGo) {
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        EXPECT_TRUE(f.TabObservacoes->TabVisible());
        Aba(f, f.TabObservacoes);
        EXPECT_EQ(f.Q_Observacao.FieldByName("VALOR").DisplayText(), "120,50");
        Linha(f, EncodeDate(2026, 3, 9), 80.0);
        // One line has no day and one no value.
        Linha(f, Variant(), 10.0);
        Linha(f, EncodeDate(2026, 3, 9), Variant());
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_Observacoes");
        // Nothing is written until the save, which drops both incomplete lines.
        EXPECT_EQ(Linhas(), 1) << "nothing written before the save";
        FormDriver(f).Click("B_Grava");
        EXPECT_EQ(f.Q_Observacao.RecordCount(), 2) << "the empty lines went";
        return mrCancel;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Linhas(), 2);
    // Note 2002 and value 80 are stored.
    EXPECT_EQ(Text("SELECT OBSERVACAO2 || '|' || OBSERVACAO4 FROM ZANTO_FIN.TITULO_RECEBER_OBSERVACAO WHERE "
                   "ID_TITULO_RECEBER_OBSERVACAO <> 950"),
              "2002|80");
}

TEST_F(Observacoes, LinesTypedOnAnUnchangedTitleAreNotDroppedUnasked) {
    for (const int resposta : {mrNo, mrYes}) {
        SCOPED_TRACE(resposta);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            Aba(f, f.TabObservacoes);
            // A line typed on an unchanged title still makes closing ask: No keeps one row, Yes
            // writes a second.
            Linha(f, EncodeDate(2026, 3, 9), 80.0);
            return mrCancel;
        });
        dialogs.Message("Dados alterados. Deseja gravar o registro?", resposta);
        PorChave(30).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Linhas(), resposta == mrYes ? 2 : 1);
    }
}

TEST_F(Observacoes, ARefusedSaveWritesNoLineAndADeletionIsWrittenAtOnce) {
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        Aba(f, f.TabObservacoes);
        Linha(f, EncodeDate(2026, 3, 9), 80.0);
        // An unknown local company refuses the save, so the new line is not written.
        Preenche(f, "CODIGO_EMPRESA_LOCAL", 99);
        FormDriver(f).Click("B_Grava");
        EXPECT_EQ(Linhas(), 1) << "the title was refused";
        return mrCancel;
    });
    dialogs.Message(MsgDlgType::Error, kLocalDesconhecido)
        .Message("Dados alterados. Deseja gravar o registro?", mrNo);
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Linhas(), 1) << "the new line was never written";
    // "Exclui" writes at once; closing has nothing to ask.
    FreeAndNil(F_Titulo_Receber_Novo);
    ScriptedResponder exclui;
    exclui.Modal<Tela>([&](Tela& f) {
        Aba(f, f.TabObservacoes);
        // Deleting writes at once and leaves no pending update.
        f.b_exclui_pagar->Click();
        EXPECT_EQ(Linhas(), 0);
        EXPECT_FALSE(f.Q_Observacao.UpdatesPending());
        return mrCancel;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(exclui.Done());
    // Without a cooperative the tab is not there.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET CODIGO_COOPERATIVA = 0");
    FreeAndNil(F_Titulo_Receber_Novo);
    ScriptedResponder sem;
    sem.Modal<Tela>([&](Tela& f) {
        EXPECT_FALSE(f.TabObservacoes->TabVisible());
        return mrCancel;
    });
    PorChave(30).B_Altera->Click();
    EXPECT_TRUE(sem.Done());
}

} // namespace
} // namespace zanto::receivables
