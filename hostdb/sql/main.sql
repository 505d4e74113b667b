-- The main database: the DUAL that unqualified statements find.
--
-- One row, as on Oracle; the row refresh of the list screens updates it
-- ("UPDATE DUAL SET DUMMY = DUMMY"), so it is a table, not a view.
CREATE TABLE DUAL (
    DUMMY VARCHAR2(1)
);

INSERT INTO DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL);

-- The declared types' rules each table's rows were last checked against
-- (hostdb/README.md): a table whose rules are new or changed is checked once.
CREATE TABLE ZANTO_REGRAS_COLUNAS (
    TABELA VARCHAR2(100) PRIMARY KEY,
    REGRAS CLOB
);
