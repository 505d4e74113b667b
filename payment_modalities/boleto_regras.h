// Slip capture on the payment modality screen, without widgets: splitting a
// bank slip's barcode or typed line into the payment row as the barcode
// type's field configuration says, the checks of an entry's exit, the
// collection (utility and tax) barcode and its four typed-line blocks, and
// where a reading of the serial reader goes.
#pragma once

#include "platform/core/datetime.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zanto::payment_modalities::boleto {

// ---- Slip pages -------------------------------------------------------------

// One paying bank's slip page: its controls and the forms of payment whose
// entries its exit checks.
struct PaginaBoleto {
    int banco;
    bool cnab240; // bank 237: the CNAB 240 tab (else the PagFor one)
    const char* aba;
    const char* pagina;
    const char* entrada;
    const char* layout;
    const char* limpa;
    const char* editorGrade;
    const char* bancoFornecedor;
    const char* tipoCodBar;
    std::vector<const char*> validadas;
    // Banks 41, 422, 637 and 756 test a code by containment in a text
    // ("30, 31"), and want the supplier bank before an entry.
    const char* validadasTexto;
};

const std::vector<PaginaBoleto>& PaginasBoleto();
// The slip page of a paying bank and layout; nullptr when it has none.
const PaginaBoleto* PaginaDoBanco(int banco, const std::string& leiaute);
bool ModalidadeValidada(const PaginaBoleto& p, const std::string& codigo);
// The labels of a slip page's supplier bank name and barcode type.
std::string RotuloBancoDaPagina(const PaginaBoleto& p);
std::string RotuloTipoDaPagina(const PaginaBoleto& p);

// ---- Splitting an entry -------------------------------------------------------

// A row of the barcode type's field configuration (one layout).
struct CampoConfig {
    int ordem = 0;
    int chave = 0; // ties of ORDEM go by key
    std::string nomeCampo;
    std::string descricao;
    int posicao = 1; // 1-based
    int tamanho = 0;
};

// How the payment row keeps a column.
enum class TipoColuna { Texto, Decimal, Inteiro, Data };

// A value for a column: null, text, number, whole number or date.
using Valor = std::variant<std::monostate, std::string, double, std::int64_t, TDateTime>;

struct ValorColuna {
    std::string coluna;
    Valor valor;
    bool operator==(const ValorColuna&) const = default;
};

// The writes of a split, or the refusal that leaves the row as it was.
struct Divisao {
    std::vector<ValorColuna> escritas;
    std::optional<std::string> erro;
};

// A column's kind; nullopt when the row has no such column.
using TipoDe = std::function<std::optional<TipoColuna>(const std::string&)>;

// Splits `entrada` by the configuration rows (clearing every configured
// column, then writing the pieces in ORDEM order; a repeated column gets
// its pieces joined; VALOR_DOCUMENTO's first piece is cents). A date column
// takes a four-digit due-date factor, read around `hoje` (the server's
// date). Every write is computed before any is made: a piece that does not
// fit its column refuses the whole split. "!" or an empty entry, or no
// configuration rows, write nothing and refuse nothing.
Divisao DivideEntrada(const std::string& entrada, std::vector<CampoConfig> config, const TipoDe& tipo,
                      TDateTime hoje);

// The text the field grid shows for a column's value: decimals "0.##" with
// the locale's separator (an empty one "0"), an empty text a single blank,
// a date "dd/mm/yyyy".
std::string ValorDaGrade(TipoColuna tipo, const Valor& v);

// "0.##" with a point: at most two decimals, no trailing zeros (the split's
// joining of a repeated decimal column).
std::string FormataDecimal(double d);

// The 44-digit barcode of a 47-digit typed line; no check, a shorter line
// gives a shorter barcode.
std::string LinhaDigitavelParaCodBarra(const std::string& linha);

// ---- Leaving an entry ---------------------------------------------------------

enum class Foco { Fica, Entrada, BancoFornecedor };

struct ChecagemEntrada {
    std::optional<std::string> erro;
    std::string titulo; // a warning box's caption; "" an error box
    Foco foco = Foco::Fica;
    // Santander: the barcode stored in CODIGO_BARRA_BOLETO.
    std::optional<std::string> codigoBarraBoleto;
    bool operator==(const ChecagemEntrada&) const = default;
};

// The exit checks of a slip page's entry: the supplier bank, then length
// and check digits for the validated forms of payment. A non-digit gets
// the layout's check-digit message.
ChecagemEntrada ConfereEntrada(const PaginaBoleto& p, const std::string& codigo, bool linhaDigitavel,
                               const std::string& entrada, const std::string& bancoFornecedor);

// Whether Enter (or a typed line's exit) splits: not empty, not "!" (the
// CitiBank page trims first).
bool EntradaParaDividir(const PaginaBoleto& p, const std::string& entrada);

// ---- Collection and tax slips ---------------------------------------------------

struct TCodBarFEBRABAN {
    std::string codigoBarra;
    std::string linhaDigitavelBloco1;
    std::string linhaDigitavelBloco2;
    std::string linhaDigitavelBloco3;
    std::string linhaDigitavelBloco4;
    TDateTime DataVencimento;
    double Valor = 0;
};

// The modulus of a collection slip's digits by its third character.
int ModuloArrecadacao(const std::string& codigo);

// Decodes a collection barcode into `r`; the refusal's text, or nullopt
// (`r` then empty). Only 44 digits pass, product "8", segment 1-7 or 9,
// value kind 6-9, the general digit right. The due date must not be before
// the title's issue date `emissao`.
std::optional<std::string> DecodificaCodBarFEBRABAN(const std::string& t, TDateTime emissao,
                                                    TCodBarFEBRABAN& r);

// Exactly 44 characters with a usable due date.
bool PossuiVencimentoCodBar(const std::string& t, TDateTime emissao);

// Leaving block `n` (0-3) of a typed line.
struct ChecagemBloco {
    std::optional<std::string> erro;
    bool aviso = false; // a warning box, else an error box
    enum { Fica, Bloco, Bloco1, Barra } foco = Fica;
    // Four good blocks: the barcode they rebuild.
    std::optional<std::string> codigoBarra;
};

// `focoNoBloco`: the page puts the focus back on the block left (Bradesco,
// Santander, SICOOB) rather than on the barcode or block 1.
ChecagemBloco ConfereBloco(int n, const std::array<std::string, 4>& blocos, bool focoNoBloco);

// The 44-digit barcode of four 12-digit blocks (each without its digit).
std::string CodBarDosBlocos(const std::array<std::string, 4>& blocos);

// ---- The serial reader --------------------------------------------------------

// The entry a reading goes to for the paying bank, layout and form of
// payment; "" when the bank has no slip page ("Informe o Banco").
std::string CampoDaLeitura(int banco, const std::string& leiaute, const std::string& codigo);

// The reader's light on a slip page and the caption beside it, which says
// whether the port is open; the bills pages of 41 and 637 carry the
// caption alone (`led` null), which never changes.
struct LuzLeitor {
    const char* led;
    const char* rotulo;
    const char* entrada; // the entry they sit under
};
const std::vector<LuzLeitor>& LuzesDoLeitor();

} // namespace zanto::payment_modalities::boleto
