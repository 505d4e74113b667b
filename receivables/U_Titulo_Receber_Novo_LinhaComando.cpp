// The harness job "titulo-receber": a title's record screen opened as its
// openers open it (the list in its global, the row by key, "Altera"), and
// each tab's row count printed while it shows; the screen closes unchanged.
// With --aba boleto it shows on its "Boleto" tab and prints the title's
// stored boletos as it closes.
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/harness_jobs.h"
#include "platform/ui/form.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace zanto::receivables {
namespace {

int Linhas(TDataSet& ds) { return ds.Active() ? ds.RecordCount() : 0; }

// Counts the tabs of the record screen when it shows; every other dialog
// goes to the host's responder.
class ContaAbas : public DialogResponder {
public:
    ContaAbas(std::ostream& out, bool abaBoleto)
        : out_(out), anterior_(&CurrentDialogResponder()), abaBoleto_(abaBoleto) {}
    ModalResult Message(const MessageRequest& r) override { return anterior_->Message(r); }
    int Modal(const ModalRequest& r) override {
        if (r.formClass != "TF_Titulo_Receber_Novo_Detalhe" || !r.form) return anterior_->Modal(r);
        auto& f = *static_cast<TF_Titulo_Receber_Novo_Detalhe*>(r.form);
        if (abaBoleto_) f.PageControl1->SetActivePage(f.TabBoleto);
        // What entering each tab reads (the boleto tab's grid counts itself).
        f.AbreComentarios();
        f.AbreSerasa();
        f.AbreConversao();
        f.AbreComissaoTransferida();
        const auto visivel = [](TTabSheet* aba) { return aba->TabVisible() ? "" : " (oculta)"; };
        out_ << "Documento: " << (f.MainTable ? Linhas(*f.MainTable) : 0) << '\n'
             << "Instruções: " << Linhas(f.Q_Instrucao) << '\n'
             << "Boleto: " << Linhas(f.qryTituloReceberBoleto) << '\n'
             << "Negociação: " << Linhas(f.Q_Bordero) << visivel(f.TabNegociacao) << '\n'
             << "Histórico Recebimento: " << Linhas(f.Q_Baixa) << '\n'
             << "Conversão: " << Linhas(f.Q_Conversao) << " conversões, " << Linhas(f.Q_Origem)
             << " origens, " << Linhas(f.Q_Destino) << " destinos\n"
             << "Serasa/PEFIN: " << Linhas(f.Q_OrigemSerasa) << " títulos, " << Linhas(f.Q_BoletoSerasa)
             << " boleto\n"
             << "Lucros e Perdas: " << (f.TabLucrosPerdas->TabVisible() ? 1 : 0) << visivel(f.TabLucrosPerdas)
             << '\n'
             << "Observações: " << Linhas(f.Q_Observacao) << visivel(f.TabObservacoes) << '\n'
             << "Comentários: " << Linhas(f.Q_Comentario) << '\n'
             << "Comissão: " << Linhas(f.Q_Comissao) << '\n'
             << "Hist. Cancelamento Baixa: " << Linhas(f.Q_HistCancelamentoBaixa) << '\n';
        if (abaBoleto_) Boletos(f.qryTituloReceberBoleto);
        mostrou = true;
        if (!f.EndModal(mrCancel)) f.AbortModal(mrCancel);
        return f.ModalResult();
    }
    bool mostrou = false;

private:
    // One line per stored boleto, newest first, as the tab's grid lists them.
    void Boletos(TDataSet& q) {
        if (!q.Active()) return;
        const auto texto = [&q](const char* c) {
            const TField& f = q.FieldByName(c);
            return f.IsNull() ? std::string() : f.AsString();
        };
        for (q.First(); !q.Eof(); q.Next())
            out_ << "boleto " << texto("ID_TITULO_RECEBER_BOLETO") << ": " << texto("DESCRICAO_ORIGEM")
                 << ", " << FormatFloat(",0.00", q.FieldByName("VALOR_BOLETO").AsFloat()) << ", "
                 << texto("USUARIO_CRIACAO") << ", " << texto("NOME_ARQUIVO") << ", "
                 << q.FieldByName("BOLETO_IMPRESSO").AsString().size() << " bytes\n";
        q.First();
    }

    std::ostream& out_;
    DialogResponder* anterior_;
    bool abaBoleto_;
};

int TituloReceber(const HarnessOptions& opcoes, std::ostream& out) {
    const auto it = opcoes.find("titulo");
    if (it == opcoes.end() || it->second.empty()) throw Exception("titulo-receber needs --titulo N");
    const double chave = std::strtod(it->second.c_str(), nullptr);
    const auto aba = opcoes.find("aba");
    const bool abaBoleto = aba != opcoes.end() && aba->second == "boleto";
    if (aba != opcoes.end() && !abaBoleto) throw Exception("titulo-receber: --aba takes boleto");
    struct Libera {
        ~Libera() { FreeAndNil(F_Titulo_Receber_Novo); }
    } libera;
    CreateForm(nullptr, F_Titulo_Receber_Novo);
    TQuery& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").SetValue(0);
    q.ParamByName("CHAVE").SetValue(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(p).SetValue("S");
    q.Open();
    ContaAbas conta(out, abaBoleto);
    {
        ScopedDialogResponder instalada(&conta);
        out << "title " << it->second << '\n';
        F_Titulo_Receber_Novo->B_Altera->Click();
    }
    return conta.mostrou ? 0 : 1;
}

const HarnessJobRegistration kTituloReceber{
    {"titulo-receber",
     "open a receivable title's record screen (--titulo N) and count its tabs' rows; --aba boleto: on its "
     "\"Boleto\" tab, its stored boletos printed",
     &TituloReceber}};

} // namespace
} // namespace zanto::receivables
