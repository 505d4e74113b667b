<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_GerarParcelasContasReceber</name>
    <message>
        <source>Gerar Parcelas Contas Receber</source>
        <translation>Generar Cuotas Cuentas por Cobrar</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <source>Parcelas</source>
        <translation>Cuotas</translation>
    </message>
    <message>
        <source>Vencimento das Parcelas</source>
        <translation>Vencimiento de las Cuotas</translation>
    </message>
    <message>
        <source>Fixo</source>
        <translation>Fijo</translation>
    </message>
    <message>
        <source>Projeção Dias</source>
        <translation>Proyección Días</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Valor Cuota</translation>
    </message>
    <message>
        <source>Valor Total Parcela</source>
        <translation>Valor Total Cuotas</translation>
    </message>
    <message>
        <source>Valor Contrato</source>
        <translation>Valor Contrato</translation>
    </message>
    <message>
        <source>Dias entre Parcelas</source>
        <translation>Días entre Cuotas</translation>
    </message>
</context>
</TS>
