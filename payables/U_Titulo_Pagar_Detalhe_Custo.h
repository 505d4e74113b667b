// The cost split screen of a payable title: one row of the payable record
// screen's Q_Custo_Titulo_Pagar, its commitment (the accounting account in
// the unified chart), cost object, observation and accounting history. The
// record screen binds DS_Custo and DS_Total to its cost rows and their
// totals, and owns the checks that run when the row is posted.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Titulo_Pagar_Detalhe_Custo.h"

namespace zanto::payables {

class TF_Titulo_Pagar_Detalhe_Custo : public shell::TF_DetailGrid2, public Ui::TF_Titulo_Pagar_Detalhe_Custo {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar_Detalhe_Custo)

public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(TComponent* owner);

    // Bound by the record screen to its cost rows and their totals.
    TDataSource DS_Custo{nullptr, "DS_Custo"};
    TDataSource DS_Total{nullptr, "DS_Total"};
    TQuery Q_ContaContabil{"Data_Base", "Q_ContaContabil"};

    // 1 with the unified chart of accounts; read at every show.
    int plano_contas_unificado = 0;

    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(TObject* Sender) override;

    // Reopens the commitment's account and adapts the cost-object editor.
    void verifica_conta_contabil(const Variant& empenho);
    void DBEdit3Exit(TObject* Sender);
    void DBEdit2Exit(TObject* Sender);
    void DBEdit4Exit(TObject* Sender);

private:
    TQuery& Custo() const;
    TQuery& Titulo() const;
    bool Devolucao() const;
    void DeclaraPesquisas();
    // The account the commitment and cost object resolve to, for the label.
    void MostraConta(const std::string& sql);
    // The cost object's edit and button, by the account.
    void TravaObjeto(bool trava);
};

extern FormVar<TF_Titulo_Pagar_Detalhe_Custo> F_Titulo_Pagar_Detalhe_Custo;

} // namespace zanto::payables
