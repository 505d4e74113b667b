// The demonstration pair on its declared tables: the bank code's field
// states on the record and the list's grid columns.
#include "T_DemoFixture.h"

#include "shell/C_Declarado.h"

namespace zanto::shell {
namespace {

using testing::ScriptedResponder;

using DemoDeclarado = DemoDb;

TEST_F(DemoDeclarado, TheCodeIsOpenForANewBankAndLockedForAnExistingOne) {
    struct Row {
        const char* nome;
        bool novo;
    };
    for (const Row& r : {Row{"new", true}, Row{"existing", false}}) {
        SCOPED_TRACE(r.nome);
        VaiPara(237);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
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

TEST_F(DemoDeclarado, TheListsGridColumnsComeFromItsDeclaration) {
    const auto& colunas = Lista().DBGrid1->Columns();
    ASSERT_EQ(colunas.Count(), 2);
    EXPECT_EQ(colunas[0]->FieldName(), "CODIGO_BANCO");
    EXPECT_EQ(colunas[0]->Width(), 70);
    EXPECT_EQ(colunas[1]->TitleCaption(), "Nome");
    EXPECT_EQ(colunas[1]->Width(), 300);
}

} // namespace
} // namespace zanto::shell
