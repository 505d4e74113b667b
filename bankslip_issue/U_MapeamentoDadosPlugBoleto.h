// The boleto web-service client (PlugBoleto): titles whose account sends by
// "PM" or "PA" get their boletos registered and rendered by an outside REST
// service; the integration id stays on the title, the rendered PDF among its
// stored boletos.
//
// Everything about the service is a deployment setting, checked before any
// request and never shown: BOLETO_WS_URL_REGISTRO and BOLETO_WS_URL_DOWNLOAD
// (https; a loopback http address only for tests), BOLETO_WS_CNPJ_SH and
// BOLETO_WS_CNPJ_CEDENTE (14 digits), BOLETO_WS_TOKEN_SH (32 lower-case
// hexadecimal characters), BOLETO_WS_ESPERA_MS (5000) and
// BOLETO_WS_ESPERA_LOTE_MS (6000), the waits before a rendered PDF is
// fetched, and BOLETO_WS_PASTA_LOTE, the folder of the batch's PDF (each
// run's file under a name of its own there; the private temporary folder
// when not set).
#pragma once

#include "bankslip_issue/T_EditorLog.h"
#include "bankslip_issue/UDeDadosParaJSON.h"
#include "platform/core/error.h"
#include "platform/io/http.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zanto {
class TDataSet;
}

namespace zanto::bankslip_issue {

using TJson = nlohmann::ordered_json;

struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    std::string nomeArquivo;
    std::string origem;
    std::string justificativa;
    std::string arquivoBoleto;
};

struct TConfigPlugBoleto {
    std::string urlRegistro;
    std::string urlDownload;
    std::string cnpjSh;
    std::string tokenSh;
    std::string cnpjCedente;
    int esperaMs = 5000;
    int esperaLoteMs = 6000;
    std::string pastaLote;
};

// The bounds of a reply: its nesting and an integration id's length (the
// width of ID_INTEGRACAO_PLUGBOLETO).
inline constexpr int kNivelMaximoJson = 64;
inline constexpr std::size_t kTamanhoMaximoId = 60;
// A text of the service shown in a box is cut to this many characters.
inline constexpr std::size_t kTamanhoMaximoTextoServico = 2000;

// An integration id the title cannot take: nothing written.
class EIntegracaoRecusada : public Exception {
public:
    using Exception::Exception;
};
// The id another title already holds.
class EIntegracaoDeOutroTitulo : public EIntegracaoRecusada {
public:
    using EIntegracaoRecusada::EIntegracaoRecusada;
};

// A text of the service as a box shows it: cut to
// kTamanhoMaximoTextoServico characters, "…" where it was cut.
std::string TextoDoServico(const std::string& texto);

// The settings, checked: a missing or malformed one is an error naming it.
TConfigPlugBoleto ConfigPlugBoleto();

// The headers every request carries.
std::vector<std::pair<std::string, std::string>> CriarClienteHTTPPlugBoleto(const TConfigPlugBoleto& c);

std::string UrlBoletos(const TConfigPlugBoleto& c);
std::string UrlBoletosLote(const TConfigPlugBoleto& c);
std::string UrlImpressaoLote(const TConfigPlugBoleto& c);
std::string UrlDownloadImpressaoLote(const TConfigPlugBoleto& c);

// The value of one entry for the dataset's current row.
TJson ValorMapeado(const TDataSet& dados, const TDeDadosParaJSON& entrada);
// One object of the list's entries for the dataset's current row.
TJson ObjetoMapeado(const TDataSet& dados, const TListaMapeamento& lista);

// The eight message lines of an observation (empty ones where none).
std::vector<std::string> LinhasMensagemPlugBoleto(const std::string& mensagem);

// The placeholders; a lookup that fails leaves the message as it is.
std::string SubstituirNumeroNota(const std::string& mensagem, double titulo);
std::string SubstituirNumeroPedido(const std::string& mensagem, double titulo);
std::string SubstituirCodigoClienteAgente(const std::string& mensagem, double titulo);
std::string SubstituirValorAbatimento(const std::string& mensagem, double valor);
std::string SubstituirValorMulta(const std::string& mensagem, double valor);
std::string SubstituirDiasProtesto(const std::string& mensagem, double dias);
std::string RemoverTrecho(const std::string& texto, int inicio, int quantidade);

// The boleto array for every row of the titles; the observation dataset is
// reopened per row (its opening reads the row). Empty text without titles.
std::string MontarJSONBoletos(TDataSet* titulos, const TListaMapeamento& lista, TDataSet* observacao);
TJson MontarArrayBoletos(TDataSet& titulos, const TListaMapeamento& lista, TDataSet* observacao);
// {"TipoImpressao": n, "Boletos": [ids]}: digit ids as numbers, others as texts.
std::string MontarJSONImpressao(const TDataSet& titulos, const TListaMapeamento& lista,
                                const std::vector<std::string>& ids);

// Every reply text read as JSON: not JSON, or nested past kNivelMaximoJson
// levels, is an error.
TJson LeJsonPlugBoleto(const std::string& texto);
// An integration id as the service gave it: a JSON text or integer, not
// empty, at most kTamanhoMaximoId characters, no control character; none
// otherwise.
std::optional<std::string> IdIntegracaoValido(const TJson* valor);

std::string ObterResultadoInclusao(const TJson& resposta);
std::string ObterIdIntegracao(const TJson* resposta);
std::string ObterMensagemErro(const std::string& resposta);
std::string ObterProtocolo(const std::string& resposta);
// Per title a boleto in "REJEITADO" or "SALVO" (saved, not issued yet) is
// not sent; in a batch neither one in "FALHA".
bool SituacaoPermiteImpressao(const std::string& situacao, bool lote);

std::string ObterTipoRemessaConta(double contaCorrente);
bool BoletoNaoArmazenado(double titulo);
// Raises EIntegracaoRecusada, writing nothing, when another title holds the
// id, the title holds another one, or its nosso número is no longer the one
// posted (`nossoNumero`).
void GravarIntegracaoTitulo(const std::string& idIntegracao, double titulo, const std::string& tipoRemessa,
                            const std::string& nossoNumero);
void GravarBoletoTitulo(const TDadosBoleto& dados, const std::string& origem,
                        const std::string& justificativa);
void RegistrarMensagemLog(TEditorLog& log, const std::string& texto, int cor);

// Registers one boleto per title row without an integration id. Every
// failure is listed for its title and the loop goes on; `naoGravados`, when
// given, gets the titles the service answered with a boleto whose id was not
// stored (the service may hold it).
void IncluirBoletosPlugBoleto(TDataSet& titulos, TDataSet* observacao, TEditorLog* log,
                              std::vector<double>* naoGravados = nullptr);
// The boleto the service holds for a title whose registration was answered
// and not stored, asked by its nosso número and stored as a registration's
// id would be; false when the service holds none. Raises, naming the title,
// when the answer is not one boleto with a valid id.
bool RecuperarIntegracaoTitulo(TDataSet& titulos);
// Per title with an integration id: rendering, download and, for the screens
// that store, the PDF among the title's boletos. A boleto the service does
// not name or holds only saved ("SALVO") is not issued: raised, naming it,
// after the other titles.
void ImprimirBoletoPlugBoleto(TDataSet& titulos, const std::string& origem, const std::string& tela,
                              const std::string& justificativa);
// One rendering of every title's boleto, saved as one PDF and printed
// ("Print") or opened ("Open"); the file written.
std::string ImprimirLotePlugBoleto(TDataSet& titulos, const std::string& acao, TEditorLog* log,
                                   const std::string& pasta = {});

} // namespace zanto::bankslip_issue
