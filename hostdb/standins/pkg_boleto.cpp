// The slip engine's stored routines: ZANTO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO,
// RESERVA_EMISSAO_BOLETO, LIBERA_EMISSAO_BOLETO, POSSUI_RETIRADA_BANCO,
// GERA_TITULO_COMPLEMENTAR and EXCLUI_TITULO_COMPLEMENTAR,
// ZANTO_FIN.PARCELA, ZANTO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE and
// ZANTO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN.
#include "hostdb/sessoes.h"
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/clock.h"

#include "platform/core/format.h"
#include "platform/core/text.h"

#include <cmath>
#include <vector>

namespace zanto::hostdb {
namespace {

std::string Digitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// (title): draws the title's nosso número. The counter is the bank's
// NUMERO_BOLETO when its TIPO_NUMERACAO_BOLETO is 'B' (or empty), else the
// account's: the title's own account, or the bank's default one. The
// counter goes up by one and its new value, as plain digits, becomes the
// title's NUMERO_TITULO_BANCO. An unknown or settled title, a title without
// bank, or one without any account raises, and nothing changes.
void GeraNossoNumero(Call& c) {
    const auto titulo = c.integer(0);
    if (!titulo) RaiseApplicationError("Título a receber não informado.");
    Statement t(
        c.db(),
        "SELECT T.DATA_BAIXA, T.CODIGO_BANCO, IFNULL(T.SEQUENCIAL_CONTA_CORRENTE, "
        "B.SEQUENCIAL_CONTA_CORRENTE), "
        "IFNULL(B.TIPO_NUMERACAO_BOLETO, 'B'), B.CODIGO_BANCO "
        "FROM ZANTO_FIN.TITULO_RECEBER T LEFT JOIN ZANTO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1",
        kReuse);
    t.bind(1, *titulo);
    if (!t.step()) RaiseApplicationError("Título a receber " + std::to_string(*titulo) + " não encontrado.");
    if (!t.isNull(0))
        RaiseApplicationError("Título a receber " + std::to_string(*titulo) + " já está baixado.");
    if (t.isNull(4)) RaiseApplicationError("Título a receber " + std::to_string(*titulo) + " sem banco.");
    if (t.isNull(2))
        RaiseApplicationError("Título a receber " + std::to_string(*titulo) +
                              " sem conta corrente nem conta default.");
    const long long banco = t.getInt(1);
    const long long conta = t.getInt(2);
    const bool porBanco = t.getText(3) != "C";
    // No RETURNING: SQLite keeps its rows in a scratch table opened and closed
    // at every draw; the new value is read back in the same statement's
    // transaction instead.
    long long proximo = 0;
    if (porBanco) {
        Statement u(
            c.db(),
            "UPDATE ZANTO_FIN.BANCO SET NUMERO_BOLETO = IFNULL(NUMERO_BOLETO, 0) + 1 WHERE CODIGO_BANCO = ?1",
            kReuse);
        u.bind(1, banco);
        u.step();
        Statement v(c.db(), "SELECT NUMERO_BOLETO FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = ?1", kReuse);
        v.bind(1, banco);
        v.step();
        proximo = v.getInt(0);
    } else {
        Statement u(c.db(),
                    "UPDATE ZANTO_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = IFNULL(NUMERO_BOLETO, 0) + 1 "
                    "WHERE SEQUENCIAL_CONTA_CORRENTE = ?1",
                    kReuse);
        u.bind(1, conta);
        u.step();
        Statement v(c.db(),
                    "SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = ?1",
                    kReuse);
        v.bind(1, conta);
        if (!v.step()) RaiseApplicationError("Conta corrente " + std::to_string(conta) + " não encontrada.");
        proximo = v.getInt(0);
    }
    Statement w(
        c.db(),
        "UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = ?1 WHERE SEQUENCIAL_TITULO_RECEBER = ?2",
        kReuse);
    w.bind(1, std::to_string(proximo)).bind(2, *titulo);
    w.step();
    c.result(std::to_string(proximo));
}

// (title): takes the title for the session's slip run. 1: taken (it was
// free, the session's own, or held by a session that is gone); 2: taken, and
// the run that held it before had drawn its number without storing its slip
// (the new run repairs it); 0: another live session is issuing it, nothing
// changes.
void ReservaEmissaoBoleto(Call& c) {
    const auto titulo = c.integer(0);
    if (!titulo) RaiseApplicationError("Título a receber não informado.");
    const long long sessao = c.session().id;
    ConfereSessaoPropria(c.db());
    Statement r(c.db(),
                "SELECT SESSAO, INICIO_PROCESSO, PENDENTE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA "
                "WHERE SEQUENCIAL_TITULO_RECEBER = ?1",
                kReuse);
    r.bind(1, *titulo);
    if (!r.step()) {
        Statement i(c.db(),
                    "INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, "
                    "INICIO_PROCESSO, USUARIO, DATA_CRIACAO, PENDENTE) VALUES (?1, ?2, ?3, ORA_USER(), "
                    "ORA_SYSDATE(), 0)",
                    kReuse);
        i.bind(1, *titulo).bind(2, sessao).bind(3, InicioDoProcesso());
        i.step();
        c.result(1);
        return;
    }
    const long long dono = r.isNull(0) ? 0 : r.getInt(0);
    const bool pendente = !r.isNull(2) && r.getInt(2) != 0;
    if (dono != sessao && SessaoViva(c.db(), dono)) {
        c.result(0);
        return;
    }
    if (dono != sessao) {
        if (dono != 0) {
            // The dead session's scratch lists go with it.
            Statement d(c.db(), "DELETE FROM ZANTO.CLAUSULA_IN_SESSAO WHERE SESSAO = ?1", kReuse);
            d.bind(1, dono);
            d.step();
        }
        Statement u(c.db(),
                    "UPDATE ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA SET SESSAO = ?2, INICIO_PROCESSO = ?3, "
                    "USUARIO = ORA_USER(), DATA_CRIACAO = ORA_SYSDATE() WHERE SEQUENCIAL_TITULO_RECEBER = ?1",
                    kReuse);
        u.bind(1, *titulo).bind(2, sessao).bind(3, InicioDoProcesso());
        u.step();
    }
    c.result(pendente ? 2 : 1);
}

// (): gives back the session's titles. One whose number was drawn and whose
// slip was not stored stays marked, no one's, for the next run to repair.
void LiberaEmissaoBoleto(Call& c) {
    const long long sessao = c.session().id;
    Statement d(
        c.db(),
        "DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA WHERE SESSAO = ?1 AND IFNULL(PENDENTE, 0) = 0",
        kReuse);
    d.bind(1, sessao);
    d.step();
    Statement u(c.db(), "UPDATE ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA SET SESSAO = 0 WHERE SESSAO = ?1",
                kReuse);
    u.bind(1, sessao);
    u.step();
    c.result(0);
}

// (title): the title's instalment as three digits: the digits after the
// last "-" or "/" of its NUMERO_TITULO, "001" when it has none; Null for an
// unknown title.
void Parcela(Call& c) {
    const auto titulo = c.integer(0);
    if (!titulo) {
        c.resultNull();
        return;
    }
    Statement t(c.db(),
                "SELECT NUMERO_TITULO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1",
                kReuse);
    t.bind(1, *titulo);
    if (!t.step()) {
        c.resultNull();
        return;
    }
    const std::string numero = Trim(t.getText(0));
    const std::size_t p = numero.find_last_of("-/");
    const std::string d = p == std::string::npos ? std::string() : Digitos(numero.substr(p + 1));
    if (d.empty() || std::stoll(d.substr(d.size() > 9 ? d.size() - 9 : 0)) == 0) {
        c.result("001");
        return;
    }
    c.result(d.size() >= 3 ? d : std::string(3 - d.size(), '0') + d);
}

// (bank, code followed by its digit): the code as the slips print it: its
// digits zero-filled to ten, the last one (the check digit) after a "-".
// Null when the text has no digit.
void FormataCodigoCedente(Call& c) {
    std::string d = Digitos(c.text(1));
    if (d.empty()) {
        c.resultNull();
        return;
    }
    if (d.size() < 10) d.insert(0, 10 - d.size(), '0');
    c.result(d.substr(0, d.size() - 1) + "-" + d.substr(d.size() - 1));
}

// (title): 1 when the title holds its company's bank-withdrawal instruction
// (ZANTO_VEN.PARAMETROS.CODIGO_INSTRUCAO_CANCELAMENTO), else 0.
void PossuiRetiradaBanco(Call& c) {
    const auto titulo = c.integer(0);
    if (!titulo) {
        c.result(0LL);
        return;
    }
    Statement q(
        c.db(),
        "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER T "
        "JOIN ZANTO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "JOIN ZANTO_FIN.INSTRUCAO_TITULO I ON I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1",
        kReuse);
    q.bind(1, *titulo);
    q.step();
    c.result(q.getInt(0) > 0 ? 1LL : 0LL);
}

// (item): a temporary receivable title for a PEFIN debt notice, so that the
// slip engine can issue its boleto: the batch's company, the client of the
// item's first document, the item's species (and its bank), number, dates
// and value. Its key (ZANTO_FIN.SQ_TITULO_RECEBER) becomes the item's
// SEQUENCIAL_TITULO_RECEBER and is the result. An unknown item raises.
void GeraBoletoPefin(Call& c) {
    const auto item = c.integer(0);
    if (!item) RaiseApplicationError("Item do SERASA/PEFIN não informado.");
    Statement i(
        c.db(),
        "SELECT S.CODIGO_EMPRESA, P.ID_ESPECIE_COBRANCA, E.CODIGO_BANCO, P.NUMERO_TITULO, P.DATA_EMISSAO, "
        "P.DATA_VENCIMENTO, P.VALOR_BOLETO, "
        "(SELECT T.CODIGO_CLIENTE FROM ZANTO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D "
        "JOIN ZANTO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER "
        "WHERE D.ID_SERASA_PEFIN_ITEM = P.ID_SERASA_PEFIN_ITEM ORDER BY D.SEQUENCIAL_TITULO_RECEBER LIMIT 1) "
        "FROM ZANTO_FIN.SERASA_PEFIN_ITEM P JOIN ZANTO_FIN.SERASA_PEFIN S ON S.ID_SERASA_PEFIN = "
        "P.ID_SERASA_PEFIN LEFT JOIN ZANTO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = "
        "P.ID_ESPECIE_COBRANCA WHERE P.ID_SERASA_PEFIN_ITEM = ?1",
        kReuse);
    i.bind(1, *item);
    if (!i.step())
        RaiseApplicationError("Item do SERASA/PEFIN " + std::to_string(*item) + " não encontrado.");
    Statement n(c.db(), "SELECT ORA_NEXTVAL('ZANTO_FIN.SQ_TITULO_RECEBER')", kReuse);
    n.step();
    const long long titulo = n.getInt(0);
    Statement t(c.db(),
                "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, "
                "CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, CODIGO_BANCO, NUMERO_TITULO, DATA_EMISSAO, "
                "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, ORIGEM, MANUAL, "
                "SITUACAO_APROVACAO) "
                "VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, ?9, 1, 'S', 0, 'A')",
                kReuse);
    auto copia = [&](int destino, int coluna) {
        if (i.isNull(coluna))
            t.bind(destino, nullptr);
        else if (coluna == 3)
            t.bind(destino, i.getText(coluna));
        else
            t.bind(destino, i.getDouble(coluna));
    };
    t.bind(1, titulo);
    const int colunas[] = {0, 7, 1, 2, 3, 4, 5, 6};
    for (int k = 0; k < 8; ++k)
        copia(k + 2, colunas[k]);
    t.step();
    Statement u(c.db(),
                "UPDATE ZANTO_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_RECEBER = ?1 WHERE "
                "ID_SERASA_PEFIN_ITEM = ?2",
                kReuse);
    u.bind(1, titulo);
    u.bind(2, *item);
    u.step();
    c.result(titulo);
}

// (source title, number, commitment, collection species, bank, account, due
// date, "C" complementary or "S" substitute, "VA" open or "VT" updated value):
// a new title for what the source still owes, with its own boleto to come.
// It copies the source's company, client, species and charges, takes the
// given number, commitment, species, bank, account and due date, is issued
// on the server's day with ORIGEM "O" and no nosso número yet ("."), and is
// worth the source's open or updated value of that day. A conversion of
// origin "B" links the two: its source item writes the source off
// (TR_ITEM_CONVERSAO_INS). An unknown or settled source, one with nothing
// open, a source already converted so, or a bad option raises, and nothing
// is written.
void GeraTituloComplementar(Call& c) {
    const auto origem = c.integer(0);
    if (!origem) RaiseApplicationError("Título a receber não informado.");
    const std::string numero = Trim(c.text(1));
    if (numero.empty()) RaiseApplicationError("Número do título não informado.");
    const std::string processo = UpperCase(Trim(c.text(7)));
    const std::string tipoValor = UpperCase(Trim(c.text(8)));
    if (processo != "C" && processo != "S")
        RaiseApplicationError("Origem do processo inválida: " + processo + ".");
    if (tipoValor != "VA" && tipoValor != "VT")
        RaiseApplicationError("Tipo de valor inválido: " + tipoValor + ".");
    const auto vencimento = c.date(6);
    if (!vencimento) RaiseApplicationError("Data de vencimento não informada.");
    Statement t(c.db(),
                "SELECT DATA_BAIXA, CODIGO_CLIENTE FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                "SEQUENCIAL_TITULO_RECEBER = ?1",
                kReuse);
    t.bind(1, *origem);
    if (!t.step()) RaiseApplicationError("Título a receber " + std::to_string(*origem) + " não encontrado.");
    if (!t.isNull(0))
        RaiseApplicationError("Título a receber " + std::to_string(*origem) + " já está baixado.");
    const bool temCliente = !t.isNull(1);
    const long long cliente = temCliente ? t.getInt(1) : 0;
    Statement j(c.db(),
                "SELECT COUNT(*) FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = ?1 "
                "AND ORIGEM = 'B'",
                kReuse);
    j.bind(1, *origem);
    j.step();
    if (j.getInt(0) > 0)
        RaiseApplicationError("Título a receber " + std::to_string(*origem) +
                              " já possui boleto complementar ou substituto.");
    const TDateTime hoje = DateOf(ServerNow());
    const std::string rotina =
        db::MangledRoutineName(tipoValor == "VT" ? "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"
                                                 : "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO");
    Statement v(c.db(), "SELECT " + rotina + "(?1, ?2)", kReuse);
    v.bind(1, *origem).bind(2, hoje.value);
    v.step();
    const double valor = v.isNull(0) ? 0 : v.getDouble(0);
    if (!(valor > 0))
        RaiseApplicationError("Título a receber " + std::to_string(*origem) + " não possui valor em aberto.");

    Statement n(c.db(), "SELECT ORA_NEXTVAL('ZANTO_FIN.SQ_TITULO_RECEBER')", kReuse);
    n.step();
    const long long novo = n.getInt(0);
    Statement i(
        c.db(),
        "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
        "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_CLIENTE_EMITENTE, CODIGO_CEDENTE, "
        "SEQUENCIAL_ESPECIE_TITULO, CODIGO_REPRESENTANTE, CODIGO_INDICE, CODIGO_OBJETO_CUSTO, MULTA, "
        "MORA_DIARIA, COMISSAO, SITUACAO_APROVACAO, CODIGO_EMPENHO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
        "SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
        "DATA_VENCIMENTO, VALOR, ORIGEM, MANUAL, NUMERO_TITULO_BANCO, USUARIO_CRIACAO, DATA_CRIACAO) "
        "SELECT ?1, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_CLIENTE_EMITENTE, "
        "CODIGO_CEDENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_REPRESENTANTE, CODIGO_INDICE, "
        "CODIGO_OBJETO_CUSTO, MULTA, MORA_DIARIA, COMISSAO, SITUACAO_APROVACAO, ?2, ?3, ?4, ?5, ?6, "
        "?7, ?8, ?8, ?9, 'O', 0, '.', ORA_USER(), ORA_SYSDATE() FROM ZANTO_FIN.TITULO_RECEBER "
        "WHERE SEQUENCIAL_TITULO_RECEBER = ?10",
        kReuse);
    i.bind(1, novo);
    for (int k : {2, 3, 4, 5}) {
        const auto x = c.integer(k);
        if (x)
            i.bind(k, *x);
        else
            i.bind(k, nullptr);
    }
    i.bind(6, numero).bind(7, hoje.value).bind(8, vencimento->value).bind(9, std::round(valor * 100) / 100);
    i.bind(10, *origem);
    i.step();

    Statement cv(c.db(), "SELECT ORA_NEXTVAL('ZANTO_FIN.SQ_CONVERSAO_TITULO_RECEBER')", kReuse);
    cv.step();
    const long long conversao = cv.getInt(0);
    Statement ic(
        c.db(),
        "INSERT INTO ZANTO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
        "VALUES (?1, ?2, ?3)",
        kReuse);
    ic.bind(1, conversao).bind(2, hoje.value);
    if (temCliente)
        ic.bind(3, cliente);
    else
        ic.bind(3, nullptr);
    ic.step();
    for (const bool daOrigem : {true, false}) {
        Statement s(c.db(), "SELECT ORA_NEXTVAL('ZANTO_FIN.SQ_ITEM_CONVERSAO_RECEBER')", kReuse);
        s.step();
        Statement it(c.db(),
                     "INSERT INTO ZANTO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, "
                     "SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, ORIGEM) "
                     "VALUES (?1, ?2, ?3, ?4, 'B')",
                     kReuse);
        it.bind(1, s.getInt(0)).bind(2, conversao);
        if (daOrigem)
            it.bind(3, *origem).bind(4, nullptr);
        else
            it.bind(3, nullptr).bind(4, novo);
        it.step();
    }
    c.result(novo);
}

// (source title): undoes the source's complementary or substitute title:
// the conversion's items go (TR_ITEM_CONVERSAO_DEL opens the source again
// and takes the new title, refusing one already received or with a stored
// boleto), then the conversion. Nothing to undo is no error.
void ExcluiTituloComplementar(Call& c) {
    const auto origem = c.integer(0);
    if (!origem) RaiseApplicationError("Título a receber não informado.");
    Statement q(c.db(),
                "SELECT DISTINCT SEQUENCIAL_CONVERSAO FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER WHERE "
                "SEQUENCIAL_TITULO_ORIGEM = ?1 AND ORIGEM = 'B'",
                kReuse);
    q.bind(1, *origem);
    std::vector<long long> conversoes;
    while (q.step())
        conversoes.push_back(q.getInt(0));
    for (long long conversao : conversoes) {
        Statement d(c.db(), "DELETE FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = ?1",
                    kReuse);
        d.bind(1, conversao);
        d.step();
        Statement e(c.db(), "DELETE FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = ?1",
                    kReuse);
        e.bind(1, conversao);
        e.step();
    }
    c.result(static_cast<long long>(conversoes.size()));
}

const StandInList kRoutinesPkgBoleto{
    {"ZANTO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", 1, &Adapter<GeraNossoNumero>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.RESERVA_EMISSAO_BOLETO", 1, &Adapter<ReservaEmissaoBoleto>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.LIBERA_EMISSAO_BOLETO", 0, &Adapter<LiberaEmissaoBoleto>},
    {"ZANTO_FIN.PARCELA", 1, &Adapter<Parcela>},
    {"ZANTO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", 2, &Adapter<FormataCodigoCedente>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", 1, &Adapter<PossuiRetiradaBanco>},
    {"ZANTO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", 1, &Adapter<GeraBoletoPefin>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR", 9, &Adapter<GeraTituloComplementar>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR", 1, &Adapter<ExcluiTituloComplementar>},
};

} // namespace
} // namespace zanto::hostdb
