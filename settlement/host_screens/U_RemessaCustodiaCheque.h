// The host's remittance screen of cheque custody, as host and plug-in share
// it: the plug-in's custody writer reads these members in place, through the
// address of the host's variable that holds the screen.
//
// Only what the writer reads is declared here; the host fills it
// (host_custodia.h). Header-only, so both sides compile the same layout and
// neither links the other's code.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/ui/form.h"

#include <memory>
#include <string>

namespace zanto::settlement {

class TF_RemessaCustodiaCheque : public TForm {
public:
    explicit TF_RemessaCustodiaCheque(TComponent* owner = nullptr) : TForm(owner) {
        SetCaption("Enviar Arquivo Cheques em Custódia");
    }

    // The custody batches, positioned on the one being sent (DATA_ENVIO).
    TQuery Q_MainTable{"Data_Base", "Q_MainTable"};
    TDataSource DS_MainTable{&Q_MainTable, "DS_MainTable"};
    // The cheques of that batch (parameter ID_CUSTODIA_CHEQUE), one row per
    // custody item, with the account columns and the file's counts and sums.
    TQuery Q_RemessaChequesCustodia{"Data_Base", "Q_RemessaChequesCustodia"};
    TDataSource DS_RemessaChequesCustodia{&Q_RemessaChequesCustodia, "DS_RemessaChequesCustodia"};
    // Full path of the file to write, set by the host before the call.
    std::string ArquivoRemessa;
    // The send's frame, from AbreRemessaCustodia to its end; undone if the
    // screen goes first.
    std::unique_ptr<TransacaoOuSavepoint> Transacao;
};

} // namespace zanto::settlement
