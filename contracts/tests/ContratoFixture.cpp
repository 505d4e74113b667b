/*
 * Implements the contract fixture. SetUp pins the server and local clocks to the same instant,
 * creates the global searches, installs the contract screen and seeds the chart, types, contracts
 * and titles. TearDown releases the same pieces in reverse. Dates go into SQL as day serials
 * offset from kHoje. The list is created lazily and reused by the helpers that walk it, locate a
 * contract and drive its record screen through a scripted modal.
 */
#include "ContratoFixture.h"

namespace zanto::contracts::test {

namespace {

// A day goes into SQL as kHoje's serial plus the offset, written as an integer: Dia(-10) is
// kHoje.value - 10.
std::string Dia(int deslocamento) {
    return std::to_string(static_cast<long long>(kHoje.value) + deslocamento);
}

} // namespace

void ContratosDb::SetUp() {
    TitlesSeedTest::SetUp();
    // Both clocks return the same instant, so server and local dates agree in every test.
    SetServerClock([] { return kHoje + 0.5; });
    SetLocalClock([] { return kHoje + 0.5; });
    // Created here and released in TearDown after the list is freed.
    shell::CriaPesquisasGlobais();
    InstalaContrato();

    // Accounts 311 and 312 hang under account 3, and 312 is inactive (ATIVA 0).
    Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
         "CLASSIFICACAO, CODIGO_CONTA_PAI, ATIVA) VALUES "
         "(1, 1, 3, 'DESPESAS', '3', NULL, 1), (2, 1, 311, 'ALUGUÉIS', '3.1.1', 1, 1), "
         "(3, 1, 312, 'SERVIÇOS ANTIGOS', '3.1.2', 1, 0)");
    // Only type 1 carries an account (2). Only type 5 uses user permission, and the next statement
    // grants it to ZANTO.
    Exec("INSERT INTO ZANTO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO, UTILIZA_PERMISSAO_USUARIO, "
         "CODIGO_CONTA_CONTABIL) VALUES "
         "(1, 'ALUGUEL', 'FO', 0, 2), (2, 'PRESTAÇÃO DE SERVIÇOS', 'CL', 0, NULL), "
         "(3, 'DESPESAS FIXAS', 'DP', 0, NULL), (4, 'CAPITAL DE GIRO', 'CG', 0, NULL), "
         "(5, 'CONSÓRCIO DA DIRETORIA', 'FO', 1, NULL), (6, 'OUTROS ACORDOS', 'OU', 0, NULL)");
    Exec("INSERT INTO ZANTO_FIN.TIPO_CONTRATO_USUARIO (ID_TIPO_CONTRATO, USUARIO) VALUES (5, 'ZANTO')");
    // Contract 504 has neither client nor supplier, 506 has client 11 and no supplier, and 508
    // belongs to company 2.
    Exec("INSERT INTO ZANTO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, DESCRICAO, DATA, DATA_VENCIMENTO, "
         "VALOR, "
         "CODIGO_CLIENTE, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_CONTRATO_BANCO) VALUES "
         "(501, 1, 'Aluguel do galpão', " +
         Dia(-10) + ", " + Dia(355) +
         ", 12000, NULL, 21, 1, 1, '501'), "
         "(502, 1, 'Aluguel antigo', " +
         Dia(-200) + ", " + Dia(100) +
         ", 5000, NULL, 21, 1, 1, '502'), "
         "(503, 1, 'Aluguel sem títulos', " +
         Dia(-5) + ", " + Dia(360) +
         ", 3000, NULL, 21, 1, 1, '503'), "
         "(504, 4, 'Contrato de Capital de Giro', " +
         Dia(-3) + ", " + Dia(720) +
         ", 100000, NULL, NULL, 1, 1, '504'), "
         "(505, 5, 'Consórcio', " +
         Dia(-2) + ", " + Dia(300) +
         ", 900, NULL, 21, 1, 1, '505'), "
         "(506, 2, 'Manutenção mensal', " +
         Dia(-20) + ", " + Dia(340) +
         ", 800, 11, NULL, 1, 1, '506'), "
         "(507, 3, 'Energia', " +
         Dia(-1) + ", " + Dia(30) +
         ", 250, NULL, 21, 1, 1, '507'), "
         "(508, 1, 'Aluguel da filial', " +
         Dia(-4) + ", " + Dia(360) + ", 700, NULL, 21, 2, 1, '508')");
    // Title keys start at 901 and follow their contracts: 908 carries company 2, the same as
    // contract 508.
    TituloPagar(901, 501, 1000);
    TituloPagar(902, 502, 500);
    TituloPagar(905, 505, 300);
    TituloPagar(907, 507, 250);
    TituloPagar(908, 508, 700, 2);
    // Title 906 gets a receipt of its whole 800, so it is fully received.
    TituloReceber(906, 506, 800, 800);
}

void ContratosDb::TearDown() {
    // The list goes first. ProcessMessages then handles whatever its release queued, while the
    // searches and the factory still exist.
    FreeAndNil(F_Contrato);
    Application()->ProcessMessages();
    shell::LiberaPesquisasGlobais();
    shell::SetFabricaContrato({});
    SetServerClock({});
    SetLocalClock({});
    TitlesSeedTest::TearDown();
}

// Supplier 21, species 1, number CT-<seq>, issued on day -10 and due on day +20.
void ContratosDb::TituloPagar(long long seq, long long contrato, double valor, int empresa) {
    const std::string s = std::to_string(seq);
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
         "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ID_CONTRATO) "
         "VALUES (" +
         s + ", " + std::to_string(empresa) + ", 21, 'CT-" + s + "', 1, " + Dia(-10) + ", " + Dia(20) + ", " +
         std::to_string(valor) + ", " + std::to_string(contrato) + ")");
}

// The title is due on day -5. A receipt is added only when recebido > 0, keyed seq + 8000 (906
// gives 8906) and dated day -6.
void ContratosDb::TituloReceber(long long seq, long long contrato, double valor, double recebido) {
    const std::string s = std::to_string(seq);
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ID_CONTRATO) "
         "VALUES (" +
         s + ", 1, 11, 'CR-" + s + "', 1, " + Dia(-20) + ", " + Dia(-5) + ", " + std::to_string(valor) +
         ", " + std::to_string(contrato) + ")");
    if (recebido > 0)
        Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
             "SEQUENCIAL_TITULO_RECEBER, "
             "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (" +
             std::to_string(seq + 8000) + ", " + s + ", " + std::to_string(recebido) + ", " +
             std::to_string(recebido) + ", " + Dia(-6) + ")");
}

TF_Contrato& ContratosDb::Lista() {
    // The list is created only while F_Contrato is null; later calls reuse it until TearDown frees
    // it.
    if (!F_Contrato) shell::ExecutaContrato(false);
    return *F_Contrato;
}

std::vector<long long> ContratosDb::Chaves() {
    std::vector<long long> out;
    TQuery& q = Lista().Q_Contrato;
    for (q.First(); !q.Eof(); q.Next())
        out.push_back(q.FieldByName("ID_CONTRATO").Value().toInt64());
    // Returning to First leaves the cursor on a row instead of past the end for the next helper.
    q.First();
    return out;
}

bool ContratosDb::VaiPara(long long id) {
    // False when the contract is not among the list's rows, for example one filtered out.
    return Lista().Q_Contrato.Locate("ID_CONTRATO", {Variant(static_cast<std::int64_t>(id))});
}

// Same as Abridores::SetUp, except that every species is granted to ZANTO instead of species 1
// alone.
void ContratosDb::ComoAsTelasDeTitulos() {
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 0");
    Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) "
         "SELECT SEQUENCIAL_ESPECIE_TITULO, 'ZANTO' FROM ZANTO_FIN.ESPECIE_TITULO");
    Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
         "(1, 'RECEITAS', 'R')");
    Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
         "(100, 'VENDAS', 1)");
    // The contract titles as the title screens store them.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA, CODIGO_INDICE = 1, "
         "ORIGEM = 'T', DATA_VENCIMENTO_ORIGINAL = DATA_VENCIMENTO");
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA, CODIGO_INDICE = 1, "
         "ORIGEM = 'T', CODIGO_EMPENHO = 100, DATA_VENCIMENTO_ORIGINAL = DATA_VENCIMENTO");
}

void ContratosDb::NoRegistro(ScriptedResponder& dialogs, long long id,
                             const std::function<void(TF_Contrato_Detalhe&)>& passo) {
    // The settled box is ticked before locating, so settled contracts are among the rows searched.
    Lista().chkLiquidados->SetChecked(true);
    ASSERT_TRUE(VaiPara(id)) << id;
    // The handler is registered before the click that opens the modal; the step runs, then the
    // screen is cancelled.
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        passo(f);
        f.AbortModal(mrCancel);
        return mrNone;
    });
    Lista().B_Altera->Click();
    dialogs.Verify();
}

} // namespace zanto::contracts::test
