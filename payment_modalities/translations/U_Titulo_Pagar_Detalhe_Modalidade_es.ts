<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Titulo_Pagar_Detalhe_Modalidade</name>
    <message>
        <source>Modalidade de Pagamento</source>
        <translation>Modalidad de Pago</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Bancos</source>
        <translation>Bancos</translation>
    </message>
    <message>
        <source>&amp;Atualizar Fornecedor</source>
        <translation>&amp;Actualizar Proveedor</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Lector</translation>
    </message>
    <message>
        <source>Bradesco</source>
        <translation>Bradesco</translation>
    </message>
    <message>
        <source>Forma de Lançamento</source>
        <translation>Forma de Pago</translation>
    </message>
    <message>
        <source>Crédito em Conta Corrente</source>
        <translation>Crédito en Cuenta Corriente</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Tipo Documento</source>
        <translation>Tipo Documento</translation>
    </message>
    <message>
        <source>Hora Consulta Saldo</source>
        <translation>Hora Consulta Saldo</translation>
    </message>
    <message>
        <source>DOC - Documento de Ordem de Crédito</source>
        <translation>DOC - Documento de Orden de Crédito</translation>
    </message>
    <message>
        <source>Tipo DOC/TED</source>
        <translation>Tipo DOC/TED</translation>
    </message>
    <message>
        <source>C (Outra Titularidade)</source>
        <translation>C (Otra Titularidad)</translation>
    </message>
    <message>
        <source>D (Mesma Titularidade)</source>
        <translation>D (Misma Titularidad)</translation>
    </message>
    <message>
        <source>Finalidade</source>
        <translation>Finalidad</translation>
    </message>
    <message>
        <source>Pagamento de Aluguel/Condomínios</source>
        <translation>Pago de Alquiler/Condominios</translation>
    </message>
    <message>
        <source>Pagamento de Duplicatas/Títulos</source>
        <translation>Pago de Duplicatas/Títulos</translation>
    </message>
    <message>
        <source>Pagamento de Dividendos</source>
        <translation>Pago de Dividendos</translation>
    </message>
    <message>
        <source>Pagamento de Mensalidades Escolares</source>
        <translation>Pago de Mensualidades Escolares</translation>
    </message>
    <message>
        <source>Pagamento de Salários</source>
        <translation>Pago de Salarios</translation>
    </message>
    <message>
        <source>Pagamento de Fornec/Honor.</source>
        <translation>Pago de Proveed./Honor.</translation>
    </message>
    <message>
        <source>Operações de Câmbio/Fundos/Bolsa Valores</source>
        <translation>Operaciones de Cambio/Fondos/Bolsa</translation>
    </message>
    <message>
        <source>Repasse Arrec./Pagto Tributos</source>
        <translation>Repase Recaud./Pago Tributos</translation>
    </message>
    <message>
        <source>Transferência Internac. em Reais</source>
        <translation>Transferencia Internac. en Reales</translation>
    </message>
    <message>
        <source>DOC/TED para Poupança</source>
        <translation>DOC/TED para Ahorro</translation>
    </message>
    <message>
        <source>DOC/TED para Depósito Judicial</source>
        <translation>DOC/TED para Depósito Judicial</translation>
    </message>
    <message>
        <source>Pensão Alimentícia</source>
        <translation>Pensión Alimenticia</translation>
    </message>
    <message>
        <source>Restituição de Imposto de Renda</source>
        <translation>Restitución de Impuesto a la Renta</translation>
    </message>
    <message>
        <source>Outros</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>DOC para Depósito Judicial</source>
        <translation>DOC para Depósito Judicial</translation>
    </message>
    <message>
        <source>Tipo Conta</source>
        <translation>Tipo Cuenta</translation>
    </message>
    <message>
        <source>Conta Corrente Individual</source>
        <translation>Cuenta Corriente Individual</translation>
    </message>
    <message>
        <source>Conta Poupança Individual</source>
        <translation>Cuenta de Ahorro Individual</translation>
    </message>
    <message>
        <source>Cota Depósito judicial/Dep. consignação Individual</source>
        <translation>Cuenta Depósito judicial/Consignación Individual</translation>
    </message>
    <message>
        <source>Conta Corrente Conjunta</source>
        <translation>Cuenta Corriente Conjunta</translation>
    </message>
    <message>
        <source>Conta Poupança Conjunta</source>
        <translation>Cuenta de Ahorro Conjunta</translation>
    </message>
    <message>
        <source>Conta depósito judicial/Dep. consignação conjunta</source>
        <translation>Cuenta depósito judicial/Consignación conjunta</translation>
    </message>
    <message>
        <source>Título de Terceiro</source>
        <translation>Título de Tercero</translation>
    </message>
    <message>
        <source> Tipo Lay-Out </source>
        <translation> Tipo de Diseño </translation>
    </message>
    <message>
        <source>Código de Barra</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Linha Digitável</source>
        <translation>Línea Digitable</translation>
    </message>
    <message>
        <source>Banco do Boleto</source>
        <translation>Banco del Boleto</translation>
    </message>
    <message>
        <source>Cheque OP</source>
        <translation>Cheque OP</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>Rastreamento de Títulos (DDA)</source>
        <translation>Rastreo de Títulos (DDA)</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Campo Livre</source>
        <translation>Campo Libre</translation>
    </message>
    <message>
        <source>Dígito</source>
        <translation>Dígito</translation>
    </message>
    <message>
        <source>Reconhecimento Dívida</source>
        <translation>Reconocimiento Deuda</translation>
    </message>
    <message>
        <source>Motivo Alegação</source>
        <translation>Motivo Alegación</translation>
    </message>
    <message>
        <source>HSBC</source>
        <translation>HSBC</translation>
    </message>
    <message>
        <source>1 - Conta Corrente</source>
        <translation>1 - Cuenta Corriente</translation>
    </message>
    <message>
        <source>2 - Poupança</source>
        <translation>2 - Ahorro</translation>
    </message>
    <message>
        <source>Pagamento de Fornecedores</source>
        <translation>Pago de Proveedores</translation>
    </message>
    <message>
        <source>Paramento de Tributos de Impostos</source>
        <translation>Pago de Tributos e Impuestos</translation>
    </message>
    <message>
        <source>Pagamento de Empréstimos</source>
        <translation>Pago de Préstamos</translation>
    </message>
    <message>
        <source>Pagamento de Comissões</source>
        <translation>Pago de Comisiones</translation>
    </message>
    <message>
        <source>Pagamento de Lojistas</source>
        <translation>Pago de Comerciantes</translation>
    </message>
    <message>
        <source>Pagamento Despesas Viajante em Trânsito</source>
        <translation>Pago Gastos de Viajero en Tránsito</translation>
    </message>
    <message>
        <source>Pag. Adiantamento/Acerto despesa de Viagens</source>
        <translation>Pago Anticipo/Ajuste gastos de Viaje</translation>
    </message>
    <message>
        <source>Reembolso de Despesas</source>
        <translation>Reembolso de Gastos</translation>
    </message>
    <message>
        <source>Reembolso Autorizado</source>
        <translation>Reembolso Autorizado</translation>
    </message>
    <message>
        <source>Pagamento de Benefícios (Complementação Aposentaria/Pensão)</source>
        <translation>Pago de Beneficios (Complemento Jubilación/Pensión)</translation>
    </message>
    <message>
        <source>Pagamento Assistência Médica/Odontológica</source>
        <translation>Pago Asistencia Médica/Odontológica</translation>
    </message>
    <message>
        <source>Pagamento PIS/PASEP</source>
        <translation>Pago PIS/PASEP</translation>
    </message>
    <message>
        <source>Pagamento da Guia da Previdência Social</source>
        <translation>Pago de la Guía de Previsión Social</translation>
    </message>
    <message>
        <source>Pagamento Salário</source>
        <translation>Pago Salario</translation>
    </message>
    <message>
        <source>Pagamento Adiantamento Salário</source>
        <translation>Pago Anticipo Salario</translation>
    </message>
    <message>
        <source>Pagamento Décimo Terceiro</source>
        <translation>Pago Aguinaldo</translation>
    </message>
    <message>
        <source>Pagamento de Férias</source>
        <translation>Pago de Vacaciones</translation>
    </message>
    <message>
        <source>Pagamento Aposentadoria/Outras</source>
        <translation>Pago Jubilación/Otros</translation>
    </message>
    <message>
        <source>Código Pagamento</source>
        <translation>Código Pago</translation>
    </message>
    <message>
        <source>Liquidação de Títulos em Carteira de Cobrança no HSBC</source>
        <translation>Liquidación de Títulos en Cartera de Cobranza en HSBC</translation>
    </message>
    <message>
        <source>Banco do Brasil</source>
        <translation>Banco do Brasil</translation>
    </message>
    <message>
        <source>Pagamento de FGTS</source>
        <translation>Pago de FGTS</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>Pessoa</source>
        <translation>Persona</translation>
    </message>
    <message>
        <source>Física</source>
        <translation>Física</translation>
    </message>
    <message>
        <source>Jurídica</source>
        <translation>Jurídica</translation>
    </message>
    <message>
        <source>CNPJ/CPF</source>
        <translation>CNPJ/CPF</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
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
        <translation>Pago Proveedor</translation>
    </message>
    <message>
        <source>Pagamento Salários</source>
        <translation>Pago Salarios</translation>
    </message>
    <message>
        <source>Pagamento Sinistros Segurados</source>
        <translation>Pago Siniestros Asegurados</translation>
    </message>
    <message>
        <source>Pagamento Autorizado</source>
        <translation>Pago Autorizado</translation>
    </message>
    <message>
        <source>Pagamento Credenciados</source>
        <translation>Pago Acreditados</translation>
    </message>
    <message>
        <source>Pagto Representantes/Vendedores Autorizados</source>
        <translation>Pago Representantes/Vendedores Autorizados</translation>
    </message>
    <message>
        <source>Pagamento Benefícios</source>
        <translation>Pago Beneficios</translation>
    </message>
    <message>
        <source>Pagamento Diversos</source>
        <translation>Pagos Diversos</translation>
    </message>
    <message>
        <source>Pagamento de Contas, Tributos e Impostos</source>
        <translation>Pago de Cuentas, Tributos e Impuestos</translation>
    </message>
    <message>
        <source>Liquidação de Títulos em Carteira de Cobrança</source>
        <translation>Liquidación de Títulos en Cartera de Cobranza</translation>
    </message>
    <message>
        <source>Consulta de Tributos a pagar</source>
        <translation>Consulta de Tributos a pagar</translation>
    </message>
    <message>
        <source>Pagamentos Diversos</source>
        <translation>Pagos Diversos</translation>
    </message>
    <message>
        <source>Tributo</source>
        <translation>Tributo</translation>
    </message>
    <message>
        <source>Exercício</source>
        <translation>Ejercicio</translation>
    </message>
    <message>
        <source>N° Parcela / Notificação</source>
        <translation>N° Cuota / Notificación</translation>
    </message>
    <message>
        <source>Receita Bruta Acumulada</source>
        <translation>Ingreso Bruto Acumulado</translation>
    </message>
    <message>
        <source>Valor Outras Entidades</source>
        <translation>Valor Otras Entidades</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>Inscripción Estatal</translation>
    </message>
    <message>
        <source>Dívida Ativa</source>
        <translation>Deuda Activa</translation>
    </message>
    <message>
        <source>Valor Honorário</source>
        <translation>Valor Honorario</translation>
    </message>
    <message>
        <source>N° Referência</source>
        <translation>N° Referencia</translation>
    </message>
    <message>
        <source>Código Receita</source>
        <translation>Código Ingreso</translation>
    </message>
    <message>
        <source>Tipo do Serviço</source>
        <translation>Tipo de Servicio</translation>
    </message>
    <message>
        <source>Identificador FGTS</source>
        <translation>Identificador FGTS</translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation>Sello</translation>
    </message>
    <message>
        <source>Banco Real</source>
        <translation>Banco Real</translation>
    </message>
    <message>
        <source>Bloqueto Eletrônico</source>
        <translation>Boleto Electrónico</translation>
    </message>
    <message>
        <source>Pagamento Dividendos</source>
        <translation>Pago Dividendos</translation>
    </message>
    <message>
        <source>Alegação do Sacado</source>
        <translation>Alegación del Deudor</translation>
    </message>
    <message>
        <source>Pagamento Representantes/Vendedores Autorizados</source>
        <translation>Pago Representantes/Vendedores Autorizados</translation>
    </message>
    <message>
        <source>Tributo </source>
        <translation>Tributo </translation>
    </message>
    <message>
        <source>Ipva</source>
        <translation>Ipva</translation>
    </message>
    <message>
        <source>Renavam</source>
        <translation>Renavam</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipio</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Parcela</source>
        <translation>Cuota</translation>
    </message>
    <message>
        <source>Unibanco</source>
        <translation>Unibanco</translation>
    </message>
    <message>
        <source>TED Especial</source>
        <translation>TED Especial</translation>
    </message>
    <message>
        <source>Pagamento de Terceiros</source>
        <translation>Pago de Terceros</translation>
    </message>
    <message>
        <source>Seviços</source>
        <translation>Servicios</translation>
    </message>
    <message>
        <source>Ordem de Pagamento</source>
        <translation>Orden de Pago</translation>
    </message>
    <message>
        <source>Cheque Administrativo</source>
        <translation>Cheque Administrativo</translation>
    </message>
    <message>
        <source>CitiBank</source>
        <translation>CitiBank</translation>
    </message>
    <message>
        <source>Filial</source>
        <translation>Sucursal</translation>
    </message>
    <message>
        <source>Itaú</source>
        <translation>Itaú</translation>
    </message>
    <message>
        <source>Dividendos</source>
        <translation>Dividendos</translation>
    </message>
    <message>
        <source>Debêntures</source>
        <translation>Debentures</translation>
    </message>
    <message>
        <source>Fornecedores</source>
        <translation>Proveedores</translation>
    </message>
    <message>
        <source>Tributos</source>
        <translation>Tributos</translation>
    </message>
    <message>
        <source>Salários</source>
        <translation>Salarios</translation>
    </message>
    <message>
        <source>Fundos De Investimentos</source>
        <translation>Fondos de Inversión</translation>
    </message>
    <message>
        <source>Sinistros De Seguros</source>
        <translation>Siniestros de Seguros</translation>
    </message>
    <message>
        <source>Despesas Viajante Em Trânsito</source>
        <translation>Gastos de Viajero en Tránsito</translation>
    </message>
    <message>
        <source>Representantes Autorizados</source>
        <translation>Representantes Autorizados</translation>
    </message>
    <message>
        <source>Benefícios</source>
        <translation>Beneficios</translation>
    </message>
    <message>
        <source>Diversos</source>
        <translation>Diversos</translation>
    </message>
    <message>
        <source>Pagamento Fornecedores</source>
        <translation>Pago Proveedores</translation>
    </message>
    <message>
        <source>Pagador</source>
        <translation>Pagador</translation>
    </message>
    <message>
        <source>Sacador</source>
        <translation>Librador</translation>
    </message>
    <message>
        <source>Pagamento de Tributos</source>
        <translation>Pago de Tributos</translation>
    </message>
    <message>
        <source>Pix</source>
        <translation>Pix</translation>
    </message>
    <message>
        <source>Tipo Chave</source>
        <translation>Tipo Clave</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Teléfono</translation>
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
        <translation>Clave Aleatoria</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Clave Pix</translation>
    </message>
    <message>
        <source>Pix QRCode</source>
        <translation>Pix QRCode</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Conta Pagamento</source>
        <translation>Cuenta de Pago</translation>
    </message>
    <message>
        <source>Conta Poupança</source>
        <translation>Cuenta de Ahorro</translation>
    </message>
    <message>
        <source>Tipo do Serviço / Tipo do Pagamento</source>
        <translation>Tipo de Servicio / Tipo de Pago</translation>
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
        <translation>Consulta de Tributos a Pagar</translation>
    </message>
    <message>
        <source>Pagamento Representantes/Vendedores</source>
        <translation>Pago Representantes/Vendedores</translation>
    </message>
    <message>
        <source>Observação Pagamento Eletrônico</source>
        <translation>Observación Pago Electrónico</translation>
    </message>
    <message>
        <source>Contas e Tributos com Código de Barras</source>
        <translation>Cuentas y Tributos con Código de Barras</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Pagamento</source>
        <translation>Pago</translation>
    </message>
    <message>
        <source>Crédito em Conta</source>
        <translation>Crédito en Cuenta</translation>
    </message>
    <message>
        <source>Pagamento de Aluguel/Condomínio</source>
        <translation>Pago de Alquiler/Condominio</translation>
    </message>
    <message>
        <source>Pagamento de Duplicata/Títulos</source>
        <translation>Pago de Duplicata/Títulos</translation>
    </message>
    <message>
        <source>Pagamento de Mensalidade Escolar</source>
        <translation>Pago de Mensualidad Escolar</translation>
    </message>
    <message>
        <source>Pagamento a Fornecedores</source>
        <translation>Pago a Proveedores</translation>
    </message>
    <message>
        <source>Operações de Câmbios/Fundos/Bolsa de Valores</source>
        <translation>Operaciones de Cambio/Fondos/Bolsa de Valores</translation>
    </message>
    <message>
        <source>Repasse de Arrecadação/Pagamento de Tributos</source>
        <translation>Repase de Recaudación/Pago de Tributos</translation>
    </message>
    <message>
        <source>Transferência Internacional em Real</source>
        <translation>Transferencia Internacional en Reales</translation>
    </message>
    <message>
        <source>DOC para Poupança</source>
        <translation>DOC para Ahorro</translation>
    </message>
    <message>
        <source>Pagamento de bolsa auxílio</source>
        <translation>Pago de beca</translation>
    </message>
    <message>
        <source>Remuneração à cooperado</source>
        <translation>Remuneración a cooperado</translation>
    </message>
    <message>
        <source>Pagamento de honorários</source>
        <translation>Pago de honorarios</translation>
    </message>
    <message>
        <source>Pagamento de prebenda (Remuneração a padres e sacerdotes)</source>
        <translation>Pago de prebenda (Remuneración a sacerdotes)</translation>
    </message>
    <message>
        <source>SICOOB</source>
        <translation>SICOOB</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Finalidade TED</source>
        <translation>Finalidad TED</translation>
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
        <translation>Cámara de Compensación</translation>
    </message>
    <message>
        <source>Tipo PIX</source>
        <translation>Tipo PIX</translation>
    </message>
    <message>
        <source>Dados Bancários</source>
        <translation>Datos Bancarios</translation>
    </message>
    <message>
        <source>Chave PIX</source>
        <translation>Clave PIX</translation>
    </message>
    <message>
        <source>Tipo Conta PIX</source>
        <translation>Tipo Cuenta PIX</translation>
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
        <translation>Ocurrencia</translation>
    </message>
    <message>
        <source>Inclusão</source>
        <translation>Inclusión</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Alteración</translation>
    </message>
    <message>
        <source>Exclusão</source>
        <translation>Exclusión</translation>
    </message>
    <message>
        <source>Autorização</source>
        <translation>Autorización</translation>
    </message>
    <message>
        <source>Bloqueio</source>
        <translation>Bloqueo</translation>
    </message>
    <message>
        <source>Desbloqueio</source>
        <translation>Desbloqueo</translation>
    </message>
    <message>
        <source>Duplicata</source>
        <translation>Duplicata</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Nota Fiscal</translation>
    </message>
    <message>
        <source>Recibo</source>
        <translation>Recibo</translation>
    </message>
    <message>
        <source>NFF</source>
        <translation>NFF</translation>
    </message>
    <message>
        <source>Bloqueto</source>
        <translation>Boleto</translation>
    </message>
    <message>
        <source>Nota Promissória</source>
        <translation>Pagaré</translation>
    </message>
    <message>
        <source>Tipo Contribuinte</source>
        <translation>Tipo de Contribuyente</translation>
    </message>
    <message>
        <source>Indicativo Forma de Pagamento</source>
        <translation>Indicador de Forma de Pago</translation>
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
        <translation>Nº del Título</translation>
    </message>
    <message>
        <source>DEBCAD</source>
        <translation>DEBCAD</translation>
    </message>
    <message>
        <source>REFERÊNCIA</source>
        <translation>REFERENCIA</translation>
    </message>
    <message>
        <source>Pagamento de DPVAT</source>
        <translation>Pago de DPVAT</translation>
    </message>
    <message>
        <source>Parcela Única com Desconto</source>
        <translation>Cuota Única con Descuento</translation>
    </message>
    <message>
        <source>Parcela Única sem Desconto</source>
        <translation>Cuota Única sin Descuento</translation>
    </message>
    <message>
        <source>Parcela Nº 1</source>
        <translation>Cuota Nº 1</translation>
    </message>
    <message>
        <source>Parcela Nº 2</source>
        <translation>Cuota Nº 2</translation>
    </message>
    <message>
        <source>Parcela Nº 3</source>
        <translation>Cuota Nº 3</translation>
    </message>
    <message>
        <source>Parcela Nº 4</source>
        <translation>Cuota Nº 4</translation>
    </message>
    <message>
        <source>Parcela Nº 5</source>
        <translation>Cuota Nº 5</translation>
    </message>
    <message>
        <source>Parcela Nº 6</source>
        <translation>Cuota Nº 6</translation>
    </message>
    <message>
        <source>01- Nota Fiscal / Fatura</source>
        <translation>01- Factura Fiscal / Factura</translation>
    </message>
    <message>
        <source>02 - Fatura</source>
        <translation>02 - Factura</translation>
    </message>
    <message>
        <source>03 - Nota Fiscal</source>
        <translation>03 - Factura Fiscal</translation>
    </message>
    <message>
        <source>04 - Duplicata</source>
        <translation>04 - Duplicado</translation>
    </message>
    <message>
        <source>05 - Outros</source>
        <translation>05 - Otros</translation>
    </message>
    <message>
        <source>Débito em Conta Corrente</source>
        <translation>Débito en Cuenta Corriente</translation>
    </message>
    <message>
        <source>Débito Empréstimo/Financiamento</source>
        <translation>Débito Préstamo/Financiación</translation>
    </message>
    <message>
        <source>Débito Cartão de Crédito</source>
        <translation>Débito Tarjeta de Crédito</translation>
    </message>
    <message>
        <source>Limpar</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>Tipo Código de Barra</source>
        <translation>Tipo de Código de Barras</translation>
    </message>
    <message>
        <source>Cadastrar Bancos</source>
        <translation>Registrar Bancos</translation>
    </message>
    <message>
        <source>Leitor CodBar desativado</source>
        <translation>Lector CodBar desactivado</translation>
    </message>
    <message>
        <source>Leitor CodBar</source>
        <translation>Lector CodBar</translation>
    </message>
    <message>
        <source>Leitor CodBar ativado</source>
        <translation>Lector CodBar activado</translation>
    </message>
</context>
</TS>
