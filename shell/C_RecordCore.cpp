#include "shell/C_RecordCore.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/U_FuncoesGerais.h"

#include <QEvent>
#include <QObject>

#include <algorithm>
#include <optional>
#include <vector>

namespace zanto::shell {

TDireitos LeDireitos() {
    static const std::string sql = [] {
        const ScreenStatements statements = LoadScreenStatements("C_DetailGrid2");
        const ScreenStatement* st = statements.Find("SQL_Direitos");
        if (!st) throw Exception("C_DetailGrid2.sql: no statement SQL_Direitos");
        return st->text;
    }();
    TQuery q("Data_Base");
    q.SQL.SetText(sql);
    q.Open();
    // Exactly 1 bars: anything else (0, Null read as 0, a stray 2) does not.
    auto barred = [&q](const char* column) {
        const TField& f = q.FieldByName(column);
        return !f.IsNull() && f.AsFloat() == 1.0;
    };
    TDireitos d;
    d.NO_Insert = barred("NO_INSERT");
    d.NO_Update = barred("NO_UPDATE");
    d.NO_Delete = barred("NO_DELETE");
    return d;
}

void TravaSomenteLeitura(TForm& tela, TSavedObjects& salvos, int& emUso, const TComponent* sair,
                         const TComponent* sair1) {
    salvos[0] = TSavedObject{};
    salvos[0].OnShow = tela.OnShow;
    tela.OnShow = nullptr;
    emUso = 1;
    // Buttons and menu items by exact class name (a class derived from
    // these is left alone); grids of every class. Data-aware controls are
    // locked outside the table (only the lock locks them), so a screen's
    // many edits never crowd its buttons out of it.
    for (TComponent* c : std::vector<TComponent*>(tela.ComponentList())) {
        const std::string_view cls = c->ClassName();
        const bool button = cls == "TSpeedButton" && c != sair;
        const bool item = cls == "TMenuItem" && c != sair1;
        auto* grid = dynamic_cast<TDBGrid*>(c);
        auto* vista = dynamic_cast<TcxGridTableView*>(c);
        if (auto* dado = dynamic_cast<TDataAware*>(c); dado && !grid) dado->SetTravado(true);
        if (!button && !item && !grid && !vista) continue;
        // The table is full: the rest stays as it is (see the header).
        if (emUso >= SavedObjectsSize) continue;
        TSavedObject& e = salvos[static_cast<std::size_t>(emUso)];
        e = TSavedObject{};
        e.SavedObject = c;
        if (button) {
            e.SavedClass = std::string(cls);
            auto* b = static_cast<TSpeedButton*>(c);
            e.Enabled = b->Enabled();
            b->SetEnabled(false);
        } else if (item) {
            e.SavedClass = std::string(cls);
            auto* m = static_cast<TMenuItem*>(c);
            e.Enabled = m->Enabled();
            m->SetEnabled(false);
        } else if (grid) {
            e.SavedClass = "TDBGrid";
            e.ReadOnly = grid->ReadOnly();
            grid->SetReadOnly(true);
        } else {
            e.SavedClass = "TcxGridTableView";
            e.Editing = vista->Editing();
            vista->SetEditing(false);
        }
        ++emUso;
    }
}

void DevolveEstadosSalvos(TForm& tela, TSavedObjects& salvos, int& emUso) {
    if (emUso > 0)
        for (TComponent* c : tela.ComponentList())
            if (auto* dado = dynamic_cast<TDataAware*>(c)) dado->SetTravado(false);
    for (int i = 0; i < emUso && i < SavedObjectsSize; ++i) {
        TSavedObject& e = salvos[static_cast<std::size_t>(i)];
        if (i == 0) {
            tela.OnShow = e.OnShow;
        } else if (TComponent* c = e.SavedObject.get()) {
            if (e.SavedClass == "TSpeedButton")
                static_cast<TSpeedButton*>(c)->SetEnabled(e.Enabled);
            else if (e.SavedClass == "TMenuItem")
                static_cast<TMenuItem*>(c)->SetEnabled(e.Enabled);
            else if (e.SavedClass == "TDBGrid")
                dynamic_cast<TDBGrid&>(*c).SetReadOnly(e.ReadOnly);
            else if (e.SavedClass == "TcxGridTableView")
                dynamic_cast<TcxGridTableView&>(*c).SetEditing(e.Editing);
            else if (auto* controle = dynamic_cast<TControl*>(c)) // a declared write action
                controle->SetEnabled(e.Enabled);
            else if (auto* item = dynamic_cast<TMenuItem*>(c))
                item->SetEnabled(e.Enabled);
        }
        e = TSavedObject{};
    }
    emUso = 0;
}

void TravaAcoesDeclaradas(TForm& tela, TSavedObjects& salvos, int& emUso) {
    const auto inicio = salvos.begin() + 1;
    for (TComponent* c : ComponentesDasAcoes(tela)) {
        const auto fim = salvos.begin() + std::clamp(emUso, 1, SavedObjectsSize);
        if (std::any_of(inicio, fim, [c](const TSavedObject& e) { return e.SavedObject.get() == c; }))
            continue;
        if (emUso >= SavedObjectsSize) break;
        TSavedObject& e = salvos[static_cast<std::size_t>(emUso)];
        e = TSavedObject{};
        e.SavedObject = c;
        e.SavedClass = std::string(c->ClassName());
        if (auto* controle = dynamic_cast<TControl*>(c)) {
            e.Enabled = controle->Enabled();
            controle->SetEnabled(false);
        } else if (auto* item = dynamic_cast<TMenuItem*>(c)) {
            e.Enabled = item->Enabled();
            item->SetEnabled(false);
        }
        ++emUso;
    }
}

void RecusaSemDireito(Direito direito) {
    const TDireitos d = LeDireitos();
    const bool barrado = direito == Direito::Incluir   ? d.NO_Insert
                         : direito == Direito::Alterar ? d.NO_Update
                                                       : d.NO_Delete;
    if (!barrado) return;
    MessageDlg(MensagemSemDireito(direito), MsgDlgType::Information, mbOK);
    Abort();
}

namespace {

// Every record core alive, so that a frame finds the screen it writes for.
// The plug-in's unload may free screens after this list is gone: a plain
// pointer, cleared when the list goes, tells them.
std::vector<TRecordCore*>* g_nucleos = nullptr;
struct LiberaNucleos {
    ~LiberaNucleos() {
        delete g_nucleos;
        g_nucleos = nullptr;
    }
} g_liberaNucleos;

std::vector<TRecordCore*>& Nucleos() {
    if (!g_nucleos) g_nucleos = new std::vector<TRecordCore*>;
    return *g_nucleos;
}

// The record screen over `tabela` (its main table): the one holding a scope
// first, as a screen that shows is the one saving.
const TRecordCore* DonoDe(const TQuery& tabela) {
    const TRecordCore* achado = nullptr;
    for (const TRecordCore* n : Nucleos()) {
        if (n->MainTable != &tabela) continue;
        if (n->Escopo()) return n;
        if (!achado) achado = n;
    }
    return achado;
}

TDatabase& BancoDe(TQuery& tabela) {
    if (TDatabase* db = tabela.Database()) return *db;
    if (TDatabase* db = TDatabase::Find(tabela.DatabaseName())) return *db;
    throw EDatabaseError(tabela.Describe("no database component named \"" + tabela.DatabaseName() + "\""));
}

// Inside a catch block: undoes the frame (its own transaction, or its
// savepoint inside the caller's) and runs the recovery step, so that the
// error being handled is the one the caller sees.
void Desfaz(TransacaoOuSavepoint& frame, const std::function<void()>& recupera) {
    frame.Desfaz();
    try {
        if (recupera) recupera();
    } catch (...) {
    }
}

// The frame writes through its own screen's scope (a marker when it holds
// none), with the changes that screen's rights allow.
struct Quadro {
    std::optional<EscopoDeEscrita> escrita;
    TAlteracoesPermitidas permitidas;
    explicit Quadro(TQuery& tabela) {
        const TRecordCore* dono = DonoDe(tabela);
        if (dono && dono->Escopo())
            escrita.emplace(*dono->Escopo());
        else
            escrita.emplace(BancoDe(tabela).RequireHandle());
        if (dono) permitidas = {!dono->NO_Insert, !dono->NO_Update, !dono->NO_Delete};
    }
};

} // namespace

void GravaNaTransacao(TQuery& tabela, const std::function<void(int)>& onCommit,
                      const std::function<void()>& altera) {
    const Quadro quadro(tabela);
    TransacaoOuSavepoint frame(BancoDe(tabela));
    try {
        tabela.Post();
        tabela.ApplyUpdates(quadro.permitidas);
        if (onCommit) onCommit(0);
        frame.Confirma();
    } catch (...) {
        Desfaz(frame, altera);
        throw;
    }
    tabela.CommitUpdates();
}

void NoQuadroDe(TQuery& tabela, const std::function<void()>& escreve) {
    const Quadro quadro(tabela);
    escreve();
}

void ExcluiNaTransacao(TQuery& tabela, const std::function<void(int)>& onCommit,
                       const std::function<void()>& cancela) {
    const Quadro quadro(tabela);
    TransacaoOuSavepoint frame(BancoDe(tabela));
    try {
        tabela.Delete();
        tabela.ApplyUpdates(quadro.permitidas);
        if (onCommit) onCommit(1);
        frame.Confirma();
    } catch (...) {
        Desfaz(frame, cancela);
        throw;
    }
    tabela.CommitUpdates();
}

namespace {
void CancelaSePendente(TQuery* tabela) {
    if (tabela && (tabela->State() == dsEdit || tabela->State() == dsInsert)) tabela->Cancel();
}
} // namespace

void MostraEntrada(TForm& tela, TQuery* tabela, const std::function<void()>& entra) {
    try {
        entra();
        tela.ShowModal();
    } catch (...) {
        try {
            CancelaSePendente(tabela);
        } catch (...) {
        }
        throw;
    }
    CancelaSePendente(tabela);
}

void PerguntaAoFechar(TQuery* tabela, bool semDireitoDeAlterar, const std::string& pergunta,
                      const std::function<void()>& executaOnExit, const std::function<void()>& grava,
                      const std::function<void()>& cancela, TCloseAction& Action) {
    if (!tabela || semDireitoDeAlterar || !tabela->CachedUpdates()) return;
    if (tabela->State() == dsEdit || tabela->State() == dsInsert) executaOnExit();
    if (!tabela->UpdatesPending() && !DadosAlterados(tabela)) return;
    switch (MessageDlg(pergunta, MsgDlgType::Confirmation, mbYesNoCancel)) {
    case mrYes:
        grava();
        break;
    case mrNo:
        cancela();
        break;
    default:
        Action = caNone;
        break;
    }
}

std::string NomeEntreAspas(std::string_view campo) { return "\"" + ReplaceAll(campo, "\"", "\"\"") + "\""; }

// ---- TRecordCore ------------------------------------------------------------------------

namespace {

// Tells the core that its screen was shown. The show handler cannot: the
// view-only lock parks it, and an opener may show the screen without an entry.
class VigiaDoShow : public QObject {
public:
    VigiaDoShow(QObject* tela, bool& mostrada, std::function<void()> escondida)
        : QObject(tela), mostrada_(mostrada), escondida_(std::move(escondida)) {
        tela->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent() && !e->spontaneous()) {
            if (e->type() == QEvent::Show) mostrada_ = true;
            if (e->type() == QEvent::Hide) escondida_();
        }
        return false;
    }

private:
    bool& mostrada_;
    std::function<void()> escondida_;
};

} // namespace

TRecordCore::TRecordCore(TForm& tela) : tela_(tela) { Nucleos().push_back(this); }

TRecordCore::~TRecordCore() {
    if (g_nucleos) std::erase(*g_nucleos, this);
}

void TRecordCore::LigaHandlers(const TBotoesDoRegistro& botoes) {
    botoes_ = botoes;
    tela_.KeyPreview = true;
    new VigiaDoShow(&tela_, mostrada_, [this] { escopo_.reset(); });
    tela_.OnCreate = [this](TObject* s) { FormCreate(s); };
    tela_.OnShow = [this](TObject* s) { FormShow(s); };
    tela_.OnActivate = [this](TObject* s) {
        DireitosAoMostrar();
        FormActivate(s);
    };
    // The pending text goes first, so a descendant's handler already reads it.
    tela_.OnClose = [this](TObject* s, TCloseAction& a) {
        if (PerguntaAoFecharPossivel())
            DepoisDoTexto([&] { FormClose(s, a); });
        else
            FormClose(s, a);
    };
    tela_.OnKeyPress = [this](TObject* s, TKeyChar& k) { FormKeyPress(s, k); };
    botoes.B_Novo->OnClick = [this](TObject* s) { DepoisDoTexto([&] { B_NovoClick(s); }); };
    botoes.B_Grava->OnClick = [this](TObject* s) { DepoisDoTexto([&] { B_GravaClick(s); }); };
    botoes.B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
    botoes.Novo1->OnClick = [this](TObject* s) { Novo1Click(s); };
    botoes.Grava1->OnClick = [this](TObject* s) { Grava1Click(s); };
    botoes.Sair1->OnClick = [this](TObject* s) { Sair1Click(s); };
}

void TRecordCore::LeDireitosDaTela() {
    const TDireitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TRecordCore::DireitosAoMostrar() {
    if (!mostrada_) return;
    mostrada_ = false;
    if (entradaLeuDireitos_) {
        entradaLeuDireitos_ = false;
        return;
    }
    try {
        LeDireitosDaTela();
    } catch (...) {
        // Rights that cannot be read bar everything.
        NO_Insert = NO_Update = NO_Delete = true;
        SaveObjectsNow = true;
        SomenteLeituraAteFechar(EscopoSomenteLeitura::Motivo::Direitos);
        throw;
    }
    DevolveEstadosSalvos(tela_, SavedObjects, SavedObjectsCount);
    SaveObjectsNow = NO_Update;
    SomenteLeituraAteFechar(EscopoDosDireitos());
}

EscopoSomenteLeitura::Motivo TRecordCore::EscopoDosDireitos() const {
    return NO_Insert || NO_Update || NO_Delete ? EscopoSomenteLeitura::Motivo::Direitos
                                               : EscopoSomenteLeitura::Motivo::Livre;
}

namespace {
int Forca(EscopoSomenteLeitura::Motivo m) {
    switch (m) {
    case EscopoSomenteLeitura::Motivo::Livre:
        return 0;
    case EscopoSomenteLeitura::Motivo::Direitos:
        return 1;
    case EscopoSomenteLeitura::Motivo::Visao:
        break;
    }
    return 2;
}
} // namespace

void TRecordCore::SomenteLeituraAteFechar(EscopoSomenteLeitura::Motivo motivo) {
    if (escopo_ && Forca(escopo_->Razao()) >= Forca(motivo)) return;
    TDatabase* db = MainTable ? MainTable->Database() : nullptr;
    if (!db) db = TDatabase::Find("Data_Base");
    if (!db || !db->Connected()) return;
    escopo_.reset();
    escopo_ = std::make_unique<EscopoSomenteLeitura>(*db, motivo);
}

void TRecordCore::VisaoComAcoesDeclaradas(std::vector<std::string> acoes) {
    if (!escopo_ || escopo_->Razao() != EscopoSomenteLeitura::Motivo::Visao) return;
    escopo_->PermiteAcoes(std::move(acoes));
}

void TRecordCore::NovoRegistro(TQuery& MTable) {
    MainTable = &MTable;
    LeDireitosDaTela();
    DevolveEstadosSalvos(tela_, SavedObjects, SavedObjectsCount);
    SaveObjectsNow = false;
    entradaLeuDireitos_ = true;
    SomenteLeituraAteFechar(EscopoDosDireitos());
    try {
        MostraEntrada(tela_, MainTable, [this] { Novo(); });
    } catch (...) {
        entradaLeuDireitos_ = false;
        escopo_.reset();
        throw;
    }
    entradaLeuDireitos_ = false;
    escopo_.reset();
}

void TRecordCore::AlteraRegistro(TQuery& MTable) {
    MainTable = &MTable;
    LeDireitosDaTela();
    DevolveEstadosSalvos(tela_, SavedObjects, SavedObjectsCount);
    SaveObjectsNow = NO_Update;
    entradaLeuDireitos_ = true;
    SomenteLeituraAteFechar(EscopoDosDireitos());
    try {
        MostraEntrada(tela_, MainTable, [this] { Altera(); });
    } catch (...) {
        entradaLeuDireitos_ = false;
        escopo_.reset();
        throw;
    }
    entradaLeuDireitos_ = false;
    escopo_.reset();
}

void TRecordCore::ExcluiConfirmado(TQuery& MTable) {
    MainTable = &MTable;
    RecusaSemDireito(Direito::Excluir);
    ExcluiNaTransacao(*MainTable, OnCommit, [this] { Cancela(); });
}

void TRecordCore::Novo() { MainTable->Insert(); }

void TRecordCore::Grava() {
    RecusaGravacaoSemDireito();
    EscreveTextoPendente();
    GravaNaTransacao(*MainTable, OnCommit, [this] { Altera(); });
}

void TRecordCore::RecusaGravacaoSemDireito() const {
    const bool inserindo = MainTable && MainTable->State() == dsInsert;
    RecusaSemDireito(inserindo ? Direito::Incluir : Direito::Alterar);
}

void TRecordCore::Altera() { MainTable->Edit(); }

void TRecordCore::Cancela() { MainTable->CancelUpdates(); }

void TRecordCore::EscreveTextoPendente() {
    if (textoEscrito_ > 0 || !tela_.isVisible()) return;
    TComponentRef<TWinControl> ativo(tela_.ActiveControl());
    if (!ativo.get()) return;
    // A control whose page was turned away by code keeps the focus unseen:
    // its text goes into the field, but its exit step (which may turn pages
    // itself) waits for a real focus change.
    if (!ativo->Widget()->isVisibleTo(&tela_)) {
        if (auto* d = dynamic_cast<TDataAware*>(ativo.get())) d->DataLink().UpdateRecord();
        return;
    }
    auto devolveFoco = [&] {
        if (TWinControl* c = ativo.get(); c && c->CanFocus()) tela_.SetActiveControl(c);
    };
    try {
        // Leaving is the focus change itself: the data-aware post, then OnExit.
        tela_.SetActiveControl(nullptr);
    } catch (...) {
        // The refusing control kept the focus; make sure it is the active one.
        try {
            devolveFoco();
        } catch (...) {
        }
        throw;
    }
    devolveFoco();
}

void TRecordCore::DepoisDoTexto(const std::function<void()>& acao) {
    EscreveTextoPendente();
    struct Escrito {
        int& n;
        explicit Escrito(int& c) : n(c) { ++n; }
        ~Escrito() { --n; }
        Escrito(const Escrito&) = delete;
        Escrito& operator=(const Escrito&) = delete;
    } escrito(textoEscrito_);
    acao();
}

bool TRecordCore::PerguntaAoFecharPossivel() const {
    return MainTable && !NO_Update && MainTable->CachedUpdates() &&
           (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

void TRecordCore::FormCreate(TObject*) {
    OnCommit = [](int) {};
    OnCancel = [] {};
    SavedObjectsCount = 0;
}

void TRecordCore::FormShow(TObject*) {
    // Whatever goes wrong here (no FirstTabField, an exit step that
    // refuses), the screen opens all the same with the focus where it falls.
    try {
        TWinControl* c = FirstTabField.get();
        if (c && c->Enabled() && c->CanFocus()) tela_.SetActiveControl(c);
    } catch (...) {
    }
}

void TRecordCore::FormActivate(TObject*) {
    if (!SaveObjectsNow) return;
    TravaSomenteLeitura(tela_, SavedObjects, SavedObjectsCount, botoes_.B_Sair, botoes_.Sair1);
    TravaAcoesDeclaradas(tela_, SavedObjects, SavedObjectsCount);
    SaveObjectsNow = false;
}

void TRecordCore::FormClose(TObject*, TCloseAction& Action) {
    // Exit does not take the focus: text still in the focused control would
    // be dropped by the entry without a question unless it reaches its field.
    PerguntaAoFechar(
        MainTable, NO_Update, PerguntaGravar(), [this] { EscreveTextoPendente(); }, [this] { Grava(); },
        [this] { Cancela(); }, Action);
}

void TRecordCore::FormKeyPress(TObject*, TKeyChar& Key) { tela_.ApplyEnterRule(EnterRule::A, Key); }

void TRecordCore::B_NovoClick(TObject* Sender) {
    Grava();
    Novo();
    if (tela_.OnShow) tela_.OnShow(Sender);
}

void TRecordCore::B_GravaClick(TObject*) {
    Grava();
    tela_.Close();
}

void TRecordCore::B_SairClick(TObject*) { tela_.Close(); }

// A shortcut is its button: a screen that disables New or Save alone bars both.
void TRecordCore::Novo1Click(TObject*) {
    if (botoes_.B_Novo->Enabled()) botoes_.B_Novo->Click();
}

void TRecordCore::Grava1Click(TObject*) {
    if (botoes_.B_Grava->Enabled()) botoes_.B_Grava->Click();
}

void TRecordCore::Sair1Click(TObject*) { botoes_.B_Sair->Click(); }

} // namespace zanto::shell
