// The settlement of receivable titles: the open titles gathered by one of six
// criteria, a settlement kind, and Baixar, which prepares one work row per
// title in the session's WORK_RECEBIMENTO and hands them to the kind's
// screen (the bank movement, the per-title detail followed by a direct
// receipt); the second tab lists what was settled, changes its accounts and
// cancels it.
//
// In goods-return mode (`devolucao`, set by the wizard's opener) the list is
// the goods-return screen's open titles and nothing here ends a transaction
// it did not start: the wizard's stays open around every write.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "settlement/Recebimento_Regras.h"
#include "shell/C_Form.h"

#include "ui_U_Recebimento_Titulo.h"

#include <optional>
#include <string>
#include <vector>

namespace zanto::settlement {

class TF_Recebimento_Titulo : public shell::TF_Single_Form, public Ui::TF_Recebimento_Titulo {
    Q_DECLARE_TR_FUNCTIONS(TF_Recebimento_Titulo)

public:
    explicit TF_Recebimento_Titulo(TComponent* owner);

    // The work rows (cached updates), the open titles, the company lists.
    TQuery Q_Recebimento_Titulo{"Data_Base", "Q_Recebimento_Titulo"};
    TUpdateSQL Upd_Recebimento_Titulo{"Upd_Recebimento_Titulo"};
    TUpdateSQL Upd_Recebimento_Titulo2{"Upd_Recebimento_Titulo2"};
    TUpdateSQL Upd_Recebimento_Titulo3{"Upd_Recebimento_Titulo3"};
    TUpdateSQL Upd_Recebimento_Titulo4{"Upd_Recebimento_Titulo4"};
    TDataSource DS_Recebimento_Titulo{&Q_Recebimento_Titulo, "DS_Recebimento_Titulo"};
    TQuery Q_Titulo_Aberto{"Data_Base", "Q_Titulo_Aberto"};
    TDataSource DS_Titulo_Aberto{&Q_Titulo_Aberto, "DS_Titulo_Aberto"};
    TQuery Q_Local{"Data_Base", "Q_Local"};
    TDataSource DS_Local{&Q_Local, "DS_Local"};
    TQuery Q_Empresa{"Data_Base", "Q_Empresa"};
    TDataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};
    // The cheques of a cheque settlement: those entered from the settlement's
    // start on (ultima_sequence), of its date.
    TQuery Q_Cheque_Pre{"Data_Base", "Q_Cheque_Pre"};
    TUpdateSQL Upd_Cheque_Pre{"Upd_Cheque_Pre"};
    TDataSource DS_Cheque_Pre{&Q_Cheque_Pre, "DS_Cheque_Pre"};
    // The movement the bank dialog writes.
    TQuery Q_Movimento{"Data_Base", "Q_Movimento"};
    TUpdateSQL Upd_Movimento{"Upd_Movimento"};
    TDataSource DS_Movimento{&Q_Movimento, "DS_Movimento"};
    // The settled tab.
    TQuery Q_Tipo_Baixa{"Data_Base", "Q_Tipo_Baixa"};
    TDataSource DS_Tipo_Baixa{&Q_Tipo_Baixa, "DS_Tipo_Baixa"};
    TQuery Q_Baixa{"Data_Base", "Q_Baixa"};
    TDataSource DS_Baixa{&Q_Baixa, "DS_Baixa"};
    TQuery Q_Recebimento_Fatura{"Data_Base", "Q_Recebimento_Fatura"};
    TQuery Q_Recebimento{"Data_Base", "Q_Recebimento"};
    TQuery Q_Recebimento_Titulo_Cheque{"Data_Base", "Q_Recebimento_Titulo_Cheque"};
    TQuery Q_Recebimento_Conversao{"Data_Base", "Q_Recebimento_Conversao"};
    TDataSource DS_Detalhe{nullptr, "DS_Detalhe"};
    TQuery Q_Soma_Liquido{"Data_Base", "Q_Soma_Liquido"};

    std::string v_tipo_baixa;
    double v_total_cheques_inserido = 0;
    int permite_cancelar = 0;
    bool devolucao = false;
    bool devolucao_integral = false;
    // Return mode: the goods-return screen's open-titles text (parameters
    // DATA_BASE, EMPRESA, LOCAL), handed over by the opener.
    std::string sql_titulos_devolucao;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;

    void Reativa_Sql(TObject* Sender);
    // The company of the parameters, accounts and one-by-one gathering: the
    // current open title's local company in return mode, else Local's.
    double EmpresaEmUso() const;
    // The account code of an account number within the company in use and its
    // branches; Null for an empty or 0 number and for one not found.
    Variant CodigoConta(const Variant& numero) const;
    // The active account of that number that the kind in Edit3 may use,
    // within the company in use (and the companies it lists as branches when
    // utiliza_empresa_local is 1); none when there is no such account.
    struct ContaCorrente {
        double sequencial = 0;
        std::string nome, banco, nomeBanco, agencia, nomeAgencia;
    };
    std::optional<ContaCorrente> ContaDoTipo(const std::string& numero) const;
    // Binds SO_LOCAL, EMPRESA and TIPO_BAIXA of an account statement (the
    // kind dialogs' account lookups) as ContaDoTipo does.
    void ParametrosConta(TQuery& q) const;
    // The kind's own deposit account (number) and whether the clerk may change it.
    std::pair<std::string, bool> ContaDaBaixa() const;
    // The cheque dataset's steps: a new cheque's defaults and its keys before posting.
    void Q_Cheque_PreAfterInsert(TDataSet& ds);
    void Q_Cheque_PreBeforePost(TDataSet& ds);
    // The first step inside a settlement's frame, before anything is
    // written: each work row's title as the database holds it now (another
    // clerk may have settled it since Baixar) must still fit the row
    // (TituloConfere). Otherwise the error box names them and the write
    // stops with a silent abort, its frame undone.
    void ConfereTitulos(bool conversao);
    // The row kind of the settled list's current row.
    LinhaBaixa LinhaAtual() const;

    // Handlers.
    void ComboBox1Change(TObject* Sender);
    void GatherExit(TObject* Sender);
    void B_ExecutarClick(TObject* Sender);
    void DataBaseExit(TObject* Sender);
    void Edit4Exit(TObject* Sender);
    void Edit3Exit(TObject* Sender);
    void B_BaixarClick(TObject* Sender);
    void B_DetalhesClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void B_PesquisarClick(TObject* Sender);
    void Q_BaixaAfterScroll(TDataSet& DataSet);
    void B_CancelarClick(TObject* Sender);
    void B_CancelarTituloClick(TObject* Sender);
    void B_ModificaClick(TObject* Sender);
    void B_ImprimeClick(TObject* Sender);
    void Q_Recebimento_TituloBeforePost(TDataSet& DataSet);

    Criterio CriterioAtual() const { return static_cast<Criterio>(ComboBox1->ItemIndex()); }

private:
    void AbreTitulos(const std::string& sql);
    void BindParametrosLista(TQuery& q);
    std::vector<std::string> ChavesMarcadas();
    LinhaTrabalho Prepara(const ParametrosRecebimento& p);
    ParametrosRecebimento LeParametros();
    void GravaLinha(const LinhaTrabalho& l);
    void AbreTrabalho(const std::string& condicao);
    void DespachaBanco(const std::vector<std::string>& numeros);
    void DespachaDireto();
    void DespachaCheque();
    void DespachaConversao();
    void AbreDetalhe();
    void ExecutaNaTransacao(const std::function<void()>& passos);

    std::string sql_anterior;
    std::string sql_anterior_titulo;
    std::string sql_anterior_cheque;
    std::string clausula_in_titulo;
    TDateTime v_data_base;
    bool listaAberta_ = false;
};

extern FormVar<TF_Recebimento_Titulo> F_Recebimento_Titulo;

// The open settlement screen its dialogs work for; raises when none is open.
TF_Recebimento_Titulo& Liquidacao();
// A number column read with Null as 0.
double Numero(const TField& f);

} // namespace zanto::settlement
