-- The demo data set: three companies, customers, suppliers, two users and
-- the bank accounts, consistent by key. Run as SQLite, not through the
-- dialect layer; dates are day numbers (day 0 = 1899-12-30, julianday
-- 2415018.5). Keys stay below 1000, where the sequences do not reach.

INSERT INTO ZANTO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES
    (1, 'REAL', 'R$'),
    (2, 'DÓLAR AMERICANO', 'US$'),
    (3, 'EURO', '€');

INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, FANTASIA, CGC, ENDERECO, BAIRRO, CEP, CIDADE, UF,
                               RAMO_ATIVIDADE, CODIGO_INDICE) VALUES
    (1, 'ZANTO INDÚSTRIA E COMÉRCIO LTDA', 'ZANTO MATRIZ', '12.345.678/0001-95', 'AV. DAS INDÚSTRIAS, 1000',
        'DISTRITO INDUSTRIAL', '87065-000', 'MARINGÁ', 'PR', 'INDÚSTRIA TÊXTIL', 1),
    (2, 'ZANTO INDÚSTRIA E COMÉRCIO LTDA - FILIAL CURITIBA', 'ZANTO CURITIBA', '12.345.678/0002-76',
        'RUA XV DE NOVEMBRO, 250', 'CENTRO', '80020-310', 'CURITIBA', 'PR', 'INDÚSTRIA TÊXTIL', 1),
    (3, 'ZANTO DISTRIBUIDORA S.A.', 'ZANTO DISTRIBUIDORA', '23.456.789/0001-95', 'AV. PAULISTA, 1500',
        'BELA VISTA', '01310-200', 'SÃO PAULO', 'SP', 'COMÉRCIO ATACADISTA', 1);

INSERT INTO ZANTO.CONFIG_ZANTO (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, MOEDA_ESTRANGEIRA2, CONTA_MOEDA_INTERNACIONAL,
                                APROVACAO_PAGAMENTO, CALCULO_MORA, CALCULO_MULTA, CALCULO_FATURAMENTO,
                                UTILIZA_EMPRESA_LOCAL, UTILIZA_LEITOR_CHEQUE, UTILIZA_EMITENTE_TITULO,
                                PLANO_CONTAS_UNIFICADO, GERA_DOC_SEQUENCIAL_BANCARIO, CODIGO_PAIS_EMPRESA,
                                CODIGO_COOPERATIVA, CONTA_CORRENTE_TITULO_RECEBER, MASCARA_CNPJ, MASCARA_CPF,
                                CONTROLA_NUMERACAO_PEDIDO, LIMITE_ITENS_PEDIDO, UTILIZA_TABELA_PRECO,
                                VALOR_UNITARIO_TABELA_PRECO, TIPO_PRECO)
VALUES (1, 2, 3, NULL,
        1, 'METODO_C', 'METODO_C', 'METODO_A',
        0, 0, 0,
        0, 0, 1058,
        0, 1, '99.999.999/9999-99;0;_', '999.999.999-99;0;_',
        0, 999, 0,
        0, 'V');

-- Entities: customers 101-104 (104 inactive), suppliers 201-202, employees 301-302.
INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, FANTASIA, CGC, TIPO_PESSOA, ATIVA,
                                ENDERECO, BAIRRO, CEP, CIDADE, UF) VALUES
    (101, 1001, 'COMERCIAL ALFA LTDA', 'ALFA', '34.567.890/0001-30', 'J', 1,
        'RUA DAS FLORES, 12', 'CENTRO', '87013-000', 'MARINGÁ', 'PR'),
    (102, 1002, 'BETA MAGAZINE S.A.', 'BETA MAGAZINE', '45.678.901/0001-75', 'J', 1,
        'AV. BRASIL, 4500', 'ZONA 01', '87013-000', 'MARINGÁ', 'PR'),
    (103, 1003, 'JOÃO DA SILVA', 'JOÃO DA SILVA', '123.456.789-09', 'F', 1,
        'RUA SÃO JOÃO, 77', 'VILA NOVA', '86010-000', 'LONDRINA', 'PR'),
    (104, 1004, 'GAMA CONFECÇÕES LTDA', 'GAMA', '56.789.012/0001-00', 'J', 0,
        'RUA DO COMÉRCIO, 8', 'CENTRO', '89010-000', 'BLUMENAU', 'SC'),
    (201, 2001, 'TECIDOS DELTA LTDA', 'DELTA TECIDOS', '67.890.123/0001-16', 'J', 1,
        'ROD. BR-376, KM 10', 'INDUSTRIAL', '87070-000', 'MARINGÁ', 'PR'),
    (202, 2002, 'TRANSPORTES ÉPSILON LTDA', 'ÉPSILON', '78.901.234/0001-05', 'J', 1,
        'AV. DOS TRANSPORTES, 300', 'JARDIM', '80040-000', 'CURITIBA', 'PR'),
    (301, 3001, 'MARIA OLIVEIRA', 'MARIA', '987.654.321-00', 'F', 1,
        'RUA DAS PALMEIRAS, 45', 'ZONA 07', '87020-000', 'MARINGÁ', 'PR'),
    (302, 3002, 'CARLOS PEREIRA', 'CARLOS', '111.444.777-35', 'F', 1,
        'RUA DOS IPÊS, 9', 'ZONA 05', '87015-000', 'MARINGÁ', 'PR');

INSERT INTO ZANTO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES
    (1, 101, 'FI', 'financeiro@alfa.com.br'),
    (2, 101, 'CO', 'vendas@alfa.com.br'),
    (3, 102, 'FI', 'contas.receber@betamagazine.com.br'),
    (4, 102, 'FI', 'tesouraria@betamagazine.com.br'),
    (5, 201, 'CP', 'faturamento@tecidosdelta.com.br'),
    (6, 301, 'PE', 'maria.oliveira@zanto.com.br'),
    (7, 302, 'PE', 'carlos.pereira@zanto.com.br');

INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, FANTASIA, CGC, TIPO_PESSOA, CODIGO_EMPRESA,
                               LIMITE_CREDITO) VALUES
    (1, 101, 'COMERCIAL ALFA LTDA', 'ALFA', '34.567.890/0001-30', 'J', 1, 50000),
    (2, 102, 'BETA MAGAZINE S.A.', 'BETA MAGAZINE', '45.678.901/0001-75', 'J', 1, 120000),
    (3, 103, 'JOÃO DA SILVA', 'JOÃO DA SILVA', '123.456.789-09', 'F', 2, 5000),
    (4, 104, 'GAMA CONFECÇÕES LTDA', 'GAMA', '56.789.012/0001-00', 'J', 3, 0);

INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE) VALUES
    (1, 'BANCO DO BRASIL S.A.', 2, NULL),
    (237, 'BANCO BRADESCO S.A.', 1, NULL),
    (341, 'ITAÚ UNIBANCO S.A.', 3, NULL);

-- Agency and account check digits as DigitoAgenciaConta computes them.
INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, NOME, CIDADE, UF) VALUES
    (1, 237, '1234', '3', 'AGÊNCIA CENTRO MARINGÁ', 'MARINGÁ', 'PR'),
    (2, 1, '3456', '8', 'AGÊNCIA AV. BRASIL', 'MARINGÁ', 'PR'),
    (3, 341, '0501', '0', 'AGÊNCIA XV DE NOVEMBRO', 'CURITIBA', 'PR');

-- The Bradesco account of company 1 is also registered in the bank's cheque
-- custody (company and branch codes).
INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, BANCO, AGENCIA,
                                      DIGITO_AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME, TIPO_REMESSA, CODIGO_CEDENTE,
                                      CARTEIRA, ATIVA, CODIGO_EMPRESA_CUSTODIA, CODIGO_FILIAL_CUSTODIA) VALUES
    (1, 1, 1, 237, '1234', '3', '56789', '2', 'BRADESCO MATRIZ', NULL, '56789', '09', 'S', '4321', '1'),
    (2, 1, 2, 1, '3456', '8', '12345', '5', 'BANCO DO BRASIL MATRIZ', NULL, '1234567', '17', 'S', NULL, NULL),
    (3, 2, 3, 341, '0501', '0', '98765', '4', 'ITAÚ CURITIBA', 'PM', '98765', '109', 'S', NULL, NULL),
    (4, 3, 1, 237, '1234', '3', '77001', '9', 'BRADESCO DISTRIBUIDORA', NULL, '77001', '09', 'S', NULL, NULL);

INSERT INTO ZANTO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, CODIGO_BANCO) VALUES
    (1, 'COBRANÇA BRADESCO', 237),
    (2, 'COBRANÇA BANCO DO BRASIL', 1),
    (3, 'COBRANÇA ITAÚ', 341);

-- The Itaú setup is recorded but not approved (HOMOLOGADO 0).
INSERT INTO ZANTO_FIN.HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, VERSAO_PATCH, HOMOLOGADO,
                                          CHAVE_BOLETO) VALUES
    (1, 1, '1.0', 1, '237-09-56789'),
    (3, 3, '1.0', 0, NULL);

INSERT INTO ZANTO_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, FORMATO_PARCELA,
                                  CODIGO_ESPECIE_COBRANCA, JUROS_MORA, OBRIG_APROV_RECEBER_MANUAIS,
                                  ENVIAR_EMAIL_BOLETO, ID_AUTO_TEXTO, OBRIGATORIO_OBJETO_CUSTO, ALTERA_TITULO_PAGAR,
                                  QTDE_APROVACAO_FINANCEIRA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR, DIAS_MINIMO_VENCIMENTO,
                                  DIAS_VENCIMENTO_FUTURO_PAGAR, PRODUTO_FINANCEIRO_COD_INDICE) VALUES
    (1, 1, '-', '00', 1, 0.0333, 0, 1, 1, 0, 1, 1, 1, 5, 365, 1),
    (2, 2, '/', NULL, 3, 0.0333, 0, 0, NULL, 0, 1, 1, 2, 0, 365, 1),
    (3, 3, '-', '00', 1, 0.05, 1, 1, 1, 1, 0, 2, 3, 10, 180, 1);

INSERT INTO ZANTO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO,
                                  CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR,
                                  DIGITO_CONTA_CORRENTE, TIPO_CONTA) VALUES
    (1, 201, 'TECIDOS DELTA LTDA', '67.890.123/0001-16', 'J', 'A', 237, '1234', '3', '88123', '0', '1'),
    (2, 202, 'TRANSPORTES ÉPSILON LTDA', '78.901.234/0001-05', 'J', 'A', 341, '0501', '0', '44556', '1', '1');

-- Two users: ZANTO may do everything; CONSULTA views records read-only and
-- sees company 1 only.
INSERT INTO ZANTO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, VISUALIZAR_TITULO_RECEBER,
                                  VISUALIZAR_TITULO_PAGAR, ALTERAR_TITULO, PERMITE_EXCLUIR_INSTRUCOES,
                                  VISUALIZAR_PEDIDOS) VALUES
    (1, 'MARIA OLIVEIRA', 'ZANTO', 301, 1, 1, 1, 1, 1),
    (2, 'CARLOS PEREIRA', 'CONSULTA', 302, 0, 0, 0, 0, 0);

INSERT INTO ZANTO.USUARIO_DIREITO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES
    ('ZANTO', 0, 0, 0),
    ('CONSULTA', 0, 1, 1);

INSERT INTO ZANTO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES
    ('CONSULTA', 1);

INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) VALUES
    (1, 'ENVIO DE BOLETOS', 'financeiro@zanto.com.br'),
    (2, 'COMPRAS', 'compras@zanto.com.br');

INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES
    (1, 1, 'Boleto <TITULO_NUMERO_NOTA> - <EMPRESA_RAZAO_SOCIAL>',
        'Prezado cliente <CLIENTE_RAZAO_SOCIAL>,' || char(13, 10) ||
        'segue em anexo o boleto com vencimento em <TITULO_DATA_VENCIMENTO>.' || char(13, 10) ||
        'Arquivos: <LISTA_ANEXO>');

INSERT INTO ZANTO.MENSAGEM_ERRO (CODIGO_ERRO, MENSAGEM) VALUES
    (1, 'Registro já cadastrado.'),
    (1400, 'Campo obrigatório não informado.'),
    (1722, 'Número inválido.'),
    (2291, 'Registro relacionado não encontrado.'),
    (2292, 'Registro em uso: não pode ser excluído.');

INSERT INTO ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, USUARIO_LIBERADO,
                                                  DATA_VENCIMENTO, USUARIO_LIBERACAO, DATA_LIBERACAO) VALUES
    (1, 1, 'NF-1001', 'ZANTO', julianday('2025-02-10') - 2415018.5, 'ZANTO', julianday('2025-02-01') - 2415018.5);

-- Post-dated cheques received by company 1 and one custody batch of them for
-- the Bradesco account, not sent yet. The issuers: a registered customer with
-- a CNPJ (ALFA) and one with a CPF (JOÃO DA SILVA), and a CNPJ and a CPF that
-- belong to no customer. CODIGO_BARRA is the cheque's CMC7 line without its
-- separators: bank, agency, C2, clearing house, number, type, C1, account, C3.
INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA,
                                  NUMERO_CHEQUE, TIPO_PESSOA, CPF, VALOR, DATA, VENCIMENTO_ORIGINAL, VENCIMENTO,
                                  NUMERO_COBRANCA, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_AGENCIA, PORTADOR,
                                  SEQUENCIAL_CONTA_CORRENTE, CODIGO_BARRA) VALUES
    (1, 1, 341, '0501', '0012345', '000101', 'J', '34.567.890/0001-30', 1234.56,
        julianday('2025-03-03') - 2415018.5, julianday('2025-04-10') - 2415018.5,
        julianday('2025-04-10') - 2415018.5, 0, 1, 1, 3, 'COMERCIAL ALFA LTDA', 1,
        '341050140180001015200000123454'),
    (2, 3, 1, '3456', '0098765', '000202', 'F', '123.456.789-09', 850,
        julianday('2025-03-03') - 2415018.5, julianday('2025-04-15') - 2415018.5,
        julianday('2025-04-15') - 2415018.5, 0, 1, 1, 2, 'JOÃO DA SILVA', 1,
        '001345670010002025700000987651'),
    (3, 2, 237, '1234', '0055501', '000303', 'J', '11.222.333/0001-81', 3200.10,
        julianday('2025-03-04') - 2415018.5, julianday('2025-05-02') - 2415018.5,
        julianday('2025-05-02') - 2415018.5, 0, 1, 1, 1, 'BETA MAGAZINE S.A.', 1,
        '237123420370003035800000555017'),
    (4, 1, 237, '1234', '0077720', '000404', 'F', '529.982.247-25', 99.90,
        julianday('2025-03-05') - 2415018.5, julianday('2025-05-20') - 2415018.5,
        julianday('2025-05-20') - 2415018.5, 0, 1, 1, 1, 'COMERCIAL ALFA LTDA', 1,
        '237123490370004045900000777206');

INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE (ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA_CADASTRO,
                                       DATA_ENVIO, USUARIO, NOME_ARQUIVO) VALUES
    (1, 1, 1, julianday('2025-03-06') - 2415018.5, NULL, 'ZANTO', NULL);

INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, SEQUENCIAL_CHEQUE_PRE,
                                            RETORNO) VALUES
    (1, 1, 1, NULL),
    (2, 1, 2, NULL),
    (3, 1, 3, NULL),
    (4, 1, 4, NULL);

-- ---- Payable titles of company 1 ----
-- Species DUP, TIT and NF granted to ZANTO; a blocked supplier (3), one whose
-- entity is inactive (4) and a favoured party (5) to whom supplier 1's entity
-- lets its payments go through a third-party account; the dollar in March
-- 2025; titles open, overdue, settled, in dollars, approved and of a contract.
INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO,
                                      OBRIGATORIO_RATEIO_CUSTO_PAGAR) VALUES
    (1, 'DUP', 'DUPLICATA', 0),
    (2, 'TIT', 'TÍTULO', 0),
    (3, 'NF', 'NOTA FISCAL', 1);
INSERT INTO ZANTO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES
    (1, 'ZANTO'), (2, 'ZANTO'), (3, 'ZANTO'), (1, 'CONSULTA');

INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, FANTASIA, CGC, TIPO_PESSOA, ATIVA,
                                ENDERECO, BAIRRO, CEP, CIDADE, UF) VALUES
    (203, 2003, 'FIOS ZETA LTDA', 'ZETA', '89.012.345/0001-90', 'J', 1, 'RUA DAS INDÚSTRIAS, 70', 'DISTRITO',
        '87065-000', 'MARINGÁ', 'PR'),
    (204, 2004, 'EMBALAGENS ETA LTDA', 'ETA', '90.123.456/0001-80', 'J', 0, 'AV. COLOMBO, 900', 'ZONA 07',
        '87020-000', 'MARINGÁ', 'PR'),
    (205, 2005, 'FACTORING TETA S.A.', 'TETA', '01.234.567/0001-70', 'J', 1, 'AV. PAULISTA, 1000', 'BELA VISTA',
        '01310-100', 'SÃO PAULO', 'SP');
INSERT INTO ZANTO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO,
                                  CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR,
                                  DIGITO_CONTA_CORRENTE, TIPO_CONTA, NOME_FANTASIA, BLOQUEADO) VALUES
    (3, 203, 'FIOS ZETA LTDA', '89.012.345/0001-90', 'J', 'A', 237, '1234', '3', '99001', '5', '1', 'ZETA', 1),
    (4, 204, 'EMBALAGENS ETA LTDA', '90.123.456/0001-80', 'J', 'A', 341, '0501', '0', '77001', '2', '1', 'ETA', 0),
    (5, 205, 'FACTORING TETA S.A.', '01.234.567/0001-70', 'J', 'A', 1, '3456', '7', '55001', '8', '1', 'TETA', 0);
INSERT INTO ZANTO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO,
                                               CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA,
                                               TIPO_CONTA, TIPO_PESSOA_FAVORECIDO) VALUES
    (1, 201, 205, 1, '3456', '7', '55001', '8', '1', 'J');

INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA_INDICE, VALOR) VALUES
    (2, julianday('2025-03-03') - 2415018.5, 5.7612),
    (2, julianday('2025-03-04') - 2415018.5, 5.7835),
    (2, julianday('2025-03-05') - 2415018.5, 5.7401);

INSERT INTO ZANTO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (901, 'FORNECIMENTO', 'FO');
INSERT INTO ZANTO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, DESCRICAO, DATA, DATA_VENCIMENTO, VALOR,
                                CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_INDICE) VALUES
    (901, 901, 'FORNECIMENTO DE FIOS 2025', julianday('2025-01-02') - 2415018.5,
        julianday('2025-12-31') - 2415018.5, 24000, 1, 1, 1);

INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                                    SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, ID_CONTRATO,
                                    DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE,
                                    JUROS_MULTA, MULTA, JUROS_MORA, MORA_DIARIA, VALOR_JUROS, DESCONTO,
                                    DESCONTO_DIARIO, ABATIMENTO, DESPESAS, TAXA_BOLETO, NUMERO_TITULO_BANCO,
                                    VALOR_FECHAMENTO_CAMBIO, SITUACAO_APROVACAO, DATA_BAIXA, VALOR_PAGO,
                                    USUARIO_CRIACAO, DATA_CRIACAO, MODALIDADE_PAGAMENTO) VALUES
    (501, 1, 1, 1, 'NF-5501', 1, 'D', NULL, julianday('2025-03-03') - 2415018.5,
        julianday('2025-04-10') - 2415018.5, julianday('2025-04-10') - 2415018.5, 4350, 1,
        2, 87, 0.033, 1.44, 0, 0, 0, 0, 0, 0, '.', 0, 'N', NULL, 0, 'ZANTO', julianday('2025-03-03') - 2415018.5, '00'),
    (502, 1, 1, 1, 'NF-5502', 2, 'D', NULL, julianday('2025-01-15') - 2415018.5,
        julianday('2025-02-10') - 2415018.5, julianday('2025-02-10') - 2415018.5, 1280, 1,
        2, 25.6, 0.033, 0.42, 0, 0, 0, 0, 0, 0, '.', 0, 'N', NULL, 0, 'ZANTO', julianday('2025-01-15') - 2415018.5, '00'),
    (503, 1, 1, 2, 'REC-503', 2, 'D', NULL, julianday('2025-01-05') - 2415018.5,
        julianday('2025-02-05') - 2415018.5, julianday('2025-02-05') - 2415018.5, 900, 1,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '.', 0, 'N', julianday('2025-02-05') - 2415018.5, 900, 'ZANTO',
        julianday('2025-01-05') - 2415018.5, '00'),
    (504, 1, 1, 3, 'INV-2025-77', 1, 'D', NULL, julianday('2025-03-03') - 2415018.5,
        julianday('2025-05-02') - 2415018.5, julianday('2025-05-02') - 2415018.5, 1800, 2,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '.', 5.7612, 'N', NULL, 0, 'ZANTO', julianday('2025-03-03') - 2415018.5, '00'),
    (505, 1, 1, 1, 'NF-5505', 1, 'D', NULL, julianday('2025-03-04') - 2415018.5,
        julianday('2025-04-20') - 2415018.5, julianday('2025-04-20') - 2415018.5, 2600, 1,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '.', 0, 'A', NULL, 0, 'ZANTO', julianday('2025-03-04') - 2415018.5, '00'),
    (506, 1, 1, 1, 'CT-901/03', 1, 'T', 901, julianday('2025-03-01') - 2415018.5,
        julianday('2025-03-31') - 2415018.5, julianday('2025-03-31') - 2415018.5, 2000, 1,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '.', 0, 'N', NULL, 0, 'ZANTO', julianday('2025-03-01') - 2415018.5, '00');
INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO,
                                              DATA) VALUES
    (1, 505, 'V', 'CONSULTA', julianday('2025-03-04 15:10') - 2415018.5),
    (2, 505, 'A', 'ZANTO', julianday('2025-03-05 09:30') - 2415018.5);
