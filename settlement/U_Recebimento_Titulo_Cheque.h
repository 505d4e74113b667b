// The settlement of kind "C": the work rows paid with post-dated cheques.
// Several titles may be paid with one cheque, or one title with several,
// never several with several. OK writes, all or nothing, one cheque receipt
// per title and its links to every cheque of the settlement, once the
// titles' net total and the cheques' total read the same at two decimals;
// Cancela removes the cheques entered for it again.
//
// The cheques are entered on the cheque entry screen. The cheque dataset
// shows every cheque of the day with a later key, another clerk's too: OK
// and Cancela touch only the cheques entered in this dialog.
#pragma once

#include "platform/db/query.h"
#include "shell/C_Filter.h"

#include "ui_U_Recebimento_Titulo_Cheque.h"

#include <set>
#include <string>

namespace zanto::settlement {

class TF_Recebimento_Titulo_Cheque : public shell::TFilter, public Ui::TF_Recebimento_Titulo_Cheque {
    Q_DECLARE_TR_FUNCTIONS(TF_Recebimento_Titulo_Cheque)

public:
    explicit TF_Recebimento_Titulo_Cheque(TComponent* owner);
    ~TF_Recebimento_Titulo_Cheque() override;

    // "N" while a cheque is added, "A" while one is changed (the cheque entry reads it).
    std::string operacao;
    // "N": a new settlement; anything else only shows it and writes nothing.
    std::string operacao_cheque;

    // The titles' net total.
    TQuery Q_Total{"Data_Base", "Q_Total"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_OKClick(TObject* Sender) override;
    void B_CancelaClick(TObject* Sender) override;

    // The exit step of the account edit; `avisa` when the clerk left it.
    void PassoConta(bool avisa);
    void ModificaTitulo();
    void ExcluiTitulo();
    void Adiciona();
    void ModificaCheque();
    void ExcluiCheque();
    // The keys of the cheques entered in this dialog.
    std::set<double> chaves_cheques;
    // Adiciona is closed once two or more titles have a cheque.
    void RegraAdiciona();
    void TotalCheques();
    // Cancela's work: the work rows off the list, this dialog's cheques deleted.
    void Desfaz();

private:
    void AbreTotal();
};

extern FormVar<TF_Recebimento_Titulo_Cheque> F_Recebimento_Titulo_Cheque;

} // namespace zanto::settlement
