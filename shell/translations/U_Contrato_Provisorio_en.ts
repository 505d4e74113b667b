<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Contrato</name>
    <message>
        <source>Contratos</source>
        <translation>Contracts</translation>
    </message>
</context>
</TS>
