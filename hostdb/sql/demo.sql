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

-- Contracts of company 1, dated within the last 90 days of the day the demo
-- is loaded: rent to pay (two open titles), freight expenses (one open title)
-- with a supplier now blocked, maintenance to receive (one open title), a
-- working-capital loan at the Bradesco account with its financial product and
-- calculation routine but no instalments yet, an agreement of a kind of its
-- own (one open title), and a consortium whose type only CONSULTA may see. Two accounts of company 1 at Itaú share the number
-- 55500; company 2 is a branch of company 1 and shares its chart of accounts.
INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, CLASSIFICACAO,
                                      CODIGO_CONTA_PAI, ATIVA, POSSUI_CENTRO_CUSTO) VALUES
    (901, 1, 3, 'DESPESAS OPERACIONAIS', '3', NULL, 1, 0),
    (902, 1, 311, 'ALUGUÉIS E ARRENDAMENTOS', '3.1.1', 901, 1, 1),
    (903, 1, 312, 'FRETES E CARRETOS', '3.1.2', 901, 1, 1),
    (904, 1, 313, 'CONSÓRCIOS (ENCERRADA)', '3.1.3', 901, 0, 0);

INSERT INTO ZANTO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2);

INSERT INTO ZANTO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO, UTILIZA_PERMISSAO_USUARIO,
                                     CODIGO_CONTA_CONTABIL) VALUES
    (901, 'ALUGUEL DE IMÓVEIS', 'FO', 0, 902),
    (902, 'PRESTAÇÃO DE SERVIÇOS', 'CL', 0, NULL),
    (903, 'DESPESAS FIXAS', 'DP', 0, 903),
    (904, 'CAPITAL DE GIRO', 'CG', 0, NULL),
    (905, 'CONSÓRCIO DA DIRETORIA', 'FO', 1, NULL),
    (906, 'ACORDOS DIVERSOS', 'OU', 0, NULL);

INSERT INTO ZANTO_FIN.TIPO_CONTRATO_USUARIO (ID_TIPO_CONTRATO, USUARIO) VALUES (905, 'CONSULTA');

INSERT INTO ZANTO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, CODIGO_FORNECEDOR, DATA, TIPO,
                                                    MOTIVO, USUARIO) VALUES
    (901, 2, CAST(julianday('now') - 2415018.5 AS INTEGER) - 60, 'L', 'CADASTRO LIBERADO', 'ZANTO'),
    (902, 2, CAST(julianday('now') - 2415018.5 AS INTEGER) - 3, 'B', 'PENDÊNCIA DE DOCUMENTOS', 'ZANTO');

INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, BANCO, AGENCIA,
                                      DIGITO_AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME, ATIVA) VALUES
    (901, 1, 3, 341, '0501', '0', '55500', '1', 'ITAÚ APLICAÇÕES', 'S'),
    (902, 1, 3, 341, '0501', '0', '55500', '2', 'ITAÚ GARANTIAS', 'S');

INSERT INTO ZANTO_FIN.ROTINA_CALCULO (ID_ROTINA_CALCULO, NOME_ROTINA, FORMULA, FORMULA_VALIDA) VALUES
    (901, 'JUROS CDI + SPREAD', '=(1+CDI*PERCENTUAL/100)*(1+SPREAD/100)-1', 'S');

INSERT INTO ZANTO_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE,
                                          OPERACAO, INICIO_VIGENCIA, ATIVO, PERCENTUAL_CDI, SPREAD,
                                          ID_ROTINA_CALCULO) VALUES
    (901, 'CAPITAL DE GIRO PRÉ-APROVADO', 237, 1, 'CG', julianday('2024-01-01') - 2415018.5, 1, 110, 1.5, 901);

INSERT INTO ZANTO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, DESCRICAO, DATA, DATA_VENCIMENTO, VALOR,
                                CODIGO_CLIENTE, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_INDICE,
                                DATA_FECHAMENTO_CAMBIO, VALOR_FECHAMENTO_CAMBIO, CODIGO_CONTA_CONTABIL,
                                CAPITAL_CONTA_CORRENTE, CAPITAL_CODIGO_BANCO, CAPITAL_DATA_CREDITO, CAPITAL_TAXA,
                                CAPITAL_JUROS, CAPITAL_PRAZO, CAPITAL_JUROS_APROPRIAR, ID_PRODUTO_FINANCEIRO,
                                PERCENTUAL_CDI, SPREAD, NUMERO_CONTRATO_BANCO, OBSERVACAO_CONTRATO) VALUES
    (901, 901, 'Aluguel do centro de distribuição', CAST(julianday('now') - 2415018.5 AS INTEGER) - 15,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 350, 36000, NULL, 1, 1, 1, NULL, 0, 902,
        NULL, NULL, NULL, 0, 0, NULL, 0, NULL, NULL, NULL, '901', 'Reajuste anual pelo IGP-M'),
    (902, 903, 'Frete mensal das lojas', CAST(julianday('now') - 2415018.5 AS INTEGER) - 30,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 335, 14400, NULL, 2, 1, 1, NULL, 0, 903,
        NULL, NULL, NULL, 0, 0, NULL, 0, NULL, NULL, NULL, '902', NULL),
    (903, 902, 'Manutenção das máquinas de costura', CAST(julianday('now') - 2415018.5 AS INTEGER) - 20,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 345, 9600, 2, NULL, 1, 1, NULL, 0, NULL,
        NULL, NULL, NULL, 0, 0, NULL, 0, NULL, NULL, NULL, '903', NULL),
    (904, 904, 'Contrato de Capital de Giro', CAST(julianday('now') - 2415018.5 AS INTEGER) - 10,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 385, 250000, NULL, NULL, 1, 1, NULL, 0, NULL,
        1, 237, CAST(julianday('now') - 2415018.5 AS INTEGER) - 9, 0, 0, 12, 0, 901, 110, 1.5, 'CG-2025-0042',
        'Crédito em conta no dia seguinte'),
    (905, 905, 'Consórcio de veículos da diretoria', CAST(julianday('now') - 2415018.5 AS INTEGER) - 5,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 700, 84000, NULL, 1, 1, 1, NULL, 0, NULL,
        NULL, NULL, NULL, 0, 0, NULL, 0, NULL, NULL, NULL, '905', NULL),
    (906, 906, 'Acordo de cessão de espaço', CAST(julianday('now') - 2415018.5 AS INTEGER) - 40,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 325, 4800, NULL, 1, 1, 1, NULL, 0, NULL,
        NULL, NULL, NULL, 0, 0, NULL, 0, NULL, NULL, NULL, '906', NULL);

INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES
    (901, 'CTR', 'CONTRATO');

INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO,
                                    CODIGO_FORNECEDOR, ID_CONTRATO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR,
                                    CODIGO_INDICE) VALUES
    (901, 1, 901, 'ALG-01', 1, 901, CAST(julianday('now') - 2415018.5 AS INTEGER) - 15,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 15, 3000, 1),
    (902, 1, 901, 'ALG-02', 1, 901, CAST(julianday('now') - 2415018.5 AS INTEGER) - 15,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 45, 3000, 1),
    (903, 1, 901, 'FRT-01', 2, 902, CAST(julianday('now') - 2415018.5 AS INTEGER) - 30,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 5, 1200, 1),
    (904, 1, 901, 'CNS-01', 1, 905, CAST(julianday('now') - 2415018.5 AS INTEGER) - 5,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 25, 3500, 1),
    (905, 1, 901, 'ACD-01', 1, 906, CAST(julianday('now') - 2415018.5 AS INTEGER) - 40,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 20, 400, 1);

INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE,
                                      SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ID_CONTRATO, DATA_EMISSAO,
                                      DATA_VENCIMENTO, VALOR, CODIGO_INDICE) VALUES
    (901, 1, 2, 901, 'MNT-01', 903, CAST(julianday('now') - 2415018.5 AS INTEGER) - 20,
        CAST(julianday('now') - 2415018.5 AS INTEGER) + 10, 800, 1);

INSERT INTO ZANTO_FIN.ANEXOS_CONTRATO (ID_ANEXO, ID_CONTRATO, NOME_ARQUIVO, OBSERVACAO, ARQUIVO) VALUES
    (901, 901, 'contrato_locacao_cd.pdf', 'Contrato assinado pelas duas partes', X'255044462D312E340A'),
    (902, 901, 'laudo_vistoria.txt', 'Vistoria de entrada do imóvel', X'566973746F72696120646520656E74726164610A');
