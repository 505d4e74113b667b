-- name: Q_Impressao_Boleto_Laser
SELECT /*PRG# 9070*/ t.*,
       CASE WHEN t.dias_protesto > 0 THEN TO_CHAR(t.data_vencimento + t.dias_protesto, 'DD/MM/YYYY') END data_protesto,
       ROUND(t.valor * t.desconto / 100, 2) valor_desconto,
       TO_CHAR(t.data_vencimento, 'DDD') || SUBSTR(TO_CHAR(t.data_vencimento, 'YYYY'), 4, 1) vencimento_juliano,
       zanto_fin.pkg_remessa.formata_codigo_cedente(t.codigo_banco, t.codigo_cedente || t.digito_cedente)
           codigo_cedente_formatado
  FROM (SELECT tr.sequencial_titulo_receber,
               tr.numero_titulo,
               CASE NVL(b.numero_documento_boleto, ' ')
                   WHEN 'P' THEN (SELECT MIN(p.numero_pedido) FROM zanto_fin.relacionamento_titulo_receber rp
                                    JOIN zanto_ven.pedido p ON p.sequencial_pedido = rp.sequencial_pedido
                                   WHERE rp.sequencial_titulo_receber = tr.sequencial_titulo_receber)
                   WHEN 'N' THEN (SELECT TO_CHAR(MIN(ns.nota_saida)) FROM zanto_fin.relacionamento_titulo_receber rn
                                    JOIN zanto_mat.nota_saida ns ON ns.sequencial_nota_saida = rn.sequencial_nota_saida
                                   WHERE rn.sequencial_titulo_receber = tr.sequencial_titulo_receber)
                   ELSE tr.numero_titulo
               END numero_documento,
               tr.numero_titulo_banco,
               tr.data_emissao,
               CASE WHEN :opcao_valor = 2 THEN :data_base
                    WHEN e.impressao_vencimento_fat = 'O' THEN tr.data_vencimento_original
                    ELSE tr.data_vencimento END data_vencimento,
               CASE WHEN :opcao_valor = 0 THEN tr.valor
                    WHEN :opcao_valor = 1 THEN
                        zanto_fin.pkg_titulo_receber.valor_aberto(tr.sequencial_titulo_receber,
                            CASE WHEN NVL(tr.codigo_indice, 1) = 1 THEN SYSDATE ELSE :data_base END)
                    ELSE NVL(zanto_fin.pkg_titulo_receber.valor_atualizado(tr.sequencial_titulo_receber, :data_base), 0)
               END valor,
               tr.desconto,
               tr.data_desconto,
               tr.mora_diaria,
               tr.codigo_empresa_local empresa_local,
               cl.razao_social nome_cliente,
               REPLACE(REPLACE(REPLACE(cl.cgc, '.', ''), '/', ''), '-', '') cnpj_cliente,
               cl.tipo_pessoa tipo_inscricao,
               CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.endereco_cobranca ELSE en.endereco END endereco,
               CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.bairro_cobranca ELSE en.bairro END bairro,
               REPLACE(REPLACE(CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.cep_cobranca ELSE en.cep END,
                               '-', ''), '.', '') cep,
               CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.cidade_cobranca ELSE en.cidade END cidade,
               CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.uf_cobranca ELSE en.uf END uf,
               tr.codigo_cliente || '/' || tr.codigo_representante codigo_cliente_representante,
               emp.codigo_empresa,
               emp.cgc cnpj,
               emp.razao_social nome_empresa,
               (SELECT MIN(em.email) FROM zanto_ven.entidade_email em
                 WHERE em.id_entidade = cl.id_entidade AND em.tipo_mail = 'FI') email_financeiro,
               CASE WHEN NVL(ct.sequencial_conta_corrente, cc.sequencial_conta_corrente) IS NOT NULL
                         AND NVL(ct.imprime_endereco_cedente, cc.imprime_endereco_cedente) = 1
                    THEN NVL(ct.complemento_cedente, cc.complemento_cedente)
                    ELSE emp.cep || ' - ' || emp.cidade || '/' || emp.uf END complemento_cedente,
               CASE WHEN NVL(ct.imprime_endereco_cedente, cc.imprime_endereco_cedente) = 1
                    THEN NVL(ct.endereco_cedente, cc.endereco_cedente)
                    ELSE emp.endereco || ' - ' || emp.bairro || ' - ' || emp.cidade || '/' || emp.uf END endereco_cedente,
               e.valor_minimo_boleto,
               NVL(e.nao_emite_boleto_faturamento, 0) nao_emite_boleto_faturamento,
               e.taxa_adicional,
               e.multa,
               e.percentual_mora_diaria,
               e.id_especie_cobranca,
               NVL(e.tipo_identificador_boleto, 4) tipo_identificador_boleto,
               NVL(e.cobranca_registrada, 1) cobranca_registrada,
               CASE WHEN cl.utiliza_mora_cliente = 1 THEN cl.percentual_mora_diaria ELSE e.percentual_mora_diaria END
                   / 100 mora,
               ctr.codigo_carteira carteira,
               ctr.carteira_impressao,
               ctr.especie_boleto,
               ctr.dias_protesto,
               NVL(ctr.tipo_cobranca_carteira, 0) tipo_cobranca_carteira,
               tr.codigo_banco,
               tr.banco_correspondente,
               tr.seq_conta_correspondente,
               (SELECT MAX(ic.complemento) FROM zanto_fin.instrucao_cliente ic
                 WHERE ic.codigo_cliente = tr.codigo_cliente) complemento,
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
                   desconto_abatimento,
               CASE WHEN tr.codigo_banco = 756 THEN '001'
                    ELSE zanto_fin.parcela(tr.sequencial_titulo_receber) END parcela,
               ROUND(tr.valor * tr.multa / 100, 2) valor_multa,
               ct.codigo_convenio_pagamento,
               NVL(ct.operacao, cc.operacao) operacao_daycoval,
               NVL(ct.codigo_cedente, cc.codigo_cedente) codigo_cedente_daycoval,
               NVL(ct.digito_cedente, cc.digito_cedente) digito_cedente_daycoval,
               NVL(tr.supplier_codigo_autorizacao, ct.supplier_codigo_autorizacao) supplier_codigo_autorizacao,
               ct.tipo_impressao_plugboleto,
               NVL(tr.situacao_aprovacao, 'A') situacao_aprovacao,
               (SELECT MIN(ns.nota_saida) FROM zanto_fin.relacionamento_titulo_receber rn
                  JOIN zanto_mat.nota_saida ns ON ns.sequencial_nota_saida = rn.sequencial_nota_saida
                 WHERE rn.sequencial_titulo_receber = tr.sequencial_titulo_receber) nota_saida,
               b.numero_documento_boleto,
               e.impressao_vencimento_fat,
               -- The title's own account, else the bank's default one.
               NVL(ct.nome_cedente, cc.nome_cedente) nome_cedente,
               NVL(ct.imprime_endereco_cedente, cc.imprime_endereco_cedente) imprime_endereco_cedente,
               NVL(ct.uso_banco_cobranca, cc.uso_banco_cobranca) uso_banco_cobranca,
               NVL(ct.imprime_digito_verificador, cc.imprime_digito_verificador) imprime_digito_verificador,
               NVL(ct.nosso_numero_regra_padrao, cc.nosso_numero_regra_padrao) nosso_numero_regra_padrao,
               NVL(ct.aceite_cobranca, cc.aceite_cobranca) aceite_cobranca,
               NVL(ct.codigo_empresa_banco, cc.codigo_empresa_banco) codigo_empresa_banco,
               NVL(ct.identificacao_empresa_cobranca, cc.identificacao_empresa_cobranca) identificacao_empresa_cobranca,
               NVL(ct.sequencial_conta_corrente, cc.sequencial_conta_corrente) seq_conta_corrente_default,
               NVL(ct.numero_conta, cc.numero_conta) conta_corrente_default,
               NVL(ct.digito_conta, cc.digito_conta) digito_conta_corrente_default,
               NVL(ct.tipo_conta, cc.tipo_conta) tipo_conta,
               NVL(ct.utiliza_cobrebemx, cc.utiliza_cobrebemx) utiliza_cobrebemx,
               NVL(NVL(ct.cip, cc.cip), '000') cip,
               NVL(ct.linha_digitavel_recib_pagador, cc.linha_digitavel_recib_pagador) linha_digitavel_recib_pagador,
               NVL(ct.nome_beneficiario, cc.nome_beneficiario) nome_beneficiario,
               NVL(ct.nosso_numero_ini, cc.nosso_numero_ini) nosso_numero_ini,
               NVL(ct.nosso_numero_fim, cc.nosso_numero_fim) nosso_numero_fim,
               NVL(ct.prefixo_boleto, cc.prefixo_boleto) prefixo_boleto,
               NVL(ct.quantidade_resta_msg, cc.quantidade_resta_msg) quantidade_resta_msg,
               NVL(ct.flag_mensagem, cc.flag_mensagem) flag_mensagem,
               CASE WHEN NVL(b.tipo_numeracao_boleto, 'B') = 'B' THEN b.codigo_empresa_banco
                    ELSE NVL(ct.codigo_cedente, cc.codigo_cedente) END codigo_cedente,
               CASE WHEN NVL(b.tipo_numeracao_boleto, 'B') = 'B' THEN b.digito_empresa_banco
                    ELSE NVL(ct.digito_cedente, cc.digito_cedente) END digito_cedente,
               -- The correspondent account when the title has one.
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN ctc.imprime_sacador_avalista
                    ELSE NVL(ct.imprime_sacador_avalista, cc.imprime_sacador_avalista) END imprime_sacador_avalista,
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN ctc.sacador_avalista
                    ELSE NVL(ct.sacador_avalista, cc.sacador_avalista) END sacador_avalista,
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN NVL(ctc.cpf_cnpj_avalista, cempc.cgc)
                    ELSE NVL(NVL(ct.cpf_cnpj_avalista, cc.cpf_cnpj_avalista), emp.cgc) END sacador_avalista_cnpj,
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN ctc.boleto_responsabilidade
                    ELSE NVL(NVL(ct.boleto_responsabilidade, cc.boleto_responsabilidade), 'B') END boleto_responsabilidade,
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN bc.local_pagamento ELSE b.local_pagamento END
                   local_pagamento
          FROM zanto_fin.titulo_receber tr
          JOIN zanto_fin.cliente cl ON cl.codigo_cliente = tr.codigo_cliente
          LEFT JOIN zanto_ven.entidade en ON en.id_entidade = cl.id_entidade
          JOIN zanto_fin.especie_cobranca e ON e.id_especie_cobranca = tr.id_especie_cobranca AND e.tipo = 'CO'
          JOIN zanto_fis.empresa emp ON emp.codigo_empresa = tr.codigo_empresa
          LEFT JOIN zanto_fin.banco b ON b.codigo_banco = tr.codigo_banco
          LEFT JOIN zanto_fin.conta_corrente cc ON cc.sequencial_conta_corrente = b.sequencial_conta_corrente
          LEFT JOIN zanto_fin.conta_corrente ct ON ct.sequencial_conta_corrente = tr.sequencial_conta_corrente
          LEFT JOIN zanto_fin.conta_corrente ctc ON ctc.sequencial_conta_corrente = tr.seq_conta_correspondente
          LEFT JOIN zanto_fis.empresa cempc ON cempc.codigo_empresa = ctc.codigo_empresa
          LEFT JOIN zanto_fin.banco bc ON bc.codigo_banco = ctc.banco
          LEFT JOIN zanto_fin.carteira ctr ON ctr.id_carteira = e.id_carteira
         WHERE tr.data_baixa IS NULL
           /*CRITERIO-00(I)*/ AND tr.sequencial_titulo_receber IN
               (SELECT ci.numero FROM zanto.clausula_in ci WHERE ci.chave = 10) /*CRITERIO-00(F)*/
           /*CRITERIO-01(I)*/ AND EXISTS (SELECT 1 FROM zanto_fin.relacionamento_titulo_receber ri
                        WHERE ri.sequencial_titulo_receber = tr.sequencial_titulo_receber
                          AND ri.sequencial_nota_saida IN (SELECT ci.numero FROM zanto.clausula_in ci WHERE ci.chave = 9))
           /*CRITERIO-01(F)*/
       ) t

-- name: Q_Impressao_Boleto_Avulsa_Laser
SELECT /*PRG# 9070*/ t.*,
       CASE WHEN t.dias_protesto > 0 THEN TO_CHAR(t.data_vencimento + t.dias_protesto, 'DD/MM/YYYY') END data_protesto,
       ROUND(t.valor * t.desconto / 100, 2) valor_desconto,
       TO_CHAR(t.data_vencimento, 'DDD') || SUBSTR(TO_CHAR(t.data_vencimento, 'YYYY'), 4, 1) vencimento_juliano,
       zanto_fin.pkg_remessa.formata_codigo_cedente(t.codigo_banco, t.codigo_cedente || t.digito_cedente)
           codigo_cedente_formatado
  FROM (SELECT tr.sequencial_titulo_receber,
               tr.numero_titulo,
               CASE NVL(b.numero_documento_boleto, ' ')
                   WHEN 'P' THEN (SELECT MIN(p.numero_pedido) FROM zanto_fin.relacionamento_titulo_receber rp
                                    JOIN zanto_ven.pedido p ON p.sequencial_pedido = rp.sequencial_pedido
                                   WHERE rp.sequencial_titulo_receber = tr.sequencial_titulo_receber)
                   WHEN 'N' THEN TO_CHAR(ns.nota_saida)
                   ELSE tr.numero_titulo
               END numero_documento,
               tr.numero_titulo_banco,
               tr.data_emissao,
               CASE WHEN :opcao_valor = 2 THEN :data_base
                    WHEN e.impressao_vencimento_fat = 'O' THEN tr.data_vencimento_original
                    ELSE tr.data_vencimento END data_vencimento,
               CASE WHEN :opcao_valor = 0 THEN tr.valor
                    WHEN :opcao_valor = 1 THEN
                        zanto_fin.pkg_titulo_receber.valor_aberto(tr.sequencial_titulo_receber,
                            CASE WHEN NVL(tr.codigo_indice, 1) = 1 THEN SYSDATE ELSE :data_base END)
                    ELSE NVL(zanto_fin.pkg_titulo_receber.valor_atualizado(tr.sequencial_titulo_receber, :data_base), 0)
               END valor,
               tr.desconto,
               tr.data_desconto,
               tr.mora_diaria,
               tr.codigo_empresa_local empresa_local,
               cl.razao_social nome_cliente,
               REPLACE(REPLACE(REPLACE(cl.cgc, '.', ''), '/', ''), '-', '') cnpj_cliente,
               cl.tipo_pessoa tipo_inscricao,
               CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.endereco_cobranca ELSE en.endereco END endereco,
               CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.bairro_cobranca ELSE en.bairro END bairro,
               REPLACE(REPLACE(CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.cep_cobranca ELSE en.cep END,
                               '-', ''), '.', '') cep,
               CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.cidade_cobranca ELSE en.cidade END cidade,
               CASE WHEN TRIM(cl.endereco_cobranca || cl.numero_cobranca) IS NOT NULL THEN cl.uf_cobranca ELSE en.uf END uf,
               tr.codigo_cliente || '/' || tr.codigo_representante codigo_cliente_representante,
               emp.codigo_empresa,
               emp.cgc cnpj,
               emp.razao_social nome_empresa,
               (SELECT MIN(em.email) FROM zanto_ven.entidade_email em
                 WHERE em.id_entidade = cl.id_entidade AND em.tipo_mail = 'FI') email_financeiro,
               CASE WHEN NVL(ct.imprime_endereco_cedente, cc.imprime_endereco_cedente) = 1
                    THEN NVL(ct.complemento_cedente, cc.complemento_cedente)
                    ELSE emp.cep || ' - ' || emp.cidade || '/' || emp.uf END complemento_cedente,
               CASE WHEN NVL(ct.imprime_endereco_cedente, cc.imprime_endereco_cedente) = 1
                    THEN NVL(ct.endereco_cedente, cc.endereco_cedente)
                    ELSE emp.endereco || ' - ' || emp.bairro || ' - ' || emp.cidade || '/' || emp.uf END endereco_cedente,
               e.valor_minimo_boleto,
               NVL(e.nao_emite_boleto_faturamento, 0) nao_emite_boleto_faturamento,
               e.taxa_adicional,
               e.multa,
               e.percentual_mora_diaria,
               e.id_especie_cobranca,
               NVL(e.tipo_identificador_boleto, 4) tipo_identificador_boleto,
               NVL(e.cobranca_registrada, 1) cobranca_registrada,
               CASE WHEN cl.utiliza_mora_cliente = 1 THEN cl.percentual_mora_diaria ELSE e.percentual_mora_diaria END
                   / 100 mora,
               ctr.codigo_carteira carteira,
               ctr.carteira_impressao,
               ctr.especie_boleto,
               ctr.dias_protesto,
               NVL(ctr.tipo_cobranca_carteira, 0) tipo_cobranca_carteira,
               tr.codigo_banco,
               tr.banco_correspondente,
               tr.seq_conta_correspondente,
               (SELECT MAX(ic.complemento) FROM zanto_fin.instrucao_cliente ic
                 WHERE ic.codigo_cliente = tr.codigo_cliente) complemento,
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
                   desconto_abatimento,
               zanto_fin.parcela(tr.sequencial_titulo_receber) parcela,
               ROUND(tr.valor * tr.multa / 100, 2) valor_multa,
               ct.codigo_convenio_pagamento,
               NVL(ct.operacao, cc.operacao) operacao_daycoval,
               NVL(ct.codigo_cedente, cc.codigo_cedente) codigo_cedente_daycoval,
               NVL(ct.digito_cedente, cc.digito_cedente) digito_cedente_daycoval,
               NVL(tr.supplier_codigo_autorizacao, ct.supplier_codigo_autorizacao) supplier_codigo_autorizacao,
               NVL(tr.situacao_aprovacao, 'A') situacao_aprovacao,
               ns.nota_saida,
               b.numero_documento_boleto,
               e.impressao_vencimento_fat,
               NVL(ct.nome_cedente, cc.nome_cedente) nome_cedente,
               NVL(ct.imprime_endereco_cedente, cc.imprime_endereco_cedente) imprime_endereco_cedente,
               NVL(ct.uso_banco_cobranca, cc.uso_banco_cobranca) uso_banco_cobranca,
               NVL(ct.imprime_digito_verificador, cc.imprime_digito_verificador) imprime_digito_verificador,
               NVL(ct.nosso_numero_regra_padrao, cc.nosso_numero_regra_padrao) nosso_numero_regra_padrao,
               NVL(ct.aceite_cobranca, cc.aceite_cobranca) aceite_cobranca,
               NVL(ct.codigo_empresa_banco, cc.codigo_empresa_banco) codigo_empresa_banco,
               NVL(ct.identificacao_empresa_cobranca, cc.identificacao_empresa_cobranca) identificacao_empresa_cobranca,
               NVL(ct.sequencial_conta_corrente, cc.sequencial_conta_corrente) seq_conta_corrente_default,
               NVL(ct.numero_conta, cc.numero_conta) conta_corrente_default,
               NVL(ct.digito_conta, cc.digito_conta) digito_conta_corrente_default,
               NVL(ct.tipo_conta, cc.tipo_conta) tipo_conta,
               NVL(ct.utiliza_cobrebemx, cc.utiliza_cobrebemx) utiliza_cobrebemx,
               NVL(NVL(ct.cip, cc.cip), '000') cip,
               NVL(ct.linha_digitavel_recib_pagador, cc.linha_digitavel_recib_pagador) linha_digitavel_recib_pagador,
               NVL(ct.nome_beneficiario, cc.nome_beneficiario) nome_beneficiario,
               NVL(ct.nosso_numero_ini, cc.nosso_numero_ini) nosso_numero_ini,
               NVL(ct.nosso_numero_fim, cc.nosso_numero_fim) nosso_numero_fim,
               NVL(ct.prefixo_boleto, cc.prefixo_boleto) prefixo_boleto,
               NVL(ct.quantidade_resta_msg, cc.quantidade_resta_msg) quantidade_resta_msg,
               NVL(ct.flag_mensagem, cc.flag_mensagem) flag_mensagem,
               CASE WHEN NVL(b.tipo_numeracao_boleto, 'B') = 'B' THEN b.codigo_empresa_banco
                    ELSE NVL(ct.codigo_cedente, cc.codigo_cedente) END codigo_cedente,
               CASE WHEN NVL(b.tipo_numeracao_boleto, 'B') = 'B' THEN b.digito_empresa_banco
                    ELSE NVL(ct.digito_cedente, cc.digito_cedente) END digito_cedente,
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN ctc.imprime_sacador_avalista
                    ELSE NVL(ct.imprime_sacador_avalista, cc.imprime_sacador_avalista) END imprime_sacador_avalista,
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN ctc.sacador_avalista
                    ELSE NVL(ct.sacador_avalista, cc.sacador_avalista) END sacador_avalista,
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN NVL(ctc.cpf_cnpj_avalista, cempc.cgc)
                    ELSE NVL(NVL(ct.cpf_cnpj_avalista, cc.cpf_cnpj_avalista), emp.cgc) END sacador_avalista_cnpj,
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN ctc.boleto_responsabilidade
                    ELSE NVL(NVL(ct.boleto_responsabilidade, cc.boleto_responsabilidade), 'B') END boleto_responsabilidade,
               CASE WHEN ctc.sequencial_conta_corrente IS NOT NULL THEN bc.local_pagamento ELSE b.local_pagamento END
                   local_pagamento
          FROM zanto_fin.titulo_receber tr
          JOIN zanto_mat.nota_saida ns ON ns.sequencial_nota_saida = tr.sequencial_nota_saida
          JOIN zanto_fin.cliente cl ON cl.codigo_cliente = tr.codigo_cliente
          LEFT JOIN zanto_ven.entidade en ON en.id_entidade = cl.id_entidade
          JOIN zanto_fin.especie_cobranca e ON e.id_especie_cobranca = tr.id_especie_cobranca AND e.tipo = 'CO'
          JOIN zanto_fis.empresa emp ON emp.codigo_empresa = tr.codigo_empresa
          LEFT JOIN zanto_fin.banco b ON b.codigo_banco = tr.codigo_banco
          LEFT JOIN zanto_fin.conta_corrente cc ON cc.sequencial_conta_corrente = b.sequencial_conta_corrente
          LEFT JOIN zanto_fin.conta_corrente ct ON ct.sequencial_conta_corrente = tr.sequencial_conta_corrente
          LEFT JOIN zanto_fin.conta_corrente ctc ON ctc.sequencial_conta_corrente = tr.seq_conta_correspondente
          LEFT JOIN zanto_fis.empresa cempc ON cempc.codigo_empresa = ctc.codigo_empresa
          LEFT JOIN zanto_fin.banco bc ON bc.codigo_banco = ctc.banco
          LEFT JOIN zanto_fin.carteira ctr ON ctr.id_carteira = e.id_carteira
         WHERE tr.data_baixa IS NULL
           /*CRITERIO-00(I)*/ AND tr.sequencial_titulo_receber IN
               (SELECT ci.numero FROM zanto.clausula_in ci WHERE ci.chave = 10) /*CRITERIO-00(F)*/
           /*CRITERIO-01(I)*/ AND tr.sequencial_nota_saida IN
               (SELECT ci.numero FROM zanto.clausula_in ci WHERE ci.chave = 9) /*CRITERIO-01(F)*/
       ) t

-- name: Q_Parametros
SELECT /*PRG# 9070*/ valor_minimo_boleto, taxa_adicional, desconto_abatimento_boleto
  FROM zanto_ven.parametros
 WHERE codigo_empresa = :codigo_empresa

-- name: Q_ParametrosFinanceiro
SELECT /*PRG# 9070*/ imprime_comprovante_entrega, caminho_imagens_cobrebemx
  FROM zanto_fin.parametros
 WHERE codigo_empresa = :codigo_empresa

-- name: Q_DadosCedente
SELECT /*PRG# 9070*/ razao_social cedente, cgc, endereco, cep, bairro, cidade, uf
  FROM zanto_fis.empresa
 WHERE codigo_empresa = CASE WHEN :metodo = 'METODO_E' AND :empresa = 1 THEN 3
                             WHEN :metodo = 'METODO_E' AND :empresa = 2 THEN 4
                             ELSE :empresa END

-- name: Q_AgenciaBoleto
SELECT /*PRG# 9070*/ MAX(codigo_agencia_default) codigo_agencia_default,
       MAX(digito_agencia_default) digito_agencia_default,
       MAX(numero_conta_default) numero_conta_default,
       MAX(digito_conta_default) digito_conta_default,
       MAX(prefixo_boleto_default) prefixo_boleto_default,
       MAX(codigo_agencia_correspondente) codigo_agencia_correspondente,
       MAX(digito_agencia_correspondente) digito_agencia_correspondente,
       MAX(numero_conta_correspondente) numero_conta_correspondente,
       MAX(digito_conta_correspondente) digito_conta_correspondente,
       MAX(prefixo_boleto_correspondente) prefixo_boleto_correspondente,
       MAX(posto_agencia) posto_agencia
  FROM (SELECT ag.agencia codigo_agencia_default, ag.digito_agencia digito_agencia_default,
               cc.numero_conta numero_conta_default, cc.digito_conta digito_conta_default,
               cc.prefixo_boleto prefixo_boleto_default,
               NULL codigo_agencia_correspondente, NULL digito_agencia_correspondente,
               NULL numero_conta_correspondente, NULL digito_conta_correspondente,
               NULL prefixo_boleto_correspondente, cc.posto_agencia
          FROM zanto_fin.conta_corrente cc
          LEFT JOIN zanto_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
         WHERE cc.sequencial_conta_corrente = :sequencial_conta_corrente
        UNION ALL
        SELECT NULL, NULL, NULL, NULL, NULL,
               ag.agencia, ag.digito_agencia, cc.numero_conta, cc.digito_conta, cc.prefixo_boleto, cc.posto_agencia
          FROM zanto_fin.conta_corrente cc
          LEFT JOIN zanto_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
         WHERE cc.sequencial_conta_corrente = :seq_conta_correspondente)

-- name: Q_Observacao_Banco
SELECT /*PRG# 9070*/
       CASE WHEN cc.utiliza_observacao_boleto = 1 THEN cc.observacao_boleto ELSE b.observacao_boleto END
           observacao_boleto,
       CASE WHEN cc.utiliza_observacao_boleto = 1 THEN NVL(cc.gerar_obs_padrao_variaveis, 0) ELSE 0 END
           gerar_obs_padrao_variaveis
  FROM zanto_fin.banco b
  LEFT JOIN zanto_fin.conta_corrente cc ON cc.sequencial_conta_corrente = :sequencial_conta_corrente
 WHERE b.codigo_banco = :banco

-- name: qryDadosEmail
SELECT /*PRG# 9070*/ p.enviar_email_boleto, p.id_auto_texto, at.assunto, at.mensagem,
       pn.remetente_default, pn.id_processo_notificacao,
       cl.id_entidade, cl.razao_social, cl.cgc cliente_cnpj,
       tr.codigo_empresa, tr.sequencial_titulo_receber, tr.data_vencimento,
       emp.cgc empresa_cnpj, emp.razao_social empresa_razao_social, emp.endereco empresa_endereco,
       emp.cep empresa_cep, emp.uf empresa_uf, emp.cidade empresa_cidade,
       (SELECT MIN(ns.nota_saida) FROM zanto_fin.relacionamento_titulo_receber r
          JOIN zanto_mat.nota_saida ns ON ns.sequencial_nota_saida = r.sequencial_nota_saida
         WHERE r.sequencial_titulo_receber = tr.sequencial_titulo_receber) nota_saida
  FROM zanto_fin.titulo_receber tr
  JOIN zanto_fin.parametros p ON p.codigo_empresa = tr.codigo_empresa AND p.enviar_email_boleto = 1
  LEFT JOIN zanto.auto_texto at ON at.id_auto_texto = p.id_auto_texto
  LEFT JOIN zanto.processo_notificacao pn ON pn.id_processo_notificacao = at.id_processo_notificacao
  JOIN zanto_fin.cliente cl ON cl.codigo_cliente = tr.codigo_cliente
  JOIN zanto_fis.empresa emp ON emp.codigo_empresa = tr.codigo_empresa
 WHERE tr.sequencial_titulo_receber = :sequencial_titulo_receber

-- name: qryEntidade
SELECT /*PRG# 9070*/ em.email
  FROM zanto_ven.entidade e
  JOIN zanto_ven.entidade_email em ON em.id_entidade = e.id_entidade AND em.tipo_mail = 'FI'
 WHERE e.id_entidade = :id_entidade
 ORDER BY em.id_entidade_email

-- name: SQL_ConfigFaturamento
SELECT /*PRG# 9070*/ calculo_faturamento FROM zanto.config_zanto

-- name: SQL_ExisteBoleto
SELECT /*PRG# 9070*/ COUNT(1) FROM zanto_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :titulo

-- name: SQL_NossoNumero
begin
  zanto_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);
end;

-- name: SQL_NumeroTituloBanco
SELECT /*PRG# 9070*/ numero_titulo_banco FROM zanto_fin.titulo_receber WHERE sequencial_titulo_receber = :titulo

-- name: SQL_CarregaBoleto
SELECT /*PRG# 0000*/ boleto_impresso, nome_arquivo
  FROM zanto_fin.titulo_receber_boleto
 WHERE sequencial_titulo_receber = :sequencial_titulo_receber
 ORDER BY data_criacao DESC, id_titulo_receber_boleto DESC

-- name: SQL_GravaBoleto
INSERT INTO zanto_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo,
       boleto_impresso, usuario_criacao, data_criacao, origem, valor_boleto, linha_instrucao_1, linha_instrucao_2,
       linha_instrucao_3, linha_instrucao_4, linha_instrucao_5, linha_instrucao_6, linha_instrucao_7,
       linha_instrucao_8, mensagem_completa, justificativa)
VALUES (zanto_fin.sq_titulo_receber_boleto.NEXTVAL, :titulo, :nome_arquivo, :boleto, USER, SYSDATE, :origem,
        :valor, :l1, :l2, :l3, :l4, :l5, :l6, :l7, :l8, :mensagem, :justificativa)

-- name: SQL_GravaLinhaDigitavel
UPDATE zanto_fin.titulo_receber SET linha_digitavel_boleto = :linha WHERE sequencial_titulo_receber = :titulo

-- name: SQL_GravaSerasa
UPDATE zanto_fin.serasa_pefin_item
   SET boleto_impresso = :boleto, nome_arquivo = :nome_arquivo, linha_digitavel = :linha,
       linha_instrucao_1 = :l1, linha_instrucao_2 = :l2, linha_instrucao_3 = :l3, linha_instrucao_4 = :l4,
       linha_instrucao_5 = :l5, linha_instrucao_6 = :l6, linha_instrucao_7 = :l7, linha_instrucao_8 = :l8,
       local_pagamento = :local_pagamento
 WHERE id_serasa_pefin_item = :id

-- name: SQL_EmpresaEnviaEmail
SELECT /*PRG# 9070*/ COUNT(1) FROM zanto_fin.titulo_receber tr
  JOIN zanto_fin.parametros p ON p.codigo_empresa = tr.codigo_empresa
 WHERE tr.sequencial_titulo_receber = :titulo AND p.enviar_email_boleto = 1

-- name: SQL_ModoEmissao
SELECT /*PRG# 9070*/ modo_emissao_documento_edoc FROM zanto_rh.funcionario WHERE TRIM(username) = TRIM(USER)

-- name: SQL_NotaEletronica
SELECT /*PRG# 9070*/ nf.numero_documento, nf.serie
  FROM zanto_fin.titulo_receber tr
  JOIN zanto_fin.relacionamento_titulo_receber r ON r.sequencial_titulo_receber = tr.sequencial_titulo_receber
  JOIN zanto_mat.nota_saida ns ON ns.sequencial_nota_saida = r.sequencial_nota_saida AND ns.situacao = 'I'
  JOIN zanto_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal AND nf.situacao = 'A'
 WHERE tr.sequencial_titulo_receber = :titulo

-- name: SQL_HtmlBoleto
SELECT /*PRG# 9070*/ html_boleto_cobrebemx FROM zanto_fin.banco WHERE codigo_banco = :banco

-- name: SQL_ReservaTitulo
SELECT /*PRG# 9070*/ zanto_fin.pkg_titulo_receber.reserva_emissao_boleto(:titulo) FROM dual

-- name: SQL_LiberaTitulos
begin
  zanto_fin.pkg_titulo_receber.libera_emissao_boleto;
end;

-- name: SQL_MarcaPendente
UPDATE zanto_fin.titulo_receber_boleto_reserva SET pendente = :pendente
 WHERE sequencial_titulo_receber = :titulo AND sessao = SYS_CONTEXT('USERENV', 'SESSIONID')
