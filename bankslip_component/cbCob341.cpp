/*
 * Computes bank 341's check digit, barcode free field and slip texts, and holds in cnab400 a
 * 400-column remittance and return layout that TcbBanco341 calls with its own code and name.
 * GerarRemessa writes a header built from the first title, one detail per title and a trailer,
 * numbering the lines from 1. LerRetorno first checks the whole return: signature, bank code,
 * widths and trailer. It then checks each line's type and sequence while reading every detail into
 * one reused work title, which is added to the collection. Any failure empties the collection.
 */
#include "bankslip_component/cbCob341.h"

#include "bankslip_component/cbCnab.h"
#include "bankslip_component/cbCobComum.h"
#include "bankslip_component/cbCobranca.h"
#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco341::GetNomeBanco() const { return "Banco Itaú S.A."; }

std::string TcbBanco341::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // Widths are agency 4, account 5, carteira 3 and nosso número 8, 20 columns in all.
    // GetCampoLivreCodigoBarra recomputes this same digit inline from the same four parts.
    return Modulo10(FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(conta.NumeroConta, 5) +
                    FormatarCampo(ATitulo.Carteira, 3) + FormatarCampo(ATitulo.NossoNumero, 8));
}

std::string TcbBanco341::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    const std::string agencia = FormatarCampo(conta.CodigoAgencia, 4);
    const std::string numeroConta = FormatarCampo(conta.NumeroConta, 5);
    const std::string carteira = FormatarCampo(ATitulo.Carteira, 3);
    const std::string nossoNumero = FormatarCampo(ATitulo.NossoNumero, 8);
    // Layout: carteira 3, nosso número 8, the nosso-número digit, agency 4, account 5, a digit
    // over agency and account alone, then "000". That makes 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25
    // columns.
    return carteira + nossoNumero + Modulo10(agencia + numeroConta + carteira + nossoNumero) + agencia +
           numeroConta + Modulo10(agencia + numeroConta) + "000";
}

void TcbBanco341::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    // The slip prints the payee code at 5 columns in the place where the digit and the free field
    // use the account number.
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" +
                            FormatarCampo(cedente.CodigoCedente, 5) + "-" + cedente.DigitoCodigoCedente;
    ANossoNumero = FormatarCampo(ATitulo.Carteira, 3) + "/" + FormatarCampo(ATitulo.NossoNumero, 8) + "-" +
                   ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco341::GerarRemessa(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const {
    // The layout receives this bank's code and name as arguments, so the same cnab400 functions
    // can serve another bank's code.
    return cnab400::GerarRemessa("341", GetNomeBanco(), ACobranca, Remessa);
}

bool TcbBanco341::LerRetorno(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const {
    return cnab400::LerRetorno("341", GetNomeBanco(), ACobranca, Retorno);
}

namespace {
const TcbRegistroBanco<TcbBanco341> registro341("341");
}

// --- CNAB400 of banks 341 and 653 ------------------------------------------

namespace cnab400 {

namespace {

using cnab::Registro;

// Every line of both files must be exactly this wide; LerRetorno refuses a line of any other
// width.
constexpr int Largura = 400;

// Individuals map to "01", companies to "02" and every other inscription kind to "03". The same
// codes serve payee and payer.
std::string CodigoInscricao(TTipoInscricao t) {
    switch (t) {
    case tiPessoaFisica:
        return "01";
    case tiPessoaJuridica:
        return "02";
    default:
        return "03";
    }
}

// Empty when the layout has no command for the occurrence.
std::string_view CodigoOcorrenciaRemessa(TTipoOcorrencia t) {
    // Detail lines depend on this: Detalhe throws for a title whose occurrence maps to the empty
    // view, naming its nosso número and seu número.
    switch (t) {
    case toRemessaRegistrar:
        return "01";
    case toRemessaBaixar:
        return "02";
    case toRemessaConcederAbatimento:
        return "04";
    case toRemessaCancelarAbatimento:
        return "05";
    case toRemessaAlterarVencimento:
        return "06";
    case toRemessaAlterarNumeroControle:
        return "08";
    case toRemessaProtestar:
        return "09";
    case toRemessaCancelarInstrucaoProtesto:
        return "18";
    case toRemessaDispensarJuros:
        return "47";
    default:
        return {};
    }
}

std::string_view CodigoEspecie(TEspecieDocumento e) {
    // The indicação and rural variants share their base kind's code. Any kind not listed is sent
    // as "99".
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao:
        return "01";
    case edNotaPromissoria:
    case edNotaPromissoriaRural:
        return "02";
    case edNotaSeguro:
        return "03";
    case edMensalidadeEscolar:
        return "04";
    case edRecibo:
        return "05";
    case edContrato:
        return "06";
    case edCosseguros:
        return "07";
    case edDuplicataServico:
    case edDuplicataServicoIndicacao:
        return "08";
    case edLetraCambio:
        return "09";
    case edNotaDebito:
        return "13";
    default:
        return "99";
    }
}

TTipoOcorrencia OcorrenciaRetorno(long long codigo) {
    // Several bank codes fold into one occurrence kind: 6 and 8 both mean liquidated, 16 and 17 a
    // refused command, and the long list of fee codes all become toRetornoDebitoTarifas. Any
    // unlisted code becomes toRetornoOutrasOcorrencias.
    switch (codigo) {
    case 2:
        return toRetornoRegistroConfirmado;
    case 3:
        return toRetornoRegistroRecusado;
    case 6:
    case 8:
        return toRetornoLiquidado;
    case 9:
        return toRetornoBaixado;
    case 11:
        return toRetornoTituloEmSer;
    case 12:
        return toRetornoAbatimentoConcedido;
    case 13:
        return toRetornoAbatimentoCancelado;
    case 14:
        return toRetornoVencimentoAlterado;
    case 16:
    case 17:
        return toRetornoComandoRecusado;
    case 19:
        return toRetornoRecebimentoInstrucaoProtestar;
    case 20:
        return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23:
        return toRetornoEncaminhadoACartorio;
    case 32:
        return toRetornoProtestado;
    case 34:
    case 45:
        return toRetornoDespesasProtesto;
    case 35:
    case 46:
        return toRetornoDespesasSustacaoProtesto;
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 33:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 48:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
    case 56:
        return toRetornoDebitoTarifas;
    default:
        return toRetornoOutrasOcorrencias;
    }
}

TEspecieDocumento EspecieRetorno(long long codigo) {
    // Reverses CodigoEspecie for the listed codes but loses the variants. A title sent as
    // edDuplicataMercantialIndicacao ("01") returns as edDuplicataMercantil. "99" and every other
    // code return as edOutros.
    switch (codigo) {
    case 1:
        return edDuplicataMercantil;
    case 2:
        return edNotaPromissoria;
    case 3:
        return edNotaSeguro;
    case 4:
        return edMensalidadeEscolar;
    case 5:
        return edRecibo;
    case 6:
        return edContrato;
    case 7:
        return edCosseguros;
    case 8:
        return edDuplicataServico;
    case 9:
        return edLetraCambio;
    case 13:
        return edNotaDebito;
    default:
        return edOutros;
    }
}

// The layout keeps one column for the account digit: its first character.
std::string PrimeiroCaractere(std::string_view texto) { return regras::Esquerda(Trim(texto), 1); }

// Builds the header from the first title's account and payee name. Column pairs are 1-based and
// inclusive: columns 1-11 hold the 11-character literal and columns 395-400 the 6-digit sequence.
// The header's sequence is fixed at 000001, the value LerRetorno also demands of a return header.
std::string Cabecalho(std::string_view codigo, const std::string& nome, const TcbCobranca& cobranca,
                      const TcbTitulo& primeiro) {
    const TcbContaBancaria& conta = primeiro.Cedente().ContaBancaria();
    Registro r(Largura, "Cabeçalho da remessa");
    r.Literal(1, 11, "01REMESSA01", "identificação do arquivo");
    r.Texto(12, 26, "COBRANCA", "serviço");
    r.Numero(27, 30, conta.CodigoAgencia, "Cedente.ContaBancaria.CodigoAgencia");
    r.Literal(31, 32, "00", "complemento");
    r.Numero(33, 37, conta.NumeroConta, "Cedente.ContaBancaria.NumeroConta");
    // A blank account digit gives an empty text, because PrimeiroCaractere trims before it takes
    // one character.
    r.Texto(38, 38, PrimeiroCaractere(conta.DigitoConta), "Cedente.ContaBancaria.DigitoConta");
    r.TextoLivre(47, 76, primeiro.Cedente().Nome, "Cedente.Nome");
    r.Numero(77, 79, codigo, "código do banco");
    // The layout's own cut: the bank's name in 15 columns.
    r.Texto(80, 94, FormatarCampo(nome, 15, true, ' '), "nome do banco");
    r.Data(95, 100, cobranca.DataArquivo, "DDMMAA", "DataArquivo");
    r.Literal(395, 400, "000001", "número sequencial");
    return r.Linha();
}

std::string Detalhe(std::string_view codigo, const TcbTitulo& t, long long sequencia) {
    const TcbCedente& cedente = t.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    const TcbPessoa& sacado = t.Sacado();
    const TcbEndereco& endereco = sacado.Endereco();
    const std::string_view ocorrencia = CodigoOcorrenciaRemessa(t.TipoOcorrencia);
    // Checked before any column is written, so a title with an unmapped occurrence never yields a
    // partial record.
    if (ocorrencia.empty())
        throw ECobrancaError("Ocorrência inválida em remessa - Nosso número: " + t.NossoNumero +
                             " / Seu número: " + t.SeuNumero);

    // The record is labelled with cnab::DonoTitulo(t), where the header and the trailer pass fixed
    // labels.
    Registro r(Largura, cnab::DonoTitulo(t));
    r.Literal(1, 1, "1", "tipo de registro");
    r.Literal(2, 3, CodigoInscricao(cedente.TipoInscricao), "Cedente.TipoInscricao");
    r.Numero(4, 17, cedente.NumeroCPFCGC, "Cedente.NumeroCPFCGC");
    r.Numero(18, 21, conta.CodigoAgencia, "Cedente.ContaBancaria.CodigoAgencia");
    r.Literal(22, 23, "00", "complemento");
    r.Numero(24, 28, conta.NumeroConta, "Cedente.ContaBancaria.NumeroConta");
    r.Texto(29, 29, PrimeiroCaractere(conta.DigitoConta), "Cedente.ContaBancaria.DigitoConta");
    r.Texto(38, 62, t.SeuNumero, "SeuNumero");
    r.Numero(63, 70, t.NossoNumero, "NossoNumero");
    // The currency quantity is written as zero, as is the collecting agency at 143-147.
    r.Numero(71, 83, 0, "quantidade de moeda");
    r.Numero(84, 86, t.Carteira, "Carteira");
    r.Literal(108, 108, "I", "código da carteira");
    r.Literal(109, 110, ocorrencia, "TipoOcorrencia");
    r.Texto(111, 120, t.NumeroDocumento, "NumeroDocumento");
    r.Data(121, 126, t.DataVencimento, "DDMMAA", "DataVencimento");
    r.Valor(127, 139, t.ValorDocumento, "ValorDocumento");
    r.Numero(140, 142, codigo, "código do banco");
    r.Numero(143, 147, 0, "agência cobradora");
    r.Literal(148, 149, CodigoEspecie(t.EspecieDocumento), "EspecieDocumento");
    r.Literal(150, 150, t.AceiteDocumento == adSim ? "A" : "N", "AceiteDocumento");
    r.Data(151, 156, t.DataDocumento, "DDMMAA", "DataDocumento");
    r.Valor(161, 173, t.ValorMoraJuros, "ValorMoraJuros");
    r.Data(174, 179, t.DataDesconto, "DDMMAA", "DataDesconto");
    r.Valor(180, 192, t.ValorDesconto, "ValorDesconto");
    r.Valor(193, 205, t.ValorIOF, "ValorIOF");
    r.Valor(206, 218, t.ValorAbatimento, "ValorAbatimento");
    r.Literal(219, 220, CodigoInscricao(sacado.TipoInscricao), "Sacado.TipoInscricao");
    r.Numero(221, 234, sacado.NumeroCPFCGC, "Sacado.NumeroCPFCGC");
    r.TextoLivre(235, 264, sacado.Nome, "Sacado.Nome");
    // Street, number and complement are joined with single spaces into one 40-column field.
    r.TextoLivre(275, 314, endereco.Rua + " " + endereco.Numero + " " + endereco.Complemento,
                 "Sacado.Endereco (Rua, Numero, Complemento)");
    r.TextoLivre(315, 326, endereco.Bairro, "Sacado.Endereco.Bairro");
    r.Ajustado(327, 334, endereco.CEP.str(), "Sacado.Endereco.CEP", true, '0');
    r.TextoLivre(335, 349, endereco.Cidade, "Sacado.Endereco.Cidade");
    r.Ajustado(350, 351, endereco.Estado.str(), "Sacado.Endereco.Estado", false, ' ');
    r.Numero(395, 400, sequencia, "número sequencial");
    return r.Linha();
}

// The trailer carries only its type and a sequence number; GerarRemessa passes the title count
// plus 2.
std::string Trailer(long long sequencia) {
    Registro r(Largura, "Trailer da remessa");
    r.Literal(1, 1, "9", "tipo de registro");
    r.Numero(395, 400, sequencia, "número sequencial");
    return r.Linha();
}

void PertenceAoBanco(std::string_view codigo, const std::string& nome, const TcbTitulo& t) {
    // Compares the bank code on the title's account with codigo. The error message names both
    // codigo and nome.
    if (t.Cedente().ContaBancaria().Banco().Codigo() != codigo)
        throw ECobrancaError("Titulo não pertence ao banco " + std::string(codigo) + " - " + nome);
}

// One detail line into the work title; every field the layout reads is
// written, so nothing of the previous line survives in it.
void LerDetalhe(std::string_view l, TcbTitulo& t) {
    // The payee's name and bank code are not read here; LerRetorno sets them once on the work
    // title before the loop.
    TcbCedente& cedente = t.Cedente();
    TcbContaBancaria& conta = cedente.ContaBancaria();
    const std::string_view inscricao = cnab::Campo(l, 2, 3);
    cedente.TipoInscricao = inscricao == "01"   ? tiPessoaFisica
                            : inscricao == "02" ? tiPessoaJuridica
                                                : tiOutro;
    cedente.NumeroCPFCGC = cnab::LerTexto(l, 4, 17);
    conta.CodigoAgencia = cnab::LerTexto(l, 18, 21);
    conta.NumeroConta = cnab::LerTexto(l, 24, 28);
    // No separate payee code is read: the account number and, two lines below, the account digit
    // are copied into the payee code and its digit.
    cedente.CodigoCedente = conta.NumeroConta;
    conta.DigitoConta = cnab::LerTexto(l, 29, 29);
    cedente.DigitoCodigoCedente = conta.DigitoConta;
    t.SeuNumero = cnab::LerTexto(l, 38, 62);
    t.NossoNumero = cnab::LerTexto(l, 63, 70);
    t.Carteira = cnab::LerTexto(l, 83, 85);
    // A blank occurrence column is refused. A non-blank code that is unknown maps to
    // toRetornoOutrasOcorrencias instead.
    if (cnab::Campo(l, 109, 110).find_first_not_of(' ') == std::string_view::npos)
        throw ECobrancaError("código de ocorrência em branco (posições 109-110)");
    t.TipoOcorrencia = OcorrenciaRetorno(cnab::LerNumero(l, 109, 110));
    t.ValorDocumento = cnab::LerValor(l, 153, 165);
    // A blank kind column becomes edOutros without any number being read; a present code goes
    // through EspecieRetorno.
    t.EspecieDocumento = cnab::Campo(l, 174, 175).find_first_not_of(' ') == std::string_view::npos
                             ? edOutros
                             : EspecieRetorno(cnab::LerNumero(l, 174, 175));
    t.ValorDespesaCobranca = cnab::LerValor(l, 176, 188);
    t.ValorIOF = cnab::LerValor(l, 215, 227);
    t.ValorAbatimento = cnab::LerValor(l, 228, 240);
    t.ValorDesconto = cnab::LerValor(l, 241, 253);
    t.ValorMoraJuros = cnab::LerValor(l, 267, 279);
    t.ValorOutrosCreditos = cnab::LerValor(l, 280, 292);
    t.DataCredito = cnab::LerData(l, 296, 301, "DDMMAA");
    t.Sacado().Nome = cnab::LerTexto(l, 325, 354);
    // The payer's inscription kind is not read from the line, so each detail sets it to tiOutro.
    t.Sacado().TipoInscricao = tiOutro;
}

} // namespace

bool GerarRemessa(std::string_view codigo, const std::string& nome, TcbCobranca& ACobranca,
                  std::vector<std::string>& Remessa) {
    // The output is cleared first, so each call starts the file afresh. An empty title collection
    // then throws before any line is written.
    Remessa.clear();
    const TcbTituloList& titulos = ACobranca.Titulos();
    if (titulos.Count() == 0)
        throw ECobrancaError("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    // The first title is checked before the header, because the header takes its agency, account
    // and payee name from it. The loop checks it again with the rest.
    PertenceAoBanco(codigo, nome, titulos[0]);
    // One line per title, plus one each for the header and the trailer.
    Remessa.reserve(static_cast<std::size_t>(titulos.Count()) + 2);
    Remessa.push_back(Cabecalho(codigo, nome, ACobranca, titulos[0]));
    for (int i = 0; i < titulos.Count(); ++i) {
        PertenceAoBanco(codigo, nome, titulos[i]);
        // Example: three titles give details numbered 2, 3 and 4, then a trailer numbered 5, after
        // header 000001.
        Remessa.push_back(Detalhe(codigo, titulos[i], i + 2LL));
    }
    Remessa.push_back(Trailer(titulos.Count() + 2LL));
    return true;
}

bool LerRetorno(std::string_view codigo, const std::string& nome, TcbCobranca& ACobranca,
                const std::vector<std::string>& Retorno) {
    TcbTituloList& titulos = ACobranca.Titulos();
    // Emptied before any check, so a refused file also leaves no titles behind.
    titulos.Clear();
    // A file saved with extra line breaks at its end has empty lines there.
    const std::size_t n = cnab::SemVaziasNoFim(Retorno);
    if (n == 0) throw ECobrancaError("O retorno está vazio. Não há dados para processar");

    const std::string& cabecalho = Retorno[0];
    // compare is also non-zero for a first line shorter than 19 characters, so such a line fails
    // here, before the width check.
    if (cabecalho.compare(0, 19, "02RETORNO01COBRANCA") != 0)
        throw ECobrancaError(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança");
    const std::string banco = "banco " + std::string(codigo) + " - " + nome;
    auto conferirLargura = [&](std::size_t i) {
        if (Retorno[i].size() != Largura)
            throw ECobrancaError("Retorno do " + banco + ": a linha " + std::to_string(i + 1) + " tem " +
                                 std::to_string(Retorno[i].size()) + " caracteres em vez de 400");
    };
    // The header's width is checked before its bank code is read from columns 77-79, so those
    // columns exist.
    conferirLargura(0);
    if (cnab::Campo(cabecalho, 77, 79) != codigo)
        throw ECobrancaError("Este não é um retorno de cobrança do " + banco);
    // All widths are checked before any content is read, which also keeps every first-character
    // test below in range.
    for (std::size_t i = 1; i < n; ++i)
        conferirLargura(i);
    // Without its trailer the file may have been cut short: better no titles
    // than some of them taken for all.
    if (n < 2 || Retorno[n - 1][0] != '9')
        throw ECobrancaError("Retorno do " + banco +
                             " sem o registro trailer na última linha: o arquivo está incompleto");

    // Header values are held in locals and stored on ACobranca only after every detail has passed.
    const std::string nomeCedente = Trim(cnab::LerTexto(cabecalho, 47, 76));
    TDateTime dataArquivo;
    long long numeroArquivo = 0;
    try {
        dataArquivo = cnab::LerData(cabecalho, 95, 100, "DDMMAA");
        numeroArquivo = cnab::LerNumero(cabecalho, 109, 113);
        // The header's own sequence number must be 1.
        cnab::ConferirSequencia(cabecalho, 395, 400, 1, "número sequencial");
    } catch (const Exception& e) {
        // Errors from the header reads are rethrown with the bank and "cabeçalho" prefixed.
        throw ECobrancaError("Retorno do " + banco + ", cabeçalho: " + e.what());
    }

    try {
        // One work title serves every detail. The payee name and bank code set here stay on it,
        // and LerDetalhe overwrites the remaining fields before each Add.
        TcbTitulo trabalho;
        trabalho.Cedente().Nome = nomeCedente;
        trabalho.Cedente().ContaBancaria().Banco().SetCodigo(codigo);
        // The layout knows details between the header and the trailer, each
        // numbered by its line: a record of another type is a damaged detail
        // (its title would be lost unseen), a number out of step a record
        // repeated, lost or moved.
        for (std::size_t i = 1; i < n; ++i) {
            const std::string& linha = Retorno[i];
            // The last line is the trailer, as checked above. It is sequence-checked but neither
            // read nor added.
            const bool ultima = i + 1 == n;
            try {
                if (linha[0] == '9' && !ultima)
                    throw ECobrancaError("registro trailer antes do fim do arquivo");
                if (!ultima && linha[0] != '1')
                    throw ECobrancaError("tipo de registro \"" +
                                         TextoLegivel(cnab::DeCp1252(linha.substr(0, 1))) +
                                         "\" desconhecido");
                // Each line must carry its own 1-based line number: the second line of the file
                // must hold 2.
                cnab::ConferirSequencia(linha, 395, 400, static_cast<long long>(i) + 1, "número sequencial");
                if (!ultima) LerDetalhe(linha, trabalho);
            } catch (const Exception& e) {
                throw ECobrancaError("Retorno do " + banco + ", linha " + std::to_string(i + 1) + ": " +
                                     e.what());
            }
            // Sits outside the inner try, so only a detail that passed every check reaches the
            // collection.
            if (!ultima) titulos.Add(trabalho);
        }
    } catch (...) {
        // Any failure, wrapped or not, leaves the collection empty before the exception is
        // rethrown.
        titulos.Clear();
        throw;
    }
    ACobranca.DataArquivo = dataArquivo;
    // The file number spans five columns, so the cast to int cannot overflow.
    ACobranca.NumeroArquivo = static_cast<int>(numeroArquivo);
    return true;
}

} // namespace cnab400

} // namespace zanto::cb
