// The harness job "aprovacao-devolucao": the approval detail of a goods
// return opened as the host's payables approval screen opens it (the screen
// handed as "TF_AprovacaoTituloPagar"), its header and each tab's row count
// printed while it shows; it closes unchanged.
#include "payables/U_AprovacaoTituloPagarDetalhe.h"
#include "payables/host_screens/U_AprovacaoTituloPagar.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/harness_jobs.h"
#include "platform/ui/form.h"

#include <ostream>

namespace zanto::payables {
namespace {

// A closed dataset counts as 0 rows instead of being asked for its count.
int LinhasAprovacao(TDataSet& ds) { return ds.Active() ? ds.RecordCount() : 0; }

// Gives an empty text when the dataset is closed or has no row.
std::string TextoAprovacao(TDataSet& ds, const char* coluna) {
    return ds.Active() && !ds.IsEmpty() ? ds.FieldByName(coluna).DisplayText() : std::string();
}

// Chains onto the responder that was current when it was built. Messages and other modals pass
// through unchanged; only the detail screen's modal is handled here.
class ContaAbasAprovacao : public DialogResponder {
public:
    explicit ContaAbasAprovacao(std::ostream& out) : out_(out), anterior_(&CurrentDialogResponder()) {}
    ModalResult Message(const MessageRequest& r) override { return anterior_->Message(r); }
    int Modal(const ModalRequest& r) override {
        // The class name must match and a form must be present; the static_cast below relies on
        // this check.
        if (r.formClass != "TF_AprovacaoTituloPagarDetalhe" || !r.form) return anterior_->Modal(r);
        auto& f = *static_cast<TF_AprovacaoTituloPagarDetalhe*>(r.form);
        out_ << "Pedido: " << TextoAprovacao(f.Q_Detalhes, "SEQUENCIAL_PEDIDO") << '\n'
             << "Nota Fiscal: " << TextoAprovacao(f.Q_Detalhes, "NOTA_SAIDA") << '\n'
             << "Título: " << TextoAprovacao(f.Q_Detalhes, "NUMERO_TITULO") << '\n'
             << "Agente: " << TextoAprovacao(f.Q_Detalhes, "REPRESENTANTE") << '\n'
             << "Instruções: " << LinhasAprovacao(f.Q_Instrucao) << '\n'
             << "Itens Devolvidos: " << LinhasAprovacao(f.Q_Comissao) << '\n'
             << "Conta Corrente: " << LinhasAprovacao(f.Q_ContaCorrente) << '\n';
        // The job reads this flag to choose its exit code.
        mostrou = true;
        // Closes with cancel; if EndModal does not take, AbortModal forces the close.
        if (!f.EndModal(mrCancel)) f.AbortModal(mrCancel);
        return f.ModalResult();
    }
    bool mostrou = false;

private:
    std::ostream& out_;
    DialogResponder* anterior_;
};

// Prints the title key as a whole number from the host screen's current row, then opens the detail
// through the approval screen's own entry. The result is 0 only if the detail actually reached its
// modal.
int AprovacaoDevolucao(const HarnessOptions&, std::ostream& out) {
    auto* tela = static_cast<TF_AprovacaoTituloPagar*>(FindHarnessObject("TF_AprovacaoTituloPagar"));
    if (!tela) throw Exception("the host gave no payables approval screen");
    out << "receivable title "
        << static_cast<long long>(tela->Q_Devolucao.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat())
        << '\n';
    ContaAbasAprovacao conta(out);
    {
        // The responder is installed only for this block; leaving the block puts the previous one
        // back.
        ScopedDialogResponder instalada(&conta);
        MostraDetalheAprovacao(*tela);
    }
    return conta.mostrou ? 0 : 1;
}

// Registers the job under its name with its description line.
const HarnessJobRegistration kAprovacaoDevolucao{
    {"aprovacao-devolucao", "show the approval detail of a goods return (--titulo N: its receivable title)",
     &AprovacaoDevolucao}};

} // namespace
} // namespace zanto::payables
