// Pure rules of the settlement of receivable titles: preparing a work row,
// the open-titles criteria, the settlement kinds, the settled rows and their
// buttons, the receipt detail's value rule and account checks, the bank
// movement row and the promissory note's printed lines.
//
// None of them touches the database or a screen; the screens read their
// inputs from their datasets and write the results back.
#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::settlement {

// ---- work rows --------------------------------------------------------------

// What the open-titles list gives of a title (values for the base date).
struct TituloAberto {
    double sequencial = 0;
    double codigoEmpresa = 0;
    std::string numeroTitulo;
    Currency valorAberto, valorAtualizado, valorMulta, valorMora, abatimento;
    // What the title's earlier receipts took in the discounts that carry the
    // rebate: the row offers only the rest.
    Currency abatimentoTomado;
    double diasAtraso = 0;
    TDateTime dataDesconto; // 0: no discount date
    double descontoPercentual = 0;
};

// The company's settlement parameters: the default account numbers of the
// two additions and two discounts, and which amount each one takes.
struct ParametrosRecebimento {
    std::string contaAcrescimo1, contaAcrescimo2, contaDesconto1, contaDesconto2;
    bool acrescimo1Multa = false, acrescimo1Mora = false;
    bool acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1DescontoAte = false, desconto1Abatimento = false;
    bool desconto2DescontoAte = false, desconto2Abatimento = false;
};

struct LinhaTrabalho {
    double sequencialTitulo = 0;
    double codigoTipoBaixa = 0;
    Currency valorBruto, valorLiquido, acrescimo1, acrescimo2, desconto1, desconto2;
    // Account numbers; empty is Null.
    std::string contaCa1, contaCa2, contaCd1, contaCd2;
    TDateTime data;
};

// The work row of one open title for a settlement of kind `tipo` on the base
// date; the rebate offered is what earlier receipts left of it, to cents and
// never below 0. In a full return the direct kinds ("D", "F", "N") are prepared with
// zero amounts and no accounts.
LinhaTrabalho PreparaLinha(const TituloAberto& titulo, const ParametrosRecebimento& parametros,
                           TDateTime dataBase, double codigoTipoBaixa, std::string_view tipo,
                           bool devolucaoIntegral);

// `percentual` % of `base`: the exact decimal product rounded half away from
// zero to four places, then to cents (1.5 % of 332.33 is 4.99).
Currency PercentualEmCentavos(Currency base, double percentual);

// An account number that stands for "no account": empty, blank or 0.
bool ContaVazia(std::string_view conta);

// A work row still fits its title as the database holds it at the write:
// the title not written off and its open value at least the row's gross at
// cents; for a conversion, which writes off the whole open value while the
// destinations balance the gross, equal to it.
bool TituloConfere(bool baixado, Currency aberto, Currency bruto, bool conversao);
// The error box for the titles that no longer fit their rows.
std::string MensagemTitulosAlterados(const std::vector<std::string>& numeros);

// ---- criteria of the open-titles list -----------------------------------------

enum class Criterio { Chave = 0, NumeroTitulo, Cliente, Periodo, CodigoBarras, Representante };

// The lines added to the list's SQL by a search. Cliente and Representante add
// nothing for code 0. Chave, Número Título and Código Barras search by the
// gathered keys (AcrescimoChaves).
std::string AcrescimoCriterio(Criterio criterio, double codigo);

// The condition on the keys gathered one by one ("1,2,3").
std::string AcrescimoChaves(std::string_view clausula);

// Adds a key to the comma-separated list.
std::string IncluiChave(std::string_view clausula, double chave);

// The month parameter: "00" for every month, else "01" to "12".
std::string MesParametro(int mes);

// The error text of a reversed period; empty when the period is fine.
std::string VerificaPeriodo(TDateTime inicial, TDateTime final);

// ---- settlement kinds ---------------------------------------------------------

enum class SelecaoTipo {
    Nenhum,   // no kind (code 0) or not offered: Baixar disabled
    Varios,   // "B", "C", "V": several rows may be marked
    Um,       // "D", "F", "N": one row
    Invalido, // any other TIPO: the message, Baixar disabled
};

SelecaoTipo ClassificaTipo(std::string_view tipo);
inline bool TipoDireto(std::string_view tipo) { return ClassificaTipo(tipo) == SelecaoTipo::Um; }

extern const char* const kMensagemTipoInvalido;    // "Tipo de baixa inválida !"
extern const char* const kMensagemTiposPermitidos; // the box with the six kinds
extern const char* const kMensagemEspecieRecusadaInicio;

// The box of the kind/species check for the refused titles' numbers.
std::string MensagemEspecieRecusada(const std::vector<std::string>& numeros);

// ---- settled rows ---------------------------------------------------------------

enum class LinhaBaixa { Nenhuma, RecebimentoDireto, MovimentoBancario, Cheque, Conversao };

// The row kind, told by which key column of the settled list is non-zero.
LinhaBaixa ClassificaLinhaBaixa(double titulo, double movimento, double cheque, double recebimentoFatura);

struct EstadoBotoesBaixa {
    bool modifica = false;
    bool cancelaTitulo = false; // the detail panel's Ca&ncelar
    bool imprimeVisivel = false;
};

EstadoBotoesBaixa BotoesDaLinha(LinhaBaixa linha, bool permiteCancelar);

// ---- the receipt detail -----------------------------------------------------------

enum class ValorDigitado { Bruto, Liquido };

struct ValoresRecebimento {
    Currency bruto, liquido, acrescimo1, acrescimo2, desconto1, desconto2;
    std::string contaCa1, contaCa2, contaCd1, contaCd2;
};

// With Bruto the net value follows the gross one; with Líquido the reverse.
void AplicaRegraValor(ValorDigitado digitado, ValoresRecebimento& v);

// "Falta Conta Acréscimo 1 !" and the others for the first amount above 0
// without an account; empty when every amount has one.
std::string FaltaConta(const ValoresRecebimento& v);
// The same, also for an amount whose account number names no accounting
// account (`existe` false): stored, it would be an account of 0.
std::string FaltaConta(const ValoresRecebimento& v, const std::function<bool(const std::string&)>& existe);

// ---- amounts typed ------------------------------------------------------------------------

// An amount with a fraction of a cent ("10,005").
bool FracaoDeCentavo(double valor);

// What refuses an amount: the field (the dataset's column) and the message
// naming it.
struct RecusaValor {
    std::string campo;
    std::string mensagem;
};

// A receipt's amounts as typed, before the value rule rounds them.
struct ValoresDigitados {
    double bruto = 0, liquido = 0, acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
};

// A receipt the per-title detail keeps: no amount with a fraction of a cent,
// gross and net above 0, no addition or discount below 0, and the gross not
// above the title's open value; nullopt when it passes. The value typed
// (`digitado`) is checked before the one that follows from it.
std::optional<RecusaValor> ConfereValores(const ValoresDigitados& v, double aberto,
                                          ValorDigitado digitado = ValorDigitado::Bruto);

// A cheque kept: its value above 0 without a fraction of a cent, and a due
// date; nullopt when it passes.
std::optional<RecusaValor> ConfereCheque(double valor, bool temVencimento);

// ---- the bank movement ----------------------------------------------------------------

// The setting "gera_doc_sequencial_bancario": the movement key is drawn when
// the dialog shows and is its document number.
bool DocumentoSequencial(std::string_view configuracao);

// The document of the dialog: the title number for one work row, else "DIVERSOS".
std::string DocumentoInicial(const std::vector<std::string>& numerosTitulos);

struct LinhaMovimento {
    double codigoEmpresa = 0;
    Currency valor;
};

// Company (that of the last work row) and value (sum of the net values) of
// the movement; the companies and net values come in the work rows' order.
LinhaMovimento MovimentoDasLinhas(const std::vector<double>& empresas, const std::vector<Currency>& liquidos);

// ---- the cheque entry and its CMC7 reader ---------------------------------------

// The fields of a CMC7 code: the text cleaned of the reader's separators
// ('!', ':', '<', '>', '?', 'Ç', 'ç') and of blanks around it; bank 1-3,
// agency 4-7, cheque 12-17, account 24-29, and the whole 30 as the code.
// Nullopt when the code fails VerificaCmc7: nothing of it is written then.
struct CamposCmc7 {
    std::string banco, agencia, cheque, conta, codigo;
};
std::optional<CamposCmc7> DivideCmc7(std::string_view texto);
std::string LimpaCmc7(std::string_view texto);

// A CMC7 check digit of `digitos`: modulo 10, weights 2, 1, 2, ... from the
// rightmost digit, the digits of each product summed, (10 - sum mod 10) mod 10.
int DigitoCmc7(std::string_view digitos);
extern const char* const kMensagemTamanhoCmc7; // "Quantidade de caracteres inválida ..."
extern const char* const kMensagemLeituraCmc7; // "Erro na leitura do cheque!"
// The one check of a code read, typed or saved, on the cleaned text: not 30
// characters long, the length message; 30 but not all digits or a check
// digit wrong (8 checks 9-18, 19 checks 1-7, 30 checks 20-29), the reading
// message; empty when it passes.
std::string VerificaCmc7(std::string_view texto);

// What the entry shows for the reader setting ("utiliza_leitor_cheque"), the
// workstation's TIPO_LEITOR and whether configuring the reader failed.
struct EstadoLeitor {
    bool leitorVisivel = false;    // "Configurar" and the LED
    bool camposAbertos = true;     // bank, agency, account, cheque number and the bank lookup
    bool abrePorta = false;        // the port is configured and opened
    bool codigoAberto = false;     // the CMC7 field editable
    bool desbloqueioAtivo = false; // its unlock button
};
EstadoLeitor EstadoDoLeitor(int utilizaLeitor, std::string_view tipoLeitor, bool falhou);

// A new cheque may be added while the settlement holds fewer than two titles
// or no cheque yet: never several titles with several cheques.
inline bool PermiteNovoCheque(int titulos, int cheques) { return titulos < 2 || cheques == 0; }

// ---- settlement totals -----------------------------------------------------------

// Two totals agree when they read the same printed ",##0.00": a residue of
// either sum never refuses (60.10 + 39.90 against 100.00).
bool TotaisIguais(Currency a, Currency b);
// What a new destination title of a conversion starts with: what the origins'
// gross leaves after the destinations already made, never below 0.
Currency ValorNovoTitulo(Currency totalOrigens, Currency totalDestinos);

// A conversion's new title takes a commitment of a group of type "R"
// (receitas) or "I" (não operacionais); the refusal's text under the chart
// in use; empty when it passes.
std::string RecusaEmpenhoConversao(std::string_view tipoGrupo, bool planoContasUnificado);
extern const char* const kMensagemContaContabilConversao;

// ---- collection instructions ----------------------------------------------------------

// A value to cents as the instruction screen rounds it: the whole part and the
// cents kept, one cent more when the next decimal is 5 or more (12.345 is
// 12.35, 12.344 is 12.34, 0.005 is 0.01, 7.999 is 8.00). On the decimal value.
Currency Truncar(Currency valor);

// A value complement as stored: two decimals, decimal comma, no thousands
// point ("1234,50"), which the database's number conversion reads back.
std::string TextoComplemento(Currency valor);

// A converted title ("D") whose species turns to "CO" with another bank gets
// its fine and daily interest from the species.
bool RedefineMultaMora(std::string_view origemTitulo, std::string_view tipoEspecie, double bancoTitulo,
                       double bancoEspecie);
struct MultaMora {
    Currency multa;        // to cents, rounded once
    double moraDiaria = 0; // to four decimals
};
// The settings "CALCULO_MORA" and "CALCULO_MULTA" (case-folded) run opposite
// ways: "METODO_C" keeps the interest as a rate and turns the fine into an
// amount of the title's value; any other keeps the fine and turns the
// interest into an amount (1,000.00 with 0.033 and 2: 0.033 and 20.00, or
// 0.33 and 2).
MultaMora MultaMoraDaEspecie(Currency valorTitulo, double percentualMoraDiaria, double multa,
                             std::string_view calculoMora, std::string_view calculoMulta);

// What the goods-return screen holds for the instruction screen, handed over
// as values by the opener.
struct DevolucaoInstrucao {
    int tipo = 0;              // return kind, 0 "Devolução" to 8
    bool integral = false;     // "Integral" (else "Parcial")
    bool quebraPeso = false;   // "Quebra de Peso"
    int indicadorAgrupado = 0; // the grouped-order indicator
    double pedido = 0;         // SEQUENCIAL_PEDIDO
    double idDevolucao = 0;    // id_devolucao_pedido
    std::string composicao;    // the order's COMPOSICAO
    Currency totalDesconto2, totalValorIcmsSt, totalGeral, totalDesconto, descontoSobrepreco;
};
// The return parameters' instruction codes, each pair without and with
// electronic collection.
struct InstrucoesDevolucao {
    double classificacaoSemEnvio = 0, classificacaoComEnvio = 0;
    double instrucaoParcialDeposito = 0, codigoInstrucaoParcial = 0;
    double instrucaoIntegralDeposito = 0, codigoInstrucaoIntegral = 0;
    double devolucaoOutraVendaSemEnvio = 0, devolucaoOutraVendaComEnvio = 0;
};
// The instruction preset for the return; nullopt keeps the one preset before
// (kinds 2, 3, 4, 5 and 7).
std::optional<double> InstrucaoDaDevolucao(const DevolucaoInstrucao& d, const InstrucoesDevolucao& p,
                                           bool cobrancaEletronica);
// A new entry's value complement for a title of `valor`, `abatimento` and
// `valorAberto` (which holds the rebate: what is owed is the open value less
// the rebate).
Currency ComplementoDevolucao(const DevolucaoInstrucao& d, Currency valor, Currency abatimento,
                              Currency valorAberto);

// The title list's search text: the variant wrapped as "SELECT * FROM (" ...
// ")", then the WHERE marker, one line "WHERE \"column\" predicate" and the
// ORDER BY marker, each on a line of its own. The column must be one of the
// list's own (`colunas`), else nullopt: it is quoted into the text.
std::optional<std::string> TextoPesquisaTitulo(std::string_view variante, std::string_view coluna,
                                               std::string_view predicado,
                                               const std::vector<std::string>& colunas);
// The list as shown: "SELECT * FROM ( " base " ) " with, when titles are
// listed, the condition that leaves their keys out.
std::string TextoSemListados(std::string_view base, const std::vector<double>& listados);
// The search value under the case option: 0 upper, 1 lower, else as typed.
std::string ValorDaCaixa(std::string_view valor, int caixa);
// The instruction total's closing check: the instructions' sum against the
// return's total at cents; the question when they differ, empty otherwise.
std::string PerguntaTotalDevolucao(Currency soma, Currency total);
// The closing check applies: ungrouped order, kind 0 or 1, "Integral", a
// composition other than "O".
bool ConfereTotalDevolucao(const DevolucaoInstrucao& d);

// ---- the promissory note ----------------------------------------------------------------

// "cinco dia(s) do mês de Março do ano de dois mil e vinte e seis".
std::string TextoDataNota(int dia, std::string_view mes, int ano);

// The two printed lines of a long text: wrapped at the label's width as a
// memo would (the text followed by " *" 300 times), then each line followed
// by " *" 80 times and cut where its label ends (the second label's width,
// when given, for the second line). `quebra` wraps a text at the first
// label's width, `largura` measures one at the labels' font.
struct DuasLinhas {
    std::string primeira, segunda;
};
DuasLinhas DivideEmDuasLinhas(const std::string& texto, double larguraRotulo,
                              const std::function<std::vector<std::string>(const std::string&)>& quebra,
                              const std::function<double(const std::string&)>& largura,
                              double larguraSegundo = 0);

} // namespace zanto::settlement
