<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_AnexosContrato</name>
    <message>
        <source>Documentos Anexos</source>
        <translation>Attached documents</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Selecionar Arquivo</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
</context>
</TS>
