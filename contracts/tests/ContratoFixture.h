// The contract screens' fixture: the title seed (companies, parties, banks,
// accounts, species) with contract types, accounts of the chart, contracts
// and their titles, the server's clock on 14/03/2025 at noon. The list is
// opened the way ex_contrato opens it.
#pragma once

#include "contracts/U_AnexosContrato.h"
#include "contracts/U_Contrato.h"
#include "contracts/U_Contrato_Detalhe.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_Datamodule_Library.h"
#include "shell/U_PesquisaGlobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zanto::contracts::test {

using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

inline const TDateTime kHoje = EncodeDate(2025, 3, 14);

// Types: 1 FO, 2 CL, 3 DP, 4 CG, 5 FO shown only to ZANTO, 6 an unknown kind.
// Contracts of company 1 (day offsets from today):
//   501 FO, -10, one payable title of 1,000.00 open
//   502 FO, -200 (outside the period), a title open
//   503 FO, -5, no title (open value null)
//   504 CG, -3, no instalment (counts as pending)
//   505 restricted type, -2, a title of 300.00 open
//   506 CL, -20, a receivable title of 800.00 fully received
//   507 DP, -1, a title of 250.00 open
//   508 company 2, -4, a title open
class ContratosDb : public hostdb::testing::TitlesSeedTest {
public:
    void SetUp() override;
    void TearDown() override;

    // The list as ex_contrato shows it (modeless, its show step run).
    TF_Contrato& Lista();
    // The list's contract keys in its order.
    std::vector<long long> Chaves();
    bool VaiPara(long long id);
    long long Contratos() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.CONTRATO"); }
    std::string Coluna(long long id, const std::string& coluna) {
        return Text("SELECT " + coluna +
                    " FROM ZANTO_FIN.CONTRATO WHERE ID_CONTRATO = " + std::to_string(id));
    }
    void TituloPagar(long long seq, long long contrato, double valor, int empresa = 1);
    void TituloReceber(long long seq, long long contrato, double valor, double recebido);
    // What the title screens need to open and save the contracts' titles:
    // their stored columns, a commitment, species granted, no approval.
    void ComoAsTelasDeTitulos();
    // Runs `passo` inside the record screen of contract `id` opened for a
    // change (settled contracts listed too); the screen is cancelled after.
    void NoRegistro(ScriptedResponder& dialogs, long long id,
                    const std::function<void(TF_Contrato_Detalhe&)>& passo);
};

} // namespace zanto::contracts::test
