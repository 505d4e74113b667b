// The payable screens' fixture: the titles seed, the species DUP and TIT
// granted to the session user beside DM and NF, a supplier whose entity is
// inactive, a blocked one, a contract of each supplier, the clocks on
// 23/01/2025 10:00, and the list created into F_Titulo_Pagar as a contract
// opens it.
#pragma once

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto::payables {

inline constexpr double kHoje = 45680; // 23/01/2025, a Thursday

class PagarDb : public hostdb::testing::TitlesSeedTest {
public:
    void SetUp() override {
        TitlesSeedTest::SetUp();
        SetServerClock([] { return TDateTime(kHoje + 10.0 / 24); });
        SetLocalClock([] { return TDateTime(kHoje + 10.0 / 24); });
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES "
             "(10, 'DUP', 'DUPLICATA'), (11, 'TIT', 'TÍTULO')");
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES "
             "(1, 'ZANTO'), (2, 'ZANTO'), (10, 'ZANTO'), (11, 'ZANTO'), (1, 'CONSULTA'), (1, 'AVULSO')");
        Exec("INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES "
             "(23, 123, 'ENTIDADE INATIVA', 0), (24, 124, 'FORNECEDOR BLOQUEADO', 1)");
        Exec("INSERT INTO ZANTO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO, "
             "BLOQUEADO) "
             "VALUES (23, 23, 'ENTIDADE INATIVA', 'A', 0), (24, 24, 'FORNECEDOR BLOQUEADO', 'A', 1)");
        Exec("INSERT INTO ZANTO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (1, 'A PAGAR', "
             "'FO')");
        Exec("INSERT INTO ZANTO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, "
             "CODIGO_EMPRESA, "
             "VALOR) VALUES (70, 1, 21, 1, 9000), (71, 1, 22, 1, 500), (72, 1, NULL, 1, 100)");
        Exec("INSERT INTO ZANTO.USUARIO_DIREITO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('AVULSO', "
             "0, 0, 0)");
        // The seed's titles start pending, with the exchange-closing rate a
        // stored national title has.
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'N', VALOR_FECHAMENTO_CAMBIO = 0");
    }

    void TearDown() override {
        FreeAndNil(F_Titulo_Pagar);
        SetServerClock({});
        SetLocalClock({});
        TitlesSeedTest::TearDown();
    }

    // As a contract adding a payable opens it: show step, then the title of key 1.
    TF_Titulo_Pagar& ListaParaIncluir() {
        CreateForm(nullptr, F_Titulo_Pagar);
        F_Titulo_Pagar->OnShow(F_Titulo_Pagar.get());
        auto& l = *F_Titulo_Pagar;
        l.v_CadastroContrato = true;
        l.v_ValorContrato = 9000;
        l.Q_TituloPagar.Close();
        l.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(1));
        l.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(0));
        l.Q_TituloPagar.ParamByName("USUARIO").SetValue(Variant("ZANTO"));
        l.Q_TituloPagar.Open();
        return l;
    }

    // As a contract changing a payable opens it: no show step, one title.
    TF_Titulo_Pagar& ListaDoTitulo(double chave) {
        CreateForm(nullptr, F_Titulo_Pagar);
        auto& l = *F_Titulo_Pagar;
        l.SQL_INICIAL_Filtro = l.Q_TituloPagar.SQL.Text();
        l.Q_Empresa.Open();
        l.v_CadastroContrato = true;
        l.Q_TituloPagar.Close();
        l.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(chave));
        l.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(0));
        l.Q_TituloPagar.ParamByName("USUARIO").SetValue(Variant("ZANTO"));
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            l.Q_TituloPagar.ParamByName(p).SetValue(Variant("S"));
        l.Q_TituloPagar.Open();
        return l;
    }

    // A new row as a contract fills it.
    void PreencheComoContrato(TQuery& q) {
        q.Insert();
        q.FieldByName("CODIGO_FORNECEDOR").SetValue(Variant(21));
        q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetValue(Variant("FORNECEDOR DELTA LTDA"));
        q.FieldByName("NUMERO_TITULO").SetValue(Variant("CT-70/1"));
        q.FieldByName("ID_CONTRATO").SetValue(Variant(70));
        q.FieldByName("ORIGEM").SetValue(Variant("T"));
        q.FieldByName("VALOR").SetValue(Variant(1200.0));
        q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetValue(TDateTime(kHoje + 30.75));
        q.FieldByName("DATA_VENCIMENTO").SetValue(TDateTime(kHoje + 30.75));
    }

    // The cost side the session user may work with: expense commitments
    // 3101 and 3102 and revenue 3200; cost objects 40 and 41 of employee
    // ZANTO and 42 of nobody; 3101 paired with 40, 41 and 42 for company 1,
    // 3200 with 40; 3102 with none.
    void CustoDoUsuario() {
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
             "(31, 'DESPESAS', 'D'), (32, 'RECEITAS', 'R')");
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
             "(3101, 'MATERIA PRIMA', 31), (3102, 'FRETES', 31), (3200, 'VENDAS', 32)");
        Exec("INSERT INTO ZANTO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (40, 'FABRICA'), "
             "(41, 'ESCRITORIO'), (42, 'DEPOSITO')");
        Exec(
            "INSERT INTO ZANTO_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
            "(40, 1), (41, 1)");
        Exec("INSERT INTO ZANTO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_EMPRESA) "
             "VALUES "
             "(3101, 40, 1), (3101, 41, 1), (3101, 42, 1), (3200, 40, 1)");
    }

    int Titulos() { return static_cast<int>(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR")); }
};

} // namespace zanto::payables
