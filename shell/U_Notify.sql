-- The notification composer: its recipient list (in memory only), the sender
-- choices, an entity's addresses, and the statements that queue a
-- notification and learn the addresses the user typed. SQL_AutoTextos and
-- SQL_EmailsEntidade go to the lookup dialog, which takes a text: their
-- parameters are written in by the code (numbers and fixed type codes only).

-- name: qryDestinatario
SELECT 0 SELECIONADO, E.ID_ENTIDADE, E.CODIGO_ENTIDADE CODIGO_CLIENTE, E.RAZAO_SOCIAL, NULL EMAIL
FROM ZANTO_VEN.ENTIDADE E
WHERE 1 = 2

-- name: qryRemetente
SELECT REMETENTE_DEFAULT, ORDEM
FROM (SELECT P.REMETENTE_DEFAULT, 1 ORDEM
      FROM ZANTO.PROCESSO_NOTIFICACAO P
      WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO
      UNION ALL
      SELECT M.EMAIL REMETENTE_DEFAULT, 2 ORDEM
      FROM ZANTO_VEN.ENTIDADE_EMAIL M
      JOIN ZANTO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = M.ID_ENTIDADE
      WHERE TRIM(F.USERNAME) = TRIM(:USUARIO))
ORDER BY ORDEM

-- name: qryEntidade
SELECT E.CODIGO_ENTIDADE, E.RAZAO_SOCIAL, M.EMAIL, NVL(M.TIPO_MAIL, 'PE') TIPO_MAIL
FROM ZANTO_VEN.ENTIDADE E
LEFT JOIN ZANTO_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = E.ID_ENTIDADE
WHERE E.ID_ENTIDADE = :ID_ENTIDADE
ORDER BY M.ID_ENTIDADE_EMAIL

-- name: qryLocalizaEmailEntidade
SELECT 1
FROM ZANTO_VEN.ENTIDADE_EMAIL
WHERE ID_ENTIDADE = :ID_ENTIDADE
  AND TIPO_MAIL = :TIPO_EMAIL
  AND LOWER(EMAIL) = LOWER(:EMAIL)

-- name: SQL_InserirNotificacoes
-- The attachment rows of the notification go in before the COMMIT.
BEGIN
  INSERT INTO zanto.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo,
                                 remetente, destinatario, assunto, mensagem, enviado, tabela, chave,
                                 codigo_empresa)
  VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, SYSDATE, TRIM(USER), 'E',
          :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE,
          :CODIGO_EMPRESA);
  COMMIT;
END;

-- name: SQL_InserirAnexoNotificacao
-- One attachment row; in the block :ANEXO and :NOME_ARQUIVO carry the
-- attachment's number (:ANEXO_1, :NOME_ARQUIVO_1 ...).
INSERT INTO zanto.notificacao_anexo (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)
VALUES (ZANTO.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)

-- name: SQL_InserirEmailEntidade
BEGIN
  INSERT INTO ZANTO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)
  VALUES (ZANTO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID_ENTIDADE, :TIPO_EMAIL, :EMAIL);
  COMMIT;
END;

-- name: SQL_AutoTextos
SELECT ID_AUTO_TEXTO "Código", ASSUNTO "Assunto", MENSAGEM "Mensagem"
FROM ZANTO.AUTO_TEXTO
WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO

-- name: SQL_EmailsEntidade
SELECT M.EMAIL "Email",
       DECODE(NVL(M.TIPO_MAIL, 'PE'), 'FI', 'Financeiro', 'FA', 'Faturamento', 'CO', 'Comercial',
              'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras', 'Transferencia de Arquivos') "Tipo de Email"
FROM ZANTO_VEN.ENTIDADE_EMAIL M
JOIN ZANTO_VEN.ENTIDADE E ON E.ID_ENTIDADE = M.ID_ENTIDADE
WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE
  AND NVL(M.TIPO_MAIL, 'PE') <> :TIPO_EMAIL
ORDER BY M.ID_ENTIDADE_EMAIL
