// The screen's controls from its .ui, in a unit of their own: uic writes this
// form's set-up as one function of some 15,000 lines, which GCC takes minutes
// to compile under the sanitizers (CMakeLists.txt).
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

namespace zanto::payment_modalities {

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaControles() {
    InheritUi<Ui::TF_Titulo_Pagar_Detalhe_Modalidade>(this);
}

} // namespace zanto::payment_modalities
