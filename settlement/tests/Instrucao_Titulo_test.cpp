// The instruction screen driven headless on the stand-in: the list built
// from marked titles, the search, the species change with its account and
// the fine and interest reset, and the goods-return mode inside an open
// transaction with its relations and closing check.
#include "settlement/U_Instrucao_Titulo.h"
#include "settlement/tests/recebimento_fixture.h"

#include "platform/core/dialogs.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zanto::settlement::testing {
namespace {

// Fixture for the instruction screen on top of the receivable data: six instructions with
// differing complement settings, a second bank with agency 2 and account 2 ("99887"), species 7
// ('CO', electronic, on that bank) and species 8 ('DE', on bank 237), then every title set to
// origin 'D' on bank 237.
class InstrucaoTitulo : public Recebimento {
protected:
    void SetUp() override {
        Recebimento::SetUp();
        // Codes the tests lean on: 20 refuses a bad date complement, 30 a negative value, 40 takes
        // a free text, 50 is the species change, and 60 is the full-return instruction the
        // return-mode parameters point at.
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
             "CAMPO_MODIFICACAO, "
             "TIPO_COMPLEMENTO, COMPLEMENTO, GERA_REMESSA) VALUES "
             "(10, 'PROTESTAR', NULL, 'V', 0, 1), (20, 'PRORROGAR', 'D', 'D', 1, 1), "
             "(30, 'ABATIMENTO', 'V', 'N', 1, 1), (40, 'ACORDO', NULL, 'C', 1, 0), "
             "(50, 'ALTERAR ESPÉCIE', 'I', 'V', 0, 0), (60, 'BAIXA DEVOLUÇÃO', NULL, 'V', 1, 0)");
        // A registered-collection species of another bank than the titles'.
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'BANCO ITAÚ S.A.')");
        Exec("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) VALUES "
             "(2, 341, '0450', 'ZONA 7')");
        Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
             "SEQUENCIAL_AGENCIA, "
             "BANCO, AGENCIA, NUMERO_CONTA, NOME, ATIVA) VALUES (2, 1, 2, 341, '0450', '99887', 'COBRANÇA "
             "ITAÚ', "
             "'S')");
        // Species 7 carries a daily rate of 0.033 and a fine of 2, which the species-change test
        // applies to the titles; species 8 carries none and is not electronic.
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, CODIGO_BANCO, TIPO, "
             "PERCENTUAL_MORA_DIARIA, MULTA, COBRANCA_ELETRONICA) VALUES (7, 'COBRANÇA ITAÚ', 341, 'CO', "
             "0.033, 2, "
             "1), (8, 'DEPÓSITO', 237, 'DE', 0, 0, 0)");
        // No WHERE clause, so every title of the base fixture gets origin 'D' and bank 237. This
        // makes species 7 belong to another bank than the titles.
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ORIGEM = 'D', CODIGO_BANCO = 237");
    }
    // Frees a screen a test left open before the base teardown runs. The looping tests free their
    // own copy at the end of each round.
    void TearDown() override {
        if (F_Instrucao_Titulo) F_Instrucao_Titulo->Free();
        Recebimento::TearDown();
    }
    // Creates the global form and calls FormShow directly, so the title list is loaded as it is on
    // opening. The reference is to the global, which later calls replace.
    TF_Instrucao_Titulo& Instrucoes() {
        CreateForm(nullptr, F_Instrucao_Titulo);
        F_Instrucao_Titulo->FormShow(F_Instrucao_Titulo.get());
        return *F_Instrucao_Titulo;
    }
    // Types the code and runs the exit handler. The handler looks the instruction up and fills
    // Lb_Instrucao, or raises EAbort on an unknown or barred code.
    static void Instrucao(TF_Instrucao_Titulo& f, const std::string& codigo) {
        f.Edit_Instrucao->SetText(codigo);
        f.Edit_InstrucaoExit(f.Edit_Instrucao);
    }
    // Marks the listed titles of those keys.
    static void MarcaChaves(TF_Instrucao_Titulo& f, std::initializer_list<int> chaves) {
        // The selection is cleared first, so marks from an earlier call do not add up. The row
        // index runs alongside the Q_Titulo cursor, so grid rows are taken to follow the query's
        // order. An empty key list leaves nothing marked.
        f.DBGrid1->ClearSelection();
        int linha = 0;
        for (f.Q_Titulo.First(); !f.Q_Titulo.Eof(); f.Q_Titulo.Next(), ++linha)
            for (int k : chaves)
                if (f.Q_Titulo.FieldByName("Chave").AsInteger() == k) f.DBGrid1->SetRowSelected(linha, true);
    }
    // Sorting makes the comparisons independent of the list's order. The walk leaves Q_Titulo at
    // Eof.
    static std::vector<int> Listados(TF_Instrucao_Titulo& f) {
        std::vector<int> r;
        for (f.Q_Titulo.First(); !f.Q_Titulo.Eof(); f.Q_Titulo.Next())
            r.push_back(f.Q_Titulo.FieldByName("Chave").AsInteger());
        std::sort(r.begin(), r.end());
        return r;
    }
    // The detail dialog answered with a complement and an observation.
    void Detalhe(const std::string& complemento, const std::string& observacao) {
        // Queues an answer for the next detail dialog. Capturing by value keeps both strings alive
        // after this call returns, because the handler runs only when the screen opens the dialog.
        dialogs.Modal<TF_Instrucao_Titulo_Detalhe>([=](TF_Instrucao_Titulo_Detalhe& d) {
            d.DS_Instrucao.DataSet()->FieldByName("COMPLEMENTO").SetAsString(complemento);
            d.DS_Instrucao.DataSet()->FieldByName("OBSERVACAO").SetAsString(observacao);
            FormDriver(d).Click("B_OK");
            return mrNone;
        });
    }
};

TEST_F(InstrucaoTitulo, ThreeMarkedTitlesGiveThreeEntriesThatLeaveTheListUntilRemoved) {
    auto& f = Instrucoes();
    ASSERT_EQ(Listados(f), (std::vector<int>{101, 102, 103, 104}));
    EXPECT_EQ(f.ComboBox1->Text(), "Favorecido");
    EXPECT_FALSE(f.B_Confirmar->isEnabled());
    // Instruction 40 takes a text complement, so Adiciona asks for the detail.
    Instrucao(f, "40");
    EXPECT_EQ(f.Lb_Instrucao->Caption(), "ACORDO");
    // One detail answer is applied to each of the three marked titles.
    MarcaChaves(f, {101, 102, 103});
    Detalhe("ACORDO 7", "Cliente quita em duas vezes.");
    f.B_Adiciona->Click();
    EXPECT_EQ(f.Q_Instrucao.RecordCount(), 3);
    EXPECT_EQ(f.Lb_Total->Caption(), "351,00") << "200 + 100.75 + 50.25";
    EXPECT_EQ(Listados(f), (std::vector<int>{104})) << "listed titles leave the title list";
    for (f.Q_Instrucao.First(); !f.Q_Instrucao.Eof(); f.Q_Instrucao.Next()) {
        EXPECT_EQ(f.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "ACORDO 7");
        EXPECT_EQ(f.Q_Instrucao.FieldByName("OBSERVACAO").AsString(), "Cliente quita em duas vezes.");
    }
    // Remove takes the current entry off and brings its title back.
    f.Q_Instrucao.First();
    // The key is read before Remove, while the cursor is still on the entry that will go.
    const int removido = f.Q_Instrucao.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger();
    f.B_Remove->Click();
    EXPECT_EQ(f.Q_Instrucao.RecordCount(), 2);
    const auto lista = Listados(f);
    EXPECT_NE(std::find(lista.begin(), lista.end(), removido), lista.end());

    // Snapshot of the filled screen, taken before Confirmar empties it.
    Foto(f, "TF_Instrucao_Titulo");
    // The expected message is queued before the click that shows it.
    dialogs.Message(MsgDlgType::Information, "Operação confirmada !");
    f.B_Confirmar->Click();
    // Only the two entries left after Remove are written: code 40, complement "ACORDO 7", dated
    // today.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO WHERE CODIGO_INSTRUCAO_COBRANCA = 40 "
                     "AND COMPLEMENTO = 'ACORDO 7' AND DATA = " +
                     Dia(0)),
              2);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                     std::to_string(removido)),
              0);
    // After a stand-alone Confirmar the list, the total and the instruction code are cleared for
    // the next batch.
    EXPECT_EQ(f.Q_Instrucao.RecordCount(), 0);
    EXPECT_EQ(f.Lb_Total->Caption(), "0,00");
    EXPECT_EQ(f.Edit_Instrucao->Text(), "");
    EXPECT_FALSE(shell::BaseDeDados().InTransaction()) << "stand-alone: committed";
}

TEST_F(InstrucaoTitulo, TheInstructionIsCheckedAndTheDetailRefusesBadComplements) {
    auto& f = Instrucoes();
    // Code 77 has no INSTRUCAO_COBRANCA row.
    dialogs.Message(MsgDlgType::Error, "Instrução cobrança inválida !");
    f.Edit_Instrucao->SetText("77");
    // The refusal raises EAbort and resets the label to the "< Nenhum >" text.
    EXPECT_THROW(f.Edit_InstrucaoExit(f.Edit_Instrucao), EAbort);
    EXPECT_EQ(f.Lb_Instrucao->Caption(), "< Nenhum >");

    // Granted to another user only.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) VALUES "
         "(10, 'OUTRO')");
    dialogs.Message(MsgDlgType::Information,
                    "Operação não permitida! Usuário: \"ZANTO\", não tem permissão na "
                    "instrução de cobrança: \"PROTESTAR\".  Por favor, verifique");
    f.Edit_Instrucao->SetText("10");
    EXPECT_THROW(f.Edit_InstrucaoExit(f.Edit_Instrucao), EAbort);

    // Each case pairs an instruction with a complement its type refuses and the error shown on OK.
    const struct {
        const char *codigo, *complemento, *erro;
    } kCasosDetalhe[] = {
        {"20", "31/02/2026", "Data inválida. Por favor, verifique!"},
        {"30", "-5", "Não são permitidos valores negativos!"},
    };
    for (const auto& c : kCasosDetalhe) {
        SCOPED_TRACE(c.codigo);
        Instrucao(f, c.codigo);
        // No marks and the cursor on the first title, so the detail is asked for the current title
        // alone.
        f.Q_Titulo.First();
        f.DBGrid1->ClearSelection();
        // OK with the bad value shows the error and keeps the dialog open. The clerk then cancels,
        // so nothing is added.
        dialogs.Modal<TF_Instrucao_Titulo_Detalhe>([&](TF_Instrucao_Titulo_Detalhe& d) {
            EXPECT_TRUE(d.DBEdit_Complemento->isEnabled());
            d.DS_Instrucao.DataSet()->FieldByName("COMPLEMENTO").SetAsString(c.complemento);
            dialogs.Message(MsgDlgType::Error, c.erro);
            FormDriver(d).Click("B_OK");
            EXPECT_TRUE(d.isVisible()) << "the dialog stays";
            if (std::string(c.codigo) == "20") Foto(d, "TF_Instrucao_Titulo_Detalhe");
            FormDriver(d).Click("B_Cancela");
            return mrNone;
        });
        f.B_Adiciona->Click();
        EXPECT_EQ(f.Q_Instrucao.RecordCount(), 0) << "a cancelled detail adds nothing";
    }
}

TEST_F(InstrucaoTitulo, AContainingSearchBindsItsValueAndTheColumnMustBeTheLists) {
    // The doubled quote stores D'AVILA, so the search values below carry a quote. They can match
    // only if the value is bound rather than spliced into the SQL text.
    Exec("UPDATE ZANTO_FIN.CLIENTE SET RAZAO_SOCIAL = 'D''AVILA & FILHOS' WHERE CODIGO_CLIENTE = 2");
    auto& f = Instrucoes();
    const struct {
        const char *operador, *valor;
        int caixa;
        std::vector<int> chaves;
    } kCasosPesquisa[] = {
        {"Contendo", "'avila", 0, {104}},
        {"Iniciado", "D'", 2, {104}},
        {"Finalizado", "102/1", 0, {102}},
        {"=", "ZZZ", 0, {}},
    };
    // Each round chooses the column, the operator and the RadioGroup_Caixa index, then reruns the
    // search over the whole list.
    for (const auto& c : kCasosPesquisa) {
        SCOPED_TRACE(std::string(c.operador) + " " + c.valor);
        // Favorecido is chosen again in each round, so a column left by an earlier case cannot
        // carry over.
        f.ComboBox1->SetItemIndex(f.ComboBox1->Items().IndexOf("Favorecido"));
        f.ComboBox2->SetItemIndex(f.ComboBox2->Items().IndexOf(c.operador));
        f.RadioGroup_Caixa->SetItemIndex(c.caixa);
        f.Edit_Valor->SetText(c.valor);
        f.B_PesquisaClick(&f);
        // "=" with a value that matches nothing leaves an empty list, not an error.
        EXPECT_EQ(Listados(f), c.chaves);
    }
}

TEST_F(InstrucaoTitulo, AChangeToARegisteredSpeciesNeedsItsAccountAndResetsFineAndInterest) {
    const struct {
        // With a lowercase "metodo_c" as the fine method, the first case still expects a fine of
        // 4, which is 2 % of 200.00. The setting is therefore matched without regard to case.
        const char *metodoMora, *metodoMulta, *moraMulta;
    } kCasosEspecie[] = {
        {"METODO_C", "metodo_c", "0.033/4"}, // 200.00: the rate kept, the fine 2 % of it
        {"METODO_A", "METODO_A", "0.066/2"}, // the interest 0.033 % of it, the fine kept
    };
    for (const auto& c : kCasosEspecie) {
        SCOPED_TRACE(c.metodoMora);
        // Each round sets both calculation methods before the screen opens.
        Exec(std::string("UPDATE ZANTO.CONFIG_ZANTO SET CALCULO_MORA = '") + c.metodoMora +
             "', CALCULO_MULTA = '" + c.metodoMulta + "'");
        // The rows and resets of the earlier round are wiped, so each case starts from zero fine
        // and zero interest.
        Exec("DELETE FROM ZANTO_FIN.INSTRUCAO_TITULO");
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET MULTA = 0, MORA_DIARIA = 0");
        auto& f = Instrucoes();
        // Instruction 50 enables the species edit.
        Instrucao(f, "50");
        ASSERT_TRUE(f.Edit_Especie->isEnabled());
        // Species 7 is of type 'CO', so its exit handler shows the account panel.
        f.Edit_Especie->SetText("7");
        f.Edit_EspecieExit(f.Edit_Especie);
        ASSERT_TRUE(f.Panel_Conta->isVisibleTo(&f)) << "a CO species asks for the account";
        MarcaChaves(f, {101});
        // No local company yet: refused, nothing added.
        dialogs.Message(MsgDlgType::Information, "Informe a Empresa Local!");
        f.B_Adiciona->Click();
        EXPECT_EQ(f.Q_Instrucao.RecordCount(), 0);
        f.Edit_Local->SetText("1");
        // Account 12345 exists, but on another bank than species 7's, so it is refused as well.
        f.Edit_Conta->SetText("12345"); // Bradesco's: not the species' bank
        dialogs.Message(MsgDlgType::Warning,
                        "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
        f.B_Adiciona->Click();
        EXPECT_EQ(f.Q_Instrucao.RecordCount(), 0);
        // 99887 is account 2, on the species' bank 341, so the entry is listed.
        f.Edit_Conta->SetText("99887");
        f.B_Adiciona->Click();
        ASSERT_EQ(f.Q_Instrucao.RecordCount(), 1);
        // The change's complement holds the new species code.
        EXPECT_EQ(f.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "7");
        EXPECT_EQ(f.Lb_Banco->Caption(), "341 - BANCO ITAÚ S.A.");
        dialogs.Message(MsgDlgType::Information, "Operação confirmada !");
        f.B_Confirmar->Click();
        // Confirmar stores the chosen account's sequence, 2, with the instruction.
        EXPECT_EQ(Number("SELECT SEQ_CONTA_CORRENTE FROM ZANTO_FIN.INSTRUCAO_TITULO"), 2);
        EXPECT_EQ(Text("SELECT MORA_DIARIA || '/' || MULTA FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                       "SEQUENCIAL_TITULO_RECEBER = 101"),
                  c.moraMulta);
        // Freed here because the next round creates the form again.
        F_Instrucao_Titulo->Free();
    }
}

// A species change must name a species that exists: an unknown code is
// refused at Adiciona, nothing listed, nothing written.
TEST_F(InstrucaoTitulo, AChangeToAnUnknownSpeciesIsRefused) {
    auto& f = Instrucoes();
    Instrucao(f, "50");
    f.Edit_Especie->SetText("99");
    f.Edit_EspecieExit(f.Edit_Especie);
    // The label stays empty for an unknown code. The exit handler does not refuse it; Adiciona
    // does.
    EXPECT_EQ(f.Lb_Especie->Caption(), "");
    MarcaChaves(f, {101});
    dialogs.Message(MsgDlgType::Warning, "Espécie de Cobrança não cadastrada!");
    f.B_Adiciona->Click();
    EXPECT_EQ(f.Q_Instrucao.RecordCount(), 0);
    // Confirmar stays disabled while the list is empty.
    EXPECT_FALSE(f.B_Confirmar->isEnabled());
    // The species typed right, the change is listed.
    f.Edit_Especie->SetText("8");
    f.Edit_EspecieExit(f.Edit_Especie);
    f.B_Adiciona->Click();
    ASSERT_EQ(f.Q_Instrucao.RecordCount(), 1);
    EXPECT_EQ(f.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "8");
}

TEST_F(InstrucaoTitulo, TheCompanysParameterCapsTheInstructionsTheLookupOffers) {
    // Code 20 becomes granted to another user only, so it is left out of both cases.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) VALUES "
         "(20, 'OUTRO')");
    const struct {
        const char* parametro;
        std::vector<int> codigos;
    } kCasosParametro[] = {{"40", {10, 30, 40}}, {"NULL", {10, 30, 40, 50, 60}}};
    for (const auto& c : kCasosParametro) {
        SCOPED_TRACE(c.parametro);
        Exec(std::string("UPDATE ZANTO_FIN.PARAMETROS SET CODIGO_INSTRUCAO_COBRANCA = ") + c.parametro);
        auto& f = Instrucoes();
        // The form's declaration holds its lookups. The one behind SpeedButton_Instrucao is run
        // here as the screen would run it, without opening the lookup window.
        const shell::TDeclaracao* d = shell::DeclaracaoDe(f);
        ASSERT_TRUE(d);
        const auto p = std::find_if(d->pesquisas.begin(), d->pesquisas.end(), [](const shell::TPesquisa& x) {
            return x.botao == "SpeedButton_Instrucao";
        });
        ASSERT_NE(p, d->pesquisas.end());
        TQuery q("Data_Base");
        // The lookup's parametros callback sets the query's SQL and parameters, and these are
        // where the company parameter takes effect.
        p->parametros(q);
        q.Open();
        std::vector<int> codigos;
        for (q.First(); !q.Eof(); q.Next())
            codigos.push_back(q.FieldByName("Código").AsInteger());
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, c.codigos) << "20 is granted to another user only";
        F_Instrucao_Titulo->Free();
    }
}

TEST_F(InstrucaoTitulo, SearchAndIncludeGathersEveryFoundTitleAndAddsTheCurrentOne) {
    auto& f = Instrucoes();
    Instrucao(f, "10");
    f.ComboBox1->SetItemIndex(f.ComboBox1->Items().IndexOf("Favorecido"));
    f.ComboBox2->SetItemIndex(f.ComboBox2->Items().IndexOf("Finalizado"));
    // "Finalizado" with "101/1" finds title 101 only.
    f.Edit_Valor->SetText("101/1");
    Detalhe(".", "primeira");
    // Search-and-include lists at once the current title of what was found, using the queued
    // detail.
    f.B_PesquisaIncluirClick(&f);
    ASSERT_EQ(f.Q_Instrucao.RecordCount(), 1) << "the found title is added at once";
    EXPECT_EQ(f.Q_Instrucao.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger(), 101);
    // After the search the list holds only the found titles, and the one just added leaves it.
    EXPECT_EQ(Listados(f), (std::vector<int>{})) << "found and listed: none left";
    // A second search adds to what was found; the listed one stays out.
    f.Edit_Valor->SetText("103/1");
    Detalhe(".", "segunda");
    f.B_PesquisaIncluirClick(&f);
    EXPECT_EQ(f.Q_Instrucao.RecordCount(), 2);
    f.Q_Instrucao.First();
    // Removing the first entry returns its title to the found list, which was empty after the
    // second include.
    f.B_Remove->Click();
    EXPECT_EQ(Listados(f).size(), 1u) << "a removed entry's title comes back among the found ones";
    // Nothing found: nothing added, no dialog.
    f.Edit_Valor->SetText("ZZZ");
    // A search that finds nothing asks no detail, so no handler is queued.
    f.B_PesquisaIncluirClick(&f);
    EXPECT_EQ(f.Q_Instrucao.RecordCount(), 1);
}

// The detail as a clerk answers it: the text still in the edit that has the
// focus is the entry's, Ins is OK and Esc is Cancela.
TEST_F(InstrucaoTitulo, TheDetailTakesTheTextWhereTheFocusStaysInsIsOkEscCancela) {
    const struct {
        const char* caso;
        std::initializer_list<int> marcados;
        // The edit typed last keeps the focus when Ins is pressed. Its text must still reach the
        // entry without a focus change to post it.
        const char* foco; // the edit typed last, left with the focus
    } kCasosDetalheDigitado[] = {
        {"one title, the memo last", {}, "DBMemo1"},
        {"two marked, the complement last", {101, 102}, "DBEdit_Complemento"},
    };
    for (const auto& c : kCasosDetalheDigitado) {
        SCOPED_TRACE(c.caso);
        auto& f = Instrucoes();
        Instrucao(f, "40");
        f.Q_Titulo.First();
        MarcaChaves(f, c.marcados);
        // The order of typing decides which edit is left holding the focus.
        const bool memoPorUltimo = std::string(c.foco) == "DBMemo1";
        dialogs.Modal<TF_Instrucao_Titulo_Detalhe>([&](TF_Instrucao_Titulo_Detalhe& d) {
            FormDriver x(d);
            if (memoPorUltimo) {
                x.Type("DBEdit_Complemento", "ACORDO 9");
                x.TypeAndStay("DBMemo1", "Paga na sexta.");
            } else {
                x.Type("DBMemo1", "Paga na sexta.");
                x.TypeAndStay("DBEdit_Complemento", "ACORDO 9");
            }
            // Ins closes the dialog as OK, without a click on B_OK.
            x.Shortcut("Ins");
            EXPECT_EQ(d.ModalResult(), mrOk) << "Ins is OK";
            return mrNone;
        });
        f.B_Adiciona->Click();
        // With no mark, or just one, the current title gives a single entry. With two marks each
        // marked title gets one.
        const int esperadas = c.marcados.size() > 1 ? static_cast<int>(c.marcados.size()) : 1;
        ASSERT_EQ(f.Q_Instrucao.RecordCount(), esperadas);
        for (f.Q_Instrucao.First(); !f.Q_Instrucao.Eof(); f.Q_Instrucao.Next()) {
            EXPECT_EQ(f.Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "ACORDO 9");
            EXPECT_EQ(f.Q_Instrucao.FieldByName("OBSERVACAO").AsString(), "Paga na sexta.");
        }
        // Esc leaves the dialog as Cancela does: nothing more is listed.
        dialogs.Modal<TF_Instrucao_Titulo_Detalhe>([](TF_Instrucao_Titulo_Detalhe& d) {
            FormDriver x(d);
            x.TypeAndStay("DBEdit_Complemento", "OUTRO");
            x.Shortcut("Esc");
            EXPECT_EQ(d.ModalResult(), mrCancel) << "Esc is Cancela";
            return d.ModalResult() == mrCancel ? mrNone : mrCancel;
        });
        // The marks are cleared and the cursor put back, so the cancelled Adiciona has a title to
        // act on.
        f.Q_Titulo.First();
        f.DBGrid1->ClearSelection();
        f.B_Adiciona->Click();
        EXPECT_EQ(f.Q_Instrucao.RecordCount(), esperadas);
        F_Instrucao_Titulo->Free();
    }
}

// A stand-alone Confirmar refused at its second row: the first row and the
// fine and interest reset it made go with it, the list stays for a retry,
// and the retry writes each row once.
TEST_F(InstrucaoTitulo, AStandAloneConfirmarRefusedHalfwayWritesNothingAndARetryWritesOnce) {
    // METODO_C keeps the species' rate and takes the fine as a share of the title's value. This is
    // the reset that must be rolled back with the failed row.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET CALCULO_MORA = 'METODO_C', CALCULO_MULTA = 'METODO_C'");
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET MULTA = 0, MORA_DIARIA = 0");
    auto& f = Instrucoes();
    Instrucao(f, "50");
    f.Edit_Especie->SetText("7");
    f.Edit_EspecieExit(f.Edit_Especie);
    f.Edit_Local->SetText("1");
    f.Edit_Conta->SetText("99887");
    // A species change asks no detail, so no dialog answer is queued.
    MarcaChaves(f, {101, 102});
    f.B_Adiciona->Click();
    ASSERT_EQ(f.Q_Instrucao.RecordCount(), 2);
    // The trigger lets title 101's row in and aborts on title 102's. Confirmar therefore fails
    // after writing half the list.
    Exec("CREATE TEMP TRIGGER falha_instrucao_102 BEFORE INSERT ON ZANTO_FIN.INSTRUCAO_TITULO "
         "WHEN NEW.SEQUENCIAL_TITULO_RECEBER = 102 "
         "BEGIN SELECT RAISE(ABORT, 'ORA-20002: falha injetada'); END");
    // Snapshot of every title's interest and fine, compared after the failure to show that 101's
    // reset went with its row.
    const std::string antes = Text("SELECT GROUP_CONCAT(MORA_DIARIA || '/' || MULTA, ' ') FROM "
                                   "ZANTO_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER");
    // B_ConfirmarClick is called directly, so the exception reaches the test instead of a dialog.
    EXPECT_ANY_THROW(f.B_ConfirmarClick(&f));
    EXPECT_FALSE(shell::BaseDeDados().InTransaction()) << "its own transaction ended";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 0) << "no half list";
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(MORA_DIARIA || '/' || MULTA, ' ') FROM ZANTO_FIN.TITULO_RECEBER "
                   "ORDER BY SEQUENCIAL_TITULO_RECEBER"),
              antes)
        << "the first title's reset went with its row";
    EXPECT_EQ(f.Q_Instrucao.RecordCount(), 2) << "the list stays";
    EXPECT_TRUE(f.B_Confirmar->isEnabled());
    // With the trigger dropped, the same list is confirmed again from the screen's button.
    Exec("DROP TRIGGER temp.falha_instrucao_102");
    dialogs.Message(MsgDlgType::Information, "Operação confirmada !");
    f.B_Confirmar->Click();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 2);
    EXPECT_EQ(Number("SELECT COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 2);
    // The fine is 2 % of 100.75, which is 2.015, stored as 2.02.
    EXPECT_EQ(Text("SELECT MORA_DIARIA || '/' || MULTA FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = 102"),
              "0.033/2.02")
        << "100.75: the rate kept, the fine 2 % of it, rounded once";
    EXPECT_FALSE(shell::BaseDeDados().InTransaction());
}

// ---- goods-return mode ------------------------------------------------------------------

class InstrucaoDevolucao : public InstrucaoTitulo {
protected:
    // Return-mode fixture: titles 101 and 102 related to order 9, the full-return instruction set
    // to 60 and the deposit one to 40. MARCA_ASSISTENTE holds a marker row written in the host's
    // transaction, to show that this transaction survives what the screen does.
    void SetUp() override {
        InstrucaoTitulo::SetUp();
        Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
             "SEQUENCIAL_PEDIDO) "
             "VALUES (101, 9), (102, 9)");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET CODIGO_INSTRUCAO_INTEGRAL = 60, INSTRUCAO_INTEGRAL_DEPOSITO = "
             "40");
        Exec("CREATE TABLE ZANTO_FIN.MARCA_ASSISTENTE (N NUMBER)");
    }
    // The screen as the opener leaves it, for order 9 of return 77, a full
    // return of 300.00 with an instruction preset.
    TF_Instrucao_Titulo& Devolucao() {
        // The return fields are set before FormShow. totalDesconto, 300.00, is what the closing
        // check compares against; totalDesconto2, 250.00, is the value first offered for an
        // instruction.
        CreateForm(nullptr, F_Instrucao_Titulo);
        TF_Instrucao_Titulo& f = *F_Instrucao_Titulo;
        f.devolucao = true;
        f.retorno.tipo = 0;
        f.retorno.integral = true;
        f.retorno.pedido = 9;
        f.retorno.idDevolucao = 77;
        f.retorno.totalDesconto = Currency::FromDouble(300);
        f.retorno.totalDesconto2 = Currency::FromDouble(250);
        f.codigo_instrucao_integral = 60;
        // The query is closed before its SQL is replaced. The new text keeps only the open titles
        // related to the bound order.
        f.Q_Titulo.Close();
        // The goods-return screen's text, as the host gives it.
        f.Q_Titulo.SQL.SetText(
            "SELECT V.SEQUENCIAL_TITULO_RECEBER \"Chave\", V.NUMERO_TITULO \"Numero\", V.CODIGO_EMPRESA "
            "\"Codigo "
            "Empresa\", V.CODIGO_ESPECIE \"Especie\", V.FAVORECIDO \"Favorecido\", V.DATA_VENCIMENTO "
            "\"Vencimento\", "
            "V.VALOR \"Valor\", V.ABATIMENTO, V.NUMERO_TITULO_BANCO, "
            "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(V.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO "
            "FROM ZANTO_FIN.V_TITULO_RECEBER V WHERE V.DATA_BAIXA IS NULL AND V.SEQUENCIAL_TITULO_RECEBER IN "
            "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE "
            "R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) ORDER BY V.SEQUENCIAL_TITULO_RECEBER");
        // Order 9 is bound, so titles 101 and 102 are listed.
        f.Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").SetValue(9);
        f.Q_Titulo.Open();
        // The instruction is preset without calling its exit handler, and FormShow must not
        // overwrite it.
        f.Edit_Instrucao->SetText("60");
        f.Lb_Instrucao->SetCaption("BAIXA DEVOLUÇÃO");
        f.FormShow(&f);
        return f;
    }
};

TEST_F(InstrucaoDevolucao, ConfirmarWritesInsideTheWizardsTransactionAndRelatesEachInstruction) {
    auto& f = Devolucao();
    EXPECT_EQ(f.Lb_Instrucao->Caption(), "BAIXA DEVOLUÇÃO") << "the show keeps the preset";
    EXPECT_EQ(Listados(f), (std::vector<int>{101, 102}));
    // This transaction plays the wizard's: the screen must write inside it and not commit it.
    shell::BaseDeDados().StartTransaction();
    Exec("INSERT INTO ZANTO_FIN.MARCA_ASSISTENTE (N) VALUES (1)");
    f.Q_Titulo.First();
    f.DBGrid1->ClearSelection();
    // The detail is prefilled with the lesser of 250.00 and title 101's open value of 200.00.
    dialogs.Modal<TF_Instrucao_Titulo_Detalhe>([](TF_Instrucao_Titulo_Detalhe& d) {
        EXPECT_EQ(d.DS_Instrucao.DataSet()->FieldByName("COMPLEMENTO").AsString(), "200,00")
            << "x = 250.00 is over the open 200.00";
        FormDriver(d).Click("B_OK");
        return mrNone;
    });
    f.B_Adiciona->Click();
    EXPECT_EQ(Listados(f), (std::vector<int>{101, 102})) << "return mode keeps the list until Confirmar";
    Foto(f, "TF_Instrucao_Titulo_Devolucao");
    dialogs.Message(MsgDlgType::Information, "Operação confirmada !");
    f.B_Confirmar->Click();
    EXPECT_TRUE(shell::BaseDeDados().InTransaction()) << "the wizard's transaction stays open";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.MARCA_ASSISTENTE"), 1);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO_DEVOLUCAO D JOIN ZANTO_FIN.INSTRUCAO_TITULO "
               "I ON I.SEQUENCIAL_INSTRUCAO_RECEBER = D.SEQUENCIAL_INSTRUCAO_RECEBER WHERE "
               "D.ID_DEVOLUCAO_PEDIDO = 77 AND I.SEQUENCIAL_TITULO_RECEBER = 101"),
        1);
    // Confirmar also writes one CLAUSULA_IN row with key 5 for title 101.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = 101"), 1);
    EXPECT_EQ(Listados(f), (std::vector<int>{102})) << "the title just given its instruction leaves";

    // 200.00 against 300.00: No deletes this visit's instruction and its
    // link and keeps the screen; an older instruction of the order stays.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (1, 102, 60, '50,00')");
    dialogs.Message(MsgDlgType::Information,
                    "Valor da Instrução (R$ 250,00) não confere com o Valor Total da Devolução (R$ 300,00). "
                    "Deseja Continuar!",
                    mrNo);
    // The queued answer is No. The close is then refused, this visit's instruction and its link
    // are deleted, and the older row is left as found.
    bool podeFechar = true;
    f.OnCloseQuery(&f, podeFechar);
    EXPECT_FALSE(podeFechar);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 1) << "only the older one is left";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO_DEVOLUCAO"), 0);
    EXPECT_EQ(Listados(f), (std::vector<int>{101, 102})) << "the title can be given its instruction again";
    EXPECT_TRUE(f.B_Adiciona->isEnabled());
    EXPECT_TRUE(shell::BaseDeDados().InTransaction());
    // Equal sums close without a question.
    Exec("UPDATE ZANTO_FIN.INSTRUCAO_TITULO SET COMPLEMENTO = '300,00'");
    f.OnCloseQuery(&f, podeFechar);
    EXPECT_TRUE(podeFechar);
    // The test's own rollback, acting as the wizard's, undoes everything written above.
    shell::BaseDeDados().Rollback();
}

TEST_F(InstrucaoDevolucao, AFailingRelationLeavesNoHalfListInTheWizardsTransaction) {
    auto& f = Devolucao();
    shell::BaseDeDados().StartTransaction();
    Exec("INSERT INTO ZANTO_FIN.MARCA_ASSISTENTE (N) VALUES (1)");
    // The trigger refuses the link of title 102's newest instruction. Title 101's instruction and
    // link are written before the failure.
    Exec("CREATE TEMP TRIGGER falha_relacao BEFORE INSERT ON ZANTO_FIN.INSTRUCAO_TITULO_DEVOLUCAO "
         "WHEN NEW.SEQUENCIAL_INSTRUCAO_RECEBER IN (SELECT MAX(SEQUENCIAL_INSTRUCAO_RECEBER) FROM "
         "ZANTO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 102) "
         "BEGIN SELECT RAISE(ABORT, 'ORA-20001: relação recusada'); END");
    // The code is set without its exit handler; the preset 60's label stays.
    f.Edit_Instrucao->SetText("40"); // a text complement: the detail is shown
    MarcaChaves(f, {101, 102});
    Detalhe("X", ".");
    f.B_Adiciona->Click();
    ASSERT_EQ(f.Q_Instrucao.RecordCount(), 2);
    // The screen undoes its own rows, yet the outer transaction and the marker row remain.
    EXPECT_ANY_THROW(f.B_ConfirmarClick(&f));
    EXPECT_TRUE(shell::BaseDeDados().InTransaction());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.MARCA_ASSISTENTE"), 1) << "the wizard's row stays";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 0) << "no half list";
    EXPECT_EQ(f.Q_Instrucao.RecordCount(), 2) << "the list stays for a retry";
    Exec("DROP TRIGGER temp.falha_relacao");
    dialogs.Message(MsgDlgType::Information, "Operação confirmada !");
    // The retry writes both instructions once and leaves the commit to the host.
    f.B_ConfirmarClick(&f);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 2) << "a retry writes once";
    shell::BaseDeDados().Rollback();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 0)
        << "the host's rollback takes them";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO_DEVOLUCAO"), 0);
}

// A click on a column title sorts the list, the return's titles too: the
// order's key stays bound through the new text, twice over.
TEST_F(InstrucaoDevolucao, SortingByAColumnKeepsTheReturnsTitles) {
    auto& f = Devolucao();
    ASSERT_EQ(Listados(f), (std::vector<int>{101, 102}));
    // Each sort rebuilds the query text. Both titles staying listed shows that the order parameter
    // is still bound after each rebuild.
    for (const char* coluna : {"Valor", "Chave"}) {
        SCOPED_TRACE(coluna);
        f.OrdenaGridTitulo(coluna);
        EXPECT_EQ(Listados(f), (std::vector<int>{101, 102}));
    }
    f.OrdenaGridTitulo("Valor");
    f.Q_Titulo.First();
    // Sorted by Valor, title 102 at 100.75 comes before title 101 at 200.00.
    EXPECT_EQ(f.Q_Titulo.FieldByName("Chave").AsInteger(), 102) << "100.75 before 200.00";
    EXPECT_TRUE(f.B_Adiciona->isEnabled());
    // The hourglass while the list reopens, gone after.
    bool ampulheta = false;
    // The hook records whether the hourglass is shown while the query reopens.
    f.Q_Titulo.BeforeOpen = [&ampulheta](TDataSet&) { ampulheta = IsHourGlass(); };
    f.OrdenaGridTitulo("Chave");
    // The hook is removed before the captured local goes out of scope, so a later reopen cannot
    // write through a dead reference.
    f.Q_Titulo.BeforeOpen = nullptr;
    EXPECT_TRUE(ampulheta);
    EXPECT_FALSE(IsHourGlass());
}

// An instruction of the same code given stand-alone, where it takes no
// value, holds the "." placeholder: the closing check counts it as nothing
// instead of failing the close every time.
TEST_F(InstrucaoDevolucao, TheClosingCheckPassesOverAPlaceholderComplement) {
    auto& f = Devolucao();
    // Title 102 holds "." and title 101 holds "300,00". The placeholder counts as zero, so the sum
    // is 300,00, equal to the return.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (1, 102, 60, '.'), (2, 101, 60, '300,00')");
    // Starting from false, a true result shows that the handler set it.
    bool podeFechar = false;
    EXPECT_NO_THROW(f.OnCloseQuery(&f, podeFechar));
    EXPECT_TRUE(podeFechar) << "300.00 against 300.00";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO"), 2);
}

TEST_F(InstrucaoDevolucao, TheSpeciesChoiceRechoosesTheInstruction) {
    const struct {
        const char* especie;
        const char* instrucao;
    } kCasosEletronica[] = {{"7", "60"}, {"8", "40"}};
    for (const auto& c : kCasosEletronica) {
        SCOPED_TRACE(c.especie);
        auto& f = Devolucao();
        f.Edit_Especie->SetText(c.especie);
        f.Edit_EspecieExit(f.Edit_Especie);
        EXPECT_EQ(f.Edit_Instrucao->Text(), c.instrucao);
        F_Instrucao_Titulo->Free();
    }
}

} // namespace
} // namespace zanto::settlement::testing
