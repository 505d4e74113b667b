/*
 * Settlement-side rules that need no widget. PreparaLinha builds a receipt work row from an open
 * title, AplicaRegraValor, ConfereValores and FaltaConta check what the user types into it, and
 * TituloConfere checks that titles still match before processing. Other functions cover cheque
 * CMC-7 codes, the text of SQL filter fragments, button states of settled rows, and the complement
 * amounts and instruction codes of financial returns. Percentages of Currency amounts go through
 * 128-bit integer arithmetic on the raw value, rounding half away from zero, so no double product
 * decides a cent.
 */
#include "settlement/Recebimento_Regras.h"

#include "platform/core/format.h"
#include "shell/U_Extenso.h"

#include <QString>

#include <algorithm>

#include <cmath>

namespace zanto::settlement {

namespace {

// Wide enough for a raw amount multiplied by a raw rate or by a percentage in millionths, which
// can exceed 64 bits.
__extension__ using RegrasInteiroLargo = __int128;

} // namespace

// The exact product never lands a binary step below the half.
Currency PercentualEmCentavos(Currency base, double percentual) {
    using I = RegrasInteiroLargo;
    // The percentage is taken in millionths, so any digit past the sixth decimal place is rounded
    // away before the product.
    const auto milionesimos = static_cast<I>(std::llround(percentual * 1e6));
    const I exato = static_cast<I>(base.raw()) * milionesimos; // 1e-12 of a unit
    // Rounds half away from zero at a given step; the negative branch mirrors the positive one so
    // that -2.5 steps gives -3, not -2.
    const auto arredonda = [](I v, I passo) {
        const I meio = passo / 2;
        return v >= 0 ? (v + meio) / passo : -((-v + meio) / passo);
    };
    // Two roundings, first to four places and then to cents. Example: base 100.00 at 2.5 gives
    // exato 2.5e12, quatro 25000 and 250 cents (2.50).
    const I quatro = arredonda(exato, 100000000); // 1e-4
    return Currency::FromCents(static_cast<std::int64_t>(arredonda(quatro, 100)));
}

namespace {

// The whole day number, with the time-of-day fraction dropped, so that date comparisons ignore the
// hour.
double Dia(TDateTime d) { return std::floor(d.value); }

std::string Repete(std::string_view s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Byte offsets of the code point boundaries of a UTF-8 text, 0 and size included.
std::vector<std::size_t> Fronteiras(const std::string& s) {
    std::vector<std::size_t> out{0};
    for (std::size_t i = 1; i <= s.size(); ++i)
        if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    return out;
}

// The longest start of the text that fits the width, as a label cuts it.
std::string CortaNaLargura(const std::string& s, double larguraRotulo,
                           const std::function<double(const std::string&)>& largura) {
    // Binary search over the code point boundaries, which assumes the width grows with the prefix.
    // The empty prefix counts as fitting, so a text whose first character is already too wide
    // comes back empty.
    if (largura(s) <= larguraRotulo) return s;
    auto f = Fronteiras(s);
    std::size_t lo = 0, hi = f.size() - 1; // f[lo] fits, f[hi] does not
    while (hi - lo > 1) {
        std::size_t mid = (lo + hi) / 2;
        if (largura(s.substr(0, f[mid])) <= larguraRotulo)
            lo = mid;
        else
            hi = mid;
    }
    return s.substr(0, f[lo]);
}

} // namespace

// ---- work rows --------------------------------------------------------------

LinhaTrabalho PreparaLinha(const TituloAberto& titulo, const ParametrosRecebimento& p, TDateTime dataBase,
                           double codigoTipoBaixa, std::string_view tipo, bool devolucaoIntegral) {
    LinhaTrabalho l;
    l.sequencialTitulo = titulo.sequencial;
    l.codigoTipoBaixa = codigoTipoBaixa;
    l.data = TDateTime(Dia(dataBase));
    // A full return of a kind TipoDireto accepts keeps only the title key, kind and day; its
    // amounts stay at their defaults.
    if (devolucaoIntegral && TipoDireto(tipo)) return l;

    l.valorBruto = titulo.valorAberto;
    l.contaCa1 = p.contaAcrescimo1;
    l.contaCa2 = p.contaAcrescimo2;
    l.contaCd1 = p.contaDesconto1;
    l.contaCd2 = p.contaDesconto2;

    // Fine and interest count only for an overdue title; each parameter may send them to either
    // addition, or to both.
    if (titulo.diasAtraso > 0) {
        if (p.acrescimo1Multa) l.acrescimo1 += titulo.valorMulta;
        if (p.acrescimo1Mora) l.acrescimo1 += titulo.valorMora;
        if (p.acrescimo2Multa) l.acrescimo2 += titulo.valorMulta;
        if (p.acrescimo2Mora) l.acrescimo2 += titulo.valorMora;
    }
    // The discount applies only when the title has a discount date and the base day is on or
    // before it; a zero date means none.
    bool noPrazo = titulo.dataDesconto.value != 0 && Dia(dataBase) <= Dia(titulo.dataDesconto);
    Currency descontoAte =
        noPrazo ? PercentualEmCentavos(l.valorBruto, titulo.descontoPercentual) : Currency{};
    // Conservative: whatever an earlier receipt typed in those discounts
    // counts as rebate given, so the company never offers more than it.
    const Currency abatimento = Currency::FromCents(
        std::max<std::int64_t>(0, titulo.abatimento.RoundToCents() - titulo.abatimentoTomado.RoundToCents()));
    // The same discount and rebate may be added to both discount fields when both flags are on.
    if (p.desconto1DescontoAte) l.desconto1 += descontoAte;
    if (p.desconto1Abatimento) l.desconto1 += abatimento;
    if (p.desconto2DescontoAte) l.desconto2 += descontoAte;
    if (p.desconto2Abatimento) l.desconto2 += abatimento;
    // Net follows the amounts beside it for every kind, as the detail's value
    // rule computes it; what else the updated value holds is typed with its account.
    l.valorLiquido = l.valorBruto + l.acrescimo1 + l.acrescimo2 - l.desconto1 - l.desconto2;
    return l;
}

// A settled title never matches. A conversion needs the open value to equal the gross in cents;
// any other kind only needs the open value to be at least the gross.
bool TituloConfere(bool baixado, Currency aberto, Currency bruto, bool conversao) {
    if (baixado) return false;
    const std::int64_t a = aberto.RoundToCents(), b = bruto.RoundToCents();
    return conversao ? a == b : a >= b;
}

// The numbers are joined with ", "; an empty list still gives the message, with nothing between
// the colon and the period.
std::string MensagemTitulosAlterados(const std::vector<std::string>& numeros) {
    std::string lista;
    for (const auto& n : numeros)
        lista += (lista.empty() ? "" : ", ") + n;
    return "Título(s) já liquidado(s) ou alterado(s) por outro usuário: " + lista +
           ". Processamento Cancelado.";
}

// An account made only of spaces and zeros counts as empty: "  000 " is empty, while "0 0" is not,
// because its inner space is not a zero.
bool ContaVazia(std::string_view conta) {
    auto first = conta.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    auto last = conta.find_last_not_of(' ');
    auto t = conta.substr(first, last - first + 1);
    return t.find_first_not_of('0') == std::string_view::npos;
}

// ---- criteria -----------------------------------------------------------------

std::string AcrescimoCriterio(Criterio criterio, double codigo) {
    switch (criterio) {
    case Criterio::Periodo:
        // The period filter needs the :INICIAL and :FINAL parameters bound by the caller.
        return " AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ";
    case Criterio::Cliente:
    case Criterio::Representante:
        // A client or representative code of 0 adds no filter at all, month included.
        if (codigo == 0) return {};
        // A :MES of 0 makes the month test compare each due month with itself, which lets every
        // month through.
        return std::string(criterio == Criterio::Cliente ? "AND CODIGO_CLIENTE = :codigo "
                                                         : "AND CODIGO_REPRESENTANTE = :codigo ") +
               "\nAND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, 0, TO_CHAR(Data_Vencimento, 'MM'), :MES "
               ") ";
    default:
        return {};
    }
}

std::string AcrescimoChaves(std::string_view clausula) {
    return "AND SEQUENCIAL_TITULO_RECEBER IN (" + std::string(clausula) + ")";
}

std::string IncluiChave(std::string_view clausula, double chave) {
    // The key is cut to an integer and appended after a comma unless the clause is empty.
    std::string k = std::to_string(static_cast<long long>(chave));
    return clausula.empty() ? k : std::string(clausula) + "," + k;
}

std::string MesParametro(int mes) {
    std::string s = std::to_string(mes);
    // Pads to two digits: 3 gives "03", while 12 stays "12".
    return s.size() < 2 ? "0" + s : s;
}

std::string VerificaPeriodo(TDateTime inicial, TDateTime final) {
    // Equal dates pass; only a final date before the initial one is refused.
    return final < inicial ? "Data Inicial não pode ser maior que Data Final !" : "";
}

// ---- kinds ------------------------------------------------------------------------

const char* const kMensagemTipoInvalido = "Tipo de baixa inválida !";
const char* const kMensagemTiposPermitidos =
    "Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
    "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.";
const char* const kMensagemEspecieRecusadaInicio =
    "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ";

// Empty means none chosen; the three codes of each group share one answer, and any other text is
// invalid.
SelecaoTipo ClassificaTipo(std::string_view tipo) {
    if (tipo.empty()) return SelecaoTipo::Nenhum;
    if (tipo == "B" || tipo == "C" || tipo == "V") return SelecaoTipo::Varios;
    if (tipo == "D" || tipo == "F" || tipo == "N") return SelecaoTipo::Um;
    return SelecaoTipo::Invalido;
}

std::string MensagemEspecieRecusada(const std::vector<std::string>& numeros) {
    std::string lista;
    for (const auto& n : numeros)
        lista += (lista.empty() ? "" : ", ") + n;
    return kMensagemEspecieRecusadaInicio + lista + "!";
}

// ---- settled rows -----------------------------------------------------------------

LinhaBaixa ClassificaLinhaBaixa(double titulo, double movimento, double cheque, double recebimentoFatura) {
    // The first non-zero key decides, in this order, so a row with both a title and a cheque key
    // counts as a direct receipt.
    if (titulo != 0) return LinhaBaixa::RecebimentoDireto;
    if (movimento != 0) return LinhaBaixa::MovimentoBancario;
    if (cheque != 0) return LinhaBaixa::Cheque;
    if (recebimentoFatura != 0) return LinhaBaixa::Conversao;
    return LinhaBaixa::Nenhuma;
}

EstadoBotoesBaixa BotoesDaLinha(LinhaBaixa linha, bool permiteCancelar) {
    struct Linha {
        LinhaBaixa linha;
        bool modifica, cancelaTitulo, imprime;
    };
    // cancelaTitulo here means "when the user may cancel".
    static const Linha kTabela[] = {
        {LinhaBaixa::RecebimentoDireto, true, false, false},
        {LinhaBaixa::MovimentoBancario, true, true, false},
        {LinhaBaixa::Cheque, true, false, false},
        {LinhaBaixa::Conversao, false, false, true},
    };
    // A row kind not in the table, Nenhuma included, gets the struct's defaults. Only a bank
    // movement may be cancelled, and only when the user is allowed to.
    for (const auto& t : kTabela)
        if (t.linha == linha) return {t.modifica, t.cancelaTitulo && permiteCancelar, t.imprime};
    return {};
}

// ---- the receipt detail --------------------------------------------------------------

void AplicaRegraValor(ValorDigitado digitado, ValoresRecebimento& v) {
    // The typed field is kept and the other is derived. Example: net 97.00 typed with discount
    // 5.00 and addition 2.00 gives gross 100.00.
    if (digitado == ValorDigitado::Bruto)
        v.liquido = v.bruto + v.acrescimo1 + v.acrescimo2 - v.desconto1 - v.desconto2;
    else
        v.bruto = v.liquido - v.acrescimo1 - v.acrescimo2 + v.desconto1 + v.desconto2;
}

// The empty function skips the existence look-up, so only empty accounts are refused.
std::string FaltaConta(const ValoresRecebimento& v) { return FaltaConta(v, nullptr); }

std::string FaltaConta(const ValoresRecebimento& v, const std::function<bool(const std::string&)>& existe) {
    const struct {
        const Currency& valor;
        const std::string& conta;
        const char* mensagem;
    } kVerificacoes[] = {
        {v.acrescimo1, v.contaCa1, "Falta Conta Acréscimo 1 !"},
        {v.acrescimo2, v.contaCa2, "Falta Conta Acréscimo 2 !"},
        {v.desconto1, v.contaCd1, "Falta Conta Desconto 1 !"},
        {v.desconto2, v.contaCd2, "Falta Conta Desconto 2 !"},
    };
    // Checked in order and the first failure is returned; an amount of zero or less never needs an
    // account.
    for (const auto& c : kVerificacoes)
        if (c.valor > Currency{} && (ContaVazia(c.conta) || (existe && !existe(c.conta)))) return c.mensagem;
    return {};
}

// ---- amounts typed ------------------------------------------------------------------------

bool FracaoDeCentavo(double valor) {
    // The tolerance is relative to the size of the amount in cents, so binary noise passes:
    // 0.1+0.2 is accepted, while 10.005 (1000.5 cents) is refused.
    const double centavos = valor * 100;
    return std::fabs(centavos - std::round(centavos)) > 1e-6 * std::max(1.0, std::fabs(centavos));
}

std::optional<RecusaValor> ConfereValores(const ValoresDigitados& v, double aberto, ValorDigitado digitado) {
    struct Campo {
        const char* campo;
        const char* rotulo;
        double valor;
        bool positivo; // above 0, else not below 0
    };
    const Campo bruto{"VALOR_BRUTO", "Valor Bruto", v.bruto, true};
    const Campo liquido{"VALOR_LIQUIDO", "Valor Líquido", v.liquido, true};
    // What was typed first; the value that follows from them last.
    const bool porLiquido = digitado == ValorDigitado::Liquido;
    // The first failing field is the one returned and focused, so the typed value is checked
    // before the additions and discounts, and the derived value last.
    const Campo campos[] = {
        porLiquido ? liquido : bruto,
        {"ACRESCIMO1", "Acréscimo 1", v.acrescimo1, false},
        {"ACRESCIMO2", "Acréscimo 2", v.acrescimo2, false},
        {"DESCONTO1", "Desconto 1", v.desconto1, false},
        {"DESCONTO2", "Desconto 2", v.desconto2, false},
        porLiquido ? bruto : liquido,
    };
    for (const auto& c : campos) {
        if (FracaoDeCentavo(c.valor))
            return RecusaValor{c.campo, std::string(c.rotulo) + " com mais de duas casas decimais !"};
        const auto centavos = std::llround(c.valor * 100);
        if (c.positivo ? centavos <= 0 : centavos < 0)
            return RecusaValor{c.campo, std::string(c.rotulo) + (c.positivo ? " deve ser maior que zero !"
                                                                            : " não pode ser negativo !")};
    }
    // Compared in whole cents. Example: gross 100.01 against an open value of 100.00 is refused.
    if (std::llround(v.bruto * 100) > std::llround(aberto * 100))
        return RecusaValor{"VALOR_BRUTO", "Valor Bruto (" + FormatFloat(",0.00", v.bruto) +
                                              ") maior que o valor em aberto do título (" +
                                              FormatFloat(",0.00", aberto) + ") !"};
    return std::nullopt;
}

std::optional<RecusaValor> ConfereCheque(double valor, bool temVencimento) {
    if (FracaoDeCentavo(valor))
        return RecusaValor{"VALOR", "Valor do cheque com mais de duas casas decimais !"};
    if (std::llround(valor * 100) <= 0)
        return RecusaValor{"VALOR", "Valor do cheque deve ser maior que zero !"};
    if (!temVencimento) return RecusaValor{"VENCIMENTO", "Informe o vencimento do cheque !"};
    return std::nullopt;
}

// ---- the bank movement -------------------------------------------------------------------

bool DocumentoSequencial(std::string_view configuracao) { return configuracao == "1"; }

std::string DocumentoInicial(const std::vector<std::string>& numerosTitulos) {
    // Zero numbers give "DIVERSOS" as well, just as two or more do.
    return numerosTitulos.size() == 1 ? numerosTitulos.front() : "DIVERSOS";
}

LinhaMovimento MovimentoDasLinhas(const std::vector<double>& empresas,
                                  const std::vector<Currency>& liquidos) {
    LinhaMovimento m;
    // The company comes from the last row; an empty list keeps the struct's default.
    if (!empresas.empty()) m.codigoEmpresa = empresas.back();
    for (auto v : liquidos)
        m.valor += v;
    return m;
}

// ---- the cheque entry ---------------------------------------------------------------

std::string LimpaCmc7(std::string_view texto) {
    std::string out;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        // Only these marks are dropped, and spaces inside the code are kept; the trim below
        // removes only outer spaces.
        if (c == '!' || c == ':' || c == '<' || c == '>' || c == '?') continue;
        // Ç and ç in UTF-8.
        if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < texto.size() &&
            (static_cast<unsigned char>(texto[i + 1]) == 0x87 ||
             static_cast<unsigned char>(texto[i + 1]) == 0xA7)) {
            ++i;
            continue;
        }
        out += c;
    }
    const auto primeiro = out.find_first_not_of(' ');
    if (primeiro == std::string::npos) return {};
    return out.substr(primeiro, out.find_last_not_of(' ') - primeiro + 1);
}

// Weights alternate 2 and 1 starting from the rightmost digit, and a two-digit product adds its
// two digits. Example: "12" gives 2*2 + 1*1 = 5, so the check digit is 5. Callers must pass digits
// only.
int DigitoCmc7(std::string_view digitos) {
    int soma = 0, peso = 2;
    for (auto i = digitos.rbegin(); i != digitos.rend(); ++i) {
        const int p = (*i - '0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return (10 - soma % 10) % 10;
}

const char* const kMensagemTamanhoCmc7 = "Quantidade de caracteres inválida para o código de barras !";
const char* const kMensagemLeituraCmc7 = "Erro na leitura do cheque!";

std::string VerificaCmc7(std::string_view texto) {
    const std::string c = LimpaCmc7(texto);
    // Length is checked before content, so a 29-character code reports the size message even if it
    // also holds letters.
    if (c.size() != 30) return kMensagemTamanhoCmc7;
    if (c.find_first_not_of("0123456789") != std::string::npos) return kMensagemLeituraCmc7;
    const std::string_view v = c;
    // Positions are counted from 1, so digit 8 is the eighth character of the cleaned code.
    const auto digito = [&](std::size_t posicao) { return v[posicao - 1] - '0'; };
    // Three checks: characters 9 to 18 against position 8, characters 1 to 7 against position 19,
    // and characters 20 to 29 against position 30.
    if (DigitoCmc7(v.substr(8, 10)) != digito(8) || DigitoCmc7(v.substr(0, 7)) != digito(19) ||
        DigitoCmc7(v.substr(19, 10)) != digito(30))
        return kMensagemLeituraCmc7;
    return {};
}

std::optional<CamposCmc7> DivideCmc7(std::string_view texto) {
    if (!VerificaCmc7(texto).empty()) return std::nullopt;
    const std::string c = LimpaCmc7(texto);
    // Fields are taken from the cleaned code at fixed offsets, with the whole code kept last; the
    // code is cleaned a second time because VerificaCmc7 does not return its cleaned text.
    return CamposCmc7{c.substr(0, 3), c.substr(3, 4), c.substr(11, 6), c.substr(23, 6), c};
}

EstadoLeitor EstadoDoLeitor(int utilizaLeitor, std::string_view tipoLeitor, bool falhou) {
    EstadoLeitor e;
    if (utilizaLeitor != 1) return e; // typed by hand; the code field locked
    e.leitorVisivel = true;
    e.camposAbertos = false;
    // "S" opens the port, "L" opens the code field; every other type keeps the unlock button on.
    e.abrePorta = tipoLeitor == "S";
    e.codigoAberto = tipoLeitor == "L";
    e.desbloqueioAtivo = tipoLeitor != "L";
    // A failed reader falls back to a typed code with no unlock button, whatever the reader type.
    if (falhou) {
        e.codigoAberto = true;
        e.desbloqueioAtivo = false;
    }
    return e;
}

// ---- settlement totals -------------------------------------------------------------

bool TotaisIguais(Currency a, Currency b) {
    // Equal when both print the same to two decimals, which compares the amounts after formatting
    // rounds them.
    return FormatFloat(",##0.00", a.toDouble()) == FormatFloat(",##0.00", b.toDouble());
}

Currency ValorNovoTitulo(Currency totalOrigens, Currency totalDestinos) {
    // Origins beyond the destinations make the new title. Example: 150.00 against 100.00 gives
    // 50.00, while 90.00 against 100.00 gives zero.
    const Currency resto = totalOrigens - totalDestinos;
    return resto > Currency{} ? resto : Currency{};
}

std::string RecusaEmpenhoConversao(std::string_view tipoGrupo, bool planoContasUnificado) {
    if (tipoGrupo == "R" || tipoGrupo == "I") return {};
    return planoContasUnificado
               ? "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
               : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !";
}

const char* const kMensagemContaContabilConversao =
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
    "configurá-la no cadastro de Plano de Contas! ";

// ---- collection instructions --------------------------------------------------------

Currency Truncar(Currency valor) {
    // Works on the magnitude, so negatives mirror positives. With raw ten-thousandths, the third
    // decimal alone decides rounding up: 1.2349 gives 1.23 and 1.2350 gives 1.24.
    const bool negativo = valor.raw() < 0;
    const std::int64_t r = negativo ? -valor.raw() : valor.raw();
    std::int64_t centavos = r / 100;
    if ((r / 10) % 10 >= 5) ++centavos;
    return Currency::FromCents(negativo ? -centavos : centavos);
}

std::string TextoComplemento(Currency valor) {
    // Rounded to cents and written with a decimal comma and no thousands separator: -1234.5 gives
    // "-1234,50".
    const std::int64_t c = valor.RoundToCents();
    const std::int64_t a = c < 0 ? -c : c;
    std::string centavos = std::to_string(a % 100);
    if (centavos.size() < 2) centavos = "0" + centavos;
    return std::string(c < 0 ? "-" : "") + std::to_string(a / 100) + "," + centavos;
}

bool RedefineMultaMora(std::string_view origemTitulo, std::string_view tipoEspecie, double bancoTitulo,
                       double bancoEspecie) {
    // All three conditions are needed: origin "D", species type "CO" and a bank other than the
    // species' bank.
    return origemTitulo == "D" && tipoEspecie == "CO" && bancoTitulo != bancoEspecie;
}

namespace {
bool MetodoC(std::string_view s) {
    std::string u;
    for (char c : s)
        u += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return u == "METODO_C";
}
} // namespace

MultaMora MultaMoraDaEspecie(Currency valorTitulo, double percentualMoraDiaria, double multa,
                             std::string_view calculoMora, std::string_view calculoMulta) {
    MultaMora m;
    // The rate at four places, then the title's share of it rounded once.
    const Currency taxaMora = Currency::FromDouble(percentualMoraDiaria);
    using I = RegrasInteiroLargo;
    // Title raw times rate raw, in 1e-10 of a unit because the rate is a percentage; dividing by a
    // million, rounding half away from zero, gives four places. Example: 1000.00 at 0.0333 gives
    // 3330, that is 0.3330 a day.
    const I produto = static_cast<I>(valorTitulo.raw()) * taxaMora.raw(); // 1e-10 of a unit
    const I quatro = produto >= 0 ? (produto + 500000) / 1000000 : -((-produto + 500000) / 1000000);
    m.moraDiaria = MetodoC(calculoMora) ? taxaMora.toDouble()
                                        : Currency::FromRaw(static_cast<std::int64_t>(quatro)).toDouble();
    // Under METODO_C the fine percentage becomes an amount (2 on 1000.00 gives 20.00); otherwise
    // the percentage itself is kept, rounded to cents.
    m.multa = MetodoC(calculoMulta) ? PercentualEmCentavos(valorTitulo, multa)
                                    : Currency::FromCents(Currency::FromDouble(multa).RoundToCents());
    return m;
}

std::optional<double> InstrucaoDaDevolucao(const DevolucaoInstrucao& d, const InstrucoesDevolucao& p,
                                           bool cobrancaEletronica) {
    // Each instruction has two codes: the second for electronic collection, the first otherwise.
    const auto par = [cobrancaEletronica](double sem, double com) { return cobrancaEletronica ? com : sem; };
    // Checked before the integral test, so a type 0 with weight loss takes the classification
    // codes, never the integral or partial ones.
    if ((d.tipo == 0 && d.quebraPeso) || d.tipo == 6)
        return par(p.classificacaoSemEnvio, p.classificacaoComEnvio);
    if (d.tipo == 0 || d.tipo == 1)
        return d.integral ? par(p.instrucaoIntegralDeposito, p.codigoInstrucaoIntegral)
                          : par(p.instrucaoParcialDeposito, p.codigoInstrucaoParcial);
    if (d.tipo == 8) return par(p.devolucaoOutraVendaSemEnvio, p.devolucaoOutraVendaComEnvio);
    // Types without a rule get no instruction.
    return std::nullopt;
}

Currency ComplementoDevolucao(const DevolucaoInstrucao& d, Currency valor, Currency abatimento,
                              Currency valorAberto) {
    // Composition "O" wins over every other case.
    if (d.composicao == "O") return Truncar(d.descontoSobrepreco);
    if (d.indicadorAgrupado == 1)
        return valor < abatimento + d.totalDesconto ? valor - abatimento : d.totalDesconto;
    if (d.integral || d.tipo == 3 || d.tipo == 6) {
        // What is still owed: the open value holds the rebate given before.
        const Currency x = d.totalDesconto2 + d.totalValorIcmsSt;
        // Example: open 100.00 with rebate 30.00 leaves 70.00 owed; a return of 80.00 gives 70.00,
        // one of 50.00 gives 50.00.
        const Currency devido = valorAberto > abatimento ? valorAberto - abatimento : Currency{};
        return devido >= x ? x : devido;
    }
    return d.totalGeral;
}

std::optional<std::string> TextoPesquisaTitulo(std::string_view variante, std::string_view coluna,
                                               std::string_view predicado,
                                               const std::vector<std::string>& colunas) {
    // Only a column listed exactly, case included, builds a text; the predicate is inserted as
    // given.
    if (std::find(colunas.begin(), colunas.end(), std::string(coluna)) == colunas.end()) return std::nullopt;
    return "SELECT * FROM (" + std::string(variante) + ")\n/* Clausula WHERE */\nWHERE \"" +
           std::string(coluna) + "\" " + std::string(predicado) + "\n/* Clausula ORDER BY */\n";
}

std::string TextoSemListados(std::string_view base, const std::vector<double>& listados) {
    std::string t = "SELECT * FROM ( " + std::string(base) + " ) ";
    if (listados.empty()) return t;
    std::string chaves;
    for (double k : listados) {
        if (!chaves.empty()) chaves += ", ";
        // Keys are cut to integers before being excluded.
        chaves += std::to_string(static_cast<long long>(k));
    }
    return t + "WHERE \"Chave\" NOT IN (" + chaves + ")";
}

std::string ValorDaCaixa(std::string_view valor, int caixa) {
    const QString v = QString::fromUtf8(valor.data(), static_cast<qsizetype>(valor.size()));
    // Case 0 upper-cases and case 1 lower-cases through QString, so accented letters change as
    // well ("ção" becomes "ÇÃO"); any other case keeps the text.
    if (caixa == 0) return v.toUpper().toStdString();
    if (caixa == 1) return v.toLower().toStdString();
    return std::string(valor);
}

std::string PerguntaTotalDevolucao(Currency soma, Currency total) {
    // Empty when both totals agree in cents; otherwise the question that lets the user go on.
    if (soma.RoundToCents() == total.RoundToCents()) return {};
    return "Valor da Instrução (R$ " + FormatFloat("###,###,##0.00", soma.toDouble()) +
           ") não confere com o Valor Total da Devolução (R$ " +
           FormatFloat("###,###,##0.00", total.toDouble()) + "). Deseja Continuar!";
}

bool ConfereTotalDevolucao(const DevolucaoInstrucao& d) {
    // All four conditions are needed: not grouped, type 0 or 1, integral, and a composition other
    // than "O".
    return d.indicadorAgrupado == 0 && (d.tipo == 0 || d.tipo == 1) && d.integral && d.composicao != "O";
}

// ---- the promissory note -------------------------------------------------------------------

std::string TextoDataNota(int dia, std::string_view mes, int ano) {
    // The day and year go through ExtensoInteiro, while the month's text is inserted as given.
    return shell::ExtensoInteiro(dia) + " dia(s) do mês de " + std::string(mes) + " do ano de " +
           shell::ExtensoInteiro(ano);
}

DuasLinhas DivideEmDuasLinhas(const std::string& texto, double larguraRotulo,
                              const std::function<std::vector<std::string>(const std::string&)>& quebra,
                              const std::function<double(const std::string&)>& largura,
                              double larguraSegundo) {
    // The text is padded with asterisks before wrapping, so the wrap is sure to yield a first and
    // a second line.
    auto linhas = quebra(texto + Repete(" *", 300));
    std::string enchimento = Repete(" *", 80);
    DuasLinhas out;
    // Each line gets more padding and is cut at its label's width, so a short line ends in " *" up
    // to the edge. A missing line becomes padding only.
    out.primeira = CortaNaLargura((linhas.empty() ? "" : linhas[0]) + enchimento, larguraRotulo, largura);
    // A second width of zero or less reuses the first label's width.
    out.segunda = CortaNaLargura((linhas.size() > 1 ? linhas[1] : "") + enchimento,
                                 larguraSegundo > 0 ? larguraSegundo : larguraRotulo, largura);
    return out;
}

} // namespace zanto::settlement
