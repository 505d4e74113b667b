-- The example screen of the framework tests: one customer table.

-- name: Q_Cliente update: Upd_Cliente
SELECT CODIGO, NOME, OBS
FROM CLIENTE
ORDER BY CODIGO

-- name: Upd_Cliente.insert
INSERT INTO CLIENTE (CODIGO, NOME, OBS)
VALUES (:CODIGO, :NOME, :OBS)

-- name: Upd_Cliente.modify
UPDATE CLIENTE
SET NOME = :NOME,
    OBS = :OBS
WHERE CODIGO = :OLD_CODIGO

-- name: Upd_Cliente.delete
DELETE FROM CLIENTE
WHERE CODIGO = :OLD_CODIGO
