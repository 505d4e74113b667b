// The harness job "pedido-devolucao": an order shown read-only in the order
// re-entry screen, as the payables approval detail shows it (a wizard of its
// own holding the order, every control read-only but "&Sair"); it reports
// what the screen showed and writes nothing. With "novo", a new order typed
// for the return the host filled (its screen handed as
// "TF_DevolucaoMercadoria"), as the wizard's new-order step does, inside a
// transaction committed when the screen closes.
#include "goods_returns/U_DevolucaoDigitacaoPedido.h"
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/database.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesGerais_Controles.h"

#include <string>

namespace zanto::goods_returns {
namespace {

// Plays the wizard's new-order step for the return the host put in the harness. "saved" comes from
// counting the order number in ZANTO_VEN.PEDIDO after the screen has run, so it reflects what the
// screen wrote inside this run's transaction.
int NovoPedidoDevolucao(std::ostream& out) {
    auto* devolucao = static_cast<TF_DevolucaoMercadoria*>(FindHarnessObject("TF_DevolucaoMercadoria"));
    if (!devolucao) throw Exception("the host gave no goods-return screen");
    TDatabase& db = shell::BaseDeDados();
    // A transaction is opened only when none is open; `propria` then decides both the rollback and
    // the commit, so a transaction the host already holds is left for the host to end.
    const bool propria = !db.InTransaction();
    if (propria) db.StartTransaction();
    try {
        auto* assistente = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
        // Frees the wizard on every way out of the try block, a throw included.
        struct Libera {
            TF_DevolucaoMercadoriaAssistente* f;
            ~Libera() { f->Free(); }
        } libera{assistente};
        assistente->contexto = devolucao;
        TQuery& q = assistente->Q_Pedido;
        q.Close();
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(devolucao->v_PedidoDevolucao);
        q.Open();
        // Key 0 of the clause list is the key the screen's close gathers into a packing list after
        // "&Grava". It is reset here before the order is typed.
        shell::LimpaClausulaIn(0);
        auto* tela = Create<TF_DevolucaoDigitacaoPedido>(assistente);
        tela->Assistente(assistente);
        tela->NovoRegistro(q);
        // The order number is read from the wizard after the entry, so the entry must have set
        // `pedido` by then.
        const long long pedido = static_cast<long long>(assistente->pedido);
        TQuery gravado("Data_Base");
        gravado.SQL.SetText("SELECT COUNT(*) FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P");
        gravado.ParamByName("P").SetAsFloat(assistente->pedido);
        gravado.Open();
        out << "new order " << pedido << " for the return of order "
            << static_cast<long long>(devolucao->v_PedidoDevolucao) << ": "
            << (gravado.Fields(0).AsFloat() > 0 ? "saved" : "not saved") << ", "
            << tela->Q_Item_Pedido.RecordCount() << " items\n";
        tela->Free();
    } catch (...) {
        // On failure only a transaction this job opened is rolled back. The exception is then
        // rethrown to the harness.
        if (propria && db.InTransaction()) db.Rollback();
        throw;
    }
    // Commits only when this job opened the transaction and it is still open.
    if (propria && db.InTransaction()) db.Commit();
    out << "committed\n";
    return 0;
}

// Without "novo", shows the order named by --pedido read-only. A missing --pedido gives 0, which
// is looked up like any other number.
int PedidoDevolucao(const HarnessOptions& opcoes, std::ostream& out) {
    if (opcoes.count("novo")) return NovoPedidoDevolucao(out);
    const auto it = opcoes.find("pedido");
    double pedido = 0;
    try {
        // std::stod throws on text that doesn't start with a number or is out of range, and both
        // become this job's error. Text with trailing junk such as "12abc" is read as 12.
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
    // An empty Q_Pedido ends the job before any screen exists; Libera still frees the wizard.
    if (q.IsEmpty()) throw Exception("Pedido " + numero + " não encontrado ou cancelado.");

    auto* tela = Create<TF_DevolucaoDigitacaoPedido>(assistente);
    tela->Assistente(assistente);
    // Every control is disabled first and then "&Sair" alone is enabled again, as the approval
    // detail shows an order.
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
    // The total is the current item row's VALOR_TOTAL_GERAL. With no items "0,00" is printed,
    // since there is no row to read it from.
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
    {"pedido-devolucao",
     "show an order read-only in the order re-entry screen, or type a new one for a return",
     &PedidoDevolucao}};

} // namespace
} // namespace zanto::goods_returns
