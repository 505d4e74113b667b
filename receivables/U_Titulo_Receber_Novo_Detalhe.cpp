#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/titulo_receber_regras.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::receivables {

ZANTO_SCREEN(TF_Titulo_Receber_Novo_Detalhe, "U_Titulo_Receber_Novo_Detalhe");

FormVar<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

namespace {

Variant Primeiro(const std::string& sql, std::initializer_list<std::pair<const char*, Variant>> params) {
    TQuery q("Data_Base");
    q.SQL.SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

bool Preenchido(const TField& f) { return !f.IsNull() && !Trim(f.AsString()).empty(); }

} // namespace

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TComponent* owner)
    : shell::TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Titulo_Receber_Novo_Detalhe>(this);
    BindData("U_Titulo_Receber_Novo_Detalhe", DS_Titulo_Receber);
    B_EnviarAprovacao->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick);
    const auto inativo = [](const char* papel) { return MensagemInativo(papel); };
    const auto pesquisa = [](const char* botao, const char* coluna, const char* sql, int resultado = 2,
                             bool palavra = true) {
        return shell::TPesquisa{
            .botao = botao, .coluna = coluna, .sql = sql, .colunaResultado = resultado, .palavra = palavra};
    };
    shell::Declara(
        *this,
        {.fonte = &DS_Titulo_Receber,
         .pesquisas = {pesquisa("b_cliente", "CODIGO_CLIENTE", "SQL_PesquisaCliente"),
                       pesquisa("btnCedente", "CODIGO_CEDENTE", "SQL_PesquisaCliente"),
                       pesquisa("b_emitente", "CODIGO_CLIENTE_EMITENTE", "SQL_PesquisaEmitente"),
                       pesquisa("b_representante", "CODIGO_REPRESENTANTE", "SQL_PesquisaRepresentante"),
                       pesquisa("b_empenho", "CODIGO_EMPENHO", "SQL_PesquisaEmpenho"),
                       pesquisa("b_banco", "CODIGO_BANCO", "SQL_PesquisaBanco"),
                       pesquisa("b_empresa", "CODIGO_EMPRESA", "SQL_PesquisaEmpresa"),
                       pesquisa("b_Local", "CODIGO_EMPRESA_LOCAL", "SQL_PesquisaEmpresa"),
                       pesquisa("B_Especie", "CODIGO_ESPECIE", "SQL_PesquisaEspecie", 2, false),
                       pesquisa("b_indice", "CODIGO_INDICE", "SQL_PesquisaIndice", 2, false),
                       pesquisa("b_Especie_Cobranca", "ID_ESPECIE_COBRANCA", "SQL_PesquisaEspecieCobranca",
                                1),
                       pesquisa("b_objeto_custo", "CODIGO_OBJETO_CUSTO", "SQL_PesquisaObjetoCusto")},
         .descricoes = {
             {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "SQL_NomeCliente", inativo("Cliente")},
             {"CODIGO_CEDENTE", "RAZAO_SOCIAL_CEDENTE", "SQL_NomeCliente", inativo("Cedente")},
             {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "SQL_NomeCliente", inativo("Emitente")},
             {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "SQL_NomeRepresentante",
              inativo("Agente")},
             {"CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", "SQL_NomeEspecie", ""},
             {"CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_EMPRESA_ORIGEM", "SQL_NomeEmpresaCodigo", ""},
             {"CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", "SQL_NomeEmpresaCodigo", ""},
         }});
    DBEdit2->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
    DBEdit8->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit);
    DBEdit4->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit);
    VelkorDBDateTimeEdit2->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::VelkorDBDateTimeEdit2Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::FormCreate(TObject* Sender) {
    shell::TF_DetailGrid2::FormCreate(Sender);
    FirstTabField = DBEdit11;
    // The instruction sub-screen and the instalment dialog come with their
    // tabs; the wizard is here for its flag.
    CreateForm(this, goods_returns::F_DevolucaoMercadoriaAssistente);
    const auto opcoes = OpcoesOrigem(shell::ConfigValor("utiliza_academico") == Variant(1));
    VelkorDBRadioGroup1->Items().Clear();
    VelkorDBRadioGroup1->Values.clear();
    for (const auto& o : opcoes) {
        VelkorDBRadioGroup1->Items().Add(o.legenda);
        VelkorDBRadioGroup1->Values.push_back(o.valor);
    }
}

SituacaoTitulo TF_Titulo_Receber_Novo_Detalhe::Situacao() const {
    TDataSet& row = *MainTable;
    const auto campo = [&](const char* nome) -> TField& { return row.FieldByName(nome); };
    SituacaoTitulo t;
    t.modo = row.State() == dsInsert ? ModoRegistro::Insercao : ModoRegistro::Edicao;
    t.consulta = F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->consulta;
    t.consultaParametrosCobranca = F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->ConsultaParametrosCobranca;
    t.origem = campo("ORIGEM").AsString();
    if (t.modo == ModoRegistro::Edicao && t.origem != "F" && t.origem != "M" && t.origem != "P")
        t.alterarTitulo = Primeiro(Sql("SQL_AlterarTitulo"), {}).toString();
    {
        TQuery p("Data_Base");
        p.SQL.SetText(Sql("SQL_ParametrosEmpresa"));
        p.ParamByName("CODIGO_EMPRESA").SetValue(campo("CODIGO_EMPRESA").Value());
        p.Open();
        t.especieCobrancaParametro = p.IsEmpty() ? 1 : p.FieldByName("CODIGO_ESPECIE_COBRANCA").AsInteger();
    }
    t.dataIntegracao = Preenchido(campo("DATA_INTEGRACAO"));
    t.recnoDataflex = Preenchido(campo("NUMERO_RECNO_DATAFLEX"));
    t.replicacao = shell::ConfigValor("utiliza_replicacao_dados") == Variant(1);
    t.calculoFaturamentoC = UpperCase(shell::ConfigValor("CALCULO_FATURAMENTO").toString()) == "METODO_C";
    t.utilizaEmitente = shell::ConfigValor("UTILIZA_EMITENTE_TITULO").toInt() != 0;
    const Variant chave = campo("CHAVE").Value();
    t.possuiRecebimentos = Primeiro(Sql("SQL_Recebimentos"), {{"CHAVE", chave}}).toInt() > 0;
    t.adiantamento = Primeiro(Sql("SQL_Adiantamento"), {{"CHAVE", chave}}).toInt() > 0;
    t.instrucaoLocal = Primeiro(Sql("SQL_Instrucao"), {{"CHAVE", chave}, {"CAMPO", "L"}}).toInt() > 0;
    t.instrucaoDesconto = Primeiro(Sql("SQL_Instrucao"), {{"CHAVE", chave}, {"CAMPO", "T"}}).toInt() > 0;
    t.descontoPreenchido = campo("DESCONTO").AsFloat() != 0;
    t.romaneio = campo("SEQUENCIAL_ROMANEIO").AsFloat() != 0;
    t.manual = campo("MANUAL").AsInteger() == 1;
    t.situacaoAprovacao = campo("SITUACAO_APROVACAO").AsString();
    t.especieCobranca = Preenchido(campo("ID_ESPECIE_COBRANCA"));
    if (t.especieCobranca)
        t.tipoEspecieCobranca =
            Primeiro(Sql("SQL_TipoCobranca"), {{"ID_ESPECIE_COBRANCA", campo("ID_ESPECIE_COBRANCA").Value()}})
                .toString();
    t.bancoCorrespondente = Preenchido(campo("BANCO_CORRESPONDENTE"));
    t.dataEmissaoLivre = F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->habilitarDataEmissao(row);
    t.academico = shell::ConfigValor("utiliza_academico") == Variant(1);
    return t;
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaCampos(const SituacaoTitulo& situacao) {
    const EstadoCampos e = EstadoDosCampos(situacao);
    for (const auto& [coluna, aberto] : e.campos)
        shell::AbreCampo(*this, &DS_Titulo_Receber, coluna, aberto);
    for (std::size_t i = 0; i < e.origens.size(); ++i)
        if (QWidget* b = VelkorDBRadioGroup1->ItemButton(static_cast<int>(i))) b->setEnabled(e.origens[i]);
    if (e.somenteSair) {
        b_parcela->SetEnabled(false);
        B_EnviarAprovacao->SetEnabled(false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::FormShow(TObject* Sender) {
    mora = multa = 0;
    plano_contas_unificado = shell::ConfigValor("PLANO_CONTAS_UNIFICADO").toInt();
    nUtilizaEmpresaLocal = shell::ConfigValor("UTILIZA_EMPRESA_LOCAL").toInt();
    L_DBEdit3->SetCaption(plano_contas_unificado == 1 ? tr("Conta Contábil").toStdString()
                                                      : tr("Empenho").toStdString());
    shell::TF_DetailGrid2::FormShow(Sender);
    if (F_Titulo_Receber_Novo) MainTable = &F_Titulo_Receber_Novo->Q_Titulo_Receber;
    AplicaCampos(Situacao());
    old_banco = MainTable->FieldByName("CODIGO_BANCO").AsInteger();
    old_conta = MainTable->FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    ConfiguraEnvioAprovacao();
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(TObject* Sender) {
    shell::TF_DetailGrid2::B_NovoClick(Sender);
    b_parcela->SetEnabled(true);
    mora = multa = 0;
    shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_EMPRESA", true);
    if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->id_adiantamento_fornecedor = 0;
}

bool TF_Titulo_Receber_Novo_Detalhe::Devolucao() const {
    return goods_returns::F_DevolucaoMercadoriaAssistente &&
           goods_returns::F_DevolucaoMercadoriaAssistente->titulo_devolucao;
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(TObject* Sender) {
    // The observation lines of the notes tab are applied here, inside the
    // save frame after the title, once that tab exists.
    if (Devolucao()) {
        // The wizard commits the return as a whole.
        if (MainTable->State() == dsEdit || MainTable->State() == dsInsert) MainTable->Post();
        MainTable->ApplyUpdates();
        Close();
        return;
    }
    shell::TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick(TObject* Sender) {
    if (Devolucao()) {
        Close();
        return;
    }
    shell::TF_DetailGrid2::B_SairClick(Sender);
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(TObject* Sender, TCloseAction& Action) {
    if (!Devolucao()) shell::TF_DetailGrid2::FormClose(Sender, Action);
    if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::PreencheLocal() {
    if (!MainTable) return;
    MainTable->FieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .SetValue(Primeiro(Sql("SQL_NomeEmpresa"),
                           {{"CODIGO_EMPRESA", MainTable->FieldByName("CODIGO_EMPRESA_LOCAL").Value()}}));
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    TDataSet& row = *MainTable;
    ContaDoTitulo t;
    t.codigoBanco = row.FieldByName("CODIGO_BANCO").AsInteger();
    t.sequencialConta = row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    t.numeroConta = Trim(row.FieldByName("NUMERO_CONTA").AsString());
    t.baixado = Preenchido(row.FieldByName("DATA_BAIXA"));
    t.empresaLocal = row.FieldByName("CODIGO_EMPRESA_LOCAL").AsInteger();
    std::optional<ContaLida> lida;
    if (ContaPrecisaLeitura(t, old_banco, old_conta)) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_Conta"));
        q.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
            .SetValue(row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
        q.ParamByName("CODIGO_BANCO").SetValue(row.FieldByName("CODIGO_BANCO").Value());
        q.Open();
        if (!q.IsEmpty()) {
            ContaLida c;
            c.nome = q.FieldByName("NOME").AsString();
            c.sequencial = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
            c.numero = q.FieldByName("NUMERO_CONTA").AsString();
            c.codigoBanco = q.FieldByName("CODIGO_BANCO").AsInteger();
            // A bank with a correspondent collects through it.
            c.correspondente = q.FieldByName("CORRESPONDENTE").IsNull() ? 0 : 1;
            c.seqCorrespondente = q.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsFloat();
            c.numeroCorrespondente = q.FieldByName("NRO_CORRESPONDENTE").AsString();
            c.bancoCorrespondente = q.FieldByName("BANCO_CORRESPONDENTE").AsInteger();
            c.codigoEmpresa = q.FieldByName("CODIGO_EMPRESA").AsInteger();
            c.nomeCorrespondente = q.FieldByName("NOME_CORRESPONDENTE").AsString();
            c.nomeBanco = q.FieldByName("NOME_BANCO").AsString();
            lida = c;
        }
    }
    const ResultadoConta r =
        receivables::ValidaContaCorrente(t, old_banco, old_conta, nUtilizaEmpresaLocal == 1, lida);
    for (const auto& [coluna, valor] : r.colunas)
        if (row.FindField(coluna)) row.FieldByName(coluna).SetValue(valor);
    if (!r.recusa.empty()) {
        MessageDlg(r.recusa, MsgDlgType::Error, mbOK);
        throw EAbort();
    }
    old_banco = r.oldBanco;
    old_conta = r.oldConta;
}

void TF_Titulo_Receber_Novo_Detalhe::DepoisDeGravar(TDataSet& ds) {
    if (shell::ConfigValor("utiliza_replicacao_dados") == Variant(1) &&
        Preenchido(ds.FieldByName("CODIGO_EMPRESA")))
        shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_EMPRESA", false);
    old_banco = ds.FieldByName("CODIGO_BANCO").AsInteger();
    old_conta = ds.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraEnvioAprovacao() {
    if (!MainTable || !MainTable->Active()) return;
    const Variant obrig = Primeiro(
        "SELECT OBRIG_APROV_RECEBER_MANUAIS FROM ZANTO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        {{"CODIGO_EMPRESA", MainTable->FieldByName("CODIGO_EMPRESA").Value()}});
    const BotaoAprovacao b = receivables::ConfiguraEnvioAprovacao(
        obrig.toInt() == 1, MainTable->FieldByName("MANUAL").AsInteger() == 1,
        VelkorDBRadioGroup1->ItemIndex() == 0, MainTable->FieldByName("SITUACAO_APROVACAO").AsString());
    B_EnviarAprovacao->SetVisible(b.visivel);
    Panel_Situacao->SetVisible(b.visivel);
    if (!b.visivel) return;
    B_EnviarAprovacao->SetCaption(b.legenda);
    B_EnviarAprovacao->SetHint(b.dica);
    const CorSituacao cor = CorDaSituacao(MainTable->FieldByName("SITUACAO_APROVACAO").AsString());
    L_Situacao->SetCaption(cor.rotulo);
    DBEdit_Situacao->SetColor(cor.fundo);
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(TObject*) {
    TDataSet& row = *MainTable;
    if (row.State() == dsEdit || row.State() == dsInsert) {
        if (!Devolucao() && shell::DadosAlterados(&row)) Grava();
        row.Edit();
    }
    const PassoAprovacao p =
        PedidoAprovacao(Preenchido(row.FieldByName("DATA_BAIXA")),
                        row.FieldByName("SITUACAO_APROVACAO").AsString(), B_EnviarAprovacao->Caption());
    if (!p.recusa.empty()) {
        MessageDlg(p.recusa, MsgDlgType::Error, mbOK);
        return;
    }
    if (MessageDlg(p.pergunta, MsgDlgType::Confirmation, mbYes | mbNo) != static_cast<int>(ModalResult::Yes))
        return;
    try {
        const double chave = row.FieldByName("CHAVE").AsFloat();
        TQuery bloco("Data_Base");
        if (p.operacao == 'F') {
            // The report first: the state is stored only together with it.
            const auto relatorio =
                F_Titulo_Receber_Novo->MontaRelatorio(chave, DateOf(shell::DataHoraServidor()));
            if (!relatorio)
                throw Exception("Título " + FloatToStr(chave) + " não encontrado para o relatório.");
            bloco.SQL.SetText(F_Titulo_Receber_Novo->Sql("SQL_GravaAprovacao"));
            bloco.ParamByName("NOME_RELATORIO").SetAsString(relatorio->nome);
            bloco.ParamByName("RELATORIO_APROVACAO").SetAsBlob(relatorio->pdf);
        } else {
            bloco.SQL.SetText(Sql("SQL_EnviaAprovacao"));
        }
        bloco.ParamByName("SITUACAO").SetValue(p.novaSituacao);
        bloco.ParamByName("CHAVE").SetValue(chave);
        bloco.ExecSQL();
        B_EnviarAprovacao->SetCaption(p.botao.legenda);
        B_EnviarAprovacao->SetHint(p.botao.dica);
        for (const char* c : {"SITUACAO_APROVACAO", "SITUACAO_APROVA"})
            row.FieldByName(c).SetValue(p.novaSituacao);
        row.FieldByName("DESCRICAO_SITUACAO_APROVACAO").SetValue(p.descricao);
        row.FieldByName("USUARIO_APROVA").Clear();
        row.FieldByName("DATA_APROVA").Clear();
        const CorSituacao cor = CorDaSituacao(p.novaSituacao);
        L_Situacao->SetCaption(cor.rotulo);
        DBEdit_Situacao->SetColor(cor.fundo);
        SituacaoTitulo s = Situacao();
        s.situacaoAprovacao = p.novaSituacao;
        EstadoCampos e = EstadoDosCampos(s);
        HabilitaEdicaoTitulo(e, s, p.editavel);
        for (const auto& [coluna, aberto] : e.campos)
            shell::AbreCampo(*this, &DS_Titulo_Receber, coluna, aberto);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& erro) {
        MessageDlg(std::string("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + erro.what(),
                   MsgDlgType::Error, mbOK);
    }
}

namespace {
bool EmEdicao(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    shell::PreencheDescricao(*this, "CODIGO_CLIENTE");
    // The assignor is the client unless told otherwise.
    TField& cedente = MainTable->FieldByName("CODIGO_CEDENTE");
    if (cedente.IsNull() || cedente.AsFloat() == 0) {
        cedente.SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        shell::PreencheDescricao(*this, "CODIGO_CEDENTE");
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    TDataSet& row = *MainTable;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_EspecieCobranca"));
    q.ParamByName("ID_ESPECIE_COBRANCA").SetValue(row.FieldByName("ID_ESPECIE_COBRANCA").Value());
    q.Open();
    row.FieldByName("DESCRICAO_ESPECIE_COBRANCA")
        .SetValue(row.FieldByName("ID_ESPECIE_COBRANCA").IsNull() ? Variant("< Todos >")
                  : q.IsEmpty()                                   ? Variant()
                                                                  : q.FieldByName("DESCRICAO").Value());
    if (VelkorDBRadioGroup1->ItemIndex() != 0) {
        for (const char* c : {"CODIGO_BANCO", "MORA_DIARIA", "MULTA"})
            shell::AbreCampo(*this, &DS_Titulo_Receber, c, true);
        return;
    }
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        row.FieldByName(c).Clear();
    if (!q.IsEmpty() && q.FieldByName("TIPO").AsString() == "CO") {
        // Bank collection: the species' bank, its interest and fine.
        row.FieldByName("CODIGO_BANCO").SetValue(q.FieldByName("CODIGO_BANCO").Value());
        row.FieldByName("NOME_BANCO")
            .SetValue(
                Primeiro(Sql("SQL_NomeBanco"), {{"CODIGO_BANCO", q.FieldByName("CODIGO_BANCO").Value()}}));
        shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_BANCO", false);
        mora = q.FieldByName("PERCENTUAL_MORA_DIARIA").AsFloat();
        multa = q.FieldByName("MULTA").AsFloat();
    } else {
        shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_BANCO", true);
        mora = multa = 0;
        for (const char* c : {"MORA_DIARIA", "MULTA"})
            shell::AbreCampo(*this, &DS_Titulo_Receber, c, true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit(TObject*) {
    if (!MainTable || VelkorDBRadioGroup1->ItemIndex() != 0) return;
    TDataSet& row = *MainTable;
    const MoraMulta r = CalculaMoraMulta(row.FieldByName("VALOR").AsFloat(), mora, multa,
                                         UpperCase(shell::ConfigValor("CALCULO_MORA").toString()),
                                         UpperCase(shell::ConfigValor("CALCULO_MULTA").toString()));
    if (EmEdicao(row)) {
        if (r.moraDiaria) row.FieldByName("MORA_DIARIA").SetValue(*r.moraDiaria);
        if (r.multa) row.FieldByName("MULTA").SetValue(*r.multa);
    }
    shell::AbreCampo(*this, &DS_Titulo_Receber, "MORA_DIARIA", r.moraAberta);
    shell::AbreCampo(*this, &DS_Titulo_Receber, "MULTA", r.multaAberta);
}

void TF_Titulo_Receber_Novo_Detalhe::VelkorDBDateTimeEdit2Exit(TObject*) {
    if (!MainTable || (MainTable->State() != dsInsert && gerou_parcela != 1)) return;
    MainTable->FieldByName("DATA_VENCIMENTO")
        .SetValue(MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
    shell::AbreCampo(*this, &DS_Titulo_Receber, "DATA_VENCIMENTO", false);
}

} // namespace zanto::receivables
