<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_DevolucaoMercadoriaAssistente</name>
    <message>
        <source>Assistente - Devolução Mercadoria</source>
        <translation>Wizard - Goods Return</translation>
    </message>
    <message>
        <source>Clique no Botão Atualiza Pedido Devolvido para atualizar</source>
        <translation>Click Update Returned Order to update</translation>
    </message>
    <message>
        <source>os Valores de Desconto e quantidade devolvida no </source>
        <translation>the discount values and the quantity returned on the </translation>
    </message>
    <message>
        <source>Pedido que está sendo devolvido.</source>
        <translation>order being returned.</translation>
    </message>
    <message>
        <source>Clique em Avançar  para continuar, e Cancelar para encerrar.</source>
        <translation>Click Next to continue, or Cancel to quit.</translation>
    </message>
    <message>
        <source>&amp;Atualiza Pedido Devolvido</source>
        <translation>&amp;Update Returned Order</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&lt; &amp;Voltar</source>
        <translation>&lt; &amp;Back</translation>
    </message>
    <message>
        <source>&amp;Avançar &gt;</source>
        <translation>&amp;Next &gt;</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar o a Concessão de </source>
        <translation>Click Instruction to grant the </translation>
    </message>
    <message>
        <source>Abatimento.</source>
        <translation>rebate.</translation>
    </message>
    <message>
        <source>&amp;Instrução</source>
        <translation>&amp;Instruction</translation>
    </message>
    <message>
        <source>&amp;Concluir</source>
        <translation>&amp;Finish</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar o a Devolução </source>
        <translation>Click Instruction for the </translation>
    </message>
    <message>
        <source>Integral.</source>
        <translation>full return.</translation>
    </message>
    <message>
        <source>Clique no Botão Baixa Título para efetuar a Baixa do(s) </source>
        <translation>Click Settle Title to settle the </translation>
    </message>
    <message>
        <source>Título(s).</source>
        <translation>title(s).</translation>
    </message>
    <message>
        <source>&amp;Baixa Título</source>
        <translation>&amp;Settle Title</translation>
    </message>
    <message>
        <source>Clique no Botão Gerar Pedido para Gerar um Novo Pedido</source>
        <translation>Click Create Order to create a new order</translation>
    </message>
    <message>
        <source>para os produtos devolvidos.</source>
        <translation>for the returned products.</translation>
    </message>
    <message>
        <source>&amp;Gerar Pedido</source>
        <translation>&amp;Create Order</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar a Instrução desejada.</source>
        <translation>Click Instruction to give the instruction wanted.</translation>
    </message>
    <message>
        <source>Informe o motivo da Devolução:</source>
        <translation>Enter the reason for the return:</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Motivos</source>
        <translation>&amp;Reasons</translation>
    </message>
    <message>
        <source>&amp;Avançar&gt;</source>
        <translation>&amp;Next&gt;</translation>
    </message>
    <message>
        <source>Clique no botão abaixo para lançar o Título a Receber:</source>
        <translation>Click the button below to enter the receivable title:</translation>
    </message>
    <message>
        <source>&amp;Título a Receber</source>
        <translation>&amp;Receivable Title</translation>
    </message>
    <message>
        <source>Se desejar tranportar os Produtos Expedidos do Pedido</source>
        <translation>To move the shipped products of the returned</translation>
    </message>
    <message>
        <source>Devolvido para o Pedido a ser Refaturado, clique no</source>
        <translation>order to the order to be re-invoiced, click the</translation>
    </message>
    <message>
        <source>botão abaixo.</source>
        <translation>button below.</translation>
    </message>
    <message>
        <source>Exportação dos Produtos Expedidos</source>
        <translation>Transfer of the Shipped Products</translation>
    </message>
    <message>
        <source>Exportação dos Produtos - Manual</source>
        <translation>Transfer of the Products - Manual</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar a Concessão de </source>
        <translation>Click Instruction to grant the </translation>
    </message>
    <message>
        <source>Abatimento, ou no Botão Titulo Pagar para fazer um </source>
        <translation>rebate, or Payable Title to enter a payable </translation>
    </message>
    <message>
        <source>lançamento no valor do desconto.</source>
        <translation>for the discount.</translation>
    </message>
    <message>
        <source>&amp;Título Pagar</source>
        <translation>&amp;Payable Title</translation>
    </message>
    <message>
        <source>Informe o Pedido de Venda para Abatimento:</source>
        <translation>Enter the sales order that takes the rebate:</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Próximo passo</source>
        <translation>Next step</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>Título a Pagar</source>
        <translation>Payable Title</translation>
    </message>
    <message>
        <source>&amp;Avançar</source>
        <translation>&amp;Next</translation>
    </message>
</context>
</TS>
