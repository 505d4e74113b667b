/*
 * Warns the user, in a modal window, when an account's nosso-número range is used up or nearly so.
 * VerificaFaixaNossoNumero reads the bank and account row and passes it to AvisoFaixaNossoNumero,
 * which decides the result and the text. Only when that asks for it does it call
 * MostraMensagemNossoNumero. That function creates the form into the global F_MensagemNossoNumero,
 * shows it modally, and frees it on both the normal and the throwing path, resetting the global
 * each time.
 */
#include "bankslip_issue/U_MensagemNossoNumero.h"

#include "bankslip_issue/U_RegrasBoleto.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"

namespace zanto::bankslip_issue {

FormVar<TF_MensagemNossoNumero> F_MensagemNossoNumero;
ZANTO_SCREEN(TF_MensagemNossoNumero, "U_MensagemNossoNumero");

TF_MensagemNossoNumero::TF_MensagemNossoNumero(TComponent* owner) : TF_Single_Form5(owner) {
    InheritUi<Ui::TF_MensagemNossoNumero>(this);
    KeepTranslated([this] {
        B_Sair->setText(tr("&Ok"));
        B_Sair->setToolTip(QString());
    });
    SetClientWidth(460);
    SetClientHeight(250);
}

void MostraMensagemNossoNumero(const std::string& mensagem, const Variant& seqNumeroConta) {
    TF_MensagemNossoNumero* f = CreateForm(Application(), F_MensagemNossoNumero);
    try {
        // The message breaks its lines with CR, which a label does not.
        f->lblMensagem->setText(QString::fromStdString(mensagem).replace(QChar('\r'), QChar('\n')));
        f->SeqNumeroConta = seqNumeroConta;
        f->ShowModal();
    } catch (...) {
        f->Free();
        // Resetting the global right after Free keeps it from pointing at the freed form.
        F_MensagemNossoNumero = nullptr;
        throw;
    }
    f->Free();
    F_MensagemNossoNumero = nullptr;
}

bool VerificaFaixaNossoNumero(const Variant& codigoBanco, const Variant& seqNumeroConta) {
    bool resultado = false;
    try {
        TQuery q("Data_Base");
        // NVL makes a bank with no numbering type count as 'B'. DECODE then takes the last number
        // from the bank for 'B', from the account for 'C', and Null for any other type.
        q.SQL.SetText("SELECT /*PRG# 4405*/ NVL(b.tipo_numeracao_boleto, 'B') tipo_numeracao_boleto, "
                      "DECODE(NVL(b.tipo_numeracao_boleto, 'B'), 'B', NVL(b.numero_boleto, 0), "
                      "'C', NVL(cc.numero_boleto, 0), NULL) numero_boleto, "
                      "b.nome nome_banco, "
                      "cc.numero_conta || '-' || cc.digito_conta || '(' || cc.nome || ')' nome_conta, "
                      "cc.nosso_numero_ini, cc.nosso_numero_fim, cc.flag_mensagem, cc.quantidade_resta_msg "
                      "FROM zanto_fin.banco b, zanto_fin.agencia ag, zanto_fin.conta_corrente cc "
                      "WHERE b.codigo_banco = :codigo_banco AND ag.codigo_banco = b.codigo_banco "
                      "AND cc.sequencial_agencia = ag.sequencial_agencia "
                      "AND cc.sequencial_conta_corrente = :seq_numero_conta");
        q.ParamByName("codigo_banco").SetValue(codigoBanco);
        q.ParamByName("seq_numero_conta").SetValue(seqNumeroConta);
        q.Open();
        TLinhaBoleto faixa;
        // An empty result leaves faixa empty, and AvisoFaixaNossoNumero returns its defaults for
        // it. Field names go in as the query spells them; TLinhaBoleto upper-cases them, so
        // lookups match in any case.
        if (!q.IsEmpty())
            for (int i = 0; i < q.FieldCount(); ++i)
                faixa.Set(q.Fields(i).FieldName(), q.Fields(i).Value());
        const TAvisoFaixa aviso = AvisoFaixaNossoNumero(faixa);
        resultado = aviso.resultado;
        // The window opens inside the try, so a failure while showing it is swallowed as well, and
        // resultado keeps the value already set.
        if (aviso.mostra) MostraMensagemNossoNumero(aviso.mensagem, seqNumeroConta);
    } catch (...) {
    }
    return resultado;
}

} // namespace zanto::bankslip_issue
