// ZANTO_MAT.SITUACAO_FORNECEDOR and ZANTO_FIN.DESCRICAO_TITULO, the two
// small functions the payable screens read.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

namespace zanto::hostdb {
namespace {

// (supplier): "B" for a blocked supplier (BLOQUEADO 1), else its SITUACAO;
// Null for an unknown supplier.
void SituacaoFornecedor(Call& c) {
    auto fornecedor = c.integer(0);
    if (!fornecedor) {
        c.resultNull();
        return;
    }
    Statement st(c.db(),
                 db::MapSharedSchemas("SELECT SITUACAO, BLOQUEADO FROM ZANTO_MAT.FORNECEDOR "
                                      "WHERE CODIGO_FORNECEDOR = ?1"),
                 kReuse);
    st.bind(1, *fornecedor);
    if (!st.step()) {
        c.resultNull();
        return;
    }
    c.result(st.getInt(1) == 1 ? std::string("B") : st.getText(0));
}

// (payable key): whom the title pays, the customer's name when it pays a
// customer, else the supplier's; Null for an unknown title.
void DescricaoTitulo(Call& c) {
    auto chave = c.integer(0);
    if (!chave) {
        c.resultNull();
        return;
    }
    Statement st(
        c.db(),
        db::MapSharedSchemas("SELECT COALESCE(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) FROM ZANTO_FIN.TITULO_PAGAR T "
                             "LEFT JOIN ZANTO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
                             "LEFT JOIN ZANTO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
                             "WHERE T.SEQUENCIAL_TITULO_PAGAR = ?1"),
        kReuse);
    st.bind(1, *chave);
    if (!st.step()) {
        c.resultNull();
        return;
    }
    c.result(st.getText(0));
}

const StandInList kRoutinesDescricoesPagar{
    {"ZANTO_MAT.SITUACAO_FORNECEDOR", 1, &Adapter<SituacaoFornecedor>},
    {"ZANTO_FIN.DESCRICAO_TITULO", 1, &Adapter<DescricaoTitulo>},
};

} // namespace
} // namespace zanto::hostdb
