// The data module on its own: its components, the grid library's texts, the
// after-connect step of a connection of its own.
#include "shell/U_Datamodule_Library.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "platform/core/error.h"
#include "platform/db/oracle_dialect.h"
#include "platform/ui/application.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/translation.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zanto::shell {
namespace {

class DataModule : public ::testing::Test {
protected:
    void SetUp() override {
        CriaDataModule();
        // `dm` is only a view of DataModule_Library and goes stale after LiberaDataModule. Tests
        // that free the module therefore create it again and re-read `dm`, so TearDown has a live
        // module to free.
        dm = DataModule_Library.get();
        ASSERT_NE(dm, nullptr);
    }
    void TearDown() override {
        LiberaDataModule();
        // The role password is removed after every test, so one test's setting never reaches the
        // next.
        unsetenv("ZANTO_ROLE_PASSWORD");
    }

    void Escreve(const std::string& conteudo) {
        // Binary mode keeps "\r\n" and single Latin-1 bytes in the file exactly as the test writes
        // them.
        std::ofstream(pasta / "traducaodevexpress.ini", std::ios::binary) << conteudo;
    }
    // The folder is handed over with a trailing "/", which is the form CarregaTraducaoGrade is
    // given here.
    std::string Pasta() const { return pasta.string() + "/"; }

    // Database1 connecting on its own to a file of the stand-in.
    void ConectaSozinho() {
        const std::string arquivo = (pasta / "own.db").string();
        // Opening and closing once makes the file exist before the module connects. Connect then
        // opens a new handle on that file for each Open, so Database1 owns the handle.
        sqlite3_close_v2(hostdb::OpenDatabase(arquivo));
        dm->Database1.Connect = [arquivo](TDatabase&) { return hostdb::OpenDatabase(arquivo); };
    }

    hostdb::testing::ScratchFolder scratch{"zanto-dm"};
    std::filesystem::path pasta = scratch.path();
    TDataModule_Library* dm = nullptr;
};

TEST_F(DataModule, EveryQueryFindsDatabase1AndTheStyleSheetsAreFilled) {
    // Lookup works with either casing of the name ("data_base" here, "Data_Base" below); after the
    // module is freed the name finds nothing.
    EXPECT_EQ(TDatabase::Find("data_base"), &dm->Database1);
    EXPECT_FALSE(dm->Database1.Connected()) << "no database work at creation";
    EXPECT_EQ(dm->Database1.ParamValue("DEFAULT COMPANY"), "1");
    EXPECT_EQ(dm->Main_StyleRepository.Default.Name, "Default");
    EXPECT_EQ(dm->Main_StyleRepository.Default2.Name, "Default2");
    EXPECT_EQ(dm->Main_StyleRepository.Default2.BandHeader.Font.family(), "Tahoma");
    EXPECT_EQ(dm->siLangDispatcher_Main.ActiveLanguage(), LanguagePortuguese);
    EXPECT_EQ(dm->Owner(), Application());

    LiberaDataModule();
    EXPECT_EQ(TDatabase::Find("Data_Base"), nullptr);
    CriaDataModule();
    dm = DataModule_Library.get();
}

// ---- the grid library's texts -----------------------------------------------------

TEST_F(DataModule, WithoutTheFileTheGridKeepsItsOwnTexts) {
    // A missing file returns false and leaves the localizer inactive, so the grid view keeps its
    // built-in English text.
    EXPECT_FALSE(dm->CarregaTraducaoGrade(Pasta()));
    EXPECT_FALSE(dm->cxLocalizer.Active());
    TcxGridDBTableView view;
    EXPECT_EQ(view.NoDataText(), "<No data to display>");
}

TEST_F(DataModule, TheFilesSecondLanguageTranslatesTheGridUntilTheModuleGoes) {
    Escreve("[English]\nscxGridNoDataInfoText=<No data>\n"
            "[Português (Brasil)]\nscxGridNoDataInfoText=<Sem dados para exibir>\n"
            "[Español]\nscxGridNoDataInfoText=<Sin datos>\n");
    // The file has three sections, and the second one (index 1) becomes the active language.
    ASSERT_TRUE(dm->CarregaTraducaoGrade(Pasta()));
    EXPECT_TRUE(dm->cxLocalizer.Active());
    EXPECT_EQ(dm->cxLocalizer.LanguageCount(), 3);
    EXPECT_EQ(dm->cxLocalizer.LanguageIndex(), 1);
    TcxGridDBTableView view;
    EXPECT_EQ(view.NoDataText(), "<Sem dados para exibir>");

    LiberaDataModule();
    // Freeing the module switches the translation off even for a view made while it was on.
    EXPECT_EQ(view.NoDataText(), "<No data to display>");
    CriaDataModule();
    dm = DataModule_Library.get();
}

TEST_F(DataModule, AWindowsFileInLatin1AndAMissingTextAreRead) {
    // "Não há dados" in Latin-1, as a Windows installation writes it.
    Escreve("[English]\r\nscxGridNoDataInfoText=<None>\r\n[Portugues]\r\nscxGridNoDataInfoText=N\xE3o h\xE1 "
            "dados\r\n");
    // Lines ending in "\r\n" and Latin-1 text are read correctly. A key the file does not list
    // falls back to the default passed to CxResourceString.
    ASSERT_TRUE(dm->CarregaTraducaoGrade(Pasta()));
    EXPECT_EQ(CxResourceString(scxGridNoDataInfoText, "x"), "Não há dados");
    EXPECT_EQ(CxResourceString("scxGridGroupByBoxCaption", "Agrupe aqui"), "Agrupe aqui");

    // With a single section there is no second language to pick: the load still reports success,
    // but texts fall back to their defaults.
    Escreve("[Only one language]\nscxGridNoDataInfoText=<One>\n");
    ASSERT_TRUE(dm->CarregaTraducaoGrade(Pasta()));
    EXPECT_EQ(CxResourceString(scxGridNoDataInfoText, "<Default>"), "<Default>");
}

// ---- a connection of its own ----------------------------------------------------------

struct EmpresaCaso {
    const char* nome;
    const char* linha; // nullptr: no line
    int empresa;
};

class EmpresaPadrao : public DataModule, public ::testing::WithParamInterface<EmpresaCaso> {};

// The company comes from the DEFAULT COMPANY line. A missing line, an empty value or text that is
// not a number all give 1, and "7,0" reads as 7. The after-connect step also sets the session's
// date format to DD/MM/YYYY.
TEST_P(EmpresaPadrao, TheOwnConnectionGetsTheCompanyOfTheParameterList) {
    setenv("ZANTO_ROLE_PASSWORD", "segredo-do-papel", 1);
    ConectaSozinho();
    // The server name plays no part, because Connect was replaced by ConectaSozinho.
    std::vector<std::string> params{"SERVER NAME=ignored"};
    if (GetParam().linha) params.push_back(GetParam().linha);
    dm->Database1.SetParams(params);
    dm->Database1.Open();
    // OwnsHandle confirms the connection was opened by Database1 itself, not adopted, which is the
    // case the after-connect step runs for.
    ASSERT_TRUE(dm->Database1.OwnsHandle());
    EXPECT_EQ(hostdb::CurrentCompany(dm->Database1.Handle()), GetParam().empresa);
    EXPECT_EQ(db::SessionOf(dm->Database1.Handle()).get("NLS_DATE_FORMAT"), "DD/MM/YYYY");
}

// Each case's `nome` becomes the suffix of its test name, for example ".../Given".
INSTANTIATE_TEST_SUITE_P(Valores, EmpresaPadrao,
                         ::testing::Values(EmpresaCaso{"Given", "DEFAULT COMPANY=7", 7},
                                           EmpresaCaso{"Absent", nullptr, 1},
                                           EmpresaCaso{"Empty", "DEFAULT COMPANY=", 1},
                                           EmpresaCaso{"NotANumber", "DEFAULT COMPANY=sete", 1},
                                           EmpresaCaso{"DecimalComma", "DEFAULT COMPANY=7,0", 7}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(DataModule, TheRolePasswordIsNeverInAnErrorOrOnStderr) {
    ConectaSozinho();
    // No setting: refused by its key, and no connection is kept.
    try {
        dm->Database1.Open();
        ADD_FAILURE() << "connected without a role password";
    } catch (const EDatabaseError& e) {
        // Without ZANTO_ROLE_PASSWORD the error names the missing key. It must not connect or keep
        // a half-open connection.
        EXPECT_NE(std::string(e.what()).find("ROLE_PASSWORD"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(dm->Database1.Connected());

    // A password the statement cannot hold: the error says what failed,
    // never the password or a piece of it.
    const std::string senha = "s3gr'edo";
    // The apostrophe is the character the role statement cannot hold.
    setenv("ZANTO_ROLE_PASSWORD", senha.c_str(), 1);
    ::testing::internal::CaptureStderr();
    std::string texto;
    try {
        dm->Database1.Open();
    } catch (const std::exception& e) {
        texto = e.what();
    }
    const std::string stderrTexto = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(texto.find("ZANTO_USER"), std::string::npos) << texto;
    // Besides the whole password, each side of the apostrophe and a three-letter tail are searched
    // for, so a partial echo in the message or on stderr also fails the test.
    for (const std::string& pedaco : {senha, std::string("s3gr"), std::string("'edo"), std::string("edo")}) {
        EXPECT_EQ(texto.find(pedaco), std::string::npos) << texto;
        EXPECT_EQ(stderrTexto.find(pedaco), std::string::npos) << stderrTexto;
    }
    EXPECT_FALSE(dm->Database1.Connected());
}

TEST_F(DataModule, SetEmpresaSetsTheSessionsCompany) {
    sqlite3* db = hostdb::OpenDatabase(":memory:");
    // The handle is adopted, not owned, so the test closes Database1 first and then closes the
    // handle itself.
    dm->Database1.AdoptHandle(db);
    dm->SetEmpresa(12);
    EXPECT_EQ(hostdb::CurrentCompany(db), 12);
    dm->Database1.Close();
    sqlite3_close_v2(db);
}

} // namespace
} // namespace zanto::shell
