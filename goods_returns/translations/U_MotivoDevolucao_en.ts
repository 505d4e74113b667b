<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_MotivoDevolucao</name>
    <message>
        <source>Motivo Devolução</source>
        <translation>Return Reason</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactive</translation>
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
        <source>Confirmar Motivo</source>
        <translation>Confirm Reason</translation>
    </message>
</context>
</TS>
