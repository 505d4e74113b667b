<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Detalhe_Banco_Cheque_Extenso2</name>
    <message>
        <source>Detalhes do Extenso 2...</source>
        <translation>Amount in Words 2 Details...</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Coluna</source>
        <translation>Column</translation>
    </message>
</context>
</TS>
