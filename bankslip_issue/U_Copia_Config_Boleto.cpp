/*
 * Dialog that copies the origin barcode type to a destination bank typed in edtBanco. The bank
 * field starts at "0", can be filled by a global bank search and shows the bank's name when left.
 * B_OKClick checks that the bank exists, runs the copy SQL in a transaction or savepoint, and then
 * closes through TFilter. The opener must set idTipoCodBarOrigem before OK, since it is the copy's
 * origin parameter.
 */
#include "U_Copia_Config_Boleto.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/ui/screen.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"

#include <cmath>

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Copia_Config_Boleto, "U_Copia_Config_Boleto");

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_Copia_Config_Boleto>(this);
    BindData("U_Copia_Config_Boleto");
    edtBanco->SetText("0");
    edtBanco->LookupButton = B_Banco;
    B_Banco->OnClick = Handler(&TF_Copia_Config_Boleto::B_BancoClick);
    edtBanco->OnExit = Handler(&TF_Copia_Config_Boleto::edtBancoExit);
}

// Integer part of the typed code: " 12.7" gives 12, and text that does not parse gives 0, which
// callers treat as no bank.
double TF_Copia_Config_Boleto::BancoDestino() const {
    const auto v = TryStrToFloat(Trim(edtBanco->Text()));
    return v ? std::trunc(*v) : 0;
}

void TF_Copia_Config_Boleto::B_BancoClick(TObject*) {
    edtBanco->SetFocus();
    // The search dialog is shared, so its query, result column and word search are set again
    // before each open.
    shell::TF_PesquisaGlobal& p = *shell::F_PesquisaGlobal;
    p.Query.SQL.SetText(Sql("SQL_PesquisaBanco"));
    p.ResultField = 2;
    p.WordSearch = true;
    Variant r;
    p.Open(r);
    // A null or empty result leaves the field unchanged. Otherwise the chosen code is written and
    // the exit handler is called by hand so the name label follows.
    if (r.isNullOrEmpty()) return;
    edtBanco->SetText(FloatToStr(r.toDouble()));
    edtBancoExit(edtBanco);
}

void TF_Copia_Config_Boleto::edtBancoExit(TObject*) {
    const double codigo = BancoDestino();
    // Zero, which an empty or unreadable field also gives, clears the label without a lookup.
    if (codigo == 0) {
        L_NomeBanco->SetCaption("");
        return;
    }
    const Variant nome =
        shell::BuscaCampo("ZANTO_FIN.BANCO", "NOME", "CODIGO_BANCO", shell::Condicao(), Variant(codigo));
    L_NomeBanco->SetCaption(nome.isNullOrEmpty() ? std::string() : nome.toString());
}

void TF_Copia_Config_Boleto::B_OKClick(TObject* Sender) {
    const double destino = BancoDestino();
    // A code not found in the bank table keeps the dialog open and returns focus to the field; 0
    // fails here unless a bank has code 0.
    if (shell::BuscaCampo("ZANTO_FIN.BANCO", "CODIGO_BANCO", "CODIGO_BANCO", shell::Condicao(),
                          Variant(destino))
            .isNull()) {
        MessageBox("Banco Destino informado (" + edtBanco->Text() + ") não encontrado !" + "\r" +
                       "Informe um Banco válido!",
                   ".:: Advertência ::.", MB_ICONWARNING);
        if (edtBanco->CanFocus()) edtBanco->SetFocus();
        return;
    }
    TDatabase* db = TDatabase::Find("Data_Base");
    if (!db) throw EDatabaseError("no database component named \"Data_Base\"");
    // Commits only on success. An EAbort is undone and passed on. Any other error is undone and
    // shown, and the dialog still closes through TFilter::B_OKClick.
    TransacaoOuSavepoint frame(*db);
    try {
        TQuery copia("Data_Base");
        copia.SQL.SetText(Sql("SQL_CopiaTipo"));
        copia.ParamByName("id_tipo_codbar_origem").SetValue(Variant(idTipoCodBarOrigem));
        copia.ParamByName("Codigo_Banco_Destino").SetValue(Variant(destino));
        copia.ExecSQL();
        frame.Confirma();
    } catch (const EAbort&) {
        frame.Desfaz();
        throw;
    } catch (const std::exception& e) {
        frame.Desfaz();
        MessageBox(std::string("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") + e.what(),
                   ".:: Advertência ::.", MB_ICONWARNING);
    }
    TFilter::B_OKClick(Sender);
}

} // namespace zanto::bankslip_issue
