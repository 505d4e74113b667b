// HTTP requests over libcurl, for the web services the system calls.
//
// A request (method, URL, headers, body) gives a reply (status, bytes). The
// transport refuses what a service client must never do by accident: TLS
// certificates and host names are always verified, no redirect is followed,
// a reply above the size limit is refused, and only http and https are
// spoken. Nothing here logs a header or a body, and no error carries one: a
// transport failure names the host and the cause only.
//
// Limits come from the deployment settings HTTP_TIMEOUT_CONEXAO_MS (10000),
// HTTP_TIMEOUT_TOTAL_MS (60000) and HTTP_RESPOSTA_MAXIMA_MB (64); a
// malformed value is an error naming the setting, not its value.
#pragma once

#include "platform/core/error.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanto::io {

struct THttpPedido {
    std::string metodo = "GET";
    std::string url;
    // "Name", "value" pairs, sent as given.
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    std::string corpo;
};

struct THttpResposta {
    long status = 0;
    std::string corpo;
};

struct THttpLimites {
    long conexaoMs = 10000;
    long totalMs = 60000;
    std::size_t respostaMaxima = 64u * 1024 * 1024;
};

// The request never reached an answer (refused, timed out, TLS, too big...).
class EHttp : public Exception {
public:
    using Exception::Exception;
};

// For callers that treat a status of 400 or more as an error: the message
// names the host and the status; the body is kept for the caller to read.
class EHttpStatus : public Exception {
public:
    EHttpStatus(long status, std::string corpo, const std::string& host);
    long Status() const { return status_; }
    const std::string& Corpo() const { return corpo_; }

private:
    long status_;
    std::string corpo_;
};

// The limits of the settings (the defaults where a setting is absent).
THttpLimites LimitesHttp();

THttpResposta EnviaHttp(const THttpPedido& pedido);
THttpResposta EnviaHttp(const THttpPedido& pedido, const THttpLimites& limites);

// Raises EHttpStatus when the status is 400 or more.
void ConfereStatusHttp(const THttpResposta& resposta, std::string_view url);

// The host of an http(s) URL, lower-cased; empty when it has none.
std::string HostDaUrl(std::string_view url);
// Whether the URL's host is this machine's loopback (127.x.x.x, ::1, localhost).
bool UrlLoopback(std::string_view url);
// Percent-encodes everything but the unreserved characters (RFC 3986).
std::string CodificaComponenteUrl(std::string_view texto);

} // namespace zanto::io
