// A user without the right writes nothing, whichever way the write starts:
// a declared write action clicked, reached by its shortcut or run by code,
// and the record core's save and delete called by code. Driven through the
// demonstration pair, whose agency items are declared write actions.
#include "T_DemoFixture.h"

#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/escopo.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"

#include <gtest/gtest-spi.h>

#include <functional>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

class Rights : public DemoDb {
protected:
    // The session user barred as given, the list shown for it.
    void Barra(hostdb::testing::Barred barred) {
        DemoDb::Rights("BARRADO", barred);
        User("BARRADO");
        Lista();
    }
    long long Agencias() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.AGENCIA"); }
    long long Bancos() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.BANCO"); }
};

TEST_F(Rights, EveryWayIntoABarredWriteIsRefusedWithTheMessageAndWritesNothing) {
    const hostdb::testing::Barred semIncluir{.insert = true};
    const hostdb::testing::Barred semAlterar{.update = true};
    const hostdb::testing::Barred semExcluir{.remove = true};
    struct Row {
        const char* nome;
        hostdb::testing::Barred barrado;
        const char* mensagem;
        // Runs inside the record screen of bank 237 (opened for a change).
        std::function<void(TF_DemoBanco&, FormDriver&)> faz;
    };
    const Row rows[] = {
        {"add clicked without the insert right", semIncluir, "permissão para incluir",
         [](TF_DemoBanco&, FormDriver& d) { d.Click("Adiciona1"); }},
        {"add by its shortcut in the grid", semIncluir, "permissão para incluir",
         [](TF_DemoBanco&, FormDriver& d) {
             d.Focus("DBGrid_Agencias");
             d.Shortcut("Ins");
         }},
        {"add run by code", semIncluir, "permissão para incluir",
         [](TF_DemoBanco& f, FormDriver&) { EXPECT_THROW(f.Item(f.Adiciona1)->Click(), EAbort); }},
        {"change run by code on the locked screen", semAlterar, "permissão para alterar",
         [](TF_DemoBanco& f, FormDriver&) { EXPECT_THROW(f.Item(f.Modifica1)->Click(), EAbort); }},
        {"save of the row in edit by code", semAlterar, "permissão para alterar",
         [](TF_DemoBanco& f, FormDriver& d) {
             d.Type("E_Nome", "digitado sem direito");
             EXPECT_THROW(f.Grava(), EAbort);
             EXPECT_EQ(f.MainTable->State(), dsEdit) << "the row stays as it was";
         }},
        {"save clicked by code on the locked screen", semAlterar, "permissão para alterar",
         [](TF_DemoBanco& f, FormDriver& d) {
             d.Type("E_Nome", "digitado sem direito");
             EXPECT_THROW(f.B_Grava->Click(), EAbort);
         }},
        {"delete clicked without the delete right", semExcluir, "permissão para excluir",
         [](TF_DemoBanco&, FormDriver& d) { d.Click("Exclui1"); }},
        {"delete by its shortcut in the grid", semExcluir, "permissão para excluir",
         [](TF_DemoBanco&, FormDriver& d) {
             d.Focus("DBGrid_Agencias");
             d.Shortcut("Ctrl+Del");
         }},
        {"delete run by code", semExcluir, "permissão para excluir",
         [](TF_DemoBanco& f, FormDriver&) { EXPECT_THROW(f.Item(f.Exclui1)->Click(), EAbort); }},
        {"the agency's delete entry by code", semExcluir, "permissão para excluir",
         [](TF_DemoBanco& f, FormDriver&) {
             EXPECT_THROW(F_DemoAgencia5->ExcluiRegistro(f.Q_Agencias, false, mrYes), EAbort);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nome);
        TearDown();
        SetUp();
        Barra(r.barrado);
        VaiPara(237);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
            FormDriver d(f);
            dialogs.Message(MsgDlgType::Information, r.mensagem);
            r.faz(f, d);
            EXPECT_TRUE(dialogs.Done()) << "the refusal shows its message";
            return mrCancel;
        });
        Lista().B_Altera->Click();
        dialogs.Verify();
        EXPECT_EQ(Agencias(), 2);
        EXPECT_EQ(NomeBanco(237), "Bradesco");
        EXPECT_FALSE(db->InTransaction());
    }
}

TEST_F(Rights, TheMessagesNameTheRight) {
    EXPECT_EQ(MensagemSemDireito(Direito::Incluir), "Usuário não possui permissão para incluir o registro !");
    EXPECT_EQ(MensagemSemDireito(Direito::Alterar), "Usuário não possui permissão para alterar o registro !");
    EXPECT_EQ(MensagemSemDireito(Direito::Excluir), "Usuário não possui permissão para excluir o registro !");
}

TEST_F(Rights, ANewRowIsNotSavedWithoutTheInsertRight) {
    Barra({.insert = true, .remove = true});
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        d.Type("E_Codigo", "104");
        d.Type("E_Nome", "Caixa");
        dialogs.Message("permissão para incluir");
        d.Click("B_Grava");
        EXPECT_FALSE(f.ModalEnded()) << "the refused save keeps the screen open";
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        dialogs.Message("permissão para incluir");
        d.Shortcut("Ins"); // Novo1: save first, refused
        dialogs.Message("Dados alterados", mrNo);
        return mrCancel;
    });
    // The list disables New for this user: an opener calls the entry itself.
    F_DemoBanco->NovoRegistro(Lista().Q_Bancos);
    dialogs.Verify();
    EXPECT_EQ(Bancos(), 3);
}

TEST_F(Rights, TheDeleteEntryRefusesBeforeItAsks) {
    Barra({.remove = true});
    VaiPara(341);
    ScriptedResponder dialogs;
    dialogs.Message("permissão para excluir");
    EXPECT_THROW(F_DemoBanco->ExcluiRegistro(Lista().Q_Bancos), EAbort);
    dialogs.Verify();
    EXPECT_EQ(Bancos(), 3);
    EXPECT_EQ(Lista().Q_Bancos.RecordCount(), 3);
}

TEST_F(Rights, WithTheRightsTheDeclaredActionsRunAsBefore) {
    Barra({});
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        FormDriver d(f);
        dialogs.Message("Deseja excluir registro?", mrYes);
        d.Click("Exclui1");
        EXPECT_EQ(Agencias(), 1);
        return mrCancel;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
}

// An opener that shows the record screen without an entry still gets the
// rights read and, for a user barred from updating, the view-only lock
// over the base's buttons and the declared actions alike.
TEST_F(Rights, AScreenShownWithoutAnEntryReadsTheRightsAndLocks) {
    Barra({.update = true});
    VaiPara(237);
    TF_DemoBanco& f = *F_DemoBanco;
    f.MainTable = &Lista().Q_Bancos;
    Lista().Q_Bancos.Edit();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& tela) {
        EXPECT_TRUE(tela.NO_Update);
        EXPECT_FALSE(tela.B_Grava->Enabled());
        EXPECT_FALSE(tela.Item(tela.Grava1)->Enabled());
        for (QAction* a : {tela.Adiciona1, tela.Modifica1, tela.Exclui1})
            EXPECT_FALSE(tela.Item(a)->Enabled()) << a->objectName().toStdString();
        EXPECT_TRUE(tela.B_Sair->Enabled());
        return mrCancel;
    });
    f.ShowModal();
    dialogs.Verify();
    Lista().Q_Bancos.Cancel();

    // The rights change; the next show without an entry gives the states back.
    DemoDb::Rights("BARRADO", {});
    Lista().Q_Bancos.Edit();
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& tela) {
        EXPECT_FALSE(tela.NO_Update);
        EXPECT_TRUE(tela.B_Grava->Enabled());
        EXPECT_TRUE(tela.Item(tela.Exclui1)->Enabled());
        EXPECT_EQ(tela.ParkedCount(), 0);
        return mrCancel;
    });
    f.ShowModal();
    dialogs.Verify();
    Lista().Q_Bancos.Cancel();
}

// A plain button declared as a write action is parked and given back by the
// lock like the speed buttons, though the lock's own classes leave it alone.
TEST_F(Rights, TheLockParksADeclaredPlainButtonAndGivesItBack) {
    Lista();
    TF_DemoBanco& f = *F_DemoBanco;
    auto* botao = new TButton(f.ClientAreaWidget());
    botao->SetName("B_Escreve");
    int cliques = 0;
    botao->OnClick = [&](TObject*) { ++cliques; };
    DeclaraAcoes(f, {{"B_Escreve", Direito::Alterar}});
    Barra({.update = true});
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& tela) {
        EXPECT_FALSE(botao->Enabled());
        EXPECT_EQ(tela.ParkedCount(), 1 + 3 + 6 + 1 + 1);
        dialogs.Message("permissão para alterar");
        EXPECT_THROW(botao->Click(), EAbort);
        return mrCancel;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(cliques, 0);
    DemoDb::Rights("BARRADO", {});
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco&) {
        EXPECT_TRUE(botao->Enabled()) << "given back at the next entry";
        botao->Click();
        return mrCancel;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
    EXPECT_EQ(cliques, 1);
}

// An action that opens a screen keeping its own rights: with the right held
// it lifts the screen's scope (held for the insert bar), so what it opens may
// save; with the right barred it still runs, unrefused, lifting nothing.
TEST_F(Rights, AnActionThatOpensAScreenWithItsOwnRightsRunsBarredButLiftsOnlyWithTheRight) {
    struct Row {
        const char* nome;
        hostdb::testing::Barred barrado;
        bool declarada;
    } const rows[] = {
        {"update held, insert barred", {.insert = true}, true},
        {"update barred", {.update = true}, false},
    };
    Lista();
    TF_DemoBanco& f = *F_DemoBanco;
    auto* botao = new TButton(f.ClientAreaWidget());
    botao->SetName("B_Abre");
    int cliques = 0;
    bool declarada = false;
    botao->OnClick = [&](TObject*) {
        ++cliques;
        declarada = db::EscritaDeclarada(TDatabase::Find("Data_Base")->RequireHandle()).declarada;
    };
    DeclaraAcoes(f, {{"B_Abre", Direito::Alterar, true}});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nome);
        cliques = 0;
        declarada = !r.declarada;
        Barra(r.barrado);
        VaiPara(237);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& tela) {
            EXPECT_NE(tela.Escopo(), nullptr);
            botao->Click();
            return mrCancel;
        });
        Lista().B_Altera->Click();
        EXPECT_TRUE(dialogs.Done()) << "no message";
        EXPECT_EQ(cliques, 1);
        EXPECT_EQ(declarada, r.declarada);
    }
}

// Under the view-only lock nothing data-aware takes input: a typed key in an
// edit or in the grid, a choice in a data-aware radio group, a toggled check
// box change no field; the next entry with the rights gives it all back.
TEST_F(Rights, NothingUnderTheLockTakesInput) {
    Lista();
    TF_DemoBanco& f = *F_DemoBanco;
    auto* grupo = new TDBRadioGroup(f.ClientAreaWidget());
    grupo->SetName("RG_Nome");
    grupo->Items().Add("Bradesco");
    grupo->Items().Add("Outro");
    grupo->SetDataSource(&f.DS_Banco);
    grupo->SetDataField("NOME");
    auto* marca = new TDBCheckBox(f.ClientAreaWidget());
    marca->SetName("CB_Correspondente");
    marca->ValueChecked = "341";
    marca->ValueUnchecked = "";
    marca->SetDataSource(&f.DS_Banco);
    marca->SetDataField("BANCO_CORRESPONDENTE");
    Barra({.update = true});
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& tela) {
        FormDriver d(tela);
        EXPECT_TRUE(tela.DBGrid_Agencias->ReadOnly());
        for (TDataAware* c : {static_cast<TDataAware*>(tela.E_Nome), static_cast<TDataAware*>(grupo),
                              static_cast<TDataAware*>(marca)})
            EXPECT_TRUE(c->Travado());
        {
            // The driver may find a control locked: that is the point.
            ::testing::TestPartResultArray recusas;
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &recusas);
            d.Type("E_Nome", "digitado");
            d.Leave();
            d.TypeCell("DBGrid_Agencias", 0, "NOME", "digitada");
            d.Key(VK_RETURN);
            d.Choose("RG_Nome", 1);
            d.Click("CB_Correspondente");
        }
        EXPECT_EQ(tela.MainTable->FieldByName("NOME").AsString(), "Bradesco");
        EXPECT_TRUE(tela.MainTable->FieldByName("BANCO_CORRESPONDENTE").IsNull());
        EXPECT_FALSE(tela.Q_Agencias.UpdatesPending());
        EXPECT_NE(tela.Q_Agencias.State(), dsEdit);
        return mrCancel;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
    DemoDb::Rights("BARRADO", {});
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& tela) {
        EXPECT_FALSE(tela.DBGrid_Agencias->ReadOnly());
        EXPECT_FALSE(tela.E_Nome->Travado());
        EXPECT_FALSE(grupo->Travado());
        return mrCancel;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
}

// For a user barred from updating, the record screen's connection is
// read-only while it is up: a write no declaration names is refused below the
// screen, with the rights message and nothing written; a declared action
// whose right the user holds writes; once the screen is gone, writes run.
TEST_F(Rights, TheViewOnlyScreenWritesOnlyThroughADeclaredActionWhoseRightIsHeld) {
    Lista();
    TF_DemoBanco& f = *F_DemoBanco;
    auto agencia = [](int seq) {
        return [seq](TObject*) {
            TQuery q("Data_Base");
            q.SQL.SetText("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) "
                          "VALUES (:S, 237, '9999', 'NOVA')");
            q.ParamByName("S").SetValue(seq);
            q.ExecSQL();
        };
    };
    auto* solto = new TButton(f.ClientAreaWidget());
    solto->SetName("B_Solto");
    solto->OnClick = agencia(901);
    auto* envia = new TButton(f.ClientAreaWidget());
    envia->SetName("B_Envia");
    envia->OnClick = agencia(902);
    DeclaraAcoes(f, {{"B_Envia", Direito::Incluir}});
    Barra({.update = true});
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco&) {
        EXPECT_FALSE(EscritaPermitida(handle));
        try {
            solto->Click();
            ADD_FAILURE() << "an undeclared write ran";
        } catch (const EEscritaRecusada& e) {
            EXPECT_EQ(std::string(e.what()), MensagemSemDireito(Direito::Incluir));
        }
        EXPECT_EQ(Agencias(), 2);
        envia->Click(); // disabled by the lock; run by code, its right is held
        EXPECT_EQ(Agencias(), 3);
        EXPECT_FALSE(EscritaPermitida(handle)) << "for that action alone";
        return mrCancel;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
    EXPECT_TRUE(EscritaPermitida(handle));
    solto->Click();
    EXPECT_EQ(Agencias(), 4);
}

} // namespace
} // namespace zanto::shell
