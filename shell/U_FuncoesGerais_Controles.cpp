#include "shell/U_FuncoesGerais_Controles.h"

#include "platform/ui/controls.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"

#include <string_view>

namespace zanto::shell {

namespace {

using Teste = bool (*)(const TControl&);

template <class T> bool E(const TControl& c) { return c.Is<T>(); }

// The grid library's plain editor without its data-aware sibling (ours
// derives from the plain one; the library's does not).
bool DadoQualquer(const TControl& c) { return dynamic_cast<const TDataAware*>(&c) != nullptr; }

template <class Plain, class DataAware> bool Simples(const TControl& c) {
    return c.Is<Plain>() && !c.Is<DataAware>();
}

enum class Acao {
    SomenteLeitura,    // read-only unless the flag says usable
    Habilita,          // enabled when the flag says usable
    Campo,             // HabilitaCampo
    PropriedadeEdicao, // the grid library's read-only property
    Grade,             // a grid of any class: read-only unless the flag says usable
};

struct Regra {
    std::string_view classe;
    Teste teste;
    Acao acao;
};

// HabilitaControles: the first row whose class matches decides.
constexpr Regra kControles[] = {
    {"TEdit", E<TEdit>, Acao::SomenteLeitura},
    {"TDBEdit", E<TDBEdit>, Acao::SomenteLeitura},
    {"TCustomEdit", E<TCustomEdit>, Acao::Habilita},
    {"TButton", E<TButton>, Acao::Habilita},
    {"TSpeedButton", E<TSpeedButton>, Acao::Habilita},
    {"TRadioGroup", E<TRadioGroup>, Acao::Habilita},
    {"TCheckBox", E<TCheckBox>, Acao::Habilita},
    {"TDBCheckBox", E<TDBCheckBox>, Acao::Habilita},
    {"TcxRadioGroup", Simples<TcxRadioGroup, TcxDBRadioGroup>, Acao::Habilita},
    {"TcxDBRadioGroup", E<TcxDBRadioGroup>, Acao::Habilita},
    {"TDateEdit", E<TDateEdit>, Acao::Habilita},
    {"TDBDateEdit", E<TDBDateEdit>, Acao::Habilita},
    {"TDBLookupComboBox", E<TDBLookupComboBox>, Acao::Habilita},
    {"TcxGrid", E<TcxGrid>, Acao::Habilita},
    {"TcxDBCheckBox", E<TcxDBCheckBox>, Acao::Habilita},
    {"TcxDBSpinEdit", E<TcxDBSpinEdit>, Acao::Habilita},
    // Nothing data-aware takes input under the lock: grids of every class,
    // the data-aware choices, memos and lists the rows above do not name.
    {"TDBGrid", E<TDBGrid>, Acao::Grade},
    {"TDataAware", DadoQualquer, Acao::Habilita},
};

// HabilitaEdicao, after the containers of two or more controls.
constexpr Regra kEdicao[] = {
    {"TEdit", E<TEdit>, Acao::Campo},
    {"TDBEdit", E<TDBEdit>, Acao::Campo},
    {"TCustomEdit", E<TCustomEdit>, Acao::Campo},
    {"TButton", E<TButton>, Acao::Habilita},
    {"TSpeedButton", E<TSpeedButton>, Acao::Habilita},
    {"TRadioGroup", E<TRadioGroup>, Acao::Habilita},
    {"TCheckBox", E<TCheckBox>, Acao::Habilita},
    {"TDBCheckBox", E<TDBCheckBox>, Acao::Habilita},
    {"TcxRadioGroup", Simples<TcxRadioGroup, TcxDBRadioGroup>, Acao::Habilita},
    {"TcxDBRadioGroup", E<TcxDBRadioGroup>, Acao::PropriedadeEdicao},
    {"TcxDateEdit", Simples<TcxDateEdit, TcxDBDateEdit>, Acao::Campo},
    {"TcxDBDateEdit", E<TcxDBDateEdit>, Acao::Campo},
    {"TDBLookupComboBox", E<TDBLookupComboBox>, Acao::Campo},
    {"TcxDBCalcEdit", E<TcxDBCalcEdit>, Acao::Campo},
    {"TDBComboBox", E<TDBComboBox>, Acao::Campo},
};

const Regra* Primeira(const TControl& c, const auto& regras) {
    for (const Regra& r : regras)
        if (r.teste(c)) return &r;
    return nullptr;
}

// ---- HabilitaCampo ----------------------------------------------------------------

enum class Fica { Liga, Desliga, Igual };

struct RegraCampo {
    std::string_view classe; // exactly
    bool daGrade;            // read-only in Properties, colour in Style
    Fica habilitadoEditavel;
    Fica tabEditavel;
    Fica tabSomenteLeitura;
    // Read-only: enabled unchanged. Both ways: read-only and colour set.
};

constexpr RegraCampo kCampos[] = {
    {"TEdit", false, Fica::Liga, Fica::Liga, Fica::Desliga},
    {"TDBEdit", false, Fica::Liga, Fica::Liga, Fica::Desliga},
    {"TMemo", false, Fica::Liga, Fica::Liga, Fica::Liga},
    {"TDBMemo", false, Fica::Liga, Fica::Liga, Fica::Liga},
    {"TcxDateEdit", true, Fica::Liga, Fica::Liga, Fica::Desliga},
    {"TcxDBDateEdit", true, Fica::Liga, Fica::Liga, Fica::Desliga},
    {"TDBLookupComboBox", false, Fica::Liga, Fica::Liga, Fica::Desliga},
    {"TDBDateEdit", false, Fica::Liga, Fica::Liga, Fica::Desliga},
    {"TcxDBCalcEdit", true, Fica::Liga, Fica::Liga, Fica::Desliga},
    {"TDBComboBox", false, Fica::Liga, Fica::Liga, Fica::Desliga},
    {"TcxDBMemo", true, Fica::Igual, Fica::Igual, Fica::Igual},
};

constexpr TColor kCorEditavel = clWhite;
constexpr TColor kCorSomenteLeitura = clMenu;

void Aplica(Fica f, void (*poe)(TControl&, bool), TControl& c) {
    if (f != Fica::Igual) poe(c, f == Fica::Liga);
}

void PoeHabilitado(TControl& c, bool on) { c.SetEnabled(on); }

void PoeTabStop(TControl& c, bool on) {
    if (auto* w = dynamic_cast<TWinControl*>(&c)) w->SetTabStop(on);
}

// The platform's own edits and lists keep read-only on the control.
void PoeSomenteLeitura(TControl& c, bool on) {
    if (auto* e = dynamic_cast<TCustomEdit*>(&c))
        e->SetReadOnly(on);
    else if (auto* l = dynamic_cast<TDBLookupComboBox*>(&c))
        l->SetReadOnly(on);
    else if (auto* b = dynamic_cast<TDBComboBox*>(&c))
        b->SetReadOnly(on);
}

} // namespace

void HabilitaCampo(TControl* control, bool flag) {
    if (!control) return;
    const RegraCampo* regra = nullptr;
    for (const RegraCampo& r : kCampos)
        if (control->ClassName() == r.classe) regra = &r;
    if (!regra) return;
    TControl& c = *control;
    if (flag) {
        Aplica(regra->habilitadoEditavel, PoeHabilitado, c);
        Aplica(regra->tabEditavel, PoeTabStop, c);
    } else {
        Aplica(regra->tabSomenteLeitura, PoeTabStop, c);
    }
    const TColor cor = flag ? kCorEditavel : kCorSomenteLeitura;
    if (regra->daGrade) {
        auto& edit = dynamic_cast<TcxCustomEdit&>(c);
        edit.Properties().SetReadOnly(!flag);
        edit.Style().SetColor(cor);
    } else {
        PoeSomenteLeitura(c, !flag);
        c.SetColor(cor);
    }
}

void HabilitaCampoBooleano(TControl* control, bool flag) { HabilitaCampo(control, flag); }

void HabilitaControles(TWinControl* container, bool flag) {
    if (!container) return;
    for (TControl* c : container->ControlList()) {
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->ControlCount() > 0) HabilitaControles(w, flag);
        const Regra* r = Primeira(*c, kControles);
        if (!r) continue;
        if (r->acao == Acao::SomenteLeitura)
            dynamic_cast<TCustomEdit&>(*c).SetReadOnly(!flag);
        else if (r->acao == Acao::Grade)
            dynamic_cast<TDBGrid&>(*c).SetReadOnly(!flag);
        else
            PoeHabilitado(*c, flag);
    }
}

void HabilitaEdicao(TWinControl* container, int flag) {
    if (!container) return;
    for (TControl* c : container->ControlList()) {
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->ControlCount() >= 2) {
            HabilitaEdicao(w, flag);
            continue;
        }
        const Regra* r = Primeira(*c, kEdicao);
        if (!r) continue;
        switch (r->acao) {
        // Any non-zero flag makes a field editable; buttons and choices ask
        // for exactly 1, the grid library's radio group for anything but 0.
        case Acao::Campo:
            HabilitaCampo(c, flag != 0);
            break;
        case Acao::Habilita:
            PoeHabilitado(*c, flag == 1);
            break;
        case Acao::PropriedadeEdicao:
            dynamic_cast<TcxCustomEdit&>(*c).Properties().SetReadOnly(flag == 0);
            break;
        case Acao::SomenteLeitura:
        case Acao::Grade:
            break;
        }
    }
}

} // namespace zanto::shell
