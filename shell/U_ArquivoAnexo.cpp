#include "shell/U_ArquivoAnexo.h"

#include "platform/core/dialogs.h"
#include "platform/io/arquivos.h"
#include "shell/U_FuncoesGerais.h"

#include <filesystem>
#include <system_error>

namespace zanto::shell {

std::optional<std::string> CaminhoDoAnexo(const std::string& pasta, std::string_view nome) {
    const auto barra = nome.find_last_of("/\\");
    const std::string ultimo(barra == std::string_view::npos ? nome : nome.substr(barra + 1));
    if (ultimo.empty() || ultimo == "." || ultimo == "..") return std::nullopt;
    for (unsigned char ch : ultimo)
        if (ch < 0x20 || ch == 0x7f) return std::nullopt;
    std::string caminho = pasta;
    if (!caminho.empty() && caminho.back() != '/') caminho += '/';
    return caminho + ultimo;
}

// The viewer shows the attachment's own name: a new folder of the private
// temporary folder holds it, so no earlier file or link is met.
std::optional<std::string> AbreAnexo(std::string_view nome, std::string_view conteudo) {
    if (!CaminhoDoAnexo("/", nome)) {
        MessageDlg(kMsgNomeAnexoInvalido, MsgDlgType::Error, mbOK);
        return std::nullopt;
    }
    const std::string pasta = io::CriaPastaUnica(PastaTemporaria(), "ZANTO-");
    const std::string caminho = *CaminhoDoAnexo(pasta, nome);
    try {
        io::GravaArquivoNovo(caminho, conteudo);
    } catch (...) {
        std::error_code erro;
        std::filesystem::remove(pasta, erro);
        throw;
    }
    AbreArquivo(caminho);
    return caminho;
}

} // namespace zanto::shell
