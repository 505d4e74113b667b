// The goods-return wizard's moves, without widgets: which page a button
// leads to for the return's kind, extent and choice, which buttons change,
// and the return type sent to the database. The screen hands the facts in
// and applies the effect that comes back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanto::goods_returns {

// The return kinds, as the goods-return screen lists them.
enum TipoRetorno {
    kDevolucao = 0,
    kRefaturamento = 1,
    kInstrucoes = 2,
    kBonificacao = 3,
    kRetornoBonificacao = 4,
    kRejeitada = 5,
    kClassificacao = 6,
    kTituloPagar = 7,
    kAbatimentoOutraVenda = 8,
};
inline constexpr int kTiposRetorno = 9;

inline constexpr const char* kConcluir = "&Concluir";

// The one-letter return type: "Q" for a weight-loss return whatever the
// kind, else "R", "B", "O" or "D".
std::string TipoDevolucao(int tipo, bool quebraPeso);

// Work a move hands to the screen before its effect is known.
enum class Passo {
    Nenhum,
    // The payable refund (true: a title was created).
    TituloPagar,
    // The returned order's category (true: operation "B").
    CategoriaBonificacao,
};

struct Efeito {
    int pagina = -1; // -1: the page stays
    std::vector<std::string_view> habilita, desabilita;
    std::vector<std::pair<std::string_view, std::string_view>> legendas;
    bool conclui = false;  // Finish
    bool desativa = false; // v_AssistenteAtivo := 0, after the finish
    // b_ExpManual visible as the billing method says.
    bool exportacaoManual = false;
};

// What the wizard knows when a button is pressed.
struct Situacao {
    Situacao(int k = 0, int e = 0, int c = 0, std::string l = {})
        : tipo(k), extensao(e), escolha(c), legenda(std::move(l)) {}
    int tipo = 0;
    int extensao = 0;    // 0 partial, 1 full
    int escolha = 0;     // cxRadioGroup1
    std::string legenda; // the pressed button's caption
};

enum class Legenda { Qualquer, Concluir, Outra };

struct Movimento {
    std::string_view botao;
    std::vector<int> tipos; // empty: any kind
    int extensao = -1;      // -1: any
    int escolha = -1;       // -1: any
    Legenda legenda = Legenda::Qualquer;
    Efeito efeito; // no step, or the step's "yes"
    Passo passo = Passo::Nenhum;
    Efeito seNao; // the step's "no"
};

// The move table, first matching row wins.
const std::vector<Movimento>& Movimentos();
// The row for a press; null when the press does nothing.
const Movimento* MovimentoDe(std::string_view botao, const Situacao& s);
// Evaluates a press: the matching row's effect, running its step through
// `passo` first. No row: an empty effect.
Efeito Move(std::string_view botao, const Situacao& s, const std::function<bool(Passo)>& passo);

// The show step: the first page and its button states.
Efeito Abertura(int tipo);

// An action button's clean-up, run when its step ends, also after an
// error; `resultado` is the step's outcome where it has one (a title made,
// ended normally).
Efeito Limpeza(std::string_view botao, bool resultado);
// What an action button changes before its step starts.
Efeito Preparo(std::string_view botao);

// The preset collection instruction: the column of the company's
// goods-return parameters that holds its code, empty for none. The first
// rule that applies wins; a weight loss on a plain return is a
// classification.
std::string_view ColunaInstrucao(int tipo, int extensao, bool quebraPeso);
// The full-return page's preset: only the partial and full instructions of
// kinds 0 and 1.
std::string_view ColunaInstrucaoIntegral(int tipo, int extensao);

// The order whose open titles the instruction screen lists: the abatement
// order of a return type "O"; for an order invoiced through a grouping
// order, the grouping order (`agrupador`, the first row found), else the
// returned order itself.
double PedidoInstrucao(std::string_view tipoDevolucao, double abatimento, bool agrupado,
                       std::optional<double> agrupador, double devolvido);

// The settlement screen's full-return mode: kinds 0 and 1 returned in full.
bool DevolucaoIntegral(int tipo, int extensao);

// A full re-invoicing moves every box to the new order unseen, once the
// clerk agrees; any other return shows the transfer screen.
bool TransferenciaAutomatica(int tipo, int extensao);
std::string PerguntaTransferencia(double origem, double destino);

} // namespace zanto::goods_returns
