// The control walkers: they lock or unlock the controls of a screen for
// editing. Which controls they touch and how is decided by class, as tables
// in U_FuncoesGerais_Controles.cpp.
//
// Watch out: "a class" means the class or any class derived from it, as
// the grid library draws its tree: there a data-aware editor is no
// descendant of the plain one (a TcxDBRadioGroup is no TcxRadioGroup), so
// the rules read ours the same way. HabilitaCampo alone asks for the exact
// class.
#pragma once

#include "platform/ui/control.h"

namespace zanto::shell {

// Every control inside the container, at any depth: containers first, then
// single-line and data-aware edits and grids of every class read-only (flag
// false) or writable, the other edits, buttons, choices and every other
// data-aware control disabled or enabled; panels, labels and page controls
// stay as they are.
void HabilitaControles(TWinControl* container, bool flag);

// The edit fields, buttons and choices inside the container (flag 1:
// editable). Only containers of two or more controls are descended into.
void HabilitaEdicao(TWinControl* container, int flag);

// One edit field editable (white) or read-only (the menu colour), when its
// class is exactly one of the eleven edit classes; anything else, derived
// classes included, is left alone.
void HabilitaCampo(TControl* control, bool flag);
void HabilitaCampoBooleano(TControl* control, bool flag);

} // namespace zanto::shell
