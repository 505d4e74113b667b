// TF_PesquisaGlobal5Report: the multi-select lookup, TF_PesquisaGlobal5
// driven by a parameter record. The caller fills parametrosPesquisa and
// calls Open; with utilizaMultiplasSelecao the clerk may choose several rows
// (Ctrl/Shift+click), and a search finding one row no longer confirms it at
// once. A row whose nomeCampoAtivo column is 0 cannot be chosen.
// The parameters are reset at creation and when Open ends.
#pragma once

#include "platform/core/variant.h"
#include "shell/U_PesquisaGlobal5.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace zanto::shell {

struct TParametrosPesquisa {
    std::string Sql;                      // the caller's SELECT
    Variant ResultField = Variant(1);     // 1-based over the caller's columns
    Variant DefaultField = Variant(2);    // 1-based entry of the column list
    Variant DefaultOperator = Variant(3); // 1-based entry of the operators (3: "Contendo")
    std::string nomeCampoAtivo;           // column flagging a row active (1) or not (0); empty: none
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_DECLARE_TR_FUNCTIONS(TF_PesquisaGlobal5Report)

public:
    explicit TF_PesquisaGlobal5Report(TComponent* owner);

    TParametrosPesquisa parametrosPesquisa;
    // The result column of every row chosen by the last Open, in row order
    // (one value without multi-selection); empty after a cancel.
    std::vector<Variant> Selecionados;

    void InicializaParametros();
    void FormCreate(TObject* Sender) override;

    // Shows the lookup over parametrosPesquisa. OK: Result := the result
    // column of the (first) chosen row, Selecionados all of them; otherwise
    // Null and none. A SELECT that does not open raises before anything is
    // shown.
    void Open(Variant& Result);

protected:
    void Confirma() override;
    bool ConfirmaLinhaUnica() const override { return !multipla_; }

private:
    // The chosen dataset rows (0-based, in order): the selected ones with
    // multi-selection, else the current one.
    std::vector<int> LinhasEscolhidas() const;
    bool LinhaAtiva(int linha) const;
    void ModoSelecao(bool multipla);

    bool multipla_ = false;
    std::string campoAtivo_;
    std::vector<int> escolhidas_;
};

extern FormVar<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

} // namespace zanto::shell
