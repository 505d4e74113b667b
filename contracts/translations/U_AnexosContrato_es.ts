<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_AnexosContrato</name>
    <message>
        <source>Documentos Anexos</source>
        <translation>Documentos anexos</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <source>Selecionar Arquivo</source>
        <translation>Seleccionar archivo</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
</TS>
