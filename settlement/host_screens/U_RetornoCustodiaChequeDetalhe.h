// The host's record screen of one custody return file, as host and plug-in
// share it: the plug-in's return reader reads the return row through
// MainTable and appends the items to Q_RetornoCustodia's cache.
//
// Only what the reader uses is declared here; the host fills it
// (host_custodia.h). As on the host's record screens, MainTable is a pointer
// to the query being edited: here the screen's own Q_Retorno. Header-only,
// so host and plug-in compile the same layout.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/db/update_sql.h"
#include "platform/ui/form.h"

namespace zanto::settlement {

class TF_RetornoCustodiaChequeDetalhe : public TForm {
public:
    explicit TF_RetornoCustodiaChequeDetalhe(TComponent* owner = nullptr) : TForm(owner) {
        SetCaption("Processar Arquivo Retorno Inclusão Cheques em Custódia");
    }

    // The return row (ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO) joined with its
    // account: NOME_ARQUIVO, CODIGO_AGENCIA, NUMERO_CONTA,
    // ID_CUSTODIA_CHEQUE_RETORNO. Cached updates through Upd_Retorno.
    TQuery Q_Retorno{"Data_Base", "Q_Retorno"};
    TUpdateSQL Upd_Retorno{"Upd_Retorno"};
    TDataSource DS_Retorno{&Q_Retorno, "DS_Retorno"};
    TQuery* MainTable = &Q_Retorno;

    // The return's items (ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM), cached
    // updates through UpdRetornoCustodia, whose insert statement writes
    // ID_CUSTODIA_RETORNO_ITEM, ID_CUSTODIA_CHEQUE_RETORNO and
    // ID_CUSTODIA_CHEQUE_ITEM.
    TQuery Q_RetornoCustodia{"Data_Base", "Q_RetornoCustodia"};
    TUpdateSQL UpdRetornoCustodia{"UpdRetornoCustodia"};
    TDataSource DS_RetornoCustodia{&Q_RetornoCustodia, "DS_RetornoCustodia"};
    // The import's frame, from AbreRetornoCustodia to its end; undone if the
    // screen goes first.
    std::unique_ptr<TransacaoOuSavepoint> Transacao;
};

} // namespace zanto::settlement
