<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Recebimento_Titulo_Banco_Detalhe</name>
    <message>
        <source>Detalhes Recebimento Título</source>
        <translation>Title Receipt Details</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Valor em Aberto</source>
        <translation>Open Amount</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Valores</source>
        <translation>Amounts</translation>
    </message>
    <message>
        <source>&amp;Bruto</source>
        <translation>&amp;Gross</translation>
    </message>
    <message>
        <source>&amp;Líquido</source>
        <translation>&amp;Net</translation>
    </message>
    <message>
        <source>Acréscimo 1</source>
        <translation>Addition 1</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Acréscimo 2</source>
        <translation>Addition 2</translation>
    </message>
    <message>
        <source>Desconto 1</source>
        <translation>Discount 1</translation>
    </message>
    <message>
        <source>Desconto 2</source>
        <translation>Discount 2</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Remarks</translation>
    </message>
</context>
</TS>
