-- Schema ZANTO_RH: human resources; the employees and their flags.
-- Shared schema: its tables live in ZANTO_MISC as ZANTO_RH__<TABLE>.

-- One row per employee; USERNAME is the database user. Flags 1 grant.
CREATE TABLE ZANTO_RH.FUNCIONARIO (
    CODIGO_FUNCIONARIO         NUMBER(10) PRIMARY KEY,
    NOME                       VARCHAR2(100),
    USERNAME                   VARCHAR2(30),
    ID_ENTIDADE                NUMBER(10),
    VISUALIZAR_TITULO_RECEBER  NUMBER(1),
    VISUALIZAR_TITULO_PAGAR    NUMBER(1),
    ALTERAR_TITULO             NUMBER(1),
    PERMITE_EXCLUIR_INSTRUCOES NUMBER(1),
    VISUALIZAR_PEDIDOS         NUMBER(1),
    ALTERAR_PEDIDOS            NUMBER(1),
    -- 1: may cancel settlements of receivable titles.
    CANCELAR_LIQUIDACAO        NUMBER(1) DEFAULT 0,
    -- "V": merged slips are only opened, never printed.
    MODO_EMISSAO_DOCUMENTO_EDOC VARCHAR2(1),
    ALTERAR_DISTRIBUICAO       NUMBER(1),
    PERMITE_EXCLUIR_DISTRIB_FIN NUMBER(1),
    -- 1: may delete the occurrences of payable titles.
    PERMITE_EXCLUIR_OCORRENCIA NUMBER(1)
);

-- The INSS / tax payment codes a payment row may name.
CREATE TABLE ZANTO_RH.PARAMETRO_PAGAMENTO_INSS (
    ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10) PRIMARY KEY,
    CODIGO                      VARCHAR2(10),
    DESCRICAO                   VARCHAR2(500)
);
