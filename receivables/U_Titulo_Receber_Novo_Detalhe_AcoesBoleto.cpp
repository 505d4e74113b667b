// The record screen's boleto actions: the "Boleto" tab's stored boletos and
// its Visualiza, Envia, Atualizar, Complementar and Substituir, the check
// that the title's electronic invoice is authorized, and the "Serasa/PEFIN"
// tab's Visualiza.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "bankslip_issue/U_EdocImpressaoBoleto.h"
#include "bankslip_issue/U_RegrasBoleto.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/io/arquivos.h"
#include "platform/ui/grids.h"
#include "receivables/titulo_receber_regras.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_Notify.h"

#include <QBoxLayout>

namespace zanto::receivables {

namespace acoes_boleto {

// Looks up the connection registered as "Data_Base" and throws if there is none. The Serasa
// action's transaction frames therefore never run without a connection.
TDatabase& BancoAcoesBoleto() {
    TDatabase* db = TDatabase::Find("Data_Base");
    if (!db) throw Exception("Banco de dados \"Data_Base\" não encontrado");
    return *db;
}

// The engine for one action, owned by the screen and freed on every path.
struct TMotorDaAcao {
    explicit TMotorDaAcao(TComponent* dono) { CreateForm(dono, bankslip_issue::F_eDocImpressaoBoleto); }
    ~TMotorDaAcao() { FreeAndNil(bankslip_issue::F_eDocImpressaoBoleto); }
    // Reaches the form through the global that the destructor frees and nulls, so use it only
    // while this object lives.
    bankslip_issue::TF_eDocImpressaoBoleto& operator*() const {
        return *bankslip_issue::F_eDocImpressaoBoleto;
    }
};

} // namespace acoes_boleto

using namespace acoes_boleto;

// Sets the SQL for the boleto grid and for the four checks the boleto actions run, then builds the
// grid. The grid lists boletos newest first, and ties on creation time go to the higher id. Origin
// 'A' shows as Faturamento; any other value, null included, shows as Manual.
void TF_Titulo_Receber_Novo_Detalhe::CriaGradeBoletos() {
    qryTituloReceberBoleto.SQL.SetText(
        "SELECT /*PRG# 4050*/ b.id_titulo_receber_boleto, b.sequencial_titulo_receber, b.boleto_impresso, "
        "b.nome_arquivo, b.usuario_criacao, b.data_criacao, b.origem, b.valor_boleto, b.justificativa, "
        "CASE WHEN b.origem = 'A' THEN 'Faturamento' ELSE 'Manual' END descricao_origem "
        "FROM zanto_fin.titulo_receber_boleto b WHERE b.sequencial_titulo_receber = "
        ":SEQUENCIAL_TITULO_RECEBER "
        "ORDER BY b.data_criacao DESC, b.id_titulo_receber_boleto DESC");
    // Runs before every open and binds the key of the record screen's current title. With no row
    // it binds null, and "= NULL" matches nothing in SQL, so the grid opens empty instead of
    // failing.
    qryTituloReceberBoleto.BeforeOpen = [this](TDataSet&) {
        const TDataSet& row = Linha();
        qryTituloReceberBoleto.ParamByName("SEQUENCIAL_TITULO_RECEBER")
            .SetValue(row.Active() && !row.IsEmpty() ? row.FieldByName("CHAVE").Value() : Variant());
    };
    // Applied after each open. FindField leaves the format unset instead of throwing when the
    // column is absent.
    qryTituloReceberBoleto.AfterOpen = [this](TDataSet&) {
        if (TField* v = qryTituloReceberBoleto.FindField("VALOR_BOLETO")) v->DisplayFormat = ",0.00";
    };
    // Holds one company's sales parameters. The new and complementary actions read the discount
    // flag; the complementary one also reads the cancellation instruction.
    Q_ParametrosVenda.SQL.SetText("SELECT desconto_abatimento_boleto, codigo_instrucao_cancelamento "
                                  "FROM zanto_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA");
    // Lists the title's instructions that change the value ('V'), take no complement ('N') and
    // update the title. It returns rows only when the title already has at least one stored
    // boleto, because of the EXISTS. btnNovoBoletoClick refuses a new boleto when it is not empty.
    Q_InstrucaoValor.SQL.SetText(
        "SELECT it.codigo_instrucao_cobranca FROM zanto_fin.instrucao_titulo it JOIN "
        "zanto_fin.instrucao_cobranca "
        "ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca WHERE "
        "it.sequencial_titulo_receber = "
        ":TITULO AND ic.campo_modificacao = 'V' AND ic.tipo_complemento = 'N' AND ic.atualiza_titulo = 1 AND "
        "EXISTS (SELECT 1 FROM zanto_fin.titulo_receber_boleto b WHERE b.sequencial_titulo_receber = "
        ":TITULO)");
    // Returns a row when this title is the destination of a conversion with origin 'B'.
    // AbreBoletoComplementar uses this as originadoDeBoleto.
    Q_VerficaConversao.SQL.SetText("SELECT sequencial_item_conversao FROM zanto_fin.item_conversao_receber "
                                   "WHERE sequencial_titulo_destino = :TITULO AND origem = 'B'");
    // Returns one row, whose single column is read as 1 for "withdrawn from the bank".
    Q_RetiradaBanco.SQL.SetText(
        "SELECT zanto_fin.pkg_titulo_receber.possui_retirada_banco(:TITULO) retirada FROM dual");
    // The grid is created here and inserted at position 0 of the tab's box layout with stretch 1.
    // It therefore sits above the tab's other widgets and takes the spare height. If the tab has
    // no box layout, the grid is not placed in one.
    DBGridBoleto = new TDBGrid(TabBoleto);
    DBGridBoleto->SetName("DBGridBoleto");
    if (auto* l = qobject_cast<QBoxLayout*>(TabBoleto->layout())) l->insertWidget(0, DBGridBoleto, 1);
    DBGridBoleto->SetDataSource(&DS_TituloReceberBoleto);
    // QT_TR_NOOP only marks each caption for translation; each column is given as field, caption
    // and width.
    DBGridBoleto->Columns().Add("DESCRICAO_ORIGEM", QT_TR_NOOP("Origem"), 90);
    DBGridBoleto->Columns().Add("DATA_CRIACAO", QT_TR_NOOP("Criação"), 125);
    DBGridBoleto->Columns().Add("USUARIO_CRIACAO", QT_TR_NOOP("Usuário"), 90);
    DBGridBoleto->Columns().Add("VALOR_BOLETO", QT_TR_NOOP("Valor Boleto"), 100);
    DBGridBoleto->Columns().Add("JUSTIFICATIVA", QT_TR_NOOP("Justificativa"), 300);
}

void TF_Titulo_Receber_Novo_Detalhe::AbreBoletosDoTitulo() {
    // The boleto grid and the company's sales parameters the boleto actions read.
    qryTituloReceberBoleto.Close();
    qryTituloReceberBoleto.Open();
    const TDataSet& row = Linha();
    Q_ParametrosVenda.Close();
    // Uses the current row's company, or null when there is no row. The parameters then open
    // empty, and callers treat that as the discount flag being off.
    Q_ParametrosVenda.ParamByName("CODIGO_EMPRESA")
        .SetValue(row.Active() && !row.IsEmpty() ? row.FieldByName("CODIGO_EMPRESA").Value() : Variant());
    Q_ParametrosVenda.Open();
}

// Finds the electronic invoice linked to the title through its exit note. It returns silently when
// there is none, or when the first row's situation is "A". Otherwise it shows the invoice's
// document number and calls Abort(), whose silent exception ends the calling action. Only the
// first row is checked.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double p_sequencial_titulo_receber) {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT nf.situacao, nf.numero_documento FROM zanto_fin.relacionamento_titulo_receber r "
                  "JOIN zanto_mat.nota_saida ns ON ns.sequencial_nota_saida = r.sequencial_nota_saida "
                  "JOIN zanto_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal "
                  "WHERE r.sequencial_titulo_receber = :titulo");
    q.ParamByName("titulo").SetAsFloat(p_sequencial_titulo_receber);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("SITUACAO").AsString() == "A") return;
    MessageDlg("Só é possível visualizar o boleto se a Nota Fiscal " +
                   q.FieldByName("NUMERO_DOCUMENTO").AsString() +
                   " estiver Autorizada! Por favor, verifique!",
               MsgDlgType::Error, mbOK);
    Abort();
}

// Does nothing when the button is disabled. With no stored boleto it offers to generate one
// through the New action. Otherwise it checks the invoice and has the engine open the stored slip.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick(TObject*) {
    if (!btnVisualizaBoleto->Enabled()) return;
    if (qryTituloReceberBoleto.IsEmpty()) {
        if (MessageDlg("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", MsgDlgType::Warning,
                       mbYes | mbNo) == mrYes)
            btnNovoBoletoClick(btnNovoBoleto);
        return;
    }
    const TDataSet& row = Linha();
    const double titulo = row.FieldByName("CHAVE").AsFloat();
    VerificaSituacaoNota(titulo);
    // Created only after the invoice check, and freed when the method leaves, including through
    // the throw below.
    TMotorDaAcao motor(this);
    (*motor).ImpressaoBoletoPelaTelaTituloReceber = false;
    (*motor).Empresa = row.FieldByName("CODIGO_EMPRESA").AsFloat();
    // A stored slip that cannot be written or opened is an error, not "nothing".
    if (!(*motor).ImprimeBoletoGerado(titulo, true))
        throw Exception("O boleto armazenado do título " + FloatToStr(titulo) + " não pôde ser aberto.");
}

namespace acoes_boleto {

// Turns a row's column into tag text. A missing or null column gives empty text, and dates are
// formatted by DateToStr. Numbers go through FloatToStr, so an integer 42 gives "42"; anything
// else uses AsString.
std::string TextoDaLinhaBoleto(const TDataSet& row, const char* coluna) {
    const TField* f = row.FindField(coluna);
    if (!f || f->IsNull()) return {};
    if (f->DataType() == ftDate || f->DataType() == ftDateTime) return DateToStr(f->AsDateTime());
    if (f->DataType() == ftFloat || f->DataType() == ftInteger || f->DataType() == ftLargeint)
        return FloatToStr(f->AsFloat());
    return f->AsString();
}

} // namespace acoes_boleto

// Re-reads the grid and offers generation when it is empty, then asks for confirmation. It checks
// the stored boleto and reads the grid again. Finally it writes the newest slip to a new folder
// and opens the notification form, with the title's tags and the slip attached.
void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick(TObject*) {
    if (!btnEnvia->Enabled()) return;
    // Read at the click: another clerk may have stored a newer slip since
    // the grid was opened, and the grid shows what is mailed.
    qryTituloReceberBoleto.Close();
    qryTituloReceberBoleto.Open();
    if (qryTituloReceberBoleto.IsEmpty()) {
        if (MessageDlg("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", MsgDlgType::Warning,
                       mbYes | mbNo) == mrYes)
            btnNovoBoletoClick(btnNovoBoleto);
        return;
    }
    if (MessageDlg("Deseja Gerar Notificação para o Título Selecionado?", MsgDlgType::Confirmation,
                   mbYes | mbNo) != mrYes)
        return;
    const TDataSet& row = Linha();
    const double titulo = row.FieldByName("CHAVE").AsFloat();
    // Runs before the second read, so when it throws, the grid keeps the first read.
    bankslip_issue::ConfereBoletoArmazenado(titulo);
    // The newest once more after the question, which may have waited.
    qryTituloReceberBoleto.Close();
    qryTituloReceberBoleto.Open();
    if (qryTituloReceberBoleto.IsEmpty())
        throw Exception("O título " + FloatToStr(titulo) + " não tem boleto gravado.");
    // Because of the query's ORDER BY, the first row is the newest boleto.
    qryTituloReceberBoleto.First();
    // The stored name is the attachment's, made safe; a folder of its own keeps it.
    const std::string nome = bankslip_issue::NomeArquivoArmazenado(
        Trim(qryTituloReceberBoleto.FieldByName("NOME_ARQUIVO").AsString()), titulo, LocalNow());
    // The path is joined by plain concatenation, so it relies on the folder path ending in a
    // separator.
    const std::string pasta = io::CriaPastaUnica(shell::PastaTemporaria(), "boleto-");
    const std::string caminho = pasta + nome;
    io::GravaArquivoNovo(caminho, qryTituloReceberBoleto.FieldByName("BOLETO_IMPRESSO").AsString());

    // Libera frees the form on every exit, including throws from the queries below.
    auto* notify = Create<shell::TF_Notify>(this);
    struct Libera {
        shell::TF_Notify* f;
        ~Libera() { f->Free(); }
    } libera{notify};
    auto entidade = std::make_shared<shell::TEntidade>();
    entidade->idEntidade = row.FieldByName("ID_ENTIDADE").Value();
    // Each tag is paired with a column of the record screen's row, not of the boleto query. Some
    // names differ, such as <CLIENTE_RAZAO_SOCIAL> reading RAZAO_SOCIAL_CLIENTE and
    // <TITULO_NUMERO_NOTA> reading NOTA_SAIDA. A column the row lacks gives empty text.
    const std::pair<const char*, const char*> tags[] = {
        {"<EMPRESA_CNPJ>", "EMPRESA_CNPJ"},
        {"<EMPRESA_RAZAO_SOCIAL>", "EMPRESA_RAZAO_SOCIAL"},
        {"<EMPRESA_ENDERECO>", "EMPRESA_ENDERECO"},
        {"<EMPRESA_CEP>", "EMPRESA_CEP"},
        {"<EMPRESA_UF>", "EMPRESA_UF"},
        {"<EMPRESA_CIDADE>", "EMPRESA_CIDADE"},
        {"<CLIENTE_CNPJ>", "CLIENTE_CNPJ"},
        {"<CLIENTE_RAZAO_SOCIAL>", "RAZAO_SOCIAL_CLIENTE"},
        {"<RAZAO_SOCIAL_REPRESENTANTE>", "RAZAO_SOCIAL_REPRESENTANTE"},
        {"<TITULO_NUMERO_NOTA>", "NOTA_SAIDA"},
        {"<TITULO_DATA_VENCIMENTO>", "DATA_VENCIMENTO"},
    };
    for (const auto& [tag, coluna] : tags)
        entidade->adicionarTag(tag, TextoDaLinhaBoleto(row, coluna));
    entidade->adicionarTag("<LISTA_ANEXO>", nome);
    // This action computes none of these tags, so each is set to empty text.
    for (const char* vazia :
         {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
          "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
          "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>", "<CONTA_REMESSA>",
          "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        entidade->adicionarTag(vazia, "");
    shell::TListaEntidades entidades;
    // The list is keyed by the entity id's text. The process number 1 passed next matches the
    // id_processo_notificacao = 1 that the e-mail text query below filters on.
    entidades.Add(TextoDaLinhaBoleto(row, "ID_ENTIDADE"), entidade);
    notify->gerenciarNotificacoes(1, "ZANTO_VEN.ENTIDADE", entidades,
                                  row.FieldByName("CODIGO_EMPRESA").AsFloat(), true);
    shell::TAnexo anexo;
    anexo.nomeArquivo = nome;
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = shell::TF_Notify::getTamanhoArquivoFormatado(caminho);
    anexo.idEntidade = 0.0;
    notify->adicionarAnexo(anexo, 0);
    {
        // The company's e-mail text for boletos, when it e-mails them.
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT a.assunto, a.mensagem FROM zanto_fin.parametros p JOIN zanto.auto_texto a "
                      "ON a.id_auto_texto = p.id_auto_texto AND a.id_processo_notificacao = 1 "
                      "WHERE p.codigo_empresa = :empresa AND p.enviar_email_boleto = 1");
        q.ParamByName("empresa").SetValue(row.FieldByName("CODIGO_EMPRESA").Value());
        q.Open();
        // When the company has no parameter row, e-mailing is off or no text is linked, the
        // subject and message stay as the notify form left them. Fields 0 and 1 follow the
        // SELECT's order: subject, then message.
        if (!q.IsEmpty()) {
            notify->edtAssunto->SetText(q.Fields(0).AsString());
            notify->meMensagens->Lines().Add(q.Fields(1).AsString());
        }
    }
    notify->ShowModal();
}

// A title being edited or inserted is saved first. Edit mode is reopened when the save left the
// row browsing, so the screen stays editable after the action.
void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick(TObject*) {
    TDataSet& row = Linha();
    auto editando = [&row] { return row.State() == dsEdit || row.State() == dsInsert; };
    if (editando()) {
        Grava();
        if (!editando()) row.Edit();
    }
    if (!btnNovoBoleto->Enabled()) return;
    const double titulo = row.FieldByName("CHAVE").AsFloat();
    VerificaSituacaoNota(titulo);
    // Rows in Q_Baixa are the title's receipt history; with any of them, only Complementar may be
    // used.
    if (Q_Baixa.Active() && !Q_Baixa.IsEmpty()) {
        MessageDlg(
            "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a "
            "opção Complementar!",
            MsgDlgType::Information, mbOK);
        return;
    }
    {
        // An instruction that changed the value, once a boleto is stored.
        TQuery& q = Q_InstrucaoValor;
        q.Close();
        q.ParamByName("TITULO").SetAsFloat(titulo);
        q.Open();
        if (!q.IsEmpty()) {
            MessageDlg(
                "Operação não permitida porque o valor original do título já foi modificado. Por favor "
                "utilize a opção Substituir ou Complementar!",
                MsgDlgType::Information, mbOK);
            return;
        }
    }
    // The correspondent account is used when it is set, otherwise the title's own account. For
    // example, a null SEQ_CONTA_CORRESPONDENTE with SEQUENCIAL_CONTA_CORRENTE 12 gives 12.
    const double conta = row.FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull()
                             ? row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat()
                             : row.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsFloat();
    // A false result ends the action before the dialog is created.
    if (!shell::BoletoHomologado(row.FieldByName("NUMERO_CONTA").AsString(), true,
                                 shell::SequencialContaCorrente{conta},
                                 shell::IdEspecieCobranca{row.FieldByName("ID_ESPECIE_COBRANCA").AsFloat()}))
        return;
    using bankslip_issue::F_Titulo_Receber_Novo_Detalhe_Boleto;
    // The dialog lives in a global that Libera frees and nulls on every exit.
    CreateForm(this, F_Titulo_Receber_Novo_Detalhe_Boleto);
    struct Libera {
        ~Libera() { FreeAndNil(bankslip_issue::F_Titulo_Receber_Novo_Detalhe_Boleto); }
    } libera;
    auto& dialogo = *F_Titulo_Receber_Novo_Detalhe_Boleto;
    // These hooks let the dialog refresh this screen's grid and parameters, and record a
    // homologation error in vErroHomologacao.
    dialogo.Telas.ReabreBoletos = [this] { AbreBoletosDoTitulo(); };
    dialogo.Telas.ErroHomologacao = [this](bool erro) { vErroHomologacao = erro; };
    dialogo.setSequencialTitulo(titulo);
    // The value option is enabled only when a parameter row exists and its flag is 1; with no row
    // it stays disabled.
    dialogo.habilitaOpcaoValorDocumento(
        !Q_ParametrosVenda.IsEmpty() &&
        Q_ParametrosVenda.FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsInteger() == 1);
    dialogo.ShowModal();
    // The grid is re-read only when the dialog reports a new boleto.
    if (dialogo.getNovoBoletoGerado()) AbreBoletosDoTitulo();
}

void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick(TObject*) { AbreBoletoComplementar('C'); }

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick(TObject*) { AbreBoletoComplementar('S'); }

// Gathers the title's facts into EntradaBoletoComplementar and lets ChecaBoletoComplementar
// decide. The result either informs, stops with an error or opens the dialog for 'C' or 'S'. With
// no boleto in the grid, only operacao and temBoleto are set, and none of the queries below run.
void TF_Titulo_Receber_Novo_Detalhe::AbreBoletoComplementar(char operacao) {
    TDataSet& row = Linha();
    const double titulo = row.FieldByName("CHAVE").AsFloat();
    EntradaBoletoComplementar e;
    e.operacao = operacao;
    // Taken from the grid as it was last opened; it is not read again here.
    e.temBoleto = qryTituloReceberBoleto.Active() && !qryTituloReceberBoleto.IsEmpty();
    if (e.temBoleto) {
        VerificaSituacaoNota(titulo);
        Q_VerficaConversao.Close();
        Q_VerficaConversao.ParamByName("TITULO").SetAsFloat(titulo);
        Q_VerficaConversao.Open();
        e.originadoDeBoleto = !Q_VerficaConversao.IsEmpty();
        e.temHistorico = Q_Baixa.Active() && !Q_Baixa.IsEmpty();
        Q_RetiradaBanco.Close();
        Q_RetiradaBanco.ParamByName("TITULO").SetAsFloat(titulo);
        Q_RetiradaBanco.Open();
        e.retiradaBanco = Q_RetiradaBanco.Fields(0).AsInteger() == 1;
        e.valorAtualizado = row.FieldByName("VALOR_ATUALIZADO").AsFloat();
        // The parameters are opened only when closed. AbreBoletosDoTitulo also re-reads the grid.
        if (!Q_ParametrosVenda.Active()) AbreBoletosDoTitulo();
        // Without a parameter row, the cancellation instruction is empty text.
        e.instrucaoCancelamento =
            Q_ParametrosVenda.IsEmpty()
                ? std::string()
                : Q_ParametrosVenda.FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO").AsString();
    }
    const SaidaBoletoComplementar s = ChecaBoletoComplementar(e);
    switch (s.acao) {
    case SaidaBoletoComplementar::Informa:
        MessageDlg(s.mensagem, MsgDlgType::Information, mbOK);
        return;
    case SaidaBoletoComplementar::Erro:
        MessageDlg(s.mensagem, MsgDlgType::Error, mbOK);
        // As in VerificaSituacaoNota, Abort() ends the action with a silent exception, so this
        // case never reaches Abre.
        Abort();
    case SaidaBoletoComplementar::Abre:
        break;
    // Any other result closes nothing and opens nothing.
    default:
        return;
    }
    using bankslip_issue::F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
    // The source's open value changed (the new title wrote it off): the
    // stored row is read again, which keeps what the clerk typed and leaves
    // the title unchanged (setting the value in the row would ask to save a
    // title nobody changed), and shown; for Substituir also after an error.
    auto reabre = [this] {
        RecarregaTituloReceber();
        FormShow(this);
    };
    {
        // The inner block frees the dialog before the final reabre, so the reload runs with the
        // dialog gone.
        CreateForm(this, F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar);
        struct Libera {
            ~Libera() { FreeAndNil(bankslip_issue::F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar); }
        } libera;
        auto& tela = *F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
        // Only 'S' changes the caption; both callers pass only 'C' or 'S'.
        if (operacao == 'S') tela.SetCaption("Título a Receber Detalhe - Boleto Substituto");
        tela.v_origem_processo = operacao == 'S' ? "S" : "C";
        // Points at the record screen's row, which lives longer than the modal dialog.
        tela.Origem.titulo = &row;
        tela.Origem.planoContasUnificado = plano_contas_unificado;
        tela.Origem.utilizaEmpresaLocal = nUtilizaEmpresaLocal;
        tela.Origem.verificaContaContabil = [this](const Variant& v) { verifica_conta_contabil(v); };
        // Each call re-reads the grid and parameters, so the dialog sees the company's current
        // flag.
        tela.Origem.descontoAbatimentoBoleto = [this] {
            AbreBoletosDoTitulo();
            return !Q_ParametrosVenda.IsEmpty() &&
                   Q_ParametrosVenda.FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsInteger() == 1;
        };
        // When the dialog throws, a Substituir reloads the title while the dialog still exists.
        // Reload errors are swallowed, so the dialog's own error is the one rethrown. Complementar
        // does not reload.
        try {
            tela.ShowModal();
        } catch (...) {
            if (operacao == 'S') {
                try {
                    reabre();
                } catch (...) {
                }
            }
            throw;
        }
    }
    // Reloads after every normal close, cancel included, for both operations.
    reabre();
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick(TObject*) {
    // A closed remittance has a closing date or a closing user. Only when both are null is viewing
    // refused, so a row with a date but no user passes.
    if (!btnVisualizaBoletoSerasa->Enabled() || Q_BoletoSerasa.IsEmpty()) return;
    if (Q_BoletoSerasa.FieldByName("DATA_FECHAMENTO").IsNull() &&
        Q_BoletoSerasa.FieldByName("USUARIO_FECHAMENTO").IsNull()) {
        MessageDlg("Atenção! Não é possivel visualizar o boleto pois a remessa " +
                       Q_BoletoSerasa.FieldByName("NUMERO_REMESSA").AsString() +
                       " ainda não foi fechada. Por favor, verifique!",
                   MsgDlgType::Error, mbOK);
        Abort();
    }
    const double item = Q_BoletoSerasa.FieldByName("ID_SERASA_PEFIN_ITEM").AsFloat();
    // The temporary title is committed in a frame of its own: the engine
    // then writes in its own transactions, and no write of another clerk
    // waits on this screen while the engine shows a box.
    double gerado = 0;
    {
        // Generates the temporary title for the item and reads which title the item now names.
        // This is committed before the engine runs.
        TransacaoOuSavepoint frame(BancoAcoesBoleto());
        TQuery q("Data_Base");
        q.SQL.SetText("begin zanto_fin.pkg_serasa_pefin_item.gera_boleto_pefin(:item); end;");
        q.ParamByName("item").SetAsFloat(item);
        q.ExecSQL();
        // The item now names the temporary title made for it.
        gerado = shell::BuscaCampo("ZANTO_FIN.SERASA_PEFIN_ITEM", "SEQUENCIAL_TITULO_RECEBER",
                                   "ID_SERASA_PEFIN_ITEM", shell::Condicao(), item)
                     .toDouble();
        frame.Confirma();
    }
    // The temporary title goes, with the item's link and the title's claim
    // row (an engine that failed after the draw leaves it pending), in a
    // frame of its own on every path.
    const auto limpa = [gerado, item] {
        TransacaoOuSavepoint frame(BancoAcoesBoleto());
        TQuery r("Data_Base");
        r.SQL.SetText("DELETE FROM zanto_fin.titulo_receber_boleto_reserva WHERE sequencial_titulo_receber = "
                      ":titulo");
        r.ParamByName("titulo").SetAsFloat(gerado);
        r.ExecSQL();
        TQuery d("Data_Base");
        d.SQL.SetText("DELETE FROM zanto_fin.titulo_receber WHERE sequencial_titulo_receber = :titulo");
        d.ParamByName("titulo").SetAsFloat(gerado);
        d.ExecSQL();
        TQuery u("Data_Base");
        u.SQL.SetText("UPDATE zanto_fin.serasa_pefin_item SET sequencial_titulo_receber = NULL "
                      "WHERE id_serasa_pefin_item = :item");
        u.ParamByName("item").SetAsFloat(item);
        u.ExecSQL();
        frame.Confirma();
    };
    try {
        // Slot 10 of the shared IN-clause list is emptied and then given only the temporary
        // title's key before the engine runs.
        shell::LimpaClausulaIn(10);
        shell::InsereClausulaIn(10, gerado);
        // The engine gets the PEFIN item, printing off and the record row's company. The boleto is
        // dated by the item's DATA_BASE.
        TMotorDaAcao motor(this);
        (*motor).ImpressaoBoletoPelaTelaTituloReceber = false;
        (*motor).ID_SERASA_PEFIN_ITEM = item;
        (*motor).Imprimir = 0;
        (*motor).Empresa = Linha().FieldByName("CODIGO_EMPRESA").AsFloat();
        (*motor).GerarBoleto("M", "N", 0, Q_BoletoSerasa.FieldByName("DATA_BASE").AsDateTime(), "", true,
                             true, false);
    } catch (...) {
        // The engine's error is the one passed on.
        try {
            // Cleanup errors are swallowed here, and the grid is reopened to show the item after
            // cleanup before the engine's error is rethrown.
            limpa();
        } catch (...) {
        }
        Q_BoletoSerasa.Close();
        Q_BoletoSerasa.Open();
        throw;
    }
    // On success a cleanup error is not swallowed; it propagates and the grid is left unreopened.
    limpa();
    Q_BoletoSerasa.Close();
    Q_BoletoSerasa.Open();
}

} // namespace zanto::receivables
