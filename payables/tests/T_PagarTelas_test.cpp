// What a clerk sees of the payable record screen, written offscreen to
// screenshots/ beside the test binary: a title being inserted (its
// "Documento" and "Favorecido" tabs), an approved title viewed, a payroll
// title.
#include "T_PagarFixture.h"

#include <QDir>
#include <QPixmap>

#include <iostream>

namespace zanto::payables {
namespace {

using testing::ScriptedResponder;

void Foto(QWidget& w, const std::string& nome) {
    QDir().mkpath("screenshots");
    const QString path =
        QDir::current().absoluteFilePath(QString::fromStdString("screenshots/" + nome + ".png"));
    EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
    std::cout << "[ picture  ] " << path.toStdString() << "\n";
}

TEST_F(PagarDb, PicturesOfTheRecordScreen) {
    {
        auto& l = ListaParaIncluir();
        PreencheComoContrato(l.Q_TituloPagar);
        l.Q_TituloPagar.FieldByName("OBSERVACAO").SetValue(Variant("Parcela 1 do contrato 70"));
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            Foto(f, "TF_Titulo_Pagar_Detalhe_Inserindo");
            f.PageControl1->SetActivePage(f.tbFavorecido);
            Foto(f, "TF_Titulo_Pagar_Detalhe_Favorecido");
            dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            return mrCancel;
        });
        F_Titulo_Pagar_Detalhe->ShowModal();
        FreeAndNil(F_Titulo_Pagar);
    }
    {
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, "
             "SEQUENCIAL_TITULO_PAGAR, "
             "TIPO, USUARIO, DATA) VALUES (1, 1, 'V', 'SUPERVISOR', 45679.4), (2, 1, 'A', 'GERENTE', "
             "45679.6)");
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            Foto(f, "TF_Titulo_Pagar_Detalhe_Aprovado");
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
    {
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (3101, 'MATERIA PRIMA'), "
             "(3102, 'FRETES')");
        Exec("INSERT INTO ZANTO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (40, 'FABRICA')");
        Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 2, 3101, 40, 700), (2, 2, 3102, NULL, "
             "300)");
        auto& l = ListaDoTitulo(2);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            f.PageControl1->SetActivePage(f.TabSheet2);
            Foto(f, "TF_Titulo_Pagar_Detalhe_Distribuicao");
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
    {
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET ORIGEM = 'L', SITUACAO_APROVACAO = 'N', "
             "OBSERVACAO_PAGFOR = 'FOLHA DEZEMBRO' WHERE SEQUENCIAL_TITULO_PAGAR = 2");
        Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR_APROVACAO");
        auto& l = ListaDoTitulo(2);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            EXPECT_TRUE(f.DBEdit1->ReadOnly());
            EXPECT_FALSE(f.edmObservacaoPagEletronico->isReadOnly());
            Foto(f, "TF_Titulo_Pagar_Detalhe_Folha");
            return mrCancel;
        });
        l.B_Altera->Click();
    }
}

} // namespace
} // namespace zanto::payables
