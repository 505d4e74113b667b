// ZANTO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER and
// ZANTO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/format.h"
#include "platform/core/text.h"

#include <cmath>

namespace zanto::hostdb {
namespace {

// (company, number, instalment, separator, format): the instalment's title
// number, e.g. "123" + "-" + "02". An empty separator or format takes the
// company's SEPARADOR_SUFIXO_PARCELA and FORMATO_PARCELA of
// ZANTO_FIN.PARAMETROS; without them "-" and the bare instalment. Without an
// instalment the number is given back trimmed; without a number, the
// instalment alone.
void FormataNumeroTituloReceber(Call& c) {
    auto empresa = c.integer(0);
    std::string numero = Trim(c.text(1));
    auto parcela = c.integer(2);
    std::string separador = Trim(c.text(3));
    std::string formato = Trim(c.text(4));

    if (!parcela) {
        c.result(numero);
        return;
    }
    if ((separador.empty() || formato.empty()) && empresa) {
        Statement st(c.db(), "SELECT SEPARADOR_SUFIXO_PARCELA, FORMATO_PARCELA FROM ZANTO_FIN.PARAMETROS "
                             "WHERE CODIGO_EMPRESA = ?1");
        st.bind(1, *empresa);
        if (st.step()) {
            if (separador.empty()) separador = Trim(st.getText(0));
            if (formato.empty()) formato = Trim(st.getText(1));
        }
    }
    if (separador.empty()) separador = "-";
    std::string parcelaTexto =
        formato.empty() ? std::to_string(*parcela) : FormatFloat(formato, static_cast<double>(*parcela));
    c.result(numero.empty() ? parcelaTexto : numero + separador + parcelaTexto);
}

// (company, supplier, title number, released user, due date): 1 when a
// release for that title, user and due day is recorded in
// ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR, else 0. The time of the due date and
// the letter case of the user do not matter.
void LiberacaoVencimentoPagar(Call& c) {
    auto empresa = c.integer(0);
    auto fornecedor = c.integer(1);
    std::string numero = Trim(c.text(2));
    std::string usuario = UpperCase(Trim(c.text(3)));
    auto vencimento = c.date(4);
    if (!empresa || !fornecedor || numero.empty() || usuario.empty() || !vencimento) {
        c.result(0);
        return;
    }
    Statement st(c.db(), "SELECT COUNT(*) FROM ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR "
                         "WHERE CODIGO_EMPRESA = ?1 AND CODIGO_FORNECEDOR = ?2 AND TRIM(NUMERO_TITULO) = ?3 "
                         "AND UPPER(TRIM(USUARIO_LIBERADO)) = ?4 AND CAST(DATA_VENCIMENTO AS INTEGER) = ?5");
    st.bind(1, *empresa).bind(2, *fornecedor).bind(3, numero).bind(4, usuario);
    st.bind(5, static_cast<long long>(std::floor(vencimento->value)));
    st.step();
    c.result(st.getInt(0) > 0 ? 1 : 0);
}

const StandInList kRoutines{
    {"ZANTO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", 5, &Adapter<FormataNumeroTituloReceber>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", 5, &Adapter<LiberacaoVencimentoPagar>},
};

} // namespace
} // namespace zanto::hostdb
