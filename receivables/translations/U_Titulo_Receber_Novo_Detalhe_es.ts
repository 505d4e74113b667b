<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe</name>
    <message>
        <source>Detalhes do Título a Receber</source>
        <translation>Detalles del Título a Cobrar</translation>
    </message>
    <message>
        <source>G&amp;erar Parcelas</source>
        <translation>G&amp;enerar Cuotas</translation>
    </message>
    <message>
        <source>Enviar Aprovação</source>
        <translation>Enviar Aprobación</translation>
    </message>
    <message>
        <source>Enviar Título para Aprovação</source>
        <translation>Enviar Título para Aprobación</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Documento Origem</source>
        <translation>Documento Origen</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Aprobación</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Cedente</source>
        <translation>Cedente</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto Costo</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Especie Cobranza</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Vencimiento Original</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Multa</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Mora Diaria</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>%  até</source>
        <translation>%  hasta</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Fechamento Câmbio</source>
        <translation>Cierre Cambio</translation>
    </message>
    <message>
        <source>Data Câmbio</source>
        <translation>Fecha Cambio</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Nº Título Banco</source>
        <translation>Nº Título Banco</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Cobrança</source>
        <translation>Cobranza</translation>
    </message>
    <message>
        <source>Banco Correspondente</source>
        <translation>Banco Corresponsal</translation>
    </message>
    <message>
        <source>Conta Correspondente</source>
        <translation>Cuenta Corresponsal</translation>
    </message>
    <message>
        <source>Nº Título Banco Correspondente</source>
        <translation>Nº Título Banco Corresponsal</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Factura</translation>
    </message>
    <message>
        <source>Nota Saída</source>
        <translation>Factura Salida</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Factura Entrada</translation>
    </message>
    <message>
        <source>Datas</source>
        <translation>Fechas</translation>
    </message>
    <message>
        <source>Valores</source>
        <translation>Valores</translation>
    </message>
    <message>
        <source>Cotação Dia</source>
        <translation>Cotización Día</translation>
    </message>
    <message>
        <source>R$</source>
        <translation>R$</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Rebaja</translation>
    </message>
    <message>
        <source>Câmbio</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Creación</translation>
    </message>
    <message>
        <source>Moeda Nacional</source>
        <translation>Moneda Nacional</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Valor Actualizado</translation>
    </message>
    <message>
        <source>Em Aberto</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Cotação</source>
        <translation>Cotización</translation>
    </message>
    <message>
        <source>Cotação Hoje</source>
        <translation>Cotización Hoy</translation>
    </message>
    <message>
        <source>Valor Câmbio</source>
        <translation>Valor Cambio</translation>
    </message>
    <message>
        <source>Moeda Estrangeira</source>
        <translation>Moneda Extranjera</translation>
    </message>
    <message>
        <source>Valor Convertido</source>
        <translation>Valor Convertido</translation>
    </message>
    <message>
        <source>Total Convertido</source>
        <translation>Total Convertido</translation>
    </message>
    <message>
        <source>Instruções</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>Boleto</source>
        <translation>Boleto</translation>
    </message>
    <message>
        <source>Visualiza</source>
        <translation>Visualiza</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Envía</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Sustituir</translation>
    </message>
    <message>
        <source>Complementar</source>
        <translation>Complementar</translation>
    </message>
    <message>
        <source>Negociação</source>
        <translation>Negociación</translation>
    </message>
    <message>
        <source>Histórico Recebimento</source>
        <translation>Historial de Cobros</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversión</translation>
    </message>
    <message>
        <source>Serasa/PEFIN</source>
        <translation>Serasa/PEFIN</translation>
    </message>
    <message>
        <source>Lucros e Perdas</source>
        <translation>Ganancias y Pérdidas</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Comentários</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>Hist. Cancelamento Baixa</source>
        <translation>Hist. Cancelación Baja</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>Duplo clique para mostrar a observação</source>
        <translation>Doble clic para mostrar la observación</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Remessa</source>
        <translation>Remesa</translation>
    </message>
    <message>
        <source>Data Remessa</source>
        <translation>Fecha Remesa</translation>
    </message>
    <message>
        <source>Data Retorno</source>
        <translation>Fecha Retorno</translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Próximo Acompanhamento</source>
        <translation>Próximo Seguimiento</translation>
    </message>
    <message>
        <source>Valor Boleto</source>
        <translation>Valor Boleto</translation>
    </message>
    <message>
        <source>Título Gerado</source>
        <translation>Título Generado</translation>
    </message>
    <message>
        <source>Nosso Número</source>
        <translation>Nuestro Número</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Fecha Base</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Borderô</source>
        <translation>Borderó</translation>
    </message>
    <message>
        <source>Títulos</source>
        <translation>Títulos</translation>
    </message>
    <message>
        <source>Agência / Conta</source>
        <translation>Agencia / Cuenta</translation>
    </message>
    <message>
        <source>Produto Financeiro</source>
        <translation>Producto Financiero</translation>
    </message>
    <message>
        <source>Taxa</source>
        <translation>Tasa</translation>
    </message>
    <message>
        <source>Valor Bruto</source>
        <translation>Valor Bruto</translation>
    </message>
    <message>
        <source>Valor Líquido</source>
        <translation>Valor Neto</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancelación</translation>
    </message>
    <message>
        <source>Baixa</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>Título retornado para a Carteira de Cobrança</source>
        <translation>Título devuelto a la Cartera de Cobranza</translation>
    </message>
    <message>
        <source>Liquidado</source>
        <translation>Liquidado</translation>
    </message>
    <message>
        <source>Conversões</source>
        <translation>Conversiones</translation>
    </message>
    <message>
        <source>Títulos de Origem</source>
        <translation>Títulos de Origen</translation>
    </message>
    <message>
        <source>Títulos de Destino</source>
        <translation>Títulos de Destino</translation>
    </message>
    <message>
        <source>Comissão transferida para o(s) Título(s)</source>
        <translation>Comisión transferida al(los) Título(s)</translation>
    </message>
    <message>
        <source>Banco / Factoring</source>
        <translation>Banco / Factoring</translation>
    </message>
    <message>
        <source>Carteira</source>
        <translation>Cartera</translation>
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
        <source>Acréscimos</source>
        <translation>Recargos</translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Descuentos</translation>
    </message>
    <message>
        <source>Total Recebido</source>
        <translation>Total Recibido</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Cobro</translation>
    </message>
    <message>
        <source>Pagamento</source>
        <translation>Pago</translation>
    </message>
    <message>
        <source>Título como</source>
        <translation>Título como</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Valor Base</source>
        <translation>Valor Base</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Nº Nota</source>
        <translation>Nº Factura</translation>
    </message>
    <message>
        <source>Factoring</source>
        <translation>Factoring</translation>
    </message>
</context>
</TS>
