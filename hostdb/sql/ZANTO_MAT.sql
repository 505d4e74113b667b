-- Schema ZANTO_MAT: materials and purchasing; the suppliers.
-- Shared schema: its tables live in ZANTO_MISC as ZANTO_MAT__<TABLE>.

-- SITUACAO "A" is an active supplier.
CREATE TABLE ZANTO_MAT.FORNECEDOR (
    CODIGO_FORNECEDOR         NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE               NUMBER(10) NOT NULL,
    RAZAO_SOCIAL              VARCHAR2(100),
    CGC                       VARCHAR2(20),
    TIPO_PESSOA               VARCHAR2(1),
    SITUACAO                  VARCHAR2(1) DEFAULT 'A',
    CODIGO_BANCO              NUMBER(4),
    CODIGO_AGENCIA            VARCHAR2(10),
    DIGITO_AGENCIA            VARCHAR2(2),
    CONTA_CORRENTE_FORNECEDOR VARCHAR2(20),
    DIGITO_CONTA_CORRENTE     VARCHAR2(2),
    TIPO_CONTA                VARCHAR2(1)
);

-- The suppliers' block history: the greatest sequence decides, TIPO "B"
-- blocks.
CREATE TABLE ZANTO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (
    SEQUENCIAL_HISTORICO_BLOQUEIO NUMBER(10) PRIMARY KEY,
    CODIGO_FORNECEDOR             NUMBER(10) NOT NULL,
    DATA                          DATE,
    TIPO                          VARCHAR2(1),
    MOTIVO                        VARCHAR2(200),
    USUARIO                       VARCHAR2(30)
);
