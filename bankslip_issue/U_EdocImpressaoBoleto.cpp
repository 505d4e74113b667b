/*
 * Issues bank slips for receivable titles as PDF. GerarBoleto selects titles by origin, reserves
 * them for the run and draws each title's nosso número. It fills the slip component and batches
 * laid-out slips, so that GravaPendentes can print them into one shared PDF, cut out each title's
 * pages, write the reserved file and store the bytes with the typed line. Stored slips are reused
 * through carregarBoleto unless a new one is asked for, or the title holds a drawn but unstored
 * number; the pending mark, set in SorteiaNossoNumero and cleared in GravarBoletoGerado, records
 * that case. Titles on the COM route go through RotaCobreBemX and end the run with Abort. At the
 * end the run's slips are merged from the in-memory parts and opened or printed.
 */
#include "bankslip_issue/U_EdocImpressaoBoleto.h"

#include "bankslip_component/cbBoletoSaida.h"
#include "bankslip_component/cbCobCodBar.h"
#include "bankslip_component/cbModel.h"
#include "bankslip_issue/U_CobreBemX.h"
#include "bankslip_issue/U_MensagemNossoNumero.h"
#include "bankslip_issue/U_ValidacaoHomologacaoBoleto.h"
#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/io/arquivos.h"
#include "platform/io/pdf_merge.h"
#include "platform/report/devices.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_Notify.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace zanto::bankslip_issue {

FormVar<TF_eDocImpressaoBoleto> F_eDocImpressaoBoleto;
ZANTO_SCREEN(TF_eDocImpressaoBoleto, "U_EdocImpressaoBoleto");

namespace {

// Host manager screen registered through SetTelaGerenciadorEdoc; a function-local static, so it
// starts null.
TTelaGerenciadorEdoc*& Tela() {
    static TTelaGerenciadorEdoc* tela = nullptr;
    return tela;
}

// The host's screen counts only while it is showing.
TTelaGerenciadorEdoc* TelaMostrando() {
    TTelaGerenciadorEdoc* t = Tela();
    return t && t->Mostrando() ? t : nullptr;
}

// Every transaction frame here is opened on the component named Data_Base; its absence is an
// error, not a silent skip.
TDatabase& Banco() {
    TDatabase* db = TDatabase::Find("Data_Base");
    if (!db) throw Exception("Banco de dados \"Data_Base\" não encontrado");
    return *db;
}

// The name was reserved for this file by creating it empty, and nobody is
// given the path before the title is stored, so the bytes go straight in; the
// lasting copy is the one in the database.
void GravaArquivoReservado(const std::string& caminho, const std::string& bytes) {
    auto falha = [&caminho](int erro) {
        return Exception("Não foi possível gravar o arquivo PDF \"" + caminho + "\": " + std::strerror(erro));
    };
    // One write of the bytes as they are, past the C library's buffer.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw falha(errno);
    std::size_t escritos = 0;
    while (escritos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escritos, bytes.size() - escritos);
        // Interrupted by a signal before writing: the write is retried from the same offset.
        if (n < 0 && errno == EINTR) continue;
        // A zero return counts as an I/O error so the loop cannot spin. errno is saved before
        // close, because close may change it.
        if (n <= 0) {
            const int erro = n < 0 ? errno : EIO;
            ::close(fd);
            throw falha(erro);
        }
        escritos += static_cast<std::size_t>(n);
    }
    // A failing close also counts as a failed write.
    if (::close(fd) != 0) throw falha(errno);
}

// Bare file name, as stored in the database and used for attachments: "/tmp/x/boleto-1.pdf" gives
// "boleto-1.pdf".
std::string SemPasta(const std::string& caminho) {
    return std::filesystem::path(caminho).filename().string();
}

// The placeholders' lookups on the database.
class ConsultasBanco : public TConsultasInstrucao {
public:
    // Each lookup returns the first linked row by sequence order, or an empty string when the
    // title has none.
    std::string NumeroNota(double titulo) override {
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT ns.nota_saida FROM zanto_fin.relacionamento_titulo_receber r "
                      "JOIN zanto_mat.nota_saida ns ON ns.sequencial_nota_saida = r.sequencial_nota_saida "
                      "WHERE r.sequencial_titulo_receber = :titulo ORDER BY ns.sequencial_nota_saida");
        q.ParamByName("titulo").SetAsFloat(titulo);
        q.Open();
        return q.IsEmpty() ? std::string() : Texto(q.Fields(0).Value());
    }
    std::string NumeroPedido(double titulo) override {
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT p.numero_pedido FROM zanto_fin.relacionamento_titulo_receber r "
                      "JOIN zanto_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido "
                      "WHERE r.sequencial_titulo_receber = :titulo ORDER BY p.sequencial_pedido");
        q.ParamByName("titulo").SetAsFloat(titulo);
        q.Open();
        return q.IsEmpty() ? std::string() : Texto(q.Fields(0).Value());
    }
    // An unknown title gives two empty strings.
    std::pair<std::string, std::string> ClienteAgente(double titulo) override {
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT codigo_cliente, codigo_representante FROM zanto_fin.titulo_receber "
                      "WHERE sequencial_titulo_receber = :titulo");
        q.ParamByName("titulo").SetAsFloat(titulo);
        q.Open();
        if (q.IsEmpty()) return {};
        return {Texto(q.Fields(0).Value()), Texto(q.Fields(1).Value())};
    }

private:
    // Null or empty gives "". Numeric values go through FloatToStr, and everything else through
    // toString.
    static std::string Texto(const Variant& v) {
        if (v.isNullOrEmpty()) return {};
        return v.isNumeric() ? FloatToStr(v.toDouble()) : v.toString();
    }
};

} // namespace

// A title whose slip is laid out, waiting for its document to be written.
struct TBoletoPendente {
    double seq = 0;
    // The laid-out pages and the reserved file path; the pages are freed once the title is stored.
    cb::TcbBoletoPreparado pdf;
    std::string origem;
    double valor = 0;
    std::string justificativa;
    std::string linhaDigitavel;
    std::vector<std::string> linhas;
    std::string localPagamento;
    // Whether the title's notification is sent when it is stored.
    bool enviar = false;
};

// Per-run batch holding the slips waiting to be stored, and, for each stored file path, its pages
// in the shared document for the final merge.
struct TF_eDocImpressaoBoleto::TLote {
    std::vector<TBoletoPendente> pendentes;
    std::map<std::string, io::PdfPart> partes;

    // Linear scan. A title met again while its first slip still waits forces the batch to be
    // stored first.
    bool Pendente(double seq) const {
        return std::any_of(pendentes.begin(), pendentes.end(),
                           [seq](const TBoletoPendente& p) { return p.seq == seq; });
    }
};

TTelaGerenciadorEdoc* TelaGerenciadorEdoc() { return Tela(); }
// Returns the previous screen so a caller can restore it.
TTelaGerenciadorEdoc* SetTelaGerenciadorEdoc(TTelaGerenciadorEdoc* tela) {
    TTelaGerenciadorEdoc* anterior = Tela();
    Tela() = tela;
    return anterior;
}

// Once-only flag for the missing-address log. FormCreate resets it, and it is only set after
// logging on a showing host screen.
bool& LogEmailAusenteRegistrado() {
    static bool registrado = false;
    return registrado;
}

// Adds the line with its colour, passing whether that colour differs from black. It then focuses
// the log and processes events so the line appears during a long run. For the one country code
// compared here, a non-empty text also opens a warning box.
void RegistrarLogEDoc(TTelaGerenciadorEdoc& tela, const std::string& texto, int cor) {
    tela.AdicionaLinhaLog(texto, cor, cor != clBlack);
    tela.FocaLog();
    if (shell::ConfigValor("CODIGO_PAIS_EMPRESA").toString() == "5860" && !texto.empty())
        MessageDlg(
            "Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r" +
                texto,
            MsgDlgType::Warning, mbOK);
    Application()->ProcessMessages();
}

// ---- creation ----------------------------------------------------------------------------

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_eDocImpressaoBoleto>(this);
    BindData("U_EdocImpressaoBoleto", Q_Impressao_Boleto_Laser, Q_Impressao_Boleto_Avulsa_Laser, Q_Parametros,
             Q_ParametrosFinanceiro, Q_DadosCedente, Q_AgenciaBoleto, Q_Observacao_Banco, qryDadosEmail,
             qryEntidade);
    B_ImpressaoLaser->setVisible(false);
    // The older laser button is hidden but keeps its handler.
    B_ImpressaoLaser->OnClick = Handler(&TF_eDocImpressaoBoleto::B_ImpressaoLaserClick);
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

void TF_eDocImpressaoBoleto::FormCreate(TObject* Sender) {
    TFilter::FormCreate(Sender);
    // Run state is reset each time the form is created.
    LogEmailAusenteRegistrado() = false;
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    Imprimir = 1;
    Faturamento = 0;
    // Both base SQL texts are kept so each run rebuilds its query from them rather than from an
    // already altered text.
    sql_boleto_laser = Q_Impressao_Boleto_Laser.SQL.Text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser.SQL.Text();
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_ConfigFaturamento"));
        q.Open();
        // An empty result or a null column leaves the billing method empty, and it is passed to
        // Q_DadosCedente as is.
        Metodo_Faturamento = q.IsEmpty() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
    }
    Calculo_Mora = shell::ConfigValor("calculo_mora").toString();
    Calculo_Multa = shell::ConfigValor("calculo_multa").toString();
    // Empresa was just set to 0, so this always takes the current company.
    RamoAtividade = shell::RamoAtividadeEmpresa(Empresa != 0 ? Empresa : shell::EmpresaAtual().toDouble());
}

// ---- helpers ------------------------------------------------------------------------------

void TF_eDocImpressaoBoleto::Recusa(const std::string& mensagem, const std::string& caixa) {
    // When driven from the title screen, the message is raised so the caller records it. Otherwise
    // the box text, or the message when the box text is empty, is shown and the run is stopped
    // with Abort.
    if (ImpressaoBoletoPelaTelaTituloReceber) throw Exception(mensagem);
    MessageDlg(caixa.empty() ? mensagem : caixa, MsgDlgType::Error, mbOK);
    Abort();
}

TQuery& TF_eDocImpressaoBoleto::Titulos() {
    // The single-title query is used when option 1 or 2 shows on the host screen; avulsa_ is set
    // at the start of each run.
    return avulsa_ ? Q_Impressao_Boleto_Avulsa_Laser : Q_Impressao_Boleto_Laser;
}

// Copies the current row's fields by name. An inactive or empty query yields an empty row, which
// callers test with Vazia.
TLinhaBoleto TF_eDocImpressaoBoleto::Linha(const TQuery& q) const {
    TLinhaBoleto l;
    if (!q.Active() || q.IsEmpty()) return l;
    for (int i = 0; i < q.FieldCount(); ++i)
        l.Set(q.Fields(i).FieldName(), q.Fields(i).Value());
    return l;
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double sequencialTitulo) {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_ExisteBoleto"));
    q.ParamByName("titulo").SetAsFloat(sequencialTitulo);
    q.Open();
    // True when the count in the first column is above zero.
    return q.Fields(0).AsFloat() > 0;
}

// Opened from the first row only, so every title of the run uses that row's company parameters and
// issuer data.
void TF_eDocImpressaoBoleto::AbreParametros(const TLinhaBoleto& primeira) {
    Q_ParametrosFinanceiro.Close();
    Q_ParametrosFinanceiro.ParamByName("codigo_empresa").SetValue(primeira["CODIGO_EMPRESA"]);
    Q_ParametrosFinanceiro.Open();
    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").SetValue(primeira["CODIGO_EMPRESA"]);
    Q_Parametros.Open();
    Q_DadosCedente.Close();
    Q_DadosCedente.ParamByName("metodo").SetAsString(Metodo_Faturamento);
    Q_DadosCedente.ParamByName("empresa").SetValue(primeira["EMPRESA_LOCAL"]);
    Q_DadosCedente.Open();
}

// Both account keys come from the title. The agency row must be open before TextosHomologacao and
// Preenche read it, and Preenche closes it.
void TF_eDocImpressaoBoleto::AbreAgencia(const TLinhaBoleto& t) {
    Q_AgenciaBoleto.Close();
    Q_AgenciaBoleto.ParamByName("sequencial_conta_corrente").SetValue(t["SEQ_CONTA_CORRENTE_DEFAULT"]);
    Q_AgenciaBoleto.ParamByName("seq_conta_correspondente").SetValue(t["SEQ_CONTA_CORRESPONDENTE"]);
    Q_AgenciaBoleto.Open();
}

void TF_eDocImpressaoBoleto::AbreObservacao(const std::string& bancoCorrespondente, const TLinhaBoleto& t) {
    Q_Observacao_Banco.Close();
    // The bank for the observation comes from BancoDaObservacao, given the correspondent text,
    // which is empty when the title has none.
    Q_Observacao_Banco.ParamByName("banco").SetAsFloat(
        BancoDaObservacao(bancoCorrespondente, t.Numero("CODIGO_BANCO")));
    Q_Observacao_Banco.ParamByName("sequencial_conta_corrente").SetValue(t["SEQ_CONTA_CORRENTE_DEFAULT"]);
    Q_Observacao_Banco.Open();
}

void TF_eDocImpressaoBoleto::SorteiaNossoNumero(double sequencialTitulo) {
    std::string numero;
    {
        TransacaoOuSavepoint frame(Banco());
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_NossoNumero"));
        q.ParamByName("p_sequencial_titulo_receber").SetAsFloat(sequencialTitulo);
        q.ExecSQL();
        // Drawn and not yet stored: a run that dies before storing leaves the mark for the next.
        MarcaPendente(sequencialTitulo, true);
        // Read under the frame's lock: the number just drawn, whoever commits next.
        TQuery n("Data_Base");
        n.SQL.SetText(Sql("SQL_NumeroTituloBanco"));
        n.ParamByName("titulo").SetAsFloat(sequencialTitulo);
        n.Open();
        // A missing or null number leaves NumeroBoletoTitulo empty, which the COM route refuses.
        numero = n.IsEmpty() || n.Fields(0).IsNull() ? std::string() : n.Fields(0).Value().toString();
        frame.Confirma();
    }
    NumeroBoletoTitulo = numero;
    Avanca("sorteado", sequencialTitulo);
}

// Texts for the approved-setup check, from the agency row and the observation row; the agency
// query must already be open.
TTextosHomologacao TF_eDocImpressaoBoleto::TextosHomologacao(const TLinhaBoleto& t) {
    const std::string correspondente =
        t.Nulo("BANCO_CORRESPONDENTE") ? std::string() : FloatToStr(t.Numero("BANCO_CORRESPONDENTE"));
    AbreObservacao(correspondente, t);
    const TLinhaBoleto observacao = Linha(Q_Observacao_Banco);
    Q_Observacao_Banco.Close();
    return TextosDaHomologacao(Linha(Q_AgenciaBoleto), observacao.Vazia() ? nullptr : &observacao);
}

// Sets or clears one title's pending mark inside whatever frame the caller has open.
void TF_eDocImpressaoBoleto::MarcaPendente(double sequencialTitulo, bool pendente) {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_MarcaPendente"));
    q.ParamByName("pendente").SetAsInteger(pendente ? 1 : 0);
    q.ParamByName("titulo").SetAsFloat(sequencialTitulo);
    q.ExecSQL();
}

// Collects every title id and rewinds the query. Ids are sorted and duplicates removed so each
// title is reserved once; the run's binary_search relies on this sorted order.
std::vector<double> TF_eDocImpressaoBoleto::ReservaTitulos(TQuery& q) {
    std::vector<double> titulos;
    for (q.First(); !q.Eof(); q.Next())
        titulos.push_back(q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    q.First();
    std::sort(titulos.begin(), titulos.end());
    titulos.erase(std::unique(titulos.begin(), titulos.end()), titulos.end());
    std::vector<double> proprios;
    TransacaoOuSavepoint frame(Banco());
    TQuery r("Data_Base");
    r.SQL.SetText(Sql("SQL_ReservaTitulo"));
    for (double t : titulos) {
        r.Close();
        r.ParamByName("titulo").SetAsFloat(t);
        r.Open();
        // Outcome 0 means another session holds the title, so it is skipped. Outcome 2 means its
        // number has no stored slip, so it gets a new one. Any other value is reserved as usual.
        const int situacao = r.Fields(0).AsInteger();
        r.Close();
        if (situacao == 0) {
            emOutraEmissao_.push_back(t);
            continue;
        }
        if (situacao == 2) reparados_.push_back(t);
        proprios.push_back(t);
    }
    // All reservations commit together and hold until LiberaTitulos.
    frame.Confirma();
    return proprios;
}

// Reserves one title with the same outcome codes and commits at once.
int TF_eDocImpressaoBoleto::ReservaTitulo(double sequencialTitulo) {
    TransacaoOuSavepoint frame(Banco());
    TQuery r("Data_Base");
    r.SQL.SetText(Sql("SQL_ReservaTitulo"));
    r.ParamByName("titulo").SetAsFloat(sequencialTitulo);
    r.Open();
    const int situacao = r.Fields(0).AsInteger();
    r.Close();
    frame.Confirma();
    return situacao;
}

// Releases this session's reservations in one statement. Any error is swallowed, so it can run
// from a destructor.
void TF_eDocImpressaoBoleto::LiberaTitulos() {
    try {
        TransacaoOuSavepoint frame(Banco());
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_LiberaTitulos"));
        q.ExecSQL();
        frame.Confirma();
    } catch (...) {
        // What is not given back here, the session's end gives back.
    }
}

namespace {

// Comma-separated list: titles 12 and 15 give "12, 15".
std::string ListaTitulos(const std::vector<double>& titulos) {
    std::string r;
    for (double t : titulos)
        r += (r.empty() ? "" : ", ") + FloatToStr(t);
    return r;
}

} // namespace

// Fills one title's slip from its row and freshly read agency, issuer, parameter and observation
// rows, using the number drawn last. The agency query is closed afterwards, so AbreAgencia must
// run again before the next call.
TResultadoPreenchimento TF_eDocImpressaoBoleto::Preenche(const TLinhaBoleto& t, int opcaoValor) {
    // Design-time values for every title; the rebate and protest flags too.
    cbBoleto_ = std::make_unique<cb::TcbTitulo>(this);
    flags_ = TFlagsObservacao{};
    const std::string correspondente =
        t.Nulo("BANCO_CORRESPONDENTE") ? std::string() : FloatToStr(t.Numero("BANCO_CORRESPONDENTE"));
    AbreObservacao(correspondente, t);
    const TLinhaBoleto observacao = Linha(Q_Observacao_Banco);
    Q_Observacao_Banco.Close();
    const TLinhaBoleto agencia = Linha(Q_AgenciaBoleto);
    const TLinhaBoleto cedente = Linha(Q_DadosCedente);
    const TLinhaBoleto parametros = Linha(Q_Parametros);
    const TLinhaBoleto financeiro = Linha(Q_ParametrosFinanceiro);
    ConsultasBanco consultas;
    const TContextoPreenchimento ctx{t,
                                     agencia,
                                     cedente,
                                     parametros,
                                     financeiro,
                                     observacao.Vazia() ? nullptr : &observacao,
                                     Metodo_Faturamento,
                                     Calculo_Mora,
                                     opcaoValor,
                                     NumeroBoletoTitulo,
                                     LocalNow()};
    TResultadoPreenchimento r = PreencheBoleto(*cbBoleto_, ctx, consultas, flags_);
    Q_AgenciaBoleto.Close();
    // Agency texts and the original observation are copied to form fields.
    V_PostoAgencia = r.postoAgencia;
    V_DadosAgenciaBoleto = r.dadosAgencia;
    V_ObservacaoBoleto = r.instrucoes.observacaoOriginal;
    return r;
}

// ---- the run -------------------------------------------------------------------------------

bool TF_eDocImpressaoBoleto::GerarBoleto(const std::string& Origem, const std::string& Operacao,
                                         int OpcaoValor, TDateTime DataBase, const std::string& Justificativa,
                                         bool regerar, bool Enviar, bool SomenteLinhaDigitavel) {
    // Per-run lists, merge results and the batch are reset at the start of every run.
    std::vector<std::string> saidas;
    bool resultado = true;
    TFlagsTitulo flags;
    VDivergenciaHomologacao = false;
    arquivoUnido_.clear();
    erroUniao_.clear();
    emOutraEmissao_.clear();
    reparados_.clear();
    gravados_.clear();
    lote_ = std::make_unique<TLote>();

    // 2-4: the query, its block and its order.
    TTelaGerenciadorEdoc* tela = TelaMostrando();
    // Option 1 or 2 on a showing host screen selects the single-title query for this run and for
    // each later Titulos call.
    avulsa_ = tela && (tela->OpcaoVisivel(1) || tela->OpcaoVisivel(2));
    TQuery& q = Titulos();
    q.Close();
    const TSelecaoTitulos selecao = SelecaoPorOrigem(Origem);
    std::string sql = avulsa_ ? sql_boleto_avulso : sql_boleto_laser;
    // Both criteria blocks are switched off, then only the one chosen by origin is switched on and
    // that origin's ORDER BY is appended.
    sql = shell::AlternaTrechoTexto(sql, {"CRITERIO-00", "CRITERIO-01"}, false);
    sql = shell::AlternaTrechoTexto(sql, {selecao.trecho}, true) + selecao.orderBy;
    q.SQL.SetText(sql);
    q.ParamByName("data_base").SetAsDateTime(DataBase);
    q.ParamByName("opcao_valor").SetAsInteger(OpcaoValor);
    q.Open();
    q.First();
    // An empty selection is refused before anything is reserved or drawn.
    if (q.IsEmpty()) Recusa("Não há boletos a serem impressos!");
    // The files go to the private temporary folder: without one, nothing is
    // drawn or issued.
    try {
        // Called only to check that the folder can be had; its error text becomes the refusal.
        shell::PastaTemporaria();
    } catch (const Exception& e) {
        Recusa(e.what());
    }

    // 5: the first row's bank and account.
    const TLinhaBoleto primeira = Linha(q);
    // Bank and account are required on the first row only, and only when it has no authorisation
    // code.
    if (Trim(primeira.Texto("SUPPLIER_CODIGO_AUTORIZACAO")).empty()) {
        if (primeira.Nulo("CODIGO_BANCO"))
            Recusa("O título referente a nota " + primeira.Texto("NOTA_SAIDA") +
                   " não esta relacionado a nenhum banco!");
        if (primeira.Nulo("CONTA_CORRENTE_DEFAULT"))
            Recusa("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");
    }
    // 6: the merge library is always there; the step stays for its message.
    if (!shell::DLLCarregavel("PDFSplitMerge.DLL") || !shell::DLLCarregavel("pdfkit.dll")) {
        shell::InstalaComponentePDF(false);
    }
    // 7: the run's parameters.
    AbreParametros(primeira);

    // The run's titles are its own until it ends (on every path): no other
    // run draws or stores one of them in between, so a title's number, its
    // newest slip and its typed line agree.
    struct Liberacao {
        // Declared before reserving, so its destructor releases the titles on return, refusal,
        // Abort or any exception alike.
        TF_eDocImpressaoBoleto* engine;
        ~Liberacao() { engine->LiberaTitulos(); }
    } liberacao{this};
    const std::vector<double> proprios = ReservaTitulos(q);
    Avanca("reservados", 0);

    // gerar starts as the regenerate request and can only be switched off in the loop, by an
    // authorisation code or by the reuse decision. Once off, it stays off for the later titles.
    bool gerar = regerar;
    // Titles before a refusal keep their slips, as if each were written at once.
    try {
        while (!q.Eof()) {
            const TLinhaBoleto t = Linha(q);
            const double seq = t.Numero("SEQUENCIAL_TITULO_RECEBER");
            // Titles held by another session are skipped in the dialog and listed after the loop.
            if (!std::binary_search(proprios.begin(), proprios.end(), seq)) {
                // A batch records it against the title: skipped silently, the
                // dialog would count as issued a slip the other run replaces.
                if (ImpressaoBoletoPelaTelaTituloReceber)
                    Recusa("O título " + FloatToStr(seq) +
                           " está sendo emitido em outra sessão e ficou fora desta emissão.");
                q.Next();
                continue;
            }
            // Its number has no stored slip: a new one, whatever is stored.
            const bool reparar = std::find(reparados_.begin(), reparados_.end(), seq) != reparados_.end();
            // A title listed twice finds its first slip stored.
            if (lote_->Pendente(seq)) GravaPendentes(resultado, flags);
            // Unapproved origins are refused unless only the typed line is asked for.
            if (t.Texto("SITUACAO_APROVACAO") != "A" && !SomenteLinhaDigitavel)
                Recusa("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de "
                       "Saída não autorizada!");
            // The existence check is passed as a callback rather than run up front.
            DecideFlagsTitulo(flags, Origem, Enviar, t.Inteiro("NAO_EMITE_BOLETO_FATURAMENTO"),
                              FEnviaBoletoApenasSeNaoExistir, [&] { return ExisteBoletoGerado(seq); });
            // Cleared for each title, so a title that reuses its stored slip keeps no text from
            // the previous one.
            V_DadosAgenciaBoleto.clear();
            V_PostoAgencia.clear();
            V_ObservacaoBoleto.clear();
            if (!Trim(t.Texto("SUPPLIER_CODIGO_AUTORIZACAO")).empty()) gerar = false;

            std::string caminho;
            bool encontrado = false;
            // A stored slip is looked for only when neither a new slip nor a repair is needed. The
            // reuse decision may also switch output or regeneration off.
            if (!gerar && !reparar) {
                caminho = carregarBoleto(seq);
                const TReusoBoleto reuso = DecideReuso(
                    Operacao, caminho, [&] { return GerarNotificacaoEnvioBoleto(seq, flags.enviar); });
                encontrado = reuso.encontrado;
                if (reuso.resultadoDefinido) resultado = reuso.resultado;
                if (reuso.desligaSaida) flags.saida = false;
                if (reuso.desligaRegerar) gerar = false;
            }
            // A new slip is made when asked for, when repairing, or when nothing stored was found.
            if (gerar || reparar || !encontrado) {
                Seq_Titulo = seq;
                Codigo_Banco = t.Numero("CODIGO_BANCO");
                Banco_Correspondente = t["BANCO_CORRESPONDENTE"];
                conta_correspondente = t["SEQ_CONTA_CORRESPONDENTE"];
                AbreAgencia(t);
                // The COM route fails here, before a number is drawn, where no component is installed.
                std::unique_ptr<TCobreBemX> cbx;
                if (t.Inteiro("UTILIZA_COBREBEMX") == 1) cbx = CriaCobreBemX();
                // The approved setup needs no nosso número: a refusal draws none.
                VDivergenciaHomologacao = false;
                // The check runs only for title-screen runs off the COM route. A mismatch sets
                // VDivergenciaHomologacao before refusing, so the caller can read it.
                if (ImpressaoBoletoPelaTelaTituloReceber && !cbx) {
                    TDadosHomologacao d{t, Linha(Q_ParametrosFinanceiro), Linha(Q_Parametros),
                                        TextosHomologacao(t)};
                    if (ValidarHomologacaoBoleto(d) > 0) {
                        VDivergenciaHomologacao = true;
                        Recusa("Chave inválida! Não é possível gerar o boleto porque a parametrização "
                               "homologada foi alterada!");
                    }
                }
                SorteiaNossoNumero(seq);
                // The range check uses the correspondent bank and its account when the title has
                // one, and otherwise its own bank and default account.
                if (!Banco_Correspondente.isNullOrEmpty()) {
                    banco_NN = Banco_Correspondente.toDouble();
                    sequencial_conta = conta_correspondente.toDouble();
                } else {
                    banco_NN = Codigo_Banco;
                    sequencial_conta = t.Numero("SEQ_CONTA_CORRENTE_DEFAULT");
                }
                VerificaFaixaNossoNumero(banco_NN, sequencial_conta);
                if (cbx) {
                    // For bank code 104, the first character of the drawn number is removed before
                    // the COM route uses it.
                    if (Codigo_Banco == 104 && !NumeroBoletoTitulo.empty()) NumeroBoletoTitulo.erase(0, 1);
                    RotaCobreBemX(*cbx, t);
                    // The component printed the slip of the drawn number, which is
                    // no pending one: left marked, every later run would draw again.
                    {
                        TransacaoOuSavepoint frame(Banco());
                        MarcaPendente(seq, false);
                        frame.Confirma();
                    }
                    // The abort passes through the catch below, which stores the slips already
                    // waiting before rethrowing.
                    Abort();
                }
                const TResultadoPreenchimento r = Preenche(t, OpcaoValor);
                // Taken now, while cbBoleto_ still holds this title, because the next Preenche
                // replaces it.
                const std::string linhaDigitavel = cbBoleto_->CodigoBarra().LinhaDigitavel();
                const std::string localPagamento = CortaCaracteres(cbBoleto_->LocalPagamento, 70);
                const std::vector<std::string> linhas =
                    OitoLinhas(r.instrucoes.observacaoSubstituida, cbBoleto_->Instrucoes);

                TBoletoPendente p;
                p.seq = seq;
                // Lays out the pages and reserves the file path; the PDF bytes are written later
                // with the batch.
                p.pdf = cb::PrepararPDFBoleto(*cbBoleto_, Origem);
                p.origem = Origem;
                p.valor = t.Numero("VALOR");
                p.justificativa = Justificativa;
                p.linhaDigitavel = linhaDigitavel;
                p.linhas = linhas;
                p.localPagamento = localPagamento;
                p.enviar = flags.enviar;
                caminho = p.pdf.Caminho;
                // A new slip sets the result back to true, whatever an earlier reuse decision
                // left.
                resultado = true;
                lote_->pendentes.push_back(std::move(p));
                // An e-mail is sent, and its answer read, in the title's turn.
                if (flags.enviar || lote_->pendentes.size() >= BoletosPorDocumento)
                    GravaPendentes(resultado, flags);
            }
            // A reused or new path goes to the final merge only when listing is on; skipped titles
            // add nothing.
            if (flags.listar && !caminho.empty()) saidas.push_back(caminho);
            q.Next();
        }
        // Whatever still waits is stored after the last row.
        GravaPendentes(resultado, flags);
    } catch (...) {
        // The error that stopped the run is the one passed on.
        try {
            GravaPendentes(resultado, flags);
        } catch (...) {
        }
        // The batch is dropped before rethrowing, so none of its parts reach a merge.
        lote_.reset();
        throw;
    }
    // Batch callers get no boxes; only the dialog lists the skipped and repaired titles.
    if (!ImpressaoBoletoPelaTelaTituloReceber) {
        if (!emOutraEmissao_.empty())
            MessageDlg("Os títulos " + ListaTitulos(emOutraEmissao_) +
                           " estão sendo emitidos em outra sessão e ficaram fora desta emissão.",
                       MsgDlgType::Warning, mbOK);
        if (!reparados_.empty())
            MessageDlg("Os títulos " + ListaTitulos(reparados_) +
                           " tinham nosso número sem boleto gravado, de uma emissão interrompida, e "
                           "receberam boleto novo.",
                       MsgDlgType::Information, mbOK);
    }
    // Output happens only when the flags keep it on and Faturamento is 0; the result is then the
    // outcome of the merge and output.
    if (flags.saida && Faturamento == 0) resultado = ImprimeBoletosGerados(saidas);
    // Reset only after the merge, since ImprimeBoletosGerados reads the in-memory parts from it.
    lote_.reset();
    return resultado;
}

void TF_eDocImpressaoBoleto::GravaPendentes(bool& resultado, TFlagsTitulo& flags) {
    // With no batch, or nothing waiting, it does nothing.
    if (!lote_ || lote_->pendentes.empty()) return;
    // Moved out first, so the batch is empty again even when storing fails.
    std::vector<TBoletoPendente> pendentes = std::move(lote_->pendentes);
    lote_->pendentes.clear();
    // One title that cannot be stored keeps none of the others from theirs:
    // each is stored on its own and the first failure is passed on after.
    std::exception_ptr primeiroErro;
    auto guardaErro = [&primeiroErro] {
        if (!primeiroErro) primeiroErro = std::current_exception();
    };
    std::shared_ptr<const io::PdfDocument> documento;
    // Start page of each title in the shared document: slips of 1, 2 and 1 pages start at pages 0,
    // 1 and 3.
    std::vector<int> inicio;
    try {
        std::vector<const report::TPreparedReport*> paginas;
        int primeira = 0;
        for (const TBoletoPendente& p : pendentes) {
            paginas.push_back(p.pdf.Paginas.get());
            inicio.push_back(primeira);
            primeira += p.pdf.Paginas->PageCount();
        }
        // All slips print into one PDF once, and each title's pages are then extracted from it.
        documento = std::make_shared<const io::PdfDocument>(report::PrintToPdfBytes(paginas),
                                                            "documento dos boletos");
    } catch (...) {
        // The shared document failed: each title is drawn on its own instead.
        documento.reset();
    }
    for (std::size_t i = 0; i < pendentes.size(); ++i) {
        TBoletoPendente& p = pendentes[i];
        try {
            std::shared_ptr<const io::PdfDocument> doc = documento;
            // With the fallback, each title has its own document starting at page 0.
            int primeira = documento ? inicio[i] : 0;
            if (!doc)
                doc = std::make_shared<const io::PdfDocument>(
                    report::PrintToPdfBytes(std::vector<const report::TPreparedReport*>{p.pdf.Paginas.get()}),
                    "documento do boleto");
            const int n = p.pdf.Paginas->PageCount();
            std::string pdf = doc->Extract(primeira, n, p.pdf.Paginas->Title());
            // The file is written before the database row. If either fails, the file is removed
            // and the error is kept.
            GravaArquivoReservado(p.pdf.Caminho, pdf);
            GravarBoletoGerado(p.pdf.Caminho, std::move(pdf), p.origem, p.seq, p.valor, p.justificativa,
                               p.linhaDigitavel, p.linhas, p.localPagamento, p.pdf.MensagemInstrucao);
            // The part points into the shared document, so the merge reuses the pages without
            // reading the file back.
            lote_->partes[p.pdf.Caminho] = io::PdfPart{{}, doc, primeira, n};
        } catch (...) {
            // Nobody is given the file of a title not stored.
            std::error_code ec;
            std::filesystem::remove(p.pdf.Caminho, ec);
            guardaErro();
            continue;
        }
        // Pages are freed only after storing succeeds.
        p.pdf.Paginas.reset();
        try {
            // For origin "A", the stored-slip overload is used, and a failed notification switches
            // off the run's output and its result. Other origins attach the file just written and
            // ignore the answer.
            if (p.origem != "A") {
                GerarNotificacaoEnvioBoleto(p.seq, p.pdf.Caminho, p.enviar);
            } else if (!GerarNotificacaoEnvioBoleto(p.seq, p.enviar)) {
                flags.saida = false;
                resultado = false;
            }
        } catch (...) {
            guardaErro();
        }
    }
    // Rethrown only after every slip has been tried.
    if (primeiroErro) std::rethrow_exception(primeiroErro);
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar,
                                                    bool SomenteLinhaDigitavel) {
    // Maps the operation, and whether option 2 shows, to an origin and an operation. It then runs
    // with today's date, no justification and no regeneration.
    TTelaGerenciadorEdoc* tela = TelaMostrando();
    const TChamadaGerar c = ChamadaGerenciamento(Operacao, tela && tela->OpcaoVisivel(2));
    return GerarBoleto(c.origem, c.operacao, 0, DateOf(LocalNow()), "", false, Enviar, SomenteLinhaDigitavel);
}

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick(TObject*) {
    // The older print loop over the invoices of key 9: nothing stored or sent.
    TTelaGerenciadorEdoc* tela = TelaMostrando();
    avulsa_ = tela && (tela->OpcaoVisivel(1) || tela->OpcaoVisivel(2));
    TQuery& q = Titulos();
    q.Close();
    std::string sql = shell::AlternaTrechoTexto(avulsa_ ? sql_boleto_avulso : sql_boleto_laser,
                                                {"CRITERIO-00", "CRITERIO-01"}, false);
    // Only CRITERIO-01 is on, rows follow the invoice number, and the base date is the server's
    // date and time.
    q.SQL.SetText(shell::AlternaTrechoTexto(sql, {"CRITERIO-01"}, true) + " ORDER BY t.nota_saida ");
    q.ParamByName("data_base").SetAsDateTime(shell::DataHoraServidor());
    q.ParamByName("opcao_valor").SetAsInteger(0);
    q.Open();
    // An empty selection ends quietly, without a box.
    if (q.IsEmpty()) return;
    AbreParametros(Linha(q));
    for (q.First(); !q.Eof(); q.Next()) {
        const TLinhaBoleto t = Linha(q);
        Seq_Titulo = t.Numero("SEQUENCIAL_TITULO_RECEBER");
        Codigo_Banco = t.Numero("CODIGO_BANCO");
        Banco_Correspondente = t["BANCO_CORRESPONDENTE"];
        conta_correspondente = t["SEQ_CONTA_CORRESPONDENTE"];
        AbreAgencia(t);
        std::unique_ptr<TCobreBemX> cbx;
        if (t.Inteiro("UTILIZA_COBREBEMX") == 1) cbx = CriaCobreBemX();
        // This loop makes no reservation, and each drawn title keeps its pending mark, since
        // nothing is stored here.
        SorteiaNossoNumero(Seq_Titulo);
        VerificaFaixaNossoNumero(Banco_Correspondente.isNullOrEmpty() ? Codigo_Banco
                                                                      : Banco_Correspondente.toDouble(),
                                 Banco_Correspondente.isNullOrEmpty() ? t.Numero("SEQ_CONTA_CORRENTE_DEFAULT")
                                                                      : conta_correspondente.toDouble());
        if (cbx) {
            if (Codigo_Banco == 104 && !NumeroBoletoTitulo.empty()) NumeroBoletoTitulo.erase(0, 1);
            RotaCobreBemX(*cbx, t);
            Abort();
        }
        Preenche(t, 0);
        // Imprimir 0 previews each slip, and any other value prints it.
        if (Imprimir == 0)
            cbBoleto_->Visualizar();
        else
            cbBoleto_->Imprimir();
    }
}

// Builds the COM context from the title and freshly read agency, parameter and observation rows.
// The observation is passed only when present with non-null text, and refusals go through Recusa,
// so the engine's error rule applies.
void TF_eDocImpressaoBoleto::RotaCobreBemX(TCobreBemX& cbx, const TLinhaBoleto& t) {
    flags_ = TFlagsObservacao{};
    const std::string correspondente =
        t.Nulo("BANCO_CORRESPONDENTE") ? std::string() : FloatToStr(t.Numero("BANCO_CORRESPONDENTE"));
    AbreObservacao(correspondente, t);
    const TLinhaBoleto observacao = Linha(Q_Observacao_Banco);
    Q_Observacao_Banco.Close();
    AbreAgencia(t);
    const TLinhaBoleto agencia = Linha(Q_AgenciaBoleto);
    const TLinhaBoleto financeiro = Linha(Q_ParametrosFinanceiro);
    const TLinhaBoleto parametros = Linha(Q_Parametros);
    ConsultasBanco consultas;
    const TContextoCobreBemX ctx{
        t,
        agencia,
        financeiro,
        parametros,
        observacao.Vazia() || observacao.Nulo("OBSERVACAO_BOLETO") ? nullptr : &observacao,
        ObterHtmlBoletoCobreBemX(t.Numero("CODIGO_BANCO")),
        Calculo_Mora,
        Calculo_Multa,
        NumeroBoletoTitulo,
        DateOf(LocalNow()),
        consultas,
        flags_,
        [this](const std::string& erro, const std::string& caixa) { Recusa(erro, caixa); }};
    // CaminhoExe gets the same logo path the component is given: the folder with its closing "/"
    // plus the file name.
    CaminhoExe = PastaImagensCobreBemX(financeiro.Texto("CAMINHO_IMAGENS_COBREBEMX")) + "BannerCBX.gif";
    ImprimirBoletoCobreBemX(cbx, ctx);
}

// The bank's receipt template, empty when there is none or it is null, which selects the
// component's fixed layout.
std::string TF_eDocImpressaoBoleto::ObterHtmlBoletoCobreBemX(double codigoBanco) {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_HtmlBoleto"));
    q.ParamByName("banco").SetAsFloat(codigoBanco);
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
}

// ---- storing ------------------------------------------------------------------------------

void TF_eDocImpressaoBoleto::GravarBoletoGerado(const std::string& caminho, std::string pdf,
                                                const std::string& origem, double sequencialTitulo,
                                                double valor, const std::string& justificativa,
                                                const std::string& linhaDigitavel,
                                                const std::vector<std::string>& linhas,
                                                const std::string& localPagamento,
                                                const std::vector<std::string>& mensagem) {
    // Binds l1 to l8, filling missing lines with empty strings and ignoring any beyond eight.
    auto linhasParam = [&linhas](TQuery& q) {
        for (int i = 0; i < 8; ++i)
            q.ParamByName("l" + std::to_string(i + 1))
                .SetAsString(i < static_cast<int>(linhas.size()) ? linhas[i] : "");
    };
    // A non-zero item id stores the slip only on that item, not in the title's slip table or typed
    // line, and clears the pending mark in the same frame.
    if (ID_SERASA_PEFIN_ITEM != 0) {
        TransacaoOuSavepoint frame(Banco());
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_GravaSerasa"));
        // pdf is moved into the parameter and is not used after this.
        q.ParamByName("boleto").SetAsBlob(std::move(pdf));
        q.ParamByName("nome_arquivo").SetAsString(SemPasta(caminho));
        q.ParamByName("linha").SetAsString(linhaDigitavel);
        linhasParam(q);
        q.ParamByName("local_pagamento").SetAsString(localPagamento);
        q.ParamByName("id").SetAsFloat(ID_SERASA_PEFIN_ITEM);
        q.ExecSQL();
        // The slip has its only home in the item: without it, nothing is stored.
        if (q.RowsAffected() != 1)
            throw Exception("O item " + FloatToStr(ID_SERASA_PEFIN_ITEM) +
                            " do SERASA/PEFIN não foi encontrado: o boleto não foi gravado.");
        MarcaPendente(sequencialTitulo, false);
        frame.Confirma();
        gravados_.push_back(sequencialTitulo);
        Avanca("gravado", sequencialTitulo);
        return;
    }
    // The slip's row and the title's typed line go together, inside the caller's transaction if any.
    TransacaoOuSavepoint frame(Banco());
    {
        std::string completa;
        // Each message line ends with CR LF: lines "a" and "b" give "a\r\nb\r\n".
        for (const auto& m : mensagem)
            completa += m + "\r\n";
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_GravaBoleto"));
        q.ParamByName("titulo").SetAsFloat(sequencialTitulo);
        q.ParamByName("nome_arquivo").SetAsString(SemPasta(caminho));
        q.ParamByName("boleto").SetAsBlob(std::move(pdf));
        q.ParamByName("origem").SetAsString(origem);
        q.ParamByName("valor").SetAsFloat(valor);
        linhasParam(q);
        q.ParamByName("mensagem").SetAsMemo(completa);
        q.ParamByName("justificativa").SetAsString(justificativa);
        q.ExecSQL();
        TQuery u("Data_Base");
        u.SQL.SetText(Sql("SQL_GravaLinhaDigitavel"));
        u.ParamByName("linha").SetAsString(linhaDigitavel);
        u.ParamByName("titulo").SetAsFloat(sequencialTitulo);
        u.ExecSQL();
        // Cleared in the same frame as the rows, so a committed slip never leaves its title
        // pending.
        MarcaPendente(sequencialTitulo, false);
    }
    frame.Confirma();
    // Recorded only after the commit.
    gravados_.push_back(sequencialTitulo);
    Avanca("gravado", sequencialTitulo);
}

std::string TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo) {
    // Empty only when nothing is stored: a copy that cannot be written is an
    // error, never a reason to issue a new slip with a new number.
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_CarregaBoleto"));
    q.ParamByName("sequencial_titulo_receber").SetAsFloat(SequencialTitulo);
    q.Open();
    // No row, or a null blob, means nothing is stored and gives an empty path.
    if (q.IsEmpty() || q.FieldByName("boleto_impresso").IsNull()) return {};
    // The name comes from NomeArquivoArmazenado, given the stored name, the title and the current
    // time.
    const std::string nome =
        NomeArquivoArmazenado(q.FieldByName("nome_arquivo").AsString(), SequencialTitulo, LocalNow());
    // The stored name is the e-mail attachment's: it keeps it in a folder of its own.
    const std::string pasta = io::CriaPastaUnica(shell::PastaTemporaria(), "boleto-");
    const std::string caminho = pasta + nome;
    try {
        // On any failure, the folder made for the file is removed with its contents and the error
        // rethrown.
        io::GravaArquivoNovo(caminho, q.FieldByName("boleto_impresso").AsString());
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
        throw;
    }
    return caminho;
}

// Refuses a stored slip while the title has a pending mark, since the stored file is not of its
// current number.
void ConfereBoletoArmazenado(double titulo) {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT COUNT(*) FROM zanto_fin.titulo_receber_boleto_reserva "
                  "WHERE sequencial_titulo_receber = :titulo AND NVL(pendente, 0) = 1");
    q.ParamByName("titulo").SetAsFloat(titulo);
    q.Open();
    if (q.Fields(0).AsFloat() > 0)
        throw Exception("O título " + FloatToStr(titulo) +
                        " tem nosso número sorteado sem boleto gravado (uma emissão em andamento ou "
                        "interrompida): o boleto armazenado não é o do título. Emita o boleto novamente.");
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    // The pending check runs first, so a pending title throws; nothing stored returns false.
    ConfereBoletoArmazenado(SequencialTitulo);
    const std::string caminho = carregarBoleto(SequencialTitulo);
    if (caminho.empty()) return false;
    if (Visualizar)
        shell::AbreArquivo(caminho);
    else
        shell::ImprimeArquivo(caminho);
    return true;
}

// Merges the listed slips and opens or prints the result. Errors are caught and reported, not
// thrown, since the slips are already stored.
bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const std::vector<std::string>& Boletos) {
    arquivoUnido_.clear();
    erroUniao_.clear();
    try {
        Variant modo;
        {
            TQuery q("Data_Base");
            q.SQL.SetText(Sql("SQL_ModoEmissao"));
            q.Open();
            // With no setting row, modo stays an empty Variant and goes to AbreSaida as is.
            if (!q.IsEmpty()) modo = q.Fields(0).Value();
        }
        std::string caminho;
        if (!Boletos.empty()) {
            // This run's slips come from the documents they were drawn into.
            std::vector<io::PdfPart> partes;
            for (const std::string& b : Boletos) {
                const io::PdfPart* daExecucao = nullptr;
                // This run's slips reuse their in-memory pages; reused stored slips are read from
                // their file path.
                if (lote_)
                    if (const auto it = lote_->partes.find(b); it != lote_->partes.end())
                        daExecucao = &it->second;
                partes.push_back(daExecucao ? *daExecucao : io::PdfPart{b, nullptr, 0, 0});
            }
            // A folder of the run's own: the viewer shows the name "Merge.pdf".
            const std::string pasta = io::CriaPastaUnica(shell::PastaTemporaria(), "merge-");
            try {
                io::MergePdfParts(partes, pasta + "Merge.pdf");
            } catch (...) {
                std::error_code ec;
                std::filesystem::remove(pasta, ec);
                throw;
            }
            caminho = pasta + "Merge.pdf";
            arquivoUnido_ = caminho;
        }
        // With no slips, a title-screen run answers false, while the dialog shows a box and
        // answers true.
        if (caminho.empty()) {
            if (ImpressaoBoletoPelaTelaTituloReceber) return false;
            MessageDlg("Nenhum Boleto a Ser Impresso!", MsgDlgType::Information, mbOK);
            return true;
        }
        // AbreSaida decides from the setting and Imprimir whether the file is opened or printed.
        if (AbreSaida(modo, Imprimir))
            shell::AbreArquivo(caminho);
        else
            shell::ImprimeArquivo(caminho);
        return true;
    } catch (const std::exception& e) {
        erroUniao_ = e.what();
    } catch (...) {
        erroUniao_ = "erro desconhecido";
    }
    // The slips are stored; only their merged file is missing, and the clerk is told.
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        MessageDlg("Os boletos foram gravados, mas não foi possível reuni-los para a impressão: " +
                       erroUniao_,
                   MsgDlgType::Error, mbOK);
    return false;
}

// ---- e-mail -------------------------------------------------------------------------------

std::string TF_eDocImpressaoBoleto::ObterEmailsEntidade(double idEntidade) {
    // Collects every e-mail row of the entity and joins them with JuntaEmails.
    qryEntidade.Close();
    qryEntidade.ParamByName("id_entidade").SetAsFloat(idEntidade);
    qryEntidade.Open();
    std::vector<std::string> emails;
    for (qryEntidade.First(); !qryEntidade.Eof(); qryEntidade.Next())
        emails.push_back(qryEntidade.FieldByName("email").AsString());
    qryEntidade.Close();
    return JuntaEmails(emails);
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    // The path-less overload takes the stored slip as the attachment.
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, std::string(), Enviar);
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho,
                                                         bool Enviar) {
    // Not sending counts as success, and so does a zero in the company's first column.
    if (!Enviar) return true;
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_EmpresaEnviaEmail"));
        q.ParamByName("titulo").SetAsFloat(SequencialTitulo);
        q.Open();
        if (q.Fields(0).AsFloat() == 0) return true;
    }
    qryDadosEmail.Close();
    qryDadosEmail.ParamByName("sequencial_titulo_receber").SetAsFloat(SequencialTitulo);
    qryDadosEmail.Open();
    const TLinhaBoleto d = Linha(qryDadosEmail);
    qryDadosEmail.Close();
    // Without notification data, the case is logged on the host screen, raised for title-screen
    // runs, or shown in a box; all three answer false.
    if (d.Vazia()) {
        // The company sends slips by e-mail but has nothing to send them with.
        if (TTelaGerenciadorEdoc* tela = TelaMostrando())
            RegistrarLogEDoc(*tela, "Esta empresa não está com parâmetros de Notificação configurados.",
                             clRed);
        else if (ImpressaoBoletoPelaTelaTituloReceber)
            throw Exception("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
        else
            MessageDlg("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.",
                       MsgDlgType::Warning, mbOK);
        return false;
    }
    const std::string destinatarios = ObterEmailsEntidade(d.Numero("ID_ENTIDADE"));

    auto* notify = Create<shell::TF_Notify>(this);
    // The notify form is freed on every exit from here, throws included.
    struct Libera {
        shell::TF_Notify* f;
        ~Libera() { f->Free(); }
    } libera{notify};
    auto n = std::make_shared<shell::TNotificacoes>();
    n->chave = SequencialTitulo;
    n->tabela = "ZANTO_FIN.TITULO_RECEBER";
    n->remetente = d["REMETENTE_DEFAULT"];
    n->destinatario = destinatarios;
    n->assunto = d["ASSUNTO"];
    n->mensagem = d["MENSAGEM"];
    n->nome = d["RAZAO_SOCIAL"];
    n->codigoEmpresa = d["CODIGO_EMPRESA"];
    n->idProcesso = d["ID_PROCESSO_NOTIFICACAO"];
    n->Entidade->idEntidade = d["ID_ENTIDADE"];

    // With no path given, a pending title throws before the stored slip is loaded.
    if (Caminho.empty()) ConfereBoletoArmazenado(SequencialTitulo);
    const std::string anexo = Caminho.empty() ? carregarBoleto(SequencialTitulo) : Caminho;
    // Tags get the bare file name, or an empty one when there is no attachment.
    for (const auto& [tag, valor] : TagsNotificacao(d, anexo.empty() ? std::string() : SemPasta(anexo)))
        n->Entidade->adicionarTag(tag, valor);
    if (!anexo.empty()) {
        auto a = std::make_shared<shell::TAnexo>();
        a->nomeArquivo = SemPasta(anexo);
        a->caminhoArquivo = anexo;
        a->tamanhoArquivo = shell::TF_Notify::getTamanhoArquivoFormatado(anexo);
        n->ListaAnexos.Add(SemPasta(anexo), a);
    }
    // Sent only when both the recipients and the sender are non-blank; the answer is notificar's.
    if (!Trim(destinatarios).empty() && !Trim(d.Texto("REMETENTE_DEFAULT")).empty()) {
        shell::TListaNotificacoes lista;
        lista.Add(FloatToStr(SequencialTitulo), n);
        return notify->notificar(lista);
    }
    // Missing addresses are logged once per flag reset, and only on a showing host screen. The
    // invoice number and series are empty when the title has none.
    if (!LogEmailAusenteRegistrado()) {
        if (TTelaGerenciadorEdoc* tela = TelaMostrando()) {
            std::string numero, serie;
            TQuery q("Data_Base");
            q.SQL.SetText(Sql("SQL_NotaEletronica"));
            q.ParamByName("titulo").SetAsFloat(SequencialTitulo);
            q.Open();
            if (!q.IsEmpty()) {
                numero = q.Fields(0).AsString();
                serie = q.Fields(1).AsString();
            }
            if (Trim(d.Texto("REMETENTE_DEFAULT")).empty())
                RegistrarLogEDoc(
                    *tela,
                    "É necessário informar o email do remetente(Processo Notificação 1) para a NFe " +
                        numero + " série " + serie,
                    clRed);
            if (Trim(destinatarios).empty())
                RegistrarLogEDoc(
                    *tela,
                    "É necessário informar o email do destinatário(Grupo Financeiro dos emails da "
                    "Entidade) para a NFe " +
                        numero + " série " + serie,
                    clRed);
            LogEmailAusenteRegistrado() = true;
        }
    }
    // Nothing was sent.
    return false;
}

} // namespace zanto::bankslip_issue
