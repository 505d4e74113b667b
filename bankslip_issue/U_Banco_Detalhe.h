// The bank record: the list's row (TF_Banco) edited in place, with its
// electronic-payment settings, the cheque print layout, and three child
// lists: barcode types (edited by TF_TipoCodBar), statement texts (edited by
// TF_Banco_Detalhe_Extrato_Bancario) and financial products (written at once).
#pragma once

#include "U_GradeTipoCodBar.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Banco_Detalhe.h"

namespace zanto::bankslip_issue {

class TF_Banco_Detalhe : public shell::TF_DetailGrid2, public Ui::TF_Banco_Detalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_Banco_Detalhe)

public:
    explicit TF_Banco_Detalhe(TComponent* owner);

    // Bound by the list to its query.
    TDataSource DS_Banco{nullptr, "DS_Banco"};
    TQuery Q_TipoCodBar{"Data_Base", "Q_TipoCodBar"};
    TUpdateSQL Upd_TipoCodBar{"Upd_TipoCodBar"};
    TDataSource DS_TipoCodBar{&Q_TipoCodBar, "DS_TipoCodBar"};
    TQuery Q_Extrato{"Data_Base", "Q_Extrato"};
    TUpdateSQL Upd_Extrato{"Upd_Extrato"};
    TDataSource DS_Extrato{&Q_Extrato, "DS_Extrato"};
    TQuery Q_Produto{"Data_Base", "Q_Produto"};
    TUpdateSQL Upd_Produto{"Upd_Produto"};
    TDataSource DS_Produto{&Q_Produto, "DS_Produto"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;

    void E_CodigoExit(TObject* Sender);
    void E_CodigoISPBKeyPress(TObject* Sender, TKeyChar& Key);
    void E_CodigoISPBChange(TObject* Sender);

    void B_AdicionaTipoClick(TObject* Sender);
    void B_ModificaTipoClick(TObject* Sender);
    void B_ExcluiTipoClick(TObject* Sender);
    void B_CopiaTipoClick(TObject* Sender);
    void Q_TipoCodBarAfterInsert(TDataSet& DataSet);
    void Q_TipoCodBarBeforePost(TDataSet& DataSet);

    void B_AdicionaExtratoClick(TObject* Sender);
    void B_ModificaExtratoClick(TObject* Sender);
    void B_ExcluiExtratoClick(TObject* Sender);
    void Q_ExtratoAfterInsert(TDataSet& DataSet);
    void Q_ExtratoBeforePost(TDataSet& DataSet);

    void B_AdicionaProdutoClick(TObject* Sender);
    void B_ExcluiProdutoClick(TObject* Sender);
    // The product's filter list is opening: its description is read again.
    void AtualizaDescricaoProduto();

    void B_ChequeClick(TObject* Sender);

private:
    bool BancoPossuiContaHomologada();
    void HabilitaCamposBanco(bool flag);
    void AbreFilhos();
    // A bank row being edited or inserted is saved first; a new one then has
    // its children read for its code.
    void GravaBancoAntes();
    void BancoEmEdicao();
    Variant CodigoBanco() const;
    void GravaProdutoJa();
};

extern FormVar<TF_Banco_Detalhe> F_Banco_Detalhe;

} // namespace zanto::bankslip_issue
