/*
 * Gathers the shell's shared routines: lookups and package calls that each run on a query of their
 * own against Data_Base, editing of SQL text by named comment fences and operator marks, text
 * helpers, a reversible text scrambler, and workstation helpers for folders, the shell and PDF
 * merging. Database routines build their statement with NovaConsulta, bind values as parameters,
 * open it with TemLinha and read the first row; the query is freed when the routine returns. The
 * SQL-text routines work on strings, with wrappers that read and write a TQuery's SQL.
 * CodificaTexto needs the CODIFICA_TEXTO_CHAVE setting in both directions, and a few routines
 * return fixed answers.
 */
#include "shell/U_FuncoesGerais.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/io/arquivos.h"
#include "platform/io/folders.h"
#include "platform/io/pdf_merge.h"
#include "platform/io/settings.h"
#include "platform/io/shell.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace zanto::shell {

// Throws when no database named Data_Base is registered.
TDatabase& BaseDeDados() {
    TDatabase* db = TDatabase::Find("Data_Base");
    if (!db) throw Exception("Banco de dados Data_Base não encontrado");
    return *db;
}

namespace {

constexpr const char* kDatabase = "Data_Base";

// The routines' own query: no owner, gone when the routine returns.
std::unique_ptr<TQuery> NovaConsulta(std::initializer_list<std::string_view> lines) {
    // Each string is one line of the SQL; BeginUpdate and EndUpdate group the adds into one change
    // of the list.
    auto q = std::make_unique<TQuery>(kDatabase);
    q->SQL.BeginUpdate();
    for (std::string_view line : lines)
        q->SQL.Add(line);
    q->SQL.EndUpdate();
    return q;
}

// Opens the query and leaves it on its first row, which callers read with Fields or FieldByName;
// true when there is one.
bool TemLinha(TQuery& q) {
    q.Open();
    return !q.Eof();
}

std::string SqlBusca(const std::string& tabela, const std::string& campos, const std::string& campoChave) {
    // tabela, campos and campoChave become text of the statement; only the key's value is bound,
    // as :1. Example: SqlBusca("CLIENTE", "NOME", "CODIGO") gives SELECT NOME FROM CLIENTE WHERE
    // CODIGO = :1.
    return "SELECT " + campos + " FROM " + tabela + " WHERE " + campoChave + " = :1";
}

void AdicionaCondicao(TQuery& q, const std::string& condicao) {
    // Parenthesised on a line of its own, so an OR in the condition cannot widen the key match.
    if (!condicao.empty()) q.SQL.Add("AND (" + condicao + ")");
}

} // namespace

// ---- lookups and configuration ---------------------------------------------------

Variant BuscaCampo(const std::string& tabela, const std::string& campo, const std::string& campoChave,
                   const Condicao& condicao, const Variant& valorChave) {
    // The key is bound as text, while BuscaRegistro binds the Variant itself; only the first
    // column of the first row is returned, a null Variant when no row matches.
    auto q = NovaConsulta({SqlBusca(tabela, campo, campoChave)});
    AdicionaCondicao(*q, condicao.texto);
    q->ParamByName("1").SetAsString(valorChave.toString());
    if (!TemLinha(*q)) return Variant();
    return q->Fields(0).Value();
}

std::unique_ptr<TParams> BuscaRegistro(const std::string& tabelas, const std::string& campos,
                                       const std::string& campoChave, const Condicao& condicao,
                                       const Variant& valorChave) {
    auto q = NovaConsulta({SqlBusca(tabelas, campos, campoChave)});
    AdicionaCondicao(*q, condicao.texto);
    q->ParamByName("1").SetValue(valorChave);
    // A null pointer when no row matches; otherwise one parameter per column, named as the column.
    if (!TemLinha(*q)) return nullptr;
    auto registro = std::make_unique<TParams>();
    for (int i = 0; i < q->FieldCount(); ++i) {
        const TField& f = q->Fields(i);
        // SetValue keeps the column's type; the As* setters would not.
        registro->CreateParam(f.DataType(), f.FieldName(), ptInputOutput).SetValue(Variant(f.AsString()));
    }
    return registro;
}

Variant ConfigValor(const std::string& coluna) {
    // The column name is spliced into the text; the result is the first row's value, or a null
    // Variant.
    auto q = NovaConsulta({"SELECT " + coluna + " FROM ZANTO.CONFIG_ZANTO"});
    if (!TemLinha(*q)) return Variant();
    return q->Fields(0).Value();
}

std::string UsuarioBanco() {
    auto q = NovaConsulta({"SELECT USER FROM DUAL"});
    return TemLinha(*q) ? q->Fields(0).AsString() : std::string();
}

int CodigoUsuarioBanco() {
    auto q = NovaConsulta({"SELECT UID CODIGO_USER FROM DUAL"});
    return TemLinha(*q) ? q->FieldByName("CODIGO_USER").AsInteger() : 0;
}

TDateTime DataHoraServidor() {
    auto q = NovaConsulta({"SELECT SYSDATE Data FROM DUAL"});
    return TemLinha(*q) ? q->FieldByName("Data").AsDateTime() : TDateTime();
}

Variant EmpresaAtual() {
    auto q = NovaConsulta({"select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"});
    // 0 both when the query gives no row and when the package returns null.
    if (!TemLinha(*q)) return Variant(0);
    const TField& f = q->FieldByName("EMPRESA");
    return Variant(f.IsNull() ? 0 : f.AsInteger());
}

std::string NomeEmpresa(double codigoEmpresa) {
    // No query for zero or a negative code, which read as all companies.
    if (codigoEmpresa <= 0) return "<Todas>";
    auto q = NovaConsulta({"select RAZAO_SOCIAL NOME from ZANTO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"});
    q->ParamByName("empresa").SetAsFloat(codigoEmpresa);
    // Upper-cased; empty when the code matches no company.
    return TemLinha(*q) ? UpperCase(q->FieldByName("NOME").AsString()) : std::string();
}

std::optional<std::vector<unsigned char>> LogotipoEmpresa() {
    // A missing logo must never stop a report: every failure gives none.
    try {
        auto q = NovaConsulta({"SELECT LOGOTIPO FROM ZANTO_FIS.EMPRESA",
                               " WHERE CODIGO_EMPRESA = ZANTO.PKG_ZANTO.GET_EMPRESA"});
        if (!TemLinha(*q)) return std::nullopt;
        const TField& f = q->FieldByName("LOGOTIPO");
        if (f.IsNull()) return std::nullopt;
        // The blob's bytes are taken through AsString and copied one for one.
        std::string bytes = f.AsString();
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    } catch (...) {
        return std::nullopt;
    }
}

std::string RamoAtividadeEmpresa(double codigoEmpresa) {
    auto q = NovaConsulta(
        {"SELECT RAMO_ATIVIDADE FROM ZANTO_FIS.EMPRESA ", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "});
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    return TemLinha(*q) ? q->FieldByName("RAMO_ATIVIDADE").AsString() : std::string();
}

int EntidadeAtiva(double idEntidade) {
    auto q = NovaConsulta(
        {" select ativa ", "   from zanto_ven.entidade ", "  where id_entidade = :id_entidade "});
    q->ParamByName("id_entidade").SetAsFloat(idEntidade);
    return TemLinha(*q) ? q->FieldByName("ativa").AsInteger() : 0;
}

// ---- sequences, lists and SQL text ---------------------------------------------

namespace {
// SEQUENCE or SCHEMA.SEQUENCE, as Oracle names them without quotes.
bool NomeDeSequencia(const std::string& nome) {
    int partes = 0;
    std::size_t i = 0;
    while (i < nome.size()) {
        const auto c = static_cast<unsigned char>(nome[i]);
        if (!std::isalpha(c)) return false;
        while (i < nome.size() && (std::isalnum(static_cast<unsigned char>(nome[i])) || nome[i] == '_' ||
                                   nome[i] == '$' || nome[i] == '#'))
            ++i;
        // Examples: SEQ_X and ZANTO.SEQ_X pass; A.B.C fails on its third part, ZANTO. fails
        // because the loop ends after the point, and 1SEQ and an empty name fail too.
        if (++partes > 2) return false;
        if (i == nome.size()) return true;
        if (nome[i] != '.') return false;
        ++i;
    }
    return false;
}
} // namespace

double ProximoSequencial(const std::string& nomeSequencia) {
    const std::string nome = Trim(nomeSequencia);
    // The name goes into the statement's text (a setting may hold it), so
    // anything but a sequence's name runs nothing.
    if (!NomeDeSequencia(nome)) throw Exception("Sequence " + nome + " não existe!");
    try {
        auto q = NovaConsulta({"SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL"});
        q->Open();
        // The sequence's value comes back as a double through AsFloat.
        return q->FieldByName("SEQUENCIAL").AsFloat();
    } catch (const std::exception&) {
        // Screens show this one text for a missing sequence, a missing
        // privilege and a lost connection alike.
        throw Exception("Sequence " + nome + " não existe!");
    }
}

void LimpaClausulaIn(int chave) {
    // Removes every row of ZANTO.CLAUSULA_IN with this key.
    auto q = NovaConsulta({"DELETE ZANTO.CLAUSULA_IN WHERE CHAVE = :Chave"});
    q->ParamByName("Chave").SetAsInteger(chave);
    q->ExecSQL();
}

void InsereClausulaIn(int chave, const Variant& valor) {
    const char* coluna = nullptr;
    // The Variant's type picks the column: Integer, Double and Currency go to NUMERO, Date to
    // DATA, String to CARACTER; Null, Empty, Boolean and Int64 leave it unset and throw below.
    switch (valor.type()) {
    case VarType::Integer:
    case VarType::Double:
    case VarType::Currency:
        coluna = "NUMERO";
        break;
    case VarType::Date:
        coluna = "DATA";
        break;
    case VarType::String:
        coluna = "CARACTER";
        break;
    case VarType::Null:
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Int64:
        break;
    }
    if (!coluna) throw Exception("Tipo de dado inválido!");
    auto q = NovaConsulta({"INSERT INTO ZANTO.CLAUSULA_IN ( CHAVE , ", std::string(coluna) + " ) ",
                           "VALUES ( :CHAVE , :DADOS )"});
    q->ParamByName("CHAVE").SetAsInteger(chave);
    // As text: the database converts it with the session's date and number formats.
    q->ParamByName("DADOS").SetAsString(valor.toString());
    q->ExecSQL();
}

bool DadosAlterados(const TDataSet* dataSet) {
    // A null, closed or empty data set counts as unchanged.
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return false;
    const TDataSetState state = dataSet->State();
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField& f = dataSet->Fields(i);
        // A calculated field is no part of the record.
        if (f.Calculated()) continue;
        if (f.IsBlob()) {
            // Blobs are judged by their modified flag in any state.
            if (f.Modified()) return true;
        } else if (state == dsEdit) {
            // In edit, old and new values are compared as text, so they differ only if their texts
            // do.
            if (f.NewValue().toString() != f.OldValue().toString()) return true;
        } else if (state == dsInsert) {
            // In insert, any non-null field counts as a change; in any other state only a modified
            // blob does.
            if (!f.IsNull()) return true;
        }
    }
    return false;
}

std::string AlternaTrechoTexto(std::string_view sql, const std::vector<std::string>& secoes, bool incluir) {
    std::string texto(sql);
    for (const std::string& n : secoes) {
        const std::string incluidoAbre = "/*" + n + "(I)*/";
        const std::string incluidoFecha = "/*" + n + "(F)*/";
        const std::string removidoAbre = "/*" + n + "(R)";
        const std::string removidoFecha = n + "(R)*/";
        const std::string& buscaAbre = incluir ? removidoAbre : incluidoAbre;
        const std::string& buscaFecha = incluir ? removidoFecha : incluidoFecha;
        const std::string& trocaAbre = incluir ? incluidoAbre : removidoAbre;
        const std::string& trocaFecha = incluir ? incluidoFecha : removidoFecha;

        // Searching on after each switched block, and for the closing fence
        // only after its opening one, ends the loop also on a text whose
        // fences are out of order.
        std::size_t desde = 0;
        while (true) {
            std::size_t abre = texto.find(buscaAbre, desde);
            if (abre == std::string::npos) break;
            std::size_t fecha = texto.find(buscaFecha, abre + buscaAbre.size());
            if (fecha == std::string::npos) break;
            std::size_t fim = fecha + buscaFecha.size();
            std::string bloco = texto.substr(abre, fim - abre);
            bloco = SubstituiTexto(bloco, buscaAbre, trocaAbre);
            bloco = SubstituiTexto(bloco, buscaFecha, trocaFecha);
            bloco = incluir ? SubstituiTexto(bloco, "::", ":") : SubstituiTexto(bloco, ":", "::");
            texto = texto.substr(0, abre) + bloco + texto.substr(fim);
            // Continues after the rewritten block, whose size changed with the fences and colons.
            desde = abre + bloco.size();
        }
    }
    return texto;
}

void AlternaTrechoSQL(TQuery& query, const std::vector<std::string>& secoes, bool incluir) {
    query.SQL.SetText(AlternaTrechoTexto(query.SQL.Text(), secoes, incluir));
}

std::string TrocaOperadorTexto(std::string_view sql, const std::string& secao, const std::string& operador) {
    // Operator names are matched exactly, case included: Contendo, Iniciado and Finalizado all
    // become LIKE, and anything else throws before the text is touched.
    static const std::vector<std::string> kComoLike = {"Contendo", "Iniciado", "Finalizado"};
    static const std::vector<std::string> kComparacoes = {"=", "<", "<=", ">", ">=", "<>"};
    std::string troca;
    if (std::find(kComoLike.begin(), kComoLike.end(), operador) != kComoLike.end())
        troca = "LIKE";
    else if (std::find(kComparacoes.begin(), kComparacoes.end(), operador) != kComparacoes.end())
        troca = operador;
    else
        throw Exception("Operador inválido: " + operador);
    std::string out;
    std::size_t inicio = 0;
    // <= keeps the empty line after a trailing newline, so the output has as many lines as the
    // input and an empty text gives an empty text.
    while (inicio <= sql.size()) {
        std::size_t fim = sql.find('\n', inicio);
        const bool ultima = fim == std::string_view::npos;
        if (ultima) fim = sql.size();
        const std::string_view linha = sql.substr(inicio, fim - inicio);
        // Every == on a line containing secao becomes the operator. Example: with secao VALOR and
        // operador >=, the line AND VALOR == :V reads AND VALOR >= :V, and lines without VALOR are
        // copied unchanged.
        out += linha.find(secao) == std::string_view::npos ? std::string(linha)
                                                           : SubstituiTexto(linha, "==", troca);
        if (ultima) break;
        out += '\n';
        inicio = fim + 1;
    }
    return out;
}

void TrocaOperadorCriterio(TQuery& query, const std::string& secao, const std::string& operador) {
    query.SQL.SetText(TrocaOperadorTexto(query.SQL.Text(), secao, operador));
}

std::vector<std::string> TrechosDoTexto(std::string_view sql) {
    std::vector<std::string> nomes;
    const auto nomeChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    };
    for (std::size_t i = sql.find("/*"); i != std::string_view::npos; i = sql.find("/*", i + 2)) {
        std::size_t j = i + 2;
        while (j < sql.size() && nomeChar(sql[j]))
            ++j;
        if (j == i + 2) continue;
        const std::string_view marca = sql.substr(j);
        if (marca.substr(0, 5) != "(I)*/" && marca.substr(0, 3) != "(R)") continue;
        std::string nome(sql.substr(i + 2, j - i - 2));
        if (std::find(nomes.begin(), nomes.end(), nome) == nomes.end()) nomes.push_back(std::move(nome));
    }
    return nomes;
}

void SubstituiSQL(TQuery& query, const std::string& antigo, const std::string& novo) {
    query.SQL.BeginUpdate();
    // Replaced line by line, so a match split across two lines stays as it is.
    for (std::size_t i = 0; i < query.SQL.Count(); ++i)
        query.SQL.Set(i, SubstituiTexto(query.SQL[i], antigo, novo));
    query.SQL.EndUpdate();
}

TQuery& AbreConsulta(std::unique_ptr<TQuery>& consulta, const std::string& sql) {
    // Any query the pointer held is destroyed first; the caller owns the new one, which comes back
    // already open.
    consulta = std::make_unique<TQuery>("data_base");
    consulta->SQL.SetText(sql);
    consulta->Open();
    return *consulta;
}

std::string SubstituiTexto(std::string_view texto, std::string_view antigo, std::string_view novo) {
    return ReplaceAll(texto, antigo, novo);
}

std::string LeParametrosSessaoBDE() {
    // "*" is an ordinary character in the pattern: names beginning with "*BDE*".
    // Only this session's rows: another run's (one that died before it read
    // them) would bring up that run's language and company.
    auto q = NovaConsulta({"select * from zanto.zanto_session where name like '*BDE*%'",
                           " and sessao = sys_context('USERENV', 'SESSIONID') order by n_value"});
    q->Open();
    std::string linhas;
    // Each row gives a name=value line, its name with the prefix removed, in n_value order.
    for (; !q->Eof(); q->Next()) {
        if (!linhas.empty()) linhas += '\n';
        linhas += SubstituiTexto(q->FieldByName("name").AsString(), "*BDE*", "") + "=" +
                  q->FieldByName("c_value").AsString();
    }
    q->Close();
    // The rows just read are deleted, so a second call finds none until more are written.
    q->SQL.SetText("delete zanto.zanto_session where name like '*BDE*%'"
                   " and sessao = sys_context('USERENV', 'SESSIONID')");
    q->ExecSQL();
    return linhas;
}

// ---- package calls ----------------------------------------------------------------

std::string FormataNumeroTitulo(const std::string& numeroTitulo, const std::string& separador,
                                const std::string& formato, CodigoEmpresa codigoEmpresa, Parcela parcela) {
    auto q = NovaConsulta({" select ",
                           "zanto_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa,",
                           ":p_numero_titulo,", ":p_parcela,", ":p_separador,", ":p_formato) retorno",
                           " from zanto.config_zanto"});
    q->ParamByName("p_codigo_empresa").SetAsFloat(codigoEmpresa.valor);
    q->ParamByName("p_numero_titulo").SetAsString(numeroTitulo);
    q->ParamByName("p_parcela").SetAsFloat(parcela.valor);
    q->ParamByName("p_separador").SetAsString(separador);
    q->ParamByName("p_formato").SetAsString(formato);
    // Empty when the query returns no row.
    return TemLinha(*q) ? q->FieldByName("retorno").AsString() : std::string();
}

int VerificaLiberacaoVencimento(const std::string& numeroTitulo, const std::string& usuarioLiberado,
                                double codigoEmpresa, double codigoFornecedor, TDateTime dataVencimento) {
    auto q = NovaConsulta({"select zanto_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa,",
                           ":codigo_fornecedor,", ":numero_titulo,", ":usuario_liberado,",
                           ":data_vencimento )liberacao", "from zanto.dual"});
    q->ParamByName("codigo_empresa").SetAsFloat(codigoEmpresa);
    q->ParamByName("codigo_fornecedor").SetAsFloat(codigoFornecedor);
    q->ParamByName("numero_titulo").SetAsString(numeroTitulo);
    q->ParamByName("usuario_liberado").SetAsString(usuarioLiberado);
    q->ParamByName("data_vencimento").SetAsDateTime(dataVencimento);
    // 0 when no row comes back.
    return TemLinha(*q) ? q->FieldByName("liberacao").AsInteger() : 0;
}

bool BoletoHomologado(const std::string& contaCorrente, bool avisar,
                      SequencialContaCorrente sequencialContaCorrente, IdEspecieCobranca idEspecieCobranca) {
    auto q = NovaConsulta({"select hb.versao_patch,", "       nvl(hb.homologado, 0) homologado,",
                           "       hb.chave_boleto", "  from zanto_fin.homologacao_boleto hb",
                           " where hb.id_especie_cobranca = :id_especie_cobranca",
                           "and hb.sequencial_conta_corrente = :sequencial_conta_corrente"});
    q->ParamByName("id_especie_cobranca").SetAsFloat(idEspecieCobranca.valor);
    q->ParamByName("sequencial_conta_corrente").SetAsFloat(sequencialContaCorrente.valor);
    // Any row answers yes: what it holds is not judged here.
    const bool homologado = TemLinha(*q);
    // The query is closed and freed before the message box appears.
    q.reset();
    if (!homologado && avisar) {
        // The place for the system's version stays empty: none is supplied,
        // hence the two blanks before "e não será possível".
        const std::string versao;
        // FormatFloat with 00000 pads the species to five digits: 12 shows as 00012.
        ShowMessage(
            MsgDlgType::Warning, ".:: Advertência ::.",
            "ATENÇÃO: Não está homologada a impressão de boleto para a conta " + contaCorrente +
                ", espécie de cobrança " + FormatFloat("00000", idEspecieCobranca.valor) + " " + versao +
                " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!",
            mbOK);
    }
    return homologado;
}

// ---- text routines ------------------------------------------------------------------

std::string JuntaLinhas(std::string_view texto) {
    std::string junto;
    std::size_t inicio = 0;
    // Every line is trimmed and followed by one blank, and \r\n, \r or \n each end a line.
    // Example: a, an empty line and b give a, two blanks, b, because the empty line still adds its
    // blank.
    while (inicio < texto.size()) {
        std::size_t fim = texto.find_first_of("\r\n", inicio);
        if (fim == std::string_view::npos) fim = texto.size();
        junto += Trim(texto.substr(inicio, fim - inicio));
        junto += ' ';
        inicio = fim;
        if (inicio < texto.size() && texto[inicio] == '\r') ++inicio;
        if (inicio < texto.size() && texto[inicio] == '\n') ++inicio;
    }
    return Trim(junto);
}

namespace {

// The byte length of the UTF-8 character starting with `lead`; a stray byte
// counts as a character of its own.
std::size_t TamanhoCaractere(unsigned char lead) {
    // Lead bytes F0 to F7 start four bytes, E0 to EF three, C0 to DF two; ASCII, a continuation
    // byte or one from F8 up stands alone.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The text cut into its characters, each as its own bytes.
std::vector<std::string_view> Caracteres(std::string_view texto) {
    std::vector<std::string_view> caracteres;
    for (std::size_t i = 0; i < texto.size();) {
        // The min cuts a sequence broken at the end of the text to the bytes that remain.
        std::size_t n = std::min(TamanhoCaractere(static_cast<unsigned char>(texto[i])), texto.size() - i);
        caracteres.push_back(texto.substr(i, n));
        i += n;
    }
    return caracteres;
}

} // namespace

std::vector<std::string> SeparaTexto(std::string_view texto, std::string_view separadores) {
    std::string semQuebras;
    // Line breaks are dropped first, so a part may join text across lines.
    for (char c : texto)
        if (c != '\r' && c != '\n') semQuebras += c;
    std::vector<std::string> partes;
    // Empty text, or text of line breaks only, gives no parts at all.
    if (semQuebras.empty()) return partes;
    const std::vector<std::string_view> separa = Caracteres(separadores);
    std::string parte;
    for (std::string_view c : Caracteres(semQuebras)) {
        // Each separator is one character, compared as its whole byte sequence, and empty parts
        // stay: a;;b split on ; gives a, an empty part and b, and a trailing ; gives a last empty
        // part.
        if (std::find(separa.begin(), separa.end(), c) != separa.end()) {
            partes.push_back(std::move(parte));
            parte.clear();
        } else {
            parte += c;
        }
    }
    partes.push_back(std::move(parte));
    return partes;
}

std::string RemoveCaracteres(std::string_view texto) {
    std::string limpo;
    for (char c : texto)
        if (c != '!' && c != ':' && c != '<' && c != '>' && c != '?') limpo += c;
    // Ç and ç are removed as whole characters, not replaced by C.
    return ReplaceAll(ReplaceAll(limpo, "Ç", ""), "ç", "");
}

std::string LimpaNomeArquivo(std::string_view texto) {
    std::string limpo(texto);
    for (char& c : limpo)
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) c = '-';
    return limpo;
}

namespace {

constexpr std::size_t kTamanhoChaveFixa = 47;

// The fixed part of the scrambler's key. It is the same in every
// installation (texts scrambled by one must unscramble on another) but is a
// deployment setting, kept out of the code.
std::u32string ChaveFixa() {
    // Read on every call; nothing is cached.
    std::optional<std::string> chave = io::Setting("CODIFICA_TEXTO_CHAVE");
    bool valida = chave && chave->size() == kTamanhoChaveFixa;
    if (valida)
        for (unsigned char c : *chave)
            valida = valida && c > ' ' && c < 0x7F;
    if (!valida)
        throw Exception(
            "A chave do codificador de textos (CODIFICA_TEXTO_CHAVE) não está configurada ou não tem " +
            std::to_string(kTamanhoChaveFixa) + " caracteres imprimíveis.");
    return Utf8ToU32(*chave);
}

void AcrescentaHex(std::string& saida, unsigned long valor) {
    char buf[24];
    // Upper-case hex, at least two digits: 5 gives 05, 200 gives C8.
    std::snprintf(buf, sizeof buf, "%02lX", valor);
    saida += buf;
}

int DigitoHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The two hex digits at pos; a lone last digit is not a pair.
unsigned LeParHex(std::string_view texto, std::size_t pos) {
    // A digit at the very end, with no partner, is refused like a bad digit.
    int alto = pos + 1 < texto.size() ? DigitoHex(texto[pos]) : -1;
    int baixo = alto >= 0 ? DigitoHex(texto[pos + 1]) : -1;
    // The message quotes up to the two characters found there.
    if (baixo < 0)
        throw EConvertError("'" + std::string(texto.substr(pos, 2)) + "' não é um valor hexadecimal válido");
    return static_cast<unsigned>(alto * 16 + baixo);
}

} // namespace

std::string CodificaTexto(std::string_view modo, std::string_view texto, std::string_view chave) {
    // Any mode but E or D gives an empty string.
    if (modo != "E" && modo != "D") return {};
    // The caller's key comes before the fixed one, and the combined key is used cyclically, one
    // key character per character of text.
    const std::u32string k = Utf8ToU32(chave) + ChaveFixa();
    std::size_t posicao = 0;
    auto proximaChave = [&]() -> unsigned long {
        unsigned long c = k[posicao];
        posicao = (posicao + 1) % k.size();
        return c;
    };

    if (modo == "E") {
        // Not a secret: the start value only makes equal texts scramble apart.
        unsigned long s = std::random_device{}() % 256;
        std::string saida;
        // The start value is written first, as two hex digits, and chains into the first
        // character.
        AcrescentaHex(saida, s);
        for (char32_t c : Utf8ToU32(texto)) {
            // Each output value depends on the previous one. Example with start 0x10, character A
            // (65) and a key character of 3: ((16 + 65) % 255) ^ 3 = 81 ^ 3 = 82, written 52.
            s = ((s + c) % 255) ^ proximaChave();
            AcrescentaHex(saida, s);
        }
        return saida;
    }

    // The first pair is the start value; each later pair decodes against the pair before it.
    long p = LeParHex(texto, 0);
    std::u32string plano;
    for (std::size_t pos = 2; pos < texto.size(); pos += 2) {
        long c = LeParHex(texto, pos);
        long d = c ^ static_cast<long>(proximaChave());
        // Undoes the sum modulo 255. Continuing the example: 82 ^ 3 = 81, and 81 > 16 gives 81 -
        // 16 = 65, the A.
        long codigo = d > p ? d - p : d + 255 - p;
        // After a value of 255 the sum for code 255 is 0 modulo 255 and would
        // come back as code 0, which the scrambler never takes in.
        if (codigo == 0) codigo = 255;
        // Only a caller key beyond code 255 leads outside the characters.
        plano += codigo > 0 && codigo <= 0x10FFFF ? static_cast<char32_t>(codigo) : U'\uFFFD';
        p = c;
    }
    return U32ToUtf8(plano);
}

// ---- the workstation, its folders and its shell ------------------------------------

std::string NomeEstacao() {
    // ClientName is used only when it trims to four or more characters, is not Console or MS Sans
    // Serif and holds no ? or ÿ; the untrimmed value is what comes back, upper-cased.
    const char* variavel = std::getenv("ClientName");
    const std::string cliente = variavel ? variavel : "";
    const std::string aparado = Trim(cliente);
    const bool utilizavel = !aparado.empty() && aparado != "Console" && aparado != "MS Sans Serif" &&
                            Utf8Length(aparado) >= 4 && cliente.find('?') == std::string::npos &&
                            cliente.find("ÿ") == std::string::npos;
    // The computer name as a 16-character buffer reads it: 15 characters at most.
    return UpperCase(utilizavel ? cliente : io::ComputerName().substr(0, 15));
}

std::string PastaTemporaria() { return io::PastaTemporariaPrivada(); }

std::string PastaEspecial(int pasta) { return io::SpecialFolder(pasta); }

std::string PastaDadosComuns() { return PastaEspecial(io::CommonAppData); }

namespace {

bool ArquivoExiste(const std::string& arquivo) {
    std::error_code ec;
    // File-system errors read as absent, and a folder is not a file.
    return std::filesystem::exists(arquivo, ec) && !std::filesystem::is_directory(arquivo, ec);
}

bool PedeAoShell(const std::string& verbo, const std::string& arquivo, io::ShowWindow janela) {
    // false only for a missing file; once the file exists the answer is true whatever the shell
    // does.
    if (!ArquivoExiste(arquivo)) return false;
    // The viewer or spooler may read it after the library has gone; a shell
    // that starts no program leaves it to the cleaning.
    if (io::CurrentShell().StartsPrograms()) io::PreservaAoLimpar(arquivo);
    try {
        io::CurrentShell().Execute(verbo, arquivo, janela);
    } catch (const std::exception&) {
        // What the shell does with the request is not this routine's concern.
    }
    return true;
}

} // namespace

bool AbreArquivo(const std::string& arquivo, std::uintptr_t) {
    return PedeAoShell("open", arquivo, io::ShowWindow::Normal);
}

bool ImprimeArquivo(const std::string& arquivo, std::uintptr_t) {
    return PedeAoShell("print", arquivo, io::ShowWindow::Hidden);
}

// The merge library is linked in and nothing runs elevated: these keep their
// callers' flow and do nothing.
bool ExecutaComoAdministrador(const std::string&, const std::string&) { return true; }

void RegistraDLL(const std::string& arquivo, bool, bool mensagem) {
    // Nothing is registered; the message appears only for an existing file when mensagem is set.
    if (!ArquivoExiste(arquivo)) return;
    if (mensagem)
        ShowMessage(MsgDlgType::Information, "", "DLL " + arquivo + " registrada com sucesso!", mbOK);
}

bool DLLCarregavel(const std::string&) { return true; }

void InstalaComponentePDF(bool) {}

std::string UneArquivosPDF(const std::vector<std::string>& arquivos, const std::string& nomeSaida) {
    // Only the final name is kept, so saida/rel.pdf gives rel.pdf and the result lands in the new
    // folder.
    const std::string nome = std::filesystem::path(nomeSaida).filename().string();
    if (nome.empty() || nome == "." || nome == "..")
        throw Exception("Nome inválido para o arquivo PDF unido: \"" + nomeSaida + "\".");
    // The name is what the viewer shows, so the file keeps it in a folder of its own.
    const std::string pasta = io::CriaPastaUnica(PastaTemporaria(), "pdf-");
    const std::string saida = pasta + nome;
    try {
        io::MergePdfFiles(arquivos, saida);
    } catch (...) {
        std::error_code ec;
        // Removal of the new folder is tried with its error ignored, and the exception goes on to
        // the caller.
        std::filesystem::remove(pasta, ec);
        throw;
    }
    // The merged file's full path.
    return saida;
}

} // namespace zanto::shell
