<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_MotivoDevolucao</name>
    <message>
        <source>Motivo Devolução</source>
        <translation>Motivo de Devolución</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactivo</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Quebra de Peso</source>
        <translation>Pérdida de Peso</translation>
    </message>
    <message>
        <source>Confirmar Motivo</source>
        <translation>Confirmar Motivo</translation>
    </message>
</context>
</TS>
