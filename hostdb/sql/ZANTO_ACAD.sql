-- Schema ZANTO_ACAD: the school's enrolments, behind the academic titles.
-- Shared schema: its tables live in ZANTO_MISC as ZANTO_ACAD__<TABLE>.

CREATE TABLE ZANTO_ACAD.MATRICULA (
    ID_MATRICULA          NUMBER(10) PRIMARY KEY,
    ID_PESSOA_CONTRATANTE NUMBER(10),
    ID_PESSOA_MATRICULADA NUMBER(10),
    ID_SERIE              NUMBER(10),
    ANO                   NUMBER(4),
    SITUACAO              VARCHAR2(1)
);

-- ---- Payable titles: the people, grades and courses behind an enrolment ----

CREATE TABLE ZANTO_ACAD.PESSOA (
    ID_PESSOA NUMBER(10) PRIMARY KEY,
    NOME      VARCHAR2(100)
);
CREATE TABLE ZANTO_ACAD.CURSO (
    ID_CURSO       NUMBER(10) PRIMARY KEY,
    DESCRICAO      VARCHAR2(60),
    CODIGO_EMPRESA NUMBER(4)
);
CREATE TABLE ZANTO_ACAD.SERIE (
    ID_SERIE  NUMBER(10) PRIMARY KEY,
    ID_CURSO  NUMBER(10),
    DESCRICAO VARCHAR2(60)
);
