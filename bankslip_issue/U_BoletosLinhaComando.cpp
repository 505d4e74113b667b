// The harness job "boletos": the slips of the open titles on the slip
// engine's route (or of the keys given), issued in one run and merged into
// one PDF, which is copied where the caller asked and its path printed.
// The run's per-title files go to a folder of its own, removed with the
// merged file once the slips are stored and the copy made.
#include "bankslip_issue/U_EdocImpressaoBoleto.h"

#include "bankslip_component/cbBoletoSaida.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/harness_jobs.h"
#include "platform/core/text.h"
#include "platform/db/query.h"
#include "platform/io/arquivos.h"
#include "shell/U_FuncoesGerais.h"

#include <filesystem>
#include <functional>

namespace zanto::bankslip_issue {
namespace {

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

std::vector<double> Chaves(const std::string& lista) {
    std::vector<double> r;
    for (const std::string& k : Split(lista, ','))
        if (!Trim(k).empty()) r.push_back(StrToFloat(Trim(k)));
    return r;
}

int Boletos(const HarnessOptions& opcoes, std::ostream& out) {
    const auto titulos = opcoes.count("titulos") ? Chaves(opcoes.at("titulos")) : TitulosAbertos();
    if (titulos.empty()) throw Exception("there is no open title on the slip engine's route (try --demo)");
    shell::LimpaClausulaIn(10);
    for (double t : titulos)
        shell::InsereClausulaIn(10, t);

    // Removes the run's files on every path, and gives the slip output its
    // folder back.
    struct Arrumacao {
        std::string pasta;
        std::function<std::string()> antes = cb::SaidaBoleto().PastaTemporaria;
        TF_eDocImpressaoBoleto* engine = nullptr;
        ~Arrumacao() {
            std::error_code ec;
            if (engine && !engine->ArquivoUnido().empty())
                std::filesystem::remove_all(std::filesystem::path(engine->ArquivoUnido()).parent_path(), ec);
            if (engine) engine->Free();
            cb::SaidaBoleto().PastaTemporaria = antes;
            if (!pasta.empty()) std::filesystem::remove_all(pasta, ec);
        }
    } arrumacao;
    arrumacao.pasta = io::CriaPastaUnica(shell::PastaTemporaria(), "boletos-");
    cb::SaidaBoleto().PastaTemporaria = [pasta = arrumacao.pasta] { return pasta; };
    auto* engine = Create<TF_eDocImpressaoBoleto>(nullptr);
    arrumacao.engine = engine;
    engine->Imprimir = 0;
    const bool ok = engine->GerarBoleto("M", "I", 0, shell::DataHoraServidor(),
                                        "Emissão pela linha de comando", true, false, false);
    // Only the file the engine says it wrote is the run's.
    const std::string merge = engine->ArquivoUnido();
    if (!engine->ErroUniao().empty())
        throw Exception("the slips were issued and stored, but merging them failed: " + engine->ErroUniao());
    if (!ok) throw Exception("the slip run failed");
    if (merge.empty()) throw Exception("no slip was issued");

    std::string saida;
    if (opcoes.count("saida")) {
        saida = opcoes.at("saida");
    } else {
        const auto pasta = std::filesystem::path(opcoes.count("db") ? opcoes.at("db") : "").parent_path();
        saida = (pasta / "BOLETOS.pdf").string();
    }
    std::filesystem::copy_file(merge, saida, std::filesystem::copy_options::overwrite_existing);
    out << saida << '\n';
    return 0;
}

const HarnessJobRegistration kBoletos{{"boletos", "issue the open titles' slips into one PDF", &Boletos}};

} // namespace
} // namespace zanto::bankslip_issue
