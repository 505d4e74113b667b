-- The payment-modality screen's statements.

-- name: Q_Grid
-- The slip's fields of the payment row; none until the bank tabs exist.
SELECT CAST(NULL AS VARCHAR2(60)) NOME_CAMPO, CAST(NULL AS VARCHAR2(200)) VALOR_CAMPO
FROM DUAL
WHERE 1 = 0
