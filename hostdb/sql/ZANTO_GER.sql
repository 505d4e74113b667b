-- Schema ZANTO_GER: management accounting (commitments, cost objects).
-- The commitments and cost objects of the payable cost split.
-- Shared schema: its tables live in ZANTO_MISC as ZANTO_GER__<TABLE>.

-- Commitments (the budget's expense accounts) and cost objects, as the
-- payable cost split names them.
CREATE TABLE ZANTO_GER.EMPENHO (
    CODIGO_EMPENHO NUMBER(10) PRIMARY KEY,
    DESCRICAO      VARCHAR2(100)
);
CREATE TABLE ZANTO_GER.OBJETO_CUSTO (
    CODIGO_OBJETO_CUSTO NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(100)
);
