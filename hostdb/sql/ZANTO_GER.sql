-- Schema ZANTO_GER: management accounting (commitments, cost objects).
-- The commitments and cost objects of the payable cost split.
-- Shared schema: its tables live in ZANTO_MISC as ZANTO_GER__<TABLE>.

-- receivables: commitments, their groups ("R" revenues, "I" non-operating,
-- "D" expenses) and cost objects.
CREATE TABLE ZANTO_GER.GRUPO_EMPENHO (
    CODIGO_GRUPO_EMPENHO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO            VARCHAR2(100),
    TIPO                 VARCHAR2(1)
);
CREATE TABLE ZANTO_GER.EMPENHO (
    CODIGO_EMPENHO          NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO               VARCHAR2(100),
    CODIGO_GRUPO_EMPENHO    NUMBER(10),
    ATIVO                   NUMBER(1) DEFAULT 1,
    TIPO_EMPENHO_FINANCEIRO NUMBER(1) DEFAULT 1
);
CREATE TABLE ZANTO_GER.OBJETO_CUSTO (
    CODIGO_OBJETO_CUSTO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO           VARCHAR2(100),
    ATIVO               NUMBER(1) DEFAULT 1
);

-- contracts (commitment change): the cost objects each employee may use and
-- the cost objects a commitment carries in each company.
CREATE TABLE ZANTO_GER.OBJETO_CUSTO_FUNCIONARIO (
    CODIGO_OBJETO_CUSTO NUMBER(10) NOT NULL,
    CODIGO_FUNCIONARIO  NUMBER(10) NOT NULL,
    PRIMARY KEY (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO)
);
CREATE TABLE ZANTO_GER.EMPENHO_CONTA (
    CODIGO_EMPENHO      NUMBER(10) NOT NULL,
    CODIGO_OBJETO_CUSTO NUMBER(10) NOT NULL,
    CODIGO_EMPRESA      NUMBER(4) NOT NULL,
    PRIMARY KEY (CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_EMPRESA)
);

-- Ready-made cost distributions: each item's share of a payable's value
-- (percent) on a commitment and cost object.
CREATE TABLE ZANTO_GER.TABELA_RATEIO (
    ID_TABELA_RATEIO NUMBER(10) PRIMARY KEY,
    DESCRICAO        VARCHAR2(100)
);
CREATE TABLE ZANTO_GER.TABELA_RATEIO_ITEM (
    ID_TABELA_RATEIO_ITEM NUMBER(10) PRIMARY KEY,
    ID_TABELA_RATEIO      NUMBER(10) NOT NULL,
    CODIGO_EMPENHO        NUMBER(10) NOT NULL,
    CODIGO_OBJETO_CUSTO   NUMBER(10),
    PERCENTUAL            NUMBER(7,4)
);

-- A direct payment of a payable waiting for approval ("P" pending).
CREATE TABLE ZANTO_GER.PAGAMENTO_FATURA_WF (
    SEQUENCIAL_PAGAMENTO_FATURA NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR     NUMBER(10) NOT NULL,
    SITUACAO                    VARCHAR2(1),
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

-- receivables: direct receipts of a receivable title waiting in the approval
-- workflow ("P" pending; any other state has been decided). Columns as in
-- ZANTO_FIN.RECEBIMENTO_FATURA.
CREATE TABLE ZANTO_GER.RECEBIMENTO_FATURA_WF (
    ID_RECEBIMENTO_FATURA_WF  NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    CODIGO_TIPO_BAIXA         NUMBER(3),
    VALOR_BRUTO               NUMBER(15,2),
    VALOR_LIQUIDO             NUMBER(15,2),
    ACRESCIMO1                NUMBER(15,2),
    ACRESCIMO2                NUMBER(15,2),
    DESCONTO1                 NUMBER(15,2),
    DESCONTO2                 NUMBER(15,2),
    DATA                      DATE,
    OBSERVACAO                VARCHAR2(512),
    SITUACAO                  VARCHAR2(1) DEFAULT 'P'
);
CREATE INDEX ZANTO_GER.IX_RECEB_FATURA_WF_TITULO ON RECEBIMENTO_FATURA_WF (SEQUENCIAL_TITULO_RECEBER);
