-- Schema ZANTO_MAT: materials and purchasing; the suppliers.
-- Shared schema: its tables live in ZANTO_MISC as ZANTO_MAT__<TABLE>.

-- SITUACAO "A" is an active supplier; BLOQUEADO 1 blocks it
-- (ZANTO_MAT.SITUACAO_FORNECEDOR then gives "B").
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
    TIPO_CONTA                VARCHAR2(1),
    NOME_FANTASIA             VARCHAR2(60),
    BLOQUEADO                 NUMBER(1) DEFAULT 0,
    -- The supplier's PIX key and its type ("01" telephone ... "05" bank data).
    TIPO_CHAVE                VARCHAR2(2),
    CHAVE_PIX                 VARCHAR2(77)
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
    ID_NOTA_FISCAL        NUMBER(10),
    ESPECIE_NOTA          VARCHAR2(5),
    SERIE_NOTA            VARCHAR2(5),
    CODIGO_CLIENTE        NUMBER(10),
    SEQUENCIAL_PEDIDO     NUMBER(10)
);

-- ---- Payable titles: purchase invoices and their due dates ----

CREATE TABLE ZANTO_MAT.NOTA_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10) PRIMARY KEY,
    NUMERO_NOTA             VARCHAR2(20),
    SERIE                   VARCHAR2(5),
    CODIGO_EMPRESA          NUMBER(4),
    CODIGO_FORNECEDOR       NUMBER(10),
    DATA_EMISSAO            DATE,
    DATA_ENTRADA            DATE,
    VALOR_TOTAL             NUMBER(15,2),
    -- An expenses contract's invoice: its species, the payable it made and
    -- the contract; "F" once closed.
    ESPECIE                 VARCHAR2(5),
    SEQUENCIAL_TITULO_PAGAR NUMBER(10),
    ID_CONTRATO             NUMBER(10),
    SITUACAO                VARCHAR2(1),
    -- payables: "M" an invoice of the materials module (its cost split is
    -- the invoice's under the invoice-driven regime).
    ORIGEM                  VARCHAR2(1),
    ID_CATEGORIA            NUMBER(10)
);

-- A purchase invoice's cost distribution: each part's share (percent) of
-- the invoice's titles, on a commitment and cost object.
CREATE TABLE ZANTO_MAT.NOTA_ENTRADA_CUSTO (
    ID_NOTA_ENTRADA_CUSTO   NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
    CODIGO_EMPENHO          NUMBER(10) NOT NULL,
    CODIGO_OBJETO_CUSTO     NUMBER(10),
    PERCENTUAL              NUMBER(7,4)
);

-- The categories of purchase invoices.
CREATE TABLE ZANTO_MAT.CATEGORIA_NOTA_ENTRADA (
    ID_CATEGORIA NUMBER(10) PRIMARY KEY,
    DESCRICAO    VARCHAR2(60)
);

-- The sales invoices an import's purchase invoice pays for.
CREATE TABLE ZANTO_MAT.NOTA_ENTRADA_INVOICE (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
    ID_INVOICE              NUMBER(10) NOT NULL,
    PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE)
);

-- A purchase invoice's attached files (the content a BLOB).
CREATE TABLE ZANTO_MAT.NOTA_ENTRADA_ANEXOS (
    ID_NOTA_ENTRADA_ANEXOS  NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
    DESCRICAO               VARCHAR2(250),
    NOME_ARQUIVO            VARCHAR2(255),
    ARQUIVO                 BLOB
);
CREATE INDEX ZANTO_MAT.IX_NOTA_ENTRADA_ANEXOS_NOTA ON NOTA_ENTRADA_ANEXOS (SEQUENCIAL_NOTA_ENTRADA);

-- The payable titles of an invoice's due dates.
CREATE TABLE ZANTO_MAT.VENCIMENTOS_NOTA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    DATA_VENCIMENTO         DATE,
    VALOR                   NUMBER(15,2),
    -- What the title pays of the invoice.
    VALOR_PAGO              NUMBER(15,2)
);
CREATE INDEX ZANTO_MAT.IX_VENCIMENTOS_NOTA_TITULO ON VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR);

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

-- receivables: outgoing invoices, their return invoices and the incoming
-- invoice that enters a return.
CREATE TABLE ZANTO_MAT.NOTA_DEVOLUCAO (
    SEQUENCIAL_NOTA_DEVOLUCAO NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA     NUMBER(10) NOT NULL
);
-- The direct payments of payables that a return invoice settled.
CREATE TABLE ZANTO_MAT.NOTA_DEVOLUCAO_ABATIMENTO (
    SEQUENCIAL_NOTA_DEVOLUCAO   NUMBER(10) NOT NULL,
    SEQUENCIAL_PAGAMENTO_FATURA NUMBER(10) NOT NULL
);
CREATE TABLE ZANTO_MAT.ENTRADA_NOTA_DEVOLUCAO (
    SEQUENCIAL_NOTA_DEVOLUCAO NUMBER(10) NOT NULL,
    SEQUENCIAL_NOTA_ENTRADA   NUMBER(10) NOT NULL,
    PRIMARY KEY (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA)
);

-- A material packed by its components (the box transfer moves its orders
-- item by item).
CREATE TABLE ZANTO_MAT.COMPOSICAO_VIRTUAL (
    CODIGO_MATERIAL    NUMBER(10) PRIMARY KEY,
    COMPOSICAO_VIRTUAL NUMBER(1) DEFAULT 0
);
