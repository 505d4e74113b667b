// The payment modality screen of a payable title: one payment row of the
// payable record screen's Q_Titulo_Modalidade, with one tab per paying bank,
// its forms of payment and their instruction codes, and PIX keys. The page
// and field rules are data (modalidade_regras.h); this screen feeds them the
// row and mirrors their answer on its controls.
#pragma once

#include "payment_modalities/boleto_regras.h"
#include "payment_modalities/modalidade_regras.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/io/serial.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace zanto {
class TComLed;
}

namespace zanto::payment_modalities {

class TF_Titulo_Pagar_Detalhe_Modalidade : public shell::TF_DetailGrid2,
                                           public Ui::TF_Titulo_Pagar_Detalhe_Modalidade {
    Q_DECLARE_TR_FUNCTIONS(TF_Titulo_Pagar_Detalhe_Modalidade)

public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(TComponent* owner);

    // Bound by the payable record screen to its payment rows.
    TDataSource DS_Modalidade{nullptr, "DS_Modalidade"};
    // The title being edited (the payables list's row), for the Bradesco
    // PagFor "D" purpose list and the Santander observation.
    TDataSource DS_Titulo{nullptr, "DS_Titulo"};
    // The slip's fields: NOME_CAMPO names a column of the payment row.
    TQuery Q_Grid{"Data_Base", "Q_Grid"};
    TDataSource DS_Grid{&Q_Grid, "DS_Grid"};
    // The database lists of banks 41, 422, 637 and 756.
    TQuery Q_ModalidadePagFor{"Data_Base", "Q_ModalidadePagFor"};
    TDataSource DS_ModalidadePagFor{&Q_ModalidadePagFor, "DS_ModalidadePagFor"};
    TQuery Q_FinalidadeDocPagto{"Data_Base", "Q_FinalidadeDocPagto"};
    TDataSource DS_FinalidadeDocPagto{&Q_FinalidadeDocPagto, "DS_FinalidadeDocPagto"};
    TQuery Q_CompTipoServicoPagto{"Data_Base", "Q_CompTipoServicoPagto"};
    TDataSource DS_CompTipoServicoPagto{&Q_CompTipoServicoPagto, "DS_CompTipoServicoPagto"};
    TQuery Q_FinalidadeTedPagto{"Data_Base", "Q_FinalidadeTedPagto"};
    TDataSource DS_FinalidadeTedPagto{&Q_FinalidadeTedPagto, "DS_FinalidadeTedPagto"};
    // The payer company of an Itaú row.
    TQuery Q_EmpresaLocal{"Data_Base", "Q_EmpresaLocal"};

    // The paying bank's electronic-payment layout ("CNAB 240" ...).
    std::string leiaute_pagfor;
    // The payee bank seen at the last show.
    double NovoCodBanco = 0;

    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(TObject* Sender) override;
    void Grava() override;

    // Shows the paying bank's tab and runs its page rules.
    void MostraTabBanco();

    // Splits the paying bank's slip entry into the payment row as the
    // barcode type's configuration says, then rebuilds the field grid.
    void SetarCodBarraBoleto();

    // Copies the slip fields' values into the edited payment row: every grid
    // row with true, the current one with false; nothing unless the row is
    // in edit or insert and the grid is open with rows.
    void SetaValorCampoBoleto(bool todosCampos);

    // The rules' model of the groups' states (for tests).
    const regras::Modelo& Modelo() const { return modelo_; }

    // Rebuilds the slip field grid for the row's bank and barcode type.
    void CarregaCamposBoleto();
    // Switches a bills-and-taxes page between barcode ("B") and typed line ("L").
    void AlternaLayoutTributo(const std::string& tipo);
    // The server's date that due-date factors are read around (tests set it).
    std::function<TDateTime()> Hoje;

    // The page rules' payee-bank exits: the credit pages' bank name, the
    // slip page's name, default barcode type and grid.
    void SaidaBancoFavorecido();
    void SaidaBancoBoleto();
    // Writes the row's payee bank account, or its PIX key, to the supplier
    // register at once (inside an open transaction, without committing it).
    void B_AtualizaCadFornClick(TObject* Sender);
    // The paying bank's exit: the proposed supplier bank, the bank's name
    // and layout, then MostraTabBanco.
    void DBEdit2Exit(TObject* Sender);
    // A bank's default barcode type; 0 when it has none.
    double TipoCodBarPadrao(double banco) const;

    // The Citibank branch's exit: its name from the branch list.
    void SaidaFilialCitibank();

    // ---- The serial barcode reader ----
    // The workstation's reader row, its port and the framer that cuts its
    // lines (CR LF).
    TQuery Q_ParametroPerifericos{"Data_Base", "Q_ParametroPerifericos"};
    io::TComPort ComPortLeitor;
    io::TComDataPacket ComDataPacketLeitor{ComPortLeitor};
    // Closes the port and opens it again as the company's and workstation's
    // row says; without a row it stays closed. Run at every show.
    void ConfiguraLeitorCodBar();
    // A reading: placed, trimmed, in the slip entry of the paying bank's
    // page, then checked and split there as Enter would.
    void ComDataPacketLeitorPacket(TObject* Sender, const std::string& pacote);
    // The port's own settings dialog; not stored.
    void B_LeitorClick(TObject* Sender);
    // A slip page's light ("ComLed1" ...); nullptr for any other name.
    TComLed* LedLeitor(const std::string& nome) const;

private:
    // The controls of the .ui (U_Titulo_Pagar_Detalhe_Modalidade_Ui.cpp).
    void MontaControles();
    // Runs the page rules on the row and mirrors the answer; `mudouLista`
    // when a form-of-payment list changed.
    void AjustaCamposModalidade(bool mudouLista = false);
    void AbreListasModalidade();
    void AplicaModalidadeBB();
    void EscolheuItem(TDBComboBox* lista);
    void EscolheuItemBanco(TDBLookupComboBox* lista);
    void PassoSantander(int pos);
    void SaiDaEscolha(regras::Saida237 de);
    // The slip page of the row's paying bank and its controls.
    const boleto::PaginaBoleto* PaginaBoleto() const;
    TEdit* EntradaBoleto() const;
    bool LinhaDigitavelBoleto() const;
    void SaidaEntradaBoleto(const boleto::PaginaBoleto& p);
    // The supplier-bank fields' exits, by kind.
    enum class SaidaBanco {
        Quieta,
        QuietaNaoZero,
        QuietaDDA,
        Compensacao,
        LimpaVazia,
        NaoEncontrado,
        Recusa
    };
    void SaiDoBanco(TDBEdit* campo, SaidaBanco tipo);
    void SaidaBancoDaPagina(const boleto::PaginaBoleto& p);
    void SaidaTipoCodBar(const boleto::PaginaBoleto& p);
    std::string NomeDoBanco(const std::string& codigo) const;
    void SaidaCodigoPagamento(bool silenciosa);
    void EnterEntradaBoleto(const boleto::PaginaBoleto& p);
    // The save's Enter step on an entry left unconfirmed.
    void DivideEntradaPendente();
    boleto::TipoColuna TipoDaColuna(const TField& f) const;
    void EscreveValor(const boleto::ValorColuna& v);
    // The bills-and-taxes page of the row's paying bank.
    struct PaginaTributo {
        int banco;
        const char* layout;
        const char* barra;
        std::array<const char*, 4> blocos;
        const char* vencimento;
        const char* valor;
        const char* limpaBarra;
        const char* limpaBlocos;
        bool focoNoBloco;
    };
    static const std::vector<PaginaTributo>& PaginasTributo();
    const PaginaTributo* PaginaTributoDoBanco() const;
    void SaidaBarraTributo(const PaginaTributo& p);
    void SaidaBlocoTributo(const PaginaTributo& p, int n);
    // Decodes a collection barcode, then writes it (with `escreveBarra`),
    // its blocks, due date and value; a refusal writes nothing.
    void AplicaBarraTributo(const PaginaTributo& p, const std::string& barra, bool escreveBarra);
    // The save's second look at the row's slip: the exit's message and a
    // silent abort when it would not pass.
    void ConfereBoletoAoGravar();
    // The key of a PIX transfer, as its exit checks it, at every save.
    void ConferePixAoGravar();
    // A favoured party's row holds the title's account for it, or none.
    void ConfereFavorecidoAoGravar();
    void Espelha(const regras::Saida& s);
    void Escreve(const regras::Escrita& w);
    // PIX: typing rule, exit check and type change of each key field.
    void LigaChave(TDBMemo* chave, TDBRadioGroup* tipo, bool esvaziaNaTroca);
    bool ConfereChavePix(TDBMemo* chave);
    void CanalBanrisul();
    void TipoChaveBanrisul();
    std::string Coluna(const std::string& nome) const;
    std::string DoTitulo(const std::string& nome) const;
    std::string DoFornecedor(const std::string& nome) const;
    TDateTime EmissaoDoTitulo() const;
    bool Editando() const;
    void PoeEmEdicao();
    // Banrisul's PIX checks of a save: the box, then a silent abort.
    void ConfereBanrisul();
    void TravaFavorecido();
    // `escolha` names the choice: each keeps the value it saw.
    bool MudouPeloUsuario(const std::string& coluna, const std::string& escolha);

    regras::Modelo modelo_;
    int ajustando_ = 0;
    // The last show locked the tabs (closed purchase invoice).
    bool travada_ = false;
    std::vector<TDBEdit*> somenteLeitura_;
    // The controls by name, and the groups the show step walks.
    QWidget* Controle(const std::string& nome) const;
    std::unordered_map<std::string, QWidget*> porNome_;
    std::vector<TDBLookupComboBox*> listasDaBase_;
    std::vector<TEdit*> entradas_;
    std::vector<TRadioGroup*> layouts_;
    // The value of a choice's column last seen or written by code.
    std::map<std::pair<std::string, std::string>, std::string> visto_;
    std::string V_ModalidadePagamento;
    // The paying bank the show or the last paying-bank exit confirmed.
    std::string bancoConfirmado_;
    bool bancoDigitado_ = false;
    // The reader's captions changed since the screen was made.
    bool leitorMudou_ = false;
    // The entry's text the last split took.
    std::string entradaDividida_;
    // The row as the show step left it, for the close question.
    std::map<std::string, std::string> mostrada_;
};

extern FormVar<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;

} // namespace zanto::payment_modalities
