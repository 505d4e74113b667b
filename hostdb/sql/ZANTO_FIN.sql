-- Schema ZANTO_FIN: finance (banks, accounts, customers, per-company
-- parameters, payables releases).
--
-- Sequences that the demo data also fills by hand start at 1001: the demo
-- keys stay below 1000.

CREATE TABLE ZANTO_FIN.INDICE (
    CODIGO_INDICE NUMBER(4) PRIMARY KEY,
    DESCRICAO     VARCHAR2(60),
    CIFRA         VARCHAR2(5),
    MASCARA       VARCHAR2(30)
);

-- A currency's value on a day (the rate into the national currency).
CREATE TABLE ZANTO_FIN.MOVIMENTO_INDICE (
    CODIGO_INDICE NUMBER(4) NOT NULL,
    DATA_INDICE   DATE NOT NULL,
    VALOR         NUMBER(15,6),
    PRIMARY KEY (CODIGO_INDICE, DATA_INDICE)
);

-- A title species: titles keep its key, the screens edit its code.
CREATE TABLE ZANTO_FIN.ESPECIE_TITULO (
    SEQUENCIAL_ESPECIE_TITULO      NUMBER(10) PRIMARY KEY,
    CODIGO_ESPECIE                 VARCHAR2(10) NOT NULL,
    DESCRICAO                      VARCHAR2(60),
    OBRIGATORIO_RATEIO_CUSTO_PAGAR NUMBER(1) DEFAULT 0,
    -- 1: titles of the species go to the bank in a remittance.
    REMESSA_BANCARIA               NUMBER(1) DEFAULT 0
);

-- Finance parameters, one row per company.
CREATE TABLE ZANTO_FIN.PARAMETROS (
    ID_PARAMETRO                   NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA                 NUMBER(4) NOT NULL UNIQUE,
    SEPARADOR_SUFIXO_PARCELA       VARCHAR2(1),
    FORMATO_PARCELA                VARCHAR2(10),
    CODIGO_ESPECIE_COBRANCA        NUMBER(10),
    JUROS_MORA                     NUMBER(15,4),
    OBRIG_APROV_RECEBER_MANUAIS    NUMBER(1),
    ENVIAR_EMAIL_BOLETO            NUMBER(1),
    ID_AUTO_TEXTO                  NUMBER(10),
    OBRIGATORIO_OBJETO_CUSTO       NUMBER(1),
    ALTERA_TITULO_PAGAR            NUMBER(1),
    OCORRENCIA_ADIANTAMENTO        NUMBER(10),
    QTDE_APROVACAO_FINANCEIRA      NUMBER(2),
    CODIGO_EMPRESA_LOCAL_TIT_PAGAR NUMBER(4),
    DIAS_MINIMO_VENCIMENTO         NUMBER(5),
    DIAS_VENCIMENTO_FUTURO_PAGAR   NUMBER(5),
    PRODUTO_FINANCEIRO_COD_INDICE  NUMBER(4),
    SEQUENCIAL_ESPECIE_CHEQUE      NUMBER(10),
    -- Receipts: the default accounting accounts (codes) of the two additions
    -- and two discounts, which amounts each takes (1 = on), and whether the
    -- receipt detail lets the clerk change each account and amount.
    REC_ACRESCIMO1                 NUMBER(10),
    REC_ACRESCIMO2                 NUMBER(10),
    REC_DESCONTO1                  NUMBER(10),
    REC_DESCONTO2                  NUMBER(10),
    REC_ACRESCIMO1_MULTA           NUMBER(1) DEFAULT 0,
    REC_ACRESCIMO1_MORA            NUMBER(1) DEFAULT 0,
    REC_ACRESCIMO2_MULTA           NUMBER(1) DEFAULT 0,
    REC_ACRESCIMO2_MORA            NUMBER(1) DEFAULT 0,
    REC_DESCONTO1_DESCONTO_ATE     NUMBER(1) DEFAULT 0,
    REC_DESCONTO1_ABATIMENTO       NUMBER(1) DEFAULT 0,
    REC_DESCONTO2_DESCONTO_ATE     NUMBER(1) DEFAULT 0,
    REC_DESCONTO2_ABATIMENTO       NUMBER(1) DEFAULT 0,
    REC_ACRESCIMO1_PERMITE_CONTA   NUMBER(1) DEFAULT 1,
    REC_ACRESCIMO2_PERMITE_CONTA   NUMBER(1) DEFAULT 1,
    REC_DESCONTO1_PERMITE_CONTA    NUMBER(1) DEFAULT 1,
    REC_DESCONTO2_PERMITE_CONTA    NUMBER(1) DEFAULT 1,
    REC_ACRESCIMO1_PERMITE_VALOR   NUMBER(1) DEFAULT 1,
    REC_ACRESCIMO2_PERMITE_VALOR   NUMBER(1) DEFAULT 1,
    REC_DESCONTO1_PERMITE_VALOR    NUMBER(1) DEFAULT 1,
    REC_DESCONTO2_PERMITE_VALOR    NUMBER(1) DEFAULT 1,
    -- The slip engine's: the delivery proof on slips, the COM route's images.
    IMPRIME_COMPROVANTE_ENTREGA    NUMBER(1),
    CAMINHO_IMAGENS_COBREBEMX      VARCHAR2(200),
    -- Goods returns: the collection instruction preset per return.
    CODIGO_INSTRUCAO_PARCIAL       NUMBER(10),
    CODIGO_INSTRUCAO_INTEGRAL      NUMBER(10),
    INSTRUCAO_PARCIAL_DEPOSITO     NUMBER(10),
    INSTRUCAO_INTEGRAL_DEPOSITO    NUMBER(10),
    CLASSIFICACAO_SEM_ENVIO        NUMBER(10),
    CLASSIFICACAO_COM_ENVIO        NUMBER(10),
    DEVOLUCAO_OUTRA_VENDA_C_ENVIO  NUMBER(10),
    DEVOLUCAO_OUTRA_VENDA_S_ENVIO  NUMBER(10),
    CODIGO_BONIFICACAO             NUMBER(10),
    -- The highest instruction code the instruction screen offers (empty: all).
    CODIGO_INSTRUCAO_COBRANCA      NUMBER(10)
);

CREATE TABLE ZANTO_FIN.BANCO (
    CODIGO_BANCO              NUMBER(4) PRIMARY KEY,
    NOME                      VARCHAR2(60),
    -- The slip engine's: the bank-wide nosso-número counter, the bank's
    -- observation and payment place, its assignor code, the COM receipt.
    NUMERO_BOLETO             NUMBER(20),
    TIPO_NUMERACAO_BOLETO     VARCHAR2(1),
    NUMERO_DOCUMENTO_BOLETO   VARCHAR2(1),
    OBSERVACAO_BOLETO         VARCHAR2(2000),
    LOCAL_PAGAMENTO           VARCHAR2(200),
    CODIGO_EMPRESA_BANCO      VARCHAR2(20),
    DIGITO_EMPRESA_BANCO      VARCHAR2(2),
    HTML_BOLETO_COBREBEMX     CLOB,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    BANCO_CORRESPONDENTE      NUMBER(4),
    -- The registry's own columns: identity, cheque print layout (lines and
    -- columns of each printed item; the second and third cheque of a sheet
    -- repeat the columns), slip numbering, electronic payment remittance,
    -- and the columns the registry carries without editing them.
    HOME_PAGE                     VARCHAR2(100),
    QUANTIDADE_LINHAS             NUMBER(4),
    LARGURA                       NUMBER(4),
    IMPRESSAO_OITAVOS             NUMBER(4),
    QUANTIDADE_CHEQUES            NUMBER(4),
    DIGITO_IMPRESSORA_CHEQUE      NUMBER(4),
    LINHA_VALOR                   NUMBER(4),
    LINHA_EXTENSO1                NUMBER(4),
    LINHA_EXTENSO2                NUMBER(4),
    LINHA_NOMINAL                 NUMBER(4),
    LINHA_DATA                    NUMBER(4),
    LINHA_ANO                     NUMBER(4),
    LINHA_VENCIMENTO              NUMBER(4),
    COLUNA_VALOR                  NUMBER(4),
    COLUNA_EXTENSO1               NUMBER(4),
    COLUNA_EXTENSO2               NUMBER(4),
    COLUNA_NOMINAL                NUMBER(4),
    COLUNA_DATA                   NUMBER(4),
    COLUNA_ANO                    NUMBER(4),
    COLUNA_VENCIMENTO             NUMBER(4),
    COLUNA_VALOR_CHEQUE2          NUMBER(4),
    COLUNA_EXTENSO1_CHEQUE2       NUMBER(4),
    COLUNA_EXTENSO2_CHEQUE2       NUMBER(4),
    COLUNA_NOMINAL_CHEQUE2        NUMBER(4),
    COLUNA_DATA_CHEQUE2           NUMBER(4),
    COLUNA_ANO_CHEQUE2            NUMBER(4),
    COLUNA_VALOR_CHEQUE3          NUMBER(4),
    COLUNA_EXTENSO1_CHEQUE3       NUMBER(4),
    COLUNA_EXTENSO2_CHEQUE3       NUMBER(4),
    COLUNA_NOMINAL_CHEQUE3        NUMBER(4),
    COLUNA_DATA_CHEQUE3           NUMBER(4),
    COLUNA_ANO_CHEQUE3            NUMBER(4),
    DESCRICAO_VENCIMENTO          VARCHAR2(30),
    ANO_QUANTIDADE_CASAS          NUMBER(1),
    REMESSA_PAGAMENTO_ELETRONICO  NUMBER(1),
    RETORNO_PAGAMENTO_ELETRONICO  NUMBER(1),
    LEIAUTE_PAGFOR                VARCHAR2(10),
    CODIGO_ISPB                   VARCHAR2(8),
    VERSAO_LEIAUTE_ARQUIVO_PAGFOR VARCHAR2(3),
    DENSIDADE_GRAVACAO_PAGFOR     VARCHAR2(5),
    NUMERO_INICIAL_REMESSA_PAGFOR NUMBER(5),
    TAXA                          NUMBER(15,4),
    ENDERECO                      VARCHAR2(60),
    CIDADE                        VARCHAR2(60),
    CEP                           VARCHAR2(10),
    SEQUENCIAL_CONTA_GARANTIDA    NUMBER(10),
    INCIDE_FLUXO                  NUMBER(1),
    SEQUENCIAL_CONTA_COBRANCA     NUMBER(10)
);

CREATE TABLE ZANTO_FIN.AGENCIA (
    SEQUENCIAL_AGENCIA NUMBER(10) PRIMARY KEY,
    CODIGO_BANCO       NUMBER(4) NOT NULL,
    AGENCIA            VARCHAR2(10) NOT NULL,
    DIGITO_AGENCIA     VARCHAR2(2),
    NOME               VARCHAR2(60),
    CIDADE             VARCHAR2(60),
    UF                 VARCHAR2(2)
);

-- A bank account of a company. BANCO and AGENCIA repeat the agency's bank
-- code and number; TIPO_REMESSA "PM" or "PA" routes boletos to the web service.
CREATE TABLE ZANTO_FIN.CONTA_CORRENTE (
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA            NUMBER(4) NOT NULL,
    SEQUENCIAL_AGENCIA        NUMBER(10),
    BANCO                     NUMBER(4) NOT NULL,
    AGENCIA                   VARCHAR2(10),
    DIGITO_AGENCIA            VARCHAR2(2),
    NUMERO_CONTA              VARCHAR2(20) NOT NULL,
    DIGITO_CONTA              VARCHAR2(2),
    NOME                      VARCHAR2(60),
    SEQ_CONTA_CORRESPONDENTE  NUMBER(10),
    TIPO_REMESSA              VARCHAR2(2),
    CODIGO_CEDENTE            VARCHAR2(20),
    CARTEIRA                  VARCHAR2(5),
    VALOR_CAMBIO              NUMBER(15,6),
    -- "S" active, "N" not.
    ATIVA                     VARCHAR2(1) DEFAULT 'S',
    -- The account's company and branch codes in the bank's cheque custody.
    CODIGO_EMPRESA_CUSTODIA   VARCHAR2(10),
    CODIGO_FILIAL_CUSTODIA    VARCHAR2(10),
    -- The account's slip setup: assignor as printed, codes, the nosso-número
    -- range and counter (used when the bank numbers per account), the
    -- avalist, the own observation, the older COM route.
    NOME_CEDENTE                  VARCHAR2(100),
    IMPRIME_ENDERECO_CEDENTE      NUMBER(1),
    ENDERECO_CEDENTE              VARCHAR2(200),
    COMPLEMENTO_CEDENTE           VARCHAR2(100),
    USO_BANCO_COBRANCA            VARCHAR2(20),
    IMPRIME_DIGITO_VERIFICADOR    NUMBER(1),
    NOSSO_NUMERO_REGRA_PADRAO     NUMBER(1),
    ACEITE_COBRANCA               VARCHAR2(1),
    CODIGO_EMPRESA_BANCO          VARCHAR2(20),
    DIGITO_CEDENTE                VARCHAR2(2),
    IDENTIFICACAO_EMPRESA_COBRANCA VARCHAR2(30),
    TIPO_CONTA                    VARCHAR2(2),
    UTILIZA_COBREBEMX             NUMBER(1),
    CIP                           VARCHAR2(3),
    LINHA_DIGITAVEL_RECIB_PAGADOR VARCHAR2(1),
    NOME_BENEFICIARIO             VARCHAR2(100),
    NOSSO_NUMERO_INI              NUMBER(20),
    NOSSO_NUMERO_FIM              NUMBER(20),
    NUMERO_BOLETO                 NUMBER(20),
    PREFIXO_BOLETO                VARCHAR2(20),
    QUANTIDADE_RESTA_MSG          NUMBER(10),
    FLAG_MENSAGEM                 NUMBER(1),
    IMPRIME_SACADOR_AVALISTA      NUMBER(1),
    SACADOR_AVALISTA              VARCHAR2(100),
    CPF_CNPJ_AVALISTA             VARCHAR2(20),
    BOLETO_RESPONSABILIDADE       VARCHAR2(1),
    CODIGO_CONVENIO_PAGAMENTO     VARCHAR2(20),
    OPERACAO                      VARCHAR2(20),
    SUPPLIER_CODIGO_AUTORIZACAO   VARCHAR2(30),
    TIPO_IMPRESSAO_PLUGBOLETO     VARCHAR2(10),
    UTILIZA_OBSERVACAO_BOLETO     NUMBER(1),
    OBSERVACAO_BOLETO             VARCHAR2(2000),
    GERAR_OBS_PADRAO_VARIAVEIS    NUMBER(1),
    POSTO_AGENCIA                 VARCHAR2(10)
);

-- TIPO "CO" is bank collection; IMPRESSAO_VENCIMENTO_FAT "O" prints the
-- original due date on the slip.
CREATE TABLE ZANTO_FIN.ESPECIE_COBRANCA (
    ID_ESPECIE_COBRANCA      NUMBER(10) PRIMARY KEY,
    DESCRICAO                VARCHAR2(60),
    CODIGO_BANCO             NUMBER(4),
    TIPO                     VARCHAR2(2),
    PERCENTUAL_MORA_DIARIA   NUMBER(15,4),
    MULTA                    NUMBER(15,4),
    IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1),
    -- The slip engine's: the species' wallet and slip options.
    ID_CARTEIRA                  NUMBER(10),
    VALOR_MINIMO_BOLETO          NUMBER(15,2),
    NAO_EMITE_BOLETO_FATURAMENTO NUMBER(1),
    TAXA_ADICIONAL               NUMBER(15,2),
    TIPO_IDENTIFICADOR_BOLETO    NUMBER(2),
    COBRANCA_REGISTRADA          NUMBER(1),
    -- 1: collection sent to the bank electronically.
    COBRANCA_ELETRONICA          NUMBER(1) DEFAULT 0
);

-- Slip setups approved per account and collection species.
CREATE TABLE ZANTO_FIN.HOMOLOGACAO_BOLETO (
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
    ID_ESPECIE_COBRANCA       NUMBER(10) NOT NULL,
    VERSAO_PATCH              VARCHAR2(30),
    HOMOLOGADO                NUMBER(1),
    -- The enciphered snapshot of the setup: two hex digits per character.
    CHAVE_BOLETO              CLOB,
    ID_HOMOLOGACAO_BOLETO     NUMBER(10),
    DATA_CHAVE_BOLETO         DATE,
    USUARIO_CHAVE_BOLETO      VARCHAR2(30),
    VERSAO_CHAVE_BOLETO       NUMBER(4),
    PRIMARY KEY (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA)
);

-- A customer; the person or company behind it is its ZANTO_VEN.ENTIDADE.
CREATE TABLE ZANTO_FIN.CLIENTE (
    CODIGO_CLIENTE NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE    NUMBER(10) NOT NULL,
    RAZAO_SOCIAL   VARCHAR2(100),
    FANTASIA       VARCHAR2(60),
    CGC            VARCHAR2(20),
    TIPO_PESSOA    VARCHAR2(1),
    CODIGO_EMPRESA NUMBER(4),
    LIMITE_CREDITO NUMBER(15,2),
    -- The client's identity document as printed on its promissory notes (RG).
    INSCRICAO_ESTADUAL VARCHAR2(20),
    -- The billing address (used when its street or number is given) and the
    -- customer's own daily interest.
    ENDERECO_COBRANCA      VARCHAR2(100),
    NUMERO_COBRANCA        VARCHAR2(10),
    BAIRRO_COBRANCA        VARCHAR2(60),
    CEP_COBRANCA           VARCHAR2(10),
    CIDADE_COBRANCA        VARCHAR2(60),
    UF_COBRANCA            VARCHAR2(2),
    UTILIZA_MORA_CLIENTE   NUMBER(1),
    PERCENTUAL_MORA_DIARIA NUMBER(15,4),
    -- The customer's postal code (ZANTO_FIN.CEP), whose city the receivable
    -- list shows.
    CEP                    VARCHAR2(10),
    -- Sales: the customer's region, situation (the payment conditions it may
    -- use) and own price table.
    SEQUENCIAL_REGIAO_VENDA     NUMBER(10),
    SEQUENCIAL_SITUACAO_CLIENTE NUMBER(10),
    SEQUENCIAL_TABELA_PRECO     NUMBER(10),
    -- The order limit, the special discount it may get (1) and its head
    -- office's CNPJ.
    LIMITE_PEDIDO               NUMBER(15,2),
    PERMITIR_DESCONTO_ESPECIAL  NUMBER(1) DEFAULT 0,
    CGC_MATRIZ                  VARCHAR2(20)
);

-- Due-date releases granted on the server for payables below the minimum
-- term (PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR).
CREATE TABLE ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR (
    CODIGO_EMPRESA    NUMBER(4) NOT NULL,
    CODIGO_FORNECEDOR NUMBER(10) NOT NULL,
    NUMERO_TITULO     VARCHAR2(30) NOT NULL,
    USUARIO_LIBERADO  VARCHAR2(30) NOT NULL,
    DATA_VENCIMENTO   DATE NOT NULL,
    USUARIO_LIBERACAO VARCHAR2(30),
    DATA_LIBERACAO    DATE
);

-- A post-dated cheque received from a customer. CODIGO_BARRA holds the
-- 30-digit CMC7 code; CPF and TIPO_PESSOA are the issuer's document (digits
-- or punctuated) and kind ("J" legal person, "F" otherwise).
CREATE TABLE ZANTO_FIN.CHEQUE_PRE (
    SEQUENCIAL_CHEQUE_PRE     NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_COBRANCA       NUMBER(10),
    CODIGO_CLIENTE            NUMBER(10),
    CODIGO_EMPENHO            NUMBER(10),
    CODIGO_TIPO_BAIXA         NUMBER(3),
    CODIGO_BANCO              NUMBER(4),
    CODIGO_AGENCIA            VARCHAR2(10),
    NUMERO_CONTA              VARCHAR2(20),
    NUMERO_CHEQUE             VARCHAR2(10),
    TIPO_PESSOA               VARCHAR2(1),
    CPF                       VARCHAR2(20),
    VALOR                     NUMBER(15,2),
    DATA                      DATE,
    VENCIMENTO_ORIGINAL       DATE,
    VENCIMENTO                DATE,
    DATA_DEVOLUCAO            DATE,
    NUMERO_COBRANCA           NUMBER(10),
    ACRESCIMO                 NUMBER(15,2),
    DESCONTO                  NUMBER(15,2),
    CODIGO_EMPRESA            NUMBER(4),
    CODIGO_EMPRESA_LOCAL      NUMBER(4),
    SEQUENCIAL_AGENCIA        NUMBER(10),
    PORTADOR                  VARCHAR2(60),
    CODIGO_REPRESENTANTE      NUMBER(10),
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    SEQUENCIAL_ESPECIE_TITULO NUMBER(10),
    CODIGO_BARRA              VARCHAR2(30)
);
CREATE INDEX ZANTO_FIN.IX_CHEQUE_PRE_CODIGO_BARRA ON CHEQUE_PRE (CODIGO_BARRA);
-- The custody return finds a cheque by its code trimmed (one stored padded too).
CREATE INDEX ZANTO_FIN.IX_CHEQUE_PRE_CODIGO_BARRA_APARADO ON CHEQUE_PRE (TRIM(CODIGO_BARRA));

-- Cheque custody at bank 237: a batch of cheques sent to the bank's custody,
-- one item per cheque; RETORNO "O" accepted, "R" rejected (set by the host).
CREATE TABLE ZANTO_FIN.CUSTODIA_CHEQUE (
    ID_CUSTODIA_CHEQUE        NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA            NUMBER(4),
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
    DATA_CADASTRO             DATE,
    DATA_ENVIO                DATE,
    USUARIO                   VARCHAR2(30),
    NOME_ARQUIVO              VARCHAR2(255)
);

CREATE TABLE ZANTO_FIN.CUSTODIA_CHEQUE_ITEM (
    ID_CUSTODIA_CHEQUE_ITEM NUMBER(13) PRIMARY KEY,
    ID_CUSTODIA_CHEQUE      NUMBER(10) NOT NULL,
    SEQUENCIAL_CHEQUE_PRE   NUMBER(10) NOT NULL,
    RETORNO                 VARCHAR2(1)
);
CREATE INDEX ZANTO_FIN.IX_CUSTODIA_CHEQUE_ITEM_LOTE ON CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE);
CREATE INDEX ZANTO_FIN.IX_CUSTODIA_CHEQUE_ITEM_CHEQUE ON CUSTODIA_CHEQUE_ITEM (SEQUENCIAL_CHEQUE_PRE);

-- A return file of the custody, and the items it linked to the batch items.
CREATE TABLE ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO (
    ID_CUSTODIA_CHEQUE_RETORNO NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL,
    DATA                       DATE,
    USUARIO                    VARCHAR2(30),
    CODIGO_EMPRESA             NUMBER(4),
    NOME_ARQUIVO               VARCHAR2(255)
);

CREATE TABLE ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM (
    ID_CUSTODIA_RETORNO_ITEM   NUMBER(10) PRIMARY KEY,
    ID_CUSTODIA_CHEQUE_RETORNO NUMBER(10) NOT NULL,
    ID_CUSTODIA_CHEQUE_ITEM    NUMBER(13) NOT NULL
);
CREATE INDEX ZANTO_FIN.IX_CUSTODIA_RETORNO_ITEM_ITEM ON CUSTODIA_CHEQUE_RETORNO_ITEM (ID_CUSTODIA_CHEQUE_ITEM);

-- ---- Titles: payable and receivable titles, their payments and receipts ----

-- A payable title. SITUACAO_APROVACAO "N" pending, "V" visaed, "A" approved,
-- "R" refused; TIPO_DESCONTO "P" per cent, "V" value.
CREATE TABLE ZANTO_FIN.TITULO_PAGAR (
    SEQUENCIAL_TITULO_PAGAR        NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA                 NUMBER(4) NOT NULL,
    CODIGO_EMPRESA_LOCAL           NUMBER(4),
    SEQUENCIAL_ESPECIE_TITULO      NUMBER(10),
    NUMERO_TITULO                  VARCHAR2(30),
    CODIGO_FORNECEDOR              NUMBER(10),
    CODIGO_CLIENTE                 NUMBER(10),
    CODIGO_REPRESENTANTE           NUMBER(10),
    CODIGO_FAVORECIDO              NUMBER(10),
    ID_CONTRATO                    NUMBER(10),
    ORIGEM                         VARCHAR2(1),
    DOCUMENTO                      VARCHAR2(30),
    DATA_EMISSAO                   DATE,
    DATA_VENCIMENTO_ORIGINAL       DATE,
    DATA_VENCIMENTO                DATE,
    VALOR                          NUMBER(15,2),
    CODIGO_INDICE                  NUMBER(4),
    JUROS_MULTA                    NUMBER(15,4),
    MULTA                          NUMBER(15,2),
    JUROS_MORA                     NUMBER(15,4),
    MORA_DIARIA                    NUMBER(15,4),
    VALOR_JUROS                    NUMBER(15,2),
    DESCONTO                       NUMBER(15,2),
    TIPO_DESCONTO                  VARCHAR2(1),
    DATA_DESCONTO                  DATE,
    DESCONTO_DIARIO                NUMBER(15,2),
    ABATIMENTO                     NUMBER(15,2),
    DESPESAS                       NUMBER(15,2),
    TAXA_BOLETO                    NUMBER(15,2),
    DATA_BAIXA                     DATE,
    VALOR_PAGO                     NUMBER(15,2),
    CODIGO_TIPO_BAIXA              NUMBER(3),
    USUARIO_BAIXA                  VARCHAR2(30),
    JUSTIFICATIVA                  VARCHAR2(500),
    CODIGO_BANCO                   NUMBER(4),
    NUMERO_TITULO_BANCO            VARCHAR2(30),
    OBSERVACAO                     VARCHAR2(1024),
    OBSERVACAO_PAGFOR              VARCHAR2(40),
    USUARIO_CRIACAO                VARCHAR2(30),
    DATA_CRIACAO                   DATE,
    CODIGO_USUARIO                 NUMBER(10),
    DATA_FECHAMENTO_CAMBIO         DATE,
    VALOR_FECHAMENTO_CAMBIO        NUMBER(15,6),
    SEQUENCIAL_NOTA_ENTRADA        NUMBER(10),
    SEQUENCIAL_TRIBUTACAO_ENTRADA  NUMBER(10),
    VALOR_CARTEIRA                 NUMBER(15,2),
    CODIGO_EMPENHO                 NUMBER(10),
    CODIGO_OBJETO_CUSTO            NUMBER(10),
    NUMERO_RECNO_DATAFLEX          NUMBER(10),
    FINALIDADE_CHEQUE              VARCHAR2(60),
    FINALIDADE_TITULO              VARCHAR2(60),
    PEDIDO_CHEQUE                  NUMBER(1),
    MODALIDADE_PAGAMENTO           VARCHAR2(2),
    CAMPO_LIVRE                    VARCHAR2(25),
    CODIGO_BANCO_FORNECEDOR        NUMBER(4),
    CODIGO_AGENCIA_FORNECEDOR      VARCHAR2(10),
    DIGITO_AGENCIA_FORNECEDOR      VARCHAR2(2),
    CONTA_CORRENTE_FORNECEDOR      VARCHAR2(20),
    DIGITO_CONTA_FORNECEDOR        VARCHAR2(2),
    TIPO_DOCUMENTO                 VARCHAR2(2),
    FINALIDADE_DOC                 VARCHAR2(2),
    TIPO_CONTA                     VARCHAR2(2),
    INSTRUCAO                      VARCHAR2(40),
    CARTEIRA                       VARCHAR2(5),
    FATOR_VENCIMENTO               VARCHAR2(4),
    DIGITO_CODIGO_BARRA            VARCHAR2(1),
    NOSSO_NUMERO                   VARCHAR2(20),
    ANO_NOSSO_NUMERO               NUMBER(4),
    STATUS_PAGFOR                  VARCHAR2(2),
    DATA_BAIXA_PAGFOR              DATE,
    DATA_ENVIO                     DATE,
    RAZAO_SOCIAL_FAVORECIDO        VARCHAR2(100),
    TIPO_PESSOA_FAVORECIDO         VARCHAR2(1),
    CNPJ_CPF_FAVORECIDO            VARCHAR2(20),
    VALOR_DOCUMENTO                NUMBER(15,2),
    ID_CONTA_CORRENTE_ENTIDADE     NUMBER(10),
    SITUACAO_APROVACAO             VARCHAR2(1),
    USUARIO_APROVACAO_PAGTO        VARCHAR2(30),
    DATA_APROVACAO_PAGTO           DATE,
    USUARIO_REDIRECIONAMENTO       VARCHAR2(30),
    DATA_REDIRECIONAMENTO          DATE,
    DATA_INTEGRACAO                DATE,
    EXCLUIR_FLUXO_CAIXA            NUMBER(1),
    COMPRA_GADO_APROVADA           NUMBER(1),
    ID_INTEGRACAO_CONTABIL         NUMBER(10),
    ID_BOLETIM_OCORRENCIA_DEV      NUMBER(10),
    ID_BOLETIM_OCORRENCIA_GNRE     NUMBER(10),
    ID_CTE_VIAGEM                  NUMBER(10),
    ID_CONTRATO_CAMBIO             NUMBER(10),
    TITULO_ICMS_FRETE              NUMBER(1),
    ID_ADIANTAMENTO_FORNECEDOR     NUMBER(10),
    PAGAMENTO_ANTECIPADO_LIBERADO  NUMBER(1),
    SEQUENCIAL_ROMANEIO            NUMBER(10)
);
CREATE INDEX ZANTO_FIN.IX_TITULO_PAGAR_EMPRESA ON TITULO_PAGAR (CODIGO_EMPRESA, DATA_VENCIMENTO);
CREATE INDEX ZANTO_FIN.IX_TITULO_PAGAR_CONTRATO ON TITULO_PAGAR (ID_CONTRATO);

-- A receivable title. ORIGEM "D" manual, "P" forecast, "F" invoicing, "T"
-- contract, "A" advance, "M" tuition, "O" conversion; MANUAL 1 for "D".
-- SITUACAO_APROVACAO of a manual title: "P" pending, "N" awaiting approval,
-- "R" refused, anything else approved.
CREATE TABLE ZANTO_FIN.TITULO_RECEBER (
    SEQUENCIAL_TITULO_RECEBER      NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA                 NUMBER(4) NOT NULL,
    CODIGO_EMPRESA_LOCAL           NUMBER(4),
    SEQUENCIAL_COBRANCA            NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA          NUMBER(10),
    SEQUENCIAL_TRANSPORTADORA      NUMBER(10),
    CODIGO_EMPENHO                 NUMBER(10),
    CODIGO_CLIENTE                 NUMBER(10),
    CODIGO_CLIENTE_EMITENTE        NUMBER(10),
    CODIGO_CEDENTE                 NUMBER(10),
    SEQUENCIAL_ESPECIE_TITULO      NUMBER(10),
    CODIGO_TIPO_BAIXA              NUMBER(3),
    CODIGO_REPRESENTANTE           NUMBER(10),
    CODIGO_REPRESENTANTE_BAIXA     NUMBER(10),
    SEQUENCIAL_TITULO_ANTERIOR     NUMBER(10),
    SEQUENCIAL_BORDERO             NUMBER(10),
    DATA_EMISSAO                   DATE,
    DATA_VENCIMENTO_ORIGINAL       DATE,
    DATA_VENCIMENTO                DATE,
    VALOR                          NUMBER(15,2),
    NUMERO_TITULO                  VARCHAR2(30),
    MULTA                          NUMBER(15,2),
    MORA_DIARIA                    NUMBER(15,4),
    DESCONTO                       NUMBER(15,2),
    DATA_DESCONTO                  DATE,
    DATA_BAIXA                     DATE,
    VALOR_RECEBIDO                 NUMBER(15,2),
    ORIGEM                         VARCHAR2(1),
    JUSTIFICATIVA                  VARCHAR2(500),
    USUARIO_BAIXA                  VARCHAR2(30),
    COMISSAO                       NUMBER(15,4),
    TERMO_RESPONSABILIDADE         NUMBER(1),
    USUARIO_REABERTURA             VARCHAR2(30),
    DATA_REABERTURA                DATE,
    DATA_COMISSAO                  DATE,
    ABATIMENTO                     NUMBER(15,2),
    DESPESAS                       NUMBER(15,2),
    NUMERO_COBRANCA                NUMBER(10),
    NUMERO_RECNO_DATAFLEX          NUMBER(10),
    DATA_INTEGRACAO                DATE,
    SEQUENCIAL_AD                  NUMBER(10),
    CODIGO_INDICE                  NUMBER(4),
    CODIGO_BANCO                   NUMBER(4),
    SEQUENCIAL_CONTA_CORRENTE      NUMBER(10),
    BANCO_CORRESPONDENTE           NUMBER(4),
    SEQ_CONTA_CORRESPONDENTE       NUMBER(10),
    NUMERO_TITULO_BANCO            VARCHAR2(30),
    NOSSO_NUMERO_BCOCORRESPONDENTE VARCHAR2(30),
    DATA_LUCRO_PERDA               DATE,
    CODIGO_INDICE_LUCRO_PERDA      NUMBER(4),
    VALOR_LUCRO_PERDA              NUMBER(15,2),
    DATA_BAIXA_PERDA               DATE,
    ID_CONTRATO                    NUMBER(10),
    ID_ESPECIE_COBRANCA            NUMBER(10),
    OBSERVACAO                     VARCHAR2(4000),
    CODIGO_OBJETO_CUSTO            NUMBER(10),
    DATA_FECHAMENTO_CAMBIO         DATE,
    VALOR_FECHAMENTO_CAMBIO        NUMBER(15,6),
    VALOR_CAMBIO_FATURAMENTO       NUMBER(15,6),
    SEQUENCIAL_ROMANEIO            NUMBER(10),
    MANUAL                         NUMBER(1) DEFAULT 0,
    SITUACAO_APROVACAO             VARCHAR2(1),
    USUARIO_APROVACAO              VARCHAR2(30),
    DATA_APROVACAO                 DATE,
    USUARIO_CRIACAO                VARCHAR2(30),
    DATA_CRIACAO                   DATE,
    RETORNADO_CARTEIRA_COBRANCA    NUMBER(1),
    SUPPLIER_CODIGO_AUTORIZACAO    VARCHAR2(60),
    -- The boleto web service's integration id of the title's boleto, and the
    -- account's remittance type it was registered by.
    ID_INTEGRACAO_PLUGBOLETO       VARCHAR2(60),
    TIPO_REMESSA                   VARCHAR2(2),
    -- The typed line of the title's newest slip.
    LINHA_DIGITAVEL_BOLETO         VARCHAR2(60),
    -- A conversion's new title: the origin titles' company, the interest
    -- settings and the situation it is stored with (none set there).
    CODIGO_EMPRESA_ORIGEM          NUMBER(4),
    JUROS                          NUMBER(9,4),
    JUROS_BANCO                    NUMBER(9,4),
    JUROS_CHEQUE                   NUMBER(9,4),
    JUROS_DINHEIRO                 NUMBER(9,4),
    SITUACAO                       VARCHAR2(2)
);
CREATE INDEX ZANTO_FIN.IX_TITULO_RECEBER_EMPRESA ON TITULO_RECEBER (CODIGO_EMPRESA, DATA_VENCIMENTO);
CREATE INDEX ZANTO_FIN.IX_TITULO_RECEBER_CONTRATO ON TITULO_RECEBER (ID_CONTRATO);
-- A title by its number: the duplicate checks of new titles and instalments.
CREATE INDEX ZANTO_FIN.IX_TITULO_RECEBER_NUMERO ON TITULO_RECEBER (NUMERO_TITULO, CODIGO_EMPRESA);

-- A bank movement; ORIGEM "R" receipts, "P" payments.
CREATE TABLE ZANTO_FIN.MOVIMENTO_BANCARIO (
    SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA                NUMBER(4),
    SEQUENCIAL_CONTA_CORRENTE     NUMBER(10),
    DATA                          DATE,
    CODIGO_HISTORICO              NUMBER(10),
    CODIGO_ESPECIE_MOVIMENTO      VARCHAR2(5),
    DOCUMENTO                     VARCHAR2(30),
    ORIGEM                        VARCHAR2(1),
    VALOR                         NUMBER(15,2),
    SEQUENCIAL_COBRANCA           NUMBER(10),
    CODIGO_OBJETO_CUSTO           NUMBER(10),
    CODIGO_EMPENHO                NUMBER(10),
    COMPLEMENTO                   VARCHAR2(200),
    NOMINAL                       VARCHAR2(100),
    DATA_CONCILIACAO              DATE,
    USUARIO_ESTORNO               VARCHAR2(30),
    JUSTIFICATIVA_ESTORNO         VARCHAR2(500),
    DATA_ESTORNO                  DATE,
    -- "C" reconciled; who made the movement.
    SITUACAO                      VARCHAR2(1),
    USUARIO_CRIACAO               VARCHAR2(30),
    DATA_CRIACAO                  DATE
);

-- A payment of a payable title. VALOR_BRUTO is the part of the title's value
-- it settles; VALOR_LIQUIDO adds the additions and takes off the discounts.
CREATE TABLE ZANTO_FIN.PAGAMENTO_TITULO (
    SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_PAGAR       NUMBER(10) NOT NULL,
    CODIGO_TIPO_BAIXA             NUMBER(3),
    VALOR_BRUTO                   NUMBER(15,2),
    VALOR_LIQUIDO                 NUMBER(15,2),
    ACRESCIMO1                    NUMBER(15,2),
    ACRESCIMO2                    NUMBER(15,2),
    DESCONTO1                     NUMBER(15,2),
    DESCONTO2                     NUMBER(15,2),
    DATA                          DATE,
    CONTA_ACRESCIMO1              NUMBER(10),
    CONTA_ACRESCIMO2              NUMBER(10),
    CONTA_DESCONTO1               NUMBER(10),
    CONTA_DESCONTO2               NUMBER(10),
    -- The currency paid in, the payment row it paid (none: outside the
    -- payment rows), who made it, the quotation and a note.
    MOEDA_PAGAMENTO               NUMBER(4),
    ID_TITULO_PAGAR_MODALIDADE    NUMBER(10),
    USUARIO_CRIACAO               VARCHAR2(30),
    DATA_CRIACAO                  DATE,
    VALOR_COTACAO                 NUMBER(15,6),
    OBSERVACAO                    VARCHAR2(500),
    PRIMARY KEY (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR)
);
-- By title and day, with the amount: what the value stand-ins read for each title of a list.
CREATE INDEX ZANTO_FIN.IX_PAGAMENTO_TITULO_TITULO ON PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO);

-- A payable settled without a bank movement (an invoice, a return).
CREATE TABLE ZANTO_FIN.PAGAMENTO_FATURA (
    SEQUENCIAL_PAGAMENTO_FATURA NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR     NUMBER(10) NOT NULL,
    CODIGO_TIPO_BAIXA           NUMBER(3),
    DATA                        DATE,
    VALOR_BRUTO                 NUMBER(15,2),
    VALOR_LIQUIDO               NUMBER(15,2),
    ACRESCIMO1                  NUMBER(15,2),
    ACRESCIMO2                  NUMBER(15,2),
    DESCONTO1                   NUMBER(15,2),
    DESCONTO2                   NUMBER(15,2),
    USUARIO_CRIACAO             VARCHAR2(30),
    DATA_CRIACAO                DATE,
    OBSERVACAO                  VARCHAR2(500)
);
CREATE INDEX ZANTO_FIN.IX_PAGAMENTO_FATURA_TITULO ON PAGAMENTO_FATURA (SEQUENCIAL_TITULO_PAGAR);

-- A bank payment reversed: the movement it reversed and the one it made.
CREATE TABLE ZANTO_FIN.ESTORNO_PAGAMENTO_TITULO (
    ID_ESTORNO_PAGAMENTO_TITULO NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR     NUMBER(10) NOT NULL,
    ID_MOVIMENTO_ESTORNADO      NUMBER(10),
    ID_MOVIMENTO_GERADO         NUMBER(10),
    DATA                        DATE,
    CODIGO_TIPO_BAIXA           NUMBER(3),
    VALOR_BRUTO                 NUMBER(15,2),
    VALOR_LIQUIDO               NUMBER(15,2),
    ACRESCIMO1                  NUMBER(15,2),
    ACRESCIMO2                  NUMBER(15,2),
    DESCONTO1                   NUMBER(15,2),
    DESCONTO2                   NUMBER(15,2),
    MOEDA_PAGAMENTO             NUMBER(4),
    VALOR_COTACAO               NUMBER(15,6),
    USUARIO_CRIACAO             VARCHAR2(30),
    DATA_CRIACAO                DATE,
    OBSERVACAO                  VARCHAR2(500)
);
CREATE INDEX ZANTO_FIN.IX_ESTORNO_PAGAMENTO_TITULO ON ESTORNO_PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR);

-- A receipt of a receivable title through a bank movement; amounts as in
-- PAGAMENTO_TITULO.
CREATE TABLE ZANTO_FIN.RECEBIMENTO_TITULO (
    SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER     NUMBER(10) NOT NULL,
    CODIGO_TIPO_BAIXA             NUMBER(3),
    VALOR_BRUTO                   NUMBER(15,2),
    VALOR_LIQUIDO                 NUMBER(15,2),
    ACRESCIMO1                    NUMBER(15,2),
    ACRESCIMO2                    NUMBER(15,2),
    DESCONTO1                     NUMBER(15,2),
    DESCONTO2                     NUMBER(15,2),
    DATA                          DATE,
    CONTA_ACRESCIMO1              NUMBER(10),
    CONTA_ACRESCIMO2              NUMBER(10),
    CONTA_DESCONTO1               NUMBER(10),
    CONTA_DESCONTO2               NUMBER(10),
    -- The receipt's own key, which promissory notes refer to.
    ID_RECEBIMENTO_TITULO         NUMBER(10),
    -- The currency the receipt was taken in; empty: the title's.
    CODIGO_INDICE                 NUMBER(4),
    PRIMARY KEY (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER)
);
CREATE INDEX ZANTO_FIN.IX_RECEBIMENTO_TITULO_TITULO ON RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO);

-- Title species a user may use on payables.
CREATE TABLE ZANTO_FIN.ESPECIE_TITULO_USUARIO (
    ID_ESPECIE_TITULO NUMBER(10) NOT NULL,
    USUARIO           VARCHAR2(30) NOT NULL,
    PRIMARY KEY (ID_ESPECIE_TITULO, USUARIO)
);

-- A bank history and the movement species it proposes.
CREATE TABLE ZANTO_FIN.HISTORICO_BANCARIO (
    CODIGO_HISTORICO_BANCARIO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                 VARCHAR2(60),
    CODIGO_ESPECIE_MOVIMENTO  VARCHAR2(5),
    PERMITE_ALTERAR_ESPECIE   NUMBER(1) DEFAULT 0
);

-- TIPO "C" credit, "D" debit.
CREATE TABLE ZANTO_FIN.ESPECIE_MOVIMENTO (
    CODIGO_ESPECIE_MOVIMENTO VARCHAR2(5) NOT NULL PRIMARY KEY,
    DESCRICAO                VARCHAR2(60),
    TIPO                     VARCHAR2(1)
);

-- A sales agent; the person behind it is its ZANTO_VEN.ENTIDADE.
CREATE TABLE ZANTO_FIN.REPRESENTANTE (
    CODIGO_REPRESENTANTE NUMBER(10) NOT NULL PRIMARY KEY,
    ID_ENTIDADE          NUMBER(10),
    RAZAO_SOCIAL         VARCHAR2(100),
    FANTASIA             VARCHAR2(60),
    CGC                  VARCHAR2(20),
    -- Sales: the agent's default order form and its order limit.
    VENDA_PADRAO             VARCHAR2(10),
    PERCENTUAL_LIMITE_PEDIDO NUMBER(7,4),
    -- The order re-entry: the discounts the agent may give (1 = may), its
    -- kind ("S" and "G" may type for another agent) and commission type.
    DESCONTO_PROMOCIONAL NUMBER(1) DEFAULT 0,
    DESCONTO_CONCEDIDO   NUMBER(1) DEFAULT 0,
    DESCONTO_ESPECIAL    NUMBER(1) DEFAULT 0,
    TIPO_AGENTE          VARCHAR2(1),
    ID_TIPO_COMISSAO     NUMBER(10)
);
-- A commission type; COMPOSICAO "O" takes the table price of each item.
CREATE TABLE ZANTO_FIN.TIPO_COMISSAO (
    ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY,
    DESCRICAO        VARCHAR2(60),
    COMPOSICAO       VARCHAR2(1)
);

-- Sales regions, the agents who sell in each and the users who see each.
CREATE TABLE ZANTO_FIN.REGIAO_VENDA (
    SEQUENCIAL_REGIAO_VENDA NUMBER(10) PRIMARY KEY,
    NOME                    VARCHAR2(60)
);
CREATE TABLE ZANTO_FIN.REGIAO_REPRESENTANTE (
    SEQUENCIAL_REGIAO_VENDA NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE    NUMBER(10) NOT NULL,
    PRIMARY KEY (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE)
);
CREATE TABLE ZANTO_FIN.REGIAO_USUARIO (
    SEQUENCIAL_REGIAO_VENDA NUMBER(10) NOT NULL,
    USUARIO                 VARCHAR2(30) NOT NULL,
    PRIMARY KEY (SEQUENCIAL_REGIAO_VENDA, USUARIO)
);
-- A customer's credit situation and the payment conditions it allows.
CREATE TABLE ZANTO_FIN.SITUACAO_CLIENTE (
    SEQUENCIAL_SITUACAO_CLIENTE NUMBER(10) PRIMARY KEY,
    DESCRICAO                   VARCHAR2(60)
);
CREATE TABLE ZANTO_FIN.CONDICAO_SITUACAO (
    SEQUENCIAL_SITUACAO_CLIENTE   NUMBER(10) NOT NULL,
    SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
    PRIMARY KEY (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO)
);
-- The charge species granted to an agent (with the least order value) and
-- to a customer (PADRAO 1: its default).
CREATE TABLE ZANTO_FIN.ESPECIE_COBRANCA_REPRES (
    ID_ESPECIE_COBRANCA  NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
    PEDIDO_MINIMO        NUMBER(15,2),
    PRIMARY KEY (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE)
);
CREATE TABLE ZANTO_FIN.ESPECIE_COBRANCA_CLIENTE (
    ID_ESPECIE_COBRANCA NUMBER(10) NOT NULL,
    CODIGO_CLIENTE      NUMBER(10) NOT NULL,
    PADRAO              NUMBER(1) DEFAULT 0,
    PRIMARY KEY (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE)
);

-- A kind of commission entry; OPERACAO "C" credits the agent, "D" debits.
CREATE TABLE ZANTO_FIN.ESPECIE_COMISSAO (
    ID_ESPECIE_COMISSAO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO           VARCHAR2(60),
    OPERACAO            VARCHAR2(1)
);

-- The agent's commission current account, one row per entry of an order:
-- TIPO_LIBERACAO "D" a reversal (a return), else a release of commission
-- over VALOR_BASE at ALIQUOTA_COMISSAO; DATA the release day.
CREATE TABLE ZANTO_FIN.CONTA_CORRENTE_AGENTE (
    ID_CONTA_CORRENTE_AGENTE NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_REPRESENTANTE     NUMBER(10),
    SEQUENCIAL_PEDIDO        NUMBER(10),
    ID_ESPECIE_COMISSAO      NUMBER(10),
    TIPO_LIBERACAO           VARCHAR2(1),
    DATA_CRIACAO             DATE,
    USUARIO                  VARCHAR2(30),
    DATA                     DATE,
    DOCUMENTO                VARCHAR2(30),
    VALOR                    NUMBER(15,2),
    VALOR_BASE               NUMBER(15,2),
    ALIQUOTA_COMISSAO        NUMBER(7,4)
);
CREATE INDEX ZANTO_FIN.IX_CONTA_CORRENTE_AGENTE_PEDIDO ON CONTA_CORRENTE_AGENTE (SEQUENCIAL_PEDIDO);

CREATE TABLE ZANTO_FIN.CLIENTE_REPRESENTANTE (
    CODIGO_CLIENTE       NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
    PRIMARY KEY (CODIGO_CLIENTE, CODIGO_REPRESENTANTE)
);

-- A slip issued for a receivable title.
CREATE TABLE ZANTO_FIN.TITULO_RECEBER_BOLETO (
    ID_TITULO_RECEBER_BOLETO  NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    DATA                      DATE,
    USUARIO                   VARCHAR2(30),
    NOME_ARQUIVO              VARCHAR2(255),
    BOLETO                    BLOB,
    -- What the slip engine stores: the PDF, who and when, the run's origin,
    -- value and justification, the eight instruction lines and the full text.
    BOLETO_IMPRESSO           BLOB,
    USUARIO_CRIACAO           VARCHAR2(30),
    DATA_CRIACAO              DATE,
    ORIGEM                    VARCHAR2(1),
    VALOR_BOLETO              NUMBER(15,2),
    LINHA_INSTRUCAO_1         VARCHAR2(70),
    LINHA_INSTRUCAO_2         VARCHAR2(70),
    LINHA_INSTRUCAO_3         VARCHAR2(70),
    LINHA_INSTRUCAO_4         VARCHAR2(70),
    LINHA_INSTRUCAO_5         VARCHAR2(70),
    LINHA_INSTRUCAO_6         VARCHAR2(70),
    LINHA_INSTRUCAO_7         VARCHAR2(70),
    LINHA_INSTRUCAO_8         VARCHAR2(70),
    MENSAGEM_COMPLETA         VARCHAR2(4000),
    JUSTIFICATIVA             VARCHAR2(500)
);
CREATE INDEX ZANTO_FIN.IX_TITULO_RECEBER_BOLETO_TITULO ON TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER);

-- Titles a slip run is issuing, one row each: taken by the run's session
-- before its first draw and given back at its end
-- (PKG_TITULO_RECEBER.RESERVA_EMISSAO_BOLETO, LIBERA_EMISSAO_BOLETO), so two
-- runs never draw and store one title between them. A row of a session that
-- is gone (SESSAO 0, or its session lock no longer held: hostdb/sessoes.h) is
-- taken over by the next run, which clears that session's scratch lists too;
-- INICIO_PROCESSO records the claiming process's start for whoever reads it. PENDENTE 1: the title's number was drawn and its slip is not
-- stored yet.
CREATE TABLE ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL PRIMARY KEY,
    SESSAO                    NUMBER NOT NULL,
    INICIO_PROCESSO           NUMBER,
    USUARIO                   VARCHAR2(30),
    DATA_CRIACAO              DATE,
    PENDENTE                  NUMBER(1) DEFAULT 0
);

-- What a receivable title came from: an outgoing invoice, a container, an
-- export invoice, a sales order.
CREATE TABLE ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
    ID_CONTAINER              NUMBER(10),
    ID_INVOICE                NUMBER(10),
    ID_ORDEM_VENDA            NUMBER(10),
    SEQUENCIAL_PEDIDO         NUMBER(10)
);
CREATE INDEX ZANTO_FIN.IX_RELACIONAMENTO_TITULO_REC ON RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER);

-- A collection instruction kind; CAMPO_MODIFICACAO names the title field an
-- instruction of the kind changes (a letter: "I" the collection species, "L"
-- locks the local company, "T" the discount, "D" the due date, "V" the
-- rebate). TIPO_COMPLEMENTO: "D" a date, "C" a text, "N" a number, "V" none
-- typed; COMPLEMENTO 1 asks for one. VISIVEL_TITULO_RECEBER 1: given from the
-- receivable record screen; ATUALIZA_TITULO 1: its rows change the title
-- (the session triggers); GERA_REMESSA 1: goes to the bank in a remittance.
-- TIPO_MODIFICACAO "S" subtracts a numeric complement.
CREATE TABLE ZANTO_FIN.INSTRUCAO_COBRANCA (
    CODIGO_INSTRUCAO_COBRANCA NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                 VARCHAR2(100),
    CODIGO_BANCO              NUMBER(4),
    CAMPO_MODIFICACAO         VARCHAR2(1),
    TIPO_COMPLEMENTO          VARCHAR2(1),
    TIPO_MODIFICACAO          VARCHAR2(1),
    COMPLEMENTO               NUMBER(1) DEFAULT 0,
    VISIVEL_TITULO_RECEBER    NUMBER(1) DEFAULT 1,
    ATUALIZA_TITULO           NUMBER(1) DEFAULT 0,
    GERA_REMESSA              NUMBER(1) DEFAULT 0,
    NECESSITA_APROVACAO       NUMBER(1) DEFAULT 0
);

-- An instruction given on a receivable title. USUARIO is the creator's
-- numeric database user id, USUARIO_CRIACAO its name (a session trigger);
-- SEQUENCIAL_REMESSA and SEQUENCIAL_RETORNO the remittance that carried it
-- and the return that answered it.
CREATE TABLE ZANTO_FIN.INSTRUCAO_TITULO (
    SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER    NUMBER(10) NOT NULL,
    CODIGO_INSTRUCAO_COBRANCA    NUMBER(10) NOT NULL,
    DATA                         DATE,
    USUARIO                      NUMBER(10),
    DATA_VENCIMENTO              DATE,
    ENVIADO                      NUMBER(1) DEFAULT 0,
    COMPLEMENTO                  VARCHAR2(30),
    OBSERVACAO                   VARCHAR2(1024),
    DATA_CRIACAO                 DATE,
    USUARIO_CRIACAO              VARCHAR2(30),
    SEQ_CONTA_CORRENTE           NUMBER(10),
    ID_ESPECIE_COBRANCA          NUMBER(10),
    SITUACAO_APROVACAO           VARCHAR2(1),
    ID_BOLETIM_OCORRENCIA_DEV    NUMBER(10),
    SEQUENCIAL_REMESSA           NUMBER(10),
    SEQUENCIAL_RETORNO           NUMBER(10)
);
CREATE INDEX ZANTO_FIN.IX_INSTRUCAO_TITULO_TITULO ON INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER);

-- A title instruction given for a goods return
-- (ZANTO_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO); kept beside the
-- instruction so the link goes with it.
CREATE TABLE ZANTO_FIN.INSTRUCAO_TITULO_DEVOLUCAO (
    SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(10) NOT NULL PRIMARY KEY,
    ID_DEVOLUCAO_PEDIDO          NUMBER(10) NOT NULL
);
CREATE TRIGGER ZANTO_FIN.TR_INSTRUCAO_TITULO_DEVOLUCAO AFTER DELETE ON INSTRUCAO_TITULO
BEGIN
    DELETE FROM INSTRUCAO_TITULO_DEVOLUCAO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = OLD.SEQUENCIAL_INSTRUCAO_RECEBER;
END;

-- A contract type; TIPO "FO" payable, "CL" receivable, "DP" expenses, "CG"
-- working capital. UTILIZA_PERMISSAO_USUARIO 1 shows it only to the users
-- granted it. The *_TIT columns are defaults for the contract's titles.
CREATE TABLE ZANTO_FIN.TIPO_CONTRATO (
    ID_TIPO_CONTRATO           NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                  VARCHAR2(60),
    TIPO                       VARCHAR2(2),
    UTILIZA_PERMISSAO_USUARIO  NUMBER(1) DEFAULT 0,
    CODIGO_CONTA_CONTABIL      NUMBER(10),
    CODIGO_FORNECEDOR_TIT      NUMBER(10),
    CODIGO_CONTA_CONTABIL_TIT  NUMBER(10),
    CODIGO_OBJETO_CUSTO_TIT    NUMBER(10),
    PREFIXO_DOCUMENTO_TIT      VARCHAR2(10)
);

-- A contract; the CAPITAL_* columns belong to a working-capital loan.
CREATE TABLE ZANTO_FIN.CONTRATO (
    ID_CONTRATO               NUMBER(10) NOT NULL PRIMARY KEY,
    ID_TIPO_CONTRATO          NUMBER(10) NOT NULL,
    DESCRICAO                 VARCHAR2(4000),
    DATA                      DATE,
    DATA_VENCIMENTO           DATE,
    VALOR                     NUMBER(15,2),
    CODIGO_CLIENTE            NUMBER(10),
    CODIGO_FORNECEDOR         NUMBER(10),
    CODIGO_EMPRESA            NUMBER(4) NOT NULL,
    CODIGO_INDICE             NUMBER(4),
    DATA_FECHAMENTO_CAMBIO    DATE,
    VALOR_FECHAMENTO_CAMBIO   NUMBER(15,6),
    CODIGO_CONTA_CONTABIL     NUMBER(10),
    GRUPO                     VARCHAR2(20),
    COTA                      VARCHAR2(20),
    DATA_CONTEMPLACAO         DATE,
    CAPITAL_CONTA_CORRENTE    NUMBER(10),
    CAPITAL_CODIGO_BANCO      NUMBER(4),
    CAPITAL_DATA_CREDITO      DATE,
    CAPITAL_TAXA              NUMBER(15,6),
    CAPITAL_JUROS             NUMBER(15,2),
    CAPITAL_PRAZO             NUMBER(5),
    CAPITAL_PARCELA           NUMBER(15,2),
    CAPITAL_VALOR_AMORTIZACAO NUMBER(15,2),
    CAPITAL_JUROS_APROPRIAR   NUMBER(15,2),
    ID_PRODUTO_FINANCEIRO     NUMBER(10),
    PERCENTUAL_CDI            NUMBER(15,6),
    SPREAD                    NUMBER(15,6),
    NUMERO_CONTRATO_BANCO     VARCHAR2(30),
    OBSERVACAO_CONTRATO       VARCHAR2(300),
    VENCIMENTO_1A_PARCELA     DATE
);
CREATE INDEX ZANTO_FIN.IX_CONTRATO_EMPRESA ON CONTRATO (CODIGO_EMPRESA, DATA);

-- A bank's financial product for an operation ("CG"), valid from
-- INICIO_VIGENCIA; ID_ROTINA_CALCULO names its interest formula.
CREATE TABLE ZANTO_FIN.PRODUTO_FINANCEIRO (
    ID_PRODUTO_FINANCEIRO     NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                 VARCHAR2(100),
    CODIGO_BANCO              NUMBER(4),
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    OPERACAO                  VARCHAR2(2),
    INICIO_VIGENCIA           DATE,
    ATIVO                     NUMBER(1) DEFAULT 1,
    PERCENTUAL_CDI            NUMBER(15,6),
    SPREAD                    NUMBER(15,6),
    ID_ROTINA_CALCULO         NUMBER(10),
    FLOAT_DIAS                NUMBER(5),
    TARIFA                    NUMBER(15,2),
    TAXA                      NUMBER(15,6),
    OUTRAS_TARIFAS            NUMBER(15,2)
);

-- An older file kept ATIVA as 1 or 0.
UPDATE ZANTO_FIN.CONTA_CORRENTE SET ATIVA = CASE WHEN ATIVA = 0 THEN 'N' ELSE 'S' END
    WHERE typeof(ATIVA) IN ('integer', 'real');


CREATE SEQUENCE ZANTO_FIN.SQ_ANEXOS_CONTRATO;
CREATE SEQUENCE ZANTO_FIN.SQ_BANCO_PRODUTO_FINANCEIRO START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_CHEQUE_PRE START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_COMENTARIO_TITULO_RECEBER START WITH 2001;
CREATE SEQUENCE ZANTO_FIN.SQ_CONFIG_BOLETO START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_CONTA_CORRENTE START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_CONTRATO;
CREATE SEQUENCE ZANTO_FIN.SQ_CONVERSAO_TITULO_RECEBER;
CREATE SEQUENCE ZANTO_FIN.SQ_CUSTODIA_CHEQUE START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_CUSTODIA_CHEQUE_ITEM START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_CUSTODIA_CHEQUE_RETORNO START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_CUSTODIA_RETORNO_ITEM;
CREATE SEQUENCE ZANTO_FIN.SQ_CUSTO_TITULO_PAGAR START WITH 2001;
CREATE SEQUENCE ZANTO_FIN.SQ_HISTORICO_HOMOLOGACAO;
CREATE SEQUENCE ZANTO_FIN.SQ_HISTORICO_OCORRENCIA START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_INSTRUCAO_TITULO START WITH 2001;
CREATE SEQUENCE ZANTO_FIN.SQ_ITEM_CONVERSAO_RECEBER;
CREATE SEQUENCE ZANTO_FIN.SQ_LINK_RECEBIMENTO_CHEQUE;
CREATE SEQUENCE ZANTO_FIN.SQ_MOVIMENTO_BANCARIO START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE;
CREATE SEQUENCE ZANTO_FIN.SQ_TIPO_CODBAR START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_TITULO_PAGAR START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_TITULO_PAGAR_ANEXOS START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_TITULO_PAGAR_MODALIDADE START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_TITULO_RECEBER START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_TITULO_RECEBER_ANEXO;
CREATE SEQUENCE ZANTO_FIN.SQ_TITULO_RECEBER_BOLETO;
CREATE SEQUENCE ZANTO_FIN.SQ_TITULO_RECEBER_OBSERVACAO START WITH 2001;
CREATE SEQUENCE ZANTO_FIN.SQ_TITULO_RECEB_INCONSISTENCIA;

-- ---- Settlement of receivable titles: kinds, receipts, cheque links, conversions ----

-- A settlement kind. TIPO "C" post-dated cheque, "B" bank, "V" conversion,
-- "D" cash, "F" payroll discount, "N" cancellation; RECEBER 1 for receivables.
-- The account and history are the bank dialog's proposals.
CREATE TABLE ZANTO_FIN.TIPO_BAIXA (
    CODIGO_TIPO_BAIXA         NUMBER(3) PRIMARY KEY,
    DESCRICAO                 VARCHAR2(60),
    TIPO                      VARCHAR2(1),
    RECEBER                   NUMBER(1) DEFAULT 0,
    PAGAR                     NUMBER(1) DEFAULT 0,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    PERMITE_ALTERAR_CONTA     NUMBER(1) DEFAULT 0,
    CODIGO_HISTORICO_BANCARIO NUMBER(10),
    PERMITE_ALTERAR_HISTORICO NUMBER(1) DEFAULT 0,
    -- 2: a conversion by this kind moves the origin title's commission to
    -- the destination titles.
    GERAR_ESTORNO_COMISSAO    NUMBER(1) DEFAULT 0
);

-- Pairs of settlement kind and collection species that are refused.
CREATE TABLE ZANTO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (
    CODIGO_TIPO_BAIXA   NUMBER(3) NOT NULL,
    ID_ESPECIE_COBRANCA NUMBER(10) NOT NULL,
    PRIMARY KEY (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA)
);

-- Who may use a kind, and into which accounts it may deposit
-- (PKG_TIPO_BAIXA): a kind without rows here is open to every user or account.
CREATE TABLE ZANTO_FIN.TIPO_BAIXA_USUARIO (
    CODIGO_TIPO_BAIXA NUMBER(3) NOT NULL,
    USUARIO           VARCHAR2(30) NOT NULL,
    PRIMARY KEY (CODIGO_TIPO_BAIXA, USUARIO)
);
CREATE TABLE ZANTO_FIN.TIPO_BAIXA_CONTA_CORRENTE (
    CODIGO_TIPO_BAIXA         NUMBER(3) NOT NULL,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
    PRIMARY KEY (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE)
);

-- A receipt of a title without a bank movement (cash, payroll, cancellation,
-- the origin of a conversion). The key and the title's write-off come from
-- the database (triggers of the settlement block).
CREATE TABLE ZANTO_FIN.RECEBIMENTO_FATURA (
    SEQUENCIAL_RECEBIMENTO_FATURA NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER     NUMBER(10) NOT NULL,
    CODIGO_TIPO_BAIXA             NUMBER(3),
    VALOR_BRUTO                   NUMBER(15,2),
    VALOR_LIQUIDO                 NUMBER(15,2),
    ACRESCIMO1                    NUMBER(15,2),
    ACRESCIMO2                    NUMBER(15,2),
    DESCONTO1                     NUMBER(15,2),
    DESCONTO2                     NUMBER(15,2),
    DATA                          DATE,
    CONTA_ACRESCIMO1              NUMBER(10),
    CONTA_ACRESCIMO2              NUMBER(10),
    CONTA_DESCONTO1               NUMBER(10),
    CONTA_DESCONTO2               NUMBER(10),
    OBSERVACAO                    VARCHAR2(512),
    -- The currency the receipt was taken in; empty: the title's.
    CODIGO_INDICE                 NUMBER(4),
    -- The invoice the receipt settled, as the settlement history shows it.
    NUMERO_FATURA                 VARCHAR2(20)
);
CREATE INDEX ZANTO_FIN.IX_RECEBIMENTO_FATURA_TITULO ON RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER);

-- A receipt of a title by post-dated cheques, linked to every cheque of its
-- settlement.
CREATE TABLE ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE (
    ID_RECEBIMENTO_TITULO_CHEQUE NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER    NUMBER(10) NOT NULL,
    CODIGO_TIPO_BAIXA            NUMBER(3),
    VALOR_BRUTO                  NUMBER(15,2),
    VALOR_LIQUIDO                NUMBER(15,2),
    ACRESCIMO1                   NUMBER(15,2),
    ACRESCIMO2                   NUMBER(15,2),
    DESCONTO1                    NUMBER(15,2),
    DESCONTO2                    NUMBER(15,2),
    DATA                         DATE,
    CONTA_ACRESCIMO1             NUMBER(10),
    CONTA_ACRESCIMO2             NUMBER(10),
    CONTA_DESCONTO1              NUMBER(10),
    CONTA_DESCONTO2              NUMBER(10),
    -- The currency the receipt was taken in; empty: the title's.
    CODIGO_INDICE                NUMBER(4)
);
CREATE INDEX ZANTO_FIN.IX_RECEB_TITULO_CHEQUE_TITULO ON RECEBIMENTO_TITULO_CHEQUE (SEQUENCIAL_TITULO_RECEBER);

CREATE TABLE ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE (
    ID_LINK_RECEBIMENTO_CHEQUE   NUMBER(10) PRIMARY KEY,
    ID_RECEBIMENTO_TITULO_CHEQUE NUMBER(10) NOT NULL,
    SEQUENCIAL_CHEQUE_PRE        NUMBER(10) NOT NULL
);
CREATE INDEX ZANTO_FIN.IX_LINK_RECEB_CHEQUE_CHEQUE ON LINK_RECEBIMENTO_CHEQUE (SEQUENCIAL_CHEQUE_PRE);
CREATE INDEX ZANTO_FIN.IX_LINK_RECEB_CHEQUE_RECEB ON LINK_RECEBIMENTO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE);

-- The settled titles a promissory note (its title) refers to, by their
-- bank-movement receipt.
CREATE TABLE ZANTO_FIN.LINK_RECEBIMENTO_NOTA (
    ID_LINK_RECEBIMENTO_NOTA  NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    ID_RECEBIMENTO_TITULO     NUMBER(10) NOT NULL
);
CREATE INDEX ZANTO_FIN.IX_LINK_RECEB_NOTA_TITULO ON LINK_RECEBIMENTO_NOTA (SEQUENCIAL_TITULO_RECEBER);

-- A conversion of open titles of one client into new titles: one item per
-- origin title (SEQUENCIAL_TITULO_ORIGEM) and one per destination title.
CREATE TABLE ZANTO_FIN.CONVERSAO_TITULO_RECEBER (
    SEQUENCIAL_CONVERSAO NUMBER(10) PRIMARY KEY,
    DATA                 DATE,
    CODIGO_CLIENTE       NUMBER(10)
);
CREATE TABLE ZANTO_FIN.ITEM_CONVERSAO_RECEBER (
    SEQUENCIAL_ITEM_CONVERSAO NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_CONVERSAO      NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_ORIGEM  NUMBER(10),
    SEQUENCIAL_TITULO_DESTINO NUMBER(10),
    -- "B": made by a complementary or substitute boleto; null otherwise.
    ORIGEM                    VARCHAR2(1)
);
CREATE INDEX ZANTO_FIN.IX_ITEM_CONVERSAO_CONVERSAO ON ITEM_CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO);

-- Open receivable titles as the settlement lists them: the open value of
-- today, days late, the early-payment discount (DESCONTO, a percentage) up
-- to DATA_DESCONTO and the rebate. The open value is VALOR less the
-- receipts' gross: the rebate is not in it, the receipt takes it as a
-- discount (REC_DESCONTOn_ABATIMENTO), so it comes off once.
CREATE VIEW ZANTO_FIN.V_TITULO_RECEBER_ABERTO AS
SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.NUMERO_TITULO,
       T.NUMERO_TITULO_BANCO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,
       MAX(0, COALESCE(T.VALOR, 0) -
              (COALESCE((SELECT SUM(R.VALOR_BRUTO) FROM RECEBIMENTO_TITULO R
                        WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) +
              COALESCE((SELECT SUM(R.VALOR_BRUTO) FROM RECEBIMENTO_TITULO_CHEQUE R
                        WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) +
              COALESCE((SELECT SUM(R.VALOR_BRUTO) FROM RECEBIMENTO_FATURA R
                        WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0))) VALOR_ABERTO,
       COALESCE(T.VALOR_RECEBIDO, 0) VALOR_RECEBIDO,
       COALESCE(T.DESPESAS, 0) ACRESCIMO1,
       ROUND(COALESCE(T.VALOR, 0) * COALESCE(T.DESCONTO, 0) / 100, 2) DESCONTO1,
       MAX(0, CAST(ORA_SYSDATE() AS INTEGER) - CAST(T.DATA_VENCIMENTO AS INTEGER)) DIAS_ATRASO,
       T.DATA_DESCONTO, COALESCE(T.DESCONTO, 0) DESCONTO, COALESCE(T.ABATIMENTO, 0) ABATIMENTO,
       T.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, T.CODIGO_REPRESENTANTE, T.ID_ESPECIE_COBRANCA,
       T.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE
FROM TITULO_RECEBER T
LEFT JOIN CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
LEFT JOIN ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
WHERE T.DATA_BAIXA IS NULL;

-- Every receivable title with its species code, the client as payee and
-- the open value (the settlement and goods-return screens' list, the
-- conversion tab's destination titles).
CREATE VIEW ZANTO_FIN.V_TITULO_RECEBER AS
SELECT T.SEQUENCIAL_TITULO_RECEBER, T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL,
       T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, T.CODIGO_CLIENTE,
       C.RAZAO_SOCIAL FAVORECIDO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR, COALESCE(T.ABATIMENTO, 0) ABATIMENTO,
       T.CODIGO_INDICE, T.CODIGO_BANCO, T.ORIGEM, T.DATA_BAIXA, T.VALOR_RECEBIDO, T.SEQUENCIAL_BORDERO,
       T.ID_ESPECIE_COBRANCA, T.CODIGO_REPRESENTANTE, T.CODIGO_EMPENHO,
       MAX(0, COALESCE(T.VALOR, 0) -
              (COALESCE((SELECT SUM(R.VALOR_BRUTO) FROM RECEBIMENTO_TITULO R
                        WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) +
               COALESCE((SELECT SUM(R.VALOR_BRUTO) FROM RECEBIMENTO_TITULO_CHEQUE R
                        WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) +
               COALESCE((SELECT SUM(R.VALOR_BRUTO) FROM RECEBIMENTO_FATURA R
                        WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0))) VALOR_ABERTO
FROM TITULO_RECEBER T
LEFT JOIN CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
LEFT JOIN ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO;

-- What a title received, its three receipt tables together: the gross, the
-- net and whether a direct receipt is among them.
CREATE VIEW ZANTO_FIN.V_RECEBIDO_TITULO AS
SELECT SEQUENCIAL_TITULO_RECEBER, SUM(VALOR_BRUTO) BRUTO, SUM(VALOR_LIQUIDO) LIQUIDO, MAX(DIRETO) DIRETO
FROM (SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, 0 DIRETO FROM RECEBIMENTO_TITULO
      UNION ALL
      SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, 0 DIRETO FROM RECEBIMENTO_TITULO_CHEQUE
      UNION ALL
      SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, 1 DIRETO FROM RECEBIMENTO_FATURA)
GROUP BY SEQUENCIAL_TITULO_RECEBER;

-- The database's side of a receipt, one rule for the three tables: the
-- title's VALOR_RECEBIDO is the sum of its receipts' nets (Null without any);
-- it is written off while a direct receipt exists or the receipts' gross
-- covers VALOR (a partial one leaves it open), with the date,
-- kind and user of the receipt that covered it; a removal recomputes, so
-- what the other receipts cover stays.
CREATE TRIGGER ZANTO_FIN.TR_RECEBIMENTO_FATURA_INS AFTER INSERT ON RECEBIMENTO_FATURA
BEGIN
    UPDATE RECEBIMENTO_FATURA SET SEQUENCIAL_RECEBIMENTO_FATURA = ORA_NEXTVAL('ZANTO_FIN.SQ_RECEBIMENTO_FATURA')
    WHERE rowid = NEW.rowid AND SEQUENCIAL_RECEBIMENTO_FATURA IS NULL;
    UPDATE TITULO_RECEBER
    SET VALOR_RECEBIDO = (SELECT R.LIQUIDO FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER)
    WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER;
    UPDATE TITULO_RECEBER
    SET DATA_BAIXA = NEW.DATA, CODIGO_TIPO_BAIXA = NEW.CODIGO_TIPO_BAIXA, USUARIO_BAIXA = ORA_USER()
    WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER AND DATA_BAIXA IS NULL
    AND EXISTS (SELECT 1 FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER
                AND (R.DIRETO = 1 OR ROUND(R.BRUTO, 2) >= ROUND(COALESCE(TITULO_RECEBER.VALOR, 0), 2)));
END;
CREATE TRIGGER ZANTO_FIN.TR_RECEBIMENTO_FATURA_DEL AFTER DELETE ON RECEBIMENTO_FATURA
BEGIN
    UPDATE TITULO_RECEBER
    SET VALOR_RECEBIDO = (SELECT R.LIQUIDO FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER)
    WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER;
    UPDATE TITULO_RECEBER SET DATA_BAIXA = NULL, CODIGO_TIPO_BAIXA = NULL, USUARIO_BAIXA = NULL
    WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER
    AND NOT EXISTS (SELECT 1 FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER
                AND (R.DIRETO = 1 OR ROUND(R.BRUTO, 2) >= ROUND(COALESCE(TITULO_RECEBER.VALOR, 0), 2)));
END;
CREATE TRIGGER ZANTO_FIN.TR_RECEBIMENTO_TITULO_INS AFTER INSERT ON RECEBIMENTO_TITULO
BEGIN
    UPDATE RECEBIMENTO_TITULO SET ID_RECEBIMENTO_TITULO = ORA_NEXTVAL('ZANTO_FIN.SQ_RECEBIMENTO_TITULO')
    WHERE rowid = NEW.rowid AND ID_RECEBIMENTO_TITULO IS NULL;
    UPDATE TITULO_RECEBER
    SET VALOR_RECEBIDO = (SELECT R.LIQUIDO FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER)
    WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER;
    UPDATE TITULO_RECEBER
    SET DATA_BAIXA = NEW.DATA, CODIGO_TIPO_BAIXA = NEW.CODIGO_TIPO_BAIXA, USUARIO_BAIXA = ORA_USER()
    WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER AND DATA_BAIXA IS NULL
    AND EXISTS (SELECT 1 FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER
                AND (R.DIRETO = 1 OR ROUND(R.BRUTO, 2) >= ROUND(COALESCE(TITULO_RECEBER.VALOR, 0), 2)));
END;
CREATE TRIGGER ZANTO_FIN.TR_RECEBIMENTO_TITULO_DEL AFTER DELETE ON RECEBIMENTO_TITULO
BEGIN
    UPDATE TITULO_RECEBER
    SET VALOR_RECEBIDO = (SELECT R.LIQUIDO FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER)
    WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER;
    UPDATE TITULO_RECEBER SET DATA_BAIXA = NULL, CODIGO_TIPO_BAIXA = NULL, USUARIO_BAIXA = NULL
    WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER
    AND NOT EXISTS (SELECT 1 FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER
                AND (R.DIRETO = 1 OR ROUND(R.BRUTO, 2) >= ROUND(COALESCE(TITULO_RECEBER.VALOR, 0), 2)));
END;
CREATE TRIGGER ZANTO_FIN.TR_RECEB_TITULO_CHEQUE_INS AFTER INSERT ON RECEBIMENTO_TITULO_CHEQUE
BEGIN
    UPDATE TITULO_RECEBER
    SET VALOR_RECEBIDO = (SELECT R.LIQUIDO FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER)
    WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER;
    UPDATE TITULO_RECEBER
    SET DATA_BAIXA = NEW.DATA, CODIGO_TIPO_BAIXA = NEW.CODIGO_TIPO_BAIXA, USUARIO_BAIXA = ORA_USER()
    WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER AND DATA_BAIXA IS NULL
    AND EXISTS (SELECT 1 FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_RECEBER
                AND (R.DIRETO = 1 OR ROUND(R.BRUTO, 2) >= ROUND(COALESCE(TITULO_RECEBER.VALOR, 0), 2)));
END;
CREATE TRIGGER ZANTO_FIN.TR_RECEB_TITULO_CHEQUE_DEL AFTER DELETE ON RECEBIMENTO_TITULO_CHEQUE
BEGIN
    UPDATE TITULO_RECEBER
    SET VALOR_RECEBIDO = (SELECT R.LIQUIDO FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER)
    WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER;
    UPDATE TITULO_RECEBER SET DATA_BAIXA = NULL, CODIGO_TIPO_BAIXA = NULL, USUARIO_BAIXA = NULL
    WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER
    AND NOT EXISTS (SELECT 1 FROM V_RECEBIDO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_RECEBER
                AND (R.DIRETO = 1 OR ROUND(R.BRUTO, 2) >= ROUND(COALESCE(TITULO_RECEBER.VALOR, 0), 2)));
END;

-- A conversion settles each origin title by a direct receipt of the lowest
-- receivable kind of TIPO "V", for its open value on the conversion's date,
-- the rebate its earlier receipts left a discount (the second unless the
-- company's first carries rebates; taken is what those receipts, no
-- cancellation, hold in the discount(s) the company's flags name, as the
-- work row counts it): the new titles are for what the origins owe.
-- An origin already written off is refused: its receipt would book 0.00
-- while the new titles stand.
CREATE TRIGGER ZANTO_FIN.TR_ITEM_CONVERSAO_INS AFTER INSERT ON ITEM_CONVERSAO_RECEBER
WHEN NEW.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL
BEGIN
    SELECT RAISE(ABORT, 'ORA-20001: Título de origem da conversão já liquidado')
    WHERE EXISTS (SELECT 1 FROM TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_ORIGEM
                  AND DATA_BAIXA IS NOT NULL);
    INSERT INTO RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,
                                    ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO1,
                                    CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)
    SELECT NEW.SEQUENCIAL_TITULO_ORIGEM,
           (SELECT MIN(CODIGO_TIPO_BAIXA) FROM TIPO_BAIXA WHERE TIPO = 'V' AND RECEBER = 1),
           V.ABERTO, V.ABERTO - V.REBATE, 0, 0,
           CASE WHEN V.PRIMEIRO = 1 THEN V.REBATE ELSE 0 END, CASE WHEN V.PRIMEIRO = 1 THEN 0 ELSE V.REBATE END,
           C.DATA, 0, 0, 0, 0
    FROM (SELECT ABERTO, MIN(ABERTO, REBATE) REBATE, PRIMEIRO FROM
          (SELECT MAX(0, ROUND(COALESCE(T.ABATIMENTO, 0) -
                      COALESCE((SELECT SUM(CASE WHEN P.REC_DESCONTO1_ABATIMENTO = 1 THEN COALESCE(R.DESCONTO1, 0) ELSE 0 END +
                                           CASE WHEN P.REC_DESCONTO2_ABATIMENTO = 1 THEN COALESCE(R.DESCONTO2, 0) ELSE 0 END)
                                FROM (SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DESCONTO1, DESCONTO2
                                      FROM RECEBIMENTO_TITULO
                                      UNION ALL
                                      SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DESCONTO1, DESCONTO2
                                      FROM RECEBIMENTO_TITULO_CHEQUE
                                      UNION ALL
                                      SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DESCONTO1, DESCONTO2
                                      FROM RECEBIMENTO_FATURA) R
                                LEFT JOIN PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                                WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                                AND NOT EXISTS (SELECT 1 FROM TIPO_BAIXA B
                                                WHERE B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.TIPO = 'N')), 0),
                      2)) REBATE,
                  (SELECT P.REC_DESCONTO1_ABATIMENTO FROM PARAMETROS P
                   WHERE P.CODIGO_EMPRESA = T.CODIGO_EMPRESA) PRIMEIRO,
                  MAX(0, COALESCE(T.VALOR, 0) -
                        (COALESCE((SELECT SUM(R.VALOR_BRUTO) FROM RECEBIMENTO_TITULO R
                                  WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) +
                        COALESCE((SELECT SUM(R.VALOR_BRUTO) FROM RECEBIMENTO_TITULO_CHEQUE R
                                  WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) +
                        COALESCE((SELECT SUM(R.VALOR_BRUTO) FROM RECEBIMENTO_FATURA R
                                  WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0))) ABERTO
          FROM TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = NEW.SEQUENCIAL_TITULO_ORIGEM)) V,
         CONVERSAO_TITULO_RECEBER C
    WHERE C.SEQUENCIAL_CONVERSAO = NEW.SEQUENCIAL_CONVERSAO;
END;
-- Taking an item out: an origin's conversion receipt goes (its title opens
-- again); a destination title goes with it, unless it was received or has a
-- boleto, which refuses the whole cancellation.
CREATE TRIGGER ZANTO_FIN.TR_ITEM_CONVERSAO_DEL AFTER DELETE ON ITEM_CONVERSAO_RECEBER
BEGIN
    DELETE FROM RECEBIMENTO_FATURA
    WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_ORIGEM
    AND CODIGO_TIPO_BAIXA IN (SELECT CODIGO_TIPO_BAIXA FROM TIPO_BAIXA WHERE TIPO = 'V');
    SELECT RAISE(ABORT, 'ORA-20001: Título de destino da conversão já recebido ou com boleto emitido')
    WHERE OLD.SEQUENCIAL_TITULO_DESTINO IS NOT NULL
    AND (EXISTS (SELECT 1 FROM TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_DESTINO
                 AND DATA_BAIXA IS NOT NULL)
         OR EXISTS (SELECT 1 FROM RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_DESTINO)
         OR EXISTS (SELECT 1 FROM RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_DESTINO)
         OR EXISTS (SELECT 1 FROM RECEBIMENTO_TITULO_CHEQUE
                    WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_DESTINO)
         OR EXISTS (SELECT 1 FROM TITULO_RECEBER_BOLETO
                    WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_DESTINO));
    DELETE FROM TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = OLD.SEQUENCIAL_TITULO_DESTINO;
END;

CREATE SEQUENCE ZANTO_FIN.SQ_RECEBIMENTO_FATURA START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_LINK_RECEBIMENTO_NOTA START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_RECEBIMENTO_TITULO START WITH 1001;

-- Slip issue: wallets of the collection species, collection instructions of
-- customers and their per-bank send marks, SERASA debt-notice items with
-- their slip, the homologation history and the divergences of the last check
-- (SESSAO: the checking session's SYS_CONTEXT('USERENV', 'SESSIONID'), so a
-- check reads and clears only its own session's rows).
CREATE TABLE ZANTO_FIN.CARTEIRA (
    ID_CARTEIRA            NUMBER(10) PRIMARY KEY,
    CODIGO_BANCO           NUMBER(4),
    CODIGO_CARTEIRA        VARCHAR2(5),
    DESCRICAO              VARCHAR2(60),
    CARTEIRA_IMPRESSAO     VARCHAR2(5),
    ESPECIE_BOLETO         VARCHAR2(5),
    DIAS_PROTESTO          NUMBER(3),
    TIPO_COBRANCA_CARTEIRA NUMBER(1)
);

CREATE TABLE ZANTO_FIN.INSTRUCAO_CLIENTE (
    ID_INSTRUCAO_CLIENTE NUMBER(10) PRIMARY KEY,
    CODIGO_CLIENTE       NUMBER(10) NOT NULL,
    COMPLEMENTO          VARCHAR2(200)
);
CREATE INDEX ZANTO_FIN.IX_INSTRUCAO_CLIENTE_CLIENTE ON INSTRUCAO_CLIENTE (CODIGO_CLIENTE);

-- NAO_ENVIAR 1: the bank is not sent the instruction (nor does it change the slip).
CREATE TABLE ZANTO_FIN.INSTRUCAO_BANCO (
    CODIGO_BANCO     NUMBER(4) NOT NULL,
    CODIGO_INSTRUCAO NUMBER(10) NOT NULL,
    NAO_ENVIAR       NUMBER(1),
    PRIMARY KEY (CODIGO_BANCO, CODIGO_INSTRUCAO)
);

CREATE TABLE ZANTO_FIN.SERASA_PEFIN_ITEM (
    ID_SERASA_PEFIN_ITEM      NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(10),
    DATA_BASE                 DATE,
    BOLETO_IMPRESSO           BLOB,
    NOME_ARQUIVO              VARCHAR2(200),
    LINHA_DIGITAVEL           VARCHAR2(60),
    LINHA_INSTRUCAO_1         VARCHAR2(70),
    LINHA_INSTRUCAO_2         VARCHAR2(70),
    LINHA_INSTRUCAO_3         VARCHAR2(70),
    LINHA_INSTRUCAO_4         VARCHAR2(70),
    LINHA_INSTRUCAO_5         VARCHAR2(70),
    LINHA_INSTRUCAO_6         VARCHAR2(70),
    LINHA_INSTRUCAO_7         VARCHAR2(70),
    LINHA_INSTRUCAO_8         VARCHAR2(70),
    LOCAL_PAGAMENTO           VARCHAR2(70),
    -- The batch it belongs to; "B" items are the debt notices with a boleto
    -- (SEQUENCIAL_TITULO_RECEBER is the title generated for it).
    ID_SERASA_PEFIN           NUMBER(10),
    INDICADOR_TIPO_COMUNICADO VARCHAR2(1),
    DATA_EMISSAO              DATE,
    DATA_VENCIMENTO           DATE,
    VALOR_BOLETO              NUMBER(15,2),
    ID_ESPECIE_COBRANCA       NUMBER(10),
    NUMERO_TITULO             VARCHAR2(30),
    NOSSO_NUMERO              VARCHAR2(30)
);

CREATE TABLE ZANTO_FIN.HISTORICO_HOMOLOGACAO (
    ID_HISTORICO_HOMOLOGACAO  NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    ID_ESPECIE_COBRANCA       NUMBER(10),
    TIPO                      VARCHAR2(1),
    SEQUENCIAL_TITULO_RECEBER NUMBER(10),
    USUARIO                   VARCHAR2(30),
    DATA                      DATE
);

CREATE TABLE ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    ID_ESPECIE_COBRANCA       NUMBER(10),
    SEQUENCIAL_TITULO_RECEBER NUMBER(10),
    CAMPO_ALTERADO            VARCHAR2(100),
    VALOR_ANTIGO              VARCHAR2(4000),
    VALOR_NOVO                VARCHAR2(4000),
    SESSAO                    NUMBER
);
CREATE INDEX ZANTO_FIN.IX_DIVERGENCIA_HOMOLOG_SESSAO ON DIVERGENCIA_HOMOLOGACAO_BOLETO (SESSAO);

-- Bank registry: barcode types of a bank and the fields each type cuts from
-- a slip's barcode (TIPO 0) or typed line (TIPO 1) into a payment
-- instruction's columns; statement texts mapped to bank histories; the
-- financial products a bank offers.
CREATE TABLE ZANTO_FIN.TIPO_CODBAR (
    ID_TIPO_CODBAR      NUMBER(10) PRIMARY KEY,
    CODIGO_BANCO        NUMBER(4) NOT NULL,
    DESCRICAO           VARCHAR2(60),
    CODIGO_BARRA_PADRAO NUMBER(1) DEFAULT 0
);
CREATE INDEX ZANTO_FIN.IX_TIPO_CODBAR_BANCO ON TIPO_CODBAR (CODIGO_BANCO);

CREATE TABLE ZANTO_FIN.CONFIG_BOLETO (
    SEQUENCIAL_CONFIG_BOLETO NUMBER(10) PRIMARY KEY,
    ID_TIPO_CODBAR           NUMBER(10) NOT NULL,
    CODIGO_BANCO             NUMBER(4),
    TIPO                     NUMBER(1),
    ORDEM                    NUMBER(4),
    NOME_CAMPO               VARCHAR2(30),
    DESCRICAO                VARCHAR2(60),
    POSICAO                  NUMBER(4),
    TAMANHO                  NUMBER(4)
);
CREATE INDEX ZANTO_FIN.IX_CONFIG_BOLETO_TIPO ON CONFIG_BOLETO (ID_TIPO_CODBAR);

CREATE VIEW ZANTO_FIN.V_CONFIG_BOLETO AS
SELECT C.SEQUENCIAL_CONFIG_BOLETO, C.ID_TIPO_CODBAR, C.CODIGO_BANCO, C.TIPO, C.ORDEM, C.NOME_CAMPO,
       C.DESCRICAO, C.POSICAO, C.TAMANHO,
       CASE C.TIPO WHEN 0 THEN 'Código Barra' WHEN 1 THEN 'Linha Digitável' END AS DESCRICAO_TIPO
FROM CONFIG_BOLETO C;

CREATE TABLE ZANTO_FIN.HISTORICO_CONCILIACAO_EXTRATO (
    ID_HISTOR_CONCILIACAO_EXTRATO NUMBER(10) PRIMARY KEY,
    CODIGO_BANCO                  NUMBER(4) NOT NULL,
    HISTORICO_CORRESPONDENTE      VARCHAR2(100),
    CODIGO_HISTORICO_BANCARIO     NUMBER(10),
    CODIGO_HISTORICO_BANCARIO_DEB NUMBER(10),
    FORMA_BUSCA_HIST_BANCARIO     NUMBER(1) DEFAULT 0,
    ATUALIZA_EXTRATO              NUMBER(1) DEFAULT 1
);
CREATE INDEX ZANTO_FIN.IX_HIST_CONCILIACAO_BANCO ON HISTORICO_CONCILIACAO_EXTRATO (CODIGO_BANCO);

CREATE TABLE ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO (
    ID_BANCO_PRODUTO_FINANCEIRO NUMBER(10) PRIMARY KEY,
    ID_PRODUTO_FINANCEIRO       NUMBER(10) NOT NULL,
    CODIGO_BANCO                NUMBER(4) NOT NULL
);
CREATE INDEX ZANTO_FIN.IX_BANCO_PRODUTO_BANCO ON BANCO_PRODUTO_FINANCEIRO (CODIGO_BANCO);

-- ---- Payable titles: the tables only the payable screens use ----

-- Exchange contracts of foreign-currency payables; VALOR_CAMBIO is the
-- contracted rate.
CREATE TABLE ZANTO_FIN.CONTRATO_CAMBIO (
    ID_CONTRATO_CAMBIO      NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    NUMERO_CONTRATO         VARCHAR2(30),
    DATA_CONTRATO           DATE,
    VALOR_CAMBIO            NUMBER(15,6)
);
CREATE INDEX ZANTO_FIN.IX_CONTRATO_CAMBIO_TITULO ON CONTRATO_CAMBIO (SEQUENCIAL_TITULO_PAGAR);

-- Bank accounts an entity registers for a third party (the favoured one),
-- who is paid instead of the supplier.
CREATE TABLE ZANTO_FIN.CONTA_CORRENTE_ENTIDADE (
    ID_CONTA_CORRENTE_ENTIDADE NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE                NUMBER(10) NOT NULL,
    ID_ENTIDADE_FAVORECIDO     NUMBER(10) NOT NULL,
    CODIGO_BANCO               NUMBER(4),
    AGENCIA                    VARCHAR2(10),
    DIGITO_AGENCIA             VARCHAR2(2),
    CONTA                      VARCHAR2(20),
    DIGITO_CONTA               VARCHAR2(2),
    TIPO_CONTA                 VARCHAR2(1),
    TIPO_PESSOA_FAVORECIDO     VARCHAR2(1),
    -- 1 active; the payment rows take the first active account.
    ATIVA                      NUMBER(1) DEFAULT 1
);
CREATE INDEX ZANTO_FIN.IX_CONTA_CORRENTE_ENTIDADE ON CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE);

-- Visa ("V") and approval ("A") rows of a payable title.
CREATE TABLE ZANTO_FIN.TITULO_PAGAR_APROVACAO (
    ID_TITULO_PAGAR_APROVACAO NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR   NUMBER(10) NOT NULL,
    TIPO                      VARCHAR2(1) NOT NULL,
    USUARIO                   VARCHAR2(30),
    DATA                      DATE,
    -- An instruction's seen ("V") and approval ("A") rows.
    SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(10)
);
CREATE INDEX ZANTO_FIN.IX_TITULO_PAGAR_APROVACAO ON TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR);

-- Items of electronic-payment remittances; RETORNO is filled by the return.
CREATE TABLE ZANTO_FIN.ITEM_PAGAMENTO_ELETRONICO (
    ID_ITEM_PAGAMENTO_ELETRONICO NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR      NUMBER(10) NOT NULL,
    DATA_ENVIO                   DATE,
    RETORNO                      VARCHAR2(10),
    -- The payment row the item pays.
    ID_TITULO_PAGAR_MODALIDADE   NUMBER(10)
);
CREATE INDEX ZANTO_FIN.IX_ITEM_PAGAMENTO_ELETRONICO ON ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_TITULO_PAGAR);

-- Payment rows (modalities) of a payable title.
CREATE TABLE ZANTO_FIN.TITULO_PAGAR_MODALIDADE (
    ID_TITULO_PAGAR_MODALIDADE NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
    -- Three characters: Citibank's codes ("071" ...).
    MODALIDADE_PAGAMENTO       VARCHAR2(3),
    DESCRICAO_MODALIDADE       VARCHAR2(60),
    VALOR                      NUMBER(15,2),
    CODIGO_BANCO               NUMBER(4),
    LEIAUTE_PAGFOR             VARCHAR2(20),
    CODIGO_BARRA               VARCHAR2(60),
    LINHA_DIGITAVEL            VARCHAR2(60),
    -- The paying bank (it chooses the screen's tab) and the payee's bank
    -- account (the supplier's when empty).
    CODIGO_BANCO_MODALIDADE    NUMBER(4),
    CODIGO_EMPRESA_LOCAL       NUMBER(4),
    FINALIDADE_DOC             VARCHAR2(5),
    FINALIDADE_TED             VARCHAR2(5),
    COMP_TIPO_SERVICO          VARCHAR2(5),
    CODIGO_COMPENSACAO         VARCHAR2(3),
    INDICATIVO_FORMA_PAGAMENTO VARCHAR2(2),
    TIPO_DOCUMENTO             VARCHAR2(3),
    CAMPO_LIVRE                VARCHAR2(25),
    INSTRUCAO                  VARCHAR2(40),
    HORA_CONSULTA_SALDO        DATE,
    CODIGO_FILIAL              VARCHAR2(10),
    CODIGO_INDICE              NUMBER(4),
    RAZAO_SOCIAL_FAVORECIDO    VARCHAR2(100),
    TIPO_PESSOA_FAVORECIDO     VARCHAR2(1),
    CNPJ_CPF_FAVORECIDO        VARCHAR2(20),
    CODIGO_BANCO_FORNECEDOR    NUMBER(4),
    CODIGO_AGENCIA_FORNECEDOR  VARCHAR2(10),
    DIGITO_AGENCIA_FORNECEDOR  VARCHAR2(2),
    CONTA_CORRENTE_FORNECEDOR  VARCHAR2(20),
    DIGITO_CONTA_FORNECEDOR    VARCHAR2(2),
    TIPO_CONTA                 VARCHAR2(2),
    RAZAO_SOCIAL_PAGADOR       VARCHAR2(100),
    TIPO_PESSOA_PAGADOR        VARCHAR2(1),
    CNPJ_CPF_PAGADOR           VARCHAR2(20),
    RAZAO_SOCIAL_SACADOR       VARCHAR2(100),
    TIPO_PESSOA_SACADOR        VARCHAR2(1),
    CNPJ_CPF_SACADOR           VARCHAR2(20),
    ID_TIPO_CODBAR             NUMBER(10),
    CODIGO_BARRA_BOLETO        VARCHAR2(44),
    LINHA_DIGITAVEL_BOLETO     VARCHAR2(60),
    VALOR_DOCUMENTO            NUMBER(15,2),
    FATOR_VENCIMENTO           VARCHAR2(4),
    DIGITO_CODIGO_BARRA        VARCHAR2(1),
    NOSSO_NUMERO               VARCHAR2(20),
    CARTEIRA                   VARCHAR2(3),
    MOEDA                      VARCHAR2(1),
    DATA_VENCIMENTO_BOLETO     DATE,
    DATA_PAGAMENTO_BOLETO      DATE,
    CODIGO_RASTREAMENTO        VARCHAR2(20),
    RECONHECIMENTO_DIVIDA      VARCHAR2(2),
    CODIGO_MOTIVO_ALEGACAO     VARCHAR2(4),
    TIPO_CONTRIBUINTE          VARCHAR2(2),
    ID_CONTRIBUINTE            VARCHAR2(20),
    NOME_CONTRIBUINTE          VARCHAR2(100),
    CODIGO_RECEITA_TRIBUTO     VARCHAR2(6),
    NUMERO_REFERENCIA_TRIBUTO  VARCHAR2(20),
    CODIGO_DIVIDA_ATIVA        VARCHAR2(20),
    INSCRICAO_ESTADUAL         VARCHAR2(20),
    NUMERO_PARCELA_NOTIFICACAO VARCHAR2(20),
    EXERCICIO                  VARCHAR2(8),
    RENAVAM                    VARCHAR2(20),
    NOVO_RENAVAM               VARCHAR2(20),
    UNIDADE_FEDERATIVA         VARCHAR2(2),
    CODIGO_MUNICIPIO           VARCHAR2(10),
    PLACA                      VARCHAR2(10),
    VALOR_RECEITA_BRUTA_ACUMULADA NUMBER(15,2),
    VALOR_OUTRAS_ENTIDADES     NUMBER(15,2),
    VALOR_HONORARIO            NUMBER(15,2),
    ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10),
    PAGAMENTO_FGTS             NUMBER(1),
    ID_FGTS                    VARCHAR2(20),
    NUMERO_LACRE_CONECT_SOCIAL VARCHAR2(20),
    DIGITO_LACRE_CONECT_SOCIAL VARCHAR2(2),
    -- PIX: key type "01" telephone ... "05" bank data, the key, the QR code.
    TIPO_CHAVE                 VARCHAR2(2),
    CHAVE_PIX                  VARCHAR2(77),
    PIX_QRCODE                 VARCHAR2(500)
);
CREATE INDEX ZANTO_FIN.IX_TITULO_PAGAR_MODALIDADE ON TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR);

-- The financial distribution of a payable title over commitments and cost
-- objects.
CREATE TABLE ZANTO_FIN.CUSTO_TITULO_PAGAR (
    ID_CUSTO_TITULO_PAGAR   NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    CODIGO_EMPENHO          NUMBER(10),
    CODIGO_OBJETO_CUSTO     NUMBER(10),
    VALOR                   NUMBER(15,2),
    ORIGEM                  VARCHAR2(1),
    OBSERVACAO              VARCHAR2(500),
    ID_HISTORICO            NUMBER(10)
);
CREATE INDEX ZANTO_FIN.IX_CUSTO_TITULO_PAGAR ON CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR);

-- A payable title's attached files; ARQUIVO (the content) is written by a
-- statement of its own, never with the list's row.
CREATE TABLE ZANTO_FIN.TITULO_PAGAR_ANEXOS (
    ID_TITULO_PAGAR_ANEXOS  NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    DESCRICAO               VARCHAR2(250),
    NOME_ARQUIVO            VARCHAR2(255),
    ARQUIVO                 BLOB
);
CREATE INDEX ZANTO_FIN.IX_TITULO_PAGAR_ANEXOS_TITULO ON TITULO_PAGAR_ANEXOS (SEQUENCIAL_TITULO_PAGAR);

-- The collection company a user takes for a company's purchase-invoice
-- titles.
CREATE TABLE ZANTO_FIN.PARAMETRO_LOCAL_COBRANCA (
    ID_PARAMETRO_LOCAL_COBRANCA NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA              NUMBER(4) NOT NULL,
    USUARIO                     VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA_LOCAL        NUMBER(4) NOT NULL
);

-- Per-company commitment settings (ID_PARAMETRO of PARAMETROS): the
-- shortest term a title of the commitment may have.
CREATE TABLE ZANTO_FIN.PARAMETROS_EMPENHO (
    ID_PARAMETRO           NUMBER(10) NOT NULL,
    CODIGO_EMPENHO         NUMBER(10) NOT NULL,
    DIAS_MINIMO_VENCIMENTO NUMBER(5),
    PRIMARY KEY (ID_PARAMETRO, CODIGO_EMPENHO)
);

-- Occurrence kinds of payables and their history on each title; a rebate
-- occurrence (TIPO_COMPLEMENTO "N", CAMPO/TIPO_MODIFICACAO "A", ATUALIZA_TITULO
-- 1) carries its amount as text in COMPLEMENTO.
CREATE TABLE ZANTO_FIN.OCORRENCIA_PAGAR (
    ID_OCORRENCIA_PAGAR NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(60),
    TIPO_COMPLEMENTO    VARCHAR2(1),
    CAMPO_MODIFICACAO   VARCHAR2(1),
    TIPO_MODIFICACAO    VARCHAR2(1),
    ATUALIZA_TITULO     NUMBER(1),
    -- 1: the kind takes a complement from the user.
    COMPLEMENTO         NUMBER(1)
);
-- The users a kind is granted to; a kind without rows is every user's
-- (PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO).
CREATE TABLE ZANTO_FIN.OCORRENCIA_PAGAR_USUARIO (
    ID_OCORRENCIA_PAGAR NUMBER(10) NOT NULL,
    USUARIO             VARCHAR2(30) NOT NULL,
    PRIMARY KEY (ID_OCORRENCIA_PAGAR, USUARIO)
);
-- SEQUENCIAL_NOTA_ENTRADA and ORIGEM: the purchase invoice and the origin of
-- occurrences made elsewhere ("A" with "(CVF)": the fixed-days due-date rule).
CREATE TABLE ZANTO_FIN.HISTORICO_OCORRENCIA (
    ID_HISTORICO_OCORRENCIA NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    ID_OCORRENCIA_PAGAR     NUMBER(10) NOT NULL,
    DATA                    DATE,
    COMPLEMENTO             VARCHAR2(100),
    OBSERVACAO              VARCHAR2(1024),
    USUARIO                 VARCHAR2(30),
    DATA_CRIACAO            DATE,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10),
    ORIGEM                  VARCHAR2(1)
);
CREATE INDEX ZANTO_FIN.IX_HISTORICO_OCORRENCIA_TITULO ON HISTORICO_OCORRENCIA (SEQUENCIAL_TITULO_PAGAR);
-- An occurrence made by a logistics occurrence belongs to it.
CREATE TABLE ZANTO_FIN.OCORRENCIA_LOGISTICA (
    ID_OCORRENCIA_LOGISTICA NUMBER(10) NOT NULL,
    ID_HISTORICO_OCORRENCIA NUMBER(10) NOT NULL,
    PRIMARY KEY (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA)
);

-- Conversions of payable titles: origin titles into destination titles.
CREATE TABLE ZANTO_FIN.ITEM_CONVERSAO_PAGAR (
    ID_ITEM_CONVERSAO_PAGAR   NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_CONVERSAO      NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_ORIGEM  NUMBER(10),
    SEQUENCIAL_TITULO_DESTINO NUMBER(10),
    -- What of the origin title the item converted.
    VALOR                     NUMBER(15,2)
);
-- A conversion of payable titles into others, of one company.
CREATE TABLE ZANTO_FIN.CONVERSAO_TITULO_PAGAR (
    SEQUENCIAL_CONVERSAO NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA       NUMBER(4),
    DATA                 DATE,
    VALOR                NUMBER(15,2)
);

-- Contracts: the users a restricted contract type shows to, a loan's
-- instalments, the attachments, the calculation routines of the financial
-- products, the clients' block history.
CREATE TABLE ZANTO_FIN.TIPO_CONTRATO_USUARIO (
    ID_TIPO_CONTRATO NUMBER(10) NOT NULL,
    USUARIO          VARCHAR2(30) NOT NULL,
    PRIMARY KEY (ID_TIPO_CONTRATO, USUARIO)
);

CREATE TABLE ZANTO_FIN.CONTRATO_PARCELAS (
    ID_CONTRATO_PARCELAS    NUMBER(10) PRIMARY KEY,
    ID_CONTRATO             NUMBER(10) NOT NULL,
    NUMERO_PARCELA          VARCHAR2(10),
    DATA_VENCIMENTO         DATE,
    DATA_LIQUIDACAO         DATE,
    VALOR_AMORTIZACAO       NUMBER(15,2),
    VALOR_JUROS             NUMBER(15,2),
    VALOR_PARCELA           NUMBER(15,2),
    LIQUIDACAO_AMORTIZACAO  NUMBER(15,2),
    LIQUIDACAO_JUROS        NUMBER(15,2),
    SEQUENCIAL_TITULO_PAGAR NUMBER(10)
);
CREATE INDEX ZANTO_FIN.IX_CONTRATO_PARCELAS_CONTRATO ON CONTRATO_PARCELAS (ID_CONTRATO);

CREATE TABLE ZANTO_FIN.ANEXOS_CONTRATO (
    ID_ANEXO     NUMBER(10) PRIMARY KEY,
    ID_CONTRATO  NUMBER(10) NOT NULL,
    NOME_ARQUIVO VARCHAR2(255),
    OBSERVACAO   VARCHAR2(512),
    ARQUIVO      BLOB
);
CREATE INDEX ZANTO_FIN.IX_ANEXOS_CONTRATO_CONTRATO ON ANEXOS_CONTRATO (ID_CONTRATO);

-- FORMULA_VALIDA "N" marks a formula that does not evaluate.
CREATE TABLE ZANTO_FIN.ROTINA_CALCULO (
    ID_ROTINA_CALCULO NUMBER(10) PRIMARY KEY,
    NOME_ROTINA       VARCHAR2(100),
    FORMULA           VARCHAR2(4000),
    FORMULA_VALIDA    VARCHAR2(1) DEFAULT 'S'
);

-- TIPO "B" blocks the client, any other releases it.
CREATE TABLE ZANTO_FIN.HISTORICO_BLOQUEIO_CLIENTE (
    ID_HISTORICO_BLOQUEIO NUMBER(10) PRIMARY KEY,
    CODIGO_CLIENTE        NUMBER(10) NOT NULL,
    DATA                  DATE,
    TIPO                  VARCHAR2(1),
    MOTIVO                VARCHAR2(200),
    USUARIO               VARCHAR2(30)
);
CREATE INDEX ZANTO_FIN.IX_HIST_BLOQUEIO_CLIENTE ON HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE);

CREATE SEQUENCE ZANTO_FIN.SQ_CONTRATO_PARCELAS START WITH 1001;
CREATE SEQUENCE ZANTO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE START WITH 1001;

-- receivables: negotiation batches, addresses, a title's inconsistencies and
-- approval report, supplier advances and the titles that reimburse them.
CREATE TABLE ZANTO_FIN.BORDERO (
    SEQUENCIAL_BORDERO     NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA         NUMBER(4),
    CODIGO_BANCO           NUMBER(4),
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    ID_PRODUTO_FINANCEIRO  NUMBER(10),
    DATA_BORDERO           DATE,
    NUMERO_BORDERO         VARCHAR2(20),
    FACTORING              NUMBER(1) DEFAULT 0,
    TAXA                   NUMBER(15,4),
    VALOR_BRUTO            NUMBER(15,2),
    VALOR_LIQUIDO          NUMBER(15,2),
    -- Who took the batch: a factoring company, an associated company or an
    -- agent, when not the bank.
    CODIGO_FACTORING       NUMBER(10),
    CODIGO_EMPRESA_COLIGADA NUMBER(4),
    CODIGO_REPRESENTANTE   NUMBER(10),
    CUSTO_REGISTRO         NUMBER(15,2),
    VALOR_JUROS            NUMBER(15,2),
    VALOR_TARIFA           NUMBER(15,2),
    RECOMPRA               NUMBER(15,2),
    OUTRAS_TAXAS           NUMBER(15,2),
    RETORNADO_CARTEIRA_COBRANC NUMBER(1) DEFAULT 0
);
-- Factoring companies that buy negotiation batches.
CREATE TABLE ZANTO_FIN.FACTORING (
    CODIGO_FACTORING NUMBER(10) NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL     VARCHAR2(100),
    CNPJ             VARCHAR2(20),
    TAXA             NUMBER(15,4)
);
CREATE TABLE ZANTO_FIN.CIDADE (
    CODIGO_CIDADE NUMBER(10) NOT NULL PRIMARY KEY,
    NOME          VARCHAR2(60),
    UF            VARCHAR2(2)
);
CREATE TABLE ZANTO_FIN.CEP (
    CEP           VARCHAR2(9) NOT NULL PRIMARY KEY,
    LOGRADOURO    VARCHAR2(100),
    BAIRRO        VARCHAR2(60),
    CODIGO_CIDADE NUMBER(10)
);
CREATE TABLE ZANTO_FIN.TITULO_RECEB_INCONSISTENCIA (
    ID_TITULO_RECEB_INCONSISTENCIA NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER      NUMBER(10) NOT NULL,
    MENSAGEM                       VARCHAR2(4000)
);
CREATE INDEX ZANTO_FIN.IX_TITULO_RECEB_INCONS_TITULO ON TITULO_RECEB_INCONSISTENCIA (SEQUENCIAL_TITULO_RECEBER);
-- At most one row per title: its last approval report.
CREATE TABLE ZANTO_FIN.TITULO_RECEBER_ANEXO (
    ID_TITULO_RECEBER_ANEXO   NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    NOME_RELATORIO            VARCHAR2(100),
    RELATORIO_APROVACAO       BLOB
);
CREATE INDEX ZANTO_FIN.IX_TITULO_RECEBER_ANEXO_TITULO ON TITULO_RECEBER_ANEXO (SEQUENCIAL_TITULO_RECEBER);
-- An advance paid to a supplier through a payable title.
CREATE TABLE ZANTO_FIN.ADIANTAMENTO_FORNECEDOR (
    ID_ADIANTAMENTO_FORNECEDOR NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_FORNECEDOR          NUMBER(10),
    CODIGO_EMPRESA             NUMBER(4),
    SEQUENCIAL_TITULO_PAGAR    NUMBER(10),
    VALOR_ADIANTAMENTO         NUMBER(15,2),
    DATA_CRIACAO               DATE
);
-- A receivable title reimbursing an advance.
CREATE TABLE ZANTO_FIN.ADIANTAMENTO_RESARCIMENTO (
    ID_ADIANTAMENTO_RESARCIMENTO NUMBER(10) NOT NULL PRIMARY KEY,
    ID_ADIANTAMENTO_FORNECEDOR   NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER    NUMBER(10) NOT NULL
);
CREATE INDEX ZANTO_FIN.IX_ADIANTAMENTO_RESARC_TITULO ON ADIANTAMENTO_RESARCIMENTO (SEQUENCIAL_TITULO_RECEBER);
CREATE SEQUENCE ZANTO_FIN.SQ_ADIANTAMENTO_RESARCIMENTO START WITH 1001;

-- ---- Settlement by post-dated cheques ----
-- The cheques as the settlement screens show them: the bank's and the
-- client's names, the title species and what the cheque's receipts settled.
-- EMPENHO (the commitment's description) lives in another schema and is
-- left empty here.
CREATE VIEW ZANTO_FIN.V_CHEQUE_PRE AS
SELECT C.*, B.NOME BANCO, CL.RAZAO_SOCIAL CLIENTE, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE,
       CAST(NULL AS TEXT) EMPENHO,
       COALESCE((SELECT SUM(R.VALOR_LIQUIDO) FROM RECEBIMENTO_TITULO_CHEQUE R
                 JOIN LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE
                 WHERE L.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE), 0) VALOR_BAIXADO
FROM CHEQUE_PRE C
LEFT JOIN BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
LEFT JOIN CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE
LEFT JOIN ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO;
-- Working-capital loans: the variables an interest formula may name, by
-- operation ("CG"), in their order (the view lists them so).
CREATE TABLE ZANTO_FIN.VARIAVEL_CALCULO_CUSTO (
    OPERACAO  VARCHAR2(2) NOT NULL,
    NOME      VARCHAR2(30) NOT NULL,
    ORDEM     NUMBER(5),
    DESCRICAO VARCHAR2(100),
    PRIMARY KEY (OPERACAO, NOME)
);
CREATE VIEW ZANTO_FIN.V_VARIAVEIS_CALCULO_CUSTO AS
    SELECT OPERACAO, NOME, DESCRICAO FROM VARIAVEL_CALCULO_CUSTO ORDER BY OPERACAO, ORDEM, NOME;
INSERT INTO ZANTO_FIN.VARIAVEL_CALCULO_CUSTO (OPERACAO, NOME, ORDEM, DESCRICAO)
    SELECT 'CG', v.column1, v.column2, v.column3 FROM (VALUES
        ('SALDO_PRINCIPAL', 1, 'Saldo principal desta parcela em diante'),
        ('VALOR_CDI', 2, 'Valor do índice na data'),
        ('PERCENTUAL_CDI', 3, '% do CDI do produto'),
        ('SPREAD', 4, 'Spread do produto'),
        ('PERIODO_UTILIZACAO', 5, 'Meses de 30 dias desde o crédito'),
        ('VALOR_AMORTIZACAO', 6, 'Amortização da parcela'),
        ('VALOR_FACE', 7, 'Valor bruto do contrato'),
        ('PRAZO', 8, 'Prazo em meses'),
        ('NUMERO_PARCELA', 9, 'Número da parcela'),
        ('DATA_VENCIMENTO', 10, 'Vencimento da parcela'),
        ('DATA_CREDITO', 11, 'Data de crédito'),
        ('DATA_INDICE', 12, 'Data do índice'),
        ('DATA_LIQUIDACAO', 13, 'Data de liquidação'),
        ('FLOAT', 14, 'Float em dias'),
        ('TARIFA_TITULO', 15, 'Tarifa por título'),
        ('OUTRAS_TAXAS', 16, 'Outras taxas'),
        ('OUTRAS_TARIFAS', 17, 'Outras tarifas')) v
    WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.VARIAVEL_CALCULO_CUSTO x WHERE x.OPERACAO = 'CG');

-- The documents a receivable title came from (the host's view over its
-- origins); here its rows are written directly.
CREATE TABLE ZANTO_FIN.V_RELACIONAMENTO_TITULO_RECEB (
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    NUMERO_DOCUMENTO          VARCHAR2(30)
);

-- The payment modality screen's lists of the banks whose forms of payment
-- live in the database (41 Banrisul, 422 Safra, 637 Sofisa, 756 SICOOB): one
-- table each, read through its view. EVIAR_OBSERVACAO is spelt as the screen
-- reads it.
CREATE TABLE ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (
    CODIGO_BANCO         NUMBER(4) NOT NULL,
    MODALIDADE_PAGAMENTO VARCHAR2(3) NOT NULL,
    DESCRICAO_MODALIDADE VARCHAR2(60),
    TIPO                 VARCHAR2(5),
    EVIAR_OBSERVACAO     NUMBER(1) DEFAULT 0,
    PRIMARY KEY (CODIGO_BANCO, MODALIDADE_PAGAMENTO)
);
CREATE VIEW ZANTO_FIN.V_DESCRICAO_MODALIDADE_PAGTO AS
SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO
  FROM DESCRICAO_MODALIDADE_PAGTO;
CREATE TABLE ZANTO_FIN.FINALIDADE_DOC_PAGTO (
    CODIGO_BANCO             NUMBER(4) NOT NULL,
    FINALIDADE_DOC           VARCHAR2(5) NOT NULL,
    DESCRICAO_FINALIDADE_DOC VARCHAR2(60),
    PRIMARY KEY (CODIGO_BANCO, FINALIDADE_DOC)
);
CREATE VIEW ZANTO_FIN.V_FINALIDADE_DOC_PAGTO AS
SELECT FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO FROM FINALIDADE_DOC_PAGTO;
CREATE TABLE ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (
    CODIGO_BANCO                NUMBER(4) NOT NULL,
    COMP_TIPO_SERVICO           VARCHAR2(5) NOT NULL,
    DESCRICAO_COMP_TIPO_SERVICO VARCHAR2(60),
    PRIMARY KEY (CODIGO_BANCO, COMP_TIPO_SERVICO)
);
CREATE VIEW ZANTO_FIN.V_COMP_TIPO_SERVICO_PAGTO AS
SELECT COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO FROM COMP_TIPO_SERVICO_PAGTO;
CREATE TABLE ZANTO_FIN.FINALIDADE_TED_PAGTO (
    CODIGO_BANCO             NUMBER(4) NOT NULL,
    FINALIDADE_TED           VARCHAR2(5) NOT NULL,
    DESCRICAO_FINALIDADE_TED VARCHAR2(60),
    PRIMARY KEY (CODIGO_BANCO, FINALIDADE_TED)
);
CREATE VIEW ZANTO_FIN.V_FINALIDADE_TED_PAGTO AS
SELECT FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO FROM FINALIDADE_TED_PAGTO;

-- Reference rows of the four lists: the codes the screen's rules name.
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '01', 'Crédito em Conta Corrente', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '01');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '03', 'DOC', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '03');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '05', 'Crédito em Conta Poupança', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '05');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '10', 'OP à Disposição', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '10');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '41', 'TED - Outra Titularidade', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '41');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '43', 'TED - Mesma Titularidade', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '43');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '45', 'Transferências via PIX', 'PIX', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '45');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '20', 'Pagamento com Autenticação', 'COB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '20');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '30', 'Liquidação de Títulos do Próprio Banco', 'COB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '30');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '31', 'Pagamento de Títulos de Outros Bancos', 'COB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '31');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '11');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '16', 'Tributo - DARF Normal', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '16');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '17');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 41, '18', 'Tributo - DARF Simples', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 41 AND MODALIDADE_PAGAMENTO = '18');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 422, 'CC', 'Crédito em Conta Corrente', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 422 AND MODALIDADE_PAGAMENTO = 'CC');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 422, 'DOC', 'DOC', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 422 AND MODALIDADE_PAGAMENTO = 'DOC');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 422, 'TED', 'TED', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 422 AND MODALIDADE_PAGAMENTO = 'TED');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 422, 'CHQ', 'Cheque Administrativo', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 422 AND MODALIDADE_PAGAMENTO = 'CHQ');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 422, 'CAB', 'Liquidação de Títulos do Próprio Banco', 'COB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 422 AND MODALIDADE_PAGAMENTO = 'CAB');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 422, 'COB', 'Liquidação de Títulos de Outros Bancos', 'COB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 422 AND MODALIDADE_PAGAMENTO = 'COB');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '01', 'Crédito em Conta Corrente', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '01');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '03', 'DOC', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '03');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '04', 'Cartão Salário', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '04');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '05', 'Crédito em Conta Poupança', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '05');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '41', 'TED - Outra Titularidade', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '41');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '43', 'TED - Mesma Titularidade', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '43');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '44', 'TED para Conta Investimento', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '44');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '50', 'Débito em Conta Corrente', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '50');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '70', 'Extrato para Gestão de Caixa', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '70');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '30', 'Liquidação de Títulos do Próprio Banco', 'COB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '30');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '31', 'Pagamento de Títulos de Outros Bancos', 'COB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '31');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '11');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '16', 'Tributo - DARF Normal', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '16');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '17');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '18', 'Tributo - DARF Simples', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '18');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '19', 'Tributo - IPTU', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '19');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '20', 'Pagamento com Autenticação', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '20');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '21', 'Tributo - DARJ', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '21');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '22', 'Tributo - GARE-SP ICMS', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '22');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '23', 'Tributo - GARE-SP DR', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '23');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '24', 'Tributo - GARE-SP ITCMD', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '24');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '25', 'Tributo - IPVA', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '25');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '26', 'Tributo - Licenciamento', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '26');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '27', 'Tributo - DPVAT', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '27');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '45', 'Pix Transferência', 'PIX', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '45');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 637, '47', 'Pix QR-CODE', 'PIX', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 637 AND MODALIDADE_PAGAMENTO = '47');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '01', 'Crédito em Conta Corrente', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '01');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '03', 'DOC', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '03');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '05', 'Crédito em Conta Poupança', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '05');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '41', 'TED - Outra Titularidade', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '41');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '43', 'TED - Mesma Titularidade', 'CC', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '43');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '30', 'Liquidação de Títulos do Próprio Banco', 'COB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '30');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '31', 'Pagamento de Títulos de Outros Bancos', 'COB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '31');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '11');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '16', 'Tributo - DARF Normal', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '16');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '17');
INSERT INTO ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) SELECT 756, '18', 'Tributo - DARF Simples', 'TRB', 0 WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = 756 AND MODALIDADE_PAGAMENTO = '18');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 41, '01', 'Crédito em Conta' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 41 AND FINALIDADE_DOC = '01');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 41, '20', 'Pagamento a Fornecedores' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 41 AND FINALIDADE_DOC = '20');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 41, '3', 'Pagamento de Títulos' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 41 AND FINALIDADE_DOC = '3');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 41, '98', 'Pagamentos Diversos' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 41 AND FINALIDADE_DOC = '98');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 637, '01', 'Crédito em Conta' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 637 AND FINALIDADE_DOC = '01');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 637, '20', 'Pagamento a Fornecedores' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 637 AND FINALIDADE_DOC = '20');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 637, '3', 'Pagamento de Títulos' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 637 AND FINALIDADE_DOC = '3');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 637, '98', 'Pagamentos Diversos' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 637 AND FINALIDADE_DOC = '98');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 756, '01', 'Crédito em Conta' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 756 AND FINALIDADE_DOC = '01');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 756, '20', 'Pagamento a Fornecedores' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 756 AND FINALIDADE_DOC = '20');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 756, '3', 'Pagamento de Títulos' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 756 AND FINALIDADE_DOC = '3');
INSERT INTO ZANTO_FIN.FINALIDADE_DOC_PAGTO (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) SELECT 756, '98', 'Pagamentos Diversos' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = 756 AND FINALIDADE_DOC = '98');
INSERT INTO ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) SELECT 41, '01', 'Pagamento de Salários' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = 41 AND COMP_TIPO_SERVICO = '01');
INSERT INTO ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) SELECT 41, '02', 'Pagamento a Fornecedores' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = 41 AND COMP_TIPO_SERVICO = '02');
INSERT INTO ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) SELECT 41, '99', 'Outros' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = 41 AND COMP_TIPO_SERVICO = '99');
INSERT INTO ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) SELECT 637, '01', 'Pagamento de Salários' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = 637 AND COMP_TIPO_SERVICO = '01');
INSERT INTO ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) SELECT 637, '02', 'Pagamento a Fornecedores' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = 637 AND COMP_TIPO_SERVICO = '02');
INSERT INTO ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) SELECT 637, '99', 'Outros' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = 637 AND COMP_TIPO_SERVICO = '99');
INSERT INTO ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) SELECT 756, '01', 'Pagamento de Salários' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = 756 AND COMP_TIPO_SERVICO = '01');
INSERT INTO ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) SELECT 756, '02', 'Pagamento a Fornecedores' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = 756 AND COMP_TIPO_SERVICO = '02');
INSERT INTO ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) SELECT 756, '99', 'Outros' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = 756 AND COMP_TIPO_SERVICO = '99');
INSERT INTO ZANTO_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) SELECT 41, '5', 'Pagamento de Fornecedores' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = 41 AND FINALIDADE_TED = '5');
INSERT INTO ZANTO_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) SELECT 41, '10', 'Crédito em Conta' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = 41 AND FINALIDADE_TED = '10');
INSERT INTO ZANTO_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) SELECT 41, '99', 'Outros' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = 41 AND FINALIDADE_TED = '99');
INSERT INTO ZANTO_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) SELECT 637, '5', 'Pagamento de Fornecedores' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = 637 AND FINALIDADE_TED = '5');
INSERT INTO ZANTO_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) SELECT 637, '10', 'Crédito em Conta' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = 637 AND FINALIDADE_TED = '10');
INSERT INTO ZANTO_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) SELECT 637, '99', 'Outros' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = 637 AND FINALIDADE_TED = '99');
INSERT INTO ZANTO_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) SELECT 756, '5', 'Pagamento de Fornecedores' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = 756 AND FINALIDADE_TED = '5');
INSERT INTO ZANTO_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) SELECT 756, '10', 'Crédito em Conta' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = 756 AND FINALIDADE_TED = '10');
INSERT INTO ZANTO_FIN.FINALIDADE_TED_PAGTO (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) SELECT 756, '99', 'Outros' WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = 756 AND FINALIDADE_TED = '99');
-- ---- collection instructions of receivable titles ----------------------------

-- A bank remittance and a bank return, as the instructions name them.
CREATE TABLE ZANTO_FIN.REMESSA (
    SEQUENCIAL_REMESSA NUMBER(10) PRIMARY KEY,
    NUMERO_REMESSA     NUMBER(10),
    DATA_REMESSA       DATE,
    CODIGO_BANCO       NUMBER(4)
);

CREATE TABLE ZANTO_FIN.RETORNO (
    SEQUENCIAL_RETORNO NUMBER(10) PRIMARY KEY,
    DATA_RETORNO       DATE,
    CODIGO_BANCO       NUMBER(4)
);

-- The users a kind is granted to; a kind without rows is every user's
-- (PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO).
CREATE TABLE ZANTO_FIN.INSTRUCAO_COBRANCA_USUARIO (
    CODIGO_INSTRUCAO_COBRANCA NUMBER(10) NOT NULL,
    USUARIO                   VARCHAR2(30) NOT NULL,
    PRIMARY KEY (CODIGO_INSTRUCAO_COBRANCA, USUARIO)
);

-- ---- follow-up notes of receivable titles ---------------------------------------

-- A dated note on a receivable title, with the day of the next follow-up;
-- USUARIO is the database user who wrote it.
CREATE TABLE ZANTO_FIN.COMENTARIO_TITULO_RECEBER (
    ID_COMENTARIO_TITULO_RECEBER NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER    NUMBER(10) NOT NULL,
    DATA_OCORRENCIA              DATE,
    USUARIO                      VARCHAR2(30),
    COMENTARIO                   VARCHAR2(4000),
    DATA_PROX_OCORRENCIA         DATE,
    ID_OCORRENCIA_TITULO_RECEBER NUMBER(10),
    SEQUENCIAL_CHEQUE_PRE        NUMBER(10)
);
CREATE INDEX ZANTO_FIN.IX_COMENTARIO_TITULO_RECEBER ON COMENTARIO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER);

-- Observation lines of a receivable title (the cooperative's invoice lines):
-- OBSERVACAO1 the day, 2 the invoice number, 3 its series, 4 its value.
CREATE TABLE ZANTO_FIN.TITULO_RECEBER_OBSERVACAO (
    ID_TITULO_RECEBER_OBSERVACAO NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER    NUMBER(10) NOT NULL,
    OBSERVACAO1                  DATE,
    OBSERVACAO2                  VARCHAR2(20),
    OBSERVACAO3                  VARCHAR2(5),
    OBSERVACAO4                  NUMBER(15,2)
);
CREATE INDEX ZANTO_FIN.IX_TITULO_RECEBER_OBSERVACAO ON TITULO_RECEBER_OBSERVACAO (SEQUENCIAL_TITULO_RECEBER);

-- An agent's commission account entries by receivable title (the host's
-- view over the agents' current accounts); here its rows are written
-- directly. TIPO "C" credit, "D" debit.
CREATE TABLE ZANTO_FIN.V_TITULO_CONTA_CORRENTE_AGENTE (
    ID_CONTA_CORRENTE_AGENTE  NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE      NUMBER(10),
    DATA                      DATE,
    TIPO                      VARCHAR2(1),
    HISTORICO                 VARCHAR2(200),
    VALOR_BASE                NUMBER(15,2),
    PERCENTUAL                NUMBER(7,4),
    VALOR_COMISSAO            NUMBER(15,2)
);
CREATE INDEX ZANTO_FIN.IX_V_TITULO_CC_AGENTE_TITULO ON V_TITULO_CONTA_CORRENTE_AGENTE (SEQUENCIAL_TITULO_RECEBER);

-- The transaction a title was settled through (a card or online payment),
-- read by PKG_TITULO_RECEBER.CODIGO_TRANSACAO: the latest one counts.
CREATE TABLE ZANTO_FIN.TRANSACAO_TITULO_RECEBER (
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    CODIGO_TRANSACAO          VARCHAR2(60) NOT NULL,
    DATA                      DATE
);
CREATE INDEX ZANTO_FIN.IX_TRANSACAO_TITULO_RECEBER ON TRANSACAO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER);

-- ---- credit-bureau notices of receivable titles ----------------------------------

-- A batch of debt notices sent to the credit bureau, and the titles each
-- notice item covers.
CREATE TABLE ZANTO_FIN.SERASA_PEFIN (
    ID_SERASA_PEFIN    NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA     NUMBER(4),
    DATA_FECHAMENTO    DATE,
    USUARIO_FECHAMENTO VARCHAR2(30),
    NUMERO_REMESSA     NUMBER(10)
);

CREATE TABLE ZANTO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (
    ID_SERASA_PEFIN_ITEM      NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    PRIMARY KEY (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER)
);

-- ---- cancelled settlements of receivable titles -----------------------------------

-- The settlements of a title that were cancelled (the host's view over its
-- audit); here its rows are written directly.
CREATE TABLE ZANTO_FIN.V_CANCELAMENTO_TIT_RECEBER (
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    NUMERO_TITULO             VARCHAR2(30),
    DATA_CANCELAMENTO         DATE,
    USUARIO                   VARCHAR2(30),
    DATA_BAIXA                DATE,
    VALOR                     NUMBER(15,2)
);

-- Settlements cancelled, of payables ("P") and receivables; ID_DOCUMENTO is
-- the title's key.
CREATE TABLE ZANTO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (
    ID_HISTORICO_CANCELAMENTO NUMBER(10) PRIMARY KEY,
    TIPO                      VARCHAR2(1) NOT NULL,
    ID_DOCUMENTO              NUMBER(10) NOT NULL,
    DATA_CRIACAO              DATE,
    DATA                      DATE,
    USUARIO                   VARCHAR2(30),
    VALOR                     NUMBER(15,2)
);
CREATE INDEX ZANTO_FIN.IX_HISTORICO_CANCELAMENTO_LIQ ON HISTORICO_CANCELAMENTO_LIQUIDA (ID_DOCUMENTO);

-- Electronic payments (one a remittance's payment) and the cancellations of
-- a payable title's electronic payment, with the return it had then.
CREATE TABLE ZANTO_FIN.PAGAMENTO_ELETRONICO (
    SEQUENCIAL_PAGAMENTO NUMBER(10) PRIMARY KEY,
    NUMERO_PAGAMENTO     NUMBER(10),
    DATA_PAGAMENTO       DATE
);
CREATE TABLE ZANTO_FIN.HISTORICO_CANCELAMENTO_PAGFOR (
    ID_HISTORICO_CANCELAMENTO_PAGFOR NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR          NUMBER(10) NOT NULL,
    SEQUENCIAL_PAGAMENTO             NUMBER(10),
    ID_TITULO_PAGAR_MODALIDADE       NUMBER(10),
    -- E sent, O OK, R rejected, F finished.
    RETORNO                          VARCHAR2(1),
    USUARIO_CANCELAMENTO             VARCHAR2(30),
    DATA_CANCELAMENTO                DATE,
    DATA_BAIXA                       DATE
);
CREATE INDEX ZANTO_FIN.IX_HISTORICO_CANCELAMENTO_PAGFOR ON HISTORICO_CANCELAMENTO_PAGFOR (SEQUENCIAL_TITULO_PAGAR);

-- Payable titles settled with an advance: the amount of the advance used.
CREATE TABLE ZANTO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (
    ID_PAGAMENTO_TIT_COM_ADIANTAMENTO NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR           NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_ADIANTAMENTO    NUMBER(10) NOT NULL,
    VALOR_PAGO                        NUMBER(15,2),
    DATA_BAIXA                        DATE
);
CREATE INDEX ZANTO_FIN.IX_PAGAMENTO_TIT_COM_ADIANT ON PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_PAGAR);
