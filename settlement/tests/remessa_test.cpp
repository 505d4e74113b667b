// The remittance file: byte for byte against a file written by hand from the
// layout, the refusals (name, empty batch, a value wider than its field, a
// CMC7 code of another length) and the failures of the disk, none of which
// leaves a file, whole or partial, under the target's name.
#include "custodia_fixture.h"

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/format.h"

#include <cstdlib>
#include <memory>
#include <set>

namespace zanto::settlement::test {
namespace {

using zanto::testing::ScriptedResponder;

// Files of the folder other than `fora`.
std::set<std::string> Arquivos(const fs::path& pasta) {
    // Checks the custody remittance writer through the Custodia fixture. Each test opens
    // TF_RemessaCustodiaCheque on a batch with Remessa, runs GeraRemessaCustodia, then inspects
    // the folder with Arquivos and LeArquivo and the database with Dump. Refusals are expected as
    // EAbort after an error dialog scripted on a ScriptedResponder, and disk failures as
    // EInOutError; in both cases the target keeps its previous content and no other file is left.
    // Disk failures are produced by swapping the output factory with SetFabricaSaidaRemessa and
    // restoring the previous factory afterwards. CustodiaDemo repeats a write over the demo data
    // set.
    std::set<std::string> out;
    // directory_iterator lists one level only and includes folders, so a folder at the target's
    // name counts here as a name.
    for (const auto& e : fs::directory_iterator(pasta))
        out.insert(e.path().filename().string());
    return out;
}

TEST_F(Custodia, RemessaIgualAoArquivoEscritoAMaoPeloLayout) {
    TF_RemessaCustodiaCheque& tela = Remessa(7, "CUSTODIA0310.REM");
    TF_RemessaCustodiaCheque* variavel = &tela;
    // The export entry takes a pointer to the screen pointer.
    GeraRemessaCustodiaBradesco(&variavel);

    const std::string escrito = LeArquivo(pasta / "CUSTODIA0310.REM");
    const std::string esperado = LeArquivo(fs::path(CUSTODY_TEST_DATA) / "remessa_lote7.txt");
    ASSERT_FALSE(esperado.empty());
    const auto a = Linhas(escrito), b = Linhas(esperado);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Every line must be 250 characters. For each line, the first differing position is
        // reported with 30 characters of both lines, and then the rest of that line is skipped.
        ASSERT_EQ(a[i].size(), 250u) << "line " << i + 1;
        for (std::size_t p = 0; p < 250; ++p)
            if (a[i][p] != b[i][p]) {
                ADD_FAILURE() << "line " << i + 1 << " differs from position " << p + 1 << ":\n"
                              << a[i].substr(p, 30) << "\n"
                              << b[i].substr(p, 30);
                break;
            }
    }
    // The line comparison ignores the separators, so only this whole-file comparison checks the CR
    // LF endings and that nothing follows the last line.
    EXPECT_EQ(escrito, esperado) << "CR LF after every line, nothing more";
    EXPECT_EQ(Arquivos(pasta), std::set<std::string>{"CUSTODIA0310.REM"}) << "no temporary file left";
}

TEST_F(Custodia, RemessaSubstituiUmArquivoDeMesmoNome) {
    GravaArquivo(pasta / "LOTE7.REM", "antigo");
    TF_RemessaCustodiaCheque& tela = Remessa(7, "LOTE7.REM");
    GeraRemessaCustodia(tela);
    // Six lines, whatever the old file held: the header, batch 7's four cheques and the trailer.
    EXPECT_EQ(Linhas(LeArquivo(pasta / "LOTE7.REM")).size(), 6u);
}

TEST_F(Custodia, RemessaNaoAlteraOBanco) {
    // A dump of all rows before and after: writing the file of a batch that already has its send
    // date changes nothing.
    const std::string antes = Dump();
    GeraRemessaCustodia(Remessa(7, "LOTE7.REM"));
    EXPECT_EQ(Dump(), antes);
}

TEST_F(Custodia, HostCarimbaAHoraDeEnvioDeUmLoteQueNaoTem) {
    // Batch 8 has no send date and one item. The host stamps it when the file is written, and
    // ConcluiRemessaCustodia commits.
    Lote(8, "NULL");
    Item(801, 8, 11);
    GeraRemessaCustodia(Remessa(8, "LOTE8.REM"));
    ConcluiRemessaCustodia(*remessa);
    EXPECT_FALSE(db->InTransaction());
    const auto l = Linhas(LeArquivo(pasta / "LOTE8.REM"));
    // One header, one detail and one trailer; the header and the trailer carry the same eight
    // characters at offset 1.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_NE(l[0].substr(1, 8), "18991230") << "the send date was stamped before writing";
    EXPECT_EQ(l[0].substr(1, 8), l[2].substr(1, 8));
    EXPECT_NE(One("SELECT DATA_ENVIO FROM ZANTO_FIN.CUSTODIA_CHEQUE WHERE ID_CUSTODIA_CHEQUE = 8"), "<null>");
}

// A batch sent before is sent again as it was: the host is told when the
// first send was, that stamp stays, and the file is the first one's.
TEST_F(Custodia, LoteJaEnviadoDizQuandoEOArquivoEOMesmo) {
    Lote(8, "NULL");
    Item(801, 8, 11);
    if (!remessa) remessa = Create<TF_RemessaCustodiaCheque>(nullptr);
    // An empty result means the batch has never been sent.
    EXPECT_FALSE(AbreRemessaCustodia(*remessa, 8, (pasta / "PRIMEIRO.REM").string()))
        << "a first send has no earlier one";
    GeraRemessaCustodia(*remessa);
    ConcluiRemessaCustodia(*remessa);
    const std::string carimbo =
        One("SELECT DATA_ENVIO FROM ZANTO_FIN.CUSTODIA_CHEQUE WHERE ID_CUSTODIA_CHEQUE = 8");

    SetServerClock([] { return EncodeDate(2031, 1, 2) + 0.5; });
    // With the clock moved, opening again returns the first stamp, which is compared to six
    // decimals against the stored text.
    const auto enviado = AbreRemessaCustodia(*remessa, 8, (pasta / "SEGUNDO.REM").string());
    ASSERT_TRUE(enviado);
    EXPECT_EQ(FormatFloat("0.000000", enviado->value), FormatFloat("0.000000", std::stod(carimbo)));
    GeraRemessaCustodia(*remessa);
    ConcluiRemessaCustodia(*remessa);
    SetServerClock({});
    EXPECT_EQ(One("SELECT DATA_ENVIO FROM ZANTO_FIN.CUSTODIA_CHEQUE WHERE ID_CUSTODIA_CHEQUE = 8"), carimbo)
        << "the first send's stamp stays";
    // The second file equals the first, so the date written comes from the stored stamp and not
    // from the moved clock.
    EXPECT_EQ(LeArquivo(pasta / "SEGUNDO.REM"), LeArquivo(pasta / "PRIMEIRO.REM"));

    const auto lote7 = AbreRemessaCustodia(*remessa, 7, (pasta / "LOTE7.REM").string());
    ASSERT_TRUE(lote7);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", *lote7), "10/03/2025 14:35:07");
    DescartaRemessaCustodia(*remessa);
}

// The stamp is the send's: a send that is refused or fails on the disk
// leaves the batch's DATA_ENVIO as it was.
TEST_F(Custodia, RemessaQueFalhaNaoCarimbaOLote) {
    Lote(8, "NULL");
    Item(801, 8, 11);
    // A negative value makes the writer refuse the batch.
    Exec("UPDATE ZANTO_FIN.CHEQUE_PRE SET VALOR = -1 WHERE SEQUENCIAL_CHEQUE_PRE = 11");
    const std::string antes = Dump();
    {
        // The responder is scoped, so its script covers this send alone.
        ScriptedResponder dialogs;
        dialogs.Message(MsgDlgType::Error, "do campo VALOR_CHEQUE não é um número sem sinal");
        EXPECT_THROW(GeraRemessaCustodia(Remessa(8, "LOTE8.REM")), EAbort);
    }
    DescartaRemessaCustodia(*remessa);
    // The refused send leaves every row as it was, including the NULL send date.
    EXPECT_EQ(Dump(), antes);

    Exec("UPDATE ZANTO_FIN.CHEQUE_PRE SET VALOR = 1 WHERE SEQUENCIAL_CHEQUE_PRE = 11");
    const std::string valido = Dump();
    // With the value valid again, a missing folder makes the write fail after the value checks
    // pass.
    TF_RemessaCustodiaCheque& tela = Remessa(8, (pasta / "nao" / "existe.REM").string());
    EXPECT_THROW(GeraRemessaCustodia(tela), EInOutError);
    DescartaRemessaCustodia(tela);
    EXPECT_EQ(Dump(), valido);
    // No transaction is left open after the disk failure.
    EXPECT_FALSE(db->InTransaction());
}

// ---- the file-name rule ---------------------------------------------------------------

struct CasoNome {
    const char* nome;
    const char* caminho;
    bool valido;
};

// Names are counted after the last folder separator: "ABCDEFGHIJKLMNOPQ.REM" is 17 + 4 = 21 and
// passes, while one more letter makes 22 and fails. Leading blanks count (4 + 18 = 22 fails).
// "CUSTÓDIA_MARÇO_01.REM" is 21 characters, though Ó and Ç make it 23 bytes in UTF-8.
const CasoNome kNomes[] = {
    {"21 characters with the extension", "/tmp/ABCDEFGHIJKLMNOPQ.REM", true},
    {"22 characters", "/tmp/ABCDEFGHIJKLMNOPQR.REM", false},
    {"blanks only", "/tmp/     ", false},
    {"empty name after the folder", "/tmp/", false},
    {"long folder, short name", "/tmp/uma pasta com um nome bem comprido/C.REM", true},
    {"no folder", "CUSTODIA.REM", true},
    {"counted before trimming", "/tmp/    ABCDEFGHIJKLMNOPQR", false},
    {"characters, not bytes", "/tmp/CUSTÓDIA_MARÇO_01.REM", true},
    {"control characters only", "/tmp/\t\x1a", false},
};

TEST(NomeArquivoValido, NomeDeAte21Caracteres) {
    for (const auto& c : kNomes)
        EXPECT_EQ(NomeArquivoValido(c.caminho), c.valido) << c.nome;
}

TEST_F(Custodia, NomeLongoERecusadoSemCriarArquivo) {
    // 18 letters plus ".REM" make 22 characters, one past the limit.
    TF_RemessaCustodiaCheque& tela = Remessa(7, "ABCDEFGHIJKLMNOPQR.REM");
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error, "O nome do arquivo não pode exceder 21 caracteres");
    EXPECT_THROW(GeraRemessaCustodia(tela), EAbort);
    EXPECT_TRUE(Arquivos(pasta).empty());
}

// ---- refusals of the batch's values --------------------------------------------------

TEST_F(Custodia, LoteSemChequesERecusadoSemCriarArquivo) {
    // Batch 9 has a send date but no items, so the only reason for refusal is the empty batch.
    Lote(9, "julianday('2025-03-10') - 2415018.5");
    TF_RemessaCustodiaCheque& tela = Remessa(9, "LOTE9.REM");
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error,
                    "O lote de custódia não possui cheques. O arquivo de remessa não foi gerado.");
    EXPECT_THROW(GeraRemessaCustodia(tela), EAbort);
    EXPECT_TRUE(Arquivos(pasta).empty());
}

struct CasoExcedido {
    const char* nome;
    const char* ajuste; // the SQL that spoils one value
    const char* mensagem;
};

const CasoExcedido kExcedidos[] = {
    {"custody company code of 7 digits",
     "UPDATE ZANTO_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA_CUSTODIA = '1234567'",
     "Cabeçalho da remessa: o valor \"1234567\" do campo CODIGO_EMPRESA_CUSTODIA excede as 6 posições"},
    {"account number of 14 digits", "UPDATE ZANTO_FIN.CONTA_CORRENTE SET NUMERO_CONTA = '12345678901234'",
     "o valor \"12345678901234\" do campo NUMERO_CONTA excede as 13 posições"},
    {"custody branch of 6 digits", "UPDATE ZANTO_FIN.CONTA_CORRENTE SET CODIGO_FILIAL_CUSTODIA = '123456'",
     "do campo CODIGO_FILIAL_CUSTODIA excede as 5 posições"},
    // A key past its NUMBER(13): the host refuses it, so only a row from elsewhere holds one.
    {"item key of 14 digits",
     "DROP TRIGGER temp.HOSTDB_REGRA_ZANTO_FIN_CUSTODIA_CHEQUE_ITEM_UPD; "
     "UPDATE ZANTO_FIN.CUSTODIA_CHEQUE_ITEM SET ID_CUSTODIA_CHEQUE_ITEM = 12345678901234 "
     "WHERE ID_CUSTODIA_CHEQUE_ITEM = 703",
     "Linha 5 (item 12345678901234): o valor \"12345678901234\" do campo ID_CUSTODIA_CHEQUE_ITEM excede as "
     "13"},
    {"CNPJ of a registered issuer who is not \"J\": its 14 digits do not fit the CPF form",
     "UPDATE ZANTO_FIN.CLIENTE SET TIPO_PESSOA = 'F' WHERE CODIGO_CLIENTE = 1",
     "Linha 2 (item 701): o valor \"34567890000130\" do campo CGC excede as 11 posições"},
    {"CNPJ of 15 digits",
     "UPDATE ZANTO_FIN.CLIENTE SET CGC = '345678900001309' WHERE CODIGO_CLIENTE = 1; "
     "UPDATE ZANTO_FIN.CHEQUE_PRE SET CPF = '345678900001309' WHERE SEQUENCIAL_CHEQUE_PRE = 11",
     "Linha 2 (item 701): o valor \"345678900001309\" do campo CGC excede as 14 posições"},
    {"CPF of 12 digits",
     "UPDATE ZANTO_FIN.CLIENTE SET CGC = '123456789091' WHERE CODIGO_CLIENTE = 2; "
     "UPDATE ZANTO_FIN.CHEQUE_PRE SET CPF = '123456789091' WHERE SEQUENCIAL_CHEQUE_PRE = 12",
     "Linha 3 (item 702): o valor \"123456789091\" do campo CGC excede as 11 posições"},
    {"CMC7 code of 29 digits",
     "UPDATE ZANTO_FIN.CHEQUE_PRE SET CODIGO_BARRA = '34105014018000101520000012345' "
     "WHERE SEQUENCIAL_CHEQUE_PRE = 11",
     "Linha 2 (item 701): o campo CODIGO_BARRA \"34105014018000101520000012345\" não tem os 30 dígitos"},
    // Values a numeric field cannot hold.
    {"negative cheque value",
     "UPDATE ZANTO_FIN.CHEQUE_PRE SET VALOR = -12.34 WHERE SEQUENCIAL_CHEQUE_PRE = 11",
     "Linha 2 (item 701): o valor \"-0000000001234\" do campo VALOR_CHEQUE não é um número sem sinal"},
    {"cheque value past the mask's digits",
     "UPDATE ZANTO_FIN.CHEQUE_PRE SET VALOR = 123456789012.34 WHERE SEQUENCIAL_CHEQUE_PRE = 12",
     "Linha 3 (item 702): o valor \"#"},
    {"batch total past the mask's digits", "UPDATE ZANTO_FIN.CHEQUE_PRE SET VALOR = 90000000000",
     "Trailer da remessa: o valor \"#"},
    {"NULL cheque value", "UPDATE ZANTO_FIN.CHEQUE_PRE SET VALOR = NULL WHERE SEQUENCIAL_CHEQUE_PRE = 12",
     "Linha 3 (item 702): o campo VALOR_CHEQUE está vazio"},
    {"NULL issue date", "UPDATE ZANTO_FIN.CHEQUE_PRE SET DATA = NULL WHERE SEQUENCIAL_CHEQUE_PRE = 13",
     "Linha 4 (item 703): o campo DATA está vazio"},
    {"NULL due date", "UPDATE ZANTO_FIN.CHEQUE_PRE SET VENCIMENTO = NULL WHERE SEQUENCIAL_CHEQUE_PRE = 14",
     "Linha 5 (item 704): o campo VENCIMENTO está vazio"},
    {"a letter in the CMC7 code's agency",
     "UPDATE ZANTO_FIN.CHEQUE_PRE SET CODIGO_BARRA = '3410X0140180001015200000123454' "
     "WHERE SEQUENCIAL_CHEQUE_PRE = 11",
     "Linha 2 (item 701): o campo CODIGO_BARRA \"3410X0140180001015200000123454\" não tem os 30 dígitos"},
    {"a letter in the CMC7 code's account",
     "UPDATE ZANTO_FIN.CHEQUE_PRE SET CODIGO_BARRA = '34105014018000101520000A123454' "
     "WHERE SEQUENCIAL_CHEQUE_PRE = 11",
     "Linha 2 (item 701): o campo CODIGO_BARRA \"34105014018000101520000A123454\" não tem os 30 dígitos"},
    {"a letter in the agency code", "UPDATE ZANTO_FIN.AGENCIA SET AGENCIA = '33B0'",
     "Cabeçalho da remessa: o valor \"33B0\" do campo CODIGO_AGENCIA não é um número sem sinal"},
    {"a sign in the account number", "UPDATE ZANTO_FIN.CONTA_CORRENTE SET NUMERO_CONTA = '-123456'",
     "Cabeçalho da remessa: o valor \"-123456\" do campo NUMERO_CONTA não é um número sem sinal"},
};

TEST_F(Custodia, ValorQueOCampoNaoComportaERecusadoSemArquivoNemParcial) {
    // Each case runs in its own savepoint: the spoiling SQL, then a previous file at the target's
    // name, then a send that must raise EAbort with the scripted message and leave that file and
    // nothing else. The batch-total case has values that each fit but whose sum does not: four
    // cheques of 90,000,000,000 make 360,000,000,000 in the trailer.
    for (const auto& c : kExcedidos) {
        SCOPED_TRACE(c.nome);
        Exec("SAVEPOINT caso");
        Exec(c.ajuste);
        GravaArquivo(pasta / "LOTE7.REM", "o arquivo anterior");
        TF_RemessaCustodiaCheque& tela = Remessa(7, "LOTE7.REM");
        ScriptedResponder dialogs;
        dialogs.Message(MsgDlgType::Error, c.mensagem);
        EXPECT_THROW(GeraRemessaCustodia(tela), EAbort);
        dialogs.Verify();
        EXPECT_EQ(LeArquivo(pasta / "LOTE7.REM"), "o arquivo anterior");
        EXPECT_EQ(Arquivos(pasta), std::set<std::string>{"LOTE7.REM"});
        // Both queries are closed, and the savepoint is then rolled back and released, so the next
        // case starts from the unspoiled rows.
        remessa->Q_MainTable.Close();
        remessa->Q_RemessaChequesCustodia.Close();
        Exec("ROLLBACK TO caso");
        Exec("RELEASE caso");
    }
}

// A batch whose send date is not set: the header would carry day 0.
TEST_F(Custodia, LoteSemDataDeEnvioERecusadoSemArquivo) {
    TF_RemessaCustodiaCheque& tela = Remessa(7, "LOTE7.REM");
    // The host's query as a host that has not stamped the batch would give it.
    tela.Q_MainTable.Close();
    // The replacement query keeps the batch key but returns DATA_ENVIO as NULL.
    tela.Q_MainTable.SQL.SetText("SELECT ID_CUSTODIA_CHEQUE, NULL DATA_ENVIO FROM ZANTO_FIN.CUSTODIA_CHEQUE "
                                 "WHERE ID_CUSTODIA_CHEQUE = 7");
    tela.Q_MainTable.Open();
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error, "Cabeçalho da remessa: o campo DATA_ENVIO está vazio");
    EXPECT_THROW(GeraRemessaCustodia(tela), EAbort);
    dialogs.Verify();
    EXPECT_TRUE(Arquivos(pasta).empty());
}

// The code's pieces are taken from the code itself: a blank before it must
// not move every piece one place (a check of the trimmed length alone let
// such a code through, shifted).
TEST_F(Custodia, CodigoCmc7ComBrancosEmVoltaEscreveOMesmoDetalhe) {
    // Past the column's 30 characters: a row from before the width held.
    Exec("DROP TRIGGER temp.HOSTDB_REGRA_ZANTO_FIN_CHEQUE_PRE_UPD");
    Exec("UPDATE ZANTO_FIN.CHEQUE_PRE SET CODIGO_BARRA = ' ' || CODIGO_BARRA || ' ' WHERE "
         "SEQUENCIAL_CHEQUE_PRE = 11");
    GeraRemessaCustodia(Remessa(7, "LOTE7.REM"));
    const auto escrito = Linhas(LeArquivo(pasta / "LOTE7.REM"));
    const auto esperado = Linhas(LeArquivo(fs::path(CUSTODY_TEST_DATA) / "remessa_lote7.txt"));
    ASSERT_EQ(escrito.size(), esperado.size());
    EXPECT_EQ(escrito[1], esperado[1]);
}

// ---- failures of the disk ------------------------------------------------------------

// The real output, failing at its n-th write.
class SaidaQueFalha : public SaidaRemessa {
public:
    SaidaQueFalha(std::unique_ptr<SaidaRemessa> real, int falhaNa)
        : real_(std::move(real)), falta_(falhaNa) {}
    void Escreve(std::string_view bytes) override {
        // With falhaNa 4, writes one to three reach the real output, and the fourth throws before
        // writing.
        if (--falta_ == 0) throw EInOutError("disco cheio");
        real_->Escreve(bytes);
    }
    void Conclui() override { real_->Conclui(); }

private:
    std::unique_ptr<SaidaRemessa> real_;
    int falta_;
};

TEST_F(Custodia, FalhaDeGravacaoNoMeioNaoDeixaArquivoParcial) {
    GravaArquivo(pasta / "LOTE7.REM", "o arquivo anterior");
    // The factory wraps the real file output so that the fourth write fails; the previous factory
    // is kept and restored after the send.
    FabricaSaidaRemessa anterior = SetFabricaSaidaRemessa(
        [](const std::string& destino) { return std::make_unique<SaidaQueFalha>(SaidaArquivo(destino), 4); });
    TF_RemessaCustodiaCheque& tela = Remessa(7, "LOTE7.REM");
    EXPECT_THROW(GeraRemessaCustodia(tela), EInOutError);
    SetFabricaSaidaRemessa(std::move(anterior));
    EXPECT_EQ(LeArquivo(pasta / "LOTE7.REM"), "o arquivo anterior");
    // The target keeps its earlier text, and the writer's temporary file is gone.
    EXPECT_EQ(Arquivos(pasta), std::set<std::string>{"LOTE7.REM"}) << "the temporary file is removed";
}

TEST_F(Custodia, DestinoQueNaoPodeSerSubstituidoEErroDeEntradaESaida) {
    // A non-empty folder at the target's name cannot be replaced by the finished file.
    fs::create_directories(pasta / "LOTE7.REM" / "dentro");
    TF_RemessaCustodiaCheque& tela = Remessa(7, "LOTE7.REM");
    try {
        GeraRemessaCustodia(tela);
        ADD_FAILURE() << "a folder in the way must fail the rename";
    } catch (const EInOutError& e) {
        // The error message names the target.
        EXPECT_NE(std::string(e.what()).find("LOTE7.REM"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Arquivos(pasta), std::set<std::string>{"LOTE7.REM"});
    EXPECT_TRUE(fs::is_directory(pasta / "LOTE7.REM"));
}

// A folder without write permission; root writes through permissions, so
// as root the folder is a filesystem mounted read-only.
TEST_F(Custodia, PastaSomenteLeituraEErroDeEntradaESaida) {
    const fs::path ro = pasta / "ro";
    fs::create_directory(ro);
    std::shared_ptr<void> desmonta;
    // Root ignores permission bits, so a read-only tmpfs is mounted over the folder, or the test
    // is skipped when mounting fails.
    if (::geteuid() == 0) {
        if (std::system(("mount -t tmpfs -o ro,size=64k tmpfs '" + ro.string() + "' 2>/dev/null").c_str()) !=
            0)
            GTEST_SKIP() << "root writes into read-only folders, and no read-only tmpfs can be mounted here";
        // A shared_ptr given a deleter runs it even for a null pointer, so the folder is unmounted
        // when desmonta leaves scope.
        desmonta.reset(static_cast<void*>(nullptr),
                       [ro](void*) { std::system(("umount '" + ro.string() + "'").c_str()); });
    } else {
        // Without the write bit, no file can be created in the folder.
        fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    }
    TF_RemessaCustodiaCheque& tela = Remessa(7, "ro/LOTE7.REM");
    EXPECT_THROW(GeraRemessaCustodia(tela), EInOutError);
    // Write permission is given back so the folder can be cleaned up afterwards.
    if (::geteuid() != 0) fs::permissions(ro, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(Arquivos(ro).empty());
}

TEST_F(Custodia, PastaInexistenteEErroDeEntradaESaida) {
    TF_RemessaCustodiaCheque& tela = Remessa(7, "nao/existe/LOTE7.REM");
    EXPECT_THROW(GeraRemessaCustodia(tela), EInOutError);
}

TEST_F(Custodia, ExportSemTelaERecusado) {
    TF_RemessaCustodiaCheque* nenhuma = nullptr;
    // Both a null screen pointer and a null pointer to it are refused.
    EXPECT_THROW(GeraRemessaCustodiaBradesco(&nenhuma), Exception);
    EXPECT_THROW(GeraRemessaCustodiaBradesco(nullptr), Exception);
}

// ---- the demo data set ---------------------------------------------------------------

class CustodiaDemo : public hostdb::testing::StandInTest {
    hostdb::testing::DemoClock relogio;

public:
    void SetUp() override {
        StandInTest::SetUp();
        // The demo rows are loaded into the database set up by the base class.
        hostdb::LoadDemo(handle);
    }
    hostdb::testing::ScratchFolder pasta{"custodia-demo"};
};

// The host harness's --demo writes the demo's batch at once.
TEST_F(CustodiaDemo, ODemoTemUmLoteProntoParaEnviar) {
    {
        auto* tela = Create<TF_RemessaCustodiaCheque>(nullptr);
        AbreRemessaCustodia(*tela, UltimoLoteCustodia(), (pasta / "DEMO.REM").string());
        GeraRemessaCustodia(*tela);
        tela->Free();
        const auto l = Linhas(LeArquivo(pasta / "DEMO.REM"));
        // The header, four details and the trailer.
        ASSERT_EQ(l.size(), 6u);
        std::multiset<std::string> emitentes;
        for (std::size_t i = 1; i + 1 < l.size(); ++i)
            emitentes.insert(l[i].substr(115, 4));
        EXPECT_EQ(emitentes, (std::multiset<std::string>{"0004", "0004", "0006", "0006"}))
            << "registered and unregistered issuers";
        // The custody company code is zero-padded to six places.
        EXPECT_EQ(l[0].substr(22, 6), "004321") << "the demo account's custody company";
        EXPECT_EQ(l[1].substr(66, 16), "0345678900000130") << "a registered CNPJ issuer";
        EXPECT_EQ(l[2].substr(66, 16), "1234567890000009") << "a registered CPF issuer";
        // The demo's default custody account is account 1.
        EXPECT_EQ(ContaCustodiaPadrao(), 1);
    }
}

} // namespace
} // namespace zanto::settlement::test
