#include "U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/core/text.h"
#include "platform/ui/screen.h"

namespace zanto::payment_modalities {

ZANTO_SCREEN(TF_Titulo_Pagar_Detalhe_Modalidade, "U_Titulo_Pagar_Detalhe_Modalidade");

FormVar<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(TComponent* owner)
    : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Titulo_Pagar_Detalhe_Modalidade>(this);
    BindData("U_Titulo_Pagar_Detalhe_Modalidade", DS_Modalidade, Q_Grid, DS_Grid);
    DBGrid1->Columns().Add("NOME_CAMPO", QT_TR_NOOP("Campo"));
    DBGrid1->Columns().Add("VALOR_CAMPO", QT_TR_NOOP("Valor"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // A row being edited brings its bank's layout along.
    if (MainTable && MainTable->State() == dsEdit) {
        if (TField* f = MainTable->FindField("LEIAUTE_PAGFOR")) leiaute_pagfor = f->AsString();
    }
    Q_Grid.Close();
    Q_Grid.Open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert)) return;
    if (!Q_Grid.Active() || Q_Grid.IsEmpty()) return;
    auto copia = [this] {
        const std::string campo = Trim(Q_Grid.FieldByName("NOME_CAMPO").AsString());
        if (!campo.empty())
            MainTable->FieldByName(campo).SetAsString(Q_Grid.FieldByName("VALOR_CAMPO").AsString());
    };
    if (!todosCampos) {
        copia();
        return;
    }
    Q_Grid.DisableControls();
    try {
        for (Q_Grid.First(); !Q_Grid.Eof(); Q_Grid.Next())
            copia();
    } catch (...) {
        Q_Grid.EnableControls();
        throw;
    }
    Q_Grid.EnableControls();
}

} // namespace zanto::payment_modalities
