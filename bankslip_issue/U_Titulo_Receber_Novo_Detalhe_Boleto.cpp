/*
 * Drives the boleto issue dialog of one receivable title. The constructor binds four queries whose
 * BeforeOpen handlers read the title key, value option, base date and boleto value from the
 * dialog. The Visualiza and Imprime clicks go through Emite, and the Envia click goes through
 * B_EnviaClick; both check the inputs and then route by the title's remittance type. "PM" and "PA"
 * go to EmitePeloServico, which reserves the title in the engine, draws a missing number, then
 * registers and renders through the web service. Any other type goes to the engine's GerarBoleto,
 * or reopens the slip this dialog already stored. setSequencialTitulo must run before the dialog
 * is shown, because every query reads SequencialTitulo.
 */
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "bankslip_issue/U_EdocImpressaoBoleto.h"
#include "bankslip_issue/U_MapeamentoDadosPlugBoleto.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

#include <algorithm>
#include <map>

namespace zanto::bankslip_issue {

FormVar<TF_Titulo_Receber_Novo_Detalhe_Boleto> F_Titulo_Receber_Novo_Detalhe_Boleto;
ZANTO_SCREEN(TF_Titulo_Receber_Novo_Detalhe_Boleto, "U_Titulo_Receber_Novo_Detalhe_Boleto");

namespace {

// Today's date on the server clock with the time dropped; the date defaults and the checks in
// ValidaDataBase use it, not the workstation clock.
TDateTime HojeServidorBoleto() { return DateOf(shell::DataHoraServidor()); }

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(TComponent* owner)
    : TF_Print_Form5(owner) {
    InheritUi<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    BindData("U_Titulo_Receber_Novo_Detalhe_Boleto", qryParametrosFinanceiro, Q_ParametrosPlugBoleto,
             Q_Obs_Banco, Q_SolicitaPlugBoleto);
    B_Envia->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick);
    rdgValorDocumento->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick);
    // Each handler fills its query's parameters from the dialog's current state. A Close followed
    // by Open is therefore what picks up a new title key, value option or base date.
    qryParametrosFinanceiro.BeforeOpen = [this](TDataSet&) {
        qryParametrosFinanceiro.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    };
    Q_ParametrosPlugBoleto.BeforeOpen = [this](TDataSet&) {
        // The radio's index is sent as OPCAO_VALOR; index 2 is the option whose base date
        // ValidaDataBase and rdgValorDocumentoClick tie to the original due date.
        Q_ParametrosPlugBoleto.ParamByName("OPCAO_VALOR").SetAsInteger(rdgValorDocumento->ItemIndex());
        Q_ParametrosPlugBoleto.ParamByName("DATA_BASE").SetAsDateTime(edtDataBase->Date());
        Q_ParametrosPlugBoleto.ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    };
    Q_Obs_Banco.BeforeOpen = [this](TDataSet&) {
        // The bank observations read the current row of Q_ParametrosPlugBoleto, so that query must
        // be opened first. With it closed or empty, both parameters go as null Variants.
        const bool linha = Q_ParametrosPlugBoleto.Active() && !Q_ParametrosPlugBoleto.IsEmpty();
        Q_Obs_Banco.ParamByName("BANCO").SetValue(
            linha ? Q_ParametrosPlugBoleto.FieldByName("CODIGO_BANCO").Value() : Variant());
        Q_Obs_Banco.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
            .SetValue(linha ? Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value()
                            : Variant());
    };
    Q_SolicitaPlugBoleto.BeforeOpen = [this](TDataSet&) {
        Q_SolicitaPlugBoleto.ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
        // valorBoleto_ is set by EmitePeloServico just before this query is reopened. The request
        // therefore carries the registered value, not the option's value.
        Q_SolicitaPlugBoleto.ParamByName("VALOR_BOLETO").SetAsFloat(valorBoleto_);
    };
    // The separator stands in the tool bar, between the issue buttons and Sair.
    ToolBar()->InsertControl(Separador, B_Sair);
    // An issue stores a boleto row (and may draw a number).
    shell::DeclaraAcoes(*this, {{"B_Visualiza", shell::Direito::Incluir},
                                {"B_Imprime", shell::Direito::Incluir},
                                {"B_Envia", shell::Direito::Incluir}});
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate(TObject* Sender) {
    TF_Print_Form5::FormCreate(Sender);
    // Both flags are reset on creation, so a re-created dialog never starts in the stored-slip
    // state.
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    // The engine lives as long as the dialog, which owns it.
    motor_ = CreateForm(this, F_eDocImpressaoBoleto);
    // The design-time SQL is kept so GeraNossoNumeroSeFalta and EmitePeloServico can restore it
    // before each reopen.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL.Text();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(TObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // The server's day, also in a date the value lock greys: the e-mail
    // checks it. A read-only date (a batch's later titles) stays empty.
    if (!edtDataBase->ReadOnly() || valorTravado_) edtDataBase->SetDate(HojeServidorBoleto());
    mmJustificativa->SetText("");
    rdgValorDocumento->SetItemIndex(0);
    qryParametrosFinanceiro.Close();
    // Reopened on every show, so the e-mail option follows the title set by setSequencialTitulo.
    qryParametrosFinanceiro.Open();
    // Only a row whose ENVIAR_EMAIL_BOLETO is exactly 1 enables e-mail. No row, a null or any
    // other value hides and disables B_Envia.
    const bool envia = !qryParametrosFinanceiro.IsEmpty() &&
                       !qryParametrosFinanceiro.FieldByName("ENVIAR_EMAIL_BOLETO").IsNull() &&
                       qryParametrosFinanceiro.FieldByName("ENVIAR_EMAIL_BOLETO").AsInteger() == 1;
    B_Envia->SetEnabled(envia);
    B_Envia->SetVisible(envia);
    OrdenaBotoes(envia);
}

std::vector<std::string> TF_Titulo_Receber_Novo_Detalhe_Boleto::OrdemBotoes(bool envia) {
    if (envia) return {"B_Visualiza", "B_Imprime", "B_Envia", "Separador", "B_Sair"};
    return {"B_Visualiza", "B_Imprime", "Separador", "B_Sair"};
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::OrdenaBotoes(bool envia) {
    // Maps every name OrdemBotoes can return to its control; at() throws if the order ever names a
    // control missing here.
    const std::map<std::string, TControl*> controles = {{"B_Visualiza", B_Visualiza},
                                                        {"B_Imprime", B_Imprime},
                                                        {"B_Envia", B_Envia},
                                                        {"Separador", Separador},
                                                        {"B_Sair", B_Sair}};
    // Each one put right after the one before it, from the left edge; what
    // the order leaves out (Exportar, a hidden Envia) goes after them.
    for (const std::string& nome : OrdemBotoes(envia))
        ToolBar()->InsertControl(controles.at(nome), nullptr);
    ToolBar()->InsertControl(B_Exportar, nullptr);
    if (!envia) ToolBar()->InsertControl(B_Envia, nullptr);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    // Slot 10 of the shell's IN clause is cleared before the key is inserted, so repeated calls
    // leave only the current title there instead of accumulating keys.
    shell::LimpaClausulaIn(10);
    shell::InsereClausulaIn(10, vSequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    // The lock is remembered so FormShow still puts today in the read-only date.
    valorTravado_ = habilitar;
    if (habilitar) {
        // Locked: the date becomes the zero TDateTime, and the value option is forced to its first
        // item and disabled.
        edtDataBase->SetDate(TDateTime{});
        edtDataBase->SetColor(clBtnFace);
        edtDataBase->SetTabStop(false);
        edtDataBase->SetReadOnly(true);
        rdgValorDocumento->SetItemIndex(0);
        rdgValorDocumento->SetEnabled(false);
    } else {
        edtDataBase->SetDate(HojeServidorBoleto());
        edtDataBase->SetReadOnly(false);
        edtDataBase->SetColor(clWindow);
        edtDataBase->SetTabStop(true);
        rdgValorDocumento->SetItemIndex(0);
        rdgValorDocumento->SetEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    // This always clears the value lock, so a later FormShow keeps a read-only date empty.
    valorTravado_ = false;
    if (habilitar) {
        edtDataBase->SetDate(HojeServidorBoleto());
        edtDataBase->SetReadOnly(false);
        edtDataBase->SetColor(clWindow);
        edtDataBase->SetTabStop(true);
    } else {
        edtDataBase->SetDate(TDateTime{});
        edtDataBase->SetReadOnly(true);
        edtDataBase->SetColor(clBtnFace);
        edtDataBase->SetTabStop(false);
    }
    rdgValorDocumento->SetItemIndex(0);
    rdgValorDocumento->SetEnabled(habilitar);
    mmJustificativa->SetEnabled(habilitar);
    mmJustificativa->SetColor(habilitar ? clWindow : clBtnFace);
}

// Returns the zero TDateTime when the title has no row or a null due date. ValidaDataBase then
// falls into the branch that compares against today.
TDateTime TF_Titulo_Receber_Novo_Detalhe_Boleto::VencimentoOriginal() {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_VencimentoOriginal"));
    q.ParamByName("titulo").SetAsFloat(SequencialTitulo);
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? TDateTime{} : DateOf(q.Fields(0).AsDateTime());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(TObject*) {
    if (rdgValorDocumento->ItemIndex() != 2) return;
    const TDateTime vencimento = VencimentoOriginal();
    // Example: with today the 10th, a due date of the 20th gives the 20th. A due date of the 5th
    // gives the server's current date and time.
    edtDataBase->SetDate(vencimento >= HojeServidorBoleto() ? vencimento : shell::DataHoraServidor());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase() {
    if (rdgValorDocumento->ItemIndex() != 2) return;
    const TDateTime vencimento = VencimentoOriginal();
    const TDateTime hoje = HojeServidorBoleto();
    const TDateTime base = DateOf(edtDataBase->Date());
    // Example: today the 10th, due the 20th, base the 15th aborts with the due-date message. With
    // the due date the 5th, a base of the 8th aborts with the current-date message, and a base of
    // the 10th passes.
    if (vencimento >= hoje) {
        if (base < vencimento) {
            MessageDlg("A Data Base não pode ser menor que a data de vencimento!", MsgDlgType::Information,
                       mbOK);
            // Abort raises EAbort, which Emite and B_EnviaClick pass on without showing another
            // message.
            Abort();
        }
    } else if (base < hoje) {
        MessageDlg("A Data Base não pode ser menor que a data corrente!", MsgDlgType::Information, mbOK);
        Abort();
    }
}

std::string TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo() {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_TipoRemessaTitulo"));
    q.ParamByName("titulo").SetAsFloat(SequencialTitulo);
    q.Open();
    // An empty result (no row or a null) is not "PM" or "PA", so Emite sends the title to the
    // engine route.
    return q.IsEmpty() || q.Fields(0).IsNull() ? std::string() : Trim(q.Fields(0).AsString());
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::ConfereEntradas(bool sempre,
                                                            const std::string& textoJustificativa) {
    // A read-only date skips only its own check; the justification is asked
    // for while its memo is open.
    const bool confereData = sempre || !edtDataBase->ReadOnly();
    const bool confereJustificativa = sempre || mmJustificativa->Enabled();
    std::string aviso;
    // A date counts as given only when its serial is above zero; the lock functions leave a zero
    // date.
    if (confereData && !(edtDataBase->Date().value > 0))
        aviso = "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.";
    else if (confereJustificativa && Utf8Length(mmJustificativa->Text()) < 10)
        aviso = textoJustificativa;
    if (aviso.empty()) return true;
    MessageDlg(aviso, MsgDlgType::Warning, mbOK);
    // In batch mode the warning is shown and false is returned without aborting, so Emite skips
    // the title. Interactively, focus goes to the empty date when the date was checked, otherwise
    // to the memo, and EAbort ends the click.
    if (!ImpressaoBoletoPelaTelaTituloReceber) {
        TWinControl* foco = !confereData || edtDataBase->Date().value > 0
                                ? static_cast<TWinControl*>(mmJustificativa)
                                : static_cast<TWinControl*>(edtDataBase);
        if (foco->CanFocus()) foco->SetFocus();
        Abort();
    }
    return false;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumeroSeFalta() {
    const auto numero = [this] {
        return Q_ParametrosPlugBoleto.IsEmpty()
                   ? std::string()
                   : Trim(Q_ParametrosPlugBoleto.FieldByName("NUMERO_TITULO_BANCO").AsString());
    };
    const std::string antes = numero();
    // A blank number or a lone "." counts as missing; any other value on the first row means no
    // draw at all.
    if (!antes.empty() && antes != ".") return;
    TDatabase* db = TDatabase::Find("Data_Base");
    // A failed draw stops the title: registered without its number, the
    // boleto would carry one the next draw replaces.
    for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next()) {
        // Each title's draw gets its own transaction or savepoint. Confirma is reached only when
        // ExecSQL returns, and a throw ends the loop for the rows after it.
        TransacaoOuSavepoint frame(*db);
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_GeraNossoNumero"));
        q.ParamByName("p_sequencial_titulo_receber")
            .SetAsInteger(Q_ParametrosPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger());
        q.ExecSQL();
        frame.Confirma();
    }
    // Reopened with the saved SQL so the fields show the drawn numbers. A first row that still
    // lacks one throws below, which stops the registration.
    Q_ParametrosPlugBoleto.Close();
    Q_ParametrosPlugBoleto.SQL.SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.Open();
    const std::string depois = numero();
    if (!Q_ParametrosPlugBoleto.IsEmpty() && (depois.empty() || depois == "."))
        throw Exception("Não foi possível gerar o nosso número do título " + FloatToStr(SequencialTitulo) +
                        ": o boleto não foi registrado.");
}

double TF_Titulo_Receber_Novo_Detalhe_Boleto::ValorRegistrado(bool registradoAntes, double valorDaOpcao) {
    // Registered by this click: the value posted. Registered before: the
    // value of its first stored service boleto, which is the bank's.
    if (!registradoAntes) return valorDaOpcao;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_PrimeiroValorServico"));
    q.ParamByName("titulo").SetAsFloat(SequencialTitulo);
    q.Open();
    // Falls back to the option's value when no stored service boleto has a value.
    return q.IsEmpty() || q.Fields(0).IsNull() ? valorDaOpcao : q.Fields(0).AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::MarcaRegistroPendente(bool pendente) {
    // The mark gets its own frame, committed at once, so it stands even if the caller fails
    // afterwards.
    TransacaoOuSavepoint frame(*TDatabase::Find("Data_Base"));
    motor_->MarcaPendente(SequencialTitulo, pendente);
    frame.Confirma();
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::EmitePeloServico(const std::string& justificativa) {
    // The engine's claim: no other session draws, registers or stores the
    // title from here to its stored boleto.
    const int reserva = motor_->ReservaTitulo(SequencialTitulo);
    // The guard releases the engine's titles on every exit from this method, including the throw
    // for a title held elsewhere.
    struct Liberacao {
        TF_eDocImpressaoBoleto* motor;
        ~Liberacao() { motor->LiberaTitulos(); }
    } liberacao{motor_};
    if (reserva == 0)
        throw Exception("O título " + FloatToStr(SequencialTitulo) +
                        " está sendo emitido em outra sessão: o boleto não foi registrado.");
    const auto reabre = [this] {
        Q_ParametrosPlugBoleto.Close();
        Q_ParametrosPlugBoleto.SQL.SetText(FSQLPlugBoleto);
        Q_ParametrosPlugBoleto.Open();
    };
    // The parameters and observations are read again under the claim, so the number and
    // integration id are current.
    reabre();
    Q_Obs_Banco.Close();
    Q_Obs_Banco.Open();
    GeraNossoNumeroSeFalta();
    const auto id = [this] {
        return Q_ParametrosPlugBoleto.IsEmpty()
                   ? std::string()
                   : Trim(Q_ParametrosPlugBoleto.FieldByName("ID_INTEGRACAO_PLUGBOLETO").AsString());
    };
    Q_ParametrosPlugBoleto.First();
    // Marked: an earlier click's registration was answered and not stored.
    // The service is asked for that boleto; it is never registered twice.
    // A title that holds an id by now is settled either way.
    if (reserva == 2 && !Q_ParametrosPlugBoleto.IsEmpty()) {
        // The parameters are reopened only when the recovery found the boleto, so its id shows.
        // The mark is cleared in either case.
        if (id().empty() && RecuperarIntegracaoTitulo(Q_ParametrosPlugBoleto)) reabre();
        MarcaRegistroPendente(false);
        Q_ParametrosPlugBoleto.First();
    }
    // Taken before IncluirBoletosPlugBoleto, so ValorRegistrado can tell a title registered on an
    // earlier click from one registered now.
    const bool registradoAntes = !id().empty();
    const double valorDaOpcao =
        Q_ParametrosPlugBoleto.IsEmpty() ? 0 : Q_ParametrosPlugBoleto.FieldByName("VALOR").AsFloat();
    std::vector<double> naoGravados;
    // Titles whose registration was answered but could not be stored are collected in naoGravados.
    IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Banco, nullptr, &naoGravados);
    if (!naoGravados.empty()) {
        try {
            // The mark is what the next reservation reports as 2, so the next click recovers the
            // boleto instead of registering it again.
            MarcaRegistroPendente(true);
        } catch (const std::exception& e) {
            throw Exception("O título " + FloatToStr(SequencialTitulo) +
                            " foi registrado no serviço de boletos sem que a integração fosse gravada, e não "
                            "pôde ser marcado para a próxima emissão: " +
                            e.what());
        }
        // The registration's box told the clerk; nothing of it to render.
        return false;
    }
    valorBoleto_ = ValorRegistrado(registradoAntes, valorDaOpcao);
    Q_SolicitaPlugBoleto.Close();
    Q_SolicitaPlugBoleto.Open();
    ImprimirBoletoPlugBoleto(Q_SolicitaPlugBoleto, "FINANCEIRO", "TITULOS_RECEBER", justificativa);
    return true;
}

// The engine's homologation divergence goes to the opening screen, when it asked for it. A preview
// closes the form directly; a print goes through B_Sair's click.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::Fecha(bool visualiza) {
    if (Telas.ErroHomologacao) Telas.ErroHomologacao(motor_->VDivergenciaHomologacao);
    if (visualiza)
        Close();
    else
        B_Sair->Click();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Emite(bool visualiza) {
    TF_eDocImpressaoBoleto& motor = *motor_;
    // The engine gets the batch flag on each issue. In batch mode NovoBoletoGerado is reset, so
    // each run issues anew rather than reopening a stored slip.
    motor.ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    if (ImpressaoBoletoPelaTelaTituloReceber) NovoBoletoGerado = false;
    // False is returned only in batch mode; interactive input failures abort inside
    // ConfereEntradas.
    if (!ConfereEntradas(false,
                         "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor "
                         "verifique."))
        return;
    // The engine's Imprimir is 0 for a preview and 1 for a print.
    motor.Imprimir = visualiza ? 0 : 1;
    const std::string justificativa = mmJustificativa->Text();
    // The choices are stored before validation, so a batch keeps them even when this title then
    // fails.
    if (Telas.GuardaEscolha)
        Telas.GuardaEscolha(
            {visualiza ? "V" : "I", edtDataBase->Date(), justificativa, rdgValorDocumento->ItemIndex()});
    try {
        ValidaDataBase();
        const std::string remessa = TipoRemessaTitulo();
        // Service route: the batch print runs only when EmitePeloServico stored the slip. The
        // screens are refreshed also when the registration was answered but not stored.
        if (remessa == "PM" || remessa == "PA") {
            if (EmitePeloServico(justificativa))
                ImprimirLotePlugBoleto(Q_SolicitaPlugBoleto, visualiza ? "Open" : "Print", nullptr);
            if (Telas.ReabreBoletos) Telas.ReabreBoletos();
        } else if (NovoBoletoGerado) {
            if (!motor.ImprimeBoletoGerado(SequencialTitulo, visualiza))
                throw Exception("O boleto armazenado do título " + FloatToStr(SequencialTitulo) +
                                " não pôde ser aberto.");
        } else {
            // Engine route: Emitiu records whether this run stored the title's slip, which decides
            // the next click's route.
            Emitiu(motor.GerarBoleto("M", visualiza ? "V" : "I", rdgValorDocumento->ItemIndex(),
                                     edtDataBase->Date(), justificativa, true, true, false));
        }
    } catch (const EAbort&) {
        // What aborted silently told the clerk already.
        if (ImpressaoBoletoPelaTelaTituloReceber) Fecha(visualiza);
        // In batch mode the dialog is closed before the abort is rethrown.
        throw;
    } catch (const std::exception& e) {
        // Interactively the error is shown and turned into EAbort. In batch mode it is recorded
        // against the title, the dialog is closed and the method returns normally.
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            MessageDlg(e.what(), MsgDlgType::Error, mbOK);
            Abort();
        }
        if (Telas.InsereInconsistencia) Telas.InsereInconsistencia(e.what());
        Fecha(visualiza);
        return;
    }
    // After a successful issue, the value option can no longer change in this dialog.
    rdgValorDocumento->SetEnabled(false);
    if (ImpressaoBoletoPelaTelaTituloReceber) Fecha(visualiza);
}

// A run that stored the title's slip issued it, even when its merged file or
// its e-mail then failed: the next click shows the stored slip instead of
// drawing a new number. The clerk was told by the engine; a batch records it.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::Emitiu(bool resultado) {
    const std::vector<double>& gravados = motor_->TitulosGravados();
    const bool gravado = std::find(gravados.begin(), gravados.end(), SequencialTitulo) != gravados.end();
    // Only a slip this run stored is the title's: a title another run held
    // was skipped, and its stored slip is the one being replaced.
    NovoBoletoGerado = gravado;
    // An inconsistency is recorded only when all of these hold: the engine reported failure, the
    // slip was stored, the run is a batch, the engine has a merge error text and a screen takes
    // it.
    if (!resultado && gravado && ImpressaoBoletoPelaTelaTituloReceber && !motor_->ErroUniao().empty() &&
        Telas.InsereInconsistencia)
        Telas.InsereInconsistencia("O boleto foi gravado, mas não foi possível reuni-lo para a impressão: " +
                                   motor_->ErroUniao());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(TObject*) { Emite(true); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(TObject*) { Emite(false); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(TObject*) {
    // The handler can be called directly, so a disabled button is checked here as well.
    if (!B_Envia->Enabled()) return;
    TF_eDocImpressaoBoleto& motor = *motor_;
    // notifica asks the engine for the e-mail notification and shows success or the given failure
    // text. An engine exception other than EAbort is shown and then turned into EAbort.
    auto notifica = [&](const std::string& falha) {
        bool enviou = false;
        try {
            enviou = motor.GerarNotificacaoEnvioBoleto(SequencialTitulo, true);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // A slip that is not the title's (its number redrawn) is never sent.
            MessageDlg(e.what(), MsgDlgType::Error, mbOK);
            Abort();
        }
        if (enviou)
            MessageDlg("Notificação de Envio de E-mail gerado com sucesso!", MsgDlgType::Information, mbOK);
        else
            MessageDlg(falha, MsgDlgType::Error, mbOK);
    };
    // The service's titles are e-mailed the boleto the service registered,
    // never one of the engine's with a number the bank does not hold.
    const std::string remessa = TipoRemessaTitulo();
    const bool servico = remessa == "PM" || remessa == "PA";
    // A slip this dialog already stored through the engine is notified as it is, without checking
    // the inputs again.
    if (NovoBoletoGerado && !servico) {
        notifica("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo "
                 "Financeiro está preenchido!");
        return;
    }
    const bool lote = ImpressaoBoletoPelaTelaTituloReceber;
    // The batch flag is cleared for the check, so a missing input always warns and aborts here.
    // The flag is restored on both outcomes.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    try {
        // With sempre true, the date and the justification are required even when locked.
        ConfereEntradas(true, "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor "
                              "verifique.");
    } catch (...) {
        ImpressaoBoletoPelaTelaTituloReceber = lote;
        throw;
    }
    ImpressaoBoletoPelaTelaTituloReceber = lote;
    if (servico) {
        // Counts the title's stored service slips, those whose file name starts with "pb_".
        // Comparing the count before and after the issue shows whether this click stored one.
        const auto servicoGravados = [this] {
            TQuery q("Data_Base");
            q.SQL.SetText(
                "SELECT COUNT(*) FROM zanto_fin.titulo_receber_boleto WHERE sequencial_titulo_receber "
                "= :titulo AND SUBSTR(nome_arquivo, 1, 3) = 'pb_'");
            q.ParamByName("titulo").SetAsFloat(SequencialTitulo);
            q.Open();
            return q.Fields(0).AsFloat();
        };
        try {
            ValidaDataBase();
            const double antes = servicoGravados();
            EmitePeloServico(mmJustificativa->Text());
            rdgValorDocumento->SetEnabled(false);
            if (Telas.ReabreBoletos) Telas.ReabreBoletos();
            // Nothing the service rendered was stored: nothing to send.
            if (servicoGravados() <= antes)
                throw Exception("O boleto do título " + FloatToStr(SequencialTitulo) +
                                " não foi gravado pelo serviço de boletos: nenhum e-mail foi gerado.");
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            MessageDlg(e.what(), MsgDlgType::Error, mbOK);
            Abort();
        }
        // The newest stored slip is the service's PDF just stored.
        notifica("Falha ao gerar Notificação de Envio de E-mail.");
        return;
    }
    // The engine e-mails nothing here: the notification below is the click's
    // only one (the customer gets one e-mail), and its outcome is shown.
    Emitiu(motor.GerarBoleto("M", "N", rdgValorDocumento->ItemIndex(), edtDataBase->Date(),
                             mmJustificativa->Text(), true, false, false));
    if (NovoBoletoGerado) notifica("Falha ao gerar Notificação de Envio de E-mail.");
}

} // namespace zanto::bankslip_issue
