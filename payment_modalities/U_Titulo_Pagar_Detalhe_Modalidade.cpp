/*
 * Edits one payment-modality row of a payable title (the DS_Modalidade row) and shows only the tab
 * for the row's paying bank, chosen from CODIGO_BANCO_MODALIDADE and leiaute_pagfor. The
 * constructor wires every control's handlers once. FormShow then prepares each row in a fixed
 * order of numbered steps. Most changes go through AjustaCamposModalidade, which feeds the row to
 * regras::AjustaCampos and applies the result through Escreve and Espelha. Slip and tax barcodes
 * can come from typed entries, the serial reader or the grid (Q_Grid), and Grava runs its checks
 * before the base save. The handlers share several state fields, among them ajustando_, travada_,
 * visto_, bancoDigitado_/bancoConfirmado_ and entradaDividida_.
 */
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade_Titulo.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/transacao.h"
#include "platform/ui/db_ctrl_grid.h"
#include "platform/ui/screen.h"
#include "platform/ui/serial_ui.h"
#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesGerais_Controles.h"
#include "shell/U_FuncoesTexto.h"

#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include <QLineEdit>
#include <QTextCursor>

namespace zanto::payment_modalities {

ZANTO_SCREEN(TF_Titulo_Pagar_Detalhe_Modalidade, "U_Titulo_Pagar_Detalhe_Modalidade");

FormVar<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// Caption of the information boxes that CanalBanrisul and ConfereBanrisul show before they abort.
const char* const kOpcao = ".:: Opção Não Disponível ::.";

// Shown by ConfiguraLeitorCodBar when opening the reader throws; the screen goes on working
// without the reader.
const char* const kLeitorNaoAbriu =
    "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
    "parâmetros ou no botão \"Leitor\" desta Tela!";

// The edits of the payee account and document that a favoured party locks.
const char* const kColunasFavorecido[] = {"CODIGO_BANCO_FORNECEDOR",   "CODIGO_AGENCIA_FORNECEDOR",
                                          "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                          "RAZAO_SOCIAL_FAVORECIDO",   "CONTA_CORRENTE_FORNECEDOR",
                                          "CNPJ_CPF_FAVORECIDO"};

// The title's favoured party's account, by the row's column it fills.
const std::pair<const char*, const char*> kContaFavorecido[] = {
    {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"},
    {"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
    {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
    {"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"},
    {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"}};

// Collects every descendant of w (findChildren searches recursively) that casts to T. The
// constructor and TravaFavorecido use it to find edits, lists and buttons by type instead of by
// name.
template <class T> std::vector<T*> Filhos(QWidget* w) {
    std::vector<T*> out;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

// Returns the position of a stored value in the group's Values, or -1 when it is absent. Example:
// with Values {"1","2"}, "2" gives 1. Espelha skips values that give -1.
int IndiceDoValor(TDBRadioGroup& g, const std::string& valor) {
    for (size_t i = 0; i < g.Values.size(); ++i)
        if (g.Values[i] == valor) return static_cast<int>(i);
    return -1;
}

} // namespace

// Wiring order matters. Every named widget goes into porNome_ first, because every later Controle
// lookup depends on it. Then come the data binding, the handlers, the reader defaults and the
// lookup declarations. The read-only and list snapshots are taken last, once the form is complete.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(TComponent* owner)
    : TF_DetailGrid2(owner) {
    MontaControles();
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty()) porNome_.emplace(w->objectName().toStdString(), w);
    BindData("U_Titulo_Pagar_Detalhe_Modalidade", DS_Modalidade, DS_Titulo, Q_Grid, DS_Grid,
             Q_ModalidadePagFor, DS_ModalidadePagFor, Q_FinalidadeDocPagto, DS_FinalidadeDocPagto,
             Q_CompTipoServicoPagto, DS_CompTipoServicoPagto, Q_FinalidadeTedPagto, DS_FinalidadeTedPagto,
             Q_EmpresaLocal, Q_ParametroPerifericos);
    // The first field is the paying-bank edit; its exit (DBEdit2Exit) is what confirms the bank
    // and picks the tab.
    FirstTabField = DBEdit2;

    // Every tab starts hidden: MostraTabBanco shows the row's.
    for (const regras::Aba& a : regras::Abas())
        if (auto* t = findChild<TTabSheet*>(a.nome)) t->SetTabVisible(false);

    // Each rules list fills the combo box named by its component; a list whose combo box is not on
    // the form is skipped.
    for (const regras::Lista& l : regras::Listas()) {
        auto* c = findChild<TDBComboBox*>(l.componente);
        if (!c) continue;
        // Item texts are stored values: the same in every language.
        c->Items().Clear();
        for (const regras::Item& i : l.itens)
            c->Items().Add(i.texto);
        // EscolheuItem ignores the change outside edit mode and while the rules are writing, so a
        // value that the rules put into the field does not count as a choice.
        c->OnChange = [this, c](TObject*) { EscolheuItem(c); };
        // The PagFor and HSBC lists change only by mouse.
        if (std::string(l.componente) == "DBComboBox1" || std::string(l.componente) == "DBComboBox2") {
            // Zeroing the key in both events swallows it, so neither typing nor arrow keys can
            // move these lists.
            c->OnKeyPress = [](TObject*, TKeyChar& k) { k = 0; };
            c->OnKeyDown = [](TObject*, Word& k, TShiftState) { k = 0; };
        }
    }
    // These lookup lists act when their drop-down closes, not on every change of the highlighted
    // item.
    for (const char* n :
         {"cmbBanrisulModalidade", "cmbSafraModalidade", "cmbSofisaModalidade", "DBLkC_ModalidadeSicoob"})
        if (auto* c = findChild<TDBLookupComboBox*>(n))
            c->OnCloseUp = [this, c](TObject*) { EscolheuItemBanco(c); };
    // Switching pages re-runs the rules, so the controls on the newly shown page match the row.
    PageControl1->OnChange = [this](TObject*) { AjustaCamposModalidade(); };
    // Each FGTS box passes its own name to MudouPeloUsuario, so each one keeps its own last-seen
    // value of PAGAMENTO_FGTS.
    for (const char* n : {"ckFgtsBB", "ckFgtsReal", "ckFgtsCBBanrisul", "ckFgtsCBSofisa", "ckFgtsCBSicoob"})
        if (auto* c = findChild<TDBCheckBox*>(n))
            c->OnClick = [this, c](TObject*) {
                // A click caused by the row loading, or by code writing the column, is not the
                // clerk's and changes nothing.
                if (!MudouPeloUsuario("PAGAMENTO_FGTS", c->objectName().toStdString())) return;
                // The default contributor type "2" goes only to a new row, and only when the box
                // has just set FGTS to "1".
                if (MainTable->State() == dsInsert && Coluna("PAGAMENTO_FGTS") == "1")
                    Escreve({"TIPO_CONTRIBUINTE", std::string("2")});
                AjustaCamposModalidade();
            };

    // Only the first pair empties the key when its type changes. LigaChave further limits that to
    // a bank-341 row.
    LigaChave(findChild<TDBMemo*>("memoChave"), findChild<TDBRadioGroup*>("cxTipoChave"), true);
    LigaChave(findChild<TDBMemo*>("DBM_chave_pix"), findChild<TDBRadioGroup*>("cxDBRG_tipo_chave_pix"),
              false);
    LigaChave(findChild<TDBMemo*>("edt_Sofisa_chave_pix"),
              findChild<TDBRadioGroup*>("ckb_Sofisa_tipo_chave_pix"), false);
    LigaChave(findChild<TDBMemo*>("edt_Banrisul_chave_pix"),
              findChild<TDBRadioGroup*>("ckb_Banrisul_tipo_chave_pix"), false);
    // The choice keys "41" and "422" give the two clearing groups separate seen values of the same
    // CODIGO_COMPENSACAO column. CanalBanrisul runs only when the clerk changed the value and the
    // row's bank is 41.
    rgpBanrisulCamaraCompensacao->OnClick = [this](TObject*) {
        if (MudouPeloUsuario("CODIGO_COMPENSACAO", "41") && Coluna("CODIGO_BANCO_MODALIDADE") == "41")
            CanalBanrisul();
    };
    rgpSafraCamaraCompensacao->OnClick = [this](TObject*) {
        // Safra: only the PIX key goes when the code is no PIX transfer.
        if (MudouPeloUsuario("CODIGO_COMPENSACAO", "422") && Coluna("CODIGO_BANCO_MODALIDADE") == "422" &&
            Coluna("MODALIDADE_PAGAMENTO") != "45")
            for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"})
                Escreve({c, std::nullopt});
    };
    // The PagFor DOC/TED type chooses which purpose list shows.
    rgDocTedPagFor->OnClick = [this](TObject*) {
        // Outside edit there is nothing to write. While the rules run, their own writes click this
        // group, and re-running the rules would recurse.
        if (!Editando() || ajustando_) return;
        // ItemIndex is -1 when nothing is chosen; an index past Values has no stored value to
        // write.
        const int i = rgDocTedPagFor->ItemIndex();
        if (i < 0 || i >= static_cast<int>(rgDocTedPagFor->Values.size())) return;
        // The choice may reach its field after this step: the rules read it.
        if (Coluna("CAMPO_LIVRE") != rgDocTedPagFor->Values[i])
            Escreve({"CAMPO_LIVRE", rgDocTedPagFor->Values[i]});
        AjustaCamposModalidade();
    };
    // Leaving an instruction choice fills the next one's default.
    const std::pair<QWidget*, regras::Saida237> saidas[] = {
        {rgDocTedPagFor, regras::Saida237::TipoDocTed},
        {cbFinalidadePagFor, regras::Saida237::Finalidade},
        {cbFinalidadeTituloPagFor, regras::Saida237::Finalidade},
        {edt9, regras::Saida237::HoraSaldo},
        {rgTipoContaDDA, regras::Saida237::TipoContaDDA},
        {rgTipoContaHSBC, regras::Saida237::TipoContaHSBC}};
    // Only window controls have an exit event. The kind is copied into each lambda, so every exit
    // keeps its own regras::Saida237.
    for (const auto& [w, de] : saidas)
        if (auto* c = dynamic_cast<TWinControl*>(w))
            c->OnExit = [this, de = de](TObject*) { SaiDaEscolha(de); };
    DBEdit2->OnExit = [this](TObject* s) { DBEdit2Exit(s); };
    // Hoje supplies the reference date that DivideEntrada receives in SetarCodBarraBoleto; here it
    // is shell::DataHoraServidor.
    Hoje = [] { return shell::DataHoraServidor(); };
    // The slip pages: entry, layout, clear button and the grid's editor.
    for (const boleto::PaginaBoleto& p : boleto::PaginasBoleto()) {
        auto* entrada = dynamic_cast<TEdit*>(Controle(p.entrada));
        auto* layout = dynamic_cast<TRadioGroup*>(Controle(p.layout));
        // A page without its entry or layout gets none of its handlers, including those of its
        // clear button and grid editor.
        if (!entrada || !layout) continue;
        entrada->OnExit = [this, &p](TObject*) { SaidaEntradaBoleto(p); };
        entrada->OnKeyDown = [this, &p](TObject*, Word& k, TShiftState) {
            if (k == VK_RETURN) EnterEntradaBoleto(p);
        };
        // The non-CNAB-240 page of bank 237 shares one caption label. Every other page's label is
        // "lbl" plus its entry name, e.g. entry "edtX" gives "lblX".
        const std::string rotulo =
            p.banco == 237 && !p.cnab240 ? "lb_Linha_Barra" : std::string("lbl") + p.entrada;
        // The caption always follows the chosen layout, even while the rules run. Only the grid
        // reload waits until the rules are done.
        layout->OnClick = [this, &p, layout, rotulo](TObject*) {
            if (auto* l = dynamic_cast<TLabel*>(Controle(rotulo)); l && layout->ItemIndex() >= 0)
                l->setText(QString::fromStdString(layout->Items()[layout->ItemIndex()]));
            if (ajustando_) return;
            // PagFor's slip bank, when set, rebuilds the grid through its exit.
            if (p.banco == 237 && !p.cnab240 && !Coluna("CODIGO_BANCO_FORNECEDOR").empty())
                SaidaBancoBoleto();
            else
                CarregaCamposBoleto();
        };
        // Clears only the entry's text, not the row; the row's barcode columns stay until the next
        // split.
        if (auto* b = dynamic_cast<TSpeedButton*>(Controle(p.limpa)))
            b->OnClick = [entrada](TObject*) {
                entrada->SetText("");
                if (entrada->CanFocus()) entrada->SetFocus();
            };
        // Leaving the grid editor copies just the current grid row into MainTable.
        if (auto* e = dynamic_cast<TDBEdit*>(Controle(p.editorGrade)))
            e->OnExit = [this](TObject*) { SetaValorCampoBoleto(false); };
    }
    // Corrections stay in the grid until copied into the row.
    Q_Grid.SetCachedUpdates(true);
    // Aborting silently keeps the grid from gaining rows; its rows come only from
    // CarregaCamposBoleto.
    Q_Grid.BeforeInsert = [](TDataSet&) { throw EAbort(); };
    // Before a scroll, the row being left is copied with its edited value. After it, the row
    // arrived at is copied, so no correction is lost when the clerk moves by keyboard or mouse.
    Q_Grid.BeforeScroll = [this](TDataSet&) { SetaValorCampoBoleto(false); };
    Q_Grid.AfterScroll = [this](TDataSet&) { SetaValorCampoBoleto(false); };
    // The bills-and-taxes pages: barcode, blocks, layout and clear buttons.
    for (const PaginaTributo& p : PaginasTributo()) {
        auto* barra = dynamic_cast<TDBEdit*>(Controle(p.barra));
        if (!barra) continue;
        // Leaving the barcode decodes it straight away and fills the blocks, due date and value
        // (SaidaBarraTributo).
        barra->OnExit = [this, &p](TObject*) { SaidaBarraTributo(p); };
        // i is the block's index, 0 to 3, and ConfereBloco receives it as n.
        for (int i = 0; i < 4; ++i)
            if (auto* b = dynamic_cast<TDBEdit*>(Controle(p.blocos[static_cast<std::size_t>(i)])))
                b->OnExit = [this, &p, i](TObject*) { SaidaBlocoTributo(p, i); };
        if (auto* g = dynamic_cast<TRadioGroup*>(Controle(p.layout)))
            g->OnClick = [this, g](TObject*) {
                // Item 1 selects the typed-line layout ("L"); any other item selects the barcode
                // ("B").
                if (!ajustando_) AlternaLayoutTributo(g->ItemIndex() == 1 ? "L" : "B");
            };
        // In edit the column is cleared and the bound edit follows it. Outside edit there is no
        // row to write, so only the text goes.
        if (auto* b = dynamic_cast<TSpeedButton*>(Controle(p.limpaBarra)))
            b->OnClick = [this, barra](TObject*) {
                if (Editando())
                    Escreve({"CODIGO_BARRA_BOLETO", std::nullopt});
                else
                    barra->SetText("");
                if (barra->CanFocus()) barra->SetFocus();
            };
        // Clears all four blocks and the joined line together, so the row never keeps half of a
        // line.
        if (auto* b = dynamic_cast<TSpeedButton*>(Controle(p.limpaBlocos)))
            b->OnClick = [this, &p](TObject*) {
                if (!Editando()) return;
                for (int i = 1; i <= 4; ++i)
                    Escreve({"LINHA_DIGITAVEL_BLOCO" + std::to_string(i), std::nullopt});
                Escreve({"LINHA_DIGITAVEL_BOLETO", std::nullopt});
            };
    }
    B_AtualizaCadForn->OnClick = [this](TObject* s) { B_AtualizaCadFornClick(s); };
    B_Leitor->OnClick = [this](TObject* s) { B_LeitorClick(s); };
    // The reader's port until the workstation's row says otherwise: CTS
    // flow out with RTS as its handshake, DTR off.
    ComPortLeitor.Config.Port = "COM2";
    ComPortLeitor.Config.BaudRate = 9600;
    ComPortLeitor.Config.DataBits = 8;
    ComPortLeitor.Config.StopBits = io::TStopBits::sbOneStopBit;
    ComPortLeitor.Config.Parity = io::TParityBits::prNone;
    ComPortLeitor.Config.FlowControl = io::TFlowControl::fcHardware;
    ComPortLeitor.Config.DTR = false;
    ComPortLeitor.Config.RTS = false;
    // No start marker: a packet is whatever arrives before CR LF, and the handler receives it
    // without the terminator.
    ComDataPacketLeitor.StartString.clear();
    ComDataPacketLeitor.StopString = "\r\n";
    ComDataPacketLeitor.OnPacket = [this](const std::string& p) { ComDataPacketLeitorPacket(this, p); };
    LigaLeitorATela(ComPortLeitor, ComDataPacketLeitor, *this);
    // A light under each slip entry; its caption follows the port's
    // changes, not its first state.
    for (const boleto::LuzLeitor& l : boleto::LuzesDoLeitor()) {
        auto* rotulo = dynamic_cast<TLabel*>(Controle(l.rotulo));
        auto* linha = findChild<QBoxLayout*>(QString("ly_") + l.rotulo);
        // A light needs its name, its label and a layout named "ly_" plus the label's name; any
        // one missing skips it.
        if (!l.led || !rotulo || !linha) continue;
        // The light goes first in the label's row and is registered in porNome_, so Controle and
        // LedLeitor find it like a designed control.
        auto* led = new TComLed(rotulo->parentWidget());
        led->setObjectName(l.led);
        led->HintApagado = "Leitor CodBar desativado";
        led->HintAceso = "Leitor CodBar ativado";
        led->SetComPort(&ComPortLeitor);
        linha->insertWidget(0, led);
        porNome_.emplace(l.led, led);
        // std::exchange returns true only on the first call. The port's first report is skipped,
        // and the label keeps its designed text until the port really changes.
        ComPortLeitor.Observa([this, rotulo, primeiro = true](bool ligado) mutable {
            if (std::exchange(primeiro, false)) return;
            // Marks that the caption was set by code, so the retranslator rewrites it in the new
            // language only after a real change.
            leitorMudou_ = true;
            rotulo->setText(ligado ? tr("Leitor CodBar ativado") : tr("Leitor CodBar desativado"));
        });
        // Before any change the label holds its designed text, which the form's own translation
        // already covers.
        AddRetranslator([this, rotulo] {
            if (leitorMudou_)
                rotulo->setText(ComPortLeitor.Connected() ? tr("Leitor CodBar ativado")
                                                          : tr("Leitor CodBar desativado"));
        });
    }
    // Lookups: the paying bank, every supplier-bank field's button (the
    // lookup leaves the field its button serves) and the barcode types.
    shell::TDeclaracao declaracao{.fonte = &DS_Modalidade};
    // After the bank lookup the field counts as typed, and its exit runs straight away, so a
    // looked-up bank is confirmed exactly like a typed one.
    declaracao.pesquisas.push_back({.botao = "B_Banco",
                                    .coluna = "CODIGO_BANCO_MODALIDADE",
                                    .sql = "SQL_PesquisaBancoPagamento",
                                    .colunaResultado = 2,
                                    .depois = [this] {
                                        bancoDigitado_ = true;
                                        DBEdit2Exit(DBEdit2);
                                    }});
    // Any key press in the paying-bank edit counts as the clerk's entry; DBEdit2Exit acts only on
    // such an entry.
    DBEdit2->OnKeyPress = [this](TObject*, TKeyChar&) { bancoDigitado_ = true; };
    // A paste is the clerk's too (the payables' checks read the layout).
    if (auto* le = dynamic_cast<QLineEdit*>(DBEdit2))
        QObject::connect(le, &QLineEdit::textEdited, this, [this] { bancoDigitado_ = true; });
    // Several edits can share one lookup button. insert(...).second is false for a repeated name,
    // so each button is declared once.
    std::set<std::string> botoesBanco;
    for (TDBEdit* e : Filhos<TDBEdit>(PageControl1))
        if (e->DataField() == "CODIGO_BANCO_FORNECEDOR" && e->LookupButton &&
            botoesBanco.insert(e->LookupButton->Name()).second) {
            shell::TPesquisa p{.botao = e->LookupButton->Name(),
                               .coluna = "CODIGO_BANCO_FORNECEDOR",
                               .sql = "SQL_PesquisaBanco",
                               .colunaResultado = 2};
            // The DOC page's field has no exit of its own: the credit page's runs.
            if (e == edtBancoFavPagForDoc)
                p.depois = [this] {
                    if (!Trim(edtBancoFavPagFor->Text()).empty())
                        SaiDoBanco(edtBancoFavPagFor, SaidaBanco::Quieta);
                };
            declaracao.pesquisas.push_back(std::move(p));
        }
    for (const boleto::PaginaBoleto& pg : boleto::PaginasBoleto()) {
        auto* tipo = dynamic_cast<TDBEdit*>(Controle(pg.tipoCodBar));
        if (!tipo || !tipo->LookupButton) continue;
        // The barcode types are filtered by the supplier bank, bound as a number. An empty column
        // binds 0 through atof.
        shell::TPesquisa p{.botao = tipo->LookupButton->Name(),
                           .coluna = "ID_TIPO_CODBAR",
                           .sql = "SQL_PesquisaTipoCodBar",
                           .colunaResultado = 2,
                           .parametros = [this](TQuery& q) {
                               q.Params()
                                   .CreateParam(ftFloat, "CODIGO_BANCO")
                                   .SetValue(Variant(std::atof(Coluna("CODIGO_BANCO_FORNECEDOR").c_str())));
                           }};
        // Banco do Brasil's wants the supplier bank first.
        if (pg.banco == 1)
            p.antes = [this, &pg] {
                // Returning true lets the lookup run. Otherwise the focus goes to the page's
                // supplier-bank field and EAbort stops the lookup silently.
                if (!Coluna("CODIGO_BANCO_FORNECEDOR").empty()) return true;
                if (auto* b = dynamic_cast<TWinControl*>(Controle(pg.bancoFornecedor)); b && b->CanFocus())
                    b->SetFocus();
                throw EAbort();
            };
        declaracao.pesquisas.push_back(std::move(p));
        tipo->OnExit = [this, &pg](TObject*) { SaidaTipoCodBar(pg); };
        if (auto* b = dynamic_cast<TDBEdit*>(Controle(pg.bancoFornecedor)))
            b->OnExit = [this, &pg](TObject*) { SaidaBancoDaPagina(pg); };
    }
    // The payment codes of the tax pages; HSBC's exit is silent.
    for (TDBEdit* e : Filhos<TDBEdit>(PageControl1))
        if (e->DataField() == "CODIGO_PARAMETRO_PAG_INSS" && e->LookupButton) {
            declaracao.pesquisas.push_back({.botao = e->LookupButton->Name(),
                                            .coluna = "CODIGO_PARAMETRO_PAG_INSS",
                                            .sql = "SQL_PesquisaCodigoPagamento",
                                            .colunaResultado = 1});
            // Only edt36 takes the silent path; every other payment-code field shows a box for an
            // unknown code.
            const bool silenciosa = e == edt36;
            e->OnExit = [this, silenciosa](TObject*) { SaidaCodigoPagamento(silenciosa); };
        }
    // The GPS codes and the Citibank branches: constant lists, no word search.
    declaracao.pesquisas.push_back({.botao = "psqCodPagGPSUnb",
                                    .coluna = "CODIGO_RECEITA_TRIBUTO",
                                    .sql = "SQL_TipoDocUnb",
                                    .colunaResultado = 1,
                                    .palavra = false,
                                    .depois = [] {}});
    // The same constant list serves two buttons: the GPS code takes result column 1, the document
    // type column 3.
    declaracao.pesquisas.push_back({.botao = "psqTipoDocUnb",
                                    .coluna = "TIPO_DOCUMENTO",
                                    .sql = "SQL_TipoDocUnb",
                                    .colunaResultado = 3,
                                    .palavra = false,
                                    .depois = [] {}});
    declaracao.pesquisas.push_back({.botao = "psqFilialCitiBank",
                                    .coluna = "CODIGO_FILIAL",
                                    .sql = "SQL_FilialCitiBank",
                                    .colunaResultado = 1,
                                    .palavra = false});
    dbeFilialCitiBank->OnExit = [this](TObject*) { SaidaFilialCitibank(); };
    // The payee's defaults: a named payee is a person; HSBC's service type.
    for (TDBEdit* e : Filhos<TDBEdit>(PageControl1))
        if (e->DataField() == "RAZAO_SOCIAL_FAVORECIDO")
            for (QWidget* w = e->parentWidget(); w; w = w->parentWidget())
                if (w == TabBradescoCNAB240 || w == tabSofisa || w == tabBanrisul || w == tabSafra ||
                    w == TabHSBC) {
                    // The walk up the parents stops at the first listed tab, so each payee-name
                    // edit gets one handler. Edits outside those five tabs get none.
                    e->OnExit = [this](TObject*) {
                        if (Editando() && !Coluna("RAZAO_SOCIAL_FAVORECIDO").empty())
                            Escreve({"TIPO_PESSOA_FAVORECIDO", std::string("F")});
                    };
                    break;
                }
    // An empty purpose gets "20" when its field is left; a purpose already set stays.
    DBEdit5->OnExit = [this](TObject*) {
        if (Editando() && Coluna("FINALIDADE_DOC").empty()) Escreve({"FINALIDADE_DOC", std::string("20")});
    };
    // The credit pages' supplier-bank fields and what leaving each does.
    const std::pair<TDBEdit*, SaidaBanco> saidasBanco[] = {
        {edtBancoFavPagFor, SaidaBanco::Quieta},        {edtBancoDDA, SaidaBanco::QuietaDDA},
        {edtBancoFavHSBC, SaidaBanco::QuietaNaoZero},   {edtBancoFavBB, SaidaBanco::Compensacao},
        {edtBancoFavReal, SaidaBanco::LimpaVazia},      {edtBancoFavUnb, SaidaBanco::LimpaVazia},
        {edtBancoFavCtb, SaidaBanco::LimpaVazia},       {edtBancoFavItau, SaidaBanco::LimpaVazia},
        {edtBancoFavSantander, SaidaBanco::LimpaVazia}, {edtBancoFavBradesco, SaidaBanco::NaoEncontrado},
        {edtBancoFavSicoob, SaidaBanco::Recusa},        {edtBancoFavBanrisul, SaidaBanco::Recusa},
        {edtBancoFavSafra, SaidaBanco::Recusa},         {edtBancoFavSofisa, SaidaBanco::Recusa}};
    // The field and its kind are copied into each lambda; SaiDoBanco applies each kind's rule to
    // the column CODIGO_BANCO_FORNECEDOR.
    for (const auto& [campo, tipo] : saidasBanco)
        campo->OnExit = [this, campo = campo, tipo = tipo](TObject*) { SaiDoBanco(campo, tipo); };
    // The bank registry, from the paying bank and from every tab.
    const auto cadastro = [this](TObject*) {
        // By the screen registry: the bank registry's code is the slip
        // issue's, linked with the plug-in.
        for (const ScreenInfo& i : RegisteredScreens())
            if (i.className == "TF_Banco") {
                // The registered maker builds the bank form with this screen as owner. The form is
                // freed whether ShowModal returns or throws.
                TForm* f = i.make(this);
                try {
                    f->DoCreate();
                    f->ShowModal();
                } catch (...) {
                    f->Free();
                    throw;
                }
                f->Free();
                return;
            }
        throw Exception("Cadastro de bancos não disponível!");
    };
    // Every bank-registry button found on the form opens the same registry; names that are not on
    // the form are skipped.
    B_CadBanco->OnClick = cadastro;
    for (const char* n : {"cadBanco", "SpeedButton5", "SpeedButton11", "SpeedButton14", "SpeedButton15",
                          "SpeedButton17", "SpeedButton19", "SpeedButton21", "SpeedButton25", "SpeedButton31",
                          "SpeedButton35", "SpeedButton36", "btnCadastraBancoSafra"})
        if (auto* b = dynamic_cast<TSpeedButton*>(Controle(n))) b->OnClick = cadastro;
    // The bank register it opens saves by its own rights; opened from here it
    // writes as one of this screen's changes.
    declaracao.acoes = {{"B_AtualizaCadForn", shell::Direito::Alterar},
                        {"B_Leitor", shell::Direito::Alterar},
                        {"B_CadBanco", shell::Direito::Alterar}};
    // Hands the lookups and the button rights to the shell; the declaration is moved and not used
    // afterwards.
    shell::Declara(*this, std::move(declaracao));
    // Edits read-only by design, snapshotted once. FormShow locks them again after it has unlocked
    // a row closed earlier.
    for (TDBEdit* e : Filhos<TDBEdit>(this))
        if (e->ReadOnly()) somenteLeitura_.push_back(e);
    // Lookup lists refreshed by AbreListasModalidade, the slip entries and the layout groups that
    // FormShow resets to item 0.
    listasDaBase_ = Filhos<TDBLookupComboBox>(PageControl1);
    entradas_ = Filhos<TEdit>(PageControl1);
    layouts_ = Filhos<TRadioGroup>(PageControl1);
}

// Name lookup through porNome_, returning nullptr for an unknown name. Every caller casts the
// result and skips a null.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::Controle(const std::string& nome) const {
    const auto it = porNome_.find(nome);
    return it == porNome_.end() ? nullptr : it->second;
}

// ---- reading ------------------------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe_Modalidade::Editando() const {
    // False when no main table is bound, so every write and user-change test stays off then.
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// Callers that write a decoded slip into a browsing row go through here, so a row locked by a
// closed note is never opened for edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::PoeEmEdicao() {
    // A locked row is never put into edit, by any step.
    if (travada_) throw EAbort();
    MainTable->Edit();
}

// An empty string stands for a closed dataset, a missing column and a null value alike. Numeric
// callers then get 0 through atof.
std::string TF_Titulo_Pagar_Detalhe_Modalidade::Coluna(const std::string& nome) const {
    TDataSet* ds = DS_Modalidade.DataSet();
    if (!ds || !ds->Active()) return {};
    TField* f = ds->FindField(nome);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// Reads the title behind this modality; an empty or missing title gives "".
std::string TF_Titulo_Pagar_Detalhe_Modalidade::DoTitulo(const std::string& nome) const {
    TDataSet* t = LeTituloDaModalidade().titulo;
    if (!t || t->IsEmpty()) return {};
    TField* f = t->FindField(nome);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// A default TDateTime when the title or its issue date is missing; the slip decoders receive it as
// the reference date.
TDateTime TF_Titulo_Pagar_Detalhe_Modalidade::EmissaoDoTitulo() const {
    TDataSet* t = LeTituloDaModalidade().titulo;
    if (!t || t->IsEmpty()) return TDateTime();
    TField* f = t->FindField("DATA_EMISSAO");
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime();
}

// One database lookup per call, keyed on the title's supplier. There is no supplier lookup at all
// when the title has none.
std::string TF_Titulo_Pagar_Detalhe_Modalidade::DoFornecedor(const std::string& nome) const {
    const std::string fornecedor = DoTitulo("CODIGO_FORNECEDOR");
    if (fornecedor.empty()) return {};
    const Variant v = shell::BuscaCampo("ZANTO_MAT.FORNECEDOR", nome, "CODIGO_FORNECEDOR", shell::Condicao(),
                                        Variant(fornecedor));
    return v.isNullOrEmpty() ? std::string() : v.toString();
}

// Every write by code passes through here. It does nothing outside edit mode or for a column the
// table lacks.
void TF_Titulo_Pagar_Detalhe_Modalidade::Escreve(const regras::Escrita& w) {
    if (!Editando()) return;
    TField* f = MainTable->FindField(w.coluna);
    if (!f) return;
    // Updates the seen value of every choice bound to this column. A code write then never looks
    // like the clerk's change on the next click. Null is recorded as "", which is what Coluna
    // reads for null.
    for (auto& [chave, visto] : visto_)
        if (chave.first == w.coluna) visto = w.valor.value_or("");
    if (!w.valor)
        f->Clear();
    else
        f->SetAsString(*w.valor);
}

// The choices bound to one column show its value on every tab, and their
// click steps run also when a value is shown: only a value the clerk chose,
// not one the row brought or the code wrote, is a change.
bool TF_Titulo_Pagar_Detalhe_Modalidade::MudouPeloUsuario(const std::string& coluna,
                                                          const std::string& escolha) {
    // Example: the row holds "1"; the first click only learns "1" and returns false. The clerk
    // then picks "2": "2" differs from "1", so the result is true and "2" becomes the seen value.
    const std::string v = Coluna(coluna);
    // A choice seen for the first time only learns the value.
    if (visto_.emplace(std::make_pair(coluna, escolha), v).second) return false;
    // The seen value is updated even when the change is not counted, so an adjusting or
    // non-editing pass still moves the baseline.
    std::string& visto = visto_[{coluna, escolha}];
    // No change counts while the rules write, outside edit, or while the form is being destroyed.
    const bool mudou = Editando() && !ajustando_ && !Destroying() && v != visto;
    visto = v;
    return mudou;
}

// ---- tabs and page rules --------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    // Only one tab can match the rules' tab for the bank. The model records visibility too, so
    // Espelha agrees with the shown tab.
    TDataSet* ds = DS_Modalidade.DataSet();
    const bool aberto = ds && ds->Active();
    const int banco = aberto ? std::atoi(Coluna("CODIGO_BANCO_MODALIDADE").c_str()) : 0;
    const regras::Aba* aba = aberto ? regras::AbaDoBanco(banco, leiaute_pagfor) : nullptr;
    for (const regras::Aba& a : regras::Abas()) {
        const bool on = aba && std::string(a.nome) == aba->nome;
        modelo_.Mostra(a.nome, on);
        if (auto* t = dynamic_cast<TTabSheet*>(Controle(a.nome))) {
            t->SetTabVisible(on);
            if (on) PageControl1->SetActivePage(t);
        }
    }
    // The previous bank's modality list is dropped. Banks 41, 422, 637 and 756 then reload their
    // database-backed lists.
    V_ModalidadePagamento.clear();
    if (aba && (banco == 41 || banco == 422 || banco == 637 || banco == 756)) AbreListasModalidade();
    AjustaCamposModalidade();
}

// Each list query is reopened with the row's bank; the lookup combos then refresh so they show the
// new rows.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasModalidade() {
    const Variant banco(std::atof(Coluna("CODIGO_BANCO_MODALIDADE").c_str()));
    for (TQuery* q :
         {&Q_ModalidadePagFor, &Q_FinalidadeDocPagto, &Q_CompTipoServicoPagto, &Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName("codigo_banco").SetValue(banco);
        q->Open();
    }
    for (TDBLookupComboBox* c : listasDaBase_)
        c->RefreshList();
}

// ajustando_ marks a rules run. The handlers it triggers by writing see it and stay out.
// mudouLista tells the rules that the clerk has just chosen a list item.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposModalidade(bool mudouLista) {
    // Freeing the screen frees its pages first, which turns them.
    if (ajustando_ || Destroying()) return;
    // A counter rather than a flag; it is decremented on both the normal and the exception path.
    ++ajustando_;
    try {
        regras::Entrada e;
        e.banco = std::atoi(Coluna("CODIGO_BANCO_MODALIDADE").c_str());
        e.leiaute = leiaute_pagfor;
        e.codigo = Coluna("MODALIDADE_PAGAMENTO");
        e.inserindo = MainTable && MainTable->State() == dsInsert;
        e.editando = MainTable && MainTable->State() == dsEdit;
        // Any nonzero favoured-party code on the title counts as a separate favoured party.
        e.favorecido = std::atof(DoTitulo("CODIGO_FAVORECIDO").c_str()) != 0;
        e.mudouLista = mudouLista;
        e.coluna = [this](const std::string& c) { return Coluna(c); };
        e.titulo = [this](const std::string& c) { return DoTitulo(c); };
        e.fornecedor = [this](const std::string& c) { return DoFornecedor(c); };
        e.vModalidade = V_ModalidadePagamento;
        // The typed-line layout counts when any of these three tax layout groups is visible and on
        // item 1.
        for (const char* n :
             {"RdGTipoLayoutTributosBanrisul", "RdGTipoLayoutTributosSofisa", "RdGTipoLayoutTributosSicoob"})
            if (auto* g = dynamic_cast<TRadioGroup*>(Controle(n));
                g && g->isVisibleTo(this) && g->ItemIndex() == 1)
                e.linhaDigitavel = true;
        // The rules read the row only through the three callbacks and record visibility in
        // modelo_; the returned Saida lists what to write and what to run.
        const regras::Saida s = regras::AjustaCampos(e, modelo_);
        for (const regras::Escrita& w : s.escritas)
            Escreve(w);
        V_ModalidadePagamento = s.vModalidade;
        Espelha(s);
        // The payer data is filled only when PAYER's name is still empty, so a payer the clerk
        // typed stays.
        if (s.leEmpresaLocal && Editando()) {
            Q_EmpresaLocal.Close();
            Q_EmpresaLocal.ParamByName("codigo_empresa").SetValue(Variant(DoTitulo("CODIGO_EMPRESA_LOCAL")));
            Q_EmpresaLocal.Open();
            // Name, person type and document go together, all three from the same local-company
            // row.
            if (!Q_EmpresaLocal.IsEmpty() && Coluna("RAZAO_SOCIAL_PAGADOR").empty()) {
                Escreve({"RAZAO_SOCIAL_PAGADOR", Q_EmpresaLocal.FieldByName("RAZAO_SOCIAL").AsString()});
                Escreve({"TIPO_PESSOA_PAGADOR", Q_EmpresaLocal.FieldByName("TIPO_PESSOA").AsString()});
                Escreve({"CNPJ_CPF_PAGADOR", Q_EmpresaLocal.FieldByName("CGC").AsString()});
            }
            Q_EmpresaLocal.Close();
        }
        // The rules can drop the grid, empty the slip entry and forget the split text, or blank
        // the type label, before the calls below run.
        if (s.fechaGrade) Q_Grid.Close();
        if (s.limpaEntrada)
            if (TEdit* entrada = EntradaBoleto()) {
                entrada->SetText("");
                entradaDividida_.clear();
            }
        if (s.limpaTipoCodBar)
            if (const boleto::PaginaBoleto* p = PaginaBoleto())
                if (auto* l = dynamic_cast<TLabel*>(Controle(boleto::RotuloTipoDaPagina(*p)))) l->setText("");
        // The calls run in the order the rules give, still under ajustando_, so their writes do
        // not start another run.
        for (regras::Chamada c : s.chamadas) {
            switch (c) {
            case regras::Chamada::RecarregaGrade:
                CarregaCamposBoleto();
                break;
            case regras::Chamada::LayoutTributoB:
                AlternaLayoutTributo("B");
                break;
            case regras::Chamada::LayoutTributoL:
                AlternaLayoutTributo("L");
                break;
            case regras::Chamada::SaidaBancoFavorecido:
                SaidaBancoFavorecido();
                break;
            case regras::Chamada::SaidaBancoBoleto:
                SaidaBancoBoleto();
                break;
            case regras::Chamada::SaidaFilialCitibank:
                SaidaFilialCitibank();
                break;
            case regras::Chamada::CliqueTipoChaveBanrisul:
                TipoChaveBanrisul();
                break;
            }
        }
    } catch (...) {
        --ajustando_;
        throw;
    }
    --ajustando_;
}

// The model on the widgets: shown, enabled, read-only; then the captions,
// lengths, choices and active pages of this run.
void TF_Titulo_Pagar_Detalhe_Modalidade::Espelha(const regras::Saida& s) {
    // Applies each group's state from the model: shown, enabled, then read-only by control type.
    for (const auto& [nome, estado] : modelo_.grupos) {
        QWidget* w = Controle(nome);
        if (!w) continue;
        // Tabs of PageControl1 are left to MostraTabBanco. Tabs of inner page controls follow the
        // model's visibility.
        if (auto* t = dynamic_cast<TTabSheet*>(w)) {
            if (t->PageControl() != PageControl1) t->SetTabVisible(estado.visivel);
            continue;
        }
        w->setVisible(estado.visivel);
        w->setEnabled(estado.habilitado);
        // A read-only choice group ends up disabled even when the model calls it enabled, because
        // a group has no read-only state of its own.
        if (auto* e = dynamic_cast<TDBEdit*>(w))
            shell::HabilitaCampoBooleano(e, !estado.somenteLeitura);
        else if (auto* m = dynamic_cast<TDBMemo*>(w))
            m->SetReadOnly(estado.somenteLeitura);
        else if (auto* g = dynamic_cast<TDBRadioGroup*>(w); g && estado.somenteLeitura)
            g->setEnabled(false);
    }
    for (const auto& [nome, texto] : s.legendas) {
        QWidget* w = Controle(nome);
        if (auto* t = dynamic_cast<TTabSheet*>(w))
            t->SetCaption(texto);
        else if (auto* l = dynamic_cast<TLabel*>(w))
            l->setText(QString::fromStdString(texto));
    }
    for (const auto& [nome, n] : s.tamanhos)
        if (auto* e = dynamic_cast<TDBEdit*>(Controle(nome))) e->SetMaxLength(n);
    // Enables each item by its stored value. A value the group does not hold is skipped.
    for (const auto& [grupo, itens] : s.opcoes)
        if (auto* g = dynamic_cast<TDBRadioGroup*>(Controle(grupo)))
            for (const auto& [valor, on] : itens)
                if (int i = IndiceDoValor(*g, valor); i >= 0)
                    if (QWidget* b = g->ItemButton(i)) b->setEnabled(on);
    // A chosen item is written to the group's column through Escreve, so it takes effect only in
    // edit mode.
    for (const auto& [grupo, valor] : s.escolhas)
        if (auto* g = dynamic_cast<TDBRadioGroup*>(Controle(grupo))) Escreve({g->DataField(), valor});
    // A page is made active only when it belongs to the named page control.
    for (const auto& [controle, pagina] : s.paginaAtiva) {
        auto* pc = dynamic_cast<TPageControl*>(Controle(controle));
        auto* p = dynamic_cast<TTabSheet*>(Controle(pagina));
        if (pc && p && p->PageControl() == pc) pc->SetActivePage(p);
    }
    // Whatever step re-applies the model, a favoured party's account stays
    // as the title names it.
    if (std::atof(DoTitulo("CODIGO_FAVORECIDO").c_str()) != 0) TravaFavorecido();
}

// The save's look at a favoured party's row: the account it holds is the
// one the title names (a PIX row holds none).
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfereFavorecidoAoGravar() {
    // Only a title with a separate favoured party is compared.
    if (std::atof(DoTitulo("CODIGO_FAVORECIDO").c_str()) == 0) return;
    for (const auto& [coluna, doTitulo] : kContaFavorecido) {
        const std::string v = Trim(Coluna(coluna));
        const std::string t = Trim(DoTitulo(doTitulo));
        const bool banco = std::string(coluna) == "CODIGO_BANCO_FORNECEDOR";
        // An empty row value passes. The bank is compared as a number, so "033" equals "33"; the
        // other columns must match as trimmed text. The first mismatch shows the box and aborts
        // the save.
        if (v.empty() || (banco ? std::atof(v.c_str()) == std::atof(t.c_str()) : v == t)) continue;
        ShowMessage(MsgDlgType::Error, "",
                    "Atenção! A conta da modalidade difere da conta do favorecido do título!\r"
                    "O pagamento vai somente para a conta cadastrada do favorecido.");
        throw EAbort();
    }
}

// A separate favoured party: its account comes from the title, read-only.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaFavorecido() {
    // Disables every bank button named "btnBanco…" on the pages, the paths that could write
    // another account.
    for (TSpeedButton* b : Filhos<TSpeedButton>(PageControl1))
        if (b->objectName().startsWith("btnBanco")) b->setEnabled(false);
    // Each edit bound to a favoured-party column becomes read-only and greyed, wherever it sits on
    // the form.
    for (TDBEdit* e : Filhos<TDBEdit>(this))
        for (const char* c : kColunasFavorecido)
            if (e->DataField() == c) {
                e->SetReadOnly(true);
                e->SetColor(clBtnFace);
                // Its lookup would write the field all the same.
                if (e->LookupButton) e->LookupButton->SetEnabled(false);
            }
    for (TDBRadioGroup* g : Filhos<TDBRadioGroup>(this))
        if (g->DataField() == "TIPO_PESSOA_FAVORECIDO") g->setEnabled(false);
}

// ---- lists ----------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheuItem(TDBComboBox* lista) {
    // Choices outside edit mode, or those caused by the rules' own writes, are not the clerk's.
    if (!Editando() || ajustando_) return;
    // Finds the rules list by the combo box's name; if several match, the last one wins.
    const regras::Lista* l = nullptr;
    for (const regras::Lista& x : regras::Listas())
        if (lista->objectName().toStdString() == x.componente) l = &x;
    if (!l) return;
    const int pos = lista->ItemIndex();
    const bool novo = MainTable->State() == dsInsert;
    // Bank 33's lookups write the payee bank before the item's own writes, so the item's rules see
    // it.
    if (l->banco == 33) PassoSantander(pos);
    for (const regras::Escrita& w : regras::EscolheItem(
             *l, pos, novo, [this](const std::string& c) { return Coluna(c); },
             [this](const std::string& c) { return DoFornecedor(c); }))
        Escreve(w);
    // Itaú's PIX items leave the credit page.
    if (l->banco == 341 && (pos == 21 || pos == 22)) {
        modelo_.Mostra("TabCreditoCCItau", false);
        modelo_.Mostra("tbPIX", true);
    }
    // Runs with mudouLista so the rules treat the choice as new. For bank 341 the model already
    // shows the PIX tab.
    AjustaCamposModalidade(true);
    // The PIX page is activated after the rules run, so their page choices cannot override it.
    if (l->banco == 341 && (pos == 21 || pos == 22)) pgFormaLancItau->SetActivePage(tbPIX);
    // Only a warning: items above 3, except item 8, cannot send the title's observation, and the
    // choice stays.
    if (l->banco == 33 && pos > 3 && pos != 8 && !DoTitulo("OBSERVACAO_PAGFOR").empty())
        ShowMessage(
            MsgDlgType::Warning, "",
            "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite "
            "o envio.\r\nPor Favor verificar.");
}

// Santander looks the payee bank up again, and wants an account of its own
// for a current-account credit.
void TF_Titulo_Pagar_Detalhe_Modalidade::PassoSantander(int pos) {
    // The payee bank is tried from three sources: the stored modality row in the database, then
    // the supplier's bank, then the supplier entity's active account. Each source is tried only
    // when the one before gave nothing.
    if (pos > 0) {
        // This reads the saved row by its id, not the value now in the edit.
        Variant banco = shell::BuscaCampo("ZANTO_FIN.TITULO_PAGAR_MODALIDADE", "CODIGO_BANCO_FORNECEDOR",
                                          "ID_TITULO_PAGAR_MODALIDADE", shell::Condicao(),
                                          Variant(Coluna("ID_TITULO_PAGAR_MODALIDADE")));
        // Null falls back to the supplier register's bank.
        if (banco.isNullOrEmpty()) banco = Variant(DoFornecedor("CODIGO_BANCO"));
        // Still nothing: the entity's active current account gives the bank.
        if (banco.isNullOrEmpty() || banco.toString().empty()) {
            const std::string entidade = DoFornecedor("ID_ENTIDADE");
            if (!entidade.empty())
                banco = shell::BuscaCampo("ZANTO_FIN.CONTA_CORRENTE_ENTIDADE", "CODIGO_BANCO", "ID_ENTIDADE",
                                          shell::Condicao("ATIVA = 1"), Variant(entidade));
        }
        if (!banco.isNullOrEmpty() && !banco.toString().empty()) {
            Escreve({"CODIGO_BANCO_FORNECEDOR", banco.toString()});
            const Variant nome =
                shell::BuscaCampo("ZANTO_FIN.BANCO", "NOME", "CODIGO_BANCO", shell::Condicao(), banco);
            Escreve({"BANCO_CREDITO", nome.isNullOrEmpty() ? std::nullopt : std::optional(nome.toString())});
        }
    } else if (pos == 0 && Coluna("CODIGO_BANCO_FORNECEDOR") != "33") {
        // Item 0 needs a bank-33 payee account, so a different bank is replaced by "33" after the
        // notice. A negative position does nothing.
        ShowMessage(
            MsgDlgType::Information, ".:: Somente Transferência Bancária ::.",
            "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
            "efetuar o pagamento!!");
        Escreve({"CODIGO_BANCO_FORNECEDOR", std::string("33")});
    }
}

// Writes the chosen item's text as the description, clears the slip entry for the previous form of
// payment, and re-runs the rules as a list change.
void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheuItemBanco(TDBLookupComboBox* lista) {
    if (!Editando() || ajustando_) return;
    Escreve({"DESCRICAO_MODALIDADE", lista->Text()});
    // Another form of payment: the slip typed for the last one goes.
    if (TEdit* e = EntradaBoleto()) e->SetText("");
    AjustaCamposModalidade(true);
}

// Banco do Brasil: the chosen item's code and defaults, again at each show.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaModalidadeBB() {
    // Only a bank-1 row in edit. The list item is found by the stored description and its writes
    // are applied again, so its defaults hold at every show.
    if (Coluna("CODIGO_BANCO_MODALIDADE") != "1" || !Editando()) return;
    const regras::Lista* l = regras::ListaDoBanco(1, "");
    // The bank-1 list is dereferenced directly, and the stored description selects the item.
    const int pos = regras::PosicaoDaDescricao(*l, Coluna("DESCRICAO_MODALIDADE"));
    for (const regras::Escrita& w : regras::EscolheItem(
             *l, pos, MainTable->State() == dsInsert, [this](const std::string& c) { return Coluna(c); },
             [this](const std::string& c) { return DoFornecedor(c); }))
        Escreve(w);
}

// The rules decide both the default to write when the choice is left and the control to focus
// next.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaiDaEscolha(regras::Saida237 de) {
    if (!Editando()) return;
    // The rules are told whether the DDA document-type group is visible to this form.
    const regras::PassoSaida p = regras::SaidaEscolha(
        de, [this](const std::string& c) { return Coluna(c); }, rgTipoDocumentoDDA->isVisibleTo(this));
    if (p.escrita) Escreve(*p.escrita);
    QWidget* alvo = Controle(p.foco);
    if (!alvo || !alvo->isVisibleTo(this) || !alvo->isEnabled()) return;
    // A choice takes the focus on its chosen button (the first when none).
    if (auto* g = dynamic_cast<TRadioItems*>(alvo)) {
        // A group gets the focus on its chosen item's button, or on item 0 when nothing is chosen.
        QWidget* b = g->ItemButton(std::max(g->ItemIndex(), 0));
        if (auto* c = dynamic_cast<TWinControl*>(alvo); c && b) {
            SetActiveControl(c);
            b->setFocus(Qt::OtherFocusReason);
        }
    } else if (auto* c = dynamic_cast<TWinControl*>(alvo); c && c->CanFocus()) {
        c->SetFocus();
    }
}

// ---- PIX --------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaChave(TDBMemo* chave, TDBRadioGroup* tipo, bool esvaziaNaTroca) {
    // Wires one key field and its type group; the call is skipped when either control is absent
    // from the form.
    if (!chave || !tipo) return;
    chave->OnKeyPress = [this, chave](TObject*, TKeyChar& k) {
        const std::string tipoAtual = Coluna("TIPO_CHAVE");
        const std::string texto = chave->Text();
        // Backspace is passed on as '\b', and any character beyond ASCII as 'x', so
        // regras::DigitaChave judges only single bytes.
        const char ch = k == 8 ? '\b' : (k < 128 ? static_cast<char>(k) : 'x');
        if (!regras::DigitaChave(tipoAtual, texto, ch)) {
            k = 0;
            return;
        }
        // A type-"01" key whose text is exactly one digit gets the "+55" prefix before the key
        // lands. Example: text "1" with key "9" becomes "+551" and then "+5519".
        if (tipoAtual == "01" && texto.size() == 1 && std::isdigit(static_cast<unsigned char>(texto[0]))) {
            chave->SetText("+55" + texto);
            chave->moveCursor(QTextCursor::End);
        }
    };
    // A refused key aborts the exit after ConfereChavePix has shown its box.
    chave->OnExit = [this, chave](TObject*) {
        if (!ConfereChavePix(chave)) throw EAbort();
    };
    // A type change: the key's length follows; Itaú empties the key.
    tipo->OnClick = [this, tipo, esvaziaNaTroca](TObject*) {
        // Only the clerk's own type change acts; the same column's groups on the other tabs all
        // show the value too.
        if (!MudouPeloUsuario("TIPO_CHAVE", tipo->objectName().toStdString())) return;
        // Every tab's type group shows the one column: Itaú's empties the
        // key on an Itaú row only.
        if (esvaziaNaTroca && Coluna("CODIGO_BANCO_MODALIDADE") == "341")
            Escreve({"CHAVE_PIX", std::nullopt});
        if (tipo == ckb_Banrisul_tipo_chave_pix) TipoChaveBanrisul();
    };
}

// The exit check of a key field: the box and false when the key is refused;
// else the key in its stored form. However the key arrived (typed, pasted,
// a lookup, a reading, the register), it is normalised and checked alike.
bool TF_Titulo_Pagar_Detalhe_Modalidade::ConfereChavePix(TDBMemo* chave) {
    // While the memo has the focus, its unposted text is checked; otherwise the column is. A save
    // or update passes nullptr and always checks the column.
    const std::string texto = chave && chave->hasFocus() ? chave->Text() : Coluna("CHAVE_PIX");
    const std::string tipo = Coluna("TIPO_CHAVE");
    const std::string guardada = regras::ChaveGuardada(tipo, texto);
    if (auto erro = regras::ConfereChave(tipo, guardada)) {
        ShowMessage(MsgDlgType::Error, "", *erro);
        return false;
    }
    // The key is rewritten only when normalising changed it, so an unchanged key is not written
    // again.
    if (Editando() && !guardada.empty() && Coluna("CHAVE_PIX") != guardada) Escreve({"CHAVE_PIX", guardada});
    return true;
}

// Banrisul's clearing channel: the PIX controls follow "009".
void TF_Titulo_Pagar_Detalhe_Modalidade::CanalBanrisul() {
    // While the rules run, the channel group is being set by code, not chosen.
    if (ajustando_) return;
    // Item 2 of the channel group is the one that enables the PIX controls.
    const bool pix = rgpBanrisulCamaraCompensacao->ItemIndex() == 2;
    // The model changes only while the group can be used; a disabled group leaves the PIX controls
    // as the rules set them.
    if (rgpBanrisulCamaraCompensacao->isEnabled()) {
        for (const char* g : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            modelo_.Habilita(g, pix);
        modelo_.Edita("edt_Banrisul_chave_pix", pix);
        Espelha({});
    }
    const std::string codigo = Coluna("MODALIDADE_PAGAMENTO");
    // Any channel change on a row with a code other than "45" drops the key and its type.
    if (codigo != "45" && Editando())
        for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"})
            Escreve({c, std::nullopt});
    // PIX with any other code shows a notice and aborts after the key was cleared.
    if (pix && codigo != "45") {
        ShowMessage(MsgDlgType::Information, kOpcao,
                    "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
        throw EAbort();
    }
}

// Banrisul's key type: bank data (or no PIX) leaves the payee account editable.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChaveBanrisul() {
    // Reads whether the model has the type group enabled, then lets the rules decide whether the
    // payee account is editable.
    const bool tipoHabilitado = modelo_.De("ckb_Banrisul_tipo_chave_pix").habilitado;
    const bool on = regras::ContaBanrisulEditavel(tipoHabilitado, Coluna("TIPO_CHAVE"));
    for (const char* n : {"edtBancoFavBanrisul", "edtAgenciaBanrisul", "edtDigAgenciaBanrisul",
                          "edtContaBanrisul", "edtDigContaBanrisul"})
        modelo_.Edita(n, on);
    modelo_.Habilita("btnBancoFavBanrisul", on);
    Espelha({});
}

// ---- show, save, close ----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(TObject* Sender) {
    // Resets every seen value to the new row's, so the first click after the show compares with
    // the row and not with the previous one.
    for (auto& [chave, visto] : visto_)
        visto = Coluna(chave.first);
    const TituloDaModalidade titulo = LeTituloDaModalidade();
    // The title dataset is bound before any step reads DoTitulo.
    DS_Titulo.SetDataSet(titulo.titulo);
    // The page set-up runs the slip bank's exit: the bank the row shows is
    // settled already, so its barcode type is the row's, not the default.
    NovoCodBanco = std::atof(Coluna("CODIGO_BANCO_FORNECEDOR").c_str());
    // 1, 2
    FirstTabField = DBEdit2;
    // Goods-return rows get no "new" button.
    B_Novo->SetEnabled(!titulo.devolucao);
    // 3
    if (MainTable && MainTable->State() == dsEdit) leiaute_pagfor = Coluna("LEIAUTE_PAGFOR");
    // 4
    pnlPagadorItau->setVisible(false);
    modelo_.Mostra("pnlPagadorItau", false);
    // travada_ is left from a previous show of a closed note. The pages are unlocked, then the
    // design's read-only edits are locked again from the snapshot.
    if (travada_) {
        shell::HabilitaControles(PageControl1, true);
        for (TDBEdit* e : somenteLeitura_)
            shell::HabilitaCampoBooleano(e, false);
        for (QWidget* w : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(B_Banco),
                           static_cast<QWidget*>(B_CadBanco), static_cast<QWidget*>(B_Grava)})
            w->setEnabled(true);
        shell::HabilitaCampoBooleano(DBEdit2, true);
        shell::HabilitaCampoBooleano(DBEdit1, true);
        for (TDBComboBox* c : Filhos<TDBComboBox>(PageControl1))
            c->setEnabled(true);
        // Cleared only after every control is back, so this show starts unlocked unless step 12
        // locks it again.
        travada_ = false;
    }
    // The tab must be shown before the base show and the rules, which act on that tab's controls.
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    // The base show may open the grid; it stays closed until a slip step loads it for this row.
    Q_Grid.Close();
    const std::string codigo = Coluna("MODALIDADE_PAGAMENTO");
    // 5
    // (the PagFor tab's payee-bank edit shows the row's payee bank, whatever the tab)
    if (codigo != "45" && codigo != "47" && !Coluna("CODIGO_BANCO_FORNECEDOR").empty())
        SaidaBancoFavorecido();
    // 6
    for (const boleto::PaginaBoleto& p : boleto::PaginasBoleto())
        if (auto* e = dynamic_cast<TEdit*>(Controle(p.entrada))) e->SetText("");
    // Entries are empty and entradaDividida_ is cleared, so no split text survives from the
    // previous row.
    entradaDividida_.clear();
    // Every slip layout starts on item 0, the barcode.
    for (TRadioGroup* g : layouts_)
        g->SetItemIndex(0);
    // 7, 8
    modelo_.Mostra("TabPix", false);
    // Bank 1's item defaults go first, so the rules run on them.
    AplicaModalidadeBB();
    AjustaCamposModalidade();
    // 9: the supplier's account, only without a favoured party, whose
    // account the page rules already took.
    const bool favorecido = std::atof(DoTitulo("CODIGO_FAVORECIDO").c_str()) > 0;
    // A new row without a favoured party takes each empty account column from the supplier; filled
    // columns stay.
    if (MainTable && MainTable->State() == dsInsert && !favorecido) {
        const std::pair<const char*, const char*> contas[] = {
            {"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
            {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
            {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
            {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
            {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}};
        // Each column is looked up on its own, so one failure leaves only that column empty.
        for (const auto& [coluna, doFornecedor] : contas) {
            if (!Coluna(coluna).empty()) continue;
            try {
                const std::string v = DoFornecedor(doFornecedor);
                if (!v.empty()) Escreve({coluna, v});
            } catch (const Exception&) {
                // One failed lookup does not stop the others.
            }
        }
    }
    // 10
    const bool edicao = MainTable && MainTable->State() == dsEdit;
    // Code "45" always clears the account, whether new or edited. Code "47" clears it only when an
    // existing row is edited.
    if (Editando() && (codigo == "45" || (codigo == "47" && edicao))) {
        for (const char* c :
             {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            Escreve({c, std::nullopt});
        // Code "45" also drops the QR code; code "47" drops the key and its type instead.
        if (codigo == "45")
            Escreve({"PIX_QRCODE", std::nullopt});
        else
            for (const char* c : {"TIPO_CHAVE", "CHAVE_PIX"})
                Escreve({c, std::nullopt});
    }
    // 11
    B_AtualizaCadForn->SetEnabled(!favorecido);
    // The reader button is re-enabled here; a closed note disables it again below.
    B_Leitor->SetEnabled(true);
    // Reads the workstation's port settings and reopens the port for this show.
    ConfiguraLeitorCodBar();
    // 12
    if (titulo.notaFechada) {
        // A closed note locks the pages, the bank and value edits, the lists and every action
        // button, and closes the reader port.
        shell::HabilitaControles(PageControl1, false);
        for (QWidget* w : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(B_Banco),
                           static_cast<QWidget*>(B_CadBanco), static_cast<QWidget*>(B_Novo),
                           static_cast<QWidget*>(B_Grava), static_cast<QWidget*>(B_AtualizaCadForn),
                           static_cast<QWidget*>(B_Leitor)})
            w->setEnabled(false);
        shell::HabilitaCampoBooleano(DBEdit2, false);
        // The value lies outside the tabs, and the lists are no edits.
        shell::HabilitaCampoBooleano(DBEdit1, false);
        for (TDBComboBox* c : Filhos<TDBComboBox>(PageControl1))
            c->setEnabled(false);
        // No reading reaches a row that may not change.
        ComPortLeitor.Close();
        travada_ = true;
        // Beneath the locks: nothing the locked show runs writes.
        SomenteLeituraAteFechar(EscopoSomenteLeitura::Motivo::Visao);
    }
    // 13
    if (favorecido) TravaFavorecido();
    // 14
    NovoCodBanco = std::atof(Coluna("CODIGO_BANCO_FORNECEDOR").c_str());
    // The row's paying bank is already confirmed, so passing through DBEdit2 without a change does
    // nothing.
    bancoConfirmado_ = Coluna("CODIGO_BANCO_MODALIDADE");
    // Resets the typed flag: the show's own writes are not the clerk's.
    bancoDigitado_ = false;
    // What the show wrote is no change of the clerk's.
    mostrada_.clear();
    // Only edit mode snapshots the fields; FormClose compares them to tell a row the clerk never
    // changed.
    if (edicao)
        for (int i = 0; i < MainTable->FieldCount(); ++i)
            mostrada_[MainTable->Fields(i).FieldName()] = MainTable->Fields(i).AsString();
}

// A locked row is cancelled. An edited row whose fields all still equal the show's snapshot, with
// no pending updates, is cancelled too, so the base close has nothing to store.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormClose(TObject* Sender, TCloseAction& Action) {
    // A locked row stores nothing: no question, whatever a step changed goes.
    if (travada_ && Editando()) MainTable->Cancel();
    // An empty snapshot (insert mode, or a show that did not snapshot) skips the comparison.
    if (MainTable && MainTable->State() == dsEdit && !mostrada_.empty() && !MainTable->UpdatesPending()) {
        bool igual = true;
        for (int i = 0; i < MainTable->FieldCount() && igual; ++i) {
            const TField& f = MainTable->Fields(i);
            const auto it = mostrada_.find(f.FieldName());
            igual = it != mostrada_.end() && it->second == f.AsString();
        }
        // A field missing from the snapshot counts as changed, so the row is kept.
        if (igual) MainTable->Cancel();
    }
    // The base close runs after the cancel, so an unchanged row reaches it already in browse mode.
    TF_DetailGrid2::FormClose(Sender, Action);
    // The port is the workstation's: a hidden screen neither holds it nor
    // takes readings into rows nobody sees.
    if (Action != caNone) ComPortLeitor.Close();
}

// A locked row is refused before any exit step runs.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(TObject* Sender) {
    if (!MainTable) return;
    if (travada_) throw EAbort();
    // Runs the pending exit step first, so what the focused control holds reaches the row before
    // it is saved.
    ExecutaOnExit();
    // Outside goods-return mode, the base save runs, and through Grava it runs the same checks.
    if (!LeTituloDaModalidade().devolucao) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    // Goods-return mode: the opener's transaction holds the row; the
    // Banrisul checks run first here too.
    DivideEntradaPendente();
    // The same checks as Grava, in the same order, after the pending slip split.
    ConferePixAoGravar();
    ConfereBanrisul();
    ConfereBoletoAoGravar();
    ConfereFavorecidoAoGravar();
    // A failed post or apply puts a row left in browse back into edit, so the clerk can correct it
    // and save again.
    try {
        if (Editando()) MainTable->Post();
        MainTable->ApplyUpdates();
    } catch (...) {
        if (MainTable->State() == dsBrowse && !MainTable->IsEmpty()) MainTable->Edit();
        throw;
    }
    // Committed only after ApplyUpdates succeeded; the screen then closes.
    MainTable->CommitUpdates();
    Close();
}

// Only bank-41 rows are checked. The rules receive whether the clearing code is "009", along with
// the code, key type and key.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfereBanrisul() {
    if (Coluna("CODIGO_BANCO_MODALIDADE") != "41") return;
    if (auto erro =
            regras::ConfereBanrisul(Coluna("CODIGO_COMPENSACAO") == "009", Coluna("MODALIDADE_PAGAMENTO"),
                                    Coluna("TIPO_CHAVE"), Coluna("CHAVE_PIX"))) {
        ShowMessage(MsgDlgType::Information, kOpcao, *erro);
        throw EAbort();
    }
}

// A slip can reach the row by a path that skips its exit (a reading, a
// stored row, a save from a control that never left): the save looks again.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfereBoletoAoGravar() {
    // Runs for every save, including rows whose slip came in without any exit.
    const std::string codigo = Coluna("MODALIDADE_PAGAMENTO");
    const std::string barra = Coluna("CODIGO_BARRA_BOLETO");
    // A missing barcode is the payables' required field, with its message.
    if (Trim(barra).empty()) return;
    // Shows the box, moves the focus to the field when it can take it, and aborts the save.
    const auto recusa = [this](const std::string& erro, const char* campo) {
        ShowMessage(MsgDlgType::Error, "", erro);
        if (auto* w = dynamic_cast<TWinControl*>(Controle(campo)); w && w->CanFocus()) w->SetFocus();
        throw EAbort();
    };
    // On a tax page with code "11", the barcode must decode against the title's issue date.
    if (const PaginaTributo* p = PaginaTributoDoBanco(); p && codigo == "11") {
        boleto::TCodBarFEBRABAN r;
        if (auto erro = boleto::DecodificaCodBarFEBRABAN(barra, EmissaoDoTitulo(), r))
            recusa(*erro, p->barra);
    }
    // Bank 33 with codes "30" or "31" checks the barcode's check digit.
    if (Coluna("CODIGO_BANCO_MODALIDADE") == "33" && (codigo == "30" || codigo == "31")) {
        bool bom = false;
        try {
            // A throw from the check leaves bom false, so it ends as the same refusal.
            bom = shell::ValidaCodigoBarras(barra);
        } catch (const Exception&) {
            // A non-digit is a digit that does not match.
        }
        if (!bom)
            recusa("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!",
                   "edtCodBarSantander");
    }
}

// What the row holds is what is stored, however the key got there (a paste,
// a type changed after typing): every save of a PIX transfer checks it.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConferePixAoGravar() {
    // Only code "45" is checked, and the check always reads the column, never the memo's text.
    if (Coluna("MODALIDADE_PAGAMENTO") == "45" && !ConfereChavePix(nullptr)) throw EAbort();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    // A locked row cannot reach the base save.
    if (travada_) throw EAbort();
    // The pending split comes first, so the checks below see the split values.
    DivideEntradaPendente();
    ConferePixAoGravar();
    ConfereBanrisul();
    ConfereBoletoAoGravar();
    ConfereFavorecidoAoGravar();
    // The base save runs only after every check passed; each refusal throws EAbort.
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    // Nothing to copy into when the row is not in edit or insert.
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert)) return;
    // A closed or empty grid means nothing was loaded for this slip.
    if (!Q_Grid.Active() || Q_Grid.IsEmpty()) return;
    auto copia = [this] {
        // The row's column is named by the grid's trimmed NOME_CAMPO; an empty name skips that
        // grid row.
        const std::string campo = Trim(Q_Grid.FieldByName("NOME_CAMPO").AsString());
        if (campo.empty()) return;
        TField& f = MainTable->FieldByName(campo);
        const std::string valor = Q_Grid.FieldByName("VALOR_CAMPO").AsString();
        // A date the grid shows blank is no date.
        if (IsDateType(f.DataType()) && Trim(valor).empty())
            f.Clear();
        else
            f.SetAsString(valor);
    };
    // The scroll and editor-exit handlers pass false and copy only the current row.
    if (!todosCampos) {
        copia();
        return;
    }
    // Controls are disabled during the walk so the grid does not repaint for each row, and
    // re-enabled on both paths.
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

// ---- slip capture --------------------------------------------------------------------

const boleto::PaginaBoleto* TF_Titulo_Pagar_Detalhe_Modalidade::PaginaBoleto() const {
    // The slip page depends on the paying bank and leiaute_pagfor; nullptr means the bank has no
    // slip page.
    return boleto::PaginaDoBanco(std::atoi(Coluna("CODIGO_BANCO_MODALIDADE").c_str()), leiaute_pagfor);
}

// The current slip page's entry edit, or nullptr when there is no page or no such control.
TEdit* TF_Titulo_Pagar_Detalhe_Modalidade::EntradaBoleto() const {
    const boleto::PaginaBoleto* p = PaginaBoleto();
    return p ? dynamic_cast<TEdit*>(Controle(p->entrada)) : nullptr;
}

// Item 1 of the page's layout group means a typed line; anything else, including no page, means a
// barcode.
bool TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelBoleto() const {
    const boleto::PaginaBoleto* p = PaginaBoleto();
    auto* g = p ? dynamic_cast<TRadioGroup*>(Controle(p->layout)) : nullptr;
    return g && g->ItemIndex() == 1;
}

// Tested in this order and the first match wins, so a date column is never taken as a number.
boleto::TipoColuna TF_Titulo_Pagar_Detalhe_Modalidade::TipoDaColuna(const TField& f) const {
    if (IsDateType(f.DataType())) return boleto::TipoColuna::Data;
    if (IsIntegerType(f.DataType())) return boleto::TipoColuna::Inteiro;
    if (IsNumericType(f.DataType())) return boleto::TipoColuna::Decimal;
    return boleto::TipoColuna::Texto;
}

// Writes whichever alternative the value holds. Any other alternative clears the column.
void TF_Titulo_Pagar_Detalhe_Modalidade::EscreveValor(const boleto::ValorColuna& v) {
    TField& f = MainTable->FieldByName(v.coluna);
    if (const auto* t = std::get_if<std::string>(&v.valor))
        f.SetAsString(*t);
    else if (const auto* d = std::get_if<double>(&v.valor))
        f.SetAsFloat(*d);
    else if (const auto* i = std::get_if<std::int64_t>(&v.valor))
        f.SetAsLargeInt(*i);
    else if (const auto* dt = std::get_if<TDateTime>(&v.valor))
        f.SetAsDateTime(*dt);
    else
        f.Clear();
}

// Splits the entry into the row's columns using the split configuration for the row's barcode type
// and the page's layout.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    TEdit* entrada = EntradaBoleto();
    if (!entrada || !MainTable) return;
    const std::string texto = entrada->Text();
    std::optional<std::string> erro;
    try {
        // An empty entry or "!" is not split; the grid is still reloaded.
        if (!texto.empty() && texto != "!") {
            std::vector<boleto::CampoConfig> config;
            TQuery q("Data_Base");
            // The configuration rows give, for each column, its order, position and length within
            // the entry.
            q.SQL.SetText(Sql("SQL_ConfigBoleto"));
            q.ParamByName("Id_Tipo_CodBar").SetValue(Variant(std::atof(Coluna("ID_TIPO_CODBAR").c_str())));
            q.ParamByName("Tipo").SetValue(Variant(LinhaDigitavelBoleto() ? 1 : 0));
            q.Open();
            for (; !q.Eof(); q.Next())
                config.push_back({q.FieldByName("ORDEM").AsInteger(),
                                  q.FieldByName("SEQUENCIAL_CONFIG_BOLETO").AsInteger(),
                                  Trim(q.FieldByName("NOME_CAMPO").AsString()),
                                  q.FieldByName("DESCRICAO").AsString(), q.FieldByName("POSICAO").AsInteger(),
                                  q.FieldByName("TAMANHO").AsInteger()});
            // DivideEntrada receives each column's type through the callback; a column missing
            // from the table gives nullopt.
            const boleto::Divisao d = boleto::DivideEntrada(
                texto, config,
                [this](const std::string& c) -> std::optional<boleto::TipoColuna> {
                    const TField* f = MainTable->FindField(c);
                    if (!f) return std::nullopt;
                    return TipoDaColuna(*f);
                },
                Hoje());
            erro = d.erro;
            // Every write was computed first: all of them or none.
            if (!erro && !d.escritas.empty()) {
                // A browsing row is put into edit only when there is something to write.
                if (!Editando()) PoeEmEdicao();
                for (const boleto::ValorColuna& v : d.escritas)
                    EscreveValor(v);
            }
            // The split text is remembered so DivideEntradaPendente does not split it again at
            // save.
            if (!erro) entradaDividida_ = texto;
        }
    } catch (...) {
        // The grid is reloaded on both paths, so it always shows the row as it now stands.
        CarregaCamposBoleto();
        throw;
    }
    // The reload runs before the error box, and then the error aborts.
    CarregaCamposBoleto();
    if (erro) {
        ShowMessage(MsgDlgType::Error, "", *erro);
        throw EAbort();
    }
}

// Rebuilds the grid as one query: a bound one-row select for each configured column of the barcode
// type, joined by UNION ALL.
void TF_Titulo_Pagar_Detalhe_Modalidade::CarregaCamposBoleto() {
    const boleto::PaginaBoleto* p = PaginaBoleto();
    // Without a page or a barcode type there is no configuration to show, and the grid keeps its
    // last state.
    if (!p || !MainTable || Coluna("ID_TIPO_CODBAR").empty()) return;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_CamposBoleto"));
    q.ParamByName("Id_Tipo_CodBar").SetValue(Variant(std::atof(Coluna("ID_TIPO_CODBAR").c_str())));
    q.ParamByName("Tipo").SetValue(Variant(LinhaDigitavelBoleto() ? 1 : 0));
    q.Open();
    // The old grid is closed first and stays closed when the configuration has no rows.
    Q_Grid.Close();
    // An empty configuration leaves the grid closed.
    if (q.IsEmpty()) return;
    // One bound one-row select per field.
    const std::string umaLinha = Sql("SQL_Boleto");
    std::string sql;
    std::vector<std::pair<std::string, Variant>> valores;
    int n = 0;
    // n numbers the rows from 0. Example: three columns give parameters DESCRICAO_CAMPO_0 to
    // DESCRICAO_CAMPO_2, and the same for the other two names.
    for (; !q.Eof(); q.Next(), ++n) {
        const std::string campo = Trim(q.FieldByName("NOME_CAMPO").AsString());
        const std::string sufixo = "_" + std::to_string(n);
        std::string linha = umaLinha;
        // Each copy of the one-row select gets its own parameter names, so the union binds every
        // row's values separately.
        for (const char* par : {"DESCRICAO_CAMPO", "VALOR_CAMPO", "NOME_CAMPO"})
            linha = shell::SubstituiTexto(linha, std::string(":") + par, std::string(":") + par + sufixo);
        sql += (n ? "\nUNION ALL\n" : "") + linha;
        boleto::Valor v;
        // A configured column that the table lacks shows a single space.
        std::string texto = " ";
        if (const TField* f = MainTable->FindField(campo)) {
            const boleto::TipoColuna t = TipoDaColuna(*f);
            if (!f->IsNull()) {
                if (t == boleto::TipoColuna::Decimal)
                    v = f->AsFloat();
                else if (t == boleto::TipoColuna::Inteiro)
                    v = f->AsLargeInt();
                else if (t == boleto::TipoColuna::Data)
                    v = f->AsDateTime();
                else
                    v = f->AsString();
            }
            // A null column leaves v empty, and ValorDaGrade formats that for the grid.
            texto = boleto::ValorDaGrade(t, v);
        }
        valores.emplace_back("DESCRICAO_CAMPO" + sufixo, Variant(q.FieldByName("DESCRICAO").AsString()));
        valores.emplace_back("VALOR_CAMPO" + sufixo, Variant(texto));
        valores.emplace_back("NOME_CAMPO" + sufixo, Variant(campo));
    }
    // All parameters are bound by name after the full text is set, then the grid opens.
    Q_Grid.SQL.SetText(sql);
    for (const auto& [nome, v] : valores)
        Q_Grid.ParamByName(nome).SetValue(v);
    Q_Grid.Open();
}

// Checks the entry when it is left. It acts only for the page that matches the row's bank, so a
// hidden page's exit does nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaEntradaBoleto(const boleto::PaginaBoleto& p) {
    auto* entrada = dynamic_cast<TEdit*>(Controle(p.entrada));
    // An exit from another bank's page returns here, so only the row's own page is checked.
    if (!entrada || !MainTable || PaginaBoleto() != &p) return;
    const std::string texto = entrada->Text();
    const bool linha = LinhaDigitavelBoleto();
    std::string bancoFornecedor;
    if (auto* b = dynamic_cast<TDBEdit*>(Controle(p.bancoFornecedor))) bancoFornecedor = b->Text();
    // ConfereEntrada judges the entry against the page, the code, the layout and the supplier bank
    // typed on the page.
    const boleto::ChecagemEntrada c =
        boleto::ConfereEntrada(p, Coluna("MODALIDADE_PAGAMENTO"), linha, texto, bancoFornecedor);
    if (c.erro) {
        // A result with a caption is a warning; one without a caption is an error.
        ShowMessage(c.titulo.empty() ? MsgDlgType::Error : MsgDlgType::Warning, c.titulo, *c.erro);
        // The rules choose whether the focus goes to the page's supplier-bank field or back to the
        // entry.
        const char* foco = c.foco == boleto::Foco::BancoFornecedor ? p.bancoFornecedor : p.entrada;
        if (auto* w = dynamic_cast<TWinControl*>(Controle(foco)); w && w->CanFocus()) w->SetFocus();
        throw EAbort();
    }
    // The barcode is written only in edit mode and only when the check produced one.
    if (c.codigoBarraBoleto && Editando()) Escreve({"CODIGO_BARRA_BOLETO", *c.codigoBarraBoleto});
    // A typed line is split as the field is left, a barcode on Enter.
    if (linha && boleto::EntradaParaDividir(p, texto)) SetarCodBarraBoleto();
}

// A slip typed or read into the entry and never confirmed: the save runs
// the Enter step on it first, so what the screen shows is what is stored; a
// refusal stops the save with its box and the focus in the entry.
void TF_Titulo_Pagar_Detalhe_Modalidade::DivideEntradaPendente() {
    // Splits an entry the clerk typed or read but never confirmed. Nothing happens when the entry
    // is hidden, not ready to split, or equal to the last split text.
    const boleto::PaginaBoleto* p = PaginaBoleto();
    auto* entrada = p ? dynamic_cast<TEdit*>(Controle(p->entrada)) : nullptr;
    // Only the slip page the row shows: another form's page is not its.
    if (!entrada || !entrada->isVisibleTo(this) || !boleto::EntradaParaDividir(*p, entrada->Text()) ||
        entrada->Text() == entradaDividida_)
        return;
    // Runs the same step Enter would run, including its checks.
    try {
        EnterEntradaBoleto(*p);
    } catch (...) {
        // The check may have sent the focus to the slip's bank.
        if (auto* b = dynamic_cast<TWinControl*>(Controle(p->bancoFornecedor)); ActiveControl() != b)
            if (entrada->CanFocus()) entrada->SetFocus();
        throw;
    }
}

// Enter splits only what the exit's checks pass.
void TF_Titulo_Pagar_Detalhe_Modalidade::EnterEntradaBoleto(const boleto::PaginaBoleto& p) {
    // An entry that is not ready to split does nothing on Enter.
    auto* entrada = dynamic_cast<TEdit*>(Controle(p.entrada));
    if (!entrada || !boleto::EntradaParaDividir(p, entrada->Text())) return;
    // For a typed line the exit step splits it by itself, so it is not split a second time.
    if (LinhaDigitavelBoleto()) {
        SaidaEntradaBoleto(p);
        return;
    }
    // For a barcode, the exit's checks run first. A refusal throws before SetarCodBarraBoleto, so
    // nothing is split.
    SaidaEntradaBoleto(p);
    SetarCodBarraBoleto();
}

// ---- banks and barcode types -------------------------------------------------------

std::string TF_Titulo_Pagar_Detalhe_Modalidade::NomeDoBanco(const std::string& codigo) const {
    // A blank code gives "" without a query.
    if (Trim(codigo).empty()) return {};
    // The code is looked up as a number, so "033" finds bank 33.
    const Variant v = shell::BuscaCampo("ZANTO_FIN.BANCO", "NOME", "CODIGO_BANCO", shell::Condicao(),
                                        Variant(std::atof(codigo.c_str())));
    return v.isNullOrEmpty() ? std::string() : v.toString();
}

// texto is the edit's own text, while codigo is the row's column; each kind of exit uses one or
// both.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaiDoBanco(TDBEdit* campo, SaidaBanco tipo) {
    if (!Editando()) return;
    // The edit's text decides whether the field is empty.
    const std::string texto = Trim(campo->Text());
    const std::string codigo = Coluna("CODIGO_BANCO_FORNECEDOR");
    auto nome = [&](const std::string& n) {
        Escreve({"BANCO_CREDITO", n.empty() ? std::nullopt : std::optional(n)});
    };
    switch (tipo) {
    // The quiet kinds never refuse. A name that cannot be read leaves BANCO_CREDITO as it was.
    case SaidaBanco::Quieta:
    case SaidaBanco::QuietaDDA:
    case SaidaBanco::QuietaNaoZero:
        // QuietaNaoZero skips the name lookup for an empty or zero bank, leaving the name as it
        // was.
        if (tipo != SaidaBanco::QuietaNaoZero || std::atof(codigo.c_str()) != 0) {
            try {
                nome(NomeDoBanco(codigo));
            } catch (const Exception&) {
                // A name that cannot be read leaves the field as it is.
            }
        }
        // The DDA panel is shown for any bank other than "237", and hidden when there is no bank.
        if (tipo == SaidaBanco::QuietaDDA) {
            modelo_.Mostra("pnlDDA", !codigo.empty() && codigo != "237");
            Espelha({});
        }
        break;
    // An empty field does nothing. Bank "1" clears the clearing code.
    case SaidaBanco::Compensacao:
        if (texto.empty()) break;
        nome(NomeDoBanco(codigo));
        // Bank "1" takes no clearing code.
        if (codigo == "1") Escreve({"CODIGO_COMPENSACAO", std::nullopt});
        break;
    // An empty field clears the name. NaoEncontrado also shows a box for an unknown bank, but does
    // not abort.
    case SaidaBanco::LimpaVazia:
    case SaidaBanco::NaoEncontrado: {
        const std::string n = texto.empty() ? std::string() : NomeDoBanco(codigo);
        nome(n);
        // The focus goes back to the field, yet the exit completes.
        if (tipo == SaidaBanco::NaoEncontrado && !texto.empty() && n.empty()) {
            ShowMessage(MsgDlgType::Error, "", "Banco não encontrado. Verifique!");
            if (campo->CanFocus()) campo->SetFocus();
        }
        break;
    }
    // An unknown bank writes an empty name, shows a box and aborts the exit.
    case SaidaBanco::Recusa: {
        if (texto.empty()) break;
        const std::string n = NomeDoBanco(codigo);
        nome(n);
        if (n.empty()) {
            ShowMessage(MsgDlgType::Error, "", "Banco do Fornecedor não Localizado! Por favor, verifique!");
            throw EAbort();
        }
        break;
    }
    }
}

// The rules' call: the bank's name only; each field's own exit refuses.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoFavorecido() {
    // A failed lookup leaves the name as it was, the same as the quiet exit.
    if (!Editando()) return;
    try {
        const std::string n = NomeDoBanco(Coluna("CODIGO_BANCO_FORNECEDOR"));
        Escreve({"BANCO_CREDITO", n.empty() ? std::nullopt : std::optional(n)});
    } catch (const Exception&) {
        // As the quiet exit: the name stays as it was.
    }
}

// Runs the current slip page's bank exit; a bank without a slip page does nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoBoleto() {
    if (const boleto::PaginaBoleto* p = PaginaBoleto()) SaidaBancoDaPagina(*p);
}

// The bank's default barcode type; 0 when the query finds none.
double TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadrao(double banco) const {
    const Variant v = shell::Primeiro(Sql("SQL_TipoCodBarPadrao"), {{"CODIGO_BANCO", Variant(banco)}});
    return v.isNullOrEmpty() ? 0 : v.toDouble();
}

// The label shows the bank name, or stays empty when the lookup fails.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoDaPagina(const boleto::PaginaBoleto& p) {
    const std::string codigo = Coluna("CODIGO_BANCO_FORNECEDOR");
    std::string nome;
    try {
        nome = NomeDoBanco(codigo);
    } catch (const Exception&) {
        // The label stays empty.
    }
    if (auto* l = dynamic_cast<TLabel*>(Controle(boleto::RotuloBancoDaPagina(p))))
        l->setText(QString::fromStdString(nome));
    // Only a CNAB-240 page reports an unknown bank, and it does not abort.
    if (p.cnab240 && !Trim(codigo).empty() && nome.empty()) {
        ShowMessage(MsgDlgType::Error, "", "Banco não encontrado. Verifique!");
        if (auto* b = dynamic_cast<TWinControl*>(Controle(p.bancoFornecedor)); b && b->CanFocus())
            b->SetFocus();
    }
    // A type chosen by hand stays while the bank does.
    if (Editando() && ((!codigo.empty() && std::atof(codigo.c_str()) != NovoCodBanco) ||
                       Coluna("ID_TIPO_CODBAR").empty())) {
        // Example: NovoCodBanco 237 and row bank 1. The banks differ, so the type becomes bank 1's
        // default when that default is above 0, and NovoCodBanco becomes 1.
        const double tipo = TipoCodBarPadrao(std::atof(codigo.c_str()));
        NovoCodBanco = std::atof(codigo.c_str());
        if (tipo > 0) Escreve({"ID_TIPO_CODBAR", FormatFloat("0", tipo)});
    }
    // Always ends in the type step, which aborts when there is no supplier bank.
    SaidaTipoCodBar(p);
}

// Without a supplier bank, nothing about the type can be shown: the step warns, focuses the page's
// bank field and aborts.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaTipoCodBar(const boleto::PaginaBoleto& p) {
    if (Coluna("CODIGO_BANCO_FORNECEDOR").empty()) {
        ShowMessage(MsgDlgType::Warning, ".:: Advertência ::.",
                    "Informe o banco do fornecedor/pagamento para continuar!");
        if (auto* b = dynamic_cast<TWinControl*>(Controle(p.bancoFornecedor)); b && b->CanFocus())
            b->SetFocus();
        throw EAbort();
    }
    std::string descricao;
    try {
        if (!Coluna("ID_TIPO_CODBAR").empty()) {
            // The description comes only from a type of the row's supplier bank, so a type of
            // another bank leaves the label empty.
            const Variant v = shell::BuscaCampo(
                "ZANTO_FIN.TIPO_CODBAR", "DESCRICAO", "ID_TIPO_CODBAR",
                shell::Condicao("CODIGO_BANCO = " +
                                FormatFloat("0", std::atof(Coluna("CODIGO_BANCO_FORNECEDOR").c_str()))),
                Variant(std::atof(Coluna("ID_TIPO_CODBAR").c_str())));
            descricao = v.isNullOrEmpty() ? std::string() : v.toString();
        }
    } catch (const Exception&) {
        // The label stays empty.
    }
    if (auto* l = dynamic_cast<TLabel*>(Controle(boleto::RotuloTipoDaPagina(p))))
        l->setText(QString::fromStdString(descricao));
    // The grid is reloaded for the type now in the row.
    CarregaCamposBoleto();
}

// Confirms the paying bank once the field is left. It fills the proposed payee bank, the bank's
// name and leiaute_pagfor, then shows the bank's tab.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(TObject*) {
    // Only a paying bank the clerk typed or looked up, and changed, is
    // confirmed: passing through the field, or a value set by code, leaves
    // the row as the show left it (a PIX row would get back the supplier
    // account the show cleared).
    if (!bancoDigitado_) return;
    // Leaving the field with the bank already confirmed only drops the typed flag.
    const std::string banco = Coluna("CODIGO_BANCO_MODALIDADE");
    if (banco == bancoConfirmado_) {
        bancoDigitado_ = false;
        return;
    }
    // An empty or zero bank skips every lookup but is still confirmed, and MostraTabBanco then
    // hides every tab.
    if (!banco.empty() && std::atof(banco.c_str()) != 0) {
        if (Editando()) {
            // The proposed payee bank is found by the title and the modality id.
            const Variant proposto = shell::Primeiro(
                Sql("SQL_BancoProposto"),
                {{"titulo", Variant(std::atof(Coluna("SEQUENCIAL_TITULO_PAGAR").c_str()))},
                 {"titulo_modalidade", Variant(std::atof(Coluna("ID_TITULO_PAGAR_MODALIDADE").c_str()))}});
            TField* f = MainTable->FindField("CODIGO_BANCO_FORNECEDOR");
            if (!proposto.isNullOrEmpty() && f && !f->ReadOnly) {
                // In edit mode the proposed bank replaces the current one; on insert it fills only
                // an empty column. A read-only column is never written.
                if (MainTable->State() == dsEdit || f->IsNull()) f->SetValue(proposto);
                const std::string n = NomeDoBanco(Coluna("CODIGO_BANCO_FORNECEDOR"));
                Escreve({"BANCO_CREDITO", n.empty() ? std::nullopt : std::optional(n)});
            }
        }
        // The name and layout come only from a bank row where REMESSA_PAGAMENTO_ELETRONICO is not
        // null.
        const shell::Condicao comRemessa("REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL");
        const Variant codigo(std::atof(banco.c_str()));
        const Variant nome = shell::BuscaCampo("ZANTO_FIN.BANCO", "NOME", "CODIGO_BANCO", comRemessa, codigo);
        Escreve({"BANCO_MODALIDADE", nome.isNullOrEmpty() ? std::nullopt : std::optional(nome.toString())});
        const Variant leiaute =
            shell::BuscaCampo("ZANTO_FIN.BANCO", "LEIAUTE_PAGFOR", "CODIGO_BANCO", comRemessa, codigo);
        // leiaute_pagfor is set before the check, so it is empty when the bank is refused.
        leiaute_pagfor = leiaute.isNullOrEmpty() ? std::string() : leiaute.toString();
        // An empty layout refuses the bank. Every tab is hidden and the confirmed bank is cleared,
        // and bancoDigitado_ stays set.
        if (Trim(leiaute_pagfor).empty()) {
            ShowMessage(MsgDlgType::Error, "", "Banco não Localizado! Por favor, verifique!");
            for (const regras::Aba& a : regras::Abas()) {
                modelo_.Mostra(a.nome, false);
                if (auto* t = dynamic_cast<TTabSheet*>(Controle(a.nome))) t->SetTabVisible(false);
            }
            bancoConfirmado_.clear();
            throw EAbort();
        }
    }
    // A refused bank is checked again at the next exit.
    bancoDigitado_ = false;
    // The bank is confirmed before the tab is shown, so a second exit without a change does
    // nothing.
    bancoConfirmado_ = banco;
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(TObject*) {
    const int banco = std::atoi(Coluna("CODIGO_BANCO_MODALIDADE").c_str());
    // PIX counts only for banks 341, 237, 41 and 637 with codes "45" or "47".
    const std::string codigo = Coluna("MODALIDADE_PAGAMENTO");
    const bool pix =
        (banco == 341 || banco == 237 || banco == 41 || banco == 637) && (codigo == "45" || codigo == "47");
    // Only what the row holds goes to the register: a QR-code row carries no
    // key (the show empties it), and an empty key or account never replaces
    // the supplier's.
    const bool chave = pix && codigo == "45" && !Trim(Coluna("CHAVE_PIX")).empty();
    // Any row other than a PIX "45" row sends its account, but only when it has both a bank and an
    // account number.
    const bool conta = !(pix && codigo == "45") && !Coluna("CODIGO_BANCO_FORNECEDOR").empty() &&
                       !Trim(Coluna("CONTA_CORRENTE_FORNECEDOR")).empty();
    if (!chave && !conta) {
        ShowMessage(MsgDlgType::Information, "",
                    "A linha não tem chave PIX nem conta-corrente para atualizar no cadastro do fornecedor!");
        return;
    }
    // The question names the key when a key is sent, and the account otherwise.
    if (MessageDlg(chave
                       ? "Confirma a atualização dos dados referente \r ao tipo de chave e à chave PIX no "
                         "cadastro do fornecedor?"
                       : "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no "
                         "cadastro do fornecedor?",
                   MsgDlgType::Information, mbYesNo) != mrYes)
        return;
    const Variant fornecedor(std::atof(DoTitulo("CODIGO_FORNECEDOR").c_str()));
    auto texto = [this](const char* c) { return Variant(Coluna(c)); };
    try {
        TQuery q("Data_Base");
        // A key refused at the save does not reach the supplier either.
        if (codigo == "45" && !ConfereChavePix(nullptr)) throw EAbort();
        // Either the key and its type or the five account columns are bound; the supplier
        // parameter is bound for both.
        if (chave) {
            q.SQL.SetText(Sql("SQL_AtualizaPixFornecedor"));
            q.ParamByName("tipo_chave").SetValue(texto("TIPO_CHAVE"));
            q.ParamByName("chave_pix").SetValue(texto("CHAVE_PIX"));
        } else {
            q.SQL.SetText(Sql("SQL_AtualizaContaFornecedor"));
            const std::string b = Coluna("CODIGO_BANCO_FORNECEDOR");
            q.ParamByName("codigo_banco").SetValue(b.empty() ? Variant() : Variant(std::atof(b.c_str())));
            q.ParamByName("codigo_agencia").SetValue(texto("CODIGO_AGENCIA_FORNECEDOR"));
            q.ParamByName("digito_agencia").SetValue(texto("DIGITO_AGENCIA_FORNECEDOR"));
            q.ParamByName("conta_corrente_fornecedor").SetValue(texto("CONTA_CORRENTE_FORNECEDOR"));
            q.ParamByName("digito_conta_corrente").SetValue(texto("DIGITO_CONTA_FORNECEDOR"));
        }
        // The supplier is the title's, bound as a number.
        q.ParamByName("fornecedor").SetValue(fornecedor);
        // Inside the goods-return wizard's transaction this joins it; the
        // owner alone commits.
        TransacaoOuSavepoint frame(shell::BaseDeDados());
        // Runs inside the frame opened above, so a failure before Confirma leaves the supplier row
        // unchanged.
        q.ExecSQL();
        // No supplier row took the data: nothing was updated.
        if (q.RowsAffected() == 0) throw Exception("fornecedor não encontrado");
        // Confirmed only after at least one supplier row took the data.
        frame.Confirma();
    } catch (const Exception&) {
        ShowMessage(MsgDlgType::Warning, "", "Não foi possível atualizar os dados no cad. do forncedor!");
        throw EAbort();
    }
    // Only the account update shows a closing notice.
    if (!chave) ShowMessage(MsgDlgType::Warning, "", "Dados atualizados!");
}

// ---- payment codes and branches ------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoPagamento(bool silenciosa) {
    // Leaving a payment-code field fills the id and description of that code.
    const std::string codigo = Coluna("CODIGO_PARAMETRO_PAG_INSS");
    // An empty or zero code does nothing.
    if (!Editando() || codigo.empty() || std::atof(codigo.c_str()) == 0) return;
    try {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_CodigoPagamento"));
        // The code is bound as an integer, so "12.5" looks up 12.
        q.ParamByName("CODIGO_PARAMETRO_PAG_INSS").SetValue(Variant(std::atoi(codigo.c_str())));
        q.Open();
        if (silenciosa) {
            // An unknown code empties the description and the id (an id
            // kept would pay the previous code's parameter), silently.
            Escreve({"DESCRICAO_PARAMETRO_PAG_INSS",
                     q.IsEmpty() ? std::nullopt : std::optional(q.FieldByName("DESCRICAO").AsString())});
            Escreve({"ID_PARAMETRO_PAGAMENTO_INSS",
                     q.IsEmpty() ? std::nullopt
                                 : std::optional(q.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").AsString())});
            return;
        }
        // The visible path shows a box, clears both columns and lets the exit complete.
        if (q.IsEmpty()) {
            ShowMessage(MsgDlgType::Error, "", "Atenção! \rCódigo de Pagamento não localizado!");
            Escreve({"ID_PARAMETRO_PAGAMENTO_INSS", std::nullopt});
            Escreve({"DESCRICAO_PARAMETRO_PAG_INSS", std::nullopt});
            return;
        }
        Escreve({"ID_PARAMETRO_PAGAMENTO_INSS", q.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").AsString()});
        Escreve({"DESCRICAO_PARAMETRO_PAG_INSS", q.FieldByName("DESCRICAO").AsString()});
    } catch (const EDatabaseError&) {
        // A database error leaves the columns as they were.
    }
}

// Shows the branch name next to the Citibank branch code field.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaFilialCitibank() {
    const std::string filial = Coluna("CODIGO_FILIAL");
    std::string nome;
    // No dataset or no branch leaves the label empty.
    if (DS_Modalidade.DataSet() && !filial.empty()) {
        // Wraps the branch list's own SQL and keeps the row whose "Código" column equals the
        // branch.
        const Variant v =
            shell::Primeiro("SELECT /*PRG #6018 */ \"Filial\" FROM (" + Sql("SQL_FilialCitiBank") +
                                ") WHERE \"Código\" = :codigo_filial",
                            {{"codigo_filial", Variant(filial)}});
        nome = v.isNullOrEmpty() ? std::string() : v.toString();
    }
    // The label is always rewritten, empty when nothing matched.
    lblFilialCitiBank->setText(QString::fromStdString(nome));
}

// ---- bills and taxes with barcode -----------------------------------------------------

const std::vector<TF_Titulo_Pagar_Detalhe_Modalidade::PaginaTributo>&
TF_Titulo_Pagar_Detalhe_Modalidade::PaginasTributo() {
    // One entry per bank. Each gives, in order, its layout group, barcode, the four blocks, due
    // date, value, the two clear buttons and a flag that ConfereBloco receives. The table is built
    // once and shared.
    static const std::vector<PaginaTributo> t = {
        {33,
         "rgTipoLayoutSantanderCtaTriComCodigoBarra",
         "edtCodBarraSantanderCtaTriComCodigoBarra",
         {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
          "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
         "edtDataVencimentoSantanderCtaTriComCodigoBarra",
         "edtValorSantanderCtaTriComCodigoBarra",
         "SpeedButton24",
         "SpeedButton28",
         true},
        {41,
         "RdGTipoLayoutTributosBanrisul",
         "EdtCodBarraBanrisulCtaTriComCodigoBarra",
         {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
          "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
         "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
         "edtValorBanrisulCtaTriComCodigoBarra",
         "SpeedButton39",
         "btnBanrisulCodBrrasLimpaLinhaDigitavel",
         false},
        {237,
         "rgTipoLayoutBradescoCtaTriComCodigoBarra",
         "edtCodBarraBradescoCtaTriComCodigoBarra",
         {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
          "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
         "edtDataVencimentoCtaTriComCodigoBarra",
         "edtValorCtaTriComCodigoBarra",
         "SpeedButton27",
         "SpeedButton13",
         true},
        {637,
         "RdGTipoLayoutTributosSofisa",
         "EdtCodBarraSofisaCtaTriComCodigoBarra",
         {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
          "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
         "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
         "edtValorSofisaCtaTriComCodigoBarra",
         "btnCodBarraSofisaCtaTriComCodigoBarra",
         "btnSofisaCodBrrasLimpaLinhaDigitavel",
         false},
        {756,
         "RdGTipoLayoutTributosSicoob",
         "EdtCodBarraSicoobCtaTriComCodigoBarra",
         {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
          "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
         "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
         "edtValorSicoobCtaTriComCodigoBarra",
         "SpeedButton30",
         "SpeedButton32",
         true},
    };
    return t;
}

// Finds the tax page for the row's paying bank.
const TF_Titulo_Pagar_Detalhe_Modalidade::PaginaTributo*
TF_Titulo_Pagar_Detalhe_Modalidade::PaginaTributoDoBanco() const {
    const int banco = std::atoi(Coluna("CODIGO_BANCO_MODALIDADE").c_str());
    // Bank 237 has a tax page only with the "CNAB 240" layout.
    if (banco == 237 && leiaute_pagfor != "CNAB 240") return nullptr;
    for (const PaginaTributo& p : PaginasTributo())
        if (p.banco == banco) return &p;
    return nullptr;
}

// "L" makes the four blocks editable and the barcode not; "B" does the reverse.
void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaLayoutTributo(const std::string& tipo) {
    const PaginaTributo* p = PaginaTributoDoBanco();
    if (!p) return;
    const bool linha = tipo == "L";
    auto editavel = [this](const char* nome, bool on) {
        if (auto* e = dynamic_cast<TControl*>(Controle(nome))) shell::HabilitaCampoBooleano(e, on);
    };
    // The barcode is editable only in the barcode layout.
    editavel(p->barra, !linha);
    for (const char* b : p->blocos)
        editavel(b, linha);
    // The due date is editable only when the row's barcode carries no due date of its own.
    editavel(p->vencimento,
             !boleto::PossuiVencimentoCodBar(Coluna("CODIGO_BARRA_BOLETO"), EmissaoDoTitulo()));
    // The value is never editable; it always comes from the decoded barcode.
    editavel(p->valor, false);
}

// Decodes a tax barcode and writes everything it holds to the row, all or nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaBarraTributo(const PaginaTributo& p, const std::string& barra,
                                                            bool escreveBarra) {
    boleto::TCodBarFEBRABAN r;
    // Decodes first, so a refused barcode shows its box and aborts before anything is written.
    if (auto erro = boleto::DecodificaCodBarFEBRABAN(barra, EmissaoDoTitulo(), r)) {
        ShowMessage(MsgDlgType::Error, "", *erro);
        throw EAbort();
    }
    // A browsing row is put into edit before the writes.
    if (!Editando()) PoeEmEdicao();
    // The exit path passes false: the bound edit has already put the barcode into the row.
    if (escreveBarra) Escreve({"CODIGO_BARRA_BOLETO", barra});
    // A due date is written only when the barcode carries one.
    if (r.DataVencimento.value > 0)
        MainTable->FieldByName("DATA_VENCIMENTO_BOLETO").SetAsDateTime(r.DataVencimento);
    const std::string blocos[] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                                  r.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        Escreve({"LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1), blocos[i]});
    Escreve({"LINHA_DIGITAVEL_BOLETO", blocos[0] + blocos[1] + blocos[2] + blocos[3]});
    MainTable->FieldByName("VALOR").SetAsFloat(r.Valor);
    // Bank 33 also stores the value as the document value.
    if (p.banco == 33) MainTable->FieldByName("VALOR_DOCUMENTO").SetAsFloat(r.Valor);
    if (auto* v = dynamic_cast<TControl*>(Controle(p.vencimento)))
        shell::HabilitaCampoBooleano(v, r.DataVencimento.value <= 0);
}

// Applies the barcode the clerk left in the page's barcode edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBarraTributo(const PaginaTributo& p) {
    auto* barra = dynamic_cast<TDBEdit*>(Controle(p.barra));
    if (!barra || !MainTable || PaginaTributoDoBanco() != &p) return;
    const std::string texto = barra->Text();
    if (texto.empty()) return;
    // The row already holds the text, because the edit is bound.
    AplicaBarraTributo(p, texto, false);
}

// Leaving a block matters only in the typed-line layout on the row's own tax page.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBlocoTributo(const PaginaTributo& p, int n) {
    auto* g = dynamic_cast<TRadioGroup*>(Controle(p.layout));
    // Item 1 is the typed-line layout. Any other layout, or another bank's page, returns.
    if (!g || g->ItemIndex() != 1 || !MainTable || PaginaTributoDoBanco() != &p) return;
    std::array<std::string, 4> blocos;
    for (int i = 0; i < 4; ++i)
        if (auto* e = dynamic_cast<TDBEdit*>(Controle(p.blocos[static_cast<std::size_t>(i)])))
            blocos[static_cast<std::size_t>(i)] = e->Text();
    // n is the block just left (0 to 3).
    const boleto::ChecagemBloco c = boleto::ConfereBloco(n, blocos, p.focoNoBloco);
    if (c.erro) {
        ShowMessage(c.aviso ? MsgDlgType::Warning : MsgDlgType::Error, "", *c.erro);
        // The check chooses the focus: the barcode, the first block, or the block just left; any
        // other result moves no focus.
        const char* foco = c.foco == boleto::ChecagemBloco::Barra    ? p.barra
                           : c.foco == boleto::ChecagemBloco::Bloco1 ? p.blocos[0]
                           : c.foco == boleto::ChecagemBloco::Bloco  ? p.blocos[static_cast<std::size_t>(n)]
                                                                     : nullptr;
        if (auto* w = foco ? dynamic_cast<TWinControl*>(Controle(foco)) : nullptr; w && w->CanFocus())
            w->SetFocus();
        throw EAbort();
    }
    // The line is not yet complete enough to form a barcode, so nothing is written.
    if (!c.codigoBarra) return;
    // The rebuilt barcode is written only once it decodes.
    AplicaBarraTributo(p, *c.codigoBarra, true);
}

// ---- the serial reader ------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar() {
    // The port is closed first and stays closed when the workstation has no parameter row, keeping
    // the constructor's defaults.
    try {
        ComPortLeitor.Close();
        Q_ParametroPerifericos.Close();
        // The company is floored to a whole number, 0 when none, and the station name is
        // uppercased before the lookup.
        const Variant empresa = shell::EmpresaAtual();
        Q_ParametroPerifericos.ParamByName("codigo_empresa")
            .SetValue(Variant(empresa.isNullOrEmpty() ? 0.0 : std::floor(empresa.toDouble())));
        Q_ParametroPerifericos.ParamByName("estacao").SetValue(Variant(UpperCase(shell::NomeEstacao())));
        Q_ParametroPerifericos.Open();
        // No parameter row: the port stays closed and no box is shown.
        if (Q_ParametroPerifericos.IsEmpty()) return;
        const auto texto = [this](const char* c) {
            const TField& f = Q_ParametroPerifericos.FieldByName(c);
            return f.IsNull() ? std::string() : f.AsString();
        };
        const auto numero = [this](const char* c) -> std::optional<double> {
            const TField& f = Q_ParametroPerifericos.FieldByName(c);
            if (f.IsNull()) return std::nullopt;
            return f.AsFloat();
        };
        io::LinhaParametroBalanca l;
        l.porta = texto("PORTA_LEITOR");
        l.bitsSegundos = numero("BITS_SEGUNDOS_LEITOR");
        l.bitsDados = numero("BITS_DADOS_LEITOR");
        l.bitsParada = numero("BITS_PARADA_LEITOR");
        l.paridade = texto("PARIDADE_LEITOR");
        l.controleFluxo = texto("CONTROLE_FLUXO_LEITOR");
        // Each null column gives nullopt or "", and ConfiguracaoDaBalanca keeps the current
        // setting for those, so only the stored settings change.
        ComPortLeitor.Config = io::ConfiguracaoDaBalanca(ComPortLeitor.Config, l);
        ComDataPacketLeitor.StartString.clear();
        ComDataPacketLeitor.StopString = "\r\n";
        // Opening can throw; the catch shows the box, and the port stays as it ended up.
        ComPortLeitor.Open();
    } catch (const std::exception&) {
        // The screen works on without the reader.
        MessageDlg(kLeitorNaoAbriu, MsgDlgType::Error, mbOK);
    }
}

// Puts one reading from the reader into the field that the bank, layout and code choose.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(TObject*, const std::string& pacote) {
    // A locked row takes no readings.
    if (travada_) return;
    const std::string texto = Trim(pacote);
    // A bare line end is no reading: what the row or the entry holds stays.
    if (texto.empty()) return;
    TDataSet* ds = DS_Modalidade.DataSet();
    if (!ds || !ds->Active()) return;
    // An empty field name means the row has no field for readings, and the box at the end is
    // shown.
    const std::string campo = boleto::CampoDaLeitura(std::atoi(Coluna("CODIGO_BANCO_MODALIDADE").c_str()),
                                                     leiaute_pagfor, Coluna("MODALIDADE_PAGAMENTO"));
    QWidget* w = campo.empty() ? nullptr : Controle(campo);
    if (dynamic_cast<TDBEdit*>(w)) {
        // The collection barcode is the row's: decoded at once, as its exit
        // does, and written whole or not at all.
        const PaginaTributo* p = PaginaTributoDoBanco();
        // A bound edit is used only when it is the row's tax barcode.
        if (!p || campo != p->barra) return;
        // A refused decode leaves the row unchanged; its box has been shown.
        try {
            AplicaBarraTributo(*p, texto, true);
        } catch (const EAbort&) {
            // The decoder's box was shown; the row is as it was.
        }
    } else if (auto* entrada = dynamic_cast<TEdit*>(w)) {
        // A bank slip waits in the entry for the clerk; one longer than the
        // entry takes is refused, not cut.
        if (entrada->MaxLength() > 0 && static_cast<int>(texto.size()) > entrada->MaxLength()) {
            // The entry's maximum length caps the reading; a longer reading shows the message for
            // the current layout and is dropped.
            ShowMessage(MsgDlgType::Error, "",
                        LinhaDigitavelBoleto()
                            ? "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"
                            : "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
            return;
        }
        // The reading replaces the entry's text whole.
        entrada->SetText(texto);
        // Split as Enter would split it; a refusal's box was shown and the
        // reading stays in the entry.
        if (const boleto::PaginaBoleto* p = PaginaBoleto();
            p && Controle(p->entrada) == entrada && entrada->isVisibleTo(this)) {
            // Runs the Enter step only when the entry is the row's page entry and visible. A
            // refusal leaves the reading in the entry.
            try {
                EnterEntradaBoleto(*p);
            } catch (const EAbort&) {
            }
        }
    } else {
        // No field for a reading means there is no paying bank to read for.
        MessageDlg("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!", MsgDlgType::Error, mbOK);
    }
}

// Reconfigures the port by hand through ConfiguraPortaSerial and opens it if it is not connected;
// any failure is swallowed.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(TObject*) {
    try {
        ComPortLeitor.Close();
        // The port is closed before the new settings are applied.
        ConfiguraPortaSerial(ComPortLeitor);
        if (!ComPortLeitor.Connected()) ComPortLeitor.Open();
    } catch (const std::exception&) {
        // The lights show whether the port ended up open.
    }
}

// A reader light by name, found through porNome_, where the constructor registered each light it
// created.
TComLed* TF_Titulo_Pagar_Detalhe_Modalidade::LedLeitor(const std::string& nome) const {
    return dynamic_cast<TComLed*>(Controle(nome));
}

} // namespace zanto::payment_modalities
