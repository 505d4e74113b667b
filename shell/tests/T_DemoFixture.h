// The fixture of the list and record screen tests: an in-memory host
// database with three banks, two agencies of bank 237 and three users:
// ZANTO (every right), CONSULTA (no update) and RESTRITO (no insert, no
// delete). The demonstration list is created into F_DemoBancos and its show
// step run, as the screens that open a list do.
#pragma once

#include "T_DemoAgencia5.h"
#include "T_DemoBanco.h"
#include "T_DemoBancos.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/sql_text.h"
#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace zanto::shell {

class DemoDb : public ::testing::Test {
public:
    void SetUp() override {
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil'), (237, "
             "'Bradesco'), "
             "(341, 'Itaú')");
        Exec("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME, CIDADE) VALUES "
             "(1, 237, '0001', 'Centro', 'Osasco'), (2, 237, '3380', 'Paulista', 'São Paulo')");
        Exec("INSERT INTO ZANTO.USUARIO_DIREITO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES "
             "('ZANTO', 0, 0, 0), ('CONSULTA', 0, 1, 0), ('RESTRITO', 1, 0, 1)");
        User("ZANTO");
    }

    void TearDown() override {
        FreeAndNil(F_DemoBancos);
        db.reset();
        sqlite3_close(handle);
    }

    void User(const char* name) { db::SessionOf(handle).user = name; }

    void Exec(const std::string& sql) { hostdb::testing::ExecSql(handle, sql); }

    // The first column of the first row as text; "<none>" without a row.
    std::string One(const std::string& sql) { return hostdb::testing::FirstAsText(handle, sql); }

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

    // Positions the list on a bank.
    void VaiPara(int codigo) { ASSERT_TRUE(Lista().Q_Bancos.Locate("CODIGO_BANCO", {Variant(codigo)})); }

    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
};

} // namespace zanto::shell
