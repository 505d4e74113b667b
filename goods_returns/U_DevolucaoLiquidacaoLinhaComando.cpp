// The harness job "liquidacao": the goods-return wizard's way into the
// settlement screen, over the goods return the host filled for the run (its
// screen handed as "TF_DevolucaoMercadoria"). The job plays the wizard: its
// transaction is open around the screen and committed when the screen is
// closed, rolled back on a failure; inside the host's own transaction it is
// a savepoint, and the host decides.
#include "goods_returns/U_DevolucaoLiquidacao.h"

#include "platform/core/error.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "shell/U_FuncoesGerais.h"

#include <cmath>
#include <string>

namespace zanto::goods_returns {
namespace {

double Recebimentos() {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT (SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA) + "
                  "(SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO) + "
                  "(SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE) FROM DUAL");
    q.Open();
    return q.Fields(0).AsFloat();
}

// The return's open titles as the settlement screen lists them today, any
// company.
int TitulosAbertos(TF_DevolucaoMercadoria& devolucao) {
    TQuery q("Data_Base");
    q.SQL.SetText(devolucao.Q_TituloAberto.SQL.Text());
    q.ParamByName("DATA_BASE").SetValue(std::floor(shell::DataHoraServidor().value));
    q.ParamByName("EMPRESA").SetValue(0);
    q.ParamByName("LOCAL").SetValue(0);
    q.Open();
    return q.RecordCount();
}

int Liquidacao(const HarnessOptions&, std::ostream& out) {
    auto* devolucao = static_cast<TF_DevolucaoMercadoria*>(FindHarnessObject("TF_DevolucaoMercadoria"));
    if (!devolucao) throw Exception("the host gave no goods-return screen");
    const auto cliente = static_cast<long long>(devolucao->v_CodigoClienteDevolucao);
    out << "goods return of customer " << cliente << ": " << TitulosAbertos(*devolucao) << " open titles\n";
    const double antes = Recebimentos();
    {
        TransacaoOuSavepoint frame(shell::BaseDeDados());
        AbreLiquidacaoDevolucao(nullptr, *devolucao);
        frame.Confirma();
    }
    out << "settlement screen closed: " << static_cast<long long>(Recebimentos() - antes)
        << " receipts written\n";
    return 0;
}

const HarnessJobRegistration kLiquidacao{
    {"liquidacao", "settle the titles of a goods return on the settlement screen", &Liquidacao}};

} // namespace
} // namespace zanto::goods_returns
