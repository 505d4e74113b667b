// The column-to-JSON mapping of the boleto web service: which column of a
// title query fills which key of a boleto or print document, and as what.
// The five lists are built when the library loads (CarregaMapeamentosJSON)
// and cleared when it unloads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanto::bankslip_issue {

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string coluna, std::string chave, TJSONTipoCampo tipo)
        : NomeColunaDataSet(std::move(coluna)), NomeColunaAPI(std::move(chave)), TipoDoCampoJSON(tipo) {}
    std::string NomeColunaDataSet; // empty: none
    std::string NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// Entries in order, each under a name compared without regard to case.
class TListaMapeamento {
public:
    void Add(std::string nome, std::unique_ptr<TDeDadosParaJSON> item);
    void Clear() { itens_.clear(); }
    std::size_t Count() const { return itens_.size(); }
    const TDeDadosParaJSON& operator[](std::size_t i) const { return *itens_[i].second; }
    const std::string& Nome(std::size_t i) const { return itens_[i].first; }
    // The first entry of that name; null when none.
    const TDeDadosParaJSON* Find(std::string_view nome) const;

private:
    std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> itens_;
};

TListaMapeamento& ListaMapeamentoBoleto();
TListaMapeamento& ListaMapeamentoImpressao();
TListaMapeamento& ListaMapeamentoCedente();
TListaMapeamento& ListaMapeamentoConta();
TListaMapeamento& ListaMapeamentoConvenio();

void CarregaMapeamentosJSON();
void DescarregaMapeamentosJSON();

} // namespace zanto::bankslip_issue
