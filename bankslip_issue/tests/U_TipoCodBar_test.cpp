// Barcode types and their fields: the one default type per bank, the
// deletion of a type with fields, the numbering and the column check of a
// new field, and the copy of a type to another bank.
#include "U_Banco_fixture.h"

#include "bankslip_issue/U_Config_Boleto.h"
#include "bankslip_issue/U_Copia_Config_Boleto.h"
#include "bankslip_issue/U_TipoCodBar.h"

#include <functional>

namespace zanto::bankslip_issue {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// Fixture for the bank screens; `dialogs_` holds the scripted answers to each modal form and
// message that the tests expect, in the order they are given.
class TiposCodBar : public BancoDb {
public:
    // Opens bank 237's record on its barcode types, positioned on `tipo`,
    // and runs `passo` there; the record is left without saving the bank.
    void NoBanco237(int tipo, const std::function<void(TF_Banco_Detalhe&, FormDriver&)>& passo) {
        VaiPara(237);
        // The handler is registered before the click that opens the record. Returning mrCancel
        // closes the record without saving the bank, so only what the type screens save themselves
        // reaches the database.
        dialogs_.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
            FormDriver d(f);
            f.PageControl1->SetActivePage(f.TS_TiposCodBar);
            // The locate must succeed, or `passo` would run on whatever type is current.
            EXPECT_TRUE(f.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", {Variant(tipo)}));
            passo(f, d);
            return mrCancel;
        });
        // Opening the record on the current bank is what runs the scripted handler above.
        Lista().B_Altera->Click();
    }

    ScriptedResponder dialogs_;
};

// In the seed data type 1 is bank 237's default. Marking type 2 as default is refused with the
// message, and then the unsaved change is declined, so nothing is written.
TEST_F(TiposCodBar, ASecondDefaultTypeIsRefusedAndTheFirstStaysBlue) {
    NoBanco237(2, [&](TF_Banco_Detalhe& f, FormDriver& d) {
        dialogs_.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            FormDriver dt(t);
            dt.Check("Chk_Padrao", true);
            dialogs_.Message(
                "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.",
                mrOk);
            dt.Shortcut("Ctrl+S");
            dialogs_.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            return mrCancel;
        });
        d.Click("B_ModificaTipo");
        // The grid: the default type in blue, the selected row in white.
        EXPECT_TRUE(f.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", {Variant(2)}));
        // RecNo counts from 1 and grid rows from 0, hence the -1.
        const int segundo = f.Q_TipoCodBar.RecNo() - 1;
        EXPECT_TRUE(f.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", {Variant(1)}));
        const int primeiro = f.Q_TipoCodBar.RecNo() - 1;
        // While type 1 is selected its row is white and type 2's is black; once type 2 is
        // selected, type 1's row turns blue because it is the default.
        EXPECT_EQ(f.DBGrid_TipoCodBar->CorDaLinha(primeiro), QColor(Qt::white));
        EXPECT_EQ(f.DBGrid_TipoCodBar->CorDaLinha(segundo), QColor(Qt::black));
        EXPECT_TRUE(f.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", {Variant(2)}));
        EXPECT_EQ(f.DBGrid_TipoCodBar->CorDaLinha(primeiro), QColor(Qt::blue));
        // The model's foreground colour for a data column is checked as well as the row colour the
        // grid reports.
        const QVariant cor = f.DBGrid_TipoCodBar->Model().data(
            f.DBGrid_TipoCodBar->Model().index(primeiro, 1), Qt::ForegroundRole);
        EXPECT_EQ(cor.value<QBrush>().color(), QColor(Qt::blue));
    });
    EXPECT_EQ(
        One("SELECT GROUP_CONCAT(ID_TIPO_CODBAR || '=' || CODIGO_BARRA_PADRAO) FROM ZANTO_FIN.TIPO_CODBAR "
            "WHERE CODIGO_BANCO = 237"),
        "1=1,2=0");
}

TEST_F(TiposCodBar, ADefaultTypeOfItsOwnBankIsAllowedForABankWithoutOne) {
    // Clearing type 1's mark leaves bank 237 with no default, so type 2 can take it without the
    // refusal message.
    Exec("UPDATE ZANTO_FIN.TIPO_CODBAR SET CODIGO_BARRA_PADRAO = 0 WHERE ID_TIPO_CODBAR = 1");
    NoBanco237(2, [&](TF_Banco_Detalhe&, FormDriver& d) {
        dialogs_.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            FormDriver dt(t);
            dt.Check("Chk_Padrao", true);
            dt.Shortcut("Ctrl+S");
            return mrNone;
        });
        d.Click("B_ModificaTipo");
    });
    EXPECT_EQ(Text("SELECT CODIGO_BARRA_PADRAO FROM ZANTO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 2"), "1");
}

TEST_F(TiposCodBar, DeletingATypeWithFieldsAsksBothQuestionsBeforeDeletingAnything) {
    struct Caso {
        const char* nome;
        // Only mrYes here leads on to the second question; mrNo stops the deletion.
        int campos;   // answer to the fields' question
        int registro; // answer to the deletion's own question (0: not asked)
        bool apagado;
    };
    // The cases that keep the type first: the last one deletes it.
    const Caso casos[] = {
        {"no", mrNo, 0, false},
        {"yes_no", mrYes, mrNo, false},
        {"yes_yes", mrYes, mrYes, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the same data, because only the last case deletes anything.
        NoBanco237(1, [&](TF_Banco_Detalhe&, FormDriver& d) {
            dialogs_.Message("Existem registros de campos para esse tipo de CodBar.", c.campos);
            if (c.registro) dialogs_.Message("Deseja excluir registro?", c.registro);
            d.Click("B_ExcluiTipo");
        });
        EXPECT_EQ(Conta("ZANTO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 1"), c.apagado ? 0 : 1);
        // Type 1 has 3 field rows in CONFIG_BOLETO; they go together with the type and only when
        // both answers are yes.
        EXPECT_EQ(Conta("ZANTO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 1"), c.apagado ? 0 : 3);
    }
    // A type without fields asks only its own question.
    NoBanco237(2, [&](TF_Banco_Detalhe&, FormDriver& d) {
        dialogs_.Message("Deseja excluir registro?", mrYes);
        d.Click("B_ExcluiTipo");
    });
    EXPECT_EQ(Conta("ZANTO_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237"), 0);
}

TEST_F(TiposCodBar, WithoutATypeDeleteAndCopyWarn) {
    // The fields are deleted before the types that they refer to.
    Exec("DELETE FROM ZANTO_FIN.CONFIG_BOLETO");
    Exec("DELETE FROM ZANTO_FIN.TIPO_CODBAR");
    VaiPara(237);
    dialogs_.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TS_TiposCodBar);
        dialogs_.Message("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!", mrOk);
        d.Click("B_ExcluiTipo");
        dialogs_.Message("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!", mrOk);
        d.Click("B_CopiaTipo");
        return mrCancel;
    });
    Lista().B_Altera->Click();
}

TEST_F(TiposCodBar, NewFieldsAreNumberedAmongTheBarcodesFieldsAndNameAColumn) {
    // Scripts the new-field form for a click on B_Adiciona. It checks that the new row starts with
    // the expected ORDEM, TIPO 0 and focus on E_Campo, then runs `p` inside the form.
    auto novoCampo = [&](TF_TipoCodBar& t, double ordem,
                         const std::function<void(TF_Config_Boleto&, FormDriver&)>& p) {
        dialogs_.Modal<TF_Config_Boleto>([&](TF_Config_Boleto& c) {
            FormDriver dc(c);
            EXPECT_EQ(c.DS_Config_Boleto.DataSet()->FieldByName("ORDEM").AsFloat(), ordem);
            EXPECT_EQ(c.DS_Config_Boleto.DataSet()->FieldByName("TIPO").AsFloat(), 0);
            EXPECT_EQ(dc.ActiveName(), "E_Campo");
            p(c, dc);
            return mrNone;
        });
        FormDriver(t).Click("B_Adiciona");
    };
    NoBanco237(2, [&](TF_Banco_Detalhe&, FormDriver& d) {
        dialogs_.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            novoCampo(t, 1, [](TF_Config_Boleto&, FormDriver& dc) {
                dc.Type("E_Campo", "VALOR_DOCUMENTO");
                // Leaving the edit checks the name as a column and copies it into the description.
                dc.Leave();
                EXPECT_EQ(dc.Text("E_Descricao"), "VALOR_DOCUMENTO");
                dc.Type("E_Posicao", "10");
                dc.Type("E_Tamanho", "10");
                dc.Shortcut("Ctrl+S");
            });
            // Switched to the typed line, it keeps the number it got.
            novoCampo(t, 2, [](TF_Config_Boleto& c, FormDriver& dc) {
                dc.Choose("RG_Tipo", 1);
                EXPECT_EQ(c.DS_Config_Boleto.DataSet()->FieldByName("ORDEM").AsFloat(), 2);
                dc.Type("E_Descricao", "LIVRE");
                dc.Type("E_Campo", "campo_livre");
                dc.Leave();
                EXPECT_EQ(dc.Text("E_Descricao"), "LIVRE");
                dc.Shortcut("Ctrl+S");
            });
            // The typed line's field does not count among the barcode's.
            novoCampo(t, 2, [&](TF_Config_Boleto&, FormDriver& dc) {
                // A name that is not a column is refused both on leaving the edit and on saving;
                // declining the save and closing the form leaves the type with its 2 fields.
                dc.Type("E_Campo", "NAO_E_COLUNA");
                dialogs_.Message("Nome de Campo Inválido!", mrOk);
                dc.Leave();
                EXPECT_EQ(dc.Text("E_Descricao"), "");
                dialogs_.Message("Nome de Campo Inválido!", mrOk);
                dc.Shortcut("Ctrl+S");
                dialogs_.Message("Dados alterados. Deseja gravar o registro?", mrNo);
                dc.Form().Close();
            });
            EXPECT_EQ(t.Q_Config_Boleto.RecordCount(), 2);
            return mrCancel;
        });
        d.Click("B_ModificaTipo");
    });
    // The expected result lists, in insertion order, TIPO:ORDEM:NOME_CAMPO:bank; both fields were
    // saved with no CODIGO_BANCO, shown as '-'. For example, "1:2:campo_livre:-" is the typed-line
    // field, whose name kept its lower case.
    EXPECT_EQ(One("SELECT GROUP_CONCAT(TIPO || ':' || ORDEM || ':' || NOME_CAMPO || ':' || "
                  "IFNULL(CODIGO_BANCO, '-'), "
                  "' ') FROM (SELECT * FROM ZANTO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 2 "
                  "ORDER BY SEQUENCIAL_CONFIG_BOLETO)"),
              "0:1:VALOR_DOCUMENTO:- 1:2:campo_livre:-");
}

// The field's name typed last and saved at once: its exit step fills the
// description before the save, as leaving the edit would.
TEST_F(TiposCodBar, AFieldNameTypedLastAndSavedAtOnceTakesItsDescription) {
    NoBanco237(2, [&](TF_Banco_Detalhe&, FormDriver& d) {
        dialogs_.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            dialogs_.Modal<TF_Config_Boleto>([&](TF_Config_Boleto& c) {
                FormDriver dc(c);
                dc.Type("E_Posicao", "10");
                dc.Type("E_Tamanho", "10");
                // The name is typed without leaving the edit, so the description can only come
                // from the save running the edit's exit step.
                EXPECT_TRUE(dc.TypeAndStay("E_Campo", "VALOR_DOCUMENTO"));
                dc.Shortcut("Ctrl+S");
                return mrNone;
            });
            FormDriver(t).Click("B_Adiciona");
            return mrCancel;
        });
        d.Click("B_ModificaTipo");
    });
    EXPECT_EQ(One("SELECT NOME_CAMPO || '|' || DESCRICAO || '|' || POSICAO || '|' || TAMANHO FROM "
                  "ZANTO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 2"),
              "VALOR_DOCUMENTO|VALOR_DOCUMENTO|10|10");
}

TEST_F(TiposCodBar, TheTypeScreenGroupsItsFieldsByCodeAndOrder) {
    NoBanco237(1, [&](TF_Banco_Detalhe&, FormDriver& d) {
        dialogs_.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            FormDriver dt(t);
            EXPECT_EQ(dt.ActiveName(), "E_Descricao");
            TQuery& q = t.Q_Config_Boleto;
            std::string linhas;
            // Walks the query in its own order: by kind and then by ORDEM within each kind.
            for (q.First(); !q.Eof(); q.Next())
                linhas += q.FieldByName("DESCRICAO_TIPO").AsString() + "/" +
                          q.FieldByName("ORDEM").AsString() + " ";
            EXPECT_EQ(linhas, "Código Barra/1 Código Barra/2 Linha Digitável/1 ");
            // The grid: a header per kind, each open, the kind's fields below.
            TcxGridDBBandedTableView& g = *t.cxGridTVCampos;
            auto celula = [&](int linha, int coluna) {
                return g.Model()
                    .data(g.Model().index(linha, coluna), Qt::DisplayRole)
                    .toString()
                    .toStdString();
            };
            EXPECT_EQ(g.GroupCount(), 2);
            EXPECT_TRUE(g.GroupExpanded(0) && g.GroupExpanded(1));
            EXPECT_TRUE(g.Table().isColumnHidden(0)) << "the kind shows in the headers only";
            // 5 rows: 2 group headers plus 3 fields (two barcode fields and one typed-line field).
            EXPECT_EQ(g.Model().rowCount(), 5);
            EXPECT_EQ(celula(0, 0), "\u25BE Tipo : Código Barra");
            // Rows 1 and 2 are the barcode fields, whose column 1 holds ORDEM 1 and 2.
            EXPECT_EQ(celula(1, 1) + " " + celula(2, 1), "1 2");
            EXPECT_EQ(celula(3, 0), "\u25BE Tipo : Linha Digitável");
            EXPECT_EQ(celula(4, 2), "CAMPO_LIVRE");
            return mrCancel;
        });
        d.Click("B_ModificaTipo");
    });
}

TEST_F(TiposCodBar, TheFieldLookupListsTheInstructionsColumnsWithoutWordSearch) {
    NoBanco237(2, [&](TF_Banco_Detalhe&, FormDriver& d) {
        dialogs_.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            dialogs_.Modal<TF_Config_Boleto>([&](TF_Config_Boleto& c) {
                FormDriver dc(c);
                dialogs_.Modal<shell::TF_PesquisaGlobal>([](shell::TF_PesquisaGlobal& p) {
                    // The lookup's word-search panel is hidden, and TIPO_CODBAR's own column
                    // CODIGO_BARRA_PADRAO is not among the listed names.
                    EXPECT_FALSE(p.Panel1->Visible());
                    EXPECT_TRUE(p.Query.Locate("Nome do Campo", {Variant("VALOR_DOCUMENTO")}));
                    EXPECT_TRUE(p.Query.Locate("Nome do Campo", {Variant("CAMPO_LIVRE")}));
                    EXPECT_FALSE(p.Query.Locate("Nome do Campo", {Variant("CODIGO_BARRA_PADRAO")}));
                    // The last successful Locate leaves CAMPO_LIVRE current, so that is the name
                    // OK returns.
                    FormDriver(p).Click("B_OK");
                    return mrNone;
                });
                // F3 opens the lookup, which fills the name and then the description from it.
                dc.KeyTo("E_Campo", VK_F3);
                EXPECT_EQ(dc.Text("E_Campo"), "CAMPO_LIVRE");
                EXPECT_EQ(dc.Text("E_Descricao"), "CAMPO_LIVRE");
                dc.Type("E_Posicao", "20");
                dc.Type("E_Tamanho", "25");
                dc.Shortcut("Ctrl+S");
                return mrNone;
            });
            FormDriver(t).Click("B_Adiciona");
            return mrCancel;
        });
        d.Click("B_ModificaTipo");
    });
    // First field of type 2, so it is numbered 1.
    EXPECT_EQ(One("SELECT NOME_CAMPO || ':' || ORDEM FROM ZANTO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 2"),
              "CAMPO_LIVRE:1");
}

TEST_F(TiposCodBar, ATypeOfANewBankSavesTheBankFirstAndTakesItsCode) {
    Lista();
    dialogs_.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        FormDriver d(f);
        // Leaving the code edit before typing the name.
        d.Type("E_Codigo", "756");
        d.Leave();
        d.Type("E_Nome", "SICOOB");
        f.PageControl1->SetActivePage(f.TS_TiposCodBar);
        dialogs_.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            FormDriver dt(t);
            dt.Type("E_Descricao", "COBRANCA SICOOB");
            dt.Shortcut("Ctrl+S");
            return mrNone;
        });
        // Adding a type to an unsaved bank first saves the bank, so the new type gets code 756
        // even though the bank record is cancelled afterwards.
        d.Click("B_AdicionaTipo");
        EXPECT_EQ(f.Q_TipoCodBar.RecordCount(), 1);
        return mrCancel;
    });
    // B_Novo opens an empty bank record, which runs the handler above.
    Lista().B_Novo->Click();
    EXPECT_EQ(Text("SELECT NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 756"), "SICOOB");
    // The seed has types 1 and 2 only, so the one id above 2 is the new type; it is not a default.
    EXPECT_EQ(One("SELECT CODIGO_BANCO || ':' || DESCRICAO || ':' || CODIGO_BARRA_PADRAO FROM "
                  "ZANTO_FIN.TIPO_CODBAR "
                  "WHERE ID_TIPO_CODBAR > 2"),
              "756:COBRANCA SICOOB:0");
}

TEST_F(TiposCodBar, TheTypeGridsMenuShortcutsWorkWhileTheGridHasTheFocus) {
    NoBanco237(2, [&](TF_Banco_Detalhe& f, FormDriver& d) {
        // Focus goes back to the grid before each shortcut, since a modal form may have taken it.
        d.Focus("DBGrid_TipoCodBar");
        dialogs_.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            // Ins opens the type form in insert mode; declining to save leaves no new row.
            EXPECT_EQ(t.MainTable->State(), dsInsert);
            dialogs_.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            return mrCancel;
        });
        d.Shortcut("Ins");
        d.Focus("DBGrid_TipoCodBar");
        dialogs_.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            EXPECT_EQ(t.MainTable->FieldByName("ID_TIPO_CODBAR").AsFloat(), 2);
            // Alt+Return opens the current type (2) for editing.
            EXPECT_EQ(t.MainTable->State(), dsEdit);
            return mrCancel;
        });
        d.Shortcut("Alt+Return");
        d.Focus("DBGrid_TipoCodBar");
        dialogs_.Message("Deseja excluir registro?", mrNo);
        d.Shortcut("Ctrl+Del");
        // Ctrl+Del asks the deletion question; answering No keeps both types.
        EXPECT_EQ(f.Q_TipoCodBar.RecordCount(), 2);
    });
}

struct CasoCopia {
    const char* nome;
    const char* destino;
    int tiposNoDestino; // COBRANCA types of the destination afterwards
};

class CopiaTipo : public TiposCodBar, public ::testing::WithParamInterface<CasoCopia> {};

// Copying type 1 to the destination bank. With "341", a bank with no COBRANCA type, the count ends
// at 1; with "237", the source's own bank, the source and the copy make 2.
TEST_P(CopiaTipo, CopiesTheTypeWithEveryFieldAndWithoutTheDefaultMark) {
    const CasoCopia& c = GetParam();
    NoBanco237(1, [&](TF_Banco_Detalhe& f, FormDriver& d) {
        dialogs_.Modal<TF_Copia_Config_Boleto>([&](TF_Copia_Config_Boleto& k) {
            FormDriver dk(k);
            EXPECT_EQ(k.L_BancoOrigem->Caption(), "237 - BRADESCO");
            EXPECT_EQ(k.L_TipoCodBarOrigem->Caption(), "1 - COBRANCA");
            // The destination code starts as "0".
            EXPECT_EQ(dk.Text("edtBanco"), "0");
            dk.Type("edtBanco", c.destino);
            dk.Leave();
            dk.Click("B_OK");
            return mrNone;
        });
        d.Click("B_CopiaTipo");
        // After the copy the grid stays on the source type.
        EXPECT_EQ(f.Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR").AsFloat(), 1);
    });
    const std::string banco = c.destino;
    EXPECT_EQ(Conta("ZANTO_FIN.TIPO_CODBAR WHERE DESCRICAO = 'COBRANCA' AND CODIGO_BANCO = " + banco),
              c.tiposNoDestino);
    // The copy is the newest type, so it holds the highest id and is not type 1.
    const std::string novo = One("SELECT MAX(ID_TIPO_CODBAR) FROM ZANTO_FIN.TIPO_CODBAR");
    EXPECT_NE(novo, "1");
    EXPECT_EQ(Text("SELECT CODIGO_BARRA_PADRAO FROM ZANTO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = " + novo),
              "0");
    // All 3 fields of type 1 are copied with their kind, order, name, description, position and
    // size, and each copied field carries the destination bank's code.
    EXPECT_EQ(
        One("SELECT GROUP_CONCAT(CODIGO_BANCO || ':' || TIPO || ':' || ORDEM || ':' || NOME_CAMPO || ':' || "
            "DESCRICAO || ':' || POSICAO || ':' || TAMANHO, ' ') FROM (SELECT * FROM ZANTO_FIN.CONFIG_BOLETO "
            "WHERE ID_TIPO_CODBAR = " +
            novo + " ORDER BY TIPO, ORDEM)"),
        banco + ":0:1:VALOR_DOCUMENTO:VALOR EM CENTAVOS:10:10 " + banco +
            ":0:2:CAMPO_LIVRE:CAMPO LIVRE:20:25 " + banco + ":1:1:CAMPO_LIVRE:CAMPO LIVRE DA LINHA:5:25");
    // The source is left as it was.
    EXPECT_EQ(Conta("ZANTO_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 1"), 3);
    EXPECT_EQ(Text("SELECT CODIGO_BARRA_PADRAO FROM ZANTO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 1"), "1");
}

INSTANTIATE_TEST_SUITE_P(Destinos, CopiaTipo,
                         ::testing::Values(CasoCopia{"another_bank", "341", 1},
                                           CasoCopia{"same_bank", "237", 2}),
                         [](const ::testing::TestParamInfo<CasoCopia>& p) {
                             // Names each instance after the case, giving another_bank and
                             // same_bank.
                             return std::string(p.param.nome);
                         });

TEST_F(TiposCodBar, AnUnknownDestinationKeepsTheDialogOpenAndAFailedCopyLeavesNothing) {
    // The temporary trigger makes any insert into CONFIG_BOLETO fail, so the copy fails at the
    // fields step.
    Exec("CREATE TEMP TRIGGER CONFIG_BOLETO_CHEIO BEFORE INSERT ON ZANTO_FIN.CONFIG_BOLETO "
         "BEGIN SELECT RAISE(ABORT, 'tabela cheia'); END");
    NoBanco237(1, [&](TF_Banco_Detalhe&, FormDriver& d) {
        dialogs_.Modal<TF_Copia_Config_Boleto>([&](TF_Copia_Config_Boleto& k) {
            FormDriver dk(k);
            dk.Type("edtBanco", "999");
            dk.Leave();
            // An unknown code leaves the bank-name label blank; OK then shows the message and
            // keeps the dialog open with focus back in the code edit.
            EXPECT_EQ(k.L_NomeBanco->Caption(), "");
            dialogs_.Message("Banco Destino informado (999) não encontrado !\rInforme um Banco válido!",
                             mrOk);
            dk.Click("B_OK");
            EXPECT_TRUE(k.Visible());
            EXPECT_EQ(dk.ActiveName(), "edtBanco");
            // F3 lists the banks by name and writes the chosen code.
            dialogs_.Modal<shell::TF_PesquisaGlobal>([](shell::TF_PesquisaGlobal& p) {
                EXPECT_TRUE(p.Query.Locate("Código", {Variant(341)}));
                FormDriver(p).Click("B_OK");
                return mrNone;
            });
            dk.KeyTo("edtBanco", VK_F3);
            EXPECT_EQ(dk.Text("edtBanco"), "341");
            EXPECT_EQ(k.L_NomeBanco->Caption(), "ITAU");
            // With a valid destination the copy is attempted, and the trigger's failure is
            // reported with this message.
            dialogs_.Message("Problemas ao Copiar Tipo. Processo Cancelado!\r\r", mrOk);
            dk.Click("B_OK");
            return mrNone;
        });
        d.Click("B_CopiaTipo");
    });
    // Still 2 types and 3 fields: the type row the failed copy began with is not left behind
    // either.
    EXPECT_EQ(Conta("ZANTO_FIN.TIPO_CODBAR"), 2);
    EXPECT_EQ(Conta("ZANTO_FIN.CONFIG_BOLETO"), 3);
}

} // namespace
} // namespace zanto::bankslip_issue
