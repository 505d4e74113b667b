// The host's side of cheque custody: its queries over the custody tables and
// the save after a return import. The cheque query numbers the file's lines
// and carries its counts and sums, as the writer expects: the numbering and
// the rows come in one order (ROWNUM with an ORDER BY would number the rows
// before sorting them).
#include "settlement/host_screens/host_custodia.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/database.h"

#include <memory>

namespace zanto::settlement {

namespace {

// The batch row by its id, opened into Q_MainTable so the writer is positioned on it.
const char* const kLote =
    "SELECT C.ID_CUSTODIA_CHEQUE, C.CODIGO_EMPRESA, C.SEQUENCIAL_CONTA_CORRENTE, C.DATA_CADASTRO,\n"
    "       C.DATA_ENVIO, C.USUARIO, C.NOME_ARQUIVO\n"
    "FROM ZANTO_FIN.CUSTODIA_CHEQUE C\n"
    "WHERE C.ID_CUSTODIA_CHEQUE = :ID_CUSTODIA_CHEQUE";

// For example, with three cheques SEQUENCIAL_LINHA runs 2, 3, 4, TOTAL_LINHAS is 5 and
// QTDE_REGISTROS is 3. The FM00000000000V00 format drops the decimal point and keeps 13 digits, so
// 12.34 becomes 0000000001234. CGC and TIPO_PESSOA fall back to the cheque's own digits and type
// when no customer matches.
const char* const kCheques =
    "SELECT CC.CODIGO_EMPRESA_CUSTODIA,\n"
    "       CC.NUMERO_CONTA,\n"
    "       CC.DIGITO_CONTA DIGITO,\n"
    "       CC.CODIGO_FILIAL_CUSTODIA,\n"
    "       A.AGENCIA CODIGO_AGENCIA,\n"
    "       CP.CODIGO_BARRA,\n"
    "       TRIM(TO_CHAR(CP.VALOR, 'FM00000000000V00')) VALOR_CHEQUE,\n"
    "       CP.DATA,\n"
    "       CP.VENCIMENTO,\n"
    "       CL.CODIGO_CLIENTE CODIGO_CLIENTE_EMITENTE,\n"
    "       NVL(CL.CGC, REGEXP_REPLACE(CP.CPF, '[^0-9]', '')) CGC,\n"
    "       NVL(CL.TIPO_PESSOA, CP.TIPO_PESSOA) TIPO_PESSOA,\n"
    "       I.ID_CUSTODIA_CHEQUE,\n"
    "       I.ID_CUSTODIA_CHEQUE_ITEM,\n"
    "       ROW_NUMBER() OVER (ORDER BY I.ID_CUSTODIA_CHEQUE_ITEM) + 1 SEQUENCIAL_LINHA,\n"
    "       COUNT(1) OVER () + 2 TOTAL_LINHAS,\n"
    "       COUNT(1) OVER () QTDE_REGISTROS,\n"
    "       TRIM(TO_CHAR(SUM(CP.VALOR) OVER (), 'FM00000000000V00')) VALOR_TOTAL\n"
    "FROM ZANTO_FIN.CUSTODIA_CHEQUE_ITEM I\n"
    "JOIN ZANTO_FIN.CUSTODIA_CHEQUE C ON C.ID_CUSTODIA_CHEQUE = I.ID_CUSTODIA_CHEQUE\n"
    "JOIN ZANTO_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE\n"
    "JOIN ZANTO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE\n"
    "JOIN ZANTO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    // The issuer is a customer when some customer has the cheque's document;
    // grouped, so a document kept by two customers still gives one row.
    "LEFT JOIN (SELECT REGEXP_REPLACE(CGC, '[^0-9]', '') CGC, MIN(CODIGO_CLIENTE) CODIGO_CLIENTE,\n"
    "                  MAX(TIPO_PESSOA) TIPO_PESSOA\n"
    "           FROM ZANTO_FIN.CLIENTE\n"
    "           WHERE CGC IS NOT NULL\n"
    "           GROUP BY REGEXP_REPLACE(CGC, '[^0-9]', '')) CL\n"
    "       ON CL.CGC = REGEXP_REPLACE(CP.CPF, '[^0-9]', '')\n"
    "WHERE I.ID_CUSTODIA_CHEQUE = :ID_CUSTODIA_CHEQUE\n"
    "ORDER BY I.ID_CUSTODIA_CHEQUE_ITEM";

// TO_NUMBER turns the agency and account text into numbers, so '0123' arrives as 123.
const char* const kRetorno =
    "SELECT R.ID_CUSTODIA_CHEQUE_RETORNO, R.SEQUENCIAL_CONTA_CORRENTE, R.DATA, R.USUARIO,\n"
    "       R.CODIGO_EMPRESA, R.NOME_ARQUIVO,\n"
    "       TO_NUMBER(A.AGENCIA) CODIGO_AGENCIA,\n"
    "       TO_NUMBER(CC.NUMERO_CONTA) NUMERO_CONTA\n"
    "FROM ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO R\n"
    "JOIN ZANTO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE\n"
    "JOIN ZANTO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    "WHERE R.ID_CUSTODIA_CHEQUE_RETORNO = :ID_CUSTODIA_CHEQUE_RETORNO";

// Only the date, user and file name are written back, keyed by the row's old id.
const char* const kRetornoModifica = "UPDATE ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO\n"
                                     "SET DATA = :DATA,\n"
                                     "    USUARIO = :USUARIO,\n"
                                     "    NOME_ARQUIVO = :NOME_ARQUIVO\n"
                                     "WHERE ID_CUSTODIA_CHEQUE_RETORNO = :OLD_ID_CUSTODIA_CHEQUE_RETORNO";

// Only insert and delete statements are given for the items' cache.
const char* const kItens =
    "SELECT ID_CUSTODIA_RETORNO_ITEM, ID_CUSTODIA_CHEQUE_RETORNO, ID_CUSTODIA_CHEQUE_ITEM\n"
    "FROM ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\n"
    "WHERE ID_CUSTODIA_CHEQUE_RETORNO = :ID_CUSTODIA_CHEQUE_RETORNO";

const char* const kItemInsere =
    "INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\n"
    "  (ID_CUSTODIA_RETORNO_ITEM, ID_CUSTODIA_CHEQUE_RETORNO, ID_CUSTODIA_CHEQUE_ITEM)\n"
    "VALUES\n"
    "  (:ID_CUSTODIA_RETORNO_ITEM, :ID_CUSTODIA_CHEQUE_RETORNO, :ID_CUSTODIA_CHEQUE_ITEM)";

const char* const kItemExclui = "DELETE FROM ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\n"
                                "WHERE ID_CUSTODIA_RETORNO_ITEM = :OLD_ID_CUSTODIA_RETORNO_ITEM";

// The caller owns the returned query, which is not opened.
std::unique_ptr<TQuery> Consulta(const char* sql) {
    auto q = std::make_unique<TQuery>("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

// Throws instead of returning null when "Data_Base" is not found.
TDatabase& Banco() {
    TDatabase* db = TDatabase::Find("Data_Base");
    if (!db) throw Exception("O banco de dados \"Data_Base\" não está aberto.");
    return *db;
}

} // namespace

// For a batch with no DATA_ENVIO, this returns nullopt and stamps SYSDATE. For a batch already
// sent, it returns the earlier date and the UPDATE matches no row. An existing tela.Transacao is
// reused.
std::optional<TDateTime> AbreRemessaCustodia(TF_RemessaCustodiaCheque& tela, double idCustodiaCheque,
                                             const std::string& arquivo) {
    // The send's date and time, kept on the batch when it has none yet; in
    // the send's transaction, so a send that fails (or is killed) leaves the
    // batch as it was, and the next one stamps its own time.
    if (!tela.Transacao) tela.Transacao = std::make_unique<TransacaoOuSavepoint>(Banco());
    std::optional<TDateTime> enviado;
    {
        auto antes = Consulta("SELECT DATA_ENVIO FROM ZANTO_FIN.CUSTODIA_CHEQUE\n"
                              "WHERE ID_CUSTODIA_CHEQUE = :ID_CUSTODIA_CHEQUE");
        antes->ParamByName("ID_CUSTODIA_CHEQUE").SetAsFloat(idCustodiaCheque);
        antes->Open();
        // Read before the stamp, so the result is the value the batch had before this send.
        if (!antes->IsEmpty() && !antes->Fields(0).IsNull()) enviado = antes->Fields(0).AsDateTime();
    }
    auto carimbo = Consulta("UPDATE ZANTO_FIN.CUSTODIA_CHEQUE\n"
                            "SET DATA_ENVIO = SYSDATE\n"
                            "WHERE ID_CUSTODIA_CHEQUE = :ID_CUSTODIA_CHEQUE\n"
                            "  AND DATA_ENVIO IS NULL");
    carimbo->ParamByName("ID_CUSTODIA_CHEQUE").SetAsFloat(idCustodiaCheque);
    carimbo->ExecSQL();

    tela.Q_MainTable.Close();
    tela.Q_MainTable.SQL.SetText(kLote);
    tela.Q_MainTable.ParamByName("ID_CUSTODIA_CHEQUE").SetAsFloat(idCustodiaCheque);
    tela.Q_MainTable.Open();
    // This throw comes after the stamp. The stamp stays pending in tela.Transacao, unconfirmed.
    if (tela.Q_MainTable.IsEmpty())
        throw Exception("Lote de custódia " + FormatFloat("0", idCustodiaCheque) + " não encontrado.");

    tela.Q_RemessaChequesCustodia.Close();
    tela.Q_RemessaChequesCustodia.SQL.SetText(kCheques);
    // DATA and VENCIMENTO are declared as date-time before the open, so those fields are typed
    // that way.
    tela.Q_RemessaChequesCustodia.DeclareField("DATA", ftDateTime);
    tela.Q_RemessaChequesCustodia.DeclareField("VENCIMENTO", ftDateTime);
    tela.Q_RemessaChequesCustodia.ParamByName("ID_CUSTODIA_CHEQUE").SetAsFloat(idCustodiaCheque);
    tela.Q_RemessaChequesCustodia.Open();
    tela.ArquivoRemessa = arquivo;
    return enviado;
}

// Without a transaction there is nothing to confirm, and the pointer is just cleared.
void ConcluiRemessaCustodia(TF_RemessaCustodiaCheque& tela) {
    if (tela.Transacao) tela.Transacao->Confirma();
    tela.Transacao.reset();
}

// The frame is released without Confirma, so the send's stamp is not kept.
void DescartaRemessaCustodia(TF_RemessaCustodiaCheque& tela) {
    tela.Q_MainTable.Close();
    tela.Q_RemessaChequesCustodia.Close();
    tela.Transacao.reset();
}

// NVL gives 0 when there are no batches.
double UltimoLoteCustodia() {
    auto q = Consulta("SELECT NVL(MAX(ID_CUSTODIA_CHEQUE), 0) ID FROM ZANTO_FIN.CUSTODIA_CHEQUE");
    q->Open();
    return q->Fields(0).AsFloat();
}

// Returns the lowest account id that passes the filter, or 0 when none does.
double ContaCustodiaPadrao() {
    auto q = Consulta("SELECT NVL(MIN(SEQUENCIAL_CONTA_CORRENTE), 0) ID\n"
                      "FROM ZANTO_FIN.CONTA_CORRENTE\n"
                      "WHERE BANCO = 237\n"
                      "  AND CODIGO_EMPRESA_CUSTODIA IS NOT NULL");
    q->Open();
    return q->Fields(0).AsFloat();
}

// The account is checked before any transaction is opened, so a missing account throws without
// starting one. The new return row is inserted with SYSDATE and the session USER. Both queries are
// then opened with cached updates on that row, and the item list starts empty for the new id.
void AbreRetornoCustodia(TF_RetornoCustodiaChequeDetalhe& tela, const std::string& arquivo,
                         double sequencialContaCorrente) {
    TDatabase& db = Banco();
    auto conta = Consulta("SELECT CODIGO_EMPRESA FROM ZANTO_FIN.CONTA_CORRENTE\n"
                          "WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
    conta->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(sequencialContaCorrente);
    conta->Open();
    if (conta->IsEmpty())
        throw Exception("Conta corrente " + FormatFloat("0", sequencialContaCorrente) + " não encontrada.");
    const Variant empresa = conta->Fields(0).Value();

    if (!tela.Transacao) tela.Transacao = std::make_unique<TransacaoOuSavepoint>(db);
    auto id = Consulta("SELECT ZANTO_FIN.SQ_CUSTODIA_CHEQUE_RETORNO.NEXTVAL ID FROM DUAL");
    id->Open();
    // Oracle does not roll back NEXTVAL, so an id is used up even if the import is later
    // discarded.
    const double idRetorno = id->Fields(0).AsFloat();

    auto insere = Consulta("INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO\n"
                           "  (ID_CUSTODIA_CHEQUE_RETORNO, SEQUENCIAL_CONTA_CORRENTE, DATA, USUARIO,\n"
                           "   CODIGO_EMPRESA, NOME_ARQUIVO)\n"
                           "VALUES\n"
                           "  (:ID, :CONTA, SYSDATE, USER, :EMPRESA, :ARQUIVO)");
    insere->ParamByName("ID").SetAsFloat(idRetorno);
    insere->ParamByName("CONTA").SetAsFloat(sequencialContaCorrente);
    insere->ParamByName("EMPRESA").SetValue(empresa);
    insere->ParamByName("ARQUIVO").SetAsString(arquivo);
    insere->ExecSQL();

    tela.Q_Retorno.Close();
    tela.Q_Retorno.SQL.SetText(kRetorno);
    tela.Upd_Retorno.ModifySQL.SetText(kRetornoModifica);
    tela.Q_Retorno.SetCachedUpdates(true);
    tela.Q_Retorno.SetUpdateObject(&tela.Upd_Retorno);
    tela.Q_Retorno.ParamByName("ID_CUSTODIA_CHEQUE_RETORNO").SetAsFloat(idRetorno);
    tela.Q_Retorno.Open();
    // Keeps MainTable on the screen's own query, which the reader and GravaRetornoCustodia use.
    tela.MainTable = &tela.Q_Retorno;

    tela.Q_RetornoCustodia.Close();
    tela.Q_RetornoCustodia.SQL.SetText(kItens);
    tela.UpdRetornoCustodia.InsertSQL.SetText(kItemInsere);
    tela.UpdRetornoCustodia.DeleteSQL.SetText(kItemExclui);
    tela.Q_RetornoCustodia.SetCachedUpdates(true);
    tela.Q_RetornoCustodia.SetUpdateObject(&tela.UpdRetornoCustodia);
    tela.Q_RetornoCustodia.ParamByName("ID_CUSTODIA_CHEQUE_RETORNO").SetAsFloat(idRetorno);
    tela.Q_RetornoCustodia.Open();
}

// Posts any pending edit, applies the return row and confirms. On any exception the frame is
// dropped and the exception rethrown before CommitUpdates, so the caches keep their logs.
void GravaRetornoCustodia(TF_RetornoCustodiaChequeDetalhe& tela) {
    if (!tela.Transacao) tela.Transacao = std::make_unique<TransacaoOuSavepoint>(Banco());
    try {
        TQuery& principal = *tela.MainTable;
        if (principal.State() == dsEdit || principal.State() == dsInsert) principal.Post();
        // The import applied its items already; only the return row is left.
        principal.ApplyUpdates();
        tela.Transacao->Confirma();
    } catch (...) {
        tela.Transacao.reset();
        throw;
    }
    tela.Transacao.reset();
    // Clears both caches' logs only after the commit has succeeded.
    tela.MainTable->CommitUpdates();
    tela.Q_RetornoCustodia.CommitUpdates();
}

// A pending edit is cancelled before the cached changes are discarded. Dropping the frame also
// undoes the return row inserted by AbreRetornoCustodia.
void DescartaRetornoCustodia(TF_RetornoCustodiaChequeDetalhe& tela) {
    if (tela.MainTable) {
        if (tela.MainTable->State() == dsEdit || tela.MainTable->State() == dsInsert)
            tela.MainTable->Cancel();
        if (tela.MainTable->Active()) tela.MainTable->CancelUpdates();
    }
    if (tela.Q_RetornoCustodia.Active()) tela.Q_RetornoCustodia.CancelUpdates();
    tela.Transacao.reset();
}

} // namespace zanto::settlement
