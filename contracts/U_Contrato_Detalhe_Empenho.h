// TF_Contrato_Detalhe_Empenho: the commitment (and cost object) of all the
// titles of one contract changed at once. Payables: one row per cost row,
// with the title's interest; receivables: one row per title. A value entered
// on a row is copied to every row below it; only "&Ok" writes, with
// statements of its own in one transaction. With the unified chart a
// commitment is an accounting account, whose cost objects steer the new
// cost object. The fill-down state lives on the contract record screen.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/cx_grid.h"
#include "shell/C_Form5.h"

#include "ui_U_Contrato_Detalhe_Empenho.h"

#include <string>
#include <vector>

namespace zanto::contracts {

class TF_Contrato_Detalhe;

class TF_Contrato_Detalhe_Empenho : public shell::TF_Single_Form5, public Ui::TF_Contrato_Detalhe_Empenho {
    Q_DECLARE_TR_FUNCTIONS(TF_Contrato_Detalhe_Empenho)

public:
    explicit TF_Contrato_Detalhe_Empenho(TComponent* owner);

    TQuery Q_Pagar{"Data_Base", "Q_Pagar"};
    TDataSource DS_Pagar{&Q_Pagar, "DS_Pagar"};
    TQuery Q_Receber{"Data_Base", "Q_Receber"};
    TDataSource DS_Receber{&Q_Receber, "DS_Receber"};
    TQuery Q_ContaContabil{"Data_Base", "Q_ContaContabil"};

    // The record screen whose contract this is (set before the show).
    TComponentRef<TF_Contrato_Detalhe> Registro;

    TcxGridDBColumn* DTVPagarVALOR_JUROS = nullptr;
    TcxGridDBColumn* DBTableViewPagarCODIGO_EMPENHO_NOVO = nullptr;
    TcxGridDBColumn* DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVO = nullptr;
    TcxGridDBColumn* DBTableViewReceberCODIGO_EMPENHO_NOVO = nullptr;

    void FormShow(TObject* Sender) override;
    void B_OkClick(TObject* Sender);
    void Q_PagarAfterOpen(TDataSet& DataSet);
    void Q_ReceberAfterOpen(TDataSet& DataSet);
    void Q_PagarAfterPost(TDataSet& DataSet);
    void Q_ReceberAfterPost(TDataSet& DataSet);
    void Q_PagarBeforePost(TDataSet& DataSet);
    void Q_ReceberBeforePost(TDataSet& DataSet);
    void DTVPagarEditKeyDown(TcxGridDBColumn* Item, Word& Key, TShiftState Shift);
    void DTVReceberEditKeyDown(TcxGridDBColumn* Item, Word& Key, TShiftState Shift);
    void DBTableViewPagarCODIGO_EMPENHO_NOVOPropertiesButtonClick(TcxGridDBColumn* Sender);
    void DBTableViewPagarCODIGO_EMPENHO_NOVOPropertiesValidate(TcxGridDBColumn* Sender, Variant& DisplayValue,
                                                               std::string& ErrorText, bool& Error);
    void DBTableViewReceberCODIGO_EMPENHO_NOVOPropertiesButtonClick(TcxGridDBColumn* Sender);
    void DBTableViewReceberCODIGO_EMPENHO_NOVOPropertiesValidate(TcxGridDBColumn* Sender,
                                                                 Variant& DisplayValue,
                                                                 std::string& ErrorText, bool& Error);
    void DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVOPropertiesButtonClick(TcxGridDBColumn* Sender);
    void DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVOPropertiesValidate(TcxGridDBColumn* Sender,
                                                                    Variant& DisplayValue,
                                                                    std::string& ErrorText, bool& Error);
    void DTVPagarVALOR_JUROSPropertiesValidate(TcxGridDBColumn* Sender, Variant& DisplayValue,
                                               std::string& ErrorText, bool& Error);

private:
    TF_Contrato_Detalhe& Contrato() const;
    bool Unificado() const;
    Variant IdContrato() const;
    Variant Empresa() const;
    // "&Ok" of each panel; false when a statement failed (nothing written).
    bool AplicaAlteracoesPagar();
    bool AplicaAlteracoesReceber();
    void ReplicaValorAbaixo(TQuery& query);
    void ConfiguraObjetoCustoConta(const Variant& empenho);
    // Q_ContaContabil for a commitment of the contract's company.
    void AbreContaContabil(const Variant& empenho);
    // Arms (or disarms) the fill-down of a column with a value.
    void Arma(const std::string& coluna, const Variant& valor);
    void Desarma();
    Variant PesquisaEmpenho(const char* tipoGrupo);
    bool EmpenhoDaEmpresa(const Variant& empenho, const char* tipoGrupo);
    void EnterPosta(TcxGridTableView& view, TQuery& query, Word key);

    // VALOR_JUROS of each payables row as read.
    std::vector<Variant> jurosLidos_;
};

extern FormVar<TF_Contrato_Detalhe_Empenho> F_Contrato_Detalhe_Empenho;

// The record screen's two buttons: the payables (or receivables) of its
// contract, modally; the screen is released on every path and the record
// screen's title lists are read again.
void ModificaEmpenhoPagar(TF_Contrato_Detalhe& registro);
void ModificaEmpenhoReceber(TF_Contrato_Detalhe& registro);

} // namespace zanto::contracts
