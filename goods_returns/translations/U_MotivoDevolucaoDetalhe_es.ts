<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_MotivoDevolucaoDetalhe</name>
    <message>
        <source>Motivo Devolução Detalhe</source>
        <translation>Detalle del Motivo de Devolución</translation>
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
        <source>Confirmar Motivo na Recepção Física</source>
        <translation>Confirmar Motivo en la Recepción Física</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Setor Ocorrência</source>
        <translation>Sector de la Ocurrencia</translation>
    </message>
</context>
</TS>
