// Occurrences of payable title 1 through the occurrence dialog over the list
// the record screen holds (PreparaOcorrenciasTituloPagar): each kind's
// complement as stored, the refusals at the exit and at the post, the
// deletion's rights, logistics link, "(CVF)" rule and order; the viewer.
#include "T_PagarFixture.h"

#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/titulo_pagar_periferia_regras.h"

#include "platform/core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/screenshot.h"
#include "shell/U_PesquisaGlobal.h"

#include <iostream>

namespace zanto::payables {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

using zanto::testing::Foto;

class OcorrenciasPagarDb : public PagarDb {
protected:
    void SetUp() override {
        PagarDb::SetUp();
        Exec("INSERT INTO ZANTO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, "
             "CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO, COMPLEMENTO) VALUES "
             "(1, 'PRORROGAÇÃO DE VENCIMENTO', 'D', 'D', NULL, 1, 1), "
             "(2, 'ALTERAÇÃO DO NÚMERO', 'C', 'U', NULL, 1, 1), "
             "(3, 'CONTATO COM FORNECEDOR', 'V', NULL, NULL, 0, 0), "
             "(4, 'SUSTAR PAGAMENTO', 'V', NULL, NULL, 0, 0), "
             "(5, 'ABATIMENTO', 'N', 'A', 'A', 1, 1)");
        Exec("INSERT INTO ZANTO_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (4, "
             "'GERENTE')");
        Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1 WHERE USERNAME = 'ZANTO'");
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
        ListaDoTitulo(1);
        PreparaOcorrenciasTituloPagar(q_, upd_, [] { return Variant(1); });
        Reabre();
        CreateForm(Application(), F_Titulo_Pagar_Detalhe_Ocorrencia);
    }
    void TearDown() override {
        FreeAndNil(F_Titulo_Pagar_Detalhe_Ocorrencia);
        Application()->OnException = antes_;
        for (const std::string& e : erros_)
            ADD_FAILURE() << "unexpected error: " << e;
        PagarDb::TearDown();
    }
    void Reabre() {
        q_.Close();
        q_.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(1);
        q_.Open();
    }
    // One occurrence typed and saved through the dialog.
    void Adiciona(std::function<void(TF_Titulo_Pagar_Detalhe_Ocorrencia&, FormDriver&)> drive) {
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Ocorrencia>([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f) {
            FormDriver d(f);
            drive(f, d);
            return mrNone;
        });
        F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(q_);
        Reabre();
    }
    std::string Complementos() {
        return Text("SELECT GROUP_CONCAT(ID_OCORRENCIA_PAGAR || '=' || COMPLEMENTO, ' ') FROM (SELECT * FROM "
                    "ZANTO_FIN.HISTORICO_OCORRENCIA ORDER BY ID_HISTORICO_OCORRENCIA)");
    }
    void Ocorrencia(int id, int tipo, const std::string& criacao,
                    const std::string& extra = "NULL, NULL, NULL") {
        Exec(
            "INSERT INTO ZANTO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
            "ID_OCORRENCIA_PAGAR, DATA, COMPLEMENTO, USUARIO, DATA_CRIACAO, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, "
            "OBSERVACAO) VALUES (" +
            std::to_string(id) + ", 1, " + std::to_string(tipo) + ", 45679, '.', 'ZANTO', " + criacao + ", " +
            extra + ")");
    }
    // Deletes the occurrence `id` as "Exclui" does: its checks, the question,
    // the delete frame. The refusal's message ("" for none) and whether it
    // comes before the question.
    void Exclui(int id, const std::string& mensagem, bool antesDaPergunta = false) {
        Reabre();
        ASSERT_TRUE(q_.Locate("ID_HISTORICO_OCORRENCIA", {Variant(id)}));
        if (!antesDaPergunta) dialogs.Message("Deseja excluir registro?", mrYes);
        if (!mensagem.empty()) dialogs.Message(mensagem);
        try {
            ConferePermissaoExclusaoOcorrencia(q_);
            F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(q_);
            EXPECT_EQ(mensagem, "") << id << " deleted";
        } catch (const EAbort&) {
            EXPECT_NE(mensagem, "") << id << " refused";
        }
    }

    TQuery q_{"Data_Base", "Q_HistoricoOcorrencia"};
    TUpdateSQL upd_{"Upd_HistoricoOcorrencia"};
    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
    ScriptedResponder dialogs;
};

TEST_F(OcorrenciasPagarDb, EachKindsComplementAsStored) {
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f, FormDriver& d) {
        EXPECT_FALSE(f.VelkorDBDateTimeEdit1->Enabled());
        EXPECT_EQ(f.VelkorDBDateTimeEdit1->Text(), "23/01/2025") << "the server's day";
        d.Type("DBEdit1", "3");
        d.Leave();
        EXPECT_FALSE(f.VelkorMaskEdit1->Enabled());
        EXPECT_EQ(f.DBText3->Text(), "CONTATO COM FORNECEDOR");
        d.Type("DBMemo1", "Fornecedor pediu a segunda via");
        d.Click("B_Grava");
    });
    EXPECT_EQ(Complementos(), "3=.");
    EXPECT_EQ(Text("SELECT USUARIO || ' ' || DATA || ' ' || (DATA_CRIACAO > DATA) FROM "
                   "ZANTO_FIN.HISTORICO_OCORRENCIA"),
              "ZANTO 45680 1");

    // A date: typed as 01/02/2024, stored as its eight digits; a day that is none refused.
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f, FormDriver& d) {
        d.Type("DBEdit1", "1");
        d.Leave();
        EXPECT_TRUE(f.VelkorMaskEdit1->Enabled());
        d.Type("VelkorMaskEdit1", "31022024");
        EXPECT_EQ(f.VelkorMaskEdit1->Text(), "31/02/2024");
        dialogs.Message(MsgDlgType::Error, kComplementoDataInvalida);
        d.Click("B_Grava");
        EXPECT_EQ(Complementos(), "3=.") << "nothing stored";
        d.Type("VelkorMaskEdit1", "01022024");
        f.resize(560, 300);
        Foto(f, "TF_Titulo_Pagar_Detalhe_Ocorrencia");
        d.Click("B_Grava");
    });
    EXPECT_EQ(Complementos(), "3=. 1=01022024");
    EXPECT_EQ(Number("SELECT DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
              45323)
        << "the database moved the due date to 01/02/2024";

    // The title's number as the start of a number change, changed by the user.
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f, FormDriver& d) {
        d.Type("DBEdit1", "2");
        d.Leave();
        EXPECT_EQ(f.VelkorMaskEdit1->Text(), "NF-1001");
        d.Type("VelkorMaskEdit1", "NF-1001A");
        d.Click("B_Grava");
    });
    EXPECT_EQ(Complementos(), "3=. 1=01022024 2=NF-1001A");
    EXPECT_EQ(Text("SELECT NUMERO_TITULO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
              "NF-1001A");

    // A rebate: a number with the decimal comma, or the post refuses.
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia&, FormDriver& d) {
        d.Type("DBEdit1", "5");
        d.Leave();
        dialogs.Message(MsgDlgType::Warning, kInformeComplemento);
        d.Click("B_Grava");
        d.Type("VelkorMaskEdit1", "abc");
        dialogs.Message(MsgDlgType::Error, kComplementoNumeroInvalido);
        d.Click("B_Grava");
        d.Type("VelkorMaskEdit1", "150,00");
        d.Click("B_Grava");
    });
    EXPECT_EQ(Complementos(), "3=. 1=01022024 2=NF-1001A 5=150,00");
    EXPECT_EQ(Number("SELECT ABATIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), 150);
    // Deleting the date change gives the first due date back.
    Exec("DELETE FROM ZANTO_FIN.HISTORICO_OCORRENCIA WHERE ID_OCORRENCIA_PAGAR = 1");
    EXPECT_EQ(Number("SELECT DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
              45680);
}

TEST_F(OcorrenciasPagarDb, AKindNotTheUsersIsNotOfferedAndRefusedAtItsExitAndPost) {
    TQuery oferta("Data_Base");
    oferta.SQL.SetText(F_Titulo_Pagar_Detalhe_Ocorrencia->Sql("SQL_PesquisaOcorrencia"));
    oferta.Open();
    EXPECT_EQ(oferta.RecordCount(), 4);
    EXPECT_FALSE(oferta.Locate("Código", {Variant(4)}));
    const std::string recusa = MensagemOcorrenciaSemPermissao("ZANTO", "SUSTAR PAGAMENTO");
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia&, FormDriver& d) {
        d.Type("DBEdit1", "4");
        dialogs.Message(MsgDlgType::Error, recusa);
        d.Leave();
        EXPECT_EQ(d.ActiveName(), "DBEdit1") << "the kind cannot be left";
        // The post refuses it too (a kind written by code, the list's own post).
        dialogs.Message(MsgDlgType::Error, recusa);
        EXPECT_THROW(ConfereOcorrenciaTituloPagar(q_), EAbort);
        d.Type("DBEdit1", "3");
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        d.Click("B_Sair");
    });
    EXPECT_EQ(Complementos(), "");
}

TEST_F(OcorrenciasPagarDb, DeletionsRightsLinksTheFixedDaysRuleAndTheOrder) {
    Ocorrencia(11, 1, "45679.40");
    Ocorrencia(12, 2, "45679.60");
    Ocorrencia(13, 3, "45679.70");
    Ocorrencia(14, 3, "45679.80", "301, 'A', '(CVF) Vencimento em 10 dias fixos'");
    Ocorrencia(15, 3, "45679.90");
    Exec("INSERT INTO ZANTO_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA) "
         "VALUES "
         "(77, 15)");
    Exclui(15, MensagemOcorrenciaDeLogistica("77"), true);
    Exclui(14, kOcorrenciaGeradaCVF);
    Exclui(11, kOcorrenciaForaDeOrdem);
    Exclui(13, ""); // updates nothing: no order
    Exclui(12, ""); // the newest updating one
    Exclui(11, ""); // now the newest
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(ID_HISTORICO_OCORRENCIA, ' ') FROM ZANTO_FIN.HISTORICO_OCORRENCIA"),
              "14 15");

    // Two made in the same second are both the newest.
    Ocorrencia(21, 1, "45680.5");
    Ocorrencia(22, 2, "45680.5");
    Exclui(21, "");

    // Without the employee's right, or without an employee row, nothing goes.
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0 WHERE USERNAME = 'ZANTO'");
    Exclui(22, kSemPermissaoExcluirOcorrencia, true);
    Exec("DELETE FROM ZANTO_RH.FUNCIONARIO WHERE USERNAME = 'ZANTO'");
    Exclui(22, kSemPermissaoExcluirOcorrencia, true);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = 22"), 1);
}

TEST_F(OcorrenciasPagarDb, TheViewerShowsTheObservation) {
    dialogs.Modal<TF_Titulo_Pagar_Ocorrencia>([&](TF_Titulo_Pagar_Ocorrencia& f) {
        EXPECT_EQ(f.Caption(), "Observação");
        EXPECT_EQ(f.mObservacao->Text(), "Fornecedor pediu a segunda via");
        EXPECT_TRUE(f.mObservacao->isReadOnly());
        f.resize(480, 260);
        Foto(f, "TF_Titulo_Pagar_Ocorrencia");
        return mrCancel;
    });
    MostraObservacaoOcorrenciaPagar("Fornecedor pediu a segunda via");
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// "&Grava" with the focus still in the edit just typed: the kind's exit runs
// first (its "." complement), the observation typed last is stored.
TEST_F(OcorrenciasPagarDb, SavedWithTheFocusStillInTheLastEdit) {
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia&, FormDriver& d) {
        d.Type("DBEdit1", "3");
        d.Click("B_Grava");
    });
    EXPECT_EQ(Complementos(), "3=.");
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia&, FormDriver& d) {
        d.Type("DBEdit1", "3");
        d.Leave();
        d.Type("DBMemo1", "Ligação ao fornecedor");
        d.Click("B_Grava");
    });
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(COALESCE(OBSERVACAO, '-'), '|') FROM (SELECT * FROM "
                   "ZANTO_FIN.HISTORICO_OCORRENCIA ORDER BY ID_HISTORICO_OCORRENCIA)"),
              "-|Ligação ao fornecedor");
}

// The database failing while it moves the title's due date: the occurrence
// is not stored either, the error comes once, the dialog keeps what was
// typed and a second "&Grava" stores it once.
TEST_F(OcorrenciasPagarDb, AFailureOfTheTitlesUpdateStoresNothingAndTheDialogSavesAgain) {
    Exec("CREATE TRIGGER ZANTO_FIN.TR_OCORRENCIA_FALHA BEFORE UPDATE OF DATA_VENCIMENTO ON TITULO_PAGAR "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f, FormDriver& d) {
        d.Type("DBEdit1", "1");
        d.Leave();
        d.Type("VelkorMaskEdit1", "15042025");
        d.Type("DBMemo1", "Fornecedor aceitou prorrogar");
        d.Click("B_Grava");
        ASSERT_EQ(erros_.size(), 1u);
        EXPECT_NE(erros_[0].find("disk full"), std::string::npos) << erros_[0];
        erros_.clear();
        EXPECT_EQ(Complementos(), "");
        EXPECT_FALSE(db->InTransaction());
        EXPECT_TRUE(f.Visible()) << "the dialog stays open";
        EXPECT_NE(q_.State(), dsBrowse) << "the row is still being typed";
        EXPECT_EQ(f.VelkorMaskEdit1->Text(), "15/04/2025");
        Exec("DROP TRIGGER ZANTO_FIN.TR_OCORRENCIA_FALHA");
        d.Click("B_Grava");
    });
    EXPECT_EQ(Complementos(), "1=15042025");
    EXPECT_EQ(Text("SELECT OBSERVACAO FROM ZANTO_FIN.HISTORICO_OCORRENCIA"), "Fornecedor aceitou prorrogar");
    EXPECT_EQ(Number("SELECT DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
              45762);
}

// The title's save sums its rebates with the database's TO_NUMBER, which
// reads the decimal comma but no thousands' point: a rebate the post lets
// through must keep every later save of the title possible.
TEST_F(OcorrenciasPagarDb, ARebateTheTitlesSaveCannotSumIsRefusedAtThePost) {
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia&, FormDriver& d) {
        d.Type("DBEdit1", "5");
        d.Leave();
        for (const char* recusado : {"1.500,25", "1.500", "1 500,25"}) {
            d.Type("VelkorMaskEdit1", recusado);
            dialogs.Message(MsgDlgType::Error, kComplementoNumeroInvalido);
            d.Click("B_Grava");
            EXPECT_EQ(Complementos(), "") << recusado << ": nothing stored";
        }
        d.Type("VelkorMaskEdit1", "1500,25");
        d.Click("B_Grava");
    });
    EXPECT_EQ(Complementos(), "5=1500,25");
    TF_Titulo_Pagar& lista = ListaDoTitulo(1);
    lista.Q_TituloPagar.Edit();
    lista.Q_TituloPagar.FieldByName("ABATIMENTO").SetValue(Variant(0));
    lista.Q_TituloPagar.Post();
    EXPECT_DOUBLE_EQ(lista.Q_TituloPagar.FieldByName("ABATIMENTO").AsFloat(), 1500.25)
        << "the save read the rebate back from the occurrence";
}

// Inside the wizard's transaction an occurrence and an attachment are
// savepoints of it: stored, still there while it runs, gone with its
// rollback.
TEST_F(OcorrenciasPagarDb, InsideTheWizardsTransactionAnOccurrenceFollowsIt) {
    db->StartTransaction();
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia&, FormDriver& d) {
        d.Type("DBEdit1", "3");
        d.Leave();
        d.Click("B_Grava");
    });
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(Complementos(), "3=.");
    Reabre();
    dialogs.Message("Deseja excluir registro?", mrYes);
    ConferePermissaoExclusaoOcorrencia(q_);
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(q_);
    EXPECT_EQ(Complementos(), "");
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    EXPECT_EQ(Complementos(), "");
    db->StartTransaction();
    Adiciona([&](TF_Titulo_Pagar_Detalhe_Ocorrencia&, FormDriver& d) {
        d.Type("DBEdit1", "3");
        d.Leave();
        d.Click("B_Grava");
    });
    db->Rollback();
    EXPECT_EQ(Complementos(), "") << "the wizard rolled back";
}

} // namespace
} // namespace zanto::payables
