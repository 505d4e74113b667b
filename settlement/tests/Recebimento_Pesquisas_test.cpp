// The settlement screens' lookups (button or F3, each followed by its edit's
// exit step) and Detalhes, which shows an open title in the receivable
// titles' record screen, read-only.
#include "recebimento_fixture.h"

#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "platform/ui/types.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal2.h"

namespace zanto::settlement::testing {
namespace {

using shell::TF_PesquisaGlobal;
using shell::TF_PesquisaGlobal2;

// Drives the settlement screen's lookups and its Detalhes button against the fixture's database,
// with no user at the keyboard. Each test queues a modal handler on `dialogs` before the click or
// F3 key that opens the dialog, so the handler runs inside that modal call. Escolhe is one such
// handler: it picks a row and presses OK, and the test then checks what the edit's exit step
// filled in. SetUp adds representative 7 after the base fixture and creates the global lookups.
// TearDown frees the settlement form and the lookups before the base teardown runs, the reverse
// order.
class Pesquisas : public Recebimento {
protected:
    void SetUp() override {
        Recebimento::SetUp();
        // The lookup dialogs are created for each test after the base setup, and TearDown releases
        // them before the base teardown.
        shell::CriaPesquisasGlobais();
        // Representative 7 exists only for the representative case of the first test.
        Exec("INSERT INTO ZANTO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES "
             "(7, 'REPRESENTAÇÕES SUL')");
    }
    void TearDown() override {
        // The settlement form is freed only when the test left it set.
        if (F_Recebimento_Titulo) F_Recebimento_Titulo->Free();
        shell::LiberaPesquisasGlobais();
        Recebimento::TearDown();
    }

    // Picks the row whose `coluna` is `valor` in the dialog's query; records
    // what the dialog listed.
    template <class Dialogo> void Escolhe(const char* coluna, Variant valor, int* linhas = nullptr) {
        // The handler captures by value because it runs later, after Escolhe has returned;
        // `linhas` points at the caller's local, which is still alive when the dialog opens.
        dialogs.Modal<Dialogo>([=](Dialogo& p) {
            // The count is read before Locate, so it is the number of rows the dialog offered, not
            // a count after the pick.
            if (linhas) *linhas = p.Query.RecordCount();
            // A failed Locate reports the column, but OK is still clicked so the modal call ends.
            EXPECT_TRUE(p.Query.Locate(coluna, {valor})) << coluna;
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
    }
};

TEST_F(Pesquisas, TheKindAndTheCustomerOrRepresentativeOfTheSettlementScreen) {
    auto& f = Tela();
    f.show();
    FormDriver d(f);
    Chave(f, 101);
    int linhas = 0;
    // Queued first, because the F3 key on Edit3 below is what opens the kind lookup.
    Escolhe<TF_PesquisaGlobal>("Código", 1, &linhas);
    d.KeyTo("Edit3", VK_F3);
    EXPECT_EQ(f.Edit3->Value(), 1);
    EXPECT_EQ(f.Label_TipoBaixa->Caption(), "BANCO") << "the kind's exit step ran";
    EXPECT_TRUE(f.B_Baixar->isEnabled());
    EXPECT_EQ(linhas, 7) << "the paying kind 8 is not offered";

    struct {
        Criterio criterio;
        const char* coluna;
        double codigo;
        const char* nome;
    } casos[] = {{Criterio::Cliente, "Código", 2, "BETA MAGAZINE S.A."},
                 {Criterio::Representante, "Código", 7, "REPRESENTAÇÕES SUL"}};
    for (const auto& c : casos) {
        // The change handler is called explicitly after the index is set, and before SpeedButton1
        // opens the second lookup for that criterion.
        f.ComboBox1->SetItemIndex(static_cast<int>(c.criterio));
        f.ComboBox1Change(&f);
        Escolhe<TF_PesquisaGlobal2>(c.coluna, c.codigo);
        f.SpeedButton1->Click();
        EXPECT_EQ(f.Edit4->Value(), c.codigo) << c.nome;
        EXPECT_EQ(f.Label_Nome->Caption(), c.nome);
    }
}

TEST_F(Pesquisas, TheBankDialogsAccountSpeciesAndHistory) {
    // The kind and every bank history are opened for change, so the account, history and species
    // fields accept lookups.
    Exec("UPDATE ZANTO_FIN.TIPO_BAIXA SET PERMITE_ALTERAR_CONTA = 1, PERMITE_ALTERAR_HISTORICO = 1 "
         "WHERE CODIGO_TIPO_BAIXA = 1");
    Exec("UPDATE ZANTO_FIN.HISTORICO_BANCARIO SET PERMITE_ALTERAR_ESPECIE = 1");
    // Account 3 is inactive, so an account lookup that counts 2 rows has left it out.
    Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
         "SEQUENCIAL_AGENCIA, "
         "BANCO, AGENCIA, NUMERO_CONTA, NOME, ATIVA) VALUES (2, 1, 1, 237, '1234', '67890', 'CONTA "
         "COBRANÇA', 'S'), (3, 1, 1, 237, '1234', '11111', 'CONTA ENCERRADA', 'N')");
    // CHQ is a debit species ('D'), so a species count of 2 excludes it.
    Exec("INSERT INTO ZANTO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES "
         "('TED', 'TRANSFERÊNCIA', 'C'), ('CHQ', 'CHEQUE EMITIDO', 'D')");
    Exec("INSERT INTO ZANTO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
         "CODIGO_ESPECIE_MOVIMENTO) VALUES (11, 'RECEBIMENTO POR TED', 'TED')");
    auto& f = Tela();
    Chave(f, 101);
    Tipo(f, 1);
    int contas = 0, especies = 0;
    // The bank dialog's handler queues each nested lookup just before the key or button that opens
    // it, and ends with B_Cancela; the B_Baixar click below is what opens this dialog.
    dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
        FormDriver d(b);
        Escolhe<TF_PesquisaGlobal>("Conta", "67890", &contas);
        d.KeyTo("E_Conta", VK_F3);
        EXPECT_EQ(b.E_Conta->Text(), "67890");
        EXPECT_EQ(b.Label_NomeConta->Caption(), "CONTA COBRANÇA") << "the account step ran";
        // The history is picked before the species, because history 11 sets the species to TED,
        // which the later pick then replaces with DEP.
        Escolhe<TF_PesquisaGlobal>("Código", 11);
        b.B_Historico->Click();
        EXPECT_EQ(b.E_Historico->Text(), "11");
        EXPECT_EQ(b.Label_Historico->Caption(), "RECEBIMENTO POR TED");
        EXPECT_EQ(b.E_Especie->Text(), "TED") << "the history step took its species";
        Escolhe<TF_PesquisaGlobal>("Espécie", "DEP", &especies);
        b.B_Especie->Click();
        EXPECT_EQ(b.E_Especie->Text(), "DEP");
        d.Click("B_Cancela");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(contas, 2) << "active accounts only";
    EXPECT_EQ(especies, 2) << "credit species only";
}

// Account 9 belongs to company 2 and is the decoy; a lookup for the screen's company must list 4
// rows without it.
TEST_F(Pesquisas, TheDetailsAccountsAreTheCompanysAccountingAccounts) {
    Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
         "VALUES (9, 2, 319, 'MULTAS DA FILIAL')");
    auto& f = Tela();
    Chave(f, 102);
    Tipo(f, 2);
    int linhas = 0;
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        // The user picks by the account number 312, while the saved record keeps that account's
        // code.
        Escolhe<TF_PesquisaGlobal>("Conta Contábil", 312, &linhas);
        FormDriver(d).KeyTo("E_ContaCa1", VK_F3);
        EXPECT_EQ(d.DS_Recebimento.DataSet()->FieldByName("CONTA_CA1").AsString(), "312");
        EXPECT_EQ(d.Label_ContaCa1->Caption(), "JUROS RECEBIDOS") << "the description step ran";
        FormDriver(d).Click("B_Grava");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(linhas, 4) << "not the other company's account";
    EXPECT_EQ(Text("SELECT CONTA_ACRESCIMO1 FROM ZANTO_FIN.RECEBIMENTO_FATURA"), "2")
        << "the chosen number stored as its account code";
}

TEST_F(Pesquisas, DetalhesShowsTheTitleInItsRecordScreenReadOnly) {
    // The record screen lists a title with its commitment.
    Exec("UPDATE ZANTO_GER.EMPENHO SET DESCRICAO = 'VENDAS' WHERE CODIGO_EMPENHO = 31"); // the fixture's
    auto& f = Tela();
    Chave(f, 103);
    Chave(f, 101);
    // Locate moves the open-titles cursor back to 103 after both keys, so Detalhes opens that
    // title and not the last key chosen.
    ASSERT_TRUE(f.Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", {Variant(103)}));
    ASSERT_TRUE(f.B_Detalhes->isEnabled());
    std::string numero;
    // These start opposite to the expected values, so if the handler never ran, all three checks
    // fail.
    bool gravaHabilitado = true, somenteLeitura = false;
    dialogs.Modal<receivables::TF_Titulo_Receber_Novo_Detalhe>(
        [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
            TDataSet* ds = d.DS_Titulo_Receber.DataSet();
            // An inactive or empty dataset gives an empty number instead of a field error.
            numero = ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName("NUMERO_TITULO").AsString() : "";
            gravaHabilitado = d.B_Grava->isEnabled();
            // The edit is found by its DataField, whatever its component name.
            for (TComponent* c : d.ComponentList())
                if (auto* e = dynamic_cast<TDBEdit*>(c); e && e->DataField() == "NUMERO_TITULO")
                    somenteLeitura = e->ReadOnly();
            EXPECT_TRUE(d.B_Sair->isEnabled());
            FormDriver(d).Click("B_Sair");
            return mrNone;
        });
    f.B_Detalhes->Click();
    EXPECT_EQ(numero, "NF-103/1");
    EXPECT_FALSE(gravaHabilitado);
    EXPECT_TRUE(somenteLeitura);
    EXPECT_FALSE(receivables::F_Titulo_Receber_Novo) << "the list is released";
    EXPECT_EQ(Titulo(103, "DATA_BAIXA"), "") << "nothing written";
}

} // namespace
} // namespace zanto::settlement::testing
