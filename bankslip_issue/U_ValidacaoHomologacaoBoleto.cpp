/*
 * Checks whether a boleto's collection species and bank account are under homologation and, if so,
 * records or compares the boleto's key. ValidarHomologacaoBoleto is the entry point. It fills one
 * shared record (Registro) with the setup's account, species and title, and the other functions
 * take their keys from that record, so they only work while it is filled. A setup that is not yet
 * approved gets the current key enciphered and stored, with a history row. For an approved setup,
 * each field that differs is written as a divergence row tagged with the database session, and the
 * number of such fields is returned.
 */
#include "bankslip_issue/U_ValidacaoHomologacaoBoleto.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/query.h"
#include "shell/U_FuncoesGerais.h"

#include <cmath>

namespace zanto::bankslip_issue {

namespace {

// Function-local static, so every function here shares one record; ValidarHomologacaoBoleto fills
// it and empties it again on leaving.
THomologacaoBoleto& Registro() {
    static THomologacaoBoleto r;
    return r;
}

// Empties the record also when a step raises.
struct LimpaAoSair {
    ~LimpaAoSair() { LimparHomologacao(); }
};

// Null gives an empty string, and numbers go through FloatToStr of their double value rather than
// the field's own text form. That is how a homologado value can be tested against "0" later.
std::string ComoTexto(const TField& f) {
    if (f.IsNull()) return {};
    const Variant v = f.Value();
    if (v.isNumeric()) return FloatToStr(v.toDouble());
    return f.AsString();
}

} // namespace

THomologacaoBoleto& Homologacao() { return Registro(); }
void LimparHomologacao() { Registro() = THomologacaoBoleto{}; }

// With no matching row it returns the record as default-built, untouched by the query.
THomologacaoBoleto CarregarHomologacao(double sequencialContaCorrente, double idEspecieCobranca) {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT /*PRG# 9070*/ id_homologacao_boleto, homologado, chave_boleto, data_chave_boleto, "
                  "usuario_chave_boleto, versao_chave_boleto, id_especie_cobranca, sequencial_conta_corrente "
                  "FROM zanto_fin.homologacao_boleto "
                  "WHERE id_especie_cobranca = :id_especie_cobranca "
                  "AND sequencial_conta_corrente = :sequencial_conta_corrente");
    q.ParamByName("id_especie_cobranca").SetAsFloat(idEspecieCobranca);
    q.ParamByName("sequencial_conta_corrente").SetAsFloat(sequencialContaCorrente);
    q.Open();
    THomologacaoBoleto h;
    if (q.IsEmpty()) return h;
    // A row without its own id still counts as a row.
    h.Id_homologacao_boleto = q.FieldByName("id_homologacao_boleto").IsNull()
                                  ? -1
                                  : q.FieldByName("id_homologacao_boleto").AsFloat();
    h.Homologado = Variant(ComoTexto(q.FieldByName("homologado")));
    h.Chave_boleto = q.FieldByName("chave_boleto").AsString();
    h.Data_chave_boleto = q.FieldByName("data_chave_boleto").AsString();
    h.Usuario_chave_boleto = q.FieldByName("usuario_chave_boleto").AsString();
    h.Versao_chave_boleto = ComoTexto(q.FieldByName("versao_chave_boleto"));
    h.Id_especie_cobranca = q.FieldByName("id_especie_cobranca").AsFloat();
    h.sequencial_conta_corrente = q.FieldByName("sequencial_conta_corrente").AsFloat();
    return h;
}

// Both writes use Registro's species and account and one shared server time. The version is parsed
// from the record's text and becomes 1 when that text is not a number. NVL keeps an existing
// homologado and turns a null one into 0.
void GravarChaveHomologacao(const std::string& chave) {
    const THomologacaoBoleto& h = Registro();
    const TDateTime agora = shell::DataHoraServidor();
    const std::optional<double> versao = TryStrToFloat(h.Versao_chave_boleto);
    {
        TQuery q("Data_Base");
        q.SQL.SetText(
            "UPDATE zanto_fin.homologacao_boleto SET chave_boleto = :chave, data_chave_boleto = :data, "
            "usuario_chave_boleto = USER, versao_chave_boleto = :versao, "
            "homologado = NVL(homologado, 0) "
            "WHERE id_especie_cobranca = :especie AND sequencial_conta_corrente = :conta");
        q.ParamByName("chave").SetAsMemo(chave);
        q.ParamByName("data").SetAsDateTime(agora);
        q.ParamByName("versao").SetAsFloat(versao ? *versao : 1);
        q.ParamByName("especie").SetAsFloat(h.Id_especie_cobranca);
        q.ParamByName("conta").SetAsFloat(h.sequencial_conta_corrente);
        q.ExecSQL();
    }
    {
        TQuery q("Data_Base");
        q.SQL.SetText(
            "INSERT INTO zanto_fin.historico_homologacao (id_historico_homologacao, "
            "sequencial_conta_corrente, id_especie_cobranca, tipo, sequencial_titulo_receber, usuario, data) "
            "VALUES (zanto_fin.sq_historico_homologacao.NEXTVAL, :conta, :especie, 'B', :titulo, USER, "
            ":data)");
        q.ParamByName("conta").SetAsFloat(h.sequencial_conta_corrente);
        q.ParamByName("especie").SetAsFloat(h.Id_especie_cobranca);
        q.ParamByName("titulo").SetAsFloat(h.Sequencial_titulo_receber);
        q.ParamByName("data").SetAsDateTime(agora);
        q.ExecSQL();
    }
    ShowMessage(MsgDlgType::Warning, ".:: Advertência ::.", "ATENÇÃO! Conta Corrente em Homologação!", mbOK);
}

// Each row carries the database session id, so the delete and the count below see only this
// session's rows.
void InserirDivergenciaHomologacao(const std::string& campo, const std::string& antigo,
                                   const std::string& novo) {
    const THomologacaoBoleto& h = Registro();
    TQuery q("Data_Base");
    q.SQL.SetText(
        "INSERT INTO zanto_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, "
        "id_especie_cobranca, sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo, sessao) "
        "VALUES (:conta, :especie, :titulo, :campo, :antigo, :novo, SYS_CONTEXT('USERENV', 'SESSIONID'))");
    q.ParamByName("conta").SetAsFloat(h.sequencial_conta_corrente);
    q.ParamByName("especie").SetAsFloat(h.Id_especie_cobranca);
    q.ParamByName("titulo").SetAsFloat(h.Sequencial_titulo_receber);
    q.ParamByName("campo").SetAsString(campo);
    q.ParamByName("antigo").SetAsString(antigo);
    q.ParamByName("novo").SetAsString(novo);
    q.ExecSQL();
}

// Scoped to Registro's account and species, so it must run after ValidarHomologacaoBoleto assigns
// them.
void ExcluirDivergenciasHomologacao() {
    const THomologacaoBoleto& h = Registro();
    TQuery q("Data_Base");
    q.SQL.SetText("DELETE FROM zanto_fin.divergencia_homologacao_boleto "
                  "WHERE sessao = SYS_CONTEXT('USERENV', 'SESSIONID') "
                  "AND sequencial_conta_corrente = :conta AND id_especie_cobranca = :especie");
    q.ParamByName("conta").SetAsFloat(h.sequencial_conta_corrente);
    q.ParamByName("especie").SetAsFloat(h.Id_especie_cobranca);
    q.ExecSQL();
}

// Counts every divergence of the session, whatever the account or species.
bool ExisteDivergenciaHomologacao() {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT count(1) FROM zanto_fin.divergencia_homologacao_boleto "
                  "WHERE sessao = SYS_CONTEXT('USERENV', 'SESSIONID')");
    q.Open();
    return q.Fields(0).AsFloat() > 0;
}

// Returns how many differing fields ComparaChaves found, each also written as a divergence row. A
// change in the key's record count only raises the warning and adds nothing to the result.
int CompararCamposHomologacao(const std::string& aprovada, const std::string& atual) {
    bool contagemDiferente = false;
    const std::vector<TDivergencia> d = ComparaChaves(aprovada, atual, contagemDiferente);
    for (const TDivergencia& x : d)
        InserirDivergenciaHomologacao(x.campo, x.antigo, x.novo);
    if (contagemDiferente)
        ShowMessage(MsgDlgType::Warning, ".:: Erro ::.",
                    "Houve Alteração na quantidade de registro que compõem a chave de homologação!", mbOK);
    return static_cast<int>(d.size());
}

// The stored key is deciphered with mode "D" before comparing; an empty stored key is compared as
// an empty string.
int CompararChaveHomologacao(const std::string& atual) {
    const THomologacaoBoleto& h = Registro();
    std::string aprovada;
    if (!h.Chave_boleto.empty()) {
        try {
            aprovada = shell::CodificaTexto("D", h.Chave_boleto, "");
        } catch (const EConvertError&) {
            // A stored key that does not decipher approves nothing: refused and reported as any.
            InserirDivergenciaHomologacao("CHAVE_BOLETO", h.Chave_boleto, "");
            return 1;
        }
    }
    return CompararCamposHomologacao(aprovada, atual);
}

int ValidarHomologacaoBoleto(const TDadosHomologacao& dados) {
    // Declared first so the record is emptied on every return and when any step throws; the call
    // below also clears what an earlier call left.
    LimpaAoSair limpa;
    LimparHomologacao();
    if (dados.titulo.Vazia()) return 0;
    const TLinhaBoleto& t = dados.titulo;
    // The correspondent account is used, and the default account only when
    // SEQ_CONTA_CORRESPONDENTE is null.
    const double conta = t.Nulo("SEQ_CONTA_CORRESPONDENTE") ? t.Numero("SEQ_CONTA_CORRENTE_DEFAULT")
                                                            : t.Numero("SEQ_CONTA_CORRESPONDENTE");
    const double especie = t.Numero("ID_ESPECIE_COBRANCA");
    // The session's earlier rows of this setup go first, whatever the check finds.
    Registro().sequencial_conta_corrente = conta;
    Registro().Id_especie_cobranca = especie;
    ExcluirDivergenciasHomologacao();

    THomologacaoBoleto h = CarregarHomologacao(conta, especie);
    // Id 0 means no setup row was read, so the check ends with 0; a row with a null id came back
    // as -1 and goes on.
    if (h.Id_homologacao_boleto == 0) return 0;
    h.Sequencial_titulo_receber = t.Numero("SEQUENCIAL_TITULO_RECEBER");
    // A missing or zero version counts as version 1: "" or "0" becomes "1", while "2" stays and
    // leads to an empty key.
    if (h.Versao_chave_boleto.empty() || h.Versao_chave_boleto == "0") h.Versao_chave_boleto = "1";
    // From here Registro also holds the title, which the divergence and history inserts read.
    Registro() = h;

    const std::string chave = h.Versao_chave_boleto == "1"
                                  ? MontaChaveHomologacao(t, dados.financeiro, dados.parametros, dados.textos)
                                  : std::string();
    const std::string homologado = h.Homologado.toString();
    // Not approved yet: the current key, enciphered with mode "E" unless it is empty, is stored as
    // the approved one, and the check returns 0.
    if (homologado.empty() || homologado == "0") {
        GravarChaveHomologacao(chave.empty() ? chave : shell::CodificaTexto("E", chave, ""));
        return 0;
    }
    // An approved setup with a version other than 1 has no key to compare, so it returns 0.
    if (h.Versao_chave_boleto != "1") return 0;
    return CompararChaveHomologacao(chave);
}

} // namespace zanto::bankslip_issue
