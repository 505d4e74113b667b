-- The sectors a return's occurrence may be charged to.

-- name: qrySetorOcorrenciaDevolucao
SELECT /*PRG#5134*/ ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO
FROM ZANTO_VEN.SETOR_OCORRENCIA_DEVOLUCAO
ORDER BY DESCRICAO
