// The instalment dialog driven through its controls over the payable list of
// the payable fixture: the copies, their numbers, due dates, values and cost
// rows in the database; each refusal with nothing written; a failure at a
// later copy leaving none; pictures of the three rules.
#include "T_PagarFixture.h"

#include "payables/U_GerarParcelasContasPagar.h"

#include "platform/ui/application.h"
#include "platform/ui/testing/screenshot.h"
#include "shell/U_PesquisaGlobal.h"

#include <sqlite3.h>

#include <iostream>

namespace zanto::payables {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

using zanto::testing::Foto;

class GerarParcelasPagar : public PagarDb {
protected:
    void SetUp() override {
        PagarDb::SetUp();
        // Copies are numbered from this number: the part after the dash goes up by one for each
        // copy and "/3" stays, so a count of 3 gives NF123-2/3, NF123-3/3 and NF123-4/3.
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'NF123-1/3' WHERE SEQUENCIAL_TITULO_PAGAR = "
             "1");
        // Two manual cost rows add up to 1000 + 500 = 1500, which is the value of each copy in the
        // first test, so those copies take the rows over unchanged.
        Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (91, 1, 3101, 40, 1000, 'M'), "
             "(92, 1, 3101, 41, 500, 'M')");
        // The earlier handler is saved and then replaced, so an exception raised inside the dialog
        // lands in erros_ and a test can assert on it; TearDown puts the old handler back.
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
        // One dialog serves every Mostra call of a test, so after a run the test can still read
        // fields such as v_new_sequencial from dlg_.
        dlg_ = Create<TF_GerarParcelasContasPagar>(nullptr);
    }
    void TearDown() override {
        // The dialog is freed while the collecting handler is still in place, and only then is the
        // saved handler restored.
        dlg_->Free();
        Application()->OnException = antes_;
        PagarDb::TearDown();
    }
    // The dialog shown as the record screen shows it, over title `chave`.
    double Mostra(double chave, std::function<void(TF_GerarParcelasContasPagar&, FormDriver&)> drive,
                  bool contrato = false, double valorContrato = 0) {
        // Both fields are overwritten on every call, so a contract set by an earlier call never
        // carries over; the defaults false and 0 show a plain title.
        auto& l = ListaDoTitulo(chave);
        l.v_CadastroContrato = contrato;
        l.v_ValorContrato = valorContrato;
        // The scripted modal runs the test's steps while the dialog is up and then closes it with
        // mrCancel, whatever the steps did.
        dialogs.Modal<TF_GerarParcelasContasPagar>([&](TF_GerarParcelasContasPagar& f) {
            FormDriver d(f);
            drive(f, d);
            return mrCancel;
        });
        // Returns what the dialog reports after the run; in the first test this is 1003, the key
        // of the last copy.
        return MostraGerarParcelasContasPagar(*dlg_);
    }
    void Gera(FormDriver& d) {
        // The queued answers must follow the order the dialog asks in: first the confirmation,
        // answered Yes, then the success notice.
        dialogs.Message(MsgDlgType::Information, "Confirma a criação das parcelas?", mrYes)
            .Message(MsgDlgType::Information, "Parcelas geradas com sucesso !");
        d.Click("B_OK");
    }
    // Lists the copies, whose keys are above 1000, in key order as "number value dd/mm/yyyy
    // origin"; adding 2415018.5 turns the stored day count into a Julian day for STRFTIME.
    std::string Copias() {
        return Text(
            "SELECT GROUP_CONCAT(NUMERO_TITULO || ' ' || VALOR || ' ' || "
            "STRFTIME('%d/%m/%Y', DATA_VENCIMENTO + 2415018.5) || ' ' || ORIGEM, '; ') FROM (SELECT * FROM "
            "ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR > 1000 ORDER BY SEQUENCIAL_TITULO_PAGAR)");
    }
    // The key is cast to an integer before it goes into the SQL text, so 1001.0 is written as
    // "1001".
    std::string CustosDe(double chave) {
        return Text("SELECT GROUP_CONCAT(CODIGO_OBJETO_CUSTO || '=' || VALOR, ' ') FROM (SELECT * FROM "
                    "ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                    std::to_string(static_cast<long long>(chave)) + " ORDER BY ID_CUSTO_TITULO_PAGAR)");
    }

    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
    TF_GerarParcelasContasPagar* dlg_ = nullptr;
    ScriptedResponder dialogs;
};

// With the default count of 1 and Projeção Dias selected, typing 3 makes three copies 30 days
// apart: 22/02, then 24/03, then 23/04/2025.
TEST_F(GerarParcelasPagar, ThreeCopiesProjectedFromTheBaseDateWithTheirCostRows) {
    const double ultima = Mostra(1, [&](TF_GerarParcelasContasPagar& f, FormDriver& d) {
        EXPECT_EQ(f.Edit1->Text(), "1");
        EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2) << "Projeção Dias";
        // Label6 stays hidden here because Mostra was called without a contract; the contract test
        // expects it to be shown.
        EXPECT_FALSE(f.Label6->Visible());
        EXPECT_TRUE(f.Edit2->Visible());
        EXPECT_FALSE(f.cxDateEdit1->Visible());
        d.Type("Edit1", "3");
        d.Leave();
        EXPECT_TRUE(f.Label4->Visible());
        f.resize(460, 330);
        Foto(f, "TF_GerarParcelasContasPagar_ProjecaoDias");
        Gera(d);
        EXPECT_EQ(f.v_numero_titulo, "NF123-4/3");
    });
    EXPECT_EQ(Copias(),
              "NF123-2/3 1500 22/02/2025 D; NF123-3/3 1500 24/03/2025 D; NF123-4/3 1500 23/04/2025 D");
    EXPECT_EQ(ultima, 1003);
    EXPECT_EQ(CustosDe(1001), "40=1000 41=500") << "equal sums copy as they are";
    EXPECT_EQ(CustosDe(1003), "40=1000 41=500");
    // No copy may come out already settled or carrying an approval status.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR > 1000 AND "
                     "(DATA_BAIXA IS NOT NULL OR SITUACAO_APROVACAO IS NOT NULL)"),
              0);

    // A second OK tries the same numbers: stopped at the first, nothing written.
    const int antes = Titulos();
    // The same count gives NF123-2/3 again. The warning comes after the confirmation, the title
    // count does not change and v_new_sequencial stays 0.
    Mostra(1, [&](TF_GerarParcelasContasPagar&, FormDriver& d) {
        d.Type("Edit1", "3");
        dialogs.Message("Confirma a criação das parcelas?", mrYes)
            .Message(MsgDlgType::Warning, "Já existe um título a pagar com este mesmo número");
        d.Click("B_OK");
    });
    EXPECT_EQ(Titulos(), antes);
    EXPECT_EQ(dlg_->v_new_sequencial, 0);
}

// Contract 1000 on a title of 300: the last copy takes what is left; a
// count that would leave it at 0 or less is refused before anything is
// asked, naming the largest count; a forecast source keeps V on every copy.
TEST_F(GerarParcelasPagar, TheContractsLastCopyTakesWhatIsLeftAndTheCostRowsFollowInProportion) {
    // Each case sets the contract value, the typed count and the title's origin, and expects
    // either the refusal text after kMaximo or the list of copies.
    struct Caso {
        const char* nome;
        double contrato;
        const char* quantidade;
        const char* origem;
        const char* recusa; // null: generated
        const char* copias;
    };
    const char* const kMaximo = "A última parcela ficaria com valor zero ou negativo! Informe no máximo ";
    // On 1000 with 300 per title, four parcels leave 1000 - 3×300 = 100 for the last. Five would
    // leave 1000 - 4×300 = -200, so the largest count is 4. On 900, four leave 0, so the largest
    // is 3.
    const std::vector<Caso> casos{
        {"what is left on the last", 1000, "4", "D", nullptr,
         "CT-2 300 23/01/2025 D; CT-3 300 23/01/2025 D; CT-4 100 23/01/2025 D"},
        {"five would leave -200", 1000, "5", "D", "4 parcela(s).", nullptr},
        {"four on 900 would leave 0", 900, "4", "D", "3 parcela(s).", nullptr},
        {"a forecast source kept", 1000, "4", "P", nullptr,
         "CT-2 300 23/01/2025 P; CT-3 300 23/01/2025 P; CT-4 300 23/01/2025 P"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cost rows are removed before their titles, which clears the previous case's copies so
        // every case starts from the fixture's titles.
        Exec("DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR > 1000");
        Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR > 1000");
        Exec(
            std::string("UPDATE ZANTO_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'CT-1', VALOR = 300, ORIGEM = '") +
            c.origem + "' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        // Sets the rows to 200 and 100 so that they add up to the new value of 300.
        Exec("UPDATE ZANTO_FIN.CUSTO_TITULO_PAGAR SET VALOR = CASE ID_CUSTO_TITULO_PAGAR WHEN 91 THEN 200 "
             "ELSE 100 END");
        const int antes = Titulos();
        Mostra(
            1,
            [&](TF_GerarParcelasContasPagar& f, FormDriver& d) {
                EXPECT_TRUE(f.Label6->Visible());
                // A contract opens on Data Fixa, so every copy in these cases keeps the base due
                // date of 23/01/2025.
                EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0) << "Data Fixa";
                d.Type("Edit1", c.quantidade);
                d.Leave();
                if (c.recusa) {
                    dialogs.Message(MsgDlgType::Error, std::string(kMaximo) + c.recusa);
                    d.Click("B_OK");
                    // After the refusal, focus goes back to the count box and nothing has been
                    // asked or written.
                    EXPECT_EQ(d.ActiveName(), "Edit1");
                    return;
                }
                if (c.origem == std::string("D")) {
                    EXPECT_EQ(f.Label8->Caption(), "1.000,00");
                    f.resize(460, 330);
                    Foto(f, "TF_GerarParcelasContasPagar_DataFixa");
                }
                Gera(d);
            },
            true, c.contrato);
        if (c.recusa) {
            EXPECT_EQ(Titulos(), antes) << "nothing created";
            EXPECT_EQ(Copias(), "");
            continue;
        }
        EXPECT_EQ(Copias(), c.copias);
        const double primeira =
            Number("SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                   "SEQUENCIAL_TITULO_PAGAR > 1000");
        // The first copy is worth 300, the same as the rows' sum, so its rows are copied as they
        // are.
        EXPECT_EQ(CustosDe(primeira), "40=200 41=100");
        // The last D copy is worth 100, so each row is scaled by 100/300: 200 becomes 66.67 and
        // 100 becomes 33.33. A P copy keeps 300 and so keeps its rows.
        EXPECT_EQ(CustosDe(primeira + 2),
                  c.origem == std::string("D") ? "40=66.67 41=33.33" : "40=200 41=100")
            << "not 200 and -100";
    }
}

// The dialog's own opening count for a contract: the contract over the value.
TEST_F(GerarParcelasPagar, AContractsCountIsTheContractOverTheValue) {
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET VALOR = 300 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    Mostra(
        1,
        [&](TF_GerarParcelasContasPagar& f, FormDriver&) {
            // 1000 / 300 = 3.33, which opens the count at 3.
            EXPECT_EQ(f.Edit1->Text(), "3") << "1000 / 300 rounded";
        },
        true, 1000);
}

TEST_F(GerarParcelasPagar, AFixedDayKeepsTheMonthsEnd) {
    // 45688 is the day count of 31/01/2025. With a fixed day of 31, February clamps to 28/02 and
    // March keeps 31/03.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET DATA_VENCIMENTO_ORIGINAL = 45688 WHERE SEQUENCIAL_TITULO_PAGAR = "
         "1");
    Mostra(1, [&](TF_GerarParcelasContasPagar& f, FormDriver& d) {
        d.Type("Edit1", "2");
        d.Choose("RadioGroup1", 1);
        EXPECT_TRUE(f.edtDiaFixo->Visible());
        EXPECT_FALSE(f.Edit2->Visible());
        f.resize(460, 330);
        Foto(f, "TF_GerarParcelasContasPagar_DiaFixo");
        // Switching to Data Fixa and back must still produce month ends, as the expected dates
        // below show.
        d.Choose("RadioGroup1", 0);
        d.Choose("RadioGroup1", 1);
        Gera(d);
    });
    EXPECT_EQ(Copias(), "NF123-2/3 1500 28/02/2025 D; NF123-3/3 1500 31/03/2025 D");
}

TEST_F(GerarParcelasPagar, TheInvoicesRemainderGoesToTheLastCopy) {
    // Invoice 301 totals 1000 and invoice 302 totals 500.
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, CODIGO_EMPRESA, "
         "CODIGO_FORNECEDOR, VALOR_TOTAL) VALUES (301, '301', 1, 21, 1000), (302, '302', 1, 21, 500)");
    // Titles of the materials module, as an invoice's are.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET VALOR = 300, ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 301 WHERE "
         "SEQUENCIAL_TITULO_PAGAR IN (1, 2)");
    Mostra(1, [&](TF_GerarParcelasContasPagar& f, FormDriver& d) {
        d.Type("Edit1", "2");
        Gera(d);
        // Titles 1 and 2 cover 600 of invoice 301 and the first copy covers 300 more, so the last
        // copy takes 1000 - 900 = 100.
        EXPECT_EQ(f.Label7->Caption(), "100,00");
    });
    EXPECT_EQ(Copias(), "NF123-2/3 300 22/02/2025 M; NF123-3/3 100 24/03/2025 M") << "1000 with 900 covered";

    // An invoice already covered: the last copy keeps the title's value.
    Exec("DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR > 1000");
    Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR > 1000");
    // The two titles already cover 600 of invoice 302's 500, so nothing is left to take and each
    // copy keeps 300.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 302 WHERE SEQUENCIAL_TITULO_PAGAR IN "
         "(1, 2)");
    Mostra(1, [&](TF_GerarParcelasContasPagar&, FormDriver& d) {
        d.Type("Edit1", "2");
        Gera(d);
    });
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(VALOR, ' ') FROM ZANTO_FIN.TITULO_PAGAR WHERE "
                   "SEQUENCIAL_TITULO_PAGAR > 1000"),
              "300 300");
}

TEST_F(GerarParcelasPagar, AForecastTakesTheLocalCompanyAndEmissionOfThePanel) {
    const int antes = Titulos();
    Mostra(1, [&](TF_GerarParcelasContasPagar& f, FormDriver& d) {
        d.Type("Edit1", "1");
        // Choosing index 1 shows Panel2, with the local company starting at 1.
        d.Choose("cxRadioGroup1", 1);
        EXPECT_TRUE(f.Panel2->Visible());
        EXPECT_EQ(f.EditEmpresaLocal->Text(), "1");
        d.Type("EditEmpresaLocal", "");
        dialogs.Message("Confirma a criação das parcelas?", mrYes)
            .Message(MsgDlgType::Error, "É necessário informar a Empresa Local!  ");
        d.Click("B_OK");
        EXPECT_EQ(Titulos(), antes);
        // No whole number, no company, another's company: refused, focus on the box.
        struct Caso {
            const char* texto;
            bool limitado; // ZANTO works with company 1 alone
        };
        // Each bad value gets the same message after the confirmation, and nothing is written.
        for (const Caso& c : {Caso{"x", false}, Caso{"9", false}, Caso{"2", true}, Caso{"1,5", false}}) {
            SCOPED_TRACE(c.texto);
            if (c.limitado)
                Exec("INSERT INTO ZANTO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ZANTO', 1)");
            d.Type("EditEmpresaLocal", c.texto);
            d.Leave();
            dialogs.Message("Confirma a criação das parcelas?", mrYes)
                .Message(MsgDlgType::Error, "Local de Cobrança não permitido para este usuário! ");
            d.Click("B_OK");
            EXPECT_EQ(Titulos(), antes);
            EXPECT_EQ(d.ActiveName(), "EditEmpresaLocal");
            Exec("DELETE FROM ZANTO.USUARIO_EMPRESA WHERE USUARIO = 'ZANTO'");
        }
        d.Type("EditEmpresaLocal", "2");
        d.Leave();
        // Once company 2 is accepted, a non-empty caption is expected in Label10.
        EXPECT_FALSE(f.Label10->Caption().empty());
        d.Type("cxDateEdit2", "");
        dialogs.Message("Confirma a criação das parcelas?", mrYes)
            .Message(MsgDlgType::Error, "É necessário informar data de Emissão!  ");
        d.Click("B_OK");
        EXPECT_EQ(Titulos(), antes);
        d.Type("cxDateEdit2", "15/01/2025");
        d.Leave();
        f.resize(460, 380);
        Foto(f, "TF_GerarParcelasContasPagar_Previsao");
        Gera(d);
    });
    // The new copy carries origin P, company 2 and the emission date typed in the panel.
    EXPECT_EQ(Text("SELECT ORIGEM || ' ' || CODIGO_EMPRESA_LOCAL || ' ' || STRFTIME('%d/%m/%Y', DATA_EMISSAO "
                   "+ 2415018.5) FROM "
                   "ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1001"),
              "P 2 15/01/2025");
}

// Whether each duplicate check ran inside a transaction of the connection.
class ParcelasChecagemNaTransacao {
public:
    // Registers a statement trace on the connection with this object as context; the destructor
    // removes it. Copying is deleted because the trace holds this exact pointer.
    explicit ParcelasChecagemNaTransacao(sqlite3* h) : h_(h) {
        sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &ParcelasChecagemNaTransacao::Rastreia, this);
    }
    ~ParcelasChecagemNaTransacao() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    ParcelasChecagemNaTransacao(const ParcelasChecagemNaTransacao&) = delete;
    ParcelasChecagemNaTransacao& operator=(const ParcelasChecagemNaTransacao&) = delete;
    std::vector<bool> dentro;

private:
    // Called as each statement starts. It records one entry for every statement whose text
    // contains CONTADOR, taken here as the duplicate check.
    static int Rastreia(unsigned, void* self, void* stmt, void*) {
        auto* r = static_cast<ParcelasChecagemNaTransacao*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql && std::string(sql).find("CONTADOR") != std::string::npos)
            r->dentro.push_back(sqlite3_get_autocommit(r->h_) == 0);
        return 0;
    }
    sqlite3* h_;
};

// Two clerks splitting the same title at once: the transaction's write lock
// is taken before the numbers are checked, so the second one waits for the
// first's copies and stops at their numbers instead of storing them again.
TEST_F(GerarParcelasPagar, TheNumbersAreCheckedUnderTheSeriesOwnLock) {
    ParcelasChecagemNaTransacao checagens(handle);
    Mostra(1, [&](TF_GerarParcelasContasPagar&, FormDriver& d) {
        d.Type("Edit1", "2");
        Gera(d);
    });
    // Two copies give two checks, and both must have run with a transaction already open.
    EXPECT_EQ(checagens.dentro, (std::vector<bool>{true, true}));
    EXPECT_FALSE(db->InTransaction());
    // The refused second run holds no lock while its message waits, and leaves
    // no transaction behind.
    Mostra(1, [&](TF_GerarParcelasContasPagar&, FormDriver& d) {
        d.Type("Edit1", "2");
        // Each message's moment: whether the connection holds a transaction.
        struct Vigia : DialogResponder {
            DialogResponder& roteiro;
            TDatabase& base;
            std::vector<bool> travada;
            Vigia(DialogResponder& r, TDatabase& b) : roteiro(r), base(b) {}
            ModalResult Message(const MessageRequest& m) override {
                travada.push_back(base.InTransaction());
                return roteiro.Message(m);
            }
        } vigia(dialogs, *db);
        // Installed only for this scope, so the fixture's responder takes over again once the
        // steps are done.
        ScopedDialogResponder instalada(&vigia);
        dialogs.Message("Confirma a criação das parcelas?", mrYes)
            .Message(MsgDlgType::Warning, "Já existe um título a pagar com este mesmo número");
        d.Click("B_OK");
        // Neither the confirmation nor the warning may be shown while the connection is inside a
        // transaction.
        EXPECT_EQ(vigia.travada, (std::vector<bool>{false, false}));
    });
    EXPECT_FALSE(db->InTransaction());
    // Only the first run's two copies exist.
    EXPECT_EQ(Copias(), "NF123-2/3 1500 22/02/2025 D; NF123-3/3 1500 24/03/2025 D");
}

TEST_F(GerarParcelasPagar, RefusalsAndAFailureHalfWayLeaveTheDatabaseAsItWas) {
    const int antes = Titulos();
    // Aborts only the insert of NF123-3/3, the second copy of a count of 2, so the first copy's
    // insert has already gone through when the failure comes.
    Exec("CREATE TRIGGER ZANTO_FIN.TR_PARCELA_FALHA BEFORE INSERT ON TITULO_PAGAR WHEN NEW.NUMERO_TITULO = "
         "'NF123-3/3' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Mostra(1, [&](TF_GerarParcelasContasPagar&, FormDriver& d) {
        // An empty count, a fraction, text and zero are each refused with the same message before
        // the confirmation is asked.
        for (const char* texto : {"", "2,5", "abc", "0"}) {
            d.Type("Edit1", texto);
            dialogs.Message(MsgDlgType::Error, "Digite a quantidade de parcelas !");
            d.Click("B_OK");
        }
        d.Type("Edit1", "2");
        d.Type("Edit2", "trinta");
        dialogs.Message(MsgDlgType::Error, "Digite o prazo em dias entre as parcelas !");
        d.Click("B_OK");
        d.Type("Edit2", "30");
        // Answering No stops the run without writing anything.
        dialogs.Message("Confirma a criação das parcelas?", mrNo);
        d.Click("B_OK");
        EXPECT_EQ(Titulos(), antes);
        // The second copy fails: the first goes with it.
        dialogs.Message("Confirma a criação das parcelas?", mrYes);
        d.Click("B_OK");
    });
    // The abort reaches the application handler exactly once, and its text holds the trigger's
    // message.
    ASSERT_EQ(erros_.size(), 1u);
    EXPECT_NE(erros_[0].find("disk full"), std::string::npos) << erros_[0];
    erros_.clear();
    // The first copy and its cost rows are gone as well, and v_new_sequencial is back to 0.
    EXPECT_EQ(Titulos(), antes);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR > 1000"), 0);
    EXPECT_EQ(dlg_->v_new_sequencial, 0);
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// Inside a transaction the wizard holds: the series is a savepoint of it,
// gone when the wizard rolls back; a failed series leaves the wizard's own
// writes and its transaction as they were.
TEST_F(GerarParcelasPagar, InsideTheWizardsTransactionTheSeriesFollowsIt) {
    const int antes = Titulos();
    // The test opens a transaction before the dialog runs, as the wizard does.
    db->StartTransaction();
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET OBSERVACAO = 'DEVOLUCAO' WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    Mostra(1, [&](TF_GerarParcelasContasPagar&, FormDriver& d) {
        d.Type("Edit1", "2");
        Gera(d);
    });
    // The series did not commit the outer transaction; its two copies are visible inside it until
    // the rollback removes them.
    EXPECT_TRUE(db->InTransaction()) << "the wizard's transaction is still open";
    EXPECT_EQ(Titulos(), antes + 2);
    db->Rollback();
    EXPECT_EQ(Titulos(), antes);

    db->StartTransaction();
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET OBSERVACAO = 'DEVOLUCAO' WHERE SEQUENCIAL_TITULO_PAGAR = 2");
    // The trigger is created inside the outer transaction, so the rollback at the end removes it
    // too.
    Exec("CREATE TRIGGER ZANTO_FIN.TR_PARCELA_FALHA2 BEFORE INSERT ON TITULO_PAGAR WHEN NEW.NUMERO_TITULO = "
         "'NF123-3/3' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Mostra(1, [&](TF_GerarParcelasContasPagar&, FormDriver& d) {
        d.Type("Edit1", "2");
        dialogs.Message("Confirma a criação das parcelas?", mrYes);
        d.Click("B_OK");
    });
    ASSERT_EQ(erros_.size(), 1u);
    erros_.clear();
    // The failed series undoes only its own inserts: the outer transaction stays open, the count
    // is back to antes and the OBSERVACAO change remains.
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(Titulos(), antes);
    EXPECT_EQ(Text("SELECT OBSERVACAO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"),
              "DEVOLUCAO")
        << "the wizard's own change stays";
    db->Rollback();
}

} // namespace
} // namespace zanto::payables
