// libFuzzer target of one bank's return reader, through the collection-file
// driver. ZANTO_FUZZ_BANCO names the bank: the input's first line gets that
// bank's code where its layout keeps it (columns 77-79 of a 400-column
// header, 1-3 of a 240-column one), so every input reaches that reader.
//
// Besides crashes and sanitizer reports, a refusal that leaves titles behind
// and an error that is not the component's own (a std::out_of_range from a
// slip of the reader, say) stop the run.
#include "bankslip_component/cbCobranca.h"
#include "platform/core/error.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#ifndef ZANTO_FUZZ_BANCO
#error "ZANTO_FUZZ_BANCO: the three-digit code of the bank under test"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zanto::cb;
    std::vector<std::string> linhas =
        DividirLinhas(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
    if (!linhas.empty()) {
        std::string& cabecalho = linhas.front();
        if (cabecalho.size() == 400)
            cabecalho.replace(76, 3, ZANTO_FUZZ_BANCO);
        else if (cabecalho.size() == 240)
            cabecalho.replace(0, 3, ZANTO_FUZZ_BANCO);
    }
    TcbCobranca cobranca;
    cobranca.NomeArquivo = "fuzz.ret";
    try {
        cobranca.LerRetorno(linhas);
    } catch (const zanto::Exception&) {
        if (cobranca.Titulos().Count() != 0) __builtin_trap();
        return 0;
    }
    try {
        (void)cobranca.GerarRelatorio();
    } catch (const zanto::Exception&) {
    }
    return 0;
}
