// The bank registry's tests: an in-memory host database with five banks,
// their agencies and accounts (237 with an approved slip setup of its own,
// 341 the correspondent of bank 1's approved account, 104 with neither, 33
// named by nothing), barcode types of 237 with fields, bank histories of
// both kinds and two financial products. The list is created into F_Banco
// and its show step run, as the screens that open it do.
#pragma once

#include "bankslip_issue/U_Banco.h"
#include "bankslip_issue/U_Banco_Detalhe.h"

#include "hostdb/testing/fixture.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_PesquisaGlobal.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto::bankslip_issue {

class BancoDb : public hostdb::testing::StandInTest {
public:
    void SetUp() override {
        StandInTest::SetUp();
        // The payment instruction's columns the cases name (the table is the
        // payables' own; whatever else it holds is left as it is).
        Exec("CREATE TABLE IF NOT EXISTS ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE "
             "NUMBER(10))");
        for (const char* coluna : {"VALOR_DOCUMENTO NUMBER(15,2)", "CAMPO_LIVRE VARCHAR2(25)"}) {
            const std::string nome = std::string(coluna).substr(0, std::string(coluna).find(' '));
            if (Number("SELECT COUNT(*) FROM pragma_table_info('TITULO_PAGAR_MODALIDADE', 'ZANTO_FIN') WHERE "
                       "name = '" +
                       nome + "'") == 0)
                Exec(std::string("ALTER TABLE ZANTO_FIN.TITULO_PAGAR_MODALIDADE ADD COLUMN ") + coluna);
        }
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE) VALUES "
             "(1, 'BANCO DO BRASIL', 'www.bb.com.br'), (33, 'SANTANDER', NULL), "
             "(104, 'CAIXA', 'www.caixa.gov.br'), (237, 'BRADESCO', 'www.bradesco.com.br'), (341, 'ITAU', "
             "NULL)");
        Exec("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) VALUES "
             "(10, 237, '0001', 'OSASCO'), (11, 1, '3456', 'CENTRO'), (12, 341, '0500', 'PAULISTA'), "
             "(13, 104, '0100', 'SE')");
        Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
             "SEQUENCIAL_AGENCIA, "
             "BANCO, AGENCIA, NUMERO_CONTA, NOME, SEQ_CONTA_CORRESPONDENTE) VALUES "
             "(100, 1, 10, 237, '0001', '1234', 'BRADESCO MATRIZ', NULL), "
             "(101, 1, 11, 1, '3456', '5678', 'BB MATRIZ', 102), "
             "(102, 1, 12, 341, '0500', '9012', 'ITAU CORRESPONDENTE', NULL), "
             "(103, 1, 13, 104, '0100', '3456', 'CAIXA MATRIZ', NULL)");
        Exec("INSERT INTO ZANTO_FIN.HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
             "HOMOLOGADO) "
             "VALUES (100, 1, 1), (101, 1, 1)");
        Exec("UPDATE ZANTO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 100 WHERE CODIGO_BANCO = 237");
        // Bank 237: a default type with three fields, and a second type without any.
        Exec("INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, "
             "CODIGO_BARRA_PADRAO) "
             "VALUES (1, 237, 'COBRANCA', 1), (2, 237, 'CONCESSIONARIA', 0)");
        Exec("INSERT INTO ZANTO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, "
             "TIPO, "
             "ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES "
             "(1, 1, NULL, 0, 1, 'VALOR_DOCUMENTO', 'VALOR EM CENTAVOS', 10, 10), "
             "(2, 1, NULL, 0, 2, 'CAMPO_LIVRE', 'CAMPO LIVRE', 20, 25), "
             "(3, 1, NULL, 1, 1, 'CAMPO_LIVRE', 'CAMPO LIVRE DA LINHA', 5, 25)");
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES "
             "('ENT', 'ENTRADAS', 'C'), ('SAI', 'SAIDAS', 'D')");
        Exec("INSERT INTO ZANTO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
             "CODIGO_ESPECIE_MOVIMENTO) VALUES (10, 'DEPOSITO', 'ENT'), (11, 'COBRANCA RECEBIDA', 'ENT'), "
             "(20, 'TARIFA', 'SAI'), (21, 'PAGAMENTO FORNECEDOR', 'SAI')");
        Exec("INSERT INTO ZANTO_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES "
             "(1, 'CDB'), (2, 'FUNDO DI'), (3, 'POUPANCA')");
        Exec("INSERT INTO ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, "
             "ID_PRODUTO_FINANCEIRO, "
             "CODIGO_BANCO) VALUES (1, 1, 237), (2, 2, 341)");
        Rights("ZANTO", {});
        User("ZANTO");
        shell::CriaPesquisasGlobais();
    }

    void TearDown() override {
        FreeAndNil(F_Banco);
        shell::LiberaPesquisasGlobais();
        StandInTest::TearDown();
    }

    // The list created and its show step run, without showing it.
    TF_Banco& Lista() {
        if (!F_Banco) {
            CreateForm(nullptr, F_Banco);
            F_Banco->OnShow(F_Banco.get());
        }
        return *F_Banco;
    }

    void VaiPara(int codigo) { ASSERT_TRUE(Lista().Q_Banco.Locate("CODIGO_BANCO", {Variant(codigo)})); }

    double Conta(const std::string& tabelaEFiltro) { return Number("SELECT COUNT(*) FROM " + tabelaEFiltro); }
};

} // namespace zanto::bankslip_issue
