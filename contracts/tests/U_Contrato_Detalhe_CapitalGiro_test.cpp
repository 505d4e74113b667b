// The loan tab driven on the stand-in: generating the instalments with their
// titles and formula interest, the trace workbooks, each refusal with
// nothing written, the missing index, deleting, and a failure midway.
#include "ContratoFixture.h"

#include "contracts/capital_giro_regras.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/error.h"
#include "platform/ui/testing/screenshot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zanto::contracts::test {
namespace {

std::string Dia(TDateTime d) { return std::to_string(static_cast<long long>(d.value)); }

std::string Sh(const std::string& comando) {
    std::string out;
    FILE* p = popen(comando.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    pclose(p);
    return out;
}

double Centavos(double v) { return std::round(v * 100) / 100; }

// Loan 504 ready for its instalments: 1,000.00 over 12 months at Bradesco's
// account 2, first due on 31/01/2025, product 81 whose routine takes 120% of
// the day's CDI (0.05) on the principal still owed.
class CapitalGiro : public ContratosDb {
protected:
    void SetUp() override {
        ContratosDb::SetUp();
        const char* tmp = std::getenv("TMPDIR");
        tmpAntigo_ = tmp ? std::optional<std::string>(tmp) : std::nullopt;
        setenv("TMPDIR", pasta_.path().c_str(), 1);
        Exec(
            "UPDATE ZANTO_FIN.TIPO_CONTRATO SET CODIGO_FORNECEDOR_TIT = 21, CODIGO_CONTA_CONTABIL_TIT = 311, "
            "CODIGO_OBJETO_CUSTO_TIT = 55, PREFIXO_DOCUMENTO_TIT = 'CG' WHERE ID_TIPO_CONTRATO = 4");
        Exec("INSERT INTO ZANTO_FIN.ROTINA_CALCULO (ID_ROTINA_CALCULO, NOME_ROTINA, FORMULA, FORMULA_VALIDA) "
             "VALUES (1, 'CDI mais spread', "
             "'=ROUND(SALDO_PRINCIPAL*VALOR_CDI/100*\n PERCENTUAL_CDI/100;2)', 'S')");
        Exec("INSERT INTO ZANTO_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO, CODIGO_BANCO, "
             "SEQUENCIAL_CONTA_CORRENTE, OPERACAO, INICIO_VIGENCIA, ATIVO, PERCENTUAL_CDI, SPREAD, "
             "ID_ROTINA_CALCULO) VALUES (81, 'GIRO CDI', 237, 2, 'CG', " +
             Dia(EncodeDate(2024, 1, 1)) + ", 1, 120, 1, 1)");
        Exec("INSERT INTO ZANTO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4, 'CDI', '%')");
        // The instalments' titles take species 1, which the user may see.
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'ZANTO')");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET PRODUTO_FINANCEIRO_COD_INDICE = 4 WHERE CODIGO_EMPRESA = 1");
        Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA_INDICE, VALOR) VALUES (4, " +
             Dia(kHoje) + ", 0.05)");
        Exec("UPDATE ZANTO_FIN.CONTRATO SET VALOR = 1000, CAPITAL_PRAZO = 12, CAPITAL_CODIGO_BANCO = 237, "
             "CAPITAL_CONTA_CORRENTE = 2, CAPITAL_DATA_CREDITO = " +
             Dia(kHoje - 3) +
             ", ID_PRODUTO_FINANCEIRO = 81, PERCENTUAL_CDI = 120, SPREAD = 1, VENCIMENTO_1A_PARCELA = " +
             Dia(EncodeDate(2025, 1, 31)) + " WHERE ID_CONTRATO = 504");
    }
    void TearDown() override {
        if (tmpAntigo_)
            setenv("TMPDIR", tmpAntigo_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        ContratosDb::TearDown();
    }

    // The loan's record screen opened from the list, `passo` driving it.
    void NoEmprestimo(ScriptedResponder& dialogs,
                      const std::function<void(TF_Contrato_Detalhe&, FormDriver&)>& passo) {
        Lista().b_Localiza->Click(); // the list reads the loan as the case left it
        ASSERT_TRUE(VaiPara(504));
        dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
            FormDriver d(f);
            passo(f, d);
            f.AbortModal(mrCancel);
            return mrNone;
        });
        Lista().B_Altera->Click();
        dialogs.Verify();
    }

    long long Parcelas() {
        return Number("SELECT COUNT(*) FROM ZANTO_FIN.CONTRATO_PARCELAS WHERE ID_CONTRATO = 504");
    }
    long long TitulosDoContrato() {
        return Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE ID_CONTRATO = 504");
    }
    std::string Parcela(int n, const std::string& coluna) {
        return One("SELECT " + coluna +
                   " FROM ZANTO_FIN.CONTRATO_PARCELAS WHERE ID_CONTRATO = 504 AND NUMERO_PARCELA = '" +
                   std::to_string(n) + "'");
    }

    // A trace workbook of the pass: in a folder of its own inside the
    // private temporary folder; a path that does not exist when none.
    std::filesystem::path Rastro(const std::string& nome) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(pasta_.path()))
            if (e.path().filename() == nome) return e.path();
        return pasta_ / ("nenhum-" + nome);
    }

    zanto::testing::ScratchFolder pasta_{"capital_giro"};
    std::optional<std::string> tmpAntigo_;
};

TEST_F(CapitalGiro, GeneratesTheInstalmentsTheirTitlesAndTheFormulasInterest) {
    ScriptedResponder dialogs;
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver& d) {
        EXPECT_TRUE(f.btnGeraParcela->Enabled());
        EXPECT_FALSE(f.btnExcluirParcelas->Enabled());
        EXPECT_FALSE(f.btnModificaParcelas->Enabled());
        EXPECT_EQ(f.Contrato().FieldByName("CAPITAL_VALOR_AMORTIZACAO").AsFloat(), 83.33);
        dialogs.Message(kMsgConfirmaGerar, mrYes);
        d.Click("btnGeraParcela");
        EXPECT_EQ(f.Q_PagarCapital.RecordCount(), 12);
        // Locked while instalments exist: only Modifica and Exclui work.
        EXPECT_FALSE(f.btnGeraParcela->Enabled());
        EXPECT_TRUE(f.btnExcluirParcelas->Enabled());
        EXPECT_TRUE(f.btnModificaParcelas->Enabled());
        EXPECT_TRUE(f.edtBanco->ReadOnly());
        EXPECT_TRUE(f.NumEditProdutoFinanceiro->ReadOnly());
        EXPECT_TRUE(f.lblDescBanco->ReadOnly());
        // The grid's footers and the group "Valores" sum the instalments.
        f.Q_PagarCapital.First();
        EXPECT_NEAR(f.Q_PagarCapital.FieldByName("TOTAL_VALOR_PENDENTE").AsFloat(), 1000, 1e-9);
        EXPECT_NEAR(f.Contrato().FieldByName("TOTAL_VALOR_PENDENTE").AsFloat(), 1000, 1e-9);
        EXPECT_EQ(f.Contrato().FieldByName("TOTAL_VALOR_PAGO").AsFloat(), 0);

        // What the clerk sees (screenshots/ beside the test binary).
        f.resize(1100, 900);
        zanto::testing::Foto(f, "TF_Contrato_Detalhe_CG_Parcelas");
        EXPECT_EQ(f.cxGridDBBTV->FooterText(2), "1.000,00");
    });

    ASSERT_EQ(Parcelas(), 12);
    double saldo = 1000;
    double jurosTotal = 0;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("instalment " + std::to_string(n));
        const double amortizacao = n < 12 ? 83.33 : 83.37;
        EXPECT_NEAR(std::stod(Parcela(n, "VALOR_AMORTIZACAO")), amortizacao, 1e-9);
        // 31 January, then the 28th: the clamped day stays clamped.
        EXPECT_EQ(Parcela(n, "DATA_VENCIMENTO"),
                  Dia(n == 1 ? EncodeDate(2025, 1, 31) : EncodeDate(2025, n, 28)));
        // 120% of the day's CDI (0.05%) on what is still owed from this one on.
        const double juros = Centavos(saldo * 0.05 / 100 * 120 / 100);
        EXPECT_NEAR(std::stod(Parcela(n, "VALOR_JUROS")), juros, 1e-9);
        jurosTotal += juros;
        saldo -= amortizacao;
        EXPECT_EQ(
            One("SELECT t.NUMERO_TITULO || ' ' || t.ORIGEM || ' ' || t.CODIGO_FORNECEDOR FROM "
                "ZANTO_FIN.TITULO_PAGAR t JOIN ZANTO_FIN.CONTRATO_PARCELAS p ON p.SEQUENCIAL_TITULO_PAGAR = "
                "t.SEQUENCIAL_TITULO_PAGAR WHERE p.ID_CONTRATO = 504 AND p.NUMERO_PARCELA = '" +
                std::to_string(n) + "'"),
            "CG504/" + std::to_string(n) + " T 21");
    }
    EXPECT_NEAR(jurosTotal, 3.90, 1e-9);
    EXPECT_EQ(Parcela(1, "DATA_LIQUIDACAO"), "<null>");
    EXPECT_EQ(Parcela(1, "LIQUIDACAO_JUROS"), "0");

    // One trace workbook per instalment, the frame of the view's variables.
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(std::filesystem::exists(Rastro("calculos_juros_cg" + std::to_string(n) + ".xls"))) << n;
    const std::string arquivo = (Rastro("calculos_juros_cg2.xls")).string();
    const std::string livro = Sh("unzip -p '" + arquivo + "' xl/workbook.xml");
    EXPECT_NE(livro.find("<definedName name=\"RESULTADO_FORMULA\">Sheet1!$B$1</definedName>"),
              std::string::npos)
        << livro;
    EXPECT_NE(livro.find("<definedName name=\"SALDO_PRINCIPAL\">Sheet1!$B$2</definedName>"),
              std::string::npos);
    EXPECT_NE(livro.find("<definedName name=\"DATA_LIQUIDACAO\">Sheet1!$B$14</definedName>"),
              std::string::npos);
    const std::string folha = Sh("unzip -p '" + arquivo + "' xl/worksheets/sheet1.xml");
    EXPECT_NE(folha.find("<f>ROUND(SALDO_PRINCIPAL*VALOR_CDI/100* PERCENTUAL_CDI/100,2)</f><v>0.55</v>"),
              std::string::npos)
        << folha;
    EXPECT_NE(folha.find("<c r=\"B2\"><v>916.67"), std::string::npos);
    EXPECT_NE(folha.find("<c r=\"B3\"><v>0.05</v></c>"), std::string::npos);
    EXPECT_EQ(folha.find("r=\"B14\""), std::string::npos) << "no settlement date: the cell stays empty";
}

TEST_F(CapitalGiro, EachRefusalOfTheButtonWritesNothing) {
    const struct {
        const char* caso;
        const char* sql;
        const char* desfaz;
        MsgDlgType tipo;
        std::string mensagem;
        bool confirma; // the question comes before the refusal
    } casos[] = {
        {"no first due date",
         "UPDATE ZANTO_FIN.CONTRATO SET VENCIMENTO_1A_PARCELA = NULL WHERE ID_CONTRATO = 504",
         "UPDATE ZANTO_FIN.CONTRATO SET VENCIMENTO_1A_PARCELA = 45688 WHERE ID_CONTRATO = 504",
         MsgDlgType::Warning, kMsgVencimentoPrimeira, false},
        {"formula marked wrong", "UPDATE ZANTO_FIN.ROTINA_CALCULO SET FORMULA_VALIDA = 'N'",
         "UPDATE ZANTO_FIN.ROTINA_CALCULO SET FORMULA_VALIDA = 'S'", MsgDlgType::Warning,
         MsgFormulaComErros(1, "CDI mais spread"), false},
        {"type without supplier", "UPDATE ZANTO_FIN.TIPO_CONTRATO SET CODIGO_FORNECEDOR_TIT = NULL",
         "UPDATE ZANTO_FIN.TIPO_CONTRATO SET CODIGO_FORNECEDOR_TIT = 21", MsgDlgType::Error,
         kMsgTipoSemFornecedor, true},
        {"type without account", "UPDATE ZANTO_FIN.TIPO_CONTRATO SET CODIGO_CONTA_CONTABIL_TIT = 0",
         "UPDATE ZANTO_FIN.TIPO_CONTRATO SET CODIGO_CONTA_CONTABIL_TIT = 311", MsgDlgType::Error,
         kMsgTipoSemConta, true},
        {"type without prefix", "UPDATE ZANTO_FIN.TIPO_CONTRATO SET PREFIXO_DOCUMENTO_TIT = NULL",
         "UPDATE ZANTO_FIN.TIPO_CONTRATO SET PREFIXO_DOCUMENTO_TIT = 'CG'", MsgDlgType::Error,
         kMsgTipoSemPrefixo, true},
        {"a value that leaves the last negative",
         "UPDATE ZANTO_FIN.CONTRATO SET VALOR = 0.10 WHERE ID_CONTRATO = 504",
         "UPDATE ZANTO_FIN.CONTRATO SET VALOR = 1000 WHERE ID_CONTRATO = 504", MsgDlgType::Error,
         MsgValorNaoDivide(Currency::FromCents(10), 12), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Exec(c.sql);
        ScriptedResponder dialogs;
        NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver& d) {
            if (c.confirma) dialogs.Message(kMsgConfirmaGerar, mrYes);
            dialogs.Message(c.tipo, c.mensagem);
            d.Click("btnGeraParcela");
            EXPECT_TRUE(f.btnGeraParcela->Enabled());
        });
        EXPECT_EQ(Parcelas(), 0);
        EXPECT_EQ(TitulosDoContrato(), 0);
        Exec(c.desfaz);
    }
    // "No" to the question writes nothing either.
    ScriptedResponder dialogs;
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe&, FormDriver& d) {
        dialogs.Message(kMsgConfirmaGerar, mrNo);
        d.Click("btnGeraParcela");
    });
    EXPECT_EQ(Parcelas(), 0);
}

TEST_F(CapitalGiro, TheLoansFieldChecksEachWithItsFocus) {
    const struct {
        const char* coluna;
        Variant valor;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"VALOR", 0.0, kMsgInformeValorBruto, "edtValorbruto"},
        {"DATA", Variant(), kMsgInformeDataEmissao, "edtDataEmissao"},
        {"CAPITAL_DATA_CREDITO", Variant(), kMsgInformeDataCredito, "edtDataCredito"},
        // the bank before the account: leaving the account without a bank warns
        {"CAPITAL_CODIGO_BANCO", 0, kMsgInformeBanco, "edtBanco"},
        {"CAPITAL_CONTA_CORRENTE", Variant(), kMsgInformeContaCorrente, "edtContaCorrente"},
    };
    ScriptedResponder dialogs;
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver&) {
        EXPECT_TRUE(f.ValidaCamposCapitalGiro());
        EXPECT_TRUE(f.ValidaTipoContratoTitulo());
        for (const auto& c : casos) {
            const Variant antes = f.Contrato().FieldByName(c.coluna).Value();
            f.Contrato().FieldByName(c.coluna).SetValue(c.valor);
            dialogs.Message(MsgDlgType::Error, c.mensagem);
            EXPECT_FALSE(f.ValidaCamposCapitalGiro()) << c.coluna;
            ASSERT_NE(f.ActiveControl(), nullptr) << c.coluna;
            EXPECT_EQ(f.ActiveControl()->Name(), c.foco) << c.coluna;
            f.Contrato().FieldByName(c.coluna).SetValue(antes);
        }
        f.edtPrazo->SetText("");
        dialogs.Message(MsgDlgType::Error, kMsgInformePrazo);
        EXPECT_FALSE(f.ValidaCamposCapitalGiro());
    });
}

TEST_F(CapitalGiro, WithoutTheDaysIndexOneWarningAndNoInterest) {
    Exec("DELETE FROM ZANTO_FIN.MOVIMENTO_INDICE");
    ScriptedResponder dialogs;
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe&, FormDriver& d) {
        dialogs.Message(kMsgConfirmaGerar, mrYes);
        dialogs.Message(MsgDlgType::Warning,
                        "É Necessário informar a movimentação do indice na data (14/03/2025)");
        d.Click("btnGeraParcela");
    });
    EXPECT_EQ(Parcelas(), 12);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CONTRATO_PARCELAS WHERE VALOR_JUROS <> 0"), 0);
    EXPECT_FALSE(std::filesystem::exists(Rastro("calculos_juros_cg1.xls")));
}

// A formula that fails warns once per run and text, the instalments take no
// interest and the run goes on: one that does not compile over a 360-month
// loan, refused rounding digits, nesting past the bound.
TEST_F(CapitalGiro, AFormulaThatFailsWarnsOnceGivesNoInterestAndTheRunGoesOn) {
    std::string aninhada;
    for (int i = 0; i < 300; ++i)
        aninhada += "(";
    aninhada += "1";
    for (int i = 0; i < 300; ++i)
        aninhada += ")";
    const struct {
        const char* nome;
        int prazo;
        std::string formula;
        std::string erro;
    } casos[] = {
        {"does not compile, 360 months", 360, "SALDO_PRINCIPAL*TAXA_NOVA", "Nome desconhecido: TAXA_NOVA"},
        {"digits past an int", 2, "ROUND(SALDO_PRINCIPAL;1E10)", "Número de casas decimais inválido"},
        {"digits not a number", 2, "ROUND(SALDO_PRINCIPAL;POWER(-1;0.5))",
         "Número de casas decimais inválido"},
        {"nested too deep", 2, aninhada, "Fórmula aninhada demais (mais de 200 níveis)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE ZANTO_FIN.CONTRATO SET VALOR = " + std::to_string(c.prazo * 10) +
             ", CAPITAL_PRAZO = " + std::to_string(c.prazo) + " WHERE ID_CONTRATO = 504");
        Exec("UPDATE ZANTO_FIN.ROTINA_CALCULO SET FORMULA = '" + c.formula + "'");
        ScriptedResponder dialogs;
        NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver& d) {
            dialogs.Message(kMsgConfirmaGerar, mrYes);
            dialogs.Message(MsgDlgType::Error, std::string(kMsgFalhaJuros) + c.erro);
            d.Click("btnGeraParcela");
            EXPECT_EQ(f.Q_PagarCapital.RecordCount(), c.prazo);
        });
        EXPECT_EQ(Parcelas(), c.prazo);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CONTRATO_PARCELAS WHERE VALOR_JUROS = 0"), c.prazo);
        EXPECT_TRUE(std::filesystem::exists(Rastro("calculos_juros_cg" + std::to_string(c.prazo) + ".xls")));
        Exec("DELETE FROM ZANTO_FIN.CONTRATO_PARCELAS");
        Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR WHERE ID_CONTRATO = 504");
    }
}

TEST_F(CapitalGiro, AFailureAtAnyInstalmentLeavesNone) {
    ScriptedResponder dialogs;
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver& d) {
        f.AntesDeGravarParcela = [](int k) {
            if (k == 7) throw EDatabaseError("ORA-01653: sem espaço");
        };
        dialogs.Message(kMsgConfirmaGerar, mrYes);
        dialogs.Message(MsgDlgType::Error, "ORA-01653: sem espaço");
        d.Click("btnGeraParcela");
        EXPECT_TRUE(f.Q_PagarCapital.IsEmpty());
        EXPECT_TRUE(f.btnGeraParcela->Enabled());
    });
    EXPECT_EQ(Parcelas(), 0);
    EXPECT_EQ(TitulosDoContrato(), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR"), 0);
}

TEST_F(CapitalGiro, ModificaMovesTheInstalmentWithItsTitlesDueDate) {
    Exec("UPDATE ZANTO_FIN.CONTRATO SET CAPITAL_PRAZO = 3 WHERE ID_CONTRATO = 504");
    ScriptedResponder dialogs;
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver& d) {
        dialogs.Message(kMsgConfirmaGerar, mrYes);
        d.Click("btnGeraParcela");
        ASSERT_TRUE(f.Q_PagarCapital.Locate("NUMERO_PARCELA", {Variant("2")}));
        TQuery* principal = f.MainTable;
        dialogs.Modal<payables::TF_Titulo_Pagar_Detalhe>([&](payables::TF_Titulo_Pagar_Detalhe& t) {
            EXPECT_TRUE(payables::F_Titulo_Pagar->vCapitalGiro);
            EXPECT_EQ(payables::F_Titulo_Pagar->Owner(), Application());
            FormDriver dt(t);
            EXPECT_TRUE(dt.Type("DBDateEdit3", "20/03/2025"));
            dt.Leave();
            dt.Click("B_Grava");
            return mrNone;
        });
        d.DoubleClick("cxGridDBBTV"); // the grid's double click is "Modifica"
        EXPECT_FALSE(payables::F_Titulo_Pagar);
        EXPECT_EQ(f.MainTable, principal);
        EXPECT_EQ(f.Q_PagarCapital.FieldByName("NUMERO_PARCELA").AsString(), "2");
    });
    EXPECT_EQ(Parcela(2, "DATA_VENCIMENTO"), Dia(EncodeDate(2025, 3, 20)));
    EXPECT_EQ(Parcela(1, "DATA_VENCIMENTO"), Dia(EncodeDate(2025, 1, 31)));
    EXPECT_EQ(One("SELECT DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'CG504/2'"),
              Dia(EncodeDate(2025, 3, 20)));
}

TEST_F(CapitalGiro, ExcluiRefusesWithASettledTitleElseDeletesAllWithTheirTitles) {
    {
        ScriptedResponder dialogs;
        NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe&, FormDriver& d) {
            dialogs.Message(kMsgConfirmaGerar, mrYes);
            d.Click("btnGeraParcela");
        });
    }
    ASSERT_EQ(Parcelas(), 12);
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET DATA_BAIXA = " + Dia(kHoje) + " WHERE NUMERO_TITULO = 'CG504/3'");
    {
        ScriptedResponder dialogs;
        NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe&, FormDriver& d) {
            dialogs.Message(kMsgConfirmaExcluir, mrYes);
            dialogs.Message(MsgDlgType::Error, kMsgParcelasBaixadas);
            d.Click("btnExcluirParcelas");
        });
    }
    EXPECT_EQ(Parcelas(), 12);
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL");
    {
        ScriptedResponder dialogs;
        NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver& d) {
            dialogs.Message(kMsgConfirmaExcluir, mrNo);
            d.Click("btnExcluirParcelas");
            EXPECT_EQ(f.Q_PagarCapital.RecordCount(), 12);
            dialogs.Message(kMsgConfirmaExcluir, mrYes);
            d.Click("btnExcluirParcelas");
            EXPECT_TRUE(f.Q_PagarCapital.IsEmpty());
            EXPECT_TRUE(f.btnGeraParcela->Enabled());
            EXPECT_FALSE(f.edtBanco->ReadOnly());
            EXPECT_FALSE(f.btnExcluirParcelas->Enabled());
        });
    }
    EXPECT_EQ(Parcelas(), 0);
    EXPECT_EQ(TitulosDoContrato(), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR"), 0);
}

// A company without parameters: its list does not show the instalments just
// written. They are kept and reported; a second click refuses, so one set of
// instalments and titles stays, all of them within "Exclui"'s reach later.
TEST_F(CapitalGiro, InstalmentsTheListDoesNotShowAreReportedAndASecondSetRefused) {
    Exec("DELETE FROM ZANTO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    ScriptedResponder dialogs;
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver& d) {
        dialogs.Message(kMsgConfirmaGerar, mrYes);
        dialogs.Message(MsgDlgType::Warning, MsgParcelasNaoListadas(0, 12));
        d.Click("btnGeraParcela");
        EXPECT_TRUE(f.Q_PagarCapital.IsEmpty());
        const int antes = sqlite3_total_changes(handle);
        dialogs.Message(MsgDlgType::Error, kMsgJaPossuiParcelas);
        d.Click("btnGeraParcela");
        EXPECT_EQ(sqlite3_total_changes(handle), antes) << "the refusal writes nothing";
    });
    EXPECT_EQ(Parcelas(), 12);
    EXPECT_EQ(TitulosDoContrato(), 12);
    // Opened again, the button refuses at once, before the question.
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe&, FormDriver& d) {
        dialogs.Message(MsgDlgType::Error, kMsgJaPossuiParcelas);
        d.Click("btnGeraParcela");
    });
    EXPECT_EQ(Parcelas(), 12);
    EXPECT_EQ(TitulosDoContrato(), 12);
}

// A user barred from writing sees the loan tab locked; the buttons clicked
// in code are refused by the rights they need and write nothing.
TEST_F(CapitalGiro, AViewOnlyUserCannotGenerateChangeOrDeleteInstalments) {
    {
        ScriptedResponder dialogs;
        NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe&, FormDriver& d) {
            dialogs.Message(kMsgConfirmaGerar, mrYes);
            d.Click("btnGeraParcela");
        });
    }
    ASSERT_EQ(Parcelas(), 12);
    Rights(hostdb::testing::kSeedUser, {.insert = true, .update = true, .remove = true});
    const struct {
        const char* botao;
        shell::Direito direito;
    } botoes[] = {{"btnGeraParcela", shell::Direito::Incluir},
                  {"btnModificaParcelas", shell::Direito::Alterar},
                  {"btnExcluirParcelas", shell::Direito::Excluir}};
    ScriptedResponder dialogs;
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver&) {
        f.pgCtrl->SetActivePage(f.tab_capitalGiro);
        const int antes = sqlite3_total_changes(handle);
        for (const auto& b : botoes) {
            SCOPED_TRACE(b.botao);
            auto* botao = dynamic_cast<TButton*>(f.FindComponent(b.botao));
            ASSERT_NE(botao, nullptr);
            EXPECT_FALSE(botao->Enabled());
            dialogs.Message(MsgDlgType::Information, shell::MensagemSemDireito(b.direito));
            try {
                botao->Click();
            } catch (const EAbort&) {
            }
            dialogs.Verify();
        }
        EXPECT_EQ(sqlite3_total_changes(handle), antes);
    });
    EXPECT_EQ(Parcelas(), 12);
    EXPECT_EQ(TitulosDoContrato(), 12);
}

// A failing account lookup in the bank account's exit is shown; the account
// is cleared as on any failure of that step.
TEST_F(CapitalGiro, ABankAccountExitThatFailsShowsTheFailureAndClearsTheAccount) {
    ScriptedResponder dialogs;
    NoEmprestimo(dialogs, [&](TF_Contrato_Detalhe& f, FormDriver& d) {
        d.Leave();
        f.pgCtrl->SetActivePage(f.tab_capitalGiro);
        Exec("ALTER TABLE ZANTO_FIN.AGENCIA RENAME TO AGENCIA_FORA");
        dialogs.Message(MsgDlgType::Error, "AGENCIA");
        d.Type("edtContaCorrente", "778899");
        d.Leave();
        dialogs.Verify();
        Exec("ALTER TABLE ZANTO_FIN.AGENCIA_FORA RENAME TO AGENCIA");
        EXPECT_TRUE(f.Contrato().FieldByName("CAPITAL_CONTA_CORRENTE").IsNull());
        EXPECT_EQ(f.lblContaCorrente->Text(), "-");
    });
    EXPECT_EQ(Number("SELECT CAPITAL_CONTA_CORRENTE FROM ZANTO_FIN.CONTRATO WHERE ID_CONTRATO = 504"), 2)
        << "nothing saved";
}

} // namespace
} // namespace zanto::contracts::test
