-- Copying a barcode type with its fields to another bank.

-- name: SQL_PesquisaBanco
SELECT NOME "Nome", CODIGO_BANCO "Código"
FROM ZANTO_FIN.BANCO
WHERE UPPER(NOME) LIKE :WordSearch
ORDER BY NOME

-- The type, when it exists, then its fields under the new type: no control
-- flow, so a missing source copies nothing.
-- name: SQL_CopiaTipo
BEGIN /*PRG #3564*/
  INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)
  SELECT ZANTO_FIN.SQ_TIPO_CODBAR.NEXTVAL, :Codigo_Banco_Destino, DESCRICAO
  FROM ZANTO_FIN.TIPO_CODBAR
  WHERE ID_TIPO_CODBAR = :id_tipo_codbar_origem;
  INSERT INTO ZANTO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO,
                                       NOME_CAMPO, POSICAO, TAMANHO, TIPO)
  SELECT ZANTO_FIN.SQ_CONFIG_BOLETO.NEXTVAL, ZANTO_FIN.SQ_TIPO_CODBAR.CURRVAL, :Codigo_Banco_Destino, ORDEM,
         DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO
  FROM ZANTO_FIN.CONFIG_BOLETO
  WHERE ID_TIPO_CODBAR = :id_tipo_codbar_origem
    AND EXISTS (SELECT 1 FROM ZANTO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :id_tipo_codbar_origem)
  ORDER BY TIPO, ORDEM;
END;
