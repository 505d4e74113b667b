/*
 * Shows a receivable title's instruction observation read-only through a single exit button. The
 * constructor relabels OK as "Sair" and hides Cancela. Each show sets the memo's scroll bar by the
 * text's length. MostraObservacaoInstrucao creates the dialog, binds the memo to the caller's
 * source, shows it modally and frees it however the call ends.
 */
#include "settlement/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "platform/ui/application.h"
#include "platform/ui/screen.h"

#include <QPlainTextEdit>

namespace zanto::settlement {

ZANTO_SCREEN(TF_Titulo_Receber_Novo_Observacao_Instrucao, "U_Titulo_Receber_Novo_Observacao_Instrucao");

FormVar<TF_Titulo_Receber_Novo_Observacao_Instrucao> F_Titulo_Receber_Novo_Observacao_Instrucao;

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(TComponent* owner)
    : shell::TFilter(owner) {
    InheritUi<Ui::TF_Titulo_Receber_Novo_Observacao_Instrucao>(this);
    BindData("");
    // One way out: the dialog writes nothing.
    KeepTranslated([this] { B_OK->SetCaption(tr("&Sair").toStdString()); });
    B_Cancela->SetVisible(false);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow(TObject* Sender) {
    shell::TFilter::FormShow(Sender);
    // Only a long text scrolls.
    const TField* f = DBMemo1->Field();
    // Length is counted in QString units, not bytes, so accented letters count once. For example,
    // 600 characters keep the bar on, while a null or missing field gives 0 and keeps it off.
    const std::size_t tamanho = f && !f->IsNull() ? QString::fromStdString(f->AsString()).size() : 0;
    DBMemo1->setVerticalScrollBarPolicy(tamanho > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void MostraObservacaoInstrucao(TDataSource& instrucoes) {
    CreateForm(Application(), F_Titulo_Receber_Novo_Observacao_Instrucao);
    // The destructor frees the dialog on every way out of the function, including an exception
    // from ShowModal, and only while the form variable is still set.
    struct Libera {
        ~Libera() {
            if (F_Titulo_Receber_Novo_Observacao_Instrucao)
                F_Titulo_Receber_Novo_Observacao_Instrucao->Free();
        }
    } libera;
    TF_Titulo_Receber_Novo_Observacao_Instrucao& d = *F_Titulo_Receber_Novo_Observacao_Instrucao;
    // The memo reads the caller's current row directly, and it is made read-only here as well.
    d.DBMemo1->SetDataSource(&instrucoes);
    d.DBMemo1->SetReadOnly(true);
    d.ShowModal();
}

} // namespace zanto::settlement
