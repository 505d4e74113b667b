// The cheque-custody remittance writer and return reader of bank 237.
//
// The remittance is checked field by field before it is written: a value
// wider than its field is refused (a cut key or account number would name
// another cheque), so is anything but digits in a numeric field and a NULL
// value or date, and a batch without cheques (the bank rejects a file
// without details). Lines go to a temporary file beside the target,
// renamed into place only when the whole file is on disk.
//
// The return reader takes the file as it was when opened (one still growing
// is not followed), every record at the layout's width and the trailer as
// the last one, so a file cut short or glued together is refused by its line. It appends one item per detail
// line to the screen's cache and applies the cache only after the trailer: a refused line cancels the cache,
// so nothing of a refused file reaches the database.
#include "settlement/U_CustodiaChequeBradesco.h"

#include "settlement/host_screens/U_RemessaCustodiaCheque.h"
#include "settlement/host_screens/U_RetornoCustodiaChequeDetalhe.h"
#include "shell/U_FuncoesGerais.h"

#include "platform/core/dialogs.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/io/arquivos.h"

#include <cstring>
#include <filesystem>
#include <set>

namespace zanto::settlement {

namespace {

namespace fs = std::filesystem;

const char* const kNomeInvalido = "O nome do arquivo não pode exceder 21 caracteres";
const char* const kLoteVazio = "O lote de custódia não possui cheques. O arquivo de remessa não foi gerado.";
const char* const kErroImportacao = "Não foi possível importar os dados do arquivo selecionado! ";

constexpr int kLargura = 250;
// A received line may be a little longer (trailing blanks of an editor);
// past this it is no record of ours, and is not read further.
constexpr std::size_t kMaxLinha = 4 * kLargura;

// ---- output ---------------------------------------------------------------------

// The platform's temporary file beside the target, its errors ours.
class SaidaArquivoTemporario : public SaidaRemessa {
public:
    explicit SaidaArquivoTemporario(const std::string& destino) : saida_(Abre(destino)) {}

    void Escreve(std::string_view bytes) override {
        try {
            saida_->Escreve(bytes);
        } catch (const io::EArquivo& e) {
            throw EInOutError(e.what());
        }
    }
    void Conclui() override {
        try {
            saida_->Conclui();
        } catch (const io::EArquivo& e) {
            throw EInOutError(e.what());
        }
    }

private:
    static std::unique_ptr<io::SaidaAtomica> Abre(const std::string& destino) {
        try {
            return std::make_unique<io::SaidaAtomica>(destino);
        } catch (const io::EArquivo& e) {
            throw EInOutError(e.what());
        }
    }
    std::unique_ptr<io::SaidaAtomica> saida_;
};

FabricaSaidaRemessa& Fabrica() {
    static FabricaSaidaRemessa fabrica;
    return fabrica;
}

// Past the trailer an editor may leave a line break or two; more blank lines
// than this are no file of the bank's.
constexpr int kBrancasAposTrailer = 5;

// ---- remittance records ---------------------------------------------------------

// A value that does not fit its field: the record and the field named, so the
// clerk can find the row to correct.
class CampoExcedido : public Exception {
public:
    using Exception::Exception;
};

// The Windows code page of the bank's files: the records hold digits and
// letters; a character beyond Latin-1 has no place in them.
void ParaAnsi(std::string& linha, const std::string& registro) {
    bool ascii = true;
    for (unsigned char c : linha)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return;
    std::string out;
    for (char32_t c : Utf8ToU32(linha)) {
        if (c > 0xFF)
            throw CampoExcedido(registro + ": o caractere \"" + U32ToUtf8(std::u32string(1, c)) +
                                "\" não pode ser gravado no arquivo. O arquivo de remessa não foi gerado.");
        out += static_cast<char>(c);
    }
    linha = std::move(out);
}

class Registro {
public:
    // `dono` names the record in refusals: "Cabeçalho da remessa", or the
    // detail's line number and item, made only when a refusal needs it.
    explicit Registro(std::string dono) : dono_(std::move(dono)) { linha_.reserve(kLargura + 2); }
    Registro(int numero, const TField& item) : numero_(numero), item_(&item) { linha_.reserve(kLargura + 2); }

    // A field of the layout: refused when the trimmed value is longer than
    // the field, instead of being cut.
    // A numeric field takes digits only: a sign, a mask's overflow ("###")
    // or a letter would reach the bank as another number.
    void Campo(std::string_view valor, char tipo, int largura, std::string_view nome) {
        const std::string_view t = Cabe(valor, largura, nome);
        if (tipo == 'N' && t.find_first_not_of("0123456789") != std::string_view::npos)
            throw CampoExcedido(Dono() + ": o valor \"" + TextoLegivel(t) + "\" do campo " +
                                std::string(nome) +
                                " não é um número sem sinal. O arquivo de remessa não foi gerado.");
        if (!Ascii(t)) {
            linha_ += AlinhaCampo(t, tipo, largura, true);
        } else {
            const std::size_t falta = static_cast<std::size_t>(largura) - t.size();
            if (tipo == 'N') linha_.append(falta, '0');
            linha_ += t;
            if (tipo == 'A') linha_.append(falta, ' ');
        }
    }
    // The trimmed value, refused when it is longer than `largura`.
    std::string_view Cabe(std::string_view valor, int largura, std::string_view nome) const {
        const std::string_view t = Apara(valor);
        if (static_cast<int>(Utf8Length(t)) > largura)
            throw CampoExcedido(Dono() + ": o valor \"" + std::string(t) + "\" do campo " +
                                std::string(nome) + " excede as " + std::to_string(largura) +
                                " posições do layout. O arquivo de remessa não foi gerado.");
        return t;
    }
    // A column the record cannot do without: NULL would be written as zeros
    // (a value) or as day 0 (a date), both of them read by the bank.
    const TField& Exige(const TField& campo, std::string_view nome) const {
        if (campo.IsNull())
            throw CampoExcedido(Dono() + ": o campo " + std::string(nome) +
                                " está vazio. O arquivo de remessa não foi gerado.");
        return campo;
    }
    void Literal(std::string_view texto) { linha_ += texto; }
    void Brancos(int n) { linha_.append(static_cast<std::size_t>(n), ' '); }

    // The finished line with its CR LF.
    const std::string& Fecha() {
        if (!Ascii(linha_)) ParaAnsi(linha_, Dono());
        linha_ += "\r\n";
        return linha_;
    }

private:
    static std::string_view Apara(std::string_view s) {
        std::size_t b = 0, e = s.size();
        while (b < e && s[b] == ' ')
            ++b;
        while (e > b && s[e - 1] == ' ')
            --e;
        return s.substr(b, e - b);
    }
    static bool Ascii(std::string_view s) {
        for (unsigned char c : s)
            if (c >= 0x80) return false;
        return true;
    }

    std::string Dono() const {
        if (!item_) return dono_;
        return "Linha " + std::to_string(numero_) + " (item " + item_->AsString() + ")";
    }

    std::string dono_;
    int numero_ = 0;
    const TField* item_ = nullptr;
    std::string linha_;
};

// Characters `ini`..`ini + n - 1` (1-based) of a text, as the layout takes
// pieces of the CMC7 code and the issuer's document.
std::string_view Trecho(std::string_view s, std::size_t ini, std::size_t n) {
    if (ini == 0 || ini > s.size()) return {};
    return s.substr(ini - 1, n);
}

// The dataset's fields the writer reads, found once.
struct CamposCheque {
    explicit CamposCheque(TDataSet& d)
        : empresa(d.FieldByName("CODIGO_EMPRESA_CUSTODIA")), conta(d.FieldByName("NUMERO_CONTA")),
          digito(d.FieldByName("DIGITO")), filial(d.FieldByName("CODIGO_FILIAL_CUSTODIA")),
          agencia(d.FieldByName("CODIGO_AGENCIA")), cmc7(d.FieldByName("CODIGO_BARRA")),
          valor(d.FieldByName("VALOR_CHEQUE")), data(d.FieldByName("DATA")),
          vencimento(d.FieldByName("VENCIMENTO")), emitente(d.FieldByName("CODIGO_CLIENTE_EMITENTE")),
          cgc(d.FieldByName("CGC")), tipoPessoa(d.FieldByName("TIPO_PESSOA")),
          lote(d.FieldByName("ID_CUSTODIA_CHEQUE")), item(d.FieldByName("ID_CUSTODIA_CHEQUE_ITEM")),
          linha(d.FieldByName("SEQUENCIAL_LINHA")), totalLinhas(d.FieldByName("TOTAL_LINHAS")),
          quantidade(d.FieldByName("QTDE_REGISTROS")), total(d.FieldByName("VALOR_TOTAL")) {}
    TField &empresa, &conta, &digito, &filial, &agencia, &cmc7, &valor, &data, &vencimento, &emitente, &cgc,
        &tipoPessoa, &lote, &item, &linha, &totalLinhas, &quantidade, &total;
};

std::string Data(TDateTime d) { return FormatDateTime("yyyymmdd", d); }

const std::string& Cabecalho(TDateTime envio, const CamposCheque& c, Registro& r) {
    r.Literal("0");
    r.Literal(Data(envio));
    r.Literal("CUSTODIA");
    r.Campo("0", 'N', 5, "00000");
    r.Campo(c.empresa.AsString(), 'N', 6, "CODIGO_EMPRESA_CUSTODIA");
    r.Literal(FormatDateTime("hhnnss", envio));
    r.Literal("237");
    r.Campo(c.agencia.AsString(), 'N', 5, "CODIGO_AGENCIA");
    r.Campo(c.conta.AsString(), 'N', 13, "NUMERO_CONTA");
    r.Campo(c.digito.AsString(), 'A', 1, "DIGITO");
    r.Brancos(1);
    r.Campo(c.filial.AsString(), 'N', 5, "CODIGO_FILIAL_CUSTODIA");
    r.Brancos(118);
    r.Literal("0000000001");
    r.Brancos(60);
    return r.Fecha();
}

// `cmc7` is the cheque's code, trimmed and checked for its 30 characters.
const std::string& Detalhe(const CamposCheque& c, const std::string& cmc7, Registro& r) {
    r.Literal("1");
    r.Campo(Trecho(cmc7, 9, 3), 'A', 3, "CODIGO_BARRA (compensação)");
    r.Campo(Trecho(cmc7, 1, 3), 'A', 3, "CODIGO_BARRA (banco)");
    r.Campo(Trecho(cmc7, 4, 4), 'A', 4, "CODIGO_BARRA (agência)");
    r.Campo(Trecho(cmc7, 19, 1), 'A', 1, "CODIGO_BARRA (C1)");
    r.Campo(Trecho(cmc7, 20, 10), 'N', 12, "CODIGO_BARRA (conta)");
    r.Campo(Trecho(cmc7, 8, 1), 'A', 1, "CODIGO_BARRA (C2)");
    r.Campo(Trecho(cmc7, 12, 6), 'A', 6, "CODIGO_BARRA (número do cheque)");
    r.Campo(Trecho(cmc7, 30, 1), 'A', 1, "CODIGO_BARRA (C3)");
    r.Campo(r.Exige(c.valor, "VALOR_CHEQUE").AsString(), 'N', 17, "VALOR_CHEQUE");
    r.Literal(Trecho(cmc7, 18, 1));
    r.Literal(Data(r.Exige(c.data, "DATA").AsDateTime()));
    r.Literal(Data(r.Exige(c.vencimento, "VENCIMENTO").AsDateTime()));
    if (c.emitente.IsNull()) {
        r.Literal("0000000000000000");
    } else {
        // The document's pieces stand at fixed places: a document longer
        // than its form (a CNPJ under a person who is not "J") would be cut
        // into the number of someone else.
        const std::string cgc = Trim(c.cgc.AsString());
        const bool juridica = c.tipoPessoa.AsString() == "J";
        r.Cabe(cgc, juridica ? 14 : 11, "CGC");
        if (juridica) {
            r.Campo(Trecho(cgc, 1, 8), 'N', 9, "CGC");
            r.Campo(Trecho(cgc, 9, 4), 'N', 5, "CGC");
            r.Campo(Trecho(cgc, 13, 2), 'N', 2, "CGC");
        } else {
            r.Campo(Trecho(cgc, 1, 9), 'N', 9, "CGC");
            r.Literal("00000");
            r.Campo(Trecho(cgc, 10, 2), 'N', 2, "CGC");
        }
    }
    r.Literal("000");
    r.Literal("00000000000000000000");
    const std::string lote = c.lote.AsString();
    r.Campo(lote, 'N', 7, "ID_CUSTODIA_CHEQUE");
    r.Literal("000");
    r.Literal(c.emitente.IsNull() ? "0006" : "0004");
    r.Campo(lote, 'N', 12, "ID_CUSTODIA_CHEQUE");
    r.Campo(c.item.AsString(), 'N', 13, "ID_CUSTODIA_CHEQUE_ITEM");
    r.Brancos(36);
    r.Campo(c.linha.AsString(), 'N', 10, "SEQUENCIAL_LINHA");
    r.Brancos(60);
    return r.Fecha();
}

const std::string& Trailer(TDateTime envio, const CamposCheque& c, Registro& r) {
    r.Literal("9");
    r.Literal(Data(envio));
    r.Literal("CUSTODIA");
    r.Campo(c.quantidade.AsString(), 'N', 9, "QTDE_REGISTROS");
    r.Campo(r.Exige(c.total, "VALOR_TOTAL").AsString(), 'N', 17, "VALOR_TOTAL");
    r.Brancos(137);
    r.Campo(c.totalLinhas.AsString(), 'N', 10, "TOTAL_LINHAS");
    r.Brancos(60);
    return r.Fecha();
}

[[noreturn]] void Recusa(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::Error, mbOK);
    Abort();
}

// ---- return -----------------------------------------------------------------------

// The return file's bytes are the bank's 8-bit code page; messages and binds
// are UTF-8.
std::string DeAnsi(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool SoDigitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

[[noreturn]] void AvisoCabecalho(TQuery& principal, const std::string& texto) {
    MessageDlg(texto, MsgDlgType::Warning, mbOK);
    principal.Edit();
    Abort();
}

[[noreturn]] void ErroImportacao(TF_RetornoCustodiaChequeDetalhe& tela, const std::string& detalhe) {
    MessageDlg(kErroImportacao + detalhe, MsgDlgType::Error, mbOK);
    tela.Q_RetornoCustodia.CancelUpdates();
    tela.MainTable->Edit();
    Abort();
}

template <class T> T& Tela(void* endereco, const char* nome) {
    T** variavel = static_cast<T**>(endereco);
    if (!variavel || !*variavel) throw Exception(std::string("A tela ") + nome + " não foi informada.");
    return **variavel;
}

} // namespace

std::unique_ptr<SaidaRemessa> SaidaArquivo(const std::string& destino) {
    return std::make_unique<SaidaArquivoTemporario>(destino);
}

FabricaSaidaRemessa SetFabricaSaidaRemessa(FabricaSaidaRemessa fabrica) {
    FabricaSaidaRemessa anterior = std::move(Fabrica());
    Fabrica() = std::move(fabrica);
    return anterior;
}

void GeraRemessaCustodiaBradesco(void* enderecoDaVariavel) {
    GeraRemessaCustodia(Tela<TF_RemessaCustodiaCheque>(enderecoDaVariavel, "TF_RemessaCustodiaCheque"));
}

void ProcessaRetornoCustodiaBradesco(void* enderecoDaVariavel) {
    ProcessaRetornoCustodia(
        Tela<TF_RetornoCustodiaChequeDetalhe>(enderecoDaVariavel, "TF_RetornoCustodiaChequeDetalhe"));
}

void GeraRemessaCustodia(TF_RemessaCustodiaCheque& tela) {
    const std::string arquivo = tela.ArquivoRemessa;
    if (!NomeArquivoValido(arquivo)) Recusa(kNomeInvalido);

    TDataSet& cheques = tela.Q_RemessaChequesCustodia;
    cheques.First();
    if (cheques.Eof()) Recusa(kLoteVazio);

    const TField& dataEnvio = tela.Q_MainTable.FieldByName("DATA_ENVIO");
    if (dataEnvio.IsNull())
        Recusa("Cabeçalho da remessa: o campo DATA_ENVIO está vazio. O arquivo de remessa não foi gerado.");
    const TDateTime envio = dataEnvio.AsDateTime();
    const CamposCheque campos(cheques);
    std::unique_ptr<SaidaRemessa> saida = Fabrica() ? Fabrica()(arquivo) : SaidaArquivo(arquivo);
    try {
        {
            Registro r("Cabeçalho da remessa");
            saida->Escreve(Cabecalho(envio, campos, r));
        }
        int numero = 1;
        while (!cheques.Eof()) {
            ++numero;
            Registro r(numero, campos.item);
            // Every piece of the detail is a position of the CMC7 code: a code
            // of another length would send the bank a cheque that does not exist.
            const std::string cmc7 = Trim(campos.cmc7.AsString());
            if (cmc7.size() != 30 || cmc7.find_first_not_of("0123456789") != std::string::npos)
                throw CampoExcedido("Linha " + std::to_string(numero) + " (item " + campos.item.AsString() +
                                    "): o campo CODIGO_BARRA \"" + TextoLegivel(campos.cmc7.AsString()) +
                                    "\" não tem os 30 dígitos do CMC7. O arquivo de remessa não foi gerado.");
            saida->Escreve(Detalhe(campos, cmc7, r));
            cheques.Next();
        }
        Registro r("Trailer da remessa");
        saida->Escreve(Trailer(envio, campos, r));
    } catch (const CampoExcedido& e) {
        saida.reset();
        Recusa(e.what());
    }
    saida->Conclui();
}

void ProcessaRetornoCustodia(TF_RetornoCustodiaChequeDetalhe& tela) {
    if (!tela.MainTable) throw Exception("A tela de retorno não tem o registro do arquivo.");
    TQuery& principal = *tela.MainTable;
    TQuery& itens = tela.Q_RetornoCustodia;

    const std::string arquivo = principal.FieldByName("NOME_ARQUIVO").AsString();
    std::unique_ptr<io::LeitorLinhas> entrada;
    try {
        entrada = std::make_unique<io::LeitorLinhas>(arquivo, kMaxLinha);
    } catch (const io::EArquivo& e) {
        throw EInOutError(e.what());
    }
    std::string linha;
    // A line over the bound is a damaged record of that line; a read error
    // is the file's.
    auto proxima = [&]() -> bool {
        try {
            return entrada->Proxima(linha);
        } catch (const io::ELinhaLonga& e) {
            ErroImportacao(tela, "Registro maior que as " + std::to_string(kLargura) +
                                     " posições do layout. Linha: " + std::to_string(e.linha));
        } catch (const io::EArquivo& e) {
            throw EInOutError(e.what());
        }
    };

    const bool temCabecalho = proxima();
    // A byte-order mark is no character of the layout's 8-bit text: the
    // header would read shifted by it.
    if (temCabecalho && linha.rfind("\xEF\xBB\xBF", 0) == 0)
        ErroImportacao(tela,
                       "O arquivo começa com a marca de ordem de bytes (BOM) do UTF-8 antes da linha 1: "
                       "grave-o como texto sem ela.");
    if (temCabecalho && (linha.rfind("\xFF\xFE", 0) == 0 || linha.rfind("\xFE\xFF", 0) == 0))
        ErroImportacao(tela,
                       "O arquivo começa com a marca de ordem de bytes (BOM) do UTF-16 antes da linha 1: "
                       "o layout é texto de 8 bits, grave-o assim.");
    const CabecalhoRetorno cabecalho = LeCabecalhoRetorno(temCabecalho ? linha : std::string());
    if (cabecalho.layout != "COMPE")
        AvisoCabecalho(principal, "O Arquivo que está sendo importado não satisfaz o layout de retorno. Por "
                                  "favor verifique!");
    if (cabecalho.agencia != FormatFloat("0000", principal.FieldByName("CODIGO_AGENCIA").AsFloat()))
        AvisoCabecalho(principal, "O Arquivo que está sendo importado pertence a outra Agência. Por favor "
                                  "verifique!");
    if (cabecalho.conta != FormatFloat("0000000000", principal.FieldByName("NUMERO_CONTA").AsFloat()))
        AvisoCabecalho(principal, "O Arquivo que está sendo importado não pertence a Conta Corrente "
                                  "informada. Por favor verifique a Conta!");
    // A record of another width was cut or glued to its neighbour: what it
    // holds at the key's positions is not the key the bank sent.
    auto conferirLargura = [&](int numero) {
        if (linha.size() != static_cast<std::size_t>(kLargura))
            ErroImportacao(tela, "Registro com " + std::to_string(linha.size()) + " caracteres em vez de " +
                                     std::to_string(kLargura) + ". Linha: " + std::to_string(numero));
    };
    conferirLargura(1);

    const double idRetorno = principal.FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").AsFloat();
    const double conta = principal.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();

    // Items are looked for only in the batches of the return's account: a
    // key or a CMC7 code of another account's cheque is not this file's.
    TQuery porItem("Data_Base", "Q_ItemCustodia");
    porItem.SQL.SetText("SELECT I.ID_CUSTODIA_CHEQUE_ITEM\n"
                        "FROM ZANTO_FIN.CUSTODIA_CHEQUE_ITEM I\n"
                        "JOIN ZANTO_FIN.CUSTODIA_CHEQUE L ON L.ID_CUSTODIA_CHEQUE = I.ID_CUSTODIA_CHEQUE\n"
                        "WHERE I.ID_CUSTODIA_CHEQUE_ITEM = :ID_CUSTODIA_CHEQUE_ITEM\n"
                        "AND L.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
    TQuery porCmc7("Data_Base", "Q_ChequeCustodia");
    porCmc7.SQL.SetText(
        "SELECT MAX(I.ID_CUSTODIA_CHEQUE_ITEM) ID_CUSTODIA_CHEQUE_ITEM\n"
        "FROM ZANTO_FIN.CUSTODIA_CHEQUE_ITEM I\n"
        "JOIN ZANTO_FIN.CUSTODIA_CHEQUE L ON L.ID_CUSTODIA_CHEQUE = I.ID_CUSTODIA_CHEQUE\n"
        "JOIN ZANTO_FIN.CHEQUE_PRE C ON C.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE\n"
        "WHERE TRIM(C.CODIGO_BARRA) = SUBSTR(:CODIGO_BARRA_TXT, 4, 3) || SUBSTR(:CODIGO_BARRA_TXT, 7, 4) ||\n"
        "      SUBSTR(:CODIGO_BARRA_TXT, 11, 1) || SUBSTR(:CODIGO_BARRA_TXT, 1, 3) ||\n"
        "      SUBSTR(:CODIGO_BARRA_TXT, 25, 6) || SUBSTR(:CODIGO_BARRA_TXT, 51, 1) ||\n"
        "      SUBSTR(:CODIGO_BARRA_TXT, 24, 1) || SUBSTR(:CODIGO_BARRA_TXT, 14, 10) ||\n"
        "      SUBSTR(:CODIGO_BARRA_TXT, 31, 1)\n"
        "AND L.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
    TQuery jaImportado("Data_Base", "Q_RetornoImportado");
    jaImportado.SQL.SetText("SELECT COUNT(1) QTDE\n"
                            "FROM ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM\n"
                            "WHERE ID_CUSTODIA_CHEQUE_ITEM = :ID_CUSTODIA_CHEQUE_ITEM");

    // Items already taken by an earlier line of this file: a second line for
    // one item is refused like an item imported before.
    std::set<double> lidos;
    bool trailer = false;
    int brancas = 0;
    while (proxima()) {
        const int numero = entrada->Numero();
        const std::string sufixo = ". Linha: " + std::to_string(numero);
        if (trailer) {
            // Past the trailer only the line breaks of an editor and a DOS
            // end-of-file mark; a record there belongs to no file we know.
            if (linha.empty() || linha == "\x1a") {
                if (++brancas > kBrancasAposTrailer)
                    ErroImportacao(tela, "Linhas em branco demais após o trailer do arquivo" + sufixo);
                continue;
            }
            ErroImportacao(tela, "Registro após o trailer do arquivo" + sufixo);
        }
        conferirLargura(numero);
        const DetalheRetorno d = LeDetalheRetorno(linha);
        if (d.trailer) {
            trailer = true;
            continue;
        }
        if (d.ignorada) ErroImportacao(tela, "Registro em branco" + sufixo);

        double item = 0;
        if (!d.chave.empty()) {
            bool achou = false;
            if (SoDigitos(d.chave) && d.chave.size() <= 15) {
                porItem.Close();
                porItem.ParamByName("ID_CUSTODIA_CHEQUE_ITEM").SetAsFloat(std::stod(d.chave));
                porItem.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(conta);
                porItem.Open();
                achou = !porItem.IsEmpty();
                if (achou) item = porItem.Fields(0).AsFloat();
                porItem.Close();
            }
            if (!achou)
                ErroImportacao(tela,
                               "Item da custódia não encontrado: " + TextoLegivel(DeAnsi(d.chave)) + sufixo);
        } else {
            const std::string texto = DeAnsi(d.texto);
            porCmc7.Close();
            porCmc7.ParamByName("CODIGO_BARRA_TXT").SetAsString(texto);
            porCmc7.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(conta);
            porCmc7.Open();
            const bool achou = !porCmc7.IsEmpty() && !porCmc7.Fields(0).IsNull();
            if (achou) item = porCmc7.Fields(0).AsFloat();
            porCmc7.Close();
            if (!achou) ErroImportacao(tela, "Cheque não encontrado: " + TextoLegivel(texto) + sufixo);
        }

        jaImportado.Close();
        jaImportado.ParamByName("ID_CUSTODIA_CHEQUE_ITEM").SetAsFloat(item);
        jaImportado.Open();
        const bool importado = jaImportado.Fields(0).AsFloat() != 0;
        jaImportado.Close();
        if (importado || !lidos.insert(item).second)
            ErroImportacao(tela, "Existem registros que já foram importados anteriormente" + sufixo);

        itens.Append();
        itens.FieldByName("ID_CUSTODIA_RETORNO_ITEM")
            .SetAsFloat(shell::ProximoSequencial("ZANTO_FIN.SQ_CUSTODIA_RETORNO_ITEM"));
        itens.FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").SetAsFloat(idRetorno);
        itens.FieldByName("ID_CUSTODIA_CHEQUE_ITEM").SetAsFloat(item);
        itens.Post();
    }
    // Without its trailer the file may have been cut short: none of its
    // items is taken for the whole return.
    if (!trailer)
        ErroImportacao(tela, "O arquivo termina sem o registro trailer. Linha: " +
                                 std::to_string(entrada->Numero()));
    itens.ApplyUpdates();
}

} // namespace zanto::settlement
