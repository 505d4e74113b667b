/*
 * Collects what the payment modality screen reads from the payables screens when they are open:
 * the title dataset if it is active, the goods-return flag and the closed-invoice flag. A screen
 * that is not open leaves those members at their defaults.
 */
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade_Titulo.h"

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

namespace zanto::payment_modalities {

TituloDaModalidade LeTituloDaModalidade() {
    TituloDaModalidade t;
    if (payables::F_Titulo_Pagar) {
        auto& lista = *payables::F_Titulo_Pagar;
        if (lista.Q_TituloPagar.Active()) t.titulo = &lista.Q_TituloPagar;
        t.devolucao = lista.utiliza_devolucao == 1;
    }
    if (payables::F_Titulo_Pagar_Detalhe)
        t.notaFechada = payables::F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado;
    return t;
}

} // namespace zanto::payment_modalities
