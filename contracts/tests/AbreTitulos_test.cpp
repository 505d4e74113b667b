// The title openers driven from an open contract record screen: what each
// sets on the list and its record screen, what the title screens then save,
// and that the list goes, the main query comes back and the tabs are reread
// on every path.
#include "ContratoFixture.h"

#include "contracts/AbreTitulos.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "platform/core/error.h"
#include "platform/ui/menus.h"

namespace zanto::contracts::test {
namespace {

using payables::F_Titulo_Pagar;
using payables::TF_Titulo_Pagar_Detalhe;
using receivables::F_Titulo_Receber_Novo;
using receivables::TF_Titulo_Receber_Novo_Detalhe;

// Prepares the title screens as ComoAsTelasDeTitulos does, except that only species 1 is granted
// to ZANTO.
class Abridores : public ContratosDb {
public:
    void SetUp() override {
        ContratosDb::SetUp();
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 0");
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'ZANTO')");
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
             "(1, 'RECEITAS', 'R')");
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
             "(100, 'VENDAS', 1)");
        // The contract titles as the title screens store them.
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA, CODIGO_INDICE = 1, "
             "ORIGEM = 'T', DATA_VENCIMENTO_ORIGINAL = DATA_VENCIMENTO");
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA, CODIGO_INDICE = 1, "
             "ORIGEM = 'T', CODIGO_EMPENHO = 100, DATA_VENCIMENTO_ORIGINAL = DATA_VENCIMENTO");
    }

    // Runs `passo` inside contract 501's record screen, opened for a change.
    void NoContrato(ScriptedResponder& dialogs, const std::function<void(TF_Contrato_Detalhe&)>& passo) {
        // An ASSERT in a void helper returns early, so a missing contract 501 skips the step
        // instead of opening a screen.
        ASSERT_TRUE(VaiPara(501));
        // The script runs the step inside the modal record screen, then cancels it; the mrNone
        // return leaves the result to AbortModal.
        dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
            passo(f);
            f.AbortModal(mrCancel);
            return mrNone;
        });
        // The Alter button opens the record screen modally, which fires the scripted handler
        // registered above.
        Lista().B_Altera->Click();
        dialogs.Verify();
    }

    // Row counts let a test check that a failed opener stored nothing.
    long long Pagar() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR"); }
    long long Receber() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER"); }
};

// The record screen of a title opened by a contract offers no "&Novo".
template <class R> void SemNovo(R& r) {
    // The button and the menu item are checked apart: hiding one does not hide the other.
    EXPECT_FALSE(r.B_Novo->isVisible());
    EXPECT_FALSE(r.Item(r.Novo1)->Visible());
    EXPECT_FALSE(r.Item(r.Novo1)->Enabled());
}

TEST_F(Abridores, ANewPayableIsFilledByTheContractAndSavedByItsScreen) {
    ScriptedResponder dialogs;
    int releituras = 0;
    NoContrato(dialogs, [&](TF_Contrato_Detalhe& f) {
        TQuery* principal = f.MainTable;
        // Registered before the opener runs. It checks the list's state while the title's record
        // screen is up, then saves through B_Grava.
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& t) {
            EXPECT_TRUE(t.AtivaOuDesativa);
            EXPECT_TRUE(F_Titulo_Pagar->v_CadastroContrato);
            EXPECT_EQ(F_Titulo_Pagar->v_ValorContrato, 12000);
            EXPECT_EQ(F_Titulo_Pagar->Owner(), &f);
            EXPECT_EQ(t.MainTable, &F_Titulo_Pagar->Q_TituloPagar);
            FormDriver(t).Click("B_Grava");
            return mrNone;
        });
        // The first argument carries the list's owner, the contract screen and the tab-reread
        // callback. The fill step runs on the inserting row before the record screen shows.
        IncluiTituloPagar({&f, &f, [&] { ++releituras; }}, 12000, [&](payables::TF_Titulo_Pagar&, TQuery& q) {
            EXPECT_EQ(q.State(), dsInsert);
            // A sequence already present proves the list's insert defaults ran before the
            // contract's fill step.
            EXPECT_FALSE(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").IsNull())
                << "the list's defaults came first";
            q.FieldByName("ID_CONTRATO").SetValue(Variant(501));
            q.FieldByName("CODIGO_FORNECEDOR").SetValue(Variant(21));
            q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetValue(Variant("FORNECEDOR DELTA LTDA"));
            q.FieldByName("ORIGEM").SetValue(Variant("T"));
            q.FieldByName("NUMERO_TITULO").SetValue(Variant("501-2"));
            q.FieldByName("VALOR").SetValue(Variant(1000.0));
            q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetValue(kHoje + 30);
            q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje + 30);
        });
        // After the opener returns, the global list pointer is null on this path too.
        EXPECT_FALSE(F_Titulo_Pagar) << "the list is released";
        // The contract screen's main query is restored after the title screen borrowed the focus.
        EXPECT_EQ(f.MainTable, principal);
        EXPECT_EQ(releituras, 1);
    });
    // The concatenation reads back as 501|T|21|1000; the 1000.0 written comes back without
    // decimals.
    EXPECT_EQ(Text("SELECT ID_CONTRATO || '|' || ORIGEM || '|' || CODIGO_FORNECEDOR || '|' || VALOR FROM "
                   "ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '501-2'"),
              "501|T|21|1000");
}

TEST_F(Abridores, AFailingStepReleasesTheListRereadsTheTabsAndKeepsItsError) {
    ScriptedResponder dialogs;
    const long long antes = Pagar();
    NoContrato(dialogs, [&](TF_Contrato_Detalhe& f) {
        TQuery* principal = f.MainTable;
        int releituras = 0;
        // The reread throws too; the caught message must still be the fill's, so the first error
        // wins over the cleanup's.
        const auto relendo = [&] {
            ++releituras;
            throw Exception("releitura falhou");
        };
        try {
            IncluiTituloPagar({&f, &f, relendo}, 12000, [](payables::TF_Titulo_Pagar&, TQuery&) {
                throw Exception("preenchimento falhou");
            });
            // Reached only if IncluiTituloPagar returned normally.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), "preenchimento falhou");
        }
        EXPECT_FALSE(F_Titulo_Pagar);
        EXPECT_EQ(f.MainTable, principal);
        EXPECT_EQ(releituras, 1);
    });
    // The failed fill left no payable behind.
    EXPECT_EQ(Pagar(), antes);
}

TEST_F(Abridores, AStoredPayableOpensThroughTheListsAlterEntry) {
    // capitalGiro picks the Application as the list's owner and also turns on passoMostrar and the
    // loan mode.
    struct Caso {
        const char* nome;
        bool capitalGiro;
        bool notaFechada;
        const char* campo;
        const char* valor;
        const char* coluna;
        std::string gravado;
    };
    // The second case types a date; the stored column reads back as the day's serial number, hence
    // the integer text expected.
    const Caso casos[] = {
        {"titulo_do_contrato", false, false, "DBEdit1", "CT-901A", "NUMERO_TITULO", "CT-901A"},
        {"parcela_de_capital", true, false, "DBDateEdit3", "20/04/2025", "DATA_VENCIMENTO",
         std::to_string(static_cast<long long>(EncodeDate(2025, 4, 20).value))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedResponder dialogs;
        int releituras = 0;
        double chaveDepois = 0;
        NoContrato(dialogs, [&](TF_Contrato_Detalhe& f) {
            TComponent* dono = c.capitalGiro ? static_cast<TComponent*>(Application()) : &f;
            dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& t) {
                SemNovo(t);
                EXPECT_EQ(t.Item(t.Novo1)->ShortCut(), "");
                EXPECT_EQ(t.v_nota_entrada_fechado, c.notaFechada);
                EXPECT_EQ(F_Titulo_Pagar->vCapitalGiro, c.capitalGiro);
                EXPECT_TRUE(F_Titulo_Pagar->v_CadastroContrato);
                EXPECT_EQ(F_Titulo_Pagar->Owner(), dono);
                // DBEdit7 is read-only only in the loan case.
                EXPECT_EQ(t.DBEdit7->ReadOnly(), c.capitalGiro) << "a loan's title keeps its value";
                FormDriver d(t);
                EXPECT_TRUE(d.Type(c.campo, c.valor));
                d.Leave();
                d.Click("B_Grava");
                return mrNone;
            });
            // Alters stored title 901 through the list's alter entry with these options, counting
            // each reread of the tabs.
            AlteraTituloPagar({dono, &f, [&] { ++releituras; }}, Variant(901),
                              {.valorContrato = 12000,
                               .passoMostrar = c.capitalGiro,
                               .capitalGiro = c.capitalGiro,
                               .notaEntradaFechada = c.notaFechada,
                               .depois = [&](payables::TF_Titulo_Pagar& l) {
                                   // depois gets the list after the title screen closes; reading
                                   // the key there shows the cursor still sits on 901.
                                   chaveDepois =
                                       l.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
                               }});
            EXPECT_FALSE(F_Titulo_Pagar);
            EXPECT_EQ(releituras, 1);
        });
        EXPECT_EQ(chaveDepois, 901) << "the list still held the title afterwards";
        EXPECT_EQ(Text(std::string("SELECT ") + c.coluna +
                       " FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 901"),
                  c.gravado);
    }
}

// The record screen gets the closed-invoice flag; the test answers No to the save prompt and
// returns mrCancel.
TEST_F(Abridores, AClosedInvoiceReachesThePayablesRecordScreen) {
    ScriptedResponder dialogs;
    NoContrato(dialogs, [&](TF_Contrato_Detalhe& f) {
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& t) {
            EXPECT_TRUE(t.v_nota_entrada_fechado);
            // The show step completes the row; nothing of it is kept.
            dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            return mrCancel;
        });
        // An empty reread callback is accepted; this path only checks that the list is released.
        AlteraTituloPagar({&f, &f, {}}, Variant(901),
                          {.valorContrato = 12000, .notaEntradaFechada = true, .depois = {}});
        EXPECT_FALSE(F_Titulo_Pagar);
    });
}

// The fill sets commitment 100, the one seeded in SetUp, along with client 11 and a fixed due
// date.
TEST_F(Abridores, ANewReceivableIsFilledByTheContractAndSavedByItsScreen) {
    ScriptedResponder dialogs;
    int releituras = 0;
    NoContrato(dialogs, [&](TF_Contrato_Detalhe& f) {
        TQuery* principal = f.MainTable;
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& t) {
            SemNovo(t);
            // The record screen edits the list's own query rather than a copy.
            EXPECT_EQ(t.MainTable, &F_Titulo_Receber_Novo->Q_Titulo_Receber);
            EXPECT_EQ(F_Titulo_Receber_Novo->Owner(), &f);
            FormDriver(t).Click("B_Grava");
            return mrNone;
        });
        IncluiTituloReceber({&f, &f, [&] { ++releituras; }},
                            [&](receivables::TF_Titulo_Receber_Novo&, TQuery& q) {
                                EXPECT_EQ(q.State(), dsInsert);
                                q.FieldByName("ID_CONTRATO").SetValue(Variant(501));
                                q.FieldByName("ORIGEM").SetValue(Variant("T"));
                                q.FieldByName("CODIGO_CLIENTE").SetValue(Variant(11));
                                q.FieldByName("RAZAO_SOCIAL_CLIENTE").SetValue(Variant("CLIENTE ALFA LTDA"));
                                q.FieldByName("CODIGO_EMPENHO").SetValue(Variant(100));
                                q.FieldByName("NUMERO_TITULO").SetValue(Variant("R-501"));
                                q.FieldByName("VALOR").SetValue(Variant(640.0));
                                q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetValue(EncodeDate(2025, 4, 14));
                                q.FieldByName("DATA_VENCIMENTO").SetValue(EncodeDate(2025, 4, 14));
                            });
        EXPECT_FALSE(F_Titulo_Receber_Novo);
        EXPECT_EQ(f.MainTable, principal);
        EXPECT_EQ(releituras, 1);
    });
    // Read back as 501|T|11|640 from the row the record screen saved.
    EXPECT_EQ(Text("SELECT ID_CONTRATO || '|' || ORIGEM || '|' || CODIGO_CLIENTE || '|' || VALOR FROM "
                   "ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'R-501'"),
              "501|T|11|640");
}

// Title 906 has a receipt equal to its value, yet it still opens.
TEST_F(Abridores, AStoredReceivableOpensThroughTheListsAlterEntryWhateverItsStatus) {
    ScriptedResponder dialogs;
    int releituras = 0;
    NoContrato(dialogs, [&](TF_Contrato_Detalhe& f) {
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& t) {
            SemNovo(t);
            // The record screen is positioned on 906 before the test cancels.
            EXPECT_EQ(t.MainTable->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat(), 906)
                << "a fully received title";
            return mrCancel;
        });
        AlteraTituloReceber({&f, &f, [&] { ++releituras; }}, Variant(906));
        EXPECT_FALSE(F_Titulo_Receber_Novo);
        EXPECT_EQ(releituras, 1);
    });
}

} // namespace
} // namespace zanto::contracts::test
