// The contract list and its record screen driven as a clerk would, on the
// stand-in: what the list shows, what a save writes and what it refuses.
#include "ContratoFixture.h"

#include "platform/core/error.h"
#include "shell/U_ContratoAberto.h"
#include "shell/U_PesquisaGlobal5.h"

#include <set>

namespace zanto::contracts::test {
namespace {

using ListaDeContratos = ContratosDb;

std::vector<long long> Ids(std::initializer_list<long long> l) { return l; }

TEST_F(ListaDeContratos, FirstShowListsTheCompanysPendingContractsOfTheLast90Days) {
    TF_Contrato& l = Lista();
    EXPECT_TRUE(l.isVisible());
    // The start date is 90 days before the fixture's today, and the end and base dates are today.
    EXPECT_EQ(l.edtDataInicial->Date(), kHoje - 90);
    EXPECT_EQ(l.edtDataFinal->Date(), kHoje);
    EXPECT_EQ(l.edtDataBase->Date(), kHoje);
    EXPECT_EQ(l.DBLookupComboBox1->KeyValue().toInt(), 1);
    EXPECT_EQ(l.DBLookupComboBox1->Text(), "(01) EMPRESA UM INDÚSTRIA LTDA");
    // The first show lists only pending contracts: 506 is settled and appears only with the
    // settled box checked.
    EXPECT_EQ(Chaves(), Ids({501, 504, 505, 507}));
    ASSERT_TRUE(VaiPara(504));
    // The loan has no instalments, so its open value is zero rather than missing.
    EXPECT_EQ(l.Q_Contrato.FieldByName("VALOR_ABERTO").Value().toDouble(), 0.0)
        << "a loan without instalments";
    EXPECT_EQ(l.Q_Contrato.FieldByName("DESC_TIPO_CONTRATO").AsString(), "Capital de Giro");
    ASSERT_TRUE(VaiPara(501));
    EXPECT_EQ(l.Q_Contrato.FieldByName("VALOR_ABERTO").DisplayText(), "1.000,00");
    EXPECT_EQ(l.Q_Contrato.FieldByName("FAVORECIDO_SACADO").AsString(), "FORNECEDOR DELTA LTDA");
    // The title screens see the record screen and its row through the shell.
    EXPECT_EQ(shell::ContratoAberto().form.data(), F_Contrato_Detalhe.get());
    EXPECT_EQ(shell::ContratoAberto().dataSource->DataSet(), &l.Q_Contrato);
    // The footer sums the open values without the loan's fallback.
    EXPECT_EQ(l.DTVReceber->FooterText(8), "1.550,00");
}

TEST_F(ListaDeContratos, ClosingTheListClearsTheOpenContract) {
    // Close only asks the form to close. ProcessMessages lets the queued release run before the
    // checks.
    Lista().Close();
    Application()->ProcessMessages();
    EXPECT_EQ(F_Contrato.get(), nullptr) << "closing frees the list";
    EXPECT_EQ(shell::ContratoAberto().form.data(), nullptr);
    EXPECT_EQ(shell::ContratoAberto().dataSource, nullptr);
}

TEST_F(ListaDeContratos, TheTwoBoxesChooseByOpenValue) {
    struct Caso {
        bool pendentes, liquidados;
        std::vector<long long> ids;
    };
    // The cases cover all four box combinations. With neither box checked, no row is listed.
    const Caso casos[] = {
        {true, false, {501, 504, 505, 507}},
        {false, true, {506}},
        {true, true, {501, 504, 505, 506, 507}},
        {false, false, {}},
    };
    TF_Contrato& l = Lista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.pendentes) + std::to_string(c.liquidados));
        l.chkPendentes->SetChecked(c.pendentes);
        l.chkLiquidados->SetChecked(c.liquidados);
        // Each box change alone refreshes the list, with no click on Localiza.
        EXPECT_EQ(Chaves(), c.ids);
    }
}

TEST_F(ListaDeContratos, ARestrictedTypeShowsOnlyToItsUsers) {
    User("CONSULTA");
    // CONSULTA does not see 505, whose type is restricted to other users.
    EXPECT_EQ(Chaves(), Ids({501, 504, 507}));
}

TEST_F(ListaDeContratos, TypeFilterNarrowsAndATextThatIsNoNumberIsRefused) {
    TF_Contrato& l = Lista();
    // The exit handler is called directly to fill the type's caption, as leaving the field would.
    l.EdtTipoContrato->SetText("1");
    l.EdtTipoContratoExit(l.EdtTipoContrato);
    EXPECT_EQ(l.Label4->Caption(), "ALUGUEL");
    l.b_Localiza->Click();
    EXPECT_EQ(Chaves(), Ids({501}));

    l.EdtTipoContrato->SetText("um");
    {
        ScriptedResponder dialogs;
        // Queued before the click, since a text that is not a number is reported at once in an
        // error box.
        dialogs.Message(MsgDlgType::Error, kMsgTipoNaoNumerico);
        l.b_Localiza->Click();
        dialogs.Verify();
    }
    // The refused search leaves the query open, with the rows it had.
    EXPECT_TRUE(l.Q_Contrato.Active());
    EXPECT_EQ(Chaves(), Ids({501})) << "the list as it was";

    l.EdtTipoContrato->SetText("0");
    l.EdtTipoContratoExit(l.EdtTipoContrato);
    EXPECT_EQ(l.Label4->Caption(), "Todos");
}

// A new supplier contract typed in the record screen.
void PreencheFO(FormDriver& d) {
    d.Type("DBEdit1", "1");
    d.Leave();
    d.Type("DBEdit2", "21");
    d.Leave();
    d.Type("DBDateEdit1", "10/03/2025");
    d.Type("DBDateEdit2", "10/03/2026");
    d.Type("DBEdit4", "1500");
    d.Type("DBMemo1", "Aluguel da sala");
}

TEST_F(ListaDeContratos, NewSupplierContractIsSavedWithItsDefaults) {
    TF_Contrato& l = Lista();
    const long long antes = Contratos();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        FormDriver d(f);
        // The record screen edits the list's own query, so a saved row shows in the list.
        EXPECT_EQ(f.MainTable, &l.Q_Contrato);
        EXPECT_EQ(d.ActiveName(), "DBEdit1");
        PreencheFO(d);
        // Type 1 puts the list in FO mode.
        EXPECT_EQ(l.tipoContrato, "FO");
        EXPECT_EQ(f.Contrato().FieldByName("CONTA").AsString(), "311") << "the type's account";
        EXPECT_FALSE(f.Tab_Receber->TabVisible());
        // A time of day on the date does not reach the table.
        f.Contrato().FieldByName("DATA").SetValue(Variant(EncodeDate(2025, 3, 10) + 0.75));
        d.Click("B_Grava");
        return mrNone;
    });
    l.B_Novo->Click();
    dialogs.Verify();
    ASSERT_EQ(Contratos(), antes + 1);
    // Fixture rows use ids from 500 up, so the new row is the largest id below 500. The first
    // value from the sequence is 1.
    const long long id = Number("SELECT MAX(ID_CONTRATO) FROM ZANTO_FIN.CONTRATO WHERE ID_CONTRATO < 500");
    EXPECT_EQ(id, 1) << "the key from ZANTO_FIN.SQ_CONTRATO";
    EXPECT_EQ(Coluna(id, "NUMERO_CONTRATO_BANCO"), "1");
    EXPECT_EQ(Coluna(id, "CODIGO_INDICE"), "1");
    EXPECT_EQ(Coluna(id, "CODIGO_EMPRESA"), "1");
    EXPECT_EQ(Coluna(id, "CODIGO_FORNECEDOR"), "21");
    // The stored accounting code is checked apart from the CONTA field shown on the screen.
    EXPECT_EQ(Coluna(id, "CODIGO_CONTA_CONTABIL"), "2");
    EXPECT_EQ(Coluna(id, "DATA"), std::to_string(static_cast<long long>(EncodeDate(2025, 3, 10).value)));
    EXPECT_EQ(Coluna(id, "VALOR_FECHAMENTO_CAMBIO"), "0");
    EXPECT_EQ(Coluna(id, "CAPITAL_TAXA"), "0");
}

TEST_F(ListaDeContratos, EachRefusalLeavesTheTableAsItWasAndTheRowInEdit) {
    struct Caso {
        const char* nome;
        std::function<void(FormDriver&, TF_Contrato_Detalhe&)> muda;
        MsgDlgType tipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no supplier",
         [](FormDriver&, TF_Contrato_Detalhe& f) { f.Contrato().FieldByName("CODIGO_FORNECEDOR").Clear(); },
         MsgDlgType::Error, kMsgFornecedorVazio},
        {"no due date",
         [](FormDriver&, TF_Contrato_Detalhe& f) { f.Contrato().FieldByName("DATA_VENCIMENTO").Clear(); },
         MsgDlgType::Error, kMsgVencimentoVazio},
        {"no value", [](FormDriver&, TF_Contrato_Detalhe& f) { f.Contrato().FieldByName("VALOR").Clear(); },
         MsgDlgType::Error, kMsgValorVazio},
        {"blank description", [](FormDriver& d, TF_Contrato_Detalhe&) { d.Type("DBMemo1", "   "); },
         MsgDlgType::Error, kMsgDescricaoVazia},
        {"inactive account",
         [](FormDriver&, TF_Contrato_Detalhe& f) {
             f.Contrato().FieldByName("CONTA").SetValue(Variant(312));
         },
         MsgDlgType::Error, kMsgContaInativa},
        {"account with children",
         [](FormDriver&, TF_Contrato_Detalhe& f) { f.Contrato().FieldByName("CONTA").SetValue(Variant(3)); },
         MsgDlgType::Error, kMsgContaNaoUltimoNivel},
        {"supplier code that names no row",
         [](FormDriver&, TF_Contrato_Detalhe& f) {
             f.Contrato().FieldByName("CODIGO_FORNECEDOR").SetValue(Variant(99));
         },
         MsgDlgType::Error, kMsgFornecedorInexistente},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_Contrato& l = Lista();
        const long long antes = Contratos();
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
            FormDriver d(f);
            PreencheFO(d);
            c.muda(d, f);
            // The message is queued before B_Grava, because the save shows it modally.
            dialogs.Message(c.tipo, c.mensagem);
            d.Click("B_Grava");
            // After the refusal the row is still being inserted and the screen stays open, so the
            // clerk can correct it.
            EXPECT_EQ(f.Contrato().State(), dsInsert) << "the row stays in edit";
            EXPECT_TRUE(f.isVisible());
            f.AbortModal(mrCancel);
            return mrNone;
        });
        l.B_Novo->Click();
        dialogs.Verify();
        // Cancelling after the refusal leaves the table with the same count.
        EXPECT_EQ(Contratos(), antes);
    }
}

TEST_F(ListaDeContratos, AStoredContractKeepsItsTypeAndBankNumber) {
    ASSERT_TRUE(VaiPara(501));
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        // A stored contract's type, type button, bank number and DBEdit3 are locked. Its supplier
        // stays editable.
        EXPECT_TRUE(f.DBEdit1->ReadOnly());
        EXPECT_FALSE(f.b_tipo->Enabled());
        EXPECT_TRUE(f.DBENumeroContrato->ReadOnly());
        EXPECT_FALSE(f.DBEdit2->ReadOnly()) << "the supplier follows the type";
        EXPECT_TRUE(f.DBEdit3->ReadOnly());
        EXPECT_EQ(f.Contrato().FieldByName("DESCRICAO").AsString(), "Aluguel do galpão")
            << "same type keeps it";
        FormDriver d(f);
        d.Type("DBEdit4", "13000");
        d.Click("B_Grava");
        return mrNone;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
    EXPECT_EQ(Coluna(501, "VALOR"), "13000");
    // The type is unchanged by the save.
    EXPECT_EQ(Coluna(501, "ID_TIPO_CONTRATO"), "1");
}

// Each kind of control typed last, its text still in it when Save is clicked.
TEST_F(ListaDeContratos, AValueTypedLastAndSavedAtOnceIsStored) {
    // The cases cover a plain edit, a memo and a date edit. The date column stores a whole day
    // number.
    const struct {
        const char* edit;
        const char* texto;
        const char* coluna;
        std::string gravado;
    } casos[] = {
        {"DBEdit4", "13000", "VALOR", "13000"},
        {"DBMemo1", "Aluguel revisto", "DESCRICAO", "Aluguel revisto"},
        {"DBDateEdit2", "10/03/2027", "DATA_VENCIMENTO",
         std::to_string(static_cast<long long>(EncodeDate(2027, 3, 10).value))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        ASSERT_TRUE(VaiPara(501));
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
            FormDriver d(f);
            // TypeAndStay leaves focus in the control, so no exit handler runs. The save itself
            // must post the pending text.
            EXPECT_TRUE(d.TypeAndStay(c.edit, c.texto));
            d.Click("B_Grava");
            return mrNone;
        });
        Lista().B_Altera->Click();
        dialogs.Verify();
        EXPECT_EQ(Coluna(501, c.coluna), c.gravado);
    }
}

TEST_F(ListaDeContratos, ANewLoanHidesTheContractDataAndFOBringsItBack) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        FormDriver d(f);
        // Type 4 is the loan: the contract tab hides and the loan tab opens, with supplier and
        // client empty and a fixed description.
        d.Type("DBEdit1", "4");
        d.Leave();
        EXPECT_FALSE(f.Tab_Contrato->TabVisible());
        EXPECT_TRUE(f.tab_capitalGiro->TabVisible());
        EXPECT_EQ(f.pgCtrl->ActivePage(), f.tab_capitalGiro);
        EXPECT_TRUE(f.Contrato().FieldByName("CODIGO_FORNECEDOR").IsNull());
        EXPECT_TRUE(f.Contrato().FieldByName("CODIGO_CLIENTE").IsNull());
        EXPECT_EQ(f.Contrato().FieldByName("DESCRICAO").AsString(), kDescricaoCapitalGiro);
        EXPECT_FALSE(f.PnlContaContabil->Visible());

        // Focus returns to the type so that leaving it again runs its exit handler.
        f.DBEdit1->SetFocus();
        d.Type("DBEdit1", "1");
        d.Leave();
        EXPECT_TRUE(f.Tab_Contrato->TabVisible());
        EXPECT_TRUE(f.Tab_Pagar->TabVisible());
        EXPECT_FALSE(f.tab_capitalGiro->TabVisible());
        EXPECT_EQ(f.pgCtrl->ActivePage(), f.Tab_Contrato);
        // Changing the type clears the loan's fixed description.
        EXPECT_TRUE(f.Contrato().FieldByName("DESCRICAO").IsNull()) << "a changed type clears it";
        EXPECT_FALSE(f.DBEdit2->ReadOnly());
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Novo->Click();
    dialogs.Verify();
}

TEST_F(ListaDeContratos, DeleteIsRefusedWithATitleAndDoneOnlyOnYes) {
    ASSERT_TRUE(VaiPara(501));
    {
        ScriptedResponder dialogs;
        // 501 has titles, so the delete is refused before any confirmation is asked.
        dialogs.Message(MsgDlgType::Error,
                        "Não é possível excluir este contrato, pois existem títulos cadastrados para ele.");
        Lista().B_Exclui->Click();
        dialogs.Verify();
    }
    // An empty text from Coluna marks a missing row, so 501 is still stored.
    EXPECT_EQ(Coluna(501, "ID_CONTRATO"), "501");

    Lista().chkPendentes->SetChecked(true);
    // Both boxes are checked so that every contract is listed after the refresh.
    Lista().chkLiquidados->SetChecked(true);
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_CONTRATO = NULL WHERE ID_CONTRATO = 506");
    Lista().b_Localiza->Click();
    ASSERT_TRUE(VaiPara(504));
    {
        ScriptedResponder dialogs;
        // These responders are not verified. The result is checked through the table below: No
        // keeps 504 and Yes deletes it.
        dialogs.Message("Deseja excluir registro?", mrNo);
        Lista().B_Exclui->Click();
    }
    EXPECT_EQ(Coluna(504, "ID_CONTRATO"), "504");
    {
        ScriptedResponder dialogs;
        dialogs.Message("Deseja excluir registro?", mrYes);
        Lista().B_Exclui->Click();
    }
    EXPECT_EQ(Coluna(504, "ID_CONTRATO"), "");
}

// A contract's attachments go with it, in the delete's frame; a failure
// there leaves the contract and its attachments.
TEST_F(ListaDeContratos, DeletingAContractDeletesItsAttachmentsInTheSameFrame) {
    // Two attachments belong to 504 and one to 501, so the deletion of 504 can be seen not to
    // touch 501.
    Exec("INSERT INTO ZANTO_FIN.ANEXOS_CONTRATO (ID_ANEXO, ID_CONTRATO, NOME_ARQUIVO, ARQUIVO) VALUES "
         "(71, 504, 'contrato.pdf', CAST('abc' AS BLOB)), (72, 504, 'aditivo.pdf', CAST('de' AS BLOB)), "
         "(73, 501, 'outro.pdf', CAST('f' AS BLOB))");
    auto anexos = [&](long long id) {
        return Number("SELECT COUNT(*) FROM ZANTO_FIN.ANEXOS_CONTRATO WHERE ID_CONTRATO = " +
                      std::to_string(id));
    };
    // The temporary trigger aborts any delete on the attachments. This makes the attachment step
    // fail after the clerk has confirmed.
    Exec("CREATE TEMP TRIGGER FALHA BEFORE DELETE ON ZANTO_FIN.ANEXOS_CONTRATO "
         "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    ASSERT_TRUE(VaiPara(504));
    {
        ScriptedResponder dialogs;
        dialogs.Message("Deseja excluir registro?", mrYes);
        // The abort's text reaches the clerk as an error box after the Yes.
        dialogs.Message(MsgDlgType::Error, "falha simulada");
        FormDriver(Lista()).Click("B_Exclui");
        dialogs.Verify();
    }
    EXPECT_EQ(Coluna(504, "ID_CONTRATO"), "504");
    // Both the contract and its two attachments remain, so the failed attachment delete undid the
    // contract delete as well.
    EXPECT_EQ(anexos(504), 2);
    Exec("DROP TRIGGER FALHA");
    // The list is searched again before retrying, after the failed delete.
    Lista().b_Localiza->Click();
    ASSERT_TRUE(VaiPara(504));
    {
        ScriptedResponder dialogs;
        dialogs.Message("Deseja excluir registro?", mrYes);
        Lista().B_Exclui->Click();
        dialogs.Verify();
    }
    EXPECT_EQ(Coluna(504, "ID_CONTRATO"), "");
    EXPECT_EQ(anexos(504), 0);
    // Only 504's attachments are removed.
    EXPECT_EQ(anexos(501), 1) << "another contract's attachment stays";
}

TEST_F(ListaDeContratos, AViewOnlyUserCannotSave) {
    User("CONSULTA");
    ASSERT_TRUE(VaiPara(501));
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        // A view-only user gets Save and New disabled on the record screen.
        EXPECT_FALSE(f.B_Grava->Enabled());
        EXPECT_FALSE(f.B_Novo->Enabled());
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
}

} // namespace
} // namespace zanto::contracts::test

namespace zanto::contracts::test {
namespace {

class Capital : public ContratosDb {
protected:
    void SetUp() override {
        ContratosDb::SetUp();
        const auto dia = [](int a, int m, int d) {
            // Turns a date into the day number stored in the date columns, as text for the SQL.
            return std::to_string(static_cast<long long>(EncodeDate(a, m, d).value));
        };
        // For an emission on 10/03/2025, only 71 and 72 are active CG products starting before
        // that day. 73 starts on the day itself, 74 is inactive and 75 is another operation, so
        // 72, the newest, must be chosen.
        Exec("INSERT INTO ZANTO_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO, CODIGO_BANCO, "
             "SEQUENCIAL_CONTA_CORRENTE, OPERACAO, INICIO_VIGENCIA, ATIVO, PERCENTUAL_CDI, SPREAD) VALUES "
             "(71, 'GIRO 2024', 237, 2, 'CG', " +
             dia(2024, 1, 1) +
             ", 1, 100, 1), "
             "(72, 'GIRO 2025', 237, 2, 'CG', " +
             dia(2025, 1, 1) +
             ", 1, 110, 2), "
             "(73, 'GIRO DO DIA', 237, 2, 'CG', " +
             dia(2025, 3, 10) +
             ", 1, 120, 3), "
             "(74, 'GIRO SUSPENSO', 237, 2, 'CG', " +
             dia(2025, 2, 1) +
             ", 0, 130, 4), "
             "(75, 'DESCONTO', 237, 2, 'DS', " +
             dia(2025, 2, 1) + ", 1, 140, 5)");
        // Two accounts of company 1 at Bradesco share a number; one of company 2 has another.
        Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
             "SEQUENCIAL_AGENCIA, "
             "BANCO, AGENCIA, NUMERO_CONTA, NOME, ATIVA) VALUES "
             "(61, 1, 2, 237, '3380', '777000', 'BRADESCO GARANTIA', 'S'), "
             "(62, 1, 2, 237, '3380', '777000', 'BRADESCO APLICAÇÃO', 'S'), "
             "(63, 2, 3, 341, '0500', '888000', 'ITAÚ DOIS B', 'S')");
    }

    // A new loan up to its bank.
    static void Emprestimo(FormDriver& d) {
        // Type 4 makes the row a loan; the bank 237 is left so that its exit handler fills the
        // bank's name.
        d.Type("DBEdit1", "4");
        d.Leave();
        d.Type("edtBanco", "237");
        d.Leave();
    }
};

TEST_F(Capital, ANewLoanTakesItsAccountAndTheNewestProductAndItsDueDateFromTheTerm) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        FormDriver d(f);
        TQuery& c = f.Contrato();
        Emprestimo(d);
        EXPECT_EQ(c.FieldByName("CAPITAL_NOME_BANCO").AsString(), "BRADESCO");
        // Account 123456 comes from the fixture's own data and is found at bank 237 without a
        // lookup.
        d.Type("edtContaCorrente", "123456");
        d.Leave();
        EXPECT_EQ(c.FieldByName("CAPITAL_CONTA_CORRENTE").Value().toInt(), 2);
        EXPECT_EQ(c.FieldByName("CAPITAL_NOME_CONTA_CORRENTE").AsString(), "Agência: 3380 BRADESCO COBRANÇA");
        d.Type("edtDataEmissao", "10/03/2025");
        d.Leave();
        // Valid before the emission day, active, of the operation: the newest.
        EXPECT_EQ(c.FieldByName("ID_PRODUTO_FINANCEIRO").Value().toInt(), 72);
        EXPECT_EQ(c.FieldByName("PERCENTUAL_CDI").Value().toDouble(), 110);
        EXPECT_EQ(f.LabelProdutoFinanceiro->Caption(), "GIRO 2025");
        d.Type("edtDataCredito", "30/12/2023");
        d.Type("edtValorbruto", "50000");
        d.Type("edtPrazo", "1");
        // Focus moves off edtPrazo before saving, so the term's handler has run.
        d.Focus("DBM_Observacao");
        d.Click("B_Grava");
        return mrNone;
    });
    Lista().B_Novo->Click();
    dialogs.Verify();
    // The new loan is the largest id below the fixture's 500 range.
    const long long id = Number("SELECT MAX(ID_CONTRATO) FROM ZANTO_FIN.CONTRATO WHERE ID_CONTRATO < 500");
    ASSERT_EQ(id, 1);
    // 30/12/2023 + 2 months: February keeps 28 days.
    EXPECT_EQ(Coluna(id, "DATA_VENCIMENTO"),
              std::to_string(static_cast<long long>(EncodeDate(2024, 2, 28).value)));
    EXPECT_EQ(Coluna(id, "CAPITAL_PRAZO"), "1");
    EXPECT_EQ(Coluna(id, "ID_PRODUTO_FINANCEIRO"), "72");
    // A loan has no supplier.
    EXPECT_EQ(Coluna(id, "CODIGO_FORNECEDOR"), "");
    EXPECT_EQ(Coluna(id, "DESCRICAO"), kDescricaoCapitalGiro);
}

TEST_F(Capital, TheAccountNumberIsResolvedByHowManyAccountsHaveIt) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        FormDriver d(f);
        TQuery& c = f.Contrato();
        Emprestimo(d);
        // Twice at the bank: the lookup of the company's accounts there opens.
        dialogs.Modal("TF_PesquisaGlobal5", [](TForm& p) {
            // The lookup lists three accounts and the clerk picks 62. That one is copied to the
            // row with its agency and name.
            auto& pesquisa = dynamic_cast<shell::TF_PesquisaGlobal5&>(p);
            EXPECT_EQ(pesquisa.Query.RecordCount(), 3);
            EXPECT_TRUE(pesquisa.Query.Locate("ID", {Variant(62)}));
            return mrOk;
        });
        d.Type("edtContaCorrente", "777000");
        d.Leave();
        EXPECT_EQ(c.FieldByName("CAPITAL_CONTA_CORRENTE").Value().toInt(), 62);
        EXPECT_EQ(c.FieldByName("CAPITAL_NOME_CONTA_CORRENTE").AsString(),
                  "Agência: 3380 BRADESCO APLICAÇÃO");

        // Only at another bank and company: refused, the account cleared.
        d.Focus("edtContaCorrente");
        // 888000 belongs only to company 2 at another bank, so the error is queued before the
        // field is left.
        dialogs.Message(MsgDlgType::Error, kMsgContaNaoEncontrada);
        d.Type("edtContaCorrente", "888000");
        d.Leave();
        // After the refusal the account and its name are both cleared.
        EXPECT_TRUE(c.FieldByName("CAPITAL_CONTA_CORRENTE").IsNull());
        EXPECT_TRUE(c.FieldByName("CAPITAL_NOME_CONTA_CORRENTE").IsNull());
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Novo->Click();
    dialogs.Verify();
}

} // namespace
} // namespace zanto::contracts::test

namespace zanto::contracts::test {
namespace {

using Campos = ContratosDb;

TEST_F(Campos, TheSupplierExitRefusesUnknownInactiveAndBlockedSuppliers) {
    // Supplier 21 is blocked since its latest history row; 22 is not active.
    Exec("INSERT INTO ZANTO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, "
         "CODIGO_FORNECEDOR, "
         "DATA, TIPO) VALUES (1, 21, 45000, 'L'), (2, 21, 45001, 'B')");
    struct Caso {
        const char* codigo;
        const char* mensagem;
        bool limpo;  // the code emptied
        bool aborta; // focus kept in the field
    };
    // An unknown code and an inactive one give the same message and clear the code. A blocked
    // supplier keeps its code and the focus.
    const Caso casos[] = {
        {"99", kMsgFornecedorInexistente, true, false},
        {"22", kMsgFornecedorInexistente, true, false},
        {"21", "Não é possível realizar esta operação com um fornecedor bloqueado !", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
            FormDriver d(f);
            d.Type("DBEdit1", "1");
            d.Leave();
            d.Type("DBEdit2", c.codigo);
            dialogs.Message(MsgDlgType::Error, c.mensagem);
            // The message is queued first, because leaving the field shows it.
            d.Leave();
            EXPECT_EQ(f.Contrato().FieldByName("CODIGO_FORNECEDOR").IsNull(), c.limpo);
            if (c.aborta) {
                EXPECT_EQ(d.ActiveName(), "DBEdit2");
            }
            f.AbortModal(mrCancel);
            return mrNone;
        });
        Lista().B_Novo->Click();
        dialogs.Verify();
    }
}

TEST_F(Campos, TheExchangePanelShowsForAForeignIndexAndANewRowGetsTodayAsClosingDate) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        FormDriver d(f);
        TQuery& c = f.Contrato();
        // A new row starts on index 1 with the closing date set to today.
        EXPECT_FALSE(f.pnlFechamentoCambio->isVisible()) << "index 1 is the national currency";
        EXPECT_EQ(c.FieldByName("DATA_FECHAMENTO_CAMBIO").Value().toDateTime(), kHoje);
        d.Type("DBEdit1", "1");
        d.Leave();
        // Index 2 is foreign, so its description fills and the exchange panel shows.
        d.Type("dbEdtMoeda", "2");
        d.Leave();
        EXPECT_EQ(c.FieldByName("DESCRICAO_INDICE").AsString(), "DÓLAR AMERICANO");
        EXPECT_TRUE(f.pnlFechamentoCambio->isVisible());
        dialogs.Message(MsgDlgType::Error, "Índice não encontrado!");
        // An unknown index gives an error and clears the description.
        d.Type("dbEdtMoeda", "9");
        d.Leave();
        EXPECT_TRUE(c.FieldByName("DESCRICAO_INDICE").IsNull());
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Novo->Click();
    dialogs.Verify();
}

} // namespace
} // namespace zanto::contracts::test
