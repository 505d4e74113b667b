// TDataModule_Library: the library's data module. It holds the one database
// component every query names ("Data_Base"), the translation dispatcher that
// sets the screens' language, the grid library's localizer and the two shared
// grid style sheets.
//
// One instance, DataModule_Library, lives from the library's load to LibExit,
// owned by the application object. Normally Database1 runs on the host's
// connection, adopted by DBSync and never closed by the library; only a query
// opened before DBSync makes it connect on its own, and then its after-connect
// step enables the role, sets the session's formats and its company.
//
// Also here: the steps behind the exports DBSync and ex_contrato, so that they
// can be run and tested without the plug-in around them.
#pragma once

#include "platform/db/database.h"
#include "platform/ui/component.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/cx_localizer.h"

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace zanto {
class TForm;
}

namespace zanto::shell {

// The screen-language dispatcher: languages numbered from 1.
class TsiLangDispatcher {
public:
    const std::vector<std::string>& LangNames() const { return names_; }
    int ActiveLanguage() const;
    // Retranslates the open screens; later screens start in the language.
    void SetActiveLanguage(int language);

private:
    std::vector<std::string> names_{"Portuguese", "Spanish", "English"};
};

// The shared grid style sheets: "Default" for table views, "Default2" for
// banded ones.
struct TcxStyleRepository {
    TcxGridTableViewStyleSheet Default;
    TcxGridTableViewStyleSheet Default2;
};

class TDataModule_Library : public TComponent {
public:
    explicit TDataModule_Library(TComponent* owner);
    ~TDataModule_Library() override;

    TDatabase Database1{"Data_Base", "Database1"};
    TsiLangDispatcher siLangDispatcher_Main;
    TcxLocalizer cxLocalizer;
    TcxStyleRepository Main_StyleRepository;

    // The create step: the grid library's texts from "traducaodevexpress.ini"
    // beside the host's executable, when the file is there.
    void DataModuleCreate(TObject* Sender);
    // The same from another folder (with its trailing "/"); false when the
    // file is not there.
    bool CarregaTraducaoGrade(const std::string& pasta);

    // Runs only on a connection the component opened itself: the role (its
    // password is the deployment setting ROLE_PASSWORD, never shown in a
    // message), the session's formats, the company of "DEFAULT COMPANY".
    void Database1AfterConnect(TDatabase& Sender);

    // The session's company through the session package.
    void SetEmpresa(double empresa);
};

extern TComponentRef<TDataModule_Library> DataModule_Library;

// The design-time parameter list of Database1: the driver's settings, the
// server and user names from the deployment settings DATABASE_SERVER_NAME
// and DATABASE_USER_NAME (empty when unset), "DEFAULT COMPANY=1". The
// password is not kept in the list: the connect step reads it when it needs it.
std::vector<std::string> ParametrosProjetoDatabase1();

// Library load: creates DataModule_Library owned by the application object
// (its create step runs). A second call changes nothing.
void CriaDataModule();
// LibExit: clears the global, then frees the data module; the host's
// connection is forgotten, not closed.
void LiberaDataModule();

// The steps of DBSync over the host's connection: the error display as the
// application's exception handler, the component closed (a handle adopted
// earlier forgotten) and the handle adopted, the session rows read and
// deleted into the parameter list, the language set from "LANGUAGE" (1 when
// absent or not an integer). Raises what fails; a failure of the read or the
// delete keeps the earlier parameter list and language.
void ExecutaDBSync(sqlite3* handle);

// The value of "LANGUAGE" in a parameter list as DBSync reads it.
int IdiomaDosParametros(const TDatabase& database);

// The contract list belongs to the contracts subsystem, which the shell does
// not include: the plug-in's load step installs how it is made. The factory
// creates the list owned by `owner`, with its create step run, into the
// list's own global.
using FabricaContrato = std::function<TForm*(TComponent* owner)>;
void SetFabricaContrato(FabricaContrato fabrica);

// The contract list ex_contrato made and that is still open, or null.
TForm* ListaDeContratosAberta();

// The steps of ex_contrato: a new contract list owned by the application
// object, then AbreContrato. There is one list at a time (the record screens
// and the title screens reach it through globals): while one is open a
// further call brings it to the front, after the clock check when modal,
// and creates nothing. Raises when no factory was installed.
void ExecutaContrato(bool modal);

// Modeless: shows the screen and returns (closing it frees it). Modal: when
// the server's clock and the local one differ by more than three hours,
// warns and does not show it, else shows it modally; the screen is freed
// either way. A failure on the way frees it too.
void AbreContrato(TForm* tela, bool modal);

// The warning of the clock check.
inline constexpr const char* kMsgRelogioDivergente =
    "Data/hora do servidor é muito diferente do computador local.";

} // namespace zanto::shell
