<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe</name>
    <message>
        <source>Detalhes do Título a Receber</source>
        <translation>Receivable Title Details</translation>
    </message>
    <message>
        <source>G&amp;erar Parcelas</source>
        <translation>G&amp;enerate Instalments</translation>
    </message>
    <message>
        <source>Enviar Aprovação</source>
        <translation>Send for Approval</translation>
    </message>
    <message>
        <source>Enviar Título para Aprovação</source>
        <translation>Send Title for Approval</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Documento Origem</source>
        <translation>Source Document</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Approval</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Cedente</source>
        <translation>Assignor</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Collection Species</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Bank Account</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Original Due Date</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Daily Interest</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>%  até</source>
        <translation>%  until</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Expenses</translation>
    </message>
    <message>
        <source>Fechamento Câmbio</source>
        <translation>Exchange Closing</translation>
    </message>
    <message>
        <source>Data Câmbio</source>
        <translation>Exchange Date</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Nº Título Banco</source>
        <translation>Bank Title No.</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Cobrança</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>Banco Correspondente</source>
        <translation>Correspondent Bank</translation>
    </message>
    <message>
        <source>Conta Correspondente</source>
        <translation>Correspondent Account</translation>
    </message>
    <message>
        <source>Nº Título Banco Correspondente</source>
        <translation>Correspondent Bank Title No.</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Nota Saída</source>
        <translation>Outgoing Invoice</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Incoming Invoice</translation>
    </message>
    <message>
        <source>Datas</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>Valores</source>
        <translation>Amounts</translation>
    </message>
    <message>
        <source>Cotação Dia</source>
        <translation>Day&apos;s Rate</translation>
    </message>
    <message>
        <source>R$</source>
        <translation>R$</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Abatement</translation>
    </message>
    <message>
        <source>Câmbio</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Moeda Nacional</source>
        <translation>National Currency</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Updated Value</translation>
    </message>
    <message>
        <source>Em Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Cotação</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Cotação Hoje</source>
        <translation>Today&apos;s Rate</translation>
    </message>
    <message>
        <source>Valor Câmbio</source>
        <translation>Exchange Value</translation>
    </message>
    <message>
        <source>Moeda Estrangeira</source>
        <translation>Foreign Currency</translation>
    </message>
    <message>
        <source>Valor Convertido</source>
        <translation>Converted Value</translation>
    </message>
    <message>
        <source>Total Convertido</source>
        <translation>Total Converted</translation>
    </message>
    <message>
        <source>Instruções</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Boleto</source>
        <translation>Bank Slip</translation>
    </message>
    <message>
        <source>Visualiza</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Complementar</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Negociação</source>
        <translation>Negotiation</translation>
    </message>
    <message>
        <source>Histórico Recebimento</source>
        <translation>Receipt History</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Serasa/PEFIN</source>
        <translation>Serasa/PEFIN</translation>
    </message>
    <message>
        <source>Lucros e Perdas</source>
        <translation>Profit and Loss</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Comentários</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Hist. Cancelamento Baixa</source>
        <translation>Settlement Cancellation History</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>Duplo clique para mostrar a observação</source>
        <translation>Double click to show the observation</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Remessa</source>
        <translation>Remittance</translation>
    </message>
    <message>
        <source>Data Remessa</source>
        <translation>Remittance Date</translation>
    </message>
    <message>
        <source>Data Retorno</source>
        <translation>Return Date</translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Próximo Acompanhamento</source>
        <translation>Next Follow-up</translation>
    </message>
    <message>
        <source>Valor Boleto</source>
        <translation>Slip Value</translation>
    </message>
    <message>
        <source>Título Gerado</source>
        <translation>Generated Title</translation>
    </message>
    <message>
        <source>Nosso Número</source>
        <translation>Bank Number</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Base Date</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Borderô</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Títulos</source>
        <translation>Titles</translation>
    </message>
    <message>
        <source>Agência / Conta</source>
        <translation>Branch / Account</translation>
    </message>
    <message>
        <source>Produto Financeiro</source>
        <translation>Financial Product</translation>
    </message>
    <message>
        <source>Taxa</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Valor Bruto</source>
        <translation>Gross Value</translation>
    </message>
    <message>
        <source>Valor Líquido</source>
        <translation>Net Value</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancellation</translation>
    </message>
    <message>
        <source>Baixa</source>
        <translation>Settlement</translation>
    </message>
    <message>
        <source>Título retornado para a Carteira de Cobrança</source>
        <translation>Title returned to the Collection Portfolio</translation>
    </message>
    <message>
        <source>Liquidado</source>
        <translation>Settled</translation>
    </message>
    <message>
        <source>Conversões</source>
        <translation>Conversions</translation>
    </message>
    <message>
        <source>Títulos de Origem</source>
        <translation>Origin Titles</translation>
    </message>
    <message>
        <source>Títulos de Destino</source>
        <translation>Destination Titles</translation>
    </message>
    <message>
        <source>Comissão transferida para o(s) Título(s)</source>
        <translation>Commission transferred to the Title(s)</translation>
    </message>
    <message>
        <source>Banco / Factoring</source>
        <translation>Bank / Factoring</translation>
    </message>
    <message>
        <source>Carteira</source>
        <translation>Portfolio</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Acréscimos</source>
        <translation>Additions</translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Discounts</translation>
    </message>
    <message>
        <source>Total Recebido</source>
        <translation>Total Received</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Pagamento</source>
        <translation>Payment</translation>
    </message>
    <message>
        <source>Título como</source>
        <translation>Title as</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Valor Base</source>
        <translation>Base Value</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Nº Nota</source>
        <translation>Invoice No.</translation>
    </message>
    <message>
        <source>Factoring</source>
        <translation>Factoring</translation>
    </message>
</context>
</TS>
