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

-- An outgoing invoice. SITUACAO "I" issued; ID_NOTA_FISCAL its electronic
-- invoice (ZANTO_NFE.NOTA_FISCAL).
CREATE TABLE ZANTO_MAT.NOTA_SAIDA (
    SEQUENCIAL_NOTA_SAIDA NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA        NUMBER(4),
    NOTA_SAIDA            NUMBER(10),
    SERIE                 VARCHAR2(3),
    DATA_EMISSAO          DATE,
    SITUACAO              VARCHAR2(1),
    ID_NOTA_FISCAL        NUMBER(10)
);
