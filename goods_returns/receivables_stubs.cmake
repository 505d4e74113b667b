# The goods-return wizard and order-entry screen, with the members the
# receivable record screen reads; the goods-return screens replace them
# keeping those members.
zanto_screen(zanto_goods_returns U_DevolucaoMercadoriaAssistente U_DevolucaoDigitacaoPedido)
