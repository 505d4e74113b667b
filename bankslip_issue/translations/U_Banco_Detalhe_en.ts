<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Banco_Detalhe</name>
    <message>
        <source>Detalhes do Banco</source>
        <translation>Bank Details</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Página Web</source>
        <translation>Web Page</translation>
    </message>
    <message>
        <source>Banco Correspondente</source>
        <translation>Correspondent Bank</translation>
    </message>
    <message>
        <source>Pagamento Eletrônico</source>
        <translation>Electronic Payment</translation>
    </message>
    <message>
        <source>Gera Remessa</source>
        <translation>Generates Remittance</translation>
    </message>
    <message>
        <source>Processa Retorno</source>
        <translation>Processes Return</translation>
    </message>
    <message>
        <source>Leiaute</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Codigo ISPB</source>
        <translation>ISPB Code</translation>
    </message>
    <message>
        <source>Versão Layout Arquivo</source>
        <translation>File Layout Version</translation>
    </message>
    <message>
        <source>Densidade Gravação Remessa</source>
        <translation>Remittance Recording Density</translation>
    </message>
    <message>
        <source>Número Inícial Remessa</source>
        <translation>First Remittance Number</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Pague por este cheque</source>
        <translation>Pay by this cheque</translation>
    </message>
    <message>
        <source>&amp;R$ 1.234,78</source>
        <translation>&amp;R$ 1,234.78</translation>
    </message>
    <message>
        <source>(&amp;Hum mil, Duzentos e trinta e quatro reais e Setenta e </source>
        <translation>(&amp;One thousand two hundred thirty-four reais and seventy-</translation>
    </message>
    <message>
        <source>&amp;Oito Centavos)*********************************************************************************</source>
        <translation>&amp;Eight Cents)*********************************************************************************</translation>
    </message>
    <message>
        <source>Nominal a</source>
        <translation>Pay to</translation>
    </message>
    <message>
        <source>No&amp;me da Empresa</source>
        <translation>Company Na&amp;me</translation>
    </message>
    <message>
        <source>C&amp;idade, Dia de Mês </source>
        <translation>C&amp;ity, Day of Month </translation>
    </message>
    <message>
        <source>&amp;Ano</source>
        <translation>&amp;Year</translation>
    </message>
    <message>
        <source>&amp;Vencimento</source>
        <translation>&amp;Due date</translation>
    </message>
    <message>
        <source>Assinatura</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Quantidade Cheques</source>
        <translation>Cheques per Sheet</translation>
    </message>
    <message>
        <source>Quantidade Linhas</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Largura</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Digito Impressora</source>
        <translation>Printer Digit</translation>
    </message>
    <message>
        <source>Tipos de Códigos de Barra</source>
        <translation>Barcode Types</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Adds</translation>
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
        <source>&amp;Copia</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Código de Barra Padrão</source>
        <translation>Default Barcode</translation>
    </message>
    <message>
        <source>Extrato Bancário</source>
        <translation>Bank Statement</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Produtos Financeiros</source>
        <translation>Financial Products</translation>
    </message>
    <message>
        <source>Cópia</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Descrição Extrato</source>
        <translation>Statement Text</translation>
    </message>
    <message>
        <source>Histórico Crédito</source>
        <translation>Credit History</translation>
    </message>
    <message>
        <source>Histórico Débito</source>
        <translation>Debit History</translation>
    </message>
    <message>
        <source>Forma Busca</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>Atualiza Extrato</source>
        <translation>Updates Statement</translation>
    </message>
</context>
</TS>
