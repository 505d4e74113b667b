-- name: qryParametrosFinanceiro
SELECT p.enviar_email_boleto
  FROM zanto_fin.titulo_receber tr
  JOIN zanto_fin.parametros p ON p.codigo_empresa = tr.codigo_empresa
 WHERE tr.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER

-- The title's boleto data, one row per title (the web service would get a
-- title twice from one row per linked invoice and order).
-- name: Q_ParametrosPlugBoleto
SELECT /*PRG# 9070*/ tr.sequencial_titulo_receber,
       tr.data_emissao,
       tr.numero_titulo_banco,
       tr.desconto,
       tr.data_desconto,
       tr.id_integracao_plugboleto,
       CASE NVL(b.numero_documento_boleto, ' ')
           WHEN 'P' THEN NVL((SELECT MIN(p.numero_pedido) FROM zanto_fin.relacionamento_titulo_receber rp
                                JOIN zanto_ven.pedido p ON p.sequencial_pedido = rp.sequencial_pedido
                               WHERE rp.sequencial_titulo_receber = tr.sequencial_titulo_receber), tr.numero_titulo)
           WHEN 'N' THEN NVL((SELECT TO_CHAR(MIN(ns.nota_saida)) FROM zanto_fin.relacionamento_titulo_receber rn
                                JOIN zanto_mat.nota_saida ns ON ns.sequencial_nota_saida = rn.sequencial_nota_saida
                               WHERE rn.sequencial_titulo_receber = tr.sequencial_titulo_receber), tr.numero_titulo)
           ELSE tr.numero_titulo
       END numero_titulo,
       CASE WHEN :OPCAO_VALOR = 0 THEN tr.valor
            WHEN :OPCAO_VALOR = 1 THEN
                NVL(zanto_fin.pkg_titulo_receber.valor_aberto(tr.sequencial_titulo_receber,
                    CASE WHEN NVL(tr.codigo_indice, 1) = 1 THEN SYSDATE ELSE :DATA_BASE END), 0)
            ELSE NVL(zanto_fin.pkg_titulo_receber.valor_atualizado(tr.sequencial_titulo_receber, :DATA_BASE), 0)
       END valor,
       CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE
            WHEN e.impressao_vencimento_fat = 'O' THEN tr.data_vencimento_original
            ELSE tr.data_vencimento END data_vencimento,
       CASE WHEN tr.seq_conta_correspondente IS NOT NULL THEN bc.local_pagamento ELSE b.local_pagamento END
           local_pagamento,
       c.numero_conta conta_corrente_default,
       c.digito_conta digito_conta_corrente_default,
       c.sequencial_conta_corrente seq_conta_corrente_default,
       c.aceite_cobranca,
       NVL(cd.tipo_impressao_plugboleto, 0) tipo_impressao_plugboleto,
       e.id_especie_cobranca,
       e.multa,
       ctr.dias_protesto,
       tr.codigo_banco,
       cl.razao_social nome_cliente,
       REPLACE(REPLACE(REPLACE(cl.cgc, '.', ''), '/', ''), '-', '') cnpj_cliente,
       CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL
            THEN TRIM(cl.endereco_cobranca || ' ' || cl.numero_cobranca) ELSE en.endereco END endereco,
       CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.bairro_cobranca
            ELSE en.bairro END bairro,
       REPLACE(REPLACE(CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.cep_cobranca
                            ELSE en.cep END, '-', ''), '.', '') cep,
       CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.cidade_cobranca
            ELSE en.cidade END cidade,
       CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.uf_cobranca ELSE en.uf END uf,
       NVL(empc.cep, emp.cep) || ' - ' || NVL(empc.cidade, emp.cidade) || '/' || NVL(empc.uf, emp.uf)
           complemento_cedente,
       (SELECT MIN(em.email) FROM zanto_ven.entidade_email em
         WHERE em.id_entidade = cl.id_entidade AND em.tipo_mail = 'FI') email_financeiro,
       'Brasil' SacadoEnderecoPais,
       ROUND(tr.valor * tr.multa / 100, 2) valor_multa,
       (SELECT NVL(SUM(CASE WHEN ico.tipo_modificacao = 'S'
                             THEN -TO_NUMBER(REPLACE(TRIM(it.complemento), ',', '.'))
                             ELSE TO_NUMBER(REPLACE(TRIM(it.complemento), ',', '.')) END), 0)
          FROM zanto_fin.instrucao_titulo it
          JOIN zanto_fin.instrucao_cobranca ico ON ico.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
         WHERE it.sequencial_titulo_receber = tr.sequencial_titulo_receber
           AND ico.campo_modificacao = 'A' AND ico.tipo_complemento = 'N'
           AND NOT EXISTS (SELECT 1 FROM zanto_fin.instrucao_banco ib
                            WHERE ib.codigo_banco = tr.codigo_banco
                              AND ib.codigo_instrucao = it.codigo_instrucao_cobranca AND ib.nao_enviar = 1))
           desconto_abatimento
  FROM zanto_fin.titulo_receber tr
  JOIN zanto_fin.cliente cl ON cl.codigo_cliente = tr.codigo_cliente
  LEFT JOIN zanto_ven.entidade en ON en.id_entidade = cl.id_entidade
  JOIN zanto_fis.empresa emp ON emp.codigo_empresa = tr.codigo_empresa
  LEFT JOIN zanto_fin.banco b ON b.codigo_banco = tr.codigo_banco
  LEFT JOIN zanto_fin.conta_corrente cd ON cd.sequencial_conta_corrente = b.sequencial_conta_corrente
  LEFT JOIN zanto_fin.conta_corrente c
         ON c.sequencial_conta_corrente = NVL(tr.sequencial_conta_corrente, b.sequencial_conta_corrente)
  LEFT JOIN zanto_fis.empresa empc ON empc.codigo_empresa = c.codigo_empresa
  LEFT JOIN zanto_fin.conta_corrente ctc ON ctc.sequencial_conta_corrente = tr.seq_conta_correspondente
  LEFT JOIN zanto_fin.banco bc ON bc.codigo_banco = ctc.banco
  LEFT JOIN zanto_fin.especie_cobranca e ON e.id_especie_cobranca = tr.id_especie_cobranca
  LEFT JOIN zanto_fin.carteira ctr ON ctr.id_carteira = e.id_carteira
 WHERE tr.data_baixa IS NULL
   AND tr.sequencial_titulo_receber = :TITULO_RECEBER

-- name: Q_Obs_Banco
SELECT CASE WHEN c.utiliza_observacao_boleto = 1 THEN c.observacao_boleto ELSE b.observacao_boleto END
           observacao_boleto
  FROM zanto_fin.banco b
  LEFT JOIN zanto_fin.conta_corrente c ON c.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE
 WHERE b.codigo_banco = :BANCO

-- name: Q_SolicitaPlugBoleto
SELECT tr.sequencial_titulo_receber, :VALOR_BOLETO valor, tr.id_integracao_plugboleto, c.tipo_impressao_plugboleto
  FROM zanto_fin.titulo_receber tr
  LEFT JOIN zanto_fin.conta_corrente c ON c.sequencial_conta_corrente = tr.sequencial_conta_corrente
 WHERE tr.sequencial_titulo_receber = :TITULO_RECEBER

-- name: SQL_TipoRemessaTitulo
SELECT c.tipo_remessa
  FROM zanto_fin.titulo_receber tr
  JOIN zanto_fin.conta_corrente c ON c.sequencial_conta_corrente = tr.sequencial_conta_corrente
 WHERE tr.sequencial_titulo_receber = :titulo

-- name: SQL_PrimeiroValorServico
SELECT b.valor_boleto
  FROM zanto_fin.titulo_receber_boleto b
 WHERE b.id_titulo_receber_boleto = (SELECT MIN(p.id_titulo_receber_boleto)
                                       FROM zanto_fin.titulo_receber_boleto p
                                      WHERE p.sequencial_titulo_receber = :titulo
                                        AND SUBSTR(p.nome_arquivo, 1, 3) = 'pb_')

-- name: SQL_VencimentoOriginal
SELECT data_vencimento_original FROM zanto_fin.titulo_receber WHERE sequencial_titulo_receber = :titulo

-- name: SQL_GeraNossoNumero
begin
  zanto_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);
end;
