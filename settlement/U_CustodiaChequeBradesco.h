// Cheque custody of bank 237 (Bradesco): the remittance file written from the
// host's remittance screen and the return file read into the host's return
// screen. The two custody exports call the two routines below with the
// address of the host's screen variable, unchanged.
//
// Refusals show a message box and end in EAbort; file and database errors
// leave as zanto::Exception (EInOutError for the files). Nothing here starts
// or ends a transaction.
#pragma once

#include "platform/core/error.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::settlement {

class TF_RemessaCustodiaCheque;
class TF_RetornoCustodiaChequeDetalhe;

// A file that could not be created, written, renamed or read.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// `enderecoDaVariavel` is a TF_RemessaCustodiaCheque** (the host's variable).
void GeraRemessaCustodiaBradesco(void* enderecoDaVariavel);
// `enderecoDaVariavel` is a TF_RetornoCustodiaChequeDetalhe**.
void ProcessaRetornoCustodiaBradesco(void* enderecoDaVariavel);

// The same, on the screens themselves.
void GeraRemessaCustodia(TF_RemessaCustodiaCheque& tela);
void ProcessaRetornoCustodia(TF_RetornoCustodiaChequeDetalhe& tela);

// The file name (after the last "/") is not blank after trimming and is at
// most 21 characters long, counted before trimming.
bool NomeArquivoValido(std::string_view caminho);

// One fixed-width field: the value trimmed, then kind "A" blank-filled on the
// right or kind "N" zero-filled on the left up to `largura` characters; with
// `corta`, cut to its first `largura` characters. Lengths count characters.
std::string AlinhaCampo(std::string_view valor, char tipo, int largura, bool corta);

// The text from its first character that is not "0"; "" for zeros only.
std::string RemoveZerosEsquerda(std::string_view texto);

// ---- the return file's lines, as the reader takes them -----------------------------

struct CabecalhoRetorno {
    std::string layout;  // positions 78-82, trimmed: "COMPE"
    std::string agencia; // 48-51, trimmed
    std::string conta;   // 56-65, trimmed
};
CabecalhoRetorno LeCabecalhoRetorno(std::string_view linha);

struct DetalheRetorno {
    bool ignorada = false; // trailer or blank: positions 1-47 hold nines only
    bool trailer = false;  // positions 1-47 are 47 nines
    std::string chave;     // 132-144 without blanks and leading zeros; "" when none
    std::string texto;     // 1-53 trimmed, from which the CMC7 code is rebuilt
};
DetalheRetorno LeDetalheRetorno(std::string_view linha);

// ---- where the remittance goes ----------------------------------------------------

// The remittance is written to a temporary file in the target's folder and
// renamed over the target only when complete. Escreve raises EInOutError;
// an object dropped without Conclui removes its temporary file.
class SaidaRemessa {
public:
    virtual ~SaidaRemessa() = default;
    virtual void Escreve(std::string_view bytes) = 0;
    virtual void Conclui() = 0;
};
// The real one: the temporary file beside `destino`.
std::unique_ptr<SaidaRemessa> SaidaArquivo(const std::string& destino);

// Replaces how the writer opens its output (tests inject failures); an empty
// function restores SaidaArquivo. Answers the previous one.
using FabricaSaidaRemessa = std::function<std::unique_ptr<SaidaRemessa>(const std::string& destino)>;
FabricaSaidaRemessa SetFabricaSaidaRemessa(FabricaSaidaRemessa fabrica);

} // namespace zanto::settlement
