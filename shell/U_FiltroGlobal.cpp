/*
 * Checks a typed filter criterion and an order list against the list's columns, then drives
 * TF_FiltroGlobal, which builds the filtered statement around the list's SQL. VerificaCriterio
 * scans the criterion token by token and refuses anything outside a plain condition, while
 * VerificaOrdem and AjustaClassificacao check and rewrite the order entries. Filtro loads the
 * columns and the list query's parameters, then either builds at once when hidden or waits for OK;
 * both paths go through MontaComando, which runs the checks, tries the statement without rows and
 * only then stores ResultCommand. The operator buttons append fragments to the memo and register
 * typed values in ParametersValues through NovoParametro. FiltroGlobal wraps one dialog behind
 * IFiltroGlobal, and InstalaFiltroGlobal registers it as the factory.
 */
#include "shell/U_FiltroGlobal.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "shell/C_DetailGrid2.h"
#include "shell/U_Consultas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>

namespace zanto::shell {

ZANTO_SCREEN(TF_FiltroGlobal, "U_FiltroGlobal");

namespace {

// Put before the ORDER BY clause that MontaComando appends, marking it in the built text; it is
// added after VerificaCriterio has run, so the criterion's ban on comments does not reach it.
constexpr std::string_view kMarcaOrderByFiltro = "/* Clausula ORDER BY */";
// Lower case with its leading blank, as B_adicionaClick writes it; VerificaOrdem and
// AjustaClassificacao match it in any case.
constexpr std::string_view kSufixoDesc = " desc";
constexpr const char* kErroFiltro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

// ---- the criterion check -------------------------------------------------------------

constexpr auto kPalavras =
    std::to_array<std::string_view>({"AND", "OR", "NOT", "IS", "NULL", "LIKE", "ESCAPE", "BETWEEN", "IN",
                                     "CASE", "WHEN", "THEN", "ELSE", "END"});

// Scalar functions of the dialect that read their arguments and nothing else.
constexpr auto kFuncoes = std::to_array<std::string_view>(
    {"ABS",     "ADD_MONTHS", "ASCII",     "CEIL",           "CHR",      "COALESCE", "CONCAT", "DECODE",
     "FLOOR",   "GREATEST",   "INITCAP",   "INSTR",          "LAST_DAY", "LEAST",    "LENGTH", "LOWER",
     "LPAD",    "LTRIM",      "MOD",       "MONTHS_BETWEEN", "NULLIF",   "NVL",      "NVL2",   "POWER",
     "REPLACE", "ROUND",      "RPAD",      "RTRIM",          "SIGN",     "SQRT",     "SUBSTR", "TO_CHAR",
     "TO_DATE", "TO_NUMBER",  "TRANSLATE", "TRIM",           "TRUNC",    "UPPER"});

// Refused by name wherever they appear, since each would join a second query to the list's.
constexpr auto kConjuntos = std::to_array<std::string_view>({"UNION", "INTERSECT", "MINUS", "EXCEPT"});

// Exact comparison, so callers pass the upper-cased word.
template <std::size_t N> bool Contem(const std::array<std::string_view, N>& lista, std::string_view palavra) {
    return std::find(lista.begin(), lista.end(), palavra) != lista.end();
}

// Bytes from 0x80 up count as name characters, so a UTF-8 name such as Código scans as one word
// and then has to match a column.
bool InicioNome(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
// Besides letters, digits and _, the characters $ and # continue a name, as in unquoted database
// names.
bool CaractereNome(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

TVerificacaoFiltro Recusa(std::string motivo) { return TVerificacaoFiltro{false, std::move(motivo)}; }

// Unquoted names match a column without regard to case: valor, VALOR and Valor all name a column
// VALOR.
bool ColunaSemAspas(std::string_view nome, const std::vector<std::string>& colunas) {
    return std::any_of(colunas.begin(), colunas.end(),
                       [&](const std::string& c) { return SameText(c, nome); });
}

// Quoted names must match a column byte for byte.
bool ColunaEntreAspas(std::string_view nome, const std::vector<std::string>& colunas) {
    return std::find(colunas.begin(), colunas.end(), nome) != colunas.end();
}

// Returns the size when only blanks remain, which ends VerificaCriterio's loop.
std::size_t ProximoNaoBranco(std::string_view s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// A name the database reads the same unquoted: upper case, starting with a
// letter.
bool NomeSimples(std::string_view nome) {
    // Digits, _, $ and # may follow but not start; lower case or any byte beyond ASCII makes
    // AjustaClassificacao quote the name: CODIGO stays bare, Código and codigo do not.
    if (nome.empty() || nome[0] < 'A' || nome[0] > 'Z') return false;
    return std::all_of(nome.begin(), nome.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
    });
}

} // namespace

// Each pass skips blanks and reads one token, with no grammar between tokens, so the rules hold
// per token plus the parenthesis depth in nivel. With columns VALOR and NOME, VALOR >= 10 AND
// upper(nome) like :p passes: VALOR and nome are columns, >= takes two characters, 10 is a number,
// AND and like are keywords, upper is a function before ( and :p a parameter.
TVerificacaoFiltro VerificaCriterio(std::string_view s, const std::vector<std::string>& colunas) {
    // Counted in bytes of the text.
    if (s.size() > kTamanhoMaximoCriterio)
        return Recusa("critério longo demais (mais de " + std::to_string(kTamanhoMaximoCriterio) +
                      " caracteres)");
    int nivel = 0;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while ((i = ProximoNaoBranco(s, i)) < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\'') {
            // A literal is data; only its end matters.
            ++i;
            while (true) {
                if (i >= n) return Recusa("literal sem o apóstrofo final");
                if (s[i] == '\'') {
                    // A doubled apostrophe is one apostrophe inside the literal, so 'D''AGUA' is a
                    // single literal.
                    if (i + 1 < n && s[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == '"') {
            // The name is rebuilt with doubled quotes folded to one, then compared exactly with
            // the columns.
            std::string nome;
            ++i;
            while (true) {
                if (i >= n) return Recusa("nome entre aspas sem as aspas finais");
                if (s[i] == '"') {
                    if (i + 1 < n && s[i + 1] == '"') {
                        nome += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                nome += s[i++];
            }
            if (!ColunaEntreAspas(nome, colunas)) return Recusa("campo desconhecido: \"" + nome + "\"");
            // Blanks between the name and ( make no difference: "VALOR" (1) is refused too.
            if (const std::size_t k = ProximoNaoBranco(s, i); k < n && s[k] == '(')
                return Recusa("campo usado como função: \"" + nome + "\"");
        } else if (std::isdigit(c) ||
                   (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // Digits, an optional point, digits, then an exponent only when a digit follows the e
            // and its sign: 10, .5 and 1.25e-3 pass.
            while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            if (i < n && s[i] == '.') ++i;
            while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) {
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
                        ++i;
                }
            }
            // A number running into a name character, a quote or a second point is refused: 10e,
            // 1a, 1.2.3 and 5'x' all end here.
            if (i < n && (CaractereNome(static_cast<unsigned char>(s[i])) || s[i] == '\'' || s[i] == '"' ||
                          s[i] == '.'))
                return Recusa("número malformado");
        } else if (InicioNome(c)) {
            const std::size_t inicio = i;
            while (i < n && CaractereNome(static_cast<unsigned char>(s[i])))
                ++i;
            const std::string_view palavra = s.substr(inicio, i - inicio);
            // Keywords, functions and set operators are matched on the upper-cased word; columns
            // are still matched on the word as typed.
            const std::string upper = UpperCase(palavra);
            // q'[...]', N'...': literals the database reads otherwise.
            if (i < n && (s[i] == '\'' || s[i] == '"')) return Recusa("literal com prefixo não permitido");
            // A name followed by a point, such as X.VALOR or a qualified function, is refused
            // before any list is consulted.
            if (i < n && s[i] == '.')
                return Recusa("nome qualificado não permitido: " + std::string(palavra));
            if (upper == "SELECT") return Recusa("subconsulta não permitida");
            if (Contem(kConjuntos, upper)) return Recusa("operador de conjunto não permitido: " + upper);
            // Looked up past blanks, so a function name and its ( may stand apart.
            const std::size_t seguinte = ProximoNaoBranco(s, i);
            const bool chamada = seguinte < n && s[seguinte] == '(';
            // Keywords pass whether or not ( follows, as in IN (1, 2) or NOT (A = 1).
            if (Contem(kPalavras, upper)) continue;
            if (chamada) {
                if (Contem(kFuncoes, upper)) continue;
                // A column (or SYSDATE) before "(" would call a routine of that name.
                if (ColunaSemAspas(palavra, colunas) || upper == "SYSDATE")
                    return Recusa("campo usado como função: " + std::string(palavra));
            } else if (ColunaSemAspas(palavra, colunas) || upper == "SYSDATE") {
                continue;
            }
            // Anything else, a function outside kFuncoes or a name that is not a column, ends the
            // check.
            return Recusa("campo ou função não permitida: " + std::string(palavra));
        } else if (c == ':') {
            ++i;
            // :1 or a lone colon is refused; the parameter's name itself is checked against no
            // list.
            if (i >= n || !InicioNome(static_cast<unsigned char>(s[i])))
                return Recusa("parâmetro malformado");
            while (i < n && CaractereNome(static_cast<unsigned char>(s[i])))
                ++i;
        } else {
            const char p = static_cast<char>(c);
            const char q = i + 1 < n ? s[i + 1] : '\0';
            // Only the operators and punctuation a condition needs get through; anything else,
            // such as @ or % outside a literal or a point not followed by a digit, falls to the
            // default refusal.
            switch (p) {
            case ';':
                return Recusa("separador de comandos \";\" não permitido");
            case '-':
                // A lone - is subtraction or a sign; -- would start a comment.
                if (q == '-') return Recusa("comentário não permitido");
                ++i;
                break;
            case '/':
                if (q == '*') return Recusa("comentário não permitido");
                ++i;
                break;
            case '(':
                ++nivel;
                ++i;
                break;
            case ')':
                // Checked as each ) arrives, so ) ( is refused here even though the count would
                // end at zero.
                if (--nivel < 0) return Recusa("parênteses não balanceados");
                ++i;
                break;
            case ',':
            case '+':
            case '*':
            case '=':
                ++i;
                break;
            case '<':
                // <= and <> are taken whole; a lone < moves one character.
                i += (q == '=' || q == '>') ? 2 : 1;
                break;
            case '>':
                i += q == '=' ? 2 : 1;
                break;
            case '!':
                if (q != '=') return Recusa("caractere não permitido: !");
                i += 2;
                break;
            case '|':
                if (q != '|') return Recusa("caractere não permitido: |");
                i += 2;
                break;
            default:
                return Recusa("caractere não permitido: " +
                              (c < 0x20 ? "#" + std::to_string(c) : std::string(1, p)));
            }
        }
    }
    // Catches a ( left open at the end, as in (A = 1.
    if (nivel != 0) return Recusa("parênteses não balanceados");
    // A default TVerificacaoFiltro means accepted with an empty reason; an empty or all-blank
    // criterion reaches here at once.
    return {};
}

// Unlike VerificaCriterio, the name must match a column exactly, case included, after only a
// trailing " desc" of any case is cut.
TVerificacaoFiltro VerificaOrdem(const std::vector<std::string>& entradas,
                                 const std::vector<std::string>& colunas) {
    for (const std::string& e : entradas) {
        std::string_view nome = e;
        // The size test leaves an entry that is just " desc" whole, so it is looked up as a column
        // of that name.
        if (nome.size() > kSufixoDesc.size() &&
            SameText(nome.substr(nome.size() - kSufixoDesc.size()), kSufixoDesc))
            nome.remove_suffix(kSufixoDesc.size());
        if (!ColunaEntreAspas(nome, colunas)) return Recusa("classificação por campo desconhecido: " + e);
    }
    return {};
}

// Example: a, "B C",,"D""E" gives a, B C and D"E; any byte up to the space counts as blank, an
// empty quoted entry is dropped, and an unclosed quote takes the rest of the text.
std::vector<std::string> LeCommaText(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto branco = [&](std::size_t k) { return static_cast<unsigned char>(s[k]) <= ' '; };
    while (i < n) {
        while (i < n && (branco(i) || s[i] == ','))
            ++i;
        if (i >= n) break;
        std::string entrada;
        if (s[i] == '"') {
            ++i;
            while (i < n) {
                if (s[i] == '"') {
                    if (i + 1 < n && s[i + 1] == '"') {
                        entrada += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entrada += s[i++];
            }
        } else {
            while (i < n && !branco(i) && s[i] != ',')
                entrada += s[i++];
        }
        if (!entrada.empty()) out.push_back(std::move(entrada));
    }
    return out;
}

// Example: the comma text CODIGO,Código gives CODIGO bare and Código through NomeEntreAspas,
// because NomeSimples refuses it; entries are joined by commas with no blanks.
std::string AjustaClassificacao(std::string_view ordem) {
    std::string out;
    for (const std::string& entrada : LeCommaText(ordem)) {
        std::string_view nome = entrada;
        const bool desc = nome.size() > kSufixoDesc.size() &&
                          SameText(nome.substr(nome.size() - kSufixoDesc.size()), kSufixoDesc);
        if (desc) nome.remove_suffix(kSufixoDesc.size());
        if (!out.empty()) out += ',';
        // A descending entry is always quoted, even a simple name.
        out += desc || !NomeSimples(nome) ? NomeEntreAspas(nome) : std::string(nome);
        if (desc) out += kSufixoDesc;
    }
    return out;
}

// ---- TF_FiltroGlobal ---------------------------------------------------------------------

TF_FiltroGlobal::TF_FiltroGlobal(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_FiltroGlobal>(this);
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    Position = poScreenCenter;
    // Sorted lists keep columns in name order, also when B_RemoveClick adds one back.
    ListFieldWhere->SetSorted(true);
    ListFieldOrder->SetSorted(true);
    PageControl1->SetActivePageIndex(0);
    SpeedButton1->OnClick = Handler(&TF_FiltroGlobal::SpeedButton1Click);
    SpeedButton2->OnClick = Handler(&TF_FiltroGlobal::SpeedButton2Click);
    B_adiciona->OnClick = Handler(&TF_FiltroGlobal::B_adicionaClick);
    B_Remove->OnClick = Handler(&TF_FiltroGlobal::B_RemoveClick);
    ListFieldOrder->OnDblClick = Handler(&TF_FiltroGlobal::ListFieldOrderDblClick);
    ListFieldOrderSelect->OnDblClick = Handler(&TF_FiltroGlobal::ListFieldOrderSelectDblClick);
    // Each comparison button asks for a value and appends field, operator and a parameter; the
    // connector buttons below append their text as is, with blanks on both sides.
    SpeedButton3->OnClick = [this](TObject*) { Comparacao("Valor igual a", "="); };
    SpeedButton6->OnClick = [this](TObject*) { Comparacao("Diferente de", "<>"); };
    SpeedButton14->OnClick = [this](TObject*) { Comparacao("Menor que", "<"); };
    SpeedButton13->OnClick = [this](TObject*) { Comparacao("Menor ou igual a", "<="); };
    SpeedButton16->OnClick = [this](TObject*) { Comparacao("Maior que", ">"); };
    SpeedButton15->OnClick = [this](TObject*) { Comparacao("Maior ou igual a", ">="); };
    // 1, 2 and 3 pick starting with, containing and ending with.
    SpeedButton7->OnClick = [this](TObject*) { Acrescenta(ExpressaoLike(1)); };
    SpeedButton11->OnClick = [this](TObject*) { Acrescenta(ExpressaoLike(2)); };
    SpeedButton10->OnClick = [this](TObject*) { Acrescenta(ExpressaoLike(3)); };
    SpeedButton12->OnClick = [this](TObject*) { Periodo(); };
    SpeedButton9->OnClick = [this](TObject*) { Acrescenta(" AND "); };
    SpeedButton8->OnClick = [this](TObject*) { Acrescenta(" OR "); };
    SpeedButton4->OnClick = [this](TObject*) { Acrescenta(" ( "); };
    SpeedButton5->OnClick = [this](TObject*) { Acrescenta(" ) "); };
}

void TF_FiltroGlobal::SetCriterio(const std::string& criterio) { MemoWhere->SetText(criterio); }

std::string TF_FiltroGlobal::Criterio() const { return MemoWhere->Text(); }

void TF_FiltroGlobal::SetOrdem(const std::string& ordem) {
    // Parsed with LeCommaText, so quoted entries holding " desc" or commas come back whole.
    ListFieldOrderSelect->Items().Assign(LeCommaText(ordem));
}

std::string TF_FiltroGlobal::Ordem() const { return ListFieldOrderSelect->Items().CommaText(); }

// Empty while MTable is unset, which makes VerificaCriterio refuse any name.
std::vector<std::string> TF_FiltroGlobal::Colunas() const {
    std::vector<std::string> colunas;
    if (MTable)
        for (int i = 0; i < MTable->FieldCount(); ++i)
            colunas.push_back(MTable->Fields(i).FieldName());
    return colunas;
}

// Order matters: MTable must be set before Colunas, and the list query's parameters are copied
// first so NovoParametro numbers around their names.
std::string TF_FiltroGlobal::Filtro(TQuery& MainTable, bool Oculto) {
    MTable = &MainTable;
    // Cleared on every call, so parameters from an earlier run of the dialog do not carry over.
    ParametersValues.clear();
    for (const auto& p : MainTable.Params())
        ParametersValues.push_back(TParametroFiltro{p->Value(), p->Name(), p->DataType()});

    const std::vector<std::string> colunas = Colunas();
    ListFieldWhere->Items().Assign(colunas);
    ListFieldOrder->Items().Clear();
    // A column already chosen, bare or with " desc", stays out of the available list, so it cannot
    // be chosen twice.
    const std::vector<std::string> escolhidos = ListFieldOrderSelect->Items().ToVector();
    for (const std::string& c : colunas) {
        const std::string desc = c + std::string(kSufixoDesc);
        if (std::find(escolhidos.begin(), escolhidos.end(), c) == escolhidos.end() &&
            std::find(escolhidos.begin(), escolhidos.end(), desc) == escolhidos.end())
            ListFieldOrder->Items().Add(c);
    }

    // Saved for SpeedButton2, which puts this text back in the memo.
    StrWhere = Criterio();

    if (Oculto) {
        // With no dialog to return to, a refusal ends the caller's action with EAbort after
        // MontaComando has shown the error.
        if (!MontaComando()) throw EAbort();
        return ResultCommand;
    }
    if (ShowModal() == mrOk) return ResultCommand;
    // Cancel or close leaves the list's own statement unchanged.
    return MainTable.SQL.Text();
}

void TF_FiltroGlobal::ErroFiltro(const std::string& detalhe) {
    MessageDlg(kErroFiltro + detalhe, MsgDlgType::Error, mbOK);
}

// Only this path sets ResultCommand, and only after the trial opened; on false the error has
// already been shown.
bool TF_FiltroGlobal::MontaComando() {
    const std::vector<std::string> colunas = Colunas();
    const std::string criterio = Trim(Criterio());
    if (TVerificacaoFiltro v = VerificaCriterio(criterio, colunas); !v) {
        ErroFiltro("Critério recusado: " + v.Motivo);
        return false;
    }
    const std::vector<std::string> ordem = ListFieldOrderSelect->Items().ToVector();
    if (TVerificacaoFiltro v = VerificaOrdem(ordem, colunas); !v) {
        ErroFiltro("Critério recusado: " + v.Motivo);
        return false;
    }

    // CONDICAO_EXTRA comes from the program and is not passed through VerificaCriterio.
    const std::string extra = Trim(CONDICAO_EXTRA);
    std::string condicao;
    // Each side sits in its own parentheses, so an OR in the criterion stays inside: A OR B with
    // extra C becomes (A OR B) AND (C), not A OR B AND C.
    if (!criterio.empty() && !extra.empty())
        condicao = "(" + criterio + ") AND (" + extra + ")";
    else if (!criterio.empty())
        condicao = "(" + criterio + ")";
    else if (!extra.empty())
        condicao = "(" + extra + ")";

    std::string classificacao;
    // The check used the raw items, but the clause is rebuilt from their comma text through
    // AjustaClassificacao.
    if (!ordem.empty())
        classificacao = std::string(kMarcaOrderByFiltro) + " order by " +
                        AjustaClassificacao(Trim(ListFieldOrderSelect->Items().CommaText()));

    // The list's SQL becomes a subquery named X, so the criterion's columns are its result's
    // columns.
    const std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    // and 1 = 0 lets the database parse the whole statement, order clause included, and bind its
    // parameters while returning no rows; with no condition it stands alone as where 1 = 0.
    const std::string prova =
        base + (condicao.empty() ? std::string(" where 1 = 0") : " where " + condicao + " and 1 = 0") +
        classificacao;
    const std::string resultado =
        base + (condicao.empty() ? std::string() : " where " + condicao) + classificacao;

    try {
        Query1.Close();
        Query1.SQL.SetText(prova);
        // Every entry of ParametersValues, copied and new, is handed to ParametroSeHouver for the
        // trial.
        for (const TParametroFiltro& p : ParametersValues)
            ParametroSeHouver(Query1, p.Nome, p.Tipo, p.Valor);
        Query1.Open();
        Query1.Close();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        Query1.Close();
        ErroFiltro(e.what());
        return false;
    }
    ResultCommand = resultado;
    return true;
}

void TF_FiltroGlobal::B_OKClick(TObject*) {
    // The dialog closes only when the statement was built and tried; otherwise it stays open on
    // the error.
    if (MontaComando()) SetModalResult(mrOk);
}

TField* TF_FiltroGlobal::CampoSelecionado() const {
    const int i = ListFieldWhere->ItemIndex();
    // Also null when MTable is unset or FindField finds no field of that name.
    if (!MTable || i < 0) return nullptr;
    return MTable->FindField(ListFieldWhere->Items()[i]);
}

void TF_FiltroGlobal::Acrescenta(const std::string& fragmento) {
    // Appended at the end of the memo, not at the cursor; an empty fragment from a cancelled
    // prompt changes nothing.
    if (!fragmento.empty()) MemoWhere->SetText(MemoWhere->Text() + fragmento);
}

// Example: with pFiltro1 and PFILTRO2 taken, k runs 1, 2, 3 and the result is :pFiltro3, since
// names compare without regard to case. The value is stored here, so the fragment and its binding
// stay in step.
std::string TF_FiltroGlobal::NovoParametro(Variant valor, TFieldType tipo) {
    std::string nome;
    for (int k = 1;; ++k) {
        nome = "pFiltro" + std::to_string(k);
        const bool usado = std::any_of(ParametersValues.begin(), ParametersValues.end(),
                                       [&](const TParametroFiltro& p) { return SameText(p.Nome, nome); });
        if (!usado) break;
    }
    ParametersValues.push_back(TParametroFiltro{std::move(valor), nome, tipo});
    return ":" + nome;
}

std::string TF_FiltroGlobal::FormataValorFiltro(const std::string& valor) {
    TField* campo = CampoSelecionado();
    // Only a field of class TDateTimeField gets a date parameter; every other field binds the text
    // as a string.
    if (campo && campo->ClassName() == "TDateTimeField") {
        const std::string texto = Trim(valor);
        // A date alone: a time after it is refused as any other wrong text.
        std::optional<TDateTime> dia;
        // Text with a blank, such as a date followed by a time, is never parsed and so is refused.
        if (texto.find(' ') == std::string::npos) dia = TryStrToDateTime(texto);
        if (!dia) {
            MessageDlg("Data Inválida!\n\rEstilo válido : DD/MM/AAAA", MsgDlgType::Error, mbOK);
            // EAbort after the message stops the button's action before anything reaches the memo.
            throw EAbort();
        }
        return NovoParametro(Variant(*dia), ftDate);
    }
    return NovoParametro(Variant(valor), ftString);
}

std::string TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
    const std::string valor = InputBox(titulo, "", "");
    TField* campo = CampoSelecionado();
    if (!campo) {
        MessageDlg("Selecione um campo disponível!", MsgDlgType::Error, mbOK);
        return {};
    }
    // An empty answer, as from a cancelled box, adds nothing.
    if (valor.empty()) return {};
    // The field's name goes quoted into the text, the value only as a parameter reference.
    return " " + NomeEntreAspas(campo->FieldName()) + " " + operador + " " + FormataValorFiltro(valor);
}

void TF_FiltroGlobal::Comparacao(const std::string& titulo, const std::string& operador) {
    Acrescenta(Expressao(titulo, operador));
}

std::string TF_FiltroGlobal::ExpressaoLike(int tipo) {
    TField* campo = CampoSelecionado();
    // Unlike Expressao and Periodo, a missing field here raises an exception rather than showing a
    // message.
    if (!campo) throw Exception("Nenhum campo foi selecionado !");
    static constexpr const char* kTitulos[] = {"Iniciado por", "Contendo", "Finalizado por"};
    // The clamp keeps the title lookup inside the three entries for any tipo.
    const std::string valor = InputBox(kTitulos[std::clamp(tipo, 1, 3) - 1], "", "");
    if (valor.empty()) return {};
    const std::string v = Trim(valor);
    // Example: ABC gives ABC% for 1, %ABC% for 2 and %ABC for 3; % and _ typed in the value keep
    // their LIKE meaning.
    const std::string padrao = tipo == 1 ? v + "%" : tipo == 2 ? "%" + v + "%" : "%" + v;
    return " " + NomeEntreAspas(campo->FieldName()) + " like " + NovoParametro(Variant(padrao), ftString);
}

void TF_FiltroGlobal::Periodo() {
    TField* campo = CampoSelecionado();
    if (!campo) {
        MessageDlg("Selecione um campo disponível!", MsgDlgType::Error, mbOK);
        return;
    }
    // Both ends pass FormataValorFiltro, so a date field checks each as a date and the two become
    // separate parameters.
    const std::string inicial = FormataValorFiltro(InputBox("Valor Inicial", "", ""));
    const std::string final_ = FormataValorFiltro(InputBox("Valor Final", "", ""));
    Acrescenta(" " + NomeEntreAspas(campo->FieldName()) + " BETWEEN " + inicial + " AND " + final_);
}

void TF_FiltroGlobal::SpeedButton1Click(TObject*) { MemoWhere->SetText(""); }

void TF_FiltroGlobal::SpeedButton2Click(TObject*) { MemoWhere->SetText(StrWhere); }

void TF_FiltroGlobal::B_adicionaClick(TObject*) {
    const int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    const std::string campo = ListFieldOrder->Items()[i];
    // The descending choice is read from ckDesc at the moment of adding.
    ListFieldOrderSelect->Items().Add(ckDesc->Checked() ? campo + std::string(kSufixoDesc) : campo);
    ListFieldOrder->Items().Delete(i);
}

void TF_FiltroGlobal::B_RemoveClick(TObject*) {
    const int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    std::string campo = ListFieldOrderSelect->Items()[i];
    // Only the lower-case suffix as B_adicionaClick writes it is cut before the column returns to
    // the available list.
    if (campo.size() >= kSufixoDesc.size() &&
        campo.compare(campo.size() - kSufixoDesc.size(), kSufixoDesc.size(), kSufixoDesc) == 0)
        campo.resize(campo.size() - kSufixoDesc.size());
    ListFieldOrderSelect->Items().Delete(i);
    ListFieldOrder->Items().Add(campo);
}

// Double-clicking goes through the button, so both paths share one handler.
void TF_FiltroGlobal::ListFieldOrderDblClick(TObject*) { B_adiciona->Click(); }

void TF_FiltroGlobal::ListFieldOrderSelectDblClick(TObject*) { B_Remove->Click(); }

// ---- the list's seam -----------------------------------------------------------------------

namespace {

// One filter of a list: the dialog lives as long as this object.
class FiltroGlobal : public IFiltroGlobal {
public:
    // The form is created with the application as owner and freed by the destructor.
    FiltroGlobal() : form_(Create<TF_FiltroGlobal>(Application())) {}
    ~FiltroGlobal() override { form_->Free(); }
    // Copies are deleted so two wrappers never free one form.
    FiltroGlobal(const FiltroGlobal&) = delete;
    FiltroGlobal& operator=(const FiltroGlobal&) = delete;

    void SetSQLMainTable(const std::string& sql) override { form_->SQL_MAINTABLE = sql; }
    void SetCriterio(const std::string& criterio) override { form_->SetCriterio(criterio); }
    void SetCondicaoExtra(const std::string& condicao) override { form_->CONDICAO_EXTRA = condicao; }
    void SetOrdem(const std::string& ordem) override { form_->SetOrdem(ordem); }
    std::string Filtro(TQuery& MainTable, bool Oculto) override { return form_->Filtro(MainTable, Oculto); }
    std::string Criterio() const override { return form_->Criterio(); }
    std::string Ordem() const override { return form_->Ordem(); }
    // A copy of the dialog's parameters after Filtro: the list query's own and those the buttons
    // added.
    std::vector<TParametroFiltro> Parametros() const override { return form_->ParametersValues; }

private:
    TF_FiltroGlobal* form_;
};

} // namespace

void InstalaFiltroGlobal() {
    // Each call of the registered factory builds a new wrapper and so a new dialog.
    SetFiltroGlobalFactory(
        []() -> std::unique_ptr<IFiltroGlobal> { return std::make_unique<FiltroGlobal>(); });
}

} // namespace zanto::shell
