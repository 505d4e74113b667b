// The harness job "modalidade": a payable title opened as a contract's
// change opens its list, and the payment modality screen shown on the
// title's first payment row (New when it has none). What the row holds when
// the screen closes is printed: its bank, code, tab and whether it was saved.
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/error.h"
#include "platform/core/harness_jobs.h"
#include "platform/db/update_sql.h"
#include "shell/U_FuncoesGerais.h"

#include <cstdlib>

namespace zanto::payment_modalities {
namespace {

// Until the payables' payment rows save through their update object, the
// job edits a query of its own over the same rows, which writes every
// column of the table.
void MontaLinhas(TQuery& linhas, TUpdateSQL& upd, double titulo) {
    TQuery colunas{"Data_Base", "Q_ColunasModalidade"};
    colunas.SQL.SetText("SELECT * FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE 1 = 0");
    colunas.Open();
    std::string ins, vals, set;
    for (int i = 0; i < colunas.FieldCount(); ++i) {
        const std::string c = colunas.Fields(i).FieldName();
        ins += (ins.empty() ? "" : ", ") + c;
        vals += (vals.empty() ? ":" : ", :") + c;
        set += (set.empty() ? "" : ", ") + c + " = :" + c;
    }
    colunas.Close();
    upd.InsertSQL.SetText("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (" + ins + ") VALUES (" + vals +
                          ")");
    upd.ModifySQL.SetText("UPDATE ZANTO_FIN.TITULO_PAGAR_MODALIDADE SET " + set +
                          " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
    linhas.SQL.SetText("SELECT M.*, BM.NOME BANCO_MODALIDADE, BC.NOME BANCO_CREDITO "
                       "FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE M "
                       "LEFT JOIN ZANTO_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE "
                       "LEFT JOIN ZANTO_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR "
                       "WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
                       "ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
    linhas.SetCachedUpdates(true);
    linhas.SetUpdateObject(&upd);
    linhas.AfterInsert = [titulo](TDataSet& d) {
        d.FieldByName("ID_TITULO_PAGAR_MODALIDADE")
            .SetValue(Variant(shell::ProximoSequencial("ZANTO_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
        d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Variant(titulo));
        d.FieldByName("MODALIDADE_PAGAMENTO").SetValue(Variant("01"));
        d.FieldByName("DESCRICAO_MODALIDADE").SetValue(Variant("Crédito Conta Corrente"));
        d.FieldByName("CODIGO_INDICE").SetValue(Variant(1));
    };
    linhas.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Variant(titulo));
    linhas.Open();
}

int Modalidade(const HarnessOptions& opcoes, std::ostream& out) {
    using payables::F_Titulo_Pagar;
    const auto it = opcoes.find("titulo");
    const double titulo = it == opcoes.end() ? 501 : std::atof(it->second.c_str());
    CreateForm(nullptr, F_Titulo_Pagar);
    struct Libera {
        ~Libera() { FreeAndNil(F_Titulo_Pagar); }
    } libera;
    auto& lista = *F_Titulo_Pagar;
    lista.SQL_INICIAL_Filtro = lista.Q_TituloPagar.SQL.Text();
    lista.Q_Empresa.Open();
    lista.v_CadastroContrato = true;
    lista.Q_TituloPagar.Close();
    lista.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(titulo));
    lista.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(0));
    lista.Q_TituloPagar.ParamByName("USUARIO").SetValue(Variant(shell::UsuarioBanco()));
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        lista.Q_TituloPagar.ParamByName(p).SetValue(Variant("S"));
    lista.Q_TituloPagar.Open();
    if (lista.Q_TituloPagar.IsEmpty()) throw Exception("no payable title " + FormatFloat("0", titulo));

    TQuery linhas{"Data_Base", "Q_Titulo_Modalidade"};
    TUpdateSQL upd;
    MontaLinhas(linhas, upd, titulo);
    auto& tela = *F_Titulo_Pagar_Detalhe_Modalidade;
    tela.DS_Modalidade.SetDataSet(&linhas);
    bool gravada = false;
    tela.OnCommit = [&gravada](int tipo) { gravada = gravada || tipo == 0; };
    const bool nova = linhas.IsEmpty();
    if (nova)
        tela.NovoRegistro(linhas);
    else
        tela.AlteraRegistro(linhas);
    tela.OnCommit = {};
    std::string aba = "-";
    for (const regras::Aba& a : regras::Abas())
        if (tela.Modelo().Visivel(a.nome) && tela.Modelo().grupos.count(a.nome)) aba = a.nome;
    const bool vazia = linhas.IsEmpty();
    out << "modalidade: titulo " << FormatFloat("0", titulo) << ", linha "
        << (vazia ? std::string("-") : linhas.FieldByName("ID_TITULO_PAGAR_MODALIDADE").AsString())
        << ", banco " << (vazia ? std::string("-") : linhas.FieldByName("CODIGO_BANCO_MODALIDADE").AsString())
        << ", codigo " << (vazia ? std::string("-") : linhas.FieldByName("MODALIDADE_PAGAMENTO").AsString())
        << ", aba " << aba << ", " << (nova ? "nova" : "existente") << ", "
        << (gravada ? "gravada" : "nao gravada") << "\n";
    tela.DS_Modalidade.SetDataSet(nullptr);
    linhas.Close();
    return 0;
}

const HarnessJobRegistration kModalidade{
    {"modalidade", "open the payment modality screen on a payable title's first payment row (--titulo N)",
     &Modalidade}};

} // namespace
} // namespace zanto::payment_modalities
