// The notification queue: e-mails written to ZANTO.NOTIFICACAO (with their
// attachments in ZANTO.NOTIFICACAO_ANEXO) as not yet sent, for whatever sends
// them outside the system.
//
// Two ways in. The composer path: a screen creates TF_Notify, hands it its
// recipients with their placeholders (gerenciarNotificacoes), adds the
// attachments, fills subject and message if it wants to, and shows it
// modally; the user completes it and presses "&Enviar". The engine path: a
// caller creates TF_Notify without showing it, builds TNotificacoes itself
// and calls notificar.
//
// Each notification is stored by one block: its row, its attachment rows and
// a COMMIT. Nothing of it remains when any part fails (an attachment file
// that cannot be read is found before anything is written). Outside a
// transaction the COMMIT stores it; inside the caller's (a goods return) it
// goes with the caller's commit or rollback, which is the caller's to make.
//
// Attachments and entities are shared objects: the composer's attachments go
// with every notification it builds, and the caller's entities with their
// tags stay the caller's.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/dialogs.h"
#include "shell/C_Form5.h"
#include "shell/U_NotifyListView.h"

#include "ui_U_Notify.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanto::shell {

// A list of (text, object) as the callers build them: in order, duplicates
// allowed, keys looked up without regard to case. The objects are shared, so
// a list never decides alone when they go.
template <class T> class TListaChaves {
public:
    struct Item {
        std::string chave;
        std::shared_ptr<T> objeto;
    };

    void Add(std::string chave, std::shared_ptr<T> objeto) {
        items_.push_back({std::move(chave), std::move(objeto)});
    }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    const Item& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // The first item of that key; -1 when none.
    int IndexOf(std::string_view chave) const;
    // The object of the first item of that key; null when none.
    std::shared_ptr<T> Find(std::string_view chave) const {
        const int i = IndexOf(chave);
        return i < 0 ? nullptr : items_[static_cast<std::size_t>(i)].objeto;
    }
    void Delete(int index) { items_.erase(items_.begin() + index); }
    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Item> items_;
};

bool MesmaChave(std::string_view a, std::string_view b);

template <class T> int TListaChaves<T>::IndexOf(std::string_view chave) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (MesmaChave(items_[i].chave, chave)) return static_cast<int>(i);
    return -1;
}

// A placeholder as it stands in the text ("<CLIENTE_CNPJ>") and its value.
class TTag {
public:
    Variant variavel;
    Variant valor;
};

// A recipient entity and its placeholders.
class TEntidade {
public:
    // ID_ENTIDADE of ZANTO_VEN.ENTIDADE, as a number or its text.
    Variant idEntidade;
    // Keyed by the placeholder text.
    TListaChaves<TTag> ListaTags;

    void adicionarTag(std::shared_ptr<TTag> tag);
    // A new tag holding copies of both.
    void adicionarTag(const Variant& variavel, const Variant& valor);
};

class TAnexo {
public:
    Variant nomeArquivo;    // without folder; the key of the attachment lists
    Variant caminhoArquivo; // the file stored
    Variant tamanhoArquivo; // the size text shown
    // 0 or Null: goes with every recipient; otherwise only with the
    // notification whose entity has this id.
    Variant idEntidade;
};

class TNotificacoes {
public:
    Variant chave; // the key of the row it is about (written to CHAVE)
    Variant tabela;
    Variant remetente;
    Variant destinatario; // addresses separated by ";"
    Variant assunto;
    Variant mensagem;
    Variant nome; // the recipient's name, for the validation messages
    Variant codigoEmpresa;
    Variant idProcesso;
    TListaChaves<TAnexo> ListaAnexos; // keyed by file name
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using TListaTags = TListaChaves<TTag>;
using TListaAnexos = TListaChaves<TAnexo>;
using TListaEntidades = TListaChaves<TEntidade>;
using TListaNotificacoes = TListaChaves<TNotificacoes>;

class TF_Notify : public TF_Single_Form5, public Ui::TF_Notify {
    Q_DECLARE_TR_FUNCTIONS(TF_Notify)

public:
    explicit TF_Notify(TComponent* owner);

    TQuery qryDestinatario{"Data_Base", "qryDestinatario"};
    TUpdateSQL updDestinatario{"updDestinatario"}; // no statements: the rows stay in memory
    TDataSource dsDestinatario{&qryDestinatario, "dsDestinatario"};
    TQuery qryRemetente{"Data_Base", "qryRemetente"};
    TDataSource dsRemetente{&qryRemetente, "dsRemetente"};
    TQuery qryEntidade{"Data_Base", "qryEntidade"};
    TQuery qryLocalizaEmailEntidade{"Data_Base", "qryLocalizaEmailEntidade"};
    TQuery qryInserirNotificacoes{"Data_Base", "qryInserirNotificacoes"};
    TQuery qryInserirAnexoNotificacao{"Data_Base", "qryInserirAnexoNotificacao"};
    TQuery qryInserirEmailEntidade{"Data_Base", "qryInserirEmailEntidade"};
    TOpenDialog* opdCaminhoDocumento;
    TcxGridTableViewStyleSheet Default;
    TcxGridTableViewStyleSheet Default2;

    // ---- state ----------------------------------------------------------------------
    double idProcesso = 0;
    double codigoEmpresa = 0;
    std::string vTabela;
    TListaAnexos listaAnexos;
    TListaEntidades ListaEntidades; // the caller's
    TListaNotificacoes listaNotificacoes;
    std::shared_ptr<TNotificacoes> notificacoes;

    // ---- interface --------------------------------------------------------------------
    void gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela,
                               const TListaEntidades& ListaEntidade, double vCodigoEmpresa,
                               bool vExibiListaAnexos);
    // A copy of the attachment for that entity (0: every one); false, after a
    // warning, when its file name is listed already.
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    void removerAnexo(const std::string& arquivo);
    void alimentarGridDestinatario(const TListaEntidades& ListaEntidade);
    void alimentarListaNotificacoes();
    bool validarListaDeEmail(const TListaNotificacoes& pListaNotificacoes);
    // Stores every notification; true when all were stored. A storing error
    // is shown here and the next notification follows; an error before
    // anything is stored (the key's sequence) reaches the caller.
    bool notificar(const TListaNotificacoes& pListaNotificacoes);

    static std::string SubstituiVariavelMensagem(const TListaTags& ListaTags,
                                                 const std::string& mensagemOriginal);
    // -1 when no file is there.
    static std::int64_t TamanhoArquivoBytes(const std::string& arquivo);
    static std::string getTamanhoArquivoFormatado(const std::string& Caminho);
    static std::string FormataTamanhoArquivo(std::int64_t tamanho);
    static bool EmailValido(const std::string& email);

    // ---- handlers ---------------------------------------------------------------------
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void btnEnviarClick(TObject* Sender);
    void btnLocalizarAssuntoClick(TObject* Sender);
    void btnEmailDestinatarioClick(TObject* Sender);
    void btnAnexarArquivoClick(TObject* Sender);
    void btnRemoverAnexoClick(TObject* Sender);
    void lvAnexosDblClick(TObject* Sender);
    void b_SelecionarTodosClick(TObject* Sender);
    void b_DesmarcarTodosClick(TObject* Sender);
    void b_InverterSelecaoClick(TObject* Sender);

    bool ExisteDestinatarioSelecionado() const;
    // The e-mail type the composer works with: "FI" (process 1), "CP"
    // (process 2), else `outro`.
    std::string TipoEmailProcesso(const std::string& outro) const;

private:
    void RegistraEmailsEntidade(const TListaNotificacoes& pListaNotificacoes);
    // Sets SELECIONADO of every recipient row to what `novo` gives for its value.
    void MarcaDestinatarios(const std::function<int(int)>& novo);
    // The block that stores one notification with its attachments.
    void GravaNotificacao(TNotificacoes& n, double idNotificacao,
                          const std::vector<std::pair<std::string, std::string>>& anexos);
};

} // namespace zanto::shell
