// The harness job "pedido-devolucao": an order shown read-only in the order
// re-entry screen, as the payables approval detail shows it (a wizard of its
// own holding the order, every control read-only but "&Sair"). It reports
// what the screen showed and writes nothing.
#include "goods_returns/U_DevolucaoDigitacaoPedido.h"
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/harness_jobs.h"
#include "shell/U_FuncoesGerais_Controles.h"

#include <string>

namespace zanto::goods_returns {
namespace {

int PedidoDevolucao(const HarnessOptions& opcoes, std::ostream& out) {
    const auto it = opcoes.find("pedido");
    double pedido = 0;
    try {
        pedido = it == opcoes.end() ? 0 : std::stod(it->second);
    } catch (const std::exception&) {
        throw Exception("--pedido " + it->second + ": not an order number");
    }
    auto* assistente = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
    struct Libera {
        TF_DevolucaoMercadoriaAssistente* f;
        ~Libera() { f->Free(); }
    } libera{assistente};
    TQuery& q = assistente->Q_Pedido;
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    q.Open();
    const std::string numero = std::to_string(static_cast<long long>(pedido));
    if (q.IsEmpty()) throw Exception("Pedido " + numero + " não encontrado ou cancelado.");

    auto* tela = Create<TF_DevolucaoDigitacaoPedido>(assistente);
    tela->Assistente(assistente);
    shell::HabilitaControles(tela, false);
    tela->B_Sair->setEnabled(true);
    tela->AlteraRegistro(q);
    // What the show put in the record stays unwritten.
    if (q.State() != dsBrowse) q.Cancel();
    q.CancelUpdates();

    out << "order " << numero << " shown read-only: customer "
        << q.FieldByName("NOME_FANTASIA_CLIENTE").AsString() << ", agent "
        << q.FieldByName("NOME_FANTASIA_REPRESENTANTE").AsString() << ", company "
        << q.FieldByName("CODIGO_EMPRESA").AsString() << '\n';
    out << "items: " << tela->Q_Item_Pedido.RecordCount() << ", total "
        << (tela->Q_Item_Pedido.IsEmpty()
                ? std::string("0,00")
                : tela->Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL").DisplayText())
        << ", weight " << tela->Q_Peso.FieldByName("PESO_BRUTO").DisplayText() << '\n';
    out << "filter " << tela->vFiltro_digitacao_pedido() << ", nothing written\n";
    tela->Free();
    return 0;
}

const HarnessJobRegistration kPedidoDevolucao{
    {"pedido-devolucao", "show an order read-only in the order re-entry screen", &PedidoDevolucao}};

} // namespace
} // namespace zanto::goods_returns
