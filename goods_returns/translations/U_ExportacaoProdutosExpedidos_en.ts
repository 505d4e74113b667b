<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_ExportacaoProdutosExpedidos</name>
    <message>
        <source>Exportação de Produtos Expedidos</source>
        <translation>Shipped Products Export</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Pesquisa assessores</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Insere o registro selecionado</source>
        <translation>Inserts the selected record</translation>
    </message>
    <message>
        <source>Insere todos registros</source>
        <translation>Inserts all records</translation>
    </message>
    <message>
        <source>Retorna o registro selecionado</source>
        <translation>Returns the selected record</translation>
    </message>
    <message>
        <source>Retorna todos registros</source>
        <translation>Returns all records</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box Number</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Seq Item Lote</source>
        <translation>Lot Item Seq</translation>
    </message>
</context>
</TS>
