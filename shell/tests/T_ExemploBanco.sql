-- The bank record of the example screen.

-- name: Q_Banco update: Upd_Banco
SELECT CODIGO_BANCO, NOME
FROM ZANTO_FIN.BANCO
WHERE CODIGO_BANCO = :CODIGO_BANCO

-- name: Upd_Banco.modify
UPDATE ZANTO_FIN.BANCO
SET NOME = :NOME
WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO
