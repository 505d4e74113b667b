<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Contrato_Detalhe</name>
    <message>
        <source>Detalhes Contrato</source>
        <translation>Contract details</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Nº Contrato Banco</source>
        <translation>Bank contract no.</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger account</translation>
    </message>
    <message>
        <source>Dados Contrato</source>
        <translation>Contract data</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Data Contrato</source>
        <translation>Contract date</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due date</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Fechamento Câmbio</source>
        <translation>Exchange closing</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Cota</source>
        <translation>Quota</translation>
    </message>
    <message>
        <source>Data Contemplação</source>
        <translation>Award date</translation>
    </message>
    <message>
        <source>Títulos a Pagar</source>
        <translation>Payable titles</translation>
    </message>
    <message>
        <source>Títulos a Receber</source>
        <translation>Receivable titles</translation>
    </message>
    <message>
        <source>Capital de Giro</source>
        <translation>Working capital</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Bank account</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue date</translation>
    </message>
    <message>
        <source>Data Crédito</source>
        <translation>Credit date</translation>
    </message>
    <message>
        <source>Valor Bruto</source>
        <translation>Gross amount</translation>
    </message>
    <message>
        <source>Prazo</source>
        <translation>Term</translation>
    </message>
    <message>
        <source>Meses</source>
        <translation>Months</translation>
    </message>
    <message>
        <source>Produto Financeiro</source>
        <translation>Financial product</translation>
    </message>
    <message>
        <source>Pesquisa Contas Bancárias</source>
        <translation>Search bank accounts</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Vencimento 1a. Parcela</source>
        <translation>First instalment due</translation>
    </message>
    <message>
        <source>Taxa</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>% CDI</source>
        <translation>% CDI</translation>
    </message>
    <message>
        <source>SPREAD</source>
        <translation>SPREAD</translation>
    </message>
    <message>
        <source>Valores</source>
        <translation>Amounts</translation>
    </message>
    <message>
        <source>Valor de Face</source>
        <translation>Face value</translation>
    </message>
    <message>
        <source>Amortizações Realizadas</source>
        <translation>Repayments made</translation>
    </message>
    <message>
        <source>Juros Pagos</source>
        <translation>Interest paid</translation>
    </message>
    <message>
        <source>Saldo Principal</source>
        <translation>Principal balance</translation>
    </message>
    <message>
        <source>Juros a Apropriar</source>
        <translation>Interest to accrue</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Juros</source>
        <translation>Interest</translation>
    </message>
    <message>
        <source>Atualizado</source>
        <translation>Updated</translation>
    </message>
    <message>
        <source>Liquidado</source>
        <translation>Settled</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>File name</translation>
    </message>
    <message>
        <source> Parcelas </source>
        <translation> Instalments </translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>&amp;Distribuição Custo</source>
        <translation>Cost &amp;Distribution</translation>
    </message>
    <message>
        <source>Modifica Distribuição de Custo</source>
        <translation>Change the cost distribution</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>&amp;Modifica Empenho</source>
        <translation>&amp;Change Commitment</translation>
    </message>
    <message>
        <source>Modifica Distribuição Financeira</source>
        <translation>Change the financial distribution</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Purchase Invoice</translation>
    </message>
    <message>
        <source>Data Entrada</source>
        <translation>Entry Date</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>&amp;Distribuição
Financeira</source>
        <translation>Financial
&amp;Distribution</translation>
    </message>
    <message>
        <source>&amp;Distribuição
Custo</source>
        <translation>Cost
&amp;Distribution</translation>
    </message>
    <message>
        <source>&amp;Modifica
Conta
Contábil</source>
        <translation>&amp;Change
Ledger
Account</translation>
    </message>
    <message>
        <source>&amp;Modifica
Empenho</source>
        <translation>&amp;Change
Commitment</translation>
        <source>Gerar Parcelas</source>
        <translation>Generate Instalments</translation>
    </message>
    <message>
        <source>Liquidação</source>
        <translation>Settlement</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Amortização</source>
        <translation>Amortization</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Instalment Value</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Difrença</source>
        <translation>Difference</translation>
    </message>
</context>
</TS>
