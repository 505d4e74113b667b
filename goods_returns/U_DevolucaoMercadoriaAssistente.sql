-- The goods-return wizard's statements.

-- name: Q_Pedido
SELECT SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_PEDIDO, VALOR
FROM ZANTO_VEN.PEDIDO
WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO

-- The grouping orders the returned order was invoiced through, with their
-- invoice, kept when a receivable title came of them.
-- name: Q_PedidoAgrupado
SELECT /* PRG #5123 */ D.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA,
       (SELECT P.VALOR FROM ZANTO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO) VALOR_TOTAL
FROM ZANTO_VEN.DISTRIBUICAO_PEDIDO D, ZANTO_VEN.ITEM_DISTRIBUICAO_PEDIDO I, ZANTO_MAT.NOTA_SAIDA N
WHERE I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO
AND I.SEQUENCIAL_PEDIDO = :sequencial_pedido
AND N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO
AND EXISTS (SELECT 1 FROM ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER R
            WHERE R.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO)
ORDER BY D.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA

-- name: Q_Verifica_Categoria
SELECT /* PRG #5123 */ P.SEQUENCIAL_PEDIDO, C.DESCRICAO_CATEGORIA, C.OPERACAO_CATEGORIA
FROM ZANTO_VEN.PEDIDO P, ZANTO_VEN.CATEGORIA_PEDIDO C
WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO

-- One returned product's update of the returned order.
-- name: SQL_AtualizaPedido
 begin /* PRG #5123 */ 
   zanto_ven.pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido, :sequencial_pedido,
     :codigo_motivo_devolucao, :sequencial_produto, :tipo_devolucao, :desconto, :quantidade_devolvida,
     :sequencial_pedido_abatimento);
 end; 

-- name: SQL_PesquisaMotivo
select /* PRG #5123 */ codigo_motivo_devolucao_venda "Código", descricao "Descrição" from zanto_ven.motivo_devolucao_venda
