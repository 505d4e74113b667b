// The demonstration pair on its declared tables: the bank code's field
// states, the correspondent bank's lookup and name, the agency grid's
// columns on the record, and the list's grid columns.
#include "T_DemoFixture.h"

#include "shell/C_Declarado.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal2.h"

#include <functional>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// Adds the global lookup screens to the demo database, since one case here opens the
// correspondent's lookup with F3.
class DemoDeclarado : public DemoDb {
public:
    void SetUp() override {
        DemoDb::SetUp();
        CriaPesquisasGlobais();
    }
    void TearDown() override {
        DemoDb::TearDown();
        // The lookups are freed after the base teardown has freed the list.
        LiberaPesquisasGlobais();
    }
};

TEST_F(DemoDeclarado, TheCodeIsOpenForANewBankAndLockedForAnExistingOne) {
    struct Row {
        const char* nome;
        bool novo;
    };
    // Each pass opens the record from the list: through B_Novo for a new bank, through B_Altera
    // for bank 237 as it stands.
    for (const Row& r : {Row{"new", true}, Row{"existing", false}}) {
        SCOPED_TRACE(r.nome);
        VaiPara(237);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
            // A new bank's code is editable on the window colour; an existing one's is read-only
            // on the button-face colour, while the name stays editable either way.
            EXPECT_EQ(f.E_Codigo->ReadOnly(), !r.novo);
            EXPECT_EQ(f.E_Codigo->Color(), r.novo ? clWindow : clBtnFace);
            EXPECT_FALSE(f.E_Nome->ReadOnly());
            return mrCancel;
        });
        if (r.novo)
            Lista().B_Novo->Click();
        else
            Lista().B_Altera->Click();
    }
}

TEST_F(DemoDeclarado, TheCorrespondentsNameFollowsItsCodeAndTheCodeIsSaved) {
    // Bradesco starts with Banco do Brasil as its correspondent.
    Exec("UPDATE ZANTO_FIN.BANCO SET BANCO_CORRESPONDENTE = 1 WHERE CODIGO_BANCO = 237");
    struct Row {
        const char* nome;
        std::function<void(TF_DemoBanco&, FormDriver&, ScriptedResponder&)> passo;
        const char* codigo; // what the database holds after saving ("" for Null)
        const char* descricao;
    };
    // Each row is one way of changing the correspondent code, with the text shown after it and the
    // code stored after Ctrl+S; e.g. typing 999, a code no bank has, saves 999 with no name shown.
    const Row rows[] = {
        {"f3_opens_the_lookup",
         [](TF_DemoBanco&, FormDriver& d, ScriptedResponder& dialogs) {
             dialogs.Modal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& p) {
                 // The lookup is moved to Itaú's row, 341, before OK, so 341 comes back as the
                 // code.
                 EXPECT_TRUE(p.Query.Locate("CODIGO_BANCO", {Variant(341)}));
                 FormDriver(p).Click("B_OK");
                 return mrNone;
             });
             d.KeyTo("E_Correspondente", VK_F3);
         },
         "341", "Itaú"},
        {"typed_code",
         [](TF_DemoBanco&, FormDriver& d, ScriptedResponder&) {
             d.Type("E_Correspondente", "341");
             d.Leave();
         },
         "341", "Itaú"},
        {"unknown_code",
         [](TF_DemoBanco&, FormDriver& d, ScriptedResponder&) {
             d.Type("E_Correspondente", "999");
             d.Leave();
         },
         "999", ""},
        {"cleared_code",
         [](TF_DemoBanco&, FormDriver& d, ScriptedResponder&) {
             d.Type("E_Correspondente", "");
             d.Leave();
         },
         "", ""},
        {"f3_with_the_button_disabled",
         [](TF_DemoBanco& f, FormDriver& d, ScriptedResponder&) {
             f.B_Correspondente->SetEnabled(false);
             d.KeyTo("E_Correspondente", VK_F3); // no lookup is scripted: none may open
         },
         "1", "Banco do Brasil"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nome);
        // Every pass starts again from correspondent 1 and a reopened list query, so one row's
        // saved code does not carry into the next row.
        Exec("UPDATE ZANTO_FIN.BANCO SET BANCO_CORRESPONDENTE = 1 WHERE CODIGO_BANCO = 237");
        Lista().Q_Bancos.Close();
        Lista().Q_Bancos.Open();
        VaiPara(237);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
            FormDriver d(f);
            EXPECT_EQ(d.Text("E_NomeCorrespondente"), "Banco do Brasil");
            r.passo(f, d, dialogs);
            EXPECT_EQ(d.Text("E_Correspondente"), r.codigo);
            EXPECT_EQ(d.Text("E_NomeCorrespondente"), r.descricao);
            // The record saves from inside its dialog; the stored column is checked once
            // B_Altera's modal has returned.
            d.Shortcut("Ctrl+S");
            return mrNone;
        });
        Lista().B_Altera->Click();
        EXPECT_EQ(Text("SELECT BANCO_CORRESPONDENTE FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 237"),
                  r.codigo);
    }
}

TEST_F(DemoDeclarado, TheAgencyGridsColumnsComeFromTheRecordsDeclaration) {
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([](TF_DemoBanco& f) {
        const auto& colunas = f.DBGrid_Agencias->Columns();
        EXPECT_TRUE(colunas.Defined());
        struct Col {
            const char* campo;
            const char* titulo;
            int largura;
        };
        const Col esperadas[] = {
            {"AGENCIA", "Agência", 70}, {"NOME", "Nome", 200}, {"CIDADE", "Cidade", 140}};
        // The count is checked, and the loop runs only to the shorter length, so a wrong count is
        // reported without indexing past either list.
        EXPECT_EQ(colunas.Count(), std::size(esperadas));
        for (int i = 0; i < std::min<int>(colunas.Count(), std::size(esperadas)); ++i) {
            EXPECT_EQ(colunas[i]->FieldName(), esperadas[i].campo);
            EXPECT_EQ(colunas[i]->TitleCaption(), esperadas[i].titulo);
            EXPECT_EQ(colunas[i]->Width(), esperadas[i].largura);
        }
        return mrCancel;
    });
    Lista().B_Altera->Click();
}

TEST_F(DemoDeclarado, TheListsGridColumnsComeFromItsDeclaration) {
    const auto& colunas = Lista().DBGrid1->Columns();
    // ASSERT stops the test before it indexes columns that are not there.
    ASSERT_EQ(colunas.Count(), 2);
    EXPECT_EQ(colunas[0]->FieldName(), "CODIGO_BANCO");
    EXPECT_EQ(colunas[0]->Width(), 70);
    EXPECT_EQ(colunas[1]->TitleCaption(), "Nome");
    EXPECT_EQ(colunas[1]->Width(), 300);
}

} // namespace
} // namespace zanto::shell
