/*
 * Builds the library's data module and runs the steps behind the DBSync and ex_contrato exports.
 * The constructor configures Database1 from a parameter list whose server and user names come from
 * deployment settings. It also wires the after-connect step, which enables the role and sets the
 * session's formats and company. CriaDataModule then runs the create step, which loads the grid
 * localizer. ExecutaDBSync adopts the host's handle into Database1 and reloads the parameters and
 * language over it. ExecutaContrato and AbreContrato keep one contract list at a time, built by an
 * installed factory, and show it modally only when the two clocks agree.
 */
#include "shell/U_Datamodule_Library.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/io/folders.h"
#include "platform/io/settings.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/translation.h"
#include "shell/U_Erro.h"
#include "shell/U_FuncoesGerais.h"

#include <filesystem>

namespace zanto::shell {

// A component reference, so once the module's destroy step begins this reads as null rather than
// dangling; CriaDataModule and ExecutaDBSync test it.
TComponentRef<TDataModule_Library> DataModule_Library;

namespace {

// Appended directly to a folder, so the folder passed in must already end with a separator.
constexpr const char* kArquivoTraducaoGrade = "traducaodevexpress.ini";
// Read only at connect time, so the role's password never sits in Database1's parameter list.
constexpr const char* kChaveSenhaPapel = "ROLE_PASSWORD";

// A deployment value for the parameter list; a settings file that cannot be
// read leaves it empty here, and the connection that needs it fails later
// with its own message.
std::string Implantacao(const char* chave) {
    try {
        // value_or turns an unset key into an empty string, the same result a failed read gives
        // below.
        return io::Setting(chave).value_or("");
    } catch (...) {
        return {};
    }
}

// The role's statement carries the password, and so may its failure's text
// (a piece of it quoted by the parser): only the error's code is kept.
[[noreturn]] void FalhaPapel(int codigo) {
    // Fixed text, so nothing from the statement or the driver's message reaches the raised error.
    const std::string texto = "Database1: the role ZANTO_USER could not be enabled";
    // A code of 0 stands for a failure with no database code, which gets the code-less form.
    if (codigo != 0) throw EDatabaseError(codigo, texto);
    throw EDatabaseError(texto);
}

} // namespace

// ---- the translation dispatcher ---------------------------------------------------

int TsiLangDispatcher::ActiveLanguage() const { return Language(); }

void TsiLangDispatcher::SetActiveLanguage(int language) { SetLanguage(language); }

// ---- the data module --------------------------------------------------------------

std::vector<std::string> ParametrosProjetoDatabase1() {
    // Built anew on each call, so the deployment settings are read at that moment, not once at
    // load.
    return {
        "SERVER NAME=" + Implantacao("DATABASE_SERVER_NAME"),
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SCHEMA CACHE SIZE=8",
        "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1",
        "BATCH COUNT=200",
        "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=",
        "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20",
        "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192",
        "USER NAME=" + Implantacao("DATABASE_USER_NAME"),
        "PASSWORD=",
        "DEFAULT COMPANY=1",
    };
}

TDataModule_Library::TDataModule_Library(TComponent* owner) : TComponent(owner) {
    SetName("DataModule_Library");
    Database1.DriverName = "ORACLE";
    Database1.LoginPrompt = false;
    Database1.SetParams(ParametrosProjetoDatabase1());
    // The lambda holds a raw this; the destructor clears it before anything else it does.
    Database1.AfterConnect = [this](TDatabase& db) { Database1AfterConnect(db); };
    FillStandardStyleSheets(Main_StyleRepository.Default, Main_StyleRepository.Default2);
    // Starts in Portuguese; DBSync later switches to the language in the host's parameters.
    siLangDispatcher_Main.SetActiveLanguage(LanguagePortuguese);
}

TDataModule_Library::~TDataModule_Library() {
    // Marks the destroy as begun first, so component references to the module read as empty for
    // the rest of the teardown.
    BeginDestroy();
    Database1.AfterConnect = nullptr;
    // Closing forgets the host's handle; only an own connection is closed.
    try {
        // Errors from closing are swallowed, since a destructor must not throw.
        Database1.Close();
    } catch (...) {
    }
    // The screens' translations go with the dispatcher (they are read from
    // the library's own resources).
    if (ApplicationExists() && !Application()->Destroying()) SetLanguage(LanguagePortuguese);
}

// The return value is ignored: a missing file leaves the localizer inactive.
void TDataModule_Library::DataModuleCreate(TObject*) { CarregaTraducaoGrade(io::HostExecutableFolder()); }

bool TDataModule_Library::CarregaTraducaoGrade(const std::string& pasta) {
    // Without this check, an empty folder would resolve the bare file name against the current
    // directory.
    if (pasta.empty()) return false;
    const std::string caminho = pasta + kArquivoTraducaoGrade;
    std::error_code ec;
    // The error_code overload keeps an unreadable path from throwing; any error counts as the file
    // being absent.
    if (!std::filesystem::is_regular_file(caminho, ec)) return false;
    cxLocalizer.LoadFromFile(caminho);
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.SetActive(true);
    return true;
}

void TDataModule_Library::Database1AfterConnect(TDatabase& Sender) {
    // Checked before any statement runs, so an unset password fails the connect with a message
    // naming the setting, not with a server rejection.
    const std::string senha = Implantacao(kChaveSenhaPapel);
    if (senha.empty())
        throw EDatabaseError(std::string("Database1: the deployment setting ") + kChaveSenhaPapel +
                             " is missing; the role ZANTO_USER cannot be enabled");
    TQuery q;
    q.SetDatabase(&Sender);
    try {
        // The password is concatenated into the statement text, which is why the catches below
        // replace the failure's message.
        q.SQL.SetText("SET ROLE ZANTO_USER IDENTIFIED BY " + senha);
        q.ExecSQL();
    } catch (const EDatabaseError& e) {
        FalhaPapel(e.oraCode());
    } catch (const std::exception&) {
        // Any other std::exception gets the code-less error; exceptions outside std::exception
        // pass through unchanged.
        FalhaPapel(0);
    }
    // Reached only once the role is enabled; failures of these two blocks propagate with their own
    // text, which carries no password.
    q.SQL.SetText("BEGIN ZANTO.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
    q.SQL.SetText("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;");
    // "DEFAULT COMPANY=3" sets company 3.0; a value that is not a number falls back to 1.0.
    const double empresa = TryStrToFloat(Sender.ParamValue("DEFAULT COMPANY")).value_or(1.0);
    q.ParamByName("empresa").SetAsFloat(empresa);
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double empresa) {
    // Runs on whichever connection Data_Base holds, the adopted host handle or the module's own,
    // and changes that session's company.
    TQuery q("Data_Base");
    q.SQL.SetText("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(empresa);
    q.ExecSQL();
}

void CriaDataModule() {
    // The global doubles as the already-created flag.
    if (DataModule_Library) return;
    auto* dm = new TDataModule_Library(Application());
    // Assigned before the create step, so code run from it can reach the module through the
    // global.
    DataModule_Library = dm;
    try {
        dm->DataModuleCreate(dm);
    } catch (...) {
        // Cleared before freeing, so no reader sees a module being destroyed; the failure is then
        // rethrown to the caller.
        DataModule_Library = nullptr;
        dm->Free();
        throw;
    }
}

void LiberaDataModule() { FreeAndNil(DataModule_Library); }

// ---- DBSync -----------------------------------------------------------------------

int IdiomaDosParametros(const TDatabase& database) {
    // "LANGUAGE=3" gives 3 (English in the dispatcher's names); an empty or non-numeric value
    // gives LanguagePortuguese.
    const auto n = TryStrToInt(database.ParamValue("LANGUAGE"));
    return n ? static_cast<int>(*n) : LanguagePortuguese;
}

void ExecutaDBSync(sqlite3* handle) {
    TDataModule_Library* dm = DataModule_Library.get();
    // Checked first, because LibExit clears the global and a later DBSync would otherwise have no
    // database to work on.
    if (!dm) throw Exception("DBSync: the library's data module does not exist (LibExit was called?)");
    Application();
    CriaErro();
    TDatabase& db = dm->Database1;
    // Closing drops any handle an earlier DBSync adopted before the new one is taken.
    db.Close();
    db.AdoptHandle(handle);
    // The session rows are read through the handle adopted just above, so the adoption must come
    // first.
    const std::string linhas = LeParametrosSessaoBDE();
    // The list can only change while no connection is held.
    db.Close();
    db.SetParamsText(linhas);
    // Adopted again after the new list is in place, so the component ends on the host's handle
    // with the session's parameters.
    db.AdoptHandle(handle);
    dm->siLangDispatcher_Main.SetActiveLanguage(IdiomaDosParametros(db));
}

// ---- ex_contrato ------------------------------------------------------------------

namespace {

FabricaContrato& Fabrica() {
    static FabricaContrato fabrica;
    return fabrica;
}

// Reads null once the list is freed; that is how closing a modeless list lets the next ex_contrato
// create a new one.
TComponentRef<TForm>& ListaAberta() {
    static TComponentRef<TForm> lista;
    return lista;
}

// Three hours either way are still accepted; the margin absorbs the
// rounding of day fractions.
bool RelogiosProximos() {
    // With the server at 12:00 and the local clock at 15:00, the difference is -0.125 and passes;
    // a few seconds more fails.
    constexpr double kLimite = 0.125 + 1e-8;
    const double diferenca = DataHoraServidor() - LocalNow();
    return diferenca <= kLimite && diferenca >= -kLimite;
}

} // namespace

// An empty function stored here makes ExecutaContrato raise again.
void SetFabricaContrato(FabricaContrato fabrica) { Fabrica() = std::move(fabrica); }

TForm* ListaDeContratosAberta() { return ListaAberta().get(); }

void ExecutaContrato(bool modal) {
    // A modeless call skips the clock check and just brings the open list forward; a failed modal
    // check leaves the list where it is.
    if (TForm* aberta = ListaDeContratosAberta()) {
        if (modal && !RelogiosProximos()) {
            MessageDlg(kMsgRelogioDivergente, MsgDlgType::Warning, mbOK);
            return;
        }
        // A hidden list is shown modelessly here, even on a modal call.
        if (!aberta->isVisible()) aberta->Show();
        aberta->raise();
        aberta->activateWindow();
        return;
    }
    if (!Fabrica()) throw Exception("ex_contrato: the contract list is not installed");
    // The application object is the owner; a null result is still stored, and AbreContrato then
    // returns at once.
    TForm* tela = Fabrica()(Application());
    // Recorded before AbreContrato, so the list counts as open while it is shown modally.
    ListaAberta() = tela;
    AbreContrato(tela, modal);
}

void AbreContrato(TForm* tela, bool modal) {
    if (!tela) return;
    // Whatever happens below, a modal screen (or one that could not be
    // shown) does not outlive the call.
    struct Libera {
        // A component reference, so a screen already freed during ShowModal is not freed a second
        // time.
        TComponentRef<TForm> ref;
        bool ativa = true;
        ~Libera() {
            if (TForm* f = ativa ? ref.get() : nullptr) f->Free();
        }
    } libera{tela};

    // Measured for both kinds of call, so a failing server-time query frees the screen before it
    // is ever shown.
    const bool proximos = RelogiosProximos();
    if (!modal) {
        tela->Show();
        // Disarmed only after Show returns, so a modeless screen that fails to show is still
        // freed.
        libera.ativa = false;
        return;
    }
    // Both branches end with libera freeing the screen, after which ListaAberta reads null.
    if (!proximos)
        MessageDlg(kMsgRelogioDivergente, MsgDlgType::Warning, mbOK);
    else
        tela->ShowModal();
}

} // namespace zanto::shell
