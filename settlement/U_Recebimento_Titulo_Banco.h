// The settlement of kind "B": the work rows received together as one deposit
// in a bank account. OK writes one movement of origin "R" for their total
// and one receipt per title, all or nothing; a transaction it did not start
// (the goods-return wizard's) stays open.
#pragma once

#include "shell/C_Filter.h"

#include "ui_U_Recebimento_Titulo_Banco.h"

#include <string>

namespace zanto::settlement {

class TF_Recebimento_Titulo_Banco : public shell::TFilter, public Ui::TF_Recebimento_Titulo_Banco {
    Q_DECLARE_TR_FUNCTIONS(TF_Recebimento_Titulo_Banco)

public:
    explicit TF_Recebimento_Titulo_Banco(TComponent* owner);
    ~TF_Recebimento_Titulo_Banco() override;

    // "N": a new movement, the only value any screen sets.
    std::string operacao;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_OKClick(TObject* Sender) override;
    void B_CancelaClick(TObject* Sender) override;

    // The exit steps; `avisa` when the clerk left the edit (a message).
    void PassoHistorico(bool avisa);
    void PassoConta(bool avisa);
    void PassoDocumento();
    void Modifica();
    void Exclui();
    void Recalcula();

private:
    double seq_conta = 0;
    double seq_movimento_bancario = 0;
};

extern FormVar<TF_Recebimento_Titulo_Banco> F_Recebimento_Titulo_Banco;

} // namespace zanto::settlement
