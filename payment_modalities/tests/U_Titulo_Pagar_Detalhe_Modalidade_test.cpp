// The payment-modality screen as the payable record screen opens it, on the
// titles seed with the payables list at title 1: every row column through a
// query of the test's own named as the payables', rows checked in SQLite,
// the bank tabs, PIX keys typed key by key, Banrisul's refusals, the
// goods-return save and the pictures.
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "bankslip_component/cbCobCodBar.h"
#include "bankslip_component/cbModel.h"
#include "bankslip_component/tests/cb_boleto_exemplo.h"
#include "bankslip_issue/U_Banco.h"
#include "payables/tests/T_PagarFixture.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/escopo.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_ctrl_grid.h"
#include "platform/ui/serial_ui.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/translation.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <unistd.h>

namespace zanto::payment_modalities {
namespace {

using testing::FormDriver;
using testing::Foto;
using testing::ScriptedResponder;

// The row's stored columns, as the payables' update object writes them.
const char* const kColunas[] = {"ID_TITULO_PAGAR_MODALIDADE",
                                "SEQUENCIAL_TITULO_PAGAR",
                                "MODALIDADE_PAGAMENTO",
                                "DESCRICAO_MODALIDADE",
                                "VALOR",
                                "CODIGO_BANCO",
                                "LEIAUTE_PAGFOR",
                                "CODIGO_BARRA",
                                "LINHA_DIGITAVEL",
                                "CODIGO_BANCO_MODALIDADE",
                                "CODIGO_EMPRESA_LOCAL",
                                "FINALIDADE_DOC",
                                "FINALIDADE_TED",
                                "COMP_TIPO_SERVICO",
                                "CODIGO_COMPENSACAO",
                                "INDICATIVO_FORMA_PAGAMENTO",
                                "TIPO_DOCUMENTO",
                                "CAMPO_LIVRE",
                                "INSTRUCAO",
                                "HORA_CONSULTA_SALDO",
                                "CODIGO_FILIAL",
                                "CODIGO_INDICE",
                                "RAZAO_SOCIAL_FAVORECIDO",
                                "TIPO_PESSOA_FAVORECIDO",
                                "CNPJ_CPF_FAVORECIDO",
                                "CODIGO_BANCO_FORNECEDOR",
                                "CODIGO_AGENCIA_FORNECEDOR",
                                "DIGITO_AGENCIA_FORNECEDOR",
                                "CONTA_CORRENTE_FORNECEDOR",
                                "DIGITO_CONTA_FORNECEDOR",
                                "TIPO_CONTA",
                                "RAZAO_SOCIAL_PAGADOR",
                                "TIPO_PESSOA_PAGADOR",
                                "CNPJ_CPF_PAGADOR",
                                "RAZAO_SOCIAL_SACADOR",
                                "TIPO_PESSOA_SACADOR",
                                "CNPJ_CPF_SACADOR",
                                "ID_TIPO_CODBAR",
                                "CODIGO_BARRA_BOLETO",
                                "LINHA_DIGITAVEL_BOLETO",
                                "VALOR_DOCUMENTO",
                                "FATOR_VENCIMENTO",
                                "DIGITO_CODIGO_BARRA",
                                "NOSSO_NUMERO",
                                "CARTEIRA",
                                "MOEDA",
                                "DATA_VENCIMENTO_BOLETO",
                                "DATA_PAGAMENTO_BOLETO",
                                "CODIGO_RASTREAMENTO",
                                "RECONHECIMENTO_DIVIDA",
                                "CODIGO_MOTIVO_ALEGACAO",
                                "TIPO_CONTRIBUINTE",
                                "ID_CONTRIBUINTE",
                                "NOME_CONTRIBUINTE",
                                "CODIGO_RECEITA_TRIBUTO",
                                "NUMERO_REFERENCIA_TRIBUTO",
                                "CODIGO_DIVIDA_ATIVA",
                                "INSCRICAO_ESTADUAL",
                                "NUMERO_PARCELA_NOTIFICACAO",
                                "EXERCICIO",
                                "RENAVAM",
                                "NOVO_RENAVAM",
                                "UNIDADE_FEDERATIVA",
                                "CODIGO_MUNICIPIO",
                                "PLACA",
                                "VALOR_RECEITA_BRUTA_ACUMULADA",
                                "VALOR_OUTRAS_ENTIDADES",
                                "VALOR_HONORARIO",
                                "ID_PARAMETRO_PAGAMENTO_INSS",
                                "PAGAMENTO_FGTS",
                                "ID_FGTS",
                                "NUMERO_LACRE_CONECT_SOCIAL",
                                "DIGITO_LACRE_CONECT_SOCIAL",
                                "TIPO_CHAVE",
                                "CHAVE_PIX",
                                "PIX_QRCODE"};

// The payment rows of a title with the names of the banks and the INSS
// parameter, as the payables screen reads them.
std::string SelectLinhas() {
    // Builds the select list from kColunas, each prefixed with the row alias "M.". The insert and
    // modify statements in SetUp are built from the same array, so the query's stored fields and
    // the update object's parameters always name the same columns in the same order. The loop
    // leaves a trailing ", ", which the computed columns appended after it absorb.
    std::string s = "SELECT ";
    for (const char* c : kColunas)
        s += std::string("M.") + c + ", ";
    // Appends the read-only columns the screen shows but the update object never writes, since
    // none of them is in kColunas: the two bank names, the INSS parameter's code and description,
    // and four 12-character blocks of the typed line. For example, a 48-character
    // LINHA_DIGITAVEL_BOLETO gives blocks starting at positions 1, 13, 25 and 37, so characters 37
    // to 48 form block 4. The LEFT JOINs keep rows whose banks or INSS parameter are Null, and
    // ordering by the ID keeps First and Locate predictable.
    return s + "BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, P.CODIGO CODIGO_PARAMETRO_PAG_INSS, "
               "SUBSTR(P.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS, "
               "SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1, "
               "SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2, "
               "SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3, "
               "SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4 "
               "FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE M "
               "LEFT JOIN ZANTO_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR "
               "LEFT JOIN ZANTO_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE "
               "LEFT JOIN ZANTO_RH.PARAMETRO_PAGAMENTO_INSS P "
               "ON P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS "
               "ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";
}

// Fixture for the screen on its own: it keeps its own query `linhas` and update object `upd`, and
// hooks them to the screen as MainTable and as DS_Modalidade's dataset. Each test then opens the
// screen through AlteraRegistro or NovoRegistro and checks the table through Col.
class Modalidade : public payables::PagarDb {
public:
    // The order matters. The base database comes first. The bank, supplier and row data are seeded
    // before the query opens, so its first read sees them. The screen is rewired to `linhas` only
    // after ListaDoTitulo(1) has left a screen to rewire, which the ASSERT checks.
    void SetUp() override {
        PagarDb::SetUp();
        // Adds the banks the cases use. Banks 1, 237 and 341 are used below but are not inserted
        // here.
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (41, 'BANRISUL'), (637, 'SOFISA'), "
             "(33, 'SANTANDER'), (104, 'CAIXA'), (356, 'REAL'), (399, 'HSBC'), (409, 'UNIBANCO'), (422, "
             "'SAFRA'), "
             "(745, 'CITIBANK'), (756, 'SICOOB')");
        // Bank 237 gets CNAB 240 first. The next statement's COALESCE keeps that value for 237 and
        // gives CNAB 240 only to banks whose layout is still Null.
        Exec("UPDATE ZANTO_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
        // Every bank pays by file (the paying-bank exit accepts it).
        Exec("UPDATE ZANTO_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 1, "
             "LEIAUTE_PAGFOR = COALESCE(LEIAUTE_PAGFOR, 'CNAB 240')");
        // Supplier 21 holds an e-mail key (type "02"). The new-row PIX test expects it copied into
        // the row. The refusal and no-key tests expect it unchanged afterwards, to prove nothing
        // reached the register.
        Exec("UPDATE ZANTO_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'PIX@DELTA.COM.BR' "
             "WHERE CODIGO_FORNECEDOR = 21");
        // Row 1 belongs to title 10, not title 1, so the harness job's count of title 1's rows
        // starts at zero. The other rows are added by Linha on title 1.
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
             "SEQUENCIAL_TITULO_PAGAR, "
             "DESCRICAO_MODALIDADE, VALOR, LEIAUTE_PAGFOR) VALUES (1, 10, 'Boleto', 150, 'CNAB 240')");
        // Sets the rights before the user is chosen. The no-update-right test calls Rights again
        // with its own flags.
        Rights("ZANTO", {});
        User("ZANTO");
        // One pass over kColunas builds the insert names, the ":" parameters and the "col = :col"
        // pairs together, so the three lists can never disagree in order or content.
        std::string ins = "INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (", vals, set;
        for (const char* c : kColunas) {
            ins += std::string(c) + ", ";
            vals += std::string(":") + c + ", ";
            set += std::string(c) + " = :" + c + ", ";
        }
        // Each list ends with ", " from the loop; cutting two characters leaves valid SQL.
        ins.resize(ins.size() - 2);
        vals.resize(vals.size() - 2);
        set.resize(set.size() - 2);
        upd.InsertSQL.SetText(ins + ") VALUES (" + vals + ")");
        // The modify and delete statements key on OLD_ID_TITULO_PAGAR_MODALIDADE, the value the
        // row was read with, so they target the stored row even if the ID field was changed in the
        // dataset.
        upd.ModifySQL.SetText("UPDATE ZANTO_FIN.TITULO_PAGAR_MODALIDADE SET " + set +
                              " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
        upd.DeleteSQL.SetText(
            "DELETE FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = "
            ":OLD_ID_TITULO_PAGAR_MODALIDADE");
        // Cached updates keep every edit in the dataset until it is applied through `upd`. The
        // cancel and refusal cases rely on this to check, through Col, that nothing reached the
        // table.
        linhas.SQL.SetText(SelectLinhas());
        linhas.SetCachedUpdates(true);
        linhas.SetUpdateObject(&upd);
        // A new row always gets ID 900 and title 1. The new-row tests read Col(900, ...) and
        // delete row 900 before each pass, so every NovoRegistro reuses that ID without a key
        // clash.
        linhas.AfterInsert = [](TDataSet& d) {
            d.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetValue(Variant(900));
            d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Variant(1));
        };
        // Opens the query before the screen is wired to it, so the data source never points at a
        // closed dataset.
        linhas.Open();
        ListaDoTitulo(1);
        ASSERT_TRUE(F_Titulo_Pagar_Detalhe_Modalidade);
        Tela().MainTable = &linhas;
        Tela().DS_Modalidade.SetDataSet(&linhas);
    }
    // The query is closed before the base tears the database down, so the dataset never outlives
    // its connection.
    void TearDown() override {
        linhas.Close();
        PagarDb::TearDown();
    }

    TF_Titulo_Pagar_Detalhe_Modalidade& Tela() { return *F_Titulo_Pagar_Detalhe_Modalidade; }

    // A stored row of title 1, the query reopened at it.
    void Linha(int id, int banco, const std::string& codigo, const std::string& descricao,
               const std::string& outras = "") {
        // Stores a row on title 1 with payee bank 237, branch 3380, account 765432 and value 100.
        // Several cases read VALOR back as "100" to prove no save happened. The bank code,
        // form-of-payment code and description are spliced in as given. `outras` is applied
        // afterwards as a raw SET list, so a case can set any column, including to NULL.
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
             "SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, VALOR, "
             "CODIGO_BANCO_FORNECEDOR, "
             "CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR) VALUES (" +
             std::to_string(id) + ", 1, " + std::to_string(banco) + ", '" + codigo + "', '" + descricao +
             "', 100, 237, '3380', '765432')");
        if (!outras.empty())
            Exec("UPDATE ZANTO_FIN.TITULO_PAGAR_MODALIDADE SET " + outras +
                 " WHERE ID_TITULO_PAGAR_MODALIDADE = " + std::to_string(id));
        // The row's layout is its bank's.
        if (banco == 237)
            Exec("UPDATE ZANTO_FIN.BANCO SET LEIAUTE_PAGFOR = COALESCE((SELECT NULLIF(LEIAUTE_PAGFOR, '') "
                 "FROM "
                 "ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = " +
                 std::to_string(id) + "), 'CNAB 240') WHERE CODIGO_BANCO = 237");
        // Reopens the query so it reads the new row and its joined names. Locate makes that row
        // current, because AlteraRegistro works on the current row.
        linhas.Close();
        linhas.Open();
        linhas.Locate("ID_TITULO_PAGAR_MODALIDADE", {Variant(id)});
    }
    std::string Col(int id, const std::string& col) {
        return One("SELECT COALESCE(" + col +
                   " || '', '<null>') FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                   "ID_TITULO_PAGAR_MODALIDADE = " +
                   std::to_string(id));
    }
    // A column of the title's supplier.
    std::string Fornecedor21(const char* coluna) {
        // Reads supplier 21's column in the same form as Col. The update and refusal tests use it
        // to see whether the register changed.
        return One(std::string("SELECT COALESCE(") + coluna +
                   " || '', '<null>') FROM ZANTO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 21");
    }
    // `upd` is the update object whose statements SetUp builds. `linhas` is the query named
    // "Q_Titulo_Modalidade" on "Data_Base", from which the screen reads and to which it writes.
    TUpdateSQL upd;
    TQuery linhas{"Data_Base", "Q_Titulo_Modalidade"};
};

// ---- the members the payables use --------------------------------------------------

TEST_F(Modalidade, SlipFieldsGoIntoTheEditedPaymentRow) {
    struct {
        const char* nome;
        bool editando, gradeAberta, todos;
        const char* barra;
        const char* linha;
    } casos[] = {
        {"todos_os_campos", true, true, true, "23790", "2379.0"},
        {"so_o_campo_atual", true, true, false, "23790", ""},
        {"linha_sem_edicao", false, true, true, "", ""},
        {"grade_fechada", true, false, true, "", ""},
    };
    auto& f = Tela();
    linhas.First();
    for (const auto& c : casos) {
        // Cancelling at the start of each pass drops the last case's writes, so every case starts
        // from row 1's stored, empty columns.
        linhas.Cancel();
        f.Q_Grid.Close();
        if (c.gradeAberta) {
            // The middle grid row has a blank NOME_CAMPO. The write-back must pass over it without
            // error and still reach LINHA_DIGITAVEL after it.
            f.Q_Grid.SQL.SetText("SELECT 'CODIGO_BARRA' NOME_CAMPO, '23790' VALOR_CAMPO FROM DUAL UNION ALL "
                                 "SELECT ' ', 'x' FROM DUAL UNION ALL "
                                 "SELECT 'LINHA_DIGITAVEL', '2379.0' FROM DUAL");
            f.Q_Grid.Open();
        }
        if (c.editando) linhas.Edit();
        f.SetaValorCampoBoleto(c.todos);
        EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA").AsString(), c.barra) << c.nome;
        EXPECT_EQ(linhas.FieldByName("LINHA_DIGITAVEL").AsString(), c.linha) << c.nome;
    }
    linhas.Cancel();
}

// Row 1's stored layout reaches the screen as leiaute_pagfor. Typing a value makes the row dirty,
// so cancelling must raise the "Dados alterados" question. Answering No must leave the dataset
// back in browse.
TEST_F(Modalidade, ARowInEditBringsItsLayoutAndThePicture) {
    linhas.First();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_EQ(m.leiaute_pagfor, "CNAB 240");
        EXPECT_EQ(m.windowTitle().toStdString(), "Modalidade de Pagamento");
        FormDriver d(m);
        d.Type("DBEdit1", "200");
        Foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade");
        // The handler returns mrCancel to end the screen as a close would. That triggers the
        // changed-data question queued just after.
        return mrCancel;
    });
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
    EXPECT_EQ(linhas.State(), dsBrowse);
}

// The value, or a field of a bank tab, typed and saved at once: the text
// still in the control is what is stored.
TEST_F(Modalidade, ATextTypedLastAndSavedAtOnceIsStored) {
    // Row 10 is an Itaú credit, so the Itaú tab and its account field are shown. Each case types
    // into a field and clicks save with the focus still in it. The stored column must hold the
    // typed text even though no exit ran.
    Linha(10, 341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ");
    const struct {
        const char* controle;
        const char* texto;
        const char* coluna;
    } casos[] = {{"DBEdit1", "200", "VALOR"}, {"edtContaItau", "98765", "CONTA_CORRENTE_FORNECEDOR"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.controle);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            // TypeAndStay leaves the focus in the control, so the text has not been posted by an
            // exit when the save is clicked.
            EXPECT_TRUE(d.TypeAndStay(c.controle, c.texto));
            d.Click("B_Grava");
            return mrNone;
        });
        // Relocates row 10 before each pass, because AlteraRegistro works on the current row.
        linhas.Locate("ID_TITULO_PAGAR_MODALIDADE", {Variant(10)});
        Tela().AlteraRegistro(linhas);
        EXPECT_EQ(Col(10, c.coluna), c.texto);
    }
}

// screens_test cannot see these fields: DS_Modalidade has no dataset there.
TEST_F(Modalidade, EveryDataAwareControlNamesAColumnOfTheRows) {
    // Walks every child widget and keeps only the data-aware ones bound to DS_Modalidade. Each
    // must name a field that `linhas` really has.
    auto& f = Tela();
    int vistos = 0;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        auto* d = dynamic_cast<TDataAware*>(w);
        if (!d || d->DataSource() != &f.DS_Modalidade) continue;
        ++vistos;
        EXPECT_NE(linhas.FindField(d->DataField()), nullptr)
            << w->objectName().toStdString() << " -> " << d->DataField();
    }
    // Requiring more than 100 matches keeps the check from passing when the walk finds nothing.
    EXPECT_GT(vistos, 100);
}

// ---- tabs ---------------------------------------------------------------------

TEST_F(Modalidade, OnlyThePayingBanksTabShows) {
    // Bank 237 appears twice: its tab depends on the layout, with CNAB 240 and CNAB 500 giving
    // different tabs. Bank 104 has no tab, so no tab may be visible.
    const struct {
        int banco;
        const char* leiaute;
        const char* aba;
    } casos[] = {{237, "CNAB 240", "TabBradescoCNAB240"},
                 {237, "CNAB 500", "TabBradesco"},
                 {341, "", "TabItau"},
                 {104, "", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        linhas.First();
        linhas.Edit();
        linhas.FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(c.banco));
        // The layout is set on the screen directly, then MostraTabBanco applies the rules for the
        // row's bank and that layout.
        Tela().leiaute_pagfor = c.leiaute;
        Tela().MostraTabBanco();
        int visiveis = 0;
        // Counts the visible tabs over the whole tab table. Exactly one must be visible, and it
        // must be the expected one; none for a bank without a tab.
        for (const regras::Aba& a : regras::Abas()) {
            const bool on = Tela().findChild<TTabSheet*>(a.nome)->TabVisible();
            visiveis += on;
            if (on) {
                EXPECT_EQ(std::string(a.nome), c.aba);
            }
        }
        EXPECT_EQ(visiveis, c.aba ? 1 : 0);
        // Cancelling restores row 1 before the next case edits it again.
        linhas.Cancel();
    }
}

// A bank without a tab: every tab hidden, the row still saves.
TEST_F(Modalidade, APayingBankWithoutATabSaves) {
    // Bank 104 shows no tab, yet the value typed on the common part of the screen must still be
    // saved.
    Linha(11, 104, "01", "CREDITO");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        d.Type("DBEdit1", "75");
        d.Click("B_Grava");
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
    EXPECT_EQ(Col(11, "VALOR"), "75");
}

// The PagFor DOC page: "D" (same holder) shows the title's own purpose list.
TEST_F(Modalidade, ThePagForDocTedTypeChoosesThePurposeList) {
    // A CNAB 500 DOC row with CAMPO_LIVRE "C" opens on the DOC page. There the general purpose
    // list is shown and the title purpose list is hidden.
    Linha(13, 237, "03", "DOC - Documento Ordem de Crédito",
          "LEIAUTE_PAGFOR = 'CNAB 500', CAMPO_LIVRE = 'C'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_EQ(m.PageControl2->ActivePage()->objectName().toStdString(), "TabSheet_doc");
        EXPECT_TRUE(m.cbFinalidadePagFor->isVisibleTo(&m));
        EXPECT_FALSE(m.cbFinalidadeTituloPagFor->isVisibleTo(&m));
        FormDriver d(m);
        // Choosing the second button writes "D" into CAMPO_LIVRE at once and swaps which of the
        // two purpose lists is shown. The save then stores the "D".
        EXPECT_TRUE(d.Choose("rgDocTedPagFor", 1));
        EXPECT_EQ(linhas.FieldByName("CAMPO_LIVRE").AsString(), "D");
        EXPECT_FALSE(m.cbFinalidadePagFor->isVisibleTo(&m));
        EXPECT_TRUE(m.cbFinalidadeTituloPagFor->isVisibleTo(&m));
        d.Click("B_Grava");
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
    EXPECT_EQ(Col(13, "CAMPO_LIVRE"), "D");
}

// The instruction choices' stored codes, in order.
TEST_F(Modalidade, EachChoiceGroupStoresItsCodesInOrder) {
    // The expected code lists. Some banks' contributor groups put code "2" before "1". Real's IPVA
    // instalment group has no "0", which is why its list starts one element in.
    const std::vector<std::string> contribuinte = {"1", "2", "3", "4", "6", "7", "8", "9"};
    const std::vector<std::string> contribuinteCpfDepois = {"2", "1", "3", "4", "6", "7", "8", "9"};
    const std::vector<std::string> parcela = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
    const std::vector<std::string> documento = {"01", "02", "03", "04", "05"};
    const std::vector<std::string> indicativo = {"01", "02", "03"};
    const std::vector<std::string> conta = {"1", "2"};
    const struct {
        const char* grupo;
        const char* coluna;
        std::vector<std::string> codigos;
    } casos[] = {
        {"rgContribuinteBB", "TIPO_CONTRIBUINTE", contribuinte},
        {"rgContribuinteReal", "TIPO_CONTRIBUINTE", contribuinte},
        {"rgContribuinteBradesco", "TIPO_CONTRIBUINTE", contribuinte},
        {"rgContribuinteIpvaItau", "TIPO_CONTRIBUINTE", contribuinte},
        {"rgContribuinteIpvaSantander", "TIPO_CONTRIBUINTE", contribuinte},
        {"rgContribuinteIpvaReal", "TIPO_CONTRIBUINTE", contribuinte},
        {"rgContribuinteIpvaBradesco", "TIPO_CONTRIBUINTE", contribuinte},
        {"rgContribuinteItau", "TIPO_CONTRIBUINTE", contribuinteCpfDepois},
        {"rgContribuinteSantander", "TIPO_CONTRIBUINTE", contribuinteCpfDepois},
        {"rgContribuinteUnb", "TIPO_CONTRIBUINTE", contribuinteCpfDepois},
        {"rgContribuinteSicoob", "TIPO_CONTRIBUINTE", contribuinteCpfDepois},
        {"rgContribuinteBanrisul", "TIPO_CONTRIBUINTE", contribuinteCpfDepois},
        {"rgContribuinteSofisa", "TIPO_CONTRIBUINTE", contribuinteCpfDepois},
        {"rgParcelaIpvaItau", "NUMERO_PARCELA_NOTIFICACAO", parcela},
        {"rgParcelaIpvaBradesco", "NUMERO_PARCELA_NOTIFICACAO", parcela},
        {"rgParcelaIpvaReal", "NUMERO_PARCELA_NOTIFICACAO", {parcela.begin() + 1, parcela.end()}},
        {"rgTipoDocumentoPagFor", "TIPO_DOCUMENTO", documento},
        {"rgTipoDocumentoDDA", "TIPO_DOCUMENTO", documento},
        {"rgTipoContaPagFor", "TIPO_CONTA", conta},
        {"rgTipoContaDDA", "TIPO_CONTA", conta},
        {"rgIndicativoSofisa", "INDICATIVO_FORMA_PAGAMENTO", indicativo},
        {"rgIndicativoSicoob", "INDICATIVO_FORMA_PAGAMENTO", indicativo},
    };
    // For each group, the bound column, the stored code list and the number of buttons must all
    // match. A button without a code, or a code without a button, fails here.
    for (const auto& c : casos) {
        auto* g = Tela().findChild<TDBRadioGroup*>(c.grupo);
        ASSERT_TRUE(g) << c.grupo;
        EXPECT_EQ(g->DataField(), c.coluna) << c.grupo;
        EXPECT_EQ(g->Values, c.codigos) << c.grupo;
        EXPECT_EQ(g->Items().Count(), static_cast<int>(c.codigos.size())) << c.grupo;
    }
}

// Leaving the PagFor DOC/TED type without a purpose gives purpose 1 and
// moves on; leaving the purpose list gives the account type "01".
TEST_F(Modalidade, LeavingThePagForChoicesFillsTheNextOnes) {
    // The row starts with TIPO_CONTA "1". Leaving the purpose list still writes "01", so the check
    // sees the exit's default replace the stored value rather than a Null being filled.
    Linha(14, 237, "03", "DOC - Documento Ordem de Crédito",
          "LEIAUTE_PAGFOR = 'CNAB 500', CAMPO_LIVRE = 'C', TIPO_CONTA = '1'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        // The focus sits on a choice's buttons; leaving it runs its exit.
        m.rgDocTedPagFor->DoExit();
        // Leaving the DOC/TED type with no purpose writes purpose "1" and moves the focus to the
        // general purpose list.
        EXPECT_EQ(linhas.FieldByName("FINALIDADE_DOC").AsString(), "1");
        EXPECT_EQ(m.ActiveControl(), m.cbFinalidadePagFor);
        m.cbFinalidadePagFor->DoExit();
        // Leaving the purpose list writes account type "01" and moves the focus to the
        // account-type choice.
        EXPECT_EQ(linhas.FieldByName("TIPO_CONTA").AsString(), "01");
        EXPECT_EQ(m.ActiveControl(), m.rgTipoConta14);
        d.Click("B_Grava");
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
    EXPECT_EQ(Col(14, "FINALIDADE_DOC"), "1");
    EXPECT_EQ(Col(14, "TIPO_CONTA"), "01");
}

// ---- PIX ----------------------------------------------------------------------

// A stored PIX row shows cleared payee columns; closing without a change
// asks nothing, and saving stores what the show cleared.
TEST_F(Modalidade, APixRowShownAndClosedAsksNothingAndSavedStoresTheClearing) {
    // A Bradesco CNAB 240 PIX row with a random key, a QR code and a payee account (branch,
    // account and bank 237 from Linha).
    Linha(
        12, 237, "45", "Pix Transferência",
        "LEIAUTE_PAGFOR = 'CNAB 240', TIPO_CHAVE = '04', CHAVE_PIX = '123E4567-E89B-12D3-A456-426614174000', "
        "PIX_QRCODE = 'QR', "
        "FINALIDADE_DOC = '01', "
        "TIPO_CONTA = '01'");
    {
        // No message is queued, so any question raised by the close would fail Verify.
        ScriptedResponder dialogs; // no question expected
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            EXPECT_TRUE(m.findChild<TTabSheet*>("TabPix")->TabVisible());
            EXPECT_EQ(m.pgFormaLancBradesco->ActivePage()->objectName().toStdString(), "TabPix");
            // Showing the PIX page empties the payee bank in the dataset only. The Sair close asks
            // nothing, and the table still holds 237 afterwards.
            EXPECT_TRUE(linhas.FieldByName("CODIGO_BANCO_FORNECEDOR").IsNull());
            Foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade_237_TabPix");
            FormDriver(m).Click("B_Sair");
            return mrNone;
        });
        Tela().AlteraRegistro(linhas);
        dialogs.Verify();
    }
    EXPECT_EQ(Col(12, "CODIGO_BANCO_FORNECEDOR"), "237");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        // The second show saves. The columns the show cleared are now stored as Null, while the
        // key itself is kept.
        FormDriver(m).Click("B_Grava");
        return mrNone;
    });
    linhas.Locate("ID_TITULO_PAGAR_MODALIDADE", {Variant(12)});
    Tela().AlteraRegistro(linhas);
    for (const char* c :
         {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "PIX_QRCODE"})
        EXPECT_EQ(Col(12, c), "<null>") << c;
    EXPECT_EQ(Col(12, "CHAVE_PIX"), "123E4567-E89B-12D3-A456-426614174000");
}

// 8.104's typing: key by key through the key fields of the Bradesco CNAB
// 240 and Itaú PIX pages.
TEST_F(Modalidade, PixKeysTypedKeyByKey) {
    // Each case types a key into a PIX key field one character at a time and expects its stored
    // form. A letter inside a telephone is refused and dropped. A number already starting with
    // "+55" is kept as it is. A masked CPF loses its dots and hyphen. Keys on Itaú are
    // upper-cased.
    const struct {
        int banco;
        const char* campo;
        const char* tipo;
        const char* teclas;
        const char* chave;
    } casos[] = {
        {237, "DBM_chave_pix", "01", "11987654321", "+5511987654321"},
        {237, "DBM_chave_pix", "01", "1a1987654321", "+5511987654321"},
        {237, "DBM_chave_pix", "01", "+5511987654321", "+5511987654321"},
        {237, "DBM_chave_pix", "03", "529.982.247-25", "52998224725"},
        {341, "memoChave", "04", "123e4567-e89b-12d3-a456-426614174000",
         "123E4567-E89B-12D3-A456-426614174000"},
        {341, "memoChave", "02", "a@b.com", "A@B.COM"},
    };
    // IDs from 20 upward give each case a row of its own.
    int id = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.teclas);
        // Bradesco and Itaú use different list texts for the same code "45", matching their own
        // lists.
        Linha(id, c.banco, "45", c.banco == 237 ? "Pix Transferência" : "PIX TRANSFERÊNCIA",
              std::string(
                  "LEIAUTE_PAGFOR = 'CNAB 240', FINALIDADE_DOC = '01', TIPO_CONTA = '01', TIPO_CHAVE = '") +
                  c.tipo + "'");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            EXPECT_TRUE(d.Type(c.campo, c.teclas));
            // Leave runs the key field's exit before the save, so the normalisation is done by the
            // field's own steps.
            d.Leave();
            d.Click("B_Grava");
            return mrNone;
        });
        Tela().AlteraRegistro(linhas);
        EXPECT_EQ(Col(id, "CHAVE_PIX"), c.chave);
        ++id;
    }
}

// Itaú empties the key at a change of its type; the Banrisul channel "009"
// on a code other than "45" is refused at once and clears the key.
TEST_F(Modalidade, KeyTypeAndChannelChangesByTheClerk) {
    // First part: an Itaú PIX row with an e-mail key. Showing the row keeps the key. Choosing the
    // third key type writes "03" and empties the key, because Itaú clears the key whenever its
    // type changes.
    Linha(14, 341, "45", "PIX TRANSFERÊNCIA",
          "TIPO_CHAVE = '02', CHAVE_PIX = 'A@B.COM', FINALIDADE_DOC = '20'");
    {
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            EXPECT_EQ(linhas.FieldByName("CHAVE_PIX").AsString(), "A@B.COM") << "showing keeps the key";
            EXPECT_TRUE(d.Choose("cxTipoChave", 2));
            EXPECT_EQ(linhas.FieldByName("TIPO_CHAVE").AsString(), "03");
            EXPECT_TRUE(linhas.FieldByName("CHAVE_PIX").IsNull());
            return mrCancel;
        });
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Tela().AlteraRegistro(linhas);
    }
    // Second part: a Banrisul credit (code "01") on channel 700 with a key. Choosing the third
    // clearing-channel button is refused with "Somente é permitido PIX" and empties both the key
    // and its type.
    Linha(15, 41, "01", "Crédito em Conta Corrente",
          "TIPO_CHAVE = '04', CHAVE_PIX = 'K', CODIGO_COMPENSACAO = '700'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        d.Choose("rgpBanrisulCamaraCompensacao", 2);
        EXPECT_TRUE(linhas.FieldByName("CHAVE_PIX").IsNull());
        EXPECT_TRUE(linhas.FieldByName("TIPO_CHAVE").IsNull());
        return mrCancel;
    });
    dialogs.Message(MsgDlgType::Information, "Somente é permitido PIX");
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
    dialogs.Verify();
}

// A refused key keeps its text, the focus and the row in edit; the save
// stops before anything is written.
TEST_F(Modalidade, ABadKeyStopsTheSaveWithItsMessage) {
    // Two keys that fail their type's check: an e-mail without "@" and a 12-digit CPF/CNPJ. The
    // save must show the key's error and stay on the screen with the row in edit and the key text
    // untouched.
    const struct {
        const char* tipo;
        const char* chave;
        const char* mensagem;
    } casos[] = {{"02", "sem-arroba", "O padrão do Tipo Chave E-mail está incorreto"},
                 {"03", "123456789012", "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!"}};
    int id = 30;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Linha(id, 237, "45", "Pix Transferência",
              std::string("LEIAUTE_PAGFOR = 'CNAB 240', TIPO_CHAVE = '") + c.tipo + "', CHAVE_PIX = '" +
                  c.chave + "'");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            d.Click("B_Grava");
            EXPECT_TRUE(m.isVisible());
            // The row is still in edit: the refusal came before any post.
            EXPECT_EQ(linhas.State(), dsEdit);
            EXPECT_EQ(linhas.FieldByName("CHAVE_PIX").AsString(), c.chave);
            return mrCancel;
        });
        dialogs.Message(MsgDlgType::Error, c.mensagem);
        Tela().AlteraRegistro(linhas);
        dialogs.Verify();
        EXPECT_EQ(Col(id, "CHAVE_PIX"), c.chave);
        // A PIX show clears the payee bank, and a save would store that Null. Finding 237 still
        // stored therefore proves no save took place.
        EXPECT_EQ(Col(id, "CODIGO_BANCO_FORNECEDOR"), "237") << "nothing saved";
        ++id;
    }
}

// A key in the row is what is stored: whatever path put it there (a type
// switched after the key, a paste, the close's Yes, the supplier update),
// it is checked on each bank before anything is written.
TEST_F(Modalidade, AKeyOfTheWrongFormIsRefusedOnEveryPathAndBank) {
    // The three errors the four paths raise: the CPF/CNPJ length check after the type is switched,
    // the random-key form for "ABC" or "XYZ", and the e-mail form for "ABC" under type "02".
    const std::string kCpfCnpj = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!";
    const std::string kAleatoria = "O padrão do Tipo Chave Aleatória está incorreto";
    const std::string kEmail = "O padrão do Tipo Chave E-mail está incorreto";
    const struct {
        int banco;
        const char* memo;
        const char* tipo;
        const char* outras;
    } bancos[] = {
        {237, "DBM_chave_pix", "cxDBRG_tipo_chave_pix", "LEIAUTE_PAGFOR = 'CNAB 240'"},
        {341, "memoChave", "cxTipoChave", "LEIAUTE_PAGFOR = NULL"},
        {637, "edt_Sofisa_chave_pix", "ckb_Sofisa_tipo_chave_pix", "LEIAUTE_PAGFOR = NULL"},
        {41, "edt_Banrisul_chave_pix", "ckb_Banrisul_tipo_chave_pix", "CODIGO_COMPENSACAO = '009'"},
    };
    // The four ways a bad key reaches a save: switching the type under an existing key, setting
    // the memo's text at once as a paste does, the close's Yes, and the supplier update. Across
    // the four banks this gives 15 runs, because Itaú's type switch is skipped.
    enum Caminho { TrocaDeTipo, Colagem, FechaComSim, Fornecedor };
    int id = 200;
    for (const auto& b : bancos)
        for (Caminho c : {TrocaDeTipo, Colagem, FechaComSim, Fornecedor}) {
            // Itaú empties the key when its type changes: nothing is left to refuse.
            if (b.banco == 341 && c == TrocaDeTipo) continue;
            SCOPED_TRACE(std::to_string(b.banco) + " path " + std::to_string(c));
            // Only the close-with-Yes path starts from an e-mail key. The others start from a
            // random-key type "04".
            const char* tipo = c == FechaComSim ? "02" : "04";
            const char* chave = c == TrocaDeTipo ? "ABCDEFGHIJKLMN" : c == FechaComSim ? "A@B.COM" : "ABC";
            Linha(id, b.banco, "45", "PIX",
                  std::string(b.outras) + ", FINALIDADE_DOC = '01', TIPO_CONTA = '01', TIPO_CHAVE = '" +
                      tipo + "', CHAVE_PIX = '" + chave + "'");
            ScriptedResponder dialogs;
            dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                FormDriver d(m);
                switch (c) {
                case TrocaDeTipo: {
                    auto& g = d.Get<TDBRadioGroup>(b.tipo);
                    // Looks up the position of "03" in the group's own code list rather than
                    // assuming one, since each bank's key-type group may order its codes
                    // differently.
                    const auto it = std::find(g.Values.begin(), g.Values.end(), "03");
                    EXPECT_TRUE(d.Choose(b.tipo, static_cast<int>(it - g.Values.begin())));
                    EXPECT_EQ(linhas.FieldByName("CHAVE_PIX").AsString(), chave) << "the key stays";
                    dialogs.Message(MsgDlgType::Error, kCpfCnpj);
                    d.Click("B_Grava");
                    break;
                }
                case Colagem:
                    EXPECT_TRUE(d.Focus(b.memo));
                    d.Get<TDBMemo>(b.memo).SetText("XYZ");
                    dialogs.Message(MsgDlgType::Error, kAleatoria);
                    d.Shortcut("Ctrl+S");
                    break;
                case FechaComSim:
                    // The key is changed in the dataset without the control, then Esc raises the
                    // question. Yes must run the same key check as the save button.
                    linhas.FieldByName("CHAVE_PIX").SetValue(Variant("ABC"));
                    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrYes);
                    dialogs.Message(MsgDlgType::Error, kEmail);
                    d.Shortcut("Esc");
                    break;
                case Fornecedor:
                    dialogs.Message("Confirma a atualização dos dados referente", mrYes);
                    dialogs.Message(MsgDlgType::Error, kAleatoria);
                    dialogs.Message("Não foi possível atualizar os dados no cad. do forncedor!", mrOk);
                    // The supplier update checks the row's key before writing. The refusal is
                    // followed by the register's own failure box.
                    d.Click("B_AtualizaCadForn");
                    break;
                }
                // All queued boxes must have appeared, and the screen must still be open.
                // AbortModal ends it without saving, and the handler's mrNone leaves that ending
                // in place.
                EXPECT_TRUE(dialogs.Done());
                EXPECT_FALSE(m.ModalEnded()) << "refused, the screen stays";
                m.AbortModal(mrCancel);
                return mrNone;
            });
            Tela().AlteraRegistro(linhas);
            // Both the row's key columns and supplier 21's key must be as they were before the
            // run.
            EXPECT_EQ(Col(id, "TIPO_CHAVE"), tipo);
            EXPECT_EQ(Col(id, "CHAVE_PIX"), chave);
            EXPECT_EQ(Fornecedor21("CHAVE_PIX"), "PIX@DELTA.COM.BR");
            ++id;
        }
}

// One rule however the key arrives: typed key by key or set at once (a
// paste), each key gets the same verdict and, when it passes, the same
// stored form.
TEST_F(Modalidade, AKeyTypedOrPastedGetsTheSameVerdictAndStoredForm) {
    // Each case runs twice, typed and pasted, and must reach the same verdict and stored form. A
    // masked mobile gains "+55", while a landline and area code "00" are refused. An upper-case
    // e-mail is kept. A random key without hyphens is refused.
    const std::string kTelefone = "O padrão do Tipo Chave Telefone está incorreto";
    const std::string kAleatoria = "O padrão do Tipo Chave Aleatória está incorreto";
    const struct {
        const char* nome;
        const char* tipo;
        const char* texto;
        const char* guardada; // nullptr: refused with `erro`
        std::string erro;
    } casos[] = {
        {"masked CPF", "03", "190.382.601-21", "19038260121", ""},
        {"bare phone", "01", "74911544890", "+5574911544890", ""},
        {"masked phone", "01", "(74) 91154-4890", "+5574911544890", ""},
        {"landline", "01", "(74) 3479-0301", nullptr, kTelefone},
        {"area code 00", "01", "(00) 91154-4890", nullptr, kTelefone},
        {"upper-case e-mail", "02", "PIX@DELTA.COM.BR", "PIX@DELTA.COM.BR", ""},
        {"random key without hyphens", "04", "123e4567e89b12d3a456426614174000", nullptr, kAleatoria},
    };
    // IDs from 230 give each of the 14 runs its own row.
    int id = 230;
    for (const auto& c : casos)
        for (bool colada : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (colada ? " pasted" : " typed"));
            Linha(id, 237, "45", "Pix Transferência",
                  std::string("LEIAUTE_PAGFOR = 'CNAB 240', FINALIDADE_DOC = '01', TIPO_CONTA = '01', "
                              "TIPO_CHAVE = '") +
                      c.tipo + "'");
            ScriptedResponder dialogs;
            dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                FormDriver d(m);
                if (colada) {
                    EXPECT_TRUE(d.Focus("DBM_chave_pix"));
                    // Setting the memo's text in one go, with the focus in it, is how the paste
                    // path is modelled.
                    d.Get<TDBMemo>("DBM_chave_pix").SetText(c.texto);
                } else {
                    EXPECT_TRUE(d.Type("DBM_chave_pix", c.texto));
                }
                if (!c.guardada) dialogs.Message(MsgDlgType::Error, c.erro);
                d.Click("B_Grava");
                EXPECT_TRUE(dialogs.Done());
                // A passing key ends the screen on save. A refused one keeps it open, and
                // AbortModal then closes it without storing.
                EXPECT_EQ(m.ModalEnded(), c.guardada != nullptr);
                if (!m.ModalEnded()) m.AbortModal(mrCancel);
                return mrNone;
            });
            Tela().AlteraRegistro(linhas);
            // The row had no key, so a refused key leaves CHAVE_PIX Null in the table.
            EXPECT_EQ(Col(id, "CHAVE_PIX"), c.guardada ? c.guardada : "<null>");
            ++id;
        }
}

// A key read from the supplier register (a new PIX row takes it) is
// normalised and checked as a typed one at the save.
TEST_F(Modalidade, AKeyFromTheRegisterGetsTheSameRule) {
    // Supplier keys in the forms a register may hold them: a masked CPF, a masked mobile, and a
    // landline that the telephone rule refuses.
    const struct {
        const char* tipo;
        const char* chave;
        const char* guardada; // nullptr: refused
    } casos[] = {
        {"03", "190.382.601-21", "19038260121"},
        {"01", "(74) 91154-4890", "+5574911544890"},
        {"01", "(74) 3479-0301", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        // Writes the case's key into the register before the new row is made, so the PIX choice
        // copies that key.
        Exec(std::string("UPDATE ZANTO_MAT.FORNECEDOR SET TIPO_CHAVE = '") + c.tipo + "', CHAVE_PIX = '" +
             c.chave + "' WHERE CODIGO_FORNECEDOR = 21");
        // Deletes the last pass's row 900 and reopens the query, so the new row can take ID 900
        // again.
        Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 900");
        linhas.Close();
        linhas.Open();
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            linhas.FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(237));
            m.leiaute_pagfor = "CNAB 240";
            m.MostraTabBanco();
            FormDriver d(m);
            // Item 18 of Bradesco's CNAB 240 list is the PIX transfer (the language test reads
            // that text at the same position). Choosing it brings the supplier's key into the row
            // as stored, masks included.
            EXPECT_TRUE(d.Choose("DBCBFormaLancamentoBradesco", 18));
            EXPECT_EQ(linhas.FieldByName("CHAVE_PIX").AsString(), c.chave)
                << "shown as the register holds it";
            if (!c.guardada)
                dialogs.Message(MsgDlgType::Error, "O padrão do Tipo Chave Telefone está incorreto");
            d.Click("B_Grava");
            EXPECT_EQ(m.ModalEnded(), c.guardada != nullptr);
            if (!m.ModalEnded()) {
                // On a refusal, the new row is cancelled before the screen is ended, so nothing is
                // posted.
                linhas.Cancel();
                m.AbortModal(mrCancel);
            }
            return mrNone;
        });
        // NovoRegistro opens the screen on a new row. The AfterInsert hook gives it ID 900 and
        // title 1.
        Tela().NovoRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        // (Refused, the new row is not stored at all.)
        EXPECT_EQ(Col(900, "CHAVE_PIX"), c.guardada ? c.guardada : "<none>");
    }
}

// ---- Banrisul ----------------------------------------------------------------------

TEST_F(Modalidade, BanrisulRefusesPixChoicesInBothModes) {
    // Three Banrisul rows on channel "009" that the save refuses, each with its own box: a credit
    // instead of PIX, a PIX row without a key type, and a CPF/CNPJ type without a key. The set
    // runs once without and once with goods-return mode.
    const struct {
        const char* codigo;
        const char* outras;
        const char* termo;
    } casos[] = {
        {"01", "CODIGO_COMPENSACAO = '009'", "Somente é permitido PIX"},
        {"45", "CODIGO_COMPENSACAO = '009'", "\"Tipo PIX\""},
        {"45", "CODIGO_COMPENSACAO = '009', TIPO_CHAVE = '03'", "\"CHAVE PIX\""},
    };
    int id = 40;
    for (bool devolucao : {false, true}) {
        // Goods-return mode is a flag on the payables screen, read when this screen is shown.
        // Setting it before each group changes the save's path but must not change the refusals.
        payables::F_Titulo_Pagar->utiliza_devolucao = devolucao ? 1 : 0;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.codigo) + c.outras + (devolucao ? " devolucao" : ""));
            Linha(id, 41, c.codigo, "Banrisul", c.outras);
            ScriptedResponder dialogs;
            dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                FormDriver d(m);
                d.Type("DBEdit1", "55");
                d.Click("B_Grava");
                EXPECT_TRUE(m.isVisible());
                return mrCancel;
            });
            dialogs.Message(MsgDlgType::Information, c.termo);
            dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            Tela().AlteraRegistro(linhas);
            dialogs.Verify();
            // Linha stored 100 and the typed 55 was refused, so the table must still hold 100.
            EXPECT_EQ(Col(id, "VALOR"), "100") << "nothing written";
            ++id;
        }
    }
    // Bank data needs no key.
    payables::F_Titulo_Pagar->utiliza_devolucao = 0;
    // Type "05" (bank data) needs no key, so the row saves and the payee account stays editable.
    Linha(id, 41, "45", "Transferências via PIX", "CODIGO_COMPENSACAO = '009', TIPO_CHAVE = '05'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_FALSE(m.Modelo().De("edtContaBanrisul").somenteLeitura) << "bank data: account editable";
        Foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade_41_tabBanrisulContaCorrente");
        FormDriver(m).Click("B_Grava");
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
    EXPECT_EQ(Col(id, "CODIGO_COMPENSACAO"), "009");
}

// ---- modes ----------------------------------------------------------------------

// Goods-return mode: New disabled, the save inside the opener's
// transaction, which the test rolls back.
TEST_F(Modalidade, AGoodsReturnSaveStaysInTheOpenersTransaction) {
    // In goods-return mode the screen saves inside a transaction the caller opened. The test rolls
    // that transaction back to prove the write belonged to it.
    Linha(50, 341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ");
    payables::F_Titulo_Pagar->utiliza_devolucao = 1;
    db->StartTransaction();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_FALSE(m.B_Novo->isEnabled());
        FormDriver d(m);
        const int antes = linhas.RecordCount();
        // Ins is New's shortcut. With New disabled, it must add no row and leave the current row
        // in edit.
        d.Shortcut("Ins");
        EXPECT_EQ(linhas.RecordCount(), antes) << "Ins is New, which is shut";
        EXPECT_EQ(linhas.State(), dsEdit);
        d.Type("DBEdit1", "42");
        d.Click("B_Grava");
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
    // The transaction is still open after the save, so the screen neither committed it nor started
    // one of its own.
    EXPECT_TRUE(db->InTransaction()) << "the screen neither commits nor ends it";
    EXPECT_EQ(Col(50, "VALOR"), "42");
    db->Rollback();
    // After the rollback, the stored value is the Linha default again.
    EXPECT_EQ(Col(50, "VALOR"), "100");
    payables::F_Titulo_Pagar->utiliza_devolucao = 0;
}

// A favoured party's account is the row's, read-only, and the supplier's is
// not mixed in.
TEST_F(Modalidade, AFavouredPartysAccountIsReadOnlyAndUnmixed) {
    // Account 5 of supplier 21, favouring entity 22, at bank 1, branch 0001-9, account 11111-2.
    // The title is then pointed at favoured party 22 and this account.
    Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
         "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, ATIVA) VALUES "
         "(5, 21, 22, 1, '0001', '9', '11111', '2', 1)");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 22, ID_CONTA_CORRENTE_ENTIDADE = 5 "
         "WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    // Reopens the payables' title query so the screen sees the favoured party. The ASSERT stops
    // the test if it does not.
    payables::F_Titulo_Pagar->Q_TituloPagar.Close();
    payables::F_Titulo_Pagar->Q_TituloPagar.Open();
    ASSERT_EQ(payables::F_Titulo_Pagar->Q_TituloPagar.FieldByName("CODIGO_FAVORECIDO").AsString(), "22");
    linhas.Close();
    linhas.Open();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        // On a new row, an Itaú credit. MostraTabBanco applies the page rules, which must fill the
        // account from the title's favoured account and lock it.
        linhas.FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(341));
        linhas.FieldByName("MODALIDADE_PAGAMENTO").SetValue(Variant("01"));
        m.MostraTabBanco();
        EXPECT_TRUE(m.edtContaItau->ReadOnly());
        // The supplier update is disabled, since the account belongs to the favoured party, not
        // the supplier.
        EXPECT_FALSE(m.B_AtualizaCadForn->isEnabled());
        EXPECT_EQ(linhas.FieldByName("CONTA_CORRENTE_FORNECEDOR").AsString(), "11111");
        EXPECT_EQ(linhas.FieldByName("CODIGO_AGENCIA_FORNECEDOR").AsString(), "0001");
        EXPECT_EQ(linhas.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString(), "1");
        // No lookup changes the slip's bank either, on any slip page.
        for (const boleto::PaginaBoleto& p : boleto::PaginasBoleto()) {
            SCOPED_TRACE(p.bancoFornecedor);
            // Every slip page's payee-bank edit must have a lookup button, and that button must be
            // disabled with the edit read-only. A missing control counts as a failure, and the
            // loop goes on with the next page.
            auto* e = m.findChild<TDBEdit*>(p.bancoFornecedor);
            EXPECT_TRUE(e && e->LookupButton);
            if (!e || !e->LookupButton) continue;
            EXPECT_TRUE(e->ReadOnly());
            EXPECT_FALSE(e->LookupButton->Enabled()) << e->LookupButton->Name();
        }
        return mrCancel;
    });
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    // The row is new, so cancelling raises the changed-data question, answered No. Nothing is
    // stored.
    Tela().NovoRegistro(linhas);
}

// Whatever re-applies the page rules after the show (a list change, a
// channel or key-type click, the DDA bank's exit), a favoured party's
// account stays locked: typed into, it stores what the title names; an
// account the title does not name is refused at the save.
TEST_F(Modalidade, AFavouredPartysAccountStaysLockedWhateverReappliesTheRules) {
    Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
         "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, ATIVA) VALUES "
         "(5, 21, 22, 1, '0001', '9', '11111', '2', 1)");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 22, ID_CONTA_CORRENTE_ENTIDADE = 5 "
         "WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    payables::F_Titulo_Pagar->Q_TituloPagar.Close();
    payables::F_Titulo_Pagar->Q_TituloPagar.Open();
    // Columns that put the favoured account into a row, so each case starts with the account the
    // title names.
    const std::string conta = "CODIGO_BANCO_FORNECEDOR = 1, CODIGO_AGENCIA_FORNECEDOR = '0001', "
                              "DIGITO_AGENCIA_FORNECEDOR = '9', CONTA_CORRENTE_FORNECEDOR = '11111', "
                              "DIGITO_CONTA_FORNECEDOR = '2'";
    using Gatilho = std::function<void(FormDriver&, TF_Titulo_Pagar_Detalhe_Modalidade&)>;
    // Each case re-applies the page rules by a different trigger after the show. It then types
    // into the locked field if it is editable, saves, and expects the column to hold the value the
    // title names.
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        std::string outras;
        Gatilho gatilho;
        const char* campo; // typed into after the trigger
        const char* coluna;
        const char* guardada;
    } casos[] = {
        {"Banrisul list change", 41, "01", conta + ", CODIGO_COMPENSACAO = '018'",
         [](FormDriver&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
             // Calls the list's close-up handler directly, as closing Banrisul's list does, which
             // re-runs the rules for the list's current item.
             m.cmbBanrisulModalidade->OnCloseUp(m.cmbBanrisulModalidade);
         },
         "edtContaBanrisul", "CONTA_CORRENTE_FORNECEDOR", "11111"},
        {"clearing-channel click", 41, "01", conta + ", CODIGO_COMPENSACAO = '018'",
         [](FormDriver& d, TF_Titulo_Pagar_Detalhe_Modalidade&) {
             EXPECT_TRUE(d.Choose("rgpBanrisulCamaraCompensacao", 0));
         },
         "edtContaBanrisul", "CONTA_CORRENTE_FORNECEDOR", "11111"},
        // (A PIX row holds no account: the show empties it.)
        {"key-type click", 41, "45",
         conta + ", CODIGO_COMPENSACAO = '009', TIPO_CHAVE = '03', CHAVE_PIX = '19038260121'",
         [](FormDriver& d, TF_Titulo_Pagar_Detalhe_Modalidade&) {
             // Choosing the fifth key type re-runs the Banrisul key-type step. On a PIX row the
             // show has already emptied the account, so the stored column is Null.
             EXPECT_TRUE(d.Choose("ckb_Banrisul_tipo_chave_pix", 4));
         },
         "edtContaBanrisul", "CONTA_CORRENTE_FORNECEDOR", "<null>"},
        {"DDA bank exit", 237, "30", conta + ", LEIAUTE_PAGFOR = 'CNAB 500'",
         [](FormDriver& d, TF_Titulo_Pagar_Detalhe_Modalidade&) {
             // Focusing the DDA bank field and then leaving it runs that field's exit, which
             // re-applies the page rules.
             EXPECT_TRUE(d.Focus("edtBancoDDA"));
             EXPECT_TRUE(d.Focus("DBEdit1"));
         },
         "edtBancoDDA", "CODIGO_BANCO_FORNECEDOR", "1"},
    };
    int id = 760;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, c.banco, c.codigo, "Favorecido", c.outras);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            c.gatilho(d, m);
            auto& e = d.Get<TDBEdit>(c.campo);
            // The field must still be read-only, and any lookup button disabled, after the
            // trigger.
            EXPECT_TRUE(e.ReadOnly());
            EXPECT_TRUE(!e.LookupButton || !e.LookupButton->Enabled());
            // (The driver types into an editable field only.)
            if (!e.ReadOnly()) d.Type(c.campo, "99999");
            // Moves the focus off the field so any exit runs before the save.
            d.Focus("DBEdit1");
            d.Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Col(id, c.coluna), c.guardada);
        ++id;
    }
    // An account set by a step the lock does not see: refused, nothing stored.
    Linha(id, 41, "01", "Favorecido", conta + ", CODIGO_COMPENSACAO = '018'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        // Writes an account straight into the dataset, past every control. Only the save's
        // comparison with the favoured account can catch it, and its box must stop the save.
        linhas.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetValue(Variant("99999"));
        linhas.FieldByName("VALOR").SetValue(Variant(55));
        FormDriver(m).Click("B_Grava");
        EXPECT_FALSE(m.ModalEnded()) << "refused, the screen stays";
        return mrCancel;
    });
    dialogs.Message(MsgDlgType::Error, "difere da conta do favorecido do título");
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
    // The table keeps the favoured account and the Linha value of 100, so nothing of the refused
    // row was written.
    EXPECT_EQ(Col(id, "CONTA_CORRENTE_FORNECEDOR"), "11111");
    EXPECT_EQ(Col(id, "VALOR"), "100");
}

// A new row chooses its form of payment from the list: the item's code and
// columns, and the supplier's PIX key for a PIX transfer.
TEST_F(Modalidade, ANewRowSavedColumnByColumn) {
    // A new row gets Bradesco CNAB 240 and the PIX item from the list, then a value. The expected
    // map lists the columns the choice writes: code "45", its list text, the supplier's key and
    // type, purpose "01", a person payee, no payee account, the supplier's name and contributor
    // type "2".
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        linhas.FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(237));
        m.leiaute_pagfor = "CNAB 240";
        m.MostraTabBanco();
        FormDriver d(m);
        EXPECT_TRUE(d.Choose("DBCBFormaLancamentoBradesco", 18));
        EXPECT_EQ(m.pgFormaLancBradesco->ActivePage()->objectName().toStdString(), "TabPix");
        d.Type("DBEdit1", "321");
        d.Click("B_Grava");
        return mrNone;
    });
    Tela().NovoRegistro(linhas);
    const std::map<std::string, std::string> esperado = {
        {"MODALIDADE_PAGAMENTO", "45"},
        {"DESCRICAO_MODALIDADE", "Pix Transferência"},
        {"CODIGO_BANCO_MODALIDADE", "237"},
        {"VALOR", "321"},
        {"CHAVE_PIX", "PIX@DELTA.COM.BR"},
        {"TIPO_CHAVE", "02"},
        {"FINALIDADE_DOC", "01"},
        {"TIPO_PESSOA_FAVORECIDO", "F"},
        {"CODIGO_BANCO_FORNECEDOR", "<null>"},
        {"CONTA_CORRENTE_FORNECEDOR", "<null>"},
        {"RAZAO_SOCIAL_FAVORECIDO", "FORNECEDOR DELTA LTDA"},
        {"TIPO_CONTRIBUINTE", "2"},
    };
    // Checks every expected column of the stored new row, ID 900.
    for (const auto& [c, v] : esperado)
        EXPECT_EQ(Col(900, c), v) << c;
}

// ---- the harness job ----------------------------------------------------------------

// The job enters through the title's record screen: its payment rows, its
// checks before posting and the bank's layout.
TEST_F(Modalidade, TheHarnessJobSavesThroughThePayablesChecks) {
    // The harness job "modalidade" opens the payables' record screen for the title given in its
    // arguments.
    const HarnessJob* job = FindHarnessJob("modalidade");
    ASSERT_NE(job, nullptr);
    // A zero minimum number of days stops the due-date check from refusing the title before the
    // value check is reached.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    const auto linhasDoTitulo = [this] {
        return One(
            "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    };
    ASSERT_EQ(linhasDoTitulo(), "0");
    {
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            TQuery& q = *m.MainTable;
            EXPECT_EQ(&q, &payables::F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade);
            // The job opens the screen on a new row of the payables' query. A value over the
            // title's is refused by the payables' check, the box is expected, and the screen is
            // then ended without saving.
            EXPECT_EQ(q.State(), dsInsert);
            q.FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(1));
            q.FieldByName("VALOR").SetValue(Variant(1500.01));
            dialogs.Message("O valor a pagar não pode ser maior que o valor do título!");
            FormDriver(m).Click("B_Grava");
            EXPECT_FALSE(m.ModalEnded());
            m.AbortModal(mrCancel);
            return mrNone;
        });
        std::ostringstream out;
        EXPECT_EQ(job->run({{"titulo", "1"}}, out), 0);
        EXPECT_TRUE(dialogs.Done());
        // The job reports a new row left unsaved, and title 1 still has no row in the table.
        EXPECT_NE(out.str().find("nova, nao gravada"), std::string::npos) << out.str();
        EXPECT_EQ(linhasDoTitulo(), "0") << "nothing stored";
    }
    // A row whose stored layout is not its bank's shows the bank's tab.
    Exec(
        "INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
        "CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, VALOR, LEIAUTE_PAGFOR) "
        "VALUES (60, 1, 237, '01', 'Crédito em Conta Corrente', 100, 'CNAB 500')");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        // The row stores CNAB 500, but bank 237's layout is CNAB 240, so the screen takes the
        // bank's layout and shows the CNAB 240 tab, not the CNAB 500 one.
        EXPECT_EQ(m.leiaute_pagfor, "CNAB 240");
        EXPECT_TRUE(m.TabBradescoCNAB240->TabVisible());
        EXPECT_FALSE(m.TabBradesco->TabVisible());
        return mrCancel;
    });
    std::ostringstream out;
    EXPECT_EQ(job->run({{"titulo", "1"}}, out), 0);
    // The job's whole report for the existing row: title, row, bank, code, tab shown, and not
    // saved.
    EXPECT_EQ(out.str(),
              "modalidade: titulo 1, linha 60, banco 237, codigo 01, aba TabBradescoCNAB240, existente, "
              "nao gravada\n");
}

// ---- slip capture ------------------------------------------------------------------

// Bank 237's slips, as the registry's barcode type lays them out: the
// barcode (type 0) and the typed line (type 1).
class Boleto : public Modalidade {
public:
    // Barcode type 501 of bank 237 and its fields. Type 0 rows read the barcode and type 1 rows
    // read the typed line, each at a 1-based position and length. For example, FATOR_VENCIMENTO at
    // position 6 with length 4 is barcode characters 6 to 9, which the split test compares with
    // barra.substr(5, 4).
    void SetUp() override {
        Modalidade::SetUp();
        Exec("INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, "
             "CODIGO_BARRA_PADRAO) "
             "VALUES (501, 237, 'Bradesco carteira 09', 1)");
        Exec("INSERT INTO ZANTO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, "
             "TIPO, "
             "ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES "
             "(1, 501, 237, 0, 1, 'MOEDA', 'Moeda', 4, 1), "
             "(2, 501, 237, 0, 2, 'FATOR_VENCIMENTO', 'Fator de vencimento', 6, 4), "
             "(3, 501, 237, 0, 3, 'VALOR_DOCUMENTO', 'Valor do documento', 10, 10), "
             "(4, 501, 237, 0, 4, 'CARTEIRA', 'Carteira', 24, 2), "
             "(5, 501, 237, 0, 5, 'NOSSO_NUMERO', 'Nosso número', 26, 11), "
             "(6, 501, 237, 1, 1, 'MOEDA', 'Moeda', 4, 1), "
             "(7, 501, 237, 1, 2, 'FATOR_VENCIMENTO', 'Fator de vencimento', 34, 4), "
             "(8, 501, 237, 1, 3, 'VALOR_DOCUMENTO', 'Valor do documento', 38, 10)");
        // Builds the example title for bank 237. `barra` is its barcode, and `linha` keeps only
        // the digits of its typed line.
        cb::TcbTitulo t;
        cb::teste::PreencherTituloExemplo(t, "237");
        barra = t.CodigoBarra().Codigo;
        for (char c : t.CodigoBarra().LinhaDigitavel())
            if (c >= '0' && c <= '9') linha += c;
        // Fixes the screen's notion of today, so the due-date steps of the split give the same
        // result on every run.
        Tela().Hoje = [] { return EncodeDate(2026, 12, 1); };
    }

    // The example slip's barcode, and its typed line without separators, shared by the slip tests.
    std::string barra, linha;
};

TEST_F(Boleto, EnterSplitsACheckedBarcodeAndTheGridShowsTheFields) {
    // A Banco do Brasil row for another bank's slip with type 501, which opens on the slip page.
    Linha(90, 1, "31", "Pagamento de Títulos de outros Bancos", "ID_TIPO_CODBAR = 501");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_EQ(m.pgFormaLancBB->ActivePage(), m.TabDupBancariaBB);
        FormDriver d(m);
        EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", barra));
        // Enter checks the barcode and splits it into the row by type 501's type 0 rows: currency
        // "9", the due-date factor from characters 6 to 9, the value, and wallet "09".
        EXPECT_TRUE(d.Key(VK_RETURN));
        EXPECT_EQ(linhas.FieldByName("MOEDA").AsString(), "9");
        EXPECT_EQ(linhas.FieldByName("FATOR_VENCIMENTO").AsString(), barra.substr(5, 4));
        EXPECT_DOUBLE_EQ(linhas.FieldByName("VALOR_DOCUMENTO").AsFloat(), 1234.56);
        EXPECT_EQ(linhas.FieldByName("CARTEIRA").AsString(), "09");
        auto& grade = d.Get<TDBCtrlGrid>("DBCtrlGridBB");
        // The grid has one panel per type 0 configuration row, five in all, in their ORDEM order.
        // The value panel shows the locale's decimal comma.
        EXPECT_EQ(grade.PanelCount(), 5);
        EXPECT_EQ(grade.PanelCaption(0), "Moeda");
        EXPECT_EQ(grade.PanelText(2), "1234,56");
        Foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade_1_TabDupBancariaBB_grade");
        // A correction in the grid goes back into the row. (Leaving the
        // slip's bank, where Enter went, rebuilds the grid.)
        EXPECT_EQ(d.ActiveName(), "dbtCodBancoFornBB");
        EXPECT_TRUE(d.Focus("dbeCampoBoletoBB"));
        EXPECT_EQ(m.lblBancoForn->text().toStdString(), "BRADESCO");
        EXPECT_EQ(m.lblTipoCodBarBB->text().toStdString(), "Bradesco carteira 09");
        EXPECT_TRUE(m.Q_Grid.Locate("NOME_CAMPO", {Variant("CARTEIRA")}));
        // CARTEIRA is the fourth configuration row, so locating it makes panel 3 (counting from 0)
        // the active one.
        EXPECT_EQ(grade.ActivePanel(), 3);
        // Typing "06" in the grid editor and leaving it writes the correction back into the row's
        // CARTEIRA. The save then stores it with the split value.
        EXPECT_TRUE(d.Type("dbeCampoBoletoBB", "06"));
        EXPECT_TRUE(d.Leave());
        EXPECT_EQ(m.Q_Grid.FieldByName("NOME_CAMPO").AsString(), "CARTEIRA");
        EXPECT_EQ(linhas.FieldByName("CARTEIRA").AsString(), "06");
        d.Click("B_Grava");
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
    EXPECT_EQ(Col(90, "CARTEIRA"), "06");
    EXPECT_EQ(Col(90, "VALOR_DOCUMENTO"), "1234.56");
}

TEST_F(Boleto, RefusedEntriesAreNeverSplit) {
    // Changes the character at index 4 so it always differs: a '9' becomes '1', anything else goes
    // up by one.
    std::string errada = barra;
    errada[4] = errada[4] == '9' ? '1' : static_cast<char>(errada[4] + 1);
    // Entries that must be refused without splitting: a wrong check digit, a typed line whose last
    // character breaks its check digits, a leading blank before a good barcode, and a good barcode
    // shorter than its type's configuration.
    const struct {
        const char* nome;
        int tipo;
        int layout;
        std::string entrada;
        const char* mensagem;
    } casos[] = {
        // (A 48th character is never typed: the entry holds 47.)
        {"digito_errado", 501, 0, errada,
         "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"},
        {"linha_dac", 501, 1, linha.substr(0, 46) + "X",
         "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"},
        // A blank before a good barcode: no bank " 23" nor a value of millions.
        {"branco_na_frente", 501, 0, " " + barra,
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
        // A good barcode shorter than its type's configuration.
        {"curta", 502, 0, barra,
         "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
         "banco!\r"
         "Existem campos parametrizados que vão até a posição 47 e o código de barras informado possui "
         "apenas 44 "
         "posições."},
    };
    // Type 502's NOSSO_NUMERO starts at position 40 with length 8, so it ends at 47 (40 + 8 − 1).
    // A 44-character barcode is therefore too short, which the "curta" message states.
    Exec("INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (502, 237, "
         "'Longo')");
    Exec("INSERT INTO ZANTO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, "
         "ORDEM, "
         "NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (9, 502, 237, 0, 1, 'MOEDA', 'Moeda', 4, 1), "
         "(10, 502, 237, 0, 2, 'NOSSO_NUMERO', 'Nosso número', 40, 8)");
    int id = 91;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each row starts with currency "5" and value 7. After a refused Enter these must still be
        // in the row, so no partial split happened.
        Linha(id, 1, "31", "x",
              "ID_TIPO_CODBAR = " + std::to_string(c.tipo) + ", MOEDA = '5', VALOR_DOCUMENTO = 7");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            EXPECT_TRUE(d.Choose("rgTipoLayoutBB", c.layout));
            EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", c.entrada));
            d.Key(VK_RETURN);
            EXPECT_EQ(linhas.FieldByName("MOEDA").AsString(), "5");
            EXPECT_DOUBLE_EQ(linhas.FieldByName("VALOR_DOCUMENTO").AsFloat(), 7);
            EXPECT_EQ(m.ActiveControl(), m.edtCodBarBB);
            // The clear button empties the entry. The focus stayed in it after the refusal.
            d.Click("btnApagaCodBarBB");
            EXPECT_EQ(m.edtCodBarBB->Text(), "");
            return mrCancel;
        });
        dialogs.Message(c.mensagem, mrOk);
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        ++id;
    }
}

// Santander keeps the slip's barcode: a typed line is turned back into it
// and split as it is left.
TEST_F(Boleto, SantanderStoresTheBarcodeOfATypedLine) {
    // A Santander slip row with type 501. Santander stores the barcode even when the typed line is
    // chosen.
    Linha(95, 33, "31", "Liquidação de Títulos outros Bancos", "ID_TIPO_CODBAR = 501");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        EXPECT_TRUE(d.Choose("rgTipoLayoutSantander", 1));
        EXPECT_EQ(m.lbledtCodBarSantander->text().toStdString(), "Linha Digitável");
        // The typed line is entered and left. Its exit turns it back into the barcode, stores that
        // in CODIGO_BARRA_BOLETO and splits it.
        EXPECT_TRUE(d.Type("edtCodBarSantander", linha));
        EXPECT_TRUE(d.Leave());
        EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA_BOLETO").AsString(), barra);
        EXPECT_DOUBLE_EQ(linhas.FieldByName("VALOR_DOCUMENTO").AsFloat(), 1234.56);
        // The clear button empties only the entry. The row keeps the barcode the exit stored, and
        // the save stores it.
        d.Click("SpeedButton23");
        EXPECT_EQ(m.edtCodBarSantander->Text(), "");
        EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA_BOLETO").AsString(), barra)
            << "the clear button keeps the row";
        d.Click("B_Grava");
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
    EXPECT_EQ(Col(95, "CODIGO_BARRA_BOLETO"), barra);
}

// Declared here because the cases below call it; it is defined further down.
std::string BarraArrecadacao();

// Save clicked while the clerk is still typing: in the grid's editor the
// correction reaches the row, in the entry a typed line is checked and split
// first, in a bills page's barcode field the barcode is decoded first; all
// are stored.
TEST_F(Boleto, TextStillBeingTypedIsSavedWithTheRow) {
    // Three places where text is left being typed when save is clicked: the grid editor, the typed
    // line on the Banco do Brasil slip page, and Santander's bills barcode field. Each must be
    // processed by the save and stored.
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        int layout;        // of the slip page; -1 a bills page
        const char* campo; // where the text is left with the focus
        std::string texto;
        const char* coluna;
        std::string esperado;
    } casos[] = {
        {"grid editor", 1, "31", 0, "dbeCampoBoletoBB", "06", "CARTEIRA", "06"},
        {"typed line", 1, "31", 1, "edtCodBarBB", linha, "VALOR_DOCUMENTO", "1234.56"},
        {"bills barcode", 33, "11", -1, "edtCodBarraSantanderCtaTriComCodigoBarra", BarraArrecadacao(),
         "VALOR_DOCUMENTO", "1234.56"},
    };
    int id = 180;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, c.banco, c.codigo, "Pagamento", "ID_TIPO_CODBAR = 501");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            // Layout 0 splits a barcode first and focuses the grid on CARTEIRA. Layout 1 switches
            // the slip page to the typed line. A bills page (−1) needs neither.
            if (c.layout == 0) {
                EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", barra));
                EXPECT_TRUE(d.Key(VK_RETURN));
                // (Leaving the slip's bank, where Enter went, rebuilds the grid.)
                EXPECT_TRUE(d.Focus(c.campo));
                EXPECT_TRUE(m.Q_Grid.Locate("NOME_CAMPO", {Variant("CARTEIRA")}));
            } else if (c.layout == 1) {
                EXPECT_TRUE(d.Choose("rgTipoLayoutBB", 1));
            }
            // The text is typed with the focus kept, so only the save can pick it up.
            EXPECT_TRUE(d.TypeAndStay(c.campo, c.texto));
            d.Click("B_Grava");
            return mrNone;
        });
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Col(id, c.coluna), c.esperado);
        ++id;
    }
}

// The payables copy every grid row back before the row posts: what the grid
// shows (a decimal with the locale's comma, a date, a blank text, an empty
// decimal's "0") must come back as the value it shows, not as another.
TEST_F(Boleto, EveryGridRowWrittenBackBeforePostingKeepsItsValue) {
    // Type 504 adds a date field. The write-back must return the decimal, the date and the wallet
    // as the grid shows them.
    Exec("INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (504, 237, "
         "'Com data')");
    Exec("INSERT INTO ZANTO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, "
         "ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES "
         "(14, 504, 237, 0, 1, 'VALOR_DOCUMENTO', 'Valor do documento', 10, 10), "
         "(15, 504, 237, 0, 2, 'DATA_VENCIMENTO_BOLETO', 'Vencimento', 6, 4), "
         "(16, 504, 237, 0, 3, 'CARTEIRA', 'Carteira', 24, 2)");
    Linha(187, 1, "31", "Pagamento de Títulos de outros Bancos", "ID_TIPO_CODBAR = 504");
    // BeforePost runs the full grid write-back, as the payables do before posting. The hook is
    // removed after the run.
    linhas.BeforePost = [this](TDataSet&) { Tela().SetaValorCampoBoleto(true); };
    TDateTime vencimento;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", barra));
        EXPECT_TRUE(d.Key(VK_RETURN));
        EXPECT_DOUBLE_EQ(linhas.FieldByName("VALOR_DOCUMENTO").AsFloat(), 1234.56);
        // Keeps the due date the split produced, to compare it with the date read back from the
        // table.
        vencimento = linhas.FieldByName("DATA_VENCIMENTO_BOLETO").AsDateTime();
        EXPECT_GT(vencimento.value, 0);
        d.Click("B_Grava");
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
    linhas.BeforePost = {};
    EXPECT_TRUE(dialogs.Done());
    // The decimal comes back as 1234.56, not as the grid text's comma form, and the wallet as
    // "09".
    EXPECT_EQ(Col(187, "VALOR_DOCUMENTO"), "1234.56");
    EXPECT_EQ(Col(187, "CARTEIRA"), "09");
    // Reopening reads the stored date, which must equal the one the split gave.
    linhas.Close();
    linhas.Open();
    ASSERT_TRUE(linhas.Locate("ID_TITULO_PAGAR_MODALIDADE", {Variant(187)}));
    EXPECT_EQ(linhas.FieldByName("DATA_VENCIMENTO_BOLETO").AsDateTime(), vencimento);
}

// A clerk who may not change rows: a slip split and the supplier update
// change nothing stored, and the opener gets its row back as it was.
TEST_F(Boleto, WithoutTheUpdateRightNothingOfTheSlipIsStored) {
    // Sets the rights again for this test, then stores a row with wallet "77".
    Rights("ZANTO", {.insert = true, .update = true, .remove = true});
    Linha(188, 1, "31", "Pagamento de Títulos de outros Bancos", "ID_TIPO_CODBAR = 501, CARTEIRA = '77'");
    // Keeps the supplier's account to compare after the run.
    const std::string conta = Fornecedor21("CONTA_CORRENTE_FORNECEDOR");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", barra));
        d.Key(VK_RETURN);
        // The supplier update is disabled on this screen.
        EXPECT_FALSE(m.B_AtualizaCadForn->Enabled());
        return mrCancel;
    });
    // The handler returns mrCancel with no question queued, and Done must find none outstanding.
    // The close then drops the split.
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
    // The close dropped what the split put into the row.
    EXPECT_EQ(linhas.State(), dsBrowse);
    EXPECT_TRUE(linhas.FieldByName("MOEDA").IsNull());
    EXPECT_EQ(Col(188, "CARTEIRA"), "77");
    EXPECT_EQ(Col(188, "MOEDA"), "<null>");
    EXPECT_EQ(Fornecedor21("CONTA_CORRENTE_FORNECEDOR"), conta);
}

// A configuration naming a column the row does not have: the error once,
// nothing of the split in the row or the table, and the screen goes on.
TEST_F(Boleto, ASplitThatFailsHalfWayWritesNothing) {
    // Type 503's second field names a column the row does not have, placed between two good ones.
    Exec("INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (503, 237, "
         "'Com coluna errada')");
    Exec("INSERT INTO ZANTO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, "
         "ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (11, 503, 237, 0, 1, 'MOEDA', 'Moeda', 4, "
         "1), "
         "(12, 503, 237, 0, 2, 'COLUNA_QUE_NAO_HA', 'Errada', 5, 1), "
         "(13, 503, 237, 0, 3, 'CARTEIRA', 'Carteira', 24, 2)");
    // The row's currency "5" and wallet "77" must survive the failed split untouched. The failing
    // middle field must not leave the first field written.
    Linha(185, 1, "31", "Pagamento de Títulos de outros Bancos",
          "ID_TIPO_CODBAR = 503, MOEDA = '5', CARTEIRA = '77'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", barra));
        d.Key(VK_RETURN);
        EXPECT_EQ(linhas.FieldByName("MOEDA").AsString(), "5");
        EXPECT_EQ(linhas.FieldByName("CARTEIRA").AsString(), "77");
        // The focus returns to the entry after the error box.
        EXPECT_EQ(m.ActiveControl(), m.edtCodBarBB);
        // Still usable: the slip cleared (the save would split it again),
        // another value saved.
        d.Click("btnApagaCodBarBB");
        EXPECT_TRUE(d.Type("DBEdit1", "321"));
        d.Click("B_Grava");
        return mrNone;
    });
    // The error box quotes the missing column's name and is expected once.
    dialogs.Message(MsgDlgType::Error, "COLUNA_QUE_NAO_HA", mrOk);
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Col(185, "MOEDA"), "5");
    EXPECT_EQ(Col(185, "CARTEIRA"), "77");
    EXPECT_EQ(Col(185, "VALOR"), "321");
}

// Banrisul's list changed: the slip entry typed for the last form goes.
TEST_F(Boleto, ADatabaseListChangeEmptiesTheSlipEntry) {
    // A Banrisul slip row with text in the entry.
    Linha(97, 41, "31", "Pagamento de Títulos", "ID_TIPO_CODBAR = 501");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        m.edtBanrisulCodBarraTT->SetText(barra);
        // Calling the list's close-up handler stands for a change of the database-fed list and
        // must empty the entry.
        m.cmbBanrisulModalidade->OnCloseUp(m.cmbBanrisulModalidade);
        EXPECT_EQ(m.edtBanrisulCodBarraTT->Text(), "");
        return mrCancel;
    });
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
}

// A slip typed or read into the entry and never confirmed by Enter: the
// save (or the close's Yes) runs the Enter step first, so the slip shown is
// the slip stored; a split the configuration refuses stops the save with
// its box, the focus in the entry and nothing stored.
TEST_F(Boleto, ASlipLeftUnconfirmedIsSplitOrRefusedAtTheSave) {
    // The same long type 502 as in the refused-entries test, whose configuration reaches position
    // 47.
    Exec("INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (502, 237, "
         "'Longo')");
    Exec(
        "INSERT INTO ZANTO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, "
        "ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (9, 502, 237, 0, 1, 'MOEDA', 'Moeda', 4, 1), "
        "(10, 502, 237, 0, 2, 'NOSSO_NUMERO', 'Nosso número', 40, 8)");
    // Four ways a slip reaches the save without Enter, and one refused by the split: typed and
    // saved at once, typed and left, read from the reader, and typed then closed with Yes.
    enum Como { Digitada, DigitadaESaiu, Lida, FechaComSim };
    const struct {
        const char* nome;
        Como como;
        int tipo;
        const char* carteira; // stored
        const char* mensagem; // the split's refusal
    } casos[] = {
        {"typed, saved at once", Digitada, 501, "09", nullptr},
        {"typed and left", DigitadaESaiu, 501, "09", nullptr},
        {"read", Lida, 501, "09", nullptr},
        {"typed, closed with Yes", FechaComSim, 501, "09", nullptr},
        {"typed and left, refused by the split", DigitadaESaiu, 502, "77",
         "insuficiente para a parametrização desse banco"},
    };
    // IDs from 700 give each run its own row, each with wallet "77" to show whether a split
    // happened.
    int id = 700;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, 1, "31", "Pagamento de Títulos de outros Bancos",
              "ID_TIPO_CODBAR = " + std::to_string(c.tipo) + ", CARTEIRA = '77'");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            switch (c.como) {
            case Digitada:
                EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", barra));
                break;
            case DigitadaESaiu:
                EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", barra));
                EXPECT_TRUE(d.Focus("DBEdit1"));
                break;
            case Lida:
                EXPECT_TRUE(d.Focus("DBEdit1"));
                // A reading goes to the paying bank's entry and is split at once, as Enter would.
                // The focus stays where it was.
                m.ComDataPacketLeitorPacket(&m, barra);
                EXPECT_EQ(linhas.FieldByName("CARTEIRA").AsString(), "09") << "split as Enter splits";
                EXPECT_EQ(d.ActiveName(), "DBEdit1");
                break;
            case FechaComSim:
                EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", barra));
                EXPECT_TRUE(d.Type("DBEdit1", "150"));
                // The close with Yes saves, and must split the typed slip first, so the wallet,
                // the slip value and the typed value 150 are all stored.
                dialogs.Message("Dados alterados. Deseja gravar o registro?", mrYes);
                d.Shortcut("Esc");
                EXPECT_TRUE(m.ModalEnded());
                return mrNone;
            }
            // For the refused case, the save shows the split's box, stays open and puts the focus
            // back in the entry.
            if (c.mensagem) {
                dialogs.Message(MsgDlgType::Error, c.mensagem);
                d.Click("B_Grava");
                EXPECT_FALSE(m.ModalEnded()) << "refused, the screen stays";
                EXPECT_EQ(m.ActiveControl(), m.edtCodBarBB);
                return mrCancel;
            }
            d.Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        // The split slip gives wallet "09" and value 1234.56. The refused one keeps "77" and a
        // Null value.
        EXPECT_EQ(Col(id, "CARTEIRA"), c.carteira);
        EXPECT_EQ(Col(id, "VALOR_DOCUMENTO"), c.mensagem ? "<null>" : "1234.56");
        if (c.como == FechaComSim) {
            EXPECT_EQ(Col(id, "VALOR"), "150");
        }
        ++id;
    }
}

// On the banks with a fixed list, a credit chosen after a split drops the
// slip (its value, barcode and dates), its grid and the entry's text, as the
// database lists' resets do; the save stores no slip.
TEST_F(Boleto, ACreditChosenFromAFixedListDropsTheSplitSlip) {
    // Banks with a fixed form-of-payment list, each with a slip code and a credit code from that
    // list. Citibank uses three-digit codes.
    const struct {
        int banco;
        const char* leiaute;
        const char* boleto;
        const char* credito;
    } casos[] = {
        {1, "", "31", "01"},           {33, "", "31", "01"},  {237, "CNAB 240", "31", "01"},
        {237, "CNAB 500", "31", "01"}, {341, "", "31", "01"}, {356, "", "31", "01"},
        {399, "", "31", "01"},         {409, "", "31", "01"}, {745, "", "081", "071"},
    };
    int id = 720;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute);
        // The list and the slip page of the bank and layout. Both must exist for every case.
        const regras::Lista* l = regras::ListaDoBanco(c.banco, c.leiaute);
        const boleto::PaginaBoleto* p = boleto::PaginaDoBanco(c.banco, c.leiaute);
        ASSERT_TRUE(l && p);
        // Position of a code in the list's items, −1 when absent. It is used both for the
        // description to store and for the item to choose.
        const auto posicao = [l](const std::string& codigo) {
            for (size_t i = 0; i < l->itens.size(); ++i)
                if (codigo == l->itens[i].codigo) return static_cast<int>(i);
            return -1;
        };
        // The row stores the list text of its slip item as its description, so showing the row
        // selects that item. The layout is set only for bank 237, whose tab depends on it.
        Linha(id, c.banco, c.boleto, l->itens[static_cast<size_t>(posicao(c.boleto))].texto,
              std::string("ID_TIPO_CODBAR = 501") +
                  (c.banco == 237 ? std::string(", LEIAUTE_PAGFOR = '") + c.leiaute + "'" : ""));
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            EXPECT_TRUE(d.TypeAndStay(p->entrada, barra));
            EXPECT_TRUE(d.Key(VK_RETURN));
            EXPECT_DOUBLE_EQ(linhas.FieldByName("VALOR_DOCUMENTO").AsFloat(), 1234.56) << "split";
            // Santander's credit wants an account of its own.
            if (c.banco == 33) dialogs.Message(MsgDlgType::Information, "conta no Banco Santander");
            // Choosing the credit writes its code, empties the slip value, barcode and due date,
            // closes the grid and empties the entry.
            EXPECT_TRUE(d.Choose(l->componente, posicao(c.credito)));
            EXPECT_EQ(linhas.FieldByName("MODALIDADE_PAGAMENTO").AsString(), c.credito);
            for (const char* col : {"VALOR_DOCUMENTO", "CODIGO_BARRA_BOLETO", "DATA_VENCIMENTO_BOLETO"})
                EXPECT_TRUE(linhas.FieldByName(col).IsNull()) << col;
            EXPECT_FALSE(m.Q_Grid.Active());
            EXPECT_EQ(d.Get<TEdit>(p->entrada).Text(), "");
            d.Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Col(id, "MODALIDADE_PAGAMENTO"), c.credito);
        // The stored row has the credit's code and no slip value.
        EXPECT_EQ(Col(id, "VALOR_DOCUMENTO"), "<null>");
        ++id;
    }
}

// A collection barcode (utility bill) of the test's own: product 8, segment
// 2, value kind 6 (modulus 10), a due date in the free field.
// A new row's slip split, then another form of payment: a credit drops the
// slip's columns and closes the field grid (the payables' save writes the
// grid back into the row), the type's label goes with the type; another
// slip form keeps the split and its grid.
TEST_F(Boleto, ACreditAfterASplitDropsTheSlipAndItsGrid) {
    // New rows on banks with database-fed lists. A slip is split, then another form is set in the
    // row. A credit clears the slip and closes the grid, and where a type label is named, the type
    // and its label go too. Banrisul moving between two slip forms keeps the split.
    const struct {
        int banco;
        const char* boleto;
        const char* depois;
        const char* entrada;
        const char* rotuloTipo; // nullptr: the type stays
        bool credito;           // the reset empties VALOR_DOCUMENTO
    } casos[] = {
        {41, "31", "01", "edtBanrisulCodBarraTT", "LblTipoCodigoBarraBanrisul", true},
        {422, "CAB", "CC", "edtSafraCodBarraTT", nullptr, true},
        {637, "30", "01", "edtSofisaCodBarraTT", "LblTipoCodigoBarraSofisa", true},
        {41, "30", "31", "edtBanrisulCodBarraTT", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.boleto + " -> " + c.depois);
        // Deletes the last pass's row 900 so the next NovoRegistro gets that ID again.
        Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 900");
        linhas.Close();
        linhas.Open();
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            linhas.FieldByName("CODIGO_BANCO_MODALIDADE").SetValue(Variant(c.banco));
            linhas.FieldByName("MODALIDADE_PAGAMENTO").SetValue(Variant(c.boleto));
            // Sets a payee bank so the slip page has a bank to split for.
            linhas.FieldByName("CODIGO_BANCO_FORNECEDOR").SetValue(Variant(237));
            m.leiaute_pagfor = "CNAB 240";
            m.MostraTabBanco();
            FormDriver d(m);
            EXPECT_TRUE(d.TypeAndStay(c.entrada, barra));
            EXPECT_TRUE(d.Key(VK_RETURN));
            EXPECT_FALSE(linhas.FieldByName("VALOR_DOCUMENTO").IsNull()) << "split";
            EXPECT_TRUE(m.Q_Grid.Active());
            const double valor = linhas.FieldByName("VALOR_DOCUMENTO").AsFloat();
            // To the form-of-payment list, as the clerk goes.
            EXPECT_TRUE(d.Focus("DBEdit1"));
            // Changes the code in the dataset, as the list would, and applies the page rules for
            // it.
            linhas.FieldByName("MODALIDADE_PAGAMENTO").SetValue(Variant(c.depois));
            m.MostraTabBanco();
            // What the payables' check before posting does first.
            m.SetaValorCampoBoleto(true);
            if (c.credito) {
                EXPECT_FALSE(m.Q_Grid.Active());
                EXPECT_TRUE(linhas.FieldByName("VALOR_DOCUMENTO").IsNull());
                if (c.rotuloTipo) {
                    EXPECT_TRUE(linhas.FieldByName("ID_TIPO_CODBAR").IsNull());
                    EXPECT_EQ(d.Get<TLabel>(c.rotuloTipo).Caption(), "");
                }
            } else {
                EXPECT_TRUE(m.Q_Grid.Active());
                EXPECT_EQ(linhas.FieldByName("VALOR_DOCUMENTO").AsFloat(), valor);
            }
            d.Leave();
            d.Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        Tela().NovoRegistro(linhas);
        EXPECT_EQ(Col(900, "MODALIDADE_PAGAMENTO"), c.depois);
        // Whether the stored value is Null follows the case's credit flag exactly.
        EXPECT_EQ(Col(900, "VALOR_DOCUMENTO") == "<null>", c.credito);
    }
}

// The clerk's path on the payable record screen: a new payment row, its
// paying bank typed, a slip form chosen from the bank's list, the slip
// split, then another form chosen and saved through the payables' query
// (whose check before posting writes the slip field grid back). A credit
// stores no slip and raises no slip-amount refusal; another slip form keeps
// the split, which the payables then check against the title's values.
TEST_F(Boleto, ACreditChosenAfterASplitIsSavedThroughThePayablesWithoutTheSlip) {
    // Lets the payables' due-date check pass, so only the slip value check can refuse.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    // Each case goes through the payables' record screen: the paying bank is typed, a slip item is
    // chosen by its text, the slip is split, then another item is chosen. Credits save with no
    // slip. Banrisul's second slip form is checked against the title and refused.
    const struct {
        const char* banco;
        const char* lista;
        const char* boleto;
        const char* depois;
        const char* entrada;
        const char* rotuloTipo; // the type's label, emptied with the type
        bool credito;
    } casos[] = {
        {"41", "cmbBanrisulModalidade", "Pagamento de Títulos de Outros Bancos", "Crédito em Conta Corrente",
         "edtBanrisulCodBarraTT", "LblTipoCodigoBarraBanrisul", true},
        {"422", "cmbSafraModalidade", "Liquidação de Títulos do Próprio Banco", "Crédito em Conta Corrente",
         "edtSafraCodBarraTT", nullptr, true},
        {"637", "cmbSofisaModalidade", "Liquidação de Títulos do Próprio Banco", "Crédito em Conta Corrente",
         "edtSofisaCodBarraTT", "LblTipoCodigoBarraSofisa", true},
        {"756", "DBLkC_ModalidadeSicoob", "Pagamento de Títulos de Outros Bancos", "TED - Outra Titularidade",
         "EdtCodBarraSicoob", "LblTipoCodigoBarraSicoob", true},
        {"41", "cmbBanrisulModalidade", "Liquidação de Títulos do Próprio Banco",
         "Pagamento de Títulos de Outros Bancos", "edtBanrisulCodBarraTT", nullptr, false},
    };
    // The payables' box when the slip's value differs from the title's open value.
    const char* const kSlipAmount =
        "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. "
        "Verifique!";
    ScriptedResponder dialogs;
    dialogs.Modal<payables::TF_Titulo_Pagar_Detalhe>([&](payables::TF_Titulo_Pagar_Detalhe& f) {
        FormDriver df(f);
        // The fixture's own query goes: the screen edits the payables' rows.
        Tela().DS_Modalidade.SetDataSet(&f.Q_Titulo_Modalidade);
        f.PageControl1->SetActivePage(f.TabSheet4);
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.banco) + " " + c.boleto + " -> " + c.depois);
            // Removes title 1's rows and reopens the payables' list, so each case starts with
            // none.
            Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1");
            f.ReabreModalidades();
            dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                TQuery& q = *m.MainTable;
                EXPECT_EQ(&q, &f.Q_Titulo_Modalidade);
                FormDriver d(m);
                EXPECT_TRUE(d.Type("DBEdit2", c.banco));
                EXPECT_TRUE(d.Focus("DBEdit1"));
                // Leaving the paying bank proposes the supplier's bank 237 as the payee bank.
                EXPECT_EQ(q.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString(), "237");
                EXPECT_TRUE(d.Choose(c.lista, c.boleto));
                // The slip item brings bank 237's default type 501. If it did not, the case stops
                // here instead of typing into an unusable entry.
                EXPECT_EQ(q.FieldByName("ID_TIPO_CODBAR").AsString(), "501");
                if (q.FieldByName("ID_TIPO_CODBAR").IsNull()) {
                    q.Cancel();
                    return mrCancel;
                }
                EXPECT_TRUE(d.TypeAndStay(c.entrada, barra));
                EXPECT_TRUE(d.Key(VK_RETURN));
                EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_DOCUMENTO").AsFloat(), 1234.56) << "split";
                EXPECT_TRUE(m.Q_Grid.Active());
                EXPECT_TRUE(d.Choose(c.lista, c.depois));
                // A second slip form keeps the grid and the split. The payables refuse the save
                // over the slip's value, so the row is cancelled.
                if (!c.credito) {
                    EXPECT_TRUE(m.Q_Grid.Active());
                    dialogs.Message(kSlipAmount);
                    d.Click("B_Grava");
                    EXPECT_FALSE(m.ModalEnded());
                    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_DOCUMENTO").AsFloat(), 1234.56);
                    EXPECT_EQ(q.FieldByName("MOEDA").AsString(), "9");
                    q.Cancel();
                    return mrCancel;
                }
                EXPECT_FALSE(m.Q_Grid.Active());
                if (c.rotuloTipo) {
                    EXPECT_TRUE(q.FieldByName("ID_TIPO_CODBAR").IsNull());
                    EXPECT_EQ(d.Get<TLabel>(c.rotuloTipo).Caption(), "");
                }
                d.Click("B_Grava");
                EXPECT_TRUE(m.ModalEnded()) << "stored without a message";
                return mrNone;
            });
            // The payables screen's button opens this screen on a new row. Afterwards, title 1 has
            // one row for a credit and none for the refused slip.
            EXPECT_TRUE(df.Click("SpeedButton1"));
            EXPECT_TRUE(dialogs.Done());
            const std::string guardado = One(
                "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1");
            if (!c.credito) {
                EXPECT_EQ(guardado, "0");
                continue;
            }
            EXPECT_EQ(guardado, "1");
            // The stored row holds the credit's code and no barcode, typed line, dates or slip
            // value. Safra's credit code is "CC" and Sicoob's TED is "41".
            EXPECT_EQ(
                One("SELECT MODALIDADE_PAGAMENTO || '/' || COALESCE(CODIGO_BARRA_BOLETO, '-') || '/' || "
                    "COALESCE(LINHA_DIGITAVEL_BOLETO, '-') || '/' || COALESCE(DATA_VENCIMENTO_BOLETO "
                    "|| '', '-') || '/' || COALESCE(DATA_PAGAMENTO_BOLETO || '', '-') || '/' || "
                    "COALESCE(VALOR_DOCUMENTO || '', '-') FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE "
                    "WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
                std::string(c.banco == std::string("422")   ? "CC"
                            : c.banco == std::string("756") ? "41"
                                                            : "01") +
                    "/-/-/-/-/-");
        }
        return mrCancel;
    });
    // The payables' change button opens the record screen that runs all the cases.
    payables::F_Titulo_Pagar->B_Altera->Click();
}

// Builds a 44-digit collection barcode. The first three digits "826" come first, then the check
// digit, then the value, the other fields and the due date. The check digit is computed over the
// 43 other digits from the right, with weights alternating 2 and 1, adding the digits of each
// product. For example, a 7 under weight 2 gives 14, which adds 1 + 4 = 5. The digit is (10 − sum
// mod 10) mod 10, so a sum of 40 gives 0.
std::string BarraArrecadacao() {
    const std::string sem = std::string("826") + "00000123456" + "0001" + "20270115" + "12345678901234567";
    int soma = 0, peso = 2;
    for (auto it = sem.rbegin(); it != sem.rend(); ++it) {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return sem.substr(0, 3) + std::to_string((10 - soma % 10) % 10) + sem.substr(3);
}

TEST_F(Boleto, ABillsBarcodeGivesItsBlocksDueDateAndValueInBothForms) {
    // A Santander bills row, which opens on the bills page with a barcode.
    Linha(96, 33, "11", "Pagamento de Contas e Tributos com Código de Barras");
    const std::string conta = BarraArrecadacao();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_EQ(m.pgFormaLancSantander->ActivePage(), m.TabContasTributosComCodigoBarrasSantander);
        FormDriver d(m);
        EXPECT_TRUE(d.Type("edtCodBarraSantanderCtaTriComCodigoBarra", conta));
        // Leaving the barcode field decodes it: four 12-character blocks, a 48-character typed
        // line, due date 2027-01-15 from the free field, and 1234.56 as both the row value and the
        // slip value. The due date becomes read-only.
        EXPECT_TRUE(d.Leave());
        EXPECT_EQ(linhas.FieldByName("LINHA_DIGITAVEL_BLOCO1").AsString().size(), 12u);
        EXPECT_EQ(linhas.FieldByName("LINHA_DIGITAVEL_BOLETO").AsString().size(), 48u);
        EXPECT_EQ(linhas.FieldByName("DATA_VENCIMENTO_BOLETO").AsDateTime(), EncodeDate(2027, 1, 15));
        EXPECT_DOUBLE_EQ(linhas.FieldByName("VALOR").AsFloat(), 1234.56);
        EXPECT_DOUBLE_EQ(linhas.FieldByName("VALOR_DOCUMENTO").AsFloat(), 1234.56);
        EXPECT_TRUE(m.edtDataVencimentoSantanderCtaTriComCodigoBarra->ReadOnly());
        Foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade_33_TabContasTributosComCodigoBarrasSantander_barra");
        // The typed line: blocks editable, the barcode not; block 2 first is
        // refused, four good blocks rebuild the barcode.
        const std::string bloco2 = linhas.FieldByName("LINHA_DIGITAVEL_BLOCO2").AsString();
        // Switching to the typed line makes the blocks editable and the barcode read-only.
        EXPECT_TRUE(d.Choose("rgTipoLayoutSantanderCtaTriComCodigoBarra", 1));
        EXPECT_FALSE(m.edtLinDig1SantanderCtaTriComCodigoBarra->ReadOnly());
        EXPECT_TRUE(m.edtCodBarraSantanderCtaTriComCodigoBarra->ReadOnly());
        Foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade_33_TabContasTributosComCodigoBarrasSantander_linha");
        // The clear button empties the typed line. Block 2 typed first is refused by the box about
        // block 1, and the focus stays in block 2.
        d.Click("SpeedButton28");
        EXPECT_TRUE(linhas.FieldByName("LINHA_DIGITAVEL_BOLETO").IsNull());
        EXPECT_TRUE(d.TypeAndStay("edtLinDig2SantanderCtaTriComCodigoBarra", bloco2));
        d.Leave();
        EXPECT_EQ(m.ActiveControl(), m.edtLinDig2SantanderCtaTriComCodigoBarra);
        d.Click("SpeedButton28");
        return mrCancel;
    });
    // The block-order box, answered OK, then the changed-data question, answered No.
    dialogs.Message("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor "
                    "verifique.",
                    mrOk);
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
}

// ---- banks, barcode types and the supplier update -------------------------------------

// Leaving a supplier-bank field: each kind of exit, the name in the row.
TEST_F(Modalidade, EachKindOfSupplierBankExit) {
    // One case per kind of payee-bank exit: Banco do Brasil's, which also empties the clearing
    // code; Itaú's, which clears the name of an unknown bank silently; Bradesco CNAB 240's, which
    // shows a box; and PagFor's, which fills the name silently.
    const struct {
        const char* nome;
        int banco;
        const char* leiaute;
        const char* codigo;
        const char* campo;
        const char* digitado;
        const char* nomeBanco; // BANCO_CREDITO after; "<null>" cleared
        const char* mensagem;  // "" none
    } casos[] = {
        {"bb_compensacao", 1, "", "01", "edtBancoFavBB", "1", "BANCO DO BRASIL", ""},
        {"itau_desconhecido_limpa", 341, "", "01", "edtBancoFavItau", "999", "<null>", ""},
        {"bradesco_240_nao_encontrado", 237, "CNAB 240", "01", "edtBancoFavBradesco", "999", "<null>",
         "Banco não encontrado. Verifique!"},
        {"pagfor_quieta", 237, "CNAB 500", "01", "edtBancoFavPagFor", "341", "ITAÚ UNIBANCO", ""},
    };
    int id = 110;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every row starts with clearing code 700, so the Banco do Brasil case can see it emptied.
        Linha(id, c.banco, c.codigo, "x",
              std::string("LEIAUTE_PAGFOR = '") + c.leiaute + "', CODIGO_COMPENSACAO = '700'");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            EXPECT_TRUE(d.Type(c.campo, c.digitado));
            d.Leave();
            // BANCO_CREDITO is the joined bank name. Null is compared as "<null>", so a cleared
            // name is checked too.
            EXPECT_EQ(linhas.FieldByName("BANCO_CREDITO").IsNull()
                          ? "<null>"
                          : linhas.FieldByName("BANCO_CREDITO").AsString(),
                      c.nomeBanco);
            if (std::string(c.nome) == "bb_compensacao") {
                EXPECT_TRUE(linhas.FieldByName("CODIGO_COMPENSACAO").IsNull());
            }
            return mrCancel;
        });
        // The box is queued only for the case that raises one, and Done fails if it is not shown.
        if (*c.mensagem) dialogs.Message(c.mensagem, mrOk);
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        ++id;
    }
}

// The DDA panel shows only for a slip of another bank.
TEST_F(Modalidade, TheDdaPanelFollowsTheSlipsBank) {
    // A CNAB 500 DDA row opens on the DDA page.
    Linha(120, 237, "30", "Rastreamento de Titulo (DDA)", "LEIAUTE_PAGFOR = 'CNAB 500'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        EXPECT_EQ(m.PageControl2->ActivePage(), m.TabDDA);
        // Bank 341 differs from the paying bank 237 and shows the panel. Bank 237 hides it again.
        EXPECT_TRUE(d.Type("edtBancoDDA", "341"));
        d.Leave();
        EXPECT_TRUE(m.pnlDDA->isVisibleTo(&m));
        EXPECT_TRUE(d.Type("edtBancoDDA", "237"));
        d.Leave();
        EXPECT_FALSE(m.pnlDDA->isVisibleTo(&m));
        return mrCancel;
    });
    Tela().AlteraRegistro(linhas);
}

// The Itaú tab's button looks the bank up into Itaú's own field, of the
// twenty-odd edits of the column.
TEST_F(Modalidade, ALookupOnTheItauTabFocusesItausOwnField) {
    // The global lookups must be created for the lookup button to open its search, and they are
    // freed at the end.
    shell::CriaPesquisasGlobais();
    Linha(121, 341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        // The button opens the bank search. The search handler picks Itaú, which fills the row's
        // bank and name and focuses Itaú's own field, not another edit bound to the same column.
        d.Click("btnBancoFavItau");
        EXPECT_EQ(linhas.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString(), "341");
        EXPECT_EQ(linhas.FieldByName("BANCO_CREDITO").AsString(), "ITAÚ UNIBANCO");
        EXPECT_EQ(d.ActiveName(), "edtBancoFavItau");
        return mrCancel;
    });
    dialogs.Modal<shell::TF_PesquisaGlobal>([](shell::TF_PesquisaGlobal& p) {
        FormDriver dp(p);
        dp.Type("Word_Search", "ITAÚ");
        dp.Click("B_Pesquisa");
        dp.Click("B_OK");
        return mrNone;
    });
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
    shell::LiberaPesquisasGlobais();
}

// The slip page's bank: its default barcode type unless the clerk chose one
// for the same bank; no bank, no type: the warning.
TEST_F(Modalidade, TheSlipsBankGivesItsDefaultBarcodeType) {
    // Bank 341 has a default type 601 and another type 602. Bank 237 has a default type 603.
    Exec("INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
         "VALUES "
         "(601, 341, 'Itaú padrão', 1), (602, 341, 'Itaú outro', 0), (603, 237, 'Bradesco padrão', 1)");
    // The row stores type 602 with payee bank 341.
    Linha(122, 341, "31", "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS",
          "CODIGO_BANCO_FORNECEDOR = 341, ID_TIPO_CODBAR = 602");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        EXPECT_EQ(m.NovoCodBanco, 341);
        EXPECT_EQ(linhas.FieldByName("ID_TIPO_CODBAR").AsString(), "602") << "as stored";
        // Leaving the slip's bank field with the same bank keeps the chosen 602 and shows its
        // description.
        EXPECT_TRUE(d.Focus("dbtCodBancoFornItau"));
        d.Leave();
        EXPECT_EQ(linhas.FieldByName("ID_TIPO_CODBAR").AsString(), "602") << "the same bank keeps the type";
        EXPECT_EQ(m.lblTipoCodBarItau->text().toStdString(), "Itaú outro");
        // Changing the bank to 237 replaces the type with 237's default 603 and the bank's name.
        EXPECT_TRUE(d.Type("dbtCodBancoFornItau", "237"));
        d.Leave();
        EXPECT_EQ(linhas.FieldByName("ID_TIPO_CODBAR").AsString(), "603");
        EXPECT_EQ(m.lblBancoFornItau->text().toStdString(), "BRADESCO");
        // With no bank and no type, leaving the field shows the warning, keeps the type Null and
        // keeps the focus in the field.
        linhas.FieldByName("ID_TIPO_CODBAR").Clear();
        EXPECT_TRUE(d.Type("dbtCodBancoFornItau", ""));
        d.Leave();
        EXPECT_TRUE(linhas.FieldByName("ID_TIPO_CODBAR").IsNull());
        EXPECT_EQ(d.ActiveName(), "dbtCodBancoFornItau");
        // A bank is set back before the close, as the changed-data question follows.
        linhas.FieldByName("CODIGO_BANCO_FORNECEDOR").SetValue(Variant(237));
        return mrCancel;
    });
    dialogs.Message("Informe o banco do fornecedor/pagamento para continuar!", mrOk);
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
}

// A new row's paying bank: the supplier's bank proposed, the bank's name and
// tab; a bank without payment files is refused and hides every tab.
TEST_F(Modalidade, ThePayingBankProposesTheSuppliersBankOrIsRefused) {
    // Bank 999 is inserted after SetUp, so it does not pay by file.
    Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'SEM REMESSA')");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        // Clears the payee bank so the paying bank's exit must propose the supplier's bank 237.
        linhas.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
        EXPECT_TRUE(d.Type("DBEdit2", "1"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_EQ(linhas.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString(), "237");
        EXPECT_EQ(linhas.FieldByName("BANCO_MODALIDADE").AsString(), "BANCO DO BRASIL");
        EXPECT_TRUE(m.TabBrasil->TabVisible());
        // Bank 999 is refused with its box, hides the Banco do Brasil tab and keeps the focus in
        // the field. A good bank given afterwards is accepted.
        EXPECT_TRUE(d.Type("DBEdit2", "999"));
        d.Leave();
        EXPECT_FALSE(m.TabBrasil->TabVisible());
        EXPECT_EQ(d.ActiveName(), "DBEdit2");
        // A refused bank is checked again until a good one is given.
        EXPECT_TRUE(d.Type("DBEdit2", "1"));
        d.Leave();
        EXPECT_TRUE(m.TabBrasil->TabVisible());
        return mrCancel;
    });
    dialogs.Message("Banco não Localizado! Por favor, verifique!", mrOk);
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().NovoRegistro(linhas);
}

// A paying bank pasted, not typed, is confirmed as it is left: its tab
// and its layout, which the payables' checks read.
TEST_F(Modalidade, APastedPayingBankBringsItsTabAndLayout) {
    // Bank 341's layout becomes CNAB 500, so the screen must read it when the bank changes.
    Exec("UPDATE ZANTO_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 341");
    Linha(126, 1, "01", "Crédito em Conta Corrente");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        EXPECT_TRUE(m.TabBrasil->TabVisible());
        EXPECT_TRUE(d.Focus("DBEdit2"));
        // Pasting replaces the paying bank with 341 without any key presses. Leaving the field
        // must then switch the tab and take 341's layout.
        QGuiApplication::clipboard()->setText("341");
        auto* le = dynamic_cast<QLineEdit*>(m.DBEdit2);
        EXPECT_TRUE(le);
        if (!le) return mrCancel;
        le->selectAll();
        le->paste();
        EXPECT_TRUE(d.Leave());
        EXPECT_EQ(linhas.FieldByName("CODIGO_BANCO_MODALIDADE").AsString(), "341");
        EXPECT_TRUE(m.TabItau->TabVisible());
        EXPECT_FALSE(m.TabBrasil->TabVisible());
        EXPECT_EQ(m.leiaute_pagfor, "CNAB 500");
        // The screen is ended here, so the handler's mrNone keeps that result.
        m.AbortModal(mrCancel);
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
}

TEST_F(Modalidade, TheRegistryButtonsShowTheBankList) {
    // A Safra row. Each of the two registry buttons must open the bank list, which is cancelled.
    Linha(123, 422, "TED", "TED");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        dialogs.Modal<bankslip_issue::TF_Banco>([](bankslip_issue::TF_Banco&) { return mrCancel; });
        FormDriver(m).Click("B_CadBanco");
        dialogs.Modal<bankslip_issue::TF_Banco>([](bankslip_issue::TF_Banco&) { return mrCancel; });
        FormDriver(m).Click("btnCadastraBancoSafra");
        return mrCancel;
    });
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
}

// "&Atualizar Fornecedor": a PIX row's key only, without a box; another the
// account, with "Dados atualizados!". Inside an open transaction it joins it.
TEST_F(Modalidade, TheSupplierUpdateWritesTheKeyOrTheAccount) {
    // Row 124 is an Itaú PIX row with a lower-case random key. Row 125 is an Itaú credit with its
    // own account.
    Linha(124, 341, "45", "PIX TRANSFERÊNCIA",
          "TIPO_CHAVE = '04', CHAVE_PIX = '123e4567-e89b-12d3-a456-426614174abc'");
    Linha(
        125, 341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ",
        "CODIGO_BANCO_FORNECEDOR = 341, CODIGO_AGENCIA_FORNECEDOR = '0500', DIGITO_AGENCIA_FORNECEDOR = '7', "
        "CONTA_CORRENTE_FORNECEDOR = '99887', DIGITO_CONTA_FORNECEDOR = '3'");
    // Opens the screen on a row and clicks the supplier update. The confirmation is answered Yes,
    // then the success box appears if one is given. When the key's check changed the row, the
    // close asks the changed-data question.
    auto atualiza = [&](int id, const char* sucesso, bool mudou) {
        linhas.Locate("ID_TITULO_PAGAR_MODALIDADE", {Variant(id)});
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver(m).Click("B_AtualizaCadForn");
            return mrCancel;
        });
        dialogs.Message("Confirma a atualização dos dados referente", mrYes);
        if (*sucesso) dialogs.Message(sucesso, mrOk);
        // The key's check upper-cases it in the row too.
        if (mudou) dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done()) << id;
    };
    // A PIX row writes only its key, upper-cased, with no success box. The supplier keeps its
    // account.
    atualiza(124, "", true);
    EXPECT_EQ(Fornecedor21("TIPO_CHAVE"), "04");
    EXPECT_EQ(Fornecedor21("CHAVE_PIX"), "123E4567-E89B-12D3-A456-426614174ABC");
    EXPECT_EQ(Fornecedor21("CONTA_CORRENTE_FORNECEDOR"), "765432");

    // Inside an open transaction, the account update joins it, and the rollback undoes it.
    db->StartTransaction();
    atualiza(125, "Dados atualizados!", false);
    EXPECT_TRUE(db->InTransaction()) << "the opener's transaction stays open";
    EXPECT_EQ(Fornecedor21("CODIGO_BANCO"), "341");
    EXPECT_EQ(Fornecedor21("CONTA_CORRENTE_FORNECEDOR"), "99887");
    EXPECT_EQ(Fornecedor21("DIGITO_CONTA_CORRENTE"), "3");
    db->Rollback();
    EXPECT_EQ(Fornecedor21("CONTA_CORRENTE_FORNECEDOR"), "765432");

    // A refused key leaves the supplier as it was.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR_MODALIDADE SET TIPO_CHAVE = '02', CHAVE_PIX = 'sem-arroba' WHERE "
         "ID_TITULO_PAGAR_MODALIDADE = 124");
    linhas.Close();
    linhas.Open();
    linhas.Locate("ID_TITULO_PAGAR_MODALIDADE", {Variant(124)});
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver(m).Click("B_AtualizaCadForn");
        return mrCancel;
    });
    dialogs.Message("Confirma a atualização dos dados referente", mrYes);
    dialogs.Message("Tipo Chave E-mail", mrOk);
    dialogs.Message("Não foi possível atualizar os dados no cad. do forncedor!", mrOk);
    Tela().AlteraRegistro(linhas);
    EXPECT_EQ(Fornecedor21("CHAVE_PIX"), "123E4567-E89B-12D3-A456-426614174ABC");

    // The title's supplier is gone: no row takes the data, and the box says so.
    Exec("UPDATE ZANTO_MAT.FORNECEDOR SET CODIGO_FORNECEDOR = 921 WHERE CODIGO_FORNECEDOR = 21");
    atualiza(125, "Não foi possível atualizar os dados no cad. do forncedor!", false);
    EXPECT_EQ(One("SELECT CONTA_CORRENTE_FORNECEDOR FROM ZANTO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 921"),
              "765432");
}

// A row that holds no key (a QR-code row, whose key the show empties, or a
// key transfer left without one) and no account writes nothing to the
// register: the supplier keeps its key, and the box says why.
TEST_F(Modalidade, ARowWithoutAKeyNeverErasesTheSuppliersKey) {
    // Rows with neither a key nor an account: three QR-code rows, whose key the show empties, and
    // an Itaú key transfer with no key. Each shows the information box, and the supplier keeps its
    // e-mail key and account.
    const struct {
        int banco;
        const char* codigo;
        const char* outras;
    } casos[] = {
        {341, "47", "TIPO_CHAVE = '02', CHAVE_PIX = 'OUTRA@X.COM.BR', PIX_QRCODE = 'QR'"},
        {237, "47", "LEIAUTE_PAGFOR = 'CNAB 240', PIX_QRCODE = 'QR'"},
        {637, "47", "PIX_QRCODE = 'QR'"},
        {341, "45", "TIPO_CHAVE = '02'"},
    };
    int id = 126;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo);
        Linha(id, c.banco, c.codigo, "PIX", c.outras);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver(m).Click("B_AtualizaCadForn");
            return mrCancel;
        });
        dialogs.Message(MsgDlgType::Information, "A linha não tem chave PIX nem conta-corrente", mrOk);
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Fornecedor21("TIPO_CHAVE"), "02");
        EXPECT_EQ(Fornecedor21("CHAVE_PIX"), "PIX@DELTA.COM.BR");
        EXPECT_EQ(Fornecedor21("CONTA_CORRENTE_FORNECEDOR"), "765432");
        ++id;
    }
}

// ---- payment codes, GPS codes, branches, payee defaults ----------------------------------

TEST_F(Modalidade, PaymentCodesAreLookedUpWithOrWithoutAMessage) {
    // Code 2100 is parameter 7. Each row starts on parameter 5, inserted once when missing, so a
    // "0" case can show that the old parameter is kept.
    Exec("INSERT INTO ZANTO_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
         "VALUES "
         "(7, '2100', 'Empresas em Geral CNPJ')");
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        const char* campo;
        const char* digitado;
        const char* id;        // ID_PARAMETRO_PAGAMENTO_INSS after
        const char* descricao; // DESCRICAO_PARAMETRO_PAG_INSS after
        bool mensagem;
    } casos[] = {
        {"itau_conhecido", 341, "16", "edt204", "2100", "7", "Empresas em Geral CNPJ", false},
        {"itau_desconhecido", 341, "16", "edt204", "9999", "<null>", "<null>", true},
        {"itau_zero", 341, "16", "edt204", "0", "5", "antiga", false},
        {"hsbc_desconhecido_silencioso", 399, "34", "edt36", "9999", "<null>", "<null>", false},
        {"hsbc_conhecido", 399, "34", "edt36", "2100", "7", "Empresas em Geral CNPJ", false},
    };
    int id = 130;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(
            "INSERT INTO ZANTO_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
            "SELECT 5, '1', 'antiga' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_RH.PARAMETRO_PAGAMENTO_INSS WHERE "
            "ID_PARAMETRO_PAGAMENTO_INSS = 5)");
        // Every case's row starts on parameter 5. The exit then finds 2100, clears the parameter
        // for an unknown code, or keeps parameter 5 for "0". An unknown code gets a box on Itaú
        // but not on HSBC.
        Linha(id, c.banco, c.codigo, "x", "ID_PARAMETRO_PAGAMENTO_INSS = 5");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            EXPECT_TRUE(d.Type(c.campo, c.digitado));
            d.Leave();
            auto valor = [&](const char* col) {
                const TField& f = linhas.FieldByName(col);
                return f.IsNull() ? std::string("<null>") : f.AsString();
            };
            EXPECT_EQ(valor("ID_PARAMETRO_PAGAMENTO_INSS"), c.id);
            EXPECT_EQ(valor("DESCRICAO_PARAMETRO_PAG_INSS"), c.descricao);
            return mrCancel;
        });
        if (c.mensagem) dialogs.Message("Código de Pagamento não localizado!", mrOk);
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        ++id;
    }
}

// The payment-code button: the code chosen, then the field's exit.
TEST_F(Modalidade, ThePaymentCodeLookupWritesTheCodeAndRunsTheExit) {
    // The Itaú DARF row's payment-code button opens the search. Choosing 2100 writes its code,
    // parameter ID and description, and then runs the field's exit.
    shell::CriaPesquisasGlobais();
    Exec("INSERT INTO ZANTO_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
         "VALUES "
         "(7, '2100', 'Empresas em Geral CNPJ'), (8, '2631', 'Contribuição retida sobre a NF')");
    Linha(139, 341, "16", "DARF NORMAL");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver(m).Click("btnCodigoPagamentoItau");
        EXPECT_EQ(linhas.FieldByName("CODIGO_PARAMETRO_PAG_INSS").AsString(), "2100");
        EXPECT_EQ(linhas.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").AsString(), "7");
        EXPECT_EQ(linhas.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS").AsString(), "Empresas em Geral CNPJ");
        return mrCancel;
    });
    dialogs.Modal<shell::TF_PesquisaGlobal>([&](shell::TF_PesquisaGlobal& p) {
        FormDriver dp(p);
        dp.Type("Word_Search", "EMPRESAS");
        dp.Click("B_Pesquisa");
        Foto(p, "TF_PesquisaGlobal_CodigoPagamento");
        dp.Click("B_OK");
        return mrNone;
    });
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
    shell::LiberaPesquisasGlobais();
}

// The GPS list, ordered by document type: one button takes the code, the
// other the document type of the same row.
TEST_F(Modalidade, TheGpsListGivesTheCodeOrTheDocumentType) {
    // The two Unibanco GPS buttons open the same list.
    shell::CriaPesquisasGlobais();
    Linha(140, 409, "07", "Tributo - GPS (Guia da Previdência Social)", "TIPO_DOCUMENTO = 'X'");
    bool foto = false;
    auto escolhe2100 = [&](shell::TF_PesquisaGlobal& p) {
        if (!foto) Foto(p, "TF_PesquisaGlobal_CodigosGPS");
        foto = true;
        // The list has 76 rows, ordered by document type from "1" to "9". The row with code 2100
        // is chosen both times.
        EXPECT_EQ(p.Query.RecordCount(), 76);
        p.Query.First();
        EXPECT_EQ(p.Query.Fields(2).AsString(), "1");
        p.Query.Last();
        EXPECT_EQ(p.Query.Fields(2).AsString(), "9");
        EXPECT_TRUE(p.Query.Locate("Código", {Variant(2100)}));
        EXPECT_EQ(p.Query.Fields(1).AsString(), "Empresas em Geral CNPJ");
        FormDriver(p).Click("B_OK");
        return mrNone;
    };
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        // The code button writes only the code and leaves the stored "X" document type. The
        // document-type button then writes that row's type "3".
        d.Click("psqCodPagGPSUnb");
        EXPECT_EQ(linhas.FieldByName("CODIGO_RECEITA_TRIBUTO").AsString(), "2100");
        EXPECT_EQ(linhas.FieldByName("TIPO_DOCUMENTO").AsString(), "X");
        d.Click("psqTipoDocUnb");
        EXPECT_EQ(linhas.FieldByName("TIPO_DOCUMENTO").AsString(), "3");
        Foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade_409_TabTributoUnb_gps");
        return mrCancel;
    });
    dialogs.Modal<shell::TF_PesquisaGlobal>(escolhe2100);
    dialogs.Modal<shell::TF_PesquisaGlobal>(escolhe2100);
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
    shell::LiberaPesquisasGlobais();
}

TEST_F(Modalidade, TheCitibankBranchShowsItsName) {
    // Branch codes typed into the Citibank field. Known codes show their names, while an unknown
    // code and an empty field show nothing.
    Linha(141, 745, "073", "Cheque administrativo");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        const struct {
            const char* codigo;
            const char* filial;
        } casos[] = {{"010", "CURITUBA"}, {"002", ""}, {"", ""}, {"016", "RIBEIRÃO PRETO"}};
        for (const auto& c : casos) {
            EXPECT_TRUE(d.Type("dbeFilialCitiBank", c.codigo));
            d.Leave();
            EXPECT_EQ(m.lblFilialCitiBank->text().toStdString(), c.filial) << c.codigo;
        }
        return mrCancel;
    });
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
}

// A payee named on the Safra tab is a person; a cleared name leaves it.
TEST_F(Modalidade, ANamedPayeeIsAPerson) {
    // Finds the Safra tab's edit bound to the payee's name, since the same column has edits on
    // other tabs.
    Linha(142, 422, "TED", "TED", "TIPO_PESSOA_FAVORECIDO = 'J'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        TDBEdit* nome = nullptr;
        for (QWidget* w : m.tabSafra->findChildren<QWidget*>())
            if (auto* e = dynamic_cast<TDBEdit*>(w); e && e->DataField() == "RAZAO_SOCIAL_FAVORECIDO")
                nome = e;
        EXPECT_TRUE(nome);
        if (!nome) return mrCancel;
        // An empty name leaves the stored "J". A name makes the payee a person, "F".
        EXPECT_TRUE(d.Type(nome->Name(), ""));
        d.Leave();
        EXPECT_EQ(linhas.FieldByName("TIPO_PESSOA_FAVORECIDO").AsString(), "J");
        EXPECT_TRUE(d.Type(nome->Name(), "JOSE DA SILVA"));
        d.Leave();
        EXPECT_EQ(linhas.FieldByName("TIPO_PESSOA_FAVORECIDO").AsString(), "F");
        return mrCancel;
    });
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
}

// ---- pictures ------------------------------------------------------------------

TEST_F(Modalidade, EachBankTabOnARepresentativePage) {
    // One representative row per tab. Each must open its tab in the outer page control and the
    // named page in the tab's own control. One description ends in a tab character, the form in
    // which it is matched.
    const struct {
        int banco;
        const char* leiaute;
        const char* codigo;
        const char* descricao;
        const char* pagina;
    } casos[] = {
        {237, "CNAB 500", "03", "DOC - Documento Ordem de Crédito", "TabSheet_doc"},
        {399, "", "01", "Crédito Conta Corrente", "TabSheet1"},
        {1, "", "16", "Tributo - DARF Normal", "TabTributoBB"},
        {356, "", "30", "Liquidação de Títulos do Próprio Banco", "TabDupBancariaReal"},
        {409, "", "07", "Tributo - GPS (Guia da Previdência Social)", "TabTributoUnb"},
        {745, "", "073", "Cheque administrativo", "TabCreditoCCCtb"},
        {341, "", "45", "PIX TRANSFERÊNCIA", "tbPIX"},
        {341, "", "22", "GARE - SP ICMS", "TabTributoItau"},
        {33, "", "03", "Transferências para outros bancos (DOC, TED CIP e TED STR)", "TabCreditoCCSantander"},
        {237, "CNAB 240", "11", "Pagamento de Contas e Tributos com Código de Barras\t",
         "TabContasTributosComCodigoBarras"},
        {756, "", "17", "Tributo - GPS (Guia da Previdência Social)", "TbSTributoSicoob"},
        {637, "", "45", "Pix Transferência", "tabSofisaPIX"},
        {422, "", "TED", "TED", "tabSafraContaCorrente"},
    };
    int id = 60;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo);
        Linha(id, c.banco, c.codigo, c.descricao, std::string("LEIAUTE_PAGFOR = '") + c.leiaute + "'");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            // The tab table gives the tab's name and its inner page control for the bank and
            // layout.
            const regras::Aba* aba = regras::AbaDoBanco(c.banco, c.leiaute);
            auto* pc = m.findChild<TPageControl*>(aba->paginas);
            EXPECT_EQ(pc->ActivePage()->objectName().toStdString(), c.pagina);
            EXPECT_EQ(m.PageControl1->ActivePage()->objectName().toStdString(), aba->nome);
            Foto(m, std::string("TF_Titulo_Pagar_Detalhe_Modalidade_") + std::to_string(c.banco) + "_" +
                        c.pagina);
            return mrCancel;
        });
        Tela().AlteraRegistro(linhas);
        ++id;
    }
}

// The PIX pages in the three languages; the stored list texts stay Portuguese.
TEST_F(Modalidade, ThePixPagesInEveryLanguage) {
    // The same PIX row shown in each language. The label and the first key type follow the
    // language, while the list's item 18 stays the stored Portuguese text.
    const struct {
        const char* nome;
        int idioma;
        const char* chave;
        const char* tipo;
    } casos[] = {{"Portuguese", LanguagePortuguese, "Chave Pix", "Telefone"},
                 {"Spanish", LanguageSpanish, "Clave Pix", "Teléfono"},
                 {"English", LanguageEnglish, "Pix Key", "Telephone"}};
    Linha(80, 237, "45", "Pix Transferência", "LEIAUTE_PAGFOR = 'CNAB 240', TIPO_CHAVE = '01'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SetLanguage(c.idioma);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            bool achou = false;
            for (TLabel* l : m.TabPix->findChildren<TLabel*>())
                achou = achou || l->text().toStdString() == c.chave;
            EXPECT_TRUE(achou) << c.chave;
            EXPECT_EQ(m.cxDBRG_tipo_chave_pix->Items()[0], c.tipo);
            EXPECT_EQ(m.DBCBFormaLancamentoBradesco->Items()[18], "Pix Transferência");
            if (c.idioma != LanguagePortuguese)
                Foto(m, std::string("TF_Titulo_Pagar_Detalhe_Modalidade_237_TabPix_") + c.nome);
            return mrCancel;
        });
        // Relocates row 80 before each show, because AlteraRegistro works on the current row.
        linhas.Locate("ID_TITULO_PAGAR_MODALIDADE", {Variant(80)});
        Tela().AlteraRegistro(linhas);
    }
    // Portuguese is restored for the tests that follow.
    SetLanguage(LanguagePortuguese);
}

// ---- the serial barcode reader -------------------------------------------------------

// The master side of a pseudo-terminal; its slave is the reader's port.
struct PtyModalidade {
    // Opens a pseudo-terminal's master side. After grantpt and unlockpt succeed, ptsname gives the
    // slave path the reader's row points at. An empty `escravo` means no pseudo-terminal was
    // available, and the tests skip.
    int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    std::string escravo;
    PtyModalidade() {
        if (mestre >= 0 && ::grantpt(mestre) == 0 && ::unlockpt(mestre) == 0 && ::ptsname(mestre))
            escravo = ::ptsname(mestre);
    }
    // Closing the master hangs up the slave, which is how the hang-up test ends a reading halfway.
    ~PtyModalidade() {
        if (mestre >= 0) ::close(mestre);
    }
    PtyModalidade(const PtyModalidade&) = delete;
    PtyModalidade& operator=(const PtyModalidade&) = delete;
    // Bytes written here arrive on the slave, that is, at the reader's port. The whole string must
    // be written in one call.
    void Escreve(const std::string& s) const {
        EXPECT_EQ(::write(mestre, s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
};

// Runs the event loop until `pronto`, for at most two seconds.
template <class F> bool EsperaLeituraModalidade(F&& pronto) {
    // Polls in 20 ms slices for up to 2000 ms and returns the condition's final value, so a
    // condition met in the last slice still counts.
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pronto();
}

// The box shown when the reader's port cannot be opened. Its parts are separated by "\r".
const char* const kLeitorModalidadeFalhou =
    "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as "
    "suas configurações no cadastro de parâmetros ou no botão \"Leitor\" "
    "desta Tela!";

// Workstation CAIXA01 of the session's company, its reader row as the case
// writes it.
class LeitorModalidade : public Boleto {
public:
    // The workstation comes from the ClientName variable, set here and removed in TearDown so it
    // cannot reach other tests.
    void SetUp() override {
        Boleto::SetUp();
        ::setenv("ClientName", "caixa01", 1);
    }
    void TearDown() override {
        ::unsetenv("ClientName");
        Boleto::TearDown();
    }
    // Replaces every reader row with one for this company and workstation CAIXA01: reader type
    // "L", the given port, speed and stop bits (spliced as numbers), 8 data bits, and parity and
    // flow control (spliced as text).
    void Leitor(const std::string& porta, const std::string& velocidade = "9600",
                const std::string& parada = "1", const std::string& paridade = "Nenhum",
                const std::string& fluxo = "Nenhum") {
        Exec("DELETE FROM ZANTO_PCP.PARAMETRO_BALANCA");
        Exec("INSERT INTO ZANTO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
             "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
             "CONTROLE_FLUXO_LEITOR) VALUES (" +
             shell::EmpresaAtual().toString() + ", 'CAIXA01', 'L', '" + porta + "', " + velocidade + ", 8, " +
             parada + ", '" + paridade + "', '" + fluxo + "')");
    }
    // The captions of the reader's lights, and of the two pages without one.
    static std::vector<std::string> Legendas(TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        // The caption of each entry in the reader-light table, in table order.
        std::vector<std::string> out;
        for (const boleto::LuzLeitor& l : boleto::LuzesDoLeitor())
            out.push_back(m.findChild<TLabel*>(l.rotulo)->text().toStdString());
        return out;
    }
    static std::vector<std::string> LegendasTodas(const std::string& comLuz, const std::string& primeira) {
        // The captions expected when every light shows `comLuz`. Entries without a light show
        // "Leitor CodBar". `primeira` is used only when the table's first entry has a light.
        std::vector<std::string> out;
        for (const boleto::LuzLeitor& l : boleto::LuzesDoLeitor())
            out.push_back(!l.led ? "Leitor CodBar" : out.empty() ? primeira : comLuz);
        return out;
    }
};

// Each light sits with its caption under the entry of its own page.
TEST_F(LeitorModalidade, EachLightLiesWithItsCaptionUnderItsPagesEntry) {
    auto& m = Tela();
    // Walks up the parents to the nearest tab sheet, or nullptr when there is none.
    const auto pagina = [](QWidget* w) {
        for (; w; w = w->parentWidget())
            if (auto* t = dynamic_cast<TTabSheet*>(w)) return t;
        return static_cast<TTabSheet*>(nullptr);
    };
    std::set<std::string> entradas;
    // Each caption, and each light where there is one, must be on the same tab as its entry. No
    // light is lit before a port opens.
    for (const boleto::LuzLeitor& l : boleto::LuzesDoLeitor()) {
        SCOPED_TRACE(l.rotulo);
        auto* rotulo = m.findChild<TLabel*>(l.rotulo);
        auto* entrada = m.findChild<QWidget*>(l.entrada);
        ASSERT_TRUE(rotulo && entrada);
        EXPECT_EQ(pagina(rotulo), pagina(entrada));
        entradas.insert(l.entrada);
        if (!l.led) continue;
        TComLed* led = m.LedLeitor(l.led);
        ASSERT_TRUE(led);
        EXPECT_EQ(pagina(led), pagina(entrada));
        EXPECT_FALSE(led->Lit());
    }
    // Every entry a reading may go to has its light or caption.
    for (int banco : {1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756})
        for (const char* codigo : {"11", "30"})
            for (const char* leiaute : {"CNAB 240", ""})
                EXPECT_EQ(entradas.count(boleto::CampoDaLeitura(banco, leiaute, codigo)), 1u)
                    << banco << " " << codigo << " " << leiaute;
    EXPECT_EQ(Legendas(m), LegendasTodas("Leitor CodBar", "Leitor CodBar desativado"))
        << "the design captions until the port changes";
}

TEST_F(LeitorModalidade, WithoutARowThePortStaysClosedAndNothingIsSaid) {
    // The only reader row is for workstation CAIXA02, so this station has none. The port stays
    // closed with no box, and the captions keep their design text.
    Linha(150, 1, "31", "Pagamento de Títulos de outros Bancos");
    Exec("INSERT INTO ZANTO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR) VALUES (" +
         shell::EmpresaAtual().toString() + ", 'CAIXA02', '/dev/null')");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_FALSE(m.ComPortLeitor.Connected());
        EXPECT_FALSE(m.LedLeitor("ComLed3")->Lit());
        EXPECT_EQ(Legendas(m), LegendasTodas("Leitor CodBar", "Leitor CodBar desativado"));
        Foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade_1_TabDupBancariaBB_sem_leitor");
        return mrCancel;
    });
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
}

// A port that does not open: the box, and the screen works on without it.
TEST_F(LeitorModalidade, APortThatDoesNotOpenShowsTheBoxAndTheScreenWorksOn) {
    // Two ports that fail to open: a path that does not exist, and a pseudo-terminal asked for 1.5
    // stop bits.
    PtyModalidade pty;
    if (pty.escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    const struct {
        const char* nome;
        std::string porta;
        const char* parada;
    } casos[] = {
        {"no such device", "zanto-sem-porta-serial", "1"},
        {"one and a half stop bits", pty.escravo, "1.5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Leitor(c.porta, "9600", c.parada);
        Linha(151, 1, "31", "Pagamento de Títulos de outros Bancos", "ID_TIPO_CODBAR = 501");
        ScriptedResponder dialogs;
        // The box is queued before the screen's handler, since it comes while the screen is being
        // shown.
        dialogs.Message(MsgDlgType::Error, kLeitorModalidadeFalhou);
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            EXPECT_FALSE(m.ComPortLeitor.Connected());
            EXPECT_FALSE(m.LedLeitor("ComLed3")->Lit());
            FormDriver d(m);
            EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", barra));
            EXPECT_TRUE(d.Key(VK_RETURN));
            EXPECT_EQ(linhas.FieldByName("CARTEIRA").AsString(), "09") << "typed slips still split";
            return mrCancel;
        });
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        // Removes row 151 so the next case's Linha can insert it again.
        Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 151");
    }
}

// The row's settings as the port takes them at each set-up, on a fresh
// screen (9600 baud, 8 bits, hardware handshake).
TEST_F(LeitorModalidade, TheRowsSettingsReachThePort) {
    // ConfiguraLeitorCodBar is called directly after each new reader row, and the port's settings
    // are checked. Stop bits "0" give two, and parity "par" gives space.
    PtyModalidade pty;
    if (pty.escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    using io::TComConfig;
    const struct {
        const char* nome;
        const char* velocidade;
        const char* parada;
        const char* paridade;
        const char* fluxo;
        bool (*confere)(const TComConfig&);
    } casos[] = {
        // First: the speed is still the screen's own.
        {"115200 keeps 9600", "115200", "1", "Nenhum", "Controle",
         [](const TComConfig& c) {
             return c.BaudRate == 9600 && c.StopBits == io::TStopBits::sbOneStopBit &&
                    c.FlowControl == io::TFlowControl::fcHardware;
         }},
        {"19200 taken", "19200", "1", "Nenhum", "Nenhum",
         [](const TComConfig& c) {
             return c.BaudRate == 19200 && c.FlowControl == io::TFlowControl::fcNone;
         }},
        {"2 stop bits", "9600", "2", "Nenhum", "Nenhum",
         [](const TComConfig& c) { return c.StopBits == io::TStopBits::sbTwoStopBits; }},
        {"0 stop bits are two", "9600", "0", "Nenhum", "Nenhum",
         [](const TComConfig& c) { return c.StopBits == io::TStopBits::sbTwoStopBits; }},
        // (A pseudo-terminal keeps no even or odd parity: those are the
        // mapping's own table.)
        {"Software flow", "9600", "1", "Nenhum", "Software",
         [](const TComConfig& c) {
             return c.Parity == io::TParityBits::prNone && c.FlowControl == io::TFlowControl::fcSoftware;
         }},
        {"par is space", "9600", "1", "par", "Nenhum",
         [](const TComConfig& c) { return c.Parity == io::TParityBits::prSpace; }},
    };
    auto& m = Tela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Leitor(pty.escravo, c.velocidade, c.parada, c.paridade, c.fluxo);
        // Each call reads the row again and reopens the port with its settings.
        m.ConfiguraLeitorCodBar();
        EXPECT_TRUE(m.ComPortLeitor.Connected());
        EXPECT_EQ(m.ComPortLeitor.Config.Port, pty.escravo);
        EXPECT_TRUE(c.confere(m.ComPortLeitor.Config));
    }
    // A language change keeps the state the captions show.
    SetLanguage(LanguageEnglish);
    // After a language change the caption keeps the port's state ("on") in the new language, then
    // in Portuguese again.
    EXPECT_EQ(m.lblCodBarraItau->text().toStdString(), "Barcode reader on");
    SetLanguage(LanguagePortuguese);
    EXPECT_EQ(m.lblCodBarraItau->text().toStdString(), "Leitor CodBar ativado");
    // The row gone: the next set-up closes the port and leaves it so.
    Exec("DELETE FROM ZANTO_PCP.PARAMETRO_BALANCA");
    // With no row, the next set-up closes the port, and the caption says the reader is off.
    m.ConfiguraLeitorCodBar();
    EXPECT_FALSE(m.ComPortLeitor.Connected());
    EXPECT_EQ(m.lblCodBarraItau->text().toStdString(), "Leitor CodBar desativado");
}

// Lines from the reader reach the paying bank's entry, trimmed, and are
// checked and split there as Enter would; the lights and their captions follow
// the port; the settings dialog reopens it; the screen's close closes it.
TEST_F(LeitorModalidade, ReadingsReachThePayingBanksEntryAndAreSplitThere) {
    PtyModalidade pty;
    if (pty.escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    // The reader row points at the pseudo-terminal, so the port opens with the screen.
    Leitor(pty.escravo);
    Linha(152, 1, "31", "Pagamento de Títulos de outros Bancos", "ID_TIPO_CODBAR = 501");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_TRUE(m.ComPortLeitor.Connected());
        EXPECT_TRUE(m.LedLeitor("ComLed3")->Lit());
        EXPECT_TRUE(m.LedLeitor("ComLedCtoSicoob")->Lit());
        EXPECT_EQ(Legendas(m), LegendasTodas("Leitor CodBar ativado", "Leitor CodBar ativado"));
        // A reading in two writes, blanks around it.
        pty.Escreve("  " + barra.substr(0, 20));
        // Lets the first half arrive on its own. The frame is complete only after "\r\n", and the
        // blanks around it are trimmed.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
        pty.Escreve(barra.substr(20) + " \r\n");
        EXPECT_TRUE(EsperaLeituraModalidade([&] { return m.edtCodBarBB->Text() == barra; }))
            << m.edtCodBarBB->Text();
        EXPECT_EQ(linhas.FieldByName("CARTEIRA").AsString(), "09") << "split as Enter splits it";
        Foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade_1_TabDupBancariaBB_leitor");
        // Two in one write: the first refused with its box, the last replaces it.
        linhas.FieldByName("CARTEIRA").SetValue(Variant("77"));
        // Two frames in one write. The first, a bad barcode, is refused with its box. The second
        // replaces it in the entry and is split.
        pty.Escreve("34191000000000000000000000000000000000000000\r\n" + barra + "\r\n");
        EXPECT_TRUE(EsperaLeituraModalidade([&] {
            return m.edtCodBarBB->Text() == barra && linhas.FieldByName("CARTEIRA").AsString() == "09";
        }));
        FormDriver d(m);
        // The settings dialog: closed, shown, opened again.
        d.Click("B_Leitor");
        EXPECT_TRUE(m.ComPortLeitor.Connected());
        EXPECT_EQ(Legendas(m), LegendasTodas("Leitor CodBar ativado", "Leitor CodBar ativado"));
        return mrCancel;
    });
    dialogs.Message(MsgDlgType::Error, "Dígito verificador do Código de Barras não confere!");
    dialogs.Modal<TF_ConfiguraPortaSerial>([&](TF_ConfiguraPortaSerial& c) {
        auto& m = Tela();
        // While the settings dialog is up, the port is closed, the light is off and every caption
        // says so.
        EXPECT_FALSE(m.ComPortLeitor.Connected());
        EXPECT_FALSE(m.LedLeitor("ComLed3")->Lit());
        EXPECT_EQ(Legendas(m), LegendasTodas("Leitor CodBar desativado", "Leitor CodBar desativado"));
        Foto(c, "TF_ConfiguraPortaSerial");
        return mrCancel;
    });
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
    // Closing the screen closes the port.
    EXPECT_FALSE(Tela().ComPortLeitor.Connected()) << "closed with the screen";
    EXPECT_EQ(Legendas(Tela()), LegendasTodas("Leitor CodBar desativado", "Leitor CodBar desativado"));
    // Nothing reaches the hidden screen.
    Tela().edtCodBarBB->SetText("");
    pty.Escreve(barra + "\r\n");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Tela().edtCodBarBB->Text(), "");
}

// A reading that comes while a dialog is over the screen (the close
// question, another screen shown modally) is dropped: the clerk never saw it,
// so the save stores only what was typed. Once the dialog is gone, a reading
// is used.
TEST_F(LeitorModalidade, AReadingUnderADialogIsDroppedAndOneAfterItIsUsed) {
    PtyModalidade pty;
    if (pty.escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    Leitor(pty.escravo);
    // The row's barcode, and another of 654.32 the reader sends.
    const std::string antiga = BarraArrecadacao();
    // A second collection barcode with value 654.32. It is the first one with characters 5 to 15
    // replaced, and the check digit at index 3 is recomputed with the same weights as
    // BarraArrecadacao.
    std::string conta = antiga.substr(0, 4) + "00000065432" + antiga.substr(15);
    int soma = 0, peso = 2;
    const std::string semDigito = conta.substr(0, 3) + conta.substr(4);
    for (auto it = semDigito.rbegin(); it != semDigito.rend(); ++it) {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    conta[3] = static_cast<char>('0' + (10 - soma % 10) % 10);
    const std::string comAntiga = "CODIGO_BARRA_BOLETO = '" + antiga + "'";
    int chegaram = 0;
    // A frame written now, and the port's framers run for it.
    const auto le = [&] {
        // Writes the frame and waits until the counting listener has seen it, so a reading that
        // was dropped is known to have arrived.
        const int antes = chegaram;
        pty.Escreve(conta + "\r\n");
        EXPECT_TRUE(EsperaLeituraModalidade([&] { return chegaram > antes; })) << "the reading came";
    };
    // Adds a second listener on the same port that only counts frames ending in "\r\n". It stays
    // in place until the caller resets it.
    const auto espiao = [&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        auto e = std::make_unique<io::TComDataPacket>(m.ComPortLeitor);
        e->StopString = "\r\n";
        e->OnPacket = [&](const std::string&) { ++chegaram; };
        return e;
    };
    {
        SCOPED_TRACE("under the close question");
        // A Santander bills row holding the old barcode.
        Linha(175, 33, "11", "Leitura", comAntiga);
        ScriptedResponder dialogs;
        std::unique_ptr<io::TComDataPacket> espia; // until the close's question is answered
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            espia = espiao(m);
            EXPECT_TRUE(m.ComPortLeitor.Connected());
            EXPECT_TRUE(FormDriver(m).Type("DBEdit1", "50"));
            // The reading comes while the close's question is up, and Yes saves. Only the typed
            // value 50 is stored, and the barcode stays the old one.
            dialogs.Message(MsgDlgType::Confirmation, "Dados alterados. Deseja gravar o registro?", mrYes,
                            le);
            return mrCancel;
        });
        Tela().AlteraRegistro(linhas);
        // The counting listener is removed after the screen closes, since it refers to the
        // screen's port.
        espia.reset();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Col(175, "VALOR"), "50");
        EXPECT_EQ(Col(175, "CODIGO_BARRA_BOLETO"), antiga);
    }
    {
        SCOPED_TRACE("under the paying bank's lookup and another screen, then after them");
        shell::CriaPesquisasGlobais();
        Linha(176, 33, "11", "Leitura", comAntiga);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            auto espia = espiao(m);
            // A reading under the bank lookup is dropped. So is one under another modal form. The
            // one after both reaches the row.
            dialogs.Modal<shell::TF_PesquisaGlobal>([&](shell::TF_PesquisaGlobal&) {
                le();
                return mrCancel;
            });
            FormDriver(m).Click("B_Banco");
            EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA_BOLETO").AsString(), antiga)
                << "dropped under the lookup";
            TForm outra;
            dialogs.Modal("TForm", [&](TForm&) {
                le();
                return mrCancel;
            });
            outra.ShowModal();
            EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA_BOLETO").AsString(), antiga)
                << "dropped under the screen";
            le();
            EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA_BOLETO").AsString(), conta) << "used after it";
            // No is answered at the close, so the table keeps the old barcode.
            dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            return mrCancel;
        });
        Tela().AlteraRegistro(linhas);
        shell::LiberaPesquisasGlobais();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Col(176, "CODIGO_BARRA_BOLETO"), antiga);
    }
}

// The reader hangs up in the middle of a reading: the port is closed, the
// lights go out, the clerk is told once and the half reading is not used.
TEST_F(LeitorModalidade, AReaderThatHangsUpIsClosedAndTheClerkToldOnce) {
    // Kept in a unique_ptr so it can be destroyed halfway through, which hangs up the reader.
    auto pty = std::make_unique<PtyModalidade>();
    if (pty->escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    Leitor(pty->escravo);
    Linha(177, 33, "11", "Leitura");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_TRUE(m.LedLeitor("ComLed3")->Lit());
        // Half a reading arrives. Then the pseudo-terminal is closed.
        pty->Escreve(BarraArrecadacao().substr(0, 20));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The lost-connection box, expected once.
        dialogs.Message(MsgDlgType::Error, "A conexão com o leitor foi perdida!");
        pty.reset();
        EXPECT_TRUE(EsperaLeituraModalidade([&] { return !m.ComPortLeitor.Connected(); }));
        EXPECT_FALSE(m.LedLeitor("ComLed3")->Lit());
        EXPECT_EQ(Legendas(m), LegendasTodas("Leitor CodBar desativado", "Leitor CodBar desativado"));
        // Waits a further 200 ms so that a second box, or a late use of the half reading, would
        // show up.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(linhas.FieldByName("CODIGO_BARRA_BOLETO").IsNull());
        return mrCancel;
    });
    Tela().AlteraRegistro(linhas);
    EXPECT_TRUE(dialogs.Done());
    // The log holds two entries, the screen and the box, so the clerk was told once.
    EXPECT_EQ(dialogs.Log().size(), 2u) << "told once";
}

// Where a reading goes by the row's paying bank and form of payment: the
// slip entries take the text (Santander's Enter step keeps its barcode), the
// collection barcodes the row's column; a bank without a slip page gets the
// box and keeps everything.
TEST_F(LeitorModalidade, EachBankAndFormOfPaymentRoutesTheReading) {
    // Each case opens the row and sends a reading surrounded by blanks and a tab. Where an entry
    // is named, the trimmed reading must land there, and for a bills page or Santander's slip page
    // the barcode must also reach the row. Bank 104 has no slip page, so it gets the box and
    // everything is kept.
    const struct {
        int banco;
        const char* codigo;
        const char* leiaute;
        const char* campo; // nullptr: the box
        bool ligado;       // the row's CODIGO_BARRA_BOLETO
    } casos[] = {
        {33, "11", "", "edtCodBarraSantanderCtaTriComCodigoBarra", true},
        {33, "30", "", "edtCodBarSantander", true},
        {237, "11", "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra", true},
        {237, "30", "CNAB 500", "ed_Codigo_Barra", false},
        {756, "11", "", "EdtCodBarraSicoobCtaTriComCodigoBarra", true},
        {341, "30", "", "edtCodBarItau", false},
        {104, "30", "", nullptr, false},
    };
    int id = 160;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo);
        Linha(id, c.banco, c.codigo, "Leitura", std::string("LEIAUTE_PAGFOR = '") + c.leiaute + "'");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            const std::string antes = linhas.FieldByName("CODIGO_BARRA_BOLETO").AsString();
            if (!c.campo)
                dialogs.Message(MsgDlgType::Error,
                                "Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
            // A bills page takes a collection barcode, a slip page a bank slip.
            const std::string lida = c.codigo == std::string("11") ? BarraArrecadacao() : barra;
            m.ComDataPacketLeitorPacket(&m, " \t" + lida + " ");
            if (!c.campo) {
                // After the box, the row's barcode is unchanged and every slip entry is still
                // empty.
                EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA_BOLETO").AsString(), antes);
                for (const boleto::PaginaBoleto& p : boleto::PaginasBoleto())
                    EXPECT_EQ(m.findChild<TEdit*>(p.entrada)->Text(), "") << p.entrada;
                return mrCancel;
            }
            auto* campo = m.findChild<QLineEdit*>(c.campo);
            EXPECT_TRUE(campo) << c.campo;
            EXPECT_EQ(campo ? campo->text().toStdString() : std::string(), lida);
            EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA_BOLETO").AsString(), c.ligado ? lida : antes);
            return mrCancel;
        });
        // Only the cases that wrote the barcode make the row dirty and raise the close's question.
        if (c.ligado) dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        ++id;
    }
}

// A closed purchase invoice: whatever the clerk presses, types, chooses or
// reads, the row stays as it was and the close asks nothing; the next show
// gives everything back.
TEST_F(LeitorModalidade, AClosedInvoiceLocksTheTabsTheBankAndTheSave) {
    PtyModalidade pty;
    if (pty.escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    Leitor(pty.escravo);
    // An Itaú credit row. A closed purchase invoice locks it through each of the six actions
    // below.
    Linha(51, 341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ");
    const auto linhasDoTitulo = [this] {
        return One(
            "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    };
    const std::string antes = linhasDoTitulo();
    const struct {
        const char* nome;
        std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&, FormDriver&)> faz;
    } casos[] = {
        {"the value then Ctrl+S",
         [&](TF_Titulo_Pagar_Detalhe_Modalidade&, FormDriver& d) {
             // Typing into the value fails because the field is read-only. The driver's failure is
             // expected. The value is then set in the dataset and Ctrl+S pressed, which must still
             // store nothing.
             EXPECT_NONFATAL_FAILURE(d.Type("DBEdit1", "50"), "read-only");
             linhas.FieldByName("VALOR").SetValue(Variant(50.0));
             d.Shortcut("Ctrl+S");
         }},
        {"Ins", [](TF_Titulo_Pagar_Detalhe_Modalidade&, FormDriver& d) { d.Shortcut("Ins"); }},
        {"another list item",
         [&](TF_Titulo_Pagar_Detalhe_Modalidade&, FormDriver& d) {
             // The list is disabled, so choosing from it fails. A value set in the dataset must
             // not be saved either.
             EXPECT_NONFATAL_FAILURE(d.Choose("dbFormaLancamentoItau", 2), "disabled");
             linhas.FieldByName("VALOR").SetValue(Variant(70.0));
         }},
        {"a reading",
         [&](TF_Titulo_Pagar_Detalhe_Modalidade& m, FormDriver&) {
             // The port is closed while the invoice is locked, so neither a frame on the wire nor
             // a direct call of the reading step reaches the entry.
             pty.Escreve(barra + "\r\n");
             QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
             m.ComDataPacketLeitorPacket(&m, barra);
             EXPECT_EQ(m.edtCodBarItau->Text(), "");
         }},
        {"a save by code",
         [](TF_Titulo_Pagar_Detalhe_Modalidade& m, FormDriver&) { EXPECT_THROW(m.Grava(), EAbort); }},
        {"a write past the screen's own checks",
         [](TF_Titulo_Pagar_Detalhe_Modalidade&, FormDriver&) {
             // A direct UPDATE of the row outside the screen is refused with EEscritaRecusada
             // while the lock is in force.
             TQuery q("Data_Base");
             q.SQL.SetText("UPDATE ZANTO_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 60 "
                           "WHERE ID_TITULO_PAGAR_MODALIDADE = 51");
             EXPECT_THROW(q.ExecSQL(), EEscritaRecusada);
         }},
    };
    // The flag on the payables' record screen that marks the invoice closed, read when this screen
    // is shown.
    payables::F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        linhas.Locate("ID_TITULO_PAGAR_MODALIDADE", {Variant(51)});
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            // The paying bank, value, account, list, save, New and reader buttons are all locked,
            // and the reader's port stays closed.
            EXPECT_FALSE(m.DBEdit2->isEnabled() && !m.DBEdit2->ReadOnly());
            EXPECT_TRUE(m.DBEdit1->ReadOnly());
            EXPECT_TRUE(m.edtContaItau->ReadOnly());
            EXPECT_FALSE(m.dbFormaLancamentoItau->isEnabled());
            EXPECT_FALSE(m.B_Grava->isEnabled());
            EXPECT_FALSE(m.B_Novo->isEnabled());
            EXPECT_FALSE(m.B_Leitor->isEnabled());
            EXPECT_FALSE(m.ComPortLeitor.Connected());
            EXPECT_FALSE(m.LedLeitor("ComLed7")->Lit());
            FormDriver d(m);
            c.faz(m, d);
            EXPECT_FALSE(m.ModalEnded());
            // Esc closes the screen without the changed-data question, because nothing can have
            // changed.
            d.Shortcut("Esc"); // no question
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        Tela().AlteraRegistro(linhas);
        EXPECT_TRUE(dialogs.Done());
        // After each action the row is in browse, the value and code are as stored, and title 1
        // has as many rows as before.
        EXPECT_EQ(linhas.State(), dsBrowse);
        EXPECT_EQ(Col(51, "VALOR"), "100");
        EXPECT_EQ(Col(51, "MODALIDADE_PAGAMENTO"), "01");
        EXPECT_EQ(linhasDoTitulo(), antes);
    }
    // With the flag cleared, the next show unlocks everything, opens the port, and allows writes
    // to the handle again.
    payables::F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado = false;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_FALSE(m.edtContaItau->ReadOnly());
        EXPECT_FALSE(m.DBEdit1->ReadOnly());
        EXPECT_TRUE(m.dbFormaLancamentoItau->isEnabled());
        EXPECT_TRUE(m.B_Grava->isEnabled());
        EXPECT_TRUE(m.ComPortLeitor.Connected());
        EXPECT_TRUE(EscritaPermitida(handle)) << "the lock's scope went with the locked show";
        return mrCancel;
    });
    linhas.Locate("ID_TITULO_PAGAR_MODALIDADE", {Variant(51)});
    Tela().AlteraRegistro(linhas);
}

// A reading of any bytes: a bare line end is nothing, a bills page decodes
// it at once (whole or not at all, whatever the focus), a slip page keeps it
// in the entry unless the entry cannot take it all.
TEST_F(LeitorModalidade, EachReadingIsCheckedAsItArrives) {
    // Readings handed straight to the reading step. An empty one does nothing. A bills page
    // decodes a good collection barcode or refuses it whole. The slip entry keeps its typed text
    // when a reading is longer than the entry allows.
    const std::string conta = BarraArrecadacao();
    const char* const kTamanho = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        std::string leitura;
        const char* mensagem; // nullptr: none
        const char* barra;    // CODIGO_BARRA_BOLETO stored after the save
        const char* valor;    // VALOR stored
        const char* entrada;  // BB's slip entry after the reading
    } casos[] = {
        {"bare line end on a bills page", 33, "11", "", nullptr, "antiga", "100", ""},
        {"bare line end on a slip page", 1, "31", "", nullptr, "<null>", "100", "digitado"},
        {"not a barcode on a bills page", 33, "11", "12345XYZ", kTamanho, "antiga", "100", ""},
        {"a collection barcode", 756, "11", conta, nullptr, "conta", "1234.56", ""},
        {"longer than the slip entry", 1, "31", std::string(48, '7'), kTamanho, "<null>", "100", "digitado"},
    };
    int id = 190;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Bills rows start with the collection barcode stored. Slip rows start with type 501 and
        // no barcode.
        const std::string antiga = c.codigo == std::string("11") ? BarraArrecadacao() : std::string();
        Linha(id, c.banco, c.codigo, "Leitura",
              antiga.empty() ? "ID_TIPO_CODBAR = 501" : "CODIGO_BARRA_BOLETO = '" + antiga + "'");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            // On the Banco do Brasil slip page, "digitado" is typed first, to see whether a
            // reading replaces it. Elsewhere the focus goes to the value field.
            if (c.banco == 1) {
                EXPECT_TRUE(d.TypeAndStay("edtCodBarBB", "digitado"));
            } else {
                EXPECT_TRUE(d.Focus("DBEdit1"));
            }
            if (c.mensagem) dialogs.Message(MsgDlgType::Error, c.mensagem);
            // (The framer hands a bare line end over as an empty reading.)
            m.ComDataPacketLeitorPacket(&m, c.leitura);
            EXPECT_TRUE(dialogs.Done());
            if (c.banco == 1) {
                // The entry text is checked, then cleared, so the save does not split it.
                EXPECT_EQ(m.edtCodBarBB->Text(), c.entrada);
                m.edtCodBarBB->SetText("");
            }
            EXPECT_TRUE(d.Focus("DBEdit1"));
            d.Click("B_Grava");
            EXPECT_TRUE(m.ModalEnded());
            return mrNone;
        });
        Tela().AlteraRegistro(linhas);
        // Maps "antiga" and "conta" to the two barcodes. Any other text is compared as it is,
        // including "<null>".
        const std::string guardada = c.barra == std::string("antiga")  ? antiga
                                     : c.barra == std::string("conta") ? conta
                                                                       : std::string(c.barra);
        EXPECT_EQ(Col(id, "CODIGO_BARRA_BOLETO"), guardada);
        // Only the collection barcode on Sicoob changes the value, to 1234.56.
        EXPECT_EQ(Col(id, "VALOR"), c.valor);
        ++id;
    }
}

// The save looks at the slip again, however it reached the row: a bills row
// must hold a collection barcode, a Santander slip row a good barcode (a
// missing one is the payables' required field).
TEST_F(Boleto, ASaveRefusesARowWhoseSlipWouldNotPass) {
    // Rows stored with a slip the save's recheck refuses: a Santander slip with a bad check digit,
    // a bank slip under the bills code on Sicoob, and a 43-digit collection barcode on Banrisul.
    // Each refusal leaves the focus in that bank's field.
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        std::string barra;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"a bad bank slip at Santander", 33, "30", barra.substr(0, 43) + "1",
         "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!",
         "edtCodBarSantander"},
        {"a bank slip under 11", 756, "11", "34199100000001500751570000000000000000000003",
         "Atenção! O Código de Barras de Contas e Tributos deve começar com 8. Por favor verifique.",
         "EdtCodBarraSicoobCtaTriComCodigoBarra"},
        // (Each case leaves the focus in its refused field: each on its own bank.)
        {"a short barcode under 11", 41, "11", BarraArrecadacao().substr(0, 43),
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!",
         "EdtCodBarraBanrisulCtaTriComCodigoBarra"},
    };
    int id = 195;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty barcode would be stored as NULL. The cases here all store one.
        Linha(id, c.banco, c.codigo, "Boleto",
              c.barra.empty() ? "CODIGO_BARRA_BOLETO = NULL" : "CODIGO_BARRA_BOLETO = '" + c.barra + "'");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            // A change of value, so the save has something to write that must be refused with the
            // slip's box.
            EXPECT_TRUE(d.Type("DBEdit1", "77"));
            dialogs.Message(MsgDlgType::Error, c.mensagem);
            d.Click("B_Grava");
            EXPECT_TRUE(dialogs.Done());
            EXPECT_FALSE(m.ModalEnded());
            EXPECT_EQ(d.ActiveName(), c.foco);
            m.AbortModal(mrCancel);
            return mrNone;
        });
        Tela().AlteraRegistro(linhas);
        // The table keeps Linha's value of 100.
        EXPECT_EQ(Col(id, "VALOR"), "100") << "nothing written";
        ++id;
    }
}

// Four blocks whose own digits pass but whose barcode's general digit does
// not: the barcode they rebuild is refused and the row's stays.
TEST_F(Boleto, BlocksOfARefusedBarcodeLeaveTheRowsBarcode) {
    const std::string conta = BarraArrecadacao();
    // A Santander bills row holding the good collection barcode.
    Linha(199, 33, "11", "Contas", "CODIGO_BARRA_BOLETO = '" + conta + "'");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        FormDriver d(m);
        EXPECT_TRUE(d.Choose("rgTipoLayoutSantanderCtaTriComCodigoBarra", 1));
        // Four blocks that pass their own checks but rebuild a barcode whose general check digit
        // fails. The box is shown on leaving, and the row keeps its barcode.
        const char* blocos[] = {"826500000128", "345600012024", "701151234567", "789012345672"};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(
                d.Type("edtLinDig" + std::to_string(i + 1) + "SantanderCtaTriComCodigoBarra", blocos[i]));
        dialogs.Message(MsgDlgType::Error, "Atenção! Dígito Verificador não confere!");
        d.Leave();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA_BOLETO").AsString(), conta);
        m.AbortModal(mrCancel);
        return mrNone;
    });
    Tela().AlteraRegistro(linhas);
}

// HSBC's payee: a name makes a person, the document a service type 20
// when none is set.
TEST_F(Modalidade, TheHsbcPayeesDefaults) {
    // HSBC payee cases. A document with no service type writes "20", but keeps a type already set
    // (5). A name makes the payee "F", while an empty name keeps the stored "J".
    const struct {
        const char* nome;
        const char* outras;
        const char* campo;
        const char* texto;
        const char* coluna;
        const char* esperado;
    } casos[] = {
        {"document without a type", "FINALIDADE_DOC = NULL", "DBEdit5", "12345678909", "FINALIDADE_DOC",
         "20"},
        {"document with a type", "FINALIDADE_DOC = 5", "DBEdit5", "12345678909", "FINALIDADE_DOC", "5"},
        {"a name", "TIPO_PESSOA_FAVORECIDO = 'J', RAZAO_SOCIAL_FAVORECIDO = 'ANTIGO'", "DBEdit4",
         "JOSE DA SILVA", "TIPO_PESSOA_FAVORECIDO", "F"},
        {"no name", "TIPO_PESSOA_FAVORECIDO = 'J', RAZAO_SOCIAL_FAVORECIDO = 'ANTIGO'", "DBEdit4", "",
         "TIPO_PESSOA_FAVORECIDO", "J"},
    };
    int id = 170;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha(id, 399, "01", "Crédito Conta Corrente", c.outras);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            EXPECT_TRUE(d.Type(c.campo, c.texto));
            EXPECT_TRUE(d.Leave());
            // Each case's column is read right after leaving the field, in the dataset, before any
            // save.
            EXPECT_EQ(linhas.FieldByName(c.coluna).AsString(), c.esperado);
            return mrCancel;
        });
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Tela().AlteraRegistro(linhas);
        ++id;
    }
}

} // namespace
} // namespace zanto::payment_modalities
