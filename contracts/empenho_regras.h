// The commitment change's rules that need no screen: when a typed code counts,
// what the account of a commitment does to the new cost object, the fill-down
// over the rows, and which statements "&Ok" runs for the rows as edited.
//
// Watch out: codes come from the grid as numbers or as typed text; "0", 0 and
// an empty text all mean "no new value".
#pragma once

#include "platform/core/variant.h"

#include <string>
#include <vector>

namespace zanto::contracts {

// A new commitment, cost object or account counts only when it is neither
// empty nor 0.
bool NovoValorInformado(const Variant& valor);

// Two codes equal, Null equal to Null (an empty current commitment or cost
// object is an origin like any other).
bool MesmoCodigo(const Variant& a, const Variant& b);

// ---- the account of a commitment (unified chart) -------------------------------

// What Q_ContaContabil reads for a commitment; no row reads as zero counts.
struct ContaDoEmpenho {
    bool possuiCentroCusto = false;
    int objetosCusto = 0;  // cost objects listed for the account
    Variant objetoCusto{}; // the only one, when objetosCusto is 1
};

enum class AcaoObjetoCusto {
    Preenche, // the account's only object, locked
    Limpa,    // no cost centre: cleared, locked
    Livre,    // editable, its button enabled
};

struct ObjetoCustoDaConta {
    AcaoObjetoCusto acao = AcaoObjetoCusto::Livre;
    Variant valor{}; // what the new cost object takes (Preenche and Limpa)
    bool somenteLeitura = false;
    bool botaoHabilitado = true;
};

ObjetoCustoDaConta ConfiguraObjetoCustoConta(const ContaDoEmpenho& conta);

// ---- the rows -----------------------------------------------------------------

// One payables row: one cost row of a payable title.
struct LinhaEmpenhoPagar {
    Variant titulo{}; // SEQUENCIAL_TITULO_PAGAR
    std::string numero{};
    Variant jurosLido{}; // VALOR_JUROS as read
    Variant juros{};     // as edited
    Variant empenho{};   // current commitment and cost object
    Variant objetoCusto{};
    Variant empenhoNovo{};
    Variant objetoCustoNovo{};
    Variant custo{}; // ID_CUSTO_TITULO_PAGAR, the cost row's key
};

struct LinhaEmpenhoReceber {
    Variant titulo{}; // SEQUENCIAL_TITULO_RECEBER
    std::string numero{};
    Variant empenho{};
    Variant empenhoNovo{};
};

// The columns a fill-down writes.
enum class CampoReplica { Juros, EmpenhoNovo, ObjetoCustoNovo };

// Every row after `atual` (0-based) takes `valor` in the column; the rows at
// and above it never change.
void ReplicaAbaixo(std::vector<LinhaEmpenhoPagar>& linhas, int atual, CampoReplica coluna,
                   const Variant& valor);

// ---- what "&Ok" writes ------------------------------------------------------------

struct JurosDoTitulo {
    Variant titulo{};
    std::string numero{};
    Variant juros{};
};

// One move of a cost row (payables, by its key) or of a receivable title's
// commitment (by the title): the row takes the destination. The origin is
// what the row held when read (for the message and the tests only: moving
// by the values held would also carry a row an earlier move of "&Ok" had
// just brought there).
struct MovimentoEmpenho {
    Variant titulo{};
    std::string numero{};
    Variant empenhoOrigem{};
    Variant objetoCustoOrigem{};
    Variant empenhoDestino{};
    Variant objetoCustoDestino{};
    Variant custo{}; // payables: ID_CUSTO_TITULO_PAGAR
};

struct AlteracoesPagar {
    std::vector<JurosDoTitulo> juros; // in the order of the titles' first rows
    std::vector<MovimentoEmpenho> movimentos;
};

// The interest goes only into titles whose rows changed it, with the value of
// the title's last row; a row with a new commitment or cost object moves its
// cost rows to the new values (a side without a new value keeps its own).
AlteracoesPagar AlteracoesDoPagar(const std::vector<LinhaEmpenhoPagar>& linhas);

// Rows with a new commitment move their title from its current commitment.
std::vector<MovimentoEmpenho> AlteracoesDoReceber(const std::vector<LinhaEmpenhoReceber>& linhas);

// "Erro ao atualizar o empenho do título <número>." and the error's text on
// the next line.
std::string MensagemFalhaEmpenho(const std::string& numero, const std::string& erro);

} // namespace zanto::contracts
