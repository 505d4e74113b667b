// The exports as a host drives them: load, session rows, DBSync, the ex_
// exports, LibExit and the unload, all through dlopen of the built plug-in.
#include "plugin/tests/exports_fixture.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/translation.h"
#include "settlement/host_screens/host_custodia.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace zanto::plugin::test {
namespace {

using testing::ScriptedResponder;

// The load makes exactly one of each. TF_PesquisaGlobal5Report is the one that LibExit leaves for
// the unload.
const char* const kLibraryObjects[] = {
    "TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5", "TF_PesquisaGlobal5Report",
    "TF_Erro",           "TDataModule_Library"};

// A text of the base forms in each language: "&Sair" of TF_Single_Form.
std::string Sair() { return TranslateText("TF_Single_Form", "&Sair"); }

// ---- load -------------------------------------------------------------------------

TEST_F(Hospedeiro, LoadingCreatesTheLibraryObjectsAndTouchesNoDatabase) {
    // This is set to another format first, so the later check shows that the load itself writes
    // dd/mm/yyyy.
    Formats().shortDateFormat = "yyyy-mm-dd";
    // A prefixed row before the load: the row count of 1 and Portuguese afterwards show that the
    // load neither reads nor deletes session rows.
    Linha("*BDE*LANGUAGE", "2", 1);
    Carrega();
    for (const char* classe : kLibraryObjects)
        EXPECT_EQ(Quantos(classe), 1) << classe;
    EXPECT_EQ(Formats().shortDateFormat, "dd/mm/yyyy");
    ASSERT_NE(Database1(), nullptr);
    EXPECT_FALSE(Database1()->Connected());
    EXPECT_EQ(Database1()->ParamValue("DEFAULT COMPANY"), "1");
    EXPECT_EQ(Language(), LanguagePortuguese);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZANTO.ZANTO_SESSION"), 1);
    // The error display takes the exceptions from DBSync on.
    EXPECT_FALSE(Application()->OnException);
}

// ---- DBSync -----------------------------------------------------------------------

TEST_F(Hospedeiro, DBSyncAdoptsTheHandleAndReadsTheSessionRowsEachTime) {
    Carrega();
    Linha("HOST PARAMETER", "kept", 1);
    // DBSync uses these prefixed rows and deletes them, and it leaves the unprefixed "HOST
    // PARAMETER" row in place.
    host::EscreveSessao(db, {{"LANGUAGE", "2"}, {"DEFAULT COMPANY", "7"}});
    plugin.DBSync(nullptr, db, nullptr);

    TDatabase* d = Database1();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Handle(), db);
    // The adopted handle is not owned, so the plug-in never closes the host's connection.
    EXPECT_FALSE(d->OwnsHandle());
    EXPECT_EQ(d->Params(), (std::vector<std::string>{"LANGUAGE=2", "DEFAULT COMPANY=7"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZANTO.ZANTO_SESSION WHERE NAME LIKE '*BDE*%'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZANTO.ZANTO_SESSION WHERE NAME = 'HOST PARAMETER'"), 1);
    EXPECT_EQ(Language(), LanguageSpanish);
    EXPECT_EQ(Sair(), "&Salir");
    EXPECT_TRUE(Application()->OnException);
    // The company is the host's: the library sets none on an adopted handle.
    EXPECT_EQ(hostdb::CurrentCompany(db), 0);

    // The earlier rows were deleted by the first DBSync, so this one reads only the new LANGUAGE
    // row.
    host::EscreveSessao(db, {{"LANGUAGE", "3"}});
    plugin.DBSync(nullptr, db, nullptr);
    EXPECT_EQ(Database1()->Params(), std::vector<std::string>{"LANGUAGE=3"});
    EXPECT_EQ(Sair(), "E&xit");

    // No rows at all: an empty list and Portuguese, on the same connection.
    plugin.DBSync(nullptr, db, nullptr);
    EXPECT_TRUE(Database1()->Params().empty());
    EXPECT_EQ(Language(), LanguagePortuguese);
    EXPECT_EQ(Sair(), "&Sair");
    EXPECT_EQ(Database1()->Handle(), db);
}

// The prefix "*BDE*" is case-sensitive and must start the name. "X*BDE*C" and "*bde*D" are neither
// read nor deleted. Every copy of the prefix is removed, so "*BDE*A*BDE*B" becomes "AB".
TEST_F(Hospedeiro, SessionRowNamesMustBeginWithThePrefixAndLoseEveryCopyOfIt) {
    Carrega();
    Linha("*BDE*LANGUAGE", "3", 5);
    Linha("*BDE*A*BDE*B", "x", 1);
    Linha("X*BDE*C", "y", 2);
    Linha("*bde*D", "z", 3);
    Linha("*BDE*VAZIO", nullptr, 4);
    Linha("*BDE*LANGUAGE", "2", 9);
    plugin.DBSync(nullptr, db, nullptr);

    // The order follows the third column (1, 4, 5, 9); a NULL value gives "VAZIO=".
    EXPECT_EQ(Database1()->Params(),
              (std::vector<std::string>{"AB=x", "VAZIO=", "LANGUAGE=3", "LANGUAGE=2"}));
    // The first line of a name counts.
    EXPECT_EQ(Language(), LanguageEnglish);
    // Six rows were written and the four prefixed ones were deleted, so 2 remain.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZANTO.ZANTO_SESSION"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZANTO.ZANTO_SESSION WHERE NAME IN ('X*BDE*C', '*bde*D')"), 2);
}

struct IdiomaCaso {
    const char* nome;
    const char* valor;
    // The language Language() must report after DBSync.
    int idioma;
};

class IdiomaDaSessao : public Hospedeiro, public ::testing::WithParamInterface<IdiomaCaso> {};

TEST_P(IdiomaDaSessao, SelectsTheLanguageOrFallsBackToPortuguese) {
    Carrega();
    // A null valor writes no row, which is the "Absent" case.
    if (GetParam().valor) host::EscreveSessao(db, {{"LANGUAGE", GetParam().valor}});
    plugin.DBSync(nullptr, db, nullptr);
    EXPECT_EQ(Language(), GetParam().idioma);
}

// Only the whole numbers 2 and 3 pick a language; "", "es", "2,5" and "1" all end in Portuguese.
INSTANTIATE_TEST_SUITE_P(Valores, IdiomaDaSessao,
                         ::testing::Values(IdiomaCaso{"Spanish", "2", LanguageSpanish},
                                           IdiomaCaso{"English", "3", LanguageEnglish},
                                           IdiomaCaso{"Portuguese", "1", LanguagePortuguese},
                                           IdiomaCaso{"Absent", nullptr, LanguagePortuguese},
                                           IdiomaCaso{"Empty", "", LanguagePortuguese},
                                           IdiomaCaso{"NotANumber", "es", LanguagePortuguese},
                                           IdiomaCaso{"NotAnInteger", "2,5", LanguagePortuguese}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Hospedeiro, AFailedReadKeepsTheHandleTheListAndTheLanguage) {
    Carrega();
    host::EscreveSessao(db, {{"LANGUAGE", "2"}});
    plugin.DBSync(nullptr, db, nullptr);
    // With the table gone, the next DBSync's read fails after the previous one has set everything.
    Exec("DROP TABLE ZANTO.ZANTO_SESSION");

    // The error reaches the caller unchanged, because the export catches nothing.
    EXPECT_THROW(plugin.DBSync(nullptr, db, nullptr), EDatabaseError);
    EXPECT_EQ(Database1()->Handle(), db);
    EXPECT_EQ(Database1()->Params(), std::vector<std::string>{"LANGUAGE=2"});
    EXPECT_EQ(Language(), LanguageSpanish);

    // No handle at all: the adoption refuses, and the error reaches the host.
    EXPECT_THROW(plugin.DBSync(nullptr, nullptr, nullptr), EDatabaseError);
}

// ---- ex_contrato ------------------------------------------------------------------

struct RelogioCaso {
    const char* nome;
    // Positive means the server is ahead.
    double servidorMenosLocal; // days
    bool abre;
};

// One minute in days: 1/1440.
constexpr double kMinuto = 1.0 / (24 * 60);

class RelogioDoContrato : public Hospedeiro, public ::testing::WithParamInterface<RelogioCaso> {};

// 0.125 days is exactly three hours and still opens, so the limit is inclusive; 181 minutes either
// way shows the warning instead.
TEST_P(RelogioDoContrato, ModalShowsTheScreenOnlyWithinThreeHoursAndFreesIt) {
    Carrega();
    plugin.DBSync(nullptr, db, nullptr);
    const TDateTime local(45000.5);
    SetLocalClock([local] { return local; });
    // The server clock follows the local one by the case's offset, so only the difference matters.
    SetServerClock([=] { return local + GetParam().servidorMenosLocal; });

    bool mostrada = false;
    {
        ScriptedResponder dialogs;
        if (GetParam().abre)
            dialogs.Modal("TF_Contrato", [&](TForm& f) {
                // Checked inside the modal, while the screen is up.
                mostrada = f.isVisible();
                return mrOk;
            });
        else
            dialogs.Message(MsgDlgType::Warning,
                            "Data/hora do servidor é muito diferente do computador local.");
        // Any non-null pointer means modal; 1 is used.
        plugin.ex_contrato(nullptr, reinterpret_cast<void*>(1));
    }
    EXPECT_EQ(mostrada, GetParam().abre);
    // Lets a screen released after its modal end go before the count.
    Application()->ProcessMessages();
    EXPECT_EQ(Quantos("TF_Contrato"), 0);
}

INSTANTIATE_TEST_SUITE_P(Diferencas, RelogioDoContrato,
                         ::testing::Values(RelogioCaso{"ServerAhead2h59", 179 * kMinuto, true},
                                           RelogioCaso{"ServerBehind2h59", -179 * kMinuto, true},
                                           RelogioCaso{"ExactlyThreeHours", 0.125, true},
                                           RelogioCaso{"ServerAhead3h01", 181 * kMinuto, false},
                                           RelogioCaso{"ServerBehind3h01", -181 * kMinuto, false}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Hospedeiro, AModelessContractListStaysOpenWithoutClockCheckAndIsTheOnlyOne) {
    Carrega();
    plugin.DBSync(nullptr, db, nullptr);
    SetLocalClock([] { return TDateTime(45000.0); });
    // The server is a full day ahead, so a clock check would refuse; modeless opens anyway.
    SetServerClock([] { return TDateTime(45001.0); });

    plugin.ex_contrato(nullptr, nullptr);
    // A further call brings the open list to the front and makes no other.
    plugin.ex_contrato(nullptr, nullptr);
    std::vector<TForm*> telas;
    for (TComponent* c : Application()->ComponentList())
        if (c->ClassName() == "TF_Contrato") telas.push_back(dynamic_cast<TForm*>(c));
    ASSERT_EQ(telas.size(), 1u);
    ASSERT_NE(telas.front(), nullptr);
    EXPECT_TRUE(telas.front()->isVisible());
    // Closing the modeless list frees it once messages run, after which a call creates a fresh
    // one.
    telas.front()->Close();
    Application()->ProcessMessages();
    EXPECT_EQ(Quantos("TF_Contrato"), 0);
    plugin.ex_contrato(nullptr, nullptr);
    EXPECT_EQ(Quantos("TF_Contrato"), 1);
    for (TComponent* c : Application()->ComponentList())
        if (c->ClassName() == "TF_Contrato") dynamic_cast<TForm*>(c)->Close();
    Application()->ProcessMessages();
    EXPECT_EQ(Quantos("TF_Contrato"), 0);
}

TEST_F(Hospedeiro, BeforeDBSyncTheComponentConnectsOnItsOwnAndRunsItsAfterConnectStep) {
    setenv("ZANTO_ROLE_PASSWORD", "papel-de-teste", 1);
    Carrega();
    const std::string caminho = arquivoBanco;
    // The component opens its own connection to the same file, so it owns that handle.
    Database1()->Connect = [caminho](TDatabase&) { return hostdb::OpenDatabase(caminho); };
    {
        ScriptedResponder dialogs;
        dialogs.Modal("TF_Contrato", [](TForm&) { return mrOk; });
        plugin.ex_contrato(nullptr, reinterpret_cast<void*>(1));
    }
    ASSERT_TRUE(Database1()->Connected());
    EXPECT_TRUE(Database1()->OwnsHandle());
    // The company is 1 on the component's own connection, while it stays 0 on an adopted handle.
    EXPECT_EQ(hostdb::CurrentCompany(Database1()->Handle()), 1);

    // DBSync closes the own connection and takes the host's.
    plugin.DBSync(nullptr, db, nullptr);
    EXPECT_EQ(Database1()->Handle(), db);
    unsetenv("ZANTO_ROLE_PASSWORD");
}

// ---- cheque custody ---------------------------------------------------------------

class Custodia : public Hospedeiro {
    hostdb::testing::DemoClock relogio;

protected:
    void SetUp() override {
        Hospedeiro::SetUp();
        // The demo data is loaded before the plug-in, so DBSync adopts a populated connection.
        hostdb::LoadDemo(db);
        Carrega();
        plugin.DBSync(nullptr, db, nullptr);
    }
};

// Splits on CRLF and keeps a last piece without a terminator. "a\r\nb" gives {"a","b"}, "a\r\n"
// gives {"a"}, and an empty or missing file gives nothing.
std::vector<std::string> Linhas(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t fim = texto.find("\r\n", i);
        if (fim == std::string::npos) {
            linhas.push_back(texto.substr(i));
            break;
        }
        linhas.push_back(texto.substr(i, fim - i));
        i = fim + 2;
    }
    return linhas;
}

TEST_F(Custodia, TheRemittanceExportWritesTheFileTheHostScreenNames) {
    using namespace zanto::settlement;
    const double lote = UltimoLoteCustodia();
    ASSERT_GT(lote, 0);
    const std::string arquivo = (pasta / "CUSTODIA_0001.REM").string();
    // Created without an owner, so the test frees it.
    TF_RemessaCustodiaCheque* F = Create<TF_RemessaCustodiaCheque>(nullptr);
    AbreRemessaCustodia(*F, lote, arquivo);
    // The export takes the address of the variable that holds the screen, not the screen itself.
    plugin.ex_remessa_custodia_cheque_bradesco(&F);
    F->Free();

    const auto linhas = Linhas(arquivo);
    // A header record starting with "0", at least one record, and a trailer starting with "9",
    // each 250 characters wide.
    ASSERT_GE(linhas.size(), 3u);
    EXPECT_EQ(linhas.front().substr(0, 1), "0");
    EXPECT_EQ(linhas.back().substr(0, 1), "9");
    for (const auto& l : linhas)
        EXPECT_EQ(l.size(), 250u);
}

TEST_F(Custodia, ARefusalReachesTheHostAsTheSilentAbortAfterItsMessage) {
    using namespace zanto::settlement;
    // The file name is 32 characters, over the 21 the message names.
    const std::string arquivo = (pasta / "NOME_DE_ARQUIVO_LONGO_DEMAIS.REM").string();
    TF_RemessaCustodiaCheque* F = Create<TF_RemessaCustodiaCheque>(nullptr);
    AbreRemessaCustodia(*F, UltimoLoteCustodia(), arquivo);
    {
        ScriptedResponder dialogs;
        dialogs.Message("O nome do arquivo não pode exceder 21 caracteres");
        // EAbort is the silent abort that follows the message.
        EXPECT_THROW(plugin.ex_remessa_custodia_cheque_bradesco(&F), EAbort);
    }
    F->Free();
    // The refusal comes before anything is written.
    EXPECT_FALSE(std::filesystem::exists(arquivo));
}

TEST_F(Custodia, TheReturnExportReadsIntoTheHostScreenAndItsErrorsReachTheHost) {
    using namespace zanto::settlement;
    const std::string arquivo = (pasta / "RETORNO.RET").string();
    std::ofstream(arquivo, std::ios::binary) << "isto não é um retorno\r\n";
    const long long antes = Conta("SELECT COUNT(*) FROM ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO");
    TF_RetornoCustodiaChequeDetalhe* F = Create<TF_RetornoCustodiaChequeDetalhe>(nullptr);
    AbreRetornoCustodia(*F, arquivo, ContaCustodiaPadrao());
    {
        ScriptedResponder dialogs;
        dialogs.Message("");
        EXPECT_THROW(plugin.ex_retorno_custodia_cheque_bradesco(&F), EAbort);
    }
    DescartaRetornoCustodia(*F);
    F->Free();
    // The unreadable file adds no return rows.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO"), antes);
}

// ---- LibExit and unload -----------------------------------------------------------

TEST_F(Hospedeiro, LibExitFreesTheSharedObjectsButTheMultiSelectLookupAndTheUnloadTakesTheRest) {
    // Screens registered by the plug-in are counted against this baseline, and the unload must
    // bring the count back to it.
    const std::size_t telasAntes = RegisteredScreens().size();
    Carrega();
    EXPECT_GT(RegisteredScreens().size(), telasAntes);
    host::EscreveSessao(db, {{"LANGUAGE", "2"}});
    plugin.DBSync(nullptr, db, nullptr);
    plugin.ex_contrato(nullptr, nullptr);

    plugin.LibExit();
    // This keeps TearDown from calling LibExit a second time.
    encerrado = true;
    for (const char* classe :
         {"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5", "TF_Erro", "TDataModule_Library"})
        EXPECT_EQ(Quantos(classe), 0) << classe;
    EXPECT_EQ(Quantos("TF_PesquisaGlobal5Report"), 1);
    EXPECT_EQ(Database1(), nullptr);
    EXPECT_FALSE(Application()->OnException);
    // The host's connection is forgotten, not closed.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ZANTO.ZANTO_SESSION"), 0);

    plugin.Descarrega();
    EXPECT_EQ(Quantos("TF_PesquisaGlobal5Report"), 0);
    EXPECT_EQ(Quantos("TF_Contrato"), 0);
    // The application object outlives the unload, so the plug-in took away only its own objects.
    EXPECT_TRUE(ApplicationExists());
    EXPECT_EQ(Language(), LanguagePortuguese);
    EXPECT_EQ(RegisteredScreens().size(), telasAntes);
    // RTLD_NOLOAD returns null only when the library is no longer resident.
    EXPECT_EQ(dlopen(ZANTO_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the plug-in stayed loaded";

    // Loaded again, it starts afresh.
    Carrega();
    // The load steps run again on the new dlopen.
    EXPECT_EQ(Quantos("TF_PesquisaGlobal5Report"), 1);
    host::EscreveSessao(db, {{"LANGUAGE", "3"}});
    plugin.DBSync(nullptr, db, nullptr);
    EXPECT_EQ(Language(), LanguageEnglish);
}

// The modeless list is left open, with its record screen and the title
// lists' prints it owns: LibExit leaves them alone, the unload frees them
// after the statics made at first use are gone.
TEST_F(Hospedeiro, TheUnloadTakesAContractListLeftOpen) {
    Carrega();
    plugin.DBSync(nullptr, db, nullptr);
    SetLocalClock([] { return TDateTime(45000.0); });
    // The clocks are half a day apart, which a modeless open ignores.
    SetServerClock([] { return TDateTime(45000.5); });
    plugin.ex_contrato(nullptr, nullptr);
    ASSERT_EQ(Quantos("TF_Contrato"), 1);
    plugin.LibExit();
    encerrado = true;
    EXPECT_EQ(Quantos("TF_Contrato"), 1) << "LibExit leaves an open screen alone";
    plugin.Descarrega();
    EXPECT_EQ(Quantos("TF_Contrato"), 0);
    EXPECT_EQ(dlopen(ZANTO_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the plug-in stayed loaded";
}

TEST_F(Hospedeiro, TheUnloadWithoutLibExitStillTakesEverything) {
    Carrega();
    plugin.DBSync(nullptr, db, nullptr);
    // With no LibExit at all, the unload alone must free every library object.
    encerrado = true;
    plugin.Descarrega();
    for (const char* classe : kLibraryObjects)
        EXPECT_EQ(Quantos(classe), 0) << classe;
    EXPECT_EQ(Database1(), nullptr);
    EXPECT_FALSE(Application()->OnException);
}

TEST_F(Hospedeiro, ExportsAfterLibExitRefuseWithAnError) {
    Carrega();
    plugin.LibExit();
    encerrado = true;
    EXPECT_THROW(plugin.DBSync(nullptr, db, nullptr), Exception);
}

} // namespace
} // namespace zanto::plugin::test
