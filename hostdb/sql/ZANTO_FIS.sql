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
    LOGOTIPO                     BLOB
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

-- receivables: the cost objects an accounting account may carry.
CREATE TABLE ZANTO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (
    CODIGO_CONTA_CONTABIL NUMBER(10) NOT NULL,
    CODIGO_OBJETO_CUSTO   NUMBER(10) NOT NULL,
    PRIMARY KEY (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO)
);
-- receivables: accounting parameters by name (p$dias_emissao_titulo_avulso).
CREATE TABLE ZANTO_FIS.PARAMETRO_CONTABIL (
    NOME    VARCHAR2(60) NOT NULL PRIMARY KEY,
    VALOR_N NUMBER,
    VALOR_S VARCHAR2(200)
);
