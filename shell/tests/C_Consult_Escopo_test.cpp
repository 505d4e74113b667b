// A consultation (either family) holds its connection read-only while it is
// shown: a write no declaration names is refused below the screen, from a
// button, a timer, its show step or a consultation it opens; a declared write
// action writes for itself alone when the user holds its right, and is
// refused with the rights message when not; once the screen is gone, writes
// run. Over the demonstration database's agencies.
#include "T_DemoFixture.h"

#include "platform/core/error.h"
#include "platform/db/escopo.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "shell/C_Consult_Form.h"
#include "shell/C_Consult_Form5.h"

#include <QTimer>

#include <functional>
#include <string>

namespace zanto::shell {
namespace {

using testing::ScriptedResponder;

void InsereAgencia(int seq) {
    TQuery q("Data_Base");
    q.SQL.SetText("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) "
                  "VALUES (:S, 237, '9999', 'NOVA')");
    q.ParamByName("S").SetValue(seq);
    q.ExecSQL();
}

void ExcluiAgencia1() {
    TQuery q("Data_Base");
    q.SQL.SetText("DELETE FROM ZANTO_FIN.AGENCIA WHERE SEQUENCIAL_AGENCIA = 1");
    q.ExecSQL();
}

// What a write came to: "escreveu", "recusada: <message>" (refused below the
// screen) or "abortada" (refused by the action's guard).
std::string Tenta(const std::function<void()>& escreve) {
    try {
        escreve();
        return "escreveu";
    } catch (const EEscritaRecusada& e) {
        return std::string("recusada: ") + e.what();
    } catch (const EAbort&) {
        return "abortada";
    }
}

TButton* Botao(TForm& f, const char* nome, std::function<void()> faz) {
    auto* b = new TButton(f.ClientAreaWidget());
    b->SetName(nome);
    b->OnClick = [faz = std::move(faz)](TObject*) { faz(); };
    return b;
}

// A consultation of either family that writes in its show step.
template <class Familia> class EscreveAoMostrar : public Familia {
public:
    explicit EscreveAoMostrar(TComponent* owner) : Familia(owner) {}
    std::string resultado;
    void FormShow(TObject* Sender) override {
        Familia::FormShow(Sender);
        resultado = Tenta([] { InsereAgencia(905); });
    }
};

class ConsultaEscopo : public DemoDb {
protected:
    void Barra(hostdb::testing::Barred barred) {
        DemoDb::Rights("BARRADO", barred);
        User("BARRADO");
    }
    long long Agencias() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.AGENCIA"); }

    // The consultation of the family with its buttons: an undeclared insert,
    // an undeclared timer that inserts, a declared insert and a declared
    // delete.
    template <class Familia> Familia& Consulta(std::string& doTimer) {
        auto* f = Create<Familia>(nullptr);
        Botao(*f, "B_Solto", [] { InsereAgencia(901); });
        Botao(*f, "B_Timer", [&doTimer] {
            QTimer::singleShot(0, [&doTimer] { doTimer = Tenta([] { InsereAgencia(906); }); });
            Application()->ProcessMessages();
        });
        Botao(*f, "B_Inclui", [] { InsereAgencia(902); });
        Botao(*f, "B_Exclui", [] { ExcluiAgencia1(); });
        DeclaraAcoes(*f, {{"B_Inclui", Direito::Incluir}, {"B_Exclui", Direito::Excluir}});
        return *f;
    }

    template <class Familia> void Tabela() {
        enum class Fim { Escreve, Recusada, SemDireito };
        struct Caso {
            const char* nome;
            hostdb::testing::Barred barrado;
            const char* botao; // clicked by code while the consultation is shown
            Fim fim;
            long long agencias; // afterwards (two before)
        };
        const Caso casos[] = {
            {"an undeclared write, every right held", {}, "B_Solto", Fim::Recusada, 2},
            {"an undeclared timer's write", {}, "B_Timer", Fim::Recusada, 2},
            {"a declared insert, its right held", {}, "B_Inclui", Fim::Escreve, 3},
            {"a declared insert, only updating barred", {.update = true}, "B_Inclui", Fim::Escreve, 3},
            {"a declared insert, inserting barred", {.insert = true}, "B_Inclui", Fim::SemDireito, 2},
            {"a declared delete, its right held", {}, "B_Exclui", Fim::Escreve, 1},
            {"a declared delete, deleting barred", {.remove = true}, "B_Exclui", Fim::SemDireito, 2},
            {"a declared delete, inserting and updating barred",
             {.insert = true, .update = true},
             "B_Exclui",
             Fim::Escreve,
             1},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            TearDown();
            SetUp();
            Barra(c.barrado);
            std::string doTimer;
            Familia& f = Consulta<Familia>(doTimer);
            ScriptedResponder dialogs;
            dialogs.Modal<Familia>([&](Familia& tela) {
                EXPECT_FALSE(EscritaPermitida(handle)) << "read-only while shown";
                auto* botao = tela.template Find<TButton>(c.botao);
                if (c.fim == Fim::SemDireito)
                    dialogs.Message(MsgDlgType::Information, c.botao == std::string("B_Inclui")
                                                                 ? MensagemSemDireito(Direito::Incluir)
                                                                 : MensagemSemDireito(Direito::Excluir));
                const std::string r = Tenta([&] { botao->Click(); });
                if (c.botao == std::string("B_Timer")) {
                    EXPECT_EQ(r, "escreveu") << "the click itself writes nothing";
                    EXPECT_EQ(doTimer, "recusada: " + MensagemSemDireito(Direito::Incluir));
                } else if (c.fim == Fim::Recusada) {
                    EXPECT_EQ(r, "recusada: " + MensagemSemDireito(Direito::Incluir));
                } else if (c.fim == Fim::SemDireito) {
                    EXPECT_EQ(r, "abortada");
                } else {
                    EXPECT_EQ(r, "escreveu");
                }
                EXPECT_EQ(Agencias(), c.agencias);
                EXPECT_FALSE(tela.ModalEnded()) << "the screen stays open";
                EXPECT_FALSE(EscritaPermitida(handle)) << "the action's write was its own";
                return mrCancel;
            });
            f.ShowModal();
            dialogs.Verify();
            EXPECT_TRUE(EscritaPermitida(handle)) << "gone with the screen";
            EXPECT_EQ(Tenta([] { InsereAgencia(909); }), "escreveu");
            f.Free();
        }
    }

    // A consultation the declared action opens is read-only again inside
    // the action; the action's own write after it runs.
    template <class Externa, class Interna> void Aninhada() {
        std::string ignorado, dentro;
        Externa& f = Consulta<Externa>(ignorado);
        auto* sub = Create<Interna>(&f);
        Botao(f, "B_Sub", [&] {
            sub->ShowModal();
            InsereAgencia(904);
        });
        DeclaraAcoes(f, {{"B_Sub", Direito::Incluir}});
        ScriptedResponder dialogs;
        dialogs.Modal<Externa>([&](Externa& tela) {
            tela.template Find<TButton>("B_Sub")->Click();
            return mrCancel;
        });
        dialogs.Modal<Interna>([&](Interna&) {
            dentro = Tenta([] { InsereAgencia(903); });
            return mrCancel;
        });
        f.ShowModal();
        dialogs.Verify();
        EXPECT_EQ(dentro, "recusada: " + MensagemSemDireito(Direito::Incluir));
        EXPECT_EQ(One("SELECT GROUP_CONCAT(SEQUENCIAL_AGENCIA) FROM ZANTO_FIN.AGENCIA"), "1,2,904");
        f.Free();
    }

    template <class Familia> void NoShow() {
        auto* f = Create<EscreveAoMostrar<Familia>>(nullptr);
        ScriptedResponder dialogs;
        dialogs.Modal<EscreveAoMostrar<Familia>>([&](EscreveAoMostrar<Familia>&) { return mrCancel; });
        f->ShowModal();
        dialogs.Verify();
        EXPECT_EQ(f->resultado, "recusada: " + MensagemSemDireito(Direito::Incluir));
        EXPECT_EQ(Agencias(), 2);
        EXPECT_TRUE(EscritaPermitida(handle));
        f->Free();
    }
};

TEST_F(ConsultaEscopo, TheFirstFamilyWritesOnlyThroughADeclaredActionWhoseRightIsHeld) {
    Tabela<TF_Consult_Form>();
}

TEST_F(ConsultaEscopo, TheSecondFamilyWritesOnlyThroughADeclaredActionWhoseRightIsHeld) {
    Tabela<TF_Consult_Form5>();
}

TEST_F(ConsultaEscopo, AConsultationADeclaredActionOpensIsReadOnlyAgain) {
    Aninhada<TF_Consult_Form5, TF_Consult_Form>();
    TearDown();
    SetUp();
    Aninhada<TF_Consult_Form, TF_Consult_Form5>();
}

TEST_F(ConsultaEscopo, TheShowStepIsInsideTheScope) {
    NoShow<TF_Consult_Form>();
    NoShow<TF_Consult_Form5>();
}

} // namespace
} // namespace zanto::shell
