// The payable list and record screen driven as their openers and a clerk use
// them, on the host database stand-in; rows checked in SQLite.
#include "T_PagarFixture.h"

#include "platform/core/error.h"
#include "platform/ui/menus.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::payables {

// The question the detail screen asks before closing with unsaved changes. Tests script the
// answer, Yes, No or Cancel, through dialogs.Message, and leave the answer unset when only the
// text is checked.
const char* const kPergunta = "Dados alterados. Deseja gravar o registro?";

namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// ---- the list's row set -----------------------------------------------------------

TEST_F(PagarDb, TheDefaultSearchListsOpenTitlesNotYetDueOfGrantedSpecies) {
    // Of the three rows added, only FUTURO should be listed: row 4 carries species 3, which this
    // user is not granted, and row 5 is marked paid by the DATA_BAIXA set just below.
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, DATA_VENCIMENTO, VALOR, "
         "CODIGO_INDICE, USUARIO_CRIACAO) VALUES "
         "(3, 1, 1, 1, 'FUTURO', 21, 'D', 45700, 100, 1, 'ZANTO'), "
         "(4, 1, 1, 3, 'NAO CONCEDIDA', 21, 'D', 45700, 100, 1, 'ZANTO'), "
         "(5, 1, 1, 1, 'PAGO', 21, 'D', 45700, 100, 1, 'ZANTO')");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET DATA_BAIXA = 45679 WHERE SEQUENCIAL_TITULO_PAGAR = 5");
    // The list is built with no owner and its show handler is run by hand, so the default search
    // runs as it does when the screen opens.
    CreateForm(nullptr, F_Titulo_Pagar);
    F_Titulo_Pagar->OnShow(F_Titulo_Pagar.get());
    auto& q = F_Titulo_Pagar->Q_TituloPagar;
    std::vector<std::string> numeros;
    for (q.First(); !q.Eof(); q.Next())
        numeros.push_back(q.FieldByName("NUMERO_TITULO").AsString());
    // Due today counts as not yet due.
    EXPECT_EQ(numeros, (std::vector<std::string>{"NF-1001", "FUTURO"}));
    // The checks below read the first listed row, NF-1001. They cover the joined company name, the
    // status text and the money display format.
    q.First();
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString(), "EMPRESA UM INDÚSTRIA LTDA");
    EXPECT_EQ(q.FieldByName("SITUACAO").AsString(), "Pendente");
    EXPECT_EQ(q.FieldByName("VALOR").DisplayFormat, ",0.00");
}

// Opened by key, title 2 is listed even though the default search leaves it out. Its joined
// supplier name, open amount and payment document come from the same query.
TEST_F(PagarDb, ByKeyATitleIsListedWhateverItsStatus) {
    auto& l = ListaDoTitulo(2);
    ASSERT_EQ(l.Q_TituloPagar.RecordCount(), 1);
    const auto& q = l.Q_TituloPagar;
    EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "NF-1002");
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FORNECEDOR DELTA LTDA");
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_ABERTO").AsFloat(), 500);
    EXPECT_EQ(q.FieldByName("DESC_TIPO_DESCONTO").AsString(), "");
    EXPECT_EQ(q.FieldByName("Documento_Pagamento").AsString(), "(DEB) PG-1");
}

// AVULSO has no employee row. Title 2 is moved to AVULSO's authorship, so by key title 1 yields no
// row and title 2 yields one.
TEST_F(PagarDb, AUserWithoutAnEmployeeRowSeesOnlyOwnTitlesAlsoByKey) {
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'AVULSO' WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    User("AVULSO");
    for (double chave : {1.0, 2.0}) {
        auto& l = ListaDoTitulo(chave);
        EXPECT_EQ(l.Q_TituloPagar.RecordCount(), chave == 2 ? 1 : 0) << chave;
        // Freeing the list between keys makes each pass open a fresh screen instead of reusing the
        // last query.
        FreeAndNil(F_Titulo_Pagar);
    }
}

// ---- the insert a contract makes --------------------------------------------------

TEST_F(PagarDb, AContractStyleInsertTypedAndSaved) {
    // Payment approval is switched off in the company setting before this insert is saved.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 0");
    auto& l = ListaParaIncluir();
    auto& q = l.Q_TituloPagar;
    // Fills the new row the way a contract opener does. The checks that follow show the species
    // code DUP, company 1 and emission today already in place before the screen opens.
    PreencheComoContrato(q);
    EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), "DUP");
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("DATA_EMISSAO").AsDateTime(), TDateTime(kHoje));
    const double chave = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    // Set before ShowModal so the detail screen opens editable.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_FALSE(f.B_Novo->isVisible()) << "a contract title is made by its contract";
        // The typed number holds an accented letter and a '$'. The edit's exit step stores it with
        // the tilde dropped and '$' turned to '.', giving "NF-Açao 12.".
        d.Type("DBEdit1", "NF-Ação 12$");
        d.Leave();
        EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "NF-Açao 12.");
        d.Click("B_Grava");
        return mrNone;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
    // The store starts with two titles, so three means exactly one row was written.
    ASSERT_EQ(Titulos(), 3);
    // New keys come out at 1001 or above, so the saved row cannot be mistaken for the two stored
    // ones.
    EXPECT_GE(chave, 1001);
    // The WHERE clause picks the highest key, which is the newly saved row. The next check
    // confirms it is the same key the screen showed before saving.
    const std::string onde = " FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                             One("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM ZANTO_FIN.TITULO_PAGAR");
    EXPECT_EQ(Number("SELECT SEQUENCIAL_TITULO_PAGAR" + onde), chave);
    // Origin T marks a contract title. Species 10 is the stored key behind code DUP, 70 is the
    // contract the fill supplied, and 00 is the payment modality written on insert.
    EXPECT_EQ(One("SELECT NUMERO_TITULO || '|' || ORIGEM || '|' || SEQUENCIAL_ESPECIE_TITULO || '|' || "
                  "CODIGO_EMPRESA || '|' || CODIGO_EMPRESA_LOCAL || '|' || ID_CONTRATO || '|' || "
                  "MODALIDADE_PAGAMENTO" +
                  onde),
              "NF-Açao 12.|T|10|1|1|70|00");
    EXPECT_EQ(Number("SELECT DATA_VENCIMENTO" + onde), kHoje + 30) << "dates stored as days";
    EXPECT_EQ(Number("SELECT DATA_EMISSAO" + onde), kHoje);
    // Fields left blank on screen are stored as zeros, a '.' bank number and discount type P, with
    // the creating user taken from the session.
    EXPECT_EQ(
        One("SELECT MULTA || '|' || MORA_DIARIA || '|' || ABATIMENTO || '|' || VALOR_DOCUMENTO || '|' || "
            "NUMERO_TITULO_BANCO || '|' || TIPO_DESCONTO || '|' || USUARIO_CRIACAO" +
            onde),
        "0|0|0|0|.|P|ZANTO");
    // After a successful save no cached change is left on the list's query.
    EXPECT_FALSE(q.UpdatesPending());
}

// ---- the save checks -----------------------------------------------------------------

struct CasoRecusa {
    // Label streamed with each failed expectation so the refusing case can be found.
    const char* nome;
    // Changes one thing on a freshly filled contract row so that a single before-post check
    // refuses it.
    std::function<void(PagarDb&, TQuery&)> prepara;
    // Exact dialog text the refusal must show. Trailing spaces and line breaks are part of the
    // match.
    const char* mensagem;
};

TEST_F(PagarDb, EveryBeforePostRefusalWritesNothingAndLeavesTheRowInEdit) {
    // Builds a prepara step that sets one field to a fixed value. Most cases need only this.
    auto campo = [](const char* c, Variant v) {
        return [c, v](PagarDb&, TQuery& q) { q.FieldByName(c).SetValue(v); };
    };
    const CasoRecusa casos[] = {
        {"sem_nome_de_fornecedor", campo("RAZAO_SOCIAL_FORNECEDOR", Variant()),
         "Fornecedor inexistente ou inativo!"},
        {"fornecedor_inativo", campo("CODIGO_FORNECEDOR", Variant(22)),
         "ATENÇÃO: Este fornecedor está inativo !"},
        {"entidade_inativa", campo("CODIGO_FORNECEDOR", Variant(23)),
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"contrato_de_outro_fornecedor", campo("ID_CONTRATO", Variant(71)),
         "Este contrato não pertence a este fornecedor !"},
        {"contrato_ausente", campo("ID_CONTRATO", Variant(0)), "É necessário informar o contrato !"},
        {"empresa_nao_permitida",
         [](PagarDb& t, TQuery& q) {
             // One grant row for company 1 limits the user to that company. Company 2 is then
             // refused.
             t.Exec("INSERT INTO ZANTO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ZANTO', 1)");
             q.FieldByName("CODIGO_EMPRESA").SetValue(Variant(2));
         },
         "Empresa não permitida para este usuário! "},
        {"local_nao_permitido",
         [](PagarDb& t, TQuery& q) {
             // The same single-company grant also limits the collection location, so local 2 is
             // refused.
             t.Exec("INSERT INTO ZANTO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ZANTO', 1)");
             q.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(Variant(2));
         },
         "Local de Cobrança não permitido para este usuário! "},
        {"desconto_sem_data", campo("DESCONTO", Variant(5.0)),
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por "
         "favor, "
         "verifique!"},
        {"especie_nao_concedida", campo("CODIGO_ESPECIE", Variant("NPR")),
         "Espécie de título não permitida para o usuário! Por favor, verifique!"},
        {"especie_desconhecida", campo("CODIGO_ESPECIE", Variant("XYZ")),
         "Espécie de título não permitida para o usuário! Por favor, verifique!"},
        {"emissao_fora_da_janela",
         [](PagarDb& t, TQuery& q) {
             // Allows a five-day window for emissions of this origin. Six days back falls one day
             // before the window the message names.
             t.Exec("INSERT INTO ZANTO_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES "
                    "('p$dias_emissao_titulo_avulso', 5)");
             q.FieldByName("ORIGEM").SetValue(Variant("D"));
             q.FieldByName("DATA_EMISSAO").SetValue(TDateTime(kHoje - 6));
         },
         "Data de Emissão não permitida!\n Informe uma data entre 18/01/2025 e 23/01/2025"},
    };
    // One list serves all cases. Each case refills the same inserting row.
    auto& l = ListaParaIncluir();
    auto& q = l.Q_TituloPagar;
    for (const auto& c : casos) {
        // Grants and parameters from the previous case are cleared so each case sees only its own
        // setup.
        Exec("DELETE FROM ZANTO.USUARIO_EMPRESA WHERE USUARIO = 'ZANTO'");
        Exec("DELETE FROM ZANTO_FIS.PARAMETRO_CONTABIL");
        // Drops the last case's refused row before refilling. Without this, the fill would edit
        // leftovers from the previous case.
        q.Cancel();
        PreencheComoContrato(q);
        c.prepara(*this, q);
        ScriptedResponder dialogs;
        dialogs.Message(c.mensagem);
        // A refusal raises EAbort out of Post after showing its message.
        EXPECT_THROW(q.Post(), EAbort) << c.nome;
        // The row stays in insert, so the clerk can correct it.
        EXPECT_EQ(q.State(), dsInsert) << c.nome;
        // Nothing reached the table: still the two stored titles.
        EXPECT_EQ(Titulos(), 2) << c.nome;
    }
    // Leaves the list browsing so teardown meets no open insert.
    q.Cancel();
}

// Once approved, a title may not take a different favoured party. Setting 22 on title 1 must be
// refused.
TEST_F(PagarDb, TheFavouredPartyOfAnApprovedTitleCannotChange) {
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    auto& l = ListaDoTitulo(1);
    auto& q = l.Q_TituloPagar;
    q.Edit();
    q.FieldByName("CODIGO_FAVORECIDO").SetValue(Variant(22));
    {
        // Scoped so the expected message is consumed here, before the second Post, which must
        // raise no dialog.
        ScriptedResponder dialogs;
        dialogs.Message(
            "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça "
            "o processo de aprovação!");
        EXPECT_THROW(q.Post(), EAbort);
    }
    // The refused edit keeps the row in edit with the change still typed.
    EXPECT_EQ(q.State(), dsEdit);
    // Emptied again, the favoured party is no change.
    q.FieldByName("CODIGO_FAVORECIDO").SetValue(Variant(0));
    q.Post();
    // Saving with favoured party 0 also leaves the favoured party's bank-account link empty.
    EXPECT_TRUE(q.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").IsNull());
}

// Both the number and the species are cleared. The first save click should complain only about the
// number; once a number is set, the second click reaches the species check.
TEST_F(PagarDb, SaveAsksForTheNumberBeforeTheSpecies) {
    auto& l = ListaParaIncluir();
    auto& q = l.Q_TituloPagar;
    PreencheComoContrato(q);
    q.FieldByName("NUMERO_TITULO").Clear();
    q.FieldByName("CODIGO_ESPECIE").Clear();
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        dialogs.Message("Numero do Titulo Precisa Ser Preenchido !");
        d.Click("B_Grava");
        q.FieldByName("NUMERO_TITULO").SetValue(Variant("X-1"));
        dialogs.Message("Espécie de Título não permitida para o usuário! Por favor, verifique!");
        d.Click("B_Grava");
        // The unsaved row then makes Cancel ask; No discards it, so nothing is stored.
        dialogs.Message(kPergunta, mrNo);
        return mrCancel;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
    EXPECT_EQ(Titulos(), 2);
}

// ---- the Alter entry -----------------------------------------------------------------

TEST_F(PagarDb, AlterWithApprovalRowsFollowsTheCompanysSetting) {
    // Title 1 gets an approval row by GERENTE and is marked approved. The list must show that
    // approver in USUARIO_APPROVACAO before Alter opens the detail.
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
         "TIPO, "
         "USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', 45679.5)");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 0");
    // The same approved title opened with the company's ALTERA_TITULO_PAGAR at 0 and then at 1.
    // Only 1 gives an editable screen: value, currency and New unlocked and the row in edit.
    for (int altera : {0, 1}) {
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = " + std::to_string(altera) +
             " WHERE CODIGO_EMPRESA = 1");
        auto& l = ListaDoTitulo(1);
        ASSERT_EQ(l.Q_TituloPagar.FieldByName("USUARIO_APROVACAO").AsString(), "GERENTE");
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_EQ(f.AtivaOuDesativa, altera == 1) << altera;
            // The exchange-closing rule puts a national title into edit, not
            // when it is only viewed.
            EXPECT_EQ(l.Q_TituloPagar.State(), altera == 1 ? dsEdit : dsBrowse) << altera;
            EXPECT_EQ(!f.DBEdit7->ReadOnly(), altera == 1) << "the value, " << altera;
            EXPECT_EQ(!f.DBEdit4->ReadOnly(), altera == 1) << "the currency, " << altera;
            EXPECT_EQ(f.B_Novo->Enabled(), altera == 1) << altera;
            return mrCancel;
        });
        l.B_Altera->Click();
        // The list is freed so the next setting is read by a new screen.
        FreeAndNil(F_Titulo_Pagar);
    }
}

// ---- closing -----------------------------------------------------------------------

TEST_F(PagarDb, CloseWithPendingChangesAsksYesNoOrCancel) {
    // One row per close scenario: the answer given, whether the goods-return values were loaded,
    // the VALOR expected in the table afterwards, and whether the screen may close.
    struct {
        int resposta;
        bool devolucao;
        const char* valor; // stored afterwards
        bool fecha;
    } casos[] = {
        {mrYes, false, "1600", true}, {mrNo, false, "1500", true}, {mrCancel, false, "1500", false},
        {mrYes, true, "1600", true},  {mrNo, true, "1500", true},
    };
    // A zero minimum term keeps the goods-return term check from blocking these closes.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    for (const auto& c : casos) {
        // Each pass starts from VALOR 1500. Only a Yes that saves leaves 1600.
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET VALOR = 1500 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        auto& l = ListaDoTitulo(1);
        if (c.devolucao) {
            // The goods-return wizard's values go into the row at show.
            l.utiliza_devolucao = 1;
            l.v_EmpresaDevolucao = 1;
            l.v_ClienteDevolucao = 21;
            l.v_ValorDevolucao = 1600;
        }
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            // Without the goods-return values, the change is typed here. With them, the show step
            // already put 1600 into the row.
            if (!c.devolucao) l.Q_TituloPagar.FieldByName("VALOR").SetValue(Variant(1600.0));
            dialogs.Message(kPergunta, c.resposta);
            // EndModal reports whether the close went through. Cancel keeps the screen open and
            // the row unsaved.
            EXPECT_EQ(f.EndModal(mrCancel), c.fecha) << c.resposta << c.devolucao;
            if (!c.fecha) {
                // After a Cancel the screen is still open, so a second close answered No ends it
                // and stores nothing.
                dialogs.Message(kPergunta, mrNo);
                EXPECT_TRUE(f.EndModal(mrCancel));
            }
            return mrNone;
        });
        l.B_Altera->Click();
        EXPECT_EQ(One("SELECT VALOR FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), c.valor)
            << c.resposta << c.devolucao;
        FreeAndNil(F_Titulo_Pagar);
    }
}

// The goods-return close checks the term before its Yes stores anything:
// the wizard's title is issued today and falls due in three days.
TEST_F(PagarDb, AGoodsReturnTitleBelowTheMinimumTermCannotClose) {
    // The minimum term is five days and the due date day 45683, three days after today's issue.
    // Yes must be refused before anything is stored.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 5 WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = 45683 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    auto& l = ListaDoTitulo(1);
    l.utiliza_devolucao = 1;
    l.v_EmpresaDevolucao = 1;
    l.v_ClienteDevolucao = 21;
    l.v_ValorDevolucao = 1600;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        dialogs.Message(kPergunta, mrYes);
        dialogs.Message("O prazo de vencimento deve ser maior que 5 dias!");
        EXPECT_FALSE(f.EndModal(mrCancel));
        // The refusal sends the clerk back to the first tab, where the due date is.
        EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheet1);
        // With the minimum lowered to three, the second close is answered No and ends without
        // storing.
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 3 WHERE CODIGO_EMPRESA = 1");
        dialogs.Message(kPergunta, mrNo);
        EXPECT_TRUE(f.EndModal(mrCancel));
        return mrNone;
    });
    l.B_Altera->Click();
    // VALOR still 1500 proves the refused Yes wrote none of the 1600 from the goods-return values.
    EXPECT_EQ(One("SELECT VALOR FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), "1500")
        << "the refused Yes stored the wizard's value";
}

// CONSULTA is made the creator so the list shows title 1. The detail must still open with save and
// instalments disabled and only exit available.
TEST_F(PagarDb, AUserWithoutUpdateRightsOnlyViews) {
    User("CONSULTA");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'CONSULTA' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    auto& l = ListaDoTitulo(1);
    ASSERT_EQ(l.Q_TituloPagar.RecordCount(), 1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        EXPECT_FALSE(f.B_Grava->Enabled());
        EXPECT_FALSE(f.b_parcela->Enabled());
        EXPECT_TRUE(f.B_Sair->Enabled());
        return mrCancel;
    });
    l.B_Altera->Click();
}

// ---- the row refresh -----------------------------------------------------------------

TEST_F(PagarDb, RowRefreshTakesTheStoredRowAndKeepsWhatWasTyped) {
    // The refresh rereads the stored row while a typed note is pending.
    auto& l = ListaDoTitulo(1);
    auto& q = l.Q_TituloPagar;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        q.FieldByName("OBSERVACAO").SetValue(Variant("digitado"));
        // What an occurrence changes on the server.
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET ABATIMENTO = 40, DATA_VENCIMENTO = 45690 "
             "WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        // Reloads the current title from the table into the open row.
        f.RecarregaTituloPagar();
        EXPECT_DOUBLE_EQ(q.FieldByName("ABATIMENTO").AsFloat(), 40);
        EXPECT_EQ(q.FieldByName("DATA_VENCIMENTO").AsDateTime(), TDateTime(45690));
        // The refreshed value is also the old value, so the refresh itself leaves no pending
        // change.
        EXPECT_EQ(q.FieldByName("ABATIMENTO").OldValue(), Variant(40.0));
        // Computed by the list query from the stored row: the title's 1500 less the 40 abatement
        // gives 1460.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_LIQUIDO").AsFloat(), 1460) << "the list's expression";
        EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString(), "digitado");
        EXPECT_FALSE(q.UpdatesPending());
        EXPECT_TRUE(f.DBEdit7->ReadOnly()) << "the value is locked";
        // The refresh leaves no rows behind in ZANTO.CLAUSULA_IN.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN"), 0);
        dialogs.Message(kPergunta, mrNo);
        return mrCancel;
    });
    l.B_Altera->Click();
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// ---- field checks ---------------------------------------------------------------

struct PassoCampo {
    // Label streamed with each failed expectation.
    const char* nome;
    // Setup run before typing. Steps leave it empty when the earlier steps' state suffices.
    std::function<void(PagarDb&, TQuery&)> prepara; // may be empty
    // Name of the edit that receives the text and then loses focus.
    const char* edit;
    const char* texto;
    // Exact dialog expected when the edit is left; an empty string expects no dialog.
    const char* mensagem; // empty: none
    // Checks run after the exit step on the row and the screen.
    std::function<void(TQuery&, TF_Titulo_Pagar_Detalhe&)> confere;
};

TEST_F(PagarDb, FieldExitsCompleteOrRefuseWhatIsTyped) {
    // Bank account 7 belongs to entity 21 in favour of entity 22. Choosing 22 as favoured party
    // later fills bank 1, account 11111-2 and a person-type label.
    Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
         "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, "
         "TIPO_PESSOA_FAVORECIDO) "
         "VALUES (7, 21, 22, 1, '0001', '9', '11111', '2', 'F')");
    // Builds a confere step that compares one field's text.
    auto texto = [](const char* c, const char* esperado) {
        return [c, esperado](TQuery& q, TF_Titulo_Pagar_Detalhe&) {
            EXPECT_EQ(q.FieldByName(c).AsString(), esperado) << c;
        };
    };
    // The steps run in this order on the same row. Each starts from what the previous ones left,
    // such as a granted species after a refused one.
    const PassoCampo passos[] = {
        {"especie_nao_concedida",
         {},
         "DBEdit15",
         "NPR",
         "Espécie de título não permitida para o usuário! Por favor, verifique!",
         [](TQuery& q, TF_Titulo_Pagar_Detalhe& f) {
             EXPECT_TRUE(q.FieldByName("CODIGO_ESPECIE").IsNull());
             EXPECT_TRUE(q.FieldByName("DESCRICAO_ESPECIE_TITULO").IsNull());
             EXPECT_EQ(f.ActiveControl(), f.DBEdit15) << "the focus stays";
         }},
        // Until a granted species is typed, every exit asks again.
        {"especie_concedida", {}, "DBEdit15", "TIT", "", texto("DESCRICAO_ESPECIE_TITULO", "TÍTULO")},
        {"fornecedor_bloqueado",
         {},
         "DBEdit2",
         "24",
         "Não é possível realizar esta operação com um fornecedor bloqueado",
         texto("RAZAO_SOCIAL_FORNECEDOR", "FORNECEDOR BLOQUEADO")},
        {"fornecedor_desconhecido",
         {},
         "DBEdit2",
         "99",
         "",
         [](TQuery& q, TF_Titulo_Pagar_Detalhe&) {
             EXPECT_TRUE(q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").IsNull());
         }},
        {"fornecedor_ativo", {}, "DBEdit2", "21", "", texto("CGC_FORNECEDOR", "67.890.123/0001-16")},
        {"empresa_nao_permitida",
         [](PagarDb& t, TQuery&) {
             // Limits the user to company 1 just for this step, so typing 2 is refused. The field
             // still holds 2 afterwards, as the step's check shows.
             t.Exec("INSERT INTO ZANTO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ZANTO', 1)");
         },
         "DBEdit20", "2", "Empresa não permitida!", texto("CODIGO_EMPRESA", "2")},
        {"empresa_permitida",
         {},
         "DBEdit20",
         "1",
         "",
         texto("RAZAO_SOCIAL_EMPRESA", "EMPRESA UM INDÚSTRIA LTDA")},
        {"moeda_vazia",
         {},
         "DBEdit4",
         "",
         "Moeda Inválida",
         [](TQuery& q, TF_Titulo_Pagar_Detalhe&) { EXPECT_TRUE(q.FieldByName("CODIGO_INDICE").IsNull()); }},
        {"moeda", {}, "DBEdit4", "1", "", texto("DESCRICAO_INDICE", "REAL")},
        {"banco", {}, "DBEdit10", "341", "", texto("NOME_BANCO", "ITAÚ UNIBANCO")},
        {"desconto_depois_do_vencimento",
         [](PagarDb&, TQuery& q) { q.FieldByName("DATA_DESCONTO").SetValue(TDateTime(kHoje + 40)); },
         "DBDateEdit3", "22/02/2025",
         "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
         [](TQuery& q, TF_Titulo_Pagar_Detalhe&) { EXPECT_TRUE(q.FieldByName("DATA_DESCONTO").IsNull()); }},
        {"favorecido_desconhecido",
         {},
         "edtFavorecido",
         "99",
         "Favorecido inválido, ou não ativo no Sistema!",
         [](TQuery& q, TF_Titulo_Pagar_Detalhe&) {
             EXPECT_TRUE(q.FieldByName("RAZAO_FAVORECIDO").IsNull());
         }},
        {"favorecido_com_conta",
         {},
         "edtFavorecido",
         "22",
         "",
         [](TQuery& q, TF_Titulo_Pagar_Detalhe& f) {
             EXPECT_EQ(q.FieldByName("RAZAO_FAVORECIDO").AsString(), "MARIA FORNECEDORA");
             EXPECT_EQ(q.FieldByName("BANCO_FAV").AsString(), "1-BANCO DO BRASIL");
             EXPECT_EQ(q.FieldByName("CONTA_CORRENTE_FAV").AsString(), "11111-2");
             EXPECT_EQ(f.lblCNPJ->Caption(), "CPF");
         }},
    };
    // A contract-style row opened editable serves every step and is saved at the end.
    auto& l = ListaParaIncluir();
    auto& q = l.Q_TituloPagar;
    PreencheComoContrato(q);
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        for (const PassoCampo& p : passos) {
            if (p.prepara) p.prepara(*this, q);
            // The favoured party's edit lies on another tab, which is brought forward first.
            if (std::string(p.edit) == "edtFavorecido") f.PageControl1->SetActivePage(f.tbFavorecido);
            // A message is scripted only for steps that expect one. A dialog the script did not
            // expect fails the test.
            if (*p.mensagem) dialogs.Message(p.mensagem);
            EXPECT_TRUE(d.Type(p.edit, p.texto)) << p.nome;
            // Moving focus away runs the edit's exit check.
            d.Leave();
            p.confere(q, f);
            // Removes any grant a step added, so later company steps are not limited.
            Exec("DELETE FROM ZANTO.USUARIO_EMPRESA WHERE USUARIO = 'ZANTO'");
        }
        // The favoured party's account goes with the title.
        d.Click("B_Grava");
        return mrNone;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
    // The saved row keeps the account picked with favoured party 22 and bank 341 typed earlier.
    EXPECT_EQ(One("SELECT ID_CONTA_CORRENTE_ENTIDADE || '|' || CODIGO_FAVORECIDO || '|' || CODIGO_BANCO FROM "
                  "ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR >= 1001"),
              "7|22|341");
}

// A foreign title (index 2) with a rate of 5.2 recorded today. The value's exit should fill the
// converted amounts from that rate.
TEST_F(PagarDb, ANewForeignTitleTakesItsRateAtTheValueExit) {
    Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA_INDICE, VALOR) VALUES (2, 45680, 5.2)");
    auto& l = ListaParaIncluir();
    auto& q = l.Q_TituloPagar;
    PreencheComoContrato(q);
    // Origin D, with the currency set to index 2 before the screen opens.
    q.FieldByName("ORIGEM").SetValue(Variant("D"));
    q.FieldByName("CODIGO_INDICE").SetValue(Variant(2));
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(f.pnlFechamentoCambio->isVisible()) << "a foreign title shows its exchange closing";
        d.Type("DBEdit7", "100");
        d.Leave();
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL").AsFloat(), 100);
        // The typed 100 at the 5.2 rate gives 520 in local currency. The open amount stays 100, in
        // the title's own currency.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TITULO").AsFloat(), 520);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_ATUALIZADO").AsFloat(), 520);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_ABERTO").AsFloat(), 100);
        EXPECT_DOUBLE_EQ(q.FieldByName("COTACAO_HOJE").AsFloat(), 5.2);
        dialogs.Message(kPergunta, mrNo);
        return mrCancel;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// Title 1 has origin M and points at invoice 5. A due-date row of invoice 6 also names it, so two
// invoice links exist.
TEST_F(PagarDb, ChoosingAnOriginWithoutInvoicesAsksBeforeRemovingThem) {
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, VALOR_TOTAL) VALUES "
         "(5, '5005', 1500), (6, '6006', 700)");
    // The question answered No, then Yes, on the same setup each time.
    for (int resposta : {mrNo, mrYes}) {
        // Each pass restores the invoice pointer and the single due-date row.
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 5 "
             "WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        Exec("DELETE FROM ZANTO_MAT.VENCIMENTOS_NOTA");
        Exec("INSERT INTO ZANTO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) "
             "VALUES (6, 1)");
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            FormDriver d(f);
            dialogs.Message("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?",
                            resposta);
            // The fourth choice, "Outras Despesas", has no invoices and triggers the removal
            // question. No keeps origin M; Yes switches it to D.
            d.Choose("RG_Origem", 3); // "Outras Despesas"
            EXPECT_EQ(f.RG_Origem->Value(), resposta == mrYes ? "D" : "M") << resposta;
            // Yes leaves the row changed, so the close asks; No there discards only the screen's
            // own changes.
            if (resposta == mrYes) dialogs.Message(kPergunta, mrNo);
            return mrCancel;
        });
        l.B_Altera->Click();
        // With Yes both links are gone, "0|0", even though the row itself was cancelled; with No
        // both remain, "5|1".
        EXPECT_EQ(One("SELECT IFNULL(SEQUENCIAL_NOTA_ENTRADA, 0) || '|' || (SELECT COUNT(*) FROM "
                      "ZANTO_MAT.VENCIMENTOS_NOTA) "
                      "FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
                  resposta == mrYes ? "0|0" : "5|1")
            << "removed at once, also when the row is then cancelled";
        // Freed so the next pass opens a new list.
        FreeAndNil(F_Titulo_Pagar);
    }
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// ---- the other two openers -------------------------------------------------------

TEST_F(PagarDb, AWorkingCapitalInstalmentChangesOnlyItsDueDate) {
    // Opens the list straight on key 1 the way the working-capital opener does. The flag below
    // then locks everything but the due date.
    CreateForm(nullptr, F_Titulo_Pagar);
    auto& l = *F_Titulo_Pagar;
    l.OnShow(&l);
    l.Q_TituloPagar.Close();
    l.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(1));
    l.Q_TituloPagar.Open();
    l.vCapitalGiro = true;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(f.DBEdit7->ReadOnly()) << "value";
        EXPECT_TRUE(f.DBDateEdit2->ReadOnly()) << "original due date";
        EXPECT_TRUE(f.DBEdit1->ReadOnly()) << "number";
        // The typed 10/02/2025 is stored as day 45698, as the final check reads it.
        EXPECT_TRUE(d.Type("DBDateEdit3", "10/02/2025"));
        d.Click("B_Grava");
        return mrNone;
    });
    l.B_Altera->Click();
    EXPECT_EQ(Number("SELECT DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
              45698);
}

// The goods-return wizard's path. The list is opened on company and key 0, the wizard's company,
// supplier and value are set, instalments are disabled, and an insert is started before the detail
// opens.
TEST_F(PagarDb, TheGoodsReturnWizardsTitleTakesItsValuesAndSavesWithoutTheFrame) {
    CreateForm(nullptr, F_Titulo_Pagar);
    auto& l = *F_Titulo_Pagar;
    l.Q_Empresa.Open();
    l.Q_TituloPagar.Close();
    // The company parameter comes from the first company the query returns.
    l.Q_TituloPagar.ParamByName("EMPRESA").SetValue(l.Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    l.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(0));
    l.Q_TituloPagar.Open();
    l.utiliza_devolucao = 1;
    l.v_EmpresaDevolucao = 1;
    l.v_ClienteDevolucao = 21;
    l.v_ValorDevolucao = 345.6;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(false);
    l.MainTable->Insert();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_FALSE(f.B_Novo->Enabled());
        // Supplier 21's name is already joined in at show, from the wizard's values.
        EXPECT_EQ(l.Q_TituloPagar.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FORNECEDOR DELTA LTDA");
        EXPECT_TRUE(d.Type("DBEdit1", "DEV-9"));
        EXPECT_TRUE(d.Type("DBDateEdit2", "20/02/2025"));
        d.Leave();
        d.Click("B_Grava");
        return mrNone;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
    const std::string chave = l.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString();
    // Stored: supplier 21, value 345.6, emission 45680 with no time fraction, and due date 45708
    // from the typed 20/02/2025.
    EXPECT_EQ(One("SELECT NUMERO_TITULO || '|' || CODIGO_FORNECEDOR || '|' || VALOR || '|' || DATA_EMISSAO "
                  "|| '|' || "
                  "DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                  chave),
              "DEV-9|21|345.6|45680|45708")
        << "the emission's time is not stored";
}

// ---- what was typed is what the checks see ----------------------------------------

// The number is typed last and the save clicked at once: the save's own
// check reads the number before the base save, and the number's exit step
// cleans it.
TEST_F(PagarDb, ANumberTypedAndSavedAtOnceIsCheckedAndStoredCleaned) {
    // Approval off, so the save goes through in both the goods-return and the contract flow.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 0");
    for (bool devolucao : {false, true}) {
        SCOPED_TRACE(devolucao ? "goods return" : "contract");
        TF_Titulo_Pagar* l = nullptr;
        if (devolucao) {
            CreateForm(nullptr, F_Titulo_Pagar);
            l = F_Titulo_Pagar.get();
            l->Q_Empresa.Open();
            l->Q_TituloPagar.Close();
            l->Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(1));
            l->Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(0));
            l->Q_TituloPagar.Open();
            l->utiliza_devolucao = 1;
            l->v_EmpresaDevolucao = 1;
            l->v_ClienteDevolucao = 21;
            l->v_ValorDevolucao = 345.6;
            F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(false);
            l->MainTable->Insert();
        } else {
            l = &ListaParaIncluir();
            PreencheComoContrato(l->Q_TituloPagar);
            l->Q_TituloPagar.FieldByName("NUMERO_TITULO").Clear();
        }
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            FormDriver d(f);
            if (devolucao) {
                EXPECT_EQ(d.ActiveName(), "DBEdit1") << "the goods-return flow starts at the number";
                EXPECT_TRUE(d.Type("DBDateEdit2", "20/02/2025"));
            }
            // TypeAndStay leaves focus in the number edit, so no exit step runs before the save
            // click.
            EXPECT_TRUE(d.TypeAndStay("DBEdit1", "NF-Ação 1$"));
            d.Click("B_Grava");
            // The modal ending shows that the number check saw the typed text and did not refuse
            // an empty field.
            EXPECT_TRUE(f.ModalEnded()) << "no refusal: the check saw the typed number";
            return mrNone;
        });
        F_Titulo_Pagar_Detalhe->ShowModal();
        // Stored cleaned, '$' to '.' and the tilde dropped, in both flows.
        EXPECT_EQ(One("SELECT NUMERO_TITULO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                      l->Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString()),
                  "NF-Açao 1.");
        FreeAndNil(F_Titulo_Pagar);
    }
}

// The wizard's title unchanged but for the number still in its edit: the
// close asks, and Yes stores the number as its exit step cleans it.
TEST_F(PagarDb, TheGoodsReturnCloseCountsTheNumberStillInItsEdit) {
    // A zero minimum keeps the goods-return term check from blocking the Yes.
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    // The row as the wizard's values and the show step leave it.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET DATA_EMISSAO = " + std::to_string(kHoje) +
         " + 10.0 / 24 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    auto& l = ListaDoTitulo(1);
    l.utiliza_devolucao = 1;
    l.v_EmpresaDevolucao = 1;
    l.v_ClienteDevolucao = 21;
    l.v_ValorDevolucao = 1500;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        // No pending difference is seen before the number is typed.
        EXPECT_FALSE(shell::DadosAlterados(f.MainTable)) << "nothing but the typed number differs";
        // The number is typed but never left. The close must still count it and store the cleaned
        // text on Yes.
        EXPECT_TRUE(d.TypeAndStay("DBEdit1", "NF-Ação 1$"));
        dialogs.Message(kPergunta, mrYes);
        EXPECT_TRUE(f.EndModal(mrCancel));
        return mrNone;
    });
    l.B_Altera->Click();
    EXPECT_EQ(One("SELECT NUMERO_TITULO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
              "NF-Açao 1.");
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// The future-due limit holds only for a title with cost rows.
TEST_F(PagarDb, ADueDateBeyondTheCompanysLimitIsRefusedWithCostRowsOnly) {
    // Expense 3101 backs the cost row that some passes attach to title 1.
    Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (3101, 'MATERIA PRIMA')");
    // The same 366-day due date is tried with one cost row and with none. Only the first must be
    // refused.
    for (bool comCusto : {true, false}) {
        Exec("DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR");
        if (comCusto)
            Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                 "CODIGO_EMPENHO, VALOR) VALUES (1, 1, 3101, 1500)");
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            FormDriver d(f);
            EXPECT_EQ(f.Q_Custo_Titulo_Pagar.RecordCount(), comCusto ? 1 : 0);
            // 366 days after the emission of 03/01/2025; the company allows 365.
            l.Q_TituloPagar.FieldByName("DATA_VENCIMENTO").SetValue(TDateTime(45660 + 366));
            if (!comCusto) {
                d.Click("B_Grava");
                return mrNone;
            }
            dialogs.Message("Data vencimento maior que 365 dias!");
            d.Click("B_Grava");
            // The refused save keeps the row in edit. Answering No at close then leaves the stored
            // due date at 45680.
            EXPECT_EQ(l.Q_TituloPagar.State(), dsEdit);
            dialogs.Message(kPergunta, mrNo);
            return mrCancel;
        });
        l.B_Altera->Click();
        EXPECT_EQ(
            Number("SELECT DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
            comCusto ? 45680 : 45660 + 366);
        FreeAndNil(F_Titulo_Pagar);
    }
}

} // namespace
} // namespace zanto::payables
