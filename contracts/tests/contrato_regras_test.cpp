/*
 * Exercises the contract screen's rules as functions over rows and facts. It covers type
 * descriptions and layouts, search parameters, insert defaults, the ordered refusals of
 * ChecaAntesGravar and the values it writes, block histories, current-account lookup, product
 * choice, the report statement, attachment paths and payable title numbers. Rows are Linha maps
 * from column name to Variant, read through Coluna. ContratoFO, ContratoCG and Fatos build inputs
 * that pass every check, so each case changes one thing and expects one message. Tables run under
 * SCOPED_TRACE, so a failure names its case.
 */
#include "contracts/contrato_regras.h"

#include "platform/core/datetime.h"

#include <gtest/gtest.h>

namespace zanto::contracts {
namespace {

// Matching is exact and case-sensitive, so "fo", "XX" and "" all fall back. The list then says
// Outros while the record says Contrato a Receber, and the two functions differ only on that
// fallback.
TEST(TipoContrato, DescriptionsOfTheListAndOfTheRecord) {
    struct Caso {
        const char* tipo;
        const char* lista;
        const char* registro;
    };
    const Caso casos[] = {
        {"FO", "Contrato a Pagar", "Contrato a Pagar"}, {"CL", "Contrato a Receber", "Contrato a Receber"},
        {"DP", "Despesas a Pagar", "Despesas a Pagar"}, {"CG", "Capital de Giro", "Capital de Giro"},
        {"XX", "Outros", "Contrato a Receber"},         {"", "Outros", "Contrato a Receber"},
        {"fo", "Outros", "Contrato a Receber"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(DescricaoTipoLista(c.tipo), c.lista);
        EXPECT_EQ(DescricaoTipoRegistro(c.tipo), c.registro);
    }
}

// The company and dates in c stay fixed, and each case changes only the type text and the two
// flags.
TEST(BuscaContratos, ParametersFromTheControls) {
    ControlesBusca c{.empresa = Variant(3),
                     .dataInicial = Variant(EncodeDate(2024, 1, 1)),
                     .dataFinal = Variant(EncodeDate(2024, 3, 31)),
                     .dataBase = Variant(EncodeDate(2024, 3, 31)),
                     .tipo = "",
                     .pendentes = true,
                     .liquidados = false};
    struct Caso {
        const char* tipo;
        bool pendentes, liquidados;
        std::optional<std::int64_t> idTipo; // nullopt: refused
    };
    const Caso casos[] = {
        {"", true, false, 0},
        {"0", false, true, 0},
        {" 7 ", true, true, 7},
        {"x", true, false, std::nullopt},
        {"1.5", true, false, std::nullopt},
        {"12a", false, false, std::nullopt},
    };
    // An empty type and "0" both give id 0, and blanks around a number are accepted (" 7 " gives
    // 7). Anything that is not a whole number is refused with nullopt. The flags come back as 1 or
    // 0.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        c.tipo = k.tipo;
        c.pendentes = k.pendentes;
        c.liquidados = k.liquidados;
        const auto p = ParametrosDaBusca(c);
        ASSERT_EQ(p.has_value(), k.idTipo.has_value());
        if (!p) continue;
        EXPECT_EQ(p->idTipoContrato, *k.idTipo);
        EXPECT_EQ(p->filtrarPendentes, k.pendentes ? 1 : 0);
        EXPECT_EQ(p->filtrarLiquidados, k.liquidados ? 1 : 0);
        EXPECT_EQ(p->codigoEmpresa, Variant(3));
        EXPECT_EQ(p->dataInicial.toDateTime(), EncodeDate(2024, 1, 1));
        EXPECT_EQ(p->dataBase.toDateTime(), EncodeDate(2024, 3, 31));
    }
}

// The new id, 42, also becomes the bank contract number as text. The money columns are written as
// 0.0, not left null.
TEST(NovoContrato, DefaultsAfterInsert) {
    const Linha l = ValoresAposInsercao(42, Variant(5));
    EXPECT_EQ(Coluna(l, "ID_CONTRATO").toInt64(), 42);
    EXPECT_EQ(Coluna(l, "NUMERO_CONTRATO_BANCO"), Variant("42"));
    EXPECT_EQ(Coluna(l, "CODIGO_EMPRESA").toInt(), 5);
    EXPECT_EQ(Coluna(l, "CODIGO_INDICE").toInt(), 1);
    EXPECT_EQ(Coluna(l, "DESCRICAO_INDICE"), Variant("Real"));
    for (const char* zero :
         {"VALOR_LIQUIDADO", "VALOR_ABERTO", "CAPITAL_TAXA", "CAPITAL_JUROS", "CAPITAL_JUROS_APROPRIAR"}) {
        SCOPED_TRACE(zero);
        EXPECT_EQ(Coluna(l, zero).toDouble(), 0.0);
        EXPECT_FALSE(Coluna(l, zero).isNull());
    }
}

// A row that passes every check as a supplier contract.
Linha ContratoFO() {
    // Type 10, supplier 100, a due date after the contract date, a value, a description and an
    // account: nothing here trips a check.
    return {{"ID_CONTRATO", Variant(1)},
            {"ID_TIPO_CONTRATO", Variant(10)},
            {"CODIGO_FORNECEDOR", Variant(100)},
            {"DATA", Variant(EncodeDate(2024, 1, 10))},
            {"DATA_VENCIMENTO", Variant(EncodeDate(2024, 12, 10))},
            {"VALOR", Variant(1500.0)},
            {"DESCRICAO", Variant("Aluguel")},
            {"CONTA", Variant("1.1")}};
}

// The loan row has no supplier but has a credit date, term 1 and product 7. Its due date is the
// one the rules derive from the credit date, so the row is already complete.
Linha ContratoCG() {
    return {{"ID_CONTRATO", Variant(2)},
            {"ID_TIPO_CONTRATO", Variant(40)},
            {"DATA", Variant(EncodeDate(2023, 12, 20))},
            {"CAPITAL_DATA_CREDITO", Variant(EncodeDate(2023, 12, 30))},
            {"CAPITAL_PRAZO", Variant(1)},
            {"VALOR", Variant(100000.0)},
            {"DESCRICAO", Variant("Giro")},
            {"DATA_VENCIMENTO", Variant(EncodeDate(2024, 2, 28))},
            {"ID_PRODUTO_FINANCEIRO", Variant(7)}};
}

// The facts stand for what the database would say: liquidated 10, open 20, account 555 found
// active and without children, supplier and client active, and a spin-box term of 12.
FatosAntesGravar Fatos(const char* tipo) {
    return {.tipo = tipo,
            .valorLiquidado = Variant(10.0),
            .valorAberto = Variant(20.0),
            .conta = ContaEncontrada{Variant(555), true, false},
            .fornecedorAtivo = true,
            .clienteAtivo = true,
            .prazoInformado = Variant(12)};
}

// The cases follow the order ChecaAntesGravar checks in, and some break two things to show which
// wins. An account with children is refused before a missing type, and a blank supplier before a
// missing date. An empty fornecedorAtivo means the code named no row, while false means the entity
// is inactive.
TEST(AntesGravar, EachRefusalInItsOrder) {
    struct Caso {
        const char* nome;
        const char* tipo;
        std::function<void(Linha&, FatosAntesGravar&)> muda;
        const char* mensagem;
    };
    // CG cases start from the loan row and every other type from the supplier row, while Fatos
    // always takes the case's own type.
    const auto base = [](const char* t) { return std::string(t) == "CG" ? ContratoCG() : ContratoFO(); };
    const Caso casos[] = {
        {"account inactive", "FO", [](Linha&, FatosAntesGravar& f) { f.conta->ativa = false; },
         kMsgContaInativa},
        {"account with children before type check", "FO",
         [](Linha& l, FatosAntesGravar& f) {
             f.conta->possuiFilhos = true;
             l.erase("ID_TIPO_CONTRATO");
         },
         kMsgContaNaoUltimoNivel},
        {"no type", "FO", [](Linha& l, FatosAntesGravar&) { l["ID_TIPO_CONTRATO"] = Variant(); },
         kMsgTipoVazio},
        {"no supplier before no date", "FO",
         [](Linha& l, FatosAntesGravar&) {
             l["CODIGO_FORNECEDOR"] = Variant("  ");
             l.erase("DATA");
         },
         kMsgFornecedorVazio},
        {"DP needs a supplier", "DP", [](Linha& l, FatosAntesGravar&) { l.erase("CODIGO_FORNECEDOR"); },
         kMsgFornecedorVazio},
        {"CL needs a client", "CL", [](Linha& l, FatosAntesGravar&) { l.erase("CODIGO_FORNECEDOR"); },
         kMsgClienteVazio},
        {"no date", "FO", [](Linha& l, FatosAntesGravar&) { l.erase("DATA"); }, kMsgDataVazia},
        {"CG no credit date", "CG", [](Linha& l, FatosAntesGravar&) { l.erase("CAPITAL_DATA_CREDITO"); },
         kMsgDataCreditoVazia},
        {"CG no term", "CG", [](Linha& l, FatosAntesGravar&) { l.erase("CAPITAL_PRAZO"); }, kMsgPrazoVazio},
        {"no due date", "FO", [](Linha& l, FatosAntesGravar&) { l.erase("DATA_VENCIMENTO"); },
         kMsgVencimentoVazio},
        {"no value", "FO", [](Linha& l, FatosAntesGravar&) { l.erase("VALOR"); }, kMsgValorVazio},
        {"CG no gross value", "CG", [](Linha& l, FatosAntesGravar&) { l.erase("VALOR"); },
         kMsgValorBrutoVazio},
        {"blank description", "FO", [](Linha& l, FatosAntesGravar&) { l["DESCRICAO"] = Variant(" \t"); },
         kMsgDescricaoVazia},
        {"supplier code names no row", "FO", [](Linha&, FatosAntesGravar& f) { f.fornecedorAtivo.reset(); },
         kMsgFornecedorInexistente},
        {"supplier entity inactive", "FO", [](Linha&, FatosAntesGravar& f) { f.fornecedorAtivo = false; },
         kMsgFornecedorInativado},
        {"client code names no row", "CL",
         [](Linha& l, FatosAntesGravar& f) {
             l.erase("CODIGO_FORNECEDOR");
             l["CODIGO_CLIENTE"] = Variant(9);
             f.clienteAtivo.reset();
         },
         kMsgClienteInexistente},
        {"client entity inactive", "CL",
         [](Linha& l, FatosAntesGravar& f) {
             l.erase("CODIGO_FORNECEDOR");
             l["CODIGO_CLIENTE"] = Variant(9);
             f.clienteAtivo = false;
         },
         kMsgClienteInativado},
        {"CG without product", "CG",
         [](Linha& l, FatosAntesGravar&) { l["ID_PRODUTO_FINANCEIRO"] = Variant(0); }, kMsgSemProduto},
    };
    // Each case gets fresh copies of the row and facts, so one case's changes never reach the
    // next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Linha l = base(c.tipo);
        FatosAntesGravar f = Fatos(c.tipo);
        c.muda(l, f);
        EXPECT_EQ(ChecaAntesGravar(l, f).recusa, c.mensagem);
    }
}

// A supplier code of 0, "0" or empty passes with no supplier fact at all, because the entity
// lookup is skipped for it.
TEST(AntesGravar, SupplierCodeZeroOrEmptySkipsTheEntityCheck) {
    for (const Variant& codigo : {Variant(0), Variant("0"), Variant()}) {
        Linha l = ContratoCG();
        l["CODIGO_FORNECEDOR"] = codigo;
        FatosAntesGravar f = Fatos("CG");
        f.fornecedorAtivo.reset();
        EXPECT_EQ(ChecaAntesGravar(l, f).recusa, "") << codigo.toString();
    }
}

// On success the row takes the liquidated and open values from the facts and the found account's
// code. With no account fact, a code already in the row is cleared to null.
TEST(AntesGravar, CompletedRowTakesTheFactsAndTheAccount) {
    const auto r = ChecaAntesGravar(ContratoFO(), Fatos("FO"));
    ASSERT_EQ(r.recusa, "");
    EXPECT_EQ(Coluna(r.linha, "VALOR_LIQUIDADO").toDouble(), 10.0);
    EXPECT_EQ(Coluna(r.linha, "VALOR_ABERTO").toDouble(), 20.0);
    EXPECT_EQ(Coluna(r.linha, "CODIGO_CONTA_CONTABIL").toInt(), 555);

    // Here the account fact is removed, so the 999 written below must come back cleared.
    FatosAntesGravar semConta = Fatos("FO");
    semConta.conta.reset();
    Linha comConta = ContratoFO();
    comConta["CODIGO_CONTA_CONTABIL"] = Variant(999);
    const auto r2 = ChecaAntesGravar(comConta, semConta);
    ASSERT_EQ(r2.recusa, "");
    EXPECT_TRUE(Coluna(r2.linha, "CODIGO_CONTA_CONTABIL").isNull());
}

// A loan without a due date gets one from the credit date, and that first pass skips the value and
// description checks. CAPITAL_PRAZO is taken from the facts' term of 12, not from the row's 1.
TEST(AntesGravar, LoanWithoutDueDateTakesTermPlusOneMonthAndSkipsValueAndDescription) {
    Linha l = ContratoCG();
    l.erase("DATA_VENCIMENTO");
    l.erase("VALOR");
    l["DESCRICAO"] = Variant("");
    FatosAntesGravar f = Fatos("CG");
    const auto primeiro = ChecaAntesGravar(l, f);
    ASSERT_EQ(primeiro.recusa, "");
    // 30/12/2023 + 2 months: February keeps 28 days.
    EXPECT_EQ(Coluna(primeiro.linha, "DATA_VENCIMENTO").toDateTime(), EncodeDate(2024, 2, 28));
    EXPECT_EQ(Coluna(primeiro.linha, "DESCRICAO"), Variant(""));
    // The term is the spin box's.
    EXPECT_EQ(Coluna(primeiro.linha, "CAPITAL_PRAZO").toInt(), 12);

    // The next post checks the value and fills the description.
    Linha depois = primeiro.linha;
    // The returned row now has a due date, so this pass checks the value. Once the value is set,
    // the blank description is filled with the loan's fixed text.
    EXPECT_EQ(ChecaAntesGravar(depois, f).recusa, kMsgValorBrutoVazio);
    depois["VALOR"] = Variant(5000.0);
    const auto segundo = ChecaAntesGravar(depois, f);
    ASSERT_EQ(segundo.recusa, "");
    EXPECT_EQ(Coluna(segundo.linha, "DESCRICAO"), Variant(kDescricaoCapitalGiro));
}

// A refusal still returns the row as far as it was filled, so the open value and the account
// written before the date check stay in it.
TEST(AntesGravar, RefusedRowKeepsWhatEarlierStepsWrote) {
    Linha l = ContratoFO();
    l.erase("DATA");
    const auto r = ChecaAntesGravar(l, Fatos("FO"));
    EXPECT_EQ(r.recusa, kMsgDataVazia);
    EXPECT_EQ(Coluna(r.linha, "VALOR_ABERTO").toDouble(), 20.0);
    EXPECT_EQ(Coluna(r.linha, "CODIGO_CONTA_CONTABIL").toInt(), 555);
}

// Each row of the table is one type's whole layout: the panels shown, the columns cleared, the
// fixed description, the active tab and whether the term comes from the record.
TEST(LayoutDoTipo, EachTypeRow) {
    struct Caso {
        const char* tipo;
        bool dados, fornecedor, cliente, pagar, receber, capital, paineis, notas;
        std::vector<std::string> limpa;
        const char* descricao;
        const char* aba;
        bool prazoDoRegistro;
    };
    // FO and DP both clear the client columns. FO shows the account panels without note columns,
    // and DP does the opposite. Unknown and empty types get DP's layout.
    const std::vector<std::string> cliente = {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE"};
    const Caso casos[] = {
        {"FO", true, true, false, true, false, false, true, false, cliente, "", "Tab_Contrato", false},
        {"CL",
         true,
         false,
         true,
         false,
         true,
         false,
         true,
         false,
         {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR"},
         "",
         "Tab_Contrato",
         false},
        {"DP", true, true, false, true, false, false, false, true, cliente, "", "Tab_Contrato", false},
        {"CG",
         false,
         false,
         false,
         false,
         false,
         true,
         false,
         false,
         {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_FORNECEDOR"},
         kDescricaoCapitalGiro,
         "tab_capitalGiro",
         true},
        {"XY", true, true, false, true, false, false, false, true, cliente, "", "Tab_Contrato", false},
        {"", true, true, false, true, false, false, false, true, cliente, "", "Tab_Contrato", false},
    };
    // CG hides the contract data and every party panel, clears the supplier code as well as the
    // client, and opens the capital tab.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const LayoutTipo& l = LayoutDoTipo(c.tipo);
        EXPECT_EQ(l.dadosContrato, c.dados);
        EXPECT_EQ(l.fornecedor, c.fornecedor);
        EXPECT_EQ(l.cliente, c.cliente);
        EXPECT_EQ(l.pagar, c.pagar);
        EXPECT_EQ(l.receber, c.receber);
        EXPECT_EQ(l.capitalGiro, c.capital);
        EXPECT_EQ(l.paineisContaGrupo, c.paineis);
        EXPECT_EQ(l.colunasNota, c.notas);
        EXPECT_EQ(l.limpa, c.limpa);
        EXPECT_EQ(l.descricao, c.descricao);
        EXPECT_EQ(l.abaAtiva, c.aba);
        EXPECT_EQ(l.prazoDoRegistro, c.prazoDoRegistro);
    }
    // The loan keeps the supplier's window colour though it is disabled.
    EXPECT_TRUE(LayoutDoTipo("CG").fornecedorCorJanela);
    EXPECT_FALSE(LayoutDoTipo("CL").fornecedorCorJanela);
    EXPECT_TRUE(LayoutDoTipo("CL").clienteCorJanela);
}

// A supplier's state is the status on its greatest sequence: {1 L, 5 B, 3 L} ends on 5 B, so it is
// blocked. {7 L, 5 B} ends on 7 L, so it is not. No rows means not blocked.
TEST(Bloqueio, SupplierByGreatestSequenceClientByLatestDayThenId) {
    EXPECT_FALSE(FornecedorBloqueado({}));
    EXPECT_TRUE(FornecedorBloqueado({{1, "L"}, {5, "B"}, {3, "L"}}));
    EXPECT_FALSE(FornecedorBloqueado({{7, "L"}, {5, "B"}}));

    // A client's state is the row on the latest calendar day, with ties broken by the greater id,
    // and the time of day is ignored. So d2+0.9 id 3 D against d2+0.1 id 6 B gives id 6, and the
    // client is blocked.
    const TDateTime d1 = EncodeDate(2024, 3, 1), d2 = EncodeDate(2024, 3, 2);
    struct Caso {
        const char* nome;
        std::vector<HistoricoCliente> h;
        bool bloqueado;
    };
    const Caso casos[] = {
        {"no rows", {}, false},
        {"one block", {{d1, 1, "B"}}, true},
        {"one release", {{d1, 1, "D"}}, false},
        {"latest day wins over greater id", {{d2, 1, "B"}, {d1, 9, "D"}}, true},
        {"two rows on the latest day: greater id", {{d2, 4, "D"}, {d2, 8, "B"}, {d1, 9, "D"}}, true},
        {"two rows on the latest day: greater id releases", {{d2, 8, "D"}, {d2, 4, "B"}}, false},
        {"time of day does not order", {{d2 + 0.9, 3, "D"}, {d2 + 0.1, 6, "B"}}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ClienteBloqueado(c.h), c.bloqueado);
    }
}

// Accounts are filtered to bank 341 and company 1 before the number is matched. One match gives
// its sequence, two give Varias with sequence 0, and none gives Nenhuma, even when the number
// exists under another bank or company.
TEST(ContaCorrente, ResolvedByMatchCount) {
    const std::vector<ContaCorrente> contas = {
        {11, 341, 1, "1234"}, {12, 341, 1, "5555"}, {13, 341, 1, "5555"},
        {14, 237, 1, "7777"}, {15, 341, 2, "8888"},
    };
    struct Caso {
        const char* numero;
        ResolucaoConta r;
        std::int64_t seq;
    };
    const Caso casos[] = {
        {"1234", ResolucaoConta::Uma, 11},    {"5555", ResolucaoConta::Varias, 0},
        {"9999", ResolucaoConta::Nenhuma, 0}, {"7777", ResolucaoConta::Nenhuma, 0}, // another bank only
        {"8888", ResolucaoConta::Nenhuma, 0},                                       // another company only
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const auto r = ResolveConta(contas, 341, 1, c.numero);
        EXPECT_EQ(r.resolucao, c.r);
        EXPECT_EQ(r.sequencial, c.seq);
    }
}

// The chosen product is the newest one starting strictly before the date, so product 3, starting
// on 10/05, is chosen only from 11/05. No earlier start, or an empty list, gives nothing.
TEST(ProdutoFinanceiro, NewestStrictlyBeforeTheDate) {
    const TDateTime data = EncodeDate(2024, 5, 10);
    const std::vector<ProdutoFinanceiro> produtos = {
        {1, EncodeDate(2023, 1, 1), "antigo", {}, {}},
        {2, EncodeDate(2024, 1, 1), "vigente", {}, {}},
        {3, EncodeDate(2024, 5, 10), "mesmo dia", {}, {}},
        {4, EncodeDate(2024, 6, 1), "futuro", {}, {}},
    };
    ASSERT_TRUE(EscolheProduto(produtos, data));
    EXPECT_EQ(EscolheProduto(produtos, data)->id, 2);
    EXPECT_EQ(EscolheProduto(produtos, EncodeDate(2024, 5, 11))->id, 3);
    EXPECT_FALSE(EscolheProduto(produtos, EncodeDate(2023, 1, 1)));
    EXPECT_FALSE(EscolheProduto({}, data));
}

// A non-zero product is never looked up again. On insert, an empty or zero product is looked up
// only when bank, account and date are all present.
TEST(ProdutoFinanceiro, WhenTheAutomaticStepLooksUp) {
    const Variant banco(341), conta(11), data(EncodeDate(2024, 5, 10));
    // The old date is held as an integer day count, yet with the other two unchanged it still
    // counts as nothing changed.
    const Variant dataOld(static_cast<std::int64_t>(EncodeDate(2024, 5, 10).value));
    struct Caso {
        const char* nome;
        EstadoProduto e;
        bool busca;
    };
    const Caso casos[] = {
        {"product set stays", {true, Variant(5), banco, conta, data, {}, {}, {}}, false},
        {"insert with all three", {true, {}, banco, conta, data, {}, {}, {}}, true},
        {"insert with product 0", {true, Variant(0), banco, conta, data, {}, {}, {}}, true},
        {"insert without account", {true, {}, banco, {}, data, {}, {}, {}}, false},
        {"insert without date", {true, {}, banco, conta, {}, {}, {}, {}}, false},
        {"edit with empty product", {false, {}, banco, conta, data, banco, conta, dataOld}, true},
        {"edit, product 0, nothing changed",
         {false, Variant(0), banco, conta, data, banco, conta, dataOld},
         false},
        {"edit, product 0, all three changed",
         {false, Variant(0), banco, conta, data, Variant(1), Variant(2), Variant(std::int64_t{1})},
         true},
        {"edit, product 0, only the bank changed",
         {false, Variant(0), banco, conta, data, Variant(1), conta, dataOld},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(BuscaProdutoAutomatico(c.e), c.busca);
    }
}

// For the list statement (index 0), the report wraps it and orders by the clicked column,
// defaulting to ID_CONTRATO. The filtered statement (index 1) is kept as it is.
TEST(Relatorio, StatementAfterAColumnClickAndAfterTheFilter) {
    const std::string lista = "SELECT * FROM (SELECT C.ID_CONTRATO FROM ZANTO_FIN.CONTRATO C) WHERE 1 = 1";
    EXPECT_EQ(SqlDoRelatorio(lista, 0, ""), "Select * from ( " + lista + "\n ) Order by ID_CONTRATO");
    EXPECT_EQ(SqlDoRelatorio(lista, 0, "FAVORECIDO_SACADO"),
              "Select * from ( " + lista + "\n ) Order by FAVORECIDO_SACADO");
    const std::string filtrada = lista + " AND VALOR > 10 ORDER BY DATA";
    EXPECT_EQ(SqlDoRelatorio(filtrada, 1, "FAVORECIDO_SACADO"), filtrada);
    // The grid's own filter on: only the keys the print listed.
    const std::string mostrados =
        " ) Where ID_CONTRATO IN ( SELECT numero FROM zanto.clausula_in WHERE chave = 0 )";
    EXPECT_EQ(SqlDoRelatorio(lista, 0, "VALOR", true),
              "Select * from ( " + lista + "\n" + mostrados + "\n Order by VALOR");
    EXPECT_EQ(SqlDoRelatorio(filtrada, 1, "VALOR", true), "Select * from ( " + filtrada + "\n" + mostrados);
}

// NomeSemPasta drops folders written with either slash or backslash.
TEST(Anexo, StoredNameAndTheFileItIsWrittenTo) {
    EXPECT_EQ(NomeSemPasta("/home/ana/docs/proposta.pdf"), "proposta.pdf");
    EXPECT_EQ(NomeSemPasta("C:\\docs\\proposta.pdf"), "proposta.pdf");
    EXPECT_EQ(NomeSemPasta("proposta.pdf"), "proposta.pdf");

    // CaminhoDoAnexo keeps only the last name part, under the folder with or without a trailing
    // slash. An empty name, a dot part, a trailing separator, a newline or a tab gives nullopt,
    // while accented letters are kept.
    struct Caso {
        const char* nome;
        std::optional<std::string> caminho;
    };
    const Caso casos[] = {
        {"proposta.pdf", "/tmp/ZANTO/proposta.pdf"},
        {"../../x", "/tmp/ZANTO/x"},
        {"a/b.pdf", "/tmp/ZANTO/b.pdf"},
        {"..\\..\\y.txt", "/tmp/ZANTO/y.txt"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"a/..", std::nullopt},
        {"pasta/", std::nullopt},
        {"nome\nquebrado", std::nullopt},
        {"tab\t.pdf", std::nullopt},
        {"relatório.pdf", "/tmp/ZANTO/relatório.pdf"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CaminhoDoAnexo("/tmp/ZANTO/", c.nome), c.caminho);
        EXPECT_EQ(CaminhoDoAnexo("/tmp/ZANTO", c.nome), c.caminho);
    }
}

// The number starts at the count of existing titles plus one and moves past any taken "12-n". For
// {"12-1", "12-3"}, the count of 2 gives 12-3, which is taken, so 12-4. "120-1" belongs to another
// contract and blocks nothing.
TEST(TitulosDoContrato, ThePayableNumberIsTheFirstFreeFromCountPlusOne) {
    struct Caso {
        const char* nome;
        std::vector<std::string> numeros;
        const char* esperado;
    };
    const Caso casos[] = {
        {"primeiro", {}, "12-1"},
        {"tres_quaisquer", {"A", "B", "NF-9"}, "12-4"},
        {"depois_de_excluir_o_segundo", {"12-1", "12-3"}, "12-4"},
        {"livres_em_sequencia", {"12-1", "12-2"}, "12-3"},
        {"varios_tomados", {"12-2", "12-3", "X"}, "12-4"},
        {"de_outro_contrato", {"120-1"}, "12-2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NumeroTituloPagar(12, c.numeros), c.esperado);
    }
}

// Only DP titles get origin P, and every other type, the empty one included, gets T.
TEST(TitulosDoContrato, OriginSpeciesExchangeAndSituation) {
    for (auto [tipo, origem] : {std::pair{"DP", "P"}, {"FO", "T"}, {"CL", "T"}, {"CG", "T"}, {"", "T"}})
        EXPECT_EQ(OrigemTituloPagar(tipo), origem) << tipo;
    EXPECT_STREQ(kOrigemTituloReceber, "T");

    // DUP is preferred over TIT, and either over anything else. An empty list gives no species.
    const EspecieTitulo dm{1, "DM", "DUPLICATA MERCANTIL"}, tit{2, "TIT", "TÍTULO"},
        dup{3, "DUP", "DUPLICATA"};
    EXPECT_EQ(EspeciePreferida({dm, tit, dup})->codigo, "DUP");
    EXPECT_EQ(EspeciePreferida({dm, tit})->codigo, "TIT");
    EXPECT_EQ(EspeciePreferida({dm})->codigo, "DM");
    EXPECT_FALSE(EspeciePreferida({}));

    // The exchange close is copied only when it is present and non-zero.
    EXPECT_TRUE(CopiaFechamentoCambio(Variant(5.4321)));
    EXPECT_FALSE(CopiaFechamentoCambio(Variant(0)));
    EXPECT_FALSE(CopiaFechamentoCambio(Variant()));

    // A payment date makes a title Liquidado. Otherwise whole days decide: due on or after the
    // base date is Aberto, and earlier or no due date is Vencido.
    const TDateTime base = EncodeDate(2025, 3, 14);
    EXPECT_EQ(SituacaoTitulo(Variant(base - 3), Variant(base - 10), base), "Liquidado");
    EXPECT_EQ(SituacaoTitulo(Variant(), Variant(base), base), "Aberto") << "due on the base date";
    EXPECT_EQ(SituacaoTitulo(Variant(), Variant(base + 0.75), base + 0.5), "Aberto") << "whole days";
    EXPECT_EQ(SituacaoTitulo(Variant(), Variant(base - 1), base), "Vencido");
    EXPECT_EQ(SituacaoTitulo(Variant(), Variant(), base), "Vencido");
}

} // namespace
} // namespace zanto::contracts
