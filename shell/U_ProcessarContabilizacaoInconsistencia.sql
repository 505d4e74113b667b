-- The accounting inconsistencies recorded by this session (the table is
-- shared by every session of the database).

-- name: Q_Inconsistencia
SELECT I.*,
       SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO
FROM ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO I
WHERE I.SESSAO = SYS_CONTEXT('USERENV', 'SESSIONID')
ORDER BY I.DATA, I.ESPECIE
