<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Contrato_Detalhe</name>
    <message>
        <source>Detalhes Contrato</source>
        <translation>Detalles del contrato</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Nº Contrato Banco</source>
        <translation>Nº contrato banco</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta contable</translation>
    </message>
    <message>
        <source>Dados Contrato</source>
        <translation>Datos del contrato</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Data Contrato</source>
        <translation>Fecha del contrato</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Fechamento Câmbio</source>
        <translation>Cierre de cambio</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Cota</source>
        <translation>Cuota</translation>
    </message>
    <message>
        <source>Data Contemplação</source>
        <translation>Fecha de adjudicación</translation>
    </message>
    <message>
        <source>Títulos a Pagar</source>
        <translation>Títulos a pagar</translation>
    </message>
    <message>
        <source>Títulos a Receber</source>
        <translation>Títulos a cobrar</translation>
    </message>
    <message>
        <source>Capital de Giro</source>
        <translation>Capital de trabajo</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta corriente</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha de emisión</translation>
    </message>
    <message>
        <source>Data Crédito</source>
        <translation>Fecha de crédito</translation>
    </message>
    <message>
        <source>Valor Bruto</source>
        <translation>Valor bruto</translation>
    </message>
    <message>
        <source>Prazo</source>
        <translation>Plazo</translation>
    </message>
    <message>
        <source>Meses</source>
        <translation>Meses</translation>
    </message>
    <message>
        <source>Produto Financeiro</source>
        <translation>Producto financiero</translation>
    </message>
    <message>
        <source>Pesquisa Contas Bancárias</source>
        <translation>Busca cuentas bancarias</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>Vencimento 1a. Parcela</source>
        <translation>Vencimiento 1a. cuota</translation>
    </message>
    <message>
        <source>Taxa</source>
        <translation>Tasa</translation>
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
        <translation>Valores</translation>
    </message>
    <message>
        <source>Valor de Face</source>
        <translation>Valor nominal</translation>
    </message>
    <message>
        <source>Amortizações Realizadas</source>
        <translation>Amortizaciones realizadas</translation>
    </message>
    <message>
        <source>Juros Pagos</source>
        <translation>Intereses pagados</translation>
    </message>
    <message>
        <source>Saldo Principal</source>
        <translation>Saldo principal</translation>
    </message>
    <message>
        <source>Juros a Apropriar</source>
        <translation>Intereses a devengar</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Anexos</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Juros</source>
        <translation>Intereses</translation>
    </message>
    <message>
        <source>Atualizado</source>
        <translation>Actualizado</translation>
    </message>
    <message>
        <source>Liquidado</source>
        <translation>Liquidado</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <source> Parcelas </source>
        <translation> Cuotas </translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>&amp;Distribuição Custo</source>
        <translation>&amp;Distribución Costo</translation>
    </message>
    <message>
        <source>Modifica Distribuição de Custo</source>
        <translation>Modifica la distribución de costo</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>&amp;Modifica Empenho</source>
        <translation>&amp;Modifica Compromiso</translation>
    </message>
    <message>
        <source>Modifica Distribuição Financeira</source>
        <translation>Modifica la distribución financiera</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Nota de Entrada</translation>
    </message>
    <message>
        <source>Data Entrada</source>
        <translation>Fecha de Entrada</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>&amp;Distribuição
Financeira</source>
        <translation>&amp;Distribución
Financiera</translation>
    </message>
    <message>
        <source>&amp;Distribuição
Custo</source>
        <translation>&amp;Distribución
Costo</translation>
    </message>
    <message>
        <source>&amp;Modifica
Conta
Contábil</source>
        <translation>&amp;Modifica
Cuenta
Contable</translation>
    </message>
    <message>
        <source>&amp;Modifica
Empenho</source>
        <translation>&amp;Modifica
Compromiso</translation>
        <source>Gerar Parcelas</source>
        <translation>Generar Cuotas</translation>
    </message>
    <message>
        <source>Liquidação</source>
        <translation>Liquidación</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Amortização</source>
        <translation>Amortización</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Valor Cuota</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Difrença</source>
        <translation>Diferencia</translation>
    </message>
</context>
</TS>
