<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_eDocImpressaoBoleto</name>
    <message>
        <source>Impressão de Boletos</source>
        <translation>Slip Printing</translation>
    </message>
    <message>
        <source>&amp;Impressão</source>
        <translation>&amp;Print</translation>
    </message>
</context>
</TS>
