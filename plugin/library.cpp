// Loading, LibExit and unloading of the plug-in.
//
// The load steps run from a static object's constructor while the host's
// dlopen runs, the unload steps from its destructor while dlclose (or the
// process's exit) runs. The object is built last of all the plug-in's
// static objects (its object file comes last on the link line), so the
// compiled-in screen files and every registry are ready when it runs, and it
// goes first.
//
// The application object may be the host's: a host that made one before
// loading the plug-in keeps it (and its QApplication) at the unload; the
// plug-in then takes away only what is its own, every object whose class
// lives in the plug-in's code, which is about to be unmapped.
#include "plugin/library.h"

#include "bankslip_issue/UDeDadosParaJSON.h"
#include "contracts/U_Contrato.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/io/arquivos.h"
#include "platform/soap/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/translation.h"
#include "shell/U_Datamodule_Library.h"
#include "shell/U_Erro.h"
#include "shell/U_FiltroGlobal.h"
#include "shell/U_Listagem.h"
#include "shell/U_PesquisaGlobal.h"
#include "webservice_bindings/generated/bindings.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <iostream>
#include <typeinfo>
#include <vector>

namespace zanto::plugin {

namespace {

bool g_carregada = false;
bool g_aplicacaoPropria = false;

// A load step that fails must not take the host down with it: it is told on
// stderr, and the exports that need what it makes refuse to run.
template <class F> bool Passo(const char* nome, F&& passo) {
    try {
        passo();
        return true;
    } catch (const std::exception& e) {
        std::cerr << "zanto_financeiro: load step \"" << nome << "\" failed: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "zanto_financeiro: load step \"" << nome << "\" failed\n";
    }
    return false;
}

void Carrega() {
    g_aplicacaoPropria = !ApplicationExists();
    // The grid library has no units to start here.
    bool ok = Passo("lookup dialogs", [] { shell::CriaPesquisasGlobais(); });
    // Created now; DBSync makes it the exception handler.
    ok = Passo("error display", [] { CreateForm(Application(), shell::F_Erro); }) && ok;
    ok = Passo("data module", [] { shell::CriaDataModule(); }) && ok;
    Formats().shortDateFormat = "dd/mm/yyyy";
    Passo("filter dialog", [] { shell::InstalaFiltroGlobal(); });
    Passo("listings", [] { shell::InstalaListagens(); });
    // Registered here, not from static objects: their order across units
    // is not fixed.
    Passo("SOAP bindings", [] { webservice::InitializeBindings(); });
    Passo("contract list", [] { contracts::InstalaContrato(); });
    Passo("boleto web-service mappings", [] { bankslip_issue::CarregaMapeamentosJSON(); });
    g_carregada = ok;
}

// Whether the object's class is the plug-in's own: its type information
// lives in the plug-in's image.
bool DaBiblioteca(const TComponent* c) {
    static Dl_info self{};
    static const bool known = dladdr(reinterpret_cast<void*>(&Carrega), &self) != 0;
    Dl_info info{};
    if (!known || !dladdr(typeid(*c).name(), &info)) return false;
    return info.dli_fbase == self.dli_fbase;
}

// The registries live in the platform library, which outlives the
// plug-in: they must keep nothing that points into its image.
void DescarregaBindings() {
    webservice::FinalizeBindings();
    soap::InvRegistry().Clear();
    soap::RemClassRegistry().Clear();
}

void Descarrega() {
    DescarregaBindings();
    bankslip_issue::DescarregaMapeamentosJSON();
    // Nothing of the library writes there any more; what a viewer was given stays.
    io::LimpaPastaTemporariaPrivada();
    // The host's program may have ended its application object already.
    if (!ApplicationExists()) return;
    try {
        Encerra();
        shell::LiberaErro();
        // Screens released with Release() go now, while their code is here.
        QCoreApplication::sendPostedEvents();
        // The translations loaded from the plug-in's resources go first.
        SetLanguage(LanguagePortuguese);
        if (g_aplicacaoPropria) {
            DestroyApplication();
            return;
        }
        std::vector<TComponent*> proprios;
        for (TComponent* c : Application()->ComponentList())
            if (DaBiblioteca(c)) proprios.push_back(c);
        for (auto it = proprios.rbegin(); it != proprios.rend(); ++it)
            (*it)->Free();
        QCoreApplication::sendPostedEvents();
    } catch (const std::exception& e) {
        std::cerr << "zanto_financeiro: unload: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "zanto_financeiro: unload failed\n";
    }
}

struct Biblioteca {
    Biblioteca() { Carrega(); }
    ~Biblioteca() { Descarrega(); }
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;
};

Biblioteca g_biblioteca;

} // namespace

void ExigeCarregada(const char* exportacao) {
    if (!g_carregada)
        throw Exception(std::string(exportacao) +
                        ": the library did not load completely (see the load messages)");
}

void Encerra() {
    shell::LiberaPesquisasGlobais();
    shell::LiberaErro();
    shell::LiberaDataModule();
    // The grid library has no units to finalise here.
}

} // namespace zanto::plugin
