// The harness job "modalidade": a payable title opened as a contract's
// change opens its list, the title its record screen, and the payment
// modality screen is shown on the title's first payment row through that
// screen's Modifica (Adiciona when it has none). What the row holds when the
// screen closes is printed: its bank, code, tab and whether it was saved.
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/error.h"
#include "platform/core/harness_jobs.h"
#include "shell/U_FuncoesGerais.h"

#include <cstdlib>

namespace zanto::payment_modalities {
namespace {

int Modalidade(const HarnessOptions& opcoes, std::ostream& out) {
    using payables::F_Titulo_Pagar;
    const auto it = opcoes.find("titulo");
    const double titulo = it == opcoes.end() ? 501 : std::atof(it->second.c_str());
    CreateForm(nullptr, F_Titulo_Pagar);
    struct Libera {
        ~Libera() { FreeAndNil(F_Titulo_Pagar); }
    } libera;
    auto& lista = *F_Titulo_Pagar;
    lista.SQL_INICIAL_Filtro = lista.Q_TituloPagar.SQL.Text();
    lista.Q_Empresa.Open();
    lista.v_CadastroContrato = true;
    lista.Q_TituloPagar.Close();
    lista.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(titulo));
    lista.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(0));
    lista.Q_TituloPagar.ParamByName("USUARIO").SetValue(Variant(shell::UsuarioBanco()));
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        lista.Q_TituloPagar.ParamByName(p).SetValue(Variant("S"));
    lista.Q_TituloPagar.Open();
    if (lista.Q_TituloPagar.IsEmpty()) throw Exception("no payable title " + FormatFloat("0", titulo));

    // The title on its record screen, as the list's change opens it (its
    // show step without the window): the payment rows are the screen's own
    // query, with its checks before posting and its defaults.
    using payables::F_Titulo_Pagar_Detalhe;
    auto& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.AtivaOuDesativa = true;
    detalhe.MainTable = &lista.Q_TituloPagar;
    lista.Q_TituloPagar.Edit();
    struct Cancela {
        TQuery& q;
        ~Cancela() {
            if (q.Active() && (q.State() == dsEdit || q.State() == dsInsert)) q.Cancel();
        }
    } cancela{lista.Q_TituloPagar};
    detalhe.OnShow(&detalhe);
    TQuery& linhas = detalhe.Q_Titulo_Modalidade;
    auto& tela = *F_Titulo_Pagar_Detalhe_Modalidade;
    bool gravada = false;
    tela.OnCommit = [&gravada](int tipo) { gravada = gravada || tipo == 0; };
    const bool nova = linhas.IsEmpty();
    try {
        // Through the screen's own Adiciona and Modifica.
        if (nova)
            detalhe.SpeedButton1Click(detalhe.SpeedButton1);
        else
            detalhe.SpeedButton2Click(detalhe.SpeedButton2);
    } catch (...) {
        tela.OnCommit = {};
        throw;
    }
    tela.OnCommit = {};
    std::string aba = "-";
    for (const regras::Aba& a : regras::Abas())
        if (tela.Modelo().Visivel(a.nome) && tela.Modelo().grupos.count(a.nome)) aba = a.nome;
    const bool vazia = linhas.IsEmpty();
    out << "modalidade: titulo " << FormatFloat("0", titulo) << ", linha "
        << (vazia ? std::string("-") : linhas.FieldByName("ID_TITULO_PAGAR_MODALIDADE").AsString())
        << ", banco " << (vazia ? std::string("-") : linhas.FieldByName("CODIGO_BANCO_MODALIDADE").AsString())
        << ", codigo " << (vazia ? std::string("-") : linhas.FieldByName("MODALIDADE_PAGAMENTO").AsString())
        << ", aba " << aba << ", " << (nova ? "nova" : "existente") << ", "
        << (gravada ? "gravada" : "nao gravada") << "\n";
    return 0;
}

const HarnessJobRegistration kModalidade{
    {"modalidade", "open the payment modality screen on a payable title's first payment row (--titulo N)",
     &Modalidade}};

} // namespace
} // namespace zanto::payment_modalities
