// Files stored in the database (title and contract attachments) opened on
// the desktop: the content written under the stored name's last component,
// in a new folder of the private temporary folder, owner-only and never
// executable, and handed to the shell. Copies stay until the folder is
// cleaned; a second opening of the same name gets a folder of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zanto::shell {

inline constexpr const char* kMsgNomeAnexoInvalido = "O nome do arquivo anexo não é válido.";

// Where an attachment stored under `nome` is written in `pasta`: the name's
// last component ("/" or "\" separated); nothing when that is empty, ".",
// ".." or holds control characters.
std::optional<std::string> CaminhoDoAnexo(const std::string& pasta, std::string_view nome);

// Writes `conteudo` for opening and asks the shell to open it; its path. A
// name CaminhoDoAnexo refuses shows kMsgNomeAnexoInvalido (error, OK) and
// writes nothing: none.
std::optional<std::string> AbreAnexo(std::string_view nome, std::string_view conteudo);

} // namespace zanto::shell
