// The record screen's title tabs driven as a clerk would: what a new payable
// or receivable of the contract starts with, what is stored, the changes
// through the title screens, the view-only lock, the two prints read back
// from their PDFs, and pictures of both tabs.
#include "ContratoFixture.h"

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "platform/report/devices.h"
#include "platform/ui/testing/screenshot.h"
#include "shell/U_Preview.h"
#include "shell/tests/ReportTestUtil.h"

#include <iostream>

namespace zanto::contracts::test {
namespace {

using namespace shell::report_test;
using payables::TF_Titulo_Pagar_Detalhe;
using receivables::TF_Titulo_Receber_Novo_Detalhe;

// The question a title screen asks when leaving with unsaved data. The tests queue it answered
// mrNo together with mrCancel, so the title is not saved.
const char* const kPergunta = "Dados alterados. Deseja gravar o registro?";

// Day offset from kHoje as SQL text, the same as in the commitment tests.
std::string DiaDosTitulos(int deslocamento) {
    return std::to_string(static_cast<long long>(kHoje.value) + deslocamento);
}

// Adds species DUP (key 10) and TIT (key 11), which a new payable can default to, before
// ComoAsTelasDeTitulos runs.
class TitulosDoContrato : public ContratosDb {
public:
    void SetUp() override {
        ContratosDb::SetUp();
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES "
             "(10, 'DUP', 'DUPLICATA'), (11, 'TIT', 'TÍTULO')");
        ComoAsTelasDeTitulos();
    }
    // Both arguments go into the SQL text as given.
    std::string Pagar(const std::string& onde, const std::string& colunas) {
        return Text("SELECT " + colunas + " FROM ZANTO_FIN.TITULO_PAGAR WHERE " + onde);
    }
};

// Each case sets the company's index (2 when there is an exchange closing) and may delete species
// first. Contract 501 with closing 5.25 gives 501-2, origin T, DUP, and the closing dated kHoje -
// 2. Contract 507 without DUP falls back to TIT with origin P. Contract 505 without DUP and TIT
// falls back to DM.
TEST_F(TitulosDoContrato, ANewPayableStartsWithTheContractsNumberOriginSpeciesAndExchange) {
    struct Caso {
        const char* nome;
        long long contrato;
        const char* tirarEspecies; // species deleted first
        double cambio;
        const char* numero;
        const char* origem;
        const char* especie;
        double cambioDoTitulo;
    };
    const Caso casos[] = {
        {"aluguel_com_um_titulo", 501, "", 5.25, "501-2", "T", "DUP", 5.25},
        {"despesas_sem_dup", 507, "'DUP'", 0, "507-2", "P", "TIT", 0},
        {"sem_dup_e_tit", 505, "'DUP', 'TIT'", 0, "505-2", "T", "DM", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A title in dollars keeps its exchange closing.
        Exec(std::string("UPDATE ZANTO_FIS.EMPRESA SET CODIGO_INDICE = ") + (c.cambio != 0 ? "2" : "1"));
        // Deletions carry over into the later cases, which share this database.
        if (*c.tirarEspecies)
            Exec(std::string("DELETE FROM ZANTO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE IN (") +
                 c.tirarEspecies + ")");
        Exec("UPDATE ZANTO_FIN.CONTRATO SET VALOR_FECHAMENTO_CAMBIO = " + std::to_string(c.cambio) +
             ", DATA_FECHAMENTO_CAMBIO = " + DiaDosTitulos(-2) +
             " WHERE ID_CONTRATO = " + std::to_string(c.contrato));
        ScriptedResponder dialogs;
        // 501 already holds one payable (901), so its new one is numbered 501-2.
        NoRegistro(dialogs, c.contrato, [&](TF_Contrato_Detalhe& f) {
            dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& t) {
                const TQuery& q = *t.MainTable;
                EXPECT_EQ(q.State(), dsInsert);
                EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), c.numero);
                EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), c.origem);
                EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), c.especie);
                EXPECT_EQ(q.FieldByName("ID_CONTRATO").AsInteger(), c.contrato);
                EXPECT_EQ(q.FieldByName("CODIGO_FORNECEDOR").AsInteger(), 21);
                EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FORNECEDOR DELTA LTDA");
                EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_FECHAMENTO_CAMBIO").AsFloat(), c.cambioDoTitulo);
                if (c.cambioDoTitulo != 0) {
                    EXPECT_EQ(q.FieldByName("DATA_FECHAMENTO_CAMBIO").AsDateTime(), kHoje - 2);
                }
                EXPECT_TRUE(t.AtivaOuDesativa);
                dialogs.Message(kPergunta, mrNo);
                return mrCancel;
            });
            f.pgCtrl->SetActivePage(f.Tab_Pagar);
            FormDriver(f).Click("b_add_pagar");
            EXPECT_FALSE(payables::F_Titulo_Pagar) << "released";
            EXPECT_EQ(f.MainTable, &Lista().Q_Contrato) << "the main query set back";
        });
    }
}

// Adds a payable of 1500 and renames 901. The tab is reread after each save, so the new 501-2
// shows as Aberto and 901 shows as CT-901-R. The stored row reads 501|T|10|1500|1: contract,
// origin T, species key 10 (DUP), value and company.
TEST_F(TitulosDoContrato, AddedAndChangedPayablesAreStoredAndTheTabRereadsThem) {
    ScriptedResponder dialogs;
    NoRegistro(dialogs, 501, [&](TF_Contrato_Detalhe& f) {
        // A click on the tab leaves the type's edit first; its exit step lays
        // the type out and turns back to the contract's page.
        FormDriver(f).Leave();
        f.pgCtrl->SetActivePage(f.Tab_Pagar);
        EXPECT_EQ(f.Q_Pagar.RecordCount(), 1);
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& t) {
            FormDriver d(t);
            EXPECT_TRUE(d.Type("DBEdit7", "1500"));
            EXPECT_TRUE(d.Type("DBDateEdit2", "14/04/2025"));
            EXPECT_TRUE(d.Type("DBDateEdit3", "14/04/2025"));
            d.Leave();
            d.Click("B_Grava");
            return mrNone;
        });
        FormDriver(f).Click("b_add_pagar");
        ASSERT_EQ(f.Q_Pagar.RecordCount(), 2) << "reread";
        ASSERT_TRUE(f.Q_Pagar.Locate("NUMERO_TITULO", {Variant("501-2")}));
        EXPECT_EQ(f.Q_Pagar.FieldByName("SITUACAO").AsString(), "Aberto");

        ASSERT_TRUE(f.Q_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", {Variant(901)}));
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& t) {
            // An existing title opens without its New button. Since 501 is not an expenses
            // contract, its invoice flag is off.
            EXPECT_FALSE(t.B_Novo->isVisible());
            EXPECT_FALSE(t.v_nota_entrada_fechado) << "not an expenses contract";
            FormDriver d(t);
            EXPECT_TRUE(d.Type("DBEdit1", "CT-901-R"));
            d.Leave();
            d.Click("B_Grava");
            return mrNone;
        });
        FormDriver(f).Click("b_modifica_pagar");
        ASSERT_TRUE(f.Q_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", {Variant(901)}));
        EXPECT_EQ(f.Q_Pagar.FieldByName("NUMERO_TITULO").AsString(), "CT-901-R");
    });
    EXPECT_EQ(Pagar("NUMERO_TITULO = '501-2'",
                    "ID_CONTRATO || '|' || ORIGEM || '|' || SEQUENCIAL_ESPECIE_TITULO || "
                    "'|' || VALOR || '|' || CODIGO_EMPRESA"),
              "501|T|10|1500|1");
    EXPECT_EQ(Pagar("SEQUENCIAL_TITULO_PAGAR = 901", "NUMERO_TITULO"), "CT-901-R");
}

// With no description the add is refused: the contract stays in insert, is not stored and opens no
// title screen. With a description the add stores the contract, and its first title is numbered
// with the new id plus "-1". Cancelling that title leaves the contract stored, and it is back in
// edit at the next add.
TEST_F(TitulosDoContrato, ANewContractIsStoredAtTheFirstAddEvenWhenTheTitleIsCancelled) {
    const long long antes = Contratos();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        FormDriver d(f);
        d.Type("DBEdit1", "1");
        d.Leave();
        d.Type("DBEdit2", "21");
        d.Leave();
        d.Type("DBEdit4", "2400");
        d.Leave();
        f.Contrato().FieldByName("DATA").SetValue(Variant(kHoje));
        f.Contrato().FieldByName("DATA_VENCIMENTO").SetValue(Variant(kHoje + 365));
        // A contract its checks refuse opens no title screen.
        f.pgCtrl->SetActivePage(f.Tab_Pagar);
        dialogs.Message(kMsgDescricaoVazia);
        d.Click("b_add_pagar");
        EXPECT_EQ(f.Contrato().State(), dsInsert);
        EXPECT_EQ(Contratos(), antes);
        EXPECT_FALSE(payables::F_Titulo_Pagar);
        f.Contrato().FieldByName("DESCRICAO").SetValue(Variant("Aluguel novo"));
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& t) {
            const std::string id = f.Contrato().FieldByName("ID_CONTRATO").AsString();
            EXPECT_EQ(t.MainTable->FieldByName("NUMERO_TITULO").AsString(), id + "-1");
            dialogs.Message(kPergunta, mrNo);
            return mrCancel;
        });
        f.pgCtrl->SetActivePage(f.Tab_Pagar);
        d.Click("b_add_pagar");
        EXPECT_EQ(f.Contrato().State(), dsEdit) << "back into edit";
        // Closes the record screen from inside its own script.
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Novo->Click();
    dialogs.Verify();
    EXPECT_EQ(Contratos(), antes + 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE '%-1'"), 0);
}

// Invoice 70 of contract 507, situation F, points to title 907. The payables grid of this expenses
// contract shows it as species, series and number together with the entry date, and the title
// screen's v_nota_entrada_fechado is set. Rent contract 501 hides the column and leaves the field
// null.
TEST_F(TitulosDoContrato, AnExpensesContractShowsItsInvoicesAndAClosedOneLocksTheTitle) {
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, SERIE, ESPECIE, "
         "CODIGO_EMPRESA, "
         "CODIGO_FORNECEDOR, DATA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, ID_CONTRATO, SITUACAO) VALUES (70, "
         "'4711', '1', "
         "'NF', 1, 21, " +
         DiaDosTitulos(-3) + ", 907, 507, 'F')");
    ScriptedResponder dialogs;
    NoRegistro(dialogs, 507, [&](TF_Contrato_Detalhe& f) {
        f.pgCtrl->SetActivePage(f.Tab_Pagar);
        EXPECT_TRUE(f.DTVPagar->GetColumnByFieldName("NOTA_ENTRADA")->Visible());
        EXPECT_TRUE(f.DTVPagar->GetColumnByFieldName("DATA")->Visible());
        EXPECT_EQ(f.Q_Pagar.FieldByName("NOTA_ENTRADA").AsString(), "Espécie: NF - Série: 1 - Doc.: 4711");
        EXPECT_EQ(f.Q_Pagar.FieldByName("DATA").AsDateTime(), kHoje - 3);
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& t) {
            EXPECT_TRUE(t.v_nota_entrada_fechado);
            dialogs.Message(kPergunta, mrNo);
            return mrCancel;
        });
        FormDriver(f).Click("b_modifica_pagar");
    });
    NoRegistro(dialogs, 501, [&](TF_Contrato_Detalhe& f) {
        EXPECT_FALSE(f.DTVPagar->GetColumnByFieldName("NOTA_ENTRADA")->Visible()) << "a rent contract";
        EXPECT_TRUE(f.Q_Pagar.FieldByName("NOTA_ENTRADA").IsNull());
    });
}

// Receivable 906 of contract 506 is settled. A new receivable starts with contract 506, client 11
// and origin T, and is stored with company and local company 1. A double-click on 906 opens its
// own screen, which is released after cancelling.
TEST_F(TitulosDoContrato, AReceivableTakesTheContractsClientAndCompanyAndOpensByADoubleClick) {
    ScriptedResponder dialogs;
    NoRegistro(dialogs, 506, [&](TF_Contrato_Detalhe& f) {
        ASSERT_EQ(f.Q_Receber.RecordCount(), 1);
        EXPECT_EQ(f.Q_Receber.FieldByName("SITUACAO").AsString(), "Liquidado");
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& t) {
            TQuery& q = *t.MainTable;
            EXPECT_EQ(q.FieldByName("ID_CONTRATO").AsInteger(), 506);
            EXPECT_EQ(q.FieldByName("CODIGO_CLIENTE").AsInteger(), 11);
            EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "T");
            EXPECT_FALSE(t.B_Novo->isVisible());
            q.FieldByName("CODIGO_EMPENHO").SetValue(Variant(100));
            q.FieldByName("NUMERO_TITULO").SetValue(Variant("CR-506-2"));
            q.FieldByName("VALOR").SetValue(Variant(800.0));
            q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetValue(kHoje + 30);
            q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje + 30);
            FormDriver(t).Click("B_Grava");
            return mrNone;
        });
        f.pgCtrl->SetActivePage(f.Tab_Receber);
        FormDriver(f).Click("b_add_receber");
        EXPECT_EQ(f.Q_Receber.RecordCount(), 2) << "reread";

        ASSERT_TRUE(f.Q_Receber.Locate("SEQUENCIAL_TITULO_RECEBER", {Variant(906)}));
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& t) {
            EXPECT_EQ(t.MainTable->FieldByName("NUMERO_TITULO").AsString(), "CR-906");
            EXPECT_FALSE(t.B_Novo->isVisible());
            return mrCancel;
        });
        f.DTVReceberDblClick(f.DTVReceber);
        EXPECT_FALSE(receivables::F_Titulo_Receber_Novo);
    });
    EXPECT_EQ(
        Text(
            "SELECT ID_CONTRATO || '|' || ORIGEM || '|' || CODIGO_CLIENTE || '|' || CODIGO_EMPRESA || '|' || "
            "CODIGO_EMPRESA_LOCAL FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'CR-506-2'"),
        "506|T|11|1|1");
}

// For user CONSULTA all six add, change and remove buttons of both tabs are off, while the rows
// still load.
TEST_F(TitulosDoContrato, AViewOnlyUserCanNeitherAddNorChangeTitles) {
    User("CONSULTA");
    ScriptedResponder dialogs;
    NoRegistro(dialogs, 501, [&](TF_Contrato_Detalhe& f) {
        for (TSpeedButton* b : {f.b_add_pagar, f.b_modifica_pagar, f.b_exclui_pagar, f.b_add_receber,
                                f.b_modifica_receber, f.b_exclui_receber})
            EXPECT_FALSE(b->Enabled()) << b->Name();
        EXPECT_EQ(f.Q_Pagar.RecordCount(), 1) << "the titles still show";
    });
}

// Remove only takes 904 out of the tab's query. AbreTitulos rereads both rows, and the stored
// value stays 70.
TEST_F(TitulosDoContrato, RemovingARowTakesItOutOfTheTabOnlyAndTheRereadBringsItBack) {
    TituloPagar(904, 501, 70);
    ScriptedResponder dialogs;
    NoRegistro(dialogs, 501, [&](TF_Contrato_Detalhe& f) {
        f.pgCtrl->SetActivePage(f.Tab_Pagar);
        ASSERT_TRUE(f.Q_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", {Variant(904)}));
        FormDriver(f).Click("b_exclui_pagar");
        EXPECT_EQ(f.Q_Pagar.RecordCount(), 1);
        f.AbreTitulos();
        EXPECT_EQ(f.Q_Pagar.RecordCount(), 2);
    });
    EXPECT_EQ(Pagar("SEQUENCIAL_TITULO_PAGAR = 904", "VALOR"), "70");
}

// ---- prints and pictures ---------------------------------------------------------------

using zanto::testing::Foto;

// Queues the preview before clicking the button that opens it modally. The preview's pages are
// written to the PDF, and the PDF's text comes back for the checks.
std::string Imprime(ScriptedResponder& dialogs, TSpeedButton* botao, const std::string& pdf) {
    dialogs.Modal<shell::TF_Preview>([&](shell::TF_Preview& p) {
        EXPECT_TRUE(p.Executed);
        report::PrintToPdf(*p.ppViewer1->Pages(), pdf);
        return mrOk;
    });
    botao->Click();
    return PdfText(pdf);
}

// The tab total 3.070,00 is 901's 1.000,00 (600 + 400 in cost rows), plus 903's 2.000,00, plus
// 904's 70,00. 904 is removed before printing, so it is absent. 903 shows 1.500,00 open: its
// 2.000,00 less the 500,00 paid before the base date, since the 300,00 paid after it does not
// count.
TEST_F(TitulosDoContrato, ThePrintsShowTheTabsRowsWithTheirCostRowsAtTheBaseDate) {
    // 901 split over a cost object and none; 903 half paid before the base
    // date and more after it; 904 taken out of the tab before printing.
    Exec("INSERT INTO ZANTO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (7, 'OBRA DO GALPÃO')");
    Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (200, "
         "'ALUGUÉIS', "
         "1)");
    Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
         "CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 901, 200, 7, 600), (2, 901, 200, NULL, 400)");
    TituloPagar(903, 501, 2000);
    TituloPagar(904, 501, 70);
    Exec("INSERT INTO ZANTO_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, "
         "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (8101, 903, 500, 500, " +
         DiaDosTitulos(-5) + "), (8102, 903, 300, 300, " + DiaDosTitulos(3) + ")");
    TempDir tmp;
    std::string pagar, receber;
    ScriptedResponder dialogs;
    NoRegistro(dialogs, 501, [&](TF_Contrato_Detalhe& f) {
        f.resize(900, 560);
        f.pgCtrl->SetActivePage(f.Tab_Pagar);
        Foto(f, "TF_Contrato_Detalhe_TitulosPagar");
        EXPECT_EQ(f.DTVPagar->FooterText(f.DTVPagar->GetColumnByFieldName("VALOR")->Index()), "3.070,00");
        ASSERT_TRUE(f.Q_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", {Variant(904)}));
        FormDriver(f).Click("b_exclui_pagar");
        pagar = Imprime(dialogs, f.b_Imprimir_Pagar, tmp.File("pagar.pdf"));
    });
    Screenshot(tmp.File("pagar.pdf"), "TF_Contrato_Detalhe_ReportPagar");
    EXPECT_TRUE(Has(pagar, "Títulos à Pagar")) << pagar;
    EXPECT_TRUE(Has(pagar, "Contrato: 501")) << pagar;
    EXPECT_TRUE(Has(pagar, "Data Base: 14/03/2025")) << pagar;
    EXPECT_TRUE(Has(pagar, "CT-901")) << pagar;
    EXPECT_FALSE(Has(pagar, "CT-904")) << "taken out of the tab\n" << pagar;
    EXPECT_TRUE(
        Has(pagar, "Valor Rateado: 600,00 Empenho: 200 - ALUGUÉIS Objeto de Custo: 7 - OBRA DO GALPÃO"))
        << pagar;
    EXPECT_TRUE(Has(pagar, "Valor Rateado: 400,00 Empenho: 200 - ALUGUÉIS Objeto de Custo:"))
        << "without cost object\n"
        << pagar;
    EXPECT_TRUE(Has(pagar, "CT-903 DM 03/04/2025 2.000,00 1.500,00")) << "open at the base date\n" << pagar;
    EXPECT_TRUE(Has(pagar, "500,00 Aberto")) << "paid at the base date\n" << pagar;
    EXPECT_TRUE(Has(pagar, "Pag.: 1")) << pagar;
    // After this print, two rows remain under key 0 in ZANTO.CLAUSULA_IN, matching the two titles
    // left in the tab.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0"), 2);

    // Contract 506's single receivable 906 prints with its full 800,00 as Liquidado.
    NoRegistro(dialogs, 506, [&](TF_Contrato_Detalhe& f) {
        f.resize(900, 560);
        f.pgCtrl->SetActivePage(f.Tab_Receber);
        Foto(f, "TF_Contrato_Detalhe_TitulosReceber");
        receber = Imprime(dialogs, f.b_Imprimir_Receber, tmp.File("receber.pdf"));
    });
    Screenshot(tmp.File("receber.pdf"), "TF_Contrato_Detalhe_ReportReceber");
    EXPECT_TRUE(Has(receber, "Títulos à Receber")) << receber;
    EXPECT_TRUE(Has(receber, "Contrato: 506")) << receber;
    EXPECT_TRUE(
        Has(receber, "906 CR-906 DM - DUPLICATA MERCANTIL 09/03/2025 800,00 0,00 0,00 800,00 Liquidado"))
        << receber;
}

// A column filter of a title tab narrows its print to the rows it shows.
TEST_F(TitulosDoContrato, EachTabsPrintHoldsOnlyTheRowsItsColumnFilterShows) {
    // Each contract gets a second title, so each tab starts with two rows. Filtering NUMERO_TITULO
    // down to one of them leaves only that row in the print and one row under key 0 in
    // ZANTO.CLAUSULA_IN.
    TituloPagar(903, 501, 2000);
    TituloReceber(916, 506, 200, 0);
    struct Caso {
        const char* nome;
        long long contrato;
        bool pagar;
        const char* mostrado;
        const char* escondido;
    };
    const Caso casos[] = {
        {"payables", 501, true, "CT-903", "CT-901"},
        {"receivables", 506, false, "CR-916", "CR-906"},
    };
    TempDir tmp;
    ScriptedResponder dialogs;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::string texto;
        NoRegistro(dialogs, c.contrato, [&](TF_Contrato_Detalhe& f) {
            // Cast to the common grid view type so that either tab's view is driven through one
            // reference.
            TcxGridTableView& vista = c.pagar ? static_cast<TcxGridTableView&>(*f.DTVPagar) : *f.DTVReceber;
            f.pgCtrl->SetActivePage(c.pagar ? f.Tab_Pagar : f.Tab_Receber);
            EXPECT_EQ(vista.Model().FlatRowCount(), 2);
            vista.Filter(vista.GetColumnByFieldName("NUMERO_TITULO"), c.mostrado);
            texto = Imprime(dialogs, c.pagar ? f.b_Imprimir_Pagar : f.b_Imprimir_Receber,
                            tmp.File(std::string(c.nome) + ".pdf"));
        });
        EXPECT_TRUE(Has(texto, c.mostrado)) << texto;
        EXPECT_FALSE(Has(texto, c.escondido)) << "filtered out of the tab\n" << texto;
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0"), 1);
    }
}

} // namespace
} // namespace zanto::contracts::test
