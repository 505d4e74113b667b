/*
 * Computes the bank-104 rules: the nosso-número digit, barcode free field and slip texts, plus
 * CNAB240 and CNAB400 remittance writing and return reading. GerarRemessa picks GravarRemessa240
 * or GravarRemessa400 from LayoutArquivo. Each builds every line in a local vector, taking payee
 * data from the first title, and moves it into the output only at the end, so a refusal leaves the
 * output untouched. LerRetorno clears the titles and picks a reader by the first line's width. The
 * readers check header, record widths, sequences and trailers, collect titles locally and hand
 * them over through Entregar only after the whole file passes. Failures raise ECobrancaError,
 * prefixed with the line by NaLinha.
 */
#include "bankslip_component/cbCob104.h"

#include "bankslip_component/cbCnab.h"
#include "bankslip_component/cbCobComum.h"
#include "bankslip_component/cbCobranca.h"
#include "platform/core/datetime.h"
#include "platform/core/text.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::cb {

namespace {

// Maps a document kind to the abbreviation printed on the slip. Kinds not listed give an empty
// string, so the slip shows no species.
std::string Especie(TEspecieDocumento especie) {
    switch (especie) {
    case edApoliceSeguro:
        return "AP";
    case edCheque:
        return "CH";
    case edDuplicataMercantil:
        return "DM";
    case edDuplicataMercantialIndicacao:
        return "DMI";
    case edDuplicataRural:
        return "DR";
    case edDuplicataServico:
        return "DS";
    case edDuplicataServicoIndicacao:
        return "DSI";
    case edFatura:
        return "FAT";
    case edLetraCambio:
        return "LC";
    case edMensalidadeEscolar:
        return "ME";
    case edNotaCreditoComercial:
        return "NCC";
    case edNotaCreditoExportacao:
        return "NCE";
    case edNotaCreditoIndustrial:
        return "NCI";
    case edNotaCreditoRural:
        return "NCR";
    case edNotaDebito:
        return "ND";
    case edNotaPromissoria:
        return "NP";
    case edNotaPromissoriaRural:
        return "NPR";
    case edNotaSeguro:
        return "NS";
    case edParcelaConsorcio:
        return "PC";
    case edRecibo:
        return "RC";
    case edTriplicataMercantil:
        return "TM";
    case edTriplicataServico:
        return "TS";
    default:
        return {};
    }
}

} // namespace

std::string TcbBanco104::GetNomeBanco() const { return "Caixa Econ. Federal"; }

// The digit covers the nosso número at its full 17 positions.
std::string TcbBanco104::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return Modulo11Base9(FormatarCampo(ATitulo.NossoNumero, 17));
}

std::string TcbBanco104::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    // The beneficiary always takes seven characters: a seven-position code alone, or a
    // six-position code followed by its one-character digit.
    const std::string beneficiario =
        cedente.Cedente7posicoes
            ? FormatarCampo(cedente.CodigoCedente, 7)
            : FormatarCampo(cedente.CodigoCedente, 6) + FormatarCampo(cedente.DigitoCodigoCedente, 1);
    const std::string n = FormatarCampo(ATitulo.NossoNumero, 17);
    // The nosso número's first two characters (kind of collection and
    // issuer) go between its three blocks.
    const std::string campo =
        beneficiario + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
    // With n = "14000000000000123" the nosso-número part reads "000" "1" "000" "4" "000000123".
    // The 3 + 1 + 3 + 1 + 9 pieces use each of the 17 characters once, so campo has 7 + 17 = 24
    // characters and the digit over all of them makes 25.
    return campo + Modulo11Base9(campo);
}

void TcbBanco104::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" +
                            FormatarCampo(cedente.CodigoCedente, cedente.Cedente7posicoes ? 7 : 6) + "-" +
                            cedente.DigitoCodigoCedente;
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 17) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 2, true, ' ');
    // Uses the slip abbreviations of Especie, not the two-digit remittance codes of CodigoEspecie.
    AEspecieDocumento = Especie(ATitulo.EspecieDocumento);
    AUsoBanco = Trim(conta.UsoBanco);
}

// --- collection files ------------------------------------------------------------

namespace {

using cnab::Registro;

// Compared with the account's bank code by DoBanco and with the header field of a return file, and
// substituted into refusal messages.
constexpr std::string_view kCodigo = "104";
constexpr std::string_view kNome = "Caixa Econ. Federal";

// Refusals name the title by its document, its seu número and the bank's
// number of it.
std::string Dono(const TcbTitulo& t) { return cnab::DonoTitulo(t) + " / nosso número " + t.NossoNumero; }

// Each "%s" takes the next value in order. For example, "banco %s (%s)" with {"104", "X"} gives
// "banco 104 (X)". Once the values run out, further "%s" stay as written, extra values are
// ignored, and any other '%' is copied unchanged.
std::string Substituir(std::string_view modelo, std::initializer_list<std::string_view> valores) {
    std::string r;
    auto v = valores.begin();
    for (std::size_t i = 0; i < modelo.size(); ++i) {
        if (modelo[i] == '%' && i + 1 < modelo.size() && modelo[i + 1] == 's' && v != valores.end()) {
            r += *v++;
            ++i;
        } else {
            r += modelo[i];
        }
    }
    return r;
}

// A title belongs to this bank when its payee's account names bank code "104"; both writers refuse
// any other title.
bool DoBanco(const TcbTitulo& t) { return t.Cedente().ContaBancaria().Banco().Codigo() == kCodigo; }

// The payee's kind of inscription in CNAB240: only individual and company have codes, anything
// else becomes '3'.
char Inscricao240(TTipoInscricao t) {
    switch (t) {
    case tiPessoaFisica:
        return '1';
    case tiPessoaJuridica:
        return '2';
    default:
        return '3';
    }
}

// The same mapping for the payer, where the fallback is '9' instead of '3'.
char InscricaoSacado240(TTipoInscricao t) {
    switch (t) {
    case tiPessoaFisica:
        return '1';
    case tiPessoaJuridica:
        return '2';
    default:
        return '9';
    }
}

// The two-character form of CNAB400, with "03" for any other kind.
const char* Inscricao400(TTipoInscricao t) {
    switch (t) {
    case tiPessoaFisica:
        return "01";
    case tiPessoaJuridica:
        return "02";
    default:
        return "03";
    }
}

// Movement codes of segments P and Q; nullptr: the command has no code in
// this layout.
const char* CodigoMovimento(TTipoOcorrencia o) {
    // Commands not listed return nullptr, and GravarRemessa240 then refuses the title through
    // OcorrenciaInvalida.
    switch (o) {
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
    case toRemessaConcederDesconto:
        return "07";
    case toRemessaCancelarDesconto:
        return "08";
    case toRemessaProtestar:
        return "09";
    case toRemessaCancelarInstrucaoProtesto:
        return "10";
    case toRemessaDispensarJuros:
        return "31";
    case toRemessaAlterarNomeEnderecoSacado:
        return "31";
    default:
        return nullptr;
    }
}

// Remittance species codes; any kind not listed is sent as "99".
const char* CodigoEspecie(TEspecieDocumento e) {
    switch (e) {
    case edCheque:
        return "01";
    case edDuplicataMercantil:
        return "02";
    case edDuplicataMercantialIndicacao:
        return "03";
    case edDuplicataServico:
        return "04";
    case edDuplicataServicoIndicacao:
        return "05";
    case edDuplicataRural:
        return "06";
    case edLetraCambio:
        return "07";
    case edNotaCreditoComercial:
        return "08";
    case edNotaCreditoExportacao:
        return "09";
    case edNotaCreditoIndustrial:
        return "10";
    case edNotaCreditoRural:
        return "11";
    case edNotaPromissoria:
        return "12";
    case edNotaPromissoriaRural:
        return "13";
    case edTriplicataMercantil:
        return "14";
    case edTriplicataServico:
        return "15";
    case edNotaSeguro:
        return "16";
    case edRecibo:
        return "17";
    case edFatura:
        return "18";
    case edNotaDebito:
        return "19";
    case edApoliceSeguro:
        return "20";
    case edMensalidadeEscolar:
        return "21";
    case edParcelaConsorcio:
        return "22";
    default:
        return "99";
    }
}

// Any emission mode not listed is sent as "22".
const char* CodigoEmissao(TEmissaoBoleto e) {
    switch (e) {
    case ebBancoEmite:
        return "11";
    case ebBancoReemite:
        return "41";
    case ebBancoNaoReemite:
        return "52";
    default:
        return "22";
    }
}

// Left-aligned, filled with "0" on the right: a five-digit CEP of old
// becomes its eight-digit form (12345 is 12345000). Digits only: a CEP
// with its hyphen would shift the suffix.
void Cep(Registro& r, int ini, int fim, std::string_view cep, std::string_view campo) {
    // Positions are inclusive, so 129 to 136 gives a width of 8.
    const std::size_t largura = static_cast<std::size_t>(fim - ini + 1);
    std::string s = Trim(cep);
    if (s.size() < largura) s.append(largura - s.size(), '0');
    r.Numero(ini, fim, s, campo);
}

// Eight zeros for an unset date.
void DataOuZeros(Registro& r, int ini, int fim, TDateTime d, std::string_view campo) {
    // A date whose value is exactly 0.0 counts as unset.
    if (d.value == 0.0)
        r.Numero(ini, fim, 0LL, campo);
    else
        r.Data(ini, fim, d, "DDMMAAAA", campo);
}

// Whole calendar days from `de` to `ate`, 0 when `ate` is not later.
long long DiasDepois(TDateTime de, TDateTime ate) {
    // DateOf drops the time of day, so only the dates count. Adding 0.5 before truncating rounds
    // to the nearest whole day, so a difference held as 104.9999 still gives 105.
    const double dias = DateOf(ate) - DateOf(de);
    return dias > 0 ? static_cast<long long>(dias + 0.5) : 0;
}

// The check digit covers agency at 5 and account at 12, 17 characters in all. It fills the "DV
// agência/conta" position of both headers and of segment P.
std::string DvConta(const TcbContaBancaria& conta) {
    return Modulo11Base9(FormatarCampo(conta.CodigoAgencia, 5) + FormatarCampo(conta.NumeroConta, 12));
}

// Parts are joined by single blanks even when empty: "Rua A", "10" and "" give "Rua A 10 ".
std::string Endereco(const TcbEndereco& e) { return e.Rua + " " + e.Numero + " " + e.Complemento; }

// The instruction lines as one text; each line break folds into two
// blanks, and the layout keeps only the first 30 characters.
std::string InstrucoesEm30(const std::vector<std::string>& linhas) {
    std::string texto;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // The separator goes only between lines, so a single instruction passes through with no
        // break.
        if (i > 0) texto += "\r\n";
        texto += linhas[i];
    }
    return regras::Esquerda(FormatarCampo(texto, static_cast<int>(Utf8Length(texto)), true, ' '), 30);
}

void ConferirBanco240(const TcbTitulo& t) {
    // The CNAB240 refusal names the title's nosso número as well as the bank.
    if (!DoBanco(t))
        throw ECobrancaError(Substituir("O título (Nosso Número: %s) não pertence ao banco %s (%s)",
                                        {t.NossoNumero, kCodigo, kNome}));
}

void ConferirBanco400(const TcbTitulo& t) {
    // The CNAB400 refusal names only the bank.
    if (!DoBanco(t))
        throw ECobrancaError(Substituir("Titulo não pertence ao banco %s - %s", {kCodigo, kNome}));
}

// Never returns; callers rely on this and go on building the record after the check.
[[noreturn]] void OcorrenciaInvalida(const TcbTitulo& t) {
    throw ECobrancaError(Substituir("Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s",
                                    {t.NossoNumero, t.SeuNumero}));
}

// --- CNAB240 remittance records --------------------------------------------------

std::string HeaderArquivo240(const TcbCobranca& cob, const TcbTitulo& t) {
    const TcbCedente& ced = t.Cedente();
    const TcbContaBancaria& conta = ced.ContaBancaria();
    // The record description names the first title, so a field error in the header points to the
    // title whose payee data filled it.
    Registro r(240, "Cabeçalho do arquivo (" + Dono(t) + ")");
    r.Literal(1, 3, "104", "banco");
    r.Literal(4, 7, "0000", "lote");
    r.Literal(8, 8, "0", "registro");
    r.Literal(18, 18, std::string(1, Inscricao240(ced.TipoInscricao)), "Cedente.TipoInscricao");
    r.Numero(19, 32, ced.NumeroCPFCGC, "Cedente.NumeroCPFCGC");
    r.Numero(33, 48, ced.CodigoCedente, "Cedente.CodigoCedente");
    r.Numero(53, 57, conta.CodigoAgencia, "ContaBancaria.CodigoAgencia");
    r.Numero(58, 58, conta.DigitoAgencia, "ContaBancaria.DigitoAgencia");
    r.Numero(59, 70, conta.NumeroConta, "ContaBancaria.NumeroConta");
    r.Numero(71, 71, conta.DigitoConta, "ContaBancaria.DigitoConta");
    r.Literal(72, 72, DvConta(conta), "DV agência/conta");
    r.TextoLivre(73, 102, ced.Nome, "Cedente.Nome");
    r.Texto(103, 132, "CAIXA ECONOMICA FEDERAL", "nome do banco");
    r.Literal(143, 143, "1", "código remessa");
    r.Data(144, 151, cob.DataArquivo, "DDMMAAAA", "DataArquivo");
    const HMS hora = DecodeTime(cob.DataArquivo);
    // The time is packed as HHMMSS: 14:05:09 gives 140509.
    r.Numero(152, 157, hora.hour * 10000LL + hora.minute * 100 + hora.second, "DataArquivo (hora)");
    r.Numero(158, 163, static_cast<long long>(cob.NumeroArquivo), "NumeroArquivo");
    r.Literal(164, 166, "030", "versão do layout");
    r.Literal(167, 171, "00000", "densidade");
    // The test marker is written only for a test remittance; otherwise those positions are left as
    // Registro starts them.
    if (cob.TipoMovimento == tmRemessaTeste) r.Texto(192, 211, "REMESSA-TESTE", "TipoMovimento");
    return r.Linha();
}

std::string HeaderLote240(const TcbCobranca& cob, const TcbTitulo& t) {
    const TcbCedente& ced = t.Cedente();
    const TcbContaBancaria& conta = ced.ContaBancaria();
    Registro r(240, "Cabeçalho do lote (" + Dono(t) + ")");
    r.Literal(1, 3, "104", "banco");
    // The batch number is always "0001", because GravarRemessa240 writes exactly one batch and the
    // file trailer declares one batch.
    r.Literal(4, 7, "0001", "lote");
    r.Literal(8, 8, "1", "registro");
    r.Literal(9, 9, "R", "operação");
    r.Literal(10, 11, "01", "serviço");
    r.Literal(12, 13, "00", "forma de lançamento");
    r.Literal(14, 16, "020", "versão do lote");
    r.Literal(18, 18, std::string(1, Inscricao240(ced.TipoInscricao)), "Cedente.TipoInscricao");
    r.Numero(19, 33, ced.NumeroCPFCGC, "Cedente.NumeroCPFCGC");
    r.Numero(34, 49, ced.CodigoCedente, "Cedente.CodigoCedente");
    r.Numero(54, 58, conta.CodigoAgencia, "ContaBancaria.CodigoAgencia");
    r.Texto(59, 59, conta.DigitoAgencia, "ContaBancaria.DigitoAgencia");
    r.Numero(60, 71, conta.NumeroConta, "ContaBancaria.NumeroConta");
    r.Texto(72, 72, conta.DigitoConta, "ContaBancaria.DigitoConta");
    r.Literal(73, 73, DvConta(conta), "DV agência/conta");
    r.TextoLivre(74, 103, ced.Nome, "Cedente.Nome");
    r.Numero(184, 191, static_cast<long long>(cob.NumeroArquivo), "NumeroArquivo");
    r.Data(192, 199, cob.DataArquivo, "DDMMAAAA", "DataArquivo");
    return r.Linha();
}

std::string SegmentoP(const TcbTitulo& t, long long registro, const char* movimento) {
    const TcbContaBancaria& conta = t.Cedente().ContaBancaria();
    Registro r(240, Dono(t));
    r.Literal(1, 3, "104", "banco");
    r.Literal(4, 7, "0001", "lote");
    r.Literal(8, 8, "3", "registro");
    // The caller numbers the segments 2i+1 for P and 2i+2 for Q, so each title's pair stays
    // consecutive within the batch.
    r.Numero(9, 13, registro, "número do registro no lote");
    r.Literal(14, 14, "P", "segmento");
    r.Literal(16, 17, movimento, "TipoOcorrencia");
    r.Numero(18, 22, conta.CodigoAgencia, "ContaBancaria.CodigoAgencia");
    r.Texto(23, 23, conta.DigitoAgencia, "ContaBancaria.DigitoAgencia");
    r.Numero(24, 35, conta.NumeroConta, "ContaBancaria.NumeroConta");
    r.Texto(36, 36, conta.DigitoConta, "ContaBancaria.DigitoConta");
    r.Literal(37, 37, DvConta(conta), "DV agência/conta");
    // The field is 11 wide, but the check below limits the number to 10 significant digits. For
    // example, "012345678901" has 11 significant digits and is refused, even though it fits here.
    r.Numero(47, 57, t.NossoNumero, "NossoNumero");
    // The return's segment T gives the number back in 10 positions (47-56):
    // an eleventh significant digit would come back as another title's.
    if (const std::string sig = RemoverZerosEsquerda(t.NossoNumero); sig.size() > 10)
        throw ECobrancaError(Dono(t) + ": o campo NossoNumero tem " + std::to_string(sig.size()) +
                             " algarismos significativos; o retorno do banco traz só 10");
    r.Literal(58, 60, "111", "carteira");
    r.Literal(61, 62, CodigoEmissao(t.EmissaoBoleto), "EmissaoBoleto");
    // The first eleven positions of SeuNumero go here zero-filled, and the full text again at
    // 196-220.
    r.Ajustado(63, 73, t.SeuNumero, "SeuNumero", false, '0');
    r.Data(78, 85, t.DataVencimento, "DDMMAAAA", "DataVencimento");
    r.Valor(86, 100, t.ValorDocumento, "ValorDocumento");
    r.Literal(101, 105, "00000", "agência cobradora");
    r.Literal(107, 108, CodigoEspecie(t.EspecieDocumento), "EspecieDocumento");
    r.Literal(109, 109, t.AceiteDocumento == adSim ? "A" : "N", "AceiteDocumento");
    r.Data(110, 117, t.DataDocumento, "DDMMAAAA", "DataDocumento");
    // Only a value above the default-constructed Currency() sets interest code 1 with date and
    // value. Otherwise code 4 is written and positions 119-141, date and value together, are
    // zeros.
    if (t.ValorMoraJuros > Currency()) {
        r.Literal(118, 118, "1", "código de juros");
        DataOuZeros(r, 119, 126, t.DataMoraJuros, "DataMoraJuros");
        r.Valor(127, 141, t.ValorMoraJuros, "ValorMoraJuros");
    } else {
        r.Literal(118, 118, "4", "código de juros");
        r.Numero(119, 141, 0LL, "ValorMoraJuros");
    }
    // Discount follows the same pattern, with code 0 when there is no discount.
    if (t.ValorDesconto > Currency()) {
        r.Literal(142, 142, "1", "código de desconto");
        DataOuZeros(r, 143, 150, t.DataDesconto, "DataDesconto");
        r.Valor(151, 165, t.ValorDesconto, "ValorDesconto");
    } else {
        r.Literal(142, 142, "0", "código de desconto");
        r.Numero(143, 165, 0LL, "ValorDesconto");
    }
    r.Valor(166, 180, t.ValorIOF, "ValorIOF");
    r.Valor(181, 195, t.ValorAbatimento, "ValorAbatimento");
    r.Texto(196, 220, t.SeuNumero, "SeuNumero");
    // A protest or write-off term that does not fit is refused like any
    // other value: cutting 105 days to 05 would protest a hundred days early.
    if (DateOf(t.DataProtesto) > DateOf(t.DataVencimento)) {
        // Protest code 1 is followed by the days after the due date in two digits. A due date of
        // the 10th with protest on the 9th of next month, 30 days later, writes "1" and "30".
        r.Literal(221, 221, "1", "código de protesto");
        r.Numero(222, 223, DiasDepois(t.DataVencimento, t.DataProtesto),
                 "DataProtesto (dias após o vencimento)");
    } else {
        // One literal fills the code and the two-digit days together: code 3, 00 days.
        r.Literal(221, 223, "300", "código de protesto");
    }
    if (DateOf(t.DataBaixa) > DateOf(t.DataVencimento)) {
        r.Literal(224, 224, "1", "código de baixa");
        // Write-off days get three digits, so up to 999.
        r.Numero(225, 227, DiasDepois(t.DataVencimento, t.DataBaixa), "DataBaixa (dias após o vencimento)");
    } else {
        // Write-off code 2 and 000 days fill 224-227 in one literal.
        r.Literal(224, 227, "2000", "código de baixa");
    }
    r.Literal(228, 229, "09", "moeda");
    return r.Linha();
}

std::string SegmentoQ(const TcbTitulo& t, long long registro, const char* movimento) {
    const TcbPessoa& sac = t.Sacado();
    const TcbEndereco& end = sac.Endereco();
    Registro r(240, Dono(t));
    r.Literal(1, 3, "104", "banco");
    r.Literal(4, 7, "0001", "lote");
    r.Literal(8, 8, "3", "registro");
    r.Numero(9, 13, registro, "número do registro no lote");
    r.Literal(14, 14, "Q", "segmento");
    r.Literal(16, 17, movimento, "TipoOcorrencia");
    // The payer uses the '9' fallback of InscricaoSacado240, not the payee's '3'.
    r.Literal(18, 18, std::string(1, InscricaoSacado240(sac.TipoInscricao)), "Sacado.TipoInscricao");
    r.Numero(19, 33, sac.NumeroCPFCGC, "Sacado.NumeroCPFCGC");
    r.TextoLivre(34, 73, sac.Nome, "Sacado.Nome");
    r.TextoLivre(74, 113, Endereco(end), "Sacado.Endereco (Rua Numero Complemento)");
    r.TextoLivre(114, 128, end.Bairro, "Sacado.Endereco.Bairro");
    // Filled on the right to eight digits by Cep.
    Cep(r, 129, 136, end.CEP.str(), "Sacado.Endereco.CEP");
    r.TextoLivre(137, 151, end.Cidade, "Sacado.Endereco.Cidade");
    // The state is written as two characters, blank-filled.
    r.Ajustado(152, 153, end.Estado.str(), "Sacado.Endereco.Estado", false, ' ');
    r.Literal(154, 154, "0", "tipo de inscrição do avalista");
    // No guarantor is ever sent: its kind is "0" and its number is zero.
    r.Numero(155, 169, 0LL, "inscrição do avalista");
    return r.Linha();
}

// The caller passes the line count after the segments, which includes the file header but not this
// trailer. So the count is batch header + 2N segments + batch trailer: with 3 titles, 8.
std::string TrailerLote240(long long linhas) {
    Registro r(240, "Trailer do lote");
    r.Literal(1, 3, "104", "banco");
    r.Literal(4, 7, "0001", "lote");
    r.Literal(8, 8, "5", "registro");
    r.Numero(18, 23, linhas, "quantidade de registros do lote");
    r.Numero(24, 46, 0LL, "totais da cobrança simples");
    r.Numero(70, 92, 0LL, "totais da cobrança caucionada");
    return r.Linha();
}

// The caller passes every line including this trailer: with 3 titles, 10.
std::string TrailerArquivo240(long long linhas) {
    Registro r(240, "Trailer do arquivo");
    r.Literal(1, 3, "104", "banco");
    r.Literal(4, 7, "9999", "lote");
    r.Literal(8, 8, "9", "registro");
    r.Literal(18, 23, "000001", "quantidade de lotes");
    r.Numero(24, 29, linhas, "quantidade de registros do arquivo");
    return r.Linha();
}

// --- CNAB400 remittance records --------------------------------------------------

std::string Header400(const TcbCobranca& cob, const TcbTitulo& t) {
    const TcbCedente& ced = t.Cedente();
    const TcbContaBancaria& conta = ced.ContaBancaria();
    Registro r(400, "Cabeçalho do arquivo (" + Dono(t) + ")");
    r.Literal(1, 11, "01REMESSA01", "identificação do arquivo");
    r.Texto(12, 26, "COBRANCA", "serviço");
    r.Numero(27, 30, conta.CodigoAgencia, "ContaBancaria.CodigoAgencia");
    r.Numero(31, 41, conta.NumeroConta, "ContaBancaria.NumeroConta");
    r.Texto(42, 42, conta.DigitoConta, "ContaBancaria.DigitoConta");
    r.TextoLivre(47, 76, ced.Nome, "Cedente.Nome");
    // After ConferirBanco400 this field always holds 104.
    r.Numero(77, 79, conta.Banco().Codigo(), "ContaBancaria.Banco.Codigo");
    r.Texto(80, 94, "C ECON FEDERAL", "nome do banco");
    r.Data(95, 100, cob.DataArquivo, "DDMMAA", "DataArquivo");
    r.Numero(390, 394, static_cast<long long>(cob.NumeroArquivo), "NumeroArquivo");
    r.Literal(395, 400, "000001", "número da linha");
    return r.Linha();
}

std::string Detalhe400(const TcbTitulo& t, long long linha) {
    const TcbCedente& ced = t.Cedente();
    const TcbContaBancaria& conta = ced.ContaBancaria();
    const TcbPessoa& sac = t.Sacado();
    const TcbEndereco& end = sac.Endereco();
    Registro r(400, Dono(t));
    r.Literal(1, 1, "1", "registro");
    r.Literal(2, 3, Inscricao400(ced.TipoInscricao), "Cedente.TipoInscricao");
    r.Numero(4, 17, ced.NumeroCPFCGC, "Cedente.NumeroCPFCGC");
    r.Numero(18, 21, conta.CodigoAgencia, "ContaBancaria.CodigoAgencia");
    r.Numero(22, 32, conta.NumeroConta, "ContaBancaria.NumeroConta");
    r.Texto(33, 33, conta.DigitoConta, "ContaBancaria.DigitoConta");
    r.Literal(36, 37, "00", "taxa de permanência");
    r.Texto(38, 62, t.SeuNumero, "SeuNumero");
    r.Numero(63, 72, t.NossoNumero, "NossoNumero");
    // The digit comes from the title's own CalcularDigitoNossoNumero and takes one position.
    r.Numero(73, 73, t.CalcularDigitoNossoNumero(), "DigitoNossoNumero");
    r.TextoLivre(77, 106, InstrucoesEm30(t.Instrucoes), "Instrucoes");
    r.Numero(107, 108, t.Carteira, "Carteira");
    // Always "01", because GravarRemessa400 refuses any title whose command is not registration.
    r.Literal(109, 110, "01", "TipoOcorrencia");
    r.Texto(111, 120, t.SeuNumero, "SeuNumero");
    r.Data(121, 126, t.DataVencimento, "DDMMAA", "DataVencimento");
    r.Valor(127, 139, t.ValorDocumento, "ValorDocumento");
    r.Numero(140, 142, conta.Banco().Codigo(), "ContaBancaria.Banco.Codigo");
    r.Numero(143, 147, 0LL, "agência cobradora");
    // Species and acceptance are fixed here, whatever the title holds.
    r.Literal(148, 149, "09", "EspecieDocumento");
    r.Literal(150, 150, "N", "AceiteDocumento");
    r.Data(151, 156, t.DataDocumento, "DDMMAA", "DataDocumento");
    // Interest, discount, IOF and abatement are not sent in this layout; the whole block is zeros.
    r.Numero(161, 218, 0LL, "juros, desconto, IOF e abatimento");
    r.Literal(219, 220, Inscricao400(sac.TipoInscricao), "Sacado.TipoInscricao");
    r.Numero(221, 234, sac.NumeroCPFCGC, "Sacado.NumeroCPFCGC");
    r.TextoLivre(235, 274, sac.Nome, "Sacado.Nome");
    r.TextoLivre(275, 314, Endereco(end), "Sacado.Endereco (Rua Numero Complemento)");
    r.TextoLivre(315, 326, end.Bairro, "Sacado.Endereco.Bairro");
    Cep(r, 327, 334, end.CEP.str(), "Sacado.Endereco.CEP");
    r.TextoLivre(335, 349, end.Cidade, "Sacado.Endereco.Cidade");
    r.Ajustado(350, 351, end.Estado.str(), "Sacado.Endereco.Estado", false, ' ');
    r.Numero(352, 367, 0LL, "data e valor de multa");
    r.Literal(390, 394, "00001", "moeda");
    r.Numero(395, 400, linha, "número da linha");
    return r.Linha();
}

// linha counts every line including this trailer: with N titles, N + 2.
std::string Trailer400(long long linha) {
    Registro r(400, "Trailer do arquivo");
    r.Literal(1, 1, "9", "registro");
    r.Numero(395, 400, linha, "número da linha");
    return r.Linha();
}

// --- returns ---------------------------------------------------------------------------

[[noreturn]] void RetornoVazio() {
    // Raised when nothing is left after trailing empty lines are dropped.
    throw ECobrancaError("O retorno está vazio. Não há dados para processar");
}

[[noreturn]] void OutroBanco() {
    throw ECobrancaError(Substituir("Este não é um retorno de cobrança do banco %s - %s", {kCodigo, kNome}));
}

// Every line of a file has the layout's width; the first line decides it,
// the others are checked as they come.
void ConferirLargura(const std::string& linha, std::size_t largura, std::size_t indice) {
    if (linha.size() != largura)
        throw ECobrancaError("Tamanho de registro diferente de " + std::to_string(largura) +
                             " bytes na linha " + std::to_string(indice + 1) +
                             ". Tamanho = " + std::to_string(linha.size()) + " bytes");
}

TTipoInscricao LerInscricao(std::string_view c, std::string_view fisica, std::string_view juridica) {
    // Any code other than the two given, blanks included, becomes tiOutro.
    if (c == fisica) return tiPessoaFisica;
    if (c == juridica) return tiPessoaJuridica;
    return tiOutro;
}

TTipoOcorrencia Ocorrencia240(long long c) {
    // Codes not listed become toRetornoOutrasOcorrencias; LerSegmentoT keeps the raw code in
    // OcorrenciaOriginal.
    switch (c) {
    case 2:
        return toRetornoRegistroConfirmado;
    case 3:
    case 30:
        return toRetornoRegistroRecusado;
    case 6:
    case 17:
        return toRetornoLiquidado;
    case 9:
        return toRetornoBaixado;
    case 12:
        return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13:
        return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14:
        return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19:
        return toRetornoRecebimentoInstrucaoProtestar;
    case 20:
        return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23:
        return toRetornoEncaminhadoACartorio;
    case 24:
        return toRetornoRetiradoDeCartorio;
    case 25:
        return toRetornoProtestado;
    case 26:
        return toRetornoComandoRecusado;
    case 27:
        return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28:
        return toRetornoDebitoTarifas;
    case 36:
        return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37:
        return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43:
        return toRetornoProtestoOuSustacaoEstornado;
    case 44:
        return toRetornoBaixaOuLiquidacaoEstornada;
    case 45:
        return toRetornoDadosAlterados;
    default:
        return toRetornoOutrasOcorrencias;
    }
}

TTipoOcorrencia Ocorrencia400(long long c) {
    // The CNAB400 codes of the return; 99 marks a refused registration, and codes not listed
    // become other occurrences.
    switch (c) {
    case 1:
        return toRetornoRegistroConfirmado;
    case 2:
    case 23:
    case 24:
        return toRetornoBaixado;
    case 3:
        return toRetornoAbatimentoConcedido;
    case 4:
        return toRetornoAbatimentoCancelado;
    case 5:
        return toRetornoVencimentoAlterado;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30:
        return toRetornoDadosAlterados;
    case 20:
        return toRetornoTituloEmSer;
    case 21:
    case 22:
        return toRetornoLiquidado;
    case 25:
        return toRetornoProtestado;
    case 26:
        return toRetornoEncaminhadoACartorio;
    case 27:
        return toRetornoProtestoSustado;
    case 28:
    case 29:
        return toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32:
        return toRetornoDebitoTarifas;
    case 33:
        return toRetornoBaixaOuLiquidacaoEstornada;
    case 99:
        return toRetornoRegistroRecusado;
    default:
        return toRetornoOutrasOcorrencias;
    }
}

// A field error names the line, so the clerk can find it in the file.
template <class F> void NaLinha(std::size_t indice, F&& ler) {
    // Only ECobrancaError is rewrapped; other exception types pass through without the line
    // prefix. indice 2 gives "Linha 3 do retorno: ...".
    try {
        ler();
    } catch (const ECobrancaError& e) {
        throw ECobrancaError("Linha " + std::to_string(indice + 1) + " do retorno: " + e.what());
    }
}

// Payee data of the file header, given to every title of the file.
struct Cabecalho {
    // Raw texts as read from the CNAB240 file header, with only the name trimmed.
    TTipoInscricao tipo = tiOutro;
    std::string cpfCgc, codigoCedente, agencia, digitoAgencia, conta, digitoConta, nome;
};

void AplicarCabecalho(TcbTitulo& t, const Cabecalho& c) {
    TcbCedente& ced = t.Cedente();
    TcbContaBancaria& conta = ced.ContaBancaria();
    // The bank code is forced to 104, since the file header has already been checked to name this
    // bank.
    conta.Banco().SetCodigo(kCodigo);
    ced.TipoInscricao = c.tipo;
    ced.NumeroCPFCGC = c.cpfCgc;
    ced.CodigoCedente = c.codigoCedente;
    ced.Nome = c.nome;
    conta.CodigoAgencia = c.agencia;
    conta.DigitoAgencia = c.digitoAgencia;
    conta.NumeroConta = c.conta;
    conta.DigitoConta = c.digitoConta;
}

// Position 14 of the layout, index 13. Callers check the width of 240 first, so the index exists.
char Segmento(const std::string& linha) { return linha[13]; }

// The bytes of a field as a message can show them, control bytes escaped.
std::string Visivel(std::string_view c) { return TextoLegivel(cnab::DeCp1252(c)); }

// An occurrence code is digits; a number the bank's table lacks is its
// "other occurrence", but a code that is no number at all is refused.
long long LerCodigo(std::string_view l, int ini, int fim) {
    const std::string_view c = cnab::Campo(l, ini, fim);
    // Checked before LerNumero: a blank or a letter in the code, as in " 2" or "A2", refuses the
    // line instead of being read as a number.
    for (char ch : c)
        if (ch < '0' || ch > '9')
            throw ECobrancaError("Código de ocorrência inválido: \"" + Visivel(c) + "\"");
    return cnab::LerNumero(l, ini, fim);
}

// Reads the T fields into a new title.
std::unique_ptr<TcbTitulo> LerSegmentoT(const std::string& l, const Cabecalho& cab) {
    using namespace cnab;
    // Each T starts a new title carrying the payee data of the file header.
    auto t = std::make_unique<TcbTitulo>();
    AplicarCabecalho(*t, cab);
    t->TipoOcorrencia = Ocorrencia240(LerCodigo(l, 16, 17));
    t->OcorrenciaOriginal = std::string(Campo(l, 16, 17));
    // Ten positions, the width that the check in SegmentoP guards on the way out.
    t->NossoNumero = LerTexto(l, 47, 56);
    t->SeuNumero = LerTexto(l, 59, 69);
    t->DataVencimento = LerData(l, 74, 81, "DDMMAAAA");
    t->ValorDocumento = LerValor(l, 82, 96);
    TcbPessoa& sac = t->Sacado();
    sac.TipoInscricao = LerInscricao(Campo(l, 133, 133), "1", "2");
    sac.NumeroCPFCGC = LerTexto(l, 134, 148);
    sac.Nome = Trim(LerTexto(l, 149, 188));
    t->ValorDespesaCobranca = LerValor(l, 199, 213);
    t->MotivoRejeicaoComando = LerTexto(l, 214, 223);
    return t;
}

void LerSegmentoU(const std::string& l, TcbTitulo& t) {
    using namespace cnab;
    // Fills the title created by the T just before; the caller ensures that title exists.
    t.ValorMoraJuros = LerValor(l, 18, 32);
    t.ValorDesconto = LerValor(l, 33, 47);
    t.ValorAbatimento = LerValor(l, 48, 62);
    t.ValorIOF = LerValor(l, 63, 77);
    t.ValorOutrasDespesas = LerValor(l, 108, 122);
    t.ValorOutrosCreditos = LerValor(l, 123, 137);
    t.DataCredito = LerData(l, 146, 153, "DDMMAAAA");
}

// The titles join the driver only once the whole file has been read: a
// refused file leaves no titles behind.
void Entregar(TcbCobranca& cob, std::vector<std::unique_ptr<TcbTitulo>>& lidos) {
    // Appended in read order at the end of the list, taking ownership; the pointers left in lidos
    // are moved-from.
    TcbTituloList& titulos = cob.Titulos();
    for (auto& t : lidos)
        titulos.Insert(titulos.Count(), std::move(t));
}

} // namespace

bool TcbBanco104::GerarRemessa(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const {
    // Returns true only for the two layouts this bank writes.
    switch (ACobranca.LayoutArquivo) {
    case laCNAB240:
        GravarRemessa240(ACobranca, Remessa);
        return true;
    case laCNAB400:
        GravarRemessa400(ACobranca, Remessa);
        return true;
    default:
        // No layout of this bank: no lines, and the driver writes no file.
        Remessa.clear();
        return false;
    }
}

bool TcbBanco104::LerRetorno(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const {
    // Cleared first, so a refused return leaves the collection with no titles.
    ACobranca.Titulos().Clear();
    if (cnab::SemVaziasNoFim(Retorno) == 0) RetornoVazio();
    // The first line's width picks the layout; the chosen reader checks every other line against
    // it.
    const std::size_t largura = Retorno.front().size();
    if (largura == 240) {
        ACobranca.LayoutArquivo = laCNAB240;
        LerRetorno240(ACobranca, Retorno);
    } else if (largura == 400) {
        ACobranca.LayoutArquivo = laCNAB400;
        LerRetorno400(ACobranca, Retorno);
    } else {
        ACobranca.LayoutArquivo = laOutro;
        throw ECobrancaError("Tamanho de registro inválido: " + std::to_string(largura));
    }
    return true;
}

// The file has the order file header, batch header, a P and Q pair per title, batch trailer, file
// trailer: 2N + 4 lines.
void TcbBanco104::GravarRemessa240(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const {
    const TcbTituloList& titulos = ACobranca.Titulos();
    if (titulos.Count() == 0)
        throw ECobrancaError("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    std::vector<std::string> linhas;
    linhas.reserve(static_cast<std::size_t>(titulos.Count()) * 2 + 4);
    const TcbTitulo& primeiro = titulos[0];
    // The headers take the payee and account from the first title alone, so it is checked before
    // they are built. The loop checks it again with the others.
    ConferirBanco240(primeiro);
    linhas.push_back(HeaderArquivo240(ACobranca, primeiro));
    linhas.push_back(HeaderLote240(ACobranca, primeiro));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo& t = titulos[i];
        ConferirBanco240(t);
        const char* movimento = CodigoMovimento(t.TipoOcorrencia);
        if (!movimento) OcorrenciaInvalida(t);
        // Title 0 gets records 1 and 2, and title 2 gets records 5 and 6.
        linhas.push_back(SegmentoP(t, 2LL * i + 1, movimento));
        linhas.push_back(SegmentoQ(t, 2LL * i + 2, movimento));
    }
    linhas.push_back(TrailerLote240(static_cast<long long>(linhas.size())));
    linhas.push_back(TrailerArquivo240(static_cast<long long>(linhas.size()) + 1));
    // Replaced only after every title has passed, so a throw leaves Remessa as it was.
    Remessa = std::move(linhas);
}

void TcbBanco104::GravarRemessa400(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const {
    const TcbTituloList& titulos = ACobranca.Titulos();
    if (titulos.Count() == 0)
        throw ECobrancaError("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    std::vector<std::string> linhas;
    linhas.reserve(static_cast<std::size_t>(titulos.Count()) + 2);
    ConferirBanco400(titulos[0]);
    linhas.push_back(Header400(ACobranca, titulos[0]));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo& t = titulos[i];
        ConferirBanco400(t);
        // The layout knows only the registration: any other command would
        // reach the bank as a new registration of the title.
        if (t.TipoOcorrencia != toRemessaRegistrar) OcorrenciaInvalida(t);
        // Before the push the vector holds the header and i details, so this line is number i + 2.
        linhas.push_back(Detalhe400(t, static_cast<long long>(linhas.size()) + 1));
    }
    linhas.push_back(Trailer400(static_cast<long long>(linhas.size()) + 1));
    Remessa = std::move(linhas);
}

void TcbBanco104::LerRetorno240(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const {
    using namespace cnab;
    // Cleared here too, since this reader does not rely on LerRetorno having done it.
    ACobranca.Titulos().Clear();
    // Empty lines at the end are the line breaks of an editor, as in the
    // files of banks 341 and 653.
    const std::size_t n = SemVaziasNoFim(Retorno);
    if (n == 0) RetornoVazio();
    const std::string& h = Retorno[0];
    if (h.size() != 240) {
        ACobranca.LayoutArquivo = laOutro;
        throw ECobrancaError(
            "Tamanho de registro diferente de 240 bytes. Tamanho = " + std::to_string(h.size()) + " bytes");
    }
    ACobranca.LayoutArquivo = laCNAB240;
    // Position 143 holds "2" in a return header, where the remittance header writes "1".
    if (Campo(h, 143, 143) != "2")
        throw ECobrancaError(ACobranca.NomeArquivo +
                             " não é um arquivo de retorno de cobrança com layout CNAB240");
    if (Campo(h, 1, 3) != kCodigo) OutroBanco();
    if (Campo(h, 8, 8) != "0")
        throw ECobrancaError(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
    Cabecalho cab;
    NaLinha(0, [&] {
        cab.tipo = LerInscricao(Campo(h, 18, 18), "1", "2");
        cab.cpfCgc = LerTexto(h, 19, 32);
        cab.codigoCedente = LerTexto(h, 33, 48);
        cab.agencia = LerTexto(h, 53, 57);
        cab.digitoAgencia = LerTexto(h, 58, 58);
        cab.conta = LerTexto(h, 59, 70);
        cab.digitoConta = LerTexto(h, 71, 71);
        cab.nome = Trim(LerTexto(h, 73, 102));
    });

    if (n < 2) throw ECobrancaError("Este não é um lote de retorno de cobrança");
    const std::string& lote = Retorno[1];
    ConferirLargura(lote, 240, 1);
    // A return batch has operation "T" and service "01" at 9-11; the remittance batch header
    // writes "R" there.
    if (Campo(lote, 9, 11) != "T01") throw ECobrancaError("Este não é um lote de retorno de cobrança");
    TDateTime data;
    long long numero = 0;
    // The file date and number come from the batch header, at the positions the remittance writes
    // them.
    NaLinha(1, [&] {
        data = LerData(lote, 192, 199, "DDMMAAAA");
        numero = LerNumero(lote, 184, 191);
    });

    // Every line after the batch header is looked at, the trailers too: a
    // file cut short loses no title unseen, and is refused below. Segments
    // are numbered within their batch and the trailers count the records: a
    // record repeated, lost or moved breaks a count. Segments other than T
    // and U, and the optional records of a batch (types 2 and 4), carry no
    // title and are passed over.
    std::vector<std::unique_ptr<TcbTitulo>> lidos;
    bool aguardandoU = false;
    // lotes counts the batch header at index 1 as batch one, and noLote counts it as that batch's
    // first record. For example, header, T, U and a batch trailer bring noLote to 4, the count the
    // trailer must hold; the segments are numbered 1 and 2.
    long long lotes = 1, noLote = 1, segmentos = 0;
    for (std::size_t i = 2; i < n; ++i) {
        const std::string& l = Retorno[i];
        ConferirLargura(l, 240, i);
        const char tipo = l[7];
        if (tipo == '9') {
            NaLinha(i, [&] {
                // The file trailer must be the last line; it declares how many batches and how
                // many lines, header and trailer included, the file has.
                if (i + 1 != n) throw ECobrancaError("trailer do arquivo antes do fim do arquivo");
                ConferirSequencia(l, 18, 23, lotes, "quantidade de lotes");
                ConferirSequencia(l, 24, 29, static_cast<long long>(n), "quantidade de registros do arquivo");
            });
            continue;
        }
        switch (tipo) {
        case '1':
            // A new batch restarts both counters at its header. A pending T is dropped, so a U
            // cannot join a title across batches.
            ++lotes;
            noLote = 1;
            segmentos = 0;
            aguardandoU = false;
            continue;
        case '2':
        case '4':
            ++noLote;
            continue;
        case '5':
            ++noLote;
            // The trailer's count includes the trailer itself, which is why noLote is raised
            // before the check.
            NaLinha(i, [&] { ConferirSequencia(l, 18, 23, noLote, "quantidade de registros do lote"); });
            aguardandoU = false;
            continue;
        case '3':
            ++noLote;
            ++segmentos;
            // Segment numbers run 1, 2, 3 within each batch; a repeated or missing segment breaks
            // the sequence.
            NaLinha(i, [&] { ConferirSequencia(l, 9, 13, segmentos, "número do registro no lote"); });
            break;
        default:
            // Thrown inside NaLinha so the message names the line.
            NaLinha(i, [&] {
                throw ECobrancaError("tipo de registro \"" + TextoLegivel(DeCp1252(l.substr(7, 1))) +
                                     "\" desconhecido");
            });
        }
        // Only segments T and U are read; other segments of type 3 are counted but carry no title.
        const char seg = Segmento(l);
        if (seg == 'T') {
            NaLinha(i, [&] { lidos.push_back(LerSegmentoT(l, cab)); });
            aguardandoU = true;
        } else if (seg == 'U') {
            // A U belongs to the T right before it; alone it names no title.
            if (!aguardandoU)
                throw ECobrancaError("Linha " + std::to_string(i + 1) +
                                     " do retorno: segmento U sem o segmento T do seu título");
            NaLinha(i, [&] { LerSegmentoU(l, *lidos.back()); });
            // Cleared so that a second U after one T is refused.
            aguardandoU = false;
        }
    }
    // n < 3 means nothing follows the batch header. Since the loop refuses a file trailer anywhere
    // but last, this check makes the file end in exactly one.
    if (n < 3 || Campo(Retorno[n - 1], 8, 8) != "9")
        throw ECobrancaError("O retorno está incompleto: a última linha não é o trailer do arquivo");

    // The file date and number are set only after every check has passed.
    ACobranca.DataArquivo = data;
    // The field has eight digits, so its largest value, 99,999,999, fits in an int.
    ACobranca.NumeroArquivo = static_cast<int>(numero);
    Entregar(ACobranca, lidos);
}

void TcbBanco104::LerRetorno400(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const {
    using namespace cnab;
    ACobranca.Titulos().Clear();
    const std::size_t n = SemVaziasNoFim(Retorno);
    if (n == 0) RetornoVazio();
    const std::string& h = Retorno[0];
    if (h.size() != 400) {
        ACobranca.LayoutArquivo = laOutro;
        throw ECobrancaError(
            "Tamanho de registro diferente de 400 bytes. Tamanho = " + std::to_string(h.size()) + " bytes");
    }
    ACobranca.LayoutArquivo = laCNAB400;
    // The header must start with the literal return identification; the remittance header writes
    // "01REMESSA01" and "COBRANCA" there.
    if (Campo(h, 1, 19) != "02RETORNO01COBRANCA")
        throw ECobrancaError(ACobranca.NomeArquivo +
                             " não é um arquivo de retorno de cobrança com layout CNAB400");
    if (Campo(h, 77, 79) != kCodigo) OutroBanco();
    std::string nome;
    TDateTime data;
    long long numero = 0;
    NaLinha(0, [&] {
        nome = Trim(LerTexto(h, 47, 76));
        data = LerData(h, 95, 100, "DDMMAA");
        numero = LerNumero(h, 390, 394);
        // The header must carry sequence 1.
        ConferirSequencia(h, 395, 400, 1, "número sequencial");
    });

    // Details numbered by their line between the header and the trailer; a
    // record of another type is a damaged one, never passed over.
    std::vector<std::unique_ptr<TcbTitulo>> lidos;
    for (std::size_t i = 1; i < n; ++i) {
        const std::string& l = Retorno[i];
        ConferirLargura(l, 400, i);
        NaLinha(i, [&] {
            // A trailer is accepted only on the last line, and any type other than detail or
            // trailer refuses the file.
            if (l[0] == '9' && i + 1 != n) throw ECobrancaError("registro trailer antes do fim do arquivo");
            if (l[0] != '1' && l[0] != '9')
                throw ECobrancaError("tipo de registro \"" + TextoLegivel(DeCp1252(l.substr(0, 1))) +
                                     "\" desconhecido");
            // Line index i must carry sequence i + 1, so a repeated, missing or moved record
            // breaks it.
            ConferirSequencia(l, 395, 400, static_cast<long long>(i) + 1, "número sequencial");
        });
        if (l[0] != '1') continue;
        NaLinha(i, [&] {
            auto t = std::make_unique<TcbTitulo>();
            TcbCedente& ced = t->Cedente();
            TcbContaBancaria& conta = ced.ContaBancaria();
            // This layout has no payee block in its header: each detail carries its own payee
            // data, and only the name comes from the header.
            conta.Banco().SetCodigo(kCodigo);
            ced.Nome = nome;
            ced.TipoInscricao = LerInscricao(Campo(l, 2, 3), "01", "02");
            ced.NumeroCPFCGC = LerTexto(l, 4, 17);
            conta.CodigoAgencia = LerTexto(l, 18, 21);
            conta.NumeroConta = LerTexto(l, 22, 32);
            conta.DigitoConta = LerTexto(l, 33, 33);
            t->SeuNumero = LerTexto(l, 38, 62);
            t->NossoNumero = LerTexto(l, 63, 72);
            t->TipoOcorrencia = Ocorrencia400(LerCodigo(l, 80, 82));
            // The raw occurrence code at 80-82 goes into both MotivoRejeicaoComando and
            // OcorrenciaOriginal.
            t->MotivoRejeicaoComando = std::string(Campo(l, 80, 82));
            t->OcorrenciaOriginal = t->MotivoRejeicaoComando;
            t->Carteira = LerTexto(l, 107, 108);
            t->ValorDocumento = LerValor(l, 153, 165);
            t->ValorDespesaCobranca = LerValor(l, 176, 188);
            t->ValorIOF = LerValor(l, 215, 227);
            t->ValorAbatimento = LerValor(l, 228, 240);
            t->ValorDesconto = LerValor(l, 241, 253);
            t->ValorMoraJuros = LerValor(l, 267, 279);
            t->ValorOutrosCreditos = LerValor(l, 280, 292);
            t->DataCredito = LerData(l, 294, 299, "DDMMAA");
            t->Sacado().Nome = LerTexto(l, 325, 354);
            lidos.push_back(std::move(t));
        });
    }
    // n < 2 means the file is a header alone.
    if (n < 2 || Retorno[n - 1][0] != '9')
        throw ECobrancaError("O retorno está incompleto: a última linha não é o trailer do arquivo");

    ACobranca.DataArquivo = data;
    // Five digits always fit in an int.
    ACobranca.NumeroArquivo = static_cast<int>(numero);
    Entregar(ACobranca, lidos);
}

namespace {
// Built at static initialisation with the code "104", like the other banks.
const TcbRegistroBanco<TcbBanco104> registro104("104");
}

} // namespace zanto::cb
