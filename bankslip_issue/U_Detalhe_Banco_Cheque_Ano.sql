-- How many digits of the year a cheque prints.

-- name: Q_Casas
SELECT 4 CODIGO, '4 - AAAA' DESCRICAO FROM DUAL
UNION ALL
SELECT 2 CODIGO, '2 - AA' DESCRICAO FROM DUAL
