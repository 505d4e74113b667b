// The payment modality screen's rules, without widgets: which bank tab a row
// shows, which inner page and field groups its form of payment needs, the
// columns a choice writes, the fixed form-of-payment lists and the PIX key
// rules. The screen feeds the row and the groups' last state in and mirrors
// the answer on its controls.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zanto::payment_modalities::regras {

// ---- Tabs -----------------------------------------------------------------

struct Aba {
    const char* nome;    // the tab's component name
    const char* paginas; // its inner page control
    int banco;
    const char* sufixo; // suffix of its groups' names ("BB", "Itau" ...)
};

// The thirteen tabs in the screen's order.
const std::vector<Aba>& Abas();
// The tab of a paying bank and layout; nullptr when the bank has none. Bank
// 237 takes the CNAB 240 tab only with that layout.
const Aba* AbaDoBanco(int banco, const std::string& leiaute);

// ---- Field groups ---------------------------------------------------------

// A control's own state, kept between runs and showings.
struct Estado {
    bool visivel = true;
    bool habilitado = true;
    bool somenteLeitura = false;
};

// The state of every named control the rules touch, by component name. A
// page's entry is its tab's visibility. Names the rules never set are
// absent and read as shown, enabled and editable.
struct Modelo {
    std::map<std::string, Estado> grupos;
    const Estado& De(const std::string& nome) const;
    bool Visivel(const std::string& nome) const { return De(nome).visivel; }
    void Mostra(const std::string& nome, bool on) { grupos[nome].visivel = on; }
    void Habilita(const std::string& nome, bool on) { grupos[nome].habilitado = on; }
    void Edita(const std::string& nome, bool on) { grupos[nome].somenteLeitura = !on; }
};

// Calls the rules ask the screen to make, in order.
enum class Chamada {
    RecarregaGrade,         // CarregaCamposBoleto
    LayoutTributoB,         // AlternaLayoutTributo("B")
    LayoutTributoL,         // AlternaLayoutTributo("L")
    SaidaBancoFavorecido,   // the credit page's payee-bank exit
    SaidaBancoBoleto,       // the slip page's payee-bank exit
    SaidaFilialCitibank,    // the Citibank branch exit
    CliqueTipoChaveBanrisul // the Banrisul key-type step
};

// What one run of the page rules reads.
struct Entrada {
    int banco = 0;
    std::string leiaute;
    std::string codigo; // MODALIDADE_PAGAMENTO
    bool inserindo = false;
    bool editando = false;   // in edit (not insert)
    bool favorecido = false; // the title has a separate favoured party
    // A column of the row ("" when Null).
    std::function<std::string(const std::string&)> coluna;
    // A column of the title ("" when Null).
    std::function<std::string(const std::string&)> titulo;
    // A column of the supplier register ("" when Null or none).
    std::function<std::string(const std::string&)> fornecedor;
    std::string vModalidade;     // the last new-row reset's code
    bool linhaDigitavel = false; // the bills-and-taxes page's layout is the typed line
    bool mudouLista = false;     // a form-of-payment list changed (HSBC's payee bank)
};

// A column write: value, or Null when empty.
struct Escrita {
    std::string coluna;
    std::optional<std::string> valor;
    bool operator==(const Escrita&) const = default;
};

struct Saida {
    std::map<std::string, std::string> paginaAtiva; // page control -> page
    std::map<std::string, std::string> legendas;    // label or page -> text
    std::map<std::string, int> tamanhos;            // edit -> longest text
    // Radio and service-type choices: group -> item -> enabled.
    std::map<std::string, std::map<std::string, bool>> opcoes;
    // Choice groups set to a value (service type "20" ...).
    std::map<std::string, std::string> escolhas;
    std::vector<Escrita> escritas;
    std::vector<Chamada> chamadas;
    std::string vModalidade;
    bool leEmpresaLocal = false; // payee rule 2: read the payer company
    // A slip column or the barcode type was emptied: the slip field grid
    // closes before the calls (a rebuild among them reopens it from the row).
    bool fechaGrade = false;
    // The barcode type was emptied: the slip page's type label goes too.
    bool limpaTipoCodBar = false;
    // A credit dropped the split slip: the slip entry's text goes with it.
    bool limpaEntrada = false;
};

// The page and field rules of the row's paying bank, then the common payee
// rules; the model is updated in place.
Saida AjustaCampos(const Entrada& e, Modelo& m);

// The column value after a run's writes (the writes win over the row).
std::string ValorApos(const Entrada& e, const Saida& s, const std::string& coluna);

// ---- Fixed form-of-payment lists -------------------------------------------

struct Item {
    const char* texto;  // stored as DESCRICAO_MODALIDADE, verbatim
    const char* codigo; // "" writes no code
    // Writes in insert and edit, then the new-row-only writes.
    std::vector<Escrita> efeitos;
    std::vector<Escrita> efeitosNovo;
};

struct Lista {
    const char* componente; // the combo's name
    int banco;
    bool cnab240;
    std::vector<Escrita> inicio;     // start effects in insert and edit
    std::vector<Escrita> inicioNovo; // start effects of a new row
    std::vector<Item> itens;
    bool limpaInss; // a code other than "16" clears the INSS parameter
};

const std::vector<Lista>& Listas();
const Lista* ListaDoBanco(int banco, const std::string& leiaute);
// The item a stored description selects; -1 when none matches.
int PosicaoDaDescricao(const Lista& l, const std::string& descricao);

// The writes of choosing a position (start effects, item, INSS clearing,
// end effects), for a row in insert (novo) or edit. `coluna` reads the row.
std::vector<Escrita> EscolheItem(const Lista& l, int pos, bool novo,
                                 const std::function<std::string(const std::string&)>& coluna,
                                 const std::function<std::string(const std::string&)>& fornecedor);

// ---- PIX keys -------------------------------------------------------------

struct TipoChave {
    const char* codigo;
    const char* texto;
    bool soDigitos;
    int tamanho;
};
const std::vector<TipoChave>& TiposChave();
// The longest key for a type ("" none: 40).
int TamanhoChave(const std::string& tipo);

// The key after one typed character (ch '\b' is backspace) at the end of
// `chave`; nullopt when the character is refused.
std::optional<std::string> DigitaChave(const std::string& tipo, const std::string& chave, char ch);

// The check of a key in its stored form (a key field's exit, the saves, the
// supplier update, the payables' row checks), on the key trimmed: "01" a
// Brazilian mobile, "+55", an area code in use and nine digits beginning
// with 9; "02" an e-mail as the DICT takes it, at most 77 characters; "03"
// a valid CPF (11 digits) or CNPJ (14); "04" a UUID (8-4-4-4-12); any other
// type at most 40 characters; never a control character. The error text, or
// nullopt when it passes (an empty key passes: the required fields are the
// callers').
std::optional<std::string> ConfereChave(const std::string& tipo, const std::string& chave);
// The key as it is checked and stored: the blanks around it gone.
std::string ChaveAparada(const std::string& chave);
// A key as it arrives (typed, pasted, looked up, read, from the register)
// brought to the form it is checked in, the same whichever way it came: a
// CPF/CNPJ without blanks, dots, hyphens and slashes; a telephone without
// its mask, "+55" in front unless it brings its own "+" (as typing puts it).
std::string NormalizaChave(const std::string& tipo, const std::string& chave);
// The stored form: normalised and upper-cased.
std::string ChaveGuardada(const std::string& tipo, const std::string& chave);

// Banrisul's save checks: the box's text, or nullopt when the row may go on.
// `canalPix`: the clearing-channel choice is "009".
std::optional<std::string> ConfereBanrisul(bool canalPix, const std::string& codigo, const std::string& tipo,
                                           const std::string& chave);

// Banrisul key-type step: whether the payee account may be edited.
bool ContaBanrisulEditavel(bool tipoHabilitado, const std::string& tipo);

// ---- Exit steps of the instruction choices -----------------------------------

// What leaving a choice does: a default written, then the control focused
// ("" stays).
struct PassoSaida {
    std::optional<Escrita> escrita;
    std::string foco;
    bool operator==(const PassoSaida&) const = default;
};

enum class Saida237 {
    TipoDocTed,    // the PagFor DOC/TED type
    Finalidade,    // either PagFor purpose list
    HoraSaldo,     // the PagFor balance time
    TipoContaDDA,  // the DDA page's account type
    TipoContaHSBC, // HSBC's account type
};

// `coluna` reads the row; `documentoVisivel`: the DDA page's document type
// is shown.
PassoSaida SaidaEscolha(Saida237 de, const std::function<std::string(const std::string&)>& coluna,
                        bool documentoVisivel = true);

} // namespace zanto::payment_modalities::regras
