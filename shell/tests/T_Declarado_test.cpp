// The declared tables run on a small record screen: lookups (click, F3 only
// while the button is enabled, the before-step's refusal, the result
// written and the exit step run), description fills (empty code, unknown
// code, inactive message), field states with their look, and grid columns.
#include "T_Declarado.h"

#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal2.h"
#include "shell/U_PesquisaGlobal5.h"
#include "shell/U_PesquisaGlobal5Report.h"

#include "hostdb/testing/fixture.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QLayout>

#include <gtest/gtest.h>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// Seeds banks 1 and 237 and three accounts. Account 11, at bank 237, is inactive, so bank 237 has
// two accounts (11 and 12). TearDown frees the form before the global lookup dialogs it uses.
class Declarado : public hostdb::testing::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil'), (237, "
             "'Bradesco')");
        Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, BANCO, "
             "NUMERO_CONTA, "
             "NOME, ATIVA, VALOR_CAMBIO) VALUES (10, 1, 1, '111', 'Conta Um', 1, 5.25), "
             "(11, 1, 237, '222', 'Conta Inativa', 0, NULL), (12, 1, 237, '333', 'Conta Dois', 1, NULL)");
        Exec("UPDATE ZANTO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 10 WHERE CODIGO_BANCO = 1");
        CriaPesquisasGlobais();
        f = Create<TF_Declarado>(nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        LiberaPesquisasGlobais();
        FreeAndNil(F_PesquisaGlobal5Report);
        StandInTest::TearDown();
    }
    // Declares, opens account 12 and shows the screen.
    void Abre(bool editando = true) {
        // Declaring comes before the open so the declared states, lookups and grid formats are in
        // place when the record loads.
        Declara(*f, f->declaracao);
        f->Q_Conta.ParamByName("SEQUENCIAL").SetAsInteger(12);
        f->Q_Conta.Open();
        // Lookups are mostly tried on a record in edit; Abre(false) leaves it browsing.
        if (editando) f->Q_Conta.Edit();
        f->Show();
    }
    Variant Campo(const char* nome) const { return f->Q_Conta.FieldByName(nome).Value(); }

    TF_Declarado* f = nullptr;
};

// The clerk searches "brad" and confirms.
int EscolheBradesco(TF_PesquisaGlobal& p) {
    // Searching "brad" finds bank 237. B_OK ends the dialog, so the script returns mrNone rather
    // than a result of its own.
    FormDriver d(p);
    d.Type("Word_Search", "brad");
    d.Click("B_Pesquisa");
    d.Click("B_OK");
    return mrNone;
}

// The lookup writes 237 into BANCO and runs E_Banco's exit once. That exit's description fill sets
// NOME_BANCO, and the focus is left on the edit.
TEST_F(Declarado, LookupWritesTheResultIntoTheColumnAndRunsItsExitStep) {
    Abre();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal>(EscolheBradesco);
    FormDriver d(*f);
    d.Click("B_Banco");
    EXPECT_EQ(Campo("BANCO").toInt(), 237);
    EXPECT_EQ(f->saidasBanco, 1);
    EXPECT_EQ(Campo("NOME_BANCO").toString(), "Bradesco"); // the exit step's description fill
    EXPECT_EQ(d.ActiveName(), "E_Banco");
}

// A column edited in two places, each with its own button: the lookup
// focuses and leaves the edit its button serves.
TEST_F(Declarado, ALookupRunsTheExitOfTheEditItsButtonServes) {
    // A second edit on BANCO gets its own button through LookupButton. Its lookup is a copy of the
    // first with the new button and no before-step.
    auto* botao = new TSpeedButton(f->ClientAreaWidget());
    botao->SetName("B_Banco2");
    auto* segundo = new TDBEdit(f->ClientAreaWidget());
    segundo->SetName("E_Banco2");
    segundo->SetDataSource(&f->DS_Conta);
    segundo->SetDataField("BANCO");
    segundo->LookupButton = botao;
    f->ClientAreaWidget()->layout()->addWidget(segundo);
    f->ClientAreaWidget()->layout()->addWidget(botao);
    int saidasSegundo = 0;
    segundo->OnExit = [&](TObject*) { ++saidasSegundo; };
    TPesquisa p = f->declaracao.pesquisas.front();
    p.botao = "B_Banco2";
    p.antes = {};
    f->declaracao.pesquisas.push_back(p);
    Abre();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal>(EscolheBradesco);
    FormDriver d(*f);
    d.Click("B_Banco2");
    EXPECT_EQ(Campo("BANCO").toInt(), 237);
    EXPECT_EQ(saidasSegundo, 1);
    EXPECT_EQ(f->saidasBanco, 0);
    EXPECT_EQ(d.ActiveName(), "E_Banco2");
    // The first button still serves the first edit.
    dialogs.Modal<TF_PesquisaGlobal>(EscolheBradesco);
    d.Click("B_Banco");
    EXPECT_EQ(f->saidasBanco, 1);
    EXPECT_EQ(d.ActiveName(), "E_Banco");
}

// A cancelled lookup leaves the record browsing and runs no exit. A confirmed one puts the record
// into edit before writing 237.
TEST_F(Declarado, LookupPutsABrowsingRecordIntoEditAndACancelWritesNothing) {
    Abre(false);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_PesquisaGlobal>([](TF_PesquisaGlobal&) { return mrCancel; });
    FormDriver d(*f);
    d.Click("B_Banco");
    EXPECT_EQ(f->Q_Conta.State(), dsBrowse);
    EXPECT_EQ(f->saidasBanco, 0);

    dialogs.Modal<TF_PesquisaGlobal>(EscolheBradesco);
    d.Click("B_Banco");
    EXPECT_EQ(f->Q_Conta.State(), dsEdit);
    EXPECT_EQ(Campo("BANCO").toInt(), 237);
}

// recusa makes the before-step return false, so no dialog opens. BANCO keeps account 12's own 237
// and no exit runs.
TEST_F(Declarado, TheBeforeStepRefusesAndNothingOpens) {
    Abre();
    f->recusa = true;
    ScriptedResponder dialogs; // any dialog fails the test
    FormDriver d(*f);
    d.Click("B_Banco");
    EXPECT_EQ(Campo("BANCO").toInt(), 237);
    EXPECT_EQ(f->saidasBanco, 0);
}

// F3 in an edit opens its lookup while the button is enabled. After the scripted block the
// responder has no script, so F3 with the buttons disabled must open nothing.
TEST_F(Declarado, F3OpensTheLookupOnlyWhileItsButtonIsEnabled) {
    Abre();
    FormDriver d(*f);
    {
        ScriptedResponder dialogs;
        // The .ui does not link E_Banco to B_Banco: the declaration does.
        dialogs.Modal<TF_PesquisaGlobal>([](TF_PesquisaGlobal&) { return mrCancel; });
        d.KeyTo("E_Banco", VK_F3);
        // E_Correspondente's link comes from the .ui; its lookup binds the bank.
        dialogs.Modal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& p) {
            // The BANCO parameter carries account 12's bank, 237, so the query holds accounts 11
            // and 12.
            EXPECT_EQ(p.Query.RecordCount(), 2); // the accounts of bank 237
            p.Query.Locate("SEQUENCIAL_CONTA_CORRENTE", {Variant(12)});
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        d.KeyTo("E_Correspondente", VK_F3);
        EXPECT_EQ(Campo("SEQ_CONTA_CORRESPONDENTE").toInt(), 12);
        // Without a step of its own the row runs the edit's exit step: here
        // the description fill the declaration wired.
        EXPECT_EQ(Campo("NOME_CORRESPONDENTE").toString(), "Conta Dois");
    }
    ScriptedResponder nenhum;
    f->B_Banco->SetEnabled(false);
    d.KeyTo("E_Banco", VK_F3);
    f->B_Correspondente->SetEnabled(false);
    d.KeyTo("E_Correspondente", VK_F3);
}

// Each of the three dialog kinds is tried with the parameter both created and bound by name.
// Declara runs again each time so the changed row takes effect. colunaResultado 2 picks the
// account number, so choosing account 11 writes "222".
TEST_F(Declarado, EachWrappingDialogGetsTheStatementItsParametersAndTheResultColumn) {
    Abre();
    struct Row {
        Dialogo dialogo;
        const char* classe;
    };
    // A lookup binds its statement's parameters by name or creates them.
    const auto criado = f->declaracao.pesquisas[1].parametros;
    const auto porNome = [this](TQuery& q) {
        q.ParamByName("BANCO").SetValue(f->Q_Conta.FieldByName("BANCO").Value());
    };
    for (const Row& r : {Row{Dialogo::PesquisaGlobal2, "TF_PesquisaGlobal2"},
                         Row{Dialogo::PesquisaGlobal5, "TF_PesquisaGlobal5"},
                         Row{Dialogo::PesquisaGlobal5Report, "TF_PesquisaGlobal5Report"}})
        for (const bool pelo_nome : {false, true}) {
            SCOPED_TRACE(std::string(r.classe) + (pelo_nome ? " by name" : " created"));
            f->declaracao.pesquisas[1].parametros = pelo_nome ? porNome : criado;
            f->declaracao.pesquisas[1].dialogo = r.dialogo;
            f->declaracao.pesquisas[1].colunaResultado = 2; // the account's number
            Declara(*f, f->declaracao);
            f->Q_Conta.FieldByName("NUMERO_CONTA").Clear();
            f->Q_Conta.FieldByName("SEQ_CONTA_CORRESPONDENTE").Clear();
            ScriptedResponder dialogs;
            int linhas = 0;
            dialogs.Modal(r.classe, [&](TForm& p) {
                // The result query is read through TF_PesquisaGlobal2 when the dialog is one;
                // otherwise the dialog is cast to TF_PesquisaGlobal5.
                TQuery& q = dynamic_cast<TF_PesquisaGlobal2*>(&p)
                                ? dynamic_cast<TF_PesquisaGlobal2&>(p).Query
                                : dynamic_cast<TF_PesquisaGlobal5&>(p).Query;
                linhas = q.RecordCount();
                q.Locate("SEQUENCIAL_CONTA_CORRENTE", {Variant(11)});
                FormDriver(p).Click("B_OK");
                return mrNone;
            });
            FormDriver(*f).Click("B_Correspondente");
            EXPECT_EQ(linhas, 2) << "the accounts of bank 237";
            EXPECT_EQ(Campo("SEQ_CONTA_CORRESPONDENTE").toString(), "222");
        }
}

// "antes" is written first so a cleared description can be told apart from one left alone. Code 10
// fills "Conta Um", while 99 and an empty code leave null.
TEST_F(Declarado, DescriptionFollowsTheCode) {
    Abre();
    ScriptedResponder dialogs;
    FormDriver d(*f);
    struct Row {
        const char* nome;
        const char* codigo;
        Variant descricao;
    };
    for (const Row& r : {Row{"known", "10", Variant("Conta Um")}, Row{"unknown", "99", Variant()},
                         Row{"empty", "", Variant()}}) {
        SCOPED_TRACE(r.nome);
        f->Q_Conta.FieldByName("NOME_CORRESPONDENTE").SetValue(Variant("antes"));
        d.Type("E_Correspondente", r.codigo);
        d.Leave();
        EXPECT_EQ(Campo("NOME_CORRESPONDENTE"), r.descricao);
    }
}

// Account 11 has ATIVA 0, so leaving with it shows the declared message as an error, and the focus
// stays in the edit.
TEST_F(Declarado, AnInactiveCodeShowsTheMessageAndStops) {
    Abre();
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error, "Atenção! Essa Conta encontra-se inativada no Sistema.");
    FormDriver d(*f);
    d.Type("E_Correspondente", "11");
    d.Leave();
    EXPECT_EQ(d.ActiveName(), "E_Correspondente") << "the refusal keeps the focus";
}

// While the record browses, PreencheDescricao changes nothing: NOME_BANCO keeps "Bradesco"
// although the database now says "Outro", and the state stays browse.
TEST_F(Declarado, NothingIsFilledWhileTheRecordBrowses) {
    Abre(false);
    Exec("UPDATE ZANTO_FIN.BANCO SET NOME = 'Outro' WHERE CODIGO_BANCO = 237");
    PreencheDescricao(*f, "BANCO");
    EXPECT_EQ(Campo("NOME_BANCO").toString(), "Bradesco");
    EXPECT_EQ(f->Q_Conta.State(), dsBrowse);
}

// Cancel brings each row back to browse before entering its state. "new account" opens BANCO and
// NUMERO_CONTA in insert, and "existing account" locks them in edit and browse. The look chosen
// for the form sets the open and closed colours. The edits stay enabled while only ReadOnly and
// the colour change, and B_Banco follows its column.
TEST_F(Declarado, FieldStatesOpenAndLockTheColumnsControlsAndButtonsWithTheLook) {
    Abre(false);
    struct Row {
        const char* nome;
        TDataSetState estado;
        TAparencia aparencia;
        bool aberto;
    };
    for (const Row& r : {Row{"insert, record look", dsInsert, kAparenciaRegistro, true},
                         Row{"edit, record look", dsEdit, kAparenciaRegistro, false},
                         Row{"insert, field look", dsInsert, kAparenciaCampo, true},
                         Row{"browse, field look", dsBrowse, kAparenciaCampo, false}}) {
        SCOPED_TRACE(r.nome);
        f->Q_Conta.Cancel();
        if (r.estado == dsInsert) f->Q_Conta.Insert();
        if (r.estado == dsEdit) f->Q_Conta.Edit();
        const_cast<TDeclaracao*>(DeclaracaoDe(*f))->aparencia = r.aparencia;
        AplicaEstados(*f);
        const TColor cor = r.aberto ? r.aparencia.aberto : r.aparencia.fechado;
        for (TDBEdit* e : {f->E_Banco, f->E_Numero}) {
            EXPECT_EQ(e->ReadOnly(), !r.aberto) << e->Name();
            EXPECT_EQ(e->Color(), cor) << e->Name();
            EXPECT_TRUE(e->Enabled()) << e->Name();
        }
        EXPECT_EQ(f->B_Banco->Enabled(), r.aberto) << "the lookup button goes with its field";
        EXPECT_TRUE(f->B_Correspondente->Enabled()) << "no rule names the correspondent";
    }
}

// AbreCampo(..., false) locks CODIGO_EMPRESA first, so no row starts opened by the one before it.
// Only a setting of 1 opens it: no row, 0 and NULL keep it read-only.
TEST_F(Declarado, AConfigurationRuleOpensOnlyWhenTheSettingEqualsItsValue) {
    Abre();
    struct Row {
        const char* nome;
        const char* linha; // the configuration row, or none
        bool aberto;
    };
    for (const Row& r : {Row{"no configuration row", nullptr, false}, Row{"setting 0", "0", false},
                         Row{"setting empty", "NULL", false}, Row{"setting 1", "1", true}}) {
        SCOPED_TRACE(r.nome);
        Exec("DELETE FROM ZANTO.CONFIG_ZANTO");
        if (r.linha)
            Exec(std::string("INSERT INTO ZANTO.CONFIG_ZANTO (UTILIZA_EMPRESA_LOCAL) VALUES (") + r.linha +
                 ")");
        AbreCampo(*f, &f->DS_Conta, "CODIGO_EMPRESA", false);
        AplicaEstados(*f);
        EXPECT_EQ(f->E_Empresa->ReadOnly(), !r.aberto);
        EXPECT_EQ(f->E_Empresa->Color(), r.aberto ? clWindow : clBtnFace);
    }
}

// The three declared columns are put on the grid. VALOR_CAMBIO's DisplayFormat is set at open and
// again after a close and reopen.
TEST_F(Declarado, GridColumnsAndTheirFormatsComeFromTheDeclaration) {
    Abre();
    f->Q_Bancos.Open();
    const auto& colunas = f->DBGrid_Bancos->Columns();
    ASSERT_EQ(colunas.Count(), 3);
    EXPECT_EQ(colunas[0]->FieldName(), "CODIGO_BANCO");
    EXPECT_EQ(colunas[1]->TitleCaption(), "Nome");
    EXPECT_EQ(colunas[1]->Width(), 200);
    EXPECT_EQ(f->Q_Bancos.FieldByName("VALOR_CAMBIO").DisplayFormat, ",0.0000");
    f->Q_Bancos.Close();
    f->Q_Bancos.Open(); // and again at every open
    EXPECT_EQ(f->Q_Bancos.FieldByName("VALOR_CAMBIO").DisplayFormat, ",0.0000");
}

// Checked against the query's own field names and the four SQL names the screen has, the
// declaration reports no problem. utiliza_empresa_local is the only setting key it reads.
TEST_F(Declarado, TheScreensOwnDeclarationNamesNothingMissing) {
    Abre();
    std::set<std::string> campos;
    for (int i = 0; i < f->Q_Conta.FieldCount(); ++i)
        campos.insert(f->Q_Conta.Fields(i).FieldName());
    const std::set<std::string> sqls = {"SQL_PesquisaBanco", "SQL_PesquisaConta", "SQL_NomeBanco",
                                        "SQL_NomeConta"};
    EXPECT_EQ(ProblemasDeclarados(*f, *DeclaracaoDe(*f), campos, sqls), std::vector<std::string>{});
    EXPECT_EQ(ChavesDeConfiguracao(*DeclaracaoDe(*f)), std::vector<std::string>{"utiliza_empresa_local"});
}

} // namespace
} // namespace zanto::shell
