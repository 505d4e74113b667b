// libFuzzer target of the custody return reader's line parsing: any bytes,
// split into lines as the reader splits them, go through the header and the
// detail readers. Links only U_CustodiaChequeLinhas.cpp and platform/core.
#include "settlement/U_CustodiaChequeBradesco.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view texto(reinterpret_cast<const char*>(data), size);
    bool primeira = true;
    while (!texto.empty()) {
        std::size_t fim = texto.find('\n');
        std::string_view linha = texto.substr(0, fim);
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        if (primeira) {
            (void)zanto::settlement::LeCabecalhoRetorno(linha);
            primeira = false;
        } else {
            const auto d = zanto::settlement::LeDetalheRetorno(linha);
            if (!d.ignorada && d.texto.size() > 53) __builtin_trap();
        }
        if (fim == std::string_view::npos) break;
        texto.remove_prefix(fim + 1);
    }
    return 0;
}
