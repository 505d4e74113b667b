<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_ExportacaoProdutosExpedidos</name>
    <message>
        <source>Exportação de Produtos Expedidos</source>
        <translation>Exportación de Productos Despachados</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Ítem</translation>
    </message>
    <message>
        <source>Pesquisa assessores</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Insere o registro selecionado</source>
        <translation>Inserta el registro seleccionado</translation>
    </message>
    <message>
        <source>Insere todos registros</source>
        <translation>Inserta todos los registros</translation>
    </message>
    <message>
        <source>Retorna o registro selecionado</source>
        <translation>Devuelve el registro seleccionado</translation>
    </message>
    <message>
        <source>Retorna todos registros</source>
        <translation>Devuelve todos los registros</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Seq Item Lote</source>
        <translation>Sec. Ítem Lote</translation>
    </message>
</context>
</TS>
