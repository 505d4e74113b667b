<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_eDocImpressaoBoleto</name>
    <message>
        <source>Impressão de Boletos</source>
        <translation>Impresión de Boletos</translation>
    </message>
    <message>
        <source>&amp;Impressão</source>
        <translation>&amp;Impresión</translation>
    </message>
</context>
</TS>
