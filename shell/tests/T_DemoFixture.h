// The fixture of the list and record screen tests: an in-memory host
// database with three banks, two agencies of bank 237 and three users:
// ZANTO (every right), CONSULTA (no update) and RESTRITO (no insert, no
// delete). The demonstration list is created into F_DemoBancos and its show
// step run, as the screens that open a list do.
#pragma once

#include "T_DemoAgencia5.h"
#include "T_DemoBanco.h"
#include "T_DemoBancos.h"

#include "hostdb/testing/fixture.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace zanto::shell {

class DemoDb : public hostdb::testing::StandInTest {
public:
    void SetUp() override {
        StandInTest::SetUp();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil'), (237, "
             "'Bradesco'), "
             "(341, 'Itaú')");
        Exec("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME, CIDADE) VALUES "
             "(1, 237, '0001', 'Centro', 'Osasco'), (2, 237, '3380', 'Paulista', 'São Paulo')");
        Rights("ZANTO", {});
        Rights("CONSULTA", {.update = true});
        Rights("RESTRITO", {.insert = true, .remove = true});
        User("ZANTO");
    }

    void TearDown() override {
        FreeAndNil(F_DemoBancos);
        StandInTest::TearDown();
    }

    std::string NomeBanco(int codigo) {
        return One("SELECT NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = " + std::to_string(codigo));
    }

    // The list created and its show step run, without showing it.
    TF_DemoBancos& Lista() {
        if (!F_DemoBancos) {
            CreateForm(nullptr, F_DemoBancos);
            F_DemoBancos->OnShow(F_DemoBancos.get());
        }
        return *F_DemoBancos;
    }

    // The list's own statement as its query holds it at show (line ended),
    // before any sort or filter.
    std::string BaseDaLista() { return Lista().Sql("Q_Bancos") + "\n"; }

    // Positions the list on a bank.
    void VaiPara(int codigo) { ASSERT_TRUE(Lista().Q_Bancos.Locate("CODIGO_BANCO", {Variant(codigo)})); }
};

} // namespace zanto::shell
