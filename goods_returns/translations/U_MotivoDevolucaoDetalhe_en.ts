<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_MotivoDevolucaoDetalhe</name>
    <message>
        <source>Motivo Devolução Detalhe</source>
        <translation>Return Reason Detail</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Quebra de Peso</source>
        <translation>Weight Loss</translation>
    </message>
    <message>
        <source>Confirmar Motivo na Recepção Física</source>
        <translation>Confirm the Reason at the Physical Reception</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Setor Ocorrência</source>
        <translation>Occurrence Sector</translation>
    </message>
</context>
</TS>
