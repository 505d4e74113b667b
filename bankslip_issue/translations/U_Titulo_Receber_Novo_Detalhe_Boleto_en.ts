<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe_Boleto</name>
    <message>
        <source>Impressão Boleto</source>
        <translation>Boleto Printing</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Base Date</translation>
    </message>
    <message>
        <source>Valor Documento</source>
        <translation>Document Value</translation>
    </message>
    <message>
        <source>Valor Original</source>
        <translation>Original Value</translation>
    </message>
    <message>
        <source>Valor Em Aberto</source>
        <translation>Open Value</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Updated Value</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
</context>
</TS>
