// The goods-return wizard's moves, without widgets: which page a button
// leads to for the return's kind, extent and choice, which buttons change,
// and the return type sent to the database. The screen hands the facts in
// and applies the effect that comes back.
#pragma once

#include <functional>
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

} // namespace zanto::goods_returns
