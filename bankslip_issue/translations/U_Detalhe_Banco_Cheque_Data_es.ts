<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Detalhe_Banco_Cheque_Data</name>
    <message>
        <source>Detalhes da Cidade e Data...</source>
        <translation>Detalles de la Ciudad y Fecha...</translation>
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
