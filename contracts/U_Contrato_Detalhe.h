// TF_Contrato_Detalhe: the record screen of one contract. The contract list
// creates it once and binds DS_Contrato to its query, so it edits the list's
// row in place. The type lays the tabs out; the parties are checked for
// blocks; a working-capital loan takes its bank account and its financial
// product; the tab "Anexos" keeps files with the contract.
#pragma once

#include "contracts/AbreTitulos.h"
#include "contracts/capital_giro_regras.h"
#include "contracts/contrato_regras.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid2.h"
#include "shell/U_Relatorio_Default.h"

#include "ui_U_Contrato_Detalhe.h"

#include <functional>
#include <string>

namespace zanto::contracts {

class TF_AnexosContrato;
class TF_Contrato;

class TF_Contrato_Detalhe : public shell::TF_DetailGrid2, public Ui::TF_Contrato_Detalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_Contrato_Detalhe)

public:
    explicit TF_Contrato_Detalhe(TComponent* owner);

    // Bound by the list to Q_Contrato.
    TDataSource DS_Contrato{nullptr, "DS_Contrato"};
    // The list that made this screen (its controls steer the title lists
    // and its tipoContrato takes the type resolved here).
    TComponentRef<TF_Contrato> Lista;

    TQuery Q_Pagar{"Data_Base", "Q_Pagar"};
    TUpdateSQL Upd_Pagar{"Upd_Pagar"};
    TDataSource DS_Pagar{&Q_Pagar, "DS_Pagar"};
    TQuery Q_Receber{"Data_Base", "Q_Receber"};
    TUpdateSQL Upd_Receber{"Upd_Receber"};
    TDataSource DS_Receber{&Q_Receber, "DS_Receber"};
    TQuery Q_Anexos{"Data_Base", "Q_Anexos"};
    TUpdateSQL UPD_Anexos{"UPD_Anexos"};
    TDataSource DS_Anexos{&Q_Anexos, "DS_Anexos"};
    TQuery Q_ProdutoFinanceiro{"Data_Base", "Q_ProdutoFinanceiro"};
    TQuery Q_Conta{"Data_Base", "Q_Conta"};

    int vMoedaNacional = 0;
    int plano_contas_unificado = 0;
    double vTipoOld = 0;
    double vCapitalCodigoBancoOld = 0;
    double vCapitalContaCorrenteOld = 0;
    double vDataOld = 0;
    bool PesquisarConta = false;

    // The commitment change's working state: a fill-down pending, its column
    // and value, a typed value being validated (guards against re-entry).
    bool Replica = false;
    std::string ColunaReplica;
    Variant ValorReplica;
    bool Validando = false;

    // The term spin box; Null when empty.
    Variant PrazoInformado() const;
    // Reopens the payable and receivable lists for the row's contract.
    void AbreTitulos();
    void AbreAnexos();
    void NoDialogoDeAnexo(const std::function<void(TF_AnexosContrato&)>& passo);

    void atualizaProdutoFinanceiro();
    void LimpaCamposProdutoFinanceiro();
    bool ValidaPrenchimentoCamposProdutoFinanceiro();
    // The loan's totals from its instalments (with the instalments' grid).
    void AtribuirTotais();

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void DBEdit1Enter(TObject* Sender);
    void DBEdit1Exit(TObject* Sender);
    void DBEdit2Exit(TObject* Sender);
    void DBEdit3Exit(TObject* Sender);
    void dbEdtMoedaExit(TObject* Sender);
    void DBEdit6Exit(TObject* Sender);
    void edtBancoEnter(TObject* Sender);
    void edtBancoExit(TObject* Sender);
    void edtContaCorrenteEnter(TObject* Sender);
    void edtContaCorrenteChange(TObject* Sender);
    void edtContaCorrenteExit(TObject* Sender);
    void b_conta_correnteClick(TObject* Sender);
    void edtPrazoExit(TObject* Sender);
    void edtDataEmissaoEnter(TObject* Sender);
    void edtDataEmissaoExit(TObject* Sender);
    void NumEditProdutoFinanceiroExit(TObject* Sender);
    void BtnBuscaProdutoFinanceiroClick(TObject* Sender);
    void B_AddAnexoClick(TObject* Sender);
    void B_ModAnexoClick(TObject* Sender);
    void B_ExcluiAnexoClick(TObject* Sender);
    // Writes the current attachment under the temporary folder and opens it.
    void CXG_AnexosDBTVNomeArquivoPropertiesStartClick(TObject* Sender);
    void Q_AnexosAfterInsert(TDataSet& DataSet);

    // ---- the working-capital loan's instalments (U_Contrato_Detalhe_CapitalGiro.cpp) ----
    TQuery Q_PagarCapital{"Data_Base", "Q_PagarCapital"};
    TUpdateSQL ups_PagarCapital{"ups_PagarCapital"};
    TDataSource DS_PagarCapital{&Q_PagarCapital, "DS_PagarCapital"};
    TQuery Q_CamposFormula{"Data_Base", "Q_CamposFormula"};
    // One generation run's workbook counter and index warning.
    PassagemJuros vPassagemJuros;
    // Runs before instalment k (1-based) is written; a test makes it fail.
    std::function<void(int)> AntesDeGravarParcela;

    void HabilitaCapitalGiro(bool permite);
    bool ValidaCamposCapitalGiro();
    bool ValidaTipoContratoTitulo();
    void GeraParcelasCapitalGiro();
    bool VerificaParcelasBaixadas();
    // The loan's stored instalments, whatever its list shows.
    int ParcelasGravadas();
    void btnGeraParcelaClick(TObject* Sender);
    void btnExcluirParcelasClick(TObject* Sender);
    void btnModificaParcelasClick(TObject* Sender);
    void Q_PagarCapitalAfterOpen(TDataSet& DataSet);

    // The contract row being edited.
    TQuery& Contrato() const;

    // ---- the title tabs: payables with their cost rows, receivables ----
    TQuery Q_CentroCusto{"Data_Base", "Q_CentroCusto"};
    TDataSource DS_CentroCusto{&Q_CentroCusto, "DS_CentroCusto"};
    TQuery Q_PagarRel{"Data_Base", "Q_PagarRel"};
    TQuery Q_CentroCustoRel{"Data_Base", "Q_CentroCustoRel"};
    TQuery Q_ReceberRel{"Data_Base", "Q_ReceberRel"};
    // The two prints, on the system's A4 frame.
    shell::TF_Relatorio_Default ReportPagar;
    shell::TF_Relatorio_Default ReportReceber;
    void b_add_pagarClick(TObject* Sender);
    void b_modifica_pagarClick(TObject* Sender);
    void b_exclui_pagarClick(TObject* Sender);
    void b_ModEmpPagarClick(TObject* Sender);
    void b_Imprimir_PagarClick(TObject* Sender);
    void b_add_receberClick(TObject* Sender);
    void b_modifica_receberClick(TObject* Sender);
    void b_exclui_receberClick(TObject* Sender);
    void b_ModEmpRecebClick(TObject* Sender);
    void DTVReceberDblClick(TObject* Sender);
    void b_Imprimir_ReceberClick(TObject* Sender);
    void Q_PagarRelAfterOpen(TDataSet& DataSet);
    void Q_ReceberAfterOpen(TDataSet& DataSet);
    void Q_CentroCustoAfterOpen(TDataSet& DataSet);
    void ReportPagarBeforePrint(report::TReport& Sender, bool& PrintReport);
    void ReportReceberBeforePrint(report::TReport& Sender, bool& PrintReport);
    void ppDetailBand3BeforePrint(report::TRBand& Sender, bool& PrintBand);

private:
    bool Editando() const;
    bool Inserindo() const;
    void AplicaLayout(const LayoutTipo& layout);
    void AtualizaPainelFechamentoCambio();
    bool VerificaBloqueioFornecedor();
    bool VerificaBloqueioCliente();
    bool ProdutoSomenteLeitura() const;
    void BuscaProduto(const Variant& produto);
    void LimpaConta();
    void TomaConta(double sequencial);
    // Seams of the loan's instalments: they do nothing until the instalment
    // grid is built.
    void AbreParcelasCapital();
    void HabilitaCapitalGiro();
    void CalculaCapitalGiro();
    void CriaCapitalGiro();
    void CalculaJurosParcelas();

    // ---- the title tabs ----
    void MontaAbasTitulos();
    void LegendasPlanoContas();
    Variant DataBase() const;
    Abridor AbridorDosTitulos(TComponent* dono);
    std::string TipoDoContrato() const;
    // A contract being inserted is stored first, so its titles have its key.
    void GravaContratoNovo();
    void MontaRelatorios();
    // Key 0 of the scratch list gets the keys the grid shows, in its order.
    void ChavesParaImpressao(TcxGridTableView& vista, const char* chave);
    void Imprime(shell::TF_Relatorio_Default& relatorio);
    report::TRLabel* lblContratoPagar = nullptr;
    report::TRLabel* lblDataBasePagar = nullptr;
    report::TRLabel* lblContratoReceber = nullptr;
    report::TRLabel* lblDataBaseReceber = nullptr;
};

extern FormVar<TF_Contrato_Detalhe> F_Contrato_Detalhe;

} // namespace zanto::contracts
