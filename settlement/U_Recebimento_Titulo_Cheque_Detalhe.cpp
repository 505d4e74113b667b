/*
 * Edits one post-dated cheque row of the settlement screen's cheque dataset. The row is filled by
 * hand, or from a CMC7 code that comes from a serial reader or is typed into the code field.
 * FormShow seeds a new cheque with the working title's client and commitment, and with the summed
 * net value when asked. It takes back a second cheque that the settlement rule forbids, then sets
 * up the reader from the workstation's parameter row. Readings pass through ComDataPacket1Packet
 * into ProcessaCodigo, which checks a code before splitting it into the bank, branch, cheque and
 * account fields. The exit handlers check due dates against today and rewrite the stored code
 * through LimpaCmc7.
 */
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include "settlement/Recebimento_Regras.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesTexto.h"

#include <cmath>

namespace zanto::settlement {

ZANTO_SCREEN(TF_Recebimento_Titulo_Cheque_Detalhe, "U_Recebimento_Titulo_Cheque_Detalhe");

FormVar<TF_Recebimento_Titulo_Cheque_Detalhe> F_Recebimento_Titulo_Cheque_Detalhe;

namespace {

// Read-only fields take the button-face colour and editable ones white, so the clerk can see which
// fields accept typing.
void AbreCampoCheque(TCustomEdit* e, bool aberto) {
    e->SetReadOnly(!aberto);
    e->SetColor(aberto ? clWhite : clBtnFace);
}

// True only while the row is being inserted or changed; the callers write no field outside those
// two states.
bool EditandoCheque(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

// A null or empty variant becomes an empty string, so a lookup that finds no row gives an empty
// caption or value instead of failing.
std::string TextoCheque(const Variant& v) { return v.isNullOrEmpty() ? std::string() : v.toString(); }

const char* const kMensagemLeitor =
    "Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas "
    "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!";

} // namespace

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(TComponent* owner)
    : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Recebimento_Titulo_Cheque_Detalhe>(this);
    BindData("U_Recebimento_Titulo_Cheque_Detalhe", DS_Cheque, Q_ParametroPerifericos);
    // The reader's defaults, until the workstation's row says otherwise.
    ComPort.Config.Port = "COM2";
    ComPort.Config.BaudRate = 2400;
    ComPort.Config.DataBits = 7;
    ComPort.Config.StopBits = io::TStopBits::sbOneStopBit;
    ComPort.Config.Parity = io::TParityBits::prNone;
    ComPort.Config.FlowControl = io::TFlowControl::fcNone;
    ComPort.Config.DTR = ComPort.Config.RTS = false;
    ComDataPacket1.StartString = "\x02<";
    ComDataPacket1.StopString = ":\x03";
    // Each packet the port delivers is passed whole to ComDataPacket1Packet, and from there to
    // ProcessaCodigo.
    ComDataPacket1.OnPacket = [this](const std::string& p) { ComDataPacket1Packet(this, p); };
    LigaLeitorATela(ComPort, ComDataPacket1, *this);
    ComLed1 = new TComLed(this);
    ComLed1->setObjectName("ComLed1");
    ComLed1->HintApagado = "Leitor Desativado";
    ComLed1->HintAceso = "Leitor Ativado";
    ComLed1->SetComPort(&ComPort);
    Layout_Leitor->insertWidget(1, ComLed1);

    E_CodigoBarra->OnExit = [this](TObject*) { CodigoBarraExit(); };
    E_VencimentoOriginal->OnExit = [this](TObject*) { VencimentoOriginalExit(); };
    E_Vencimento->OnExit = [this](TObject*) { VencimentoExit(); };
    E_Banco->OnExit = [this](TObject*) { NomeBanco(); };
    B_CodigoBarra->OnClick = [this](TObject*) { DesbloqueiaCodigo(); };
    B_Configurar->OnClick = [this](TObject*) { ConfigurarClick(); };

    // The bank and species lookups take their code from column 2 of their queries, and a bank
    // lookup then refreshes the bank name through NomeBanco. The two descriptions keep the species
    // description and bank name beside their codes.
    shell::TDeclaracao d{.fonte = &DS_Cheque};
    d.pesquisas.push_back({.botao = "B_Banco",
                           .coluna = "CODIGO_BANCO",
                           .sql = "SQL_Pesquisa_Banco",
                           .colunaResultado = 2,
                           .depois = [this] { NomeBanco(); }});
    d.pesquisas.push_back({.botao = "B_Especie",
                           .coluna = "CODIGO_ESPECIE",
                           .sql = "SQL_Pesquisa_Especie",
                           .colunaResultado = 2,
                           .palavra = false});
    d.descricoes.push_back(
        {.codigo = "CODIGO_ESPECIE", .descricao = "DESCRICAO_ESPECIE", .sql = "SQL_Descricao_Especie"});
    d.descricoes.push_back({.codigo = "CODIGO_BANCO", .descricao = "BANCO", .sql = "SQL_Nome_Banco"});
    shell::Declara(*this, std::move(d));

    // Client, commitment and the two descriptions are only shown and are never typed, whatever the
    // reader state.
    for (TDBEdit* e : {E_Cliente, E_Empenho, E_NomeBanco, E_DescricaoEspecie})
        AbreCampoCheque(e, false);
    E_CodigoBarra->setMinimumWidth(260);
    for (TDBEdit* e : {E_NomeBanco, E_DescricaoEspecie})
        e->setMinimumWidth(220);
    Grid1->setColumnStretch(3, 1);
    resize(720, 440);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormCreate(TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    // Until the grid assigns a main table, the dataset is the settlement screen's post-dated
    // cheque query.
    if (F_Recebimento_Titulo) DS_Cheque.SetDataSet(&F_Recebimento_Titulo->Q_Cheque_Pre);
    FirstTabField = E_Banco;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(TObject* Sender) {
    // A main table assigned by the detail grid replaces the dataset set in FormCreate.
    if (MainTable) DS_Cheque.SetDataSet(MainTable);
    FirstTabField = E_Banco;
    TF_DetailGrid2::FormShow(Sender);
    const Variant unificado = shell::ConfigValor("plano_contas_unificado");
    // Under a non-zero unified chart setting, the commitment field is labelled as an accounting
    // account.
    Label_Empenho->SetCaption(!unificado.isNullOrEmpty() && unificado.toDouble() != 0 ? "Conta Contábil"
                                                                                      : "Empenho");
    TF_Recebimento_Titulo_Cheque* dialogo = F_Recebimento_Titulo_Cheque.get();
    TDataSet* ds = DS_Cheque.DataSet();
    if (!ds || !F_Recebimento_Titulo) return;
    TQuery& w = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    // Only a row opened for an addition is seeded. Client and commitment come from the current
    // working title, and NUMERO_COBRANCA starts at 0.
    if (dialogo && dialogo->operacao == "N" && EditandoCheque(*ds)) {
        ds->FieldByName("CODIGO_CLIENTE").SetValue(w.FieldByName("CODIGO_CLIENTE").Value());
        ds->FieldByName("CODIGO_EMPENHO").SetValue(w.FieldByName("CODIGO_EMPENHO").Value());
        ds->FieldByName("NUMERO_COBRANCA").SetValue(0);
        // With mostra_valor set, VALOR is the sum of every working title's VALOR_LIQUIDO, added in
        // Currency; for example 150.00 and 49.90 give 199.90. The cursor goes back to the first
        // title, and controls are enabled again after the loop.
        if (mostra_valor) {
            Currency total;
            w.DisableControls();
            for (w.First(); !w.Eof(); w.Next())
                total += Currency::FromDouble(w.FieldByName("VALOR_LIQUIDO").AsFloat());
            w.First();
            w.EnableControls();
            ds->FieldByName("VALOR").SetValue(total.toDouble());
        }
    }
    Label_Cliente->SetCaption(
        TextoCheque(shell::BuscaCampo("ZANTO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE",
                                      shell::Condicao{}, ds->FieldByName("CODIGO_CLIENTE").Value())));
    Label_DescricaoEmpenho->SetCaption(
        TextoCheque(shell::BuscaCampo("ZANTO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", shell::Condicao{},
                                      ds->FieldByName("CODIGO_EMPENHO").Value())));

    // Several titles with several cheques never: a second cheque of a
    // settlement of two or more titles is taken back at once.
    const int titulos = w.Active() ? w.RecordCount() : 0;
    const int antes = static_cast<int>(F_Recebimento_Titulo->v_total_cheques_inserido);
    // When the settlement is not new it is only viewed, so its add buttons stay closed even where
    // the rule would allow a cheque.
    const bool visor = dialogo && dialogo->operacao_cheque != "N";
    // Allowed: both add buttons follow the view flag. Forbidden on an insert: the new row and its
    // cached update are dropped, Adiciona is closed and the form closes before any reader setup.
    // Forbidden otherwise: only B_Novo closes, so the current cheque can still be changed.
    if (PermiteNovoCheque(titulos, antes)) {
        if (dialogo) dialogo->B_Adiciona->setEnabled(!visor);
        B_Novo->setEnabled(!visor);
    } else if (ds->State() == dsInsert) {
        ds->Cancel();
        if (auto* q = dynamic_cast<TQuery*>(ds)) q->CancelUpdates();
        if (dialogo) dialogo->B_Adiciona->setEnabled(false);
        Close();
        return;
    } else {
        B_Novo->setEnabled(false);
    }

    const Variant leitor = shell::ConfigValor("utiliza_leitor_cheque");
    // A missing setting counts as 0, which means no reader.
    utiliza_leitor_cheque = leitor.isNullOrEmpty() ? 0 : static_cast<int>(leitor.toDouble());
    bool falhou = false;
    // A failure while configuring the reader is only noted here. EstadoDoLeitor turns it into
    // which fields and buttons stay open.
    if (utiliza_leitor_cheque == 1) {
        try {
            ConfiguraLeitor();
        } catch (const std::exception&) {
            falhou = true;
        }
    }
    const EstadoLeitor e = EstadoDoLeitor(utiliza_leitor_cheque, Tipo_Leitor, falhou);
    B_Configurar->setVisible(e.leitorVisivel);
    ComLed1->setVisible(e.leitorVisivel);
    Label_Leitor->setVisible(e.leitorVisivel);
    for (TDBEdit* c : {E_Banco, E_Agencia, E_Conta, E_Cheque})
        AbreCampoCheque(c, e.camposAbertos);
    B_Banco->setEnabled(e.camposAbertos);
    AbreCampoCheque(E_CodigoBarra, e.codigoAberto);
    B_CodigoBarra->setEnabled(e.desbloqueioAtivo);
    // With the reader shown, focus starts on the code field, so the first reading or typed code
    // lands there.
    if (e.leitorVisivel && E_CodigoBarra->isVisible()) E_CodigoBarra->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    // The query is closed first so that the new parameters take effect. The company is floored to
    // a whole number and the station name is upper-cased before the lookup.
    Q_ParametroPerifericos.Close();
    const Variant empresa = shell::EmpresaAtual();
    Q_ParametroPerifericos.ParamByName("codigo_empresa")
        .SetValue(empresa.isNullOrEmpty() ? 0.0 : std::floor(empresa.toDouble()));
    Q_ParametroPerifericos.ParamByName("estacao").SetValue(UpperCase(shell::NomeEstacao()));
    Q_ParametroPerifericos.Open();
    const bool linha = !Q_ParametroPerifericos.IsEmpty();
    Tipo_Leitor =
        linha ? TextoCheque(Q_ParametroPerifericos.FieldByName("TIPO_LEITOR").Value()) : std::string();
    // Only a reader of type "S" gets its port opened. Without a row, or with another type, the
    // port is left untouched.
    if (!linha || Tipo_Leitor != "S") return;
    try {
        ComPort.Close();
        // A null column becomes nullopt, so an unset speed or bit count reaches
        // ConfiguracaoDaBalanca as absent rather than as 0.
        auto numero = [&](const char* c) -> std::optional<double> {
            const TField& f = Q_ParametroPerifericos.FieldByName(c);
            if (f.IsNull()) return std::nullopt;
            return f.AsFloat();
        };
        io::LinhaParametroBalanca l;
        l.porta = TextoCheque(Q_ParametroPerifericos.FieldByName("PORTA_LEITOR").Value());
        l.bitsSegundos = numero("BITS_SEGUNDOS_LEITOR");
        l.bitsDados = numero("BITS_DADOS_LEITOR");
        l.bitsParada = numero("BITS_PARADA_LEITOR");
        l.paridade = TextoCheque(Q_ParametroPerifericos.FieldByName("PARIDADE_LEITOR").Value());
        l.controleFluxo = TextoCheque(Q_ParametroPerifericos.FieldByName("CONTROLE_FLUXO_LEITOR").Value());
        ComPort.Config = io::ConfiguracaoDaBalanca(ComPort.Config, l);
        ComDataPacket1.StartString = "\x02<";
        ComDataPacket1.StopString = ":\x03";
        ComPort.Open();
    } catch (const std::exception&) {
        MessageDlg(kMensagemLeitor, MsgDlgType::Error, mbOK);
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacket1Packet(TObject*, const std::string& pacote) {
    ProcessaCodigo(pacote);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ProcessaCodigo(const std::string& texto) {
    TDataSet* ds = DS_Cheque.DataSet();
    const std::string erro = VerificaCmc7(texto);
    // Checked first, written whole: a misread code changes nothing.
    if (!erro.empty() || !ds || !EditandoCheque(*ds)) {
        // When the code is valid but no row is being edited, the generic reading message is shown
        // instead, and nothing is written.
        MessageDlg(erro.empty() ? kMensagemLeituraCmc7 : erro, MsgDlgType::Error, mbOK);
        return;
    }
    const auto campos = DivideCmc7(texto);
    // The bank code is stored as a number, and NomeBanco reads its name before the branch, cheque,
    // account and code are written.
    ds->FieldByName("CODIGO_BANCO").SetValue(std::stoi(campos->banco));
    NomeBanco();
    ds->FieldByName("CODIGO_AGENCIA").SetValue(campos->agencia);
    ds->FieldByName("NUMERO_CHEQUE").SetValue(campos->cheque);
    ds->FieldByName("NUMERO_CONTA").SetValue(campos->conta);
    ds->FieldByName("CODIGO_BARRA").SetValue(campos->codigo);
    // Focus moves on to the original due date, which is the next field to fill after a reading.
    if (E_VencimentoOriginal->isEnabled() && isVisible()) E_VencimentoOriginal->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::NomeBanco() {
    TDataSet* ds = DS_Cheque.DataSet();
    if (!ds || !EditandoCheque(*ds)) return;
    // The name is looked up in the bank table by the code that was just set.
    ds->FieldByName("BANCO").SetValue(shell::BuscaCampo("ZANTO_FIN.BANCO", "NOME", "CODIGO_BANCO",
                                                        shell::Condicao{},
                                                        ds->FieldByName("CODIGO_BANCO").Value()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::CodigoBarraExit() {
    TDataSet* ds = DS_Cheque.DataSet();
    if (!ds) return;
    // Whether the clerk could type in the field decides, below, whether a typed code is also split
    // into the fields.
    const bool aberto = !E_CodigoBarra->ReadOnly();
    if (EditandoCheque(*ds)) {
        // The code as the field holds it, typed or read: empty, or one that
        // passes the check, on insert and on change.
        const std::string codigo = shell::AparaEspacos(TextoCheque(ds->FieldByName("CODIGO_BARRA").Value()));
        if (!codigo.empty()) {
            if (const std::string erro = VerificaCmc7(codigo); !erro.empty()) {
                MessageDlg(erro, MsgDlgType::Error, mbOK);
                E_CodigoBarra->setFocus();
                // Abort stops the exit, so focus stays on the bad code and the field keeps it.
                Abort();
            }
            // Typed with a reader: the code gives the fields.
            if (utiliza_leitor_cheque == 1 && aberto) ProcessaCodigo(codigo);
        }
        // The stored code is replaced with LimpaCmc7's form only when it differs, so an unchanged
        // code is not written again.
        const std::string limpo = codigo.empty() ? codigo : LimpaCmc7(codigo);
        if (limpo != TextoCheque(ds->FieldByName("CODIGO_BARRA").Value()))
            ds->FieldByName("CODIGO_BARRA").SetValue(limpo);
    }
    // While the unlock button is available, the field closes again after every exit, and retyping
    // the code needs another unlock.
    if (B_CodigoBarra->isEnabled()) AbreCampoCheque(E_CodigoBarra, false);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DesbloqueiaCodigo() {
    // Opens the code field for typing; CodigoBarraExit closes it again.
    AbreCampoCheque(E_CodigoBarra, true);
    if (ActiveControl() != E_CodigoBarra) SetActiveControl(nullptr);
    if (isVisible()) E_CodigoBarra->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ConfigurarClick() {
    try {
        ComPort.Close();
        ConfiguraPortaSerial(ComPort);
        if (!ComPort.Connected()) ComPort.Open();
    } catch (const std::exception&) {
        // The reader stays as it is; the code can still be typed.
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoOriginalExit() {
    TDataSet* ds = DS_Cheque.DataSet();
    // Only a new cheque checks the original date. An accepted date is copied to VENCIMENTO, while
    // a past date keeps focus and is not copied.
    if (!ds || ds->State() != dsInsert) return;
    const TField& f = ds->FieldByName("VENCIMENTO_ORIGINAL");
    if (f.IsNull()) return;
    // Whole days are compared, so a date equal to today passes.
    if (std::floor(f.AsFloat()) < std::floor(LocalNow().value)) {
        MessageDlg("Data de vencimento não pode ser menor que a data atual!", MsgDlgType::Error, mbOK);
        E_VencimentoOriginal->setFocus();
        return;
    }
    ds->FieldByName("VENCIMENTO").SetValue(f.Value());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoExit() {
    TDataSet* ds = DS_Cheque.DataSet();
    if (!ds) return;
    const TField& f = ds->FieldByName("VENCIMENTO");
    // This check also runs when a cheque is changed. It warns and refocuses, but the date stays in
    // the field.
    if (!f.IsNull() && std::floor(f.AsFloat()) < std::floor(LocalNow().value)) {
        MessageDlg("Data de vencimento não pode ser menor que a data atual!", MsgDlgType::Error, mbOK);
        E_Vencimento->setFocus();
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick(TObject* Sender) {
    TF_DetailGrid2::B_GravaClick(Sender);
    // The client caption is cleared after each save, so it does not stay on screen for the next
    // cheque.
    Label_Cliente->SetCaption("");
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick(TObject* Sender) {
    // The next cheque is an addition, with the title's client and commitment.
    if (F_Recebimento_Titulo_Cheque) F_Recebimento_Titulo_Cheque->operacao = "N";
    TF_DetailGrid2::B_NovoClick(Sender);
}

} // namespace zanto::settlement
