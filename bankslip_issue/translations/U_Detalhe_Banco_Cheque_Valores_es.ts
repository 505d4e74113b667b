<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Detalhe_Banco_Cheque_Valores</name>
    <message>
        <source>Detalhes do Valor...</source>
        <translation>Detalles del Valor...</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Coluna</source>
        <translation>Columna</translation>
    </message>
</context>
</TS>
