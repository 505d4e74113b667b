// The payable title list. Never shown: its openers (a contract adding or
// changing a payable, a working-capital instalment, the goods-return wizard)
// create it into F_Titulo_Pagar, bind Q_TituloPagar's parameters, insert a
// row or click B_Altera, and the clerk works in its record screen
// TF_Titulo_Pagar_Detalhe (U_Titulo_Pagar_Detalhe.h), which edits the list's
// current row with the list's cached updates.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "shell/C_EntryGrid2.h"

#include "ui_U_Titulo_Pagar.h"

#include <string>

namespace zanto::payables {

class TF_Titulo_Pagar : public shell::TF_EntryGrid2, public Ui::TF_Titulo_Pagar {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar)

public:
    explicit TF_Titulo_Pagar(TComponent* owner);

    TQuery Q_TituloPagar{"Data_Base", "Q_TituloPagar"};
    TUpdateSQL UpdateSQL1{"UpdateSQL1"};
    TDataSource DS_TituloPagar{&Q_TituloPagar, "DS_TituloPagar"};
    TQuery Q_Empresa{"Data_Base", "Q_Empresa"};
    TDataSource DSEmpresa{&Q_Empresa, "DSEmpresa"};
    TQuery Q_BloqueiaAlteracaoTitulo{"Data_Base", "Q_BloqueiaAlteracaoTitulo"};
    TQuery Q_Ocorrencias{"Data_Base", "Q_Ocorrencias"};
    TQuery Q_ValidaEmpresa{"Data_Base", "Q_ValidaEmpresa"};

    // The query's text as defined: every search starts from it.
    std::string sql_titulo_pagar;
    bool vCapitalGiro = false;
    bool v_CadastroContrato = false;
    double v_ValorContrato = 0;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0, v_ClienteDevolucao = 0, v_ValorDevolucao = 0;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void B_AlteraClick(TObject* Sender) override;
    void B_PesquisaClick(TObject* Sender);
    void Q_TituloPagarBeforeOpen(TDataSet& DataSet);
    void Q_TituloPagarAfterOpen(TDataSet& DataSet);
    void Q_TituloPagarAfterInsert(TDataSet& DataSet);
    void Q_TituloPagarAfterEdit(TDataSet& DataSet);
    void Q_TituloPagarBeforePost(TDataSet& DataSet);
    void Q_TituloPagarAfterPost(TDataSet& DataSet);

    bool SomenteTitulosProprios();
    // A new other-expenses title within the configured emission window.
    bool habilitarDataEmissao(const TDataSet& DataSet);
    int DiasEmissaoTituloAvulso();
    bool ValidaDataEmissao(TDataSet& DataSet);
    void AjustaTipoDesconto();

    // The list's statement with only the key block on, bound for `chave`: the
    // row the list shows for that title (the record screen's row refresh).
    void PreparaTituloPorChave(TQuery& q, const Variant& chave);

private:
    void RegraOrigem();
};

extern FormVar<TF_Titulo_Pagar> F_Titulo_Pagar;

} // namespace zanto::payables
