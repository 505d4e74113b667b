/*
 * Slip-capture rules of the payment modality screen, kept apart from its widgets. A fixed table of
 * slip pages, one per paying bank and for bank 237 one per layout, is searched by PaginaDoBanco.
 * The page found decides which payment codes ConfereEntrada checks when an entry is left.
 * EntradaParaDividir then says whether the entry is split, DivideEntrada turns it into column
 * writes by the barcode type's configuration rows, and ValorDaGrade renders those values for the
 * field grid. Collection barcodes and their four typed-line blocks are decoded and checked
 * separately, and CampoDaLeitura routes a serial-reader reading to an entry. The only state is
 * tables built once on first call.
 */
#include "payment_modalities/boleto_regras.h"

#include "bankslip_component/cbUtil.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "shell/U_FuncoesTexto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace zanto::payment_modalities::boleto {

namespace boleto_regras_detalhe {

// True only for a non-empty text of ASCII digits. An empty text counts as not numeric, so callers
// refuse a missing piece rather than reading it as zero.
bool SoDigitos(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Trims blanks only, not tabs or line breaks, and an all-blank text gives "". Example: "  12 3 "
// gives "12 3".
std::string Apara(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// 1-based, as far as the text goes.
std::string Trecho(const std::string& s, std::size_t pos, std::size_t n) {
    // With pos 0 the unsigned pos - 1 wraps past any size and the result is "", and substr cuts
    // short a run past the end. Example: Trecho("12345", 2, 3) is "234", Trecho("12345", 4, 9) is
    // "45", and Trecho("12", 5, 3) is "".
    return pos - 1 < s.size() ? s.substr(pos - 1, n) : std::string();
}

// A whole text read as a number (the dataset's conversion).
std::optional<double> Numero(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* fim = nullptr;
    // strtod must consume the whole text, so "12a" is refused. It still takes a sign, an exponent
    // or leading whitespace, and the isfinite test refuses the infinities and NaN it can parse.
    // Example: "0012.5" gives 12.5.
    const double d = std::strtod(s.c_str(), &fim);
    if (fim != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// The refusal text of a split, naming the piece and the column it would not fit.
std::string NaoCabe(const std::string& peca, const std::string& coluna) {
    return "\"" + peca + "\" não é um valor válido para o campo " + coluna + ".";
}

// A collection slip's issue-date-bounded due date from its free field.
TDateTime VencimentoLivre(const std::string& t, TDateTime emissao) {
    // The due date is eight digits (year, month, day) starting at position 24 when the second
    // character is '6', and at position 20 otherwise. Example: a 44-digit code whose second
    // character is '6' has its date read from characters 24 to 31.
    const std::size_t inicio = t.size() > 1 && t[1] == '6' ? 24 : 20;
    const std::string data = Trecho(t, inicio, 8);
    // A text too short to hold the date, a non-digit, or an impossible calendar date gives an
    // empty TDateTime rather than an error.
    if (data.size() != 8 || !SoDigitos(data)) return TDateTime();
    const int a = std::stoi(data.substr(0, 4)), m = std::stoi(data.substr(4, 2)),
              d = std::stoi(data.substr(6, 2));
    if (!IsValidDate(a, m, d)) return TDateTime();
    const TDateTime v = EncodeDate(a, m, d);
    // The issue date is compared without its time of day, so an issue at 15:00 still accepts a due
    // date on the same day. An earlier due date is dropped to an empty TDateTime.
    return v < DateOf(emissao) ? TDateTime() : v;
}

} // namespace boleto_regras_detalhe

using namespace boleto_regras_detalhe;

// ---- pages --------------------------------------------------------------------

const std::vector<PaginaBoleto>& PaginasBoleto() {
    // Built once on first use. Order matters, because PaginaDoBanco returns the first entry that
    // matches both bank and layout flag, and bank 237 has two entries told apart by cnab240. Every
    // page here fills exactly one of its two lists: either exact codes in `validadas` or a
    // containment text in `validadasTexto`.
    static const std::vector<PaginaBoleto> t = {
        {1,
         false,
         "TabBrasil",
         "TabDupBancariaBB",
         "edtCodBarBB",
         "rgTipoLayoutBB",
         "btnApagaCodBarBB",
         "dbeCampoBoletoBB",
         "dbtCodBancoFornBB",
         "dbtTipoCodBarBB",
         {"30", "31"},
         nullptr},
        {33,
         false,
         "TabSantander",
         "TabDupBancariaSantander",
         "edtCodBarSantander",
         "rgTipoLayoutSantander",
         "SpeedButton23",
         "dbeCampoBoletoSantander",
         "dbtCodBancoFornSantander",
         "dbtTipoCodBarSantander",
         {"11", "30", "31"},
         nullptr},
        {41,
         false,
         "tabBanrisul",
         "tabBanrisulTT",
         "edtBanrisulCodBarraTT",
         "rgpBanrisulTipoLayout",
         "btnBanrisulCodBarraLimpa",
         "edtBanrisulCampoCodBarraTT",
         "edtBanrisulBancoFornecedorTT",
         "edtBanrisulTipoCodBarraTT",
         {},
         "30, 31"},
        {237,
         false,
         "TabBradesco",
         "TabSheet_terceiro",
         "ed_Codigo_Barra",
         "rg_Linha_Barra",
         "SpeedButton1",
         "dbeCampoBoletoBrd",
         "edBanco",
         "dbtTipoCodBar",
         {"31"},
         nullptr},
        {237,
         true,
         "TabBradescoCNAB240",
         "TabDupBancariaBradesco",
         "edtCodBarBradesco",
         "rgTipoLayoutBradesco",
         "SpeedButton26",
         "DBEdit157",
         "dbtCodBancoFornBradesco",
         "dbtTipoCodBarBradesco",
         {"19", "30", "31"},
         nullptr},
        {341,
         false,
         "TabItau",
         "TabDupBancariaItau",
         "edtCodBarItau",
         "rgTipoLayoutItau",
         "SpeedButton22",
         "dbeCampoBoletoItau",
         "dbtCodBancoFornItau",
         "dbtTipoCodBarItau",
         {"13", "19", "28", "30", "31"},
         nullptr},
        {356,
         false,
         "TabReal",
         "TabDupBancariaReal",
         "edtCodBarReal",
         "rgTipoLayoutReal",
         "SpeedButton16",
         "dbeCampoBoletoReal",
         "dbtCodBancoFornReal",
         "dbtTipoCodBarReal",
         {"30", "31"},
         nullptr},
        {399,
         false,
         "TabHSBC",
         "TabSheet2",
         "edtCodBarHSBC",
         "rgTipoLayoutHSBC",
         "SpeedButton12",
         "dbeCampoBoletoHSBC",
         "DBEdit13",
         "dbtTipoCodBarHSBC",
         {"31"},
         nullptr},
        {409,
         false,
         "TabUnibanco",
         "TabDupBancariaUnb",
         "edtCodBarUnb",
         "rgTipoLayoutUnb",
         "SpeedButton18",
         "dbeCampoBoletoUnb",
         "dbtCodBancoFornUnb",
         "dbtTipoCodBarUnb",
         {"30", "31"},
         nullptr},
        {422,
         false,
         "tabSafra",
         "tabSafraTitulo",
         "edtSafraCodBarraTT",
         "rgpSafraTipoLayout",
         "btnSafraCodBarraLimpa",
         "edtSafraCampoCodBarraTT",
         "edtSafraBancoFornecedorTT",
         "edtSafraTipoCodBarraTT",
         {},
         "CAB, COB"},
        {637,
         false,
         "tabSofisa",
         "tabSofisaTT",
         "edtSofisaCodBarraTT",
         "rgpSofisaTipoLayout",
         "btnSofisaCodBarraLimpa",
         "edtSofisaCampoCodBarraTT",
         "edtSofisaBancoFornecedorTT",
         "edtSofisaTipoCodBarraTT",
         {},
         "30, 31"},
        {745,
         false,
         "TabCitibank",
         "TabDupBancariaCtb",
         "edtCodBarCtb",
         "rgTipoLayoutCtb",
         "SpeedButton20",
         "dbeCampoBoletouCtb",
         "dbtCodBancoFornCtb",
         "dbtTipoCodBarCtb",
         {"081"},
         nullptr},
        {756,
         false,
         "TbSSicoob",
         "TbSDupBancariaSicoob",
         "EdtCodBarraSicoob",
         "RdGTipoLayoutSicoob",
         "SpBCodigoBarraSicoob",
         "DBEdit184",
         "DBEdtCodBancoFornSicoob",
         "DBEdTipoCodBarSicoob",
         {},
         "30, 31"},
    };
    // The table lives for the whole program, so the pointers PaginaDoBanco hands out stay valid.
    return t;
}

const PaginaBoleto* PaginaDoBanco(int banco, const std::string& leiaute) {
    // Only bank 237 with layout "CNAB 240" looks for a cnab240 page. For any other bank the layout
    // is ignored and the page with cnab240 false is taken. Example: (237, "CNAB 240") gives the
    // second 237 entry, (237, any other text) the first, and (1, "CNAB 240") the bank 1 page.
    const bool cnab240 = banco == 237 && leiaute == "CNAB 240";
    for (const PaginaBoleto& p : PaginasBoleto())
        if (p.banco == banco && p.cnab240 == cnab240) return &p;
    // A bank with no page in the table gives nullptr, which CampoDaLeitura turns into an empty
    // entry name.
    return nullptr;
}

// For a text list, containment means that with "30, 31" the codes "30", "1", "3" and ", " all pass
// while "32" fails. An empty code is refused before the search, since find("") matches any text.
bool ModalidadeValidada(const PaginaBoleto& p, const std::string& codigo) {
    // The text's containment, as those banks test it ("1" is in "31").
    if (p.validadasTexto)
        return !codigo.empty() && std::string(p.validadasTexto).find(codigo) != std::string::npos;
    // Exact comparison: page 745 passes only "081", and "81" fails.
    return std::any_of(p.validadas.begin(), p.validadas.end(), [&](const char* c) { return codigo == c; });
}

// The known banks' label names do not follow one pattern, so each gets a fixed name. The rest are
// derived from the supplier-bank field.
std::string RotuloBancoDaPagina(const PaginaBoleto& p) {
    switch (p.banco) {
    case 1:
        return "lblBancoForn";
    case 41:
        return "LblBancoFornBanrisul";
    case 237:
        return p.cnab240 ? "lblBancoFornBradesco" : "lbbanco";
    case 399:
        return "Label21";
    case 422:
        return "LblBancoFornSafra";
    case 637:
        return "LblBancoFornSofisa";
    case 756:
        return "LblBancoFornSicoob";
    default: {
        // lblBancoFornReal ...: the supplier-bank field's name after "dbtCodBancoForn".
        const std::string campo = p.bancoFornecedor;
        return "lblBancoForn" + campo.substr(std::string("dbtCodBancoForn").size());
    }
    }
}

std::string RotuloTipoDaPagina(const PaginaBoleto& p) {
    switch (p.banco) {
    case 41:
        return "LblTipoCodigoBarraBanrisul";
    case 422:
        return "LblTipoCodigoBarraSafra";
    case 637:
        return "LblTipoCodigoBarraSofisa";
    case 756:
        return "LblTipoCodigoBarraSicoob";
    // Every page reaching this default names its type field starting with "dbt", so dropping three
    // characters and prefixing "lbl" keeps the rest. Example: "dbtTipoCodBarItau" gives
    // "lblTipoCodBarItau".
    default:
        // dbtTipoCodBar... gives lblTipoCodBar...
        return "lbl" + std::string(p.tipoCodBar).substr(3);
    }
}

// ---- split --------------------------------------------------------------------

std::string FormataDecimal(double d) {
    // Large enough for any double printed with two decimals.
    char buf[64];
    // Rounds to two decimals before trimming. Example: 12.5 prints "12.50" and ends as "12.5"; 3.0
    // ends as "3"; 0.004 prints "0.00" and ends as "0".
    std::snprintf(buf, sizeof buf, "%.2f", d);
    std::string s = buf;
    // Trailing zeros stop at the decimal point, so the zeros of the whole part stay. Example:
    // 100.0 prints "100.00" and ends as "100".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.001 prints "-0.00" and trims to "-0", which becomes "0".
    if (s == "-0") s = "0";
    return s;
}

Divisao DivideEntrada(const std::string& entrada, std::vector<CampoConfig> config, const TipoDe& tipo,
                      TDateTime hoje) {
    Divisao r;
    // An empty entry, "!" or no configuration rows returns a Divisao with neither writes nor
    // error, so the row is left alone without a message.
    if (entrada.empty() || entrada == "!" || config.empty()) return r;
    // config arrives by value, so sorting leaves the caller's rows untouched. Sorting by ORDEM,
    // then key, fixes which piece comes first when a column repeats.
    std::stable_sort(config.begin(), config.end(), [](const CampoConfig& a, const CampoConfig& b) {
        return a.ordem != b.ordem ? a.ordem < b.ordem : a.chave < b.chave;
    });
    int maxima = 0;
    // Finds the last position any row reads. Example: a row at position 20 with length 25 reaches
    // 44. An entry shorter than that is refused before any piece is read.
    for (const CampoConfig& c : config)
        maxima = std::max(maxima, c.posicao + c.tamanho - 1);
    if (static_cast<int>(entrada.size()) < maxima) {
        r.erro =
            "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
            "banco!\rExistem campos parametrizados que vão até a posição " +
            std::to_string(maxima) + " e o código de barras informado possui apenas " +
            std::to_string(entrada.size()) + " posições.";
        return r;
    }
    // Each column's value as it builds up, in first-seen order.
    std::vector<std::string> ordem;
    std::map<std::string, std::pair<TipoColuna, Valor>> valores;
    // First pass: each distinct column is typed once, in sorted first-seen order. An unknown
    // column refuses the whole split here, before any piece is read.
    for (const CampoConfig& c : config) {
        if (valores.count(c.nomeCampo)) continue;
        const std::optional<TipoColuna> t = tipo(c.nomeCampo);
        if (!t) {
            r.erro = "Campo '" + c.nomeCampo + "' não encontrado.";
            return r;
        }
        ordem.push_back(c.nomeCampo);
        // Every column starts as null (monostate). The second pass uses this to tell a column's
        // first piece from later ones.
        valores[c.nomeCampo] = {*t, std::monostate{}};
    }
    for (const CampoConfig& c : config) {
        // Positions below 1 are raised to 1 and negative lengths to 0. A piece past the end of the
        // entry comes back short or empty from Trecho.
        const std::string peca = Trecho(entrada, static_cast<std::size_t>(std::max(c.posicao, 1)),
                                        static_cast<std::size_t>(std::max(c.tamanho, 0)));
        auto& [t, v] = valores[c.nomeCampo];
        const bool primeira = std::holds_alternative<std::monostate>(v);
        switch (t) {
        // Text and date pieces are simply joined. A date is converted only in the last pass, once
        // all its pieces are in.
        case TipoColuna::Texto:
        case TipoColuna::Data:
            // A date keeps its pieces as text until all are in.
            v = (primeira ? std::string() : std::get<std::string>(v)) + peca;
            break;
        case TipoColuna::Decimal: {
            std::optional<double> d;
            // Only the first piece of VALOR_DOCUMENTO is read as cents, and it must be all digits.
            // Example: "0000012345" gives 123.45, while "12,3" leaves d empty and refuses the
            // split.
            if (primeira && c.nomeCampo == "VALOR_DOCUMENTO") {
                // The digits are cents.
                if (SoDigitos(peca)) d = Numero(peca).value() / 100.0;
            } else {
                // Any other decimal piece is read whole ("1.5" gives 1.5). A later piece extends
                // the held value as text. Example: held 12.5 and piece "3" read "12.53"; held
                // 12.53 and piece "7" read "12.537".
                d = Numero(primeira ? peca : FormataDecimal(std::get<double>(v)) + peca);
            }
            if (!d) {
                r.erro = NaoCabe(peca, c.nomeCampo);
                return r;
            }
            v = *d;
            break;
        }
        case TipoColuna::Inteiro: {
            // Whole-number pieces are joined as digits after the held value, which has lost any
            // leading zeros. Example: piece "007" holds 7, and a next piece "12" gives "712".
            const std::string texto =
                (primeira ? std::string() : std::to_string(std::get<std::int64_t>(v))) + peca;
            // More than 18 digits is refused, which keeps stoll within the 64-bit range.
            if (!SoDigitos(texto) || texto.size() > 18) {
                r.erro = NaoCabe(peca, c.nomeCampo);
                return r;
            }
            v = static_cast<std::int64_t>(std::stoll(texto));
            break;
        }
        }
    }
    // Last pass over the columns in first-seen order. Only date columns change here.
    for (const std::string& col : ordem) {
        auto& [t, v] = valores[col];
        if (t == TipoColuna::Data) {
            const std::string texto = std::get<std::string>(v);
            // A blank date becomes null. Otherwise the text goes to cb::DataDoFatorVencimento
            // around `hoje`: a result with value 0 becomes null, and a thrown Exception refuses
            // the whole split naming the joined text.
            if (Apara(texto).empty()) {
                v = std::monostate{};
            } else {
                try {
                    const TDateTime d = cb::DataDoFatorVencimento(texto, hoje);
                    v = d.value == 0 ? Valor{} : Valor{d};
                } catch (const Exception&) {
                    r.erro = NaoCabe(texto, col);
                    return r;
                }
            }
        }
    }
    // The writes are produced only now, in first-seen order. Every refusal above returns before
    // any write exists, so a row is never half-split.
    for (const std::string& col : ordem)
        r.escritas.push_back({col, valores[col].second});
    return r;
}

std::string ValorDaGrade(TipoColuna tipo, const Valor& v) {
    // The grid's text goes back through the field: the locale's separator.
    if (tipo == TipoColuna::Decimal)
        return std::holds_alternative<double>(v) ? FormatFloat("0.##", std::get<double>(v)) : "0";
    // For non-decimal kinds the held alternative decides: a whole number as digits, a double as
    // "0.##", a date by its day.
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) return FormatFloat("0.##", *d);
    // A date of value 0 shows a single blank, like null and an empty text, so a grid cell is never
    // "".
    if (const auto* d = std::get_if<TDateTime>(&v))
        return d->value == 0 ? " " : FormatDateTime("dd/mm/yyyy", *d);
    if (const auto* s = std::get_if<std::string>(&v); s && !s->empty()) return *s;
    return " ";
}

std::string LinhaDigitavelParaCodBarra(const std::string& l) {
    // Reorders a typed line into barcode order: positions 1-3 and 4, the general digit at 33, the
    // 14 characters at 34, then the free field from 5-9, 11-20 and 22-31. The block digits at 10,
    // 21 and 32 are skipped. 3+1+1+14+5+10+10 makes 44.
    return Trecho(l, 1, 3) + Trecho(l, 4, 1) + Trecho(l, 33, 1) + Trecho(l, 34, 14) + Trecho(l, 5, 5) +
           Trecho(l, 11, 10) + Trecho(l, 22, 10);
}

// ---- entry exit ---------------------------------------------------------------

ChecagemEntrada ConfereEntrada(const PaginaBoleto& p, const std::string& codigo, bool linhaDigitavel,
                               const std::string& entrada, const std::string& bancoFornecedor) {
    ChecagemEntrada r;
    // Nothing typed means nothing to check and no focus change.
    if (entrada.empty()) return r;
    // Pages with a text list (41, 422, 637, 756) refuse any entry until a supplier bank is given,
    // even for a code they would not otherwise check, and move the focus there under a warning
    // caption.
    if (p.validadasTexto && Apara(bancoFornecedor).empty()) {
        r.erro = "Informe o banco do fornecedor/pagamento para continuar!";
        r.titulo = ".:: Advertência ::.";
        r.foco = Foco::BancoFornecedor;
        return r;
    }
    // A code the page does not list passes with no length or digit check.
    if (!ModalidadeValidada(p, codigo)) return r;
    // A non-digit is a check digit that does not match.
    const auto confere = [](auto valida, const std::string& t) {
        // A validator that throws is treated as a mismatch, so a non-digit gives the check-digit
        // message instead of escaping the exit.
        try {
            return valida(t);
        } catch (const Exception&) {
            return false;
        }
    };
    if (linhaDigitavel) {
        // Only 48 or more characters is a length error. A shorter line goes on to the digit
        // checks, which settle it.
        if (entrada.size() >= 48) r.erro = "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
        // The blocks' digits leave the factor and the value unchecked: the
        // barcode the line gives must pass its general digit too.
        else if (!confere([](const std::string& t) { return shell::ValidaLinhaDigitavel(t); }, entrada) ||
                 !confere(
                     [](const std::string& t) {
                         return shell::ValidaCodigoBarras(LinhaDigitavelParaCodBarra(t));
                     },
                     entrada))
            r.erro = "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
    } else {
        // Likewise a barcode fails on length only when it has more than 44 characters.
        if (entrada.size() > 44)
            r.erro = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
        else if (!confere([](const std::string& t) { return shell::ValidaCodigoBarras(t); }, entrada))
            r.erro =
                "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
    }
    // Every refusal returns the focus to the entry with an empty caption, which marks an error
    // box.
    if (r.erro) {
        r.foco = Foco::Entrada;
        return r;
    }
    // Only bank 33 keeps the barcode. A typed line is converted first, so both forms store the
    // 44-character code.
    if (p.banco == 33) r.codigoBarraBoleto = linhaDigitavel ? LinhaDigitavelParaCodBarra(entrada) : entrada;
    return r;
}

bool EntradaParaDividir(const PaginaBoleto& p, const std::string& entrada) {
    // Page 745 trims blanks first, so an all-blank entry does not split there, while on every
    // other page it does.
    const std::string t = p.banco == 745 ? Apara(entrada) : entrada;
    return !t.empty() && t != "!";
}

// ---- collection slips -----------------------------------------------------------

int ModuloArrecadacao(const std::string& codigo) {
    // A third character of '6' or '7' selects modulus 10, and anything else selects 11. A code
    // shorter than three characters counts as '0' and gets 11. Example: "826..." gives 10,
    // "858..." gives 11.
    const char c = codigo.size() > 2 ? codigo[2] : '0';
    return c == '6' || c == '7' ? 10 : 11;
}

std::optional<std::string> DecodificaCodBarFEBRABAN(const std::string& t, TDateTime emissao,
                                                    TCodBarFEBRABAN& r) {
    // r is emptied first, so every refusal returns with r empty. The checks run in order: length,
    // product digit, segment, value kind.
    r = TCodBarFEBRABAN();
    if (t.size() != 44) return "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
    // Product 8 (collection), a known segment and a value kind: anything
    // else is some other barcode, a bank slip among them.
    if (t[0] != '8')
        return "Atenção! O Código de Barras de Contas e Tributos deve começar com 8. Por favor verifique.";
    if (!((t[1] >= '1' && t[1] <= '7') || t[1] == '9'))
        return "Atenção! Segmento do Código de Barras de Contas e Tributos inválido. Por favor verifique.";
    if (t[2] < '6' || t[2] > '9')
        return "Atenção! Identificador de Valor do Código de Barras de Contas e Tributos inválido. Por favor "
               "verifique.";
    // The four typed-line blocks are the 11-character slices 1-11, 12-22, 23-33 and 34-44, before
    // their own digits are added.
    r.codigoBarra = t;
    r.linhaDigitavelBloco1 = Trecho(t, 1, 11);
    r.linhaDigitavelBloco2 = Trecho(t, 12, 11);
    r.linhaDigitavelBloco3 = Trecho(t, 23, 11);
    r.linhaDigitavelBloco4 = Trecho(t, 34, 11);
    const std::string valor = Trecho(t, 5, 11);
    // The value at positions 5-15 is in cents. Example: "00000012345" gives 123.45. A non-digit
    // there gives 0, so stod never sees it.
    r.Valor = SoDigitos(valor) ? std::stod(valor) / 100.0 : 0;
    r.DataVencimento = VencimentoLivre(t, emissao);
    // The modulus comes from the third character, which is already known to be 6 to 9 at this
    // point.
    const int modulo = ModuloArrecadacao(t);
    // A non-digit anywhere is a digit that does not match.
    const bool digitos = std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The general digit at position 4 must match the digit computed over the other 43 characters
    // (1-3 and 5-44). Because the fields were filled first, a mismatch or any non-digit empties r
    // again.
    if (!digitos || shell::DigitoModulo(Trecho(t, 1, 3) + Trecho(t, 5, 40), modulo) != t[3] - '0') {
        r = TCodBarFEBRABAN();
        return "Atenção! Dígito Verificador não confere!";
    }
    // Each 11-character block gets its own digit by the same modulus, giving the four 12-character
    // blocks a typed line shows.
    for (std::string* b :
         {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3, &r.linhaDigitavelBloco4})
        *b += std::to_string(shell::DigitoModulo(*b, modulo));
    return std::nullopt;
}

bool PossuiVencimentoCodBar(const std::string& t, TDateTime emissao) {
    // No product, segment or digit check is done here. Any 44-character text whose free-field date
    // reads as a date on or after the issue date counts.
    return t.size() == 44 && VencimentoLivre(t, emissao).value > 0;
}

ChecagemBloco ConfereBloco(int n, const std::array<std::string, 4>& blocos, bool focoNoBloco) {
    ChecagemBloco r;
    // n must be 0 to 3, since it indexes the array unchecked.
    const std::string& b = blocos[static_cast<std::size_t>(n)];
    // An empty block passes, so the user can leave it and fill it later.
    if (b.empty()) return r;
    // A block of the wrong length raises a warning and keeps the focus on that block.
    if (b.size() != 12) {
        r.erro = "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.";
        r.aviso = true;
        r.foco = ChecagemBloco::Bloco;
        return r;
    }
    // When n is 0 and the block has 12 characters, blocos[0] is that block, so this check only
    // stops blocks 2 to 4 from being filled before block 1.
    if (blocos[0].size() < 12) {
        r.erro = "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor "
                 "verifique.";
        r.aviso = true;
        r.foco = focoNoBloco ? ChecagemBloco::Bloco : ChecagemBloco::Barra;
        return r;
    }
    // The modulus is always taken from block 1, whose third character is the barcode's value kind.
    const int modulo = ModuloArrecadacao(blocos[0]);
    // The 12th character must equal the digit of the first 11. SoDigitos runs first, so the digit
    // arithmetic only sees digits. The focus goes back to the block left, or to block 1 on pages
    // without focoNoBloco.
    if (!SoDigitos(b) || shell::DigitoModulo(b.substr(0, 11), modulo) != b[11] - '0') {
        r.erro = "Atenção! Dígito Verificardo não confere!";
        r.foco = focoNoBloco ? ChecagemBloco::Bloco : ChecagemBloco::Bloco1;
        return r;
    }
    // The barcode is rebuilt only when the four blocks total 48 characters. Blocks other than n
    // are not rechecked here.
    if ((blocos[0] + blocos[1] + blocos[2] + blocos[3]).size() == 48) r.codigoBarra = CodBarDosBlocos(blocos);
    return r;
}

std::string CodBarDosBlocos(const std::array<std::string, 4>& blocos) {
    std::string s;
    // Drops each block's 12th character, so four 12-digit blocks make 44. A shorter or empty block
    // gives a shorter code.
    for (const std::string& b : blocos)
        s += b.substr(0, 11);
    return s;
}

// ---- reader ---------------------------------------------------------------------

std::string CampoDaLeitura(int banco, const std::string& leiaute, const std::string& codigo) {
    // Code "11" is the collection code. For it, banks 33, 41, 637, 756 and bank 237 with "CNAB
    // 240" read into a separate bills entry.
    const bool arrecadacao = codigo == "11";
    switch (banco) {
    case 33:
        return arrecadacao ? "edtCodBarraSantanderCtaTriComCodigoBarra" : "edtCodBarSantander";
    case 41:
        return arrecadacao ? "EdtCodBarraBanrisulCtaTriComCodigoBarra" : "edtBanrisulCodBarraTT";
    case 237:
        // Bank 237's other layout has one entry for every code.
        if (leiaute != "CNAB 240") return "ed_Codigo_Barra";
        return arrecadacao ? "edtCodBarraBradescoCtaTriComCodigoBarra" : "edtCodBarBradesco";
    case 637:
        return arrecadacao ? "EdtCodBarraSofisaCtaTriComCodigoBarra" : "edtSofisaCodBarraTT";
    case 756:
        return arrecadacao ? "EdtCodBarraSicoobCtaTriComCodigoBarra" : "EdtCodBarraSicoob";
    default:
        // Any other bank uses its slip page's entry, and a bank with no page gives "".
        if (const PaginaBoleto* p = PaginaDoBanco(banco, leiaute)) return p->entrada;
        return {};
    }
}

const std::vector<LuzLeitor>& LuzesDoLeitor() {
    // Built once. The two entries with a null led carry a caption and no light.
    static const std::vector<LuzLeitor> t = {
        {"ComLed1", "lblCodBarBrd", "ed_Codigo_Barra"},
        {"ComLed2", "lblCodBarHSBC", "edtCodBarHSBC"},
        {"ComLed3", "lblCodBarBrasil", "edtCodBarBB"},
        {"ComLed4", "lblCodBarraReal", "edtCodBarReal"},
        {"ComLed5", "lblCodBarraUnb", "edtCodBarUnb"},
        {"ComLed6", "lblCodBarraCtb", "edtCodBarCtb"},
        {"ComLed7", "lblCodBarraItau", "edtCodBarItau"},
        {"ComLed8", "lblCodBarraSantander", "edtCodBarSantander"},
        {"ComLed9", "Label235", "edtCodBarBradesco"},
        {"ComLed10", "Label263", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {"ComLed11", "Label269", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {"ComLed12", "lblSofisaLeitorCodBarraDesativado", "edtSofisaCodBarraTT"},
        {"ComLed13", "lblBanrisulLeitorCodBarraDesativado", "edtBanrisulCodBarraTT"},
        {"ComLed14", "lblSafraLeitorCodBarraDesativado", "edtSafraCodBarraTT"},
        {"ComLedSicoob", "LblCodBarSicoob", "EdtCodBarraSicoob"},
        {"ComLedCtoSicoob", "LblCodBarCtoSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
        {nullptr, "lblSofisaLeitorCodBarraTributo", "EdtCodBarraSofisaCtaTriComCodigoBarra"},
        {nullptr, "lblBanrisulLeitorCodBarraTributo", "EdtCodBarraBanrisulCtaTriComCodigoBarra"},
    };
    return t;
}

} // namespace zanto::payment_modalities::boleto
