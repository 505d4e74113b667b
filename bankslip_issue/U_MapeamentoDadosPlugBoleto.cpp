/*
 * Registers receivables titles with a boleto web service and fetches their printed PDFs. Settings
 * are read and checked by ConfigPlugBoleto on each call, and every request carries its four
 * identifying headers. MontarArrayBoletos turns each row of the titles dataset into a JSON object
 * through a column mapping plus message lines. IncluirBoletosPlugBoleto posts those objects one at
 * a time and stores each returned integration id through GravarIntegracaoTitulo, which checks and
 * writes inside one transaction frame. The two printing routes look boletos up by id, ask for a
 * print protocol, wait a set time, download the PDF, and then either store it on the title or
 * write it to a file.
 */
#include "bankslip_issue/U_MapeamentoDadosPlugBoleto.h"

#include "bankslip_issue/U_FMXUtils.h"
#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/io/arquivos.h"
#include "platform/io/settings.h"
#include "shell/U_FuncoesGerais.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace zanto::bankslip_issue {

namespace plugboleto {

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// scanned again: ("a<x>b<x>", "<x>", "1") gives "a1b1".
std::string Substitui(std::string texto, std::string_view de, std::string_view para) {
    for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
        texto.replace(p, de.size(), para);
    return texto;
}

bool Inteiro(TFieldType t) {
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint;
}
bool Fracionario(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD; }
bool Data(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTime; }

// Gives the trimmed value; a setting that is absent or blank throws an Exception naming its key.
std::string Obrigatoria(const char* chave) {
    const std::optional<std::string> v = io::Setting(chave);
    if (!v || Trim(*v).empty())
        throw Exception("A configuração " + std::string(chave) + " do serviço de boletos não está definida.");
    return Trim(*v);
}

std::string Base(const char* chave) {
    // Trailing slashes are removed, so the paths appended later, which begin with "/api", join
    // with a single slash.
    std::string url = Obrigatoria(chave);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    const bool https = url.rfind("https://", 0) == 0;
    const bool loopback = url.rfind("http://", 0) == 0 && io::UrlLoopback(url);
    // Only https is accepted, or plain http to an address that io::UrlLoopback accepts, and the
    // URL must have a host.
    if ((!https && !loopback) || io::HostDaUrl(url).empty())
        throw Exception("A configuração " + std::string(chave) +
                        " do serviço de boletos deve ser um endereço https.");
    return url;
}

std::string Cnpj(const char* chave) {
    const std::string v = Obrigatoria(chave);
    // Exactly 14 ASCII digits are accepted, with no dots, slashes or hyphens.
    bool ok = v.size() == 14;
    for (char c : v)
        ok = ok && c >= '0' && c <= '9';
    if (!ok)
        throw Exception("A configuração " + std::string(chave) +
                        " do serviço de boletos deve ter 14 dígitos.");
    return v;
}

int Espera(const char* chave, int padrao) {
    const std::optional<std::string> v = io::Setting(chave);
    // A blank setting takes the default; otherwise at most six digits are allowed, which keeps
    // std::stoi within range (at most 999999 ms) and rules out signs.
    if (!v || Trim(*v).empty()) return padrao;
    const std::string t = Trim(*v);
    bool ok = !t.empty() && t.size() <= 6;
    for (char c : t)
        ok = ok && c >= '0' && c <= '9';
    if (!ok)
        throw Exception("A configuração " + std::string(chave) +
                        " do serviço de boletos deve ser um número de milissegundos.");
    return std::stoi(t);
}

void Aguarda(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Null gives an empty text, dates are written as dd/mm/yyyy, and fractional types go through
// FloatToStr.
std::string TextoDoCampo(const TField& f) {
    if (f.IsNull()) return {};
    if (Data(f.DataType())) return FormatDateTime("dd/mm/yyyy", f.AsDateTime());
    if (Fracionario(f.DataType())) return FloatToStr(f.AsFloat());
    return f.AsString();
}

std::string TextoDe(const TDataSet& d, const char* coluna) {
    const TField* f = d.FindField(coluna);
    return f ? TextoDoCampo(*f) : std::string();
}

double NumeroDe(const TDataSet& d, const char* coluna) {
    const TField* f = d.FindField(coluna);
    // A missing column, a null value or a value that cannot be converted all read as 0, so a row
    // without a title number is handled as title 0.
    if (!f || f->IsNull()) return 0;
    try {
        return f->AsFloat();
    } catch (const std::exception&) {
        return 0;
    }
}

// Digits only: a JSON number; anything else a text, and so is a number
// with a leading zero, which as a number would name another boleto ("007" is not 7).
TJson Id(const std::string& id) {
    // At most 18 digits, so std::stoll cannot overflow, and "0" on its own still counts as a
    // number: "12345" is sent as 12345, while "0123" is sent as text.
    bool digitos = !id.empty() && id.size() <= 18 && (id.size() == 1 || id[0] != '0');
    for (char c : id)
        digitos = digitos && c >= '0' && c <= '9';
    if (digitos) return TJson(std::stoll(id));
    return TJson(id);
}

// Strings come back without their quotes, null as empty text, and anything else in its JSON form,
// so 42 gives "42".
std::string TextoJson(const TJson& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

// Gives null as soon as a step is not an object or lacks the key, so callers can chain keys
// without checking each level.
const TJson* Caminho(const TJson& j, std::initializer_list<const char*> chaves) {
    const TJson* at = &j;
    for (const char* c : chaves) {
        if (!at->is_object()) return nullptr;
        const auto it = at->find(c);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return at;
}

// The status is not checked here; callers that read r.status themselves use this, and the others
// use EnviaConferido.
io::THttpResposta Envia(const TConfigPlugBoleto& c, const std::string& metodo, const std::string& url,
                        const std::string& corpo = {}) {
    io::THttpPedido p;
    p.metodo = metodo;
    p.url = url;
    p.cabecalhos = CriarClienteHTTPPlugBoleto(c);
    p.corpo = corpo;
    return io::EnviaHttp(p);
}

// A reply of 400 or more raises EHttpStatus, as the service's client does.
io::THttpResposta EnviaConferido(const TConfigPlugBoleto& c, const std::string& metodo,
                                 const std::string& url, const std::string& corpo = {}) {
    io::THttpResposta r = Envia(c, metodo, url, corpo);
    io::ConfereStatusHttp(r, url);
    return r;
}

// Every reply is read here. Nesting is bounded before the parser sees it:
// what the client reads sits three levels deep, and the library's writer
// and comparisons recurse once per level.
TJson LeJson(const std::string& texto) {
    // Quotes and backslash escapes are tracked, so braces inside strings do not count. The count
    // is only a depth bound; whether the syntax is valid is left to the parser.
    int nivel = 0;
    bool emTexto = false, escape = false;
    for (char ch : texto) {
        if (emTexto) {
            if (escape)
                escape = false;
            else if (ch == '\\')
                escape = true;
            else if (ch == '"')
                emTexto = false;
        } else if (ch == '"') {
            emTexto = true;
        } else if (ch == '{' || ch == '[') {
            if (++nivel > kNivelMaximoJson)
                throw Exception("O serviço de boletos respondeu com um JSON de mais de " +
                                std::to_string(kNivelMaximoJson) + " níveis.");
        } else if (ch == '}' || ch == ']') {
            --nivel;
        }
    }
    // Any parse failure becomes one Exception with a fixed text, which does not include the reply
    // itself.
    try {
        return TJson::parse(texto);
    } catch (const std::exception&) {
        throw Exception("O serviço de boletos respondeu com um texto que não é JSON.");
    }
}

// Accepts only strings and integers, so 77 gives "77". Fractions, booleans and objects are
// refused, and so are empty ids, ids longer than kTamanhoMaximoId characters, and ids with control
// characters.
std::optional<std::string> IdValido(const TJson* v) {
    if (!v) return std::nullopt;
    std::string id;
    if (v->is_string())
        id = v->get<std::string>();
    else if (v->is_number_integer())
        id = v->dump();
    else
        return std::nullopt;
    if (id.empty() || Utf8Length(id) > kTamanhoMaximoId) return std::nullopt;
    for (char ch : id)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return std::nullopt;
    return id;
}

// The elements of a boleto list whose id is one of `ids`, in the list's order.
std::vector<const TJson*> DosIds(const TJson& dados, const std::vector<std::string>& ids) {
    std::vector<const TJson*> r;
    for (const TJson& b : dados) {
        // An element without a valid id is never matched, even when an empty id is asked for.
        const std::optional<std::string> id = IdValido(Caminho(b, {"idintegracao"}));
        if (id && std::find(ids.begin(), ids.end(), *id) != ids.end()) r.push_back(&b);
    }
    return r;
}

TJson BoletosPorId(const TConfigPlugBoleto& c, const std::string& ids) {
    // The ids are joined into the query as given; callers encode each one first. A status of 400
    // or more throws, and a reply without a "_dados" array reads as an empty list.
    const TJson r = LeJson(EnviaConferido(c, "GET", UrlBoletos(c) + "?IdIntegracao=" + ids).corpo);
    const TJson* dados = Caminho(r, {"_dados"});
    return dados && dados->is_array() ? *dados : TJson::array();
}

std::string Pdf(const TConfigPlugBoleto& c, const std::string& protocolo, const std::string& qual) {
    // An empty protocol would fetch the download folder itself.
    if (Trim(protocolo).empty())
        throw Exception("O serviço de boletos não devolveu o protocolo de impressão para " + qual + ".");
    const io::THttpResposta r =
        EnviaConferido(c, "GET", UrlDownloadImpressaoLote(c) + io::CodificaComponenteUrl(protocolo));
    // Anything whose body does not begin with the PDF signature is refused, such as an error page
    // served with status 200.
    if (r.corpo.rfind("%PDF-", 0) != 0)
        throw Exception("O serviço de boletos não devolveu um PDF para " + qual + ".");
    return r.corpo;
}

std::string Junta(const std::vector<std::string>& linhas) {
    std::string r;
    for (const std::string& l : linhas)
        r += (r.empty() ? "" : "\n") + l;
    return r;
}

// Every character other than an ASCII letter, digit or hyphen becomes "_", so an id cannot add
// separators or dots to a file name: "a/b.c" gives "a_b_c".
std::string NomeSeguro(const std::string& id) {
    std::string r;
    for (char ch : id)
        r += (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '-'
                 ? ch
                 : '_';
    return r;
}

} // namespace plugboleto

using namespace plugboleto;

// ---- settings, headers, addresses ------------------------------------------------------

TConfigPlugBoleto ConfigPlugBoleto() {
    // Every setting is checked before any request is sent, so a bad configuration stops a run
    // before the service hears of it.
    TConfigPlugBoleto c;
    c.urlRegistro = Base("BOLETO_WS_URL_REGISTRO");
    c.urlDownload = Base("BOLETO_WS_URL_DOWNLOAD");
    c.cnpjSh = Cnpj("BOLETO_WS_CNPJ_SH");
    c.cnpjCedente = Cnpj("BOLETO_WS_CNPJ_CEDENTE");
    c.tokenSh = Obrigatoria("BOLETO_WS_TOKEN_SH");
    // The token must be exactly 32 lowercase hexadecimal characters.
    bool token = c.tokenSh.size() == 32;
    for (char ch : c.tokenSh)
        token = token && ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'));
    if (!token)
        throw Exception("A configuração BOLETO_WS_TOKEN_SH do serviço de boletos deve ter 32 caracteres "
                        "hexadecimais minúsculos.");
    // When unset, the wait before a single download is 5000 ms and the wait before a batch
    // download is 6000 ms.
    c.esperaMs = Espera("BOLETO_WS_ESPERA_MS", 5000);
    c.esperaLoteMs = Espera("BOLETO_WS_ESPERA_LOTE_MS", 6000);
    // Optional; the trailing slash lets a file name be appended. When unset,
    // ImprimirLotePlugBoleto writes into a new folder inside the private temporary folder.
    if (const auto p = io::Setting("BOLETO_WS_PASTA_LOTE"); p && !Trim(*p).empty()) {
        c.pastaLote = Trim(*p);
        if (c.pastaLote.back() != '/') c.pastaLote += '/';
    }
    return c;
}

std::vector<std::pair<std::string, std::string>> CriarClienteHTTPPlugBoleto(const TConfigPlugBoleto& c) {
    return {{"Content-Type", "application/json"},
            {"cnpj-sh", c.cnpjSh},
            {"token-sh", c.tokenSh},
            {"cnpj-cedente", c.cnpjCedente}};
}

std::string UrlBoletos(const TConfigPlugBoleto& c) { return c.urlRegistro + "/api/v1/boletos"; }
std::string UrlBoletosLote(const TConfigPlugBoleto& c) { return c.urlRegistro + "/api/v1/boletos/lote"; }
std::string UrlImpressaoLote(const TConfigPlugBoleto& c) {
    return c.urlRegistro + "/api/v1/boletos/impressao/lote";
}
std::string UrlDownloadImpressaoLote(const TConfigPlugBoleto& c) {
    return c.urlDownload + "/api/v1/boletos/impressao/lote/";
}

// ---- documents ---------------------------------------------------------------------------

TJson ValorMapeado(const TDataSet& dados, const TDeDadosParaJSON& e) {
    // With no column named, or none found, each JSON type gets a fixed default: "" for text,
    // false, null for dates, and 0 otherwise.
    const TField* f = e.NomeColunaDataSet.empty() ? nullptr : dados.FindField(e.NomeColunaDataSet);
    if (!f) {
        switch (e.TipoDoCampoJSON) {
        case tpString:
            return "";
        case tpBoolean:
            return false;
        case tpDate:
        case tpDateTime:
            return nullptr;
        default:
            return 0;
        }
    }
    const TFieldType t = f->DataType();
    switch (e.TipoDoCampoJSON) {
    case tpString:
        // Only that one accented capital is replaced; other accents are sent as they are.
        return Substitui(TextoDoCampo(*f), "Á", "A");
    case tpNumeric:
        // Integer columns are sent as integers and fractional ones as doubles. A text column gives
        // "discarded", which makes ObjetoMapeado leave the key out.
        if (Inteiro(t)) return f->IsNull() ? 0 : f->AsLargeInt();
        if (Fracionario(t)) return f->IsNull() ? 0.0 : f->AsFloat();
        return TJson(TJson::value_t::discarded);
    case tpInteger: {
        if (f->IsNull()) return 0;
        // Numbers are truncated toward zero, so 12.9 gives 12. Text is accepted only as up to 18
        // digits; anything else gives 0.
        if (Inteiro(t) || Fracionario(t)) return static_cast<long long>(f->AsFloat());
        const std::string s = Trim(f->AsString());
        bool digitos = !s.empty() && s.size() <= 18;
        for (char ch : s)
            digitos = digitos && ch >= '0' && ch <= '9';
        return digitos ? std::stoll(s) : 0;
    }
    case tpBoolean:
        // A value that cannot be read as a boolean is sent as false instead of stopping the
        // document.
        try {
            return !f->IsNull() && f->AsBoolean();
        } catch (const std::exception&) {
            return false;
        }
    case tpDate:
        // A blank value is sent as null. The format uses hyphens, unlike the slashes of
        // TextoDoCampo.
        if (Trim(f->AsString()).empty()) return nullptr;
        return FormatDateTime("dd-mm-yyyy", f->AsDateTime());
    case tpDateTime:
        if (Trim(f->AsString()).empty()) return nullptr;
        return FormatDateTime("dd-mm-yyyy", f->AsDateTime()) + "T" +
               FormatDateTime("hh:nn:ss.zzz", f->AsDateTime());
    case tpMoney:
        if (!Fracionario(t) && !Inteiro(t)) return TJson(TJson::value_t::discarded);
        // Only number columns are sent, as text with group separators and two decimals; other
        // column types leave the key out.
        return FormatFloat("#,##0.00", f->IsNull() ? 0.0 : f->AsFloat());
    }
    return TJson(TJson::value_t::discarded);
}

TJson ObjetoMapeado(const TDataSet& dados, const TListaMapeamento& lista) {
    TJson o = TJson::object();
    for (std::size_t i = 0; i < lista.Count(); ++i) {
        TJson v = ValorMapeado(dados, lista[i]);
        if (!v.is_discarded()) o[lista[i].NomeColunaAPI] = std::move(v);
    }
    return o;
}

// Always gives eight slots. Line breaks are removed, then each slot takes the text up to and
// including the next period, trimmed, cut to 70 characters and stripped of accents. "Pague até o
// vencimento. Após, multa." fills slot 1 with "Pague ate o vencimento." and slot 2 with "Apos,
// multa.". Text after the last period, or a message with no period at all, is dropped.
std::vector<std::string> LinhasMensagemPlugBoleto(const std::string& mensagem) {
    std::vector<std::string> linhas(8);
    if (Trim(mensagem).empty()) return linhas;
    std::string resto;
    for (char ch : mensagem)
        if (ch != '\r' && ch != '\n') resto += ch;
    for (std::string& linha : linhas) {
        const std::size_t ponto = resto.find('.');
        if (ponto == std::string::npos) continue;
        std::u32string l = Utf8ToU32(Trim(resto.substr(0, ponto + 1)));
        // The cut counts characters, not bytes, and happens before accents are removed.
        if (l.size() > 70) l.resize(70);
        linha = TFMXUtils::RemoveAcento(U32ToUtf8(l));
        resto.erase(0, ponto + 1);
    }
    return linhas;
}

namespace plugboleto {

// Reads the first column of the first row; numbers go through FloatToStr, and no row or a null
// value gives empty text. The ORDER BY in the callers' queries decides which of several notes or
// orders is used.
std::string PrimeiroTexto(const std::string& sql, double titulo) {
    TQuery q("Data_Base");
    q.SQL.SetText(sql);
    q.ParamByName("titulo").SetAsFloat(titulo);
    q.Open();
    if (q.IsEmpty() || q.Fields(0).IsNull()) return {};
    return Fracionario(q.Fields(0).DataType()) || Inteiro(q.Fields(0).DataType())
               ? FloatToStr(q.Fields(0).AsFloat())
               : q.Fields(0).AsString();
}

} // namespace plugboleto

std::string SubstituirNumeroNota(const std::string& mensagem, double titulo) {
    // Any database failure returns the message with the placeholder left in place.
    try {
        return Substitui(mensagem, "<numero nota>",
                         PrimeiroTexto("SELECT ns.nota_saida FROM zanto_fin.relacionamento_titulo_receber r "
                                       "JOIN zanto_mat.nota_saida ns ON ns.sequencial_nota_saida = "
                                       "r.sequencial_nota_saida WHERE r.sequencial_titulo_receber = :titulo "
                                       "ORDER BY ns.sequencial_nota_saida",
                                       titulo));
    } catch (const std::exception&) {
        return mensagem;
    }
}

std::string SubstituirNumeroPedido(const std::string& mensagem, double titulo) {
    try {
        return Substitui(
            mensagem, "<numero pedido>",
            PrimeiroTexto("SELECT p.numero_pedido FROM zanto_fin.relacionamento_titulo_receber r "
                          "JOIN zanto_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido "
                          "WHERE r.sequencial_titulo_receber = :titulo ORDER BY p.sequencial_pedido",
                          titulo));
    } catch (const std::exception&) {
        return mensagem;
    }
}

std::string SubstituirCodigoClienteAgente(const std::string& mensagem, double titulo) {
    // A failure in either query returns the message with both placeholders unreplaced.
    try {
        const std::string cliente = PrimeiroTexto(
            "SELECT codigo_cliente FROM zanto_fin.titulo_receber WHERE sequencial_titulo_receber = :titulo",
            titulo);
        const std::string agente = PrimeiroTexto("SELECT codigo_representante FROM zanto_fin.titulo_receber "
                                                 "WHERE sequencial_titulo_receber = :titulo",
                                                 titulo);
        return Substitui(Substitui(mensagem, "<codigo cliente>", cliente), "<codigo agente>", agente);
    } catch (const std::exception&) {
        return mensagem;
    }
}

std::string SubstituirValorAbatimento(const std::string& mensagem, double valor) {
    // A discount of zero or less removes the placeholder, and the sentence about the discount is
    // left out.
    return Substitui(mensagem, "<valor abatimento>",
                     valor > 0 ? " Conceder Abatimento de R$" + FormatFloat(",0.00", valor) +
                                     " sobre o Valor do Título"
                               : std::string());
}

std::string SubstituirValorMulta(const std::string& mensagem, double valor) {
    // Always replaced, 0 included, with two decimals and no group separator.
    return Substitui(mensagem, "<valor_multa>", FormatFloat("####0.00", valor));
}

std::string SubstituirDiasProtesto(const std::string& mensagem, double dias) {
    // Zero or fewer days removes the placeholder.
    return Substitui(mensagem, "<dias protesto>",
                     dias > 0 ? "Sujeito a Protesto após " + FloatToStr(dias) + " dias do Vencimento"
                              : std::string());
}

// The start is 1-based and counted in characters. A start outside the text, or a count of zero or
// less, returns the text unchanged, and a count that runs past the end cuts to the end: ("abcdef",
// 2, 3) gives "aef".
std::string RemoverTrecho(const std::string& texto, int inicio, int quantidade) {
    std::u32string t = Utf8ToU32(texto);
    if (inicio < 1 || quantidade <= 0 || static_cast<std::size_t>(inicio) > t.size()) return texto;
    t.erase(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(quantidade));
    return U32ToUtf8(t);
}

TJson MontarArrayBoletos(TDataSet& titulos, const TListaMapeamento& lista, TDataSet* observacao) {
    TJson array = TJson::array();
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        TJson o = ObjetoMapeado(titulos, lista);
        std::string mensagem;
        // The observation dataset is closed and opened again for each row, so it is read while the
        // titles' cursor stands on that row.
        if (observacao) {
            observacao->Close();
            observacao->Open();
            if (!observacao->IsEmpty()) mensagem = TextoDe(*observacao, "OBSERVACAO_BOLETO");
        }
        const double titulo = NumeroDe(titulos, "SEQUENCIAL_TITULO_RECEBER");
        // Placeholders are filled in this order, before the text is split into lines, so a filled
        // value that holds a period moves the line breaks.
        mensagem = SubstituirNumeroNota(mensagem, titulo);
        mensagem = SubstituirNumeroPedido(mensagem, titulo);
        mensagem = SubstituirCodigoClienteAgente(mensagem, titulo);
        mensagem = SubstituirValorAbatimento(mensagem, NumeroDe(titulos, "DESCONTO_ABATIMENTO"));
        mensagem = SubstituirValorMulta(mensagem, NumeroDe(titulos, "VALOR_MULTA"));
        mensagem = SubstituirDiasProtesto(mensagem, NumeroDe(titulos, "DIAS_PROTESTO"));
        const std::vector<std::string> linhas = LinhasMensagemPlugBoleto(mensagem);
        for (std::size_t n = 0; n < linhas.size(); ++n)
            if (!linhas[n].empty()) o["TituloMensagem0" + std::to_string(n + 1)] = linhas[n];
        array.push_back(std::move(o));
    }
    // The cursor is set back to the first row, and the array keeps row order;
    // IncluirBoletosPlugBoleto depends on both to pair object i with row i.
    titulos.First();
    return array;
}

std::string MontarJSONBoletos(TDataSet* titulos, const TListaMapeamento& lista, TDataSet* observacao) {
    if (!titulos) return {};
    return MontarArrayBoletos(*titulos, lista, observacao).dump();
}

std::string MontarJSONImpressao(const TDataSet& titulos, const TListaMapeamento& lista,
                                const std::vector<std::string>& ids) {
    // The mapped fields come from the current row only; each id goes through Id, so ids made of
    // digits are sent as numbers.
    TJson o = ObjetoMapeado(titulos, lista);
    TJson boletos = TJson::array();
    for (const std::string& id : ids)
        boletos.push_back(Id(id));
    o["Boletos"] = std::move(boletos);
    return o.dump();
}

// ---- replies -----------------------------------------------------------------------------

TJson LeJsonPlugBoleto(const std::string& texto) { return LeJson(texto); }

std::optional<std::string> IdIntegracaoValido(const TJson* valor) { return IdValido(valor); }

std::string ObterResultadoInclusao(const TJson& resposta) {
    const TJson* s = Caminho(resposta, {"_dados", "_sucesso"});
    // Counts as success only when "_dados._sucesso" is an array that is not empty.
    return s && s->is_array() && !s->empty() ? "SUCESSO" : "ERRO";
}

std::string ObterIdIntegracao(const TJson* resposta) {
    if (!resposta) return {};
    const TJson* s = Caminho(*resposta, {"_dados", "_sucesso"});
    if (!s || !s->is_array() || s->empty()) return {};
    // Only the first success element is read; an id that is missing or not valid gives empty text.
    return IdValido(Caminho((*s)[0], {"idintegracao"})).value_or(std::string());
}

std::string TextoDoServico(const std::string& texto) {
    // Longer texts are cut to kTamanhoMaximoTextoServico characters and an ellipsis is added.
    if (Utf8Length(texto) <= kTamanhoMaximoTextoServico) return texto;
    std::u32string t = Utf8ToU32(texto);
    t.resize(kTamanhoMaximoTextoServico);
    return U32ToUtf8(t) + "…";
}

// A reply that is not JSON, or that has no failure list, gives empty text. Otherwise only the
// first failure's "_erro.erros" is used, and it is dumped when it is not a string.
std::string ObterMensagemErro(const std::string& resposta) {
    TJson r;
    try {
        r = LeJson(resposta);
    } catch (const std::exception&) {
        return {};
    }
    const TJson* f = Caminho(r, {"_dados", "_falha"});
    if (!f || !f->is_array() || f->empty()) return {};
    const TJson* erros = Caminho((*f)[0], {"_erro", "erros"});
    if (!erros) return {};
    std::string texto = erros->is_string() ? erros->get<std::string>() : erros->dump();
    std::string r2;
    for (char ch : texto)
        if (ch != '{' && ch != '}') r2 += ch;
    return TextoDoServico(r2);
}

std::string ObterProtocolo(const std::string& resposta) {
    // A reply that is not JSON throws through LeJson; a reply that is JSON but has no protocol
    // gives empty text, which Pdf and ImprimirLotePlugBoleto refuse.
    const TJson r = LeJson(resposta);
    const TJson* p = Caminho(r, {"_dados", "protocolo"});
    return p ? TextoJson(*p) : std::string();
}

bool SituacaoPermiteImpressao(const std::string& situacao, bool lote) {
    // The comparison is trimmed and case-insensitive. Any other status, an empty one included,
    // allows printing.
    const std::string s = UpperCase(Trim(situacao));
    // Saved is not issued: nothing says the bank holds it yet.
    if (s == "REJEITADO" || s == "SALVO") return false;
    // A failed boleto may still be printed on its own, because ImprimirBoletoPlugBoleto then looks
    // for "FALHA" in the print reply; a batch leaves it out.
    if (s == "FALHA") return !lote;
    return true;
}

// ---- the database -------------------------------------------------------------------------

std::string ObterTipoRemessaConta(double contaCorrente) {
    TQuery q("Data_Base");
    q.SQL.SetText(
        "SELECT tipo_remessa FROM zanto_fin.conta_corrente WHERE sequencial_conta_corrente = :conta");
    q.ParamByName("conta").SetAsFloat(contaCorrente);
    q.Open();
    // A missing account or a null value gives empty text, and that empty type is then stored.
    return q.IsEmpty() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
}

bool BoletoNaoArmazenado(double titulo) {
    TQuery q("Data_Base");
    q.SQL.SetText(
        "SELECT COUNT(*) FROM zanto_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :titulo");
    q.ParamByName("titulo").SetAsFloat(titulo);
    q.Open();
    // True when the title has no stored slip row at all.
    return q.Fields(0).AsFloat() == 0;
}

void GravarIntegracaoTitulo(const std::string& idIntegracao, double titulo, const std::string& tipoRemessa,
                            const std::string& nossoNumero) {
    // Checked and written under one write lock: two runs given the same id
    // never store it on two titles, and a title re-registered or redrawn by
    // another session meanwhile keeps what it holds.
    TransacaoOuSavepoint frame(*TDatabase::Find("Data_Base"));
    {
        TQuery proprio("Data_Base");
        proprio.SQL.SetText(
            "SELECT id_integracao_plugboleto, numero_titulo_banco FROM zanto_fin.titulo_receber "
            "WHERE sequencial_titulo_receber = :titulo");
        proprio.ParamByName("titulo").SetAsFloat(titulo);
        proprio.Open();
        // When the title row is missing, both checks are skipped, and the UPDATE below then
        // touches no row and throws.
        if (!proprio.IsEmpty()) {
            const std::string atual = Trim(proprio.Fields(0).AsString());
            const std::string numero = Trim(proprio.Fields(1).AsString());
            // The same id already stored passes, so storing it again for the same title succeeds.
            if (!atual.empty() && atual != idIntegracao)
                throw EIntegracaoRecusada("o título " + FloatToStr(titulo) + " já tem a integração " + atual +
                                          " gravada por outra sessão.");
            // The trimmed numbers are compared: a number drawn again since the row was read is
            // refused.
            if (numero != Trim(nossoNumero))
                throw EIntegracaoRecusada("o nosso número do título " + FloatToStr(titulo) + " mudou para " +
                                          numero + " durante o registro.");
        }
    }
    {
        TQuery outro("Data_Base");
        outro.SQL.SetText("SELECT MIN(sequencial_titulo_receber) FROM zanto_fin.titulo_receber "
                          "WHERE id_integracao_plugboleto = :id AND sequencial_titulo_receber <> :titulo");
        outro.ParamByName("id").SetAsString(idIntegracao);
        outro.ParamByName("titulo").SetAsFloat(titulo);
        outro.Open();
        // MIN names one title that holds the id, for the message; null means no other title holds
        // it.
        if (!outro.Fields(0).IsNull())
            throw EIntegracaoDeOutroTitulo("a integração " + idIntegracao +
                                           " devolvida pelo serviço já pertence ao título " +
                                           FloatToStr(outro.Fields(0).AsFloat()) + ".");
    }
    TQuery q("Data_Base");
    q.SQL.SetText("UPDATE zanto_fin.titulo_receber SET id_integracao_plugboleto = :id, tipo_remessa = :tipo "
                  "WHERE sequencial_titulo_receber = :titulo");
    q.ParamByName("id").SetAsString(idIntegracao);
    q.ParamByName("tipo").SetAsString(tipoRemessa);
    q.ParamByName("titulo").SetAsFloat(titulo);
    q.ExecSQL();
    if (q.RowsAffected() != 1)
        throw Exception("O título " + FloatToStr(titulo) +
                        " não foi encontrado para guardar a integração do boleto.");
    // The frame is confirmed only after the UPDATE has touched exactly one row.
    frame.Confirma();
}

void GravarBoletoTitulo(const TDadosBoleto& dados, const std::string& origem,
                        const std::string& justificativa) {
    try {
        std::string o, j;
        // Only these two origins are mapped, to "M" and "A"; any other origin leaves both the
        // origin and the justification empty.
        if (origem == "FINANCEIRO") {
            o = "M";
            j = justificativa;
        } else if (origem == "GESTAO_VENDAS") {
            o = "A";
            j = justificativa;
        }
        TQuery q("Data_Base");
        q.SQL.SetText(
            "INSERT INTO zanto_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
            "sequencial_titulo_receber, nome_arquivo, boleto_impresso, usuario_criacao, data_criacao, "
            "origem, valor_boleto, justificativa) VALUES (zanto_fin.sq_titulo_receber_boleto.NEXTVAL, "
            ":titulo, :nome, :boleto, USER, SYSDATE, :origem, :valor, :justificativa)");
        q.ParamByName("titulo").SetAsFloat(dados.sequencialTitulo);
        q.ParamByName("nome").SetAsString(dados.nomeArquivo);
        q.ParamByName("boleto").SetAsBlob(dados.arquivoBoleto);
        q.ParamByName("origem").SetAsString(o);
        q.ParamByName("valor").SetAsFloat(dados.valorBoleto);
        q.ParamByName("justificativa").SetAsString(j);
        q.ExecSQL();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(e.what(), MsgDlgType::Error, mbOK);
    }
}

void RegistrarMensagemLog(TEditorLog& log, const std::string& texto, int cor) {
    // Black lines are written plain and other colours in bold; the log then takes focus so the
    // line is seen.
    log.AdicionaLinhaLog(texto, cor, cor != clBlack);
    log.FocaLog();
}

// ---- registration ---------------------------------------------------------------------------

void IncluirBoletosPlugBoleto(TDataSet& titulos, TDataSet* observacao, TEditorLog* log,
                              std::vector<double>* naoGravados) {
    // Settings are checked before anything is built or posted.
    const TConfigPlugBoleto c = ConfigPlugBoleto();
    const TJson boletos = MontarArrayBoletos(titulos, ListaMapeamentoBoleto(), observacao);
    std::vector<std::string> erros, sucessos;
    titulos.First();
    for (const TJson& boleto : boletos) {
        if (titulos.Eof()) break;
        const std::string nosso = TextoDe(titulos, "NUMERO_TITULO_BANCO");
        const double titulo = NumeroDe(titulos, "SEQUENCIAL_TITULO_RECEBER");
        // Registered once: the service would hold a second boleto of the title.
        if (!Trim(TextoDe(titulos, "ID_INTEGRACAO_PLUGBOLETO")).empty()) {
            titulos.Next();
            continue;
        }
        const std::string prefixo = "Boleto com título nosso número " + nosso + " não foi incluído";
        // Answered with a boleto that is not stored: the service may hold it,
        // so the title is listed for the caller to mark.
        const auto naoGravado = [&](const std::string& erro, const std::string& id) {
            erros.push_back(prefixo + erro +
                            (id.empty()
                                 ? std::string()
                                 : " O serviço de boletos tem o boleto " + id + " registrado para o título " +
                                       FloatToStr(titulo) + ": cancele-o no serviço."));
            if (naoGravados) naoGravados->push_back(titulo);
        };
        try {
            // Each title is posted alone as a one-element array, so one refusal does not hold back
            // the rest; network failures are caught below and become that title's error line.
            const io::THttpResposta r = Envia(c, "POST", UrlBoletosLote(c), "[" + boleto.dump() + "]");
            if (r.status == 200) {
                TJson resposta;
                try {
                    // A body that cannot be parsed is treated as null, which the next check
                    // reports as an invalid reply.
                    resposta = LeJson(r.corpo);
                } catch (const std::exception&) {
                    resposta = TJson();
                }
                const TJson* sucesso = Caminho(resposta, {"_dados", "_sucesso"});
                const TJson* idJson = sucesso && sucesso->is_array() && !sucesso->empty()
                                          ? Caminho((*sucesso)[0], {"idintegracao"})
                                          : nullptr;
                const std::optional<std::string> id = IdValido(idJson);
                if (!resposta.is_object()) {
                    erros.push_back(prefixo + ": resposta inválida do serviço.");
                } else if (ObterResultadoInclusao(resposta) == "ERRO") {
                    // A refusal by the service records only its message, without the title's
                    // prefix.
                    erros.push_back("Ocorreu um erro:" + ObterMensagemErro(r.corpo));
                } else if (!idJson || (idJson->is_string() && Trim(idJson->get<std::string>()).empty())) {
                    naoGravado(": o serviço não devolveu a integração.", {});
                } else if (!id) {
                    naoGravado(": resposta inválida do serviço (integração inválida).", {});
                } else {
                    // Any failure of the store (a refusal, a lock that timed
                    // out) is this title's; the next ones are still posted.
                    try {
                        GravarIntegracaoTitulo(
                            *id, titulo,
                            ObterTipoRemessaConta(NumeroDe(titulos, "SEQ_CONTA_CORRENTE_DEFAULT")), nosso);
                        sucessos.push_back("Boleto com título nosso número " + nosso + " foi incluído.");
                    } catch (const EAbort&) {
                        throw;
                    } catch (const std::exception& e) {
                        naoGravado(std::string(": ") + e.what(), *id);
                    }
                }
            } else if (r.status == 400) {
                if (log) {
                    erros.push_back("Boleto com o título nosso número " + nosso + " não foi incluído. ");
                    erros.push_back(
                        "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                        "Convenio Número. Campos Obrigatórios. ");
                } else {
                    MessageDlg(ObterMensagemErro(r.corpo), MsgDlgType::Error, mbOK);
                }
                MessageDlg(
                    " Boleto " + nosso +
                        " não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou "
                        "Cedente Convenio Número. Campos Obrigatórios.",
                    MsgDlgType::Warning, mbOK);
            } else if (r.status == 403) {
                if (log) {
                    erros.push_back("Boleto com título nosso número " + nosso + " não foi incluído.");
                    erros.push_back("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
                } else {
                    MessageDlg(" Boleto " + nosso +
                                   " não Gerado, Número do Banco, Conta e/ou Dígito Verificador "
                                   "Inválidos. ",
                               MsgDlgType::Warning, mbOK);
                }
            } else {
                // A redirect or another success is no registration the client can read.
                erros.push_back(prefixo + " (status " + std::to_string(r.status) + "). " +
                                ObterMensagemErro(r.corpo));
            }
        } catch (const io::EHttp& e) {
            erros.push_back(prefixo + ". " + e.what());
        }
        titulos.Next();
    }
    titulos.First();
    // Errors go in red before successes in green. Without a log only the errors are shown, in one
    // box, and successes are not reported.
    if (log) {
        if (!erros.empty()) RegistrarMensagemLog(*log, Junta(erros), clRed);
        if (!sucessos.empty()) RegistrarMensagemLog(*log, Junta(sucessos), clGreen);
    } else if (!erros.empty()) {
        MessageDlg(Junta(erros), MsgDlgType::Warning, mbOK);
    }
}

bool RecuperarIntegracaoTitulo(TDataSet& titulos) {
    const TConfigPlugBoleto c = ConfigPlugBoleto();
    const std::string nosso = Trim(TextoDe(titulos, "NUMERO_TITULO_BANCO"));
    const double titulo = NumeroDe(titulos, "SEQUENCIAL_TITULO_RECEBER");
    const std::string sobre = "O título " + FloatToStr(titulo) +
                              " foi registrado no serviço de boletos sem que a integração fosse gravada";
    // The boleto is looked up by its nosso número; a status of 400 or more throws.
    const TJson r = LeJson(
        EnviaConferido(c, "GET", UrlBoletos(c) + "?TituloNossoNumero=" + io::CodificaComponenteUrl(nosso))
            .corpo);
    const TJson* dados = Caminho(r, {"_dados"});
    std::vector<const TJson*> deste;
    if (dados && dados->is_array())
        for (const TJson& b : *dados) {
            // A boleto that names another number is not this title's.
            const TJson* n = Caminho(b, {"TituloNossoNumero"});
            // A boleto without the number field is counted as this title's.
            if (!n || Trim(TextoJson(*n)) == nosso) deste.push_back(&b);
        }
    // Nothing found gives false, and nothing is stored. More than one match is refused rather than
    // picking one.
    if (deste.empty()) return false;
    if (deste.size() > 1)
        throw Exception(sobre + ": o serviço tem " + std::to_string(deste.size()) +
                        " boletos com o nosso número " + nosso + "; cancele os que sobram no serviço.");
    const std::optional<std::string> id = IdValido(Caminho(*deste.front(), {"idintegracao"}));
    if (!id)
        throw Exception(sobre + ": o serviço devolveu uma integração inválida para o nosso número " + nosso +
                        ".");
    try {
        GravarIntegracaoTitulo(*id, titulo,
                               ObterTipoRemessaConta(NumeroDe(titulos, "SEQ_CONTA_CORRENTE_DEFAULT")), nosso);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Any store failure is thrown again with the title and the boleto named; EAbort passes
        // unchanged.
        throw Exception(sobre + " (boleto " + *id + "): " + e.what());
    }
    return true;
}

// ---- rendering --------------------------------------------------------------------------------

void ImprimirBoletoPlugBoleto(TDataSet& titulos, const std::string& origem, const std::string& tela,
                              const std::string& justificativa) {
    const TConfigPlugBoleto c = ConfigPlugBoleto();
    // Told after the loop, so the other titles are still rendered.
    std::vector<std::string> naoEmitidos;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        // Rows that are not registered are skipped without a message.
        const std::string id = Trim(TextoDe(titulos, "ID_INTEGRACAO_PLUGBOLETO"));
        if (id.empty()) continue;
        const std::string idUrl = io::CodificaComponenteUrl(id);
        const std::string doTitulo =
            "O boleto " + id + " do título " + FloatToStr(NumeroDe(titulos, "SEQUENCIAL_TITULO_RECEBER"));
        // Only the boleto asked about: another id in the reply is not this title's.
        const TJson dados = BoletosPorId(c, idUrl);
        const std::vector<const TJson*> deste = DosIds(dados, {id});
        if (deste.empty()) {
            naoEmitidos.push_back(doTitulo + " não foi emitido: o serviço de boletos não o devolveu.");
            continue;
        }
        const TJson& boleto = *deste.front();
        const TJson* situacao = Caminho(boleto, {"situacao"});
        const std::string textoSituacao = situacao ? TextoJson(*situacao) : std::string();
        // Checked before SituacaoPermiteImpressao, which also refuses this status, so the title
        // gets this message instead of the rejection box.
        if (UpperCase(Trim(textoSituacao)) == "SALVO") {
            naoEmitidos.push_back(doTitulo +
                                  " ainda não foi emitido: o serviço de boletos o tem na situação " +
                                  TextoDoServico(textoSituacao) + ".");
            continue;
        }
        // A rejected boleto gets an error box with the bank's reason, and the next title is tried.
        if (!SituacaoPermiteImpressao(textoSituacao, false)) {
            const TJson* motivo = Caminho(boleto, {"motivo"});
            MessageDlg("O boleto " + id + " foi rejeitado pelo banco: " +
                           TextoDoServico(motivo ? TextoJson(*motivo) : std::string()),
                       MsgDlgType::Error, mbOK);
            continue;
        }
        const io::THttpResposta impressao = EnviaConferido(
            c, "POST", UrlImpressaoLote(c), MontarJSONImpressao(titulos, ListaMapeamentoImpressao(), {id}));
        // Any mention of a failure in the print reply stops the whole run through Abort, after two
        // boxes. Titles not yet reached are not rendered, and the queued messages are not shown.
        if (impressao.corpo.find("FALHA") != std::string::npos) {
            const TJson falha =
                LeJson(EnviaConferido(c, "GET", UrlBoletos(c) + "?idIntegracao=" + idUrl).corpo);
            const TJson* d = Caminho(falha, {"_dados"});
            const std::vector<const TJson*> falhos =
                d && d->is_array() ? DosIds(*d, {id}) : std::vector<const TJson*>{};
            const TJson* motivo = falhos.empty() ? nullptr : Caminho(*falhos.front(), {"motivo"});
            MessageDlg("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.",
                       MsgDlgType::Warning, mbOK);
            MessageDlg(TextoDoServico(motivo ? TextoJson(*motivo) : std::string()), MsgDlgType::Error, mbOK);
            Abort();
        }
        const std::string protocolo = ObterProtocolo(impressao.corpo);
        // The download is tried once, after a fixed wait.
        Aguarda(c.esperaMs);
        const std::string pdf = Pdf(c, protocolo, "o boleto " + id);
        const double titulo = NumeroDe(titulos, "SEQUENCIAL_TITULO_RECEBER");
        // On the receivables screen the PDF is always stored, and each print adds another row. On
        // the e-document screen it is stored only when the title has none. On any other screen it
        // is fetched and not kept.
        if (tela == "TITULOS_RECEBER" || (tela == "E-DOC" && BoletoNaoArmazenado(titulo))) {
            TDadosBoleto b;
            b.sequencialTitulo = titulo;
            b.valorBoleto = NumeroDe(titulos, "VALOR");
            b.arquivoBoleto = pdf;
            b.nomeArquivo = "pb_" + FormatDateTime("dd-mm-yyyy", LocalNow()) + "_" + NomeSeguro(id) + ".pdf";
            GravarBoletoTitulo(b, origem, justificativa);
        }
    }
    // The titles that were not issued are reported together, after every other title was rendered.
    if (!naoEmitidos.empty()) throw Exception(Junta(naoEmitidos));
}

std::string ImprimirLotePlugBoleto(TDataSet& titulos, const std::string& acao, TEditorLog* log,
                                   const std::string& pasta) {
    // Returns the path of the written file, or empty text when nothing was printed or a status
    // outside the four caught below failed the request.
    const TConfigPlugBoleto c = ConfigPlugBoleto();
    // A folder given (or set for the deployment, maybe shared by clerks)
    // gets each run's file under a name of its own; in the private temporary
    // folder each run's file has a folder of its own. Either way a viewer
    // still showing an earlier batch keeps it.
    std::string destino = !pasta.empty() ? pasta : c.pastaLote;
    if (!destino.empty() && destino.back() != '/') destino += '/';
    const std::string nome = "QUORVANEPlugBoleto.pdf";
    try {
        // The query is run again, so the ids are read as the rows stand now.
        titulos.Close();
        titulos.Open();
        std::vector<std::string> ids;
        for (titulos.First(); !titulos.Eof(); titulos.Next()) {
            const std::string id = Trim(TextoDe(titulos, "ID_INTEGRACAO_PLUGBOLETO"));
            // Duplicates are dropped and the first-seen order is kept.
            if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
        // No title registered: nothing to ask for, nothing to open.
        if (ids.empty()) {
            if (log) RegistrarMensagemLog(*log, "Não foi possível solicitar os Boletos", clRed);
            return {};
        }
        // The print document is built on the last row, where the loop leaves it.
        if (!titulos.IsEmpty()) titulos.Last();
        std::string lista;
        for (const std::string& id : ids)
            lista += (lista.empty() ? "" : ",") + io::CodificaComponenteUrl(id);
        const TJson dados = BoletosPorId(c, lista);
        if (dados.empty()) {
            if (log) RegistrarMensagemLog(*log, "Não foi possível solicitar os Boletos", clRed);
            return {};
        }
        // Only the ids asked for: the reply may name boletos of other titles.
        std::vector<std::string> imprimir;
        for (const TJson* b : DosIds(dados, ids)) {
            const TJson* s = Caminho(*b, {"situacao"});
            // DosIds kept only elements whose id is valid, so the optional holds a value here.
            const std::string id = *IdValido(Caminho(*b, {"idintegracao"}));
            // Failed boletos are left out of a batch as well, and an id listed twice in the reply
            // is printed once.
            if (SituacaoPermiteImpressao(s ? TextoJson(*s) : std::string(), true) &&
                std::find(imprimir.begin(), imprimir.end(), id) == imprimir.end())
                imprimir.push_back(id);
        }
        if (imprimir.empty()) {
            if (log) RegistrarMensagemLog(*log, "Não foi possível solicitar os Boletos", clRed);
            return {};
        }
        const io::THttpResposta impressao =
            EnviaConferido(c, "POST", UrlImpressaoLote(c),
                           MontarJSONImpressao(titulos, ListaMapeamentoImpressao(), imprimir));
        const std::string protocolo = ObterProtocolo(impressao.corpo);
        if (Trim(protocolo).empty())
            throw Exception("O serviço de boletos não devolveu o protocolo de impressão para o lote de "
                            "boletos.");
        Aguarda(c.esperaLoteMs);
        const std::string pdf = Pdf(c, protocolo, "o lote de boletos");
        if (destino.empty()) {
            // Writes into a new folder in the private temporary folder; if the write fails the
            // folder is removed and the error passed on. The path returned is the folder plus the
            // fixed name.
            destino = io::CriaPastaUnica(shell::PastaTemporaria(), "lote-boletos-");
            try {
                io::GravaArquivoNovo(destino + nome, pdf);
            } catch (...) {
                std::error_code ec;
                std::filesystem::remove_all(destino, ec);
                throw;
            }
            destino += nome;
        } else {
            // A file with a name of its own is reserved in the given folder and written in one
            // step; if the write fails, the reserved file is removed.
            const std::string reservado = io::CriaArquivoUnico(destino, "QUORVANEPlugBoleto-", ".pdf");
            try {
                io::GravarAtomico(reservado, pdf);
            } catch (...) {
                std::error_code ec;
                std::filesystem::remove(reservado, ec);
                throw;
            }
            destino = reservado;
        }
    } catch (const io::EHttpStatus& e) {
        const long s = e.Status();
        // These four statuses show a warning and end the run silently; any other status returns
        // empty text with no message. Network and other errors are not caught here.
        if (s == 400 || s == 401 || s == 403 || s == 404) {
            MessageDlg("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ",
                       MsgDlgType::Warning, mbOK);
            Abort();
        }
        return {};
    }
    // Any action other than "Print" or "Open" only returns the path.
    if (acao == "Print")
        shell::ImprimeArquivo(destino);
    else if (acao == "Open")
        shell::AbreArquivo(destino);
    return destino;
}

} // namespace zanto::bankslip_issue
