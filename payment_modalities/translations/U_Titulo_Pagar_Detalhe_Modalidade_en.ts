<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Titulo_Pagar_Detalhe_Modalidade</name>
    <message>
        <source>Modalidade de Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Modalidade</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Campos do Boleto</source>
        <translation>Slip Fields</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
</context>
</TS>
