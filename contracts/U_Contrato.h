// TF_Contrato: the contract list ex_contrato opens. One company's contracts
// of an opening period, with what is settled and open at a base date; it
// hands its row to TF_Contrato_Detalhe for New, Alter and Delete, checks the
// row before it is posted and prints the list.
#pragma once

#include "contracts/contrato_regras.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/report.h"
#include "platform/ui/cx_grid.h"
#include "shell/C_EntryGrid2.h"

#include "ui_U_Contrato.h"

#include <string>
#include <vector>

namespace zanto::contracts {

// The values of `campo` in the rows `view` shows, after its own filter, in
// its order; the row being inserted is left out. The prints take their keys
// from here, so they list what the clerk sees.
std::vector<Variant> ValoresMostrados(TcxGridTableView& view, const std::string& campo);

class TF_Contrato : public shell::TF_EntryGrid2, public Ui::TF_Contrato {
    Q_DECLARE_TR_FUNCTIONS(TF_Contrato)

public:
    explicit TF_Contrato(TComponent* owner);

    TQuery Q_Contrato{"Data_Base", "Q_Contrato"};
    TUpdateSQL Upd_Contrato{"Upd_Contrato"};
    TDataSource DS_Contrato{&Q_Contrato, "DS_Contrato"};
    TQuery Q_Empresa{"Data_Base", "Q_Empresa"};
    TDataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};
    TQuery Q_Relatorio{"Data_Base", "Q_Relatorio"};

    // The TIPO of the type the record screen resolved last.
    std::string tipoContrato;
    // The printed order: the field of the last clicked column title.
    std::string p_ordenacao;
    // 0 after a column-title click, 1 after the filter dialog.
    int ordenacao = 0;

    report::TReport ppReport1;
    report::TRImage* ppImage1 = nullptr;
    report::TRLabel* lblEmpresa = nullptr;
    report::TRLabel* lblDataBase = nullptr;
    report::TRLabel* lblPeriodo = nullptr;
    report::TRLabel* lblSomaAberto = nullptr;
    report::TRLabel* lblSomaAtualizado = nullptr;

    // The search's parameters as the controls give them now; none when the
    // type filter holds no whole number.
    std::optional<ParametrosBusca> ParametrosAtuais() const;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action);
    void B_AlteraClick(TObject* Sender) override;
    void B_ExcluiClick(TObject* Sender) override;
    void B_FiltroClick(TObject* Sender) override;
    void B_PrintClick(TObject* Sender) override;
    void b_LocalizaClick(TObject* Sender);
    void DBLookupComboBox1Click(TObject* Sender);
    void chkPendentesClick(TObject* Sender);
    void DTVReceberColumnHeaderClick(TcxGridDBColumn* Column);
    void bt_Tipo_ContratoClick(TObject* Sender);
    void EdtTipoContratoExit(TObject* Sender);
    void Q_ContratoAfterOpen(TDataSet& DataSet);
    void Q_ContratoAfterInsert(TDataSet& DataSet);
    void Q_ContratoBeforePost(TDataSet& DataSet);
    void ppReport1BeforePrint(report::TReport& Sender, bool& PrintReport);

private:
    void MontaRelatorio();
    void AplicaParametros(TQuery& query, const ParametrosBusca& p) const;
    FatosAntesGravar FatosDaLinha(const Linha& linha);
    bool logotipoCarregado_ = false;
    bool buscando_ = false;
};

extern FormVar<TF_Contrato> F_Contrato;

// The shell's ex_contrato makes its list through this (the plug-in's load
// step calls it).
void InstalaContrato();

} // namespace zanto::contracts
