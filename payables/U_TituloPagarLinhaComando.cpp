// The harness job "titulo-pagar": a payable title's record screen opened as
// a contract's change opens it (the list in its global, the one title by
// key, "Altera"), each tab's row count printed while it shows, and what the
// show stored of the title; with --saida the payment history's report is
// written there as a PDF. The screen closes without saving more.
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/arquivos_do_banco.h"
#include "platform/db/database.h"
#include "platform/io/arquivos.h"
#include "platform/report/devices.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_Preview.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace zanto::payables {
namespace {

// An inactive dataset counts as 0 rows, so a tab whose query never opened prints 0.
int TituloPagarLinhas(TDataSet& ds) { return ds.Active() ? ds.RecordCount() : 0; }

// Reads the stored value straight from the table, outside the screen's cached updates. The job
// reads it before and after the show to tell whether the show wrote anything. It gives "-" for a
// missing row or a null value, otherwise two decimals: 1234.5 becomes "1234.50".
std::string TituloPagarCarteira(double chave) {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT VALOR_CARTEIRA FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
    q.ParamByName("CHAVE").SetValue(Variant(chave));
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? std::string("-")
                                               : FormatFloat("0.00", q.Fields(0).AsFloat());
}

// Counts the tabs when the record screen shows, prints the history when
// asked, and leaves every other dialog to the host's responder.
class TituloPagarAbas : public DialogResponder {
public:
    // The fallback is whatever responder is current at construction. The object must therefore be
    // built before ScopedDialogResponder installs it, as TituloPagar does.
    TituloPagarAbas(std::ostream& out, std::string saida)
        : out_(out), saida_(std::move(saida)), anterior_(&CurrentDialogResponder()) {}
    ModalResult Message(const MessageRequest& r) override { return anterior_->Message(r); }
    int Modal(const ModalRequest& r) override {
        // The preview is caught only while imprimindo_ is set around the history print below.
        // Previews opened at any other time go to the previous responder.
        if (r.formClass == "TF_Preview" && r.form && imprimindo_) {
            auto& p = *static_cast<shell::TF_Preview*>(r.form);
            // The page count is read before writing. A viewer with no pages gives 0.
            paginas = p.ppViewer1->Pages() ? p.ppViewer1->Pages()->PageCount() : 0;
            // A failed write (a full disk) is the job's failure, told after
            // the screen has closed; the screen never hears of it.
            try {
                report::PrintToPdf(*p.ppViewer1->Pages(), saida_);
            } catch (const std::exception& e) {
                erro = e.what();
                p.AbortModal(mrCancel);
                return mrCancel;
            }
            p.AbortModal(mrOk);
            return mrOk;
        }
        if (r.formClass != "TF_Titulo_Pagar_Detalhe" || !r.form) return anterior_->Modal(r);
        auto& f = *static_cast<TF_Titulo_Pagar_Detalhe*>(r.form);
        // Each line is one tab's query row count. The notes tab uses TabSheet6's caption as its
        // label; the others use fixed labels.
        out_ << "Documento: " << (f.MainTable ? TituloPagarLinhas(*f.MainTable) : 0) << '\n'
             << "Distribuição Financeira: " << TituloPagarLinhas(f.Q_Custo_Titulo_Pagar) << '\n'
             << "Modalidade Pagamento: " << TituloPagarLinhas(f.Q_Titulo_Modalidade) << '\n'
             << "Histórico Pagamento: " << TituloPagarLinhas(f.Q_Baixa) << '\n'
             << "Ocorrências: " << TituloPagarLinhas(f.Q_HistoricoOcorrencia) << '\n'
             << "Anexos: " << TituloPagarLinhas(f.Q_TituloPagarAnexos) << '\n'
             << f.TabSheet6->Caption() << ": " << TituloPagarLinhas(f.Q_NotaEntrada) << '\n'
             << "Títulos de Adiantamento: " << TituloPagarLinhas(f.Q_TitulosAdiantamento) << '\n'
             << "Hist. Cancelamento Baixa: " << TituloPagarLinhas(f.Q_HistoricoCancelamento) << '\n'
             << "Histórico Cancelamento PagFor: " << TituloPagarLinhas(f.Q_HistoricoCancelamentoPagFor)
             << '\n'
             << "Histórico Aprovação: " << TituloPagarLinhas(f.Q_HistoricoAprovacao) << '\n'
             << "Conversão: " << TituloPagarLinhas(f.Q_ConversaoDestino) << '\n';
        mostrou = true;
        // The report is made only with --saida. With an empty history nothing is written, and the
        // line says so.
        if (!saida_.empty()) {
            if (f.Q_Baixa.IsEmpty()) {
                out_ << "relatório: sem histórico\n";
            } else {
                imprimindo_ = true;
                f.B_Imprime->Click();
                imprimindo_ = false;
                // After a failed write, erro holds the message and no report line is printed.
                // TituloPagar throws it once the screen has closed.
                if (erro.empty())
                    out_ << "relatório: " << saida_ << " (" << paginas << " página"
                         << (paginas == 1 ? "" : "s") << ")\n";
            }
        }
        // Nothing more is saved: what the show stored stays.
        if (f.MainTable && (f.MainTable->State() == dsEdit || f.MainTable->State() == dsInsert))
            f.MainTable->Cancel();
        // If EndModal refuses, AbortModal forces the close. The form's result goes back to the
        // caller of ShowModal.
        if (!f.EndModal(mrCancel)) f.AbortModal(mrCancel);
        return f.ModalResult();
    }
    // These results are read by TituloPagar after the click: whether the screen showed, the last
    // report's page count, and the write error, which is empty when there is none.
    bool mostrou = false;
    int paginas = 0;
    std::string erro;

private:
    std::ostream& out_;
    std::string saida_;
    DialogResponder* anterior_;
    bool imprimindo_ = false;
};

int TituloPagar(const HarnessOptions& opcoes, std::ostream& out) {
    const auto it = opcoes.find("titulo");
    // A missing or empty --titulo uses 501. Text that strtod cannot read gives 0, which is then
    // reported as no payable title.
    const double chave =
        it == opcoes.end() || it->second.empty() ? 501 : std::strtod(it->second.c_str(), nullptr);
    const auto s = opcoes.find("saida");
    const std::string saida = s == opcoes.end() ? std::string() : s->second;
    // The output path is checked against the database's files before anything opens. Without a
    // database a null handle is passed.
    if (!saida.empty()) {
        TDatabase* banco = TDatabase::Find("Data_Base");
        io::ConfereSaida(saida, db::ArquivosDoBanco(banco ? banco->Handle() : nullptr));
    }
    CreateForm(nullptr, F_Titulo_Pagar);
    // The guard's destructor frees the list on every exit, including the throws below.
    struct Libera {
        ~Libera() { FreeAndNil(F_Titulo_Pagar); }
    } libera;
    auto& lista = *F_Titulo_Pagar;
    lista.SQL_INICIAL_Filtro = lista.Q_TituloPagar.SQL.Text();
    lista.Q_Empresa.Open();
    // The list is never shown here, so its FormShow does not reset the contract flag.
    lista.v_CadastroContrato = true;
    TQuery& q = lista.Q_TituloPagar;
    q.Close();
    q.ParamByName("CHAVE").SetValue(Variant(chave));
    // RETORNO_PAGFOR is left unbound; the list's before-open step clears it.
    q.ParamByName("EMPRESA").SetValue(Variant(0));
    q.ParamByName("USUARIO").SetValue(Variant(shell::UsuarioBanco()));
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(p).SetValue(Variant("S"));
    q.Open();
    if (q.IsEmpty()) throw Exception("no payable title " + FormatFloat("0", chave));
    // The value is read before the click so the comparison below catches anything the show stored.
    const std::string antes = TituloPagarCarteira(chave);
    TituloPagarAbas abas(out, saida);
    {
        // The responder stays installed only for the click and is removed before the error check
        // and the second read.
        ScopedDialogResponder instalada(&abas);
        out << "titulo-pagar " << FormatFloat("0", chave) << '\n';
        lista.B_Altera->Click();
    }
    if (!abas.erro.empty()) throw Exception(abas.erro);
    const std::string depois = TituloPagarCarteira(chave);
    // For example, "1000.00" before and "950.00" after prints "VALOR_CARTEIRA 1000.00 -> 950.00";
    // equal texts print "nada".
    out << "gravado: " << (antes == depois ? "nada" : "VALOR_CARTEIRA " + antes + " -> " + depois) << '\n';
    // A title that was found but whose record screen never showed gives exit code 1.
    return abas.mostrou ? 0 : 1;
}

const HarnessJobRegistration kTituloPagar{
    {"titulo-pagar",
     "open a payable title's record screen (--titulo N, default 501), count its tabs' rows and write its "
     "history report (--saida FILE)",
     &TituloPagar}};

} // namespace
} // namespace zanto::payables
