// The money of a settlement to the cent: a title's rebate taken once by
// every kind under either discount that carries it, the direct kinds under
// the insert right, and the amounts the dialogs refuse before anything is
// written (zero or less, fractions of a cent, more than is open, a cheque
// without its due date).
#include "recebimento_fixture.h"

#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"

#include "hostdb/hostdb.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

#include <string>

namespace zanto::settlement::testing {
namespace {

// Every receipt of a title, whichever table holds it: gross, the two
// discounts and net, to the cent.
std::string Recibos(Recebimento& t, int titulo) {
    return t.Text(
        "SELECT GROUP_CONCAT(printf('%.2f|%.2f|%.2f|%.2f', VALOR_BRUTO, DESCONTO1, DESCONTO2, "
        "VALOR_LIQUIDO), ' ') FROM (SELECT SEQUENCIAL_TITULO_RECEBER S, VALOR_BRUTO, DESCONTO1, "
        "DESCONTO2, VALOR_LIQUIDO FROM ZANTO_FIN.RECEBIMENTO_TITULO UNION ALL SELECT "
        "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, DESCONTO1, DESCONTO2, VALOR_LIQUIDO FROM "
        "ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE UNION ALL SELECT SEQUENCIAL_TITULO_RECEBER, "
        "VALOR_BRUTO, DESCONTO1, DESCONTO2, VALOR_LIQUIDO FROM ZANTO_FIN.RECEBIMENTO_FATURA) WHERE S = " +
        std::to_string(titulo));
}

// What the title kept: written off or not, and what it received.
std::string EstadoDoTitulo(Recebimento& t, int titulo) {
    return t.Text("SELECT CASE WHEN DATA_BAIXA IS NULL THEN 'aberto' ELSE 'baixado' END || ' ' || "
                  "printf('%.2f', COALESCE(VALOR_RECEBIDO, 0)) FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = " +
                  std::to_string(titulo));
}

// A copy of title 103 (50.25, due in April, no discount) with a rebate of 5.25.
int ComAbatimento(Recebimento& t, int chave) {
    t.Exec(
        "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
        "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, "
        "NUMERO_TITULO, "
        "NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, "
        "ABATIMENTO, CODIGO_INDICE, CODIGO_EMPENHO) SELECT " +
        std::to_string(chave) +
        ", CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, "
        "ID_ESPECIE_COBRANCA, 'AB-" +
        std::to_string(chave) +
        "', NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, 5.25, "
        "CODIGO_INDICE, CODIGO_EMPENHO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 103");
    return chave;
}

// A cheque as the cheque entry saves it: posted, applied, committed.
void ChequeDaBaixa(TF_Recebimento_Titulo& f, double valor) {
    TQuery& c = f.Q_Cheque_Pre;
    c.Append();
    c.FieldByName("CODIGO_CLIENTE").SetValue(1);
    c.FieldByName("CODIGO_BANCO").SetValue(237);
    c.FieldByName("NUMERO_CHEQUE").SetValue("000321");
    c.FieldByName("VALOR").SetValue(valor);
    c.FieldByName("VENCIMENTO").SetValue(kHoje.value + 30);
    c.Post();
    TDatabase& banco = *TDatabase::Find("Data_Base");
    banco.StartTransaction();
    c.ApplyUpdates();
    banco.Commit();
    c.CommitUpdates();
}

class Abatimento : public Recebimento {
protected:
    // Settles the title by the kind as a clerk does, every dialog confirmed
    // as it opens (a cheque or a new title for what the dialog asks).
    void Baixa(int titulo, int tipo) {
        auto& f = Tela();
        Chave(f, titulo);
        Tipo(f, tipo);
        abertoListado = f.Q_Titulo_Aberto.FieldByName("VALOR_ABERTO").AsFloat();
        atualizadoListado = f.Q_Titulo_Aberto.FieldByName("VALOR_ATUALIZADO").AsFloat();
        switch (tipo) {
        case 1:
            dialogs.Modal<TF_Recebimento_Titulo_Banco>([](TF_Recebimento_Titulo_Banco& b) {
                FormDriver(b).Click("B_OK");
                return mrNone;
            });
            break;
        case 6:
            dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
                ChequeDaBaixa(f, f.Q_Recebimento_Titulo.FieldByName("VALOR_LIQUIDO").AsFloat());
                FormDriver(d).Click("B_OK");
                return mrNone;
            });
            break;
        case 5:
            dialogs.Modal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& c) {
                totalConversao = c.Label_Total->Caption();
                TQuery& q = c.Q_Titulo_Destino;
                q.Append(); // what the origins owe
                q.FieldByName("DATA_VENCIMENTO").SetValue(kHoje.value + 30);
                q.Post();
                q.ApplyUpdates();
                q.CommitUpdates();
                FormDriver(c).Click("B_OK");
                return mrNone;
            });
            break;
        default:
            dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
                FormDriver(d).Click("B_Grava");
                return mrNone;
            });
            break;
        }
        f.B_Baixar->Click();
        dialogs.Verify();
        f.Free();
    }
    double abertoListado = 0, atualizadoListado = 0;
    std::string totalConversao;
};

// 50.25 with a rebate of 5.25: listed open for 50.25, settled for 45.00 by
// every kind, the rebate in the discount the company's flag names, the title
// written off once with 45.00 received.
TEST_F(Abatimento, TheRebateComesOffOnceWhicheverKindSettles) {
    const struct {
        int tipo;
        const char* nome;
    } tipos[] = {{2, "cash"}, {3, "payroll"}, {4, "cancellation"},
                 {1, "bank"}, {6, "cheque"},  {5, "conversion"}};
    int chave = 200;
    for (int desconto : {1, 2}) {
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET REC_DESCONTO1_ABATIMENTO = " + std::to_string(desconto == 1) +
             ", REC_DESCONTO2_ABATIMENTO = " + std::to_string(desconto == 2));
        for (const auto& t : tipos) {
            SCOPED_TRACE(std::string(t.nome) + ", the rebate in discount " + std::to_string(desconto));
            const int titulo = ComAbatimento(*this, ++chave);
            Baixa(titulo, t.tipo);
            EXPECT_DOUBLE_EQ(abertoListado, 50.25) << "the open value holds no rebate";
            EXPECT_DOUBLE_EQ(atualizadoListado, 45.00) << "what the client pays does";
            EXPECT_EQ(Recibos(*this, titulo),
                      desconto == 1 ? "50.25|5.25|0.00|45.00" : "50.25|0.00|5.25|45.00");
            EXPECT_EQ(EstadoDoTitulo(*this, titulo), "baixado 45.00");
            if (t.tipo == 5) {
                EXPECT_EQ(totalConversao, "45,00") << "the new titles are for what is owed";
                EXPECT_EQ(
                    Text("SELECT printf('%.2f', VALOR) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D' "
                         "ORDER BY SEQUENCIAL_TITULO_RECEBER DESC LIMIT 1"),
                    "45.00");
            }
        }
    }
}

// In a goods return the prepared row stands as shown: the rebate once
// there too, and a full return's row of nothing is still confirmed.
TEST_F(Abatimento, AReturnsPreparedRowTakesTheRebateOnce) {
    for (bool integral : {false, true}) {
        SCOPED_TRACE(integral ? "full return" : "partial return");
        const int titulo = ComAbatimento(*this, integral ? 402 : 401);
        auto& f = Tela();
        f.devolucao = true;
        f.devolucao_integral = integral;
        Chave(f, titulo);
        Tipo(f, 2);
        TDatabase& banco = *TDatabase::Find("Data_Base");
        banco.StartTransaction();
        dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            FormDriver(d).Click("B_Grava");
            return mrNone;
        });
        f.B_Baixar->Click();
        dialogs.Verify();
        EXPECT_EQ(Recibos(*this, titulo), integral ? "0.00|0.00|0.00|0.00" : "50.25|0.00|5.25|45.00");
        banco.Rollback();
        f.Free();
    }
}

// A receipt of part of the title leaves it open; the one that covers the
// rest takes the rebate and writes it off with what both received.
TEST_F(Abatimento, APartialReceiptLeavesTheRestAndTheRebateForTheLast) {
    const int titulo = ComAbatimento(*this, 300);
    auto& f = Tela();
    Chave(f, titulo);
    Tipo(f, 1);
    dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
        // The bank receives 20.00 of the title, no rebate yet.
        TQuery& w = f.Q_Recebimento_Titulo;
        w.Edit();
        w.FieldByName("VALOR_BRUTO").SetValue(20.0);
        w.FieldByName("DESCONTO2").SetValue(0.0);
        w.FieldByName("VALOR_LIQUIDO").SetValue(20.0);
        w.Post();
        w.ApplyUpdates();
        w.CommitUpdates();
        FormDriver(b).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
    f.Free();
    EXPECT_EQ(EstadoDoTitulo(*this, titulo), "aberto 20.00");
    Baixa(titulo, 2);
    EXPECT_DOUBLE_EQ(abertoListado, 30.25);
    EXPECT_EQ(Recibos(*this, titulo), "20.00|0.00|0.00|20.00 30.25|0.00|5.25|25.00");
    EXPECT_EQ(EstadoDoTitulo(*this, titulo), "baixado 45.00") << "50.25 less the rebate, once";
}

// A first partial receipt that keeps the rebate offered leaves none for the
// next: its row offers only what earlier receipts did not take, under
// either discount that carries it.
TEST_F(Abatimento, ARebateTakenByAPartialReceiptIsNotOfferedAgain) {
    int chave = 310;
    for (int desconto : {1, 2}) {
        SCOPED_TRACE("the rebate in discount " + std::to_string(desconto));
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET REC_DESCONTO1_ABATIMENTO = " + std::to_string(desconto == 1) +
             ", REC_DESCONTO2_ABATIMENTO = " + std::to_string(desconto == 2));
        const int titulo = ComAbatimento(*this, ++chave);
        auto& f = Tela();
        Chave(f, titulo);
        Tipo(f, 1);
        dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
            // The bank receives 20.00 of the title with the rebate offered.
            TQuery& w = f.Q_Recebimento_Titulo;
            w.Edit();
            w.FieldByName("VALOR_BRUTO").SetValue(20.0);
            w.FieldByName("VALOR_LIQUIDO").SetValue(14.75);
            w.Post();
            w.ApplyUpdates();
            w.CommitUpdates();
            FormDriver(b).Click("B_OK");
            return mrNone;
        });
        f.B_Baixar->Click();
        f.Free();
        EXPECT_EQ(EstadoDoTitulo(*this, titulo), "aberto 14.75");
        Baixa(titulo, 2);
        EXPECT_DOUBLE_EQ(abertoListado, 30.25);
        EXPECT_EQ(Recibos(*this, titulo), desconto == 1 ? "20.00|5.25|0.00|14.75 30.25|0.00|0.00|30.25"
                                                        : "20.00|0.00|5.25|14.75 30.25|0.00|0.00|30.25");
        EXPECT_EQ(EstadoDoTitulo(*this, titulo), "baixado 45.00") << "the rebate taken once";
    }
}

// A conversion after a partial receipt takes only the rebate that receipt
// left, in its new titles' total and in its own receipt; a discount in the
// column that carries no rebate leaves the rebate whole.
TEST_F(Abatimento, AConversionAfterAPartialReceiptTakesOnlyTheRebateLeft) {
    const struct {
        const char* nome;
        double naColuna, naOutra;   // the first receipt's discounts: the rebate's column, the other
        const char *total, *titulo; // the new titles' total as shown and as stored
        const char* recibo[2];      // the conversion's receipt under flag 1, under flag 2
        const char* estado;
    } casos[] = {
        {"the rebate taken whole",
         5.25,
         0,
         "30,25",
         "30.25",
         {"30.25|0.00|0.00|30.25", "30.25|0.00|0.00|30.25"},
         "baixado 45.00"},
        {"part of it taken",
         2.00,
         0,
         "27,00",
         "27.00",
         {"30.25|3.25|0.00|27.00", "30.25|0.00|3.25|27.00"},
         "baixado 45.00"},
        {"another discount only",
         0,
         5.25,
         "25,00",
         "25.00",
         {"30.25|5.25|0.00|25.00", "30.25|0.00|5.25|25.00"},
         "baixado 39.75"},
    };
    int chave = 320;
    for (int desconto : {1, 2}) {
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET REC_DESCONTO1_ABATIMENTO = " + std::to_string(desconto == 1) +
             ", REC_DESCONTO2_ABATIMENTO = " + std::to_string(desconto == 2));
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + ", the rebate in discount " + std::to_string(desconto));
            const int titulo = ComAbatimento(*this, ++chave);
            auto& f = Tela();
            Chave(f, titulo);
            Tipo(f, 1);
            const double d1 = desconto == 1 ? c.naColuna : c.naOutra;
            const double d2 = desconto == 1 ? c.naOutra : c.naColuna;
            dialogs.Modal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
                TQuery& w = f.Q_Recebimento_Titulo;
                w.Edit();
                w.FieldByName("VALOR_BRUTO").SetValue(20.0);
                w.FieldByName("DESCONTO1").SetValue(d1);
                w.FieldByName("DESCONTO2").SetValue(d2);
                w.FieldByName("VALOR_LIQUIDO").SetValue(20.0 - d1 - d2);
                w.Post();
                w.ApplyUpdates();
                w.CommitUpdates();
                FormDriver(b).Click("B_OK");
                return mrNone;
            });
            f.B_Baixar->Click();
            f.Free();
            Baixa(titulo, 5);
            EXPECT_DOUBLE_EQ(abertoListado, 30.25);
            EXPECT_EQ(totalConversao, c.total);
            EXPECT_EQ(Text("SELECT printf('%.2f', VALOR) FROM ZANTO_FIN.TITULO_RECEBER WHERE ORIGEM = 'D' "
                           "ORDER BY SEQUENCIAL_TITULO_RECEBER DESC LIMIT 1"),
                      c.titulo);
            EXPECT_EQ(
                Text("SELECT printf('%.2f|%.2f|%.2f|%.2f', VALOR_BRUTO, DESCONTO1, DESCONTO2, "
                     "VALOR_LIQUIDO) FROM ZANTO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = " +
                     std::to_string(titulo)),
                c.recibo[desconto - 1]);
            EXPECT_EQ(EstadoDoTitulo(*this, titulo), c.estado) << "the rebate taken once";
        }
    }
}

// ---- the insert right -----------------------------------------------------------------

// A clerk barred only from inserting settles by no kind: Baixar is refused
// with the rights message before any dialog, and nothing is written.
TEST_F(Recebimento, AClerkBarredFromInsertSettlesByNoKind) {
    Rights("ZANTO", {.insert = true});
    for (int tipo : {2, 3, 4, 1, 6, 5}) {
        SCOPED_TRACE("kind " + std::to_string(tipo));
        auto& f = Tela();
        Chave(f, 103);
        Tipo(f, tipo);
        dialogs.Message(MsgDlgType::Information, shell::MensagemSemDireito(shell::Direito::Incluir));
        try {
            f.B_Baixar->Click();
        } catch (const EAbort&) {
        }
        dialogs.Verify();
        f.Free();
        for (const char* t : {"RECEBIMENTO_FATURA", "RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE",
                              "MOVIMENTO_BANCARIO", "CHEQUE_PRE", "CONVERSAO_TITULO_RECEBER"})
            EXPECT_EQ(Number(std::string("SELECT COUNT(*) FROM ZANTO_FIN.") + t), 0) << t;
        EXPECT_EQ(Titulo(103, "DATA_BAIXA"), "");
    }
}

// ---- the amounts typed ----------------------------------------------------------------

// The per-title detail of a cash receipt of title 103 (50.25): each amount
// refused with the field's message, the focus on its edit, nothing written;
// corrected, the receipt is kept.
TEST_F(Recebimento, TheDetailRefusesAmountsOfNothingFractionsOfACentAndMoreThanIsOpen) {
    const struct {
        const char* nome;
        const char* edit;
        const char* texto;
        bool liquido; // typed in the net value
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"negative gross", "E_Bruto", "-10,00", false, "Valor Bruto deve ser maior que zero !", "E_Bruto"},
        {"zero gross", "E_Bruto", "0", false, "Valor Bruto deve ser maior que zero !", "E_Bruto"},
        {"a third decimal", "E_Bruto", "10,005", false, "Valor Bruto com mais de duas casas decimais !",
         "E_Bruto"},
        {"more than is open", "E_Bruto", "60,00", false,
         "Valor Bruto (60,00) maior que o valor em aberto do título (50,25) !", "E_Bruto"},
        {"negative net", "E_Liquido", "-49,75", true, "Valor Líquido deve ser maior que zero !", "E_Liquido"},
        {"a discount above the gross", "E_Desconto1", "60,00", false,
         "Valor Líquido deve ser maior que zero !", "E_Liquido"},
        {"a negative discount", "E_Desconto1", "-1,00", false, "Desconto 1 não pode ser negativo !",
         "E_Desconto1"},
        {"a discount's third decimal", "E_Desconto1", "0,015", false,
         "Desconto 1 com mais de duas casas decimais !", "E_Desconto1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& f = Tela();
        Chave(f, 103);
        Tipo(f, 2);
        std::string foco;
        dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            if (c.liquido) FormDriver(d).Click("RadioLiquido");
            if (std::string(c.edit) == "E_Desconto1") FormDriver(d).Type("E_ContaCd1", "411");
            FormDriver(d).Type(c.edit, c.texto);
            dialogs.Message(MsgDlgType::Error, c.mensagem);
            FormDriver(d).Click("B_Grava");
            EXPECT_TRUE(d.isVisible()) << "the dialog stays";
            foco = FormDriver(d).ActiveName();
            dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            FormDriver(d).Click("B_Sair");
            return mrNone;
        });
        f.B_Baixar->Click();
        dialogs.Verify();
        EXPECT_EQ(foco, c.foco);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"), 0);
        EXPECT_EQ(Titulo(103, "DATA_BAIXA"), "");
        f.Free();
    }
    // What is open, to the cent, is taken.
    auto& f = Tela();
    Chave(f, 103);
    Tipo(f, 2);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        FormDriver(d).Type("E_Bruto", "50,25");
        FormDriver(d).Click("B_Grava");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(Recibos(*this, 103), "50.25|0.00|0.00|50.25");
}

// A cheque of nothing or less, of a fraction of a cent or without its due
// date is refused at its post: the message, nothing stored, no title paid.
TEST_F(Recebimento, AChequeOfNothingOrWithoutItsDueDateIsNotKept) {
    const struct {
        const char* nome;
        double valor;
        bool vencimento;
        const char* mensagem;
    } casos[] = {
        {"negative", -49.75, true, "Valor do cheque deve ser maior que zero !"},
        {"zero", 0, true, "Valor do cheque deve ser maior que zero !"},
        {"a third decimal", 10.005, true, "Valor do cheque com mais de duas casas decimais !"},
        {"no due date", 50.25, false, "Informe o vencimento do cheque !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& f = Tela();
        Chave(f, 103);
        Tipo(f, 6);
        dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
            TQuery& q = f.Q_Cheque_Pre;
            q.Append();
            q.FieldByName("CODIGO_CLIENTE").SetValue(1);
            q.FieldByName("NUMERO_CHEQUE").SetValue("000777");
            q.FieldByName("VALOR").SetValue(c.valor);
            if (c.vencimento) q.FieldByName("VENCIMENTO").SetValue(kHoje.value + 30);
            dialogs.Message(MsgDlgType::Error, c.mensagem);
            EXPECT_THROW(q.Post(), EAbort);
            q.Cancel();
            FormDriver(d).Click("B_Cancela");
            return mrNone;
        });
        f.B_Baixar->Click();
        dialogs.Verify();
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
        f.Free();
    }
}

// ---- a cheque in a custody batch --------------------------------------------------------

// The settlement of a cheque that a custody batch holds is not cancelled:
// the package refuses it, and the cheque, its receipt and the batch's item
// stay; out of the batch, the cancellation goes through.
TEST_F(Recebimento, AChequeInACustodyBatchStays) {
    auto& f = Tela();
    Chave(f, 103);
    Tipo(f, 6);
    dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
        ChequeDaBaixa(f, f.Q_Recebimento_Titulo.FieldByName("VALOR_LIQUIDO").AsFloat());
        FormDriver(d).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
    const std::string cheque = Text("SELECT SEQUENCIAL_CHEQUE_PRE FROM ZANTO_FIN.CHEQUE_PRE");
    ASSERT_FALSE(cheque.empty());
    Exec("INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE (ID_CUSTODIA_CHEQUE, SEQUENCIAL_CONTA_CORRENTE) VALUES (41, "
         "1)");
    Exec("INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, "
         "SEQUENCIAL_CHEQUE_PRE) VALUES (4101, 41, " +
         cheque + ")");
    const auto exclui = [&] {
        TQuery q("Data_Base");
        q.SQL.SetText("BEGIN zanto_fin.pkg_cheque_pre.excluir(:cheque); END;");
        q.ParamByName("cheque").SetValue(std::stod(cheque));
        q.ExecSQL();
    };
    try {
        exclui();
        ADD_FAILURE() << "the cheque in the batch was removed";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Cheque 000321 está no lote de custódia 41"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CUSTODIA_CHEQUE_ITEM"), 1);
    EXPECT_NE(Titulo(103, "DATA_BAIXA"), "");

    Exec("DELETE FROM ZANTO_FIN.CUSTODIA_CHEQUE_ITEM");
    exclui();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 0);
    EXPECT_EQ(Titulo(103, "DATA_BAIXA"), "");
}

// ---- the demo -----------------------------------------------------------------------------

// The demo's title 803 (820.40 with a rebate of 20.40; the demo's rebate
// goes to the second discount, account 41102) settled by cash: 800.00
// received, written off once.
class AbatimentoDemo : public hostdb::testing::StandInTest {
    hostdb::testing::DemoClock relogio;

protected:
    void SetUp() override {
        StandInTest::SetUp();
        hostdb::LoadDemo(handle);
        User("ZANTO");
        Company(1);
    }
    void TearDown() override {
        if (F_Recebimento_Titulo) F_Recebimento_Titulo->Free();
        StandInTest::TearDown();
    }
    zanto::testing::ScriptedResponder dialogs;
};

TEST_F(AbatimentoDemo, TheDemosRebateTitleSettledByCash) {
    CreateForm(nullptr, F_Recebimento_Titulo);
    TF_Recebimento_Titulo& f = *F_Recebimento_Titulo;
    f.FormShow(&f);
    Chave(f, 803);
    ASSERT_FALSE(f.Q_Titulo_Aberto.IsEmpty());
    EXPECT_DOUBLE_EQ(f.Q_Titulo_Aberto.FieldByName("VALOR_ABERTO").AsFloat(), 820.40);
    Tipo(f, 2);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        FormDriver(d).Click("B_Grava");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(
        Text("SELECT printf('%.2f|%.2f|%.2f|%.2f|%d|%d', VALOR_BRUTO, DESCONTO1, DESCONTO2, VALOR_LIQUIDO, "
             "CODIGO_TIPO_BAIXA, COALESCE(CONTA_DESCONTO2, 0)) FROM ZANTO_FIN.RECEBIMENTO_FATURA WHERE "
             "SEQUENCIAL_TITULO_RECEBER = 803"),
        "820.40|0.00|20.40|800.00|2|804");
    EXPECT_EQ(
        Text("SELECT printf('%.2f|%d', VALOR_RECEBIDO, CODIGO_TIPO_BAIXA) || '|' || "
             "CASE WHEN DATA_BAIXA IS NULL THEN 'aberto' ELSE 'baixado' END FROM ZANTO_FIN.TITULO_RECEBER "
             "WHERE SEQUENCIAL_TITULO_RECEBER = 803"),
        "800.00|2|baixado");
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 803"), 1);
}

} // namespace
} // namespace zanto::settlement::testing
