// A fully filled title for the slip tests: payee, payer, drawer, account,
// dates, amounts and instructions, valid for every bank's barcode. Tests
// change what their case is about after calling it.
#pragma once

#include "bankslip_component/cbModel.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <string_view>

namespace zanto::cb::teste {

// Fills every field that the layouts and the barcode read, so one call gives a complete title for
// any bank code passed in. Only the account's bank code depends on `banco`; all other values are
// fixed, so two calls with the same code give equal titles. Fields set earlier on `t` are
// overwritten, and fields not named here keep what they had.
inline void PreencherTituloExemplo(TcbTitulo& t, std::string_view banco) {
    TcbCedente& cedente = t.Cedente();
    TcbContaBancaria& conta = cedente.ContaBancaria();
    // The bank code is the only input that varies. The barcode built by `CodigoBarra()` and the
    // logo lookups take it from here, so a test can move from one bank's layout to another without
    // touching anything else.
    conta.Banco().SetCodigo(banco);
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "02";
    conta.NumeroConta = "0012345";
    conta.DigitoConta = "6";
    conta.CIP = "865";
    conta.TipoConta = "1";
    conta.ImprimirDigitoBoleto = 1;

    cedente.TipoInscricao = tiPessoaJuridica;
    cedente.Nome = "Comércio de Peças Zanto Ltda";
    cedente.RazaoSocial = "COMERCIO DE PECAS ZANTO LTDA";
    // Document numbers are stored as plain digits with no punctuation; any dots, slashes or dashes
    // on the page come from the filling, not from the title.
    cedente.NumeroCPFCGC = "12345678000195";
    cedente.EnderecoCedente = "Rua das Indústrias, 1500 - Distrito Industrial - Joinville/SC - 89219-500";
    cedente.CodigoCedente = "1234567";
    cedente.DigitoCodigoCedente = "8";
    cedente.CodigoConvenio = "1234567";
    cedente.CodigoEmpresaBanco = "0000000000001234567";
    cedente.Endereco().Rua = "Rua das Indústrias";
    cedente.Endereco().Numero = "1500";
    cedente.Endereco().Complemento = "Galpão 3";
    cedente.Endereco().Bairro = "Distrito Industrial";
    cedente.Endereco().Cidade = "Joinville";
    cedente.Endereco().Estado = "SC";
    // The postal code is also digits only, eight of them, the same form as the payer's below.
    cedente.Endereco().CEP = "89219500";

    TcbPessoa& sacado = t.Sacado();
    sacado.TipoInscricao = tiPessoaFisica;
    sacado.Nome = "José da Silva Araújo";
    sacado.NumeroCPFCGC = "12345678909";
    sacado.Endereco().Rua = "Avenida Brasil";
    sacado.Endereco().Numero = "250";
    sacado.Endereco().Complemento = "Apto 12";
    sacado.Endereco().Bairro = "Centro";
    sacado.Endereco().Cidade = "Curitiba";
    sacado.Endereco().Estado = "PR";
    sacado.Endereco().CEP = "80010000";

    // The drawer is filled with a name and number only, no address, so that the drawer boxes on
    // the slips have something to show.
    TcbPessoa& avalista = t.SacadoAvalista();
    avalista.TipoInscricao = tiPessoaJuridica;
    avalista.Nome = "Fomento Mercantil Sul S.A.";
    avalista.NumeroCPFCGC = "98765432000110";

    t.NossoNumero = "1234567";
    t.NumeroDocumento = "NF10-1";
    t.Carteira = "09";
    t.Parcela = "1";
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    // Fixed dates keep the barcode, the typed line and the saved pictures identical from one run
    // to the next.
    t.DataDocumento = EncodeDate(2026, 12, 1);
    t.DataProcessamento = EncodeDate(2026, 12, 1);
    t.DataVencimento = EncodeDate(2027, 1, 15);
    // 123456 cents is 1234.56, a value with both integer and decimal digits for the value boxes
    // and for the barcode's amount field.
    t.ValorDocumento = Currency::FromCents(123456);
    t.LocalPagamento = "Pagável em qualquer banco até o vencimento";
    // Two instruction lines, so the instruction memos show more than a single line.
    t.Instrucoes = {"Não receber após 30 dias do vencimento.", "Multa de 2% após o vencimento."};
}

} // namespace zanto::cb::teste
