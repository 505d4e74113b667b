// A web service for the tests: a cpp-httplib server on 127.0.0.1 on a port
// the system chooses, answering each (method, path) as scripted (status,
// body, headers, a delay), a (method, path with its query as sent) before
// it, and logging every request under a mutex. It stops
// with the object; a delay ends early when it does.
#pragma once

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zanto::testing_http {

struct TPedidoRecebido;

struct TRespostaRoteirizada {
    int status = 200;
    std::string corpo;
    // When set, the body is made from the request (its query, its body).
    std::function<std::string(const TPedidoRecebido&)> gera;
    std::string tipo = "application/json";
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    int esperaMs = 0;
};

inline TRespostaRoteirizada Responde(int status, std::string corpo, int esperaMs = 0) {
    TRespostaRoteirizada r;
    r.status = status;
    r.corpo = std::move(corpo);
    r.esperaMs = esperaMs;
    return r;
}

struct TPedidoRecebido {
    std::string metodo;
    std::string caminho; // with the query, as sent
    std::multimap<std::string, std::string> cabecalhos;
    std::string corpo;
    std::string Cabecalho(const std::string& nome) const {
        for (const auto& [n, v] : cabecalhos)
            if (Igual(n, nome)) return v;
        return {};
    }
    static bool Igual(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

class TServidorRoteirizado {
public:
    TServidorRoteirizado() {
        auto trata = [this](const httplib::Request& req, httplib::Response& res) { Trata(req, res); };
        servidor_.Get(".*", trata);
        servidor_.Post(".*", trata);
        servidor_.Put(".*", trata);
        servidor_.Delete(".*", trata);
        servidor_.Patch(".*", trata);
        porta_ = servidor_.bind_to_any_port("127.0.0.1");
        if (porta_ <= 0) throw std::runtime_error("no loopback port for the test server");
        fio_ = std::thread([this] { servidor_.listen_after_bind(); });
        // Bounded: a server that never runs fails the test's first request.
        for (int i = 0; i < 500 && !servidor_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~TServidorRoteirizado() {
        {
            std::lock_guard<std::mutex> trava(mutex_);
            parando_ = true;
        }
        parada_.notify_all();
        servidor_.stop();
        if (fio_.joinable()) fio_.join();
    }
    TServidorRoteirizado(const TServidorRoteirizado&) = delete;
    TServidorRoteirizado& operator=(const TServidorRoteirizado&) = delete;

    int Porta() const { return porta_; }
    std::string Url(const std::string& caminho = "/") const {
        return "http://127.0.0.1:" + std::to_string(porta_) + caminho;
    }

    // The answer to (method, path without the query), or to one query of it
    // when `caminho` carries "?" and the query as sent; unscripted: 404.
    void Roteiro(const std::string& metodo, const std::string& caminho, TRespostaRoteirizada resposta) {
        std::lock_guard<std::mutex> trava(mutex_);
        roteiro_[{metodo, caminho}] = std::move(resposta);
    }

    std::vector<TPedidoRecebido> Pedidos() const {
        std::lock_guard<std::mutex> trava(mutex_);
        return pedidos_;
    }

private:
    void Trata(const httplib::Request& req, httplib::Response& res) {
        TRespostaRoteirizada r;
        {
            std::lock_guard<std::mutex> trava(mutex_);
            TPedidoRecebido p{req.method, req.target, {}, req.body};
            for (const auto& [n, v] : req.headers)
                p.cabecalhos.emplace(n, v);
            pedidos_.push_back(p);
            auto it = roteiro_.find({req.method, req.target});
            if (it == roteiro_.end()) it = roteiro_.find({req.method, req.path});
            if (it == roteiro_.end()) {
                res.status = 404;
                res.set_content("{\"erro\":\"sem roteiro\"}", "application/json");
                return;
            }
            r = it->second;
            if (r.gera) r.corpo = r.gera(p);
        }
        if (r.esperaMs > 0) {
            std::unique_lock<std::mutex> trava(mutex_);
            parada_.wait_for(trava, std::chrono::milliseconds(r.esperaMs), [this] { return parando_; });
        }
        res.status = r.status;
        for (const auto& [n, v] : r.cabecalhos)
            res.set_header(n, v);
        res.set_content(r.corpo, r.tipo.c_str());
    }

    httplib::Server servidor_;
    int porta_ = 0;
    std::thread fio_;
    mutable std::mutex mutex_;
    std::condition_variable parada_;
    bool parando_ = false;
    std::map<std::pair<std::string, std::string>, TRespostaRoteirizada> roteiro_;
    std::vector<TPedidoRecebido> pedidos_;
};

} // namespace zanto::testing_http
