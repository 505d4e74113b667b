-- Schema ZANTO_FIS: fiscal objects and the companies.

CREATE TABLE ZANTO_FIS.EMPRESA (
    CODIGO_EMPRESA               NUMBER(4) PRIMARY KEY,
    RAZAO_SOCIAL                 VARCHAR2(100) NOT NULL,
    FANTASIA                     VARCHAR2(60),
    CGC                          VARCHAR2(20),
    ENDERECO                     VARCHAR2(100),
    BAIRRO                       VARCHAR2(60),
    CEP                          VARCHAR2(10),
    CIDADE                       VARCHAR2(60),
    UF                           VARCHAR2(2),
    RAMO_ATIVIDADE               VARCHAR2(100),
    CODIGO_INDICE                NUMBER(4),
    CODIGO_HISTORICO_RECEBIMENTO NUMBER(10),
    LOGOTIPO                     BLOB,
    -- "J" company, "F" person: the payer of an Itaú payment row.
    TIPO_PESSOA                  VARCHAR2(1) DEFAULT 'J'
);

-- Inconsistencies of the online accounting, recorded by
-- PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA for the error display.
-- Every session of the database writes here: SESSAO is the recording
-- session's SYS_CONTEXT('USERENV', 'SESSIONID'), so that a display lists
-- and clears only its own session's rows.
CREATE TABLE ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA NUMBER(4),
    DATA           DATE,
    CHAVE          VARCHAR2(100),
    ESPECIE        VARCHAR2(30),
    DOCUMENTO      VARCHAR2(60),
    DESCRICAO_ERRO VARCHAR2(4000),
    SESSAO         NUMBER
);
CREATE INDEX ZANTO_FIS.IX_INCONSISTENCIA_CONTAB_SESSAO ON INCONSISTENCIA_CONTABILIZACAO (SESSAO);

-- ---- Payable titles: named accounting parameters ----

-- One value per name ('p$dias_emissao_titulo_avulso' ...), in VALOR_N or
-- VALOR_C by its kind.
CREATE TABLE ZANTO_FIS.PARAMETRO_CONTABIL (
    NOME    VARCHAR2(60) PRIMARY KEY,
    VALOR_N NUMBER,
    VALOR_C VARCHAR2(200)
);

-- Accounting histories.
CREATE TABLE ZANTO_FIS.HISTORICO (
    ID_HISTORICO     NUMBER(10) PRIMARY KEY,
    CODIGO_HISTORICO NUMBER(10),
    DESCRICAO        VARCHAR2(100)
);

-- The chart of accounts per company: CODIGO_CONTA_PAI is the account one
-- level up, so an account with children is not a last-level account
-- (PKG_CONTA_CONTABIL.POSSUI_FILHOS).
CREATE TABLE ZANTO_FIS.CONTA_CONTABIL (
    CODIGO_CONTA_CONTABIL NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA        NUMBER(4) NOT NULL,
    CONTA                 NUMBER(20) NOT NULL,
    DESCRICAO             VARCHAR2(100),
    CLASSIFICACAO         VARCHAR2(30),
    CODIGO_CONTA_PAI      NUMBER(10),
    ATIVA                 NUMBER(1) DEFAULT 1,
    POSSUI_CENTRO_CUSTO   NUMBER(1) DEFAULT 0
);
CREATE INDEX ZANTO_FIS.IX_CONTA_CONTABIL_CONTA ON CONTA_CONTABIL (CONTA);
CREATE INDEX ZANTO_FIS.IX_CONTA_CONTABIL_PAI ON CONTA_CONTABIL (CODIGO_CONTA_PAI);

-- A branch (CODIGO_EMPRESA_FILIAL) shares the chart of accounts of the
-- company it belongs to (CODIGO_EMPRESA).
CREATE TABLE ZANTO_FIS.FILIAL (
    CODIGO_EMPRESA        NUMBER(4) NOT NULL,
    CODIGO_EMPRESA_FILIAL NUMBER(4) NOT NULL,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL)
);

-- receivables: the cost objects an accounting account may carry.
CREATE TABLE ZANTO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (
    CODIGO_CONTA_CONTABIL NUMBER(10) NOT NULL,
    CODIGO_OBJETO_CUSTO   NUMBER(10) NOT NULL,
    PRIMARY KEY (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO)
);
