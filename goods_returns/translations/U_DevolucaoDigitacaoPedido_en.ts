<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_DevolucaoDigitacaoPedido</name>
    <message>
        <source>Digitação Pedido</source>
        <translation>Order Entry</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Sales Region</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Data Entrega</source>
        <translation>Delivery Date</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Sales Team</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Seção</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Tabela Preço</source>
        <translation>Price Table</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Payment Terms</translation>
    </message>
    <message>
        <source>Espécie Pagamento</source>
        <translation>Payment Kind</translation>
    </message>
    <message>
        <source>&amp;Adiciona Itens</source>
        <translation>&amp;Add Items</translation>
    </message>
    <message>
        <source>&amp;Composição</source>
        <translation>&amp;Composition</translation>
    </message>
    <message>
        <source>Inclui Produto Composição</source>
        <translation>Adds the Product&apos;s Composition</translation>
    </message>
    <message>
        <source>&amp;Devolução</source>
        <translation>&amp;Return</translation>
    </message>
    <message>
        <source>Situação do Cliente </source>
        <translation>Customer Status </translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Order Limit</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debt</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>&amp;Produtos</source>
        <translation>&amp;Products</translation>
    </message>
    <message>
        <source>Valor Total Pedido</source>
        <translation>Order Total</translation>
    </message>
    <message>
        <source>Peso Total Pedido</source>
        <translation>Order Weight</translation>
    </message>
    <message>
        <source>Exclui Item</source>
        <translation>Delete Item</translation>
    </message>
    <message>
        <source>&amp;Observações</source>
        <translation>&amp;Notes</translation>
    </message>
    <message>
        <source> Obs. Faturamento </source>
        <translation> Invoicing Notes </translation>
    </message>
    <message>
        <source> Obs. Expedição </source>
        <translation> Shipping Notes </translation>
    </message>
    <message>
        <source> Obs. Romaneio </source>
        <translation> Packing List Notes </translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Discounts</translation>
    </message>
    <message>
        <source>Desconto Promocional</source>
        <translation>Promotional Discount</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Desconto Especial</source>
        <translation>Special Discount</translation>
    </message>
    <message>
        <source>Desconto Financeiro</source>
        <translation>Financial Discount</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Unidade Faturamento</source>
        <translation>Billing Unit</translation>
    </message>
    <message>
        <source>Quantidade Faturamento</source>
        <translation>Billing Quantity</translation>
    </message>
    <message>
        <source>Vr. Unitário Faturamento</source>
        <translation>Billing Unit Price</translation>
    </message>
</context>
</TS>
