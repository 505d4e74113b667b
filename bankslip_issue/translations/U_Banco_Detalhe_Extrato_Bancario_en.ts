<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Banco_Detalhe_Extrato_Bancario</name>
    <message>
        <source>Banco Extrato Bancário</source>
        <translation>Bank Statement Text</translation>
    </message>
    <message>
        <source>Forma Busca</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>Texto Exato</source>
        <translation>Exact Text</translation>
    </message>
    <message>
        <source>Texto Iniciado Por</source>
        <translation>Text Starting With</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Histórico Bancário Crédito</source>
        <translation>Credit Bank History</translation>
    </message>
    <message>
        <source>Histórico Bancário Débito</source>
        <translation>Debit Bank History</translation>
    </message>
    <message>
        <source>Atualiza Extrato</source>
        <translation>Updates Statement</translation>
    </message>
</context>
</TS>
