/*
 * Keeps a screen's declaration in a named child object of the form and turns its rows into
 * behaviour: lookup clicks and F3 links, description fills on exit, grid columns and formats,
 * field open/lock rules and guarded write actions. Declara wires everything once. Pesquisa,
 * PreencheDescricao and AplicaEstados read the stored declaration back through DeclaracaoDe at run
 * time, so on a form with none they return, or throw for a lookup. Write clicks are wrapped in
 * GuardaDeEscrita, which checks the right, writes pending text and runs the original handler
 * inside a write scope.
 */
#include "shell/C_Declarado.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "shell/C_EscopoConsulta.h"
#include "shell/C_RecordCore.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal2.h"
#include "shell/U_PesquisaGlobal5.h"
#include "shell/U_PesquisaGlobal5Report.h"

#include <QObject>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace zanto::shell {
namespace {

// The declaration lives in a child object of the form, so it goes with the
// form and nothing outlives it: a table of forms kept in a static would be
// destroyed before the plug-in's unload frees the screens still open.
constexpr const char* kNomeGuarda = "zanto_declaracao";

// Parenting to the form makes Qt delete the guard with the form; the object name is how GuardaDe
// finds it again.
class Guarda : public QObject {
public:
    Guarda(QObject* form, TDeclaracao d) : QObject(form), declaracao(std::move(d)) {
        setObjectName(kNomeGuarda);
    }
    TDeclaracao declaracao;
};

// Searches direct children only; a child with this name that is not a Guarda gives null through
// the dynamic_cast.
Guarda* GuardaDe(const TForm& form) {
    return dynamic_cast<Guarda*>(form.findChild<QObject*>(kNomeGuarda, Qt::FindDirectChildrenOnly));
}

// Column names match without regard to case: "codigo" and "CODIGO" name the same field.
bool MesmaColuna(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

// The edit of a column: the first control of it that takes typing.
TWinControl* EditDaColuna(const TForm& form, const TDataSource* fonte, const std::string& coluna) {
    // ControlesDaColuna also returns lookup buttons; the edit test skips them, so a column with
    // only a button gives null.
    for (TControl* c : ControlesDaColuna(form, fonte, coluna))
        if (dynamic_cast<TCustomEdit*>(c) || dynamic_cast<TcxCustomEdit*>(c))
            return dynamic_cast<TWinControl*>(c);
    return nullptr;
}

// The edit's F3 link; null for a control that has none.
TControl** LinkDe(TControl& c) {
    if (auto* e = dynamic_cast<TCustomEdit*>(&c)) return &e->LookupButton;
    if (auto* x = dynamic_cast<TcxCustomEdit*>(&c)) return &x->LookupButton;
    return nullptr;
}

// The edit a lookup button serves: of a column edited in several places,
// the one whose F3 link is the button; else the column's first edit.
TWinControl* EditDoBotao(const TForm& form, const TDataSource* fonte, const std::string& coluna,
                         const std::string& botao) {
    // With two edits of one column, each linked to its own F3 button, the button clicked picks its
    // own edit rather than the first one found.
    if (const auto* b = form.Find<TControl>(botao))
        for (TControl* c : ControlesDaColuna(form, fonte, coluna))
            if (TControl** link = LinkDe(*c); link && *link == b) return dynamic_cast<TWinControl*>(c);
    return EditDaColuna(form, fonte, coluna);
}

// Returns the first row whose button name matches; button names compare with case, unlike columns.
const TPesquisa* PesquisaDe(const TDeclaracao& d, const std::string& botao) {
    for (const TPesquisa& p : d.pesquisas)
        if (p.botao == botao) return &p;
    return nullptr;
}

// Each dialog is a shared global that must already exist; a missing one throws before anything is
// set. r is returned as the dialog left it, and Pesquisa treats null as nothing chosen.
Variant AbreDialogo(const TPesquisa& p, const std::string& sql) {
    Variant r;
    auto falta = [] { throw Exception("Pesquisa não criada!"); };
    switch (p.dialogo) {
    case Dialogo::PesquisaGlobal: {
        if (!F_PesquisaGlobal) falta();
        TF_PesquisaGlobal& f = *F_PesquisaGlobal;
        f.Query.SQL.SetText(sql);
        f.ResultField = p.colunaResultado;
        f.WordSearch = p.palavra;
        if (p.parametros) p.parametros(f.Query);
        f.Open(r);
        break;
    }
    case Dialogo::PesquisaGlobal2:
        if (!F_PesquisaGlobal2) falta();
        // The dialog wraps the text again and keeps the values of its
        // parameters; set first, so the statement's own can be bound by name.
        F_PesquisaGlobal2->Query.SQL.SetText(sql);
        if (p.parametros) p.parametros(F_PesquisaGlobal2->Query);
        F_PesquisaGlobal2->Open(sql, p.colunaResultado, r, p.palavra ? pgWordSearch : pgSingle,
                                p.operadorPadrao, p.campoPadrao);
        break;
    case Dialogo::PesquisaGlobal5:
        if (!F_PesquisaGlobal5) falta();
        F_PesquisaGlobal5->Query.SQL.SetText(sql);
        if (p.parametros) p.parametros(F_PesquisaGlobal5->Query);
        // Only this dialog receives campoOrdem.
        F_PesquisaGlobal5->Open(sql, p.colunaResultado, r, p.campoOrdem, p.palavra ? pgWordSearch : pgSingle,
                                p.operadorPadrao, p.campoPadrao);
        break;
    // This dialog takes its settings as Variants in parametrosPesquisa rather than as Open
    // arguments; its query text is set too, so parametros can bind on it.
    case Dialogo::PesquisaGlobal5Report: {
        if (!F_PesquisaGlobal5Report) falta();
        TF_PesquisaGlobal5Report& f = *F_PesquisaGlobal5Report;
        f.parametrosPesquisa.Sql = sql;
        f.parametrosPesquisa.ResultField = Variant(p.colunaResultado);
        f.parametrosPesquisa.DefaultField = Variant(p.campoPadrao);
        f.parametrosPesquisa.DefaultOperator = Variant(p.operadorPadrao);
        f.parametrosPesquisa.Style = p.palavra ? pgWordSearch : pgSingle;
        f.Query.SQL.SetText(sql);
        if (p.parametros) p.parametros(f.Query);
        f.Open(r);
        break;
    }
    }
    return r;
}

// A null source or dataset counts as not editing.
bool Editando(const TDataSource* fonte) {
    const TDataSet* ds = fonte ? fonte->DataSet() : nullptr;
    return ds && (ds->State() == dsEdit || ds->State() == dsInsert);
}

// Opening clears read-only and enables the control. Locking sets read-only but does not disable,
// so a locked edit keeps showing its text in the locked colour. Controls without a read-only of
// their own are disabled instead.
void PoeAparencia(TControl& c, bool abrir, const TAparencia& a) {
    const TColor cor = abrir ? a.aberto : a.fechado;
    // Each kind has its own read-only; the colour and enabling are alike.
    auto poe = [&](auto& somenteLeitura) {
        somenteLeitura.SetReadOnly(!abrir);
        if (abrir) c.SetEnabled(true);
    };
    if (auto* x = dynamic_cast<TcxCustomEdit*>(&c)) {
        poe(x->Properties());
        // A cx edit takes its colour through its style; the others through SetColor.
        x->Style().SetColor(cor);
    } else if (auto* e = dynamic_cast<TCustomEdit*>(&c)) {
        poe(*e);
        c.SetColor(cor);
    } else if (auto* l = dynamic_cast<TDBLookupComboBox*>(&c)) {
        poe(*l);
        c.SetColor(cor);
    } else if (auto* b = dynamic_cast<TDBComboBox*>(&c)) {
        poe(*b);
        c.SetColor(cor);
    } else {
        // Check boxes and choices have no read-only of their own.
        c.SetEnabled(abrir);
    }
}

// The right is held: the action (and only it) writes through the screen's
// read-only scope (a record screen's of the rights, a consultation's); a
// view's scope stays but for the actions it names. A screen without a scope
// marks the action's writes as declared.
void EscreveComoAcao(TForm& form, const std::string& nome, const std::function<void()>& escreve) {
    // A record screen's scope is tried first, then a consultation's. The EscopoDeEscrita lives in
    // the optional until return, so it exists for exactly the call to escreve and is destroyed
    // after it, even when escreve throws.
    auto* registro = dynamic_cast<TRecordCore*>(&form);
    auto* consulta = dynamic_cast<TEscopoDaConsulta*>(&form);
    const EscopoSomenteLeitura* escopo = registro   ? registro->Escopo()
                                         : consulta ? consulta->Escopo()
                                                    : nullptr;
    std::optional<EscopoDeEscrita> escrita;
    if (escopo) {
        escrita.emplace(*escopo, nome);
    } else if (TDatabase* db = TDatabase::Find("Data_Base"); db && db->Connected()) {
        escrita.emplace(db->RequireHandle(), nome);
    }
    escreve();
}

// The click of a declared write action: the rights first, then the text
// still being typed into its field, then the screen's own handler. A named
// type, so that the checks can tell a guarded click from a bare one.
struct GuardaDeEscrita {
    TForm* form;
    Direito direito;
    TNotifyEvent acao;
    std::string nome; // the component's
    bool abreTela = false;
    // With abreTela set and the right barred, the original handler runs without message,
    // pending-text write or write scope. Otherwise VerificaDireito aborts a barred click before
    // anything else, then pending text is written and the handler runs inside the scope.
    void operator()(TObject* sender) const {
        if (abreTela && DireitoBarrado(*form, direito)) {
            if (acao) acao(sender);
            return;
        }
        VerificaDireito(*form, direito);
        if (auto* registro = dynamic_cast<TRecordCore*>(form)) registro->EscreveTextoPendente();
        EscreveComoAcao(*form, nome, [&] {
            if (acao) acao(sender);
        });
    }
};

// Only controls and menu items have a click to wrap; any other component, or a name not found
// (null), gives null.
TNotifyEvent* CliqueDe(TComponent* c) {
    if (auto* controle = dynamic_cast<TControl*>(c)) return &controle->OnClick;
    if (auto* item = dynamic_cast<TMenuItem*>(c)) return &item->OnClick;
    return nullptr;
}

void GuardaAcoes(TForm& form, const std::vector<TAcaoDeEscrita>& acoes) {
    for (const TAcaoDeEscrita& a : acoes) {
        TNotifyEvent* clique = CliqueDe(form.FindComponent(a.componente));
        // The target check keeps an already guarded click from being wrapped twice. The original
        // handler is moved into the guard that replaces it.
        if (!clique || clique->target<GuardaDeEscrita>()) continue;
        *clique = GuardaDeEscrita{&form, a.direito, std::move(*clique), a.componente, a.abreTelaComDireitos};
    }
}

} // namespace

// Excluir breaks out to the exclusion message after the switch, as does any value outside the
// enum.
std::string MensagemSemDireito(Direito direito) {
    switch (direito) {
    case Direito::Incluir:
        return MensagemEscritaRecusada(EscritaRecusada::Inclusao);
    case Direito::Alterar:
        return MensagemEscritaRecusada(EscritaRecusada::Alteracao);
    case Direito::Excluir:
        break;
    }
    return MensagemEscritaRecusada(EscritaRecusada::Exclusao);
}

// The flags are true when barred. For example, NO_Update set on a record screen bars Alterar,
// while Incluir follows NO_Insert alone.
bool DireitoBarrado(TForm& form, Direito direito) {
    bool insert = false, update = false, remove = false;
    if (auto* registro = dynamic_cast<TRecordCore*>(&form)) {
        insert = registro->NO_Insert;
        update = registro->NO_Update;
        remove = registro->NO_Delete;
    } else {
        const TDireitos d = LeDireitos();
        insert = d.NO_Insert;
        update = d.NO_Update;
        remove = d.NO_Delete;
    }
    switch (direito) {
    case Direito::Incluir:
        return insert;
    case Direito::Alterar:
        return update;
    case Direito::Excluir:
        break;
    }
    return remove;
}

// The abort after the message ends the calling handler, so nothing after VerificaDireito runs for
// a barred right.
void VerificaDireito(TForm& form, Direito direito) {
    if (!DireitoBarrado(form, direito)) return;
    MessageDlg(MensagemSemDireito(direito), MsgDlgType::Information, mbOK);
    Abort();
}

// The last matching action wins. An undeclared component throws rather than running escreve
// without a check.
void ComoAcaoDeclarada(TForm& form, const std::string& componente, const std::function<void()>& escreve) {
    const TAcaoDeEscrita* acao = nullptr;
    if (const TDeclaracao* d = DeclaracaoDe(form))
        for (const TAcaoDeEscrita& a : d->acoes)
            if (a.componente == componente) acao = &a;
    if (!acao) throw Exception("ComoAcaoDeclarada: " + componente + " is not a declared write action");
    VerificaDireito(form, acao->direito);
    EscreveComoAcao(form, componente, escreve);
}

// Names not found and components without a click are skipped, so the list can be shorter than the
// declared actions.
std::vector<TComponent*> ComponentesDasAcoes(const TForm& form) {
    std::vector<TComponent*> out;
    if (const TDeclaracao* d = DeclaracaoDe(form))
        for (const TAcaoDeEscrita& a : d->acoes)
            if (TComponent* c = form.FindComponent(a.componente); c && CliqueDe(c)) out.push_back(c);
    return out;
}

// An empty declaration is created when none exists, so actions can be declared on a screen that
// never called Declara. Clicks are guarded before the rows are appended; a click already guarded
// is not wrapped again, but its row is still appended.
void DeclaraAcoes(TForm& form, std::vector<TAcaoDeEscrita> acoes) {
    Guarda* g = GuardaDe(form);
    if (!g) g = new Guarda(&form, {});
    GuardaAcoes(form, acoes);
    for (TAcaoDeEscrita& a : acoes)
        g->declaracao.acoes.push_back(std::move(a));
}

// Earlier actions stay and only new component names are added, since their clicks are already
// wrapped. The old guard is deleted before the new one is made, so GuardaDe never finds two.
TDeclaracao& Declara(TForm& form, TDeclaracao declaracao) {
    if (Guarda* antiga = GuardaDe(form)) {
        // The actions declared before stay declared (their clicks are guarded).
        std::vector<TAcaoDeEscrita> acoes = std::move(antiga->declaracao.acoes);
        for (TAcaoDeEscrita& a : declaracao.acoes)
            if (std::none_of(acoes.begin(), acoes.end(),
                             [&](const TAcaoDeEscrita& x) { return x.componente == a.componente; }))
                acoes.push_back(std::move(a));
        declaracao.acoes = std::move(acoes);
        delete antiga;
    }
    // The reference lives inside the guard and is valid until the form destroys it or a later
    // Declara deletes it.
    auto& d = (new Guarda(&form, std::move(declaracao)))->declaracao;

    for (const TPesquisa& p : d.pesquisas) {
        auto* botao = form.Find<TControl>(p.botao);
        if (!botao) continue;
        const std::string nome = p.botao;
        // Captures the button's name, not the row, so Pesquisa finds the row again in the stored
        // declaration at click time. Any OnClick the button had is replaced.
        botao->OnClick = [&form, nome](TObject*) { Pesquisa(form, nome); };
        // A row with a free edit links only that edit, and only when it has no F3 button yet.
        if (!p.edit.empty()) {
            if (auto* e = form.Find<TCustomEdit>(p.edit); e && !e->LookupButton) e->LookupButton = botao;
            continue;
        }
        // Each control of the column without a link gets this button; a link already set in the
        // .ui is kept.
        for (TControl* c : ControlesDaColuna(form, d.fonte, p.coluna))
            if (TControl** link = LinkDe(*c); link && !*link) *link = botao;
    }
    std::set<std::string> codigos;
    for (const TDescricao& r : d.descricoes) {
        // Rows that share a code column, compared in upper case, wire the exit step once;
        // PreencheDescricao then fills every row with that code.
        if (!codigos.insert(UpperCase(r.codigo)).second) continue;
        const std::string codigo = r.codigo;
        for (TControl* c : ControlesDaColuna(form, d.fonte, codigo))
            if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->OnExit)
                w->OnExit = [&form, codigo](TObject*) { PreencheDescricao(form, codigo); };
    }
    // Grids not found are skipped.
    for (const TGradeDeclarada& g : d.grades)
        if (auto* grade = form.Find<TDBGrid>(g.grade)) AplicaColunas(*grade, g.colunas);
    // Actions are guarded last, against the merged list.
    GuardaAcoes(form, d.acoes);
    return d;
}

const TDeclaracao* DeclaracaoDe(const TForm& form) {
    const Guarda* g = GuardaDe(form);
    return g ? &g->declaracao : nullptr;
}

Variant AbrePesquisa(const TPesquisa& pesquisa, const std::string& sql) { return AbreDialogo(pesquisa, sql); }

// The order is: antes may refuse, focus moves to the edit, the dialog opens over the statement
// chosen now, and only a non-null result is written, followed by depois or the edit's OnExit.
void Pesquisa(TForm& form, const std::string& botao) {
    const TDeclaracao* d = DeclaracaoDe(form);
    const TPesquisa* p = d ? PesquisaDe(*d, botao) : nullptr;
    if (!p) throw Exception("Pesquisa " + botao + " não declarada!");
    if (p->antes && !p->antes()) return;
    // d is non-null here because p came from it. The edit found may be null; the later steps test
    // it.
    TWinControl* edit =
        p->edit.empty() ? EditDoBotao(form, d->fonte, p->coluna, botao) : form.Find<TWinControl>(p->edit);
    // The view-only lock's field takes no lookup's result.
    if (const auto* dado = dynamic_cast<const TDataAware*>(edit); dado && dado->Travado()) return;
    if (edit && edit->CanFocus()) edit->SetFocus();
    // sqlDaVez picks the statement per click; an empty name falls back to p->sql.
    const std::string nomeSql = p->sqlDaVez ? p->sqlDaVez() : std::string();
    const Variant r = AbreDialogo(*p, form.Sql(nomeSql.empty() ? p->sql : nomeSql));
    if (r.isNull()) return;
    // A free edit gets the result as a number when it is numeric, else as text; the record is not
    // touched.
    if (!p->edit.empty()) {
        if (auto* n = dynamic_cast<TCustomNumEdit*>(edit))
            n->SetValue(r.toDouble());
        else if (auto* e = dynamic_cast<TCustomEdit*>(edit))
            e->SetText(r.toString());
        if (p->depois)
            p->depois();
        else if (edit && edit->OnExit)
            edit->OnExit(edit);
        return;
    }
    TDataSet* ds = d->fonte ? d->fonte->DataSet() : nullptr;
    if (!ds) return;
    // The record is put into edit only when it is neither editing nor inserting, so an insert
    // under way stays an insert.
    if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
    ds->FieldByName(p->coluna).SetValue(r);
    if (p->depois)
        p->depois();
    else if (edit && edit->OnExit)
        edit->OnExit(edit);
}

void PreencheDescricao(TForm& form, const std::string& codigo) {
    const TDeclaracao* d = DeclaracaoDe(form);
    // Only while editing or inserting, so moving between records writes no descriptions.
    if (!d || !Editando(d->fonte)) return;
    TDataSet& ds = *d->fonte->DataSet();
    for (const TDescricao& r : d->descricoes) {
        if (!MesmaColuna(r.codigo, codigo)) continue;
        const TField& campo = ds.FieldByName(r.codigo);
        TField& descricao = ds.FieldByName(r.descricao);
        // A null or blank code clears the description without a query; for example, "   " is blank
        // after Trim.
        if (campo.IsNull() || Trim(campo.AsString()).empty()) {
            descricao.Clear();
            continue;
        }
        // Each matching row runs its own query on "Data_Base"; only the first parameter is bound,
        // with the code's value.
        TQuery q("Data_Base");
        q.SQL.SetText(form.Sql(r.sql));
        if (q.Params().Count() > 0) q.Params()[0].SetValue(campo.Value());
        q.Open();
        if (q.IsEmpty()) {
            descricao.Clear();
            continue;
        }
        descricao.SetValue(q.Fields(0).Value());
        // The active check needs a message, a second column that is not null, and a value of
        // exactly 0. The description is already written when the message aborts.
        if (!r.inativo.empty() && q.FieldCount() > 1 && !q.Fields(1).IsNull() &&
            q.Fields(1).Value().toDouble() == 0) {
            MessageDlg(r.inativo, MsgDlgType::Error, mbOK);
            Abort();
        }
    }
}

std::vector<TControl*> ControlesDaColuna(const TForm& form, const TDataSource* fonte,
                                         const std::string& coluna) {
    std::vector<TControl*> out;
    // Walks every component of the form; a control bound to another source is skipped unless fonte
    // is null.
    for (TComponent* c : form.ComponentList()) {
        auto* d = dynamic_cast<TDataAware*>(c);
        auto* control = dynamic_cast<TControl*>(c);
        if (!d || !control || !MesmaColuna(d->DataField(), coluna)) continue;
        if (fonte && d->DataSource() != fonte) continue;
        out.push_back(control);
        // The control's lookup button follows it once. For example, two edits sharing one button
        // list it a single time, so the button is opened and locked with its field.
        if (TControl** b = LinkDe(*control); b && *b && std::find(out.begin(), out.end(), *b) == out.end())
            out.push_back(*b);
    }
    return out;
}

void AbreCampo(const TForm& form, const TDataSource* fonte, const std::string& coluna, bool abrir,
               const TAparencia& aparencia) {
    // Data-aware controls get read-only and colour; the rest, the lookup buttons, are only enabled
    // or disabled.
    for (TControl* c : ControlesDaColuna(form, fonte, coluna)) {
        if (dynamic_cast<TDataAware*>(c))
            PoeAparencia(*c, abrir, aparencia);
        else
            c->SetEnabled(abrir); // the lookup button goes with its field
    }
}

// Every condition given must hold; an empty state list or setting name sets no condition. A
// numeric valor compares as numbers, others as text: valor 1 passes a setting of 1.0, while valor
// "S" needs the text S exactly.
bool RegraVale(const TRegraCampos& regra, const TDataSource* fonte) {
    if (!regra.estados.empty()) {
        const TDataSet* ds = fonte ? fonte->DataSet() : nullptr;
        if (!ds || std::find(regra.estados.begin(), regra.estados.end(), ds->State()) == regra.estados.end())
            return false;
    }
    if (!regra.configuracao.empty()) {
        const Variant v = ConfigValor(regra.configuracao);
        // An empty setting never equals a number.
        if (v.isNull() || (v.isString() && Trim(v.toString()).empty())) return false;
        if (regra.valor.isNumeric() ? v.toDouble() != regra.valor.toDouble()
                                    : v.toString() != regra.valor.toString())
            return false;
    }
    return !regra.quando || regra.quando();
}

// Rules run in order, and within a rule opening comes first, so a column in both abre and fecha
// ends locked.
void AplicaEstados(TForm& form) {
    const TDeclaracao* d = DeclaracaoDe(form);
    if (!d) return;
    for (const TRegraCampos& r : d->estados) {
        if (!RegraVale(r, d->fonte)) continue;
        for (const std::string& c : r.abre)
            AbreCampo(form, d->fonte, c, true, d->aparencia);
        for (const std::string& c : r.fecha)
            AbreCampo(form, d->fonte, c, false, d->aparencia);
    }
}

// Columns are appended after any already in the grid.
void AplicaColunas(TDBGrid& grade, const std::vector<TColunaGrade>& colunas) {
    for (const TColunaGrade& c : colunas)
        grade.Columns().Add(c.campo, c.titulo, c.largura);
    TDataSet* ds = grade.DataSource() ? grade.DataSource()->DataSet() : nullptr;
    if (!ds) return;
    auto formata = [colunas](TDataSet& d) {
        for (const TColunaGrade& c : colunas)
            if (TField* f = d.FindField(c.campo); f && !c.formato.empty()) f->DisplayFormat = c.formato;
    };
    // A dataset already open is formatted now, since AfterOpen fires only at the next open.
    if (ds->Active()) formata(*ds);
    // The handler holds copies of the column list and of the earlier AfterOpen, so formats apply
    // at every reopen and the earlier handler still runs, after them.
    ds->AfterOpen = [formata, antes = ds->AfterOpen](TDataSet& d) {
        formata(d);
        if (antes) antes(d);
    };
}

// Only resolves names; nothing is run. Each message starts with the row's label, for example
// "lookup B_X -> CODIGO: no button B_X".
std::vector<std::string> ProblemasDeclarados(const TForm& form, const TDeclaracao& d,
                                             const std::set<std::string>& campos,
                                             const std::set<std::string>& sqls) {
    std::vector<std::string> out;
    auto campo = [&](const std::string& linha, const std::string& coluna) {
        // Fields compare in upper case; an empty campos skips the field checks, while statements
        // and controls are always checked.
        if (!campos.empty() && !campos.count(UpperCase(coluna)))
            out.push_back(linha + ": no field " + coluna);
    };
    auto sql = [&](const std::string& linha, const std::string& nome) {
        if (!sqls.count(nome)) out.push_back(linha + ": no statement " + nome);
    };
    auto controle = [&](const std::string& linha, const std::string& coluna) {
        if (ControlesDaColuna(form, d.fonte, coluna).empty())
            out.push_back(linha + ": no control of column " + coluna);
    };
    // A data source is required only when a row names record columns: a lookup without an edit, a
    // description or a field rule.
    const bool porColuna = std::any_of(d.pesquisas.begin(), d.pesquisas.end(),
                                       [](const TPesquisa& p) { return p.edit.empty(); });
    const bool linhas = porColuna || !d.descricoes.empty() || !d.estados.empty();
    if (linhas && !d.fonte) out.push_back("declaration: no record data source");
    for (const TPesquisa& p : d.pesquisas) {
        const std::string linha = "lookup " + p.botao + " -> " + (p.edit.empty() ? p.coluna : p.edit);
        if (!form.Find<TControl>(p.botao)) out.push_back(linha + ": no button " + p.botao);
        sql(linha, p.sql);
        // A lookup into a free edit is checked for the edit only, not against the record's
        // controls or fields.
        if (!p.edit.empty()) {
            if (!form.Find<TCustomEdit>(p.edit)) out.push_back(linha + ": no edit " + p.edit);
            continue;
        }
        controle(linha, p.coluna);
        campo(linha, p.coluna);
    }
    for (const TDescricao& r : d.descricoes) {
        const std::string linha = "description " + r.codigo + " -> " + r.descricao;
        campo(linha, r.codigo);
        campo(linha, r.descricao);
        sql(linha, r.sql);
    }
    for (const TRegraCampos& r : d.estados) {
        const std::string linha = "field state " + r.nome;
        for (const auto* colunas : {&r.abre, &r.fecha})
            for (const std::string& c : *colunas)
                controle(linha, c);
    }
    for (const TGradeDeclarada& g : d.grades)
        if (!form.Find<TDBGrid>(g.grade)) out.push_back("grid " + g.grade + ": no grid " + g.grade);
    for (const TAcaoDeEscrita& a : d.acoes) {
        const std::string linha = "write action " + a.componente;
        TNotifyEvent* clique = CliqueDe(form.FindComponent(a.componente));
        // A declared action whose click is no longer a guard had its handler assigned after the
        // declaration, replacing the guard.
        if (!clique)
            out.push_back(linha + ": no button or menu item " + a.componente);
        else if (!clique->target<GuardaDeEscrita>())
            out.push_back(linha + ": its click was set after the declaration");
    }
    // A click that checks a right (a guarded one handed to another control)
    // on a control the declaration does not name: the lock leaves it enabled.
    for (TComponent* c : form.ComponentList()) {
        TNotifyEvent* clique = CliqueDe(c);
        // Unnamed components are skipped because they cannot match a declared name.
        if (!clique || !clique->target<GuardaDeEscrita>() || c->Name().empty()) continue;
        if (std::none_of(d.acoes.begin(), d.acoes.end(),
                         [&](const TAcaoDeEscrita& a) { return a.componente == c->Name(); }))
            out.push_back("guarded click of " + c->Name() + ": not a declared write action");
    }
    return out;
}

// Setting names come in rule order; one used by two rules appears twice.
std::vector<std::string> ChavesDeConfiguracao(const TDeclaracao& d) {
    std::vector<std::string> out;
    for (const TRegraCampos& r : d.estados)
        if (!r.configuracao.empty()) out.push_back(r.configuracao);
    return out;
}

} // namespace zanto::shell
