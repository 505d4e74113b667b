/*
 * Composes notification e-mails for a list of entities and stores them in the database.
 * gerenciarNotificacoes must run first: it records the process, table and company, loads the
 * default sender and fills the in-memory recipient dataset from each entity's addresses. The user
 * ticks recipients, picks a subject text and attaches files, which listaAnexos keys by bare file
 * name. btnEnviarClick then builds one TNotificacoes per ticked row, validates the list, records
 * unknown addresses per entity, and has notificar write each notification with its files in one
 * SQL block after filling in the entity's tags. listaNotificacoes and notificacoes are emptied
 * after every send attempt.
 */
#include "shell/U_Notify.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/ui/screen.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal2.h"

#include <QHeaderView>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace zanto::shell {

ZANTO_SCREEN(TF_Notify, "U_Notify");

bool MesmaChave(std::string_view a, std::string_view b) { return SameText(a, b); }

// ---- the objects ---------------------------------------------------------------------

void TEntidade::adicionarTag(std::shared_ptr<TTag> tag) {
    // A null tag is ignored. A tag whose variable is null or empty is stored under an empty key.
    if (!tag) return;
    std::string chave = tag->variavel.isNullOrEmpty() ? std::string() : tag->variavel.toString();
    ListaTags.Add(std::move(chave), std::move(tag));
}

// Wraps the pair in a new TTag and files it through the overload above, so it gets the same
// keying.
void TEntidade::adicionarTag(const Variant& variavel, const Variant& valor) {
    auto tag = std::make_shared<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    adicionarTag(std::move(tag));
}

// ---- the lookup ------------------------------------------------------------------------

namespace {

// Null or empty variants become an empty string, so callers can Trim, compare and concatenate
// without checking first.
std::string Texto(const Variant& v) { return v.isNullOrEmpty() ? std::string() : v.toString(); }

// The shared lookup, word search on: the chosen row's column, Null when
// the user cancels.
Variant Pesquisar(const std::string& sql, int resultField, int defaultOperator, int defaultField) {
    // FormCreate creates the shared lookup form when it is missing. If this runs without it, the
    // call raises instead of dereferencing null.
    if (!F_PesquisaGlobal2) throw Exception("F_PesquisaGlobal2 não foi criada.");
    Variant resultado;
    F_PesquisaGlobal2->Open(sql, resultField, resultado, pgWordSearch, defaultOperator, defaultField);
    return resultado;
}

// An integer written into a statement the lookup dialog receives as text.
// Only a whole number of the 64-bit range can be written (a NaN or a larger
// value would make the cast undefined).
std::string Inteiro(double valor) {
    // 9.0e18 lies below the long long maximum of about 9.22e18, so every value that passes
    // converts. A fraction is cut toward zero, so 12.7 is written "12".
    if (!std::isfinite(valor) || std::fabs(valor) >= 9.0e18) throw Exception("Número inválido na pesquisa");
    return std::to_string(static_cast<long long>(valor));
}

// The text cut into characters; a byte that begins no valid UTF-8 character
// is a unit of its own, so it goes through unchanged.
std::vector<std::string_view> CaracteresDoTexto(std::string_view s) {
    std::vector<std::string_view> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = Utf8SequenceLength(s, i);
        // A length of 0 is taken as a one-byte unit so the loop always advances and no byte is
        // lost.
        if (len == 0) len = 1;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// Folds each unit on its own. A single byte at or above 0x80 stays as it is, and every other unit
// goes through UpperCase. The result has exactly one entry per input unit, so indices into it line
// up with the original units.
std::vector<std::string> Dobrados(const std::vector<std::string_view>& caracteres) {
    std::vector<std::string> out;
    out.reserve(caracteres.size());
    for (std::string_view c : caracteres)
        out.push_back(c.size() == 1 && static_cast<unsigned char>(c[0]) >= 0x80 ? std::string(c)
                                                                                : UpperCase(c));
    return out;
}

// Every occurrence of `antigo`, without regard to case (ASCII and Latin-1),
// replaced by `novo`, left to right; the replacement is not searched again.
// Everything else stays byte for byte, also bytes that are no UTF-8.
std::string SubstituiSemCaixa(const std::string& texto, const std::string& antigo, const std::string& novo) {
    // With an empty search text, m is 0, every position would match and i would never advance. The
    // text is returned unchanged instead.
    if (antigo.empty()) return texto;
    const std::vector<std::string_view> original = CaracteresDoTexto(texto);
    const std::vector<std::string> dobrado = Dobrados(original);
    const std::vector<std::string> procura = Dobrados(CaracteresDoTexto(antigo));
    const std::size_t m = procura.size();
    std::string out;
    std::size_t i = 0;
    while (i < original.size()) {
        // Folded units are compared from position i. For example, "Caro <nome>" searched for
        // "<NOME>" matches at unit 5, and the six original units there are replaced by novo.
        if (i + m <= original.size() && std::equal(procura.begin(), procura.end(), dobrado.begin() + i)) {
            out += novo;
            i += m;
        } else {
            // Unmatched units are copied from the original, not the folded copy, so their case and
            // bytes are kept.
            out += original[i++];
        }
    }
    return out;
}

// The whole file as bytes; raises naming the file when it cannot be read.
std::string LeArquivo(const std::string& caminho) {
    std::error_code ec;
    // The error_code overload turns a missing or inaccessible path into false instead of a thrown
    // filesystem_error.
    if (!std::filesystem::is_regular_file(caminho, ec))
        throw Exception("O arquivo " + caminho + " não foi encontrado.");
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw Exception("Não foi possível ler o arquivo " + caminho + ".");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() after the read separates a real read failure from the normal end of the file.
    if (in.bad()) throw Exception("Não foi possível ler o arquivo " + caminho + ".");
    return bytes;
}

// The name an attachment is stored under: the file name without any folder
// (of either separator), as whoever sends the queue may write the file
// under it.
std::string NomeSemPasta(const std::string& nome) {
    // Both separators are searched, so "C:\docs\a.pdf" and "dir/a.pdf" both give "a.pdf". A name
    // ending in a separator gives an empty string, which VerificaNomeAnexo rejects.
    const std::size_t barra = nome.find_last_of("/\\");
    return barra == std::string::npos ? nome : nome.substr(barra + 1);
}

// Raises for a stored name that names no file of its own.
void VerificaNomeAnexo(const std::string& nome, const std::string& original) {
    const bool controle = std::any_of(
        nome.begin(), nome.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    // The message shows the name as the user gave it, before the folder was stripped.
    if (Trim(nome).empty() || nome == "." || nome == ".." || controle)
        throw Exception("Nome de arquivo inválido para o anexo: \"" + original + "\"");
}

// The attachment goes with this notification: for every recipient (0 or
// none), or for the notification's own entity.
bool AnexoDaNotificacao(const TAnexo& anexo, const TNotificacoes& n) {
    // btnAnexarArquivoClick adds files with idEntidade 0, so they go with every notification. A
    // non-zero id limits the file to the recipient whose entity has that same id.
    if (anexo.idEntidade.isNullOrEmpty()) return true;
    if (anexo.idEntidade == Variant(0)) return true;
    return n.Entidade && !n.Entidade->idEntidade.isNullOrEmpty() &&
           anexo.idEntidade == n.Entidade->idEntidade;
}

void Aviso(const std::string& texto) { MessageDlg(texto, MsgDlgType::Warning, mbOK); }

// The lines of a text (CR LF, CR or LF); a final break ends the last line.
std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> linhas;
    std::string atual;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            // The LF of a CR LF pair is skipped so the pair counts as one break, not two.
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
            linhas.push_back(std::move(atual));
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.empty()) linhas.push_back(std::move(atual));
    return linhas;
}

} // namespace

// ---- the composer ----------------------------------------------------------------------

TF_Notify::TF_Notify(TComponent* owner) : TF_Single_Form5(owner) {
    InheritUi<Ui::TF_Notify>(this);
    BindData("U_Notify", qryDestinatario, updDestinatario, dsDestinatario, qryRemetente, dsRemetente,
             qryEntidade, qryLocalizaEmailEntidade);
    // Set again per notification, with its attachment rows in the block.
    qryInserirNotificacoes.SQL.SetText(Sql("SQL_InserirNotificacoes"));
    qryInserirAnexoNotificacao.SQL.SetText(Sql("SQL_InserirAnexoNotificacao"));
    qryInserirEmailEntidade.SQL.SetText(Sql("SQL_InserirEmailEntidade"));
    SetClientWidth(1016);
    SetClientHeight(563);
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);

    // A file picker for any file, owned by the form, used by btnAnexarArquivoClick.
    opdCaminhoDocumento = new TOpenDialog(this);
    opdCaminhoDocumento->SetName("opdCaminhoDocumento");
    opdCaminhoDocumento->Filter = "*.*|*.*";
    FillStandardStyleSheets(Default, Default2);

    // The recipients live in memory only: cached rows never applied.
    qryDestinatario.DeclareField("SELECIONADO", ftInteger);
    qryDestinatario.DeclareField("ID_ENTIDADE", ftFloat);
    qryDestinatario.DeclareField("CODIGO_CLIENTE", ftFloat);
    qryDestinatario.DeclareField("RAZAO_SOCIAL", ftString, 100);
    qryDestinatario.DeclareField("EMAIL", ftString, 4000);
    // Cached updates let Append, Edit and Post keep the recipient rows in memory through
    // updDestinatario.
    qryDestinatario.SetCachedUpdates(true);
    qryDestinatario.SetUpdateObject(&updDestinatario);

    TcxGridDBTableView* v = cxGridDestinatarioDBTableView1;
    v->SetEditing(true);
    // The check box stores "1" when ticked and "0" when not. MarcaDestinatarios,
    // ExisteDestinatarioSelecionado and alimentarListaNotificacoes test against these values.
    v->AddColumn("SELECIONADO", QT_TR_NOOP("Sel."), 40).SetCheckBox("1", "0").SetEditing(true);
    v->AddColumn("CODIGO_CLIENTE", QT_TR_NOOP("Código"), 70);
    v->AddColumn("RAZAO_SOCIAL", QT_TR_NOOP("Razão Social"), 320);
    v->AddColumn("EMAIL", QT_TR_NOOP("e-mail"), 420).SetEditing(true);

    // The file-name column takes the spare width, while the size column stays at 100 and is
    // centred.
    lvAnexos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvAnexos->header()->setStretchLastSection(false);
    lvAnexos->header()->resizeSection(1, 100);
    lvAnexos->headerItem()->setTextAlignment(1, Qt::AlignCenter);

    btnEnviar->OnClick = Handler(&TF_Notify::btnEnviarClick);
    btnLocalizarAssunto->OnClick = Handler(&TF_Notify::btnLocalizarAssuntoClick);
    btnEmailDestinatario->OnClick = Handler(&TF_Notify::btnEmailDestinatarioClick);
    btnAnexarArquivo->OnClick = Handler(&TF_Notify::btnAnexarArquivoClick);
    btnRemoverAnexo->OnClick = Handler(&TF_Notify::btnRemoverAnexoClick);
    lvAnexos->OnDblClick = Handler(&TF_Notify::lvAnexosDblClick);
    b_SelecionarTodos->OnClick = Handler(&TF_Notify::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = Handler(&TF_Notify::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = Handler(&TF_Notify::b_InverterSelecaoClick);
}

void TF_Notify::FormCreate(TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    // Created once, on first need, so Pesquisar finds the shared lookup form.
    if (!F_PesquisaGlobal2) CreateForm(this, F_PesquisaGlobal2);
    cxGridDestinatarioDBTableView1->SetStyleSheet(&Default);
    listaAnexos.Clear();
}

void TF_Notify::FormShow(TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    lvAnexos->Clear();
    // Rebuilds the list view from listaAnexos, so files added through adicionarAnexo before
    // showing appear with their sizes. Captions equal the list keys, which removal and double
    // click rely on.
    for (const auto& item : listaAnexos)
        lvAnexos->AddItem(Texto(item.objeto->nomeArquivo), {Texto(item.objeto->tamanhoArquivo)});
}

void TF_Notify::FormDestroy(TObject* Sender) {
    TF_Single_Form5::FormDestroy(Sender);
    listaNotificacoes.Clear();
    listaAnexos.Clear();
}

std::string TF_Notify::TipoEmailProcesso(const std::string& outro) const {
    if (idProcesso == 1) return "FI";
    if (idProcesso == 2) return "CP";
    return outro;
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela,
                                      const TListaEntidades& ListaEntidade, double vCodigoEmpresa,
                                      bool vExibiListaAnexos) {
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;

    pnlAnexo->SetVisible(vExibiListaAnexos);
    // The message memo is fixed at 248 when the attachment panel shows and 378 when it is hidden,
    // taking the panel's room.
    const int altura = vExibiListaAnexos ? 248 : 378;
    meMensagens->setMinimumHeight(altura);
    meMensagens->setMaximumHeight(altura);

    qryDestinatario.Close();
    qryDestinatario.Open();

    qryRemetente.Close();
    qryRemetente.ParamByName("ID_PROCESSO").SetAsFloat(idProcesso);
    qryRemetente.ParamByName("USUARIO").SetAsString(Trim(UsuarioBanco()));
    qryRemetente.Open();
    qryRemetente.First();
    // When no sender row exists for this process and user, the combo gets a Null key.
    cmbRemetente->SetKeyValue(qryRemetente.IsEmpty() ? Variant()
                                                     : qryRemetente.FieldByName("REMETENTE_DEFAULT").Value());

    alimentarGridDestinatario(ListaEntidade);
    // Kept so alimentarListaNotificacoes can attach each recipient's entity and its tags.
    ListaEntidades = ListaEntidade;
}

void TF_Notify::alimentarGridDestinatario(const TListaEntidades& ListaEntidade) {
    // With an empty type, from a process other than 1 or 2, no address is gathered and every
    // e-mail cell starts blank.
    const std::string tipo = TipoEmailProcesso("");
    qryDestinatario.DisableControls();
    try {
        for (const auto& item : ListaEntidade) {
            const TEntidade* entidade = item.objeto.get();
            if (!entidade) continue;
            qryEntidade.Close();
            qryEntidade.ParamByName("ID_ENTIDADE").SetValue(entidade->idEntidade);
            qryEntidade.Open();
            // An id the entity query does not find produces no recipient row.
            if (qryEntidade.IsEmpty()) continue;
            qryEntidade.First();
            qryDestinatario.Append();
            qryDestinatario.FieldByName("SELECIONADO").SetAsInteger(1);
            qryDestinatario.FieldByName("CODIGO_CLIENTE")
                .SetValue(qryEntidade.FieldByName("CODIGO_ENTIDADE").Value());
            qryDestinatario.FieldByName("RAZAO_SOCIAL")
                .SetValue(qryEntidade.FieldByName("RAZAO_SOCIAL").Value());
            qryDestinatario.FieldByName("ID_ENTIDADE").SetAsFloat(entidade->idEntidade.toDouble());
            std::string email;
            for (; !qryEntidade.Eof(); qryEntidade.Next()) {
                if (tipo.empty() || qryEntidade.FieldByName("TIPO_MAIL").AsString() != tipo) continue;
                const std::string endereco = qryEntidade.FieldByName("EMAIL").AsString();
                if (Trim(endereco).empty()) continue;
                email = Trim(email).empty() ? endereco : email + ";" + endereco;
            }
            qryDestinatario.FieldByName("EMAIL").SetAsString(email);
            qryDestinatario.Post();
        }
        qryEntidade.Close();
        qryDestinatario.First();
    } catch (...) {
        // A half-built appended row is cancelled so the dataset is not left in insert state, and
        // controls are re-enabled before the error goes on.
        if (qryDestinatario.State() == dsInsert) qryDestinatario.Cancel();
        qryDestinatario.EnableControls();
        throw;
    }
    qryDestinatario.EnableControls();
}

// ---- recipients ------------------------------------------------------------------------

void TF_Notify::MarcaDestinatarios(const std::function<int(int)>& novo) {
    if (!qryDestinatario.Active()) return;
    // Posts a pending grid edit, such as a just-ticked box, so the loop reads current values.
    qryDestinatario.CheckBrowseMode();
    const auto marca = qryDestinatario.GetBookmark();
    qryDestinatario.DisableControls();
    try {
        for (qryDestinatario.First(); !qryDestinatario.Eof(); qryDestinatario.Next()) {
            TField& f = qryDestinatario.FieldByName("SELECIONADO");
            const int valor = novo(f.AsInteger());
            // A row already holding the new value is skipped unless its cell is null. A null cell
            // is always written, so afterwards every row holds an explicit value.
            if (valor == f.AsInteger() && !f.IsNull()) continue;
            qryDestinatario.Edit();
            f.SetAsInteger(valor);
            qryDestinatario.Post();
        }
        // The cursor returns to the row the user was on, if that row still exists.
        if (qryDestinatario.BookmarkValid(marca)) qryDestinatario.GotoBookmark(marca);
    } catch (...) {
        qryDestinatario.EnableControls();
        throw;
    }
    qryDestinatario.EnableControls();
}

void TF_Notify::b_SelecionarTodosClick(TObject*) {
    // Turns 0 into 1 and keeps any other value.
    MarcaDestinatarios([](int v) { return v == 0 ? 1 : v; });
}

void TF_Notify::b_DesmarcarTodosClick(TObject*) {
    // Turns 1 into 0 and keeps any other value.
    MarcaDestinatarios([](int v) { return v == 1 ? 0 : v; });
}

void TF_Notify::b_InverterSelecaoClick(TObject*) {
    // Turns any non-zero value into 0 and 0 into 1.
    MarcaDestinatarios([](int v) { return v != 0 ? 0 : 1; });
}

bool TF_Notify::ExisteDestinatarioSelecionado() const {
    if (!qryDestinatario.Active()) return false;
    const TField* f = qryDestinatario.FindField("SELECIONADO");
    if (!f) return false;
    // Reads the cached cells directly instead of moving the cursor, so the grid's current row
    // stays put.
    for (int row = 0; row < qryDestinatario.RecordCount(); ++row) {
        const Variant& v = qryDestinatario.CellValue(row, f->Index());
        if (!v.isNullOrEmpty() && v == Variant(1)) return true;
    }
    return false;
}

void TF_Notify::btnEmailDestinatarioClick(TObject*) {
    if (!qryDestinatario.Active() || qryDestinatario.IsEmpty()) return;
    // Edit comes before the lookup so the chosen address lands in the current row.
    qryDestinatario.Edit();
    std::string sql = Sql("SQL_EmailsEntidade");
    sql = SubstituiTexto(sql, ":CODIGO_ENTIDADE",
                         Inteiro(qryDestinatario.FieldByName("CODIGO_CLIENTE").AsFloat()));
    sql = SubstituiTexto(sql, ":TIPO_EMAIL", "'" + TipoEmailProcesso("TODOS") + "'");
    const Variant escolhido = Pesquisar(sql, 1, 3, 2);
    if (escolhido.isNullOrEmpty()) return;
    TField& email = qryDestinatario.FieldByName("EMAIL");
    const std::string atual = email.AsString();
    email.SetAsString(Trim(atual).empty() ? escolhido.toString() : atual + ";" + escolhido.toString());
    qryDestinatario.Post();
}

void TF_Notify::btnLocalizarAssuntoClick(TObject*) {
    const std::string sql = SubstituiTexto(Sql("SQL_AutoTextos"), ":ID_PROCESSO", Inteiro(idProcesso));
    const Variant escolhido = Pesquisar(sql, 1, 3, 2);
    if (escolhido.isNullOrEmpty()) return;
    // The same process filter used by the lookup narrows both BuscaCampo reads of the chosen
    // auto-text.
    const Condicao condicao("id_processo_notificacao = " + Inteiro(idProcesso));
    edtAssunto->SetText(
        Texto(BuscaCampo("zanto.auto_texto", "assunto", "id_auto_texto", condicao, escolhido)));
    const std::string mensagem =
        Texto(BuscaCampo("zanto.auto_texto", "mensagem", "id_auto_texto", condicao, escolhido));
    // Message lines are added after what the memo already holds rather than replacing it.
    for (const std::string& linha : Linhas(mensagem))
        meMensagens->Lines().Add(linha);
}

// ---- attachments -----------------------------------------------------------------------

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    // The stored copy carries the given entity id instead of the one in anexo. An id of 0 makes
    // the file go with every recipient, as AnexoDaNotificacao shows.
    auto copia = std::make_shared<TAnexo>();
    copia->nomeArquivo = anexo.nomeArquivo;
    copia->caminhoArquivo = anexo.caminhoArquivo;
    copia->tamanhoArquivo = anexo.tamanhoArquivo;
    copia->idEntidade = idEntidade;
    const std::string nome = Texto(anexo.nomeArquivo);
    // The key is the bare file name, so two files with the same name from different folders are
    // refused as duplicates.
    if (listaAnexos.IndexOf(nome) >= 0) {
        Aviso("ATENÇÃO: O Arquivo \" " + nome + "\" já foi anexado. Por favor verifique.");
        return false;
    }
    listaAnexos.Add(nome, std::move(copia));
    return true;
}

void TF_Notify::removerAnexo(const std::string& arquivo) {
    const int i = listaAnexos.IndexOf(arquivo);
    if (i >= 0) listaAnexos.Delete(i);
}

void TF_Notify::btnAnexarArquivoClick(TObject*) {
    if (!opdCaminhoDocumento->Execute()) return;
    const std::string caminho = opdCaminhoDocumento->FileName;
    std::error_code ec;
    // A path that is not a regular file is ignored without a message.
    if (!std::filesystem::is_regular_file(caminho, ec)) return;
    TAnexo anexo;
    anexo.nomeArquivo = std::filesystem::path(caminho).filename().string();
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    // The list view gets a row only when the name was accepted, keeping its captions matched to
    // the listaAnexos keys.
    if (adicionarAnexo(anexo, 0)) lvAnexos->AddItem(Texto(anexo.nomeArquivo), {Texto(anexo.tamanhoArquivo)});
}

void TF_Notify::btnRemoverAnexoClick(TObject*) {
    const int i = lvAnexos->SelectedIndex();
    if (i < 0) return;
    // The caption is the listaAnexos key, read before the row is deleted.
    const std::string nome = lvAnexos->Caption(i);
    lvAnexos->Delete(i);
    removerAnexo(nome);
}

void TF_Notify::lvAnexosDblClick(TObject*) {
    const int i = lvAnexos->SelectedIndex();
    if (i < 0) return;
    if (auto anexo = listaAnexos.Find(lvAnexos->Caption(i))) AbreArquivo(Trim(Texto(anexo->caminhoArquivo)));
}

std::int64_t TF_Notify::TamanhoArquivoBytes(const std::string& arquivo) {
    std::error_code ec;
    // Returns -1 for an empty path, a path that is not a regular file, or a size read that fails.
    if (arquivo.empty() || !std::filesystem::is_regular_file(arquivo, ec)) return -1;
    const auto tamanho = std::filesystem::file_size(arquivo, ec);
    return ec ? -1 : static_cast<std::int64_t>(tamanho);
}

std::string TF_Notify::getTamanhoArquivoFormatado(const std::string& Caminho) {
    return FormataTamanhoArquivo(TamanhoArquivoBytes(Caminho));
}

// The thresholds are inclusive. 1024 bytes reads "1024 bytes", 1536 reads "1.5 Kb", 1048576 reads
// "1024 Kb", and -1 from an unreadable file reads "-1 bytes".
std::string TF_Notify::FormataTamanhoArquivo(std::int64_t tamanho) {
    constexpr std::int64_t kb = 1024, mb = 1024 * kb, gb = 1024 * mb;
    const double n = static_cast<double>(tamanho);
    // "0.##" rather than "#.##": an empty file reads "0 bytes", not " bytes".
    if (tamanho <= kb) return FormatFloat("0.##", n) + " bytes";
    if (tamanho <= mb) return FormatFloat("0.##", n / kb) + " Kb";
    if (tamanho <= gb) return FormatFloat("0.##", n / mb) + " Mb";
    return FormatFloat("0.##", n / gb) + " Gb";
}

// ---- sending ---------------------------------------------------------------------------

void TF_Notify::btnEnviarClick(TObject*) {
    if (MessageDlg("Deseja Enviar as Notificações?", MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
    // Posts a pending grid edit so a just-ticked box counts in the check below.
    if (qryDestinatario.Active()) qryDestinatario.CheckBrowseMode();
    if (!ExisteDestinatarioSelecionado()) {
        Aviso("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");
        return;
    }
    try {
        // Any failure here or in the steps below reaches the handlers, which empty the list before
        // leaving.
        alimentarListaNotificacoes();
        // A refusal leaves the composer open with what the user wrote.
        if (!validarListaDeEmail(listaNotificacoes)) {
            listaNotificacoes.Clear();
            notificacoes.reset();
            return;
        }
        // Addresses are recorded before any notification is written, so they are kept even if a
        // later write fails.
        RegistraEmailsEntidade(listaNotificacoes);
        // What was stored stays stored: the composer closes also after a
        // failed one (its error was shown), so a second send cannot queue
        // the others twice.
        if (notificar(listaNotificacoes))
            MessageBox("Notificações Geradas com Sucesso!", Caption(), MB_OK | MB_ICONWARNING);
        listaNotificacoes.Clear();
        notificacoes.reset();
        B_Sair->Click();
    } catch (const EAbort&) {
        listaNotificacoes.Clear();
        notificacoes.reset();
        throw;
    } catch (const std::exception& e) {
        listaNotificacoes.Clear();
        notificacoes.reset();
        // Other errors are shown, and the composer stays open because B_Sair is not clicked.
        MessageBox("Erro: " + std::string(e.what()), Caption(), MB_OK | MB_ICONWARNING);
    }
}

void TF_Notify::alimentarListaNotificacoes() {
    listaNotificacoes.Clear();
    const TField* selecionado = qryDestinatario.FindField("SELECIONADO");
    if (!qryDestinatario.Active() || !selecionado) return;
    // Reads a cached cell by field name without moving the cursor.
    const auto campo = [this](int row, const char* nome) -> Variant {
        return qryDestinatario.CellValue(row, qryDestinatario.FieldByName(nome).Index());
    };
    const Variant remetente = cmbRemetente->KeyValue();
    for (int row = 0; row < qryDestinatario.RecordCount(); ++row) {
        const Variant& marca = qryDestinatario.CellValue(row, selecionado->Index());
        // Only rows whose mark is exactly 1 become notifications.
        if (marca.isNullOrEmpty() || marca != Variant(1)) continue;
        // Each recipient gets a fresh object, and notificacoes ends up holding the last one built.
        notificacoes = std::make_shared<TNotificacoes>();
        TNotificacoes& n = *notificacoes;
        n.assunto = edtAssunto->Text();
        n.mensagem = meMensagens->Text();
        n.remetente = remetente;
        n.destinatario = campo(row, "EMAIL");
        n.tabela = vTabela;
        const Variant id = campo(row, "ID_ENTIDADE");
        n.chave = id;
        n.nome = campo(row, "RAZAO_SOCIAL");
        n.idProcesso = idProcesso;
        n.codigoEmpresa = codigoEmpresa;
        // Every notification shares the same attachment objects. Which of them apply to a
        // recipient is decided per entity in notificar.
        for (const auto& anexo : listaAnexos)
            n.ListaAnexos.Add(anexo.chave, anexo.objeto);
        const std::string chave = Texto(id);
        std::shared_ptr<TEntidade> entidade = ListaEntidades.Find(chave);
        // When the key text finds no entity, the list is scanned comparing ids as Variants.
        if (!entidade)
            for (const auto& e : ListaEntidades)
                if (e.objeto && !e.objeto->idEntidade.isNullOrEmpty() && e.objeto->idEntidade == id) {
                    entidade = e.objeto;
                    break;
                }
        if (entidade) {
            n.Entidade = entidade;
        } else {
            // An entity missing from the list gets a bare object holding only its id. With no
            // tags, the subject and message pass through substitution unchanged.
            n.Entidade = std::make_shared<TEntidade>();
            n.Entidade->idEntidade = id;
        }
        listaNotificacoes.Add(chave, notificacoes);
    }
}

bool TF_Notify::validarListaDeEmail(const TListaNotificacoes& pListaNotificacoes) {
    for (const auto& item : pListaNotificacoes) {
        const TNotificacoes& n = *item.objeto;
        // For example, id 15 with name "X" gives "15 - X!", added after the error text.
        const std::string quem = Texto(n.chave) + " - " + Texto(n.nome) + "!";
        const std::string d = Trim(Texto(n.destinatario));
        const char* erro = nullptr;
        // Checks run in this order: message, sender, subject, then e-mail. The first failure in
        // any notification shows a warning and stops the whole list.
        if (Trim(Texto(n.mensagem)).empty())
            erro = "É Necessário Informar uma Mensagem para a Entidade: ";
        else if (Trim(Texto(n.remetente)).empty())
            erro = "É Necessário Informar o Remetente para a Entidade: ";
        else if (Trim(Texto(n.assunto)).empty())
            erro = "É Necessário Informar o Assunto para a Entidade: ";
        else if (d.empty())
            erro = "É Necessário informar o Email para a Entidade: ";
        else if (d.find(';') == std::string::npos) {
            if (!EmailValido(d)) erro = "Email Inválido para a Entidade: ";
        } else {
            // Several addresses are split on ";" and each must pass. An empty piece, such as one
            // left by a trailing ";", fails because EmailValido needs at least 8 characters.
            std::size_t inicio = 0;
            while (true) {
                const std::size_t fim = d.find(';', inicio);
                const std::string peca =
                    d.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
                if (!EmailValido(peca)) {
                    erro = "Email Inválido para a Entidade: ";
                    break;
                }
                if (fim == std::string::npos) break;
                inicio = fim + 1;
            }
        }
        if (erro) {
            Aviso(erro + quem);
            return false;
        }
    }
    return true;
}

bool TF_Notify::EmailValido(const std::string& email) {
    static const std::u32string proibidos =
        Utf8ToU32("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    const std::u32string e = Utf8ToU32(email);
    if (e.size() < 8) return false;
    const std::size_t arroba = e.find(U'@');
    if (arroba == std::u32string::npos || e.find(U'@', arroba + 1) != std::u32string::npos) return false;
    if (e.find(U'.') == std::u32string::npos) return false;
    const auto borda = [](char32_t c) { return c == U'.' || c == U'@'; };
    if (borda(e.front()) || borda(e.back())) return false;
    // Because the checks above ensure the first and last characters are not "@", the "@" has a
    // neighbour on both sides, so both indexes are in range.
    if (e[arroba + 1] == U'.' || e[arroba - 1] == U'.') return false;
    for (char32_t c : e)
        if (proibidos.find(c) != std::u32string::npos) return false;
    return true;
}

void TF_Notify::RegistraEmailsEntidade(const TListaNotificacoes& pListaNotificacoes) {
    const std::string tipo = TipoEmailProcesso("PE");
    for (const auto& item : pListaNotificacoes) {
        const TNotificacoes& n = *item.objeto;
        // A ";" is appended and line breaks are removed before splitting, and empty pieces are
        // skipped below.
        std::string enderecos = Trim(Texto(n.destinatario)) + ";";
        enderecos = ReplaceAll(ReplaceAll(enderecos, "\r", ""), "\n", "");
        for (const std::string& peca : Split(enderecos, ';')) {
            const std::string email = Trim(peca);
            if (email.empty()) continue;
            try {
                qryLocalizaEmailEntidade.Close();
                qryLocalizaEmailEntidade.ParamByName("ID_ENTIDADE").SetValue(n.chave);
                qryLocalizaEmailEntidade.ParamByName("TIPO_EMAIL").SetAsString(tipo);
                qryLocalizaEmailEntidade.ParamByName("EMAIL").SetAsString(email);
                qryLocalizaEmailEntidade.Open();
                const bool conhecido = !qryLocalizaEmailEntidade.IsEmpty();
                qryLocalizaEmailEntidade.Close();
                // Only addresses unknown for this entity and type are inserted, and they are
                // stored in lower case.
                if (conhecido) continue;
                qryInserirEmailEntidade.ParamByName("ID_ENTIDADE").SetValue(n.chave);
                qryInserirEmailEntidade.ParamByName("TIPO_EMAIL").SetAsString(tipo);
                qryInserirEmailEntidade.ParamByName("EMAIL").SetAsString(LowerCase(email));
                qryInserirEmailEntidade.ExecSQL();
            } catch (const EAbort&) {
                throw;
            } catch (const std::exception&) {
                // Learning an address is a convenience; the send goes on.
            }
        }
    }
}

std::string TF_Notify::SubstituiVariavelMensagem(const TListaTags& ListaTags,
                                                 const std::string& mensagemOriginal) {
    // Tags are applied in list order on the running text, so text inserted by one tag is searched
    // by later tags. A tag with an empty variable leaves the text unchanged.
    std::string texto = mensagemOriginal;
    for (const auto& item : ListaTags) {
        if (!item.objeto) continue;
        texto = SubstituiSemCaixa(texto, Texto(item.objeto->variavel), Texto(item.objeto->valor));
    }
    return texto;
}

bool TF_Notify::notificar(const TListaNotificacoes& pListaNotificacoes) {
    bool todas = true;
    for (const auto& item : pListaNotificacoes) {
        TNotificacoes& n = *item.objeto;
        // A sequence number is drawn for every notification, even one whose write fails below.
        const double idNotificacao = ProximoSequencial("ZANTO.SQ_NOTIFICACAO");

        std::vector<const TAnexo*> anexos;
        std::string nomes;
        for (const auto& a : n.ListaAnexos) {
            // Only attachments meant for this notification's entity are kept, and their bare names
            // are joined with "; ".
            if (!a.objeto || !AnexoDaNotificacao(*a.objeto, n)) continue;
            anexos.push_back(a.objeto.get());
            if (!nomes.empty()) nomes += "; ";
            nomes += NomeSemPasta(Texto(a.objeto->nomeArquivo));
        }
        if (n.Entidade) {
            // The entity's "<LISTA_ANEXO>" tag, if present, takes the attachment names before
            // substitution, so a message can list them, for example "a.pdf; b.xls".
            const int i = n.Entidade->ListaTags.IndexOf("<LISTA_ANEXO>");
            if (i >= 0 && n.Entidade->ListaTags[i].objeto) n.Entidade->ListaTags[i].objeto->valor = nomes;
            n.mensagem = SubstituiVariavelMensagem(n.Entidade->ListaTags, Texto(n.mensagem));
            n.assunto = SubstituiVariavelMensagem(n.Entidade->ListaTags, Texto(n.assunto));
        }

        try {
            // Every file is read before anything is written.
            std::vector<std::pair<std::string, std::string>> conteudos;
            conteudos.reserve(anexos.size());
            for (const TAnexo* a : anexos) {
                const std::string nome = NomeSemPasta(Texto(a->nomeArquivo));
                // A bad name or an unreadable file raises here, so that notification is skipped
                // whole, with no row written.
                VerificaNomeAnexo(nome, Texto(a->nomeArquivo));
                conteudos.emplace_back(nome, LeArquivo(Texto(a->caminhoArquivo)));
            }
            GravaNotificacao(n, idNotificacao, conteudos);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // One failure makes the result false, but the remaining notifications are still
            // attempted.
            todas = false;
            MessageDlg("Erro ao gerar Notificação. Erro: " + std::string(e.what()), MsgDlgType::Error, mbOK);
        }
    }
    return todas;
}

void TF_Notify::GravaNotificacao(TNotificacoes& n, double idNotificacao,
                                 const std::vector<std::pair<std::string, std::string>>& anexos) {
    // The block: the notification row, its attachment rows, then the COMMIT.
    // Each attachment's own parameters carry its number.
    const std::string anexo = Sql("SQL_InserirAnexoNotificacao");
    // The attachment insert is copied once per file just before the first "COMMIT;" line. With two
    // files, copies using :ANEXO_1 and :NOME_ARQUIVO_1, then :ANEXO_2 and :NOME_ARQUIVO_2, are
    // placed before it.
    std::vector<std::string> bloco;
    bool inserido = false;
    for (const std::string& linha : Linhas(Sql("SQL_InserirNotificacoes"))) {
        // Only the first line that reads "COMMIT;" after trimming and upper-casing is matched.
        if (!inserido && UpperCase(Trim(linha)) == "COMMIT;") {
            for (std::size_t i = 0; i < anexos.size(); ++i) {
                const std::string sufixo = "_" + std::to_string(i + 1);
                std::string insert = SubstituiTexto(anexo, ":ANEXO", ":ANEXO" + sufixo);
                insert = SubstituiTexto(insert, ":NOME_ARQUIVO", ":NOME_ARQUIVO" + sufixo);
                bloco.push_back(insert + ";");
            }
            inserido = true;
        }
        bloco.push_back(linha);
    }
    // Without a COMMIT line no attachment insert would be placed, so the block is refused.
    if (!inserido) throw Exception("SQL_InserirNotificacoes: the block has no COMMIT");

    TQuery& q = qryInserirNotificacoes;
    // The whole block replaces the query text in one update.
    q.SQL.BeginUpdate();
    q.SQL.Clear();
    for (const std::string& linha : bloco)
        q.SQL.Add(linha);
    q.SQL.EndUpdate();
    q.ParamByName("ID_NOTIFICACAO").SetAsFloat(idNotificacao);
    q.ParamByName("ID_PROCESSO_NOTIFICACAO").SetValue(n.idProcesso);
    q.ParamByName("REMETENTE").SetAsString(Texto(n.remetente));
    q.ParamByName("DESTINATARIO").SetAsString(Texto(n.destinatario));
    q.ParamByName("ASSUNTO").SetAsString(Texto(n.assunto));
    q.ParamByName("MENSAGEM").SetAsMemo(Texto(n.mensagem));
    q.ParamByName("TABELA").SetAsString(Texto(n.tabela));
    q.ParamByName("CHAVE").SetAsString(Texto(n.chave));
    // An empty company code goes to the database as a null parameter.
    if (n.codigoEmpresa.isNullOrEmpty())
        q.ParamByName("CODIGO_EMPRESA").Clear();
    else
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(n.codigoEmpresa.toDouble());
    for (std::size_t i = 0; i < anexos.size(); ++i) {
        const std::string sufixo = "_" + std::to_string(i + 1);
        // The suffix matches the one used when building the block: the i-th file uses _(i+1).
        q.ParamByName("ANEXO" + sufixo).SetAsBlob(anexos[i].second);
        q.ParamByName("NOME_ARQUIVO" + sufixo).SetAsString(anexos[i].first);
    }
    q.ExecSQL();
}

} // namespace zanto::shell
