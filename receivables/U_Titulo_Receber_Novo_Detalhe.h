// The record screen of one receivable title ("Documento"): it edits the
// list's current row in place (TF_Titulo_Receber_Novo's Q_Titulo_Receber),
// decides which fields the title lets the user change and sends a manual
// title for approval. The tabs of the title's history, boleto, instructions,
// instalments and notes are not here yet.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Titulo_Receber_Novo_Detalhe.h"

namespace zanto::receivables {

struct SituacaoTitulo;

class TF_Titulo_Receber_Novo_Detalhe : public shell::TF_DetailGrid2,
                                       public Ui::TF_Titulo_Receber_Novo_Detalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Receber_Novo_Detalhe)

public:
    explicit TF_Titulo_Receber_Novo_Detalhe(TComponent* owner);

    // Bound by the list to its query.
    TDataSource DS_Titulo_Receber{nullptr, "DS_Titulo_Receber"};

    int plano_contas_unificado = 0;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void B_GravaClick(TObject* Sender) override;
    void B_SairClick(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void B_EnviarAprovacaoClick(TObject* Sender);
    void DBEdit2Exit(TObject* Sender);               // client
    void DBEdit8Exit(TObject* Sender);               // collection species
    void DBEdit4Exit(TObject* Sender);               // value
    void VelkorDBDateTimeEdit2Exit(TObject* Sender); // first due date

    // Checks and completes the row's bank account; refuses with EAbort.
    void ValidaContaCorrente();
    // The local company's description, as its exit step fills it.
    void PreencheLocal();
    // What the list's after-post step asks of the screen.
    void DepoisDeGravar(TDataSet& ds);
    void ConfiguraEnvioAprovacao();

private:
    SituacaoTitulo Situacao() const;
    // The goods-return wizard drives this screen.
    bool Devolucao() const;
    void AplicaCampos(const SituacaoTitulo& situacao);

    int nUtilizaEmpresaLocal = 0;
    int old_banco = 0;
    double old_conta = 0;
    double mora = 0, multa = 0;
    int gerou_parcela = 0;
};

extern FormVar<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

} // namespace zanto::receivables
