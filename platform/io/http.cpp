/*
 * Sends one HTTP request through libcurl's easy interface and returns the status and body, under
 * limits that LimitesHttp reads from settings. EnviaHttp builds the header list, sets the options
 * and collects the body in a TRecepcao that both callbacks fill. After curl_easy_perform, the
 * flags in that TRecepcao tell an oversize body and an oversize header apart from other failures.
 * A status of 400 or more raises only in ConfereStatusHttp, called afterwards. Every message names
 * the host from HostDaUrl.
 */
#include "platform/io/http.h"

#include "platform/io/settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <mutex>

namespace zanto::io {

namespace {

void IniciaCurl() {
    static std::once_flag uma;
    // If the lambda throws, the flag stays unset and the next request tries the start-up again.
    std::call_once(uma, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw EHttp("Não foi possível iniciar a biblioteca de HTTP.");
    });
}

// The whole text must be a number in range: "30s", "-5" or "0" for a minimum of 1 raise, while an
// absent or empty setting gives the default.
long SettingInteiro(std::string_view chave, long padrao, long minimo, long maximo) {
    const std::optional<std::string> v = Setting(chave);
    if (!v || v->empty()) return padrao;
    long n = 0;
    const auto [fim, erro] = std::from_chars(v->data(), v->data() + v->size(), n);
    if (erro != std::errc() || fim != v->data() + v->size() || n < minimo || n > maximo)
        throw Exception("A configuração " + std::string(chave) + " deve ser um número inteiro de " +
                        std::to_string(minimo) + " a " + std::to_string(maximo) + ".");
    return n;
}

// Shared by the header and body callbacks of one transfer.
struct TRecepcao {
    std::string corpo;
    std::size_t maximo = 0;
    bool excedeu = false;
    // The header's empty line seen: what fails before it fails in the header.
    bool cabecalhoLido = false;
};

std::size_t RecebeCabecalho(char* dados, std::size_t tamanho, std::size_t n, void* contexto) {
    auto* r = static_cast<TRecepcao*>(contexto);
    const std::size_t total = tamanho * n;
    // libcurl hands each header line to this callback separately; the bare line break is the empty
    // line that ends the header.
    if ((total == 2 && dados[0] == '\r' && dados[1] == '\n') || (total == 1 && dados[0] == '\n'))
        r->cabecalhoLido = true;
    return total;
}

std::size_t RecebeHttp(char* dados, std::size_t tamanho, std::size_t n, void* contexto) {
    auto* r = static_cast<TRecepcao*>(contexto);
    const std::size_t total = tamanho * n;
    // Example: with a 64 MB bound and 10 bytes to spare, a 16-byte chunk sets excedeu. Returning 0
    // makes libcurl stop with a write error, which excedeu then tells apart.
    if (r->corpo.size() + total > r->maximo) {
        r->excedeu = true;
        return 0; // ends the transfer
    }
    r->corpo.append(dados, total);
    return total;
}

struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::string NomeDoHost(std::string_view url) {
    const std::string h = HostDaUrl(url);
    return h.empty() ? std::string("(sem host)") : h;
}

} // namespace

EHttpStatus::EHttpStatus(long status, std::string corpo, const std::string& host)
    : Exception("O servidor " + host + " respondeu com o status HTTP " + std::to_string(status) + "."),
      status_(status), corpo_(std::move(corpo)) {}

THttpLimites LimitesHttp() {
    THttpLimites l;
    l.conexaoMs = SettingInteiro("HTTP_TIMEOUT_CONEXAO_MS", l.conexaoMs, 1, 600000);
    l.totalMs = SettingInteiro("HTTP_TIMEOUT_TOTAL_MS", l.totalMs, 1, 3600000);
    // The setting is in megabytes: the default 64 becomes 64 × 1024 × 1024 = 67108864 bytes.
    l.respostaMaxima =
        static_cast<std::size_t>(SettingInteiro("HTTP_RESPOSTA_MAXIMA_MB", 64, 1, 4096)) * 1024 * 1024;
    return l;
}

THttpResposta EnviaHttp(const THttpPedido& pedido) { return EnviaHttp(pedido, LimitesHttp()); }

THttpResposta EnviaHttp(const THttpPedido& pedido, const THttpLimites& limites) {
    IniciaCurl();
    const std::string host = NomeDoHost(pedido.url);
    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl) throw EHttp("Não foi possível preparar a requisição a " + host + ".");
    CURL* c = curl.get();
    char erro[CURL_ERROR_SIZE] = {};
    TRecepcao recepcao;
    recepcao.maximo = limites.respostaMaxima;

    std::unique_ptr<curl_slist, LiberaLista> cabecalhos;
    for (const auto& [nome, valor] : pedido.cabecalhos) {
        // libcurl sends "Name;" as a header with no value; "Name:" would remove that header
        // instead.
        const std::string linha = valor.empty() ? nome + ";" : nome + ": " + valor;
        // On failure libcurl returns null and leaves the old list whole, which the unique_ptr
        // still frees.
        curl_slist* nova = curl_slist_append(cabecalhos.get(), linha.c_str());
        if (!nova) throw EHttp("Não foi possível preparar a requisição a " + host + ".");
        (void)cabecalhos.release();
        cabecalhos.reset(nova);
    }
    // No "Expect: 100-continue" wait before a body.
    if (curl_slist* nova = curl_slist_append(cabecalhos.get(), "Expect:")) {
        (void)cabecalhos.release();
        cabecalhos.reset(nova);
    }

    curl_easy_setopt(c, CURLOPT_URL, pedido.url.c_str());
    // A URL with any other scheme fails at perform.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 3xx answer comes back as the response; no other host is contacted.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which a threaded host requires.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    // Loopback hosts bypass any proxy set in the environment.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limites.conexaoMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limites.totalMs);
    // Refuses a declared length over the bound before the body arrives; RecebeHttp covers bodies
    // without one.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limites.respostaMaxima));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &RecebeHttp);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recepcao);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &RecebeCabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &recepcao);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    // The method string goes out as given, while the options below choose how the body is handled.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, pedido.metodo.c_str());
    if (pedido.metodo == "HEAD") curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    // POSTFIELDS points at pedido.corpo without copying it; the caller's request outlives perform.
    if (!pedido.corpo.empty() || pedido.metodo == "POST" || pedido.metodo == "PUT" ||
        pedido.metodo == "PATCH") {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, pedido.corpo.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pedido.corpo.size()));
    }

    const CURLcode r = curl_easy_perform(c);
    // Checked first because the write callback's refusal surfaces as a write error.
    if (recepcao.excedeu || r == CURLE_FILESIZE_EXCEEDED)
        throw EHttp("A resposta de " + host + " passa do tamanho máximo de " +
                    std::to_string(limites.respostaMaxima / (1024 * 1024)) + " MB.");
    // The library refuses a header line past its bound as a lack of memory.
    if (r == CURLE_OUT_OF_MEMORY && !recepcao.cabecalhoLido)
        throw EHttp("A resposta de " + host + " tem um cabeçalho maior que o aceito.");
    if (r != CURLE_OK) {
        // The library's own text names the cause; it never holds a header or a body.
        const std::string causa = erro[0] ? std::string(erro) : std::string(curl_easy_strerror(r));
        const std::string tipo = r == CURLE_OPERATION_TIMEDOUT ? "tempo esgotado: " : "";
        throw EHttp("A requisição a " + host + " falhou (" + tipo + causa + ").");
    }
    THttpResposta resposta;
    // Read only after success; 4xx and 5xx reach the caller as ordinary responses.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.status);
    resposta.corpo = std::move(recepcao.corpo);
    return resposta;
}

void ConfereStatusHttp(const THttpResposta& resposta, std::string_view url) {
    // 3xx passes here, as redirects are never followed.
    if (resposta.status >= 400) throw EHttpStatus(resposta.status, resposta.corpo, NomeDoHost(url));
}

std::string HostDaUrl(std::string_view url) {
    const std::size_t esquema = url.find("://");
    if (esquema == std::string_view::npos) return {};
    std::string_view resto = url.substr(esquema + 3);
    resto = resto.substr(0, resto.find_first_of("/?#"));
    // Cut at the path first, so an "@" in the query is never read as user information.
    if (const std::size_t arroba = resto.rfind('@'); arroba != std::string_view::npos)
        resto = resto.substr(arroba + 1);
    std::string host;
    if (!resto.empty() && resto.front() == '[') {
        const std::size_t fim = resto.find(']');
        if (fim == std::string_view::npos) return {};
        host = std::string(resto.substr(1, fim - 1));
    } else {
        host = std::string(resto.substr(0, resto.find(':')));
    }
    for (char& ch : host)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return host;
}

bool UrlLoopback(std::string_view url) {
    const std::string h = HostDaUrl(url);
    if (h == "localhost" || h == "::1") return true;
    // Only dotted 127 addresses reach the part count below.
    if (h.rfind("127.", 0) != 0) return false;
    // Four numbers of 0 to 255, nothing else.
    int partes = 0;
    std::size_t i = 0;
    while (i <= h.size()) {
        const std::size_t fim = std::min(h.find('.', i), h.size());
        if (fim == i || fim - i > 3) return false;
        int v = 0;
        for (std::size_t k = i; k < fim; ++k) {
            if (h[k] < '0' || h[k] > '9') return false;
            v = v * 10 + (h[k] - '0');
        }
        if (v > 255) return false;
        ++partes;
        i = fim + 1;
    }
    return partes == 4;
}

// Keeps only the unreserved letters, digits and "-._~" and percent-encodes every other byte in
// uppercase hex: "a b/ç" in UTF-8 becomes "a%20b%2F%C3%A7".
std::string CodificaComponenteUrl(std::string_view texto) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    for (unsigned char ch : texto) {
        const bool letraOuDigito =
            (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (letraOuDigito || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            r += static_cast<char>(ch);
        } else {
            r += '%';
            r += kHex[ch >> 4];
            r += kHex[ch & 15];
        }
    }
    return r;
}

} // namespace zanto::io
