<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_GerarParcelasContasReceber</name>
    <message>
        <source>Gerar Parcelas Contas Receber</source>
        <translation>Generate Receivable Instalments</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>Parcelas</source>
        <translation>Instalments</translation>
    </message>
    <message>
        <source>Vencimento das Parcelas</source>
        <translation>Instalment Due Dates</translation>
    </message>
    <message>
        <source>Fixo</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Projeção Dias</source>
        <translation>Days Projection</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Instalment Value</translation>
    </message>
    <message>
        <source>Valor Total Parcela</source>
        <translation>Instalments Total</translation>
    </message>
    <message>
        <source>Valor Contrato</source>
        <translation>Contract Value</translation>
    </message>
    <message>
        <source>Dias entre Parcelas</source>
        <translation>Days between Instalments</translation>
    </message>
</context>
</TS>
