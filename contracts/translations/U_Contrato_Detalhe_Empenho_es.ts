<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Contrato_Detalhe_Empenho</name>
    <message>
        <source>Alteração do Empenho</source>
        <translation>Modificación del Compromiso</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Confirmar Alteração</source>
        <translation>Confirmar Modificación</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Juros</source>
        <translation>Intereses</translation>
    </message>
    <message>
        <source>Empenho Atual</source>
        <translation>Compromiso Actual</translation>
    </message>
    <message>
        <source>Empenho Novo</source>
        <translation>Compromiso Nuevo</translation>
    </message>
    <message>
        <source>Obj. Custo Atual</source>
        <translation>Obj. Costo Actual</translation>
    </message>
    <message>
        <source>Obj. Custo Novo</source>
        <translation>Obj. Costo Nuevo</translation>
    </message>
    <message>
        <source>Código Empenho</source>
        <translation>Código Compromiso</translation>
    </message>
    <message>
        <source>Código Obj. Custo</source>
        <translation>Código Obj. Costo</translation>
    </message>
    <message>
        <source>Conta Contábil Atual</source>
        <translation>Cuenta Contable Actual</translation>
    </message>
    <message>
        <source>Conta Contábil Nova</source>
        <translation>Cuenta Contable Nueva</translation>
    </message>
    <message>
        <source>Código Conta Contábil</source>
        <translation>Código Cuenta Contable</translation>
    </message>
</context>
</TS>
