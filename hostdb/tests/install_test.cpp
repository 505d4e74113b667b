// Installing the stand-in: schemas, tables the screens name, sequences,
// idempotence, file databases and upgrades of older files.
#include "hostdb/tests/fixture.h"

#include "hostdb/testing/fixture.h"

#include "platform/core/clock.h"
#include "platform/core/error.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace zanto::hostdb::test {
namespace {

namespace fs = std::filesystem;

// Every object of every schema, plus the sequences with their positions.
std::vector<std::string> SchemaDump(sqlite3* db) {
    // Returns lines of text, so that EXPECT_EQ can show which object differs.
    std::vector<std::string> out;
    // The main database is dumped together with every name Schemas() returns, so an object
    // recreated in any of them shows up.
    std::vector<std::string> all{"main"};
    for (const auto& s : Schemas())
        all.push_back(s);
    for (const auto& s : all) {
        // Rows with NULL sql, such as SQLite's automatic indexes, are skipped, and ordering by
        // name makes two dumps comparable line by line whatever the creation order. The schema
        // name is quoted as an identifier.
        Rows r = Query(db, "SELECT type || ' ' || name || ': ' || sql FROM \"" + s +
                               "\".sqlite_master WHERE sql IS NOT NULL ORDER BY name");
        // Each line carries its schema, so objects of the same name in two schemas, such as DUAL
        // in main and in ZANTO, stay apart.
        for (auto& row : r.rows)
            out.push_back(s + " " + std::get<std::string>(row[0]));
    }
    // Sequence positions are appended as NAME=LAST_VALUE/INCREMENT_BY: an install that reset a
    // sequence would change no DDL but would change this line.
    for (auto& row :
         Query(db, "SELECT NAME || '=' || LAST_VALUE || '/' || INCREMENT_BY FROM main.ORA_SEQUENCE "
                   "ORDER BY NAME")
             .rows)
        out.push_back(std::get<std::string>(row[0]));
    return out;
}

// Draws through RunOracle, so the NEXTVAL-from-DUAL form is translated the way callers' SQL is;
// gives Null if the query returns no row. Errors from translation or execution propagate, which
// the sequence test checks with EXPECT_NO_THROW.
Value NextVal(sqlite3* db, const std::string& sequence) {
    Rows r = RunOracle(db, "SELECT " + sequence + ".NEXTVAL SEQUENCIAL FROM DUAL");
    return r.rows.empty() ? Null : r.rows[0][0];
}

// Installs a second time over a database in use and checks that nothing the install made moves:
// the DDL dump, the sequence positions, the scratch list's rows and the single row of each DUAL.
TEST_F(HostDb, InstallingTwiceChangesNothing) {
    // The draw comes before the dump, so the dump records the sequence at 1; a second install that
    // set it back would show both in the dump and in the next draw, which must be 2.
    EXPECT_TRUE(SameValue(NextVal(db, "ZANTO_FIN.SQ_CONTRATO"), 1LL));
    // A scratch-list row that the second install must leave in place.
    Exec(db, "INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 5)");
    auto before = SchemaDump(db);

    Install(db);

    EXPECT_EQ(SchemaDump(db), before);
    EXPECT_TRUE(SameValue(NextVal(db, "ZANTO_FIN.SQ_CONTRATO"), 2LL))
        << "a second install must not give back sequence numbers";
    // The row inserted before the install is still the only one.
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN"), 1LL));
    // COUNT(*) || DUMMY reads "1X" only when DUAL holds exactly one row and its DUMMY is X, so the
    // install must not add a second row to either copy.
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) || DUMMY FROM main.DUAL"), std::string("1X")));
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) || DUMMY FROM ZANTO.DUAL"), std::string("1X")));
}

TEST_F(HostDb, LargeSchemasAreAttachedUnderTheirNamesAndSmallOnesShareOne) {
    Rows r = Query(db, "SELECT name FROM pragma_database_list");
    std::vector<std::string> names;
    for (auto& row : r.rows)
        names.push_back(std::get<std::string>(row[0]));
    for (const auto& s : {"ZANTO", "ZANTO_FIN", "ZANTO_VEN", "ZANTO_FIS", "ZANTO_MISC"})
        EXPECT_NE(std::find(names.begin(), names.end(), s), names.end()) << s;
    // Every name SharedSchemas returns lives inside another attachment, so none may appear under
    // its own name.
    for (const auto& s : db::SharedSchemas())
        EXPECT_EQ(std::find(names.begin(), names.end(), s), names.end())
            << s << " takes an attachment of its own";
    // The shared database keeps a table under a combined name: ZANTO_MAT's FORNECEDOR must appear
    // in ZANTO_MISC as ZANTO_MAT__FORNECEDOR, exactly once.
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_MISC.sqlite_master WHERE name = "
                                     "'ZANTO_MAT__FORNECEDOR'"),
                          1LL));
}

// The tables and columns the screens and shared routines name. Each row is
// checked by preparing a SELECT of the columns, in the letter case the
// callers write them.
struct TableCase {
    // FROM clause text: one table, optionally with an alias, or several tables separated by
    // commas.
    const char* table;
    // Select list in the callers' letter case, possibly qualified by the aliases given in table.
    const char* columns;
};

// Several tables appear more than once, ROMANEIO, BANCO and CLIENTE among them, each row checking
// another group of columns. Names without a schema, such as DUAL, ALL_TAB_COLUMNS and
// TEMP_ITEM_PEDIDO, must resolve as written, and comma-separated tables form a join that, with
// WHERE 1 = 0, only needs every column to resolve.
const TableCase kTables[] = {
    {"zanto.zanto_session", "name, c_value, n_value"},
    {"ZANTO.CONFIG_ZANTO",
     "moeda_nacional, moeda_estrangeira1, moeda_estrangeira2, conta_moeda_internacional, "
     "aprovacao_pagamento, calculo_mora, calculo_multa, calculo_faturamento, "
     "utiliza_empresa_local, utiliza_leitor_cheque, plano_contas_unificado, "
     "gera_doc_sequencial_bancario, CODIGO_PAIS_EMPRESA, UTILIZA_EMITENTE_TITULO, "
     "codigo_cooperativa, conta_corrente_titulo_receber, Data_Sistema_Custo_NE, "
     "MASCARA_CNPJ, MASCARA_CPF"},
    {"ZANTO.CLAUSULA_IN", "CHAVE, NUMERO, DATA, CARACTER"},
    {"zanto.notificacao",
     "id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo, remetente, "
     "destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa"},
    {"zanto.notificacao_anexo", "ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO"},
    {"ZANTO.PROCESSO_NOTIFICACAO", "ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT"},
    {"zanto.auto_texto", "id_auto_texto, id_processo_notificacao, assunto, mensagem"},
    {"ZANTO.DUAL", "DUMMY"},
    {"DUAL", "DUMMY"},
    {"ZANTO_FIS.EMPRESA",
     "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO, RAMO_ATIVIDADE, CGC, ENDERECO, CEP, BAIRRO, "
     "CIDADE, UF, codigo_indice, codigo_historico_recebimento"},
    {"zanto_fis.inconsistencia_contabilizacao",
     "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, SESSAO"},
    {"zanto_ven.entidade", "id_entidade, ativa, codigo_entidade, razao_social, fantasia"},
    {"ZANTO_VEN.ENTIDADE_EMAIL", "ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL"},
    {"ZANTO_RH.FUNCIONARIO", "USERNAME, ID_ENTIDADE, visualizar_titulo_receber, visualizar_titulo_pagar, "
                             "ALTERAR_TITULO, PERMITE_EXCLUIR_INSTRUCOES, VISUALIZAR_PEDIDOS"},
    {"zanto_fin.homologacao_boleto hb", "versao_patch, homologado, chave_boleto, id_especie_cobranca, "
                                        "hb.sequencial_conta_corrente"},
    {"ZANTO_FIN.CONTA_CORRENTE",
     "SEQUENCIAL_CONTA_CORRENTE, AGENCIA, BANCO, NUMERO_CONTA, NOME, TIPO_REMESSA, "
     "SEQ_CONTA_CORRESPONDENTE, CODIGO_EMPRESA, VALOR_CAMBIO"},
    {"ZANTO_FIN.PARAMETROS", "CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, CODIGO_ESPECIE_COBRANCA, JUROS_MORA, "
                             "OBRIG_APROV_RECEBER_MANUAIS, ENVIAR_EMAIL_BOLETO, ID_AUTO_TEXTO, "
                             "OBRIGATORIO_OBJETO_CUSTO, ALTERA_TITULO_PAGAR, dias_minimo_vencimento, "
                             "dias_vencimento_futuro_pagar, CODIGO_EMPRESA_LOCAL_TIT_PAGAR"},
    {"ZANTO_FIN.BANCO B", "B.CODIGO_BANCO, B.NOME, B.SEQUENCIAL_CONTA_CORRENTE, b.banco_correspondente"},
    {"ZANTO_FIN.AGENCIA A", "A.CODIGO_BANCO, A.AGENCIA"},
    {"ZANTO_FIN.CLIENTE", "CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ID_ENTIDADE"},
    {"ZANTO_MAT.FORNECEDOR F",
     "F.CODIGO_FORNECEDOR, F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, situacao, "
     "CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, "
     "DIGITO_CONTA_CORRENTE, tipo_conta"},
    {"ZANTO_FIN.INDICE", "codigo_indice, cifra"},
    {"ZANTO_FIN.MOVIMENTO_INDICE", "CODIGO_INDICE, DATA_INDICE, VALOR"},
    {"ZANTO_FIN.ESPECIE_TITULO",
     "SEQUENCIAL_ESPECIE_TITULO, Codigo_especie, descricao, obrigatorio_rateio_custo_pagar"},
    {"ZANTO_FIN.BANCO",
     "HOME_PAGE, LINHA_VALOR, COLUNA_ANO_CHEQUE3, DESCRICAO_VENCIMENTO, ANO_QUANTIDADE_CASAS, "
     "TIPO_NUMERACAO_BOLETO, LEIAUTE_PAGFOR, CODIGO_ISPB, NUMERO_INICIAL_REMESSA_PAGFOR, "
     "SEQUENCIAL_CONTA_COBRANCA"},
    {"ZANTO_FIN.TIPO_CODBAR", "ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO"},
    {"ZANTO_FIN.V_CONFIG_BOLETO",
     "SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, "
     "POSICAO, TAMANHO, DESCRICAO_TIPO"},
    {"ZANTO_FIN.HISTORICO_CONCILIACAO_EXTRATO",
     "ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, "
     "CODIGO_HISTORICO_BANCARIO_DEB, FORMA_BUSCA_HIST_BANCARIO, ATUALIZA_EXTRATO"},
    {"ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO",
     "ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO"},
    {"ALL_TAB_COLUMNS", "OWNER, TABLE_NAME, COLUMN_NAME"},
    // The title tables, as the title, contract, settlement and slip screens read and write them.
    {"ZANTO_FIN.TITULO_PAGAR T",
     "T.SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_FORNECEDOR, DATA_EMISSAO, "
     "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, "
     "DATA_DESCONTO, DATA_BAIXA, VALOR_PAGO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, JUSTIFICATIVA, "
     "USUARIO_BAIXA, "
     "ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, CODIGO_TIPO_BAIXA, "
     "NUMERO_RECNO_DATAFLEX, CODIGO_USUARIO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, "
     "JUROS_MULTA, JUROS_MORA, FINALIDADE_CHEQUE, OBSERVACAO, FINALIDADE_TITULO, CODIGO_REPRESENTANTE, "
     "CODIGO_CLIENTE, PEDIDO_CHEQUE, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, "
     "DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, NOSSO_NUMERO, "
     "ANO_NOSSO_NUMERO, STATUS_PAGFOR, DATA_BAIXA_PAGFOR, CARTEIRA, VALOR_DOCUMENTO, FATOR_VENCIMENTO, "
     "MODALIDADE_PAGAMENTO, CAMPO_LIVRE, FINALIDADE_DOC, DIGITO_CODIGO_BARRA, TIPO_DOCUMENTO, "
     "USUARIO_APROVACAO_PAGTO, DATA_APROVACAO_PAGTO, INSTRUCAO, ID_CONTRATO, VALOR_JUROS, "
     "SITUACAO_APROVACAO, "
     "DOCUMENTO, USUARIO_CRIACAO, CODIGO_EMPRESA_LOCAL, TIPO_CONTA, USUARIO_REDIRECIONAMENTO, "
     "DATA_INTEGRACAO, "
     "DATA_ENVIO, DATA_CRIACAO, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, "
     "ID_CONTA_CORRENTE_ENTIDADE, VALOR_CARTEIRA, EXCLUIR_FLUXO_CAIXA, DATA_REDIRECIONAMENTO, TAXA_BOLETO, "
     "TIPO_DESCONTO, DATA_FECHAMENTO_CAMBIO, VALOR_FECHAMENTO_CAMBIO, COMPRA_GADO_APROVADA, "
     "ID_INTEGRACAO_CONTABIL, ID_BOLETIM_OCORRENCIA_DEV, ID_BOLETIM_OCORRENCIA_GNRE, "
     "SEQUENCIAL_TRIBUTACAO_ENTRADA, CODIGO_FAVORECIDO, ID_CTE_VIAGEM, TITULO_ICMS_FRETE, "
     "ID_ADIANTAMENTO_FORNECEDOR, PAGAMENTO_ANTECIPADO_LIBERADO, SEQUENCIAL_ROMANEIO, OBSERVACAO_PAGFOR, "
     "ID_CONTRATO_CAMBIO"},
    {"ZANTO_FIN.TITULO_RECEBER TITULO_RECEBER",
     "TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, "
     "SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, "
     "CODIGO_TIPO_BAIXA, "
     "CODIGO_REPRESENTANTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR, SEQUENCIAL_BORDERO, DATA_EMISSAO, "
     "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, "
     "DATA_DESCONTO, DATA_BAIXA, VALOR_RECEBIDO, ORIGEM, JUSTIFICATIVA, USUARIO_BAIXA, COMISSAO, "
     "TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, DATA_REABERTURA, DATA_COMISSAO, ABATIMENTO, DESPESAS, "
     "NUMERO_COBRANCA, NUMERO_RECNO_DATAFLEX, CODIGO_REPRESENTANTE_BAIXA, SEQUENCIAL_AD, CODIGO_INDICE, "
     "CODIGO_BANCO, DATA_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO, "
     "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL, OBSERVACAO, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO, "
     "SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE, BANCO_CORRESPONDENTE, DATA_FECHAMENTO_CAMBIO, "
     "VALOR_FECHAMENTO_CAMBIO, SEQUENCIAL_ROMANEIO, MANUAL, CODIGO_CEDENTE, NUMERO_TITULO_BANCO, "
     "NOSSO_NUMERO_BCOCORRESPONDENTE, SITUACAO_APROVACAO, USUARIO_APROVACAO, DATA_APROVACAO, "
     "USUARIO_CRIACAO, "
     "DATA_CRIACAO, RETORNADO_CARTEIRA_COBRANCA, DATA_INTEGRACAO, DATA_BAIXA_PERDA, "
     "SUPPLIER_CODIGO_AUTORIZACAO, VALOR_CAMBIO_FATURAMENTO"},
    {"ZANTO_FIN.PAGAMENTO_TITULO",
     "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
     "ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, "
     "CONTA_DESCONTO1, CONTA_DESCONTO2"},
    {"ZANTO_FIN.RECEBIMENTO_TITULO RT",
     "RT.SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, "
     "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, "
     "CONTA_DESCONTO1, CONTA_DESCONTO2"},
    {"ZANTO_FIN.MOVIMENTO_BANCARIO",
     "SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, "
     "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, SEQUENCIAL_COBRANCA, CODIGO_OBJETO_CUSTO, "
     "CODIGO_EMPENHO, COMPLEMENTO, NOMINAL, DATA_CONCILIACAO, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, "
     "DATA_ESTORNO"},
    {"ZANTO_FIN.HISTORICO_BANCARIO",
     "codigo_historico_bancario, descricao, codigo_especie_movimento, permite_alterar_especie"},
    {"ZANTO_FIN.Especie_Movimento", "Codigo_Especie_Movimento, tipo"},
    {"zanto_fin.especie_titulo_usuario EU", "EU.ID_ESPECIE_TITULO, EU.USUARIO"},
    {"ZANTO_FIN.ESPECIE_COBRANCA E", "E.ID_ESPECIE_COBRANCA, DESCRICAO, CODIGO_BANCO, E.TIPO, "
                                     "PERCENTUAL_MORA_DIARIA, MULTA, IMPRESSAO_VENCIMENTO_FAT"},
    {"ZANTO_FIN.REPRESENTANTE", "codigo_representante, id_entidade, RAZAO_SOCIAL"},
    {"ZANTO_FIN.CLIENTE_REPRESENTANTE", "CODIGO_CLIENTE, CODIGO_REPRESENTANTE"},
    {"ZANTO_FIN.TITULO_RECEBER_BOLETO", "ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER"},
    {"ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER",
     "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, ID_CONTAINER, ID_INVOICE, ID_ORDEM_VENDA, "
     "SEQUENCIAL_PEDIDO"},
    {"ZANTO_FIN.INSTRUCAO_TITULO",
     "SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, DATA, USUARIO, "
     "COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, USUARIO_CRIACAO, SEQ_CONTA_CORRENTE, SITUACAO_APROVACAO, "
     "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_REMESSA, SEQUENCIAL_RETORNO"},
    {"ZANTO_FIN.INSTRUCAO_COBRANCA",
     "CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, COMPLEMENTO, "
     "VISIVEL_TITULO_RECEBER, ATUALIZA_TITULO, GERA_REMESSA, NECESSITA_APROVACAO"},
    {"ZANTO_FIN.REMESSA", "SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA_REMESSA"},
    {"ZANTO_FIN.RETORNO", "SEQUENCIAL_RETORNO, DATA_RETORNO"},
    {"ZANTO_FIN.Tipo_Contrato T",
     "id_tipo_contrato, Descricao, T.TIPO, T.UTILIZA_PERMISSAO_USUARIO, CODIGO_CONTA_CONTABIL, "
     "CODIGO_FORNECEDOR_TIT, CODIGO_CONTA_CONTABIL_TIT, CODIGO_OBJETO_CUSTO_TIT, PREFIXO_DOCUMENTO_TIT"},
    {"ZANTO_FIN.CONTRATO C",
     "C.ID_CONTRATO, ID_TIPO_CONTRATO, DESCRICAO, C.DATA, DATA_VENCIMENTO, VALOR, CODIGO_CLIENTE, "
     "CODIGO_FORNECEDOR, C.CODIGO_EMPRESA, CODIGO_INDICE, DATA_FECHAMENTO_CAMBIO, VALOR_FECHAMENTO_CAMBIO, "
     "CODIGO_CONTA_CONTABIL, GRUPO, COTA, DATA_CONTEMPLACAO, CAPITAL_CONTA_CORRENTE, CAPITAL_CODIGO_BANCO, "
     "CAPITAL_DATA_CREDITO, CAPITAL_TAXA, CAPITAL_JUROS, CAPITAL_PRAZO, CAPITAL_PARCELA, "
     "CAPITAL_VALOR_AMORTIZACAO, CAPITAL_JUROS_APROPRIAR, ID_PRODUTO_FINANCEIRO, PERCENTUAL_CDI, SPREAD, "
     "NUMERO_CONTRATO_BANCO, OBSERVACAO_CONTRATO, VENCIMENTO_1A_PARCELA"},
    {"ZANTO_FIN.PRODUTO_FINANCEIRO P",
     "P.ID_PRODUTO_FINANCEIRO, DESCRICAO, P.CODIGO_BANCO, P.SEQUENCIAL_CONTA_CORRENTE, P.OPERACAO, "
     "P.INICIO_VIGENCIA, P.ATIVO, PERCENTUAL_CDI, SPREAD, ID_ROTINA_CALCULO, FLOAT_DIAS, TARIFA, TAXA, "
     "OUTRAS_TARIFAS"},
    {"ZANTO_FIN.V_VARIAVEIS_CALCULO_CUSTO", "OPERACAO, NOME, DESCRICAO"},
    {"zanto_ven.v_entidade", "id_entidade, razao_social, cgc, fantasia, ativa"},
    {"ZANTO_VEN.INVOICE", "ID_INVOICE, NUMERO_INVOICE"},
    {"ZANTO_VEN.ORDEM_VENDA",
     "ID_ORDEM_VENDA, NUMERO_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, NUMERO_REFERENCIA_CLIENTE"},
    {"ZANTO_VEN.PEDIDO", "SEQUENCIAL_PEDIDO"},
    {"ZANTO.EMPRESAS_PERMITIDAS", "CODIGO_EMPRESA"},
    // receivables
    {"ZANTO_FIN.BORDERO",
     "SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO, ID_PRODUTO_FINANCEIRO, FACTORING, CODIGO_FACTORING, "
     "CODIGO_EMPRESA_COLIGADA, CODIGO_REPRESENTANTE, CUSTO_REGISTRO, VALOR_JUROS, VALOR_TARIFA, RECOMPRA, "
     "OUTRAS_TAXAS, RETORNADO_CARTEIRA_COBRANC"},
    {"ZANTO_FIN.FACTORING", "CODIGO_FACTORING, RAZAO_SOCIAL"},
    {"ZANTO_FIN.TITULO_RECEBER_OBSERVACAO",
     "ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, "
     "OBSERVACAO4"},
    {"ZANTO_FIN.V_TITULO_CONTA_CORRENTE_AGENTE",
     "SEQUENCIAL_TITULO_RECEBER, CODIGO_REPRESENTANTE, DATA, TIPO, HISTORICO, VALOR_BASE, PERCENTUAL, "
     "VALOR_COMISSAO"},
    {"ZANTO_FIN.V_TITULO_RECEBER",
     "CHAVE, SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, CODIGO_ESPECIE, FAVORECIDO, "
     "DATA_VENCIMENTO, VALOR, CODIGO_CLIENTE, DATA_EMISSAO, ORIGEM, CODIGO_BANCO, ABATIMENTO, "
     "NUMERO_TITULO_BANCO, SEQUENCIAL_BORDERO, DATA_BAIXA, VALOR_ABERTO"},
    {"ZANTO_FIN.TRANSACAO_TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER, CODIGO_TRANSACAO, DATA"},
    {"ZANTO_GER.RECEBIMENTO_FATURA_WF",
     "ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
     "ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, OBSERVACAO, SITUACAO"},
    {"ZANTO_FIN.RECEBIMENTO_TITULO", "CODIGO_INDICE"},
    {"ZANTO_FIN.RECEBIMENTO_FATURA", "CODIGO_INDICE"},
    {"ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE", "CODIGO_INDICE"},
    {"ZANTO_FIN.TIPO_BAIXA", "GERAR_ESTORNO_COMISSAO"},
    {"ZANTO_FIN.CEP", "CEP, CODIGO_CIDADE"},
    {"ZANTO_FIN.CIDADE", "CODIGO_CIDADE, NOME, UF"},
    {"zanto_fin.titulo_receb_inconsistencia",
     "id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem"},
    {"zanto_fin.titulo_receber_anexo",
     "id_titulo_receber_anexo, sequencial_titulo_receber, nome_relatorio, relatorio_aprovacao"},
    {"zanto_fin.adiantamento_fornecedor",
     "id_adiantamento_fornecedor, valor_adiantamento, data_criacao, sequencial_titulo_pagar"},
    {"zanto_fin.adiantamento_resarcimento", "id_adiantamento_fornecedor, sequencial_titulo_receber"},
    {"zanto_ger.empenho e", "e.codigo_empenho, e.descricao, e.codigo_grupo_empenho, e.ativo, "
                            "e.tipo_empenho_financeiro"},
    {"zanto_ger.grupo_empenho g", "g.codigo_grupo_empenho, g.tipo"},
    {"ZANTO_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO"},
    {"zanto_fis.conta_contabil_objeto_custo", "codigo_conta_contabil, codigo_objeto_custo"},
    {"ZANTO_VEN.CONTAINER", "ID_CONTAINER, ID_INVOICE, ID_ORDEM_VENDA"},
    {"ZANTO_VEN.PARAMETROS", "CODIGO_EMPRESA, desconto_abatimento_boleto, codigo_instrucao_cancelamento"},
    {"ZANTO_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, ESPECIE_NOTA, SERIE_NOTA"},
    {"ZANTO_MAT.NOTA_DEVOLUCAO", "SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA"},
    {"ZANTO_MAT.ENTRADA_NOTA_DEVOLUCAO", "SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA"},
    {"ZANTO_FIS.PARAMETRO_CONTABIL", "NOME, VALOR_N"},
    // goods returns
    {"ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA",
     "CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, "
     "ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO, "
     "GERA_ENTRADA_ESTOQUE, EFETUA_ABATIMENTO_TITULO, CODIGO_BAIXA_DEVOLUCAO, DEDUZIR_COTA_VENDA, "
     "GERA_DEBITO_COMISSAO_AGENTE, INSTRUCAO_COBRANCA_COM_ENVIO, INSTRUCAO_COBRANCA_SEM_ENVIO"},
    {"zanto_ven.setor_ocorrencia_devolucao", "id_setor_ocorrencia_devolucao, descricao"},
    {"ZANTO_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO_CATEGORIA, OPERACAO_CATEGORIA, "
                                   "PERMISSAO_EMPRESA"},
    {"ZANTO_VEN.DISTRIBUICAO_PEDIDO D, ZANTO_VEN.ITEM_DISTRIBUICAO_PEDIDO I",
     "D.ID_DISTRIBUICAO_PEDIDO, D.SEQUENCIAL_PEDIDO, I.ID_DISTRIBUICAO_PEDIDO, I.SEQUENCIAL_PEDIDO"},
    {"TEMP_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, "
                         "QUANTIDADE_CAIXAS, UNIDADE_MEDIDA_FATURAMENTO, valor_unitario_faturamento, "
                         "QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_TABELA"},
    {"ZANTO_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                              "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, QUANTIDADE_DEVOLVIDA"},
    {"zanto_ven.produto", "SEQUENCIAL_PRODUTO, PESO_LIQUIDO, permite_carregar_producao_dia"},
    {"ZANTO_VEN.ROMANEIO", "Sequencial_Romaneio, NUMERO_LACRE"},
    {"ZANTO_VEN.ROMANEIO", "Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto, "
                           "Observacoes, placa_veiculo, numero_lacre, sequencial_transportadora, liberado"},
    {"ZANTO_VEN.PPL_TABELA_PRECO_LINHA",
     "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_MINIMO, TABELA_PRECO_BASE, SEQUENCIAL_PRODUTO_BASE, "
     "NUMERO_TABELA_BASE, PRECO_BASE, PRECO_LIBERADO, PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO"},
    {"ZANTO_VEN.DEVOLUCAO_PEDIDO", "ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, "
                                   "CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO"},
    {"ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM",
     "ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, DESCONTO, QUANTIDADE_DEVOLVIDA"},
    {"ZANTO_VEN.PEDIDO P",
     "P.SEQUENCIAL_CATEGORIA_PEDIDO, P.DATA_EMISSAO, P.SITUACAO, P.SEQUENCIAL_ROMANEIO"},
    {"zanto_ven.parametros", "sq_pedido, FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO, "
                             "tabela_preco_descentralizada, habilita_criterio_faturamento"},
    {"ZANTO_MAT.NOTA_SAIDA N", "N.SEQUENCIAL_PEDIDO"},
    // the re-invoicing order record, the order re-entry and the box transfer
    {"ZANTO_VEN.ITEM_PEDIDO I",
     "I.ACRESCIMO_FINANCEIRO, I.DATA_VALIDADE, I.PRECO_CUSTO, I.ROTULO, I.PESO_MINIMO_NEGOCIADO, "
     "I.VALOR_UNITARIO_MINIMO, I.VALOR_UNITARIO_US, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, "
     "I.QUANTIDADE_FATURAR, I.EXPEDIDO, I.MODO_EMBARQUE"},
    {"ZANTO_VEN.PRODUTO", "PESO_BRUTO, SEQUENCIAL_LINHA, ROMANEIO_COMPOSICAO, CODIGO_PRODUTO, DESCRICAO"},
    {"ZANTO_VEN.COMPOSICAO", "SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE"},
    {"ZANTO_VEN.ITEM_PEDIDO_LOTE L",
     "L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.ID_LOTE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO, "
     "L.SEQUENCIAL_PRODUTO, L.QUANTIDADE, L.DATA_MOVIMENTACAO, L.PESO_EMBALAGEM, L.DISTRIBUIDO, "
     "L.ID_LOTE_VALIDADE, L.ID_ITEM_PRATELEIRA, L.CODIGO_ALMOXARIFADO, L.SEQUENCIAL_CONTA_CORRENTE, "
     "L.DATA_DEVOLUCAO, L.ID_ITEM_RECEPCAO_PRODUTO, L.ID_ITEM_SAIDA_PRODUTO, L.CONTA_CORRENTE_CANCELADA, "
     "L.LIBERADO, L.USUARIO_CRIACAO"},
    {"ZANTO_VEN.CONTROLE_ETIQUETA",
     "ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO, "
     "DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA"},
    {"zanto_ven.consistencia_item_recepcao",
     "id_item_pedido_lote, numero_caixa, sequencial_pedido, sequencial_produto, peso, data_consistencia"},
    {"ZANTO_VEN.GRUPO_PRODUTO", "ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_SUBSTITUIDO"},
    {"zanto_ven.categoria_pedido", "gera_consistencia_entrada"},
    {"ZANTO_VEN.PRODUTO P", "P.ROMANEIO_COMPOSICAO, P.CODIGO_MATERIAL"},
    {"zanto_pcp.item_tabela_pcp", "numero_caixa, codigo_sif"},
    {"zanto_pcp.lote_entrada", "numero_caixa, codigo_sif"},
    {"ZANTO_MAT.COMPOSICAO_VIRTUAL", "CODIGO_MATERIAL, COMPOSICAO_VIRTUAL"},
    {"ZANTO_VEN.EQUIPE_VENDA E, ZANTO_VEN.EQUIPE_VENDA_USUARIO U, ZANTO_VEN.EQUIPE_VENDA_MEMBRO M",
     "E.ID_EQUIPE_VENDA, E.CODIGO_EQUIPE_VENDA, E.DESCRICAO, U.ID_EQUIPE_VENDA, U.USERNAME, "
     "M.ID_EQUIPE_VENDA, M.CODIGO_REPRESENTANTE"},
    {"ZANTO_VEN.TABELA_PRECO T, ZANTO_VEN.TABELA_PRECO_REPRESENTANTE R",
     "T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO, T.CODIGO_EMPRESA, T.CANCELADO, T.TIPO_PRECO, "
     "T.SEQUENCIAL_TABELA_BASE, R.SEQUENCIAL_TABELA_PRECO, R.CODIGO_REPRESENTANTE"},
    {"ZANTO_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO"},
    {"ZANTO_VEN.SECAO_COMERCIAL S, zanto_ven.secao_comercial_cliente C",
     "S.ID_SECAO_COMERCIAL, S.DESCRICAO, S.SEQUENCIAL_TABELA_PRECO, C.id_secao_comercial, C.codigo_cliente"},
    {"zanto_ven.ocorrencia_pedido",
     "id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, usuario_ult_alt_pedido, data_ult_alteracao, "
     "DATA_PEDIDO, status_pedido, status_faturamento"},
    {"ZANTO_FIN.REGIAO_VENDA V, ZANTO_FIN.REGIAO_REPRESENTANTE R, ZANTO_FIN.REGIAO_USUARIO U",
     "V.SEQUENCIAL_REGIAO_VENDA, V.NOME, R.SEQUENCIAL_REGIAO_VENDA, R.CODIGO_REPRESENTANTE, "
     "U.SEQUENCIAL_REGIAO_VENDA, U.USUARIO"},
    {"ZANTO_FIN.SITUACAO_CLIENTE S, ZANTO_FIN.CONDICAO_SITUACAO C",
     "S.SEQUENCIAL_SITUACAO_CLIENTE, S.DESCRICAO, C.SEQUENCIAL_SITUACAO_CLIENTE, "
     "C.SEQUENCIAL_CONDICAO_PAGAMENTO"},
    {"ZANTO_FIN.ESPECIE_COBRANCA_REPRES R, ZANTO_FIN.ESPECIE_COBRANCA_CLIENTE C",
     "R.ID_ESPECIE_COBRANCA, R.CODIGO_REPRESENTANTE, R.PEDIDO_MINIMO, C.ID_ESPECIE_COBRANCA, "
     "C.CODIGO_CLIENTE, "
     "C.PADRAO"},
    {"ZANTO_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_TABELA_PRECO"},
    {"ZANTO_FIN.REPRESENTANTE", "VENDA_PADRAO, PERCENTUAL_LIMITE_PEDIDO"},
    // The payment modality screen's row, its lists and the registers it reads.
    {"ZANTO_FIN.TITULO_PAGAR_MODALIDADE",
     "ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, "
     "VALOR, "
     "CODIGO_BANCO, LEIAUTE_PAGFOR, CODIGO_BARRA, LINHA_DIGITAVEL, CODIGO_BANCO_MODALIDADE, "
     "CODIGO_EMPRESA_LOCAL, "
     "FINALIDADE_DOC, FINALIDADE_TED, COMP_TIPO_SERVICO, CODIGO_COMPENSACAO, INDICATIVO_FORMA_PAGAMENTO, "
     "TIPO_DOCUMENTO, CAMPO_LIVRE, INSTRUCAO, HORA_CONSULTA_SALDO, CODIGO_FILIAL, CODIGO_INDICE, "
     "RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, CODIGO_BANCO_FORNECEDOR, "
     "CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, "
     "DIGITO_CONTA_FORNECEDOR, "
     "TIPO_CONTA, RAZAO_SOCIAL_PAGADOR, TIPO_PESSOA_PAGADOR, CNPJ_CPF_PAGADOR, RAZAO_SOCIAL_SACADOR, "
     "TIPO_PESSOA_SACADOR, CNPJ_CPF_SACADOR, ID_TIPO_CODBAR, CODIGO_BARRA_BOLETO, LINHA_DIGITAVEL_BOLETO, "
     "VALOR_DOCUMENTO, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO, CARTEIRA, MOEDA, "
     "DATA_VENCIMENTO_BOLETO, DATA_PAGAMENTO_BOLETO, CODIGO_RASTREAMENTO, RECONHECIMENTO_DIVIDA, "
     "CODIGO_MOTIVO_ALEGACAO, TIPO_CONTRIBUINTE, ID_CONTRIBUINTE, NOME_CONTRIBUINTE, CODIGO_RECEITA_TRIBUTO, "
     "NUMERO_REFERENCIA_TRIBUTO, CODIGO_DIVIDA_ATIVA, INSCRICAO_ESTADUAL, NUMERO_PARCELA_NOTIFICACAO, "
     "EXERCICIO, "
     "RENAVAM, NOVO_RENAVAM, UNIDADE_FEDERATIVA, CODIGO_MUNICIPIO, PLACA, VALOR_RECEITA_BRUTA_ACUMULADA, "
     "VALOR_OUTRAS_ENTIDADES, VALOR_HONORARIO, ID_PARAMETRO_PAGAMENTO_INSS, PAGAMENTO_FGTS, ID_FGTS, "
     "NUMERO_LACRE_CONECT_SOCIAL, DIGITO_LACRE_CONECT_SOCIAL, TIPO_CHAVE, CHAVE_PIX, PIX_QRCODE"},
    {"ZANTO_FIN.CONTA_CORRENTE_ENTIDADE", "ID_ENTIDADE, CODIGO_BANCO, ATIVA"},
    {"ZANTO_RH.PARAMETRO_PAGAMENTO_INSS", "ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO"},
    {"ZANTO_MAT.FORNECEDOR", "CODIGO_FORNECEDOR, TIPO_CHAVE, CHAVE_PIX"},
    {"ZANTO_FIS.EMPRESA", "RAZAO_SOCIAL, TIPO_PESSOA, CGC"},
    {"zanto_fin.v_descricao_modalidade_pagto",
     "modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao"},
    {"zanto_fin.v_finalidade_doc_pagto", "finalidade_doc, descricao_finalidade_doc, codigo_banco"},
    {"zanto_fin.v_comp_tipo_servico_pagto", "comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco"},
    {"zanto_fin.v_finalidade_ted_pagto", "finalidade_ted, descricao_finalidade_ted, codigo_banco"},
};

// The data dictionary lists the columns of every schema's tables as the
// schemas hold them now, the shared database's under their own schema.
TEST_F(HostDb, AllTabColumnsAnswersFromTheSchemas) {
    // Owner and table to look up, and the expected COLUMN_NAME list joined with commas and no
    // spaces.
    struct Case {
        const char* owner;
        const char* table;
        const char* columns; // in column order
    };
    // A table created after the install, with a lower-case column name, must be listed too, with
    // that column in upper case, as "A,B_MINUSCULO" expects.
    Exec(db, "CREATE TABLE ZANTO_FIN.CRIADA_DEPOIS (A NUMBER, b_minusculo VARCHAR2(3))");
    // The ZANTO_MAT case checks that a shared schema's table is reported under its own owner; a
    // table that does not exist gives no rows and so an empty list.
    for (const Case& c :
         {Case{"ZANTO_FIN", "TIPO_CODBAR", "ID_TIPO_CODBAR,CODIGO_BANCO,DESCRICAO,CODIGO_BARRA_PADRAO"},
          Case{"ZANTO_FIN", "CRIADA_DEPOIS", "A,B_MINUSCULO"},
          Case{"ZANTO_MAT", "FORNECEDOR", "CODIGO_FORNECEDOR"}, Case{"ZANTO_FIN", "NAO_EXISTE", ""}}) {
        // SCOPED_TRACE adds the table name to any failure inside this iteration.
        SCOPED_TRACE(c.table);
        // COLUMN_ID ordering makes the joined list follow declaration order.
        const Rows r = Query(db, std::string("SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = '") +
                                     c.owner + "' AND TABLE_NAME = '" + c.table + "' ORDER BY COLUMN_ID");
        std::string got;
        // Joins the names with commas, none before the first.
        for (const auto& row : r.rows)
            got += (got.empty() ? "" : ",") + std::get<std::string>(row[0]);
        // For FORNECEDOR only the first name is compared: find gives the first comma, or npos when
        // there is only one name, and substr then keeps the whole string.
        if (std::string(c.table) == "FORNECEDOR")
            EXPECT_EQ(got.substr(0, got.find(',')), c.columns);
        else
            EXPECT_EQ(got, c.columns);
    }
}

TEST_F(HostDb, TablesCarryTheColumnsTheCallersName) {
    // Each entry becomes one statement, such as SELECT A.CODIGO_BANCO, A.AGENCIA FROM
    // ZANTO_FIN.AGENCIA A WHERE 1 = 0.
    for (const auto& c : kTables) {
        // WHERE 1 = 0 returns no rows but still needs every table and column to exist, since
        // SQLite resolves names while preparing; a missing one makes RunOne raise, and the
        // streamed SQL shows which entry failed.
        std::string sql = std::string("SELECT ") + c.columns + " FROM " + c.table + " WHERE 1 = 0";
        // MapSharedSchemas rewrites the names of schemas held in the shared database before plain
        // SQLite sees the text.
        EXPECT_NO_THROW(Query(db, db::MapSharedSchemas(sql))) << sql;
    }
}

TEST_F(HostDb, SequencesTheCallersDrawExist) {
    // Each name is drawn once; the lower-case zanto_fin.sq_titulo_receber checks that sequence
    // names are found whatever their case.
    for (const char* s : {"ZANTO.SQ_NOTIFICACAO", "ZANTO.SQ_NOTIFICACAO_ANEXO", "ZANTO_VEN.SQ_ENTIDADE_EMAIL",
                          "ZANTO_FIN.SQ_CONTRATO", "ZANTO_FIN.SQ_TITULO_PAGAR", "ZANTO_FIN.SQ_TITULO_RECEBER",
                          "ZANTO_FIN.SQ_TITULO_PAGAR_MODALIDADE", "zanto_fin.sq_titulo_receber",
                          "ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE", "ZANTO_VEN.SQ_CONTROLE_ETIQUETA"})
        EXPECT_NO_THROW(NextVal(db, s)) << s;
    // On a fresh database the first draw of this sequence equals its START WITH value, not 1.
    EXPECT_TRUE(SameValue(NextVal(db, "ZANTO_FIN.SQ_CONTA_CORRENTE"), 1001LL)) << "START WITH is kept";
}

// The database lists of banks 41, 422, 637 and 756 hold every code the
// payment modality screen's rules name, in the views it reads.
TEST_F(HostDb, PaymentListsHoldTheCodesTheModalityRulesName) {
    const struct {
        int banco;
        std::vector<const char*> codigos;
    } casos[] = {
        {41, {"01", "03", "05", "10", "41", "43", "45", "20", "30", "31", "11", "16", "17", "18"}},
        {422, {"CC", "DOC", "TED", "CHQ", "CAB", "COB"}},
        {637, {"01", "03", "04", "05", "41", "43", "44", "50", "70", "30", "31", "11", "16",
               "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "45", "47"}},
        {756, {"01", "03", "05", "41", "43", "30", "31", "11", "16", "17", "18"}},
    };
    // Each code must be found exactly once for its bank, so a missing row and a duplicate both
    // fail; codes are quoted and compare as text, so "01" and "1" differ.
    for (const auto& c : casos)
        for (const char* codigo : c.codigos) {
            const auto r = Query(
                db, "SELECT COUNT(*) FROM zanto_fin.v_descricao_modalidade_pagto WHERE codigo_banco = " +
                        std::to_string(c.banco) + " AND modalidade_pagamento = '" + codigo + "'");
            EXPECT_TRUE(SameValue(r.rows.at(0).at(0), 1LL)) << c.banco << " " << codigo;
        }
    // The three other lists only need some row for banks 41, 637 and 756; bank 422 is not checked
    // there.
    for (const char* v : {"v_finalidade_doc_pagto", "v_comp_tipo_servico_pagto", "v_finalidade_ted_pagto"})
        for (int banco : {41, 637, 756}) {
            const auto r = Query(db, std::string("SELECT COUNT(*) FROM zanto_fin.") + v +
                                         " WHERE codigo_banco = " + std::to_string(banco));
            // EXPECT_FALSE against 0 accepts any positive count.
            EXPECT_FALSE(SameValue(r.rows.at(0).at(0), 0LL)) << v << " " << banco;
        }
}

// The insert trigger fills what the receivable screens never write.
struct CreationCase {
    const char* name;
    // SQL text put verbatim into the VALUES list after the key and company 1.
    const char* values;   // USUARIO_CRIACAO, DATA_CRIACAO, MANUAL, SITUACAO_APROVACAO
    // Joined with '|' the way the SELECT in the test builds it: the date printed with one decimal
    // and a NULL state shown as empty.
    const char* expected; // USUARIO_CRIACAO|DATA_CRIACAO|SITUACAO_APROVACAO
};

// With the session user OPERADOR and the clock fixed at 46000.5, a NULL or all-blank creator
// becomes the session user and a NULL date the server clock; MANUAL 1 turns a NULL or empty state
// into P, while with MANUAL 0 or NULL a NULL state stays NULL; values the insert gives are kept.
// The empty string counts as missing even though SQLite stores it apart from NULL.
const CreationCase kCreations[] = {
    {"nothing given, manual: session user, server clock, pending", "NULL, NULL, 1, NULL",
     "OPERADOR|46000.5|P"},
    {"blank creator, not manual: no approval state", "'  ', NULL, 0, NULL", "OPERADOR|46000.5|"},
    {"what the insert gives is kept", "'OUTRO', 45000, 1, 'N'", "OUTRO|45000.0|N"},
    {"manual with an empty state", "'OUTRO', 45000, 1, ''", "OUTRO|45000.0|P"},
    {"no MANUAL at all", "'OUTRO', 45000, NULL, NULL", "OUTRO|45000.0|"},
};

TEST_F(HostDb, AReceivableTitleInsertFillsCreatorDateAndAManualTitlesState) {
    // The session user that goes into an empty creator, set on the connection's session before any
    // insert.
    db::SessionOf(db).user = "OPERADOR";
    // A fixed server clock makes DATA_CRIACAO predictable.
    SetServerClock([] { return TDateTime{46000.5}; });
    long long key = 0;
    // SCOPED_TRACE names the case on failure; every case inserts one row and reads it back by the
    // same key.
    for (const auto& c : kCreations) {
        SCOPED_TRACE(c.name);
        // Keys run 1, 2, 3 and on, so each case has its own row, and after the loop key equals the
        // number of inserts.
        ++key;
        // Only the key and company are fixed; the four creation columns come from the case text.
        Exec(db, "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                 "USUARIO_CRIACAO, DATA_CRIACAO, MANUAL, SITUACAO_APROVACAO) VALUES (" +
                     std::to_string(key) + ", 1, " + c.values + ")");
        // printf('%.1f') turns the stored day 46000.5 into "46000.5" and 45000 into "45000.0", and
        // COALESCE turns a NULL state into empty text after the last bar.
        EXPECT_TRUE(
            SameValue(Scalar(db,
                             "SELECT USUARIO_CRIACAO || '|' || printf('%.1f', DATA_CRIACAO) || '|' || "
                             "COALESCE(SITUACAO_APROVACAO, '') FROM ZANTO_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = ?1",
                             {key}),
                      std::string(c.expected)));
    }
    SetServerClock({});
    // After five cases key is 5, the count of rows that one insert each must leave.
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER"), key))
        << "the trigger updates its own row only";
}

TEST(HostDbSeed, ACopyOfTheSeedCarriesTheInsertTrigger) {
    // A separate connection from the titles seed, closed by the test itself; a bare insert with
    // MANUAL 1 gets state P there as well.
    sqlite3* copy = hostdb::testing::OpenTitlesSeed();
    Exec(copy, "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, MANUAL) "
               "VALUES (999, 1, 1)");
    EXPECT_TRUE(SameValue(Scalar(copy, "SELECT SITUACAO_APROVACAO FROM ZANTO_FIN.TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = 999"),
                          std::string("P")));
    sqlite3_close(copy);
}

// One SchemaLocation case: a label, the main database's name and the expected location of the
// ZANTO_FIN schema.
struct LocationCase {
    const char* name;
    const char* mainName;
    const char* expected;
};

// For schema ZANTO_FIN, a file path gets .ZANTO_FIN appended; in a URI the suffix goes before the
// query, so mode=memory&cache=shared carries over and the attachment is shared too. Private
// memory, an anonymous memory URI and an empty name all give ":memory:", a private database for
// each attachment.
const LocationCase kLocations[] = {
    {"file beside main", "/x/demo.db", "/x/demo.db.ZANTO_FIN"},
    {"private memory", ":memory:", ":memory:"},
    {"connection's own name unknown", "", ":memory:"},
    {"shared-cache memory URI", "file:demo?mode=memory&cache=shared",
     "file:demo.ZANTO_FIN?mode=memory&cache=shared"},
    {"anonymous memory URI", "file::memory:?cache=shared", ":memory:"},
    {"file URI", "file:/x/demo.db", "file:/x/demo.db.ZANTO_FIN"},
};

// Each case passes its main name and ZANTO_FIN to SchemaLocation; the stream names the failing
// case.
TEST(SchemaLocation, BesideTheMainDatabase) {
    for (const auto& c : kLocations)
        EXPECT_EQ(SchemaLocation(c.mainName, "ZANTO_FIN"), c.expected) << c.name;
}

// Fixture for tests that need a database on disk: each test gets an empty directory and the path
// of a main file in it that does not yet exist.
class FileDb : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is named after the process id and the test, so concurrent runs and
        // different tests never share files.
        dir = fs::temp_directory_path() / ("hostdb_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run with the same name are removed first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "demo.db").string();
    }
    // Removes the main file and every schema file beside it.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(FileDb, SchemasAreFilesBesideTheMainFileAndKeepTheirRows) {
    // Loads the demo data into a file, closes it, and then checks that each schema was written as
    // the path plus a dot and its name.
    sqlite3* db = OpenDatabase(path);
    LoadDemo(db);
    sqlite3_close(db);

    for (const auto& s : Schemas())
        EXPECT_TRUE(fs::exists(path + "." + s)) << s;

    // Reopening must find the rows rather than a fresh empty install: the demo data holds two
    // CONTA_CORRENTE rows with BANCO 237.
    db = OpenDatabase(path);
    EXPECT_FALSE(IsEmpty(db));
    EXPECT_TRUE(
        SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.CONTA_CORRENTE WHERE BANCO = 237"), 2LL));
    sqlite3_close(db);
}

// The goods return's work rows are each connection's own: another
// connection of the same file sees none, and none outlive the connection,
// committed or not.
TEST_F(FileDb, TheReturnedItemsAreEachConnectionsOwnAndOutliveNone) {
    // Two connections on the same file, each with its own private work table under the same name.
    sqlite3* a = OpenDatabase(path);
    sqlite3* b = OpenDatabase(path);
    // GROUP_CONCAT gives NULL with no rows and the lone key with one, so the strings below prove
    // that each connection sees exactly its own row.
    const char* const conta = "SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO) FROM TEMP_ITEM_PEDIDO";
    // a writes in autocommit and b inside BEGIN and COMMIT, so neither an autocommitted nor a
    // committed row reaches the other connection.
    Exec(a, "INSERT INTO TEMP_ITEM_PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (501, "
            "101, 5)");
    Exec(b, "BEGIN");
    Exec(b, "INSERT INTO TEMP_ITEM_PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (502, "
            "102, 2)");
    Exec(b, "COMMIT");
    EXPECT_TRUE(SameValue(Scalar(a, conta), std::string("501")));
    EXPECT_TRUE(SameValue(Scalar(b, conta), std::string("502")));
    sqlite3_close(b);
    sqlite3_close(a);
    // After both connections close, a new one on the same file finds no rows, and no schema's
    // sqlite_master holds the table, so it was never stored in any file.
    a = OpenDatabase(path);
    EXPECT_TRUE(SameValue(Scalar(a, "SELECT COUNT(*) FROM TEMP_ITEM_PEDIDO"), 0LL)) << "none left behind";
    for (const auto& s : Schemas())
        EXPECT_TRUE(SameValue(
            Scalar(a, "SELECT COUNT(*) FROM \"" + s + "\".sqlite_master WHERE name = 'TEMP_ITEM_PEDIDO'"),
            0LL))
            << s;
    sqlite3_close(a);
}

TEST_F(FileDb, AnOlderFileGainsTheColumnsNewerDdlAdds) {
    {
        sqlite3* old = nullptr;
        // Opened with plain sqlite3_open rather than OpenDatabase, so nothing is installed and the
        // table keeps the older shape, without TIPO_REMESSA and ATIVA. AttachSchemas puts the
        // ZANTO_FIN file where OpenDatabase later looks for it.
        ASSERT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
        AttachSchemas(old, path);
        Exec(old, "CREATE TABLE ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE NUMBER(10) PRIMARY KEY, "
                  "CODIGO_EMPRESA NUMBER(4), BANCO NUMBER(4), NUMERO_CONTA VARCHAR2(20))");
        Exec(old, "INSERT INTO ZANTO_FIN.CONTA_CORRENTE VALUES (1, 1, 237, '56789')");
        sqlite3_close(old);
    }

    // Opening through OpenDatabase adds the missing columns: the row keeps its NUMERO_CONTA,
    // TIPO_REMESSA has no default and reads NULL, and ATIVA reads its default S.
    sqlite3* db = OpenDatabase(path);
    Rows r = Query(db, "SELECT NUMERO_CONTA, TIPO_REMESSA, ATIVA FROM ZANTO_FIN.CONTA_CORRENTE");
    // ASSERT ends the test if the upgrade lost or doubled the row, since rows[0] below needs
    // exactly that one row.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_TRUE(SameValue(r.rows[0][0], std::string("56789")));
    EXPECT_TRUE(SameValue(r.rows[0][1], Null));
    EXPECT_TRUE(SameValue(r.rows[0][2], std::string("S"))) << "an added column takes its default";
    sqlite3_close(db);
}

// An older file's rows beyond the declared types stay as they were, said
// once on stderr; the rules hold for what is written from then on.
TEST_F(FileDb, AnOlderFileGainsTheRulesAndKeepsTheRowsAlreadyBeyondThem) {
    {
        sqlite3* old = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
        AttachSchemas(old, path);
        Exec(old, "CREATE TABLE ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE NUMBER(10) PRIMARY KEY, "
                  "CODIGO_EMPRESA NUMBER(4), BANCO NUMBER(4), NUMERO_CONTA VARCHAR2(20))");
        // Row 1's account number has 25 characters against VARCHAR2(20), row 2's bank 12345 has
        // five digits against NUMBER(4), and row 3 is within both.
        Exec(old, "INSERT INTO ZANTO_FIN.CONTA_CORRENTE VALUES (1, 1, 237, '1234567890123456789012345'), "
                  "(2, 1, 12345, '1'), (3, 1, 341, '2')");
        sqlite3_close(old);
    }

    ::testing::internal::CaptureStderr();
    // The open reports one line per column, with the count of rows beyond it, in that order, and
    // leaves those rows unchanged.
    sqlite3* db = OpenDatabase(path);
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "hostdb: ZANTO_FIN.CONTA_CORRENTE.BANCO: 1 row beyond NUMBER(4), kept as it is\n"
        "hostdb: ZANTO_FIN.CONTA_CORRENTE.NUMERO_CONTA: 1 row longer than VARCHAR2(20), kept as it is\n");
    // The 25-character value reads back unchanged.
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT NUMERO_CONTA FROM ZANTO_FIN.CONTA_CORRENTE WHERE "
                                     "SEQUENCIAL_CONTA_CORRENTE = 1"),
                          std::string("1234567890123456789012345")));
    // Row 3 was within the rules, so writing a 21-character account number to it must now fail.
    EXPECT_THROW(RunOracle(db, "UPDATE ZANTO_FIN.CONTA_CORRENTE SET NUMERO_CONTA = '123456789012345678901' "
                               "WHERE SEQUENCIAL_CONTA_CORRENTE = 3"),
                 EDatabaseError);
    sqlite3_close(db);

    ::testing::internal::CaptureStderr();
    // A second open of the same file prints nothing.
    db = OpenDatabase(path);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "said once";
    sqlite3_close(db);
}

TEST_F(FileDb, AnOlderFilesInstructionsKeepTheirRowsUnderTheNewColumnNames) {
    {
        sqlite3* old = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
        AttachSchemas(old, path);
        // The older shape names the instruction code CODIGO_INSTRUCAO in both tables and the title
        // instruction's key ID_INSTRUCAO_TITULO, and has a VALOR column.
        Exec(old,
             "CREATE TABLE ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO NUMBER(10) NOT NULL PRIMARY KEY, "
             "DESCRICAO VARCHAR2(100), CAMPO_MODIFICACAO VARCHAR2(1))");
        Exec(old,
             "CREATE TABLE ZANTO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO NUMBER(10) NOT NULL PRIMARY KEY, "
             "SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL, CODIGO_INSTRUCAO NUMBER(10) NOT NULL, "
             "VALOR NUMBER(15,2))");
        Exec(old, "INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA VALUES (6, 'PRORROGAR', 'D')");
        // Title instruction 9 for title 30 points at code 6, PRORROGAR, with VALOR 12.5.
        Exec(old, "INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO VALUES (9, 30, 6, 12.5)");
        sqlite3_close(old);
    }
    sqlite3* db = OpenDatabase(path);
    // After opening, the row with old key 9 answers as SEQUENCIAL_INSTRUCAO_RECEBER, code 6 joins
    // under CODIGO_INSTRUCAO_COBRANCA on both sides, VALOR 12.5 survives, and the new OBSERVACAO
    // column is NULL.
    Rows r = Query(db, "SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER, C.DESCRICAO, I.VALOR, I.OBSERVACAO "
                       "FROM ZANTO_FIN.INSTRUCAO_TITULO I JOIN ZANTO_FIN.INSTRUCAO_COBRANCA C "
                       "ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_TRUE(SameValue(r.rows[0][0], 9LL));
    EXPECT_TRUE(SameValue(r.rows[0][1], std::string("PRORROGAR")));
    EXPECT_TRUE(SameValue(r.rows[0][2], 12.5)) << "a column the DDL no longer has stays";
    EXPECT_TRUE(SameValue(r.rows[0][3], Null));
    sqlite3_close(db);
}

TEST_F(FileDb, AnOlderFileOfASharedSchemaMovesIntoTheSharedDatabaseOnce) {
    // A file beside the main one holding ZANTO_MAT under its own name, attached by hand without
    // AttachSchemas.
    const std::string oldFile = path + ".ZANTO_MAT";
    {
        sqlite3* old = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
        Exec(old, "ATTACH DATABASE '" + oldFile + "' AS ZANTO_MAT");
        Exec(old, "CREATE TABLE ZANTO_MAT.FORNECEDOR (CODIGO_FORNECEDOR NUMBER(10) PRIMARY KEY, "
                  "ID_ENTIDADE NUMBER(10) NOT NULL, RAZAO_SOCIAL VARCHAR2(100))");
        // The supplier row, without the SITUACAO column the current table has.
        Exec(old, "INSERT INTO ZANTO_MAT.FORNECEDOR VALUES (3, 10, 'Boa Vista')");
        // A table the current DDL lacks, with a row that must survive the move.
        Exec(old, "CREATE TABLE ZANTO_MAT.OBSOLETA (A NUMBER)");
        Exec(old, "INSERT INTO ZANTO_MAT.OBSOLETA VALUES (42)");
        sqlite3_close(old);
    }

    // Opens twice: the first open moves the rows, and the second must find them once, not moved
    // again, with the old file renamed with .moved so nothing is left to move.
    for (int round = 0; round < 2; ++round) {
        // Each round opens a new connection on the same main file and closes it at the end.
        sqlite3* db = OpenDatabase(path);
        Rows r = RunOracle(db, "SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO FROM ZANTO_MAT.FORNECEDOR");
        // ASSERT stops the test here, since rows[0] below needs a row.
        ASSERT_EQ(r.rows.size(), 1u) << "round " << round;
        EXPECT_TRUE(SameValue(r.rows[0][1], std::string("Boa Vista")));
        EXPECT_TRUE(SameValue(r.rows[0][2], std::string("A")))
            << "a column the old table lacked takes its default";
        // Both reads go through RunOracle, whose translation must find the moved tables under the
        // shared schema's name.
        EXPECT_TRUE(SameValue(RunOracle(db, "SELECT A FROM ZANTO_MAT.OBSOLETA").rows.at(0).at(0), 42LL))
            << "a table the DDL no longer has keeps its rows";
        sqlite3_close(db);
        // After each round the old file is gone and only the .moved copy remains, so the second
        // round finds the rows in the shared database alone.
        EXPECT_FALSE(fs::exists(oldFile));
        EXPECT_TRUE(fs::exists(oldFile + ".moved"));
    }
}

TEST(SharedCache, TwoConnectionsSeeTheSameSchemas) {
    // A named shared-cache memory database: both connections open the same one, and an insert by a
    // shows in b through ZANTO, so the schema attachments are shared as well.
    const std::string uri = "file:hostdb_shared_test?mode=memory&cache=shared";
    sqlite3* a = OpenDatabase(uri);
    sqlite3* b = OpenDatabase(uri);
    Exec(a, "INSERT INTO ZANTO.DUAL (DUMMY) VALUES ('Y')");
    // b counts exactly one Y row, the one a inserted.
    EXPECT_TRUE(SameValue(Scalar(b, "SELECT COUNT(*) FROM ZANTO.DUAL WHERE DUMMY = 'Y'"), 1LL));
    // b is closed before a; the named memory database lives while any connection to it is open.
    sqlite3_close(b);
    sqlite3_close(a);
}

// The scratch list is each session's own, as on the host's server: another
// connection neither sees nor clears it, a rollback undoes its rows, and a
// connection given the number of a session that is gone starts empty.
TEST(SharedCache, TheScratchListIsEachSessionsOwn) {
    // A shared-cache memory database, so a and b share every table, and only the per-session rule
    // keeps their scratch rows apart.
    const std::string uri = "file:hostdb_clausula_test?mode=memory&cache=shared";
    sqlite3* a = OpenDatabase(uri);
    sqlite3* b = OpenDatabase(uri);
    Exec(a, "INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 1)");
    Exec(a, "INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 2)");
    Exec(b, "INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 7)");
    // a sees 1,2 and b sees 7 under the same key 10.
    EXPECT_TRUE(SameValue(Scalar(a, "SELECT GROUP_CONCAT(NUMERO) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10"),
                          std::string("1,2")));
    EXPECT_TRUE(SameValue(Scalar(b, "SELECT GROUP_CONCAT(NUMERO) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10"),
                          std::string("7")));
    Exec(b, "DELETE FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10");
    EXPECT_TRUE(SameValue(Scalar(a, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN"), 2LL))
        << "b cleared its own only";
    // An update through the list changes a's own row: 2 becomes 3, giving 1,3.
    Exec(a, "UPDATE ZANTO.CLAUSULA_IN SET NUMERO = 3 WHERE NUMERO = 2");
    EXPECT_TRUE(
        SameValue(Scalar(a, "SELECT GROUP_CONCAT(NUMERO) FROM ZANTO.CLAUSULA_IN"), std::string("1,3")));
    // A rollback in a brings back the two rows the delete removed.
    Exec(a, "BEGIN");
    Exec(a, "DELETE FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10");
    Exec(a, "ROLLBACK");
    EXPECT_TRUE(SameValue(Scalar(a, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN"), 2LL));
    Install(a);
    EXPECT_TRUE(SameValue(Scalar(a, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN"), 2LL))
        << "installing again keeps them";
    // Rows a dead session left under the number a new connection gets.
    Exec(a,
         "INSERT INTO ZANTO.CLAUSULA_IN_SESSAO (SESSAO, CHAVE, NUMERO) VALUES (ORA_USERENV('SESSIONID') + 2, "
         "10, 99)");
    // CLAUSULA_IN_SESSAO holds every session's rows under SESSAO; a's session number plus 2 is
    // taken as the one c, the third connection, gets, so c must start empty despite the row left
    // there.
    sqlite3* c = OpenDatabase(uri);
    EXPECT_TRUE(SameValue(Scalar(c, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN"), 0LL));
    EXPECT_THROW(Exec(c, "INSERT INTO ZANTO.CLAUSULA_IN (NUMERO) VALUES (1)"), Exception)
        << "a list needs its key";
    sqlite3_close(c);
    sqlite3_close(b);
    sqlite3_close(a);
}

// A file whose scratch list is still the plain table every session shared
// gets the per-session list; the old rows were no one's.
TEST(OpenDatabase, AnOlderSharedScratchListBecomesPerSession) {
    namespace fs = std::filesystem;
    // A directory per process id, in which a database file is created.
    const fs::path dir = fs::temp_directory_path() / ("hostdb-clausula-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "old.db").string();
    // OpenDatabase creates and installs the file first.
    sqlite3* db = OpenDatabase(path);
    // Turns the fresh install back into the older layout: CLAUSULA_IN as a plain table shared by
    // every session, holding one row.
    Exec(db, "DROP VIEW ZANTO.CLAUSULA_IN");
    Exec(db, "CREATE TABLE ZANTO.CLAUSULA_IN (CHAVE INTEGER NOT NULL, NUMERO NUMBER, DATA DATE, CARACTER "
             "VARCHAR2(4000))");
    Exec(db, "INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 5)");
    sqlite3_close(db);
    // Reopening must replace the table with the per-session view and drop the old row, and the
    // view must then take and return a new row.
    db = OpenDatabase(path);
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT type FROM ZANTO.sqlite_master WHERE name = 'CLAUSULA_IN'"),
                          std::string("view")));
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN"), 0LL));
    Exec(db, "INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 6)");
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT NUMERO FROM ZANTO.CLAUSULA_IN"), 6LL));
    sqlite3_close(db);
    // The directory is removed at the end, after closing has released the files.
    fs::remove_all(dir);
}

TEST(OpenDatabase, AnUnopenableFileIsAClearError) {
    try {
        // A path under a directory that does not exist: OpenDatabase must throw EDatabaseError
        // naming the path. If it opens instead, the connection is closed and the test fails; any
        // other exception type escapes and fails it too.
        sqlite3* db = OpenDatabase("/nonexistent-dir/x/demo.db");
        sqlite3_close(db);
        FAIL() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/x/demo.db"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace zanto::hostdb::test
