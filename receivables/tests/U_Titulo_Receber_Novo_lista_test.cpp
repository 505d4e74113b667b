// The receivable list's derived columns: the customer's city, the outgoing,
// export and return invoices, the currency values and the company and
// customer data of the e-mails, by key and in the default search, and the
// list over the demo data as a picture.
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zanto::receivables {
namespace {

// Turns a calendar date into the whole-number text of its encoded day value, so it can be spliced
// into the SQL below as a plain number literal; any fraction of the day is dropped by the cast.
std::string Dia(int y, int m, int d) {
    return std::to_string(static_cast<long long>(EncodeDate(y, m, d).value));
}

// A column's expected value: text, a number (to the cent's hundredth) or Null.
using Esperado = std::variant<std::monostate, std::string, double>;

// One expectation: the title's key, the list column to read and the value it must hold. The key is
// a double because the list's CHAVE is read with AsFloat and compared with it, and because it is
// set as the CHAVE parameter as it stands.
struct Coluna {
    double chave;
    const char* coluna;
    Esperado valor;
};

// The titles below, on 10/03/2026. 30: national, 250.00 received, its
// outgoing invoice came back; 31: its invoice did not come back; 32: in
// dollars; 33: invoiced in dollars at its own rate; 34: a profit or loss in
// euros; 35: in a currency none of the configured three; 36: in dollars,
// issued on the day the dollar is 0.
const Coluna kColunas[] = {
    {30, "CIDADE_CLIENTE", std::string("MARINGÁ")},
    {30, "CLIENTE_CNPJ", std::string("34.567.890/0001-30")},
    {30, "EMPRESA_CNPJ", std::string("11.222.333/0001-81")},
    {30, "EMPRESA_RAZAO_SOCIAL", std::string("EMPRESA UM INDÚSTRIA LTDA")},
    {30, "EMPRESA_ENDERECO", std::string("RUA UM, 100")},
    {30, "EMPRESA_CEP", std::string("87013-000")},
    {30, "EMPRESA_UF", std::string("PR")},
    {30, "EMPRESA_CIDADE", std::string("MARINGÁ")},
    {30, "NOTA_SAIDA", 3001.0},
    {30, "ESPECIE_NOTA", std::string("NF-E")},
    {30, "SERIE_NOTA", std::string("1")},
    {30, "NUMERO_INVOICE", std::string("INV-30")},
    {30, "NUMERO_ORDEM_VENDA", std::string("OV-30")},
    {30, "NUMERO_REFERENCIA_FRIGORIFICO", std::string("FRIG-30")},
    {30, "NUMERO_REFERENCIA_CLIENTE", std::string("PO-30")},
    {30, "NOTA_ENTRADA", std::string("9030")},
    {30, "ESPECIE", std::string("NFD")},
    {30, "SERIE", std::string("2")},
    {30, "CIFRA", std::string("R$")},
    {30, "CIFRA_MOEDA_NACIONAL", std::string("R$")},
    {30, "COTACAO_DIA", std::string("10/03/2026 - 1,00000")},
    {30, "COTACAO_EMISSAO", std::string("01/03/2026 - 1,00000")},
    {30, "VALOR_CONVERTIDO", 1000.0},
    {30, "VALOR_CAMBIO", 1.0},
    {30, "VALOR_TOTAL_CONVERTIDO", 1000.0},
    {30, "VALOR_ABERTO", 750.0},
    {30, "VALOR_ATUALIZADO", 750.0},
    {30, "VALOR_ABERTO_DOLAR", 750.0},
    {30, "VALOR_RECEBIDO_GRID", 250.0},
    {30, "COTACAO_HOJE", 1.0},
    // The relation joins its return invoice inside: none, no invoice columns.
    {31, "NOTA_SAIDA", {}},
    {31, "NUMERO_INVOICE", {}},
    {31, "NOTA_ENTRADA", {}},
    {31, "CIDADE_CLIENTE", {}},
    {32, "MASCARA", std::string(",0.00")},
    {32, "COTACAO_EMISSAO", std::string("02/03/2026 - 5,00000")},
    // Today's value stored as 0: the day's text shows it, today's rate is
    // yesterday's.
    {32, "COTACAO_DIA", std::string("10/03/2026 - 0,00000")},
    {32, "COTACAO_HOJE", 5.2},
    {32, "VALOR_CONVERTIDO", 500.0},
    {32, "VALOR_CAMBIO", 5.0},
    {32, "VALOR_TOTAL_CONVERTIDO", 100.0},
    {32, "VALOR_ABERTO", 100.0},
    {32, "VALOR_ABERTO_DOLAR", 20.0},
    {33, "VALOR_CONVERTIDO", 480.0},
    {33, "VALOR_CAMBIO", 4.8},
    {34, "VALOR_CONVERTIDO", 300.0},
    {34, "VALOR_CAMBIO", 6.0},
    {34, "VALOR_TOTAL_CONVERTIDO", 300.0},
    // 100.00 received on 05/03 at 0.25 is 400 of the 1000; the rest at
    // today's 0.20.
    {36, "VALOR_ABERTO_DOLAR", std::monostate{}},
    {36, "VALOR_ATUALIZADO_DOLAR", std::monostate{}},
    {35, "VALOR_RECEBIDO_GRID", 400.0},
    {35, "VALOR_ABERTO", 120.0},
    {35, "VALOR_ATUALIZADO", 120.0},
    {35, "VALOR_ABERTO_DOLAR", 600.0},
    {35, "VALOR_ATUALIZADO_DOLAR", 600.0},
};

// Checks one expectation against the row the query currently stands on. `onde` names the search in
// the failure text, with the key and column after it. Null expects IsNull, text expects an exact
// AsString match, and a number expects a non-null field within 1e-6 of the value.
void Confere(const TDataSet& q, const Coluna& c, const std::string& onde) {
    const TField& f = q.FieldByName(c.coluna);
    const std::string nome = onde + ", title " + std::to_string(static_cast<int>(c.chave)) + ", " + c.coluna;
    // On failure, the field's text is printed so the value that was there instead of Null can be
    // seen.
    if (std::holds_alternative<std::monostate>(c.valor)) {
        EXPECT_TRUE(f.IsNull()) << nome << ": " << f.AsString();
    } else if (const auto* texto = std::get_if<std::string>(&c.valor)) {
        EXPECT_EQ(f.AsString(), *texto) << nome;
    } else {
        // The null check comes first, so a Null field fails here whatever number AsFloat would
        // read from it.
        EXPECT_FALSE(f.IsNull()) << nome;
        EXPECT_NEAR(f.AsFloat(), std::get<double>(c.valor), 1e-6) << nome;
    }
}

// Fixture for the list's derived columns. Both clocks are pinned to 10/03/2026 09:30, and seven
// titles (keys 30 to 36) are inserted with the rates, receipts and invoice links that kColunas
// expects for each.
class ListaTitulos : public hostdb::testing::TitlesSeedTest {
public:
    void SetUp() override {
        TitlesSeedTest::SetUp();
        // Both clocks are pinned so that today's rate and the day texts, such as COTACAO_DIA's
        // "10/03/2026 - ...", do not move.
        SetServerClock([] { return EncodeDateTime(2026, 3, 10, 9, 30, 0); });
        SetLocalClock([] { return EncodeDateTime(2026, 3, 10, 9, 30, 0); });
        // Every title below uses commitment 100, which is placed in this 'R' group.
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'R', "
             "'R')");
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
             "(100, 'VENDAS', 1)");
        // Customer 11's CEP resolves to MARINGÁ, which gives CIDADE_CLIENTE. Title 31 belongs to
        // customer 12, whose CEP is not set here, and it expects a Null city.
        Exec("INSERT INTO ZANTO_FIN.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (1, 'MARINGÁ', 'PR')");
        Exec("INSERT INTO ZANTO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('87013-000', 1)");
        Exec("UPDATE ZANTO_FIN.CLIENTE SET CEP = '87013-000' WHERE CODIGO_CLIENTE = 11");
        // Index 2 is the dollar of titles 32, 33 and 36, and gets the mask that title 32's MASCARA
        // expects. Index 4 is a further currency outside the configured three, used by title 35.
        Exec("UPDATE ZANTO_FIN.INDICE SET MASCARA = ',0.00' WHERE CODIGO_INDICE = 2");
        Exec("INSERT INTO ZANTO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4, 'PESO', '$')");
        // Index 2 has 5.0 on 02/03 (title 32's issue rate), 5.2 on 09/03 and 0 on 10/03, so
        // today's rate falls back to 5.2. Index 3 has 6.0 on 09/03 for title 34's profit or loss.
        // Index 4 has 0.25 on 05/03 and 0.2 on 10/03 for title 35.
        Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA_INDICE, VALOR) VALUES (2, " +
             Dia(2026, 3, 2) + ", 5.0), (2, " + Dia(2026, 3, 9) + ", 5.2), (2, " + Dia(2026, 3, 10) +
             ", 0), (3, " + Dia(2026, 3, 9) + ", 6.0), (4, " + Dia(2026, 3, 5) + ", 0.25), (4, " +
             Dia(2026, 3, 10) + ", 0.2)");
        // Every title is issued on 01/03 and due on 01/04 unless its `mais` clause says otherwise.
        const std::string emissao = Dia(2026, 3, 1), vencimento = Dia(2026, 4, 1);
        // Inserts one approved ('A'), non-manual title of company 1 with species 1, commitment 100
        // and number 'T-<key>'. Key 31 goes to customer 12 and all others to 11. std::to_string
        // writes the value with six decimals, for example 1000.000000.
        auto titulo = [&](int chave, const std::string& origem, int indice, double valor,
                          const std::string& mais) {
            Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                 "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, "
                 "NUMERO_TITULO, "
                 "ORIGEM, MANUAL, SITUACAO_APROVACAO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
                 "DATA_VENCIMENTO, "
                 "VALOR, CODIGO_INDICE, USUARIO_CRIACAO) VALUES (" +
                 std::to_string(chave) + ", 1, 1, " + (chave == 31 ? "12" : "11") + ", 1, 100, 'T-" +
                 std::to_string(chave) + "', '" + origem + "', 0, 'A', " + emissao + ", " + vencimento +
                 ", " + vencimento + ", " + std::to_string(valor) + ", " + std::to_string(indice) +
                 ", 'ZANTO')");
            // The extra columns come in a separate UPDATE so that each case changes only its own
            // fields on top of the common insert.
            if (!mais.empty())
                Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET " + mais +
                     " WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(chave));
        };
        titulo(30, "M", 1, 1000, "");
        titulo(31, "M", 1, 800, "");
        // Title 32 is issued on 02/03 and so takes the 5.0 rate. The expectations trace as 100 × 5
        // = 500 converted, and 100 / 5 = 20 open in dollars.
        titulo(32, "M", 2, 100, "DATA_EMISSAO = " + Dia(2026, 3, 2));
        // Title 33's own invoicing rate of 4.8 is what its expectations show, rather than the
        // day's rate: 100 × 4.8 = 480.
        titulo(33, "F", 2, 100, "VALOR_CAMBIO_FATURAMENTO = 4.8");
        // Title 34's profit or loss of 50 in index 3, at the 6.0 rate of 09/03, gives 300
        // converted.
        titulo(34, "M", 1, 900, "VALOR_LUCRO_PERDA = 50, CODIGO_INDICE_LUCRO_PERDA = 3");
        // Title 35: 1000 in index 4, with 100 received at 0.25 counting as 400. That leaves 600
        // open, and 600 × 0.2 today = 120 open in reais.
        titulo(35, "M", 4, 1000, "");
        // Issued on the dollar's 0 day: its dollar columns have nothing to divide by.
        titulo(36, "M", 2, 100, "DATA_EMISSAO = " + Dia(2026, 3, 10));
        // A single bank movement carries both receipts: 250 against title 30, which leaves it 750
        // open, and 100 against title 35.
        Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, "
             "SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR) VALUES (50, 1, 1, " +
             Dia(2026, 3, 5) + ", 350)");
        Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
             "SEQUENCIAL_TITULO_RECEBER, "
             "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (50, 30, 250, 250, " +
             Dia(2026, 3, 5) + "), (50, 35, 100, 100, " + Dia(2026, 3, 5) + ")");
        // Title 30's invoice 3001 came back as return 9030; its export invoice
        // and order are its container's. Title 31's invoice 3002 did not.
        Exec("INSERT INTO ZANTO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
             "ESPECIE_NOTA, "
             "SERIE_NOTA) VALUES (30, 1, 3001, 'NF-E', '1'), (31, 1, 3002, 'NF-E', '1')");
        // Order 30 is reached through container 30, because title 30's relation row has a NULL
        // invoice. Invoice 31 has no order.
        Exec("INSERT INTO ZANTO_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, NUMERO_ORDEM_VENDA, "
             "NUMERO_REFERENCIA_FRIGORIFICO, "
             "NUMERO_REFERENCIA_CLIENTE) VALUES (30, 'OV-30', 'FRIG-30', 'PO-30')");
        Exec("INSERT INTO ZANTO_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (30, "
             "'INV-30', 30), "
             "(31, 'INV-31', NULL)");
        Exec("INSERT INTO ZANTO_VEN.CONTAINER (ID_CONTAINER, NUMERO_CONTAINER, ID_INVOICE, ID_ORDEM_VENDA) "
             "VALUES "
             "(30, 'C-30', 30, 30)");
        // Entry invoice 9030 becomes title 30's NOTA_ENTRADA through NOTA_DEVOLUCAO, which links
        // it to outgoing invoice 30, and ENTRADA_NOTA_DEVOLUCAO.
        Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, SERIE, ESPECIE) "
             "VALUES "
             "(30, '9030', '2', 'NFD')");
        Exec("INSERT INTO ZANTO_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES "
             "(30, 30)");
        Exec("INSERT INTO ZANTO_MAT.ENTRADA_NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, "
             "SEQUENCIAL_NOTA_ENTRADA) "
             "VALUES (30, 30)");
        // Title 30 is related through its outgoing invoice and its container. Title 31 is related
        // through its outgoing invoice and invoice 31 directly.
        Exec(
            "INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
            "SEQUENCIAL_NOTA_SAIDA, ID_CONTAINER, ID_INVOICE) VALUES (30, 30, 30, NULL), (31, 31, NULL, 31)");
        // User and company are set after all the data and before any form is created.
        User("ZANTO");
        Company(1);
    }
    // The form is freed before the clocks are reset, and the empty functions undo the pinned
    // clocks of SetUp for later tests.
    void TearDown() override {
        FreeAndNil(F_Titulo_Receber_Novo);
        SetLocalClock({});
        SetServerClock({});
        TitlesSeedTest::TearDown();
    }
};

// For each expectation, the list query is reopened for that single key, with EMPRESA 0 and all
// three state flags set to 'S', so the title comes back whatever its state. Each reopen must give
// exactly one row before its column is checked.
TEST_F(ListaTitulos, ByKeyEachTitleShowsItsInvoiceAddressCurrencyAndMailColumns) {
    CreateForm(nullptr, F_Titulo_Receber_Novo);
    TQuery& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    for (const Coluna& c : kColunas) {
        // The query is closed first so that Open runs again with the new parameters.
        q.Close();
        q.ParamByName("EMPRESA").SetValue(0);
        q.ParamByName("CHAVE").SetValue(c.chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(p).SetValue("S");
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1) << "title " << c.chave;
        Confere(q, c, "by key");
    }
    // The after-open formats.
    EXPECT_EQ(q.FieldByName("VALOR_ABERTO").DisplayText(), "120,00");
    EXPECT_EQ(q.FieldByName("COTACAO_HOJE").DisplayText(), "0,2000");
}

TEST_F(ListaTitulos, TheDefaultSearchShowsTheSameOnEveryRow) {
    CreateForm(nullptr, F_Titulo_Receber_Novo);
    // OnShow runs the default search, filling the same query the by-key test opened by hand.
    F_Titulo_Receber_Novo->OnShow(F_Titulo_Receber_Novo.get());
    TQuery& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    std::vector<double> chaves;
    for (q.First(); !q.Eof(); q.Next()) {
        const double chave = q.FieldByName("CHAVE").AsFloat();
        chaves.push_back(chave);
        // Every row is matched against all expectations for its key, so each title's columns must
        // agree with the by-key results.
        for (const Coluna& c : kColunas)
            if (c.chave == chave) Confere(q, c, "default search");
    }
    // This also proves that all seven titles are in the default search, in key order.
    EXPECT_EQ(chaves, (std::vector<double>{30, 31, 32, 33, 34, 35, 36}));
}

// The demo data set as the harness loads it, on the demo tests' day.
class ListaDemo : public hostdb::testing::StandInTest {
    hostdb::testing::DemoClock relogio;

public:
    void SetUp() override {
        StandInTest::SetUp();
        // The demo data is loaded after the base SetUp and before the user and company are chosen.
        hostdb::LoadDemo(handle);
        User("ZANTO");
        Company(1);
    }
    void TearDown() override {
        FreeAndNil(F_Titulo_Receber_Novo);
        StandInTest::TearDown();
    }
};

TEST_F(ListaDemo, TheDefaultSearchOverTheDemoShowsTheReturnedInvoiceAndIsPictured) {
    CreateForm(nullptr, F_Titulo_Receber_Novo);
    TF_Titulo_Receber_Novo& l = *F_Titulo_Receber_Novo;
    l.OnShow(&l);
    TQuery& q = l.Q_Titulo_Receber;
    // Locate moves the cursor to title 1850, so Confere reads that row.
    ASSERT_TRUE(q.Locate("CHAVE", {Variant(1850.0)})) << "the demo's title 1850 is not in the default search";
    for (const Coluna& c : std::initializer_list<Coluna>{
             {1850, "CIDADE_CLIENTE", std::string("MARINGÁ")},
             {1850, "NOTA_SAIDA", 18500.0},
             {1850, "NUMERO_INVOICE", std::string("INV-2026-1850")},
             {1850, "NUMERO_ORDEM_VENDA", std::string("OV-1850")},
             {1850, "NOTA_ENTRADA", std::string("7301")},
             {1850, "CLIENTE_CNPJ", std::string("45.678.901/0001-75")},
             {1850, "EMPRESA_CIDADE", std::string("MARINGÁ")},
             {1850, "VALOR_ABERTO", 3450.0},
         })
        Confere(q, c, "demo");

    // Every title of the demo in the picture: open, settled and overdue.
    l.CheckBox2->SetChecked(true);
    // Pressing the search button reruns the query with the two boxes checked, so the list should
    // grow past one row before it is pictured.
    l.CheckBox3->SetChecked(true);
    l.B_Pesquisa->Click();
    EXPECT_GT(q.RecordCount(), 1);
    // A fixed size for the form before Foto keeps the picture's dimensions the same from run to
    // run.
    l.resize(1900, 300);
    zanto::testing::Foto(l, "TF_Titulo_Receber_Novo");
}

TEST_F(ListaDemo, TheRecordScreenOfTitle1850ShowsItsReturnInvoice) {
    CreateForm(nullptr, F_Titulo_Receber_Novo);
    TF_Titulo_Receber_Novo& l = *F_Titulo_Receber_Novo;
    l.OnShow(&l);
    ASSERT_TRUE(l.Q_Titulo_Receber.Locate("CHAVE", {Variant(1850.0)}));
    // The responder takes the record screen when it opens modally, runs the handler while it is
    // shown, and closes it with mrCancel. Done reports whether every scripted step was used.
    testing::ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& f) {
        EXPECT_TRUE(f.Panel_NotaEntrada->isVisibleTo(&f));
        EXPECT_EQ(f.DBEdit25->Text(), "7301");
        return mrCancel;
    });
    // B_Altera opens the record screen for the row the list stands on, here title 1850.
    l.B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
    // A title without one keeps the panel hidden.
    TQuery& q = l.Q_Titulo_Receber;
    // The condition does all the work: the loop stops on the first row whose NOTA_ENTRADA is Null.
    // The assertion below makes sure such a row exists before the screen is opened on it.
    for (q.First(); !q.Eof() && !q.FieldByName("NOTA_ENTRADA").IsNull(); q.Next()) {
    }
    ASSERT_FALSE(q.Eof());
    dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& f) {
        EXPECT_FALSE(f.Panel_NotaEntrada->isVisibleTo(&f));
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

// Every tab of the demo's title 1850, turned as the clerk turns them, each
// with its rows, and each pictured.
TEST_F(ListaDemo, EveryTabOfTitle1850HasRowsAndIsPictured) {
    CreateForm(nullptr, F_Titulo_Receber_Novo);
    TF_Titulo_Receber_Novo& l = *F_Titulo_Receber_Novo;
    l.OnShow(&l);
    ASSERT_TRUE(l.Q_Titulo_Receber.Locate("CHAVE", {Variant(1850.0)}));
    testing::ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& f) {
        // A tab, the name used in the trace and the picture file, and the dataset whose rows the
        // tab shows. The dataset is nullptr where no row count is checked.
        struct Aba {
            TTabSheet* aba;
            const char* nome;
            TDataSet* dados;
        };
        const Aba abas[] = {
            {f.TabDocumento, "Documento", f.MainTable},
            {f.TabInstrucoes, "Instrucoes", &f.Q_Instrucao},
            {f.TabBoleto, "Boleto", nullptr},
            {f.TabNegociacao, "Negociacao", &f.Q_Bordero},
            {f.TabHistorico, "Historico", &f.Q_Baixa},
            {f.TabConversao, "Conversao", &f.Q_Destino},
            {f.TabSerasa, "Serasa", &f.Q_OrigemSerasa},
            {f.TabLucrosPerdas, "LucrosPerdas", nullptr},
            {f.TabObservacoes, "Observacoes", &f.Q_Observacao},
            {f.TabComentarios, "Comentarios", &f.Q_Comentario},
            {f.TabComissao, "Comissao", &f.Q_Comissao},
            {f.TabHistCancelamento, "HistCancelamento", &f.Q_HistCancelamentoBaixa},
        };
        for (const Aba& a : abas) {
            SCOPED_TRACE(a.nome);
            EXPECT_TRUE(a.aba->TabVisible());
            // Tabs are turned by making each one the page control's current widget, in the order
            // of the array.
            static_cast<QTabWidget*>(f.PageControl1)->setCurrentWidget(a.aba);
            if (a.dados) {
                // A dataset that is not open counts as 0 rows, so it fails the check instead of
                // having its count read while closed.
                EXPECT_GT(a.dados->Active() ? a.dados->RecordCount() : 0, 0);
            }
            zanto::testing::Foto(f, std::string("TF_Titulo_Receber_Novo_Detalhe_Demo_") + a.nome);
        }
        // Checked after every tab has been turned, so the profit-or-loss edit must hold a value by
        // then.
        EXPECT_FALSE(f.DBEdit_ValorLucroPerda->Text().empty());
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_TRUE(dialogs.Done());
}

} // namespace
} // namespace zanto::receivables
