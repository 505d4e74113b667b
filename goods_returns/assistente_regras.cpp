/*
 * Holds the goods-return wizard's navigation as a table of rows, built once. Each row names a
 * button and may narrow it by kind, extent, choice and caption. MovimentoDe scans the rows in
 * order and returns the first one that fits. Move then either returns that row's effect, or runs
 * the row's step through the caller's callback and picks the yes or the no effect. Abertura,
 * Preparo and Limpeza give effects from outside the table. The remaining functions turn kind,
 * extent and weight loss into the type letter, the instruction column and the order to list.
 */
#include "goods_returns/assistente_regras.h"

#include <algorithm>

namespace zanto::goods_returns {

// Weight loss is checked before the kind, so kind 3 with weight loss gives "Q". Kinds 0, 2, 5, 6
// and 7, and any number outside the enum, fall to "D".
std::string TipoDevolucao(int tipo, bool quebraPeso) {
    if (quebraPeso) return "Q";
    switch (tipo) {
    case kRefaturamento:
        return "R";
    case kBonificacao:
    case kRetornoBonificacao:
        return "B";
    case kAbatimentoOutraVenda:
        return "O";
    default:
        return "D";
    }
}

namespace {

constexpr const char* kAvancar = "&Avançar >";

// A page of -1 leaves the page where it is. The three lists are moved into the effect as given.
Efeito Pagina(int p, std::vector<std::string_view> habilita = {},
              std::vector<std::string_view> desabilita = {},
              std::vector<std::pair<std::string_view, std::string_view>> legendas = {}) {
    Efeito e;
    e.pagina = p;
    e.habilita = std::move(habilita);
    e.desabilita = std::move(desabilita);
    e.legendas = std::move(legendas);
    return e;
}

// Only the finish flag is set: the page stays at -1 and no button changes.
Efeito Conclui() {
    Efeito e;
    e.conclui = true;
    return e;
}

Efeito Botoes(std::vector<std::string_view> habilita, std::vector<std::string_view> desabilita,
              std::vector<std::pair<std::string_view, std::string_view>> legendas = {}) {
    return Pagina(-1, std::move(habilita), std::move(desabilita), std::move(legendas));
}

// Kind 8 has its own SpeedButton14 row leading to page 10. Kinds 2 and 5 have no row, so a press
// for them matches nothing.
const std::vector<int> kParaPagina0{0, 1, 3, 4, 6, 7};
// Kind 1 goes back to page 11 instead. Kinds 2 and 5 again have no row.
const std::vector<int> kVoltaPagina0{0, 3, 4, 6, 7, 8};

std::vector<Movimento> Tabela() {
    std::vector<Movimento> t;
    // push_back may reallocate, so each pointer this returns is used only before the next add.
    auto add = [&](std::string_view b, std::vector<int> k, Efeito e) {
        Movimento m;
        m.botao = b;
        m.tipos = std::move(k);
        m.efeito = std::move(e);
        t.push_back(std::move(m));
        return &t.back();
    };
    // Pagina6, the reason.
    add("SpeedButton14", kParaPagina0, Pagina(0, {"SpeedButton1"}, {"SpeedButton2"}));
    add("SpeedButton14", {8}, Pagina(10, {"SpeedButton40", "B_Cancelar10"}, {"SpeedButton39"}));
    // Pagina10, the abatement order.
    add("SpeedButton39", {}, Pagina(0, {"SpeedButton1"}, {"SpeedButton2"}));
    add("SpeedButton40", {}, Pagina(6));
    // Pagina0, the update.
    add("SpeedButton1", {}, Pagina(6));
    add("SpeedButton2", {0, 3}, Pagina(1, {"SpeedButton5"}, {"SpeedButton3"}, {{"SpeedButton3", kConcluir}}));
    add("SpeedButton2", {1}, Pagina(4, {"SpeedButton16"}, {"SpeedButton15"}, {{"SpeedButton15", kAvancar}}));
    add("SpeedButton2", {6}, Pagina(9, {"SpeedButton33", "SpeedButton37"}));
    {
        // Kind 4 runs the category step: operation "B" finishes the wizard, anything else moves to
        // page 1 with the caption "Avançar".
        Movimento* m = add("SpeedButton2", {4}, Conclui());
        m->passo = Passo::CategoriaBonificacao;
        m->seNao = Pagina(1, {"SpeedButton5"}, {"SpeedButton3"}, {{"SpeedButton3", kAvancar}});
    }
    // A press with the caption "&Concluir" finishes. A press with any other caption, such as
    // "&Avançar", skips this row and reaches the next one, which runs the payable refund step.
    add("SpeedButton2", {7}, Conclui())->legenda = Legenda::Concluir;
    {
        Movimento* m = add("SpeedButton2", {7},
                           Botoes({"SpeedButton2"}, {"SpeedButton1", "B_Cancelar0", "B_GerarPedido"},
                                  {{"SpeedButton2", kConcluir}}));
        m->legenda = Legenda::Outra;
        m->passo = Passo::TituloPagar;
        // No title: Next again or Cancel; the update is done and stays done.
        m->seNao = Botoes({"SpeedButton2", "B_Cancelar0"}, {}, {{"SpeedButton2", "&Avançar"}});
    }
    add("SpeedButton2", {8}, Pagina(5, {"SpeedButton11"}, {"SpeedButton8"}, {{"SpeedButton8", kConcluir}}));
    // Pagina1, the instruction.
    add("SpeedButton3", {}, Conclui())->legenda = Legenda::Concluir;
    add("SpeedButton3", {}, Pagina(7, {}, {"SpeedButton18"}))->legenda = Legenda::Outra;
    // Two rows are added for each back button: kind 1 goes to page 11, and the kinds of
    // kVoltaPagina0 go to page 0.
    for (std::string_view voltar : {"SpeedButton5", "SpeedButton11", "SpeedButton35"}) {
        add(voltar, {1}, Pagina(11));
        add(voltar, kVoltaPagina0, Pagina(0));
    }
    // Pagina7, the receivable title.
    add("SpeedButton18", {}, Conclui());
    add("SpeedButton19", {}, Pagina(1, {"SpeedButton5"}, {"SpeedButton3"}));
    // Pagina4, the new order.
    {
        Efeito e = Pagina(8);
        // The step's only extra effect is to let the screen show the manual export button.
        e.exportacaoManual = true;
        add("SpeedButton15", {}, e);
    }
    add("SpeedButton16", {1}, Pagina(0));
    // Pagina8, the box transfer.
    add("SpeedButton23", {1}, Pagina(11, {"SpeedButton42", "SpeedButton43", "B_Cancelar11"}));
    // Only a full return of kind 0 goes to page 2. A partial kind 0 press matches no SpeedButton23
    // row and does nothing.
    add("SpeedButton23", {0}, Pagina(2, {"SpeedButton9"}, {"SpeedButton7"}))->extensao = 1;
    add("SpeedButton23", {7}, Pagina(1, {"SpeedButton5"}, {"SpeedButton3"}, {{"SpeedButton3", kConcluir}}));
    add("SpeedButton24", {}, Pagina(4, {"SpeedButton15"}, {"SpeedButton16"}));
    // Pagina11, instruction or payable refund.
    {
        // This row comes first and takes any kind, so a kind 1 press with the caption "&Concluir"
        // finishes here and never reaches the choice rows below.
        Efeito e = Conclui();
        e.desativa = true;
        add("SpeedButton42", {}, e)->legenda = Legenda::Concluir;
    }
    add("SpeedButton42", {1}, Pagina(1, {"SpeedButton5"}, {"SpeedButton3"}, {{"SpeedButton3", kConcluir}}))
        ->escolha = 0;
    {
        // With choice 1, a title made leaves only this button and Cancel enabled, captioned
        // "&Concluir". With no title all three stay enabled. A kind 1 press with any choice other
        // than 0 or 1 matches nothing.
        Movimento* m =
            add("SpeedButton42", {1},
                Botoes({"SpeedButton42", "B_Cancelar11"}, {"SpeedButton43"}, {{"SpeedButton42", kConcluir}}));
        m->escolha = 1;
        m->passo = Passo::TituloPagar;
        m->seNao = Botoes({"SpeedButton42", "SpeedButton43", "B_Cancelar11"}, {});
    }
    add("SpeedButton43", {}, Pagina(8));
    // Pagina2 and Pagina3, the full return.
    add("SpeedButton7", {}, Pagina(3, {"SpeedButton12"}, {"SpeedButton10"}));
    // SpeedButton9 acts only on a full return; a partial one matches no row.
    add("SpeedButton9", {1}, Pagina(4))->extensao = 1;
    add("SpeedButton9", {0}, Pagina(0))->extensao = 1;
    add("SpeedButton10", {}, Conclui());
    add("SpeedButton12", {}, Pagina(2));
    // Pagina5, the instruction of kinds 2 and 8.
    add("SpeedButton8", {}, Conclui())->legenda = Legenda::Concluir;
    // Any caption other than "&Concluir", empty included, moves to page 4.
    add("SpeedButton8", {}, Pagina(4, {"SpeedButton16"}, {"SpeedButton15"}))->legenda = Legenda::Outra;
    // Pagina9.
    add("SpeedButton34", {}, Conclui());
    return t;
}

} // namespace

const std::vector<Movimento>& Movimentos() {
    // The function-local static is built on the first call and shared by every later one.
    static const std::vector<Movimento> tabela = Tabela();
    return tabela;
}

const Movimento* MovimentoDe(std::string_view botao, const Situacao& s) {
    for (const Movimento& m : Movimentos()) {
        if (m.botao != botao) continue;
        // An empty kind list fits any kind.
        if (!m.tipos.empty() && std::find(m.tipos.begin(), m.tipos.end(), s.tipo) == m.tipos.end()) continue;
        if (m.extensao >= 0 && m.extensao != s.extensao) continue;
        if (m.escolha >= 0 && m.escolha != s.escolha) continue;
        // Concluir needs the caption to be exactly "&Concluir"; Outra fits any other caption,
        // empty included.
        if (m.legenda == Legenda::Concluir && s.legenda != kConcluir) continue;
        if (m.legenda == Legenda::Outra && s.legenda == kConcluir) continue;
        return &m;
    }
    return nullptr;
}

Efeito Move(std::string_view botao, const Situacao& s, const std::function<bool(Passo)>& passo) {
    const Movimento* m = MovimentoDe(botao, s);
    // A default Efeito keeps the page, changes no button and sets no flag, so the press does
    // nothing.
    if (!m) return {};
    if (m->passo == Passo::Nenhum) return m->efeito;
    // The callback runs only for a row that has a step, and its answer chooses between the two
    // effects.
    return passo(m->passo) ? m->efeito : m->seNao;
}

Efeito Abertura(int tipo) {
    // Kind 2 opens on page 5; every other kind opens on page 6.
    if (tipo == kInstrucoes)
        return Pagina(5, {}, {"SpeedButton11", "SpeedButton8", "SpeedButton1"},
                      {{"SpeedButton8", kConcluir}});
    return Pagina(6, {}, {"SpeedButton14", "SpeedButton1"});
}

Efeito Preparo(std::string_view botao) {
    // SpeedButton33 and SpeedButton37 exclude each other while a step runs: starting one disables
    // the other.
    if (botao == "B_Instrucao" || botao == "SpeedButton4" || botao == "SpeedButton33")
        return Botoes({}, {"SpeedButton37"});
    if (botao == "SpeedButton37") return Botoes({}, {"SpeedButton33"});
    return {};
}

Efeito Limpeza(std::string_view botao, bool resultado) {
    if (botao == "B_Instrucao" || botao == "SpeedButton4" || botao == "SpeedButton33")
        return Botoes({"SpeedButton34", "SpeedButton3", "SpeedButton8"}, {"SpeedButton35", "SpeedButton5"});
    if (botao == "SpeedButton6") return Botoes({"SpeedButton7"}, {"SpeedButton9"});
    if (botao == "B_BaixaTitulo") return Botoes({"SpeedButton10"}, {"SpeedButton12"});
    if (botao == "b_Pedido") return Botoes({"SpeedButton15"}, {"SpeedButton16"});
    // A false outcome leaves the buttons as they were.
    if (botao == "SpeedButton20") return resultado ? Botoes({"SpeedButton18"}, {}) : Efeito{};
    // One refund per run: once saved its button goes too.
    if (botao == "SpeedButton37")
        return resultado ? Botoes({"SpeedButton34"}, {"SpeedButton35", "SpeedButton37"})
                         : Botoes({"SpeedButton34", "SpeedButton35"}, {});
    return {};
}

std::string_view ColunaInstrucao(int tipo, int extensao, bool quebraPeso) {
    // The rules are tried in order. Kind 0 with weight loss takes the classification column before
    // the full-return rule is reached. Kinds 2, 5 and 7 end with an empty column.
    if ((tipo == kDevolucao && quebraPeso) || tipo == kClassificacao) return "CLASSIFICACAO_SEM_ENVIO";
    if (tipo == kBonificacao || tipo == kRetornoBonificacao) return "CODIGO_BONIFICACAO";
    if (tipo == kAbatimentoOutraVenda) return "DEVOLUCAO_OUTRA_VENDA_S_ENVIO";
    return ColunaInstrucaoIntegral(tipo, extensao);
}

std::string_view ColunaInstrucaoIntegral(int tipo, int extensao) {
    // Any kind other than 0 and 1 gets an empty view.
    if (tipo != kDevolucao && tipo != kRefaturamento) return {};
    return extensao == 1 ? "CODIGO_INSTRUCAO_INTEGRAL" : "CODIGO_INSTRUCAO_PARCIAL";
}

double PedidoInstrucao(std::string_view tipoDevolucao, double abatimento, bool agrupado,
                       std::optional<double> agrupador, double devolvido) {
    // Type "O" takes the abatement order even when the order is grouped. A grouped order with no
    // grouping row found falls back to the returned order.
    if (tipoDevolucao == "O") return abatimento;
    if (agrupado && agrupador) return *agrupador;
    return devolvido;
}

bool DevolucaoIntegral(int tipo, int extensao) {
    return (tipo == kDevolucao || tipo == kRefaturamento) && extensao == 1;
}

bool TransferenciaAutomatica(int tipo, int extensao) { return tipo == kRefaturamento && extensao == 1; }

std::string PerguntaTransferencia(double origem, double destino) {
    // The cast drops the fraction toward zero: 1234.9 prints as "1234".
    auto numero = [](double v) { return std::to_string(static_cast<long long>(v)); };
    return "Deseja exportar todas as caixas do pedido origem (" + numero(origem) +
           ") para o pedido destino (" + numero(destino) + ") gerado?";
}

} // namespace zanto::goods_returns
