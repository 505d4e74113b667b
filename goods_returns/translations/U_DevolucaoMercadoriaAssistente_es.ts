<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_DevolucaoMercadoriaAssistente</name>
    <message>
        <source>Assistente - Devolução Mercadoria</source>
        <translation>Asistente - Devolución de Mercadería</translation>
    </message>
    <message>
        <source>Clique no Botão Atualiza Pedido Devolvido para atualizar</source>
        <translation>Haga clic en el botón Actualiza Pedido Devuelto para actualizar</translation>
    </message>
    <message>
        <source>os Valores de Desconto e quantidade devolvida no </source>
        <translation>los valores de descuento y la cantidad devuelta en el </translation>
    </message>
    <message>
        <source>Pedido que está sendo devolvido.</source>
        <translation>pedido que se está devolviendo.</translation>
    </message>
    <message>
        <source>Clique em Avançar  para continuar, e Cancelar para encerrar.</source>
        <translation>Haga clic en Avanzar para continuar y en Cancelar para terminar.</translation>
    </message>
    <message>
        <source>&amp;Atualiza Pedido Devolvido</source>
        <translation>&amp;Actualiza Pedido Devuelto</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&lt; &amp;Voltar</source>
        <translation>&lt; &amp;Volver</translation>
    </message>
    <message>
        <source>&amp;Avançar &gt;</source>
        <translation>&amp;Avanzar &gt;</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar o a Concessão de </source>
        <translation>Haga clic en el botón Instrucción para conceder el </translation>
    </message>
    <message>
        <source>Abatimento.</source>
        <translation>descuento.</translation>
    </message>
    <message>
        <source>&amp;Instrução</source>
        <translation>&amp;Instrucción</translation>
    </message>
    <message>
        <source>&amp;Concluir</source>
        <translation>&amp;Concluir</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar o a Devolução </source>
        <translation>Haga clic en el botón Instrucción para la devolución </translation>
    </message>
    <message>
        <source>Integral.</source>
        <translation>total.</translation>
    </message>
    <message>
        <source>Clique no Botão Baixa Título para efetuar a Baixa do(s) </source>
        <translation>Haga clic en el botón Baja Título para dar de baja el (los) </translation>
    </message>
    <message>
        <source>Título(s).</source>
        <translation>título(s).</translation>
    </message>
    <message>
        <source>&amp;Baixa Título</source>
        <translation>&amp;Baja Título</translation>
    </message>
    <message>
        <source>Clique no Botão Gerar Pedido para Gerar um Novo Pedido</source>
        <translation>Haga clic en el botón Generar Pedido para generar un nuevo pedido</translation>
    </message>
    <message>
        <source>para os produtos devolvidos.</source>
        <translation>para los productos devueltos.</translation>
    </message>
    <message>
        <source>&amp;Gerar Pedido</source>
        <translation>&amp;Generar Pedido</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar a Instrução desejada.</source>
        <translation>Haga clic en el botón Instrucción para realizar la instrucción deseada.</translation>
    </message>
    <message>
        <source>Informe o motivo da Devolução:</source>
        <translation>Informe el motivo de la devolución:</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Motivos</source>
        <translation>&amp;Motivos</translation>
    </message>
    <message>
        <source>&amp;Avançar&gt;</source>
        <translation>&amp;Avanzar&gt;</translation>
    </message>
    <message>
        <source>Clique no botão abaixo para lançar o Título a Receber:</source>
        <translation>Haga clic en el botón de abajo para registrar el título a cobrar:</translation>
    </message>
    <message>
        <source>&amp;Título a Receber</source>
        <translation>&amp;Título a Cobrar</translation>
    </message>
    <message>
        <source>Se desejar tranportar os Produtos Expedidos do Pedido</source>
        <translation>Si desea transferir los productos expedidos del pedido</translation>
    </message>
    <message>
        <source>Devolvido para o Pedido a ser Refaturado, clique no</source>
        <translation>devuelto al pedido que se va a refacturar, haga clic en el</translation>
    </message>
    <message>
        <source>botão abaixo.</source>
        <translation>botón de abajo.</translation>
    </message>
    <message>
        <source>Exportação dos Produtos Expedidos</source>
        <translation>Exportación de los Productos Expedidos</translation>
    </message>
    <message>
        <source>Exportação dos Produtos - Manual</source>
        <translation>Exportación de los Productos - Manual</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar a Concessão de </source>
        <translation>Haga clic en el botón Instrucción para conceder el </translation>
    </message>
    <message>
        <source>Abatimento, ou no Botão Titulo Pagar para fazer um </source>
        <translation>descuento, o en el botón Título a Pagar para hacer un </translation>
    </message>
    <message>
        <source>lançamento no valor do desconto.</source>
        <translation>registro por el valor del descuento.</translation>
    </message>
    <message>
        <source>&amp;Título Pagar</source>
        <translation>&amp;Título a Pagar</translation>
    </message>
    <message>
        <source>Informe o Pedido de Venda para Abatimento:</source>
        <translation>Informe el pedido de venta para el descuento:</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Próximo passo</source>
        <translation>Próximo paso</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>Título a Pagar</source>
        <translation>Título a Pagar</translation>
    </message>
    <message>
        <source>&amp;Avançar</source>
        <translation>&amp;Avanzar</translation>
    </message>
</context>
</TS>
