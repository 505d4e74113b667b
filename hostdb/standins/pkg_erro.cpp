// ZANTO.PKG_ERRO.MENSAGEM_ERRO: the message the error display shows for an
// error text.
//
// The first "ORA-nnnnn" in the text picks the row of ZANTO.MENSAGEM_ERRO.
// Without a row, an application error (ORA-20000 to ORA-20999, raised by the
// packages with a text meant for the user) gives its own text; any other
// database error gives Null (the display then shows an empty message). A text
// that holds no Oracle code at all is the library's own message ("Sequence X
// não existe!", "Tipo de dado inválido!") and is given back as it is, since
// there is nothing to translate and the user must still read it.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/text.h"

#include <cctype>

namespace zanto::hostdb {
namespace {

struct OraCode {
    int code = -1;
    std::size_t textStart = 0; // just after "ORA-nnnnn" and its ": "
};

OraCode FindOraCode(std::string_view s) {
    for (std::size_t p = s.find("ORA-"); p != std::string_view::npos; p = s.find("ORA-", p + 1)) {
        if (p + 9 > s.size()) break;
        std::string_view digits = s.substr(p + 4, 5);
        bool ok = true;
        for (char ch : digits)
            ok = ok && std::isdigit(static_cast<unsigned char>(ch));
        if (!ok) continue;
        OraCode r;
        r.code = std::stoi(std::string(digits));
        r.textStart = p + 9;
        while (r.textStart < s.size() && (s[r.textStart] == ':' || s[r.textStart] == ' '))
            ++r.textStart;
        return r;
    }
    return {};
}

// The application error's own text: up to the end of its line or the next
// error of the stack.
std::string ApplicationText(std::string_view s, std::size_t start) {
    std::string_view rest = s.substr(start);
    std::size_t end = rest.find_first_of("\r\n");
    std::size_t next = rest.find("ORA-");
    if (next < end) end = next;
    return Trim(rest.substr(0, end));
}

void MensagemErro(Call& c) {
    std::string text = c.text(0);
    OraCode ora = FindOraCode(text);
    if (ora.code < 0) {
        c.result(text);
        return;
    }
    Statement st(c.db(), "SELECT MENSAGEM FROM ZANTO.MENSAGEM_ERRO WHERE CODIGO_ERRO = ?1", kReuse);
    st.bind(1, ora.code);
    if (st.step() && !st.isNull(0)) {
        c.result(st.getText(0));
        return;
    }
    if (ora.code >= 20000 && ora.code <= 20999)
        c.result(ApplicationText(text, ora.textStart));
    else
        c.resultNull();
}

const StandInList kRoutinesPkgErro{
    {"ZANTO.PKG_ERRO.MENSAGEM_ERRO", 1, &Adapter<MensagemErro>},
};

} // namespace
} // namespace zanto::hostdb
