<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Titulo_Pagar_Detalhe_Modalidade</name>
    <message>
        <source>Modalidade de Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Bancos</source>
        <translation>Banks</translation>
    </message>
    <message>
        <source>&amp;Atualizar Fornecedor</source>
        <translation>&amp;Update Supplier</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Reader</translation>
    </message>
    <message>
        <source>Bradesco</source>
        <translation>Bradesco</translation>
    </message>
    <message>
        <source>Forma de Lançamento</source>
        <translation>Payment Form</translation>
    </message>
    <message>
        <source>Crédito em Conta Corrente</source>
        <translation>Current Account Credit</translation>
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
        <source>Tipo Documento</source>
        <translation>Document Type</translation>
    </message>
    <message>
        <source>Hora Consulta Saldo</source>
        <translation>Balance Check Time</translation>
    </message>
    <message>
        <source>DOC - Documento de Ordem de Crédito</source>
        <translation>DOC - Credit Order Document</translation>
    </message>
    <message>
        <source>Tipo DOC/TED</source>
        <translation>DOC/TED Type</translation>
    </message>
    <message>
        <source>C (Outra Titularidade)</source>
        <translation>C (Other Holder)</translation>
    </message>
    <message>
        <source>D (Mesma Titularidade)</source>
        <translation>D (Same Holder)</translation>
    </message>
    <message>
        <source>Finalidade</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <source>Pagamento de Aluguel/Condomínios</source>
        <translation>Rent/Condominium Payment</translation>
    </message>
    <message>
        <source>Pagamento de Duplicatas/Títulos</source>
        <translation>Trade Bill Payment</translation>
    </message>
    <message>
        <source>Pagamento de Dividendos</source>
        <translation>Dividend Payment</translation>
    </message>
    <message>
        <source>Pagamento de Mensalidades Escolares</source>
        <translation>School Fee Payment</translation>
    </message>
    <message>
        <source>Pagamento de Salários</source>
        <translation>Salary Payment</translation>
    </message>
    <message>
        <source>Pagamento de Fornec/Honor.</source>
        <translation>Supplier/Fee Payment</translation>
    </message>
    <message>
        <source>Operações de Câmbio/Fundos/Bolsa Valores</source>
        <translation>Exchange/Funds/Stock Operations</translation>
    </message>
    <message>
        <source>Repasse Arrec./Pagto Tributos</source>
        <translation>Collection Transfer/Tax Payment</translation>
    </message>
    <message>
        <source>Transferência Internac. em Reais</source>
        <translation>International Transfer in Reais</translation>
    </message>
    <message>
        <source>DOC/TED para Poupança</source>
        <translation>DOC/TED to Savings</translation>
    </message>
    <message>
        <source>DOC/TED para Depósito Judicial</source>
        <translation>DOC/TED to Court Deposit</translation>
    </message>
    <message>
        <source>Pensão Alimentícia</source>
        <translation>Alimony</translation>
    </message>
    <message>
        <source>Restituição de Imposto de Renda</source>
        <translation>Income Tax Refund</translation>
    </message>
    <message>
        <source>Outros</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>DOC para Depósito Judicial</source>
        <translation>DOC to Court Deposit</translation>
    </message>
    <message>
        <source>Tipo Conta</source>
        <translation>Account Type</translation>
    </message>
    <message>
        <source>Conta Corrente Individual</source>
        <translation>Individual Current Account</translation>
    </message>
    <message>
        <source>Conta Poupança Individual</source>
        <translation>Individual Savings Account</translation>
    </message>
    <message>
        <source>Cota Depósito judicial/Dep. consignação Individual</source>
        <translation>Individual Court/Consignment Deposit</translation>
    </message>
    <message>
        <source>Conta Corrente Conjunta</source>
        <translation>Joint Current Account</translation>
    </message>
    <message>
        <source>Conta Poupança Conjunta</source>
        <translation>Joint Savings Account</translation>
    </message>
    <message>
        <source>Conta depósito judicial/Dep. consignação conjunta</source>
        <translation>Joint Court/Consignment Deposit</translation>
    </message>
    <message>
        <source>Título de Terceiro</source>
        <translation>Third-Party Bill</translation>
    </message>
    <message>
        <source> Tipo Lay-Out </source>
        <translation> Layout Type </translation>
    </message>
    <message>
        <source>Código de Barra</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Linha Digitável</source>
        <translation>Typed Line</translation>
    </message>
    <message>
        <source>Banco do Boleto</source>
        <translation>Slip Bank</translation>
    </message>
    <message>
        <source>Cheque OP</source>
        <translation>Payment Order Cheque</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>Rastreamento de Títulos (DDA)</source>
        <translation>Bill Tracking (DDA)</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Campo Livre</source>
        <translation>Free Field</translation>
    </message>
    <message>
        <source>Dígito</source>
        <translation>Digit</translation>
    </message>
    <message>
        <source>Reconhecimento Dívida</source>
        <translation>Debt Acknowledgement</translation>
    </message>
    <message>
        <source>Motivo Alegação</source>
        <translation>Objection Reason</translation>
    </message>
    <message>
        <source>HSBC</source>
        <translation>HSBC</translation>
    </message>
    <message>
        <source>1 - Conta Corrente</source>
        <translation>1 - Current Account</translation>
    </message>
    <message>
        <source>2 - Poupança</source>
        <translation>2 - Savings</translation>
    </message>
    <message>
        <source>Pagamento de Fornecedores</source>
        <translation>Supplier Payment</translation>
    </message>
    <message>
        <source>Paramento de Tributos de Impostos</source>
        <translation>Tax Payment</translation>
    </message>
    <message>
        <source>Pagamento de Empréstimos</source>
        <translation>Loan Payment</translation>
    </message>
    <message>
        <source>Pagamento de Comissões</source>
        <translation>Commission Payment</translation>
    </message>
    <message>
        <source>Pagamento de Lojistas</source>
        <translation>Retailer Payment</translation>
    </message>
    <message>
        <source>Pagamento Despesas Viajante em Trânsito</source>
        <translation>Travelling Expenses Payment</translation>
    </message>
    <message>
        <source>Pag. Adiantamento/Acerto despesa de Viagens</source>
        <translation>Travel Advance/Settlement Payment</translation>
    </message>
    <message>
        <source>Reembolso de Despesas</source>
        <translation>Expense Refund</translation>
    </message>
    <message>
        <source>Reembolso Autorizado</source>
        <translation>Authorised Refund</translation>
    </message>
    <message>
        <source>Pagamento de Benefícios (Complementação Aposentaria/Pensão)</source>
        <translation>Benefit Payment (Pension Top-up)</translation>
    </message>
    <message>
        <source>Pagamento Assistência Médica/Odontológica</source>
        <translation>Medical/Dental Payment</translation>
    </message>
    <message>
        <source>Pagamento PIS/PASEP</source>
        <translation>PIS/PASEP Payment</translation>
    </message>
    <message>
        <source>Pagamento da Guia da Previdência Social</source>
        <translation>Social Security Slip Payment</translation>
    </message>
    <message>
        <source>Pagamento Salário</source>
        <translation>Salary Payment</translation>
    </message>
    <message>
        <source>Pagamento Adiantamento Salário</source>
        <translation>Salary Advance Payment</translation>
    </message>
    <message>
        <source>Pagamento Décimo Terceiro</source>
        <translation>Thirteenth Salary Payment</translation>
    </message>
    <message>
        <source>Pagamento de Férias</source>
        <translation>Holiday Pay</translation>
    </message>
    <message>
        <source>Pagamento Aposentadoria/Outras</source>
        <translation>Pension/Other Payment</translation>
    </message>
    <message>
        <source>Código Pagamento</source>
        <translation>Payment Code</translation>
    </message>
    <message>
        <source>Liquidação de Títulos em Carteira de Cobrança no HSBC</source>
        <translation>Settlement of Bills Collected by HSBC</translation>
    </message>
    <message>
        <source>Banco do Brasil</source>
        <translation>Banco do Brasil</translation>
    </message>
    <message>
        <source>Pagamento de FGTS</source>
        <translation>FGTS Payment</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>Pessoa</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>Física</source>
        <translation>Individual</translation>
    </message>
    <message>
        <source>Jurídica</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>CNPJ/CPF</source>
        <translation>CNPJ/CPF</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Clearing</translation>
    </message>
    <message>
        <source>DOC</source>
        <translation>DOC</translation>
    </message>
    <message>
        <source>TED</source>
        <translation>TED</translation>
    </message>
    <message>
        <source>Pagamento Fornecedor</source>
        <translation>Supplier Payment</translation>
    </message>
    <message>
        <source>Pagamento Salários</source>
        <translation>Salary Payment</translation>
    </message>
    <message>
        <source>Pagamento Sinistros Segurados</source>
        <translation>Insurance Claim Payment</translation>
    </message>
    <message>
        <source>Pagamento Autorizado</source>
        <translation>Authorised Payment</translation>
    </message>
    <message>
        <source>Pagamento Credenciados</source>
        <translation>Accredited Payment</translation>
    </message>
    <message>
        <source>Pagto Representantes/Vendedores Autorizados</source>
        <translation>Authorised Agents/Sellers Payment</translation>
    </message>
    <message>
        <source>Pagamento Benefícios</source>
        <translation>Benefit Payment</translation>
    </message>
    <message>
        <source>Pagamento Diversos</source>
        <translation>Sundry Payment</translation>
    </message>
    <message>
        <source>Pagamento de Contas, Tributos e Impostos</source>
        <translation>Bills and Taxes Payment</translation>
    </message>
    <message>
        <source>Liquidação de Títulos em Carteira de Cobrança</source>
        <translation>Settlement of Collection Bills</translation>
    </message>
    <message>
        <source>Consulta de Tributos a pagar</source>
        <translation>Taxes Payable Inquiry</translation>
    </message>
    <message>
        <source>Pagamentos Diversos</source>
        <translation>Sundry Payments</translation>
    </message>
    <message>
        <source>Tributo</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>Exercício</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>N° Parcela / Notificação</source>
        <translation>Instalment / Notice No.</translation>
    </message>
    <message>
        <source>Receita Bruta Acumulada</source>
        <translation>Accumulated Gross Revenue</translation>
    </message>
    <message>
        <source>Valor Outras Entidades</source>
        <translation>Other Entities Amount</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>State Registration</translation>
    </message>
    <message>
        <source>Dívida Ativa</source>
        <translation>Registered Debt</translation>
    </message>
    <message>
        <source>Valor Honorário</source>
        <translation>Fee Amount</translation>
    </message>
    <message>
        <source>N° Referência</source>
        <translation>Reference No.</translation>
    </message>
    <message>
        <source>Código Receita</source>
        <translation>Revenue Code</translation>
    </message>
    <message>
        <source>Tipo do Serviço</source>
        <translation>Service Type</translation>
    </message>
    <message>
        <source>Identificador FGTS</source>
        <translation>FGTS Identifier</translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation>Seal</translation>
    </message>
    <message>
        <source>Banco Real</source>
        <translation>Banco Real</translation>
    </message>
    <message>
        <source>Bloqueto Eletrônico</source>
        <translation>Electronic Slip</translation>
    </message>
    <message>
        <source>Pagamento Dividendos</source>
        <translation>Dividend Payment</translation>
    </message>
    <message>
        <source>Alegação do Sacado</source>
        <translation>Drawee Objection</translation>
    </message>
    <message>
        <source>Pagamento Representantes/Vendedores Autorizados</source>
        <translation>Authorised Agents/Sellers Payment</translation>
    </message>
    <message>
        <source>Tributo </source>
        <translation>Tax </translation>
    </message>
    <message>
        <source>Ipva</source>
        <translation>Vehicle Tax</translation>
    </message>
    <message>
        <source>Renavam</source>
        <translation>Renavam</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipality</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Parcela</source>
        <translation>Instalment</translation>
    </message>
    <message>
        <source>Unibanco</source>
        <translation>Unibanco</translation>
    </message>
    <message>
        <source>TED Especial</source>
        <translation>Special TED</translation>
    </message>
    <message>
        <source>Pagamento de Terceiros</source>
        <translation>Third-Party Payment</translation>
    </message>
    <message>
        <source>Seviços</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>Ordem de Pagamento</source>
        <translation>Payment Order</translation>
    </message>
    <message>
        <source>Cheque Administrativo</source>
        <translation>Cashier&apos;s Cheque</translation>
    </message>
    <message>
        <source>CitiBank</source>
        <translation>CitiBank</translation>
    </message>
    <message>
        <source>Filial</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Itaú</source>
        <translation>Itaú</translation>
    </message>
    <message>
        <source>Dividendos</source>
        <translation>Dividends</translation>
    </message>
    <message>
        <source>Debêntures</source>
        <translation>Debentures</translation>
    </message>
    <message>
        <source>Fornecedores</source>
        <translation>Suppliers</translation>
    </message>
    <message>
        <source>Tributos</source>
        <translation>Taxes</translation>
    </message>
    <message>
        <source>Salários</source>
        <translation>Salaries</translation>
    </message>
    <message>
        <source>Fundos De Investimentos</source>
        <translation>Investment Funds</translation>
    </message>
    <message>
        <source>Sinistros De Seguros</source>
        <translation>Insurance Claims</translation>
    </message>
    <message>
        <source>Despesas Viajante Em Trânsito</source>
        <translation>Travelling Expenses</translation>
    </message>
    <message>
        <source>Representantes Autorizados</source>
        <translation>Authorised Agents</translation>
    </message>
    <message>
        <source>Benefícios</source>
        <translation>Benefits</translation>
    </message>
    <message>
        <source>Diversos</source>
        <translation>Sundry</translation>
    </message>
    <message>
        <source>Pagamento Fornecedores</source>
        <translation>Supplier Payment</translation>
    </message>
    <message>
        <source>Pagador</source>
        <translation>Payer</translation>
    </message>
    <message>
        <source>Sacador</source>
        <translation>Drawer</translation>
    </message>
    <message>
        <source>Pagamento de Tributos</source>
        <translation>Tax Payment</translation>
    </message>
    <message>
        <source>Pix</source>
        <translation>Pix</translation>
    </message>
    <message>
        <source>Tipo Chave</source>
        <translation>Key Type</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>CPF/CNPJ</translation>
    </message>
    <message>
        <source>Chave Aleatória</source>
        <translation>Random Key</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Pix Key</translation>
    </message>
    <message>
        <source>Pix QRCode</source>
        <translation>Pix QR Code</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Conta Pagamento</source>
        <translation>Payment Account</translation>
    </message>
    <message>
        <source>Conta Poupança</source>
        <translation>Savings Account</translation>
    </message>
    <message>
        <source>Tipo do Serviço / Tipo do Pagamento</source>
        <translation>Service Type / Payment Type</translation>
    </message>
    <message>
        <source>Santander</source>
        <translation>Santander</translation>
    </message>
    <message>
        <source>TED CIP</source>
        <translation>TED CIP</translation>
    </message>
    <message>
        <source>TED STR</source>
        <translation>TED STR</translation>
    </message>
    <message>
        <source>TED CIP ou STR</source>
        <translation>TED CIP ou STR</translation>
    </message>
    <message>
        <source>Consulta de Tributos a Pagar</source>
        <translation>Taxes Payable Inquiry</translation>
    </message>
    <message>
        <source>Pagamento Representantes/Vendedores</source>
        <translation>Agents/Sellers Payment</translation>
    </message>
    <message>
        <source>Observação Pagamento Eletrônico</source>
        <translation>Electronic Payment Note</translation>
    </message>
    <message>
        <source>Contas e Tributos com Código de Barras</source>
        <translation>Bills and Taxes with Barcode</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Pagamento</source>
        <translation>Payment</translation>
    </message>
    <message>
        <source>Crédito em Conta</source>
        <translation>Account Credit</translation>
    </message>
    <message>
        <source>Pagamento de Aluguel/Condomínio</source>
        <translation>Rent/Condominium Payment</translation>
    </message>
    <message>
        <source>Pagamento de Duplicata/Títulos</source>
        <translation>Trade Bill Payment</translation>
    </message>
    <message>
        <source>Pagamento de Mensalidade Escolar</source>
        <translation>School Fee Payment</translation>
    </message>
    <message>
        <source>Pagamento a Fornecedores</source>
        <translation>Supplier Payment</translation>
    </message>
    <message>
        <source>Operações de Câmbios/Fundos/Bolsa de Valores</source>
        <translation>Exchange/Funds/Stock Operations</translation>
    </message>
    <message>
        <source>Repasse de Arrecadação/Pagamento de Tributos</source>
        <translation>Collection Transfer/Tax Payment</translation>
    </message>
    <message>
        <source>Transferência Internacional em Real</source>
        <translation>International Transfer in Reais</translation>
    </message>
    <message>
        <source>DOC para Poupança</source>
        <translation>DOC to Savings</translation>
    </message>
    <message>
        <source>Pagamento de bolsa auxílio</source>
        <translation>Grant Payment</translation>
    </message>
    <message>
        <source>Remuneração à cooperado</source>
        <translation>Cooperative Member Pay</translation>
    </message>
    <message>
        <source>Pagamento de honorários</source>
        <translation>Fee Payment</translation>
    </message>
    <message>
        <source>Pagamento de prebenda (Remuneração a padres e sacerdotes)</source>
        <translation>Prebend Payment (Clergy Pay)</translation>
    </message>
    <message>
        <source>SICOOB</source>
        <translation>SICOOB</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Finalidade TED</source>
        <translation>TED Purpose</translation>
    </message>
    <message>
        <source>Sofisa</source>
        <translation>Sofisa</translation>
    </message>
    <message>
        <source>PIX</source>
        <translation>PIX</translation>
    </message>
    <message>
        <source>Banrisul</source>
        <translation>Banrisul</translation>
    </message>
    <message>
        <source>Câmara de Compensação</source>
        <translation>Clearing Channel</translation>
    </message>
    <message>
        <source>Tipo PIX</source>
        <translation>PIX Type</translation>
    </message>
    <message>
        <source>Dados Bancários</source>
        <translation>Bank Details</translation>
    </message>
    <message>
        <source>Chave PIX</source>
        <translation>PIX Key</translation>
    </message>
    <message>
        <source>Tipo Conta PIX</source>
        <translation>PIX Account Type</translation>
    </message>
    <message>
        <source>Safra</source>
        <translation>Safra</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>Ocorrência</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Inclusão</source>
        <translation>Inclusion</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclusão</source>
        <translation>Deletion</translation>
    </message>
    <message>
        <source>Autorização</source>
        <translation>Authorisation</translation>
    </message>
    <message>
        <source>Bloqueio</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Desbloqueio</source>
        <translation>Unblock</translation>
    </message>
    <message>
        <source>Duplicata</source>
        <translation>Trade Bill</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Recibo</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>NFF</source>
        <translation>NFF</translation>
    </message>
    <message>
        <source>Bloqueto</source>
        <translation>Slip</translation>
    </message>
    <message>
        <source>Nota Promissória</source>
        <translation>Promissory Note</translation>
    </message>
    <message>
        <source>Tipo Contribuinte</source>
        <translation>Taxpayer Type</translation>
    </message>
    <message>
        <source>Indicativo Forma de Pagamento</source>
        <translation>Debit Indicator</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>NIT / PIS / PASEP</source>
        <translation>NIT / PIS / PASEP</translation>
    </message>
    <message>
        <source>CEI</source>
        <translation>CEI</translation>
    </message>
    <message>
        <source>NB</source>
        <translation>NB</translation>
    </message>
    <message>
        <source>Nº do Título</source>
        <translation>Title No.</translation>
    </message>
    <message>
        <source>DEBCAD</source>
        <translation>DEBCAD</translation>
    </message>
    <message>
        <source>REFERÊNCIA</source>
        <translation>REFERENCE</translation>
    </message>
    <message>
        <source>Pagamento de DPVAT</source>
        <translation>DPVAT Payment</translation>
    </message>
    <message>
        <source>Parcela Única com Desconto</source>
        <translation>Single Instalment with Discount</translation>
    </message>
    <message>
        <source>Parcela Única sem Desconto</source>
        <translation>Single Instalment without Discount</translation>
    </message>
    <message>
        <source>Parcela Nº 1</source>
        <translation>Instalment No. 1</translation>
    </message>
    <message>
        <source>Parcela Nº 2</source>
        <translation>Instalment No. 2</translation>
    </message>
    <message>
        <source>Parcela Nº 3</source>
        <translation>Instalment No. 3</translation>
    </message>
    <message>
        <source>Parcela Nº 4</source>
        <translation>Instalment No. 4</translation>
    </message>
    <message>
        <source>Parcela Nº 5</source>
        <translation>Instalment No. 5</translation>
    </message>
    <message>
        <source>Parcela Nº 6</source>
        <translation>Instalment No. 6</translation>
    </message>
    <message>
        <source>01- Nota Fiscal / Fatura</source>
        <translation>01- Invoice / Bill</translation>
    </message>
    <message>
        <source>02 - Fatura</source>
        <translation>02 - Bill</translation>
    </message>
    <message>
        <source>03 - Nota Fiscal</source>
        <translation>03 - Invoice</translation>
    </message>
    <message>
        <source>04 - Duplicata</source>
        <translation>04 - Trade Bill</translation>
    </message>
    <message>
        <source>05 - Outros</source>
        <translation>05 - Others</translation>
    </message>
    <message>
        <source>Débito em Conta Corrente</source>
        <translation>Current Account Debit</translation>
    </message>
    <message>
        <source>Débito Empréstimo/Financiamento</source>
        <translation>Loan/Financing Debit</translation>
    </message>
    <message>
        <source>Débito Cartão de Crédito</source>
        <translation>Credit Card Debit</translation>
    </message>
    <message>
        <source>Limpar</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Tipo Código de Barra</source>
        <translation>Barcode Type</translation>
    </message>
    <message>
        <source>Cadastrar Bancos</source>
        <translation>Register Banks</translation>
    </message>
    <message>
        <source>Leitor CodBar desativado</source>
        <translation>Barcode reader off</translation>
    </message>
    <message>
        <source>Leitor CodBar</source>
        <translation>Barcode reader</translation>
    </message>
    <message>
        <source>Leitor CodBar ativado</source>
        <translation>Barcode reader on</translation>
    </message>
</context>
</TS>
