// The return file: a round trip from the remittance, the matching by item key
// and by CMC7 code, and each refusal with its message, its line number and
// the database left exactly as it was.
#include "custodia_fixture.h"

#include "platform/core/error.h"
#include "platform/core/format.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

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
    // As the host does after a send: the send's transaction ends, so the
    // import below is a frame of its own, not a savepoint inside the send's.
    ConcluiRemessaCustodia(*remessa);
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

// A code stored with blanks around it (typed before the entry trimmed it) is
// found as the remittance, which trims it, wrote it.
TEST_F(Custodia, CodigoGuardadoComBrancosEmVoltaEncontraOItem) {
    // Past the column's 30 characters: a row from before the width held.
    Exec("DROP TRIGGER temp.HOSTDB_REGRA_ZANTO_FIN_CHEQUE_PRE_UPD");
    Exec("UPDATE ZANTO_FIN.CHEQUE_PRE SET CODIGO_BARRA = '  ' || CODIGO_BARRA || '   ' "
         "WHERE SEQUENCIAL_CHEQUE_PRE = 13");
    Lote(8, "NULL");
    Item(900, 8, 13);
    TF_RetornoCustodiaChequeDetalhe& tela =
        Retorno(Arquivo({Cabecalho(), DetalheRetorno(kCmc7[2], "0000000000000"), TrailerRetorno()}));
    ProcessaRetornoCustodia(tela);
    EXPECT_EQ(ItensDoRetorno(*this, tela.MainTable->FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").AsFloat()),
              "900");
}

TEST_F(Custodia, RetornoSemDetalhesNaoAplicaNadaNemAvisa) {
    TF_RetornoCustodiaChequeDetalhe& tela = Retorno(Arquivo({Cabecalho(), TrailerRetorno(), ""}));
    const std::string antes = Dump();
    ProcessaRetornoCustodia(tela);
    EXPECT_EQ(Dump(), antes);
}

// After the trailer an editor's empty lines and the DOS end-of-file mark
// (Ctrl+Z) are no records: the file is read whole.
TEST_F(Custodia, DepoisDoTrailerSoQuebrasEAMarcaDeFimDeArquivo) {
    TF_RetornoCustodiaChequeDetalhe& tela =
        Retorno(Arquivo({Cabecalho(), DetalheRetorno(kCmc7[0], ""), TrailerRetorno(), "", "\x1a"}));
    ProcessaRetornoCustodia(tela);
    EXPECT_EQ(ItensDoRetorno(*this, tela.MainTable->FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").AsFloat()),
              "701");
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
        {"cheque not found after a found one",
         {Cabecalho(), DetalheRetorno(kCmc7[0], ""), DetalheRetorno("237999990370004045900000777206", ""),
          TrailerRetorno()},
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
        Arquivo({Cabecalho(), DetalheRetorno(kCmc7[0], ""), DetalheRetorno(kCmc7[1], ""), TrailerRetorno()}));
    const std::string antes = Dump();
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error,
                    kImportacao + "Existem registros que já foram importados anteriormente. Linha: 3");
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

// ---- damaged files -------------------------------------------------------------------

// The four cheques of batch 7, the first two by item key, the others by CMC7.
std::vector<std::string> Detalhes() {
    return {DetalheRetorno(kCmc7[0], "0000000000701"), DetalheRetorno(kCmc7[1], "0000000000702"),
            DetalheRetorno(kCmc7[2], ""), DetalheRetorno(kCmc7[3], "")};
}

// The sound file, its lines ended by `fim`.
std::string Sao(const std::string& fim) {
    std::string out = Cabecalho() + fim;
    for (const std::string& d : Detalhes())
        out += d + fim;
    return out + TrailerRetorno() + fim;
}

// Sound files whatever their line ends: each is read whole.
TEST_F(Custodia, ArquivoSaoELidoInteiroComQualquerFimDeLinha) {
    const std::vector<std::string> d = Detalhes();
    const struct {
        const char* nome;
        std::string conteudo;
    } casos[] = {
        {"CR LF", Sao("\r\n")},
        {"LF only", Sao("\n")},
        {"CR only", Sao("\r")},
        {"mixed, a lone CR between two details",
         Cabecalho() + "\n" + d[0] + "\r" + d[1] + "\r\n" + d[2] + "\n" + d[3] + "\r" + TrailerRetorno()},
        {"no break after the trailer", Sao("\r\n").substr(0, Sao("\r\n").size() - 2)},
        {"empty lines after the trailer", Sao("\r\n") + "\r\n\r\n"},
        {"as many blank lines after the trailer as an editor leaves", Sao("\r\n") + "\r\n\r\n\r\n\r\n\r\n"},
        {"CR CR LF: a CR LF copied through a text mode once more", Sao("\r\r\n")},
        {"a final Ctrl+Z glued to the trailer", Sao("\r\n").substr(0, Sao("\r\n").size() - 2) + "\x1a"},
        {"a final Ctrl+Z after the trailer's break", Sao("\r\n") + "\x1a"},
        {"a final Ctrl+Z on a line of its own", Sao("\r\n") + "\x1a\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_RetornoCustodiaChequeDetalhe& tela = Retorno(c.conteudo);
        ProcessaRetornoCustodia(tela);
        EXPECT_EQ(ItensDoRetorno(*this, tela.MainTable->FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").AsFloat()),
                  "701,702,703,704");
        DescartaRetornoCustodia(tela);
    }
}

// Damaged files: each refused by its line, nothing of it in the database.
TEST_F(Custodia, ArquivoDanificadoERecusadoPelaLinha) {
    const std::vector<std::string> d = Detalhes();
    const std::string cortada = d[1].substr(0, 137); // cut inside the key at 132-144
    std::string nul = DetalheRetorno("237999990370004045900000777206", "");
    nul[4] = '\0';
    const struct {
        const char* nome;
        std::string conteudo;
        std::string mensagem;
    } casos[] = {
        {"two of four details, no trailer", Arquivo({Cabecalho(), d[0], d[1]}),
         "O arquivo termina sem o registro trailer. Linha: 3"},
        {"every detail, no trailer", Arquivo({Cabecalho(), d[0], d[1], d[2], d[3]}),
         "O arquivo termina sem o registro trailer. Linha: 5"},
        {"header only", Arquivo({Cabecalho()}), "O arquivo termina sem o registro trailer. Linha: 1"},
        {"last line cut inside its key", Arquivo({Cabecalho(), d[0]}) + cortada,
         "Registro com 137 caracteres em vez de 250. Linha: 3"},
        {"a detail after the trailer", Arquivo({Cabecalho(), d[0], TrailerRetorno(), d[1]}),
         "Registro após o trailer do arquivo. Linha: 4"},
        {"a second trailer", Arquivo({Cabecalho(), d[0], TrailerRetorno(), TrailerRetorno()}),
         "Registro após o trailer do arquivo. Linha: 4"},
        {"over-wide detail", Arquivo({Cabecalho(), d[0] + " ", TrailerRetorno()}),
         "Registro com 251 caracteres em vez de 250. Linha: 2"},
        {"under-wide detail", Arquivo({Cabecalho(), d[0].substr(0, 249), TrailerRetorno()}),
         "Registro com 249 caracteres em vez de 250. Linha: 2"},
        {"under-wide header", Arquivo({Cabecalho().substr(0, 200), d[0], TrailerRetorno()}),
         "Registro com 200 caracteres em vez de 250. Linha: 1"},
        {"under-wide trailer", Arquivo({Cabecalho(), d[0], std::string(47, '9')}),
         "Registro com 47 caracteres em vez de 250. Linha: 3"},
        {"empty line between details", Arquivo({Cabecalho(), d[0], "", d[1], TrailerRetorno()}),
         "Registro com 0 caracteres em vez de 250. Linha: 3"},
        {"tab-only line", Arquivo({Cabecalho(), "\t", d[0], TrailerRetorno()}),
         "Registro com 1 caracteres em vez de 250. Linha: 2"},
        {"blank record at the width", Arquivo({Cabecalho(), std::string(250, ' '), d[0], TrailerRetorno()}),
         "Registro em branco. Linha: 2"},
        {"a CR-only file glued into one long line is bounded",
         Cabecalho() + "\r\n" + d[0] + d[1] + d[2] + d[3] + d[0] + "\r\n" + TrailerRetorno() + "\r\n",
         "Registro maior que as 250 posições do layout. Linha: 2"},
        {"a duplicated detail", Arquivo({Cabecalho(), d[0], d[1], d[1], TrailerRetorno()}),
         "Existem registros que já foram importados anteriormente. Linha: 4"},
        {"control bytes in the key",
         Arquivo({Cabecalho(), DetalheRetorno(kCmc7[0], "00000\x1b[31m701"), TrailerRetorno()}),
         "Item da custódia não encontrado: \\x1B[31m701. Linha: 2"},
        {"a NUL in the CMC7 text", Arquivo({Cabecalho(), nul, TrailerRetorno()}),
         "Cheque não encontrado: " + nul.substr(0, 4) + "\\x00" + nul.substr(5, 46) + ". Linha: 2"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + Arquivo({Cabecalho(), d[0], TrailerRetorno()}),
         "O arquivo começa com a marca de ordem de bytes (BOM) do UTF-8 antes da linha 1: grave-o como texto "
         "sem ela."},
        {"a UTF-16 byte-order mark", "\xFF\xFE" + Arquivo({Cabecalho(), d[0], TrailerRetorno()}),
         "O arquivo começa com a marca de ordem de bytes (BOM) do UTF-16 antes da linha 1: o layout é texto "
         "de "
         "8 bits, grave-o assim."},
        {"more blank lines after the trailer than an editor leaves",
         Arquivo({Cabecalho(), d[0], TrailerRetorno(), "", "", "", "", "", "", ""}),
         "Linhas em branco demais após o trailer do arquivo. Linha: 9"},
        {"a Ctrl+Z that is not the last byte", Arquivo({Cabecalho(), d[0], TrailerRetorno() + "\x1a", ""}),
         "Registro com 251 caracteres em vez de 250. Linha: 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_RetornoCustodiaChequeDetalhe& tela = Retorno(c.conteudo);
        const std::string antes = Dump();
        ScriptedResponder dialogs;
        dialogs.Message(MsgDlgType::Error, kImportacao + c.mensagem);
        EXPECT_THROW(ProcessaRetornoCustodia(tela), EAbort);
        dialogs.Verify();
        EXPECT_EQ(Dump(), antes);
        EXPECT_EQ(tela.Q_RetornoCustodia.RecordCount(), 0);
        DescartaRetornoCustodia(tela);
    }
}

// What is not a regular file is never read: a FIFO without a writer would
// block with the host's transaction open, /dev/zero never ends.
TEST_F(Custodia, ArquivoQueNaoEComumERecusadoAntesDeLer) {
    const fs::path fifo = pasta / "fifo.ret";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& caminho : {fifo.string(), std::string("/dev/zero"), pasta.string()}) {
        SCOPED_TRACE(caminho);
        TF_RetornoCustodiaChequeDetalhe& tela = Retorno(Arquivo({Cabecalho()}));
        tela.MainTable->Edit();
        tela.MainTable->FieldByName("NOME_ARQUIVO").SetAsString(caminho);
        const std::string antes = Dump();
        EXPECT_THROW(ProcessaRetornoCustodia(tela), EInOutError);
        EXPECT_EQ(Dump(), antes);
        EXPECT_EQ(tela.Q_RetornoCustodia.RecordCount(), 0);
        DescartaRetornoCustodia(tela);
    }
}

// Another account's batch, item 901 of cheque 13 (also in batch 7) and item
// 902 of a cheque only that account holds.
TEST_F(Custodia, ItemDeOutraContaNaoEEncontrado) {
    Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
         "SEQUENCIAL_AGENCIA, BANCO, AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME) "
         "VALUES (20, 2, 10, 237, '3380', '999999', '1', 'OUTRA EMPRESA')");
    Cheque(15, "11.222.333/0001-81", "J", "10", "2025-03-04", "2025-05-02", "237123420370009035800000555888");
    Exec("INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE (ID_CUSTODIA_CHEQUE, CODIGO_EMPRESA, "
         "SEQUENCIAL_CONTA_CORRENTE) VALUES (9, 2, 20)");
    Item(901, 9, 13);
    Item(902, 9, 15);
    const struct {
        const char* nome;
        std::string detalhe;
        std::string mensagem; // empty: read, the item below taken
        const char* item;
    } casos[] = {
        {"key of another account's item", DetalheRetorno(kCmc7[2], "0000000000901"),
         "Item da custódia não encontrado: 901. Linha: 2", ""},
        {"CMC7 of a cheque only another account holds", DetalheRetorno("237123420370009035800000555888", ""),
         "Cheque não encontrado: " + DetalheRetorno("237123420370009035800000555888", "").substr(0, 51) +
             ". Linha: 2",
         ""},
        {"CMC7 in both: this account's item, though the other is newer", DetalheRetorno(kCmc7[2], ""), "",
         "703"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_RetornoCustodiaChequeDetalhe& tela = Retorno(Arquivo({Cabecalho(), c.detalhe, TrailerRetorno()}));
        const std::string antes = Dump();
        if (c.mensagem.empty()) {
            ProcessaRetornoCustodia(tela);
            EXPECT_EQ(
                ItensDoRetorno(*this, tela.MainTable->FieldByName("ID_CUSTODIA_CHEQUE_RETORNO").AsFloat()),
                c.item);
        } else {
            ScriptedResponder dialogs;
            dialogs.Message(MsgDlgType::Error, kImportacao + c.mensagem);
            EXPECT_THROW(ProcessaRetornoCustodia(tela), EAbort);
            dialogs.Verify();
            EXPECT_EQ(Dump(), antes);
        }
        DescartaRetornoCustodia(tela);
    }
}

} // namespace
} // namespace zanto::settlement::test
