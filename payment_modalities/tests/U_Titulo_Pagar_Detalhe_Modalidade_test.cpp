// The payment-modality screen as the payable record screen uses it: the slip
// fields copied into the payment row, the layout taken from a row in edit,
// and its picture.
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "hostdb/testing/fixture.h"
#include "platform/db/update_sql.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <iostream>

namespace zanto::payment_modalities {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

class Modalidade : public hostdb::testing::StandInTest {
public:
    void SetUp() override {
        StandInTest::SetUp();
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
             "SEQUENCIAL_TITULO_PAGAR, "
             "DESCRICAO_MODALIDADE, VALOR, LEIAUTE_PAGFOR) VALUES (1, 10, 'Boleto', 150, 'CNAB 240')");
        Rights("ZANTO", {});
        User("ZANTO");
        linhas.SQL.SetText("SELECT ID_TITULO_PAGAR_MODALIDADE, DESCRICAO_MODALIDADE, VALOR, LEIAUTE_PAGFOR, "
                           "CODIGO_BARRA, LINHA_DIGITAVEL FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE");
        linhas.SetCachedUpdates(true);
        linhas.Open();
        CreateForm(nullptr, F_Titulo_Pagar_Detalhe_Modalidade);
        F_Titulo_Pagar_Detalhe_Modalidade->MainTable = &linhas;
        F_Titulo_Pagar_Detalhe_Modalidade->DS_Modalidade.SetDataSet(&linhas);
    }
    void TearDown() override {
        FreeAndNil(F_Titulo_Pagar_Detalhe_Modalidade);
        linhas.Close();
        StandInTest::TearDown();
    }

    // The grid with two slip fields and one row naming no column.
    void Campos(TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        f.Q_Grid.Close();
        f.Q_Grid.SQL.SetText("SELECT 'CODIGO_BARRA' NOME_CAMPO, '23790' VALOR_CAMPO FROM DUAL UNION ALL "
                             "SELECT ' ', 'x' FROM DUAL UNION ALL "
                             "SELECT 'LINHA_DIGITAVEL', '2379.0' FROM DUAL");
        f.Q_Grid.Open();
    }

    TQuery linhas{"Data_Base", "Q_Titulo_Modalidade"};
};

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
    auto& f = *F_Titulo_Pagar_Detalhe_Modalidade;
    for (const auto& c : casos) {
        linhas.Cancel();
        f.Q_Grid.Close();
        if (c.gradeAberta) Campos(f);
        if (c.editando) linhas.Edit();
        f.SetaValorCampoBoleto(c.todos);
        EXPECT_EQ(linhas.FieldByName("CODIGO_BARRA").AsString(), c.barra) << c.nome;
        EXPECT_EQ(linhas.FieldByName("LINHA_DIGITAVEL").AsString(), c.linha) << c.nome;
    }
    linhas.Cancel();
}

TEST_F(Modalidade, ARowInEditBringsItsLayoutAndThePicture) {
    auto& f = *F_Titulo_Pagar_Detalhe_Modalidade;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_EQ(m.leiaute_pagfor, "CNAB 240");
        EXPECT_EQ(m.windowTitle().toStdString(), "Modalidade de Pagamento");
        FormDriver d(m);
        d.Type("DBEdit1", "200");
        QDir().mkpath("screenshots");
        const QString path =
            QDir::current().absoluteFilePath("screenshots/TF_Titulo_Pagar_Detalhe_Modalidade.png");
        EXPECT_TRUE(m.grab().save(path));
        std::cout << "[ picture  ] " << path.toStdString() << "\n";
        return mrCancel;
    });
    dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    f.AlteraRegistro(linhas);
    EXPECT_EQ(linhas.State(), dsBrowse);
}

// The description typed into its editable box, or the value into its edit,
// and saved at once: the text still in the control is what is stored.
TEST_F(Modalidade, ATextTypedLastAndSavedAtOnceIsStored) {
    TUpdateSQL upd;
    upd.ModifySQL.SetText("UPDATE ZANTO_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = "
                          ":DESCRICAO_MODALIDADE, VALOR = :VALOR WHERE ID_TITULO_PAGAR_MODALIDADE = "
                          ":OLD_ID_TITULO_PAGAR_MODALIDADE");
    linhas.SetUpdateObject(&upd);
    const struct {
        const char* controle;
        const char* texto;
        const char* gravado;
    } casos[] = {
        {"DBComboBox1", "Boleto bancário", "Boleto bancário|150"},
        {"DBEdit1", "200", "Boleto bancário|200"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.controle);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            FormDriver d(m);
            EXPECT_TRUE(d.TypeAndStay(c.controle, c.texto));
            d.Click("B_Grava");
            return mrNone;
        });
        F_Titulo_Pagar_Detalhe_Modalidade->AlteraRegistro(linhas);
        EXPECT_EQ(One("SELECT DESCRICAO_MODALIDADE || '|' || VALOR FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE"),
                  c.gravado);
    }
    linhas.SetUpdateObject(nullptr);
}

} // namespace
} // namespace zanto::payment_modalities
