// What the payable record screen stores, and where: a viewed or barred
// title stores nothing, a title and its cost rows are stored whole or not
// at all, "Tabela" obeys the distribution rights, the payment "Ad&iciona"
// is the rows'. Rows checked in SQLite.
#include "T_PagarFixture.h"

#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include "platform/core/error.h"
#include "platform/ui/menus.h"

namespace zanto::payables {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

const char* const kGravar = "Dados alterados. Deseja gravar o registro?";
const char* const kSemAlterar = "Usuário não possui permissão para alterar o registro !";

// Title 1 under the invoice regime: invoice 50 split 60/40 over cost
// objects 40 and 41, the regime started before the title's emission, no
// cost rows yet.
void TituloDoRegime(PagarDb& db) {
    db.CustoDoUsuario();
    db.Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    db.Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    db.Exec("UPDATE ZANTO.CONFIG_ZANTO SET DATA_SISTEMA_CUSTO_NE = 45600");
    db.Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, VALOR_TOTAL) VALUES "
            "(50, '5050', 1500)");
    db.Exec(
        "INSERT INTO ZANTO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 50, 3101, 40, 60), (2, 50, 3101, 41, "
        "40)");
    db.Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 50, ORIGEM = 'M' WHERE "
            "SEQUENCIAL_TITULO_PAGAR = 1");
}

std::string Custos(PagarDb& db) {
    return db.One(
        "SELECT IFNULL(GROUP_CONCAT(CODIGO_OBJETO_CUSTO || '/' || VALOR, ' '), '') FROM (SELECT * FROM "
        "ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1 ORDER BY CODIGO_OBJETO_CUSTO)");
}

double Valor(PagarDb& db) {
    return db.Number("SELECT VALOR FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1");
}

// Title 1 approved, and a company that does not let approved titles change:
// the record screen only shows it.
void TituloAprovado(PagarDb& db) {
    db.Exec(
        "INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
        "TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', 45679.5)");
    db.Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    db.Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
}

// A user barred from changing titles types a new value and turns to the
// cost tab: nothing is stored, no message.
TEST_F(PagarDb, AUserBarredFromChangingStoresNeitherTheValueNorTheCostRows) {
    TituloDoRegime(*this);
    User("CONSULTA");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'CONSULTA' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    auto& l = ListaDoTitulo(1);
    ASSERT_EQ(l.Q_TituloPagar.RecordCount(), 1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(f.AtivaOuDesativa);
        EXPECT_EQ(Custos(*this), "");
        f.PageControl1->SetActivePage(f.TabSheet2);
        f.PageControl1Change(f.PageControl1);
        EXPECT_EQ(Custos(*this), "") << "the cost tab wrote the rows";
        f.PageControl1->SetActivePage(f.TabSheet1);
        EXPECT_TRUE(d.Type("DBEdit7", "2000"));
        d.Leave();
        EXPECT_EQ(Valor(*this), 1500) << "the value's exit stored the row";
        EXPECT_EQ(Custos(*this), "");
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_EQ(Valor(*this), 1500);
    EXPECT_EQ(Custos(*this), "");
    FreeAndNil(F_Titulo_Pagar);
}

// The value, the row and the package go in one frame: the row's refusal
// (a discount without its date) or a failing package leaves the value and
// the cost rows as stored and the row in edit as typed; "Não" at the close
// keeps the stored value.
TEST_F(PagarDb, TheValueAndTheCostRowsAreStoredWholeOrNotAtAll) {
    TituloDoRegime(*this);
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        TQuery& linha = l.Q_TituloPagar;
        EXPECT_EQ(Custos(*this), "40/900 41/600");
        // The clerk gives a discount without its date.
        linha.FieldByName("DESCONTO").SetValue(Variant(5.0));
        linha.FieldByName("DATA_DESCONTO").Clear();
        EXPECT_TRUE(d.Type("DBEdit7", "2000"));
        dialogs.Message("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                        "Desconto. Por favor, verifique!");
        d.Leave();
        EXPECT_EQ(Valor(*this), 1500) << "the UPDATE outlived the refusal";
        EXPECT_EQ(Custos(*this), "40/900 41/600");
        EXPECT_EQ(linha.State(), dsEdit);
        EXPECT_EQ(linha.FieldByName("VALOR").AsFloat(), 2000);
        // The date given, the package fails: all as before.
        linha.FieldByName("DATA_DESCONTO").SetValue(TDateTime(kHoje + 5));
        Exec("CREATE TRIGGER ZANTO_FIN.CUSTO_FALHA BEFORE INSERT ON CUSTO_TITULO_PAGAR BEGIN SELECT "
             "RAISE(ABORT, 'custo recusado'); END");
        EXPECT_ANY_THROW(f.GeraCustoTituloPagar());
        EXPECT_EQ(Valor(*this), 1500);
        EXPECT_EQ(Custos(*this), "40/900 41/600");
        EXPECT_EQ(linha.State(), dsEdit);
        EXPECT_EQ(linha.FieldByName("VALOR").AsFloat(), 2000);
        Exec("DROP TRIGGER ZANTO_FIN.CUSTO_FALHA");
        linha.FieldByName("DATA_DESCONTO").Clear();
        dialogs.Message(kGravar, mrNo);
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_EQ(Valor(*this), 1500);
    FreeAndNil(F_Titulo_Pagar);
}

// Once the package may run, the value, the row and the rows are stored
// together.
TEST_F(PagarDb, TheValuesExitStoresTheRowAndTheCostRowsTogether) {
    TituloDoRegime(*this);
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.Type("DBEdit7", "2000"));
        d.Leave();
        EXPECT_EQ(Valor(*this), 2000);
        EXPECT_EQ(Custos(*this), "40/1200 41/800");
        EXPECT_EQ(l.Q_TituloPagar.State(), dsEdit);
        EXPECT_FALSE(l.Q_TituloPagar.UpdatesPending());
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// The value typed again after a refusal (a discount without its date), the
// date given, then saved: every save path stores the value with the split
// built from it, and a failure of the package or of the row's apply leaves
// both as stored and the row in edit as typed.
TEST_F(PagarDb, EverySaveStoresTheValueWithTheSplitBuiltFromIt) {
    TituloDoRegime(*this);
    enum class Caminho { Grava, Gravar, CustoAdiciona, FechaSim };
    enum class Falha { Nenhuma, Pacote, Aplicacao };
    struct Caso {
        const char* nome;
        Caminho caminho;
        Falha falha;
        double valor;
        const char* custos;
    };
    const Caso casos[] = {
        {"\"&Grava\" (the list's after-post)", Caminho::Grava, Falha::Nenhuma, 2000, "40/1200 41/800"},
        {"Gravar (instalments, goods returns)", Caminho::Gravar, Falha::Nenhuma, 2000, "40/1200 41/800"},
        {"the cost \"A&diciona\"", Caminho::CustoAdiciona, Falha::Nenhuma, 2000, "40/1200 41/800"},
        {"the close's \"Sim\"", Caminho::FechaSim, Falha::Nenhuma, 2000, "40/1200 41/800"},
        {"\"&Grava\", the package failing", Caminho::Grava, Falha::Pacote, 1500, "40/900 41/600"},
        {"Gravar, the package failing", Caminho::Gravar, Falha::Pacote, 1500, "40/900 41/600"},
        {"\"&Grava\", the row's apply failing", Caminho::Grava, Falha::Aplicacao, 1500, "40/900 41/600"},
        {"Gravar, the row's apply failing", Caminho::Gravar, Falha::Aplicacao, 1500, "40/900 41/600"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR");
        Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 1, 3101, 40, 900), (2, 1, 3101, 41, "
             "600)");
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET VALOR = 1500, VALOR_CARTEIRA = 1500, DESCONTO = 0, "
             "DATA_DESCONTO = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            FormDriver d(f);
            TQuery& linha = l.Q_TituloPagar;
            EXPECT_EQ(Custos(*this), "40/900 41/600");
            linha.FieldByName("DESCONTO").SetValue(Variant(5.0));
            EXPECT_TRUE(d.Type("DBEdit7", "2000"));
            dialogs.Message("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                            "Desconto. Por favor, verifique!");
            d.Leave();
            EXPECT_EQ(Valor(*this), 1500);
            EXPECT_EQ(Custos(*this), "40/900 41/600");
            // The date typed: its exit works the net value out again.
            EXPECT_TRUE(d.Type("DBDateEdit4", "18/01/2025"));
            d.Leave();
            if (c.falha == Falha::Pacote)
                Exec("CREATE TRIGGER ZANTO_FIN.CUSTO_FALHA BEFORE INSERT ON CUSTO_TITULO_PAGAR BEGIN SELECT "
                     "RAISE(ABORT, 'custo recusado'); END");
            if (c.falha == Falha::Aplicacao)
                Exec(
                    "CREATE TRIGGER ZANTO_FIN.TITULO_FALHA BEFORE UPDATE OF OBSERVACAO ON TITULO_PAGAR BEGIN "
                    "SELECT RAISE(ABORT, 'titulo recusado'); END");
            int fechou = mrCancel;
            switch (c.caminho) {
            case Caminho::Grava:
                if (c.falha == Falha::Nenhuma) {
                    // It saves and closes.
                    EXPECT_TRUE(d.Click("B_Grava"));
                    fechou = mrNone;
                } else {
                    EXPECT_ANY_THROW(f.Grava());
                }
                break;
            case Caminho::Gravar:
                if (c.falha == Falha::Nenhuma)
                    f.Gravar(linha);
                else
                    EXPECT_ANY_THROW(f.Gravar(linha));
                break;
            case Caminho::CustoAdiciona:
                dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([](TF_Titulo_Pagar_Detalhe_Custo& custo) {
                    custo.MainTable->Cancel();
                    return mrCancel;
                });
                f.b_adicionaClick(f.b_adiciona);
                break;
            case Caminho::FechaSim:
                // Saved by the close, checked after it.
                dialogs.Message(kGravar, mrYes);
                return mrCancel;
            }
            EXPECT_EQ(Valor(*this), c.valor);
            EXPECT_EQ(Custos(*this), c.custos);
            Exec("DROP TRIGGER IF EXISTS ZANTO_FIN.CUSTO_FALHA");
            Exec("DROP TRIGGER IF EXISTS ZANTO_FIN.TITULO_FALHA");
            if (fechou == mrNone) return fechou;
            if (c.falha != Falha::Nenhuma) {
                EXPECT_EQ(linha.State(), dsEdit);
                EXPECT_EQ(linha.FieldByName("VALOR").AsFloat(), 2000);
                dialogs.Message(kGravar, mrNo);
            }
            return fechou;
        });
        l.B_Altera->Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Valor(*this), c.valor);
        EXPECT_EQ(Custos(*this), c.custos);
        FreeAndNil(F_Titulo_Pagar);
    }
}

// The view of an approved title: the cost tab rewrites nothing, and after
// the cost "A&diciona" put the row into edit no save path stores it.
TEST_F(PagarDb, AViewedTitleIsStoredByNoPath) {
    TituloDoRegime(*this);
    TituloAprovado(*this);
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 1 WHERE USERNAME = 'ZANTO'");
    const std::string armazenada =
        One("SELECT IFNULL(OBSERVACAO, '-') FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        EXPECT_FALSE(f.AtivaOuDesativa);
        EXPECT_FALSE(f.SpeedButton1->Enabled()) << "a view opens no payment action";
        f.PageControl1->SetActivePage(f.TabSheet2);
        f.PageControl1Change(f.PageControl1);
        EXPECT_EQ(Custos(*this), "") << "the cost tab wrote the viewed title's rows";
        f.b_adicionaClick(f.b_adiciona);
        TQuery& linha = l.Q_TituloPagar;
        EXPECT_EQ(linha.State(), dsEdit) << "the first add puts the row into edit";
        if (linha.State() != dsEdit) linha.Edit();
        linha.FieldByName("OBSERVACAO").SetValue(Variant("mudou"));
        f.SpeedButton1Click(f.SpeedButton1);
        f.Item(f.Adiciona3)->Click();
        f.Grava();
        f.Gravar(linha);
        EXPECT_EQ(One("SELECT IFNULL(OBSERVACAO, '-') FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                      "SEQUENCIAL_TITULO_PAGAR = 1"),
                  armazenada);
        EXPECT_EQ(Custos(*this), "");
        linha.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_EQ(
        One("SELECT IFNULL(OBSERVACAO, '-') FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
        armazenada);
    FreeAndNil(F_Titulo_Pagar);
}

// The view of an approved title, the company's approval on: with the right
// to change an approved title's distribution its cost actions and "Tabela"
// write and nothing else; without it nothing is offered. The payment
// actions and the instalments are closed in both, and run anyway (by their
// menu item, by code) they write nothing and ask nothing.
TEST_F(PagarDb, TheApprovedViewWritesOnlyItsCostSplitWithTheFlag) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 1");
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    Exec("INSERT INTO ZANTO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (5, 'FABRICA E "
         "ESCRITORIO')");
    Exec("INSERT INTO ZANTO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 5, 3101, 40, 33.3333), (2, 5, 3101, 41, 66.6667)");
    TituloAprovado(*this);
    auto pagamentos = [this] {
        return One("SELECT COUNT(*) || '|' || IFNULL(SUM(VALOR), 0) FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE "
                   "WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    };
    enum class Acao { CustoAdiciona, CustoModifica, CustoExclui, Tabela, Pagamento, GerarParcelas };
    struct Caso {
        const char* botao;
        Acao acao;
        const char* menu;    // the menu item standing for it, if any
        const char* escrito; // the cost rows it writes with the flag
    };
    const Caso casos[] = {
        {"b_adiciona", Acao::CustoAdiciona, nullptr, "40/1000 41/500"},
        {"b_modifica", Acao::CustoModifica, nullptr, "40/900"},
        {"b_exclui", Acao::CustoExclui, nullptr, ""},
        {"SpeedButton5", Acao::Tabela, nullptr, "40/500 41/1000"},
        {"SpeedButton1", Acao::Pagamento, "Adiciona3", nullptr},
        {"SpeedButton2", Acao::Pagamento, "Modifica3", nullptr},
        {"SpeedButton3", Acao::Pagamento, "Exclui3", nullptr},
        {"b_parcela", Acao::GerarParcelas, nullptr, nullptr},
    };
    for (int flag : {0, 1}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.botao) + " flag " + std::to_string(flag));
            Exec("UPDATE ZANTO_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = " + std::to_string(flag) +
                 " WHERE USERNAME = 'ZANTO'");
            Exec("DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR");
            if (c.acao != Acao::Tabela)
                Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
                     "SEQUENCIAL_TITULO_PAGAR, "
                     "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 1, 3101, 40, 1000)");
            Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE");
            Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
                 "SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR, "
                 "CODIGO_INDICE) "
                 "VALUES (1, 1, 1, '01', 700, 1)");
            const std::string custos = Custos(*this), pago = pagamentos();
            const int titulos = Titulos();
            const bool escreve = flag == 1 && c.escrito;
            auto& l = ListaDoTitulo(1);
            ScriptedResponder dialogs;
            dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
                FormDriver d(f);
                EXPECT_FALSE(f.AtivaOuDesativa);
                f.PageControl1->SetActivePage(c.acao == Acao::Pagamento ? f.TabSheet4 : f.TabSheet2);
                auto& botao = d.Get<TControl>(c.botao);
                EXPECT_EQ(botao.Enabled(), escreve);
                if (c.menu) {
                    EXPECT_FALSE(f.Find<TMenuItem>(c.menu)->Enabled()) << c.menu;
                }
                if (!escreve) {
                    // As a shortcut or a menu item would run it.
                    botao.Click();
                    if (c.menu) f.Find<TMenuItem>(c.menu)->Click();
                } else if (c.acao == Acao::Tabela) {
                    f.Edit2->SetText("5");
                    dialogs.Message("Deseja incluir a Distribuição Financeira com base na Tabela FABRICA E "
                                    "ESCRITORIO?",
                                    mrYes);
                    botao.Click();
                } else if (c.acao == Acao::CustoExclui) {
                    dialogs.Message("Deseja excluir registro?", mrYes);
                    dialogs.Message(
                        "Atenção! Faltam 1.500,00 a serem distribuídos na apuração dos custos!!!");
                    d.Click(c.botao);
                } else {
                    dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& custo) {
                        FormDriver dc(custo);
                        if (c.acao == Acao::CustoAdiciona) {
                            EXPECT_TRUE(dc.Type("DBEdit3", "3101"));
                            EXPECT_TRUE(dc.TypeAndStay("DBEdit2", "41"));
                        } else {
                            EXPECT_TRUE(dc.TypeAndStay("DBEdit1", "900"));
                        }
                        dc.Click("B_Grava");
                        EXPECT_TRUE(custo.ModalEnded());
                        return mrNone;
                    });
                    // A stored title shown unchanged: the first add only puts it into edit.
                    if (c.acao == Acao::CustoAdiciona) d.Click(c.botao);
                    d.Click(c.botao);
                }
                EXPECT_EQ(Custos(*this), escreve ? std::string(c.escrito) : custos);
                TQuery& linha = l.Q_TituloPagar;
                if (linha.State() == dsEdit) linha.Cancel();
                return mrCancel;
            });
            l.B_Altera->Click();
            EXPECT_TRUE(dialogs.Done());
            EXPECT_EQ(Custos(*this), escreve ? std::string(c.escrito) : custos);
            EXPECT_EQ(pagamentos(), pago);
            EXPECT_EQ(Titulos(), titulos);
            FreeAndNil(F_Titulo_Pagar);
        }
    }
}

// Gravar checks the right now: a user since barred from changing gets the
// message and the stored row stays.
TEST_F(PagarDb, GravarRefusesAChangeTheRightsBar) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        TQuery& linha = l.Q_TituloPagar;
        if (linha.State() != dsEdit) linha.Edit();
        linha.FieldByName("OBSERVACAO").SetValue(Variant("mudou"));
        Rights(hostdb::testing::kSeedUser, {.update = true});
        dialogs.Message(kSemAlterar);
        EXPECT_THROW(f.Gravar(linha), EAbort);
        EXPECT_EQ(One("SELECT IFNULL(OBSERVACAO, '-') FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                      "SEQUENCIAL_TITULO_PAGAR = 1"),
                  "-");
        EXPECT_EQ(linha.State(), dsEdit);
        linha.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// The origin's invoice removal is a clerk's change: a stored "D" title with
// an invoice shows without the question and keeps its link; a user barred
// from changing meets a locked choice: no question, nothing removed.
TEST_F(PagarDb, OnlyAClerksOriginChangeRemovesTheInvoices) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, VALOR_TOTAL) VALUES "
         "(5, '5005', 1500)");
    auto nota = [this] {
        return Number("SELECT IFNULL(SEQUENCIAL_NOTA_ENTRADA, 0) FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                      "SEQUENCIAL_TITULO_PAGAR = 1");
    };
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET ORIGEM = 'D', SEQUENCIAL_NOTA_ENTRADA = 5 WHERE "
         "SEQUENCIAL_TITULO_PAGAR = 1");
    {
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_EQ(f.RG_Origem->Value(), "D");
            EXPECT_EQ(nota(), 5);
            l.Q_TituloPagar.Cancel();
            return mrCancel;
        });
        l.B_Altera->Click();
        EXPECT_EQ(nota(), 5) << "the show removed the link";
        FreeAndNil(F_Titulo_Pagar);
    }
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET ORIGEM = 'M', USUARIO_CRIACAO = 'CONSULTA' WHERE "
         "SEQUENCIAL_TITULO_PAGAR = 1");
    User("CONSULTA");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        d.Choose("RG_Origem", 3); // "Outras Despesas"
        EXPECT_EQ(f.RG_Origem->Value(), "M");
        EXPECT_EQ(nota(), 5);
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_EQ(nota(), 5);
    FreeAndNil(F_Titulo_Pagar);
}

// "Ad&iciona" of the payment tab is the rows': rows covering the value shut
// it at every show, whatever the editing rules open.
TEST_F(PagarDb, PaymentRowsCoveringTheValueKeepTheirAddShut) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec(
        "INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
        "CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR, CODIGO_INDICE) VALUES (1, 1, 1, '01', 1500, "
        "1)");
    auto& l = ListaDoTitulo(1);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_TRUE(f.AtivaOuDesativa);
            EXPECT_FALSE(f.SpeedButton1->Enabled()) << "the rows cover the title";
            l.Q_TituloPagar.Cancel();
            return mrCancel;
        });
        l.B_Altera->Click();
    }
    FreeAndNil(F_Titulo_Pagar);
}

// "Tabela" adds cost rows only where "A&diciona" may: the distribution
// rights, the view, the invoice regime; the rows it adds may not pass the
// title's value; a code naming no table is refused before the question.
TEST_F(PagarDb, TheDistributionTableObeysTheCostRowsRights) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET PLANO_CONTAS_UNIFICADO = 1, APROVACAO_PAGAMENTO = 1");
    Exec("INSERT INTO ZANTO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (5, 'FABRICA E "
         "ESCRITORIO')");
    Exec("INSERT INTO ZANTO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 5, 3101, 40, 33.3333), (2, 5, 3101, 41, 66.6667)");
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
         "TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', 45679.5)");
    const std::string pergunta =
        "Deseja incluir a Distribuição Financeira com base na Tabela FABRICA E ESCRITORIO?";
    const std::string invalida = "Tabela de rateio inválida: informe o seu número!";
    struct Caso {
        const char* nome;
        int permite, alterar, alteraTitulo;
        const char* situacao;
        bool regime;
        const char* tabela;
        int aplicacoes;       // applies before the one checked
        std::string mensagem; // empty: the question, then the rows
        const char* custos;
    };
    const std::vector<Caso> casos{
        {"the rows", 1, 1, 1, "N", false, "5", 0, "", "40/500 41/1000"},
        {"flag 0", 0, 1, 1, "N", false, "5", 0,
         "Usuário não possui permissão para adicionar a Distribuição Financeira !", ""},
        {"an approved title without ALTERAR_DISTRIBUICAO", 1, 0, 1, "A", false, "5", 0,
         "Usuário não possui permissão para adicionar a Distribuição Financeira de Títulos Aprovados ou "
         "Vistados !",
         ""},
        {"the view with altera_distribuicao", 1, 1, 0, "A", false, "5", 0, "", "40/500 41/1000"},
        {"the view without altera_distribuicao", 1, 0, 0, "A", false, "5", 0, "-", ""},
        {"the invoice regime", 1, 1, 1, "N", true, "5", 0, kMensagemRegimeNota, ""},
        {"a second apply", 1, 1, 1, "N", false, "5", 1,
         "A Distribuição Financeira da Tabela ultrapassa o valor do título!", "40/500 41/1000"},
        {"no such table", 1, 1, 1, "N", false, "99", 0, invalida, ""},
        {"longer than an id", 1, 1, 1, "N", false, nullptr, 0, invalida, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR");
        Exec("DELETE FROM ZANTO_MAT.NOTA_ENTRADA_CUSTO");
        Exec("DELETE FROM ZANTO_MAT.NOTA_ENTRADA");
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL, ORIGEM = 'D', "
             "SITUACAO_APROVACAO "
             "= '" +
             std::string(c.situacao) + "' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = " + std::to_string(c.permite) +
             ", ALTERAR_DISTRIBUICAO = " + std::to_string(c.alterar) + " WHERE USERNAME = 'ZANTO'");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = " + std::to_string(c.alteraTitulo) +
             " WHERE CODIGO_EMPRESA = 1");
        if (c.regime) {
            Exec("UPDATE ZANTO.CONFIG_ZANTO SET DATA_SISTEMA_CUSTO_NE = 45600");
            Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, VALOR_TOTAL, "
                 "ORIGEM, "
                 "DATA_ENTRADA) VALUES (50, '5050', 1500, 'M', 45650)");
            Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 50, 3101, 40, 100)");
            Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 50, ORIGEM = 'M' WHERE "
                 "SEQUENCIAL_TITULO_PAGAR = 1");
        }
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            FormDriver d(f);
            f.PageControl1->SetActivePage(f.TabSheet2);
            if (c.regime) {
                // The show wrote the invoice's rows; the table would add to them.
                Exec("DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR");
                f.ReabreCustos(Variant(1));
            }
            f.Edit2->SetText(c.tabela ? c.tabela : std::string(400, '7'));
            // As a clerk presses it: through its declared action.
            for (int i = 0; i < c.aplicacoes; ++i) {
                dialogs.Message(pergunta, mrYes);
                f.SpeedButton5->Click();
            }
            if (c.mensagem.empty()) {
                dialogs.Message(pergunta, mrYes);
                f.SpeedButton5->Click();
            } else if (c.mensagem == "-") {
                EXPECT_FALSE(f.SpeedButton5->Enabled());
                f.SpeedButton5Click(f.SpeedButton5);
            } else {
                // The sum is checked after the package, inside its frame.
                if (c.aplicacoes > 0) dialogs.Message(pergunta, mrYes);
                dialogs.Message(c.mensagem);
                try {
                    f.SpeedButton5Click(f.SpeedButton5);
                } catch (const EAbort&) {
                }
            }
            EXPECT_EQ(Custos(*this), c.custos);
            if (l.Q_TituloPagar.State() == dsEdit || l.Q_TituloPagar.State() == dsInsert)
                l.Q_TituloPagar.Cancel();
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
}

// The cost screen's "A Distribuir" of a title without cost rows is the
// title's value, as the record screen's.
TEST_F(PagarDb, TheCostScreenShowsTheTitlesValueWhileNothingIsDistributed) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TabSheet2);
        const std::string doTitulo = d.Text("DBEdit_ADistribuir");
        EXPECT_FALSE(doTitulo.empty());
        int telas = 0;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            ++telas;
            EXPECT_EQ(FormDriver(c).Text("DBEdit_ADistribuir"), doTitulo);
            c.MainTable->Cancel();
            return mrCancel;
        });
        f.b_adicionaClick(f.b_adiciona);
        if (telas == 0) f.b_adicionaClick(f.b_adiciona);
        EXPECT_EQ(telas, 1);
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// A closed contract invoice locks the cost row also when its stored cost
// object is no longer allowed: the warning, then "&Grava" off.
TEST_F(PagarDb, AClosedInvoicesCostRowStaysLockedAfterTheObjectsWarning) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
         "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 1, 3101, 40, 1500)");
    Exec("UPDATE ZANTO_GER.OBJETO_CUSTO SET ATIVO = 0 WHERE CODIGO_OBJETO_CUSTO = 40");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        f.PageControl1->SetActivePage(f.TabSheet2);
        f.v_nota_entrada_fechado = true;
        int telas = 0;
        dialogs.Message(
            "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
            "pode não estar ativo ou não pertencer a este empenho! Verifique no cadastro de "
            "empenho!");
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            ++telas;
            EXPECT_FALSE(c.B_Grava->Enabled());
            EXPECT_FALSE(c.Item(c.Grava1)->Enabled());
            EXPECT_FALSE(c.DBEdit1->Enabled()) << "the value";
            c.MainTable->Cancel();
            return mrCancel;
        });
        f.b_modificaClick(f.b_modifica);
        EXPECT_EQ(telas, 1);
        f.v_nota_entrada_fechado = false;
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// An advance occurrence compensates an advance with any cost row, also one
// whose commitment is not in ZANTO_GER.EMPENHO.
TEST_F(PagarDb, AnAdvanceOccurrenceCompensatesWithAnyCostRow) {
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, VALOR, CODIGO_INDICE, "
         "SITUACAO_APROVACAO, VALOR_FECHAMENTO_CAMBIO) VALUES (7, 1, 1, 1, 'AD-7', 21, 'A', 100, 1, 'N', 0)");
    Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
         "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 7, 9999, NULL, 100)");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET OCORRENCIA_ADIANTAMENTO = 77 WHERE CODIGO_EMPRESA = 1");
    Exec("INSERT INTO ZANTO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
         "ID_OCORRENCIA_PAGAR, DATA) VALUES (1, 7, 77, 45670)");
    auto& l = ListaDoTitulo(7);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        f.ReabreTotalAdiantamento(Variant(7));
        EXPECT_EQ(f.Q_Total.FieldByName("T_COMPENSADO").DisplayText(), "100,00");
        EXPECT_EQ(f.Q_Total.FieldByName("SALDO").DisplayText(), "0,00");
        EXPECT_EQ(f.Q_Total.RecordCount(), 1);
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

// A cost row of a title due before the company's minimum term is refused;
// a release of that due date for the user lets it be stored.
TEST_F(PagarDb, AReleasedDueDateLetsTheCostRowBeStored) {
    CustoDoUsuario();
    Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
    auto& l = ListaDoTitulo(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        TQuery& c = f.Q_Custo_Titulo_Pagar;
        auto insere = [&c] {
            c.Insert();
            c.FieldByName("CODIGO_EMPENHO").SetValue(Variant(3101));
            c.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Variant(40));
            c.FieldByName("VALOR").SetValue(Variant(1500.0));
        };
        // Emitted 20 days before it falls due; the company now wants 30.
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 30 WHERE CODIGO_EMPRESA = 1");
        insere();
        dialogs.Message("O prazo de vencimento deve ser maior que 30 dias!");
        EXPECT_THROW(c.Post(), EAbort);
        c.Cancel();
        EXPECT_EQ(
            Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), 0);
        Exec("INSERT INTO ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "NUMERO_TITULO, "
             "USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 21, 'NF-1001', 'zanto', 45680.5)");
        insere();
        c.Post();
        c.ApplyUpdates();
        c.CommitUpdates();
        EXPECT_EQ(
            Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), 1);
        l.Q_TituloPagar.Cancel();
        return mrCancel;
    });
    l.B_Altera->Click();
    FreeAndNil(F_Titulo_Pagar);
}

} // namespace
} // namespace zanto::payables
