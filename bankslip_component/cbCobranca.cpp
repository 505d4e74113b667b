/*
 * Drives a bank's collection files. GerarRemessa takes the bank code of the first title, has that
 * bank's rule fill the remittance lines through ChamarRegraBanco, and writes them with Gravar.
 * LerRetorno reads the file line by line with a cap on line length. It tells CNAB240 from CNAB400
 * by the first line's length and marker, takes the bank code from that line, and hands every line
 * to the bank's rule, which fills titulos_ through the driver. When reading or the rule fails,
 * titulos_ is cleared before the exception leaves. GerarRelatorio renders a header, then one block
 * per title through BlocoTitulo and BlocoPessoa.
 */
#include "bankslip_component/cbCobranca.h"

#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbCnab.h"
#include "bankslip_component/cbUtil.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/io/arquivos.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>

namespace zanto::cb {

namespace {

// Message template whose %s takes a bank code. It is the first message given to ChamarRegraBanco,
// and MensagemBanco also uses it when a return file's bank code is not three digits.
constexpr std::string_view SemRegra =
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível";

// True only for exactly three ASCII digits: "341" passes, while "34 ", "0341" and an empty string
// fail.
bool CodigoDeTresDigitos(std::string_view s) {
    if (s.size() != 3) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Written to a uniquely named temporary file beside the target and renamed
// over it, so a failed write never leaves a partial remittance under the
// file's name, nor touches any other file.
void Gravar(const std::string& caminho, const std::vector<std::string>& linhas) {
    // Reserves the whole output at once: each line plus two bytes for CR LF. For example, two
    // 400-byte records reserve 804 bytes.
    std::size_t total = 0;
    for (const std::string& l : linhas)
        total += l.size() + 2;
    std::string conteudo;
    conteudo.reserve(total);
    for (const std::string& l : linhas) {
        // A line of pure ASCII is copied as it is. Any byte at 0x80 or above sends the whole line
        // through cnab::ParaCp1252, so the file is in the 8-bit code page the layouts count
        // columns in.
        const bool ascii =
            std::all_of(l.begin(), l.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        conteudo += ascii ? l : cnab::ParaCp1252(l);
        // Every line, the last one included, ends with CR LF.
        conteudo += "\r\n";
    }
    try {
        // Only io::EArquivo becomes ECobrancaError. Any other exception from the write passes out
        // unchanged.
        io::GravarAtomico(caminho, conteudo);
    } catch (const io::EArquivo&) {
        throw ECobrancaError("Não foi possível gravar o arquivo " + caminho);
    }
}

// Past a few widths of the longest record a line is no record of a layout:
// it is refused before it is taken whole (an endless line of a damaged file).
constexpr std::size_t kMaxLinha = 4 * 400;

// Line by line, never the whole file at once besides its lines: the lines
// take about the file's size, and their list is sized from it.
std::vector<std::string> LerLinhas(const std::string& caminho) {
    try {
        io::LeitorLinhas leitor(caminho, kMaxLinha);
        std::vector<std::string> linhas;
        // 242 is a 240-byte record plus its CR LF, the shorter of the two record widths, so the
        // guess errs toward too many slots. For example, a 24,200-byte file reserves 101.
        linhas.reserve(leitor.Tamanho() / 242 + 1);
        std::string linha;
        // linha is reused as the read buffer, and push_back copies each line into the list.
        while (leitor.Proxima(linha))
            linhas.push_back(linha);
        return linhas;
    } catch (const io::ELinhaLonga& e) {
        // A line longer than kMaxLinha (1,600 bytes) is reported as "not a return file", with the
        // reader's own text appended.
        throw ECobrancaError("O arquivo " + caminho + " não é um retorno de cobrança: " + e.what());
    } catch (const io::EArquivo&) {
        // Any other file error gives a plain "could not read" message naming the file.
        throw ECobrancaError("Não foi possível ler o arquivo " + caminho);
    }
}

// Clears the list before throwing, so an allocation failure part way through a read leaves no
// titles behind. [[noreturn]] lets the callers in the catch blocks end without a return value.
[[noreturn]] void SemMemoria(TcbTituloList& titulos, const std::string& caminho) {
    titulos.Clear();
    throw ECobrancaError("Memória insuficiente para ler o arquivo de retorno " + caminho);
}

// --- report ----------------------------------------------------------------

std::string TextoOcorrencia(TTipoOcorrencia t) {
    // Maps each occurrence type to its report text. Any value not listed gets the generic default
    // text, so a new enumerator still prints something.
    switch (t) {
    case toRemessaRegistrar:
        return "Registrar o título no banco";
    case toRemessaBaixar:
        return "Baixar o título no banco";
    case toRemessaDebitarEmConta:
        return "Debitar em conta";
    case toRemessaConcederAbatimento:
        return "Conceder abatimento";
    case toRemessaCancelarAbatimento:
        return "Cancelar abatimento";
    case toRemessaConcederDesconto:
        return "Conceder desconto";
    case toRemessaCancelarDesconto:
        return "Cancelar desconto";
    case toRemessaAlterarVencimento:
        return "Alterar vencimento";
    case toRemessaProtestar:
        return "Protestar o título";
    case toRemessaCancelarInstrucaoProtesto:
        return "Cancelar instrução de protesto";
    case toRemessaDispensarJuros:
        return "Dispensar juros";
    case toRemessaAlterarNomeEnderecoSacado:
        return "Alterar nome e endereço do sacado";
    case toRemessaOutrasOcorrencias:
        return "Outras ocorrências de remessa";
    case toRetornoRegistroConfirmado:
        return "Registro do título foi confirmado";
    case toRetornoRegistroRecusado:
        return "Registro do título foi recusado";
    case toRetornoComandoRecusado:
        return "Comando recusado";
    case toRetornoLiquidado:
        return "O título foi liquidado";
    case toRetornoBaixado:
        return "O título foi baixado";
    case toRetornoRecebimentoInstrucaoBaixar:
        return "Recebimento de instrução para baixar título";
    case toRetornoBaixaOuLiquidacaoEstornada:
        return "Baixa / liquidação estornada";
    case toRetornoTituloEmSer:
        return "Título em ser";
    case toRetornoRecebimentoInstrucaoConcederAbatimento:
        return "Recebimento de instrução para conceder abatimento";
    case toRetornoAbatimentoConcedido:
        return "Abatimento concedido";
    case toRetornoRecebimentoInstrucaoCancelarAbatimento:
        return "Recebimento de instrução para cancelar abatimento";
    case toRetornoAbatimentoCancelado:
        return "Abatimento cancelado";
    case toRetornoRecebimentoInstrucaoConcederDesconto:
        return "Recebimento de instrução para conceder desconto";
    case toRetornoDescontoConcedido:
        return "Desconto concedido";
    case toRetornoRecebimentoInstrucaoCancelarDesconto:
        return "Recebimento de instrução para cancelar desconto";
    case toRetornoDescontoCancelado:
        return "Desconto cancelado";
    case toRetornoRecebimentoInstrucaoAlterarDados:
        return "Recebimento de instrução para alterar dados";
    case toRetornoDadosAlterados:
        return "Dados alterados";
    case toRetornoRecebimentoInstrucaoAlterarVencimento:
        return "Recebimento de instrução para alterar vencimento";
    case toRetornoVencimentoAlterado:
        return "Vencimento alterado";
    case toRetornoRecebimentoInstrucaoProtestar:
        return "Recebimento de instrução para protestar título";
    case toRetornoProtestado:
        return "Título protestado";
    case toRetornoRecebimentoInstrucaoSustarProtesto:
        return "Recebimento de instrução para sustar protesto";
    case toRetornoProtestoSustado:
        return "Protesto sustado";
    case toRetornoDebitoEmConta:
        return "Debitado em conta";
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado:
        return "Recebimento de instrução para alterar nome do sacado";
    case toRetornoNomeSacadoAlterado:
        return "Nome do sacado alterado";
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return "Recebimento instrução para alterar endereço do sacado";
    case toRetornoEnderecoSacadoAlterado:
        return "Endereço do sacado alterado";
    case toRetornoEncaminhadoACartorio:
        return "Título encaminhado para cartório";
    case toRetornoRetiradoDeCartorio:
        return "Título retirado do cartório";
    case toRetornoRecebimentoInstrucaoDispensarJuros:
        return "Recebimento de instrucão para dispensar juros";
    case toRetornoJurosDispensados:
        return "Juros dispensados";
    case toRetornoManutencaoTituloVencido:
        return "Manutenção de título vencido";
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        return "Recebimento de instrução para alterar tipo de cobrança";
    case toRetornoTipoCobrancaAlterado:
        return "Tipo de cobrança alterado";
    case toRetornoDespesasProtesto:
        return "Despesas com protesto";
    case toRetornoDespesasSustacaoProtesto:
        return "Despesas com sustação de protesto";
    case toRetornoProtestoOuSustacaoEstornado:
        return "Protesto ou sustação estornado";
    case toRetornoDebitoTarifas:
        return "Débito de tarifas";
    case toRetornoOutrasOcorrencias:
        return "Outra ocorrência de retorno";
    default:
        return "Outra ocorrência não identificada";
    }
}

// Whitespace-only counts as empty. BlocoTitulo and BlocoPessoa print a field only when this is
// true.
bool Preenchido(std::string_view s) { return !Trim(s).empty(); }
// A date whose value is exactly 0.0 counts as not given, and its report line is left out.
bool Definida(TDateTime d) { return d.value != 0.0; }
// Only amounts strictly above zero are printed. Zero and negative amounts are skipped.
bool Positivo(Currency v) { return v > Currency(); }
// Cents first, by the files' rule, so the report shows what the file holds.
std::string Valor(Currency v) { return FormatCurr("#,##0.00", Currency::FromCents(v.RoundToCents())); }
std::string Data(TDateTime d) { return DateToStr(d); }

// A CPF read from a file arrives zero-filled to the CNPJ's 14 digits; shown
// in its own 11-digit form either way.
std::string Cpf(std::string_view numero) {
    std::string_view n = numero;
    // The three leading zeros are stripped only from a 14-character number. For example,
    // "00012345678901" becomes "12345678901", while an 11-digit number is used unchanged.
    if (n.size() == 14 && n.substr(0, 3) == "000") n.remove_prefix(3);
    return FormatarMascara("!###\\.###\\.###\\-##;0; ", n);
}

// Writes a person's name and number formatted by inscription type, then optional address, bank and
// payee-code lines. Callers pass the cedente a second time as `cedente` to get the payee-code
// line, or nullptr for the sacado, who has none.
void BlocoPessoa(std::vector<std::string>& r, const TcbPessoa& p, const TcbCedente* cedente) {
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        r.push_back(" Nome / CPF      : " + p.Nome + " / " + Cpf(p.NumeroCPFCGC));
        break;
    case tiPessoaJuridica:
        r.push_back(" Nome / CNPJ     : " + p.Nome + " / " +
                    FormatarMascara("!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC));
        break;
    default:
        r.push_back(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC);
        break;
    }
    const TcbEndereco& e = p.Endereco();
    // The fields are joined and tested together: one filled field is enough to print the whole
    // address line, blanks between included.
    if (Preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.str() + e.CEP.str()))
        r.push_back(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro +
                    " - " + e.Cidade + " - " + e.Estado.str() + " - " +
                    FormatarMascara("00000-000;0; ", e.CEP.str()));
    const TcbContaBancaria& c = p.ContaBancaria();
    // A bank whose code formatted to "000" is stored as empty by TcbBanco::SetCodigo, so no bank
    // line appears. Nome() and Digito() are only called for a filled code.
    if (Preenchido(c.Banco().Codigo()))
        r.push_back(" Banco/Ag./Conta : " + c.Banco().Codigo() + "-" + c.Banco().Digito() + " - " +
                    c.Banco().Nome() + " / " + Trim(c.CodigoAgencia) + " / " + Trim(c.NumeroConta) + "-" +
                    Trim(c.DigitoConta));
    // Code and digit are tested together, so a digit alone still prints the line.
    if (cedente && Preenchido(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
        r.push_back(" Código cedente  : " + Trim(cedente->CodigoCedente) + "-" +
                    Trim(cedente->DigitoCodigoCedente));
}

// Each title opens with a blank item and closes with a blank item plus 80 dashes, so blocks stay
// apart in the report.
void BlocoTitulo(std::vector<std::string>& r, const TcbTitulo& t) {
    r.emplace_back();
    r.push_back("Tipo ocorrência  : " + TextoOcorrencia(t.TipoOcorrencia));
    if (Preenchido(t.MotivoRejeicaoComando)) r.push_back("Motivo rejeição  : " + t.MotivoRejeicaoComando);
    if (Preenchido(t.SeuNumero)) r.push_back("Seu número       : " + t.SeuNumero);
    if (Preenchido(t.NossoNumero)) {
        std::string linha = "Nosso número     : " + t.NossoNumero;
        // With ImprimirDigitoBoleto equal to 1, the check digit comes from the bank rule through
        // CalcularDigitoNossoNumero. Any other value prints the number bare.
        if (t.Cedente().ContaBancaria().ImprimirDigitoBoleto == 1)
            linha += "-" + t.CalcularDigitoNossoNumero();
        r.push_back(std::move(linha));
    }
    if (Preenchido(t.Carteira)) r.push_back("Carteira         : " + t.Carteira);
    if (Preenchido(t.NumeroDocumento)) r.push_back("Número documento : " + t.NumeroDocumento);
    if (Definida(t.DataDocumento)) r.push_back("Data documento   : " + Data(t.DataDocumento));
    if (Definida(t.DataVencimento)) r.push_back("Data vencimento  : " + Data(t.DataVencimento));
    if (Definida(t.DataOcorrencia)) r.push_back("Data ocorrência  : " + Data(t.DataOcorrencia));
    if (Definida(t.DataCredito)) r.push_back("Data crédito     : " + Data(t.DataCredito));
    r.push_back("Valor documento  : " + Valor(t.ValorDocumento));
    if (Positivo(t.ValorDespesaCobranca)) r.push_back("Despesa cobrança : " + Valor(t.ValorDespesaCobranca));
    if (Definida(t.DataAbatimento)) r.push_back("Abatimento até   : " + Data(t.DataAbatimento));
    if (Positivo(t.ValorAbatimento)) r.push_back("Valor abatimento : " + Valor(t.ValorAbatimento));
    // With DataDesconto set, the discount is shown as a per-day value until that date. Without it,
    // it is shown as a plain value. Interest below follows the same split on DataMoraJuros.
    if (Positivo(t.ValorDesconto)) {
        if (Definida(t.DataDesconto)) {
            r.push_back("Desconto até     : " + Data(t.DataDesconto));
            r.push_back("Vr. desconto/dia : " + Valor(t.ValorDesconto));
        } else {
            r.push_back("Valor desconto   : " + Valor(t.ValorDesconto));
        }
    }
    if (Positivo(t.ValorMoraJuros)) {
        if (Definida(t.DataMoraJuros)) {
            r.push_back("Juros a partir de: " + Data(t.DataMoraJuros));
            r.push_back("Valor juros/dia  : " + Valor(t.ValorMoraJuros));
        } else {
            r.push_back("Valor mora/juros : " + Valor(t.ValorMoraJuros));
        }
    }
    if (Positivo(t.ValorOutrosCreditos)) r.push_back("Outros acréscimos: " + Valor(t.ValorOutrosCreditos));
    if (Positivo(t.ValorIOF)) r.push_back("Valor IOF        : " + Valor(t.ValorIOF));
    // Printed only when DataCredito is set. For example, document 100.00, expense 2.50, discount
    // 5.00 and interest 1.00 give 93.50. ValorIOF and ValorAbatimento use their own fields as
    // shown: IOF is not in the sum.
    if (Definida(t.DataCredito))
        r.push_back("Valor do crédito : " +
                    Valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto +
                          t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas));
    if (Definida(t.DataProtesto)) r.push_back("Protestar em     : " + Data(t.DataProtesto));
    if (Definida(t.DataBaixa)) r.push_back("Baixar em        : " + Data(t.DataBaixa));
    r.push_back("CEDENTE");
    BlocoPessoa(r, t.Cedente(), &t.Cedente());
    r.push_back("SACADO");
    BlocoPessoa(r, t.Sacado(), nullptr);
    // Instructions are joined with "\n" into a single report item, so one item can span several
    // printed lines. The item is added only when the joined text is not blank.
    std::string instrucoes;
    for (std::size_t i = 0; i < t.Instrucoes.size(); ++i) {
        if (i) instrucoes += "\n";
        instrucoes += t.Instrucoes[i];
    }
    if (Preenchido(instrucoes)) {
        r.push_back("<INSTRUÇÕES>     :");
        r.push_back(std::move(instrucoes));
    }
    r.emplace_back();
    r.push_back(std::string(80, '-'));
}

} // namespace

// Thin wrapper over io::DividirLinhas, so callers with contents in memory split lines the same way
// a file is read.
std::vector<std::string> DividirLinhas(std::string_view conteudo) { return io::DividirLinhas(conteudo); }

// The owner is only stored and returned by Owner(); the driver never uses it otherwise.
TcbCobranca::TcbCobranca(void* AOwner) : owner_(AOwner) {}

TcbCobranca::~TcbCobranca() = default;

bool TcbCobranca::GerarRemessa() {
    // An empty list is refused before any bank is looked up, because the bank comes from
    // titulos_[0].
    if (titulos_.Count() == 0)
        throw ECobrancaError("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    std::vector<std::string> remessa;
    // A remittance must be marked as one: after a read, tmRetorno becomes tmRemessa, while
    // tmRemessaTeste is kept.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste) TipoMovimento = tmRemessa;
    // The first title alone picks the layout, padded to three digits: for example "1" becomes
    // "001".
    const std::string codigo =
        FormatarCampo(titulos_[0].Cedente().ContaBancaria().Banco().Codigo(), 3, false, '0');
    const bool gerou =
        ChamarRegraBanco(codigo, SemRegra, "A geração de arquivo remessa para o banco %s não está disponível",
                         [&](const TcbRegraBanco& r) { return r.GerarRemessa(*this, remessa); });
    // Lines are written only when the rule returns true, so a false return leaves any existing
    // file untouched.
    if (gerou) Gravar(NomeArquivo, remessa);
    return gerou;
}

bool TcbCobranca::LerRetorno() {
    // Cleared first, so a missing file does not leave the previous read's titles in place.
    titulos_.Clear();
    std::error_code ec;
    // The error_code overload never throws. A missing path, a directory or a filesystem error all
    // end in the same "not found" message.
    if (!std::filesystem::is_regular_file(std::filesystem::path(NomeArquivo), ec))
        throw ECobrancaError("O arquivo " + NomeArquivo + " não foi localizado");
    // A file too large for the memory at hand is the component's refusal,
    // not a foreign error leaving half a list behind.
    try {
        // This catch covers reading the lines. The inner LerRetorno catches bad_alloc raised while
        // the bank rule runs.
        return LerRetorno(LerLinhas(NomeArquivo));
    } catch (const std::bad_alloc&) {
        SemMemoria(titulos_, NomeArquivo);
    }
}

bool TcbCobranca::LerRetorno(const std::vector<std::string>& retorno) {
    titulos_.Clear();
    // Fewer than three lines returns false with an empty list, before the layout is checked, so
    // LayoutArquivo and TipoMovimento keep their earlier values.
    if (retorno.size() < 3) return false;

    const std::string& primeira = retorno.front();
    std::string codigo;
    // The 240-column layout needs '2' at index 142 (column 143). The bank code is columns 1 to 3.
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira[142] != '2')
            throw ECobrancaError(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
        codigo = primeira.substr(0, 3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        // The 400-column layout must open with the 19-character marker. The bank code is at index
        // 76, columns 77 to 79.
        if (primeira.compare(0, 19, "02RETORNO01COBRANCA") != 0)
            throw ECobrancaError(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
        codigo = primeira.substr(76, 3);
    } else {
        // Set before throwing, so after a rejected file LayoutArquivo reports laOutro.
        LayoutArquivo = laOutro;
        throw ECobrancaError(NomeArquivo +
                             " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
    }
    // Set only once a layout has been accepted.
    TipoMovimento = tmRetorno;

    // The code is taken as the file writes it: "34 " names no bank.
    if (!CodigoDeTresDigitos(codigo))
        throw ECobrancaError(MensagemBanco(SemRegra, TextoLegivel(cnab::DeCp1252(codigo))));
    try {
        // The rule gets the driver itself and the lines, not a copy, and appends its titles
        // through it.
        return ChamarRegraBanco(codigo, SemRegra,
                                "O processamento de arquivo retorno do banco %s não está disponível",
                                [&](const TcbRegraBanco& r) { return r.LerRetorno(*this, retorno); });
    } catch (const std::bad_alloc&) {
        SemMemoria(titulos_, NomeArquivo);
    } catch (...) {
        // Any other failure of the rule drops the titles it had already appended, then rethrows
        // the same exception unchanged.
        titulos_.Clear();
        throw;
    }
}

// Header framed by 80 '=' characters, then one BlocoTitulo per title in list order.
std::vector<std::string> TcbCobranca::GerarRelatorio() const {
    std::vector<std::string> r;
    r.push_back(std::string(80, '='));
    r.emplace_back();
    r.push_back("Nome do arquivo  : " + NomeArquivo);
    r.push_back("Número do arquivo: " + std::to_string(NumeroArquivo));
    r.push_back("Data do arquivo  : " + DateTimeToStr(DataArquivo));
    switch (LayoutArquivo) {
    case laCNAB240:
        r.push_back("Layout do arquivo: CNAB240");
        break;
    case laCNAB400:
        r.push_back("Layout do arquivo: CNAB400");
        break;
    default:
        r.push_back("Layout do arquivo: Outro");
        break;
    }
    switch (TipoMovimento) {
    case tmRemessa:
        r.push_back("Tipo de movimento: Remessa");
        break;
    case tmRetorno:
        r.push_back("Tipo de movimento: Retorno");
        break;
    case tmRemessaTeste:
        r.push_back("Tipo de movimento: Remessa - Teste");
        break;
    case tmRetornoTeste:
        r.push_back("Tipo de movimento: Retorno - Teste");
        break;
    default:
        r.push_back("Tipo de movimento: Outro");
        break;
    }
    r.emplace_back();
    r.push_back(std::string(80, '='));
    for (int i = 0; i < titulos_.Count(); ++i)
        BlocoTitulo(r, titulos_[i]);
    return r;
}

} // namespace zanto::cb
