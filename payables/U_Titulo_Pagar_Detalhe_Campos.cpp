// The payable record screen's field checks, lookups' exits and amounts.
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/mascara.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::payables {

using namespace zanto::shell;

namespace {

// A null date becomes nullopt, so the calculations see "no date" instead of a zero date.
std::optional<TDateTime> Data(const TField& f) {
    if (f.IsNull()) return std::nullopt;
    return f.AsDateTime();
}

// Takes a snapshot of the row's amounts and dates for payables::SaidaMontante and
// payables::ValorLiquidoCalculado, which work on values instead of fields.
ValoresTitulo LeValores(const TDataSet& linha) {
    ValoresTitulo v;
    auto n = [&](const char* c) { return linha.FieldByName(c).AsFloat(); };
    v.valor = n("VALOR");
    v.abatimento = n("ABATIMENTO");
    v.multa = n("MULTA");
    v.moraDiaria = n("MORA_DIARIA");
    v.valorJuros = n("VALOR_JUROS");
    v.desconto = n("DESCONTO");
    v.descontoDiario = n("DESCONTO_DIARIO");
    v.taxaBoleto = n("TAXA_BOLETO");
    v.jurosMulta = n("JUROS_MULTA");
    v.jurosMora = n("JUROS_MORA");
    v.descTipoDesconto = linha.FieldByName("DESC_TIPO_DESCONTO").AsString();
    v.dataBaixa = Data(linha.FieldByName("DATA_BAIXA"));
    v.vencimentoOriginal = Data(linha.FieldByName("DATA_VENCIMENTO_ORIGINAL"));
    v.dataDesconto = Data(linha.FieldByName("DATA_DESCONTO"));
    return v;
}

// Writes back only what changed, so an exit that changes nothing marks
// nothing.
void Escreve(TDataSet& linha, const char* coluna, double valor) {
    TField& f = linha.FieldByName(coluna);
    // A null field counts as equal to 0. For example, MULTA null with 0 is left alone, 5 with 5 is
    // left alone, and 5 with 7 becomes 7.
    if (f.IsNull() && valor == 0) return;
    if (f.AsFloat() != valor) f.SetValue(Variant(valor));
}

// Returns the opened query so a call can be chained, as in Abre(q).IsEmpty().
TQuery& Abre(TQuery& q) {
    q.Open();
    return q;
}

} // namespace

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const Variant& empresa, TWinControl* edit) {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_EmpresaPermitida"));
    q.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    // Any returned row means the company is allowed.
    if (!Abre(q).IsEmpty()) return;
    // Focus moves to the edit before the raise, so the user lands back on the refused company.
    if (edit && edit->CanFocus()) SetActiveControl(edit);
    // Unlike the EAbort raised elsewhere in this unit, this is a plain Exception that carries its
    // message to the handler.
    throw Exception("Empresa não permitida!");
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(TObject*) {
    if (Trim(DBEdit20->Text()).empty() || !Editando()) return;
    // The company is checked first, so a refused company fills neither the billing location nor
    // the description.
    VerificaEmpresaPermitida(Linha().FieldByName("CODIGO_EMPRESA").Value(), DBEdit20);
    PreencheLocalCobranca();
    PreencheDescricao(*this, "CODIGO_EMPRESA");
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(TObject*) {
    if (Trim(DBEdit13->Text()).empty() || !Editando()) return;
    VerificaEmpresaPermitida(Linha().FieldByName("CODIGO_EMPRESA_LOCAL").Value(), DBEdit13);
    PreencheDescricao(*this, "CODIGO_EMPRESA_LOCAL");
}

void TF_Titulo_Pagar_Detalhe::PreencheLocalCobranca() {
    TQuery& linha = Linha();
    // Only titles of origin "M" take their billing location from the company.
    if (linha.FieldByName("ORIGEM").AsString() != "M") return;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_LocalCobranca"));
    q.ParamByName("CODIGO_EMPRESA").SetValue(linha.FieldByName("CODIGO_EMPRESA").Value());
    if (Abre(q).IsEmpty()) {
        // With no location for the company, the location field is opened for typing.
        AbreCampo(*this, &DS_TituloPagar, "CODIGO_EMPRESA_LOCAL", true, kAparenciaCampo);
        return;
    }
    // An insert always takes the company's location; an edit takes it only when the location is 0,
    // so a location already chosen is kept.
    if (linha.State() == dsInsert ||
        (Editando() && linha.FieldByName("CODIGO_EMPRESA_LOCAL").AsFloat() == 0)) {
        // Fields 0 and 1 are the code and name, in the order of SQL_LocalCobranca's columns.
        linha.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(q.Fields(0).Value());
        linha.FieldByName("RAZAO_SOCIAL_LOCAL").SetValue(q.Fields(1).Value());
    }
    // When the company has a location, the field is locked.
    AbreCampo(*this, &DS_TituloPagar, "CODIGO_EMPRESA_LOCAL", false, kAparenciaCampo);
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(TObject*) {
    // A viewed title's locked edit is passed through, not checked.
    if (!Editando()) return;
    TQuery& linha = Linha();
    Variant descricao;
    // An empty edit leaves `descricao` null, so it is refused in the same way as a species the
    // user is not allowed.
    if (!Trim(DBEdit15->Text()).empty()) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_DescricaoEspecieUsuario"));
        q.ParamByName("CODIGO_ESPECIE").SetValue(linha.FieldByName("CODIGO_ESPECIE").Value());
        // The user name is trimmed and upper-cased before the comparison.
        q.ParamByName("USUARIO").SetValue(Variant(UpperCase(Trim(UsuarioBanco()))));
        if (!Abre(q).IsEmpty()) descricao = q.Fields(0).Value();
    }
    if (descricao.isNullOrEmpty()) {
        MessageBox("Espécie de título não permitida para o usuário! Por favor, verifique!", "Atenção",
                   MB_OK | MB_ICONINFORMATION);
        DBEdit15->SetText("");
        linha.FieldByName("CODIGO_ESPECIE").Clear();
        linha.FieldByName("DESCRICAO_ESPECIE_TITULO").Clear();
        // Both fields are cleared before the abort, so the row keeps no refused species.
        throw EAbort();
    }
    linha.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(TObject*) {
    if (!Editando()) return;
    const std::string limpo = LimpaNumeroTitulo(DBEdit1->Text());
    // The value is set only when cleaning changed it, so a title that needs no cleaning is not
    // marked as modified.
    if (limpo != Linha().FieldByName("NUMERO_TITULO").AsString())
        Linha().FieldByName("NUMERO_TITULO").SetValue(Variant(limpo));
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(TObject*) {
    if (Trim(DBEdit2->Text()).empty() || !Editando()) return;
    TQuery& linha = Linha();
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Fornecedor"));
    q.ParamByName("CODIGO_FORNECEDOR").SetValue(linha.FieldByName("CODIGO_FORNECEDOR").Value());
    // An unknown supplier clears only the name, with no message; CGC and person type keep their
    // old values.
    if (Abre(q).IsEmpty()) {
        linha.FieldByName("RAZAO_SOCIAL_FORNECEDOR").Clear();
        return;
    }
    linha.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetValue(q.FieldByName("RAZAO_SOCIAL").Value());
    linha.FieldByName("CGC_FORNECEDOR").SetValue(q.FieldByName("CGC").Value());
    linha.FieldByName("TIPO_PESSOA_FORNECEDOR").SetValue(q.FieldByName("TIPO_PESSOA").Value());
    // A supplier with no entity skips the active check; any EntidadeAtiva result other than 1
    // counts as inactive.
    if (!q.FieldByName("ID_ENTIDADE").IsNull() &&
        EntidadeAtiva(q.FieldByName("ID_ENTIDADE").AsFloat()) != 1) {
        MessageBox(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            "Atenção", MB_OK | MB_ICONERROR);
        // The supplier's name, CGC and type are already written when this abort runs.
        throw EAbort();
    }
    // SITUACAO "B" marks a blocked supplier.
    if (q.FieldByName("SITUACAO").AsString() == "B") {
        MessageBox("Não é possível realizar esta operação com um fornecedor bloqueado",
                   "Fornecedor bloqueado", MB_OK | MB_ICONWARNING);
        if (DBEdit2->CanFocus()) SetActiveControl(DBEdit2);
        throw EAbort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(TObject*) {
    // Checked only for origin "T" and a filled contract; unlike the other exits, this one does not
    // look at Editando.
    if (RG_Origem->Value() != "T" || Trim(DBEdit18->Text()).empty()) return;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Contrato"));
    q.ParamByName("P_ID_CONTRATO").SetValue(Linha().FieldByName("ID_CONTRATO").Value());
    q.ParamByName("P_FORNECEDOR").SetValue(Linha().FieldByName("CODIGO_FORNECEDOR").Value());
    if (!Abre(q).IsEmpty()) return;
    MessageBox("Este contrato não pertence a este fornecedor !", "Atenção", MB_OK | MB_ICONWARNING);
    if (DBEdit18->CanFocus()) SetActiveControl(DBEdit18);
    throw EAbort();
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(TObject*) {
    if (!Editando()) return;
    TQuery& linha = Linha();
    if (Trim(DBEdit4->Text()).empty()) {
        // Refocused, not refused: the row keeps an empty currency.
        MessageBox("Moeda Inválida", "Atenção", MB_OK | MB_ICONWARNING);
        if (DBEdit4->CanFocus()) SetActiveControl(DBEdit4);
        return;
    }
    PreencheDescricao(*this, "CODIGO_INDICE");
    // The four amounts take VALOR's display format, so they show in the same format as the title's
    // value.
    const std::string formato = linha.FieldByName("VALOR").DisplayFormat;
    for (const char* f : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        linha.FieldByName(f).DisplayFormat = formato;
    const Variant indice = linha.FieldByName("CODIGO_INDICE").Value();
    // `terceira` is a currency that is neither the national one nor the first foreign one; only
    // such a currency shows and fills the day's quote.
    const bool terceira =
        !(indice == ConfigValor("MOEDA_NACIONAL")) && !(indice == ConfigValor("MOEDA_ESTRANGEIRA1"));
    if (terceira) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_CotacaoDia"));
        q.ParamByName("CODIGO_INDICE").SetValue(indice);
        // With no quote found, COTACAO_DIA keeps its value.
        if (!Abre(q).IsEmpty()) linha.FieldByName("COTACAO_DIA").SetValue(q.Fields(0).Value());
    }
    Label45->SetVisible(terceira);
    DBEdit_CotacaoDia->SetVisible(terceira);
    // The history's currency panels follow the currency.
    const bool estrangeiro = !(indice == ConfigValor("MOEDA_NACIONAL"));
    MostraPaineisMoeda(estrangeiro);
    // The caption shows the currency's symbol.
    if (estrangeiro) pMoedaEstrangeira->SetCaption(CifraMoeda(indice));
    MostraFechamentoCambio();
}

void TF_Titulo_Pagar_Detalhe::MostraFechamentoCambio() {
    TQuery& linha = Linha();
    bool visivel = false;
    // Any failure of the lookup hides the panel instead of raising out of the exit.
    try {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_MoedaNacional"));
        // With no national currency configured, the panel stays hidden.
        if (!Abre(q).IsEmpty())
            visivel = linha.FieldByName("CODIGO_INDICE").AsFloat() != q.Fields(0).AsFloat();
    } catch (const Exception&) {
        visivel = false;
    }
    pnlFechamentoCambio->SetVisible(visivel);
    if (visivel) return;
    // A national-currency title never keeps an exchange closing; a title
    // only viewed is left as stored.
    if (!Editando()) return;
    if (!linha.FieldByName("DATA_FECHAMENTO_CAMBIO").IsNull())
        linha.FieldByName("DATA_FECHAMENTO_CAMBIO").Clear();
    // Set to 0 both when it is non-zero and when it is null, and left alone when it is already 0,
    // so the row is not marked needlessly.
    if (linha.FieldByName("VALOR_FECHAMENTO_CAMBIO").AsFloat() != 0 ||
        linha.FieldByName("VALOR_FECHAMENTO_CAMBIO").IsNull())
        linha.FieldByName("VALOR_FECHAMENTO_CAMBIO").SetValue(Variant(0));
}

double TF_Titulo_Pagar_Detalhe::CotacaoIndiceHoje(const Variant& indice) {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_CotacaoIndiceHoje"));
    q.ParamByName("INDICE").SetValue(indice);
    // DateOf drops the time from the server clock, so the quote is matched by day.
    q.ParamByName("DATA").SetValue(DateOf(DataHoraServidor()));
    // With no quote for today the rate is 1, so a conversion leaves the value unchanged.
    if (Abre(q).IsEmpty()) return 1;
    return q.Fields(0).AsFloat();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(TObject*) {
    TQuery& linha = Linha();
    // The due date is filled only while editing, when DBDateEdit3 can take focus, and when the due
    // date is still empty.
    if (!Editando() || !DBDateEdit3->CanFocus() || !linha.FieldByName("DATA_VENCIMENTO").IsNull()) return;
    if (!linha.FieldByName("DATA_VENCIMENTO_ORIGINAL").IsNull())
        linha.FieldByName("DATA_VENCIMENTO").SetValue(linha.FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(TObject* Sender) {
    TQuery& linha = Linha();
    if (!Editando()) return;
    if (linha.FieldByName("DATA_VENCIMENTO").IsNull()) {
        MessageBox("Atenção! Informe a data de vencimento! ", "Atenção", MB_OK | MB_ICONINFORMATION);
        if (DBDateEdit3->CanFocus()) SetActiveControl(DBDateEdit3);
        throw EAbort();
    }
    // After the due date passes its check, the discount limit is checked against it.
    LimiteDescontoExit(Sender);
}

void TF_Titulo_Pagar_Detalhe::LimiteDescontoExit(TObject*) {
    TQuery& linha = Linha();
    if (!Editando()) return;
    // A discount date later than the due date is cleared and refocused without an abort, so the
    // net value below is still recalculated.
    if (DescontoAlemDoVencimento(Data(linha.FieldByName("DATA_VENCIMENTO")),
                                 Data(linha.FieldByName("DATA_DESCONTO")))) {
        MessageBox(
            "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
            "Atenção", MB_OK | MB_ICONINFORMATION);
        linha.FieldByName("DATA_DESCONTO").Clear();
        if (DBDateEdit4->CanFocus()) SetActiveControl(DBDateEdit4);
    }
    // The net value is recalculated in both outcomes.
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::SaidaMontante(Montante m) {
    if (!MainTable) return;
    TQuery& linha = Linha();
    const bool editando = Editando();
    ValoresTitulo v = LeValores(linha);
    // `antes` keeps the values from before the calculation, so the discount date is cleared only
    // when one existed.
    const ValoresTitulo antes = v;
    // The calculation works on the copy `v`; nothing reaches the row unless the title is being
    // edited.
    const EfeitoSaida ef = payables::SaidaMontante(m, v, editando);
    if (editando) {
        Escreve(linha, "MULTA", v.multa);
        Escreve(linha, "MORA_DIARIA", v.moraDiaria);
        Escreve(linha, "JUROS_MORA", v.jurosMora);
        Escreve(linha, "VALOR_JUROS", v.valorJuros);
        Escreve(linha, "DESCONTO", v.desconto);
        Escreve(linha, "DESCONTO_DIARIO", v.descontoDiario);
        if (ef.limpaDataDesconto && antes.dataDesconto) linha.FieldByName("DATA_DESCONTO").Clear();
    }
    // Fields are opened or locked even for a title that is only viewed.
    if (ef.abreDataDesconto)
        AbreCampo(*this, &DS_TituloPagar, "DATA_DESCONTO", *ef.abreDataDesconto, kAparenciaCampo);
    if (ef.abreTipoDesconto)
        AbreCampo(*this, &DS_TituloPagar, "DESC_TIPO_DESCONTO", *ef.abreTipoDesconto, kAparenciaCampo);
    // `ef.foco` names a control; any other name, including an empty one, moves no focus.
    TWinControl* foco = ef.foco == "TipoDesconto"     ? static_cast<TWinControl*>(DBComboBox1)
                        : ef.foco == "DataDesconto"   ? static_cast<TWinControl*>(DBDateEdit4)
                        : ef.foco == "DescontoDiario" ? static_cast<TWinControl*>(DBEdit16)
                                                      : nullptr;
    if (foco && foco->CanFocus()) SetActiveControl(foco);
    if (ef.calculaLiquido) Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    TQuery& linha = Linha();
    // The updated-value query is re-read even for a viewed title; only the writes below need
    // editing.
    Q_ValorAtualizado.Close();
    Q_ValorAtualizado.ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetValue(linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_ValorAtualizado.Open();
    if (!Editando()) return;
    // With no row, the updated value is 0.
    const double atualizado = Q_ValorAtualizado.IsEmpty() ? 0 : Q_ValorAtualizado.Fields(0).AsFloat();
    Escreve(linha, "VALOR_ATUALIZADO", atualizado);
    Escreve(linha, "VALOR_LIQUIDO", ValorLiquidoCalculado());
}

double TF_Titulo_Pagar_Detalhe::ValorLiquidoCalculado() {
    // Uses the local clock through LocalNow, unlike CotacaoIndiceHoje, which uses the server date.
    return payables::ValorLiquidoCalculado(LeValores(Linha()), LocalNow());
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(TObject*) {
    // The order is fixed: the cost first, then the fine interest, then the late-payment interest,
    // and the conversion last.
    GeraCustoTituloPagar();
    SaidaMontante(Montante::JurosMulta);
    SaidaMontante(Montante::JurosMora);
    TQuery& linha = Linha();
    // The currency conversion is done only for a new title.
    if (linha.State() != dsInsert) return;
    Q_Cotacao.Close();
    Q_Cotacao.ParamByName("ORIGEM").SetValue(Variant(RG_Origem->Value()));
    Q_Cotacao.ParamByName("VALOR").SetValue(linha.FieldByName("VALOR_CAMBIO").Value());
    Q_Cotacao.ParamByName("HOJE").SetValue(linha.FieldByName("DATA_EMISSAO").Value());
    Q_Cotacao.ParamByName("CODIGO_INDICE").SetValue(linha.FieldByName("CODIGO_INDICE").Value());
    Q_Cotacao.Open();
    // Falls back to 1 when there is no quote for today.
    const double taxa = CotacaoIndiceHoje(linha.FieldByName("CODIGO_INDICE").Value());
    const auto c = ConverteNovoTitulo(
        linha.FieldByName("CODIGO_INDICE").AsFloat(), linha.FieldByName("VALOR").AsFloat(), taxa,
        Q_Cotacao.FieldByName("VALOR_CAMBIO").AsFloat(), Q_Cotacao.FieldByName("COTACAO_HOJE").AsFloat());
    Escreve(linha, "VALOR_TOTAL", c.valorTotal);
    Escreve(linha, "VALOR_TITULO", c.valorTitulo);
    Escreve(linha, "VALOR_ATUALIZADO", c.valorAtualizado);
    Escreve(linha, "VALOR_ABERTO", c.valorAberto);
    Escreve(linha, "VALOR_CAMBIO", c.valorCambio);
    Escreve(linha, "COTACAO_HOJE", c.cotacaoHoje);
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(TObject*) {
    TQuery& linha = Linha();
    // A favored party code of 0 skips the lookup.
    if (!Editando() || linha.FieldByName("CODIGO_FAVORECIDO").AsFloat() == 0) return;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Favorecido"));
    q.ParamByName("CODIGO_FAVORECIDO").SetValue(linha.FieldByName("CODIGO_FAVORECIDO").Value());
    q.ParamByName("CODIGO_FORNECEDOR").SetValue(linha.FieldByName("CODIGO_FORNECEDOR").Value());
    // Not found or inactive: the five display fields are cleared before the message and the abort.
    if (Abre(q).IsEmpty()) {
        for (const char* c :
             {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            linha.FieldByName(c).Clear();
        MessageBox("Favorecido inválido, ou não ativo no Sistema!", "Atenção", MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    auto t = [&](const char* c) { return q.FieldByName(c).AsString(); };
    linha.FieldByName("RAZAO_FAVORECIDO").SetValue(q.FieldByName("RAZAO_SOCIAL").Value());
    linha.FieldByName("CGC_FAVORECIDO").SetValue(q.FieldByName("CGC").Value());
    // The parts are joined with "-", so "001" and "BANCO X" give "001-BANCO X"; two empty parts
    // still give "-".
    linha.FieldByName("BANCO_FAV").SetValue(Variant(t("CODIGO_BANCO") + "-" + t("NOME_BANCO")));
    linha.FieldByName("CODIGO_AGENCIA_FAV").SetValue(Variant(t("AGENCIA") + "-" + t("DIGITO_AGENCIA")));
    linha.FieldByName("CONTA_CORRENTE_FAV").SetValue(Variant(t("CONTA") + "-" + t("DIGITO_CONTA")));
    // The _CCE fields keep the same bank data as separate raw parts, beside the joined display
    // text.
    linha.FieldByName("CODIGO_BANCO_FAVORECIDO_CCE").SetValue(q.FieldByName("CODIGO_BANCO").Value());
    linha.FieldByName("TIPO_PESSOA_FAVORECIDO_CCE").SetValue(q.FieldByName("TIPO_PESSOA_FAVORECIDO").Value());
    linha.FieldByName("CONTA_FAVORECIDO_CCE").SetValue(Variant(t("CONTA")));
    linha.FieldByName("DIGITO_CONTA_FAVORECIDO_CCE").SetValue(Variant(t("DIGITO_CONTA")));
    linha.FieldByName("AGENCIA_FAVORECIDO_CCE").SetValue(Variant(t("AGENCIA")));
    linha.FieldByName("DIGITO_AGENCIA_CCE").SetValue(Variant(t("DIGITO_AGENCIA")));
    // The mask follows the person type just written to TIPO_PESSOA_FAVORECIDO_CCE.
    MascaraDocumentoFavorecido();
}

void TF_Titulo_Pagar_Detalhe::MascaraDocumentoFavorecido() {
    const std::string tipo = Linha().FieldByName("TIPO_PESSOA_FAVORECIDO_CCE").AsString();
    // "J" shows "CNPJ"; every other value, including an empty one, shows "CPF".
    lblCNPJ->SetCaption(tipo == "J" ? "CNPJ" : "CPF");
    Q_Aux.Close();
    Q_Aux.ParamByName("TIPO_ENTIDADE").SetValue(Variant(tipo));
    Q_Aux.Open();
    // With no picture for the type, the edit keeps its current mask.
    if (!Q_Aux.IsEmpty())
        // Typed with the picture's literals, stored as the picture says.
        DBEdit_CgcFavorecido->SetEditMask(Q_Aux.Fields(0).AsString());
}

} // namespace zanto::payables
