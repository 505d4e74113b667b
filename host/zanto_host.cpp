// zanto-host: plays the host program around the plug-in.
//
// It opens (or creates) a database file with the host database stand-in,
// writes the session rows, loads libzanto_financeiro.so with dlopen, calls
// DBSync with its connection and then one export, named by the command; then
// LibExit and the unload. Message boxes are written to stderr and take their
// default answer; without a display Qt runs on its offscreen platform, and a
// modal screen is closed again at once (Cancel).
//
// A failure prints the error's text on stderr and exits with status 1 (a file
// of the database held by another program, or damaged, is such a failure); a
// wrong command line exits with status 2.
//
// For the tests, ZANTO_HOST_PONTO="fsync:n:mata" kills the run (SIGKILL) at
// the n-th sync SQLite asks of any file, as the slip run's points do at its
// steps: a power cut in the middle of a commit.
#include "host/plugin_loader.h"

#include "goods_returns/host_screens/host_devolucao.h"
#include "hostdb/hostdb.h"
#include "hostdb/master.h"
#include "payables/host_screens/host_aprovacao.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/transacao.h"
#include "platform/io/arquivos.h"
#include "platform/io/folders.h"
#include "platform/io/shell.h"
#include "platform/soap/registry.h"
#include "platform/ui/form.h"
#include "settlement/host_screens/host_custodia.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zanto;

constexpr const char* kUso = R"(Usage: zanto-host [options] COMMAND [ARGS]

Plays the host program: opens the database, writes the session rows, loads
the plug-in, calls DBSync with the connection, runs COMMAND, then LibExit.

Commands:
  remessa-custodia        write the cheque-custody remittance of a batch
                          (ex_remessa_custodia_cheque_bradesco)
  retorno-custodia FILE   read a cheque-custody return file and save it
                          (ex_retorno_custodia_cheque_bradesco)
  contrato                open the contract screen (ex_contrato)
  boletos                 issue the slips of the open titles on the slip
                          engine's route and merge them into one PDF (a job
                          the plug-in registers; the shell only records the
                          open)
  instrucoes              open the collection-instruction screen: with
                          --pedido N over the goods return of that order
                          (--tipo, --extensao, --quebra as for devolucao;
                          --instrucao C presets the instruction), as the
                          wizard's instruction step does, inside a
                          transaction committed when the screen closes;
                          without, stand-alone (a job the plug-in registers)
  liquidacao              open the settlement screen over a goods return of
                          the customer, as the goods-return wizard does (a
                          job the plug-in registers)
  modalidade              open the payment modality screen on a payable
                          title's first payment row (a job the plug-in
                          registers; --titulo N, default 501)
  bancos                  open the bank registry modally (a job the plug-in
                          registers)
  devolucao               show the goods-return wizard over a return of an
                          order, inside a transaction committed when the
                          wizard finishes and rolled back when it is
                          cancelled (a job the plug-in registers)
  pedido-devolucao        show an order read-only in the order re-entry
                          screen, as the payables approval detail does, and
                          print what it showed; writes nothing (a job the
                          plug-in registers; --pedido N)
  aprovacao-devolucao     show the payables approval detail of a goods return
                          as the host's approval screen opens it, and print
                          its header and each tab's row count (a job the
                          plug-in registers; --titulo N: the receivable
                          title, default the newest one a return touched)
  titulo-pagar            open a payable title's record screen as a
                          contract's change does and print each tab's row
                          count and what the show stored (a job the plug-in
                          registers; --titulo N, default 501; --saida FILE
                          writes its payment history report)
  titulo-receber          open a receivable title's record screen as its
                          openers do and print each tab's row count (a job
                          the plug-in registers); --aba boleto shows it on
                          its "Boleto" tab and prints the stored boletos
  caixas                  show the shipped-box transfer screen on two orders
                          (--origem N, --destino M; a person with a
                          display moves the boxes); with --desfazer, undo a
                          transfer between the two orders without a screen,
                          as an invoice cancellation does, and print its
                          result (a job the plug-in registers)
  soap-registro           print the SOAP registries as the plug-in's load
                          left them (to --saida FILE when given)

Options:
  --db FILE        database file with its schema files beside it (default:
                   zanto-host.db); it must be there unless --demo is given
  --demo           create the database when it is not there, and fill the
                   demo data set when it has none
  --language N     session parameter LANGUAGE: 1 Portuguese, 2 Spanish,
                   3 English (default 1)
  --company N      session parameter DEFAULT COMPANY (default 1)
  --plugin PATH    the plug-in (default: libzanto_financeiro.so beside this
                   program)
  --lote ID        remessa-custodia: the custody batch (default: the newest)
  --saida FILE     titulo-pagar: the history report (PDF);
                   remessa-custodia: the file to write (default:
                   CUSTODIA_<batch>.REM beside the database);
                   soap-registro: the file for the dump
  --conta ID       retorno-custodia: the account (SEQUENCIAL_CONTA_CORRENTE;
                   default: the first bank-237 account with custody codes)
  --modal          contrato: modal show (default: modeless)
  --titulos K,K    boletos: the title keys (default: the open titles)
                   --saida FILE is the merged PDF (default: BOLETOS.pdf
                   beside the database)
  --cliente N      liquidacao: the goods return's customer (default 1)
  --pedido N       devolucao: the returned order (default 1);
                   pedido-devolucao: the order shown
  --tipo K         devolucao, instrucoes: the return kind 0-8 (default 0
                   "Devolução")
  --extensao E     devolucao, instrucoes: 0 partial (default), 1 full
  --quebra         devolucao, instrucoes: a weight-loss return
  --instrucao C    instrucoes: the instruction code preset
  --novo           pedido-devolucao: type a new order for the return of
                   --pedido N (a re-invoicing), as the wizard's new-order
                   step does, in a transaction committed when the screen
                   closes (offscreen it closes at once)
  --titulo N       modalidade, titulo-pagar: the payable title (default 501);
                   titulo-receber, aprovacao-devolucao: the receivable
                   title's key
  --aba NAME       titulo-receber: the tab it shows on (boleto)
  --origem N       caixas: the origin order
  --destino M      caixas: the destination order
  --desfazer       caixas: undo the transfer (needs both orders)
  --help           this text

A key (--titulo, --pedido, --origem, --destino, --cliente, --lote, --conta,
--instrucao) is written in decimal digits, from 1 to 9999999999. --saida is
never a file of the database, a device, a FIFO or a folder.
)";

struct Opcoes {
    std::string banco = "zanto-host.db";
    bool demo = false;
    std::string idioma = "1";
    std::string empresa = "1";
    bool empresaDada = false;
    std::string plugin;
    std::optional<double> lote;
    std::string saida;
    std::optional<double> conta;
    bool modal = false;
    std::string titulos;
    std::string titulo;
    std::string aba;
    double cliente = 1;
    double pedido = 1;
    bool pedidoDado = false;
    std::string instrucao;
    int tipo = 0;
    int extensao = 0;
    bool quebra = false;
    bool novo = false;
    double origem = 0;
    double destino = 0;
    bool desfazer = false;
    std::string comando;
    std::vector<std::string> argumentos;
};

struct ErroUso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The largest key a NUMBER(10) key column holds.
constexpr long long kMaiorChave = 9999999999LL;

// A key: decimal digits only, from 1 to the largest key (no sign, point,
// exponent, hex, "nan" or "inf", which a floating-point read would take).
long long Chave(const std::string& opcao, const std::string& texto) {
    long long v = 0;
    bool ok = !texto.empty() && texto.size() <= 19;
    for (char ch : texto) {
        if (ch < '0' || ch > '9') {
            ok = false;
            break;
        }
        v = v * 10 + (ch - '0');
        if (v > kMaiorChave) {
            ok = false;
            break;
        }
    }
    if (!ok || v < 1)
        throw ErroUso(opcao + " takes a key from 1 to " + std::to_string(kMaiorChave) + ", not \"" + texto +
                      "\"");
    return v;
}

// A whole number from 0 to `maximo`, in decimal digits.
int Inteiro(const std::string& opcao, const std::string& texto, int maximo) {
    if (texto.empty() || texto.size() > 9 || texto.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(texto) > maximo)
        throw ErroUso(opcao + " is a whole number from 0 to " + std::to_string(maximo) + ", not \"" + texto +
                      "\"");
    return std::stoi(texto);
}

Opcoes LeOpcoes(int argc, char** argv, bool& ajuda) {
    Opcoes o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option's value is never another option: "--db --help" would
        // otherwise make database files named "--help".
        auto valor = [&]() -> std::string {
            if (i + 1 >= argc) throw ErroUso(a + " needs a value");
            const std::string v = argv[++i];
            if (v.rfind("--", 0) == 0) throw ErroUso(a + " needs a value, not the option " + v);
            return v;
        };
        if (a == "--help" || a == "-h") {
            ajuda = true;
        } else if (a == "--db") {
            o.banco = valor();
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--language") {
            o.idioma = valor();
            // The languages the library has.
            if (o.idioma != "1" && o.idioma != "2" && o.idioma != "3")
                throw ErroUso("--language takes 1 (Portuguese), 2 (Spanish) or 3 (English), not \"" +
                              o.idioma + "\"");
        } else if (a == "--company") {
            o.empresa = valor();
            o.empresaDada = true;
            if (o.empresa.empty() || o.empresa.size() > 9 ||
                o.empresa.find_first_not_of("0123456789") != std::string::npos || std::stol(o.empresa) == 0)
                throw ErroUso("--company takes a company code, not \"" + o.empresa + "\"");
        } else if (a == "--plugin") {
            o.plugin = valor();
        } else if (a == "--lote") {
            o.lote = static_cast<double>(Chave(a, valor()));
        } else if (a == "--saida") {
            o.saida = valor();
        } else if (a == "--conta") {
            o.conta = static_cast<double>(Chave(a, valor()));
        } else if (a == "--cliente") {
            o.cliente = static_cast<double>(Chave(a, valor()));
        } else if (a == "--pedido") {
            o.pedido = static_cast<double>(Chave(a, valor()));
            o.pedidoDado = true;
        } else if (a == "--instrucao") {
            o.instrucao = std::to_string(Chave(a, valor()));
        } else if (a == "--tipo" || a == "--extensao") {
            (a == "--tipo" ? o.tipo : o.extensao) = Inteiro(a, valor(), a == "--tipo" ? 8 : 1);
        } else if (a == "--quebra") {
            o.quebra = true;
        } else if (a == "--novo") {
            o.novo = true;
        } else if (a == "--origem") {
            o.origem = static_cast<double>(Chave(a, valor()));
        } else if (a == "--destino") {
            o.destino = static_cast<double>(Chave(a, valor()));
        } else if (a == "--desfazer") {
            o.desfazer = true;
        } else if (a == "--modal") {
            o.modal = true;
        } else if (a == "--titulo") {
            o.titulo = std::to_string(Chave(a, valor()));
        } else if (a == "--titulos") {
            o.titulos = valor();
        } else if (a == "--aba") {
            o.aba = valor();
            if (o.aba != "boleto") throw ErroUso("--aba takes boleto, not \"" + o.aba + "\"");
        } else if (a.rfind("--", 0) == 0) {
            throw ErroUso("unknown option " + a);
        } else if (o.comando.empty()) {
            o.comando = a;
        } else {
            o.argumentos.push_back(a);
        }
    }
    return o;
}

// Qt's notes about what the offscreen platform cannot do are no news here.
void MensagemQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtDebugMsg || texto.startsWith("This plugin does not support") ||
        texto.startsWith("QStandardPaths:"))
        return;
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}

bool SemTela() {
    return QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal";
}

// The dialogs of a host without a user at the keyboard: each box on stderr
// with its default answer (OK, else Cancel, else No); a modal screen is
// shown for real only when there is a display.
class RespostaConsole : public DialogResponder {
public:
    ModalResult Message(const MessageRequest& r) override {
        std::cerr << "[" << MsgDlgTypeName(r.kind) << "] ";
        if (!r.caption.empty()) std::cerr << r.caption << ": ";
        std::cerr << r.text << '\n';
        if (r.buttons & mbOK) return ModalResult::Ok;
        if (r.buttons & mbCancel) return ModalResult::Cancel;
        if (r.buttons & mbNo) return ModalResult::No;
        return ModalResult::Ok;
    }
    int Modal(const ModalRequest& r) override {
        if (!SemTela() || !r.form) return DialogResponder::Modal(r);
        std::cerr << "[screen] " << r.formClass << " \"" << r.caption
                  << "\" shown modally; closed (no display)\n";
        auto* f = static_cast<TForm*>(r.form);
        if (!f->EndModal(mrCancel)) f->AbortModal(mrCancel);
        return f->ModalResult();
    }
};

std::string PluginPadrao() {
    const std::string pasta = io::HostExecutableFolder();
    return (pasta.empty() ? std::string("./") : pasta) + "libzanto_financeiro.so";
}

std::string Absoluto(const std::string& caminho) {
    std::error_code ec;
    auto p = std::filesystem::absolute(caminho, ec);
    return ec ? caminho : p.lexically_normal().string();
}

// Every file of the stand-in: the main file, each schema's and the master's.
// No output may be one of them.
std::vector<std::string> ArquivosDaBase(const std::string& banco) {
    std::vector<std::string> r{banco};
    for (const auto& s : hostdb::Schemas())
        r.push_back(hostdb::SchemaLocation(banco, s));
    r.push_back(hostdb::MasterLocation(banco));
    // The sessions' lock file: a file put in its place would free every live run's claims.
    r.push_back(banco + ".SESSOES");
    return r;
}

void RemessaCustodia(host::Plugin& plugin, const Opcoes& o) {
    using namespace zanto::settlement;
    const double lote = o.lote ? *o.lote : UltimoLoteCustodia();
    if (lote <= 0) throw Exception("there is no custody batch in the database (try --demo)");
    std::string saida = o.saida;
    if (saida.empty()) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "CUSTODIA_%04lld.REM", static_cast<long long>(lote));
        const auto pasta = std::filesystem::path(Absoluto(o.banco)).parent_path();
        saida = (pasta / nome).string();
    }
    saida = Absoluto(saida);
    io::ConfereSaida(saida, ArquivosDaBase(o.banco));
    TF_RemessaCustodiaCheque* F = Create<TF_RemessaCustodiaCheque>(nullptr);
    struct Libera {
        TF_RemessaCustodiaCheque*& f;
        ~Libera() { f->Free(); }
    } libera{F};
    if (const auto enviado = AbreRemessaCustodia(*F, lote, saida))
        std::cerr << "O lote " << static_cast<long long>(lote) << " já foi enviado em "
                  << FormatDateTime("dd/mm/yyyy hh:nn:ss", *enviado)
                  << ": o arquivo é o mesmo do primeiro envio e a data de envio fica a primeira.\n";
    try {
        plugin.ex_remessa_custodia_cheque_bradesco(&F);
        ConcluiRemessaCustodia(*F);
    } catch (...) {
        DescartaRemessaCustodia(*F);
        throw;
    }
    std::cout << F->ArquivoRemessa << '\n';
}

void RetornoCustodia(host::Plugin& plugin, const Opcoes& o) {
    using namespace zanto::settlement;
    if (o.argumentos.size() != 1) throw ErroUso("retorno-custodia needs the return file");
    const std::string arquivo = Absoluto(o.argumentos[0]);
    const double conta = o.conta ? *o.conta : ContaCustodiaPadrao();
    if (conta <= 0) throw Exception("there is no custody account in the database (try --demo)");
    TF_RetornoCustodiaChequeDetalhe* F = Create<TF_RetornoCustodiaChequeDetalhe>(nullptr);
    struct Libera {
        TF_RetornoCustodiaChequeDetalhe*& f;
        ~Libera() { f->Free(); }
    } libera{F};
    AbreRetornoCustodia(*F, arquivo, conta);
    try {
        plugin.ex_retorno_custodia_cheque_bradesco(&F);
        GravaRetornoCustodia(*F);
    } catch (...) {
        DescartaRetornoCustodia(*F);
        throw;
    }
    std::cout << "return " << arquivo << " imported: " << F->MainTable->RecordCount() << " return row, "
              << F->Q_RetornoCustodia.RecordCount() << " items\n";
}

// A job the plug-in registered at load. The shell records what the job asks
// it to open or print instead of starting a program.
int Tarefa(const Opcoes& o) {
    const HarnessJob* job = FindHarnessJob(o.comando);
    if (!job) throw Exception("the plug-in has no job \"" + o.comando + "\"");
    HarnessOptions opcoes{{"db", Absoluto(o.banco)}};
    if (!o.saida.empty()) opcoes["saida"] = Absoluto(o.saida);
    if (!o.titulos.empty()) opcoes["titulos"] = o.titulos;
    if (!o.titulo.empty()) opcoes["titulo"] = o.titulo;
    if (!o.aba.empty()) opcoes["aba"] = o.aba;
    if (o.comando == "pedido-devolucao") opcoes["pedido"] = std::to_string(static_cast<long long>(o.pedido));
    if (o.novo) opcoes["novo"] = "1";
    if (!o.instrucao.empty()) opcoes["instrucao"] = o.instrucao;
    if (o.comando == "caixas") {
        if (o.origem != 0) opcoes["origem"] = std::to_string(static_cast<long long>(o.origem));
        if (o.destino != 0) opcoes["destino"] = std::to_string(static_cast<long long>(o.destino));
        if (o.desfazer) opcoes["desfazer"] = "1";
    }
    io::RecordingShell shell;
    io::ScopedShell instalado(shell);
    const int status = job->run(opcoes, std::cout);
    for (const auto& c : shell.calls)
        std::cerr << "[shell] " << c.verb << " " << c.path << '\n';
    return status;
}

// The host's goods-return screen, filled for the customer, handed to the
// plug-in's job for the run.
int Liquidacao(const Opcoes& o) {
    auto* tela = Create<goods_returns::TF_DevolucaoMercadoria>(nullptr);
    struct Libera {
        goods_returns::TF_DevolucaoMercadoria* f;
        ~Libera() {
            SetHarnessObject("TF_DevolucaoMercadoria", nullptr);
            f->Free();
        }
    } libera{tela};
    goods_returns::AbreDevolucaoCliente(*tela, o.cliente, false);
    SetHarnessObject("TF_DevolucaoMercadoria", tela);
    return Tarefa(o);
}

// The host's goods-return screen, filled from the order, handed to the
// plug-in's wizard job (or the new-order job) for the run. A return is one
// transaction the host holds: begun before the screen fills its returned
// items, committed when the wizard finished, rolled back otherwise (and
// after an error).
int Devolucao(const Opcoes& o) {
    auto* tela = Create<goods_returns::TF_DevolucaoMercadoria>(nullptr);
    struct Libera {
        goods_returns::TF_DevolucaoMercadoria* f;
        ~Libera() {
            SetHarnessObject("TF_DevolucaoMercadoria", nullptr);
            f->Free();
        }
    } libera{tela};
    std::optional<TransacaoOuSavepoint> retorno;
    if (o.comando == "devolucao") {
        TDatabase* db = TDatabase::Find("Data_Base");
        if (!db) throw Exception("the plug-in opened no database");
        retorno.emplace(*db);
    }
    goods_returns::AbreDevolucaoPedido(*tela, o.pedido, o.novo ? 1 : o.tipo, o.extensao == 1, o.quebra);
    SetHarnessObject("TF_DevolucaoMercadoria", tela);
    const int status = Tarefa(o);
    if (retorno) {
        if (status == 0 && tela->v_AssistenteConcluido) {
            retorno->Confirma();
            std::cout << "the host committed the return\n";
        } else {
            retorno->Desfaz();
            std::cout << "the host rolled back the return\n";
        }
    }
    return status;
}

// The host's payables approval screen on the goods return of a receivable
// title, handed to the plug-in's job for the run.
int AprovacaoDevolucao(const Opcoes& o) {
    auto* tela = Create<payables::TF_AprovacaoTituloPagar>(nullptr);
    struct Libera {
        payables::TF_AprovacaoTituloPagar* f;
        ~Libera() {
            SetHarnessObject("TF_AprovacaoTituloPagar", nullptr);
            f->Free();
        }
    } libera{tela};
    const double titulo = o.titulo.empty() ? payables::TituloDevolucaoMaisRecente() : std::stod(o.titulo);
    if (titulo <= 0) throw Exception("there is no goods return in the database (try --demo)");
    payables::AbreAprovacaoDevolucao(*tela, titulo);
    SetHarnessObject("TF_AprovacaoTituloPagar", tela);
    return Tarefa(o);
}

void Contrato(host::Plugin& plugin, const Opcoes& o) {
    plugin.ex_contrato(nullptr, o.modal ? reinterpret_cast<void*>(1) : nullptr);
    if (o.modal) return;
    // A modeless screen lives in the host's message loop: with a display,
    // until the user closes the last window.
    if (SemTela()) {
        QApplication::processEvents();
        std::cerr << "[screen] the contract screen was opened modeless (no display)\n";
    } else {
        QApplication::exec();
    }
}

void RegistroSoap(const Opcoes& o) {
    const std::string dump = soap::DumpRegistries();
    if (o.saida.empty()) {
        std::cout << dump;
        return;
    }
    // Beside the old file and renamed over it only when whole: a failed
    // write leaves the old dump as it was.
    io::GravarAtomico(Absoluto(o.saida), dump);
}

// What a failure that waited for another program's lock adds to its text:
// the database is in use, not damaged.
std::string EmUso(std::string_view erro, const Opcoes& o) {
    const bool bloqueio = erro.find("database is locked") != std::string_view::npos ||
                          erro.find("database table is locked") != std::string_view::npos ||
                          erro.find("ORA-00054") != std::string_view::npos;
    if (!bloqueio) return {};
    return " (the database " + Absoluto(o.banco) + " " + std::string(hostdb::kFileInUse) +
           "; try again once it is done)";
}

// ---- the test's kill point at a sync ----------------------------------------

struct PontoSync {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    std::mutex mutex;
    int vez = 0, contagem = 0;
    // Each method table of the real files, and its copy whose sync counts.
    std::map<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>> copias;
    std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> originais;
};

PontoSync& Ponto() {
    static PontoSync p;
    return p;
}

int SyncContado(sqlite3_file* f, int flags) {
    PontoSync& p = Ponto();
    const sqlite3_io_methods* original = nullptr;
    {
        std::lock_guard trava(p.mutex);
        if (++p.contagem == p.vez) std::raise(SIGKILL);
        original = p.originais.at(f->pMethods);
    }
    return original->xSync(f, flags);
}

int AbreContado(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida) {
    PontoSync& p = Ponto();
    const int rc = p.real->xOpen(p.real, nome, f, flags, saida);
    if (rc != SQLITE_OK || !f->pMethods) return rc;
    std::lock_guard trava(p.mutex);
    auto& copia = p.copias[f->pMethods];
    if (!copia) {
        copia = std::make_unique<sqlite3_io_methods>(*f->pMethods);
        copia->xSync = SyncContado;
        p.originais[copia.get()] = f->pMethods;
    }
    f->pMethods = copia.get();
    return rc;
}

void InstalaPontoDeTeste() {
    const char* v = std::getenv("ZANTO_HOST_PONTO");
    if (!v || std::string_view(v).rfind("fsync:", 0) != 0) return;
    const std::string resto = std::string(v).substr(6);
    if (resto.substr(resto.find(':') + 1) != "mata") return;
    PontoSync& p = Ponto();
    p.vez = std::atoi(resto.c_str());
    p.real = sqlite3_vfs_find(nullptr);
    if (!p.real || p.vez <= 0) return;
    p.vfs = *p.real;
    p.vfs.zName = "zanto-ponto";
    p.vfs.xOpen = AbreContado;
    sqlite3_vfs_register(&p.vfs, 1);
}

// How long a run waits for another run's write (the tests shorten it).
int EsperaBancoMs() {
    const char* espera = std::getenv("ZANTO_HOST_ESPERA_BANCO_MS");
    return espera && *espera ? std::atoi(espera) : 30000;
}

// A file of the database that cannot be used as it stands: the run fails
// (exit 1), it is no usage error. Held by another program, or damaged.
void RecusaArquivo(const std::string& nome, const std::string& qual, const std::string& problema) {
    const bool emUso = problema.rfind(hostdb::kFileInUse, 0) == 0;
    throw std::runtime_error("--db " + nome + ": " + qual + " " + problema +
                             (emUso ? "; try again once it is done"
                                    : "; the file is damaged, and nothing was written to the database"));
}

// --db names a stand-in that is there, main file and every schema file
// beside it, each a database of this layout, unless --demo asks for a new
// one (then none may be there yet): a missing or damaged part made again
// would start its sequences over on the old rows. Nothing is opened, made
// or attached before this has passed; a hot journal a killed run left is
// rolled back by the check, as the first writer would.
void ConfereBanco(const Opcoes& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string nome = Absoluto(o.banco);
    if (fs::is_directory(o.banco, ec)) throw ErroUso("--db " + nome + " is a folder, not a database file");
    const bool existe = fs::exists(o.banco, ec);
    std::vector<std::string> faltam, ha;
    for (const auto& s : hostdb::Schemas())
        (fs::exists(hostdb::SchemaLocation(o.banco, s), ec) ? ha : faltam).push_back(s);
    const std::string mestre = hostdb::MasterLocation(o.banco);
    const bool haMestre = fs::exists(mestre, ec);
    if (!existe) {
        if (o.demo && ha.empty() && !haMestre) return;
        throw ErroUso("--db " + nome + ": there is no such database (--demo creates one with the demo data)");
    }
    if (!fs::is_regular_file(o.banco, ec)) throw ErroUso("--db " + nome + " is not a database file");
    if (fs::file_size(o.banco, ec) == 0) throw ErroUso("--db " + nome + ": the database file is empty");
    const int espera = EsperaBancoMs();
    if (const std::string p = hostdb::SchemaFileProblem(o.banco, "main", espera); !p.empty())
        RecusaArquivo(nome, "the database file", p);
    if (!faltam.empty()) {
        std::string lista;
        for (const auto& s : faltam)
            lista += (lista.empty() ? "" : ", ") + s;
        throw ErroUso("--db " + nome + ": the schema files of " + lista + " are missing beside it");
    }
    for (const auto& s : hostdb::Schemas()) {
        const std::string arquivo = hostdb::SchemaLocation(o.banco, s);
        if (const std::string p = hostdb::SchemaFileProblem(arquivo, s, espera); !p.empty())
            RecusaArquivo(nome, "the schema file " + Absoluto(arquivo) + " of " + s, p);
    }
    if (haMestre)
        if (const std::string p =
                hostdb::DatabaseFileProblem(mestre, hostdb::MasterTables(), "MASTER", espera);
            !p.empty())
            RecusaArquivo(nome, "the master database file " + Absoluto(mestre), p);
    // The box moves reach the master's orders through the link.
    if (!haMestre && o.comando == "caixas")
        throw ErroUso("--db " + nome + ": the master database file " + Absoluto(mestre) +
                      " is not there, and caixas moves boxes of the master's orders");
}

// A master the run may not write is attached read-only: only a write
// through the link is refused.
bool SoLeitura(const std::string& arquivo) {
    struct statvfs fs {};
    return ::access(arquivo.c_str(), W_OK) != 0 ||
           (::statvfs(arquivo.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0);
}

int Executa(const Opcoes& o) {
    // An output that is the database, a device or a FIFO is refused before
    // the database is opened: nothing is drawn or written for it.
    if (!o.saida.empty()) io::ConfereSaida(Absoluto(o.saida), ArquivosDaBase(o.banco));
    InstalaPontoDeTeste();
    ConfereBanco(o);
    const bool existia = std::filesystem::exists(o.banco);
    sqlite3* db = hostdb::OpenDatabase(o.banco);
    struct Fecha {
        sqlite3* db;
        ~Fecha() { sqlite3_close_v2(db); }
    } fecha{db};
    if (!existia) std::cerr << "database " << Absoluto(o.banco) << " created\n";
    // The master database behind the link MASTER, beside the main file, as
    // it is: only a new demo database gets a new one.
    const std::string mestre = hostdb::MasterLocation(o.banco);
    if (std::filesystem::exists(mestre))
        hostdb::AttachMaster(db, {}, SoLeitura(mestre));
    else if (!existia)
        hostdb::AttachMaster(db);
    if (o.demo && hostdb::IsEmpty(db)) {
        hostdb::LoadDemo(db);
        std::cerr << "demo data loaded\n";
    }
    // A company named on the command line must be one of the database's.
    if (o.empresaDada) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?1", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, std::stoll(o.empresa));
        const bool existe = st && sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (!existe) throw ErroUso("--company " + o.empresa + ": no such company in " + Absoluto(o.banco));
    }
    sqlite3_busy_timeout(db, EsperaBancoMs());
    host::EscreveSessao(db, {{"LANGUAGE", o.idioma}, {"DEFAULT COMPANY", o.empresa}});
    // The host's login leaves its session in the chosen company; the
    // plug-in adopts the connection and reads it from there.
    const std::string empresaDaSessao =
        "SELECT " + db::MangledRoutineName("ZANTO.PKG_ZANTO.SET_EMPRESA") + "(" + o.empresa + ")";
    if (sqlite3_exec(db, empresaDaSessao.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("the session's company could not be set: ") +
                                 sqlite3_errmsg(db));

    host::Plugin plugin(o.plugin.empty() ? PluginPadrao() : o.plugin);
    int status = 0;
    try {
        plugin.DBSync(nullptr, db, nullptr);
        if (o.comando == "remessa-custodia")
            RemessaCustodia(plugin, o);
        else if (o.comando == "retorno-custodia")
            RetornoCustodia(plugin, o);
        else if (o.comando == "soap-registro")
            RegistroSoap(o);
        else if (o.comando == "contrato")
            Contrato(plugin, o);
        else if (o.comando == "liquidacao")
            status = Liquidacao(o);
        else if (o.comando == "devolucao" || (o.comando == "pedido-devolucao" && o.novo) ||
                 (o.comando == "instrucoes" && o.pedidoDado))
            status = Devolucao(o);
        else if (o.comando == "aprovacao-devolucao")
            status = AprovacaoDevolucao(o);
        else
            status = Tarefa(o);
    } catch (const ErroUso&) {
        plugin.LibExit();
        throw;
    } catch (const EAbort&) {
        // The export told the user why in its message box, above.
        std::cerr << "zanto-host: " << o.comando << ": stopped\n";
        status = 1;
    } catch (const std::exception& e) {
        std::cerr << "zanto-host: " << o.comando << ": " << e.what() << EmUso(e.what(), o) << '\n';
        status = 1;
    }
    plugin.LibExit();
    plugin.Descarrega();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    bool ajuda = false;
    Opcoes o;
    try {
        o = LeOpcoes(argc, argv, ajuda);
        if (ajuda) {
            std::cout << kUso;
            return 0;
        }
        if (o.comando.empty()) throw ErroUso("no command given");
        // The plug-in's jobs are found after the load; the names are known here
        // so that a wrong command line runs nothing.
        if (o.comando != "remessa-custodia" && o.comando != "retorno-custodia" && o.comando != "contrato" &&
            o.comando != "boletos" && o.comando != "soap-registro" && o.comando != "liquidacao" &&
            o.comando != "bancos" && o.comando != "devolucao" && o.comando != "modalidade" &&
            o.comando != "titulo-receber" && o.comando != "pedido-devolucao" &&
            o.comando != "aprovacao-devolucao" && o.comando != "titulo-pagar" && o.comando != "caixas" &&
            o.comando != "instrucoes")
            throw ErroUso("unknown command \"" + o.comando + "\"");
        if (o.comando == "caixas" && o.desfazer && (o.origem == 0 || o.destino == 0))
            throw ErroUso("caixas --desfazer needs both --origem and --destino");
    } catch (const ErroUso& e) {
        std::cerr << "zanto-host: " << e.what() << "\n(zanto-host --help lists the commands)\n";
        return 2;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    qInstallMessageHandler(MensagemQt);
    QApplication app(argc, argv);
    // Qt takes the user's locale for the C library; the platform's number
    // routines need the C form of numbers.
    std::setlocale(LC_NUMERIC, "C");
    RespostaConsole resposta;
    ScopedDialogResponder instalada(&resposta);

    try {
        return Executa(o);
    } catch (const ErroUso& e) {
        std::cerr << "zanto-host: " << e.what() << "\n(zanto-host --help lists the commands)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "zanto-host: " << e.what() << EmUso(e.what(), o) << '\n';
        return 1;
    }
}
