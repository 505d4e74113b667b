/*
 * Turns the grid's cell values, which arrive as numbers or as typed text, into the decisions the
 * commitment-change screen acts on. The anonymous helpers normalise a value: null, empty and
 * all-blank text read as empty, and text is trimmed before it is parsed as a number. The public
 * functions build on them. They decide whether a code counts, how the account locks the new cost
 * object, and how a value fills down the rows. AlteracoesDoPagar makes one pass over the rows that
 * groups them by title and collects moves, then filters the interest entries down to the titles
 * that changed.
 */
#include "contracts/empenho_regras.h"

#include "platform/core/format.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace zanto::contracts {

namespace {

// Null, empty and text made only of spaces all count as empty; a numeric 0 is not empty here, and
// NovoValorInformado deals with zero itself.
bool VazioNoEmpenho(const Variant& v) {
    return v.isNullOrEmpty() || (v.isString() && Trim(v.toString()).empty());
}

std::optional<double> NumeroDoEmpenho(const Variant& v) {
    if (VazioNoEmpenho(v)) return std::nullopt;
    if (v.isNumeric()) return v.toDouble();
    if (v.isString()) return TryStrToFloat(Trim(v.toString()));
    return v.toDouble();
}

// Interest as read and as edited: a cent's ten-thousandth apart is the same.
bool MesmoValor(const Variant& a, const Variant& b) {
    // Two empties are equal, but an empty and a number differ, so interest read as Null and edited
    // to 0 counts as a change.
    const auto x = NumeroDoEmpenho(a), y = NumeroDoEmpenho(b);
    if (!x || !y) return !x && !y;
    return std::fabs(*x - *y) < 1e-6;
}

// Every row without a title maps to the same empty key, so those rows form a single group in
// AlteracoesDoPagar.
std::string Chave(const Variant& titulo) {
    return VazioNoEmpenho(titulo) ? std::string() : titulo.toString();
}

} // namespace

// Empty, 0 and "0" give false; non-empty text that yields no number still gives true, because only
// a parsed zero is rejected.
bool NovoValorInformado(const Variant& valor) {
    if (VazioNoEmpenho(valor)) return false;
    const auto n = NumeroDoEmpenho(valor);
    return !n || *n != 0;
}

// When both are numeric they compare as numbers, so 100 and " 100 " match; otherwise the trimmed
// texts must be identical.
bool MesmoCodigo(const Variant& a, const Variant& b) {
    if (VazioNoEmpenho(a) || VazioNoEmpenho(b)) return VazioNoEmpenho(a) && VazioNoEmpenho(b);
    const auto x = NumeroDoEmpenho(a), y = NumeroDoEmpenho(b);
    if (x && y) return *x == *y;
    return Trim(a.toString()) == Trim(b.toString());
}

// The cases are checked in order. A cost centre with exactly one object fills it in and locks it.
// No cost centre clears and locks it, whatever objetosCusto holds. A cost centre with 0 or 2+
// objects leaves the field free with its button on.
ObjetoCustoDaConta ConfiguraObjetoCustoConta(const ContaDoEmpenho& conta) {
    if (conta.possuiCentroCusto && conta.objetosCusto == 1)
        return {AcaoObjetoCusto::Preenche, conta.objetoCusto, true, false};
    if (!conta.possuiCentroCusto) return {AcaoObjetoCusto::Limpa, Variant(), true, false};
    return {AcaoObjetoCusto::Livre, Variant(), false, true};
}

void ReplicaAbaixo(std::vector<LinhaEmpenhoPagar>& linhas, int atual, CampoReplica coluna,
                   const Variant& valor) {
    // The start is atual + 1 clamped at 0, so atual = -1 fills every row, and an atual at or past
    // the last row writes nothing.
    for (std::size_t i = static_cast<std::size_t>(std::max(atual + 1, 0)); i < linhas.size(); ++i) {
        LinhaEmpenhoPagar& l = linhas[i];
        switch (coluna) {
        case CampoReplica::Juros:
            l.juros = valor;
            break;
        case CampoReplica::EmpenhoNovo:
            l.empenhoNovo = valor;
            break;
        case CampoReplica::ObjetoCustoNovo:
            l.objetoCustoNovo = valor;
            break;
        }
    }
}

AlteracoesPagar AlteracoesDoPagar(const std::vector<LinhaEmpenhoPagar>& linhas) {
    AlteracoesPagar out;
    // Per title: its place in `out.juros`, whether a row changed the interest.
    std::map<std::string, std::pair<std::size_t, bool>> titulos;
    for (const LinhaEmpenhoPagar& l : linhas) {
        const std::string chave = Chave(l.titulo);
        // try_emplace inserts only for a title's first row and records out.juros.size() as its
        // slot, so the entries keep the order of first appearance.
        auto [it, novo] = titulos.try_emplace(chave, out.juros.size(), false);
        if (novo) out.juros.push_back({l.titulo, l.numero, l.juros});
        // Each row overwrites the title's value: rows of one title with 5 then 7 leave 7.
        out.juros[it->second.first].juros = l.juros; // the last row wins
        // The flag never resets, so a title is written if any of its rows differ from what was
        // read, even when the last row matches.
        if (!MesmoValor(l.juros, l.jurosLido)) it->second.second = true;

        // Moves are per row, not per title; a side with no new value carries the row's current
        // value as its destination.
        const bool empenho = NovoValorInformado(l.empenhoNovo);
        const bool objeto = NovoValorInformado(l.objetoCustoNovo);
        if (empenho || objeto)
            out.movimentos.push_back({l.titulo, l.numero, l.empenho, l.objetoCusto,
                                      empenho ? l.empenhoNovo : l.empenho,
                                      objeto ? l.objetoCustoNovo : l.objetoCusto, l.custo});
    }
    std::vector<JurosDoTitulo> alterados;
    // The filter looks each title up again by the same key, keeping first-row order and dropping
    // titles whose flag stayed false.
    for (std::size_t i = 0; i < out.juros.size(); ++i)
        if (titulos.at(Chave(out.juros[i].titulo)).second) alterados.push_back(out.juros[i]);
    out.juros = std::move(alterados);
    return out;
}

std::vector<MovimentoEmpenho> AlteracoesDoReceber(const std::vector<LinhaEmpenhoReceber>& linhas) {
    std::vector<MovimentoEmpenho> out;
    for (const LinhaEmpenhoReceber& l : linhas)
        if (NovoValorInformado(l.empenhoNovo))
            out.push_back({l.titulo, l.numero, l.empenho, Variant(), l.empenhoNovo, Variant()});
    return out;
}

std::string MensagemFalhaEmpenho(const std::string& numero, const std::string& erro) {
    // The title number is followed by a period, then the error's text on its own line.
    return "Erro ao atualizar o empenho do título " + numero + "." + "\n" + erro;
}

} // namespace zanto::contracts
