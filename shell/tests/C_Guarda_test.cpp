// The guard below the record screens, as another session sees the database:
// for a clerk barred from one right (or none), each way a record screen
// writes is refused or written, whole. The frames write what their rights
// allow, a declared action what its right allows, a write no declaration
// covers nothing while any right is barred, and a save carries no other
// row's cached change whose right the clerk lacks.
#include "T_DemoFixture.h"

#include "hostdb/hostdb.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/escopo.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zanto::shell {
namespace {

using zanto::testing::ExecSql;
using zanto::testing::FirstAsNumber;
using zanto::testing::FirstAsText;
using zanto::testing::ScratchFolder;

// Answers the delete question Yes, the close question No, every message OK,
// and drives each record screen shown modally with the case's step.
class Respostas : public DialogResponder {
public:
    explicit Respostas(std::function<void(TForm&)> passo)
        : passo_(std::move(passo)), antes_(SetDialogResponder(this)) {}
    ~Respostas() override { SetDialogResponder(antes_); }
    Respostas(const Respostas&) = delete;
    Respostas& operator=(const Respostas&) = delete;

    ModalResult Message(const MessageRequest& r) override {
        mensagens.push_back(r.text);
        if (r.text.find("excluir registro?") != std::string::npos) return ModalResult::Yes;
        return r.buttons & mbNo ? ModalResult::No : ModalResult::Ok;
    }
    std::optional<std::string> Input(const InputRequest&) override { return std::nullopt; }
    std::optional<std::string> File(const FileRequest&) override { return std::nullopt; }
    bool Print(PrintRequest&) override { return false; }
    int Modal(const ModalRequest& r) override {
        auto* form = static_cast<TForm*>(r.form);
        if (!form) return mrCancel;
        Application()->ProcessMessages();
        try {
            if (passo_) passo_(*form);
        } catch (const std::exception& e) {
            mensagens.push_back(e.what());
        }
        Application()->ProcessMessages();
        if (!form->ModalEnded() && !form->EndModal(mrCancel)) form->AbortModal(mrCancel);
        return form->ModalResult();
    }

    std::vector<std::string> mensagens;

private:
    std::function<void(TForm&)> passo_;
    DialogResponder* antes_;
};

class Guarda : public DemoDb {
protected:
    sqlite3* OpenConnection() override {
        // The main file and its schema files, fresh for each case.
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
            std::filesystem::remove(f.path());
        sqlite3* c = hostdb::OpenDatabase(file);
        ExecSql(c, "PRAGMA synchronous = OFF");
        return c;
    }
    void SetUp() override {
        DemoDb::SetUp();
        outra = hostdb::OpenDatabase(file);
    }
    void TearDown() override {
        DemoDb::TearDown();
        sqlite3_close(outra);
        outra = nullptr;
    }

    // What the other session reads: the banks with their names, the agencies.
    std::string Banco() {
        return FirstAsText(outra, "SELECT GROUP_CONCAT(CODIGO_BANCO || '=' || NOME, ',') FROM (SELECT "
                                  "CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO ORDER BY CODIGO_BANCO)");
    }
    long long Agencias() { return FirstAsNumber(outra, "SELECT COUNT(*) FROM ZANTO_FIN.AGENCIA"); }

    // Bank 237's record screen opened for a change from the list, `passo` run in it.
    static void NoRegistro(TF_DemoBancos& lista, const std::function<void(TF_DemoBanco&)>& passo) {
        TF_DemoBanco& f = *F_DemoBanco;
        Respostas r([&](TForm&) { passo(f); });
        ASSERT_TRUE(lista.Q_Bancos.Locate("CODIGO_BANCO", {Variant(237)}));
        f.AlteraRegistro(lista.Q_Bancos);
    }

    ScratchFolder dir{"zanto-guarda"};
    const std::string file = (dir / "host.db").string();
    sqlite3* outra = nullptr;
};

// An agency of bank 237 inserted by a plain statement, as a screen's own code writes.
TNotifyEvent ClicaInsereAgencia(int seq) {
    return [seq](TObject*) {
        TQuery q("Data_Base");
        q.SQL.SetText("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) "
                      "VALUES (:S, 237, '9999', 'NOVA')");
        q.ParamByName("S").SetValue(seq);
        q.ExecSQL();
    };
}

TEST_F(Guarda, EachWayARecordScreenWritesIsRefusedOrWrittenByTheRightsAsAnotherSessionSees) {
    const std::string inicial = "1=Banco do Brasil,237=Bradesco,341=Itaú";
    struct Caminho {
        const char* nome;
        std::set<Direito> precisa; // the rights the write needs
        // How the database looks written (refused: as it was).
        std::string banco;
        long long agencias;
        std::function<void(TF_DemoBancos&)> faz;
    };
    auto noRegistro = [](std::function<void(TF_DemoBanco&)> passo) {
        return [passo](TF_DemoBancos& lista) { NoRegistro(lista, passo); };
    };
    auto clica = [](TF_DemoBanco& f, const char* nome) {
        dynamic_cast<TButton&>(*f.FindComponent(nome)).Click();
    };
    auto salva = [](TF_DemoBanco& f) {
        try {
            f.Grava();
        } catch (const EAbort&) {
        }
    };
    auto novo = [salva](TF_DemoBancos& lista) {
        Respostas r([salva](TForm& t) {
            auto& f = static_cast<TF_DemoBanco&>(t);
            f.MainTable->FieldByName("CODIGO_BANCO").SetValue(104);
            f.MainTable->FieldByName("NOME").SetAsString("Caixa");
            salva(f);
        });
        F_DemoBanco->NovoRegistro(lista.Q_Bancos);
    };
    const std::vector<Caminho> caminhos = {
        {"the frame's save of a new row",
         {Direito::Incluir},
         "1=Banco do Brasil,104=Caixa,237=Bradesco,341=Itaú",
         2,
         novo},
        {"the frame's save of a change",
         {Direito::Alterar},
         "1=Banco do Brasil,237=Bradesco S.A.,341=Itaú",
         2,
         noRegistro([salva](TF_DemoBanco& f) {
             f.MainTable->FieldByName("NOME").SetAsString("Bradesco S.A.");
             salva(f);
         })},
        {"the frame's delete",
         {Direito::Excluir},
         "1=Banco do Brasil,237=Bradesco",
         2,
         [](TF_DemoBancos& lista) {
             Respostas r({});
             ASSERT_TRUE(lista.Q_Bancos.Locate("CODIGO_BANCO", {Variant(341)}));
             try {
                 F_DemoBanco->ExcluiRegistro(lista.Q_Bancos);
             } catch (const EAbort&) {
             }
         }},
        {"a declared action", {Direito::Incluir}, inicial, 3, noRegistro([clica](TF_DemoBanco& f) {
             clica(f, "B_Envia");
         })},
        // Written only where nothing is barred: no scope then.
        {"a write no declaration covers",
         {Direito::Incluir, Direito::Alterar, Direito::Excluir},
         inicial,
         3,
         noRegistro([clica](TF_DemoBanco& f) { clica(f, "B_Solto"); })},
        {"another row's change in the list carried by a new row's save",
         {Direito::Incluir, Direito::Alterar},
         "1=Banco do Brasil,104=Caixa,237=Bradesco,341=Itaú Unibanco",
         2,
         [novo](TF_DemoBancos& lista) {
             ASSERT_TRUE(lista.Q_Bancos.Locate("CODIGO_BANCO", {Variant(341)}));
             lista.Q_Bancos.Edit();
             lista.Q_Bancos.FieldByName("NOME").SetAsString("Itaú Unibanco");
             lista.Q_Bancos.Post();
             novo(lista);
         }},
        {"another row's delete in the list carried by a change's save",
         {Direito::Alterar, Direito::Excluir},
         "237=Bradesco S.A.,341=Itaú",
         2,
         [salva](TF_DemoBancos& lista) {
             ASSERT_TRUE(lista.Q_Bancos.Locate("CODIGO_BANCO", {Variant(1)}));
             lista.Q_Bancos.Delete();
             NoRegistro(lista, [salva](TF_DemoBanco& f) {
                 f.MainTable->FieldByName("NOME").SetAsString("Bradesco S.A.");
                 salva(f);
             });
         }},
    };
    struct Vez {
        const char* nome;
        hostdb::testing::Barred barrado;
        std::optional<Direito> direito;
    };
    const Vez vezes[] = {
        {"barred from insert", {.insert = true}, Direito::Incluir},
        {"barred from update", {.update = true}, Direito::Alterar},
        {"barred from delete", {.remove = true}, Direito::Excluir},
        {"barred from nothing", {}, std::nullopt},
    };
    for (const Caminho& c : caminhos)
        for (const Vez& v : vezes) {
            SCOPED_TRACE(std::string(c.nome) + ", " + v.nome);
            TearDown();
            SetUp();
            DemoDb::Rights("BARRADO", v.barrado);
            User("BARRADO");
            TF_DemoBancos& lista = Lista();
            TF_DemoBanco& f = *F_DemoBanco;
            auto* solto = new TButton(f.ClientAreaWidget());
            solto->SetName("B_Solto");
            solto->OnClick = ClicaInsereAgencia(901);
            auto* envia = new TButton(f.ClientAreaWidget());
            envia->SetName("B_Envia");
            envia->OnClick = ClicaInsereAgencia(902);
            DeclaraAcoes(f, {{"B_Envia", Direito::Incluir}});
            c.faz(lista);
            Application()->ProcessMessages();
            // A bar that leaves the scope alone for a write no declaration
            // covers: only the barred-from-nothing clerk writes it.
            const bool escreve = !v.direito || !c.precisa.count(*v.direito);
            EXPECT_EQ(Banco(), escreve ? c.banco : inicial);
            EXPECT_EQ(Agencias(), escreve ? c.agencias : 2);
            EXPECT_FALSE(db->InTransaction());
        }
}

} // namespace
} // namespace zanto::shell
