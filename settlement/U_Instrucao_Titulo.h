// Collection instructions on receivable titles: the clerk finds open titles,
// picks one instruction, adds it with its complement to one or many titles in
// a list kept in memory, and Confirmar writes one ZANTO_FIN.INSTRUCAO_TITULO
// row per entry. Instructions of "I" kind change the title's collection
// species (and, for a "CO" species, the account that collects it).
//
// In goods-return mode (`devolucao`, set by the wizard's opener) the titles
// are the return's, the instruction is preset from the return, each entry's
// complement is the value the return computes, Confirmar writes inside the
// wizard's transaction and relates each instruction to the return, and the
// close checks that the instructions match the return's total.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "settlement/Recebimento_Regras.h"
#include "settlement/U_Instrucao_Titulo_Detalhe.h"
#include "shell/C_Form.h"

#include "ui_U_Instrucao_Titulo.h"

#include <optional>
#include <string>
#include <vector>

namespace zanto::settlement {

// A bank account with its bank and agency, loaded by its key.
class TContaCorrente {
public:
    // Loads the account of `chave`, or clears every field when there is none.
    void carregaDados(double chave);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }

    double sequencialContaCorrente = 0, numeroConta = 0, codigoBanco = 0;
    std::string descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;
    // The account number as typed in the register (it may carry letters).
    std::string textoConta;
};

class TF_Instrucao_Titulo : public shell::TF_Single_Form, public Ui::TF_Instrucao_Titulo {
    Q_DECLARE_TR_FUNCTIONS(TF_Instrucao_Titulo)

public:
    explicit TF_Instrucao_Titulo(TComponent* owner);
    ~TF_Instrucao_Titulo() override;

    TQuery Q_Titulo{"Data_Base", "Q_Titulo"};
    TDataSource DS_Titulo{&Q_Titulo, "DS_Titulo"};
    // The instruction list, in memory: cached, never applied.
    TQuery Q_Instrucao{"Data_Base", "Q_Instrucao"};
    TDataSource DS_Instrucao{&Q_Instrucao, "DS_Instrucao"};
    TQuery Q_Empresa{"Data_Base", "Q_Empresa"};
    TDataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};
    TQuery Q_Aux{"Data_Base", "Q_Aux"};

    bool devolucao = false;
    double valor_total = 0;
    TContaCorrente* contaCorrenteSelecionada = nullptr;
    TF_Instrucao_Titulo_Detalhe* detalhe = nullptr;
    // Return mode: the return, handed over as values by the opener, and the
    // code of the full-return instruction of its parameters.
    DevolucaoInstrucao retorno;
    double codigo_instrucao_integral = 0;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;

    // The search's predicate: the text after the column and the bound value.
    struct PredicadoTitulo {
        std::string texto, valor;
    };
    PredicadoTitulo Predicado(const std::string& operador, const std::string& valor) const;
    void Montar_SQL_Titulo();
    void Atualiza_Dados();

    void Edit_InstrucaoExit(TObject* Sender);
    void Edit_EspecieExit(TObject* Sender);
    void Edit_LocalExit(TObject* Sender);
    void Edit_ContaExit(TObject* Sender);
    bool ValidaContaCorrenteEspecie(bool daPesquisa);
    void B_PesquisaClick(TObject* Sender);
    void B_PesquisaIncluirClick(TObject* Sender);
    void b_selecionaClick(TObject* Sender);
    void B_AdicionaClick(TObject* Sender);
    void B_RemoveClick(TObject* Sender);
    void B_ConfirmarClick(TObject* Sender);
    void OrdenaGridTitulo(const std::string& campo);
    // The close in return mode: the instructions' total against the return's.
    bool PodeFechar();

private:
    struct Instrucao {
        double codigo = 0;
        std::string descricao, campoModificacao, tipoComplemento;
        int complemento = 0, geraRemessa = 0;
    };
    // The instruction of the code edit, checked (unknown, not allowed: the
    // messages, then EAbort).
    Instrucao LeInstrucao();
    void EstadoBotoes();
    void AbreTitulos();
    void BindTitulo(TQuery& q);
    std::string TextoVariante() const;
    void PreencheEntrada(const std::string& especie, double conta, const Instrucao& i);
    std::vector<double> Listados() const;
    void LimpaConta();
    void EscolheInstrucaoDevolucao();
    std::string ComplementoDaDevolucao();
    void AplicaMultaMora(double titulo, double especie);

    std::string sql_anterior_titulo;
    std::string sql_apos_pesquisa;
    std::string sql_apos_pesquisa2;
    std::vector<std::string> colunas_titulo;
    Variant codigo_instrucao_cobranca;
    InstrucoesDevolucao instrucoes_devolucao;
    // The instructions written by this visit (a No at close deletes them).
    std::vector<double> gravadas;
    // Their titles, which leave the goods-return list until a No brings them back.
    std::vector<double> titulos_gravados;
    // The value the last search bound.
    std::string valor_pesquisa_;
};

extern FormVar<TF_Instrucao_Titulo> F_Instrucao_Titulo;

} // namespace zanto::settlement
