// The return file: a round trip from the remittance, the matching by item key
// and by CMC7 code, and each refusal with its message, its line number and
// the database left exactly as it was.
#include "custodia_fixture.h"

#include "platform/core/error.h"
#include "platform/core/format.h"

namespace zanto::settlement::test {
namespace {

using zanto::testing::ScriptedResponder;

const char* const kCmc7[] = {"341050140180001015200000123454", "001345670010002025700000987651",
                             "237123420370003035800000555017", "237123490370004045900000777206"};

const std::string kImportacao = "Não foi possível importar os dados do arquivo selecionado! ";

std::string Cabecalho() { return CabecalhoRetorno("3380", "0000123456"); }

std::string ItensDoRetorno(Custodia& t, double retorno) {
    return t.One(
        "SELECT GROUP_CONCAT(ID_CUSTODIA_CHEQUE_ITEM, ',') FROM (SELECT ID_CUSTODIA_CHEQUE_ITEM FROM "
        "ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM WHERE ID_CUSTODIA_CHEQUE_RETORNO = " +
        FormatFloat("0", retorno) + " ORDER BY 1)");
}

TEST_F(Custodia, RetornoDaPropriaRemessaDaUmItemPorCheque) {
    GeraRemessaCustodia(Remessa(7, "LOTE7.REM"));
    const auto remessaLinhas = Linhas(LeArquivo(pasta / "LOTE7.REM"));
    ASSERT_EQ(remessaLinhas.size(), 6u);

    // The bank's return for the cheques of the remittance: the CMC7 pieces
    // and the item key taken from each detail; the second half without the
    // key, so the reader finds those by their CMC7 code.
    std::vector<std::string> retornoLinhas{Cabecalho()};
    for (std::size_t i = 1; i + 1 < remessaLinhas.size(); ++i) {
        const std::string& d = remessaLinhas[i];
        const std::string cmc7 = d.substr(4, 3) + d.substr(7, 4) + d.substr(24, 1) + d.substr(1, 3) +
                                 d.substr(25, 6) + d.substr(49, 1) + d.substr(11, 1) + d.substr(14, 10) +
                                 d.substr(31, 1);
        retornoLinhas.push_back(DetalheRetorno(cmc7, i <= 2 ? d.substr(131, 13) : std::string()));
    }
    retornoLinhas.push_back(TrailerRetorno());

    TF_RetornoCustodiaChequeDetalhe& tela = Retorno(Arquivo(retornoLinhas));
    const double id = tela.MainTable->FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").AsFloat();
    TF_RetornoCustodiaChequeDetalhe* variavel = &tela;
    ProcessaRetornoCustodiaBradesco(&variavel);

    EXPECT_EQ(ItensDoRetorno(*this, id), "701,702,703,704");
    EXPECT_EQ(tela.Q_RetornoCustodia.RecordCount(), 4);
    GravaRetornoCustodia(tela);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO"), "1");
    EXPECT_EQ(
        One("SELECT COUNT(DISTINCT ID_CUSTODIA_RETORNO_ITEM) FROM ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM"),
        "4");
}

TEST_F(Custodia, ChaveComZerosAEsquerdaEncontraOItem) {
    Item(42, 7, 11);
    TF_RetornoCustodiaChequeDetalhe& tela =
        Retorno(Arquivo({Cabecalho(), DetalheRetorno(kCmc7[1], "0000000000042"), TrailerRetorno()}));
    ProcessaRetornoCustodia(tela);
    EXPECT_EQ(ItensDoRetorno(*this, tela.MainTable->FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").AsFloat()),
              "42")
        << "the key wins over the CMC7 code";
}

TEST_F(Custodia, ChequeEmDoisLotesFicaComOItemMaisNovo) {
    Lote(8, "NULL");
    Item(900, 8, 13);
    TF_RetornoCustodiaChequeDetalhe& tela =
        Retorno(Arquivo({Cabecalho(), DetalheRetorno(kCmc7[2], "0000000000000"), TrailerRetorno()}));
    ProcessaRetornoCustodia(tela);
    EXPECT_EQ(ItensDoRetorno(*this, tela.MainTable->FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").AsFloat()),
              "900");
}

TEST_F(Custodia, RetornoSemDetalhesNaoAplicaNadaNemAvisa) {
    TF_RetornoCustodiaChequeDetalhe& tela = Retorno(Arquivo({Cabecalho(), "", TrailerRetorno()}));
    const std::string antes = Dump();
    ProcessaRetornoCustodia(tela);
    EXPECT_EQ(Dump(), antes);
}

// Lines of control characters only (a tab, the DOS end-of-file mark Ctrl+Z)
// are blank lines: skipped, yet counted.
TEST_F(Custodia, LinhasSoDeCaracteresDeControleSaoIgnoradas) {
    TF_RetornoCustodiaChequeDetalhe& tela =
        Retorno(Arquivo({Cabecalho(), DetalheRetorno(kCmc7[0], ""), "\t", TrailerRetorno(), "\x1a"}));
    ProcessaRetornoCustodia(tela);
    EXPECT_EQ(ItensDoRetorno(*this, tela.MainTable->FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").AsFloat()),
              "701");
    GravaRetornoCustodia(tela);

    TF_RetornoCustodiaChequeDetalhe& outra = Retorno(
        Arquivo({Cabecalho(), "\t", DetalheRetorno("237999990370004045900000777206", "0000000000999")}));
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error, kImportacao + "Item da custódia não encontrado: 999. Linha: 3");
    EXPECT_THROW(ProcessaRetornoCustodia(outra), EAbort);
    dialogs.Verify();
}

TEST_F(Custodia, AgenciaEContaComZerosAEsquerdaConferem) {
    Exec("UPDATE ZANTO_FIN.AGENCIA SET AGENCIA = '12' WHERE SEQUENCIAL_AGENCIA = 10");
    TF_RetornoCustodiaChequeDetalhe& tela = Retorno(
        Arquivo({CabecalhoRetorno("0012", "0000123456"), DetalheRetorno(kCmc7[0], ""), TrailerRetorno()}));
    ProcessaRetornoCustodia(tela);
    EXPECT_EQ(tela.Q_RetornoCustodia.RecordCount(), 1);
}

// ---- refusals ----------------------------------------------------------------------

struct Recusa {
    const char* nome;
    std::vector<std::string> linhas;
    MsgDlgType tipo;
    std::string mensagem; // the box's whole text
};

std::vector<Recusa> Recusas() {
    const std::string outraLinha = DetalheRetorno(kCmc7[1], "");
    return {
        {"header without COMPE",
         {CabecalhoRetorno("3380", "0000123456", "CNAB4"), DetalheRetorno(kCmc7[0], "")},
         MsgDlgType::Warning,
         "O Arquivo que está sendo importado não satisfaz o layout de retorno. Por favor verifique!"},
        {"empty file",
         {},
         MsgDlgType::Warning,
         "O Arquivo que está sendo importado não satisfaz o layout de retorno. Por favor verifique!"},
        {"other agency",
         {CabecalhoRetorno("3381", "0000123456"), DetalheRetorno(kCmc7[0], "")},
         MsgDlgType::Warning,
         "O Arquivo que está sendo importado pertence a outra Agência. Por favor verifique!"},
        {"other account",
         {CabecalhoRetorno("3380", "0000123457"), DetalheRetorno(kCmc7[0], "")},
         MsgDlgType::Warning,
         "O Arquivo que está sendo importado não pertence a Conta Corrente informada. Por favor verifique a "
         "Conta!"},
        {"item key not found after a good line",
         {Cabecalho(), DetalheRetorno(kCmc7[0], "0000000000701"), DetalheRetorno(kCmc7[1], "0000000000999")},
         MsgDlgType::Error,
         kImportacao + "Item da custódia não encontrado: 999. Linha: 3"},
        {"item key that is no number",
         {Cabecalho(), DetalheRetorno(kCmc7[0], "00000000007A1")},
         MsgDlgType::Error,
         kImportacao + "Item da custódia não encontrado: 7A1. Linha: 2"},
        {"cheque not found, after a blank line that still counts",
         {Cabecalho(), "", DetalheRetorno("237999990370004045900000777206", "")},
         MsgDlgType::Error,
         kImportacao + "Cheque não encontrado: " +
             DetalheRetorno("237999990370004045900000777206", "").substr(0, 51) + ". Linha: 3"},
        {"third detail matches nothing: the two before are dropped",
         {Cabecalho(), DetalheRetorno(kCmc7[0], ""), outraLinha, DetalheRetorno(kCmc7[2], "0000000000777")},
         MsgDlgType::Error,
         kImportacao + "Item da custódia não encontrado: 777. Linha: 4"},
        {"the same item twice in the file",
         {Cabecalho(), DetalheRetorno(kCmc7[0], "0000000000701"), outraLinha, DetalheRetorno(kCmc7[0], "")},
         MsgDlgType::Error,
         kImportacao + "Existem registros que já foram importados anteriormente. Linha: 4"},
    };
}

TEST_F(Custodia, CadaRecusaMostraSuaMensagemENaoMudaOBanco) {
    for (const Recusa& c : Recusas()) {
        SCOPED_TRACE(c.nome);
        TF_RetornoCustodiaChequeDetalhe& tela = Retorno(Arquivo(c.linhas));
        const std::string antes = Dump();
        ScriptedResponder dialogs;
        dialogs.Message(c.tipo, c.mensagem);
        EXPECT_THROW(ProcessaRetornoCustodia(tela), EAbort);
        ASSERT_FALSE(dialogs.Log().empty());
        EXPECT_EQ(dialogs.Log().back(),
                  std::string("message (") + MsgDlgTypeName(c.tipo) + ") \"" + c.mensagem + "\"");
        dialogs.Verify();
        EXPECT_EQ(Dump(), antes);
        EXPECT_EQ(tela.MainTable->State(), dsEdit) << "the return row goes back into edit";
        EXPECT_FALSE(tela.Q_RetornoCustodia.UpdatesPending());
        EXPECT_EQ(tela.Q_RetornoCustodia.RecordCount(), 0);
        DescartaRetornoCustodia(tela);
    }
}

TEST_F(Custodia, ItemJaImportadoNumRetornoAnteriorERecusado) {
    Exec("INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO (ID_CUSTODIA_CHEQUE_RETORNO, "
         "SEQUENCIAL_CONTA_CORRENTE) "
         "VALUES (1, 10)");
    Exec("INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO_ITEM VALUES (1, 1, 702)");
    TF_RetornoCustodiaChequeDetalhe& tela = Retorno(
        Arquivo({Cabecalho(), DetalheRetorno(kCmc7[0], ""), TrailerRetorno(), DetalheRetorno(kCmc7[1], "")}));
    const std::string antes = Dump();
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error,
                    kImportacao + "Existem registros que já foram importados anteriormente. Linha: 4");
    EXPECT_THROW(ProcessaRetornoCustodia(tela), EAbort);
    dialogs.Verify();
    EXPECT_EQ(Dump(), antes);
    EXPECT_EQ(tela.MainTable->State(), dsEdit);

    // The host drops the return: its row goes with the transaction.
    DescartaRetornoCustodia(tela);
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_FIN.CUSTODIA_CHEQUE_RETORNO"), "1");
}

TEST_F(Custodia, ArquivoQueNaoAbreEErroDeEntradaESaida) {
    TF_RetornoCustodiaChequeDetalhe& tela = Retorno(Arquivo({Cabecalho()}));
    fs::remove(pasta / "retorno.ret");
    EXPECT_THROW(ProcessaRetornoCustodia(tela), EInOutError);
}

} // namespace
} // namespace zanto::settlement::test
