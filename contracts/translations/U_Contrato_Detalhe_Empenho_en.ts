<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Contrato_Detalhe_Empenho</name>
    <message>
        <source>Alteração do Empenho</source>
        <translation>Commitment Change</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Confirmar Alteração</source>
        <translation>Confirm the change</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due date</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Juros</source>
        <translation>Interest</translation>
    </message>
    <message>
        <source>Empenho Atual</source>
        <translation>Current Commitment</translation>
    </message>
    <message>
        <source>Empenho Novo</source>
        <translation>New Commitment</translation>
    </message>
    <message>
        <source>Obj. Custo Atual</source>
        <translation>Current Cost Obj.</translation>
    </message>
    <message>
        <source>Obj. Custo Novo</source>
        <translation>New Cost Obj.</translation>
    </message>
    <message>
        <source>Código Empenho</source>
        <translation>Commitment Code</translation>
    </message>
    <message>
        <source>Código Obj. Custo</source>
        <translation>Cost Obj. Code</translation>
    </message>
    <message>
        <source>Conta Contábil Atual</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Conta Contábil Nova</source>
        <translation>New Account</translation>
    </message>
    <message>
        <source>Código Conta Contábil</source>
        <translation>Account Code</translation>
    </message>
</context>
</TS>
