#include "shell/C_DetailGrid5.h"

#include "platform/db/sql_lines.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_DetailGrid5, "C_DetailGrid5");

namespace {
constexpr std::string_view kMarcaOrderBy = "/* Clausula ORDER BY */";
}

std::string SqlOrdenadoPorColuna(std::string_view sql, std::string_view campo) {
    TSqlLines linhas;
    linhas.SetText(sql);
    std::size_t marca = linhas.Count();
    for (std::size_t i = linhas.Count(); i-- > 0;)
        if (linhas[i].find(kMarcaOrderBy) != std::string::npos) {
            marca = i;
            break;
        }
    if (marca < linhas.Count()) {
        while (linhas.Count() > marca)
            linhas.Delete(linhas.Count() - 1);
    } else {
        linhas.Add("/* Clausula WHERE */");
    }
    linhas.Add(kMarcaOrderBy);
    linhas.Add("ORDER BY " + NomeEntreAspas(campo));
    return linhas.Text();
}

TF_DetailGrid5::TF_DetailGrid5(TComponent* owner) : TF_Global_Form5(owner) {
    InheritUi<Ui::TF_DetailGrid5>(this);
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu | biMinimize);
    KeyPreview = true;
    OnCreate = Handler(&TF_DetailGrid5::FormCreate);
    OnShow = Handler(&TF_DetailGrid5::FormShow);
    OnActivate = Handler(&TF_DetailGrid5::FormActivate);
    OnClose = Handler(&TF_DetailGrid5::FormClose);
    OnKeyPress = Handler(&TF_DetailGrid5::FormKeyPress);
    B_Novo->OnClick = Handler(&TF_DetailGrid5::B_NovoClick);
    B_Grava->OnClick = Handler(&TF_DetailGrid5::B_GravaClick);
    B_Sair->OnClick = Handler(&TF_DetailGrid5::B_SairClick);
    Item(Novo1)->OnClick = Handler(&TF_DetailGrid5::Novo1Click);
    Item(Grava1)->OnClick = Handler(&TF_DetailGrid5::Grava1Click);
    Item(Sair1)->OnClick = Handler(&TF_DetailGrid5::Sair1Click);
}

std::string TF_DetailGrid5::IDS_0() { return tr("Deseja excluir registro?").toStdString(); }

std::string TF_DetailGrid5::IDS_1() { return tr("Dados alterados. Deseja gravar o registro?").toStdString(); }

void TF_DetailGrid5::LeDireitosDaTela() {
    const TDireitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid5::NovoRegistro(TQuery& MTable) {
    MainTable = &MTable;
    LeDireitosDaTela();
    DevolveEstadosSalvos(*this, SavedObjects, SavedObjectsCount);
    SaveObjectsNow = false;
    MostraEntrada(*this, MainTable, [this] { Novo(); });
}

void TF_DetailGrid5::AlteraRegistro(TQuery& MTable) {
    MainTable = &MTable;
    LeDireitosDaTela();
    DevolveEstadosSalvos(*this, SavedObjects, SavedObjectsCount);
    SaveObjectsNow = NO_Update;
    MostraEntrada(*this, MainTable, [this] { Altera(); });
}

void TF_DetailGrid5::ExcluiRegistro(TQuery& MTable, bool Pergunta, int Retorno) {
    const int resposta = Pergunta ? MessageDlg(IDS_0(), MsgDlgType::Confirmation, mbYesNo) : Retorno;
    if (resposta != mrYes) return;
    MainTable = &MTable;
    ExcluiNaTransacao(*MainTable, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Grava() {
    GravaNaTransacao(*MainTable, OnCommit, [this] { Altera(); });
}

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::ExecutaOnExit() {
    TComponentRef<TWinControl> active(ActiveControl());
    TComponentRef<TDBEdit> edit(dynamic_cast<TDBEdit*>(ActiveControl()));
    TNotifyEvent held;
    if (TDBEdit* e = edit.get()) {
        held = std::move(e->OnExit);
        e->OnExit = nullptr;
    }
    auto restore = [&] {
        if (TDBEdit* e = edit.get()) e->OnExit = held;
        if (TWinControl* c = active.get(); c && c->CanFocus()) SetActiveControl(c);
    };
    try {
        SetActiveControl(nullptr);
        if (held) held(edit.get());
    } catch (...) {
        try {
            restore();
        } catch (...) {
        }
        throw;
    }
    restore();
}

void TF_DetailGrid5::FormCreate(TObject*) {
    OnCommit = [](int) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(TObject*) {
    TWinControl* c = FirstTabField.get();
    if (c && c->CanFocus()) SetActiveControl(c);
}

void TF_DetailGrid5::FormActivate(TObject*) {
    if (!SaveObjectsNow) return;
    TravaSomenteLeitura(*this, SavedObjects, SavedObjectsCount, B_Sair, Item(Sair1));
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(TObject*, TCloseAction& Action) {
    PerguntaAoFechar(
        MainTable, NO_Update, IDS_1(), [this] { ExecutaOnExit(); }, [this] { Grava(); },
        [this] { Cancela(); }, Action);
}

void TF_DetailGrid5::FormKeyPress(TObject*, TKeyChar& Key) { ApplyEnterRule(EnterRule::A, Key); }

void TF_DetailGrid5::B_NovoClick(TObject* Sender) {
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(TObject*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(TObject*) { Close(); }

void TF_DetailGrid5::Novo1Click(TObject*) { B_Novo->Click(); }

void TF_DetailGrid5::Grava1Click(TObject*) { B_Grava->Click(); }

void TF_DetailGrid5::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
    if (!Column) return;
    TDataSource* ds = Column->Grid().DataSource();
    auto* q = ds ? dynamic_cast<TQuery*>(ds->DataSet()) : nullptr;
    if (!q) return;
    HourGlass busy;
    q->SQL.SetText(SqlOrdenadoPorColuna(q->SQL.Text(), Column->FieldName()));
    q->Open();
}

} // namespace zanto::shell
