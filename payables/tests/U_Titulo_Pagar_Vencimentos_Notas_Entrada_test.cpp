// The purchase invoice's due-date screen over invoice 301: a title that
// points at it and no due-date row names, one its due-date rows name (also
// pointing at it), one pointing at it but named by another invoice's row.
#include "T_PagarFixture.h"

#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/ui/testing/screenshot.h"

#include <iostream>

namespace zanto::payables {
namespace {

using testing::ScriptedResponder;

TEST_F(PagarDb, TheInvoicesTitlesEachOnceInEmissionAndDueOrder) {
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, CODIGO_EMPRESA, "
         "CODIGO_FORNECEDOR, VALOR_TOTAL) VALUES (301, '301', 1, 21, 2300), (302, '302', 1, 21, 100)");
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
         "SEQUENCIAL_ESPECIE_TITULO, "
         "NUMERO_TITULO, CODIGO_FORNECEDOR, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
         "VALOR, "
         "SEQUENCIAL_NOTA_ENTRADA) VALUES (3, 1, 1, 'NF-301/3', 21, 'M', 45660, 45700, 45700, 100, 301)");
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 301, ORIGEM = CASE "
         "SEQUENCIAL_TITULO_PAGAR "
         "WHEN 1 THEN 'T' ELSE 'M' END, DATA_EMISSAO = 45660 WHERE SEQUENCIAL_TITULO_PAGAR IN (1, 2)");
    Exec("INSERT INTO ZANTO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
         "DATA_VENCIMENTO, "
         "VALOR) VALUES (301, 2, 45670, 800), (301, 2, 45671, 0), (302, 3, 45700, 100)");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(
        [](TF_Titulo_Pagar_Vencimentos_Notas_Entrada& f) {
            EXPECT_EQ(f.pb_Sequencial_Nota_Entrada, 301);
            TQuery& q = f.Q_VencimentosNotaEntrada;
            std::string linhas;
            for (q.First(); !q.Eof(); q.Next())
                linhas += q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString() + " " +
                          q.FieldByName("ORIGEM").AsString() + " " +
                          q.FieldByName("VALOR_LIQUIDADO").DisplayText() + "; ";
            // 2 before 1: the same emission, the earlier due date first; 3 is
            // another invoice's, whatever it points at.
            EXPECT_EQ(linhas, "2 Notas de Entradas 300,00; 1 Contatos 0,00; ");
            EXPECT_EQ(q.FieldByName("VALOR").DisplayText(), "1.500,00");
            f.resize(860, 320);
            zanto::testing::Foto(f, "TF_Titulo_Pagar_Vencimentos_Notas_Entrada");
            return mrCancel;
        });
    MostraVencimentosNotaEntrada(301);
    EXPECT_FALSE(F_Titulo_Pagar_Vencimentos_Notas_Entrada) << "released";
    MostraVencimentosNotaEntrada(0); // no invoice: nothing shows
}

} // namespace
} // namespace zanto::payables
