// The custody tests' database: an in-memory host database under "Data_Base"
// with one bank-237 account in the custody and batch 7 of four cheques, one
// per kind of issuer: a customer with a CNPJ, a customer with a CPF, and a
// CNPJ and a CPF of no customer. The send date is fixed, so the remittance
// can be compared with a file written by hand (data/remessa_lote7.txt).
#pragma once

#include "settlement/U_CustodiaChequeBradesco.h"
#include "settlement/host_screens/host_custodia.h"

#include "hostdb/testing/fixture.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace zanto::settlement::test {

namespace fs = std::filesystem;

inline std::string LeArquivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void GravaArquivo(const fs::path& p, const std::string& conteudo) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << conteudo;
}

// The lines of a CR LF file, without their ends.
inline std::vector<std::string> Linhas(const std::string& conteudo) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < conteudo.size()) {
        std::size_t e = conteudo.find("\r\n", p);
        if (e == std::string::npos) e = conteudo.size();
        out.push_back(conteudo.substr(p, e - p));
        p = e + 2;
    }
    return out;
}

class Custodia : public hostdb::testing::StandInTest {
public:
    void SetUp() override {
        StandInTest::SetUp();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO')");
        Exec("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) VALUES "
             "(10, 237, '3380', 'PAULISTA')");
        Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
             "SEQUENCIAL_AGENCIA, "
             "BANCO, AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME, CODIGO_EMPRESA_CUSTODIA, "
             "CODIGO_FILIAL_CUSTODIA) "
             "VALUES (10, 1, 10, 237, '3380', '123456', '7', 'BRADESCO CUSTODIA', '4321', '12')");
        Exec("INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, "
             "CODIGO_EMPRESA) VALUES (1, 1, 'COMERCIAL ALFA LTDA', '34.567.890/0001-30', 'J', 1), "
             "(2, 2, 'JOÃO DA SILVA', '123.456.789-09', 'F', 1)");
        Cheque(11, "34567890000130", "J", "1234.56", "2025-03-03", "2025-04-10",
               "341050140180001015200000123454");
        Cheque(12, "123.456.789-09", "F", "850", "2025-03-03", "2025-04-15",
               "001345670010002025700000987651");
        Cheque(13, "11.222.333/0001-81", "J", "3200.10", "2025-03-04", "2025-05-02",
               "237123420370003035800000555017");
        Cheque(14, "529.982.247-25", "F", "99.90", "2025-03-05", "2025-05-20",
               "237123490370004045900000777206");
        Lote(7, "julianday('2025-03-10 14:35:07') - 2415018.5");
        for (int i = 0; i < 4; ++i)
            Item(701 + i, 7, 11 + i);
    }

    void TearDown() override {
        if (remessa) remessa->Free();
        if (retorno) {
            DescartaRetornoCustodia(*retorno);
            retorno->Free();
        }
        StandInTest::TearDown();
    }

    void Cheque(int id, const std::string& documento, const std::string& tipo, const std::string& valor,
                const std::string& data, const std::string& vencimento, const std::string& cmc7) {
        Exec("INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, TIPO_PESSOA, CPF, "
             "VALOR, "
             "DATA, VENCIMENTO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_BARRA) VALUES (" +
             std::to_string(id) + ", 1, '" + tipo + "', '" + documento + "', " + valor + ", julianday('" +
             data + "') - 2415018.5, julianday('" + vencimento + "') - 2415018.5, 10, '" + cmc7 + "')");
    }
    void Lote(int id, const std::string& envio) {
        Exec("INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE (ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, "
             "SEQUENCIAL_CONTA_CORRENTE, "
             "DATA_ENVIO) VALUES (" +
             std::to_string(id) + ", 1, 10, " + envio + ")");
    }
    void Item(long long id, int lote, int cheque) {
        Exec("INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, "
             "SEQUENCIAL_CHEQUE_PRE) VALUES (" +
             std::to_string(id) + ", " + std::to_string(lote) + ", " + std::to_string(cheque) + ")");
    }

    // Every row of the custody tables, in key order.
    std::string Dump() {
        std::string out;
        for (const char* t : {"ZANTO_FIN.CUSTODIA_CHEQUE", "ZANTO_FIN.CUSTODIA_CHEQUE_ITEM",
                              "ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO", "ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM",
                              "ZANTO_FIN.CHEQUE_PRE"}) {
            sqlite3_stmt* st = nullptr;
            std::string sql = std::string("SELECT * FROM ") + t + " ORDER BY 1";
            if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
                return out;
            }
            out += std::string(t) + ":\n";
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* v = sqlite3_column_text(st, c);
                    out += v ? reinterpret_cast<const char*>(v) : "<null>";
                    out += '|';
                }
                out += '\n';
            }
            sqlite3_finalize(st);
        }
        return out;
    }

    // The remittance screen, filled by the host for a batch.
    TF_RemessaCustodiaCheque& Remessa(double lote, const std::string& nome) {
        if (!remessa) remessa = Create<TF_RemessaCustodiaCheque>(nullptr);
        AbreRemessaCustodia(*remessa, lote, (pasta / nome).string());
        return *remessa;
    }

    // The return screen, filled by the host for a return file of the account.
    TF_RetornoCustodiaChequeDetalhe& Retorno(const std::string& conteudo, double conta = 10) {
        const fs::path arquivo = pasta / "retorno.ret";
        GravaArquivo(arquivo, conteudo);
        if (!retorno) retorno = Create<TF_RetornoCustodiaChequeDetalhe>(nullptr);
        AbreRetornoCustodia(*retorno, arquivo.string(), conta);
        return *retorno;
    }

    hostdb::testing::ScratchFolder scratch{"custodia"};
    fs::path pasta = scratch.path();
    TF_RemessaCustodiaCheque* remessa = nullptr;
    TF_RetornoCustodiaChequeDetalhe* retorno = nullptr;
};

// ---- the return layout, as the bank writes it -------------------------------------

inline std::string Preenche(std::string linha) {
    linha.resize(250, ' ');
    return linha;
}

inline void Poe(std::string& linha, int ini, const std::string& valor) {
    linha.replace(static_cast<std::size_t>(ini - 1), valor.size(), valor);
}

// Header of the agency and account given (4 and 10 digits as written).
inline std::string CabecalhoRetorno(const std::string& agencia, const std::string& conta,
                                    const std::string& layout = "COMPE") {
    std::string l = Preenche("0");
    Poe(l, 48, agencia);
    Poe(l, 56, conta);
    Poe(l, 78, layout);
    return l;
}

// A detail of the cheque with CMC7 code `cmc7`, the custody item key at
// 132-144 (blank when `chave` is empty).
inline std::string DetalheRetorno(const std::string& cmc7, const std::string& chave) {
    std::string l = Preenche("");
    Poe(l, 1, cmc7.substr(8, 3));           // clearing house, CMC7 9-11
    Poe(l, 4, cmc7.substr(0, 3));           // bank
    Poe(l, 7, cmc7.substr(3, 4));           // agency
    Poe(l, 11, cmc7.substr(7, 1));          // C2
    Poe(l, 12, "00" + cmc7.substr(19, 10)); // account, 12 positions
    Poe(l, 24, cmc7.substr(18, 1));         // C1
    Poe(l, 25, cmc7.substr(11, 6));         // cheque number
    Poe(l, 31, cmc7.substr(29, 1));         // C3
    Poe(l, 32, "0000000000000000001");      // the bank's own fields up to 50
    Poe(l, 51, cmc7.substr(17, 1));         // cheque type
    if (!chave.empty()) Poe(l, 132, chave);
    return l;
}

inline std::string TrailerRetorno() { return Preenche(std::string(47, '9')); }

inline std::string Arquivo(const std::vector<std::string>& linhas) {
    std::string out;
    for (const auto& l : linhas)
        out += l + "\r\n";
    return out;
}

} // namespace zanto::settlement::test
