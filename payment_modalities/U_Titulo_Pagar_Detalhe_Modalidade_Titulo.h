// What the payment modality screen reads from the payable screens that open
// it: the title being edited, goods-return mode and the closed purchase
// invoice. Without a payables list (the screen driven alone) there is no
// title, and both flags are off.
#pragma once

namespace zanto {
class TDataSet;
}

namespace zanto::payment_modalities {

struct TituloDaModalidade {
    TDataSet* titulo = nullptr; // the payables list's Q_TituloPagar, open, at the title
    bool devolucao = false;     // utiliza_devolucao = 1
    bool notaFechada = false;   // v_nota_entrada_fechado
};

TituloDaModalidade LeTituloDaModalidade();

} // namespace zanto::payment_modalities
