-- Schema ZANTO_PCP: production planning; the serial-reader settings per
-- company and workstation.
-- Shared schema: its tables live in ZANTO_MISC as ZANTO_PCP__<TABLE>.

-- A workstation's serial readers (the scale's own columns are not read
-- here): the CMC7 cheque reader's kind ("S" serial, "L" typed) and the port
-- settings the cheque entry and the slip barcode reader share.
CREATE TABLE ZANTO_PCP.PARAMETRO_BALANCA (
    CODIGO_EMPRESA        NUMBER(5) NOT NULL,
    ESTACAO               VARCHAR2(60) NOT NULL,
    TIPO_LEITOR           VARCHAR2(1),
    PORTA_LEITOR          VARCHAR2(60),
    BITS_SEGUNDOS_LEITOR  NUMBER(6),
    BITS_DADOS_LEITOR     NUMBER(2),
    BITS_PARADA_LEITOR    NUMBER(3,1),
    PARIDADE_LEITOR       VARCHAR2(20),
    CONTROLE_FLUXO_LEITOR VARCHAR2(20),
    PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);

-- The SIF inspection code of a produced box, by box number: the production
-- table's first, else the incoming lot's.
CREATE TABLE ZANTO_PCP.ITEM_TABELA_PCP (
    ID_ITEM_TABELA_PCP NUMBER(10) PRIMARY KEY,
    NUMERO_CAIXA       NUMBER(15),
    CODIGO_SIF         VARCHAR2(10)
);
CREATE TABLE ZANTO_PCP.LOTE_ENTRADA (
    ID_LOTE_ENTRADA NUMBER(10) PRIMARY KEY,
    NUMERO_CAIXA    NUMBER(15),
    CODIGO_SIF      VARCHAR2(10)
);
