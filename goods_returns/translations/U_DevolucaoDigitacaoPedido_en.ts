<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_DevolucaoDigitacaoPedido</name>
    <message>
        <source>Digitação de Pedido</source>
        <translation>Order Entry</translation>
    </message>
</context>
</TS>
