<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Contrato</name>
    <message>
        <source>Contratos</source>
        <translation>Contratos</translation>
    </message>
</context>
</TS>
