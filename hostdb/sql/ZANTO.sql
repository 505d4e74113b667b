-- Schema ZANTO: general objects (configuration, rights, notifications,
-- scratch lists, session hand-over).

CREATE TABLE ZANTO.DUAL (
    DUMMY VARCHAR2(1)
);

-- Session hand-over: the host writes "*BDE*" + parameter name rows, DBSync
-- reads and deletes them. Every session of the database writes here: SESSAO
-- is the writing session's SYS_CONTEXT('USERENV', 'SESSIONID'), filled by
-- the stand-in when the writer leaves it out, and a session reads its own
-- rows only (the rows of a run that died before DBSync are no one's).
CREATE TABLE ZANTO.ZANTO_SESSION (
    NAME    VARCHAR2(100),
    C_VALUE VARCHAR2(4000),
    N_VALUE NUMBER,
    SESSAO  NUMBER
);

-- The one configuration row; a column per key.
CREATE TABLE ZANTO.CONFIG_ZANTO (
    MOEDA_NACIONAL              NUMBER(4),
    MOEDA_ESTRANGEIRA1          NUMBER(4),
    MOEDA_ESTRANGEIRA2          NUMBER(4),
    CONTA_MOEDA_INTERNACIONAL   NUMBER(10),
    APROVACAO_PAGAMENTO         NUMBER(1),
    CALCULO_MORA                VARCHAR2(30),
    CALCULO_MULTA               VARCHAR2(30),
    CALCULO_FATURAMENTO         VARCHAR2(30),
    UTILIZA_EMPRESA_LOCAL       NUMBER(1),
    UTILIZA_LEITOR_CHEQUE       NUMBER(1),
    UTILIZA_EMITENTE_TITULO     NUMBER(1),
    PLANO_CONTAS_UNIFICADO      NUMBER(1),
    GERA_DOC_SEQUENCIAL_BANCARIO NUMBER(1),
    CODIGO_PAIS_EMPRESA         NUMBER(5),
    CODIGO_COOPERATIVA          NUMBER(10),
    CONTA_CORRENTE_TITULO_RECEBER NUMBER(1),
    DATA_SISTEMA_CUSTO_NE       DATE,
    MASCARA_CNPJ                VARCHAR2(30),
    MASCARA_CPF                 VARCHAR2(30),
    CONTROLA_NUMERACAO_PEDIDO   NUMBER(1),
    LIMITE_ITENS_PEDIDO         NUMBER(5),
    UTILIZA_TABELA_PRECO        NUMBER(1),
    VALOR_UNITARIO_TABELA_PRECO NUMBER(1),
    CONDICAO_PAGAMENTO_VISTA    NUMBER(10),
    TIPO_PRECO                  VARCHAR2(10),
    SEQUENCIAL_TABELA_BASE      NUMBER(10),
    UTILIZA_REPLICACAO_DADOS    NUMBER(1),
    UTILIZA_ACADEMICO           NUMBER(1),
    CONTROLA_LUCRO_PERDA        NUMBER(1),
    FILTRA_AGENTE_TITULO_RECEBER NUMBER(1)
);

-- Scratch list that carries selections into SQL; each row fills one of
-- NUMERO, DATA, CARACTER.
CREATE TABLE ZANTO.CLAUSULA_IN (
    CHAVE    INTEGER NOT NULL,
    NUMERO   NUMBER,
    DATA     DATE,
    CARACTER VARCHAR2(4000)
);
CREATE INDEX ZANTO.IX_CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);

-- Queued e-mails; whatever sends them reads ENVIADO = 0.
CREATE TABLE ZANTO.NOTIFICACAO (
    ID_NOTIFICACAO          NUMBER(10) PRIMARY KEY,
    ID_PROCESSO_NOTIFICACAO NUMBER(10),
    DATA_CRIACAO            DATE,
    USUARIO_CRIACAO         VARCHAR2(30),
    TIPO                    VARCHAR2(1),
    REMETENTE               VARCHAR2(200),
    DESTINATARIO            VARCHAR2(4000),
    ASSUNTO                 VARCHAR2(400),
    MENSAGEM                CLOB,
    ENVIADO                 NUMBER(1) DEFAULT 0,
    DATA_ENVIO              DATE,
    TABELA                  VARCHAR2(100),
    CHAVE                   VARCHAR2(100),
    CODIGO_EMPRESA          NUMBER(4)
);

CREATE TABLE ZANTO.NOTIFICACAO_ANEXO (
    ID_NOTIFICACAO_ANEXO NUMBER(10) PRIMARY KEY,
    ID_NOTIFICACAO       NUMBER(10) NOT NULL,
    ANEXO                BLOB,
    NOME_ARQUIVO         VARCHAR2(260)
);
CREATE INDEX ZANTO.IX_NOTIFICACAO_ANEXO_NOTIF ON NOTIFICACAO_ANEXO (ID_NOTIFICACAO);

CREATE TABLE ZANTO.PROCESSO_NOTIFICACAO (
    ID_PROCESSO_NOTIFICACAO NUMBER(10) PRIMARY KEY,
    DESCRICAO               VARCHAR2(100),
    REMETENTE_DEFAULT       VARCHAR2(200)
);

-- Subject and message templates per notification process.
CREATE TABLE ZANTO.AUTO_TEXTO (
    ID_AUTO_TEXTO           NUMBER(10) PRIMARY KEY,
    ID_PROCESSO_NOTIFICACAO NUMBER(10),
    ASSUNTO                 VARCHAR2(400),
    MENSAGEM                CLOB
);

-- Rights read by PKG_ZANTO.GET_NO_INSERT / GET_NO_UPDATE / GET_NO_DELETE:
-- 1 bars the action. A user without a row is barred from nothing.
CREATE TABLE ZANTO.USUARIO_DIREITO (
    USUARIO   VARCHAR2(30) PRIMARY KEY,
    NO_INSERT NUMBER(1) DEFAULT 0,
    NO_UPDATE NUMBER(1) DEFAULT 0,
    NO_DELETE NUMBER(1) DEFAULT 0
);

-- Companies a user may work with (PERMISSAO_EMPRESA). A user without any
-- row may work with every company.
CREATE TABLE ZANTO.USUARIO_EMPRESA (
    USUARIO        VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA NUMBER(4) NOT NULL,
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);

-- Messages the error display shows, by Oracle error number (1 for ORA-00001).
CREATE TABLE ZANTO.MENSAGEM_ERRO (
    CODIGO_ERRO NUMBER(5) PRIMARY KEY,
    MENSAGEM    VARCHAR2(4000)
);

-- ---- Titles: the companies of the session ----

-- The companies the session user may work with, by the rule of
-- PERMISSAO_EMPRESA. A view here cannot read ZANTO_FIS.EMPRESA, so the
-- session's stand-in PKG_ZANTO.EMPRESAS_PERMITIDAS gives them as a list
-- ("1,2,") that the view splits into rows.
CREATE VIEW ZANTO.EMPRESAS_PERMITIDAS AS
    WITH RECURSIVE PARTE(RESTO, CODIGO) AS (
        SELECT ZANTO__PKG_ZANTO__EMPRESAS_PERMITIDAS(), NULL
        UNION ALL
        SELECT SUBSTR(RESTO, INSTR(RESTO, ',') + 1), CAST(SUBSTR(RESTO, 1, INSTR(RESTO, ',') - 1) AS INTEGER)
          FROM PARTE WHERE RESTO <> '')
    SELECT CODIGO AS CODIGO_EMPRESA FROM PARTE WHERE CODIGO IS NOT NULL;

INSERT INTO ZANTO.DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM ZANTO.DUAL);

CREATE SEQUENCE ZANTO.SQ_NOTIFICACAO;
CREATE SEQUENCE ZANTO.SQ_NOTIFICACAO_ANEXO;
