<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_DevolucaoDigitacaoPedido</name>
    <message>
        <source>Digitação Pedido</source>
        <translation>Digitación Pedido</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Región de Venta</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Data Entrega</source>
        <translation>Fecha Entrega</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Equipo de Venta</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Seção</source>
        <translation>Sección</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Tabela Preço</source>
        <translation>Tabla Precio</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Condición Pago</translation>
    </message>
    <message>
        <source>Espécie Pagamento</source>
        <translation>Especie Pago</translation>
    </message>
    <message>
        <source>&amp;Adiciona Itens</source>
        <translation>&amp;Agrega Ítems</translation>
    </message>
    <message>
        <source>&amp;Composição</source>
        <translation>&amp;Composición</translation>
    </message>
    <message>
        <source>Inclui Produto Composição</source>
        <translation>Incluye Producto Composición</translation>
    </message>
    <message>
        <source>&amp;Devolução</source>
        <translation>&amp;Devolución</translation>
    </message>
    <message>
        <source>Situação do Cliente </source>
        <translation>Situación del Cliente </translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Límite p/ Pedido</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Límite Crédito</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>&amp;Produtos</source>
        <translation>&amp;Productos</translation>
    </message>
    <message>
        <source>Valor Total Pedido</source>
        <translation>Valor Total Pedido</translation>
    </message>
    <message>
        <source>Peso Total Pedido</source>
        <translation>Peso Total Pedido</translation>
    </message>
    <message>
        <source>Exclui Item</source>
        <translation>Excluye Ítem</translation>
    </message>
    <message>
        <source>&amp;Observações</source>
        <translation>&amp;Observaciones</translation>
    </message>
    <message>
        <source> Obs. Faturamento </source>
        <translation> Obs. Facturación </translation>
    </message>
    <message>
        <source> Obs. Expedição </source>
        <translation> Obs. Expedición </translation>
    </message>
    <message>
        <source> Obs. Romaneio </source>
        <translation> Obs. Remito </translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Descuentos</translation>
    </message>
    <message>
        <source>Desconto Promocional</source>
        <translation>Descuento Promocional</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Desconto Especial</source>
        <translation>Descuento Especial</translation>
    </message>
    <message>
        <source>Desconto Financeiro</source>
        <translation>Descuento Financiero</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Unidade Faturamento</source>
        <translation>Unidad Facturación</translation>
    </message>
    <message>
        <source>Quantidade Faturamento</source>
        <translation>Cantidad Facturación</translation>
    </message>
    <message>
        <source>Vr. Unitário Faturamento</source>
        <translation>Vr. Unitario Facturación</translation>
    </message>
</context>
</TS>
