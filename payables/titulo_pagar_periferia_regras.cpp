/*
 * Pure rules for the payable title's instalment and occurrence side screens: parsing a typed count
 * or title number, building the copies' numbers, due dates and values, splitting a copy's cost
 * rows in proportion, setting how the complement edit behaves for an occurrence kind, and checking
 * a complement or a deletion. Money is split and compared in whole cents through llround(v * 100),
 * so double remainders never reach a result. SerieDeParcelas fixes the copy count and the contract
 * remainder that ValorDaParcela places on copy number serie.copias. NumerosDasParcelas and
 * VencimentosParcelasPagar each return one entry per copy, in order.
 */
#include "payables/titulo_pagar_periferia_regras.h"

#include "platform/core/format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zanto::payables {

namespace {

// Only spaces and tabs are stripped, at both ends; other whitespace such as a newline stays, so
// "\n5" is no whole number for InteiroDigitado.
std::string_view AparaPeriferia(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Whole cents, e.g. 19.99 becomes 1999, so the sums and differences below are exact integers.
long long CentavosPeriferia(double v) { return std::llround(v * 100); }

} // namespace

std::optional<int> InteiroDigitado(std::string_view texto) {
    const std::string_view t = AparaPeriferia(texto);
    if (t.empty()) return std::nullopt;
    // One leading sign is allowed and skipped before the digit check.
    std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    // A lone sign is refused, and at most nine digits pass, so std::stoi below always fits an int
    // (999999999 does).
    if (i == t.size() || t.size() > 9 + i) return std::nullopt;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return std::nullopt;
    // Leading zeros are accepted: "+007" gives 7.
    return std::stoi(std::string(t));
}

std::string TextoQuantidadeParcelas(std::string_view texto) {
    const std::string t(AparaPeriferia(texto));
    // An empty or blank text comes back empty.
    if (t.empty()) return t;
    std::string ponto = t;
    // The decimal comma is read as a point: "2,6" becomes "2.6", parsed as 2.6 and rounded to "3".
    for (char& c : ponto)
        if (c == ',') c = '.';
    char* fim = nullptr;
    const double v = std::strtod(ponto.c_str(), &fim);
    // Any character strtod leaves unread, as in "3x", returns the trimmed text as typed.
    if (!fim || *fim != '\0') return t;
    const long long n = std::llround(v);
    // Rounding to 0 gives an empty text: "0,4" becomes "". A negative count keeps its sign: "-2"
    // gives "-2".
    return n == 0 ? std::string() : std::to_string(n);
}

// Trace for "123/2-A": f is "123-2-A", the first separator is at 3 and the second at 5, giving
// prefix "123", instalment "2" and suffix "A".
NumeroPagarDividido DivideNumeroPagar(std::string_view numero) {
    std::string f(numero);
    for (char& c : f)
        if (c == '/') c = '-';
    const std::size_t primeiro = f.find('-');
    NumeroPagarDividido d;
    if (primeiro == std::string::npos) {
        // Without any separator only this whole-number case trims the prefix; below, the prefix
        // keeps its blanks.
        d.prefixo = std::string(AparaPeriferia(numero));
        d.parcela = "1";
        return d;
    }
    const std::size_t segundo = f.find('-', primeiro + 1);
    d.prefixo = std::string(numero.substr(0, primeiro));
    // The suffix is cut from the original text, so a "/" or "-" after the second separator stays
    // in it, up to 100 characters.
    if (segundo != std::string::npos) d.sufixo = std::string(numero.substr(segundo + 1, 100));
    const std::string parcela = segundo == std::string::npos ? f.substr(primeiro + 1, 100)
                                                             : f.substr(primeiro + 1, segundo - primeiro - 1);
    d.parcela = std::string(AparaPeriferia(parcela));
    // "123--X" has an empty instalment and so becomes "1".
    if (d.parcela.empty()) d.parcela = "1";
    return d;
}

// Trace for "123-2/A" with two copies: instalment 2, so n starts at 3, giving "123-3/A" and
// "123-4/A". An instalment such as "B" starts n at 2 in contract mode, else at 1. Zero or negative
// copies give an empty list.
std::vector<std::string> NumerosDasParcelas(std::string_view numero, int copias, bool contrato) {
    const NumeroPagarDividido d = DivideNumeroPagar(numero);
    const auto parcela = InteiroDigitado(d.parcela);
    int n = parcela ? *parcela + 1 : (contrato ? 2 : 1);
    std::vector<std::string> out;
    for (int i = 0; i < copias; ++i, ++n)
        out.push_back(d.prefixo + "-" + std::to_string(n) + (d.sufixo.empty() ? "" : "/" + d.sufixo));
    return out;
}

std::vector<TDateTime> VencimentosParcelasPagar(RegraVencimentoPagar regra, TDateTime base, int copias,
                                                int dias) {
    std::vector<TDateTime> out;
    // The fixed-day rule yields no dates at all, whatever the count.
    if (regra == RegraVencimentoPagar::DiaFixo) return out;
    for (int i = 1; i <= copias; ++i)
        out.push_back(regra == RegraVencimentoPagar::DataFixa ? base : TDateTime(base.value + i * dias));
    return out;
}

// Outside contract mode the count is only clamped at 0. Example in contract mode: 4 instalments of
// 100 against a 450 contract give 3 copies and remainder (45000 − 40000) / 100 = 50.
SerieParcelasPagar SerieDeParcelas(int quantidade, double valor, std::optional<double> valorContrato) {
    SerieParcelasPagar s;
    if (!valorContrato) {
        s.copias = std::max(quantidade, 0);
        return s;
    }
    s.copias = std::max(quantidade - 1, 0);
    // The remainder is set even when 0 or negative: 4 × 100 against 350 gives −50, which
    // RecusaSerieDeParcelas may refuse first.
    s.resto = (CentavosPeriferia(*valorContrato) - quantidade * CentavosPeriferia(valor)) / 100.0;
    return s;
}

// With the series of 3 copies and remainder 50 from the example above, copy 3 is (10000 + 5000) /
// 100 = 150 and copies 1 and 2 are 100.
double ValorDaParcela(const SerieParcelasPagar& serie, int quantidade, int i, double valor, bool previsao,
                      std::optional<double> restoNota) {
    if (previsao) return valor;
    if (serie.resto)
        return i == serie.copias ? (CentavosPeriferia(valor) + CentavosPeriferia(*serie.resto)) / 100.0
                                 : valor;
    // Only without a contract remainder: the purchase invoice's remainder replaces the value of
    // copy number quantidade when it is at least one cent.
    if (i == quantidade && restoNota && CentavosPeriferia(*restoNota) > 0) return *restoNota;
    return valor;
}

std::optional<std::string> RecusaSerieDeParcelas(int quantidade, double valor,
                                                 std::optional<double> valorContrato, bool previsao) {
    // Only a contract series of two or more instalments, not a forecast, can be refused.
    if (!valorContrato || previsao || quantidade < 2) return std::nullopt;
    const long long v = CentavosPeriferia(valor);
    const long long c = CentavosPeriferia(*valorContrato);
    // A zero or negative instalment value is never refused here.
    if (v <= 0 || c - (quantidade - 1) * v > 0) return std::nullopt;
    // The title is the first instalment: count - 1 copies of V leave the
    // last one above 0 while (count - 1) * V < contract.
    const long long maior = c > 0 ? (c - 1) / v + 1 : 1;
    return "A última parcela ficaria com valor zero ou negativo! Informe no máximo " + std::to_string(maior) +
           " parcela(s).";
}

// The rows come back unchanged when there are none, when they already add up to the copy's value
// in cents, or when they add up to 0, which also keeps the division below from dividing by zero.
std::vector<double> CustosDaParcela(const std::vector<double>& origem, double valorCopia) {
    long long soma = 0;
    for (double v : origem)
        soma += CentavosPeriferia(v);
    const long long alvo = CentavosPeriferia(valorCopia);
    if (origem.empty() || soma == alvo || soma == 0) return origem;
    std::vector<double> out;
    long long feito = 0;
    for (std::size_t k = 0; k + 1 < origem.size(); ++k) {
        // Each row but the last is scaled in double and rounded to a cent: rows 10, 10, 10 for a
        // copy of 10 give 1000 × 1000 / 3000 = 333.33, so 333 cents twice.
        const long long c = std::llround(static_cast<double>(CentavosPeriferia(origem[k])) * alvo / soma);
        out.push_back(c / 100.0);
        feito += c;
    }
    // The last row takes what is left, 1000 − 666 = 334 cents in the example, so the rows always
    // add up to the copy's value exactly.
    out.push_back((alvo - feito) / 100.0);
    return out;
}

std::string MensagemOcorrenciaSemPermissao(const std::string& usuario, const std::string& descricao) {
    return "Operação não permitida! Usuário: \"" + usuario +
           "\", não tem permissão na oocorrencia a pagar: \"" + descricao + "\".  Por favor, verifique!";
}

std::string MensagemExclusaoSemPermissao(const std::string& usuario) {
    return "Operação não permitida! Usuário: \"" + usuario +
           "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!";
}

std::string MensagemOcorrenciaDeLogistica(const std::string& idLogistica) {
    return "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" + idLogistica +
           "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.";
}

// No kind leaves every field at its default: habilitado unset, masks and colours kept, description
// empty.
SaidaTipoOcorrencia SaidaDoTipoOcorrencia(const std::optional<TipoOcorrenciaPagar>& tipo,
                                          const std::string& numero, const std::string& numeroBanco) {
    SaidaTipoOcorrencia s;
    if (!tipo) return s;
    s.descricao = tipo->descricao;
    // A kind the user may not use is refused, with its description still filled for the message.
    if (tipo->permissao == 0) {
        s.recusa = true;
        return s;
    }
    // A kind without complement writes "." directly and locks the edit with the menu colour, so
    // the complement check accepts it.
    if (tipo->temComplemento != 1) {
        s.complemento = ".";
        s.habilitado = false;
        s.cor = CorComplemento::Menu;
        return s;
    }
    s.habilitado = true;
    s.cor = CorComplemento::Janela;
    // Other complement kinds than D, C and V stay enabled with the window colour and the mask
    // unchanged, as free text.
    if (tipo->tipoComplemento == "D") {
        s.mascara = MascaraComplemento::Data;
    } else if (tipo->tipoComplemento == "C") {
        s.mascara = MascaraComplemento::Nenhuma;
        // Any other field code leaves the edit's text unset.
        if (tipo->campoModificacao == "U") {
            s.texto = numero;
        } else if (tipo->campoModificacao == "R") {
            s.texto = numeroBanco;
        } else if (tipo->campoModificacao == "G") {
            s.texto = ".";
            s.habilitado = false;
            s.cor = CorComplemento::Botao;
        }
    } else if (tipo->tipoComplemento == "V") {
        // Kind V writes "." and disables the edit, but the colour stays the window's set above.
        s.complemento = ".";
        s.habilitado = false;
    }
    return s;
}

namespace {

bool DataDoComplemento(const std::string& c) {
    // The complement is read as ddmmyyyy: exactly eight digits, nothing else.
    if (c.size() != 8) return false;
    for (char ch : c)
        if (ch < '0' || ch > '9') return false;
    const int dia = std::stoi(c.substr(0, 2)), mes = std::stoi(c.substr(2, 2)), ano = std::stoi(c.substr(4));
    if (mes < 1 || mes > 12 || dia < 1 || ano < 1) return false;
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    // February gains a day in leap years: "29022024" passes, "29022023" does not, and 1900 is no
    // leap year (divisible by 100, not by 400). Year 0000 is refused above.
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

// Digits with an optional "," part: what the title's save can sum with the
// database's TO_NUMBER, which reads the decimal comma and no thousands' point.
bool NumeroComVirgula(std::string_view c) {
    // One leading sign is allowed.
    if (!c.empty() && (c.front() == '-' || c.front() == '+')) c.remove_prefix(1);
    const std::size_t virgula = c.find(',');
    const auto digitos = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    // "12,50" and "12" pass; "12,", ",5", "1.000" and "1,2,3" fail, as each part must be at least
    // one digit.
    return digitos(c.substr(0, virgula)) &&
           (virgula == std::string_view::npos || digitos(c.substr(virgula + 1)));
}

} // namespace

std::optional<std::string> ConfereComplemento(const std::string& complemento,
                                              const std::string& tipoComplemento) {
    // Emptiness is checked first, for every kind.
    if (complemento.empty()) return std::string(kInformeComplemento);
    // The "." written for a kind without complement passes both the date and the numeric check.
    if (tipoComplemento == "D" && complemento != "." && !DataDoComplemento(complemento))
        return std::string(kComplementoDataInvalida);
    if (tipoComplemento == "N" && complemento != "." && !NumeroComVirgula(complemento))
        return std::string(kComplementoNumeroInvalido);
    return std::nullopt;
}

std::optional<std::string> ConfereOrdemExclusao(const OcorrenciaParaExcluir& o,
                                                std::optional<TDateTime> ultimaQueAtualiza) {
    // A title with a purchase invoice, origin "A" and an observation starting with "(CVF)" is
    // never deleted here, whatever its kind.
    if (o.temNotaEntrada && o.origem == "A" && o.observacao.rfind("(CVF)", 0) == 0)
        return std::string(kOcorrenciaGeradaCVF);
    // Without a newest title-updating occurrence, or for a kind that updates no title, no order is
    // enforced.
    if (o.atualizaTitulo != 1 || !ultimaQueAtualiza) return std::nullopt;
    // The second the moment falls in (Oracle's dates keep no finer time; the
    // server's clock here carries milliseconds): two of one second are both
    // the newest.
    const auto segundo = [](TDateTime d) { return std::llround(d.value * 86400000.0) / 1000; };
    // Milliseconds are rounded and then cut to whole seconds, so creations at 10:00:00.100 and
    // 10:00:00.900 compare equal, while 10:00:00.900 and 10:00:01.100 do not.
    if (segundo(*ultimaQueAtualiza) != segundo(o.dataCriacao)) return std::string(kOcorrenciaForaDeOrdem);
    return std::nullopt;
}

} // namespace zanto::payables
