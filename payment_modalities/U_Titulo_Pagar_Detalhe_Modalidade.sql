-- The payment-modality screen's statements.

-- name: Q_Grid
-- The slip's fields of the payment row; none until a barcode type gives them.
SELECT CAST(NULL AS VARCHAR2(60)) DESCRICAO_CAMPO, CAST(NULL AS VARCHAR2(200)) VALOR_CAMPO,
       CAST(NULL AS VARCHAR2(30)) NOME_CAMPO
FROM DUAL
WHERE 1 = 0

-- name: SQL_Boleto
-- One field of the slip field grid; the grid joins one per field with
-- UNION ALL, each with its own parameters.
SELECT CAST(:DESCRICAO_CAMPO AS VARCHAR2(60)) DESCRICAO_CAMPO, CAST(:VALOR_CAMPO AS VARCHAR2(200)) VALOR_CAMPO,
       CAST(:NOME_CAMPO AS VARCHAR2(30)) NOME_CAMPO
FROM DUAL

-- name: SQL_ConfigBoleto
-- The pieces of a barcode type's layout, in the order they are written.
SELECT /*PRG #6018 */ C.SEQUENCIAL_CONFIG_BOLETO, C.ORDEM, C.NOME_CAMPO, C.DESCRICAO, C.POSICAO, C.TAMANHO
FROM ZANTO_FIN.V_CONFIG_BOLETO C
WHERE C.ID_TIPO_CODBAR = :Id_Tipo_CodBar
  AND C.TIPO = :Tipo
ORDER BY C.ORDEM, C.SEQUENCIAL_CONFIG_BOLETO

-- name: SQL_CamposBoleto
-- The fields the grid shows for a barcode type and layout.
SELECT /*PRG #6018 */ C.DESCRICAO, C.NOME_CAMPO, MIN(C.ORDEM) ORDEM
FROM ZANTO_FIN.V_CONFIG_BOLETO C
WHERE NVL(C.ID_TIPO_CODBAR, 0) = :Id_Tipo_CodBar
  AND C.TIPO = :Tipo
GROUP BY C.DESCRICAO, C.NOME_CAMPO
ORDER BY 3, 2

-- name: Q_ModalidadePagFor
-- The forms of payment of a bank whose list lives in the database.
SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO
FROM ZANTO_FIN.V_DESCRICAO_MODALIDADE_PAGTO
WHERE CODIGO_BANCO = :codigo_banco
ORDER BY DESCRICAO_MODALIDADE

-- name: Q_FinalidadeDocPagto
SELECT FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC
FROM ZANTO_FIN.V_FINALIDADE_DOC_PAGTO
WHERE CODIGO_BANCO = :codigo_banco
ORDER BY DESCRICAO_FINALIDADE_DOC

-- name: Q_CompTipoServicoPagto
SELECT COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO
FROM ZANTO_FIN.V_COMP_TIPO_SERVICO_PAGTO
WHERE CODIGO_BANCO = :codigo_banco
ORDER BY DESCRICAO_COMP_TIPO_SERVICO

-- name: Q_FinalidadeTedPagto
SELECT FINALIDADE_TED, DESCRICAO_FINALIDADE_TED
FROM ZANTO_FIN.V_FINALIDADE_TED_PAGTO
WHERE CODIGO_BANCO = :codigo_banco
ORDER BY DESCRICAO_FINALIDADE_TED

-- name: Q_ParametroPerifericos
-- The workstation's serial reader.
SELECT /*PRG #6018 */ *
FROM zanto_pcp.parametro_balanca
WHERE codigo_empresa = :codigo_empresa
AND estacao        = :estacao

-- name: Q_EmpresaLocal
-- The payer company of an Itaú row.
SELECT RAZAO_SOCIAL, TIPO_PESSOA, CGC
FROM ZANTO_FIS.EMPRESA
WHERE CODIGO_EMPRESA = :codigo_empresa

-- name: SQL_PesquisaBanco
-- The banks, for the supplier-bank lookups.
SELECT /*PRG #6018 */ NOME "Nome", CODIGO_BANCO "Código"
FROM ZANTO_FIN.BANCO
WHERE UPPER(NOME) LIKE :WordSearch
ORDER BY NOME

-- name: SQL_PesquisaBancoPagamento
-- The banks set up for electronic payment files, for the paying bank.
SELECT /*PRG #6018 */ NOME "Nome", CODIGO_BANCO "Código"
FROM ZANTO_FIN.BANCO
WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL
  AND UPPER(NOME) LIKE :WordSearch
ORDER BY NOME

-- name: SQL_PesquisaTipoCodBar
-- The barcode types of the supplier's bank.
SELECT /*PRG #6018 */ DESCRICAO "Descrição", ID_TIPO_CODBAR "Código"
FROM ZANTO_FIN.TIPO_CODBAR
WHERE CODIGO_BANCO = :CODIGO_BANCO
  AND UPPER(DESCRICAO) LIKE :WordSearch
ORDER BY DESCRICAO

-- name: SQL_TipoCodBarPadrao
-- A bank's default barcode type.
SELECT ID_TIPO_CODBAR
FROM ZANTO_FIN.TIPO_CODBAR
WHERE CODIGO_BANCO = :CODIGO_BANCO
  AND CODIGO_BARRA_PADRAO = 1
ORDER BY ID_TIPO_CODBAR

-- name: SQL_BancoProposto
-- The supplier bank proposed for a payment row: the row's stored one, the
-- supplier's, or one of the supplier entity's active accounts.
SELECT COALESCE(
         (SELECT M.CODIGO_BANCO_FORNECEDOR FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE M
           WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),
         (SELECT F.CODIGO_BANCO FROM ZANTO_FIN.TITULO_PAGAR T
            JOIN ZANTO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
           WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo),
         (SELECT MIN(C.CODIGO_BANCO) FROM ZANTO_FIN.TITULO_PAGAR T
            JOIN ZANTO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
            JOIN ZANTO_FIN.CONTA_CORRENTE_ENTIDADE C ON C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1
           WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo)) CODIGO_BANCO
FROM DUAL

-- name: SQL_AtualizaPixFornecedor
UPDATE /*PRG #6018 */ ZANTO_MAT.FORNECEDOR
   SET TIPO_CHAVE = :tipo_chave,
       CHAVE_PIX  = :chave_pix
 WHERE CODIGO_FORNECEDOR = :fornecedor

-- name: SQL_AtualizaContaFornecedor
UPDATE /*PRG #6018 */ ZANTO_MAT.FORNECEDOR
   SET CODIGO_BANCO = :codigo_banco,
       CODIGO_AGENCIA = :codigo_agencia,
       DIGITO_AGENCIA = :digito_agencia,
       CONTA_CORRENTE_FORNECEDOR = :conta_corrente_fornecedor,
       DIGITO_CONTA_CORRENTE = :digito_conta_corrente
 WHERE CODIGO_FORNECEDOR = :fornecedor

-- name: SQL_PesquisaCodigoPagamento
-- The payroll's payment codes (INSS parameters).
SELECT /*PRG #6018 */ CODIGO "Código", SUBSTR(DESCRICAO, 1, 250) "Descrição"
FROM ZANTO_RH.PARAMETRO_PAGAMENTO_INSS
WHERE UPPER(DESCRICAO) LIKE :WordSearch
ORDER BY CODIGO

-- name: SQL_CodigoPagamento
SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO
FROM ZANTO_RH.PARAMETRO_PAGAMENTO_INSS
WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS

-- name: SQL_TipoDocUnb
-- The GPS payment codes with the document type each form carries (only
-- some descriptions are known here; the others stay empty).
SELECT 1201 "Código", CAST('GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)' AS VARCHAR2(120)) "Descrição", '1' "Tipo documento" FROM DUAL
UNION ALL
SELECT 3204 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '1' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4006 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '1' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6440 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '1' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6009 "Código", CAST('Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6106 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6203 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6300 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8001 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8109 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8133 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8141 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8150 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8168 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8176 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8206 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8257 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2003 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2011 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2020 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2100 "Código", CAST('Empresas em Geral CNPJ' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2119 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2305 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2402 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2437 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2445 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2500 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2607 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2615 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2631 "Código", CAST('Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2640 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2909 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2917 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 3000 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4103 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4316 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5037 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5045 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5053 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5061 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5088 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5096 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5100 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5118 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5126 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5134 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6408 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2208 "Código", CAST('Empresas em Geral CEI' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2216 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2321 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2429 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2658 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2682 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2704 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2712 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2801 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2810 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 3107 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6432 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1007 "Código", CAST('Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1104 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1120 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1147 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1406 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1457 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1503 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1554 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1600 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1651 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1708 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6467 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6459 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '8' "Tipo documento" FROM DUAL
UNION ALL
SELECT 9008 "Código", CAST('Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)' AS VARCHAR2(120)) "Descrição", '8' "Tipo documento" FROM DUAL
UNION ALL
SELECT 9016 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '8' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4200 "Código", CAST('Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)' AS VARCHAR2(120)) "Descrição", '9' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4308 "Código", CAST('' AS VARCHAR2(120)) "Descrição", '9' "Tipo documento" FROM DUAL
ORDER BY 3, 1

-- name: SQL_FilialCitiBank
-- Citibank's branches where an administrative cheque is collected.
SELECT '001' "Código", 'SÃO PAULO' "Filial" FROM DUAL
UNION ALL
SELECT '003' "Código", 'RIO DE JANEIRO' "Filial" FROM DUAL
UNION ALL
SELECT '004' "Código", 'CAMPINAS' "Filial" FROM DUAL
UNION ALL
SELECT '006' "Código", 'RECIFE' "Filial" FROM DUAL
UNION ALL
SELECT '007' "Código", 'SALVADOR' "Filial" FROM DUAL
UNION ALL
SELECT '008' "Código", 'BRASILIA' "Filial" FROM DUAL
UNION ALL
SELECT '009' "Código", 'BELO HORIZONTE' "Filial" FROM DUAL
UNION ALL
SELECT '010' "Código", 'CURITUBA' "Filial" FROM DUAL
UNION ALL
SELECT '011' "Código", 'PORTO ALEGRE' "Filial" FROM DUAL
UNION ALL
SELECT '016' "Código", 'RIBEIRÃO PRETO' "Filial" FROM DUAL
UNION ALL
SELECT '021' "Código", 'CAMPO GRANDE' "Filial" FROM DUAL
