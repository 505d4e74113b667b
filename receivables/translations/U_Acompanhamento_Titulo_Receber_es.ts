<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Acompanhamento_Titulo_Receber</name>
    <message>
        <source>Acompanhamento de Cobrança</source>
        <translation>Seguimiento de Cobranza</translation>
    </message>
    <message>
        <source>Comentários</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Próximo Acompanhamento em</source>
        <translation>Próximo Seguimiento en</translation>
    </message>
</context>
</TS>
