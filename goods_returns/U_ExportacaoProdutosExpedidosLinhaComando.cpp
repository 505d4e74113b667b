// The harness job "caixas": the shipped-box transfer screen shown on the two
// orders given (a person with a display moves the boxes), or, with
// "desfazer", the undo an invoice cancellation runs, without a screen, its
// result printed with where the boxes ended.
#include "goods_returns/U_ExportacaoProdutosExpedidos.h"

#include "platform/core/error.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/query.h"
#include "shell/U_FuncoesGerais.h"

#include <ostream>
#include <string>

namespace zanto::goods_returns {
namespace {

double PedidoDaOpcao(const HarnessOptions& opcoes, const char* nome) {
    const auto it = opcoes.find(nome);
    if (it == opcoes.end()) return 0;
    try {
        return std::stod(it->second);
    } catch (const std::exception&) {
        throw Exception(std::string("--") + nome + " " + it->second + ": not an order number");
    }
}

// The boxes of an order's items, here and at the master.
long long CaixasDoPedido(double pedido) {
    TQuery q("Data_Base");
    q.SQL.SetText(
        "SELECT (SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE L JOIN ZANTO_VEN.ITEM_PEDIDO I ON "
        "I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :P) + "
        "(SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE@MASTER L JOIN ZANTO_VEN.ITEM_PEDIDO@MASTER I "
        "ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :P) FROM DUAL");
    q.ParamByName("P").SetAsFloat(pedido);
    q.Open();
    return static_cast<long long>(q.Fields(0).AsFloat());
}

int Caixas(const HarnessOptions& opcoes, std::ostream& out) {
    const double origem = PedidoDaOpcao(opcoes, "origem");
    const double destino = PedidoDaOpcao(opcoes, "destino");
    auto* tela = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    // The transfer's scratch lists (keys 1 and 2) are the run's own: gone
    // when it ends, whichever way.
    struct Libera {
        TF_ExportacaoProdutosExpedidos* f;
        ~Libera() {
            f->Free();
            try {
                shell::LimpaClausulaIn(1);
                shell::LimpaClausulaIn(2);
            } catch (...) {
            }
        }
    } libera{tela};
    const std::string de = std::to_string(static_cast<long long>(origem));
    const std::string para = std::to_string(static_cast<long long>(destino));
    if (opcoes.count("desfazer")) {
        const bool resultado = tela->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
        out << "undo of the transfer from order " << de << " to order " << para << ": "
            << (resultado ? "True" : "False") << "; boxes of order " << de << ": " << CaixasDoPedido(origem)
            << ", of order " << para << ": " << CaixasDoPedido(destino) << '\n';
        return 0;
    }
    if (origem != 0) tela->nedtPedOrigem->SetValue(origem);
    if (destino != 0) tela->nedtPedDestino->SetValue(destino);
    tela->ShowModal();
    out << "box transfer screen shown on order " << de << " to order " << para << "; boxes of order " << de
        << ": " << CaixasDoPedido(origem) << ", of order " << para << ": " << CaixasDoPedido(destino) << '\n';
    return 0;
}

const HarnessJobRegistration kCaixas{
    {"caixas", "show the shipped-box transfer screen, or undo a transfer between two orders", &Caixas}};

} // namespace
} // namespace zanto::goods_returns
