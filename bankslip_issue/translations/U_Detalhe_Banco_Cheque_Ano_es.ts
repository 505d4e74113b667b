<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Detalhe_Banco_Cheque_Ano</name>
    <message>
        <source>Detalhes do Ano...</source>
        <translation>Detalles del Año...</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Coluna</source>
        <translation>Columna</translation>
    </message>
    <message>
        <source>Qtd. Caracteres</source>
        <translation>Cant. Caracteres</translation>
    </message>
</context>
</TS>
