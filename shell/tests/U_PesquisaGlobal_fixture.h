// The fixture of the lookup tests: an in-memory host database with banks
// whose names hold accents, a quote, "%" and "_" (and one that only the
// wildcards of "%" and "_" would match), and the four lookups
// created as the library's load creates them.
#pragma once

#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal2.h"
#include "shell/U_PesquisaGlobal5.h"
#include "shell/U_PesquisaGlobal5Report.h"

#include "hostdb/testing/fixture.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <set>
#include <string>

namespace zanto::shell {

class Pesquisas : public hostdb::testing::StandInTest {
public:
    void SetUp() override {
        StandInTest::SetUp();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES "
             "(1, 'Banco do Brasil'), (33, 'Santander'), (104, 'Caixa Econômica Federal'), "
             "(237, 'Bradesco'), (341, 'Itaú Unibanco'), (500, 'Banco João Pessoa'), "
             "(998, 'Crédito 50x O''BrienXSA'), (999, 'Crédito 50% O''Brien_SA')");
        CriaPesquisasGlobais();
    }

    void TearDown() override {
        LiberaPesquisasGlobais();
        FreeAndNil(F_PesquisaGlobal5Report);
        StandInTest::TearDown();
    }

    // The bank codes a query lists, in order.
    static std::vector<int> Codigos(TQuery& q, const char* campo = "CODIGO_BANCO") {
        std::vector<int> out;
        if (!q.Active()) return out;
        for (int i = 0; i < q.RecordCount(); ++i)
            out.push_back(q.CellValue(i, q.FieldByName(campo).Index()).toInt());
        return out;
    }
};

inline const char* const kBancos = "SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO";

} // namespace zanto::shell
