// The harness job "devolucao": the goods-return wizard shown modally over the
// goods return the host filled for the run (its screen handed as
// "TF_DevolucaoMercadoria"). The job plays the host's transaction around
// the wizard: committed when the clerk finished, rolled back when the
// wizard was cancelled or failed. Inside a transaction the host already
// holds (zanto-host begins one), it leaves that one to the host.
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

#include "platform/core/error.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/database.h"
#include "shell/U_FuncoesGerais.h"

#include <string>

namespace zanto::goods_returns {
namespace {

int Devolucao(const HarnessOptions&, std::ostream& out) {
    auto* devolucao = static_cast<TF_DevolucaoMercadoria*>(FindHarnessObject("TF_DevolucaoMercadoria"));
    if (!devolucao) throw Exception("the host gave no goods-return screen");
    out << "goods return of order " << static_cast<long long>(devolucao->v_PedidoDevolucao) << ", kind "
        << devolucao->ZoziviRadioGroup1->ItemIndex() << ": " << devolucao->Q_WorkItemPedido.RecordCount()
        << " returned items\n";
    TDatabase& db = shell::BaseDeDados();
    const bool propria = !db.InTransaction();
    if (propria) db.StartTransaction();
    auto* assistente = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
    struct Libera {
        TF_DevolucaoMercadoriaAssistente* f;
        ~Libera() { f->Free(); }
    } libera{assistente};
    assistente->contexto = devolucao;
    try {
        assistente->ShowModal();
    } catch (...) {
        if (propria && db.InTransaction()) db.Rollback();
        throw;
    }
    const bool concluido = devolucao->v_AssistenteConcluido;
    out << (concluido ? "finished" : "cancelled") << ", return id "
        << static_cast<long long>(devolucao->v_IdDevolucaoPedido) << '\n';
    if (propria && db.InTransaction()) {
        if (concluido)
            db.Commit();
        else
            db.Rollback();
    }
    if (propria)
        out << (concluido ? "committed" : "rolled back") << '\n';
    else
        out << "the transaction left to the host\n";
    return 0;
}

const HarnessJobRegistration kDevolucao{
    {"devolucao", "show the goods-return wizard over a return of an order", &Devolucao}};

} // namespace
} // namespace zanto::goods_returns
