// A barcode type of a bank (a row of the bank record's type query) with its
// fields, grouped by the code they are cut from; the fields are edited by
// TF_Config_Boleto and each saved field is written at once.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_TipoCodBar.h"

#include <string>

namespace zanto::bankslip_issue {

// Whether `nome` is a column of ZANTO_FIN.TITULO_PAGAR_MODALIDADE, the
// payment instruction a field is split into.
bool ColunaDaModalidade(const TForm& tela, const std::string& nome);

class TF_TipoCodBar : public shell::TF_DetailGrid2, public Ui::TF_TipoCodBar {
    Q_DECLARE_TR_FUNCTIONS(TF_TipoCodBar)

public:
    explicit TF_TipoCodBar(TComponent* owner);

    // Bound by the bank record to its barcode-type query.
    TDataSource DS_TipoCodBar{nullptr, "DS_TipoCodBar"};
    TQuery Q_Config_Boleto{"Data_Base", "Q_Config_Boleto"};
    TUpdateSQL Upd_Config_Boleto{"Upd_Config_Boleto"};
    TDataSource DS_Config_Boleto{&Q_Config_Boleto, "DS_Config_Boleto"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void ChamaCadastroConfigBoleto(TObject* Sender);
    void Q_Config_BoletoAfterInsert(TDataSet& DataSet);
    void Q_Config_BoletoBeforePost(TDataSet& DataSet);

private:
    void AbreCampos();
};

extern FormVar<TF_TipoCodBar> F_TipoCodBar;

} // namespace zanto::bankslip_issue
