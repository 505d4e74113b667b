-- The error display's statements. The inconsistency table is shared by
-- every session of the database: the clearing block deletes only this
-- session's rows.

-- name: SQL_MensagemErro
select zanto.pkg_erro.mensagem_erro(:1) mensagem from dual

-- name: SQL_GravaInconsistencia
BEGIN  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;

-- name: SQL_ZeraInconsistencia
BEGIN
  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;
  DELETE ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO
  WHERE SESSAO = SYS_CONTEXT('USERENV', 'SESSIONID');
END;
