<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_DevolucaoMercadoriaAssistente</name>
    <message>
        <source>Devolução de Mercadorias</source>
        <translation>Devolución de Mercaderías</translation>
    </message>
</context>
</TS>
