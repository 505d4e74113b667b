// The settlement screens' fixture: one company with its receipt parameters
// and accounting accounts, two customers, four open titles around a fixed
// server day, the settlement kinds of every type, a bank account with its
// history, and the user's right to cancel settlements.
#pragma once

#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace zanto::settlement::testing {

// 16/03/2026, the server's day in every case.
inline const TDateTime kHoje = EncodeDate(2026, 3, 16);

// Sets up, for each test, a database holding one company's settlement data around kHoje, and
// supplies helpers that drive TF_Recebimento_Titulo the way a clerk does. SetUp fixes the server
// clock inside kHoje and inserts the rows in the order of their references. TearDown frees any
// screen a test created and resets the clock, and Tela creates and shows the screen. The free
// helpers set a field and then call the handler the screen runs on exit, change or click, so a
// test reaches the same code paths as typing; Dia turns a day offset from kHoje into the serial
// text that the inserts splice into SQL.
inline std::string Dia(double deslocamento) { return std::to_string(kHoje.value + deslocamento); }

// Every test of the settlement screens derives from this class and so starts from the same rows.
class Recebimento : public hostdb::testing::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // The clock reads 0.4 of a day past the start of kHoje. Date-only logic therefore sees the
        // fixed day, while time stamps still carry a time.
        SetServerClock([] { return kHoje + 0.4; });
        // User ZANTO matches the FUNCIONARIO row inserted last, which holds the right to cancel
        // settlements.
        User("ZANTO");
        Company(1);
        Exec("INSERT INTO ZANTO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')");
        // Company 1 points its receipt history at code 10, the bank history inserted below;
        // company 2 has none.
        Exec("INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, CGC, CODIGO_INDICE, "
             "CODIGO_HISTORICO_RECEBIMENTO) VALUES (1, 'ZANTO MATRIZ', 'MARINGÁ', 'PR', "
             "'12.345.678/0001-95', 1, 10), "
             "(2, 'ZANTO FILIAL', 'CURITIBA', 'PR', '12.345.678/0002-76', 1, NULL)");
        Exec("INSERT INTO ZANTO.CONFIG_ZANTO (MOEDA_NACIONAL, GERA_DOC_SEQUENCIAL_BANCARIO, "
             "UTILIZA_EMPRESA_LOCAL) "
             "VALUES (1, 0, 0)");
        Exec(
            "INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ENDERECO, BAIRRO, "
            "CIDADE, "
            "UF) VALUES (101, 1001, 'COMERCIAL ALFA LTDA', 'RUA DAS FLORES, 12', 'CENTRO', 'MARINGÁ', 'PR'), "
            "(102, 1002, 'BETA MAGAZINE S.A.', 'AV. BRASIL, 4500', 'ZONA 01', 'MARINGÁ', 'PR')");
        // Two customers of company 1, each tied to its ENTIDADE row by ID_ENTIDADE 101 or 102.
        Exec("INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, CODIGO_EMPRESA) "
             "VALUES "
             "(1, 101, 'COMERCIAL ALFA LTDA', '34.567.890/0001-30', 1), (2, 102, 'BETA MAGAZINE S.A.', "
             "'45.678.901/0001-75', 1)");
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES "
             "(1, 'DM', 'DUPLICATA')");
        Exec(
            "INSERT INTO ZANTO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'CARTEIRA'), "
            "(2, 'DESCONTADA')");
        // 101: 10 days late, fine 2.00 and 0.05 a day; 102: on time with 5 % up to today;
        // 103: due in April; 104: another customer, a refused species for cash.
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, "
             "NUMERO_TITULO, "
             "NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, "
             "DATA_DESCONTO, "
             "ABATIMENTO, CODIGO_INDICE) VALUES "
             "(101, 1, 1, 1, 1, 1, 'NF-101/1', '0001', " +
             Dia(-40) + ", " + Dia(-10) +
             ", 200, 2, 0.05, 0, NULL, 0, 1), "
             "(102, 1, 1, 1, 1, 1, 'NF-102/1', '0002', " +
             Dia(-20) + ", " + Dia(5) + ", 100.75, 0, 0, 5, " + Dia(0) +
             ", 0, 1), "
             "(103, 1, 1, 1, 1, 1, 'NF-103/1', '0003', " +
             Dia(-20) + ", " + Dia(20) +
             ", 50.25, 0, 0, 0, NULL, 0, 1), "
             "(104, 1, 1, 2, 1, 2, 'NF-104/1', '0004', " +
             Dia(-20) + ", " + Dia(3) + ", 0.75, 0, 0, 0, NULL, 0, 1)");
        // The titles' commitment, of a revenue group: a conversion's new titles take it.
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, "
             "'RECEITAS', 'R'), "
             "(2, 'DESPESAS', 'D')");
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
             "(31, 'VENDA DE MERCADORIAS', 1), (41, 'MATERIAL DE ESCRITÓRIO', 2)");
        // All four titles take commitment 31, which belongs to revenue group 1.
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 31");
        Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
             "VALUES "
             "(1, 1, 311, 'MULTAS RECEBIDAS'), (2, 1, 312, 'JUROS RECEBIDOS'), (3, 1, 411, 'DESCONTOS "
             "CONCEDIDOS'), "
             "(4, 1, 412, 'ABATIMENTOS')");
        // The four receipt account codes, 1 to 4, are the CONTA_CONTABIL rows above, in order:
        // fines, interest, discounts and rebates.
        Exec(
            "INSERT INTO ZANTO_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, REC_ACRESCIMO1, REC_ACRESCIMO2, "
            "REC_DESCONTO1, REC_DESCONTO2, REC_ACRESCIMO1_MULTA, REC_ACRESCIMO2_MORA, "
            "REC_DESCONTO1_DESCONTO_ATE, "
            "REC_DESCONTO2_ABATIMENTO) VALUES (1, 1, 1, 2, 3, 4, 1, 1, 1, 1)");
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BANCO BRADESCO S.A.')");
        Exec("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME) VALUES "
             "(1, 237, '1234', 'CENTRO')");
        // Account 1 is an active account at agency 1234 of bank 237.
        Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
             "SEQUENCIAL_AGENCIA, "
             "BANCO, AGENCIA, NUMERO_CONTA, NOME, ATIVA) VALUES (1, 1, 1, 237, '1234', '12345', 'CONTA "
             "MOVIMENTO', 'S')");
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES "
             "('DEP', 'DEPÓSITO', 'C')");
        Exec("INSERT INTO ZANTO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
             "CODIGO_ESPECIE_MOVIMENTO) VALUES (10, 'RECEBIMENTO DE TÍTULOS', 'DEP')");
        // Kind 1 takes bank account 1 and history 10. Kind 8 shares type B with kind 1 and is the
        // only kind with RECEBER 0.
        Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, "
             "SEQUENCIAL_CONTA_CORRENTE, PERMITE_ALTERAR_CONTA, CODIGO_HISTORICO_BANCARIO) VALUES "
             "(1, 'BANCO', 'B', 1, 1, 0, 10), (2, 'A VISTA', 'D', 1, NULL, 0, NULL), "
             "(3, 'DESCONTO FOLHA', 'F', 1, NULL, 0, NULL), (4, 'CANCELAMENTO', 'N', 1, NULL, 0, NULL), "
             "(5, 'CONVERSÃO', 'V', 1, NULL, 0, NULL), (6, 'CHEQUE PRÉ', 'C', 1, 1, 0, NULL), "
             "(7, 'OUTRO', 'X', 1, NULL, 0, NULL), (8, 'PAGAMENTO', 'B', 0, NULL, 0, NULL)");
        // Links kind 2 with collection species 2, which is the species of title 104.
        Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) "
             "VALUES (2, 2)");
        Exec("INSERT INTO ZANTO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_LIQUIDACAO) "
             "VALUES "
             "(1, 'MARIA', 'ZANTO', 1)");
    }
    void TearDown() override {
        // The screen is freed before the base teardown, and the clock is reset so it does not
        // carry into other tests.
        if (F_Recebimento_Titulo) F_Recebimento_Titulo->Free();
        SetServerClock(nullptr);
        StandInTest::TearDown();
    }

    // The screen in normal mode, after its show step, on company 1.
    TF_Recebimento_Titulo& Tela() {
        // CreateForm fills F_Recebimento_Titulo, which TearDown frees; FormShow is then called
        // directly to run the show step.
        CreateForm(nullptr, F_Recebimento_Titulo);
        F_Recebimento_Titulo->FormShow(F_Recebimento_Titulo.get());
        return *F_Recebimento_Titulo;
    }

    std::string Titulo(int chave, const char* coluna) {
        // The column name is spliced into the SQL as given, so it can be any expression; the value
        // comes back as text.
        return Text(
            "SELECT " + std::string(coluna) +
            " FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(chave));
    }

    // The responder lives for the whole test, so dialogs scripted in one step still answer screens
    // opened later.
    zanto::testing::ScriptedResponder dialogs;
};

// A picture of the screen as a clerk sees it, into screenshots/ beside the
// test binary.
using zanto::testing::Foto;

// ---- driving the screen as a clerk would ----------------------------------------

using zanto::testing::FormDriver;

inline void Chave(TF_Recebimento_Titulo& f, double chave) {
    f.Edit1->SetValue(chave);
    // GatherExit runs what leaving Edit1 runs, which is where the screen reacts to the typed key.
    f.GatherExit(f.Edit1);
}

inline void Cliente(TF_Recebimento_Titulo& f, double cliente, int mes = 0) {
    f.ComboBox1->SetItemIndex(static_cast<int>(Criterio::Cliente));
    // Chooses the customer criterion and then calls its change handler by hand. mes goes to
    // SpinEdit1, 0 by default, before the search button is clicked.
    f.ComboBox1Change(&f);
    f.Edit4->SetValue(cliente);
    f.SpinEdit1->SetValue(mes);
    f.B_Executar->Click();
}

inline void Tipo(TF_Recebimento_Titulo& f, double tipo) {
    f.Edit3->SetValue(tipo);
    f.Edit3Exit(&f);
}

inline std::vector<std::string> Listados(TF_Recebimento_Titulo& f) {
    std::vector<std::string> out;
    for (f.Q_Titulo_Aberto.First(); !f.Q_Titulo_Aberto.Eof(); f.Q_Titulo_Aberto.Next())
        out.push_back(f.Q_Titulo_Aberto.FieldByName("NUMERO_TITULO").AsString());
    // The cursor goes back to the first row, leaving the query as a freshly opened list would be.
    f.Q_Titulo_Aberto.First();
    return out;
}

inline int GravaDetalhe(TF_Recebimento_Titulo_Banco_Detalhe& d) {
    FormDriver(d).Click("B_Grava");
    // Returns mrNone, the form a Modal script expects from its callback.
    return mrNone;
}

// Kind "B" over the customer's three titles, all marked.
inline void TresNoBanco(TF_Recebimento_Titulo& f, zanto::testing::ScriptedResponder& dialogs,
                        std::string* documento) {
    // Customer 1 holds titles 101 to 103, which fill the first three grid rows; all three are
    // selected.
    Cliente(f, 1);
    Tipo(f, 1);
    for (int row = 0; row < 3; ++row)
        f.DBGrid3->SetRowSelected(row, true);
    // The answer for the bank dialog is scripted before B_Baixar is clicked, because the click
    // opens it. When the caller asks for the document text, it is copied out first.
    dialogs.Modal<TF_Recebimento_Titulo_Banco>([documento](TF_Recebimento_Titulo_Banco& b) {
        if (documento) *documento = b.E_Documento->Text();
        FormDriver(b).Click("B_OK");
        return mrNone;
    });
    f.B_Baixar->Click();
}

inline void Pesquisa(TF_Recebimento_Titulo& f, double tipo = 0) {
    f.PageControl1->SetActivePageIndex(1);
    f.PageControl1Change(&f);
    // The second page searches a period from the day before kHoje to the day after; tipo 0 is the
    // default kind key.
    f.DataInicial2->SetDate(kHoje - 1);
    f.DataFinal2->SetDate(kHoje + 1);
    f.DBLookupComboBox3->SetKeyValue(tipo);
    f.B_PesquisarClick(&f);
}

} // namespace zanto::settlement::testing
