// The shipped-box transfer's decisions, without widgets or database: the
// statements that move one box for the two sides of the link, the list of
// products left behind, whether a move records or undoes a transfer, which
// move buttons are enabled, the checks before a transfer, and the results the
// invoice-cancellation mode reports.
#pragma once

#include <string>
#include <vector>

namespace zanto::goods_returns {

// Where an order was found: this database or the master, through MASTER.
enum class Lado { Local, Remoto };

// "LOCAL" / "REMOTO", as the lists' `tipo` column and the screen's links read.
const char* NomeLado(Lado lado);

// How one box moves. The statements bind :ID_ITEM_PEDIDO_LOTE (the box) and
// :SEQ_ITEM_PEDIDO_DESTINO (the target item). `liga` runs before the move and
// `desliga` after it; on any error of the three the screen runs `emErro` (the
// replication mode off on both sides) and raises the error again, so no box
// leaves a session in replication mode.
struct PlanoCaixa {
    std::vector<std::string> liga;
    std::string comando;
    std::vector<std::string> desliga;
    std::vector<std::string> emErro;
    bool copia = false; // the box is copied to the other side and deleted from its own
};
PlanoCaixa PlanoPorCaixa(Lado origem, Lado destino);

// The products whose boxes could not move: the header, a carriage return and
// the names separated by carriage returns; a name equal to the one noted
// just before is noted once.
class NaoTransferidos {
public:
    void Anota(const std::string& produto);
    bool Vazia() const { return nomes_.empty(); }
    std::string Texto() const; // "" when nothing was noted

private:
    std::vector<std::string> nomes_;
};
extern const char* const kCabecalhoNaoTransferidos;

// A row of ZANTO_VEN.CONTROLE_ETIQUETA for the box number.
struct ControleEtiqueta {
    long long id = 0;
    long long origem = 0;
    long long destino = 0;
};
// A row between the same two orders, in either direction, is a transfer the
// move undoes: it is deleted. Otherwise the move is recorded.
struct DecisaoControle {
    bool apaga = false;
    long long id = 0; // the row to delete
};
DecisaoControle DecideControle(const std::vector<ControleEtiqueta>& linhas, long long pedidoOrigem,
                               long long pedidoDestino);

// The move buttons after every open and scroll of the two lists.
struct EstadoLista {
    bool aberta = false;
    bool comLinhas = false;
};
struct BotoesMover {
    bool paraDestino = false; // ">" and ">>"
    bool paraOrigem = false;  // "<" and "<<"
};
BotoesMover Botoes(EstadoLista origem, EstadoLista destino);

// The facts of a transfer as its steps 2 to 6 check them. `itemOrigem` and
// `itemDestino` are the item fields (product codes, 0 = all).
struct FatosTransferencia {
    bool listaComLinhas = false; // the source list
    bool desfazendo = false;     // the undo of the invoice-cancellation mode
    long long itemOrigem = 0;
    long long itemDestino = 0;
    bool todas = false;
    int selecionadas = 0;
    long long pedidoFonte = 0;
    long long pedidoAlvo = 0;
    bool fonteFaturada = false; // SITUACAO "F"
    bool devolucao = false;     // inside the goods-return wizard
    bool cancelamento = false;  // invoice-cancellation mode
};
// Go on (`segue`), end silently, or show `mensagem` (an error) and abort.
struct Checagem {
    bool segue = false;
    std::string mensagem;
};
Checagem ChecaTransferencia(const FatosTransferencia& f);

// vFinalizadaTransferencia at the close: only in the invoice-cancellation
// mode with an origin order. With a composite or similar product the box
// list of each product (`caixasPorProduto`, one count per product of the
// order) must be empty and the order must have products; otherwise the
// origin's list of every product (`caixasOrigem`).
bool FinalizadaTransferencia(bool cancelamento, long long pedidoOrigem, bool similarComposicao,
                             const std::vector<int>& caixasPorProduto, int caixasOrigem);

// The undo of an earlier transfer (DesfazerTransferenciaPedidoOrigemDestino).
struct Desfazer {
    bool resultado = true;
    bool transfereTudo = false; // "<<": every box of the destination back, no question
    std::string mensagem;       // an error to show
};
extern const char* const kMensagemRestaramItens;
Desfazer DesfazTransferencia(long long pedidoOrigem, long long pedidoDestino, bool similarComposicao,
                             int caixasNoDestino);

} // namespace zanto::goods_returns
