<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Banco_Detalhe</name>
    <message>
        <source>Detalhes do Banco</source>
        <translation>Detalles del Banco</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Página Web</source>
        <translation>Página Web</translation>
    </message>
    <message>
        <source>Banco Correspondente</source>
        <translation>Banco Corresponsal</translation>
    </message>
    <message>
        <source>Pagamento Eletrônico</source>
        <translation>Pago Electrónico</translation>
    </message>
    <message>
        <source>Gera Remessa</source>
        <translation>Genera Remesa</translation>
    </message>
    <message>
        <source>Processa Retorno</source>
        <translation>Procesa Retorno</translation>
    </message>
    <message>
        <source>Leiaute</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Codigo ISPB</source>
        <translation>Código ISPB</translation>
    </message>
    <message>
        <source>Versão Layout Arquivo</source>
        <translation>Versión Diseño Archivo</translation>
    </message>
    <message>
        <source>Densidade Gravação Remessa</source>
        <translation>Densidad Grabación Remesa</translation>
    </message>
    <message>
        <source>Número Inícial Remessa</source>
        <translation>Número Inicial Remesa</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Pague por este cheque</source>
        <translation>Páguese por este cheque</translation>
    </message>
    <message>
        <source>&amp;R$ 1.234,78</source>
        <translation>&amp;R$ 1.234,78</translation>
    </message>
    <message>
        <source>(&amp;Hum mil, Duzentos e trinta e quatro reais e Setenta e </source>
        <translation>(&amp;Mil doscientos treinta y cuatro reales y setenta y </translation>
    </message>
    <message>
        <source>&amp;Oito Centavos)*********************************************************************************</source>
        <translation>&amp;Ocho Centavos)*********************************************************************************</translation>
    </message>
    <message>
        <source>Nominal a</source>
        <translation>A la orden de</translation>
    </message>
    <message>
        <source>No&amp;me da Empresa</source>
        <translation>No&amp;mbre de la Empresa</translation>
    </message>
    <message>
        <source>C&amp;idade, Dia de Mês </source>
        <translation>C&amp;iudad, Día de Mes </translation>
    </message>
    <message>
        <source>&amp;Ano</source>
        <translation>&amp;Año</translation>
    </message>
    <message>
        <source>&amp;Vencimento</source>
        <translation>&amp;Vencimiento</translation>
    </message>
    <message>
        <source>Assinatura</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Quantidade Cheques</source>
        <translation>Cantidad Cheques</translation>
    </message>
    <message>
        <source>Quantidade Linhas</source>
        <translation>Cantidad Líneas</translation>
    </message>
    <message>
        <source>Largura</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Digito Impressora</source>
        <translation>Dígito Impresora</translation>
    </message>
    <message>
        <source>Tipos de Códigos de Barra</source>
        <translation>Tipos de Códigos de Barras</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Añade</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Borra</translation>
    </message>
    <message>
        <source>&amp;Copia</source>
        <translation>&amp;Copia</translation>
    </message>
    <message>
        <source>Código de Barra Padrão</source>
        <translation>Código de Barras Estándar</translation>
    </message>
    <message>
        <source>Extrato Bancário</source>
        <translation>Extracto Bancario</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Produtos Financeiros</source>
        <translation>Productos Financieros</translation>
    </message>
    <message>
        <source>Cópia</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Descrição Extrato</source>
        <translation>Descripción Extracto</translation>
    </message>
    <message>
        <source>Histórico Crédito</source>
        <translation>Histórico Crédito</translation>
    </message>
    <message>
        <source>Histórico Débito</source>
        <translation>Histórico Débito</translation>
    </message>
    <message>
        <source>Forma Busca</source>
        <translation>Forma Búsqueda</translation>
    </message>
    <message>
        <source>Atualiza Extrato</source>
        <translation>Actualiza Extracto</translation>
    </message>
</context>
</TS>
