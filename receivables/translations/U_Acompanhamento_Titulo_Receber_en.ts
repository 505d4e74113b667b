<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Acompanhamento_Titulo_Receber</name>
    <message>
        <source>Acompanhamento de Cobrança</source>
        <translation>Collection Follow-up</translation>
    </message>
    <message>
        <source>Comentários</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Próximo Acompanhamento em</source>
        <translation>Next Follow-up on</translation>
    </message>
</context>
</TS>
