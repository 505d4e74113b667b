// The bank list and its record: a new bank's defaults and floor, the code's
// exit fill, the lock of banks with approved slips, the code change of a
// bank others refer to, and the financial products written at once.
#include "U_Banco_fixture.h"

#include "platform/db/oracle_dialect.h"
#include "shell/U_PesquisaGlobal5.h"

#include <QHeaderView>
#include <QMenu>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zanto::bankslip_issue {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

using BancoRegistro = BancoDb;

// A new bank fills its defaults. An unknown code empties the name and page, and an initial
// remittance typed as 0 is stored as 1.
TEST_F(BancoRegistro, ANewBankStartsWithTheDefaultsAndItsRemittanceNeverBelowOne) {
    Lista();
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        FormDriver d(f);
        TDataSet& b = *f.MainTable;
        EXPECT_EQ(b.FieldByName("DESCRICAO_VENCIMENTO").AsString(), "BOM PARA ");
        EXPECT_EQ(b.FieldByName("LEIAUTE_PAGFOR").AsString(), "CNAB 240");
        EXPECT_EQ(d.Text("CB_Leiaute"), "CNAB 240");
        EXPECT_EQ(b.FieldByName("ANO_QUANTIDADE_CASAS").AsFloat(), 4);
        EXPECT_EQ(b.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").AsFloat(), 1);
        // 0 here means the bank is not a correspondent.
        EXPECT_EQ(b.FieldByName("BANCO_CORRESPONDENTE").AsFloat(), 0);
        EXPECT_EQ(b.FieldByName("TIPO_NUMERACAO_BOLETO").AsString(), "B");
        EXPECT_EQ(b.FieldByName("NUMERO_DOCUMENTO_BOLETO").AsString(), "T");
        // These position and size columns start at 0, not null. Only the due-date pair below stays
        // null.
        for (const char* c : {"LINHA_VALOR", "COLUNA_EXTENSO2", "LINHA_ANO", "COLUNA_NOMINAL_CHEQUE3",
                              "IMPRESSAO_OITAVOS", "QUANTIDADE_CHEQUES", "LARGURA", "QUANTIDADE_LINHAS"}) {
            EXPECT_FALSE(b.FieldByName(c).IsNull()) << c;
            EXPECT_EQ(b.FieldByName(c).AsFloat(), 0) << c;
        }
        EXPECT_TRUE(b.FieldByName("LINHA_VENCIMENTO").IsNull());
        EXPECT_TRUE(b.FieldByName("COLUNA_VENCIMENTO").IsNull());
        // A known code brings its name and page; an unknown one empties them.
        d.Type("E_Codigo", "237");
        d.Leave();
        EXPECT_EQ(d.Text("E_Nome"), "BRADESCO");
        EXPECT_EQ(d.Text("E_HomePage"), "www.bradesco.com.br");
        // 777 matches no bank in the fixture, so the new bank is saved under that code.
        d.Type("E_Codigo", "777");
        d.Leave();
        EXPECT_EQ(d.Text("E_Nome"), "");
        EXPECT_EQ(d.Text("E_HomePage"), "");
        d.Type("E_Nome", "BANCO NOVO");
        // 0 is under the floor of one; the saved row shows 1.
        d.Type("E_NumeroInicial", "0");
        d.Shortcut("Ctrl+S");
        return mrNone;
    });
    Lista().B_Novo->Click();
    // COLUMNA_DATA_CHEQUE2 shows one more zero default, and IFNULL turns the null LINHA_VENCIMENTO
    // into the text 'null'.
    EXPECT_EQ(
        One("SELECT NOME || '|' || NUMERO_INICIAL_REMESSA_PAGFOR || '|' || DESCRICAO_VENCIMENTO || '|' || "
            "LEIAUTE_PAGFOR || '|' || ANO_QUANTIDADE_CASAS || '|' || COLUNA_DATA_CHEQUE2 || '|' || "
            "IFNULL(LINHA_VENCIMENTO, 'null') FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 777"),
        "BANCO NOVO|1|BOM PARA |CNAB 240|4|0|null");
}

// TypeAndStay leaves focus in E_Nome, so Ctrl+S itself must carry the pending text into the row.
TEST_F(BancoRegistro, ANameTypedLastAndSavedAtOnceIsStored) {
    VaiPara(104);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.TypeAndStay("E_Nome", "CAIXA ECONÔMICA"));
        d.Shortcut("Ctrl+S");
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(One("SELECT NOME FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 104"), "CAIXA ECONÔMICA");
}

// In the fixture, 237 owns approved account 100, and 341 is the correspondent of account 101,
// which is approved. 104's account 103 has no approval, and a new bank has no rows at all.
TEST_F(BancoRegistro, ABankWithApprovedSlipsKeepsItsCodeNameAndCorrespondentFlag) {
    struct Caso {
        const char* nome;
        int banco; // 0: a new bank
        bool aberto;
    };
    const Caso casos[] = {
        {"own approved account", 237, false},
        {"correspondent of an approved account", 341, false},
        {"neither", 104, true},
        {"new bank", 0, true},
    };
    // Each case gets a fresh responder, while the same list F_Banco is kept across the cases.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.banco) VaiPara(c.banco);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
            EXPECT_EQ(f.E_Codigo->ReadOnly(), !c.aberto);
            EXPECT_EQ(f.E_Nome->ReadOnly(), !c.aberto);
            // clMenu marks a locked field and clWindow an open one.
            EXPECT_EQ(f.E_Codigo->Color(), c.aberto ? clWindow : clMenu);
            EXPECT_EQ(f.E_Nome->Color(), c.aberto ? clWindow : clMenu);
            EXPECT_EQ(f.Chk_Correspondente->Enabled(), c.aberto);
            EXPECT_FALSE(f.E_HomePage->ReadOnly());
            // A new bank holds its defaults: leaving it asks.
            if (!c.banco) dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            return mrCancel;
        });
        if (c.banco)
            Lista().B_Altera->Click();
        else
            Lista().B_Novo->Click();
    }
}

// Each case adds its referring row, if it has one, tries the code change and checks which code
// survives. The 9001 rows are deleted after every case.
TEST_F(BancoRegistro, ACodeChangeIsRefusedWhileRowsReferToTheBank) {
    struct Caso {
        const char* nome;
        const char* antes; // rows added before, removed after
        int de, para;
        bool refusado;
    };
    // 104 has an agency and an account; 33 has nothing of its own.
    const Caso casos[] = {
        {"agency and account", "", 104, 105, true},
        {"a payable title",
         "INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_BANCO) "
         "VALUES (9001, 1, 33)",
         33, 36, true},
        {"a barcode type",
         "INSERT INTO ZANTO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO) VALUES (9001, 33)", 33, 36, true},
        {"referred to by nothing", "", 33, 35, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty antes adds nothing; only the payable and barcode cases insert a row.
        if (*c.antes) Exec(c.antes);
        VaiPara(c.de);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
            FormDriver d(f);
            d.Type("E_Codigo", std::to_string(c.para));
            d.Leave();
            d.Type("E_Nome", "RENOMEADO");
            if (c.refusado) {
                // The refusal comes at save, so it is queued before Ctrl+S. Cancelling then asks
                // to save, and the scripted no writes nothing.
                dialogs.Message("não pode ser alterado", mrOk);
                d.Shortcut("Ctrl+S");
                dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
                return mrCancel;
            }
            d.Shortcut("Ctrl+S");
            return mrNone;
        });
        Lista().B_Altera->Click();
        // A refused change keeps the row under the old code. The 33 to 35 case moves the row, so
        // 33 counts 0 and 35 counts 1.
        EXPECT_EQ(Conta("ZANTO_FIN.BANCO WHERE CODIGO_BANCO = " + std::to_string(c.de)), c.refusado ? 1 : 0);
        EXPECT_EQ(Conta("ZANTO_FIN.BANCO WHERE CODIGO_BANCO = " + std::to_string(c.para)),
                  c.refusado ? 0 : 1);
        // These deletes run after every case; where no 9001 row was inserted they match nothing.
        Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9001");
        Exec("DELETE FROM ZANTO_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 9001");
    }
    // 104's agency still refers to 104 after all the cases.
    EXPECT_EQ(Conta("ZANTO_FIN.AGENCIA WHERE CODIGO_BANCO = 104"), 1);
}

// Every numeric column named after a bank that holds a bank's code keeps the
// code from changing: the list is the data dictionary's, less the columns
// that hold something else, and each row is tried alone.
// Where a table lives in the attached databases (a schema of the shared one
// keeps its tables as OWNER__NAME there), and whether it is a table or a view.
struct TOndeTabela {
    std::string banco, nome, tipo;
};
// Looks for the table first in the database named after its owner and then in the shared schema
// database under OWNER__NAME. It returns the first location that sqlite_master knows, or an empty
// result when neither does. For example, ZANTO_FIN.BANCO is tried as "ZANTO_FIN".BANCO and then as
// ZANTO_FIN__BANCO in the shared database.
TOndeTabela OndeTabela(sqlite3* db, const std::string& dono, const std::string& tabela) {
    for (const auto& [banco, nome] :
         {std::pair{dono, tabela}, std::pair{std::string(db::kSharedSchemaDatabase), dono + "__" + tabela}}) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "SELECT type FROM \"" + banco + "\".sqlite_master WHERE name = ?";
        std::string tipo;
        // A failed prepare, such as one naming no attached database, leaves tipo empty, and the
        // next place is tried. sqlite3_finalize does nothing with a null statement.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, nome.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        // tipo holds sqlite_master's type, for example "table" or "view"; the caller skips
        // anything that is not a table.
        if (!tipo.empty()) return {banco, nome, tipo};
    }
    return {};
}

// Every numeric column whose name holds BANCO gets a row set to 33. Changing bank 33 to 36 must
// then be refused, and each column is tried on its own.
TEST_F(BancoRegistro, EveryColumnHoldingABankCodeKeepsTheCode) {

    const std::set<std::string> naoSaoCodigos = {
        "ZANTO_FIN.BANCO.CODIGO_BANCO",         // the bank itself
        "ZANTO_FIN.BANCO.BANCO_CORRESPONDENTE", // a flag
        "ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO.ID_BANCO_PRODUTO_FINANCEIRO",
        "ZANTO_FIN.TITULO_RECEBER.JUROS_BANCO", // interest of a bank settlement
    };
    std::vector<std::array<std::string, 3>> colunas;
    {
        sqlite3_stmt* st = nullptr;
        // ALL_TAB_COLUMNS is the data dictionary. The LIKE filters keep numeric columns whose
        // names contain BANCO, and ORDER BY keeps the traces in a stable order.
        ASSERT_EQ(sqlite3_prepare_v2(handle,
                                     "SELECT OWNER, TABLE_NAME, COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE "
                                     "COLUMN_NAME LIKE '%BANCO%' AND (DATA_TYPE LIKE 'NUMBER%' OR DATA_TYPE "
                                     "LIKE 'INTEGER%') ORDER BY 1, 2, 3",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::array<std::string, 3> c;
            for (int i = 0; i < 3; ++i)
                c[i] = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            if (!naoSaoCodigos.count(c[0] + "." + c[1] + "." + c[2])) colunas.push_back(c);
        }
        sqlite3_finalize(st);
    }
    // More than twenty columns are required, so a dictionary that is empty or nearly empty fails
    // the test instead of passing with nothing checked.
    ASSERT_GT(colunas.size(), 20u);
    // Foreign keys are off, so the single-column row can point at bank 33 and fill required
    // columns with 9001 without any parent rows.
    Exec("PRAGMA foreign_keys = OFF");
    for (const auto& [dono, tabela, coluna] : colunas) {
        const std::string nome = dono + "." + tabela + "." + coluna;
        SCOPED_TRACE(nome);
        const TOndeTabela onde = OndeTabela(handle, dono, tabela);
        // Views and tables found in neither database are skipped.
        if (onde.tipo != "table") continue;
        // A row of only that column, the table's required ones filled in.
        std::string nomes = coluna, valores = "33";
        {
            sqlite3_stmt* st = nullptr;
            // Lists the table's required columns that have no default, leaving out the tested one.
            // Each gets '9' if its type holds CHAR and 9001 otherwise; for example, a required
            // VARCHAR2 column gets '9'.
            const std::string info = "SELECT name, type FROM pragma_table_info('" + onde.nome + "', '" +
                                     onde.banco + "') WHERE \"notnull\" = 1 AND dflt_value IS NULL AND " +
                                     "UPPER(name) <> '" + coluna + "'";
            ASSERT_EQ(sqlite3_prepare_v2(handle, info.c_str(), -1, &st, nullptr), SQLITE_OK);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const std::string n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                const std::string t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                nomes += ", " + n;
                valores += t.find("CHAR") != std::string::npos ? ", '9'" : ", 9001";
            }
            sqlite3_finalize(st);
        }
        // The savepoint lets ROLLBACK TO undo the inserted row and anything the case wrote after
        // it; RELEASE then ends the savepoint.
        Exec("SAVEPOINT linha");
        Exec("INSERT INTO " + dono + "." + tabela + " (" + nomes + ") VALUES (" + valores + ")");
        VaiPara(33);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
            FormDriver d(f);
            d.Type("E_Codigo", "36");
            d.Leave();
            dialogs.Message("não pode ser alterado", mrOk);
            d.Shortcut("Ctrl+S");
            dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            return mrCancel;
        });
        Lista().B_Altera->Click();
        // Verify fails the case if the scripted refusal was never consumed, for example when the
        // new code went through without it.
        dialogs.Verify();
        EXPECT_EQ(Conta("ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 33"), 1);
        // The referring row must still hold 33.
        EXPECT_EQ(Conta(dono + "." + tabela + " WHERE " + coluna + " = 33"), 1) << "the row still 33";
        Exec("ROLLBACK TO linha");
        Exec("RELEASE linha");
        // A case that let the code through leaves the next one its bank.
        Exec("UPDATE ZANTO_FIN.BANCO SET CODIGO_BANCO = 33 WHERE CODIGO_BANCO = 36");
        // Freeing the list makes the next case's VaiPara create a fresh one that reads the bank
        // table again.
        FreeAndNil(F_Banco);
    }
}

// The description column's filter list leaves the products unread. The code column's header menu
// reads them again, with no pending write and the query back in browse.
TEST_F(BancoRegistro, OpeningTheCodesFilterListReadsTheProductsDescriptionAgain) {
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        f.PageControl1->SetActivePage(f.TS_Produtos);
        TcxGridDBTableView& grade = *f.cxGridTVProduto;
        EXPECT_EQ(f.Q_Produto.FieldByName("DESCRICAO").AsString(), "CDB");
        Exec("UPDATE ZANTO_FIN.PRODUTO_FINANCEIRO SET DESCRICAO = 'CDB PRE' WHERE ID_PRODUTO_FINANCEIRO = 1");
        // The description's own list reads nothing.
        grade.ShowFilterList(grade.GetColumnByFieldName("DESCRICAO"));
        EXPECT_EQ(f.Q_Produto.FieldByName("DESCRICAO").AsString(), "CDB");
        QHeaderView& titulos = *grade.Table().horizontalHeader();
        // Emits a right-click two pixels inside the first header section, which opens that
        // column's filter list.
        emit titulos.customContextMenuRequested(QPoint(titulos.sectionViewportPosition(0) + 2, 2));
        EXPECT_EQ(f.Q_Produto.FieldByName("DESCRICAO").AsString(), "CDB PRE");
        EXPECT_EQ(grade.Model().data(grade.Model().index(0, 1), Qt::DisplayRole).toString().toStdString(),
                  "CDB PRE");
        EXPECT_FALSE(f.Q_Produto.UpdatesPending()) << "nothing to write";
        EXPECT_EQ(f.Q_Produto.State(), dsBrowse);
        EXPECT_EQ(grade.FilterList() ? grade.FilterList()->actions().size() : 0, 2) << "all and the one code";
        return mrCancel;
    });
    Lista().B_Altera->Click();
    // The reread wrote nothing; 237 keeps its one link.
    EXPECT_EQ(Conta("ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237"), 1);
}

// The product lookup offers only products not yet linked. Adding and removing write at once, and
// both the confirmation and the cancel are honoured.
TEST_F(BancoRegistro, ProductsAreOfferedOnlyWhenUnlinkedAndWrittenAtOnce) {
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TS_Produtos);
        dialogs.Modal<shell::TF_PesquisaGlobal5>([&](shell::TF_PesquisaGlobal5& p) {
            // CDB is linked already: only the two others are offered.
            EXPECT_EQ(p.Query.RecordCount(), 2);
            EXPECT_FALSE(p.Query.Locate("Código", {Variant(1)}));
            EXPECT_TRUE(p.Query.Locate("Código", {Variant(3)}));
            // B_OK returns the current row, and the Locate above left it on code 3, POUPANCA.
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        d.Click("B_AdicionaProduto");
        // The link is already in the table while the bank record is still open.
        EXPECT_EQ(
            Conta(
                "ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237 AND ID_PRODUTO_FINANCEIRO = 3"),
            1);
        EXPECT_EQ(f.Q_Produto.FieldByName("DESCRICAO").AsString(), "POUPANCA");
        // Cancelling the lookup adds nothing.
        dialogs.Modal<shell::TF_PesquisaGlobal5>([](shell::TF_PesquisaGlobal5&) { return mrCancel; });
        d.Click("B_AdicionaProduto");
        EXPECT_EQ(Conta("ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237"), 2);
        // The cursor is moved to CDB first. The no answer keeps the link, and the yes answer
        // deletes it, leaving only 3.
        EXPECT_TRUE(f.Q_Produto.Locate("ID_PRODUTO_FINANCEIRO", {Variant(1)}));
        dialogs.Message("Deseja excluir o registro ?", mrNo);
        d.Click("B_ExcluiProduto");
        EXPECT_EQ(Conta("ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237"), 2);
        dialogs.Message("Deseja excluir o registro ?", mrYes);
        d.Click("B_ExcluiProduto");
        EXPECT_EQ(Conta("ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237"), 1);
        return mrCancel;
    });
    Lista().B_Altera->Click();
    // Leaving the bank without saving it keeps what the product buttons wrote.
    EXPECT_EQ(
        One("SELECT ID_PRODUTO_FINANCEIRO FROM ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237"),
        "3");
    // Bank 341's own link is untouched.
    EXPECT_EQ(Conta("ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 341"), 1);
}

// The ISPB field keeps digits only and each field has a length limit. For example, "12a34b5678901"
// becomes the digits 12345678901, cut to eight as 12345678. The version keeps 3 characters, the
// density 5 and the initial number 5.
TEST_F(BancoRegistro, TheIspbCodeTakesOnlyDigitsAndTheLengthsAreLimited) {
    VaiPara(104);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        FormDriver d(f);
        d.Type("E_CodigoISPB", "12a34b5678901");
        EXPECT_EQ(d.Text("E_CodigoISPB"), "12345678");
        d.Type("E_VersaoLayout", "08912");
        EXPECT_EQ(d.Text("E_VersaoLayout"), "089");
        d.Type("E_Densidade", "1600000");
        EXPECT_EQ(d.Text("E_Densidade"), "16000");
        d.Type("E_NumeroInicial", "1234567");
        EXPECT_EQ(d.Text("E_NumeroInicial"), "12345");
        // The layout combo offers five layouts.
        EXPECT_EQ(f.CB_Leiaute->Items().Count(), 5);
        d.Shortcut("Ctrl+S");
        return mrNone;
    });
    Lista().B_Altera->Click();
    EXPECT_EQ(One("SELECT CODIGO_ISPB || '|' || VERSAO_LEIAUTE_ARQUIVO_PAGFOR || '|' || "
                  "NUMERO_INICIAL_REMESSA_PAGFOR "
                  "FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 104"),
              "12345678|089|12345");
}

// The list holds all five fixture banks ordered by code, so the first row is bank 1. 237 shows
// account 100's number and name.
TEST_F(BancoRegistro, TheListShowsEveryBankByCodeWithItsDefaultAccount) {
    TF_Banco& l = Lista();
    ASSERT_EQ(l.Q_Banco.RecordCount(), 5);
    l.Q_Banco.First();
    EXPECT_EQ(l.Q_Banco.FieldByName("CODIGO_BANCO").AsFloat(), 1);
    VaiPara(237);
    EXPECT_EQ(l.Q_Banco.FieldByName("NUMERO_CONTA").AsString(), "1234");
    EXPECT_EQ(l.Q_Banco.FieldByName("NOME_CONTA_CORRENTE").AsString(), "BRADESCO MATRIZ");
    ASSERT_EQ(l.DBGrid1->Columns().Count(), 3);
    EXPECT_EQ(l.DBGrid1->Columns()[2]->TitleCaption(), "Home Page");
}

// The product links and the barcode-type copy write at once, outside the
// bank's save: each needs its right, whatever else the user may do.
TEST_F(BancoRegistro, ALinkItsRemovalAndACopyNeedTheirOwnRight) {
    // Each row bars one right, then clicks a control and expects only the refusal message.
    struct Row {
        const char* nome;
        hostdb::testing::Barred barrado;
        const char* controle;
        const char* mensagem;
    };
    const Row rows[] = {
        {"link without the insert right", {.insert = true}, "B_AdicionaProduto", "permissão para incluir"},
        {"unlink without the delete right", {.remove = true}, "B_ExcluiProduto", "permissão para excluir"},
        {"copy without the insert right", {.insert = true}, "B_CopiaTipo", "permissão para incluir"},
        {"copy from its menu item without the insert right",
         {.insert = true},
         "Copia1",
         "permissão para incluir"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nome);
        // TearDown and SetUp rerun the whole fixture, so each row starts from the seed data, and
        // Rights then bars the row's right.
        TearDown();
        SetUp();
        Rights("ZANTO", r.barrado);
        VaiPara(237);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
            FormDriver d(f);
            // Controls whose names contain Produto live on the products tab. B_CopiaTipo and
            // Copia1 live on the barcode-types tab.
            f.PageControl1->SetActivePage(std::string(r.controle).find("Produto") != std::string::npos
                                              ? f.TS_Produtos
                                              : f.TS_TiposCodBar);
            dialogs.Message(MsgDlgType::Information, r.mensagem);
            d.Click(r.controle);
            // Done confirms that the information message was the only scripted step consumed, so
            // no lookup or copy dialog was opened.
            EXPECT_TRUE(dialogs.Done()) << "refused before any lookup or dialog";
            return mrCancel;
        });
        Lista().B_Altera->Click();
        dialogs.Verify();
        // The seed counts are unchanged: one link for 237, two barcode types and three config
        // rows.
        EXPECT_EQ(Conta("ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237"), 1);
        EXPECT_EQ(Conta("ZANTO_FIN.TIPO_CODBAR"), 2);
        EXPECT_EQ(Conta("ZANTO_FIN.CONFIG_BOLETO"), 3);
    }
}

} // namespace
} // namespace zanto::bankslip_issue
