// The adapter reads the spreadsheet syntax itself (so that precedence, the
// lazy IF and every refusal are the spreadsheet's and the messages are ours)
// and hands muparser a fully bracketed expression over its own callbacks,
// compiled once and evaluated for each set of values.
#include "platform/core/formula.h"

#include "platform/core/text.h"

#include <muParser.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

namespace zanto {

namespace {

// Raised by a callback while muparser evaluates.
struct FalhaAvaliacao {
    // Points to one of this file's message constants, which live for the whole program, so the
    // pointer stays valid after the throw.
    const char* mensagem;
};

constexpr const char* kDivisaoPorZero = "Divisão por zero";

// The value as a spreadsheet shows it: 15 significant digits.
double Exibido(double x) {
    if (!std::isfinite(x)) return x;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return std::strtod(buf, nullptr);
}

// Meio rounds halves away from zero (ROUND), Fora rounds away from zero (ROUNDUP) and Dentro
// rounds toward zero (ROUNDDOWN, TRUNC).
enum class Modo { Meio, Fora, Dentro };

constexpr const char* kCasasInvalidas = "Número de casas decimais inválido";

// Scales x by 10^|n| and takes the displayed value of the result. It then rounds that to an
// integer in the chosen mode and scales back. ROUND(2.675; 2): 2.675*100 is just under 267.5;
// Exibido makes it 267.5, round gives 268, result 2.68. Negative digit counts round left of the
// point: ROUND(1250; -2) is 12.5, then 13, then 1300. A fractional digit count is truncated, so
// 1.9 acts as 1.
double Arredonda(double x, double casas, Modo modo) {
    // The digits must be a finite number an int holds; past a double's
    // exponent range the scale is no longer a number.
    if (!std::isfinite(casas) || std::trunc(casas) > std::numeric_limits<int>::max() ||
        std::trunc(casas) < std::numeric_limits<int>::min())
        throw FalhaAvaliacao{kCasasInvalidas};
    const int n = static_cast<int>(std::trunc(casas));
    if (n > std::numeric_limits<double>::max_exponent10) return x;  // finer than any double
    if (n < -std::numeric_limits<double>::max_exponent10) return 0; // coarser than any double
    const double escala = std::pow(10.0, std::abs(n));
    // A value so large that its digits past the point would overflow has
    // none a double can hold: it is already rounded.
    if (n >= 0 && !std::isfinite(x * escala)) return x;
    // For negative n the value is divided, so the integer rounding lands on tens, hundreds and so
    // on.
    double v = Exibido(n >= 0 ? x * escala : x / escala);
    switch (modo) {
    case Modo::Meio:
        v = std::round(v);
        break; // halves away from zero
    case Modo::Fora:
        v = v < 0 ? -std::ceil(-v) : std::ceil(v);
        break;
    case Modo::Dentro:
        v = std::trunc(v);
        break;
    }
    return n >= 0 ? v / escala : v * escala;
}

// Equality on the displayed values, as 1 or 0.
double Igual(double a, double b) { return Exibido(a) == Exibido(b) ? 1 : 0; }

double fRound(double x, double d) { return Arredonda(x, d, Modo::Meio); }
double fRoundUp(double x, double d) { return Arredonda(x, d, Modo::Fora); }
double fRoundDown(double x, double d) { return Arredonda(x, d, Modo::Dentro); }
double fInt(double x) { return std::floor(Exibido(x)); }
double fAbs(double x) { return std::fabs(x); }
double fNeg(double x) { return -x; }
double fNot(double x) { return x == 0 ? 1 : 0; }
double fDiv(double a, double b) {
    if (b == 0) throw FalhaAvaliacao{kDivisaoPorZero};
    return a / b;
}
double fPow(double a, double b) {
    if (a == 0 && b < 0) throw FalhaAvaliacao{kDivisaoPorZero};
    return std::pow(a, b);
}
double fEq(double a, double b) { return Igual(a, b); }
double fNe(double a, double b) { return 1 - Igual(a, b); }
// The ordering comparisons first rule out displayed equality. So LT and GT are false for values
// that differ only beyond 15 digits, and LE and GE, defined as their negations, are true for them.
double fLt(double a, double b) { return Igual(a, b) == 0 && a < b ? 1 : 0; }
double fGt(double a, double b) { return Igual(a, b) == 0 && a > b ? 1 : 0; }
double fLe(double a, double b) { return fGt(a, b) == 0 ? 1 : 0; }
double fGe(double a, double b) { return fLt(a, b) == 0 ? 1 : 0; }
// Chamada refuses fewer than one argument for MAX, MIN, AND and OR, so these ranges are never
// empty.
double fMax(const double* v, int n) { return *std::max_element(v, v + n); }
double fMin(const double* v, int n) { return *std::min_element(v, v + n); }
double fAnd(const double* v, int n) {
    return std::all_of(v, v + n, [](double x) { return x != 0; }) ? 1 : 0;
}
double fOr(const double* v, int n) {
    return std::any_of(v, v + n, [](double x) { return x != 0; }) ? 1 : 0;
}

// name -> (least, most arguments; -1 is any number), name given to muparser.
struct Funcao {
    int minimo;
    int maximo;
    // nullptr marks IF, which Chamada turns into muparser's ?: instead of a call. TRUNC shares
    // ROUNDDOWN's callback, and POWER becomes POW.
    const char* motor;
};
// Keys are upper case and Chamada upper-cases the written name, so function names ignore case.
const std::map<std::string, Funcao, std::less<>>& Funcoes() {
    static const std::map<std::string, Funcao, std::less<>> f{
        {"ROUND", {1, 2, "ROUND"}},     {"ROUNDUP", {1, 2, "ROUNDUP"}}, {"ROUNDDOWN", {1, 2, "ROUNDDOWN"}},
        {"TRUNC", {1, 2, "ROUNDDOWN"}}, {"INT", {1, 1, "INT"}},         {"ABS", {1, 1, "ABS"}},
        {"MAX", {1, -1, "MAX"}},        {"MIN", {1, -1, "MIN"}},        {"POWER", {2, 2, "POW"}},
        {"IF", {2, 3, nullptr}},        {"AND", {1, -1, "AND"}},        {"OR", {1, -1, "OR"}},
        {"NOT", {1, 1, "NOT"}},
    };
    return f;
}

enum class Tk { Numero, Nome, Abre, Fecha, Separador, Operador, Fim };

struct Token {
    Tk tipo;
    std::string texto; // operator, name as written, number as written
    double numero = 0;
    std::size_t posicao = 0; // 1-based character position
};

struct ErroSintaxe {
    std::string mensagem;
};

// Letters, digits, '_', '$' and every byte of a multibyte UTF-8 character (0x80 and above) may
// form a name. A name never starts with a digit, because digits are tried first.
bool CaractereDeNome(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// Splits the formula body into tokens ending with a Fim token just past the text. base counts the
// characters before the body, so positions are 1-based characters (not bytes) of the whole formula
// as typed. normalizada receives the body with blanks kept and ';' rewritten as ','.
std::vector<Token> Tokens(std::string_view s, std::size_t base, std::string& normalizada) {
    std::vector<Token> out;
    std::size_t i = 0;
    auto posicao = [&](std::size_t byte) { return base + Utf8Length(s.substr(0, byte)) + 1; };
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            normalizada += s[i++];
            continue;
        }
        Token t{Tk::Fim, {}, 0, posicao(i)};
        std::size_t j = i + 1;
        // A number starts with a digit, or with '.' followed by one. Digits and dots are taken
        // greedily, so "1.2.3" is one token that strtod then rejects as a whole.
        if (std::isdigit(c) ||
            (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            j = i;
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.'))
                ++j;
            // An exponent is taken only when a digit follows 'e' and its optional sign; otherwise
            // "2e" ends the number at 2 and 'e' starts a name.
            if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
                std::size_t k = j + 1;
                if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
                    j = k;
                    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                        ++j;
                }
            }
            t.tipo = Tk::Numero;
            t.texto = std::string(s.substr(i, j - i));
            char* fim = nullptr;
            t.numero = std::strtod(t.texto.c_str(), &fim);
            // Rejects text strtod does not consume entirely, and literals that overflow to
            // infinity such as 1e999.
            if (fim != t.texto.c_str() + t.texto.size() || !std::isfinite(t.numero))
                throw ErroSintaxe{"Número inválido \"" + t.texto + "\" na posição " +
                                  std::to_string(t.posicao)};
        } else if (CaractereDeNome(c)) {
            j = i;
            while (j < s.size() && CaractereDeNome(static_cast<unsigned char>(s[j])))
                ++j;
            t.tipo = Tk::Nome;
            t.texto = std::string(s.substr(i, j - i));
        } else if (c == '(') {
            t.tipo = Tk::Abre;
        } else if (c == ')') {
            t.tipo = Tk::Fecha;
        } else if (c == ',' || c == ';') {
            t.tipo = Tk::Separador;
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '=') {
            t.tipo = Tk::Operador;
        } else if (c == '<' || c == '>') {
            t.tipo = Tk::Operador;
            // Two-character operators are "<=", ">=" and "<>"; moving j past them makes the token
            // text both characters.
            if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) j = i + 2;
        } else {
            // The message quotes the whole UTF-8 sequence of the refused character, at least one
            // byte.
            const std::size_t n = std::max<std::size_t>(1, Utf8SequenceLength(s, i));
            throw ErroSintaxe{"Caractere não aceito \"" + std::string(s.substr(i, n)) + "\" na posição " +
                              std::to_string(t.posicao)};
        }
        if (t.tipo != Tk::Numero && t.tipo != Tk::Nome) t.texto = std::string(s.substr(i, j - i));
        normalizada += t.tipo == Tk::Separador ? std::string(",") : std::string(s.substr(i, j - i));
        out.push_back(std::move(t));
        i = j;
    }
    out.push_back(Token{Tk::Fim, {}, 0, posicao(s.size())});
    return out;
}

// 17 significant digits reproduce the double exactly in the text handed to muparser.
std::string Numero(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Recursive descent in the spreadsheet's precedence, lowest first:
// comparisons, + -, * /, ^, unary minus.
class Tradutor {
public:
    // Keeps references to the tokens and names, which must outlive the translator; Define uses it
    // within a single expression.
    Tradutor(const std::vector<Token>& tokens, const std::vector<std::string>& nomes)
        : t_(tokens), nomes_(nomes) {}

    // Translates the whole token list; tokens left after a complete expression, like the second 2
    // in "1 2", are refused.
    std::string Traduz() {
        std::string e = Comparacao();
        if (t_[p_].tipo != Tk::Fim) Inesperado();
        return e;
    }

private:
    const Token& Atual() const { return t_[p_]; }
    bool EhOperador(std::string_view op) const { return Atual().tipo == Tk::Operador && Atual().texto == op; }

    [[noreturn]] void Inesperado() const {
        const Token& t = Atual();
        if (t.tipo == Tk::Fim)
            throw ErroSintaxe{"Fórmula incompleta na posição " + std::to_string(t.posicao)};
        throw ErroSintaxe{"\"" + t.texto + "\" inesperado na posição " + std::to_string(t.posicao)};
    }

    // Every nesting (brackets, arguments, unary signs) goes one level down;
    // past the limit the formula is refused before the stack is.
    struct Nivel {
        Tradutor& t;
        explicit Nivel(Tradutor& tr) : t(tr) {
            if (++t.nivel_ > kNivelMaximo)
                throw ErroSintaxe{"Fórmula aninhada demais (mais de " + std::to_string(kNivelMaximo) +
                                  " níveis)"};
        }
        ~Nivel() { --t.nivel_; }
    };
    static constexpr int kNivelMaximo = 200;

    // Comparisons chain left to right: "1<2<3" becomes LT(LT(1,2),3). Brackets and arguments both
    // enter here, so each one counts one nesting level.
    std::string Comparacao() {
        const Nivel nivel(*this);
        static const std::map<std::string, const char*, std::less<>> ops{
            {"=", "EQ"}, {"<>", "NE"}, {"<", "LT"}, {">", "GT"}, {"<=", "LE"}, {">=", "GE"}};
        std::string e = Soma();
        for (;;) {
            if (Atual().tipo != Tk::Operador) return e;
            auto it = ops.find(Atual().texto);
            if (it == ops.end()) return e;
            ++p_;
            e = std::string(it->second) + "(" + e + "," + Soma() + ")";
        }
    }

    std::string Soma() {
        std::string e = Produto();
        while (EhOperador("+") || EhOperador("-")) {
            const std::string op = t_[p_++].texto;
            // Every binary step is bracketed, so muparser's own precedence never decides anything.
            e = "(" + e + op + Produto() + ")";
        }
        return e;
    }

    std::string Produto() {
        std::string e = Potencia();
        while (EhOperador("*") || EhOperador("/")) {
            const bool divide = t_[p_++].texto == "/";
            // Division goes through DIV so that a zero divisor raises this file's message;
            // multiplication stays native.
            e = divide ? "DIV(" + e + "," + Potencia() + ")" : "(" + e + "*" + Potencia() + ")";
        }
        return e;
    }

    // '^' is left-associative and binds looser than a sign: 2^3^2 is 64, and -2^2 is POW(NEG(2),2)
    // = 4.
    std::string Potencia() {
        std::string e = Unario();
        while (EhOperador("^")) {
            ++p_;
            e = "POW(" + e + "," + Unario() + ")";
        }
        return e;
    }

    // Signs nest and each consumes one level: "--1" is NEG(NEG(1)), and '+' is simply dropped.
    std::string Unario() {
        if (EhOperador("-")) {
            const Nivel nivel(*this);
            ++p_;
            return "NEG(" + Unario() + ")";
        }
        if (EhOperador("+")) {
            const Nivel nivel(*this);
            ++p_;
            return Unario();
        }
        return Primario();
    }

    // A name directly followed by '(' is a function call; any other name is a variable or cell
    // reference.
    std::string Primario() {
        const Token& t = Atual();
        switch (t.tipo) {
        case Tk::Numero:
            ++p_;
            return Numero(t.numero);
        case Tk::Abre: {
            ++p_;
            std::string e = Comparacao();
            if (Atual().tipo != Tk::Fecha) Inesperado();
            ++p_;
            return "(" + e + ")";
        }
        case Tk::Nome:
            ++p_;
            if (Atual().tipo == Tk::Abre) return Chamada(t);
            return Referencia(t);
        default:
            Inesperado();
        }
    }

    // An empty list "F()" yields zero arguments and is refused by the count check, since every
    // function needs at least one.
    std::string Chamada(const Token& nome) {
        const std::string chave = UpperCase(nome.texto);
        auto it = Funcoes().find(chave);
        if (it == Funcoes().end()) throw ErroSintaxe{"Função desconhecida: " + nome.texto};
        ++p_; // "("
        std::vector<std::string> args;
        if (Atual().tipo != Tk::Fecha) {
            for (;;) {
                // A trailing separator, as in "MAX(1,)", fails when the argument parse meets ')'.
                args.push_back(Comparacao());
                if (Atual().tipo == Tk::Separador) {
                    ++p_;
                    continue;
                }
                if (Atual().tipo != Tk::Fecha) Inesperado();
                break;
            }
        }
        ++p_; // ")"
        const Funcao& f = it->second;
        const int n = static_cast<int>(args.size());
        if (n < f.minimo || (f.maximo >= 0 && n > f.maximo)) {
            // The expected count reads "ao menos N" for open-ended functions, a single number when
            // fixed, and "N ou M" otherwise.
            std::string esperado = f.maximo < 0 ? "ao menos " + std::to_string(f.minimo)
                                   : f.minimo == f.maximo
                                       ? std::to_string(f.minimo)
                                       : std::to_string(f.minimo) + " ou " + std::to_string(f.maximo);
            throw ErroSintaxe{"A função " + chave + " espera " + esperado + " argumento(s), recebeu " +
                              std::to_string(n)};
        }
        // A missing third argument makes the IF yield 0 when the condition is false.
        if (!f.motor) // IF: only the branch taken is evaluated
            return "((" + args[0] + ")?(" + args[1] + "):(" + (n == 3 ? args[2] : std::string("0")) + "))";
        // ROUND, ROUNDUP, ROUNDDOWN and TRUNC take 1 or 2 arguments. A missing digit count becomes
        // 0, so ROUND(2.5) is ROUND(2.5,0) = 3.
        if (f.maximo == 2 && f.minimo == 1 && n == 1) args.push_back("0");
        std::string e = std::string(f.motor) + "(";
        for (std::size_t i = 0; i < args.size(); ++i)
            e += (i ? "," : "") + args[i];
        return e + ")";
    }

    // Variable names match regardless of case, and the first equal name wins. Otherwise the name
    // must be a cell in column B, with optional '$' before column and row and a row not starting
    // with 0. Row r stands for variable r-2: with names {a, b}, B2 is v0, B3 is v1 and B10 is 0.
    // Row 1 is refused as circular.
    std::string Referencia(const Token& nome) {
        const std::string chave = UpperCase(nome.texto);
        for (std::size_t i = 0; i < nomes_.size(); ++i)
            if (UpperCase(nomes_[i]) == chave) return "v" + std::to_string(i);
        // A cell: [$]letters[$]digits.
        std::size_t k = 0;
        if (k < chave.size() && chave[k] == '$') ++k;
        const std::size_t col = k;
        while (k < chave.size() && chave[k] >= 'A' && chave[k] <= 'Z')
            ++k;
        const std::string coluna = chave.substr(col, k - col);
        if (k < chave.size() && chave[k] == '$') ++k;
        const std::size_t lin = k;
        while (k < chave.size() && std::isdigit(static_cast<unsigned char>(chave[k])))
            ++k;
        const bool celula = !coluna.empty() && lin < chave.size() && k == chave.size() && chave[lin] != '0';
        if (!celula) throw ErroSintaxe{"Nome desconhecido: " + nome.texto};
        // At most 9 row digits keep the strtol result within a long.
        if (coluna != "B" || chave.size() - lin > 9)
            throw ErroSintaxe{"Célula fora do quadro das variáveis: " + nome.texto};
        const long linha = std::strtol(chave.c_str() + lin, nullptr, 10);
        if (linha == 1) throw ErroSintaxe{"Referência circular: " + nome.texto};
        // linha is at least 2 here, so i starts at 0 for B2.
        const std::size_t i = static_cast<std::size_t>(linha - 2);
        if (i < nomes_.size()) {
            // The cell of a repeated name belongs to its first occurrence.
            for (std::size_t j = 0; j < i; ++j)
                if (UpperCase(nomes_[j]) == UpperCase(nomes_[i])) return "0";
            return "v" + std::to_string(i);
        }
        return "0"; // an empty cell below the frame
    }

    const std::vector<Token>& t_;
    const std::vector<std::string>& nomes_;
    std::size_t p_ = 0;
    int nivel_ = 0;
};

} // namespace

// vars is the storage muparser reads through the pointers given to DefineVar. It is sized once in
// the constructor and must never be resized, or those pointers would dangle. definido is true only
// after the latest Define succeeded.
struct FormulaPlanilha::Motor {
    mu::Parser parser;
    std::vector<double> vars;
    bool definido = false;
};

// Clears muparser's built-in functions, constants and operators, so a translated expression
// reaches only the callbacks here and the variables v0 to vN-1, one per name. Until Define
// succeeds, Calcula reports the "not defined" message.
FormulaPlanilha::FormulaPlanilha(std::vector<std::string> variaveis)
    : nomes_(std::move(variaveis)), valores_(nomes_.size()), motor_(std::make_unique<Motor>()) {
    motor_->vars.assign(nomes_.size(), 0.0);
    mu::Parser& p = motor_->parser;
    p.ClearFun();
    p.ClearConst();
    p.ClearInfixOprt();
    p.ClearPostfixOprt();
    // Not folded either: refused digits fail only in the branch taken.
    p.DefineFun("ROUND", fRound, false);
    p.DefineFun("ROUNDUP", fRoundUp, false);
    p.DefineFun("ROUNDDOWN", fRoundDown, false);
    p.DefineFun("INT", fInt);
    p.DefineFun("ABS", fAbs);
    p.DefineFun("NEG", fNeg);
    p.DefineFun("NOT", fNot);
    // Not folded at compile time: a constant division by zero in the branch
    // an IF does not take must not fail.
    p.DefineFun("DIV", fDiv, false);
    p.DefineFun("POW", fPow, false);
    p.DefineFun("EQ", fEq);
    p.DefineFun("NE", fNe);
    p.DefineFun("LT", fLt);
    p.DefineFun("GT", fGt);
    p.DefineFun("LE", fLe);
    p.DefineFun("GE", fGe);
    p.DefineFun("MAX", fMax);
    p.DefineFun("MIN", fMin);
    p.DefineFun("AND", fAnd);
    p.DefineFun("OR", fOr);
    for (std::size_t i = 0; i < nomes_.size(); ++i)
        p.DefineVar("v" + std::to_string(i), &motor_->vars[i]);
    erroDefinicao_ = "Fórmula não definida";
}

FormulaPlanilha::~FormulaPlanilha() = default;

std::string FormulaPlanilha::Define(std::string_view formula) {
    // Cleared first so that a failed Define leaves no earlier expression in use.
    motor_->definido = false;
    normalizada_.clear();
    std::size_t inicio = 0;
    while (inicio < formula.size() && std::isspace(static_cast<unsigned char>(formula[inicio])))
        ++inicio;
    // One leading '=' is optional, as typed in a cell.
    if (inicio < formula.size() && formula[inicio] == '=') ++inicio;
    const std::string_view corpo = formula.substr(inicio);
    try {
        // The character count of the skipped prefix becomes the token base, so error positions
        // refer to the formula as given.
        const std::vector<Token> tokens = Tokens(corpo, Utf8Length(formula.substr(0, inicio)), normalizada_);
        // Only the Fim token means the body was empty or blank.
        if (tokens.size() == 1) throw ErroSintaxe{"Fórmula vazia"};
        const std::string expressao = Tradutor(tokens, nomes_).Traduz();
        motor_->parser.SetExpr(expressao);
        motor_->definido = true;
        erroDefinicao_.clear();
    } catch (const ErroSintaxe& e) {
        erroDefinicao_ = e.mensagem;
    } catch (const mu::Parser::exception_type& e) {
        erroDefinicao_ = e.GetMsg();
    }
    normalizada_ = Trim(normalizada_);
    // Empty on success, otherwise the same message Calcula will report.
    return erroDefinicao_;
}

void FormulaPlanilha::Valor(std::size_t i, std::optional<double> v) {
    // Indices past the variable list are ignored.
    if (i < valores_.size()) valores_[i] = v;
}

std::optional<double> FormulaPlanilha::Valor(std::size_t i) const {
    return i < valores_.size() ? valores_[i] : std::nullopt;
}

void FormulaPlanilha::Limpa() { std::fill(valores_.begin(), valores_.end(), std::nullopt); }

// Unset values read as 0. Values are copied into the bound variables before each evaluation, so
// Valor changes need no new Define. A non-finite result, such as the overflow of 1e308*10, is
// reported as an error rather than returned.
ResultadoFormula FormulaPlanilha::Calcula() const {
    if (!motor_->definido) return {false, 0, erroDefinicao_};
    for (std::size_t i = 0; i < valores_.size(); ++i)
        motor_->vars[i] = valores_[i].value_or(0.0);
    try {
        const double v = motor_->parser.Eval();
        if (!std::isfinite(v)) return {false, 0, "O resultado não é um número finito"};
        return {true, v, {}};
    } catch (const FalhaAvaliacao& e) {
        return {false, 0, e.mensagem};
    } catch (const mu::Parser::exception_type& e) {
        return {false, 0, e.GetMsg()};
    }
}

// One-shot evaluation. Values are set before Define, and those beyond the names are dropped by
// Valor's range check.
ResultadoFormula CalculaFormula(std::string_view formula, const std::vector<std::string>& nomes,
                                const std::vector<std::optional<double>>& valores) {
    FormulaPlanilha f(nomes);
    for (std::size_t i = 0; i < valores.size(); ++i)
        f.Valor(i, valores[i]);
    if (std::string erro = f.Define(formula); !erro.empty()) return {false, 0, erro};
    return f.Calcula();
}

} // namespace zanto
