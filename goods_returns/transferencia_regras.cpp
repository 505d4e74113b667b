/*
 * Builds the SQL text and the yes/no decisions of the shipped-box transfer, working on plain
 * values only. PlanoPorCaixa picks between reassigning a box on its own side (Reatribui) and
 * copying it across the MASTER link and deleting it (Copia), and wraps the copy in
 * replication-mode blocks. NaoTransferidos collects the products left behind. DecideControle,
 * Botoes, ChecaTransferencia, FinalizadaTransferencia and DesfazTransferencia turn the screen's
 * facts into a decision or a message.
 */
#include "goods_returns/transferencia_regras.h"

namespace zanto::goods_returns {

const char* const kCabecalhoNaoTransferidos =
    "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.";

const char* const kMensagemRestaramItens =
    "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
    "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" "
    "de todos os Pedidos de Destino";

namespace transferencia_regras {

// Each replication-mode block comes in a local and an "@MASTER" form, so PlanoPorCaixa can switch
// each side separately.
const char* const kLigaLocal = "BEGIN ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE; END;";
const char* const kLigaMaster = "BEGIN ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;";
const char* const kDesligaLocal = "BEGIN ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE; END;";
const char* const kDesligaMaster = "BEGIN ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;";

// The table (or package) on one side: "@MASTER" after the name for the master.
std::string Em(const char* nome, Lado lado) {
    return std::string(nome) + (lado == Lado::Remoto ? "@MASTER" : "");
}

// On the same side the box row stays in place: only its item sequence changes, then that side's
// consistency routine runs for the same box.
std::string Reatribui(Lado lado) {
    return "BEGIN UPDATE " + Em("ZANTO_VEN.ITEM_PEDIDO_LOTE", lado) +
           " SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO WHERE ID_ITEM_PEDIDO_LOTE = "
           ":ID_ITEM_PEDIDO_LOTE; " +
           Em("ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", lado) +
           "(:ID_ITEM_PEDIDO_LOTE); END;";
}

// The copy gets the receiving side's key, the target item and the box's own
// columns; the account, return and reception columns stay null.
std::string Copia(Lado de, Lado para) {
    // The same list fills both the INSERT column list and the SELECT list, so the columns pair by
    // position; a change must keep one string.
    const char* copiadas = "ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                           "DATA_MOVIMENTACAO, PESO_EMBALAGEM, DISTRIBUIDO, ID_LOTE_VALIDADE, "
                           "ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO";
    return "BEGIN INSERT INTO " + Em("ZANTO_VEN.ITEM_PEDIDO_LOTE", para) +
           " (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, " + copiadas +
           ", SEQUENCIAL_CONTA_CORRENTE, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, ID_ITEM_SAIDA_PRODUTO, "
           "CONTA_CORRENTE_CANCELADA, LIBERADO, USUARIO_CRIACAO) SELECT " +
           (para == Lado::Remoto ? std::string("ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER")
                                 : std::string("ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL")) +
           ", :SEQ_ITEM_PEDIDO_DESTINO, " + copiadas + ", NULL, NULL, NULL, NULL, NULL, 1, USER FROM " +
           Em("ZANTO_VEN.ITEM_PEDIDO_LOTE", de) +
           " WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE; DELETE FROM " +
           Em("ZANTO_VEN.ITEM_PEDIDO_LOTE", de) + " WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE; END;";
}

} // namespace transferencia_regras

const char* NomeLado(Lado lado) { return lado == Lado::Remoto ? "REMOTO" : "LOCAL"; }

PlanoCaixa PlanoPorCaixa(Lado origem, Lado destino) {
    using namespace transferencia_regras;
    PlanoCaixa p;
    // Every plan, whatever its sides, turns replication off on both sides on error.
    p.emErro = {kDesligaLocal, kDesligaMaster};
    if (origem == destino) {
        p.comando = Reatribui(origem);
        // A local-to-local reassign gets no replication blocks; only a reassign on the master
        // does.
        if (origem == Lado::Remoto) {
            p.liga = {kLigaMaster};
            p.desliga = {kDesligaMaster};
        }
        return p;
    }
    // A cross-side move writes on both sides (insert on one, delete on the other), so both sides
    // are switched on and off.
    p.copia = true;
    p.liga = {kLigaLocal, kLigaMaster};
    p.comando = Copia(origem, destino);
    p.desliga = {kDesligaLocal, kDesligaMaster};
    return p;
}

void NaoTransferidos::Anota(const std::string& produto) {
    // Only the last noted name is compared, so "A", "A", "B", "A" keeps three names: "A", "B",
    // "A".
    if (!nomes_.empty() && nomes_.back() == produto) return;
    nomes_.push_back(produto);
}

std::string NaoTransferidos::Texto() const {
    if (nomes_.empty()) return {};
    // For "X" and "Y" the text is the header, "\r", "X", "\r", "Y", with no trailing return.
    std::string t = std::string(kCabecalhoNaoTransferidos) + "\r";
    for (std::size_t i = 0; i < nomes_.size(); ++i) {
        if (i) t += '\r';
        t += nomes_[i];
    }
    return t;
}

DecisaoControle DecideControle(const std::vector<ControleEtiqueta>& linhas, long long pedidoOrigem,
                               long long pedidoDestino) {
    // The first matching row wins; with origin 5 and destination 7, a row recorded as 7 to 5 also
    // matches and is deleted.
    for (const ControleEtiqueta& l : linhas)
        if ((l.origem == pedidoOrigem && l.destino == pedidoDestino) ||
            (l.origem == pedidoDestino && l.destino == pedidoOrigem))
            return {true, l.id};
    return {};
}

BotoesMover Botoes(EstadoLista origem, EstadoLista destino) {
    BotoesMover b;
    // A move toward the destination needs both lists open and rows in the origin; an empty open
    // destination still accepts boxes.
    b.paraDestino = origem.aberta && origem.comLinhas && destino.aberta;
    b.paraOrigem = destino.aberta && destino.comLinhas && origem.aberta;
    return b;
}

Checagem ChecaTransferencia(const FatosTransferencia& f) {
    // During an undo an empty list returns segue false with no message, which ends silently.
    if (!f.listaComLinhas) {
        if (f.desfazendo) return {};
        return {false, "Nenhum Registro encontrado para transferir !"};
    }
    if (f.itemOrigem != 0 && f.itemDestino == 0) return {false, "Selecione o item de destino!"};
    if (!f.todas && f.selecionadas == 0)
        return {false, "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha "
                       "desejada !"};
    if (f.pedidoFonte == 0)
        return {false, "É necessário selecionar o pedido onde se encontram as etiquetas !"};
    if (f.pedidoAlvo == 0)
        return {false, "É necessário selecionar o pedido para onde serão movidas as etiquetas !"};
    // A source that is already invoiced blocks only an ordinary transfer, never a return or a
    // cancellation.
    if (!f.devolucao && !f.cancelamento && f.fonteFaturada)
        return {false, "Não é permitido exportar caixas de Pedidos já Faturados!"};
    return {true, {}};
}

bool FinalizadaTransferencia(bool cancelamento, long long pedidoOrigem, bool similarComposicao,
                             const std::vector<int>& caixasPorProduto, int caixasOrigem) {
    if (!cancelamento || pedidoOrigem == 0) return false;
    if (!similarComposicao) return caixasOrigem == 0;
    // With the composite check, an order that has no products is not counted as finished.
    if (caixasPorProduto.empty()) return false;
    for (int n : caixasPorProduto)
        if (n != 0) return false;
    return true;
}

Desfazer DesfazTransferencia(long long pedidoOrigem, long long pedidoDestino, bool similarComposicao,
                             int caixasNoDestino) {
    // Without both orders the result is the default: resultado true, nothing moved, no message.
    if (pedidoOrigem == 0 || pedidoDestino == 0) return {};
    if (similarComposicao) {
        if (caixasNoDestino > 0) return {false, false, kMensagemRestaramItens};
        return {};
    }
    // For a product that is not composite, the undo moves every box back without asking.
    return {true, true, {}};
}

} // namespace zanto::goods_returns
