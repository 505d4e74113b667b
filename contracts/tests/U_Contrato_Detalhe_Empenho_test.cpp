// The commitment change driven as a clerk uses it, on the stand-in: picked
// and typed commitments and cost objects filled down the rows, the interest
// written once per title, empty origins moved, "&Ok" without changes writing
// nothing, a failing statement undoing all, the unified chart's accounts
// steering the new cost object; pictures of both modes.
#include "ContratoFixture.h"

#include "hostdb/hostdb.h"

#include "contracts/U_Contrato_Detalhe_Empenho.h"
#include "platform/ui/testing/screenshot.h"
#include "shell/U_PesquisaGlobal2.h"

#include <iostream>

namespace zanto::contracts::test {
namespace {

// Turns a day offset from kHoje into text for the SQL below. The setup uses Dia(i - 1) to give one
// due date a day from today, and Dia(-3) to date the contracts three days back.
std::string Dia(int deslocamento) {
    return std::to_string(static_cast<long long>(kHoje.value) + deslocamento);
}

// Contract keys shared by the SetUp inserts and Abre. Payables are seeded on 1980 and receivables
// on 1981.
constexpr long long kContratoPagar = 1980;
constexpr long long kContratoReceber = 1981;

// Contract 1980 (FO): ten cost rows of seven titles due from today on, one
// a day, interest 10 each, the last title settled:
//   row 0-2  title 9201: (4101, 7 ADMINISTRATIVO), (4101, 8 COMERCIAL), (4101, 9 PRODUÇÃO)
//   row 3-4  title 9202: (4101, 7), (4101, 8)
//   row 5    title 9203: (no commitment, 7)
//   row 6    title 9204: (4101, no cost object)
//   row 7    title 9205: (4101, 7)
//   row 8    title 9206: (4101, 8)
//   row 9    title 9207: (4101, 9), settled
// Contract 1981 (CL): receivables 9211 (3101), 9212 (no commitment), 9213 (3201).
// Commitments: 4101, 4102, 4103 of expenses, 3101 revenue, 3201 non-operating.
// Cost objects 8 and 9 are linked to 4102 in company 1, 7 to 4101. With the
// unified chart, account 4101 carries only object 7, 4102 objects 8 and 9,
// 4103 has no cost centre.
class Empenho : public ContratosDb {
public:
    void SetUp() override {
        ContratosDb::SetUp();
        // The receivables case relies on these group types: its lookup finds 3201 but not 4101,
        // which is in the expense group.
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
             "(1, 'RECEITAS', 'R'), (2, 'NÃO OPERACIONAIS', 'I'), (3, 'DESPESAS', 'D')");
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
             "TIPO_EMPENHO_FINANCEIRO) VALUES (4101, 'MATERIAL', 3, 1, 1), (4102, 'SERVIÇOS', 3, 1, 1), "
             "(4103, 'TAXAS', 3, 1, 1), (3101, 'VENDAS', 1, 1, 1), (3201, 'FINANCEIRAS', 2, 1, 1)");
        Exec("INSERT INTO ZANTO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
             "(7, 'ADMINISTRATIVO', 1), (8, 'COMERCIAL', 1), (9, 'PRODUÇÃO', 1)");
        Exec(
            "INSERT INTO ZANTO_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES "
            "(7, 1), (8, 1), (9, 1)");
        // Links each commitment to the cost objects it admits in company 1. 4101 admits only 7,
        // and 4102 admits 8 and 9. Typing object 7 under 4102 is refused in the refused-values
        // case.
        Exec("INSERT INTO ZANTO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_EMPRESA) "
             "VALUES "
             "(4101, 7, 1), (4102, 8, 1), (4102, 9, 1)");
        // Each account's CONTA equals a commitment code, which is how the unified chart finds it.
        // POSSUI_CENTRO_CUSTO 0 on 4103 is what blanks the new cost object when 4103 is picked.
        Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
             "CLASSIFICACAO, CODIGO_CONTA_PAI, ATIVA, POSSUI_CENTRO_CUSTO) VALUES "
             "(11, 1, 4101, 'MATERIAL', '4.1.1', 1, 1, 1), (12, 1, 4102, 'SERVIÇOS', '4.1.2', 1, 1, 1), "
             "(13, 1, 4103, 'TAXAS', '4.1.3', 1, 1, 0), (14, 1, 3101, 'VENDAS', '3.1.1', 1, 1, 0)");
        // Account 11 (4101) carries one object, so picking it fills that object in and locks the
        // column. Account 12 (4102) carries two, so the clerk has to choose.
        Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
             "VALUES (11, 7), (12, 8), (12, 9)");
        // Contract 1980 gets supplier 21 and no client. Contract 1981 gets client 11 and no
        // supplier, matching the payables and receivables seeded for each below.
        Exec(
            "INSERT INTO ZANTO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, DESCRICAO, DATA, "
            "DATA_VENCIMENTO, "
            "VALOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_CONTRATO_BANCO) "
            "VALUES (1980, 1, 'Locação de máquinas', " +
            Dia(-3) + ", " + Dia(300) + ", 7000, NULL, 21, 1, 1, '1980'), (1981, 2, 'Assistência técnica', " +
            Dia(-3) + ", " + Dia(300) + ", 3000, 11, NULL, 1, 1, '1981')");
        // Seeds titles 9201 to 9207, due Dia(0) to Dia(6). Only i == 7 gets a settlement date, so
        // 9207 (grid row 9) reads "Liquidado" and keeps its interest when new interest is stored.
        for (int i = 1; i <= 7; ++i) {
            const long long seq = 9200 + i;
            TituloPagar(seq, kContratoPagar, 1000);
            Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET VALOR_JUROS = 10, DATA_VENCIMENTO = " + Dia(i - 1) +
                 (i == 7 ? ", DATA_BAIXA = " + Dia(-1) : std::string()) +
                 " WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(seq));
        }
        // Cost row keys 1 to 10 follow the grid order that Custos and kCustosLidos use. Key 6 has
        // no commitment and key 7 has no cost object; these are the empty origins that are
        // expected to move.
        Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES "
             "(1, 9201, 4101, 7, 400), (2, 9201, 4101, 8, 300), (3, 9201, 4101, 9, 300), "
             "(4, 9202, 4101, 7, 500), (5, 9202, 4101, 8, 500), (6, 9203, NULL, 7, 1000), "
             "(7, 9204, 4101, NULL, 1000), (8, 9205, 4101, 7, 1000), (9, 9206, 4101, 8, 1000), "
             "(10, 9207, 4101, 9, 1000)");
        // The commitment text is spliced into the SQL as it stands, so "NULL" leaves 9212 without
        // a commitment. The due dates run Dia(1) to Dia(3).
        const std::pair<long long, const char*> receber[] = {{9211, "3101"}, {9212, "NULL"}, {9213, "3201"}};
        int dia = 1;
        for (auto [seq, empenho] : receber) {
            TituloReceber(seq, kContratoReceber, 500, 0);
            Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = " + std::string(empenho) +
                 ", DATA_VENCIMENTO = " + Dia(dia++) +
                 " WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(seq));
        }
    }

    // The record screen on the contract, as its title tab has it.
    TF_Contrato_Detalhe& Registro(long long contrato, bool unificado = false) {
        // Opens the list and moves to the contract. The chart flag is set here, on the record
        // screen, before Abre opens the commitment dialog from it.
        Lista();
        EXPECT_TRUE(VaiPara(contrato));
        F_Contrato_Detalhe->plano_contas_unificado = unificado ? 1 : 0;
        return *F_Contrato_Detalhe;
    }

    // Opens the screen in a mode and drives it.
    void Abre(bool receber, const std::function<int(TF_Contrato_Detalhe_Empenho&)>& drive,
              bool unificado = false) {
        // The dialog's script is queued before the handler runs, and the handler opens the dialog
        // modally and hands it to drive. Verify afterwards fails if any queued dialog or message
        // went unused.
        TF_Contrato_Detalhe& r = Registro(receber ? kContratoReceber : kContratoPagar, unificado);
        dialogs.Modal<TF_Contrato_Detalhe_Empenho>(drive);
        if (receber)
            ModificaEmpenhoReceber(r);
        else
            ModificaEmpenhoPagar(r);
        dialogs.Verify();
        EXPECT_FALSE(F_Contrato_Detalhe_Empenho) << "released on every path";
    }

    // A lookup dialog picking the row whose "Código" is `codigo`.
    template <class Dialogo> void Escolhe(double codigo) {
        // Only queues the lookup, so it must come before the click that opens it. A failed Locate
        // is reported together with the code.
        dialogs.Modal<Dialogo>([codigo](Dialogo& p) {
            EXPECT_TRUE(p.Query.Locate("Código", {Variant(codigo)})) << codigo;
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
    }

    // Reads one field for every record, by position. Null or empty gives "", and anything else
    // goes through FloatToStr. For example, 4102 reads "4102", 25.5 reads "25,5", and an untouched
    // new commitment reads "0".
    static std::vector<std::string> Coluna(TQuery& q, const char* campo) {
        std::vector<std::string> out;
        const int f = q.FieldByName(campo).Index();
        for (int i = 0; i < q.RecordCount(); ++i) {
            const Variant v = q.CellValue(i, f);
            out.push_back(v.isNullOrEmpty() ? "" : FloatToStr(v.toDouble()));
        }
        return out;
    }

    // "commitment/object" of each cost row by key.
    std::vector<std::string> Custos() {
        std::vector<std::string> out;
        for (int id = 1; id <= 10; ++id)
            out.push_back(
                Text("SELECT IFNULL(CODIGO_EMPENHO, '') || '/' || IFNULL(CODIGO_OBJETO_CUSTO, '') FROM "
                     "ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = " +
                     std::to_string(id)));
        return out;
    }
    // Reads VALOR_JUROS of titles 9201 to 9207 as SQLite text, so 25.5 comes back as "25.5" rather
    // than the grid's "25,5".
    std::vector<std::string> Juros() {
        std::vector<std::string> out;
        for (int seq = 9201; seq <= 9207; ++seq)
            out.push_back(
                Text("SELECT VALOR_JUROS FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                     std::to_string(seq)));
        return out;
    }

    // Shared by Abre, Escolhe and the test bodies. Each Modal or Message call queues one expected
    // dialog.
    ScriptedResponder dialogs;
};

using V = std::vector<std::string>;
// The cost rows exactly as SetUp writes them. Every path that must store nothing is compared
// against this.
const V kCustosLidos = {"4101/7", "4101/8", "4101/9", "4101/7", "4101/8",
                        "/7",     "4101/",  "4101/7", "4101/8", "4101/9"};

// Picking 4102 on grid row 2 fills rows 2 to 9 and leaves rows 0 and 1 at 0. On Ok each filled row
// takes 4102 and keeps its object. Key 3 goes from 4101/9 to 4102/9 and key 6 from /7 to 4102/7.
// Even settled 9207's row moves, while keys 1 and 2 stay 4101.
TEST_F(Empenho, APickedCommitmentFillsTheRowsBelowAndOkMovesThem) {
    Abre(false, [&](TF_Contrato_Detalhe_Empenho& f) {
        EXPECT_EQ(f.Q_Pagar.RecordCount(), 10);
        EXPECT_TRUE(f.pnlPagar->Visible());
        EXPECT_FALSE(f.pnlReceber->Visible());
        EXPECT_EQ(f.Q_Pagar.State(), dsEdit) << "the first row is in edit at once";
        EXPECT_EQ(f.Q_Pagar.FieldByName("SITUACAO").AsString(), "Aberto") << "due today, at noon";
        EXPECT_EQ(f.Q_Pagar.CellValue(9, f.Q_Pagar.FieldByName("SITUACAO").Index()).toString(), "Liquidado");
        FormDriver d(f);
        Escolhe<shell::TF_PesquisaGlobal>(4102);
        d.ClickCellButton("DTVPagar", 2, "CODIGO_EMPENHO_NOVO");
        EXPECT_EQ(Coluna(f.Q_Pagar, "CODIGO_EMPENHO_NOVO"),
                  (V{"0", "0", "4102", "4102", "4102", "4102", "4102", "4102", "4102", "4102"}));
        // RecNo counts from 1, so 3 is grid row 2, the row the lookup was opened from.
        EXPECT_EQ(f.Q_Pagar.RecNo(), 3) << "back on the picked row";
        EXPECT_FALSE(F_Contrato_Detalhe->Replica);
        d.Click("B_Ok");
        return mrNone;
    });
    EXPECT_EQ(Custos(), (V{"4101/7", "4101/8", "4102/9", "4102/7", "4102/8", "4102/7", "4102/", "4102/7",
                           "4102/8", "4102/9"}))
        << "an empty commitment is an origin too";
    EXPECT_EQ(Juros(), V(7, "10")) << "the interest was not changed";
}

// The temp trigger logs every update of VALOR_JUROS. Six updates for six distinct titles means
// 9201 (three cost rows) and 9202 (two) are each written once, and settled 9207 is not written at
// all.
TEST_F(Empenho, TypedInterestReachesEveryRowAndIsWrittenOncePerOpenTitle) {
    Exec("CREATE TEMP TABLE JUROS_ESCRITOS (SEQ INTEGER)");
    Exec("CREATE TEMP TRIGGER JUROS_LOG AFTER UPDATE OF VALOR_JUROS ON ZANTO_FIN.TITULO_PAGAR BEGIN "
         "INSERT INTO JUROS_ESCRITOS VALUES (NEW.SEQUENCIAL_TITULO_PAGAR); END");
    Abre(false, [&](TF_Contrato_Detalhe_Empenho& f) {
        FormDriver d(f);
        // Typing on row 0 and pressing Return fills the value into all ten rows, the settled one
        // included. Only the store step leaves 9207 out.
        d.TypeCell("DTVPagar", 0, "VALOR_JUROS", "25,5");
        d.Key(VK_RETURN);
        EXPECT_EQ(Coluna(f.Q_Pagar, "VALOR_JUROS"), V(10, "25,5"));
        d.Click("B_Ok");
        return mrNone;
    });
    EXPECT_EQ(Juros(), (V{"25.5", "25.5", "25.5", "25.5", "25.5", "25.5", "10"}))
        << "a settled title keeps its own";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM JUROS_ESCRITOS"), 6);
    EXPECT_EQ(Number("SELECT COUNT(DISTINCT SEQ) FROM JUROS_ESCRITOS"), 6);
    EXPECT_EQ(Custos(), kCustosLidos);
}

// Typed values fill down like picked ones: 4102 on row 5 fills rows 5 to 9, and object 9 on row 6
// fills rows 6 to 9. Once stored, key 6 (no commitment) becomes 4102/7, key 7 (no object) becomes
// 4102/9, and keys 1 to 5 stay as read.
TEST_F(Empenho, TypedValuesFillDownAndEmptyOriginsAreMoved) {
    Abre(false, [&](TF_Contrato_Detalhe_Empenho& f) {
        FormDriver d(f);
        d.TypeCell("DTVPagar", 5, "CODIGO_EMPENHO_NOVO", "4102");
        d.Key(VK_RETURN);
        d.TypeCell("DTVPagar", 6, "CODIGO_OBJETO_CUSTO_NOVO", "9");
        d.Key(VK_RETURN);
        EXPECT_EQ(Coluna(f.Q_Pagar, "CODIGO_OBJETO_CUSTO_NOVO"),
                  (V{"0", "0", "0", "0", "0", "0", "9", "9", "9", "9"}));
        d.Click("B_Ok");
        return mrNone;
    });
    EXPECT_EQ(Custos(), (V{"4101/7", "4101/8", "4101/9", "4101/7", "4101/8", "4102/7", "4102/9", "4102/9",
                           "4102/9", "4102/9"}));
}

// Chained edits on one title: a row a move of "&Ok" has just brought to
// another row's values is not carried on by that row's move.
TEST_F(Empenho, ChainedMovesOnOneTitleLeaveEachRowWhereTheClerkSetIt) {
    struct Celula {
        int linha;
        const char* campo;
        const char* texto;
    };
    struct Caso {
        const char* nome;
        const char* preparo;
        std::vector<Celula> celulas;
        V custos;
    };
    // Case one first sets title 9202's second row to 4102/7. Then 4102 on row 3 fills rows 3 to 9,
    // and 4103 on row 4 fills rows 4 to 9. Row 3, moved to 4102/7, equals row 4's origin but is
    // not taken along to 4103. Case two links 4101 to objects 8 and 9, so row 0 ends at 4101/8 and
    // every other row at 4101/9.
    const Caso casos[] = {
        {"commitments: E2 filled down, then E3 on the second row",
         // title 9202: (4101, 7), (4102, 7)
         "UPDATE ZANTO_FIN.CUSTO_TITULO_PAGAR SET CODIGO_EMPENHO = 4102, CODIGO_OBJETO_CUSTO = 7 "
         "WHERE ID_CUSTO_TITULO_PAGAR = 5",
         {{3, "CODIGO_EMPENHO_NOVO", "4102"}, {4, "CODIGO_EMPENHO_NOVO", "4103"}},
         {"4101/7", "4101/8", "4101/9", "4102/7", "4103/7", "4103/7", "4103/", "4103/7", "4103/8", "4103/9"}},
        {"cost objects under one commitment: O8 filled down, then O9 on the second row",
         "INSERT INTO ZANTO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_EMPRESA) "
         "VALUES (4101, 8, 1), (4101, 9, 1)",
         {{0, "CODIGO_EMPENHO_NOVO", "4101"},
          {0, "CODIGO_OBJETO_CUSTO_NOVO", "8"},
          {1, "CODIGO_OBJETO_CUSTO_NOVO", "9"}},
         {"4101/8", "4101/9", "4101/9", "4101/9", "4101/9", "4101/9", "4101/9", "4101/9", "4101/9",
          "4101/9"}},
    };
    // The cases share one database, so each one ends by restoring the links and cost rows it
    // changed.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(c.preparo);
        Abre(false, [&](TF_Contrato_Detalhe_Empenho& f) {
            FormDriver d(f);
            for (const Celula& cel : c.celulas) {
                d.TypeCell("DTVPagar", cel.linha, cel.campo, cel.texto);
                d.Key(VK_RETURN);
            }
            d.Click("B_Ok");
            return mrNone;
        });
        EXPECT_EQ(Custos(), c.custos);
        // Back to the rows as read, for the next case.
        Exec("DELETE FROM ZANTO_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = 4101 AND CODIGO_OBJETO_CUSTO <> 7");
        // Splits each expected entry at '/' and writes an empty side as NULL. For example, "/7"
        // puts key 6 back to no commitment with object 7.
        for (std::size_t i = 0; i < kCustosLidos.size(); ++i) {
            const std::string& l = kCustosLidos[i];
            const std::string e = l.substr(0, l.find('/')), o = l.substr(l.find('/') + 1);
            Exec("UPDATE ZANTO_FIN.CUSTO_TITULO_PAGAR SET CODIGO_EMPENHO = " + (e.empty() ? "NULL" : e) +
                 ", CODIGO_OBJETO_CUSTO = " + (o.empty() ? "NULL" : o) +
                 " WHERE ID_CUSTO_TITULO_PAGAR = " + std::to_string(i + 1));
        }
    }
}

TEST_F(Empenho, OkWithoutChangesWritesNothing) {
    // sqlite3_total_changes counts every row inserted, updated or deleted on the connection. An
    // equal count after Ok shows that no statement wrote anything.
    const int antes = sqlite3_total_changes(handle);
    Abre(false, [&](TF_Contrato_Detalhe_Empenho& f) {
        FormDriver(f).Click("B_Ok");
        return mrNone;
    });
    EXPECT_EQ(sqlite3_total_changes(handle), antes);
}

// The trigger aborts any update of a cost row of 9206 (grid row 8). Interest and commitment are
// changed on every row, and Ok reaches that title, shows the error naming CT-9206 and keeps the
// screen open. Afterwards the titles before 9206 hold no new interest or commitment either.
TEST_F(Empenho, AFailingRowLeavesEveryTitleAsItWas) {
    Exec("CREATE TEMP TRIGGER FALHA BEFORE UPDATE ON ZANTO_FIN.CUSTO_TITULO_PAGAR "
         "WHEN OLD.SEQUENCIAL_TITULO_PAGAR = 9206 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    Abre(false, [&](TF_Contrato_Detalhe_Empenho& f) {
        FormDriver d(f);
        d.TypeCell("DTVPagar", 0, "VALOR_JUROS", "1");
        d.Key(VK_RETURN);
        Escolhe<shell::TF_PesquisaGlobal>(4102);
        d.ClickCellButton("DTVPagar", 0, "CODIGO_EMPENHO_NOVO");
        // Queued before Ok, whose store step raises it.
        dialogs.Message(MsgDlgType::Error, "Erro ao atualizar o empenho do título CT-9206.\n");
        d.Click("B_Ok");
        EXPECT_TRUE(f.isVisible()) << "the screen stays open";
        d.Click("B_Sair");
        return mrNone;
    });
    EXPECT_EQ(Juros(), V(7, "10"));
    EXPECT_EQ(Custos(), kCustosLidos);
}

// Each step must raise the queued message of the given type. Calling Verify inside the dialog ties
// the message to the step rather than to leaving. Cancel drops the pending row edit before Sair.
TEST_F(Empenho, RefusedValuesSayWhyAndLeaveTheRow) {
    struct Caso {
        const char* nome;
        bool unificado;
        std::function<void(FormDriver&)> passo;
        MsgDlgType tipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"unknown commitment", false,
         [](FormDriver& d) {
             d.TypeCell("DTVPagar", 1, "CODIGO_EMPENHO_NOVO", "999");
             d.Key(VK_RETURN);
         },
         MsgDlgType::Warning, "Empenho informado inexistente!"},
        {"cost object without commitment", false,
         [](FormDriver& d) { d.ClickCellButton("DTVPagar", 1, "CODIGO_OBJETO_CUSTO_NOVO"); },
         MsgDlgType::Warning, "Você não informou o Empenho Destino!"},
        {"cost object not of the commitment", false,
         [](FormDriver& d) {
             // 4102 is accepted on row 1, but 4102 is linked only to objects 8 and 9, so object 7
             // is refused with the message below.
             d.TypeCell("DTVPagar", 1, "CODIGO_EMPENHO_NOVO", "4102");
             d.Key(VK_RETURN);
             d.TypeCell("DTVPagar", 1, "CODIGO_OBJETO_CUSTO_NOVO", "7");
             d.Key(VK_RETURN);
         },
         MsgDlgType::Warning, "Objeto Custo não cadastrado ou não permitido para o usuário!"},
        {"revenue account for a payable", true,
         [](FormDriver& d) {
             // This case alone runs with the unified chart flag set, where 3101 is looked up as an
             // account for a payable.
             d.TypeCell("DTVPagar", 1, "CODIGO_EMPENHO_NOVO", "3101");
             d.Key(VK_RETURN);
         },
         MsgDlgType::Error, "Conta Contábil inválida, não pertencente á empresa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Abre(
            false,
            [&](TF_Contrato_Detalhe_Empenho& f) {
                FormDriver d(f);
                dialogs.Message(c.tipo, c.mensagem);
                c.passo(d);
                dialogs.Verify();
                // Row 2 lies below the refused row 1, so a "0" there shows the refusal filled
                // nothing down.
                EXPECT_EQ(Coluna(f.Q_Pagar, "CODIGO_OBJETO_CUSTO_NOVO")[2], "0") << "nothing filled down";
                f.Q_Pagar.Cancel();
                d.Click("B_Sair");
                return mrNone;
            },
            c.unificado);
        EXPECT_EQ(Custos(), kCustosLidos);
    }
}

// With the unified chart the new commitment column is an account. Account 11 has only object 7, so
// 4101 on row 0 puts 7 on all ten rows and locks the column. 4103 on row 4 has no cost centre and
// blanks rows 4 to 9. 4102 on row 8 has objects 8 and 9, so the column opens and 9 is chosen for
// rows 8 and 9.
TEST_F(Empenho, WithTheUnifiedChartTheAccountSteersTheCostObject) {
    Abre(
        false,
        [&](TF_Contrato_Detalhe_Empenho& f) {
            EXPECT_EQ(f.DBTableViewPagarCODIGO_EMPENHO_NOVO->Caption(), "Conta Contábil Nova");
            EXPECT_EQ(f.DTVPagar->GetColumnByFieldName("EMPENHO")->Caption(), "Conta Contábil Atual");
            FormDriver d(f);
            TcxGridDBColumn* objeto = f.DBTableViewPagarCODIGO_OBJETO_CUSTO_NOVO;
            Escolhe<shell::TF_PesquisaGlobal>(4101);
            d.ClickCellButton("DTVPagar", 0, "CODIGO_EMPENHO_NOVO");
            EXPECT_EQ(Coluna(f.Q_Pagar, "CODIGO_OBJETO_CUSTO_NOVO"), V(10, "7"))
                << "the only object, filled down";
            EXPECT_TRUE(objeto->ReadOnly());
            EXPECT_FALSE(objeto->ButtonEnabled());

            Escolhe<shell::TF_PesquisaGlobal>(4103);
            d.ClickCellButton("DTVPagar", 4, "CODIGO_EMPENHO_NOVO");
            EXPECT_EQ(Coluna(f.Q_Pagar, "CODIGO_OBJETO_CUSTO_NOVO"),
                      (V{"7", "7", "7", "7", "", "", "", "", "", ""}))
                << "no cost centre clears it";
            EXPECT_TRUE(objeto->ReadOnly());

            Escolhe<shell::TF_PesquisaGlobal>(4102);
            d.ClickCellButton("DTVPagar", 8, "CODIGO_EMPENHO_NOVO");
            EXPECT_FALSE(objeto->ReadOnly()) << "two objects: the clerk chooses";
            EXPECT_TRUE(objeto->ButtonEnabled());
            Escolhe<shell::TF_PesquisaGlobal2>(9);
            d.ClickCellButton("DTVPagar", 8, "CODIGO_OBJETO_CUSTO_NOVO");
            d.Click("B_Ok");
            return mrNone;
        },
        true);
    // A blanked object leaves the stored one as read, so key 5 goes from 4101/8 to 4103/8. Keys 2
    // and 3, filled with 7, become 4101/7.
    EXPECT_EQ(Custos(), (V{"4101/7", "4101/7", "4101/7", "4101/7", "4103/8", "4103/7", "4103/", "4103/7",
                           "4102/9", "4102/9"}));
}

// A row below refused by its checks during a fill-down says so once; the
// fill-down stops there and the refused row keeps nothing of it.
TEST_F(Empenho, AFillDownRowRefusedByItsChecksSaysSoOnce) {
    // Adds commitment 4104, whose account 15 carries objects 7 and 8 but not 9.
    Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
         "TIPO_EMPENHO_FINANCEIRO) VALUES (4104, 'FRETES', 3, 1, 1)");
    Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
         "CLASSIFICACAO, CODIGO_CONTA_PAI, ATIVA, POSSUI_CENTRO_CUSTO) VALUES "
         "(15, 1, 4104, 'FRETES', '4.1.4', 1, 1, 1)");
    Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
         "VALUES (15, 7), (15, 8)");
    // 4102 is picked on row 3 and 4104 on row 6, and then object 9 picked on row 3 fills down.
    // Rows 3 to 5 under 4102 take it. Row 6 under 4104 raises the error, and neither row 6 nor row
    // 7 holds 9. Sair then leaves every cost row as read.
    Abre(
        false,
        [&](TF_Contrato_Detalhe_Empenho& f) {
            FormDriver d(f);
            Escolhe<shell::TF_PesquisaGlobal>(4102);
            d.ClickCellButton("DTVPagar", 3, "CODIGO_EMPENHO_NOVO");
            Escolhe<shell::TF_PesquisaGlobal>(4104);
            d.ClickCellButton("DTVPagar", 6, "CODIGO_EMPENHO_NOVO");
            // Object 9 belongs to 4102's account, not to 4104's (row 6 on).
            Escolhe<shell::TF_PesquisaGlobal2>(9);
            dialogs.Message(
                MsgDlgType::Error,
                "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
            d.ClickCellButton("DTVPagar", 3, "CODIGO_OBJETO_CUSTO_NOVO");
            dialogs.Verify();
            const V objetos = Coluna(f.Q_Pagar, "CODIGO_OBJETO_CUSTO_NOVO");
            EXPECT_EQ(objetos[3], "9");
            EXPECT_EQ(objetos[5], "9");
            EXPECT_NE(objetos[6], "9") << "the refused row keeps nothing of the fill-down";
            EXPECT_NE(objetos[7], "9") << "the fill-down stops at the refusal";
            d.Click("B_Sair");
            return mrNone;
        },
        true);
    EXPECT_EQ(Custos(), kCustosLidos);
}

// Receivables mode shows only its own panel. The lookup offers 3201 but not 4101, and 3201 picked
// on row 0 fills all three rows. So 9212, read without a commitment, is stored with 3201 as well.
TEST_F(Empenho, ReceivablesTakeTheNewCommitmentAlsoWithoutOne) {
    Abre(true, [&](TF_Contrato_Detalhe_Empenho& f) {
        EXPECT_EQ(f.width(), 740);
        EXPECT_FALSE(f.pnlPagar->Visible());
        EXPECT_EQ(Coluna(f.Q_Receber, "CODIGO_EMPENHO"), (V{"3101", "", "3201"}));
        FormDriver d(f);
        dialogs.Modal<shell::TF_PesquisaGlobal>([](shell::TF_PesquisaGlobal& p) {
            EXPECT_FALSE(p.Query.Locate("Código", {Variant(4101.0)})) << "no expense commitment";
            EXPECT_TRUE(p.Query.Locate("Código", {Variant(3201.0)}));
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        d.ClickCellButton("DTVReceber", 0, "CODIGO_EMPENHO_NOVO");
        EXPECT_EQ(Coluna(f.Q_Receber, "CODIGO_EMPENHO_NOVO"), V(3, "3201"));
        d.Click("B_Ok");
        return mrNone;
    });
    for (long long seq : {9211, 9212, 9213})
        EXPECT_EQ(
            Number("SELECT CODIGO_EMPENHO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                   std::to_string(seq)),
            3201)
            << seq;
}

using zanto::testing::Foto;

// The demo's rent: its titles' cost rows, a commitment of the demo picked and
// filled down; pictures of both modes on the demo's rows.
class EmpenhoDemo : public hostdb::testing::StandInTest {
    // Held as a member, so it lives from SetUp through TearDown.
    hostdb::testing::DemoClock relogio;

protected:
    // Loads the demo data, logs in as ZANTO in company 1, creates the global lookups and opens the
    // contract list. TearDown frees the list before it releases the lookups and clears the
    // contract factory.
    void SetUp() override {
        StandInTest::SetUp();
        hostdb::LoadDemo(handle);
        User("ZANTO");
        Company(1);
        shell::CriaPesquisasGlobais();
        InstalaContrato();
        shell::ExecutaContrato(false);
    }
    void TearDown() override {
        FreeAndNil(F_Contrato);
        shell::LiberaPesquisasGlobais();
        shell::SetFabricaContrato({});
        StandInTest::TearDown();
    }
    // Moves the list's query to the contract and returns the record screen, whose buttons open the
    // commitment dialog.
    TF_Contrato_Detalhe& Registro(long long contrato) {
        EXPECT_TRUE(
            F_Contrato->Q_Contrato.Locate("ID_CONTRATO", {Variant(static_cast<std::int64_t>(contrato))}));
        return *F_Contrato_Detalhe;
    }
};

// Counts contract 901's cost rows and takes a snapshot of every cost row's object first. Demo
// commitment 1980 picked on row 0 must reach every one of 901's rows after Ok, while the objects
// string stays the same.
TEST_F(EmpenhoDemo, TheRentsCostRowsTakeADemoCommitmentAndThePictures) {
    ScriptedResponder dialogs;
    const long long custos =
        Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR C JOIN ZANTO_FIN.TITULO_PAGAR T "
               "ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR WHERE T.ID_CONTRATO = 901");
    const std::string objetos =
        Text("SELECT GROUP_CONCAT(IFNULL(CODIGO_OBJETO_CUSTO, ''), ' ') FROM (SELECT * FROM "
             "ZANTO_FIN.CUSTO_TITULO_PAGAR ORDER BY ID_CUSTO_TITULO_PAGAR)");
    // Queued before the b_ModEmpPagar click below opens it.
    dialogs.Modal<TF_Contrato_Detalhe_Empenho>([&](TF_Contrato_Detalhe_Empenho& f) {
        EXPECT_EQ(f.Q_Pagar.RecordCount(), custos);
        FormDriver d(f);
        dialogs.Modal<shell::TF_PesquisaGlobal>([](shell::TF_PesquisaGlobal& p) {
            EXPECT_TRUE(p.Query.Locate("Código", {Variant(1980.0)}));
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        d.ClickCellButton("DTVPagar", 0, "CODIGO_EMPENHO_NOVO");
        Foto(f, "TF_Contrato_Detalhe_Empenho_Pagar");
        d.Click("B_Ok");
        return mrNone;
    });
    Registro(901).b_ModEmpPagar->Click();
    dialogs.Verify();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR C JOIN ZANTO_FIN.TITULO_PAGAR T ON "
                     "T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR WHERE T.ID_CONTRATO = 901 AND "
                     "C.CODIGO_EMPENHO = 1980"),
              custos)
        << "the record screen's button opens it";
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(IFNULL(CODIGO_OBJETO_CUSTO, ''), ' ') FROM (SELECT * FROM "
                   "ZANTO_FIN.CUSTO_TITULO_PAGAR ORDER BY ID_CUSTO_TITULO_PAGAR)"),
              objetos)
        << "the cost objects stay";

    // Receivables mode for contract 903 lists one row; mrCancel closes it after the picture.
    dialogs.Modal<TF_Contrato_Detalhe_Empenho>([](TF_Contrato_Detalhe_Empenho& f) {
        EXPECT_EQ(f.Q_Receber.RecordCount(), 1);
        Foto(f, "TF_Contrato_Detalhe_Empenho_Receber");
        return mrCancel;
    });
    Registro(903).b_ModEmpReceb->Click();
}

} // namespace
} // namespace zanto::contracts::test
