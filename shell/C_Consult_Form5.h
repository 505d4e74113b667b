// TF_Consult_Form5: the second family's query screen: a search button that
// posts a value still being typed, details, print and chart buttons, and the
// title-click sort for descendants' grids. While shown it holds its
// connection read-only (C_EscopoConsulta.h).
#pragma once

#include "platform/ui/dialogs.h"
#include "shell/C_EscopoConsulta.h"
#include "shell/C_Form5.h"

#include "ui_C_Consult_Form5.h"

namespace zanto {
class TColumn;
}

namespace zanto::shell {

class TF_Consult_Form5 : public TF_Single_Form5, public Ui::TF_Consult_Form5, public TEscopoDaConsulta {
    Q_DECLARE_TR_FUNCTIONS(TF_Consult_Form5)

public:
    explicit TF_Consult_Form5(TComponent* owner);

    TPrintDialog* PrintDialog1;

    // Descendants call it first in their own search handler.
    virtual void B_LocalizaClick(TObject* Sender);
    // Sorts the query behind the column's grid by the column's field.
    void CliqueTitulo(TColumn* Column);
};

// The title-click sort on a query's SQL lines: everything from the last
// line holding "/* Clausula ORDER BY */" goes (or "/* Clausula WHERE */" is
// added when there is none), then the marker and "ORDER BY" the quoted field.
std::vector<std::string> SqlOrderedBy(const std::vector<std::string>& lines, const std::string& fieldName);

} // namespace zanto::shell
