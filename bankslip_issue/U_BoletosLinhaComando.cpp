// The harness job "boletos": the slips of the open titles on the slip
// engine's route (or of the keys given), issued in one run and merged into
// one PDF, which is written where the caller asked and its path printed.
// The run's per-title files go to a folder of its own, removed with the
// merged file once the slips are stored and the copy made; the folders of
// runs of this user that were killed are removed when the next run starts.
//
// Everything that can refuse the run (the keys, the output path) is checked
// before the first number is drawn. Titles another run is issuing are left
// to it: the engine names them and the run still succeeds when it issued
// any other; when it issued none it exits 3 and leaves --saida as it was.
//
// For the harness's tests, ZANTO_BOLETOS_PONTO="passo:n:acao[:arquivo]"
// stops the run at the n-th time the engine reports `passo` ("reservados",
// "sorteado", "gravado"): acao "mata" kills the process there (SIGKILL),
// "espera" creates `arquivo`.chegou and waits until `arquivo` exists.
#include "bankslip_issue/U_EdocImpressaoBoleto.h"

#include "bankslip_component/cbBoletoSaida.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/harness_jobs.h"
#include "platform/core/text.h"
#include "platform/db/arquivos_do_banco.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/io/arquivos.h"
#include "platform/io/folders.h"
#include "shell/U_FuncoesGerais.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

namespace zanto::bankslip_issue {
namespace {

namespace fs = std::filesystem;

// The exit status of a run whose every title another run was issuing.
constexpr int kNadaEmitido = 3;

// Open titles of collection species whose account issues through this
// engine: not the web service's ("PM", "PA"), not the COM route.
std::vector<double> TitulosAbertos() {
    TQuery q("Data_Base");
    q.SQL.SetText(
        "SELECT tr.sequencial_titulo_receber FROM zanto_fin.titulo_receber tr "
        "JOIN zanto_fin.especie_cobranca e ON e.id_especie_cobranca = tr.id_especie_cobranca "
        "LEFT JOIN zanto_fin.banco b ON b.codigo_banco = tr.codigo_banco "
        "LEFT JOIN zanto_fin.conta_corrente cc ON cc.sequencial_conta_corrente = "
        "NVL(tr.sequencial_conta_corrente, b.sequencial_conta_corrente) "
        "WHERE tr.data_baixa IS NULL AND e.tipo = 'CO' AND cc.sequencial_conta_corrente IS NOT NULL "
        "AND NVL(cc.tipo_remessa, ' ') NOT IN ('PM', 'PA') AND NVL(cc.utiliza_cobrebemx, 0) <> 1 "
        "ORDER BY tr.sequencial_titulo_receber");
    q.Open();
    std::vector<double> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back(q.Fields(0).AsFloat());
    return r;
}

// "1,3,12": whole numbers separated by commas, nothing else.
std::vector<double> Chaves(const std::string& lista) {
    static const std::regex forma("[0-9]{1,10}(,[0-9]{1,10})*");
    if (!std::regex_match(lista, forma))
        throw Exception("--titulos: \"" + lista +
                        "\" is not a list of title keys (whole numbers separated by commas)");
    std::vector<double> r;
    for (const std::string& k : Split(lista, ','))
        r.push_back(std::stod(k));
    return r;
}

// Why a listed key is not an open title on the engine's route; empty when it is.
std::string Impedimento(double chave) {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT tr.data_baixa, e.tipo, cc.sequencial_conta_corrente, cc.tipo_remessa, "
                  "cc.utiliza_cobrebemx FROM zanto_fin.titulo_receber tr "
                  "LEFT JOIN zanto_fin.especie_cobranca e ON e.id_especie_cobranca = tr.id_especie_cobranca "
                  "LEFT JOIN zanto_fin.banco b ON b.codigo_banco = tr.codigo_banco "
                  "LEFT JOIN zanto_fin.conta_corrente cc ON cc.sequencial_conta_corrente = "
                  "NVL(tr.sequencial_conta_corrente, b.sequencial_conta_corrente) "
                  "WHERE tr.sequencial_titulo_receber = :titulo");
    q.ParamByName("titulo").SetAsFloat(chave);
    q.Open();
    if (q.IsEmpty()) return "no such title";
    if (!q.Fields(0).IsNull()) return "settled";
    if (q.Fields(1).IsNull() || q.Fields(1).AsString() != "CO") return "not a collection species";
    if (q.Fields(2).IsNull()) return "no bank account";
    const std::string remessa = Trim(q.Fields(3).IsNull() ? std::string() : q.Fields(3).AsString());
    if (remessa == "PM" || remessa == "PA") return "issued through the web service";
    if (!q.Fields(4).IsNull() && q.Fields(4).AsInteger() == 1) return "issued through the COM route";
    return {};
}

void ConfereChaves(const std::vector<double>& chaves) {
    std::string recusadas;
    for (double k : chaves)
        if (const std::string porque = Impedimento(k); !porque.empty())
            recusadas += (recusadas.empty() ? "" : ", ") + FloatToStr(k) + " (" + porque + ")";
    if (!recusadas.empty())
        throw Exception("--titulos: not open titles on the slip engine's route: " + recusadas);
}

// The merged file goes there by a new file renamed into place: the shared
// check of every --saida (not the database's files, not a device, a folder
// there, writable and not full).
void ConfereSaida(const std::string& saida) {
    TDatabase* banco = TDatabase::Find("Data_Base");
    io::ConfereSaida(saida, db::ArquivosDoBanco(banco ? banco->Handle() : nullptr));
}

constexpr const char* kDono = "execucao";

// The per-title folders that killed runs of this user left in their private
// temporary folders (a run writes its process and start into its folder, so
// a folder of a live run, or one another process number now has, is kept).
void RemoveRestosDeExecucoesMortas() {
    const std::string sistema = io::PastaTemporariaDoSistema();
    const std::string prefixo = "zanto-" + std::to_string(::getuid()) + "-";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(sistema, ec)) {
        const std::string nome = e.path().filename().string();
        struct stat st {};
        if (nome.rfind(prefixo, 0) != 0 || ::lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::getuid())
            continue;
        bool removeu = false;
        std::error_code ec2;
        for (const auto& b : fs::directory_iterator(e.path(), ec2)) {
            if (b.path().filename().string().rfind("boletos-", 0) != 0) continue;
            std::ifstream dono(b.path() / kDono);
            long long pid = 0, inicio = 0;
            if (!(dono >> pid >> inicio) || pid <= 0) continue;
            if (io::InicioDoProcesso(pid) == inicio) continue;
            std::error_code ec3;
            fs::remove_all(b.path(), ec3);
            removeu = true;
        }
        std::error_code ec4;
        if (removeu && fs::is_empty(e.path(), ec4)) fs::remove(e.path(), ec4);
    }
}

// The test point of ZANTO_BOLETOS_PONTO, when set.
std::function<void(const std::string&, double)> PontoDeTeste() {
    const char* v = std::getenv("ZANTO_BOLETOS_PONTO");
    if (!v || !*v) return {};
    const std::vector<std::string> partes = Split(v, ':');
    if (partes.size() < 3) return {};
    const std::string passo = partes[0];
    const int vez = std::atoi(partes[1].c_str());
    const std::string acao = partes[2];
    const std::string arquivo = partes.size() > 3 ? partes[3] : std::string();
    auto contagem = std::make_shared<int>(0);
    return [=](const std::string& p, double) {
        if (p != passo || ++*contagem != vez) return;
        if (acao == "mata") std::raise(SIGKILL);
        if (acao == "espera" && !arquivo.empty()) {
            std::ofstream(arquivo + ".chegou") << ::getpid() << '\n';
            for (int i = 0; i < 60000 && !fs::exists(arquivo); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
}

int Boletos(const HarnessOptions& opcoes, std::ostream& out) {
    // Every refusal comes before anything is written.
    std::string saida;
    if (opcoes.count("saida")) {
        saida = opcoes.at("saida");
    } else {
        const auto pasta = fs::path(opcoes.count("db") ? opcoes.at("db") : "").parent_path();
        saida = (pasta / "BOLETOS.pdf").string();
    }
    ConfereSaida(saida);
    std::vector<double> titulos;
    if (opcoes.count("titulos")) {
        titulos = Chaves(opcoes.at("titulos"));
        ConfereChaves(titulos);
    } else {
        titulos = TitulosAbertos();
    }
    if (titulos.empty()) throw Exception("there is no open title on the slip engine's route (try --demo)");

    RemoveRestosDeExecucoesMortas();

    TDatabase* banco = TDatabase::Find("Data_Base");
    if (!banco) throw Exception("no database \"Data_Base\"");
    {
        TransacaoOuSavepoint frame(*banco);
        shell::LimpaClausulaIn(10);
        for (double t : titulos)
            shell::InsereClausulaIn(10, t);
        frame.Confirma();
    }

    // Removes the run's files on every path, and gives the slip output its
    // folder back.
    struct Arrumacao {
        std::string pasta;
        std::function<std::string()> antes = cb::SaidaBoleto().PastaTemporaria;
        TF_eDocImpressaoBoleto* engine = nullptr;
        ~Arrumacao() {
            std::error_code ec;
            if (engine && !engine->ArquivoUnido().empty())
                fs::remove_all(fs::path(engine->ArquivoUnido()).parent_path(), ec);
            if (engine) engine->Free();
            cb::SaidaBoleto().PastaTemporaria = antes;
            if (!pasta.empty()) fs::remove_all(pasta, ec);
            try {
                shell::LimpaClausulaIn(10);
            } catch (...) {
            }
        }
    } arrumacao;
    arrumacao.pasta = io::CriaPastaUnica(shell::PastaTemporaria(), "boletos-");
    io::GravaArquivoNovo(arrumacao.pasta + kDono, std::to_string(::getpid()) + " " +
                                                      std::to_string(io::InicioDoProcesso(::getpid())) +
                                                      "\n");
    cb::SaidaBoleto().PastaTemporaria = [pasta = arrumacao.pasta] { return pasta; };
    auto* engine = Create<TF_eDocImpressaoBoleto>(nullptr);
    arrumacao.engine = engine;
    engine->Imprimir = 0;
    engine->AoAvancar = PontoDeTeste();
    const bool ok = engine->GerarBoleto("M", "I", 0, shell::DataHoraServidor(),
                                        "Emissão pela linha de comando", true, false, false);
    // Only the file the engine says it wrote is the run's.
    const std::string merge = engine->ArquivoUnido();
    if (!engine->ErroUniao().empty())
        throw Exception("the slips were issued and stored, but merging them failed: " + engine->ErroUniao());
    if (!ok) throw Exception("the slip run failed");
    if (merge.empty()) {
        // Every title was another run's: nothing issued, and --saida keeps
        // what it held, so a script does not take an older run's file as this one's.
        if (!engine->TitulosEmOutraEmissao().empty()) {
            std::string lista;
            for (double t : engine->TitulosEmOutraEmissao())
                lista += (lista.empty() ? "" : ", ") + FloatToStr(t);
            std::cerr << "no slip was issued: titles " << lista << " are being issued by another run; "
                      << saida << " was not written\n";
            return kNadaEmitido;
        }
        throw Exception("no slip was issued");
    }
    std::ifstream in(merge, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw Exception("cannot read the merged file " + merge);
    // The stored slips are the run's record and the merged file their copy:
    // a copy that cannot be written undoes nothing, and the clerk is told
    // the slips exist (a new run would issue them again).
    try {
        io::GravarAtomico(saida, bytes);
    } catch (const std::exception& e) {
        throw Exception(
            std::string("the slips were issued and stored, but writing them to --saida failed: ") + e.what());
    }
    out << saida << '\n';
    return 0;
}

const HarnessJobRegistration kBoletos{{"boletos",
                                       "issue the open titles' slips into one PDF (exit 3: every title "
                                       "was another run's, nothing issued or written)",
                                       &Boletos}};

} // namespace
} // namespace zanto::bankslip_issue
