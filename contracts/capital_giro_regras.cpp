/*
 * Money rules for installment contracts with interest, with no screen or query of their own.
 * CalculaCapitalGiro gives a flat split with the interest added. CronogramaCapitalGiro builds the
 * dated schedule: each share is rounded to cents, the last takes the remainder, and a split whose
 * last share would turn negative is refused. The validators return the first missing field or type
 * setting. PassagemJuros keeps state across calls: the number for the next evaluated formula and
 * whether the missing-index warning was already given.
 */
#include "contracts/capital_giro_regras.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "shell/U_FuncoesTexto.h"

#include <cstdlib>

namespace zanto::contracts {

namespace {

// A value filled and above 0; a text that reads as no number is not.
bool Positivo(const Variant& v) {
    if (v.isNullOrEmpty()) return false;
    try {
        return v.isDate() ? v.toDateTime().value > 0 : v.toDouble() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

double NumeroDaParcela(const Variant& v) {
    try {
        return v.isNullOrEmpty() ? 0 : v.toDouble();
    } catch (const std::exception&) {
        return 0;
    }
}

// valor / n in whole cents, halves away from zero; exact on the scaled value.
Currency Divide(Currency valor, int n) {
    // Halves round away from zero in integer arithmetic: with raw() at 1,000,000 and n = 3,
    // (2,000,000 + 300) / 600 = 3333 cents. n must be above 0.
    const std::int64_t den = 100LL * n;
    const std::int64_t num = std::llabs(valor.raw());
    std::int64_t cents = (2 * num + den) / (2 * den);
    if (valor.raw() < 0) cents = -cents;
    return Currency::FromCents(cents);
}

} // namespace

AmortizacaoContrato CalculaCapitalGiro(const Variant& valor, const Variant& prazo, const Variant& juros) {
    AmortizacaoContrato a;
    a.prazo = prazo;
    const double p = NumeroDaParcela(prazo);
    // A blank, zero or negative term counts as one installment, and a fraction is cut, so 2.9
    // gives 2.
    const int n = p > 0 ? static_cast<int>(p) : 1;
    a.amortizacao = shell::TruncaDecimais(2, NumeroDaParcela(valor) / n);
    a.parcela = shell::TruncaDecimais(2, a.amortizacao + NumeroDaParcela(juros));
    return a;
}

std::string MsgValorNaoDivide(Currency valor, int prazo) {
    return "Atenção! O Valor Bruto de " + FormatCurr(",0.00", valor) + " não se divide em " +
           std::to_string(prazo) +
           " parcelas: a última ficaria negativa. Por favor, verifique o Valor Bruto e o Prazo.";
}

Cronograma CronogramaCapitalGiro(Currency valor, int prazo, TDateTime primeiroVencimento) {
    Cronograma c;
    // A term of zero or less returns an empty schedule with no refusal.
    if (prazo <= 0) return c;
    const Currency parte = Divide(valor, prazo);
    Currency soma{};
    TDateTime data = primeiroVencimento;
    c.parcelas.reserve(static_cast<std::size_t>(prazo));
    // Dates advance one month per installment from the first due date. If SomaMeses throws, the
    // installment repeats the previous date.
    for (int i = 1; i <= prazo; ++i) {
        if (i > 1) {
            try {
                data = shell::SomaMeses(1, data);
            } catch (const std::exception&) {
                // the previous date stays
            }
        }
        // The last installment takes what the others left, so the shares sum to valor: 100.00 in 3
        // gives 33.33, 33.33 and 33.34.
        const Currency amortizacao = i == prazo ? valor - soma : parte;
        c.parcelas.push_back({i, data, amortizacao});
        soma += amortizacao;
    }
    // Rounding up can overshoot: 0.02 in 4 gives 0.01 three times and -0.01 last, so the schedule
    // is cleared and the message set.
    if (valor.raw() >= 0 && c.parcelas.back().amortizacao.raw() < 0) {
        c.recusa = MsgValorNaoDivide(valor, prazo);
        c.parcelas.clear();
    }
    return c;
}

std::optional<RecusaCampo> ValidaCamposCapitalGiro(const CamposCapital& campos) {
    // The checks run in this order, and only the first failing field is returned.
    if (!Positivo(campos.prazo)) return RecusaCampo{CampoCapital::Prazo, kMsgInformePrazo};
    if (!Positivo(campos.valor)) return RecusaCampo{CampoCapital::Valor, kMsgInformeValorBruto};
    if (!Positivo(campos.data)) return RecusaCampo{CampoCapital::Data, kMsgInformeDataEmissao};
    if (!Positivo(campos.dataCredito)) return RecusaCampo{CampoCapital::DataCredito, kMsgInformeDataCredito};
    if (!Positivo(campos.contaCorrente))
        return RecusaCampo{CampoCapital::ContaCorrente, kMsgInformeContaCorrente};
    if (!Positivo(campos.banco)) return RecusaCampo{CampoCapital::Banco, kMsgInformeBanco};
    return std::nullopt;
}

std::string RecusaTipoContratoTitulo(const TipoContratoTitulo& tipo) {
    if (!Positivo(tipo.fornecedor)) return kMsgTipoSemFornecedor;
    if (!Positivo(tipo.conta)) return kMsgTipoSemConta;
    // The prefix must be text that is not empty; returning no message means the type is accepted.
    if (tipo.prefixo.isNullOrEmpty() || tipo.prefixo.toString().empty()) return kMsgTipoSemPrefixo;
    return {};
}

std::string MsgFormulaComErros(const Variant& idRotina, const Variant& nomeRotina) {
    return "Fórmula " + idRotina.toString() + " - " + nomeRotina.toString() +
           " está com erros. Por favor, acessar o cadastro de fórmulas e corrigir o problema";
}

std::string MsgSemIndice(const Variant& dataIndice) {
    return "É Necessário informar a movimentação do indice na data (" + dataIndice.toString() + ")";
}

// The folder is joined as given, so it must end with its separator: "out/" and 3 give
// "out/calculos_juros_cg3.xls".
std::string ArquivoRastroJuros(std::string_view pasta, int contador) {
    return std::string(pasta) + "calculos_juros_cg" + std::to_string(contador) + ".xls";
}

PassoJuros PassagemJuros::Proximo(std::string_view formula, const Variant& valorCdi) {
    PassoJuros p;
    if (Trim(formula).empty()) return p;
    // A blank, zero or unreadable index stops the step. avisa is true only on the first such step
    // of this object, and no counter number is used. Otherwise the counter is handed out and then
    // advanced.
    if (NumeroDaParcela(valorCdi) == 0) {
        p.acao = AcaoJuros::SemIndice;
        p.avisa = !avisado_;
        avisado_ = true;
        return p;
    }
    p.acao = AcaoJuros::Avalia;
    p.contador = contador_++;
    return p;
}

std::string MsgParcelasNaoListadas(int listadas, int gravadas) {
    return "Atenção! As parcelas foram gravadas, mas a lista do contrato mostra " + std::to_string(listadas) +
           " de " + std::to_string(gravadas) +
           ". Verifique os parâmetros da empresa e os títulos das parcelas.";
}

} // namespace zanto::contracts
