/*
 * Builds and holds the five column-to-JSON mapping lists. Each list is a function-local static: a
 * vector of name/entry pairs searched by a case-insensitive linear scan. CarregaMapeamentosJSON
 * first empties all five through DescarregaMapeamentosJSON, so loading again replaces the contents
 * instead of appending to them. It then fills the boleto list from a table of column, key and
 * type, gives the print list one entry, and gives the cedente, conta and convênio lists names and
 * types only. DescarregaMapeamentosJSON empties every list, which destroys the entries each one
 * owns.
 */
#include "bankslip_issue/UDeDadosParaJSON.h"

#include "platform/core/text.h"

namespace zanto::bankslip_issue {

// Appends with no check for an existing name, so duplicate names are kept side by side and Find
// can only ever reach the earliest of them.
void TListaMapeamento::Add(std::string nome, std::unique_ptr<TDeDadosParaJSON> item) {
    itens_.emplace_back(std::move(nome), std::move(item));
}

// Scans in insertion order and stops at the first case-insensitive match; looking up "valor" finds
// the entry added as "VALOR". The pointer refers to an entry the list owns and stays valid only
// until that list is cleared.
const TDeDadosParaJSON* TListaMapeamento::Find(std::string_view nome) const {
    for (const auto& [n, item] : itens_)
        if (SameText(n, nome)) return item.get();
    return nullptr;
}

// Each accessor owns its list as a static built on the first call, so every caller of the same
// accessor shares one list.
TListaMapeamento& ListaMapeamentoBoleto() {
    static TListaMapeamento l;
    return l;
}
TListaMapeamento& ListaMapeamentoImpressao() {
    static TListaMapeamento l;
    return l;
}
TListaMapeamento& ListaMapeamentoCedente() {
    static TListaMapeamento l;
    return l;
}
TListaMapeamento& ListaMapeamentoConta() {
    static TListaMapeamento l;
    return l;
}
TListaMapeamento& ListaMapeamentoConvenio() {
    static TListaMapeamento l;
    return l;
}

namespace {

// The dataset column is also the lookup name, so the boleto list is searched by column. Every row
// with an empty column ends up under the empty name; Find cannot tell those rows apart, and only
// index access reaches each one.
void AddMapeamento(TListaMapeamento& l, const char* coluna, const char* chave, TJSONTipoCampo tipo) {
    l.Add(coluna, std::make_unique<TDeDadosParaJSON>(coluna, chave, tipo));
}

// Lists 3 to 5: names only.
void AddNome(TListaMapeamento& l, const char* nome, TJSONTipoCampo tipo) {
    // The entry's column and key are both empty, so only the lookup name and the type carry
    // anything.
    l.Add(nome, std::make_unique<TDeDadosParaJSON>("", "", tipo));
}

} // namespace

// Clearing first makes a second load produce the same lists rather than doubling every entry.
void CarregaMapeamentosJSON() {
    DescarregaMapeamentosJSON();
    struct Linha {
        const char* coluna;
        const char* chave;
        TJSONTipoCampo tipo;
    };
    // Row order here becomes index order in the boleto list. A row with an empty column has no
    // dataset source, so its key exists only on the JSON side.
    static constexpr Linha kBoleto[] = {
        {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
        {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
        {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
        {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
        {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
        {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
        {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
        {"BAIRRO", "SacadoEnderecoBairro", tpString},
        {"CEP", "SacadoEnderecoCep", tpString},
        {"CIDADE", "SacadoEnderecoCidade", tpString},
        {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
        {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
        {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
        {"UF", "SacadoEnderecoUf", tpString},
        {"NOME_CLIENTE", "SacadoNome", tpString},
        {"SacadoTelefone", "SacadoTelefone", tpString},
        {"SacadoCelular", "SacadoCelular", tpString},
        {"DATA_EMISSAO", "TituloDataEmissao", tpString},
        {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
        {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
        {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
        {"VALOR", "TituloValor", tpMoney},
        {"ACEITE_COBRANCA", "TituloAceite", tpString},
        {"TituloDocEspecie", "TituloDocEspecie", tpString},
        {"", "TituloCodDesconto", tpString},
        {"DATA_DESCONTO", "TituloDataDesconto", tpString},
        {"DESCONTO", "TituloValorDescontoTaxa", tpString},
        {"", "TituloCodDesconto2", tpString},
        {"", "TituloDataDesconto2", tpString},
        {"", "TituloValorDescontoTaxa2", tpString},
        {"", "TituloCodigoJuros", tpString},
        {"", "TituloDataJuros", tpString},
        {"", "TituloValorJuros", tpString},
        {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
        {"TituloDataMulta", "TituloDataMulta", tpString},
        {"MULTA", "TituloValorMultaTaxa", tpString},
        {"TituloCodProtesto", "TituloCodProtesto", tpString},
        {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
        {"", "TituloCodBaixaDevolucao", tpString},
        {"", "TituloPrazoBaixa", tpString},
        {"", "TituloSacadorAvalista", tpString},
        {"", "TituloSacadorAvalistaEndereco", tpString},
        {"", "TituloSacadorAvalistaCidade", tpString},
        {"", "TituloSacadorAvalistaCEP", tpString},
        {"", "TituloSacadorAvalistaUF", tpString},
        {"", "TituloInscricaoSacadorAvalista", tpString},
        {"", "TituloEmissaoBoleto", tpString},
        {"", "TituloCategoria", tpString},
        {"", "TituloPostagemBoleto", tpString},
        {"", "TituloCodEmissaoBloqueto", tpString},
        {"", "TituloOutrosAcrescimos", tpString},
        {"", "TituloInformacoesAdicionais", tpString},
        {"", "TituloInstrucoes", tpString},
        {"", "TituloParcela", tpString},
        {"", "TituloVariacaoCarteira", tpString},
        {"", "TituloCodigoReferencia", tpString},
        {"", "TituloTipoCobranca", tpString},
    };
    for (const Linha& l : kBoleto)
        AddMapeamento(ListaMapeamentoBoleto(), l.coluna, l.chave, l.tipo);
    // The print list holds exactly one entry, found under its column name and typed as an integer.
    AddMapeamento(ListaMapeamentoImpressao(), "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger);
    for (const char* n :
         {"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ", "CedenteEnderecoLogradouro",
          "CedenteEnderecoNumero", "CedenteEnderecoComplemento", "CedenteEnderecoBairro",
          "CedenteEnderecoCEP", "CedenteEnderecoCidadeIBGE", "CedenteTelefone", "CedenteEmail"})
        AddNome(ListaMapeamentoCedente(), n, tpString);
    // The conta list takes these eight string names at indexes 0 to 7, followed by the two
    // booleans below at indexes 8 and 9.
    for (const char* n : {"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero",
                          "ContaNumeroDV", "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa"})
        AddNome(ListaMapeamentoConta(), n, tpString);
    for (const char* n : {"ContaValidacaoAtiva", "ContaImpressaoAtualizada"})
        AddNome(ListaMapeamentoConta(), n, tpBoolean);
    // Reuses the Linha layout but only the column and type are read; AddNome ignores the empty
    // key.
    const Linha convenio[] = {
        {"ConvenioNumero", "", tpString},
        {"ConvenioDescricao", "", tpString},
        {"ConvenioCarteira", "", tpString},
        {"ConvenioEspecie", "", tpString},
        {"ConvenioPadraoCNAB", "", tpString},
        {"ConvenioReiniciarDiariamente", "", tpBoolean},
        {"ConvenioNumeroRemessa", "", tpString},
        {"ConvenioUtilizaVan", "", tpBoolean},
        {"Conta", "", tpInteger},
        {"ConvenioDensidaDeRemessa", "", tpInteger},
        {"ConvenioApiId", "", tpString},
        {"ConvenioApiKey", "", tpString},
        {"ConvenioApiSecret", "", tpString},
        {"ConvenioEstacao", "", tpString},
        {"ConvenioNossoNumeroBanco", "", tpBoolean},
    };
    for (const Linha& l : convenio)
        AddNome(ListaMapeamentoConvenio(), l.coluna, l.tipo);
}

// Clears through references, so the five list objects survive and a later CarregaMapeamentosJSON
// can refill them.
void DescarregaMapeamentosJSON() {
    for (TListaMapeamento* l :
         {&ListaMapeamentoBoleto(), &ListaMapeamentoImpressao(), &ListaMapeamentoCedente(),
          &ListaMapeamentoConta(), &ListaMapeamentoConvenio()})
        l->Clear();
}

} // namespace zanto::bankslip_issue
