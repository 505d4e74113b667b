// The receivable list and record screen driven as a user would, on the
// titles' seed: a manual title inserted through New, the save refusals, the
// field locks of an invoiced title, the approval request and who may open a
// title. Rows are checked in SQLite.
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

namespace zanto::receivables {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;
using Tela = TF_Titulo_Receber_Novo_Detalhe;

// The fixed "now" for both clocks. New titles take this day as their issue date, and the first
// attachment name, TR22_10032026_093000.PDF, is built from it.
const TDateTime kHoje = EncodeDateTime(2026, 3, 10, 9, 30, 0);

// Whole-number text of a date's encoded day value, for splicing into SQL.
std::string Dia(int y, int m, int d) {
    return std::to_string(static_cast<long long>(EncodeDate(y, m, d).value));
}

using zanto::testing::Foto;

// Fixture for the record-screen cases. It adds commitments in revenue ('R'), expense ('D') and
// non-operational ('I') groups, two agents, titles 20 to 24 all due on 01/04/2026 with bank 237,
// and an advance reimbursed by titles 23 and 24.
class TitulosReceber : public hostdb::testing::TitlesSeedTest {
public:
    void SetUp() override {
        TitlesSeedTest::SetUp();
        SetLocalClock([] { return kHoje; });
        SetServerClock([] { return kHoje; });
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
             "(1, 'RECEITAS', 'R'), (2, 'DESPESAS', 'D'), (3, 'NÃO OPERACIONAIS', 'I')");
        // Commitment 200 sits in the expense group, which the refusal case uses. Commitment 300
        // sits in the non-operational group, which the lookup for "JUROS" finds.
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
             "(100, 'VENDAS', 1), (200, 'COMPRAS', 2), (300, 'JUROS RECEBIDOS', 3)");
        // Agent 50 stands on entity 13, the inactive client of the refusal cases, and is the
        // inactive agent there. Agent 51 stands on entity 11.
        Exec("INSERT INTO ZANTO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
             "(50, 13, 'AGENTE INATIVO'), (51, 11, 'AGENTE ALFA')");
        // Titles of these cases: 20 invoiced, 21 manual edited, 22 manual
        // under approval, 23 reimbursing an advance with 24.
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_BANCO, "
             "NUMERO_TITULO, ORIGEM, MANUAL, SITUACAO_APROVACAO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
             "DATA_VENCIMENTO, VALOR, CODIGO_INDICE, USUARIO_CRIACAO, DATA_CRIACAO) VALUES "
             "(20, 1, 1, 11, 1, 100, 237, 'F-20', 'F', 0, NULL, " +
             Dia(2026, 3, 1) + ", " + Dia(2026, 4, 1) + ", " + Dia(2026, 4, 1) + ", 500, 1, 'ZANTO', " +
             Dia(2026, 3, 1) + "), (21, 1, 1, 11, 1, 100, 237, 'D-21', 'D', 1, 'P', " + Dia(2026, 3, 1) +
             ", " + Dia(2026, 4, 1) + ", " + Dia(2026, 4, 1) + ", 700, 1, 'ZANTO', " + Dia(2026, 3, 1) +
             "), (22, 1, 1, 11, 1, 100, 237, 'D-22', 'D', 1, 'P', " + Dia(2026, 3, 1) + ", " +
             Dia(2026, 4, 1) + ", " + Dia(2026, 4, 1) + ", 900, 1, 'ZANTO', " + Dia(2026, 3, 1) +
             "), (23, 1, 1, 11, 1, 100, 237, 'D-23', 'D', 1, 'P', " + Dia(2026, 3, 1) + ", " +
             Dia(2026, 4, 1) + ", " + Dia(2026, 4, 1) + ", 200, 1, 'ZANTO', " + Dia(2026, 3, 1) +
             "), (24, 1, 1, 11, 1, 100, 237, 'D-24', 'D', 1, 'P', " + Dia(2026, 3, 1) + ", " +
             Dia(2026, 4, 1) + ", " + Dia(2026, 4, 1) + ", 300, 1, 'ZANTO', " + Dia(2026, 3, 1) + ")");
        // An advance of 1000.00 paid through payable 2 (300.00 and 100.00).
        Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, "
             "SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR) VALUES (40, 1, 1, 45666, 100)");
        // The payment on payable 2 and its bank movement make up part of what the advance's
        // message calls the compensated value.
        Exec(
            "INSERT INTO ZANTO_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, "
            "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (40, 2, 100, 100, 45666)");
        // Advance 1 is dated 02/03/2026, the day the refusal message quotes, and is worth 1000.
        Exec("INSERT INTO ZANTO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, CODIGO_FORNECEDOR, "
             "CODIGO_EMPRESA, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO, DATA_CRIACAO) VALUES "
             "(1, 21, 1, 2, 1000, " +
             Dia(2026, 3, 2) + ")");
        // Titles 23 and 24 both reimburse advance 1, so their values count together against it.
        Exec("INSERT INTO ZANTO_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, "
             "ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 1, 23), (2, 1, 24)");
        User("ZANTO");
        Company(1);
    }
    void TearDown() override {
        FreeAndNil(F_Titulo_Receber_Novo);
        SetLocalClock({});
        SetServerClock({});
        TitlesSeedTest::TearDown();
    }

    // Creates the list and runs its OnShow only when no list exists. Later calls reuse the same
    // form until a test frees it, so a case that changes settings frees it first to get a fresh
    // one.
    TF_Titulo_Receber_Novo& Lista() {
        if (!F_Titulo_Receber_Novo) {
            CreateForm(nullptr, F_Titulo_Receber_Novo);
            F_Titulo_Receber_Novo->OnShow(F_Titulo_Receber_Novo.get());
        }
        return *F_Titulo_Receber_Novo;
    }
    // As an opener does: the list holds the one title.
    TF_Titulo_Receber_Novo& PorChave(double chave) {
        TF_Titulo_Receber_Novo& l = Lista();
        l.Q_Titulo_Receber.Close();
        l.Q_Titulo_Receber.ParamByName("EMPRESA").SetValue(0);
        l.Q_Titulo_Receber.ParamByName("CHAVE").SetValue(chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            l.Q_Titulo_Receber.ParamByName(p).SetValue("S");
        l.Q_Titulo_Receber.Open();
        return l;
    }
    // Counts every title, so a refused save can be shown to have written nothing.
    long long Titulos() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER"); }
    // Reads one column of one stored title as text, straight from the database rather than through
    // the screen.
    std::string Coluna(long long chave, const std::string& coluna) {
        return Text("SELECT " + coluna + " FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                    std::to_string(chave));
    }
};

// Sets the record screen's field directly, instead of typing into an edit through FormDriver as
// the lookup and exit cases do.
void Preenche(Tela& f, const std::string& coluna, const Variant& valor) {
    f.MainTable->FieldByName(coluna).SetValue(valor);
}

// A new title with what every save needs.
void Basico(Tela& f) {
    // The due dates of 20/03/2026 fall after kHoje, and commitment 100 is in the revenue group.
    Preenche(f, "CODIGO_CLIENTE", 11);
    Preenche(f, "RAZAO_SOCIAL_CLIENTE", "CLIENTE ALFA LTDA");
    Preenche(f, "CODIGO_EMPENHO", 100);
    Preenche(f, "NUMERO_TITULO", "M-1");
    Preenche(f, "VALOR", 1234.5);
    Preenche(f, "DATA_VENCIMENTO_ORIGINAL", EncodeDate(2026, 3, 20));
    Preenche(f, "DATA_VENCIMENTO", EncodeDate(2026, 3, 20));
}

TEST_F(TitulosReceber, NewManualTitleIsSavedWithItsDefaultsAndTheExtendedDueDate) {
    ScriptedResponder dialogs;
    // Returning mrNone leaves the close to the screen's own save; the refusal cases return
    // mrCancel to close by hand.
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_inserindo");
        Basico(f);
        // A Saturday: the save writes the next Monday.
        Preenche(f, "DATA_VENCIMENTO_ORIGINAL", EncodeDate(2026, 3, 14));
        Preenche(f, "DATA_VENCIMENTO", EncodeDate(2026, 3, 14));
        d.Click("B_Grava");
        return mrNone;
    });
    Lista().B_Novo->Click();
    EXPECT_TRUE(dialogs.Done());
    // The key the new title is expected to get on this seed.
    const long long chave = 1001;
    EXPECT_EQ(Coluna(chave, "ORIGEM"), "D");
    EXPECT_EQ(Coluna(chave, "MANUAL"), "1");
    EXPECT_EQ(Coluna(chave, "SITUACAO_APROVACAO"), "P");
    EXPECT_EQ(Coluna(chave, "USUARIO_CRIACAO"), "ZANTO");
    EXPECT_NE(Coluna(chave, "DATA_CRIACAO"), "");
    EXPECT_EQ(Coluna(chave, "CODIGO_EMPRESA"), "1");
    EXPECT_EQ(Coluna(chave, "CODIGO_EMPRESA_LOCAL"), "1");
    EXPECT_EQ(Coluna(chave, "SEQUENCIAL_ESPECIE_TITULO"), "3") << "the greatest species code, NPR";
    // The issue date was never filled in, so it takes kHoje's day.
    EXPECT_EQ(Coluna(chave, "DATA_EMISSAO"), Dia(2026, 3, 10));
    EXPECT_EQ(Coluna(chave, "DATA_VENCIMENTO_ORIGINAL"), Dia(2026, 3, 14));
    // 14/03/2026 is a Saturday, so the stored due date moves two days to Monday 16/03. The
    // original due date keeps the 14th.
    EXPECT_EQ(Coluna(chave, "DATA_VENCIMENTO"), Dia(2026, 3, 16));
    EXPECT_EQ(Coluna(chave, "MULTA"), "0") << "null amounts are written as 0";
    EXPECT_EQ(Coluna(chave, "NUMERO_TITULO_BANCO"), "") << "never written by the screen's statements";
}

// Each case prepares the database before the form exists, then changes fields on top of Basico's.
// The save must show the case's message and leave the row in insert. Cancelling then asks whether
// to keep the data, the answer is No, and the title count must not change.
TEST_F(TitulosReceber, RefusedSavesWriteNothingAndSayWhy) {
    struct Caso {
        const char* nome;
        std::function<void(TitulosReceber&)> prepara;
        std::function<void(Tela&)> muda;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"invoicing origin",
         {},
         [](Tela& f) { Preenche(f, "ORIGEM", "F"); },
         "Não é possível incluir títulos com a Origem Faturamento!"},
        {"expense commitment",
         {},
         [](Tela& f) { Preenche(f, "CODIGO_EMPENHO", 200); },
         "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"cost object required",
         [](TitulosReceber& t) { t.Exec("UPDATE ZANTO_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1"); },
         {},
         "Objeto de Custo Obrigatório"},
        {"account of another bank",
         {},
         [](Tela& f) {
             // Account 3 under the bank the new title already has does not match. The next case
             // puts it under bank 341, where it matches the bank but belongs to another company.
             Preenche(f, "SEQUENCIAL_CONTA_CORRENTE", 3);
             Preenche(f, "NUMERO_CONTA", "54321");
         },
         "Conta corrente inválida ou não pertence ao banco informado!"},
        {"account of another company",
         {},
         [](Tela& f) {
             Preenche(f, "CODIGO_BANCO", 341);
             Preenche(f, "SEQUENCIAL_CONTA_CORRENTE", 3);
             Preenche(f, "NUMERO_CONTA", "54321");
         },
         "A Conta Corrente informada pertence a outra empresa. Por favor verifique!"},
        {"inactive client",
         {},
         [](Tela& f) {
             Preenche(f, "CODIGO_CLIENTE", 13);
             Preenche(f, "RAZAO_SOCIAL_CLIENTE", "CLIENTE INATIVO ME");
         },
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"inactive issuer",
         {},
         [](Tela& f) {
             Preenche(f, "CODIGO_CLIENTE_EMITENTE", 13);
             Preenche(f, "EMITENTE", "CLIENTE INATIVO ME");
         },
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"inactive agent",
         {},
         [](Tela& f) {
             Preenche(f, "CODIGO_REPRESENTANTE", 50);
             Preenche(f, "RAZAO_SOCIAL_REPRESENTANTE", "AGENTE INATIVO");
         },
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"issue date before the window",
         [](TitulosReceber& t) {
             // A window of 5 days: with today being 10/03, the allowed issue dates run from 05/03
             // to 10/03, so 04/03 falls one day short.
             t.Exec("INSERT INTO ZANTO_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES "
                    "('p$dias_emissao_titulo_avulso', 5)");
         },
         [](Tela& f) { Preenche(f, "DATA_EMISSAO", EncodeDate(2026, 3, 4)); },
         "Data de Emissão não permitida!\r Informe uma data entre 05/03/2026 e 10/03/2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is freed so that a settings change made by prepara is read by a freshly created
        // form.
        FreeAndNil(F_Titulo_Receber_Novo);
        if (c.prepara) c.prepara(*this);
        const long long antes = Titulos();
        ScriptedResponder dialogs;
        dialogs
            .Modal<Tela>([&](Tela& f) {
                FormDriver d(f);
                Basico(f);
                if (c.muda) c.muda(f);
                d.Click("B_Grava");
                EXPECT_EQ(f.MainTable->State(), dsInsert) << "the row stays in insert";
                return mrCancel;
            })
            .Message(c.mensagem)
            .Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Lista().B_Novo->Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Titulos(), antes);
        // Both settings are restored after every case, whichever one it changed, so the next case
        // starts from the seed.
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 0");
        Exec("DELETE FROM ZANTO_FIS.PARAMETRO_CONTABIL");
    }
}

TEST_F(TitulosReceber, AnInvoicedTitleKeepsItsMainFieldsLockedButNotItsBank) {
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_faturamento");
        // On the invoiced title 20, the value, client, commitment, number and date edits must all
        // be read-only.
        for (const char* travado : {"DBEdit4", "DBEdit2", "DBEdit16", "DBEdit3", "VelkorDBDateTimeEdit2",
                                    "VelkorDBDateTimeEdit3", "DBEdit1"})
            EXPECT_TRUE(d.Get<TCustomEdit>(travado).ReadOnly()) << travado;
        EXPECT_FALSE(d.Get<TCustomEdit>("DBEdit27").ReadOnly());
        // Only the bank edit stays open. Saving must store bank 1 and leave the value of 500 as it
        // was.
        EXPECT_TRUE(d.Type("DBEdit27", "1"));
        d.Click("B_Grava");
        return mrNone;
    });
    PorChave(20).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Coluna(20, "CODIGO_BANCO"), "1");
    EXPECT_EQ(Coluna(20, "VALOR"), "500");
}

TEST_F(TitulosReceber, ASpeciesChangedOnAStoredTitleIsStored) {
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        // Typing "NF" into the species edit must store species sequential 2 on the stored title
        // 21.
        EXPECT_TRUE(d.Type("DBEdit12", "NF"));
        d.Click("B_Grava");
        return mrNone;
    });
    PorChave(21).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Coluna(21, "SEQUENCIAL_ESPECIE_TITULO"), "2");
}

TEST_F(TitulosReceber, AnAdvanceIsNeverReimbursedBeyondItsValue) {
    // 1000.00 advanced, 400.00 paid, title 24 reimburses 300.00: title 23
    // may take 300.00 and not a cent more.
    struct Caso {
        const char* valor;
        bool aceito;
    };
    // The advance is 1000, with 400 compensated and title 24 reimbursing 300. Title 23 at 300.01
    // makes 600.01 + 400 = 1000.01, over the advance, and is refused. At 300.00 the total is
    // exactly 1000 and is accepted.
    for (const Caso c : {Caso{"300,01", false}, Caso{"300,00", true}}) {
        SCOPED_TRACE(c.valor);
        FreeAndNil(F_Titulo_Receber_Novo);
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            FormDriver d(f);
            Preenche(f, "VALOR", c.aceito ? 300.0 : 300.01);
            d.Click("B_Grava");
            // A refused save stays open and is cancelled, and the question that follows is
            // answered No, so title 23 keeps its 200.
            return c.aceito ? mrNone : mrCancel;
        });
        if (!c.aceito)
            dialogs
                .Message(
                    "Este título pertence a um Adiantamento de Fornecedores do dia 02/03/2026.A somatória "
                    "dos ressarcimentos: 600,01 com valor compensado :400,00, ultrapassa o valor do "
                    "adiantamento:1000,00. Por Favor, verifique!")
                .Message("Dados alterados. Deseja gravar o registro?", mrNo);
        PorChave(23).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Coluna(23, "VALOR"), c.aceito ? "300" : "200");
    }
}

// Three rounds on title 22. Sending moves it from 'P' to 'N' and locks the value. Sending again
// while it is 'N' is refused as pending. Once it is approved ('A'), taking the approval back
// returns it to 'P' and clears the approver.
TEST_F(TitulosReceber, ApprovalIsSentRefusedWhilePendingAndTakenBackWhenApproved) {
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        EXPECT_EQ(f.B_EnviarAprovacao->Caption(), "Enviar Aprovação");
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_P");
        d.Click("B_EnviarAprovacao");
        EXPECT_EQ(f.B_EnviarAprovacao->Caption(), "Retornar Edição");
        EXPECT_TRUE(f.DBEdit4->ReadOnly()) << "sent: the value is locked";
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_N");
        return mrCancel;
    });
    // The list row took the new state, so closing asks; the state is stored already.
    dialogs.Message("Deseja Enviar para Aprovação o Título à Receber?", mrYes)
        .Message("Dados alterados. Deseja gravar o registro?", mrNo);
    // The new state is stored during the click, so answering No to the question on close does not
    // undo it.
    PorChave(22).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Coluna(22, "SITUACAO_APROVACAO"), "N");

    ScriptedResponder pendente;
    pendente.Modal<Tela>([&](Tela& f) {
        EXPECT_TRUE(f.DBEdit4->ReadOnly()) << "a sent title opens locked";
        FormDriver(f).Click("B_EnviarAprovacao");
        return mrCancel;
    });
    pendente.Message("Existem Solicitações Pendentes de Aprovação para este Título!");
    PorChave(22).B_Altera->Click();
    EXPECT_TRUE(pendente.Done());
    EXPECT_EQ(Coluna(22, "SITUACAO_APROVACAO"), "N");

    // The approval is written directly, as an approver's action would leave it.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A', USUARIO_APROVACAO = 'CHEFE' "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 22");
    ScriptedResponder aprovado;
    aprovado.Modal<Tela>([&](Tela& f) {
        Foto(f, "TF_Titulo_Receber_Novo_Detalhe_A");
        FormDriver(f).Click("B_EnviarAprovacao");
        EXPECT_FALSE(f.DBEdit4->ReadOnly()) << "back to edit";
        return mrCancel;
    });
    aprovado.Message("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?", mrYes)
        .Message("Dados alterados. Deseja gravar o registro?", mrNo);
    PorChave(22).B_Altera->Click();
    EXPECT_TRUE(aprovado.Done());
    EXPECT_EQ(Coluna(22, "SITUACAO_APROVACAO"), "P");
    EXPECT_EQ(Coluna(22, "USUARIO_APROVACAO"), "");
}

// Sends title 22 for approval once, through the record screen.
void Envia(TitulosReceber& t, const std::function<void(ScriptedResponder&)>& depois = {}) {
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver(f).Click("B_EnviarAprovacao");
        return mrCancel;
    });
    dialogs.Message("Deseja Enviar para Aprovação o Título à Receber?", mrYes);
    if (depois) depois(dialogs);
    t.PorChave(22).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

// Writes the PDF bytes to a temporary file, extracts their text with pdftotext, and renders the
// first page at 70 dpi with pdftoppm into screenshots, where -singlefile adds ".png" to the given
// name. It then reads the text back and removes both temporary files. Each tool must exit with 0.
std::string TextoDoPdf(const std::string& bytes) {
    const std::string pdf = QDir::temp().absoluteFilePath("titulo_receber_aprovacao_test.pdf").toStdString();
    {
        std::ofstream out(pdf, std::ios::binary);
        out << bytes;
    }
    const std::string txt = pdf + ".txt";
    const std::string cmd = "pdftotext -q '" + pdf + "' '" + txt + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    // The first page as a picture, beside the screens'.
    QDir().mkpath("screenshots");
    const std::string png = "pdftoppm -q -png -r 70 -f 1 -l 1 -singlefile '" + pdf + "' " +
                            "screenshots/TF_Titulo_Receber_Novo_ppReport_Ocorrencia";
    EXPECT_EQ(std::system(png.c_str()), 0);
    std::ifstream in(txt);
    // The whole text file is read, line breaks included.
    std::string texto((std::istreambuf_iterator<char>(in)), {});
    std::remove(pdf.c_str());
    std::remove(txt.c_str());
    return texto;
}

// Inside the host's transaction (a goods return) the approval blocks' own
// COMMIT commits nothing: the host's marker row and the title's new state
// stay the host's to commit or roll back.
TEST_F(TitulosReceber, ApprovalBlocksInsideTheHostsTransactionLeaveItToTheHost) {
    // `situacao` is the state written before the click, `pergunta` the question answered Yes, and
    // `depois` the state expected while the host's transaction is still open.
    struct Caso {
        const char* nome;
        const char* situacao; // the title's state before the click
        const char* pergunta;
        const char* depois;
    } casos[] = {
        {"send: the state and the report", "P", "Deseja Enviar para Aprovação o Título à Receber?", "N"},
        {"take the approval back", "A", "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?",
         "P"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FreeAndNil(F_Titulo_Receber_Novo);
        // Both the state and the approver are rewritten every round, so each case starts from its
        // own known state.
        Exec(std::string("UPDATE ZANTO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = '") + c.situacao +
             "', USUARIO_APROVACAO = 'CHEFE' WHERE SEQUENCIAL_TITULO_RECEBER = 22");
        const long long anexos = Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_ANEXO");
        // The host's transaction is opened first and marker bank 999 is written inside it. After
        // the rollback, the marker's absence shows that no COMMIT from the screen reached it.
        db->StartTransaction();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'marca do host')");
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            FormDriver(f).Click("B_EnviarAprovacao");
            return mrCancel;
        });
        dialogs.Message(c.pergunta, mrYes).Message("Dados alterados. Deseja gravar o registro?", mrNo);
        PorChave(22).B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_TRUE(db->InTransaction()) << "the host's transaction is still open";
        EXPECT_EQ(Coluna(22, "SITUACAO_APROVACAO"), c.depois);
        // The rollback must take back the title's state and leave the attachment count as it was
        // before.
        db->Rollback();
        EXPECT_EQ(Coluna(22, "SITUACAO_APROVACAO"), c.situacao) << "rolled back with the host's";
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_ANEXO"), anexos);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 999"), 0)
            << "the host's marker was never committed";
    }
}

TEST_F(TitulosReceber, SendingTwiceKeepsOneAttachmentWithTheSecondReport) {
    const auto fechar = [](ScriptedResponder& d) {
        d.Message("Dados alterados. Deseja gravar o registro?", mrNo);
    };
    Envia(*this, fechar);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_ANEXO"), 1);
    // The name is TR, the key, then the server clock's day as ddmmyyyy and time as hhmmss:
    // 09:30:00 gives 093000.
    EXPECT_EQ(Text("SELECT NOME_RELATORIO FROM ZANTO_FIN.TITULO_RECEBER_ANEXO"), "TR22_10032026_093000.PDF");

    // The state is set back to 'P' directly, since a title in 'N' would be refused as pending. A
    // new server time gives the second report a different name, 11:45:05 giving 114505.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 22");
    SetServerClock([] { return EncodeDateTime(2026, 3, 10, 11, 45, 5); });
    FreeAndNil(F_Titulo_Receber_Novo);
    Envia(*this, fechar);
    // Still one attachment for title 22, now under the second name, so the second send replaced
    // the first report.
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 22"),
        1);
    EXPECT_EQ(Text("SELECT NOME_RELATORIO FROM ZANTO_FIN.TITULO_RECEBER_ANEXO"), "TR22_10032026_114505.PDF");
    EXPECT_EQ(Coluna(22, "SITUACAO_APROVACAO"), "N");

    // The report is read straight from SQLite. The blob is copied into a string before finalize,
    // because its pointer stays valid only until the statement is finalized.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle,
                                 "SELECT RELATORIO_APROVACAO FROM ZANTO_FIN.TITULO_RECEBER_ANEXO "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = 22",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const std::string pdf(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    const std::string texto = TextoDoPdf(pdf);
    EXPECT_NE(texto.find("Título a Receber Manual"), std::string::npos) << texto;
    EXPECT_NE(texto.find("22"), std::string::npos);
    EXPECT_NE(texto.find("D-22"), std::string::npos);
    // Neither the named report nor any file starting with "aprovacao-" may be left in the
    // temporary folder. rfind with position 0 tests whether a name starts with that prefix.
    EXPECT_FALSE(
        QFile::exists(QString::fromStdString(shell::PastaTemporaria() + "TR22_10032026_114505.PDF")));
    for (const auto& e : std::filesystem::directory_iterator(shell::PastaTemporaria()))
        EXPECT_NE(e.path().filename().string().rfind("aprovacao-", 0), 0u)
            << e.path() << ": the report file is removed once stored";
}

TEST_F(TitulosReceber, AFailingReportStoreLeavesStateAndAttachmentAsTheyWere) {
    // A temporary trigger aborts every insert into the attachment table, so storing the report
    // fails during the send.
    Exec("CREATE TEMP TRIGGER falha_anexo BEFORE INSERT ON ZANTO_FIN.TITULO_RECEBER_ANEXO "
         "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    Envia(*this, [](ScriptedResponder& d) {
        d.Message("Falha ao enviar o Título à Receber para Aprovação. Erro: ");
    });
    EXPECT_EQ(Coluna(22, "SITUACAO_APROVACAO"), "P");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_ANEXO"), 0);
}

// Title 21 was created by ZANTO. For CONSULTA the list comes back empty, and B_Altera shows the
// message without opening the record screen.
TEST_F(TitulosReceber, ARestrictedUserOnAnotherUsersTitleIsToldAndNothingOpens) {
    User("CONSULTA");
    ScriptedResponder dialogs;
    dialogs.Message("Título não encontrado ou sem permissão de acesso para este usuário!");
    TF_Titulo_Receber_Novo& l = PorChave(21);
    EXPECT_TRUE(l.Q_Titulo_Receber.IsEmpty());
    l.B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TitulosReceber, ViewOnlyUserSeesTheTitleLocked) {
    // With this flag set, CONSULTA can open title 21, but saving stays disabled.
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1 WHERE USERNAME = 'CONSULTA'");
    User("CONSULTA");
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        EXPECT_FALSE(f.B_Grava->Enabled());
        return mrCancel;
    });
    PorChave(21).B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TitulosReceber, DrivenByTheGoodsReturnWizardTheScreenNeitherAsksNorWaits) {
    Lista();
    // The wizard's global form must exist once the list is up, with its flag off.
    ASSERT_TRUE(goods_returns::F_DevolucaoMercadoriaAssistente);
    EXPECT_FALSE(goods_returns::F_DevolucaoMercadoriaAssistente->titulo_devolucao) << "off in a new wizard";
    goods_returns::F_DevolucaoMercadoriaAssistente->titulo_devolucao = true;
    ScriptedResponder sair;
    sair.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit1", "X"));
        // With the flag on, leaving discards the typed "X" without asking whether to save, as the
        // stored number afterwards shows.
        d.Click("B_Sair"); // closes at once, no question
        return mrNone;
    });
    PorChave(21).B_Altera->Click();
    EXPECT_TRUE(sair.Done());
    EXPECT_EQ(Coluna(21, "NUMERO_TITULO"), "D-21");

    ScriptedResponder grava;
    grava.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit1", "DV-21"));
        d.Click("B_Grava");
        return mrNone;
    });
    PorChave(21).B_Altera->Click();
    EXPECT_TRUE(grava.Done());
    EXPECT_EQ(Coluna(21, "NUMERO_TITULO"), "DV-21");

    TQuery& pedido = goods_returns::F_DevolucaoMercadoriaAssistente->Q_Pedido;
    // The wizard's order query, opened for order 1, must find no rows.
    pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(1);
    pedido.Open();
    EXPECT_TRUE(pedido.IsEmpty());
}

// Leaving the client edit with 11 fills the name and the assignor. With 13, an inactive client, an
// error appears and the focus and typed text stay. With 12, the name changes but the assignor
// already given remains 11.
TEST_F(TitulosReceber, LeavingTheClientFillsItAndItsAssignorAndRefusesAnInactiveOne) {
    ScriptedResponder dialogs;
    dialogs.Modal<Tela>([&](Tela& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit2", "11"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL_CLIENTE").AsString(), "CLIENTE ALFA LTDA");
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_CEDENTE").AsInteger(), 11);
        EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL_CEDENTE").AsString(), "CLIENTE ALFA LTDA");
        EXPECT_TRUE(d.Type("DBEdit2", "13"));
        EXPECT_FALSE(d.Focus("DBEdit1")) << "the focus stays on the client";
        EXPECT_EQ(d.Text("DBEdit2"), "13") << "the typed value stays";
        EXPECT_TRUE(d.Type("DBEdit2", "12"));
        EXPECT_TRUE(d.Focus("DBEdit1"));
        EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL_CLIENTE").AsString(), "JOÃO DA SILVA");
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_CEDENTE").AsInteger(), 11) << "an assignor given stays";
        return mrCancel;
    });
    dialogs
        .Message(
            MsgDlgType::Error,
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
        .Message("Dados alterados. Deseja gravar o registro?", mrNo);
    Lista().B_Novo->Click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TitulosReceber, ACollectionSpeciesForcesItsBankInterestAndFine) {
    // Species 1 becomes a collection ('CO') species with 2 daily interest and a fine of 2.
    Exec("UPDATE ZANTO_FIN.ESPECIE_COBRANCA SET TIPO = 'CO', PERCENTUAL_MORA_DIARIA = 2, MULTA = 2 "
         "WHERE ID_ESPECIE_COBRANCA = 1");
    struct Caso {
        const char* calculoMora;
        const char* calculoMulta;
        double moraDiaria, multa;
    };
    // With a value of 1000, the expectations read as follows. Under METODO_C the daily interest
    // stays 2 and the fine becomes 2% of 1000 = 20. With both settings blank, the daily interest
    // is 20 and the fine stays 2.
    for (const Caso c : {Caso{"METODO_C", "METODO_C", 2, 20}, Caso{"", "", 20, 2}}) {
        SCOPED_TRACE(std::string(c.calculoMora) + "/" + c.calculoMulta);
        FreeAndNil(F_Titulo_Receber_Novo);
        Exec(std::string("UPDATE ZANTO.CONFIG_ZANTO SET CALCULO_MORA = '") + c.calculoMora +
             "', CALCULO_MULTA = '" + c.calculoMulta + "'");
        ScriptedResponder dialogs;
        dialogs.Modal<Tela>([&](Tela& f) {
            FormDriver d(f);
            EXPECT_TRUE(d.Type("DBEdit8", "1"));
            EXPECT_TRUE(d.Focus("DBEdit4"));
            // Leaving the species edit brings the species' bank 237 and locks the bank edit.
            EXPECT_EQ(f.MainTable->FieldByName("CODIGO_BANCO").AsInteger(), 237);
            EXPECT_TRUE(f.DBEdit27->ReadOnly()) << "the species' bank is kept";
            EXPECT_TRUE(d.Type("DBEdit4", "1000,00"));
            EXPECT_TRUE(d.Focus("DBEdit1"));
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("MORA_DIARIA").AsFloat(), c.moraDiaria);
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("MULTA").AsFloat(), c.multa);
            EXPECT_TRUE(f.DBEdit6->ReadOnly());
            // Another kind of species gives the bank back.
            EXPECT_TRUE(d.Type("DBEdit8", "3"));
            EXPECT_TRUE(d.Focus("DBEdit1"));
            EXPECT_FALSE(f.DBEdit27->ReadOnly());
            // The first due date carries the due date with it.
            EXPECT_TRUE(d.Type("VelkorDBDateTimeEdit2", "20/03/2026"));
            EXPECT_TRUE(d.Focus("DBEdit1"));
            EXPECT_EQ(f.MainTable->FieldByName("DATA_VENCIMENTO").AsDateTime(), EncodeDate(2026, 3, 20));
            EXPECT_TRUE(f.VelkorDBDateTimeEdit3->ReadOnly());
            return mrCancel;
        });
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Lista().B_Novo->Click();
        EXPECT_TRUE(dialogs.Done());
    }
}

TEST_F(TitulosReceber, LookupsWriteTheirCodeAndRunTheFieldsExit) {
    struct Caso {
        const char* botao;
        const char* palavra;
        const char* coluna;
        int codigo;
        const char* descricao; // the display column the exit fills
        const char* texto;
    };
    // Each case presses a lookup button, searches the global search form for the word and
    // confirms. The code must land in the column, and the exit must fill the name column when one
    // is given.
    const Caso casos[] = {
        {"b_cliente", "ALFA", "CODIGO_CLIENTE", 11, "RAZAO_SOCIAL_CEDENTE", "CLIENTE ALFA LTDA"},
        {"b_representante", "ALFA", "CODIGO_REPRESENTANTE", 51, "RAZAO_SOCIAL_REPRESENTANTE", "AGENTE ALFA"},
        {"b_empenho", "JUROS", "CODIGO_EMPENHO", 300, "", ""},
        {"b_Especie_Cobranca", "CARTEIRA", "ID_ESPECIE_COBRANCA", 3, "DESCRICAO_ESPECIE_COBRANCA",
         "CARTEIRA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        FreeAndNil(F_Titulo_Receber_Novo);
        // The global searches are created before the list and record screen, and released only
        // after the form is freed, once per case.
        shell::CriaPesquisasGlobais();
        ScriptedResponder dialogs;
        dialogs
            .Modal<Tela>([&](Tela& f) {
                FormDriver(f).Click(c.botao);
                EXPECT_EQ(f.MainTable->FieldByName(c.coluna).AsInteger(), c.codigo);
                // An empty name column means the case checks only the code.
                if (*c.descricao) {
                    EXPECT_EQ(f.MainTable->FieldByName(c.descricao).AsString(), c.texto);
                }
                return mrCancel;
            })
            .Modal<shell::TF_PesquisaGlobal>([&](shell::TF_PesquisaGlobal& p) {
                FormDriver d(p);
                d.Type("Word_Search", c.palavra);
                d.Click("B_Pesquisa");
                d.Click("B_OK");
                return mrNone;
            });
        dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
        Lista().B_Novo->Click();
        EXPECT_TRUE(dialogs.Done());
        FreeAndNil(F_Titulo_Receber_Novo);
        shell::LiberaPesquisasGlobais();
    }
}

TEST_F(TitulosReceber, TheDefaultSearchHoldsOpenTitlesNotYetDue) {
    TF_Titulo_Receber_Novo& l = Lista();
    std::vector<double> chaves;
    for (l.Q_Titulo_Receber.First(); !l.Q_Titulo_Receber.Eof(); l.Q_Titulo_Receber.Next())
        chaves.push_back(l.Q_Titulo_Receber.FieldByName("CHAVE").AsFloat());
    // The seed's titles have no commitment and are not listed; these are due in April.
    EXPECT_EQ(chaves, (std::vector<double>{20, 21, 22, 23, 24}));
    // The message is stored as given, with its leading and trailing spaces kept.
    l.InsereInconsistencia(21, "  sem conta  ");
    EXPECT_EQ(Text("SELECT MENSAGEM FROM ZANTO_FIN.TITULO_RECEB_INCONSISTENCIA WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = 21"),
              "  sem conta  ");
}

} // namespace
} // namespace zanto::receivables
