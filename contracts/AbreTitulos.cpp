/*
 * Opens a contract's payable and receivable titles through the title lists' own screens. Each
 * public opener hands its steps to NaLista, which creates the list form into its global and,
 * whatever happens, frees it, puts back the opener's main query and runs reabre. An inclusion runs
 * the list's show handler, inserts a row for preenche and shows the record screen modally. A
 * change binds the list's query to one key and clicks the list's Alter button. SemNovo is applied
 * by every opener except IncluiTituloPagar.
 */
#include "contracts/AbreTitulos.h"

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "platform/ui/menus.h"
#include "shell/C_RecordCore.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::contracts {

using payables::F_Titulo_Pagar;
using payables::F_Titulo_Pagar_Detalhe;
using receivables::F_Titulo_Receber_Novo;
using receivables::F_Titulo_Receber_Novo_Detalhe;

namespace {

// Runs `corpo` on a list made into `lista`; afterwards, on every path, the
// list is freed, the opener's main query is set back and its lists reread.
template <class T, class F> void NaLista(const Abridor& a, FormVar<T>& lista, F&& corpo) {
    // Taken before the list exists, so fim restores the opener's value whatever the body or the
    // record screens set meanwhile.
    TQuery* principal = a.registro ? a.registro->MainTable : nullptr;
    const auto fim = [&] {
        FreeAndNil(lista);
        if (a.registro) a.registro->MainTable = principal;
    };
    try {
        CreateForm(a.dono, lista);
        corpo(*lista);
    } catch (...) {
        fim();
        try {
            if (a.reabre) a.reabre();
        } catch (...) {
        }
        throw;
    }
    fim();
    if (a.reabre) a.reabre();
}

// A title made or changed by its contract is never followed by another one
// from the same screen.
template <class R> void SemNovo(R& registro) {
    registro.B_Novo->SetVisible(false);
    registro.B_Novo->SetEnabled(false);
    TMenuItem* novo = registro.Item(registro.Novo1);
    novo->SetVisible(false);
    novo->SetEnabled(false);
    // The shortcut is cleared too, so no key stays bound to the hidden item.
    novo->SetShortCut("");
}

} // namespace

void IncluiTituloPagar(const Abridor& a, double valorContrato,
                       const std::function<void(payables::TF_Titulo_Pagar&, TQuery&)>& preenche) {
    NaLista(a, F_Titulo_Pagar, [&](payables::TF_Titulo_Pagar& l) {
        l.OnShow(&l);
        l.v_CadastroContrato = true;
        l.v_ValorContrato = valorContrato;
        TQuery& q = l.Q_TituloPagar;
        q.Close();
        q.ParamByName("CHAVE").SetValue(Variant(1));
        q.ParamByName("EMPRESA").SetValue(Variant(0));
        q.ParamByName("USUARIO").SetValue(Variant(shell::UsuarioBanco()));
        q.Open();
        q.Insert();
        if (preenche) preenche(l, q);
        // The record screen is set up only after preenche, so it opens on the row as the contract
        // filled it.
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
        F_Titulo_Pagar_Detalhe->ShowModal();
    });
}

void AlteraTituloPagar(const Abridor& a, const Variant& chave, const AlteracaoPagar& como) {
    NaLista(a, F_Titulo_Pagar, [&](payables::TF_Titulo_Pagar& l) {
        TQuery& q = l.Q_TituloPagar;
        if (como.passoMostrar) {
            l.OnShow(&l);
        } else {
            // Without the show handler, the list's initial filter text is taken from the query's
            // current SQL and the company query is opened here instead.
            l.SQL_INICIAL_Filtro = q.SQL.Text();
            l.Q_Empresa.Open();
        }
        l.v_CadastroContrato = true;
        l.v_ValorContrato = como.valorContrato;
        q.Close();
        q.ParamByName("CHAVE").SetValue(chave);
        q.ParamByName("EMPRESA").SetValue(Variant(0));
        q.ParamByName("USUARIO").SetValue(Variant(shell::UsuarioBanco()));
        // All three status parameters are set to "S", so the key's row is returned whatever its
        // status.
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(p).SetValue(Variant("S"));
        q.Open();
        F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado = como.notaEntradaFechada;
        SemNovo(*F_Titulo_Pagar_Detalhe);
        l.vCapitalGiro = como.capitalGiro;
        l.B_Altera->Click();
        // Runs while NaLista still holds the list, before it is freed.
        if (como.depois) como.depois(l);
    });
}

void IncluiTituloReceber(const Abridor& a,
                         const std::function<void(receivables::TF_Titulo_Receber_Novo&, TQuery&)>& preenche) {
    NaLista(a, F_Titulo_Receber_Novo, [&](receivables::TF_Titulo_Receber_Novo& l) {
        l.OnShow(&l);
        TQuery& q = l.Q_Titulo_Receber;
        // No Close or Open here: the insert relies on the show handler having left the query open.
        q.Insert();
        if (preenche) preenche(l, q);
        auto& registro = *F_Titulo_Receber_Novo_Detalhe;
        // The record screen is pointed at the list's query, the one holding the inserted row.
        registro.MainTable = &q;
        SemNovo(registro);
        registro.ShowModal();
    });
}

void AlteraTituloReceber(const Abridor& a, const Variant& chave) {
    NaLista(a, F_Titulo_Receber_Novo, [&](receivables::TF_Titulo_Receber_Novo& l) {
        TQuery& q = l.Q_Titulo_Receber;
        q.Close();
        q.ParamByName("EMPRESA").SetValue(Variant(0));
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(p).SetValue(Variant("S"));
        q.ParamByName("CHAVE").SetValue(chave);
        q.Open();
        SemNovo(*F_Titulo_Receber_Novo_Detalhe);
        l.B_Altera->Click();
    });
}

} // namespace zanto::contracts
