// The shared database routines every screen calls, the SQL text helpers, and
// the text, scrambler, workstation, folder, shell and PDF routines.
//
// Each database routine opens its own query on "Data_Base", runs one
// statement, reads what it needs and releases the query before returning,
// also when it fails. None starts, commits or rolls back a transaction: its
// statement joins whatever the shared connection has open.
//
// Table, column and sequence names and extra conditions are written into the
// SQL as given: callers pass identifiers and conditions of their own, never
// text a user typed. Key values are always bound parameters. Numbers that are
// keys or codes (company, entity, account, species) travel as doubles.
#pragma once

#include "platform/core/datetime.h"
#include "platform/core/variant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanto {
class TDatabase;
class TDataSet;
class TParams;
class TQuery;
} // namespace zanto

namespace zanto::shell {

// The library's database component, "Data_Base"; raises when it is not there.
TDatabase& BaseDeDados();

// ---- arguments that must not trade places -------------------------------------------

// Some routines take two values of one type side by side, and callers have
// been seen to write them in the other order. Each gets a type of its own,
// built only by name, so a swapped call does not compile.
struct Condicao {
    explicit Condicao(std::string t = {}) : texto(std::move(t)) {}
    std::string texto;
};
struct CodigoEmpresa {
    explicit constexpr CodigoEmpresa(double v) : valor(v) {}
    double valor;
};
struct Parcela {
    explicit constexpr Parcela(double v) : valor(v) {}
    double valor;
};
struct SequencialContaCorrente {
    explicit constexpr SequencialContaCorrente(double v) : valor(v) {}
    double valor;
};
struct IdEspecieCobranca {
    explicit constexpr IdEspecieCobranca(double v) : valor(v) {}
    double valor;
};

// ---- lookups and configuration ---------------------------------------------------

// The first column of the first row of
//   SELECT column FROM table WHERE keyColumn = :1 [AND (condition)];
// Null when there is no row. The key is bound as text (a Null key as ''
// which the database reads as Null, so it finds nothing) and the database
// converts it to the key column's type with the session's formats.
Variant BuscaCampo(const std::string& tabela, const std::string& campo, const std::string& campoChave,
                   const Condicao& condicao, const Variant& valorChave);

// Like BuscaCampo with a column list, the key bound with its own type. One
// input-output parameter per column of the first row, named like the column,
// of its data type, holding its value as text (Null as ''); no list (null)
// when there is no row.
std::unique_ptr<TParams> BuscaRegistro(const std::string& tabelas, const std::string& campos,
                                       const std::string& campoChave, const Condicao& condicao,
                                       const Variant& valorChave);

// A column of the one-row ZANTO.CONFIG_ZANTO; Null when the table is empty.
// An unknown column raises the database's error.
Variant ConfigValor(const std::string& coluna);

std::string UsuarioBanco();
int CodigoUsuarioBanco();
// The server's SYSDATE; day 0 when the query gives no row.
TDateTime DataHoraServidor();
// The session's company as an integer variant; 0 when the package gives Null.
Variant EmpresaAtual();
// The company's legal name in upper case; "<Todas>" for a code of 0 or less
// (no query then); empty when the company does not exist.
std::string NomeEmpresa(double codigoEmpresa);
// The current company's logo as the stored image bytes (no image class
// exists at this layer; screens decode them). None when there is no company
// row, the logo is Null, or anything fails: this one never raises.
std::optional<std::vector<unsigned char>> LogotipoEmpresa();
std::string RamoAtividadeEmpresa(double codigoEmpresa);
// The entity's ativa flag; 0 when the entity does not exist.
int EntidadeAtiva(double idEntidade);

// ---- sequences, lists and SQL text ---------------------------------------------

// NEXTVAL of a schema-qualified sequence; blanks around the name are
// ignored. Every failure becomes "Sequence <name> não existe!", also a name
// that is no SEQUENCE or SCHEMA.SEQUENCE (then nothing runs).
double ProximoSequencial(const std::string& nomeSequencia);

// Clears one list of the scratch table ZANTO.CLAUSULA_IN.
void LimpaClausulaIn(int chave);
// Adds one value to a list: numbers (Integer, Double, Currency) go to
// NUMERO, dates to DATA, texts to CARACTER; any other kind (Null, Empty,
// Boolean, Int64) raises "Tipo de dado inválido!" and writes nothing. The
// list is not cleared first.
void InsereClausulaIn(int chave, const Variant& valor);

// Whether the current record holds changes: a large object whose modified
// mark is set (any state); in edit, a field whose new and old values differ
// as text (Null reads as ''); in insert, a field that is not Null. False for
// no dataset, a closed one, or one without a current record.
bool DadosAlterados(const TDataSet* dataSet);

// Switches optional SQL sections. A section N is included as
//   /*N(I)*/ sql with :PARAMS /*N(F)*/
// and removed as
//   /*N(R) sql with ::PARAMS N(R)*/
// so that a removed block is one comment with no parameter in it. Switching
// to the form a section already has changes nothing; removing then including
// gives back the text exactly. A section must hold no other comment.
void AlternaTrechoSQL(TQuery& query, const std::vector<std::string>& secoes, bool incluir);
// The same rewrite on a text.
std::string AlternaTrechoTexto(std::string_view sql, const std::vector<std::string>& secoes, bool incluir);

// Writes a search's operator over the "==" placeholder of a section: "LIKE"
// for "Contendo", "Iniciado" and "Finalizado", the comparison itself for
// "=", "<", "<=", ">", ">=" and "<>"; any other operator raises, since it
// would land in the SQL. Only lines that hold the section's name change, so
// a section with a placeholder is written on one line.
void TrocaOperadorCriterio(TQuery& query, const std::string& secao, const std::string& operador);
// The same rewrite on a text.
std::string TrocaOperadorTexto(std::string_view sql, const std::string& secao, const std::string& operador);

// The names of the sections of a text, included or removed, in the order
// they first appear.
std::vector<std::string> TrechosDoTexto(std::string_view sql);

// Replaces old by new in each line of the query's SQL.
void SubstituiSQL(TQuery& query, const std::string& antigo, const std::string& novo);

// Creates a query on "data_base" into the caller's variable (which owns it),
// sets its SQL and opens it.
TQuery& AbreConsulta(std::unique_ptr<TQuery>& consulta, const std::string& sql);

// Every occurrence of old replaced by new, left to right, without overlaps,
// case-sensitive; the text unchanged when old is empty.
std::string SubstituiTexto(std::string_view texto, std::string_view antigo, std::string_view novo);

// ---- package calls ----------------------------------------------------------------

// The title number as the receivables package formats it; empty when the
// configuration table has no row.
std::string FormataNumeroTitulo(const std::string& numeroTitulo, const std::string& separador,
                                const std::string& formato, CodigoEmpresa codigoEmpresa, Parcela parcela);

// The payables package's liberacao value for a due date; 0 without a row.
int VerificaLiberacaoVencimento(const std::string& numeroTitulo, const std::string& usuarioLiberado,
                                double codigoEmpresa, double codigoFornecedor, TDateTime dataVencimento);

// The session hand-over: reads the rows of zanto.zanto_session whose name
// begins with "*BDE*", in n_value order, as "NAME=value" lines (every "*BDE*"
// removed from the name, Null as empty text) joined by line breaks, then
// deletes them on the same connection without a commit (the deletion is part
// of the host connection's work). No row gives an empty text.
std::string LeParametrosSessaoBDE();

// Whether slip printing is homologated for the account and charge species
// (a row exists, whatever it holds). Without one and with `avisar`, warns.
bool BoletoHomologado(const std::string& contaCorrente, bool avisar,
                      SequencialContaCorrente sequencialContaCorrente, IdEspecieCobranca idEspecieCobranca);

// ---- text routines ------------------------------------------------------------------

// The lines (split at CR LF, CR or LF; a final break ends the last line) each
// trimmed of blanks and control characters and followed by one blank, all
// joined and trimmed again: an empty line leaves two blanks between its
// neighbours.
std::string JuntaLinhas(std::string_view texto);

// The text without its line breaks, cut at every character of `separadores`
// (any of them, each a separator on its own); empty pieces are kept, so n
// separators give n + 1 pieces. An empty text, or one made only of line
// breaks, gives no piece.
std::vector<std::string> SeparaTexto(std::string_view texto, std::string_view separadores);

// The text without "!", ":", "<", ">", "?", "Ç" and "ç".
std::string RemoveCaracteres(std::string_view texto);

// Each of \ / : * ? " < > | replaced by "-" (the characters a Windows file
// name cannot hold); everything else, accented letters too, kept.
std::string LimpaNomeArquivo(std::string_view texto);

// The reversible text scrambler. Mode "E" scrambles, "D" unscrambles (exact
// upper case); any other mode gives an empty text. The key is `chave`
// followed by the system's fixed key of 47 printable characters, read from
// the deployment setting CODIFICA_TEXTO_CHAVE; a missing or malformed
// setting raises zanto::Exception. A scrambled text is a random start value
// and one value per character, each as two upper-case hex digits, so the
// same text scrambles differently each time. Only characters with codes 1 to
// 255 come back unchanged. Unscrambling a text that is not made of hex pairs
// raises EConvertError; unscrambling with another key gives other characters,
// not an error.
std::string CodificaTexto(std::string_view modo, std::string_view texto, std::string_view chave);

// ---- the workstation, its folders and its shell ------------------------------------

// The workstation name in upper case: the terminal client's name in
// $ClientName when it is usable (trimmed not empty, not "Console" or
// "MS Sans Serif", 4 characters or more, no "?" or "ÿ"), as read; else the
// computer name.
std::string NomeEstacao();

// The library's temporary-files folder with its trailing "/": private to
// the user and the process tree (io::PastaTemporariaPrivada), never the
// folder every user shares. Raises io::EArquivo when none can be made.
std::string PastaTemporaria();
// A special folder by its Windows identifier (io::SpecialFolderId); empty
// when there is no such folder here.
std::string PastaEspecial(int pasta);
// The folder for application data shared by every user.
std::string PastaDadosComuns();

// False when the file does not exist (or is a folder); otherwise asks the
// shell to "open" it and answers true whether or not the shell managed. The
// owner window is not needed here: the desktop program opens its own. A
// file handed to the shell is kept when the temporary folder is cleaned.
bool AbreArquivo(const std::string& arquivo, std::uintptr_t janela = 0);
// As AbreArquivo with the verb "print" and no window.
bool ImprimeArquivo(const std::string& arquivo, std::uintptr_t janela = 0);

// Windows installation steps with no meaning here: nothing needs running
// elevated, registering or installing. Each answers success and does nothing.
// RegistraDLL stays silent for a missing file and otherwise, when asked to,
// shows its usual success box.
bool ExecutaComoAdministrador(const std::string& programa, const std::string& parametros);
void RegistraDLL(const std::string& arquivo, bool registrar, bool mensagem);
bool DLLCarregavel(const std::string& arquivo);
void InstalaComponentePDF(bool mensagem);

// Merges the PDF files, in list order, into a new folder of PastaTemporaria()
// under the name nomeSaida (its last component) and returns that path, so two
// merges never share a file. Any failure raises zanto::Exception naming the
// file and leaves nothing behind.
std::string UneArquivosPDF(const std::vector<std::string>& arquivos, const std::string& nomeSaida);

} // namespace zanto::shell
