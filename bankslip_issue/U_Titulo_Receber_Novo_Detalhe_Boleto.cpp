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

TDateTime HojeServidorBoleto() { return DateOf(shell::DataHoraServidor()); }

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(TComponent* owner)
    : TF_Print_Form5(owner) {
    InheritUi<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    BindData("U_Titulo_Receber_Novo_Detalhe_Boleto", qryParametrosFinanceiro, Q_ParametrosPlugBoleto,
             Q_Obs_Banco, Q_SolicitaPlugBoleto);
    B_Envia->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick);
    rdgValorDocumento->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick);
    qryParametrosFinanceiro.BeforeOpen = [this](TDataSet&) {
        qryParametrosFinanceiro.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    };
    Q_ParametrosPlugBoleto.BeforeOpen = [this](TDataSet&) {
        Q_ParametrosPlugBoleto.ParamByName("OPCAO_VALOR").SetAsInteger(rdgValorDocumento->ItemIndex());
        Q_ParametrosPlugBoleto.ParamByName("DATA_BASE").SetAsDateTime(edtDataBase->Date());
        Q_ParametrosPlugBoleto.ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    };
    Q_Obs_Banco.BeforeOpen = [this](TDataSet&) {
        const bool linha = Q_ParametrosPlugBoleto.Active() && !Q_ParametrosPlugBoleto.IsEmpty();
        Q_Obs_Banco.ParamByName("BANCO").SetValue(
            linha ? Q_ParametrosPlugBoleto.FieldByName("CODIGO_BANCO").Value() : Variant());
        Q_Obs_Banco.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
            .SetValue(linha ? Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value()
                            : Variant());
    };
    Q_SolicitaPlugBoleto.BeforeOpen = [this](TDataSet&) {
        Q_SolicitaPlugBoleto.ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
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
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    // The engine lives as long as the dialog, which owns it.
    motor_ = CreateForm(this, F_eDocImpressaoBoleto);
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL.Text();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(TObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // A locked base date stays empty.
    if (!edtDataBase->ReadOnly()) edtDataBase->SetDate(HojeServidorBoleto());
    mmJustificativa->SetText("");
    rdgValorDocumento->SetItemIndex(0);
    qryParametrosFinanceiro.Close();
    qryParametrosFinanceiro.Open();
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
    shell::LimpaClausulaIn(10);
    shell::InsereClausulaIn(10, vSequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    if (habilitar) {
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
    edtDataBase->SetDate(vencimento >= HojeServidorBoleto() ? vencimento : shell::DataHoraServidor());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase() {
    if (rdgValorDocumento->ItemIndex() != 2) return;
    const TDateTime vencimento = VencimentoOriginal();
    const TDateTime hoje = HojeServidorBoleto();
    const TDateTime base = DateOf(edtDataBase->Date());
    if (vencimento >= hoje) {
        if (base < vencimento) {
            MessageDlg("A Data Base não pode ser menor que a data de vencimento!", MsgDlgType::Information,
                       mbOK);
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
    return q.IsEmpty() || q.Fields(0).IsNull() ? std::string() : Trim(q.Fields(0).AsString());
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::ConfereEntradas(bool sempre,
                                                            const std::string& textoJustificativa) {
    if (!sempre && edtDataBase->ReadOnly()) return true;
    std::string aviso;
    if (!(edtDataBase->Date().value > 0))
        aviso = "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.";
    else if (Utf8Length(mmJustificativa->Text()) < 10)
        aviso = textoJustificativa;
    if (aviso.empty()) return true;
    MessageDlg(aviso, MsgDlgType::Warning, mbOK);
    if (!ImpressaoBoletoPelaTelaTituloReceber) {
        TWinControl* foco = edtDataBase->Date().value > 0 ? static_cast<TWinControl*>(mmJustificativa)
                                                          : static_cast<TWinControl*>(edtDataBase);
        if (foco->CanFocus()) foco->SetFocus();
        Abort();
    }
    return false;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumeroSeFalta() {
    const std::string numero =
        Q_ParametrosPlugBoleto.IsEmpty()
            ? std::string()
            : Trim(Q_ParametrosPlugBoleto.FieldByName("NUMERO_TITULO_BANCO").AsString());
    if (!numero.empty() && numero != ".") return;
    TDatabase* db = TDatabase::Find("Data_Base");
    for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next()) {
        try {
            TransacaoOuSavepoint frame(*db);
            TQuery q("Data_Base");
            q.SQL.SetText(Sql("SQL_GeraNossoNumero"));
            q.ParamByName("p_sequencial_titulo_receber")
                .SetAsInteger(Q_ParametrosPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger());
            q.ExecSQL();
            frame.Confirma();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception&) {
            // The service then gets the title without a number, as before.
        }
    }
    Q_ParametrosPlugBoleto.Close();
    Q_ParametrosPlugBoleto.SQL.SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Fecha(bool visualiza) {
    if (Telas.ErroHomologacao) Telas.ErroHomologacao(motor_->VDivergenciaHomologacao);
    if (visualiza)
        Close();
    else
        B_Sair->Click();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Emite(bool visualiza) {
    TF_eDocImpressaoBoleto& motor = *motor_;
    motor.ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    if (ImpressaoBoletoPelaTelaTituloReceber) NovoBoletoGerado = false;
    if (!ConfereEntradas(false,
                         "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor "
                         "verifique."))
        return;
    motor.Imprimir = visualiza ? 0 : 1;
    const std::string justificativa = mmJustificativa->Text();
    if (Telas.GuardaEscolha)
        Telas.GuardaEscolha(
            {visualiza ? "V" : "I", edtDataBase->Date(), justificativa, rdgValorDocumento->ItemIndex()});
    try {
        ValidaDataBase();
        const std::string remessa = TipoRemessaTitulo();
        if (remessa == "PM" || remessa == "PA") {
            Q_ParametrosPlugBoleto.Close();
            Q_ParametrosPlugBoleto.SQL.SetText(FSQLPlugBoleto);
            Q_ParametrosPlugBoleto.Open();
            Q_Obs_Banco.Close();
            Q_Obs_Banco.Open();
            GeraNossoNumeroSeFalta();
            IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Banco, nullptr);
            Q_SolicitaPlugBoleto.Close();
            Q_SolicitaPlugBoleto.Open();
            ImprimirBoletoPlugBoleto(Q_SolicitaPlugBoleto, "FINANCEIRO", "TITULOS_RECEBER", justificativa);
            ImprimirLotePlugBoleto(Q_SolicitaPlugBoleto, visualiza ? "Open" : "Print", nullptr);
            if (Telas.ReabreBoletos) Telas.ReabreBoletos();
        } else if (NovoBoletoGerado) {
            motor.ImprimeBoletoGerado(SequencialTitulo, visualiza);
        } else {
            Emitiu(motor.GerarBoleto("M", visualiza ? "V" : "I", rdgValorDocumento->ItemIndex(),
                                     edtDataBase->Date(), justificativa, true, true, false));
        }
    } catch (const EAbort&) {
        // What aborted silently told the clerk already.
        if (ImpressaoBoletoPelaTelaTituloReceber) Fecha(visualiza);
        throw;
    } catch (const std::exception& e) {
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            MessageDlg(e.what(), MsgDlgType::Error, mbOK);
            Abort();
        }
        if (Telas.InsereInconsistencia) Telas.InsereInconsistencia(e.what());
        Fecha(visualiza);
        return;
    }
    rdgValorDocumento->SetEnabled(false);
    if (ImpressaoBoletoPelaTelaTituloReceber) Fecha(visualiza);
}

// A run that stored the title's slip issued it, even when its merged file or
// its e-mail then failed: the next click shows the stored slip instead of
// drawing a new number. The clerk was told by the engine; a batch records it.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::Emitiu(bool resultado) {
    const std::vector<double>& gravados = motor_->TitulosGravados();
    const bool gravado = std::find(gravados.begin(), gravados.end(), SequencialTitulo) != gravados.end();
    NovoBoletoGerado = resultado || gravado;
    if (!resultado && gravado && ImpressaoBoletoPelaTelaTituloReceber && !motor_->ErroUniao().empty() &&
        Telas.InsereInconsistencia)
        Telas.InsereInconsistencia("O boleto foi gravado, mas não foi possível reuni-lo para a impressão: " +
                                   motor_->ErroUniao());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(TObject*) { Emite(true); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(TObject*) { Emite(false); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(TObject*) {
    if (!B_Envia->Enabled()) return;
    TF_eDocImpressaoBoleto& motor = *motor_;
    auto notifica = [&](const std::string& falha) {
        if (motor.GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            MessageDlg("Notificação de Envio de E-mail gerado com sucesso!", MsgDlgType::Information, mbOK);
        else
            MessageDlg(falha, MsgDlgType::Error, mbOK);
    };
    if (NovoBoletoGerado) {
        notifica("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo "
                 "Financeiro está preenchido!");
        return;
    }
    const bool lote = ImpressaoBoletoPelaTelaTituloReceber;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    try {
        ConfereEntradas(true, "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor "
                              "verifique.");
    } catch (...) {
        ImpressaoBoletoPelaTelaTituloReceber = lote;
        throw;
    }
    ImpressaoBoletoPelaTelaTituloReceber = lote;
    // The engine e-mails nothing here: the notification below is the click's
    // only one (the customer gets one e-mail), and its outcome is shown.
    Emitiu(motor.GerarBoleto("M", "N", rdgValorDocumento->ItemIndex(), edtDataBase->Date(),
                             mmJustificativa->Text(), true, false, false));
    if (NovoBoletoGerado) notifica("Falha ao gerar Notificação de Envio de E-mail.");
}

} // namespace zanto::bankslip_issue
