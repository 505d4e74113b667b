// The settlement of kind "V": the work rows' titles, all of one client,
// replaced by new titles of the same gross total. The new titles are stored
// one by one as they are saved; OK records the conversion (its header, one
// item per origin and one per destination title) once both totals read the
// same at two decimals; Cancela deletes the new titles again. The origins'
// receipts follow in the database from the origin items.
//
// The destination titles are entered on the conversion's detail screen
// (Adiciona, Modifica, Exclui; Ins, Enter and Ctrl+Del on their grid); an
// origin leaves the work rows by Exclui or Ctrl+Del on the origins' grid.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "shell/C_Filter.h"

#include "ui_U_Recebimento_Titulo_Conversao.h"

namespace zanto::settlement {

class TF_Recebimento_Titulo_Conversao : public shell::TFilter, public Ui::TF_Recebimento_Titulo_Conversao {
    Q_DECLARE_TR_FUNCTIONS(TF_Recebimento_Titulo_Conversao)

public:
    explicit TF_Recebimento_Titulo_Conversao(TComponent* owner);

    // The origins' gross total.
    TQuery Q_Total{"Data_Base", "Q_Total"};
    // The titles made in this dialog (it opens empty), cached.
    TQuery Q_Titulo_Destino{"Data_Base", "Q_Titulo_Destino"};
    TUpdateSQL Upd_Titulo_Destino{"Upd_Titulo_Destino"};
    TDataSource DS_Titulo_Destino{&Q_Titulo_Destino, "DS_Titulo_Destino"};

    ~TF_Recebimento_Titulo_Conversao() override;
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void Adiciona();
    void Modifica();
    void Exclui();
    void B_OKClick(TObject* Sender) override;
    void B_CancelaClick(TObject* Sender) override;

    void ExcluiOrigem();
    void Imprime();
    void TotalDestino();

private:
    void AbreTotal();
    void DestinoDepoisDeInserir(TDataSet& ds);
    void DestinoAntesDeGravar(TDataSet& ds);
    // Cancela's work: the origins off the list, the titles saved here deleted.
    void Desfaz();
    // What is still to be covered by destination titles, before each insert.
    double valor_novo_titulo = 0;
};

extern FormVar<TF_Recebimento_Titulo_Conversao> F_Recebimento_Titulo_Conversao;

} // namespace zanto::settlement
