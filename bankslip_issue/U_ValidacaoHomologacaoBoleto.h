// The slip-setup homologation check: while an account and collection
// species are in homologation every issue stores the setup's snapshot as
// their key; once approved, every issue compares the setup with that key and
// records each difference as a divergence of the checking session.
//
// Divergence rows carry the session that wrote them: a check clears and
// counts only its own session's rows of its account and species, so two
// users issuing at once never see or delete each other's rows, and the
// report after a batch lists every setup the batch found changed.
#pragma once

#include "bankslip_issue/U_RegrasBoleto.h"
#include "platform/core/variant.h"

#include <string>
#include <vector>

namespace zanto::bankslip_issue {

struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    Variant Homologado;
    std::string Chave_boleto;
    std::string Data_chave_boleto;
    std::string Usuario_chave_boleto;
    std::string Versao_chave_boleto;
    std::string Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

// The check of the current title; empty outside a check.
THomologacaoBoleto& Homologacao();
void LimparHomologacao();

// What the check reads of the engine for the current title.
struct TDadosHomologacao {
    TLinhaBoleto titulo; // the title query's current row (empty: no row)
    TLinhaBoleto financeiro;
    TLinhaBoleto parametros;
    TTextosHomologacao textos;
};

// Runs the check; gives the number of divergences it recorded (0 while in
// homologation, for a setup without row, or one unchanged).
int ValidarHomologacaoBoleto(const TDadosHomologacao& dados);

THomologacaoBoleto CarregarHomologacao(double sequencialContaCorrente, double idEspecieCobranca);
void GravarChaveHomologacao(const std::string& chave);
int CompararChaveHomologacao(const std::string& atual);
int CompararCamposHomologacao(const std::string& aprovada, const std::string& atual);
void InserirDivergenciaHomologacao(const std::string& campo, const std::string& antigo,
                                   const std::string& novo);
// The session's rows of the record's account and species.
void ExcluirDivergenciasHomologacao();
// Whether the session holds any divergence.
bool ExisteDivergenciaHomologacao();

} // namespace zanto::bankslip_issue
