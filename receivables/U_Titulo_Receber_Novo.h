// The receivable titles' list, never shown: it holds the main query of the
// titles (in practice one title by its key), its update object and the save
// rules of a title row, and owns the record screen that edits its current
// row in place (TF_Titulo_Receber_Novo_Detalhe). Openers create it into
// F_Titulo_Receber_Novo, set the query's parameters and click B_Altera or
// B_Novo.
#pragma once

#include "platform/core/datetime.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/grids.h"
#include "shell/C_EntryGrid2.h"

#include "ui_U_Titulo_Receber_Novo.h"

#include <optional>
#include <string>

namespace zanto::goods_returns {
class TF_DevolucaoMercadoriaAssistente;
}

namespace zanto::receivables {

class TF_Titulo_Receber_Novo : public shell::TF_EntryGrid2, public Ui::TF_Titulo_Receber_Novo {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Receber_Novo)

public:
    explicit TF_Titulo_Receber_Novo(TComponent* owner);

    TQuery Q_Titulo_Receber{"Data_Base", "Q_Titulo_Receber"};
    TUpdateSQL Upd_Titulo_Receber{"Upd_Titulo_Receber"};
    TDataSource DS_Titulo_Receber{&Q_Titulo_Receber, "DS_Titulo_Receber"};
    TQuery Q_RelatorioTituloReceber{"Data_Base", "Q_RelatorioTituloReceber"};
    TQuery Q_Empresa{"Data_Base", "Q_Empresa"};
    TDataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};

    bool consulta = false;
    bool ConsultaParametrosCobranca = false;
    int plano_contas_unificado = 0;
    double id_adiantamento_fornecedor = 0;
    // Written by the boleto dialog's print and view buttons.
    std::string ImprimeVisualiza;
    TDateTime ImpressaoBoletoDataBase{};
    std::string ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    // The new boletos of a batch, counted by the boleto dialog.
    int BoletosNovos = 0;
    // The goods-return wizard that opened the list, set before B_Novo: the
    // record screen saves in the return's way while its flag is on.
    goods_returns::TF_DevolucaoMercadoriaAssistente* assistente = nullptr;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void B_AlteraClick(TObject* Sender) override;
    void B_PesquisaClick(TObject* Sender);

    void Q_Titulo_ReceberBeforeOpen(TDataSet& DataSet);
    void Q_Titulo_ReceberAfterOpen(TDataSet& DataSet);
    void Q_Titulo_ReceberAfterInsert(TDataSet& DataSet);
    void Q_Titulo_ReceberBeforePost(TDataSet& DataSet);
    void Q_Titulo_ReceberAfterPost(TDataSet& DataSet);

    // One message for a title; no transaction of its own.
    void InsereInconsistencia(double sequencial_titulo_receber, const std::string& msg);
    // The approval report of one title: its file name and PDF bytes, none
    // when the key finds no title. The PDF is written to the temporary
    // folder and removed on every path.
    struct RelatorioAprovacao {
        std::string nome;
        std::string pdf;
    };
    std::optional<RelatorioAprovacao> MontaRelatorio(double Chave, TDateTime Data);
    // Stores the report beside the title (GeraArquivo 1), committing by itself.
    void GeraRelatorio(double Chave, TDateTime Data, int GeraArquivo);
    bool habilitarDataEmissao(const TDataSet& dataSet) const;
    int DiasEmissaoTituloAvulso() const;
    // `q` ready to read one title by key as the list shows it (not opened).
    void PreparaTituloPorChave(TQuery& q, const Variant& chave);

private:
    // The list statement's blocks for the search its parameters ask.
    void PreparaBlocos(TQuery& q);
    std::string sql_anterior;
};

extern FormVar<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

} // namespace zanto::receivables
