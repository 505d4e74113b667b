<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_DevolucaoMercadoriaAssistente</name>
    <message>
        <source>Devolução de Mercadorias</source>
        <translation>Goods Returns</translation>
    </message>
</context>
</TS>
