-- Schema ZANTO_NFE: the electronic invoices.
-- Shared schema: its tables live in ZANTO_MISC as ZANTO_NFE__<TABLE>.

CREATE TABLE ZANTO_NFE.NOTA_FISCAL (
    ID_NOTA_FISCAL   NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA   NUMBER(4),
    NUMERO_DOCUMENTO NUMBER(10),
    SERIE            VARCHAR2(3),
    SITUACAO         VARCHAR2(2)
);
