<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Banco_Detalhe_Extrato_Bancario</name>
    <message>
        <source>Banco Extrato Bancário</source>
        <translation>Banco Extracto Bancario</translation>
    </message>
    <message>
        <source>Forma Busca</source>
        <translation>Forma Búsqueda</translation>
    </message>
    <message>
        <source>Texto Exato</source>
        <translation>Texto Exacto</translation>
    </message>
    <message>
        <source>Texto Iniciado Por</source>
        <translation>Texto Iniciado Por</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Histórico Bancário Crédito</source>
        <translation>Histórico Bancario Crédito</translation>
    </message>
    <message>
        <source>Histórico Bancário Débito</source>
        <translation>Histórico Bancario Débito</translation>
    </message>
    <message>
        <source>Atualiza Extrato</source>
        <translation>Actualiza Extracto</translation>
    </message>
</context>
</TS>
