<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Recebimento_Titulo_Banco_Detalhe</name>
    <message>
        <source>Detalhes Recebimento Título</source>
        <translation>Detalles Cobro Título</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Valor em Aberto</source>
        <translation>Valor Abierto</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Valores</source>
        <translation>Valores</translation>
    </message>
    <message>
        <source>&amp;Bruto</source>
        <translation>&amp;Bruto</translation>
    </message>
    <message>
        <source>&amp;Líquido</source>
        <translation>&amp;Líquido</translation>
    </message>
    <message>
        <source>Acréscimo 1</source>
        <translation>Recargo 1</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Acréscimo 2</source>
        <translation>Recargo 2</translation>
    </message>
    <message>
        <source>Desconto 1</source>
        <translation>Descuento 1</translation>
    </message>
    <message>
        <source>Desconto 2</source>
        <translation>Descuento 2</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
</context>
</TS>
