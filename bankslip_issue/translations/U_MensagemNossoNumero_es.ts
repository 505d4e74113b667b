<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_MensagemNossoNumero</name>
    <message>
        <source>Limite da Faixa de Nosso Número atingido ...</source>
        <translation>Límite del rango de Nuestro Número alcanzado ...</translation>
    </message>
    <message>
        <source>Observação: Caso não deseje visualizar esta mensagem até que se atualize
a Faixa de números válidos, acesse o cadastro de Contas Correntes
e desmarque a opção de &quot;Exibir aviso de término da faixa&quot;.</source>
        <translation>Observación: Si no desea ver este mensaje hasta que se actualice
el rango de números válidos, acceda al registro de Cuentas Corrientes
y desmarque la opción &quot;Mostrar aviso de término del rango&quot;.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
</context>
</TS>
