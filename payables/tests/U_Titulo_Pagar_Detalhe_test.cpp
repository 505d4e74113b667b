// The payable record screen's close, view and rule calls as the wizard, a
// contract and a clerk use them; rows checked in SQLite.
#include "T_PagarFixture.h"

#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include "platform/core/error.h"
#include "platform/ui/menus.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::payables {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

const char* const kGravar = "Dados alterados. Deseja gravar o registro?";

// The list as the goods-return wizard opens it, a new row inserted.
TF_Titulo_Pagar& ListaDaDevolucao(PagarDb& db, double valor) {
    (void)db;
    CreateForm(nullptr, F_Titulo_Pagar);
    auto& l = *F_Titulo_Pagar;
    l.Q_Empresa.Open();
    l.Q_TituloPagar.Close();
    l.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(1));
    l.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(0));
    l.Q_TituloPagar.Open();
    l.utiliza_devolucao = 1;
    l.v_EmpresaDevolucao = 1;
    l.v_ClienteDevolucao = 21;
    l.v_ValorDevolucao = valor;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(false);
    l.MainTable->Insert();
    return l;
}

// The wizard's Yes runs the close's checks before anything is stored: a
// refusal writes no row and keeps the cache usable, so the next save
// inserts the row once.
TEST_F(PagarDb, AGoodsReturnCloseRefusedByTheTermWritesNothingAndASaveAfterStoresOnce) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 5");
    const int antes = Titulos();
    auto& l = ListaDaDevolucao(*this, 345.6);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit1", "DEV-31"));
        EXPECT_TRUE(d.Type("DBDateEdit2", "25/01/2025"));
        EXPECT_TRUE(d.Type("DBDateEdit3", "25/01/2025"));
        d.Leave();
        dialogs.Message(kGravar, mrYes);
        dialogs.Message("O prazo de vencimento deve ser maior que 5 dias!");
        EXPECT_FALSE(f.EndModal(mrCancel));
        EXPECT_EQ(Titulos(), antes) << "the refused close stored the title";
        EXPECT_EQ(l.Q_TituloPagar.State(), dsInsert);
        EXPECT_TRUE(d.Type("DBDateEdit2", "20/02/2025"));
        EXPECT_TRUE(d.Type("DBDateEdit3", "20/02/2025"));
        d.Leave();
        d.Click("B_Grava");
        EXPECT_TRUE(f.ModalEnded());
        return mrNone;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
    EXPECT_EQ(Titulos(), antes + 1);
    EXPECT_EQ(One("SELECT COUNT(*) || '|' || MIN(DATA_VENCIMENTO) FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                  "NUMERO_TITULO = 'DEV-31'"),
              "1|45708");
}

// Yes with the term met stores the row, applied and done with: the wizard
// reads its key, and nothing is left to apply twice.
TEST_F(PagarDb, AGoodsReturnCloseWithYesStoresTheRowAndLeavesNothingPending) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 5");
    auto& l = ListaDaDevolucao(*this, 99.9);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit1", "DEV-32"));
        EXPECT_TRUE(d.Type("DBDateEdit2", "20/02/2025"));
        EXPECT_TRUE(d.TypeAndStay("DBDateEdit3", "20/02/2025"));
        dialogs.Message(kGravar, mrYes);
        EXPECT_TRUE(f.EndModal(mrCancel));
        return mrNone;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
    EXPECT_FALSE(l.Q_TituloPagar.UpdatesPending());
    const std::string chave = l.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString();
    EXPECT_EQ(One("SELECT NUMERO_TITULO || '|' || VALOR FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                  "SEQUENCIAL_TITULO_PAGAR = " +
                  chave),
              "DEV-32|99.9");
    EXPECT_NO_THROW(l.Q_TituloPagar.ApplyUpdates());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-32'"), 1);
}

// The wizard opens the row past the list's buttons, so the close checks the
// right itself: a user barred from inserting is told so at Yes and nothing
// is stored; No then closes, storing nothing either.
TEST_F(PagarDb, AGoodsReturnCloseByAUserBarredFromInsertingStoresNothing) {
    const int antes = Titulos();
    ListaDaDevolucao(*this, 77.7);
    Rights(hostdb::testing::kSeedUser, {.insert = true});
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit1", "DEV-33"));
        EXPECT_TRUE(d.Type("DBDateEdit2", "20/02/2025"));
        EXPECT_TRUE(d.TypeAndStay("DBDateEdit3", "20/02/2025"));
        dialogs.Message(kGravar, mrYes);
        dialogs.Message("Usuário não possui permissão para incluir o registro !");
        EXPECT_FALSE(f.EndModal(mrCancel));
        EXPECT_EQ(Titulos(), antes);
        dialogs.Message(kGravar, mrNo);
        EXPECT_TRUE(f.EndModal(mrCancel));
        return mrNone;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
    EXPECT_EQ(Titulos(), antes);
}

// An approved title shown for viewing (its company keeps approved titles
// as they are) stores nothing, for a user with rights and for one without:
// the row is not put into edit at show, "&Grava" and its menu item are
// locked, and what is typed is dropped at the close unasked.
TEST_F(PagarDb, AnApprovedTitleShownForViewingStoresNothing) {
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
         "TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', 45679.5)");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A', VALOR_FECHAMENTO_CAMBIO = NULL, "
         "TIPO_DESCONTO = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
    const std::string linha =
        "SELECT CODIGO_EMPRESA || '|' || IFNULL(VALOR_FECHAMENTO_CAMBIO, 'nulo') || '|' || "
        "IFNULL(TIPO_DESCONTO, 'nulo') || '|' || IFNULL(MODALIDADE_PAGAMENTO, 'nulo') "
        "FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1";
    const std::string armazenada = One(linha);
    for (const char* usuario : {"CONSULTA", "ZANTO"}) {
        SCOPED_TRACE(usuario);
        User(usuario);
        Exec(std::string("UPDATE ZANTO_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = '") + usuario +
             "' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        auto& l = ListaDoTitulo(1);
        ASSERT_EQ(l.Q_TituloPagar.RecordCount(), 1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            FormDriver d(f);
            EXPECT_FALSE(f.AtivaOuDesativa);
            EXPECT_EQ(l.Q_TituloPagar.State(), dsBrowse) << "the show put the viewed row into edit";
            d.Type("DBEdit20", "2");
            d.Leave();
            EXPECT_FALSE(f.B_Grava->Enabled());
            EXPECT_FALSE(f.Item(f.Grava1)->Enabled());
            // Called by code as well: nothing saved, the screen stays.
            f.B_GravaClick(nullptr);
            EXPECT_FALSE(f.ModalEnded());
            EXPECT_TRUE(f.EndModal(mrCancel)) << "the close asked or refused";
            return mrNone;
        });
        l.B_Altera->Click();
        EXPECT_EQ(One(linha), armazenada);
        FreeAndNil(F_Titulo_Pagar);
    }
    // The next entry that may change the title finds "&Grava" open again.
    User("ZANTO");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1 WHERE CODIGO_EMPRESA = 1");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        EXPECT_TRUE(f.AtivaOuDesativa);
        EXPECT_TRUE(f.B_Grava->Enabled());
        // The exchange closing the test left empty is cleared at show.
        dialogs.Message(kGravar, mrNo);
        return mrCancel;
    });
    l.B_Altera->Click();
}

// The view of one screen followed by an entry that may change it, on the
// same instance: the lock of the view does not outlive it.
TEST_F(PagarDb, TheViewsLockOfTheSaveEndsWithTheView) {
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
         "TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', 45679.5)");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
    auto& l = ListaDoTitulo(1);
    for (int altera : {0, 1, 0}) {
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = " + std::to_string(altera) +
             " WHERE CODIGO_EMPRESA = 1");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_EQ(f.B_Grava->Enabled(), altera == 1) << altera;
            EXPECT_EQ(f.Item(f.Grava1)->Enabled(), altera == 1) << altera;
            return mrCancel;
        });
        l.B_Altera->Click();
    }
}

// A rule run between shows starts from what the screen shows: a contract
// title's hidden "&Novo" stays hidden.
TEST_F(PagarDb, TheForecastRuleLeavesAContractTitlesNewHidden) {
    Exec(
        "UPDATE ZANTO_FIN.TITULO_PAGAR SET ORIGEM = 'T', ID_CONTRATO = 70 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        EXPECT_FALSE(f.B_Novo->Visible());
        const bool custo = f.b_adiciona->Enabled();
        f.habilita_origem_previsao();
        EXPECT_FALSE(f.B_Novo->Visible());
        EXPECT_FALSE(f.B_Novo->Enabled());
        EXPECT_EQ(f.b_adiciona->Enabled(), custo);
        return mrCancel;
    });
    l.B_Altera->Click();
}

// The species edit of a viewed foreign title is passed through by Tab: no
// message, the focus moves on, the row stays as stored.
TEST_F(PagarDb, TabbingThroughAViewedTitlesSpeciesShowsNothing) {
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
         "TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', 45679.5)");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A', CODIGO_INDICE = 2 WHERE "
         "SEQUENCIAL_TITULO_PAGAR = 1");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(f.DBEdit15->ReadOnly());
        EXPECT_TRUE(d.Focus("DBEdit15"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_EQ(d.ActiveName(), "DBEdit1");
        EXPECT_EQ(l.Q_TituloPagar.State(), dsBrowse);
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_EQ(One("SELECT CODIGO_INDICE FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), "2");
}

// A contract title's origin leaves for its contract; the click colours the
// supplier and the company by their state.
TEST_F(PagarDb, TheOriginLeavesForTheContractAndColoursTheSupplier) {
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET ORIGEM = 'D' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 0");
    CreateForm(nullptr, F_Titulo_Pagar);
    auto& l = *F_Titulo_Pagar;
    l.Q_Empresa.Open();
    l.Q_TituloPagar.Close();
    l.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(1));
    l.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(0));
    l.Q_TituloPagar.Open();
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    l.MainTable->Insert();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Choose("RG_Origem", "Contratos"));
        EXPECT_EQ(f.DBEdit20->Color(), f.DBEdit20->ReadOnly() ? clBtnFace : clWhite);
        EXPECT_EQ(f.DBEdit2->Color(), f.DBEdit2->ReadOnly() ? clBtnFace : clWhite);
        EXPECT_TRUE(f.DBEdit18->Visible());
        // The group's buttons take the focus; the group's exit runs as it leaves.
        f.RG_Origem->OnExit(f.RG_Origem);
        EXPECT_EQ(d.ActiveName(), "DBEdit18") << "the contract takes the focus";
        dialogs.Message(kGravar, mrNo);
        return mrCancel;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
}

// ---- the cost rows -------------------------------------------------------------------

// The cost tab's totals, a new part's proposal and the stored rows' sum at
// the close, on a species that demands the split.
TEST_F(PagarDb, CostRowsProposeWhatIsLeftAndTheCloseWantsThemToAddUp) {
    CustoDoUsuario();
    Exec(
        "UPDATE ZANTO_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE "
        "SEQUENCIAL_ESPECIE_TITULO "
        "= (SELECT SEQUENCIAL_ESPECIE_TITULO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1)");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    auto& l = ListaDoTitulo(1);
    ASSERT_EQ(l.Q_TituloPagar.FieldByName("VALOR").AsFloat(), 1500);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        auto& custo = f.Q_Custo_Titulo_Pagar;
        EXPECT_TRUE(custo.IsEmpty());
        EXPECT_TRUE(f.Q_Total_Custo.IsEmpty());
        EXPECT_EQ(d.Text("DBEdit_ADistribuir"), "1.500,00") << "no cost row: the title's value";
        EXPECT_EQ(d.Text("DBEdit_Distribuido"), "");
        // The whole value at first, then what is left.
        custo.Insert();
        EXPECT_EQ(custo.FieldByName("VALOR").AsFloat(), 1500);
        EXPECT_EQ(custo.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger(), 1);
        custo.FieldByName("CODIGO_EMPENHO").SetValue(Variant(3101));
        custo.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Variant(40));
        custo.FieldByName("VALOR").SetValue(Variant(1000.0));
        custo.Post();
        custo.ApplyUpdates();
        custo.CommitUpdates();
        f.ReabreCustos(Variant(1));
        EXPECT_EQ(d.Text("DBEdit_Distribuido"), "1.000,00");
        EXPECT_EQ(d.Text("DBEdit_ADistribuir"), "500,00");
        custo.Insert();
        EXPECT_EQ(custo.FieldByName("VALOR").AsFloat(), 500);
        custo.Cancel();
        // 1000 of 1500 stored: the close is refused, the title back in edit
        // and the instalment dialog's last copy forgotten.
        F_GerarParcelasContasPagar->v_new_sequencial = 77;
        dialogs.Message(
            "O total do rateio custo ( 1.000,00 ) não confere com o \r\nvalor do título ( 1.500,00 ) !");
        EXPECT_FALSE(f.EndModal(mrCancel));
        EXPECT_EQ(l.Q_TituloPagar.State(), dsEdit);
        EXPECT_EQ(F_GerarParcelasContasPagar->v_new_sequencial, 0);
        Exec("UPDATE ZANTO_FIN.CUSTO_TITULO_PAGAR SET VALOR = 1500.004");
        EXPECT_TRUE(f.EndModal(mrCancel)) << "below half a cent passes";
        return mrNone;
    });
    l.B_Altera->Click();
    EXPECT_EQ(One("SELECT COUNT(*) || '|' || MIN(ID_CUSTO_TITULO_PAGAR) || '|' || MIN(CODIGO_EMPENHO) FROM "
                  "ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
              "1|2001|3101")
        << "the sequence's first key, above the demo's cost rows";
}

// Each check of a cost row before it is posted, on the chart without the
// unified accounts: the first refusal's box, the row still in insert,
// nothing stored; the last case passes and is stored with its history.
TEST_F(PagarDb, ACostRowIsRefusedByTheFirstCheckItFails) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("INSERT INTO ZANTO_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (7, 70, "
         "'FRETE')");
    struct Caso {
        const char* nome;
        const char* preparo; // SQL run before, "" none
        int empenho;
        int objeto;           // 0 none
        const char* mensagem; // "" stored
    } casos[] = {
        {"no cost object", "", 3101, 0, "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"a commitment none of the user's objects reaches", "", 3102, 40,
         "Empenho Inexistente ou não permitido para o usuário!"},
        {"a cost object not the user's", "", 3101, 42,
         "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"METODO_C: no user permissions, the object still the user's",
         "UPDATE ZANTO.CONFIG_ZANTO SET CALCULO_FATURAMENTO = 'METODO_C'", 3101, 42,
         "Objeto Custo não cadastrado ou não permitido para o usuário!"},
        {"a revenue commitment", "UPDATE ZANTO.CONFIG_ZANTO SET CALCULO_FATURAMENTO = NULL", 3200, 40,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
        {"the commitment's minimum term",
         "INSERT INTO ZANTO_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) "
         "VALUES (1, 3101, 30)",
         3101, 41, "O prazo de vencimento deve ser maior que 30 dias!"},
        {"an invoice under the invoice-driven regime",
         "DELETE FROM ZANTO_FIN.PARAMETROS_EMPENHO; "
         "INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, CODIGO_EMPRESA, "
         "DATA_ENTRADA, "
         "ORIGEM) VALUES (80, '8080', 1, 45670, 'M'); UPDATE ZANTO.CONFIG_ZANTO SET DATA_SISTEMA_CUSTO_NE = "
         "45600; UPDATE ZANTO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 80, ORIGEM = 'M' WHERE "
         "SEQUENCIAL_TITULO_PAGAR = 1",
         3101, 40,
         "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
         "Entrada, é necessário ajustar a Distribuição Financeira da Nota!"},
        {"passes", "UPDATE ZANTO.CONFIG_ZANTO SET DATA_SISTEMA_CUSTO_NE = 45680", 3101, 41, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) Exec(c.preparo);
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            auto& custo = f.Q_Custo_Titulo_Pagar;
            custo.Insert();
            custo.FieldByName("CODIGO_EMPENHO").SetValue(Variant(c.empenho));
            if (c.objeto) custo.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Variant(c.objeto));
            custo.FieldByName("CODIGO_HISTORICO").SetValue(Variant(70));
            custo.FieldByName("VALOR").SetValue(Variant(1500.0));
            if (*c.mensagem) {
                dialogs.Message(c.mensagem);
                EXPECT_THROW(custo.Post(), EAbort);
                EXPECT_EQ(custo.State(), dsInsert);
                custo.Cancel();
            } else {
                custo.Post();
                custo.ApplyUpdates();
                custo.CommitUpdates();
            }
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
        EXPECT_EQ(
            One("SELECT COUNT(*) || '|' || IFNULL(MIN(ID_HISTORICO), '-') FROM ZANTO_FIN.CUSTO_TITULO_PAGAR"),
            *c.mensagem ? "0|-" : "1|7");
    }
}

// The same checks on the unified chart, where the commitment is read as an
// accounting account of the title's company or of the company it is a
// branch of: 3101 carries cost object 40 alone, 3102 the user's 41 and
// nobody's 42, 3103 nobody's 42 and 43, 3104 no cost centre. Each case from
// the same rows; the stored cost object is the one the account leaves.
TEST_F(PagarDb, OnTheUnifiedChartACostRowIsCheckedAgainstItsAccount) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET PLANO_CONTAS_UNIFICADO = 1");
    Exec("INSERT INTO ZANTO_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (7, 70, "
         "'FRETE')");
    Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
         "(3103, 'ALUGUEL', 31), (3104, 'TARIFAS', 31)");
    Exec("INSERT INTO ZANTO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (43, 'LOJA')");
    Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
         "POSSUI_CENTRO_CUSTO) VALUES (31, 1, 3101, 'MATERIA PRIMA', 1), (32, 1, 3102, 'FRETES', 1), "
         "(33, 1, 3103, 'ALUGUEL', 1), (34, 1, 3104, 'TARIFAS', 0)");
    Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
         "VALUES (31, 40), (32, 41), (32, 42), (33, 42), (33, 43)");
    const std::string outroObjeto =
        "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, "
        "verifique no Plano de Contas Unificado, aba Objeto Custo!";
    const std::string contaInvalida = "Conta Contábil inválida ou não visível no Módulo Financeiro! É "
                                      "necessário configurá-la no cadastro de Plano de Contas! ";
    struct Caso {
        const char* nome;
        const char* preparo; // SQL run before, "" none
        int empenho;
        int objeto;           // 0 none
        std::string mensagem; // "" stored
        const char* objetoGravado;
    };
    const std::vector<Caso> casos{
        {"the account's single cost object fills the row", "", 3101, 0, "", "40"},
        {"the single cost object replaces another typed", "", 3101, 41, "", "40"},
        {"two cost objects: the user's one of the account", "", 3102, 41, "", "41"},
        {"two cost objects: one not the user's", "", 3102, 42, outroObjeto, ""},
        {"two cost objects: the user's one of another account", "", 3102, 40, outroObjeto, ""},
        {"two cost objects and none typed", "", 3102, 0,
         "Conta Contábil não cadastrada ou não permitida para o objeto de custo!", ""},
        {"two cost objects, none the user's", "", 3103, 42,
         "Conta Contábil Inexistente ou não permitida para o usuário!", ""},
        {"no cost centre: the cost object cleared", "", 3104, 40, "", "-"},
        {"the single cost object inactive",
         "UPDATE ZANTO_GER.OBJETO_CUSTO SET ATIVO = 0 WHERE CODIGO_OBJETO_CUSTO = 40", 3101, 0,
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", ""},
        {"an account with child accounts",
         "INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
         "CODIGO_CONTA_PAI) VALUES (39, 1, 310101, 'MATERIA PRIMA NACIONAL', 31)",
         3101, 0, contaInvalida, ""},
        {"an inactive commitment", "UPDATE ZANTO_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 3101", 3101,
         0, contaInvalida, ""},
        {"a branch reads the account of its company",
         "UPDATE ZANTO_FIN.TITULO_PAGAR SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 1", 3101, 0,
         "", "40"},
        {"a company no branch of the account's",
         "UPDATE ZANTO_FIN.TITULO_PAGAR SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 1; "
         "DELETE FROM ZANTO_FIS.FILIAL",
         3101, 0, contaInvalida, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(
            "DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR; DELETE FROM ZANTO_FIS.CONTA_CONTABIL WHERE "
            "CODIGO_CONTA_CONTABIL = 39; DELETE FROM ZANTO_FIS.FILIAL; INSERT INTO ZANTO_FIS.FILIAL "
            "(CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2); UPDATE ZANTO_GER.OBJETO_CUSTO SET ATIVO "
            "= 1; UPDATE ZANTO_GER.EMPENHO SET ATIVO = 1; UPDATE ZANTO_FIN.TITULO_PAGAR SET CODIGO_EMPRESA = "
            "1 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        if (*c.preparo) Exec(c.preparo);
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            auto& custo = f.Q_Custo_Titulo_Pagar;
            custo.Insert();
            custo.FieldByName("CODIGO_EMPENHO").SetValue(Variant(c.empenho));
            if (c.objeto) custo.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Variant(c.objeto));
            custo.FieldByName("CODIGO_HISTORICO").SetValue(Variant(70));
            custo.FieldByName("VALOR").SetValue(Variant(1500.0));
            if (!c.mensagem.empty()) {
                dialogs.Message(c.mensagem);
                EXPECT_THROW(custo.Post(), EAbort);
                EXPECT_EQ(custo.State(), dsInsert);
                custo.Cancel();
            } else {
                custo.Post();
                custo.ApplyUpdates();
                custo.CommitUpdates();
            }
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
        EXPECT_EQ(One("SELECT COUNT(*) || '|' || IFNULL(MIN(CODIGO_OBJETO_CUSTO), '-') FROM "
                      "ZANTO_FIN.CUSTO_TITULO_PAGAR"),
                  c.mensagem.empty() ? std::string("1|") + c.objetoGravado : std::string("0|-"));
    }
}

// ---- the cost screen through the cost tab's buttons ------------------------------------

const char* const kExcluir = "Deseja excluir registro?";

// A clerk adds a part through "A&diciona" and the cost screen, is refused
// a part without a cost object, changes the part by a double click and
// deletes it, warned of what is then left; rows checked after each step.
TEST_F(PagarDb, TheCostTabsButtonsAddChangeAndDeleteThroughTheCostScreen) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    auto custos = [this] {
        return One(
            "SELECT IFNULL(GROUP_CONCAT(CODIGO_EMPENHO || '/' || IFNULL(CODIGO_OBJETO_CUSTO, '-') || '/' || "
            "VALOR, ' '), '') FROM ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    };
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TabSheet2);
        // Refused: no cost object; the screen stays, nothing stored.
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            FormDriver dc(c);
            EXPECT_EQ(c.MainTable->FieldByName("VALOR").AsFloat(), 1500) << "the whole value proposed";
            EXPECT_EQ(dc.ActiveName(), "DBEdit1");
            EXPECT_TRUE(dc.Type("DBEdit3", "3101"));
            EXPECT_TRUE(dc.TypeAndStay("DBEdit1", "1000"));
            dialogs.Message("Empenho não cadastrado ou não permitido para o objeto de custo!");
            dc.Click("B_Grava");
            EXPECT_FALSE(c.ModalEnded());
            EXPECT_EQ(c.MainTable->State(), dsInsert);
            EXPECT_EQ(custos(), "");
            EXPECT_TRUE(dc.Type("DBEdit2", "40"));
            dc.Leave();
            EXPECT_EQ(c.MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "FABRICA");
            dc.Click("B_Grava");
            EXPECT_TRUE(c.ModalEnded());
            return mrNone;
        });
        EXPECT_TRUE(d.Click("b_adiciona"));
        EXPECT_EQ(custos(), "3101/40/1000");
        EXPECT_EQ(d.Text("DBEdit_ADistribuir"), "500,00");
        // Changed by a double click on the grid.
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            FormDriver dc(c);
            EXPECT_EQ(c.MainTable->State(), dsEdit);
            EXPECT_TRUE(dc.TypeAndStay("DBEdit1", "1500"));
            dc.Click("B_Grava");
            return mrNone;
        });
        EXPECT_TRUE(d.DoubleClick("DBGrid2"));
        EXPECT_EQ(custos(), "3101/40/1500");
        // The last part deleted: the warning names the whole value.
        dialogs.Message(kExcluir, mrYes);
        dialogs.Message("Atenção! Faltam 1.500,00 a serem distribuídos na apuração dos custos!!!");
        EXPECT_TRUE(d.Click("b_exclui"));
        EXPECT_EQ(custos(), "");
        return mrCancel;
    });
    l.B_Altera->Click();
    // One cost screen, gone with the list.
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe_Custo);
    FreeAndNil(F_Titulo_Pagar);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe_Custo);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe);
}

// Without PERMITE_EXCLUIR_DISTRIB_FIN none of the three actions runs.
TEST_F(PagarDb, WithoutTheDistributionFlagTheCostActionsAreRefused) {
    CustoDoUsuario();
    Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
         "CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, VALOR) VALUES (1900, 1, 3101, 40, 1500)");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TabSheet2);
        for (const char* botao : {"b_adiciona", "b_modifica", "b_exclui"}) {
            const std::string acao = std::string(botao) == "b_adiciona"   ? "adicionar"
                                     : std::string(botao) == "b_modifica" ? "alterar"
                                                                          : "excluir";
            dialogs.Message("Usuário não possui permissão para " + acao + " a Distribuição Financeira !");
            d.Click(botao);
        }
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_EQ(One("SELECT COUNT(*) || '|' || SUM(VALOR) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR"), "1|1500");
}

// The wizard's title: "A&diciona" stores the title without the save frame,
// the cost screen posts and applies its row itself, "E&xclui" deletes at
// once (nothing left in the cache for a reopen to drop).
TEST_F(PagarDb, InTheGoodsReturnWizardTheCostRowsAreStoredAtOnce) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    auto& l = ListaDaDevolucao(*this, 800);
    std::string chave;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit1", "DEV-40"));
        EXPECT_TRUE(d.Type("DBDateEdit2", "20/02/2025"));
        d.Leave();
        f.PageControl1->SetActivePage(f.TabSheet2);
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            FormDriver dc(c);
            EXPECT_EQ(c.MainTable->State(), dsInsert);
            EXPECT_FALSE(c.B_Novo->Enabled()) << "one row at a time in the wizard";
            EXPECT_TRUE(dc.Type("DBEdit3", "3101"));
            EXPECT_TRUE(dc.TypeAndStay("DBEdit2", "41"));
            dc.Click("B_Grava");
            EXPECT_TRUE(c.ModalEnded());
            return mrNone;
        });
        EXPECT_TRUE(d.Click("b_adiciona"));
        chave = l.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString();
        EXPECT_EQ(
            One("SELECT NUMERO_TITULO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " + chave),
            "DEV-40");
        EXPECT_EQ(One("SELECT CODIGO_EMPENHO || '/' || CODIGO_OBJETO_CUSTO || '/' || VALOR FROM "
                      "ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                      chave),
                  "3101/41/800");
        dialogs.Message("Atenção! Faltam 800,00 a serem distribuídos na apuração dos custos!!!");
        EXPECT_TRUE(d.Click("b_exclui"));
        EXPECT_FALSE(f.Q_Custo_Titulo_Pagar.UpdatesPending());
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR"), 0);
        return mrCancel;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
}

// A goods-return cost row declined at the close is dropped: the next
// "A&diciona" does not post it, the next save stores only the new row.
TEST_F(PagarDb, InTheGoodsReturnWizardADeclinedCostRowIsDropped) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    auto& l = ListaDaDevolucao(*this, 800);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit1", "DEV-41"));
        EXPECT_TRUE(d.Type("DBDateEdit2", "20/02/2025"));
        d.Leave();
        f.PageControl1->SetActivePage(f.TabSheet2);
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            FormDriver dc(c);
            EXPECT_TRUE(dc.Type("DBEdit3", "3101"));
            EXPECT_TRUE(dc.TypeAndStay("DBEdit2", "41"));
            dialogs.Message(kGravar, mrNo);
            dc.Click("B_Sair");
            EXPECT_TRUE(c.ModalEnded());
            return mrNone;
        });
        EXPECT_TRUE(d.Click("b_adiciona"));
        EXPECT_NE(f.Q_Custo_Titulo_Pagar.State(), dsInsert) << "the declined row stays in insert";
        EXPECT_FALSE(f.Q_Custo_Titulo_Pagar.UpdatesPending());
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            FormDriver dc(c);
            EXPECT_TRUE(dc.Type("DBEdit3", "3101"));
            EXPECT_TRUE(dc.TypeAndStay("DBEdit2", "40"));
            dc.Click("B_Grava");
            EXPECT_TRUE(c.ModalEnded());
            return mrNone;
        });
        EXPECT_TRUE(d.Click("b_adiciona"));
        const std::string chave = l.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString();
        EXPECT_EQ(
            One("SELECT GROUP_CONCAT(CODIGO_EMPENHO || '/' || CODIGO_OBJETO_CUSTO || '/' || VALOR, ' ') "
                "FROM ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                chave),
            "3101/40/800");
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
}

// An approved title viewed by a user who may change approved titles'
// distribution: the first "A&diciona" only puts the row into edit, the
// second opens the cost screen; the title row itself is never saved.
TEST_F(PagarDb, AViewedTitlesFirstAddOnlyEditsAndTheTitleIsNotSaved) {
    CustoDoUsuario();
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
         "TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', 45679.5)");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A', VALOR_FECHAMENTO_CAMBIO = NULL WHERE "
         "SEQUENCIAL_TITULO_PAGAR = 1");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0, DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 1");
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 1 WHERE "
         "USERNAME = 'ZANTO'");
    auto& l = ListaDoTitulo(1);
    int telas = 0;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_FALSE(f.AtivaOuDesativa);
        f.PageControl1->SetActivePage(f.TabSheet2);
        EXPECT_TRUE(f.b_adiciona->Enabled()) << "the distribution stays open to this user";
        EXPECT_TRUE(d.Click("b_adiciona"));
        EXPECT_EQ(l.Q_TituloPagar.State(), dsEdit);
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            ++telas;
            EXPECT_EQ(c.MainTable->State(), dsInsert);
            dialogs.Message(kGravar, mrNo);
            return mrCancel;
        });
        EXPECT_TRUE(d.Click("b_adiciona"));
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_EQ(telas, 1);
    EXPECT_EQ(One("SELECT IFNULL(VALOR_FECHAMENTO_CAMBIO, 'nulo') FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                  "SEQUENCIAL_TITULO_PAGAR = 1"),
              "nulo")
        << "the viewed title was saved";
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// The grid's columns as field:title pairs.
std::string ColunasDaGradeDetalhe(TDBGrid& grade) {
    std::string s;
    for (int i = 0; i < grade.Columns().Count(); ++i)
        s += (i ? "|" : "") + grade.Columns().Items(i)->FieldName() + ":" +
             grade.Columns().Items(i)->TitleCaption();
    return s;
}

// The cancelled settlements of the title itself, payables only, newest
// first, the value as money; another title's and a receivable's are not
// listed.
TEST_F(PagarDb, TheCancelledSettlementsTabListsTheTitlesOwnNewestFirst) {
    Exec("INSERT INTO ZANTO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO, TIPO, "
         "ID_DOCUMENTO, "
         "DATA_CRIACAO, DATA, USUARIO, VALOR) VALUES "
         "(1, 'P', 1, 45670.4, 45669, 'ZANTO', 1234.5), (2, 'P', 1, 45675.6, 45674, 'GERENTE', 80), "
         "(3, 'R', 1, 45676, 45676, 'ZANTO', 9), (4, 'P', 2, 45677, 45677, 'ZANTO', 7)");
    for (int linhas : {2, 0}) {
        SCOPED_TRACE(linhas);
        if (linhas == 0) Exec("DELETE FROM ZANTO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA WHERE ID_DOCUMENTO = 1");
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            FormDriver d(f);
            f.PageControl1->SetActivePage(f.tbHistoricoCancelamentoBaixa);
            EXPECT_EQ(ColunasDaGradeDetalhe(*f.DBGrid_HistoricoCancelamento),
                      "DATA_CRIACAO:Cancelamento|USUARIO:Usuário|DATA:Baixa|VALOR:Valor");
            TQuery& q = f.Q_HistoricoCancelamento;
            EXPECT_EQ(q.RecordCount(), linhas);
            if (linhas) {
                q.First();
                EXPECT_EQ(q.FieldByName("USUARIO").AsString(), "GERENTE");
                EXPECT_EQ(q.FieldByName("VALOR").DisplayText(), "80,00");
                q.Next();
                EXPECT_EQ(q.FieldByName("USUARIO").AsString(), "ZANTO");
                EXPECT_EQ(q.FieldByName("VALOR").DisplayText(), "1.234,50");
                EXPECT_DOUBLE_EQ(q.FieldByName("DATA").AsFloat(), 45669);
            }
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
}

// The cancelled electronic payments: the tab shows only with rows, newest
// cancellation first, the return in words; a payment row or payment no
// longer stored leaves its columns empty.
TEST_F(PagarDb, TheCancelledElectronicPaymentsTabShowsOnlyWithRows) {
    Exec(
        "INSERT INTO ZANTO_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, NUMERO_PAGAMENTO, DATA_PAGAMENTO) "
        "VALUES (30, 1201, 45671)");
    Exec(
        "INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
        "MODALIDADE_PAGAMENTO, VALOR) VALUES (60, 1, '31', 100)");
    Exec("INSERT INTO ZANTO_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO_PAGFOR, "
         "SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, RETORNO, "
         "USUARIO_CANCELAMENTO, DATA_CANCELAMENTO, DATA_BAIXA) VALUES "
         "(1, 1, 30, 60, 'R', 'ZANTO', 45672.5, NULL), (2, 1, 31, 61, 'O', 'GERENTE', 45675.5, 45674), "
         "(3, 99, 30, 60, 'E', 'ZANTO', 45676, NULL)");
    for (double titulo : {1.0, 2.0}) {
        SCOPED_TRACE(titulo);
        auto& l = ListaDoTitulo(titulo);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            TQuery& q = f.Q_HistoricoCancelamentoPagFor;
            EXPECT_EQ(f.TabSheet7->TabVisible(), titulo == 1.0);
            EXPECT_EQ(f.DBGrid_HistoricoCancelamentoPagFor->Columns().Count(), 9);
            std::string linhas;
            for (q.First(); !q.Eof(); q.Next())
                linhas += q.FieldByName("SEQUENCIAL_PAGAMENTO").AsString() + " " +
                          q.FieldByName("NUMERO_PAGAMENTO").AsString() + " " +
                          q.FieldByName("MODALIDADE_PAGAMENTO").AsString() + " " +
                          q.FieldByName("RETORNO").AsString() + " " +
                          q.FieldByName("USUARIO_CANCELAMENTO").AsString() + ";";
            EXPECT_EQ(linhas, titulo == 1.0 ? "31   OK GERENTE;30 1201 31 Rejeitado ZANTO;" : "");
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
}

// The advances that paid the title: the tab shows only with rows, each
// advance with its supplier and what it gave, the total under the grid.
TEST_F(PagarDb, TheAdvancesTabListsWhatEachAdvanceGaveAndTheTotal) {
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, VALOR, CODIGO_INDICE) VALUES "
         "(7, 1, 1, 1, 'AD-7', 22, 'A', 500, 1)");
    Exec("INSERT INTO ZANTO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO, "
         "SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO, DATA_BAIXA) VALUES "
         "(1, 1, 7, 60, 45671), (2, 1, 2, 1000.5, 45672), (3, 99, 7, 40, 45673)");
    const std::string nome22 =
        One("SELECT RAZAO_SOCIAL FROM ZANTO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 22");
    const std::string nome21 =
        One("SELECT RAZAO_SOCIAL FROM ZANTO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 21");
    for (double titulo : {1.0, 2.0}) {
        SCOPED_TRACE(titulo);
        auto& l = ListaDoTitulo(titulo);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            TQuery& q = f.Q_TitulosAdiantamento;
            EXPECT_EQ(f.tabTitulosAdiantamento->TabVisible(), titulo == 1.0);
            EXPECT_EQ(f.DBGrid_TitulosAdiantamento->Columns().Count(), 7);
            std::string linhas;
            for (q.First(); !q.Eof(); q.Next())
                linhas += q.FieldByName("SEQUENCIAL_ADIANTAMENTO").AsString() + " " +
                          q.FieldByName("RAZAO_SOCIAL").AsString() + " " +
                          q.FieldByName("VALOR_PAGO").DisplayText() + " " +
                          q.FieldByName("TOTAL_PAGO").DisplayText() + ";";
            EXPECT_EQ(linhas, titulo == 1.0
                                  ? "2 " + nome21 + " 1.000,50 1.060,50;7 " + nome22 + " 60,00 1.060,50;"
                                  : "");
            // The edit under the grid shows the total in the grid's picture.
            EXPECT_EQ(f.DBEdit_TotalPago->Text(), titulo == 1.0 ? "1.060,50" : "");
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
}

// The approval tab shows only for companies with more than one approval
// level; its rows are the creation, then the visa and approval rows in
// their order, each type in words.
TEST_F(PagarDb, TheApprovalHistoryTabShowsTheCreationThenTheApprovalRows) {
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'AVULSO', DATA_CRIACAO = 45670.3 "
         "WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
         "TIPO, USUARIO, DATA) VALUES (3, 1, 'A', 'GERENTE', 45672.5), (2, 1, 'V', 'SUPERVISOR', 45671.5), "
         "(4, 1, 'X', NULL, NULL), (5, 2, 'N', 'GERENTE', 45672)");
    const std::string empresa = One("SELECT CODIGO_EMPRESA FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                                    "SEQUENCIAL_TITULO_PAGAR = 1");
    for (int niveis : {1, 2}) {
        SCOPED_TRACE(niveis);
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = " + std::to_string(niveis) +
             " WHERE CODIGO_EMPRESA = " + empresa);
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = 5 WHERE CODIGO_EMPRESA <> " +
             empresa);
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_EQ(f.tbsHistoricoAprovacao->TabVisible(), niveis > 1) << "another company's levels count";
            EXPECT_EQ(ColunasDaGradeDetalhe(*f.DBGrid_HistoricoAprovacao),
                      "DESCRICAO_TIPO:Tipo|USUARIO:Usuário|DATA:Data");
            TQuery& q = f.Q_HistoricoAprovacao;
            std::string linhas;
            for (q.First(); !q.Eof(); q.Next())
                linhas += q.FieldByName("TIPO").AsString() + " " +
                          q.FieldByName("DESCRICAO_TIPO").AsString() + " " +
                          q.FieldByName("USUARIO").AsString() + ";";
            EXPECT_EQ(linhas, "C Criação AVULSO;V Visto SUPERVISOR;A Aprovação GERENTE;X Pendente ;");
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
}

} // namespace
// The configured document pictures reach the edit in Qt's letters (the
// picture's "9" is a required digit there); the stored digits show with the
// picture's literals, and the edit keeps the picture to store them without.
TEST_F(PagarDb, TheFavouredPartysDocumentTakesTheConfiguredPictureAsQtReadsIt) {
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        struct Caso {
            const char* tipo;
            const char* mascara;
        };
        for (const Caso& c : {Caso{"J", "00.000.000/0000-00;_"}, Caso{"F", "000.000.000-00;_"}}) {
            SCOPED_TRACE(c.tipo);
            if (f.MainTable->State() == dsBrowse) f.MainTable->Edit();
            f.MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO_CCE").SetAsString(c.tipo);
            f.MascaraDocumentoFavorecido();
            EXPECT_EQ(f.DBEdit_CgcFavorecido->inputMask().toStdString(), c.mascara);
        }
        f.MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO_CCE").SetAsString("J");
        f.MascaraDocumentoFavorecido();
        f.MainTable->FieldByName("CGC_FAVORECIDO").SetAsString("12345678000190");
        EXPECT_EQ(f.DBEdit_CgcFavorecido->Text(), "12.345.678/0001-90");
        EXPECT_EQ(f.DBEdit_CgcFavorecido->EditMask(), "99.999.999/9999-99;0;_");
        f.MainTable->Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
}

} // namespace zanto::payables
