// The harness job "instrucoes": the collection-instruction screen. With the
// goods-return screen the host filled for the run (handed as
// "TF_DevolucaoMercadoria") the job plays the wizard's instruction step: the
// return's titles, the preset of its kind (or --instrucao), its transaction
// open around the screen and committed when the screen closes, rolled back
// on a failure. Without one the screen opens stand-alone.
#include "goods_returns/U_DevolucaoInstrucao.h"
#include "goods_returns/assistente_regras.h"

#include "settlement/U_Instrucao_Titulo.h"

#include "platform/core/error.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "shell/U_FuncoesGerais.h"

#include <string>

namespace zanto::goods_returns {
namespace {

// Counts every instruction row. The job prints the difference of two such counts as the
// instructions written, so rows removed during the run lower that number.
double InstrucoesNoBancoHarness() {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT COUNT(*) FROM ZANTO_FIN.INSTRUCAO_TITULO");
    q.Open();
    return q.Fields(0).AsFloat();
}

// An explicit --instrucao wins. Otherwise ColunaInstrucao picks a parameter column from the two
// radio groups and the checkbox. An empty column gives no preset; closed or empty parameters, or a
// null column, give an empty preset, which is printed as "none".
std::optional<InstrucaoPresetada> PresetDoRetornoHarness(TF_DevolucaoMercadoria& d, const std::string& dada) {
    std::string codigo = dada;
    if (codigo.empty()) {
        const std::string_view coluna = ColunaInstrucao(
            d.ZoziviRadioGroup1->ItemIndex(), d.ZoziviRadioGroup2->ItemIndex(), d.CheckBox1->Checked());
        if (coluna.empty()) return std::nullopt;
        if (!d.Q_Parametros.Active() || d.Q_Parametros.IsEmpty()) return InstrucaoPresetada{};
        const TField& f = d.Q_Parametros.FieldByName(std::string(coluna));
        if (f.IsNull()) return InstrucaoPresetada{};
        // The code is the column's number truncated to an integer, e.g. 12.0 becomes "12".
        codigo = std::to_string(static_cast<long long>(f.AsFloat()));
    }
    const Variant descricao =
        shell::BuscaCampo("ZANTO_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA",
                          shell::Condicao(), Variant(codigo));
    // A description that is null or empty is handed on as an empty string.
    return InstrucaoPresetada{codigo, descricao.isNullOrEmpty() ? std::string() : descricao.toString()};
}

int InstrucaoHarness(const HarnessOptions& opcoes, std::ostream& out) {
    const auto dada = opcoes.find("instrucao");
    const std::string instrucao = dada == opcoes.end() ? std::string() : dada->second;
    const double antes = InstrucoesNoBancoHarness();
    auto* devolucao = static_cast<TF_DevolucaoMercadoria*>(FindHarnessObject("TF_DevolucaoMercadoria"));
    if (!devolucao) {
        out << "collection instructions, stand-alone\n";
        using settlement::F_Instrucao_Titulo;
        // Stand-alone run: the screen is not in return mode, and Libera frees the global
        // afterwards even if ShowModal throws.
        CreateForm(nullptr, F_Instrucao_Titulo);
        struct Libera {
            ~Libera() {
                if (F_Instrucao_Titulo) F_Instrucao_Titulo->Free();
            }
        } libera;
        if (!instrucao.empty()) F_Instrucao_Titulo->Edit_Instrucao->SetText(instrucao);
        F_Instrucao_Titulo->ShowModal();
    } else {
        // The order number is truncated for the output only; the full value goes to the screen.
        const auto pedido = static_cast<long long>(devolucao->v_PedidoDevolucao);
        const auto preset = PresetDoRetornoHarness(*devolucao, instrucao);
        out << "collection instructions of the return of order " << pedido << ", preset "
            << (preset && !preset->codigo.empty() ? preset->codigo + " " + preset->descricao : "none")
            << "\n";
        // Confirma is reached only when the screen returns without a throw.
        TransacaoOuSavepoint frame(shell::BaseDeDados());
        AbreInstrucaoDevolucao(nullptr, *devolucao, devolucao->v_PedidoDevolucao, preset, false);
        frame.Confirma();
    }
    out << "instruction screen closed: " << static_cast<long long>(InstrucoesNoBancoHarness() - antes)
        << " instructions written\n";
    return 0;
}

const HarnessJobRegistration kInstrucoes{
    {"instrucoes", "give collection instructions to receivable titles (of a goods return)",
     &InstrucaoHarness}};

} // namespace
} // namespace zanto::goods_returns
