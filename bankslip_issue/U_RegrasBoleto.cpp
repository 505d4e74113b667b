/*
 * Holds the rules for issuing a bank slip, working on rows that callers read into TLinhaBoleto, a
 * column map keyed by upper-cased name. DecideFlagsTitulo and DecideReuso choose whether a title
 * is listed, sent, output or reused. PreencheBoleto copies the title, agency and assignor rows
 * into a cb::TcbTitulo and calls MontaInstrucoes, which runs SubstituiMarcadores; both write the
 * TFlagsObservacao that PreencheBoleto reads afterwards. OitoLinhas cuts the instructions to eight
 * printed lines. The homologation part joins configuration fields into a pipe-separated key and
 * compares two keys field by field, and AvisoFaixaNossoNumero decides the range warning.
 */
#include "bankslip_issue/U_RegrasBoleto.h"

#include "bankslip_component/cbModel.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesTexto.h"

#include <cmath>
#include <cstdint>

namespace zanto::bankslip_issue {

using cb::TcbTitulo;

// ---- rows --------------------------------------------------------------------------------

TLinhaBoleto::TLinhaBoleto(std::initializer_list<std::pair<std::string, Variant>> colunas) {
    for (const auto& [nome, valor] : colunas)
        Set(nome, valor);
}

void TLinhaBoleto::Set(std::string_view coluna, Variant valor) {
    // Set("valor") and Set("VALOR") write the same entry, and a second Set of a name replaces the
    // first.
    colunas_[UpperCase(coluna)] = std::move(valor);
}

// A missing column gives an empty Variant instead of an error, so every getter below reads an
// absent column as Null.
Variant TLinhaBoleto::operator[](std::string_view coluna) const {
    auto it = colunas_.find(UpperCase(coluna));
    return it == colunas_.end() ? Variant() : it->second;
}

std::string TLinhaBoleto::Texto(std::string_view coluna) const { return (*this)[coluna].toString(); }
double TLinhaBoleto::Numero(std::string_view coluna) const { return (*this)[coluna].toDouble(); }
int TLinhaBoleto::Inteiro(std::string_view coluna) const {
    const Variant v = (*this)[coluna];
    // Rounds to nearest instead of truncating: 2.6 gives 3 and 2.4 gives 2.
    return v.isNullOrEmpty() ? 0 : static_cast<int>(std::lround(v.toDouble()));
}

// Currency holds ten-thousandths, so 12.34 is stored as raw 123400. Null or empty gives a default
// Currency.
Currency DinheiroDe(const Variant& valor) {
    if (valor.isNullOrEmpty()) return {};
    // nearbyint follows the default rounding mode: halves go to even.
    return Currency::FromRaw(static_cast<std::int64_t>(std::nearbyint(valor.toDouble() * 10000.0)));
}

// Cuts to at most n characters, not bytes, counting one UTF-8 sequence as one character. A byte
// for which Utf8SequenceLength gives 0 counts as one character, so the loop always advances.
// Example: "ação" with n 2 keeps 'a' and the two-byte 'ç', three bytes in all.
std::string CortaCaracteres(std::string_view texto, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t c = 0; i < texto.size() && c < n; ++c) {
        const std::size_t len = Utf8SequenceLength(texto, i);
        i += len == 0 ? 1 : len;
    }
    return std::string(texto.substr(0, i));
}

namespace {

// Prints a whole number with no decimal places.
std::string Numero0(double v) { return FormatFloat("0", v); }

// A number column as its plain text (12 for 12.0, "" for Null).
std::string NumeroComoTexto(const Variant& v) {
    if (v.isNullOrEmpty()) return {};
    // A value already read as text passes through unchanged, so any leading zeros it has stay.
    if (v.isString()) return v.toString();
    return FloatToStr(v.toDouble());
}

// Keeps ASCII digits only: "12.345-6" gives "123456".
std::string Digitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

bool Contem(std::string_view texto, std::string_view trecho) {
    return texto.find(trecho) != std::string_view::npos;
}

// A date column as dd/mm/yyyy; texts are kept (the query writes some dates
// as text already).
std::string DataTexto(const Variant& v) {
    if (v.isNullOrEmpty()) return {};
    if (v.isString()) return v.toString();
    // A zero date value counts as no date and gives an empty text.
    if (v.toDouble() == 0) return {};
    return FormatDateTime("dd/mm/yyyy", v.toDateTime());
}

TDateTime DataOuZero(const Variant& v) {
    // Null gives a default-constructed TDateTime, which the boleto fields then receive.
    if (v.isNullOrEmpty()) return TDateTime{};
    return v.toDateTime();
}

int CodigoBanco(const TLinhaBoleto& t) { return t.Inteiro("CODIGO_BANCO"); }

} // namespace

// ---- selection and flags ------------------------------------------------------------------

TSelecaoTitulos SelecaoPorOrigem(std::string_view origem) {
    // Origin "A" orders by invoice first, so the titles of one invoice come together. Every other
    // origin orders by title sequence only.
    if (origem == "A") return {"CRITERIO-01", " ORDER BY t.nota_saida, t.sequencial_titulo_receber "};
    return {"CRITERIO-00", " ORDER BY t.sequencial_titulo_receber "};
}

void DecideFlagsTitulo(TFlagsTitulo& flags, std::string_view origem, bool enviar,
                       int naoEmiteBoletoFaturamento, int enviaApenasSeNaoExistir,
                       const std::function<bool()>& existeBoleto) {
    // Origin "A" with sending on and the no-slip-at-billing option at 1 turns sending and listing
    // off and leaves saida untouched. Otherwise the only-if-absent option decides: 1 lists and
    // outputs only when existeBoleto gives false, 0 always lists and outputs, and any other value
    // changes no flag. existeBoleto is called only in the 1 case.
    if (origem == "A" && enviar && naoEmiteBoletoFaturamento == 1) {
        flags.enviar = false;
        flags.listar = false;
        return;
    }
    if (enviaApenasSeNaoExistir == 1) {
        flags.listar = flags.saida = !existeBoleto();
        flags.enviar = enviar;
    } else if (enviaApenasSeNaoExistir == 0) {
        flags.listar = flags.saida = true;
        flags.enviar = enviar;
    }
}

TReusoBoleto DecideReuso(std::string_view operacao, const std::string& caminhoArmazenado,
                         const std::function<bool()>& enviaArmazenado) {
    TReusoBoleto r;
    // For any operation but "N", a stored path alone decides: found, with a defined result of
    // true, and enviaArmazenado is never called. With no path, r is returned as constructed.
    if (operacao != "N") {
        r.encontrado = !caminhoArmazenado.empty();
        if (r.encontrado) r.resultadoDefinido = r.resultado = true;
        return r;
    }
    if (caminhoArmazenado.empty()) return r;
    r.encontrado = true;
    r.resultadoDefinido = true;
    // For "N", the stored file is sent. If sending fails, the result is false and the caller is
    // told to switch off both output and regeneration.
    if (enviaArmazenado()) {
        r.resultado = true;
    } else {
        r.resultado = false;
        r.desligaSaida = true;
        r.desligaRegerar = true;
    }
    return r;
}

TChamadaGerar ChamadaGerenciamento(TOperacaoBoleto operacao, bool segundaOpcaoEdoc) {
    // Viewing with the second e-doc option gives ("M","I"). Otherwise viewing gives ("A","I") and
    // every other operation gives ("A","N").
    if (segundaOpcaoEdoc && operacao == TOperacaoBoleto::opVisualizar) return {"M", "I"};
    return {"A", operacao == TOperacaoBoleto::opVisualizar ? "I" : "N"};
}

// ---- placeholders -----------------------------------------------------------------------

std::string SubstituiMarcadores(std::string texto, const TLinhaBoleto& t, int gerarObsPadraoVariaveis,
                                int opcaoValor, TConsultasInstrucao& consultas, TFlagsObservacao& flags) {
    using shell::SubstituiTexto;
    const double seq = t.Numero("SEQUENCIAL_TITULO_RECEBER");
    // Each step works on a copy: a failing one leaves the text as it was.
    auto passo = [&texto](auto&& f) {
        try {
            std::string novo = f(texto);
            texto = std::move(novo);
        } catch (...) {
        }
    };
    // Always two decimals with no grouping: 2.5 gives "2.50".
    auto f2 = [](const Variant& v) { return FormatFloat("####0.00", v.toDouble()); };

    // A query in consultas that throws does so inside passo, so its marker stays in the text and
    // the later steps still run.
    passo(
        [&](const std::string& s) { return SubstituiTexto(s, "<numero nota>", consultas.NumeroNota(seq)); });
    passo([&](const std::string& s) {
        return SubstituiTexto(s, "<numero pedido>", consultas.NumeroPedido(seq));
    });
    passo([&](const std::string& s) {
        const auto [cliente, agente] = consultas.ClienteAgente(seq);
        return SubstituiTexto(SubstituiTexto(s, "<codigo cliente>", cliente), "<codigo agente>", agente);
    });
    // The flags are reset before their steps, so a value from an earlier title does not carry
    // over. Each is set to 1 only after its marker was found and replaced, even when the
    // replacement is empty.
    flags.valorAbatimento = 0;
    passo([&](const std::string& s) {
        if (!Contem(s, "<valor abatimento>")) return s;
        const double valor = t.Numero("DESCONTO_ABATIMENTO");
        std::string por;
        // With the variable standard observation on, the marker becomes a sentence only for a
        // positive rebate with opcaoValor 0, and otherwise it just disappears. With it off, the
        // marker becomes the bare amount with grouping and two decimals.
        if (gerarObsPadraoVariaveis == 1) {
            if (valor > 0 && opcaoValor == 0)
                por = " Conceder Abatimento de R$" + FormatFloat(",0.00", valor) + " sobre o Valor do Título";
        } else {
            por = FormatFloat(",0.00", valor);
        }
        std::string r = SubstituiTexto(s, "<valor abatimento>", por);
        flags.valorAbatimento = 1;
        return r;
    });
    // "<valor_multa>" with an underscore is replaced here, and "<valor multa>" with a space is
    // replaced below, both with the same VALOR_MULTA value.
    passo([&](const std::string& s) { return SubstituiTexto(s, "<valor_multa>", f2(t["VALOR_MULTA"])); });
    flags.diasProtesto = 0;
    passo([&](const std::string& s) {
        if (!Contem(s, "<dias protesto>")) return s;
        const double dias = t.Numero("DIAS_PROTESTO");
        std::string por;
        if (gerarObsPadraoVariaveis == 1) {
            // FloatToStr prints 10 as "10", so the sentence reads "após 10 dias". Zero or negative
            // days, with the option on, remove the marker.
            if (dias > 0) por = "Sujeito a Protesto após " + FloatToStr(dias) + " dias do Vencimento";
        } else {
            por = FloatToStr(dias);
        }
        std::string r = SubstituiTexto(s, "<dias protesto>", por);
        flags.diasProtesto = 1;
        return r;
    });
    passo([&](const std::string& s) {
        std::string r = SubstituiTexto(s, "<valor multa>", f2(t["VALOR_MULTA"]));
        // "<multa>" and "<percentual multa>" both take the MULTA column. "<valor multa>" goes
        // first, but it does not contain "<multa>", so the order changes nothing.
        r = SubstituiTexto(r, "<multa>", f2(t["MULTA"]));
        return SubstituiTexto(r, "<percentual multa>", f2(t["MULTA"]));
    });
    passo([&](const std::string& s) {
        std::string r = SubstituiTexto(s, "<valor mora diaria>", f2(t["MORA_DIARIA"]));
        return SubstituiTexto(r, "<percentual mora diaria>", f2(t["PERCENTUAL_MORA_DIARIA"]));
    });
    passo([&](const std::string& s) {
        std::string r = SubstituiTexto(s, "<valor desconto>", f2(t["VALOR_DESCONTO"]));
        return SubstituiTexto(r, "<percentual desconto>", f2(t["DESCONTO"]));
    });
    passo([&](const std::string& s) {
        return SubstituiTexto(s, "<data desconto>", DataTexto(t["DATA_DESCONTO"]));
    });
    passo([&](const std::string& s) {
        return SubstituiTexto(s, "<data protesto>", DataTexto(t["DATA_PROTESTO"]));
    });
    return texto;
}

TResultadoInstrucoes MontaInstrucoes(TcbTitulo& boleto, const TContextoInstrucoes& ctx,
                                     TConsultasInstrucao& consultas, TFlagsObservacao& flags) {
    const TLinhaBoleto& t = ctx.titulo;
    TResultadoInstrucoes r;
    // The flag and the instruction list are cleared first, so the boleto keeps nothing from a
    // previous fill.
    boleto.GeraObsevacaoPadraoVariaveis = 0;
    boleto.Instrucoes.clear();
    // Correspondent bank 320 gets no blank spacer before the observation. Under METODO_E it gets
    // no default lines unless the title's bank is 453.
    const bool correspondente320 = ctx.bancoCorrespondente == "320";

    if (ctx.observacao && !ctx.observacao->Nulo("OBSERVACAO_BOLETO")) {
        if (!correspondente320) boleto.Instrucoes.emplace_back("  ");
        const int gerar = ctx.observacao->Inteiro("GERAR_OBS_PADRAO_VARIAVEIS");
        boleto.GeraObsevacaoPadraoVariaveis = gerar;
        r.observacaoOriginal = ctx.observacao->Texto("OBSERVACAO_BOLETO");
        r.observacaoSubstituida =
            SubstituiMarcadores(r.observacaoOriginal, t, gerar, ctx.opcaoValor, consultas, flags);
        boleto.Instrucoes.push_back(r.observacaoSubstituida);
        r.temObservacao = true;
    }

    // Only DM and DMI set the species here. Any other value leaves EspecieDocumento as it was, and
    // the billing-method branches below may set Fatura over either.
    const std::string especie = Trim(t.Texto("ESPECIE_BOLETO"));
    if (especie == "DM")
        boleto.EspecieDocumento = cb::edDuplicataMercantil;
    else if (especie == "DMI")
        boleto.EspecieDocumento = cb::edDuplicataMercantialIndicacao;

    auto add = [&boleto](std::string linha) { boleto.Instrucoes.push_back(std::move(linha)); };
    const int banco = CodigoBanco(t);
    const std::string multa = FloatToStr(t.Numero("MULTA"));
    // The protest term depends on the value. 300.00 still gets 20 days, because only a value above
    // 300 gets 05.
    if (ctx.metodoFaturamento == "METODO_B" && t.Inteiro("EMPRESA_LOCAL") == 1) {
        add("  ");
        add(t.Numero("VALOR") > 300 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                                    : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO");
        add("  ");
        add("C.N.P.J./CEDENTE - " + ctx.cedente.Texto("CGC"));
        add("  ");
        if (!r.temObservacao) {
            add("  ");
            add("  ");
        }
        add("(" + t.Texto("CODIGO_CLIENTE_REPRESENTANTE") + ") (NF: " + FloatToStr(t.Numero("NOTA_SAIDA")) +
            ")");
    } else if (ctx.metodoFaturamento == "METODO_E" && !r.temObservacao) {
        if (banco == 453) {
            boleto.EspecieDocumento = cb::edFatura;
            if (ctx.opcaoValor != 2) add("Apos o vencimento cobrar " + multa + "%");
            add("Sujeito a protesto apos 05 dias do vencimento");
        } else if (!correspondente320) {
            boleto.EspecieDocumento = cb::edFatura;
            if (banco != 1) {
                if (ctx.opcaoValor != 2) add("Apos o vencimento cobrar " + multa + "%");
                add("***Ordem de pagamento nao quita o boleto***");
                // An observation of this title that named its protest days says it already.
                if (flags.diasProtesto == 0) add("Sujeito a protesto apos 03 dias do vencimento");
            }
        }
    } else if (ctx.metodoFaturamento == "METODO_H" && banco == 107) {
        boleto.EspecieDocumento = cb::edFatura;
        // The daily amount is VALOR times MULTA as stored: VALOR 1000 and MULTA 0.033 print 33.00.
        if (ctx.opcaoValor != 2)
            add("Após o vencimento cobrar R$" + FormatFloat(",0.00", t.Numero("VALOR") * t.Numero("MULTA")) +
                " diários, referentes a mora.");
        add("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }

    // opcaoValor 2 marks a value already updated. The fine lines above are skipped for it, and
    // these two closing lines are added under any billing method.
    if (ctx.opcaoValor == 2) {
        add("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
        add("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }
    return r;
}

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Position (1-based) of the first full stop that ends a sentence: a "."
// between two digits is a thousands point ("1.234,56") and ends nothing.
std::size_t FimDeFrase(std::string_view s) {
    // Returns 0 when no such stop exists. A stop in the first or last position always counts.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '.') continue;
        if (i > 0 && i + 1 < s.size() && Digito(s[i - 1]) && Digito(s[i + 1])) continue;
        // i + 1, so the stop stays with the sentence it ends.
        return i + 1;
    }
    return 0;
}

} // namespace

// Always gives exactly eight lines. With a non-blank observation, CR and LF are dropped, and each
// line takes the text up to the next sentence stop, trimmed and cut to 70 characters. Once no stop
// is left, FimDeFrase gives 0 and the remaining lines are empty. So "Pague. Até 10.000,00." gives
// "Pague.", "Até 10.000,00." and six empty lines.
std::vector<std::string> OitoLinhas(const std::string& observacaoSubstituida,
                                    const std::vector<std::string>& instrucoes) {
    std::vector<std::string> linhas;
    if (!Trim(observacaoSubstituida).empty()) {
        std::string resto;
        for (char c : observacaoSubstituida)
            if (c != '\r' && c != '\n') resto += c;
        for (int i = 0; i < 8; ++i) {
            const std::size_t p = FimDeFrase(resto);
            linhas.push_back(CortaCaracteres(Trim(resto.substr(0, p)), 70));
            resto.erase(0, p);
        }
        return linhas;
    }
    // With no observation, the first eight instructions are cut to 70 characters each, and missing
    // ones are filled with empty lines.
    for (std::size_t i = 0; i < 8; ++i)
        linhas.push_back(i < instrucoes.size() ? CortaCaracteres(instrucoes[i], 70) : std::string());
    return linhas;
}

// ---- filling ----------------------------------------------------------------------------

double BancoDaObservacao(const std::string& bancoCorrespondente, double codigoBanco) {
    // A non-empty correspondent code takes the place of the title's bank: "320" gives 320 whatever
    // codigoBanco is.
    if (!bancoCorrespondente.empty()) return StrToFloat(bancoCorrespondente);
    return codigoBanco;
}

std::string CarteiraBoleto(const TLinhaBoleto& t, const std::string& metodoFaturamento) {
    const int banco = CodigoBanco(t);
    const int registrada = t.Inteiro("COBRANCA_REGISTRADA");
    const int tipoCobranca = t.Inteiro("TIPO_COBRANCA_CARTEIRA");
    // With a print wallet set, banks 741 and 399 with charge type 0 get fixed wallets, and every
    // other case prints that column. For example, bank 399, registered, type 1, prints the column.
    // Without it, 399 picks CSB or CNR by registration alone, and banks with no fixed wallet fall
    // back to CARTEIRA.
    if (!t.Nulo("CARTEIRA_IMPRESSAO")) {
        if (banco == 741) return "19";
        if (banco == 399 && registrada == 1 && tipoCobranca == 0) return "CSB";
        if (banco == 399 && registrada == 0 && tipoCobranca == 0) return "CNR";
        return t.Texto("CARTEIRA_IMPRESSAO");
    }
    if (banco == 453) return "CS-46";
    if (banco == 422 && metodoFaturamento == "METODO_H") return "02";
    if (banco == 399) return registrada == 1 ? "CSB" : "CNR";
    if (banco == 741) return "19";
    return t.Texto("CARTEIRA");
}

namespace {

// Characters `de` to `ate` (1-based, inclusive) of a text, as far as it goes.
std::string Trecho(const std::string& s, std::size_t de, std::size_t ate) {
    // de must be at least 1. A shorter text gives what it has: "12345678" from 5 to 13 gives
    // "5678", and fewer than de characters give empty.
    if (s.size() < de) return {};
    return s.substr(de - 1, ate - de + 1);
}

} // namespace

// Fills b in the order of the numbered step comments. Step 22 reads conta.BancoCorrespondente, set
// in steps 10-11. Step 24 reads flags.valorAbatimento, which MontaInstrucoes writes in step 22, so
// moving steps changes results.
TResultadoPreenchimento PreencheBoleto(TcbTitulo& b, const TContextoPreenchimento& ctx,
                                       TConsultasInstrucao& consultas, TFlagsObservacao& flags) {
    const TLinhaBoleto& t = ctx.titulo;
    const TLinhaBoleto& ag = ctx.agencia;
    const TLinhaBoleto& ced = ctx.cedente;
    const int banco = CodigoBanco(t);
    auto& cedente = b.Cedente();
    auto& conta = cedente.ContaBancaria();
    TResultadoPreenchimento r;

    // 1-3: payment place, receipt line, dates and integers.
    if (!t.Nulo("LOCAL_PAGAMENTO"))
        b.LocalPagamento = t.Texto("LOCAL_PAGAMENTO");
    else
        b.LocalPagamento = banco == 341 ? "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ" : t.Texto("CIDADE");
    cedente.LinhaDigitavelRecibPagador = t.Texto("LINHA_DIGITAVEL_RECIB_PAGADOR");
    b.DataVencimento = DataOuZero(t["DATA_VENCIMENTO"]);
    b.DataJuliana = t.Texto("VENCIMENTO_JULIANO");
    b.Parcela = t.Texto("PARCELA");
    b.TipoIdentificadorBoleto = t.Inteiro("TIPO_IDENTIFICADOR_BOLETO");
    b.CobrancaRegistrada = t.Inteiro("COBRANCA_REGISTRADA");

    // 4-7: bank and assignor.
    conta.Banco().SetCodigo(banco == 107 || banco == 741 ? "237" : NumeroComoTexto(t["CODIGO_BANCO"]));
    cedente.Nome = t.Nulo("NOME_CEDENTE") ? ced.Texto("CEDENTE") : t.Texto("NOME_CEDENTE");
    // Bank 604 replaces whichever name was chosen above with the beneficiary name.
    if (banco == 604) cedente.Nome = t.Texto("NOME_BENEFICIARIO");
    if (t.Inteiro("IMPRIME_ENDERECO_CEDENTE") == 1) cedente.EnderecoCedente = t.Texto("ENDERECO_CEDENTE");
    cedente.IdentificacaoEmpresa = t.Texto("IDENTIFICACAO_EMPRESA_COBRANCA");
    cedente.CodigoEmpresaBanco = t.Texto("CODIGO_EMPRESA_BANCO");

    // 8-9: assignor code, digit and convênio.
    const std::string codigoTexto = NumeroComoTexto(t["CODIGO_CEDENTE"]);
    // Banks 707 and 224 pad the code to nine digits and take the convênio from the DAYCOVAL
    // operation. Bank 33 with a code text of at most seven characters pads to seven: 12345 gives
    // "0012345".
    if (banco == 707) {
        cedente.CodigoCedente = FormatFloat("000000000", t.Numero("CODIGO_CEDENTE_DAYCOVAL"));
        cedente.DigitoCodigoCedente = t.Texto("DIGITO_CEDENTE_DAYCOVAL");
        cedente.CodigoConvenio = t.Texto("OPERACAO_DAYCOVAL");
    } else if (banco == 224) {
        cedente.CodigoCedente = FormatFloat("000000000", t.Numero("CODIGO_CEDENTE"));
        cedente.DigitoCodigoCedente = t.Texto("DIGITO_CEDENTE");
        cedente.CodigoConvenio = t.Texto("OPERACAO_DAYCOVAL");
    } else {
        const bool sete = banco == 33 && Utf8Length(codigoTexto) <= 7;
        cedente.CodigoCedente = FormatFloat(sete ? "0000000" : "000000000", t.Numero("CODIGO_CEDENTE"));
        cedente.DigitoCodigoCedente = t.Texto("DIGITO_CEDENTE");
        cedente.CodigoConvenio = t.Texto("CODIGO_EMPRESA_BANCO");
    }
    // Bank 104 is flagged only when the code text has exactly seven characters. The code stored
    // above is padded to nine digits in that case all the same.
    cedente.Cedente7posicoes = banco == 104 && Utf8Length(codigoTexto) == 7;

    // 10-11: account.
    conta.NumeroConta = t.Texto("CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = t.Texto("DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = t.Texto("TIPO_CONTA");
    conta.BancoCorrespondente = NumeroComoTexto(t["BANCO_CORRESPONDENTE"]);
    conta.UsoBanco = t.Texto("USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = t.Inteiro("IMPRIME_DIGITO_VERIFICADOR");
    conta.CIP = t.Texto("CIP");
    conta.NossoNumeroRegraPadrao = t.Inteiro("NOSSO_NUMERO_REGRA_PADRAO");
    conta.BoletoResponsabilidade =
        t.Nulo("BOLETO_RESPONSABILIDADE") ? "B" : t.Texto("BOLETO_RESPONSABILIDADE");
    // Only "S" means acceptance; any other text, Null included, gives no.
    b.AceiteDocumento = t.Texto("ACEITE_COBRANCA") == "S" ? cb::adSim : cb::adNao;

    // 12-15: what single banks differ in.
    if (banco == 246 || banco == 643) cedente.CodigoConvenio = t.Texto("CODIGO_CONVENIO_PAGAMENTO");
    if (banco == 453) {
        const std::string id = t.Texto("IDENTIFICACAO_EMPRESA_COBRANCA");
        // The contract type, number and digit are positions 5-6, 7-13 and 14 of the company
        // identification. A shorter identification gives shorter or empty parts.
        conta.TipoContrato = Trecho(id, 5, 6);
        conta.NumeroContrato = Trecho(id, 7, 13);
        conta.DigitoContrato = Trecho(id, 14, 14);
    }
    // Correspondent 320 takes the assignor's legal name, registration and address from the
    // assignor row, not from the title.
    if (conta.BancoCorrespondente == "320") {
        cedente.RazaoSocial = ced.Texto("CEDENTE");
        cedente.NumeroCPFCGC = shell::NumeroZeros15(ced.Texto("CGC"));
        cedente.Endereco().Rua = ced.Texto("ENDERECO");
        cedente.Endereco().CEP = ced.Texto("CEP");
        cedente.Endereco().Bairro = ced.Texto("BAIRRO");
        cedente.Endereco().Cidade = ced.Texto("CIDADE");
        cedente.Endereco().Estado = ced.Texto("UF");
    }
    if (banco == 399 && t.Inteiro("COBRANCA_REGISTRADA") == 0) {
        cedente.Endereco().Rua = t.Texto("ENDERECO_CEDENTE");
        cedente.Endereco().Complemento = t.Texto("COMPLEMENTO_CEDENTE");
    }

    // 16: agency data, kept for the homologation snapshot.
    conta.CodigoAgencia = ag.Texto("CODIGO_AGENCIA_DEFAULT");
    conta.DigitoAgencia = ag.Texto("DIGITO_AGENCIA_DEFAULT");
    conta.CodigoAgenciaCorrespondente = ag.Texto("CODIGO_AGENCIA_CORRESPONDENTE");
    conta.DigitoAgenciaCorrespondente = ag.Texto("DIGITO_AGENCIA_CORRESPONDENTE");
    conta.NumeroContaCorrespondente = ag.Texto("NUMERO_CONTA_CORRESPONDENTE");
    conta.DigitoContaCorrespondente = ag.Texto("DIGITO_CONTA_CORRESPONDENTE");
    conta.PostoAgencia = ag.Texto("POSTO_AGENCIA");
    // No observation is passed, since only the agency texts are used here.
    const TTextosHomologacao textos = TextosDaHomologacao(ag, nullptr);
    r.postoAgencia = textos.postoAgencia;
    r.dadosAgencia = textos.dadosAgencia;

    // 17-19: document, wallet and value.
    b.DataDocumento = DataOuZero(t["DATA_EMISSAO"]);
    b.NumeroDocumento = shell::LimpaNomeArquivo(t.Texto("NUMERO_TITULO"));
    b.DataProcessamento = ctx.agora;
    b.NossoNumero = ctx.nossoNumero;
    b.Carteira = CarteiraBoleto(t, ctx.metodoFaturamento);
    b.ValorDocumento = DinheiroDe(t["VALOR"]);

    // 20-21: discount, rebate and interest, none for a value already updated.
    if (ctx.opcaoValor != 2) {
        const std::string& m = ctx.metodoFaturamento;
        if (m == "METODO_C" || m == "METODO_H" || m == "METODO_E") {
            b.ValorAbatimento = DinheiroDe(t["VALOR_DESCONTO"]);
            if (m == "METODO_E") b.DataAbatimento = DataOuZero(t["DATA_DESCONTO"]);
        } else {
            b.DataDesconto = DataOuZero(t["DATA_DESCONTO"]);
            b.ValorDesconto = DinheiroDe(t["VALOR_DESCONTO"]);
        }
        // Under METODO_C the mora is a percentage of the value: VALOR 1000 and MORA_DIARIA 0.5
        // give 5.00. Otherwise the column holds the amount itself.
        if (ctx.calculoMora == "METODO_C")
            b.ValorMoraJuros = DinheiroDe(t.Numero("VALOR") * t.Numero("MORA_DIARIA") / 100.0);
        else
            b.ValorMoraJuros = DinheiroDe(t["MORA_DIARIA"]);
    }

    // 22: instructions and species.
    const TContextoInstrucoes ci{
        t, ctx.observacao, ced, ctx.metodoFaturamento, conta.BancoCorrespondente, ctx.opcaoValor};
    r.instrucoes = MontaInstrucoes(b, ci, consultas, flags);

    // 23: payer.
    auto& sacado = b.Sacado();
    sacado.Nome = t.Texto("NOME_CLIENTE");
    // Only type "F" is a person, and its number is kept as read. Every other type is treated as a
    // company.
    if (t.Texto("TIPO_INSCRICAO") == "F") {
        sacado.TipoInscricao = cb::tiPessoaFisica;
        sacado.NumeroCPFCGC = t.Texto("CNPJ_CLIENTE");
    } else {
        sacado.TipoInscricao = cb::tiPessoaJuridica;
        // The layouts lay the number into the CNPJ mask from the left: fifteen
        // digits would print shifted by one ("03.456.789/0000-13"), so a
        // CNPJ keeps its fourteen.
        std::string cnpj = shell::NumeroZeros15(t.Texto("CNPJ_CLIENTE"));
        if (cnpj.size() == 15 && cnpj[0] == '0') cnpj.erase(0, 1);
        sacado.NumeroCPFCGC = cnpj;
    }
    sacado.Endereco().Rua = t.Texto("ENDERECO");
    sacado.Endereco().CEP = t.Texto("CEP");
    sacado.Endereco().Bairro = t.Texto("BAIRRO");
    sacado.Endereco().Cidade = t.Texto("CIDADE");
    sacado.Endereco().Estado = t.Texto("UF");

    // 24: rebate, unless an observation already spoke of it.
    b.DescontoAbatimento =
        ctx.parametros.Inteiro("DESCONTO_ABATIMENTO_BOLETO") == 1 && flags.valorAbatimento == 0
            ? DinheiroDe(t["DESCONTO_ABATIMENTO"])
            : Currency{};

    // 25: avalist.
    if (!conta.BancoCorrespondente.empty() || t.Inteiro("IMPRIME_SACADOR_AVALISTA") == 1) {
        auto& avalista = b.SacadoAvalista();
        avalista.Nome = t.Texto("SACADOR_AVALISTA");
        const std::string d = Digitos(t.Texto("SACADOR_AVALISTA_CNPJ"));
        if (d.empty())
            avalista.NumeroCPFCGC = std::string(15, '0');
        else
            avalista.NumeroCPFCGC = d.size() >= 14 ? d : std::string(14 - d.size(), '0') + d;
    }

    // 26: delivery proof.
    if (!ctx.financeiro.Vazia())
        b.ImprimeComprovanteEntrega =
            ctx.financeiro.Inteiro("IMPRIME_COMPROVANTE_ENTREGA") == 1 ? cb::aSim : cb::aNao;
    return r;
}

// ---- storing and e-mailing ----------------------------------------------------------------

std::string NomeArquivoBoletoPadrao(double sequencialTitulo, TDateTime agora) {
    // The name is "Tit", the title sequence, the digits of the date and the long time, then
    // ".pdf". The locale's date and time formats decide the order of those digits.
    const std::string data = DateToStr(agora) + " " + FormatDateTime(Formats().longTimeFormat, agora);
    return "Tit" + Numero0(sequencialTitulo) + Digitos(data) + ".pdf";
}

std::string NomeArquivoArmazenado(const std::string& nomeArquivo, double sequencialTitulo, TDateTime agora) {
    // Keeps only the last path part, drops control characters and every "..", and trims.
    // "C:\\tmp\\..\\boleto.pdf " gives "boleto.pdf". "..." leaves "." after the removal, so it
    // falls back to the standard name.
    std::string nome = Trim(nomeArquivo);
    const std::size_t barra = nome.find_last_of("/\\");
    if (barra != std::string::npos) nome.erase(0, barra + 1);
    std::string limpo;
    for (char c : nome)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) limpo += c;
    limpo = ReplaceAll(limpo, "..", "");
    limpo = Trim(limpo);
    if (limpo.empty() || limpo == ".") return NomeArquivoBoletoPadrao(sequencialTitulo, agora);
    return limpo;
}

// Joins with ";" and no spaces. An empty list gives an empty text, and empty entries still add
// their separator: {"a","","b"} gives "a;;b".
std::string JuntaEmails(const std::vector<std::string>& emails) {
    std::string r;
    for (const auto& e : emails) {
        if (!r.empty()) r += ";";
        r += e;
    }
    return r;
}

std::vector<std::pair<std::string, std::string>> TagsNotificacao(const TLinhaBoleto& d,
                                                                 const std::string& nomeAnexo) {
    // The client lists, totals and credit-limit tags are always replaced with empty text. The
    // client name comes from RAZAO_SOCIAL.
    std::vector<std::pair<std::string, std::string>> tags = {
        {"<EMPRESA_CNPJ>", d.Texto("EMPRESA_CNPJ")},
        {"<EMPRESA_RAZAO_SOCIAL>", d.Texto("EMPRESA_RAZAO_SOCIAL")},
        {"<EMPRESA_ENDERECO>", d.Texto("EMPRESA_ENDERECO")},
        {"<EMPRESA_CEP>", d.Texto("EMPRESA_CEP")},
        {"<EMPRESA_UF>", d.Texto("EMPRESA_UF")},
        {"<EMPRESA_CIDADE>", d.Texto("EMPRESA_CIDADE")},
        {"<CLIENTE_CNPJ>", d.Texto("CLIENTE_CNPJ")},
        {"<CLIENTE_RAZAO_SOCIAL>", d.Texto("RAZAO_SOCIAL")},
        {"<CLIENTE_LISTA_ATRASADOS>", ""},
        {"<CLIENTE_TOTAL_ATRASADOS>", ""},
        {"<CLIENTE_LISTA_VENCER>", ""},
        {"<CLIENTE_TOTAL_VENCER>", ""},
        {"<CLIENTE_LISTA_ABERTOS>", ""},
        {"<CLIENTE_TOTAL_ABERTOS>", ""},
        {"<CLIENTE_LIMITE_CREDITO>", ""},
        {"<CLIENTE_SALDO_LIMITE_CREDITO>", ""},
        {"<TITULO_DATA_VENCIMENTO>",
         d.Nulo("DATA_VENCIMENTO") ? "" : DateToStr(d["DATA_VENCIMENTO"].toDateTime())},
        {"<TITULO_NUMERO_NOTA>", NumeroComoTexto(d["NOTA_SAIDA"])},
    };
    // <LISTA_ANEXO> is added only when there is an attachment name.
    if (!nomeAnexo.empty()) tags.emplace_back("<LISTA_ANEXO>", nomeAnexo);
    return tags;
}

bool AbreSaida(const Variant& modoEmissaoDocumento, int imprimir) {
    // Output opens for viewing mode "V" or when printing is 0, whichever holds.
    return modoEmissaoDocumento.toString() == "V" || imprimir == 0;
}

// ---- homologation ----------------------------------------------------------------------

const std::vector<TCampoHomologacao>& CamposHomologacao() {
    // Positions in this list are read by number in MontaChaveHomologacao. Entry 42 comes from the
    // financial row, 43 and 44 from the texts, 47 from the joined agency data, 48-52 are skipped,
    // and 53 comes from parametros. Inserting or moving an entry shifts all of these.
    static const std::vector<TCampoHomologacao> campos = {
        {"NUMERO_DOCUMENTO_BOLETO", "Número Documento"},
        {"IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento"},
        {"COMPLEMENTO_CEDENTE", "Complemento Cedente"},
        {"VALOR_MINIMO_BOLETO", "Valor Mínimo Boleto"},
        {"NAO_EMITE_BOLETO_FATURAMENTO", "Não Imprimir/Enviar Boleto no Faturamento"},
        {"TAXA_ADICIONAL", "Taxa Adicional"},
        {"PERCENTUAL_MORA_DIARIA", "Mora Diária"},
        {"LOCAL_PAGAMENTO", "Local Pagamento"},
        {"CARTEIRA", "Carteira"},
        {"CARTEIRA_IMPRESSAO", "Carteira Boleto"},
        {"ESPECIE_BOLETO", "Espécie Boleto"},
        {"NOME_CEDENTE", "Nome Cedente"},
        {"IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço Cedente"},
        {"ENDERECO_CEDENTE", "Endereço Cedente"},
        {"IMPRIME_SACADOR_AVALISTA", "Imprime Sacador Avalista"},
        {"USO_BANCO_COBRANCA", "Uso Banco"},
        {"IMPRIME_DIGITO_VERIFICADOR", "Imprime Dígito Verificador"},
        {"NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para o Nosso Número"},
        {"ACEITE_COBRANCA", "Aceite"},
        {"CODIGO_CEDENTE_FORMATADO", "Código Cedente Formatado"},
        {"CODIGO_CEDENTE", "Código Cedente"},
        {"DIGITO_CEDENTE", "Dígito Cedente"},
        {"CODIGO_EMPRESA_BANCO", "Código Empresa Banco"},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"},
        {"SEQ_CONTA_CORRENTE_DEFAULT", "Sequencial Conta Corrente Default"},
        {"CONTA_CORRENTE_DEFAULT", "Conta Corrente Default"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "Dígito Conta Corrente Default"},
        {"TIPO_CONTA", "Tipo Conta"},
        {"MULTA", "Multa"},
        {"TIPO_IDENTIFICADOR_BOLETO", "Tipo Identificador Boleto"},
        {"COBRANCA_REGISTRADA", "Cobrança Registrada"},
        {"TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança"},
        {"CIP", "CIP"},
        {"BOLETO_RESPONSABILIDADE", "Responsabilidade Boleto"},
        {"DIAS_PROTESTO", "Dias Protesto"},
        {"CODIGO_CONVENIO_PAGAMENTO", "Convênio Pagamento"},
        {"LINHA_DIGITAVEL_RECIB_PAGADOR", "Imprime Linha Digitável no Recibo do Pagador"},
        {"OPERACAO_DAYCOVAL", "Operação DAYCOVAL"},
        {"CODIGO_CEDENTE_DAYCOVAL", "Código Cedente DAYCOVAL"},
        {"DIGITO_CEDENTE_DAYCOVAL", "Dígito Cedente DAYCOVAL"},
        {"NOME_BENEFICIARIO", "Nome Beneficiário"},
        {"IMPRIME_COMPROVANTE_ENTREGA", "Imprime Comprovante Entrega"},
        {"V_ObservacaoBoleto", "Observação"},
        {"V_PostoAgencia", "Posto Agência"},
        {"SEQ_CONTA_CORRESPONDENTE", "Conta Correspondente"},
        {"BANCO_CORRESPONDENTE", "Banco Correspondente"},
        {"CODIGO_AGENCIA_DEFAULT", "Agencia Default"},
        {"DIGITO_AGENCIA_DEFAULT", "Dígito Agência Default"},
        {"CODIGO_AGENCIA_CORRESPONDENTE", "Agência Correspondente"},
        {"DIGITO_AGENCIA_CORRESPONDENTE", "Dígito Agência Correspondente"},
        {"NUMERO_CONTA_CORRESPONDENTE", "Conta Correspondente"},
        {"DIGITO_CONTA_CORRESPONDENTE", "Dígito Conta Correspondente"},
        {"DESCONTO_ABATIMENTO_BOLETO", "Desconto Abatimento Boleto"},
        {"NOSSO_NUMERO_INI", "Início Faixa"},
        {"NOSSO_NUMERO_FIM", "Fim Faixa"},
        {"PREFIXO_BOLETO", "Prefixo/Código Convenio"},
        {"QUANTIDADE_RESTA_MSG", "Quantidade para Aviso"},
        {"FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa"},
    };
    return campos;
}

TTextosHomologacao TextosDaHomologacao(const TLinhaBoleto& ag, const TLinhaBoleto* observacao) {
    TTextosHomologacao r;
    if (observacao && !observacao->Nulo("OBSERVACAO_BOLETO"))
        r.observacao = observacao->Texto("OBSERVACAO_BOLETO");
    r.postoAgencia = ag.Texto("POSTO_AGENCIA");
    // The six agency values are joined with "|" in the same order as entries 47-52, which the key
    // then carries as the single entry 47.
    r.dadosAgencia = ag.Texto("CODIGO_AGENCIA_DEFAULT") + "|" + ag.Texto("DIGITO_AGENCIA_DEFAULT") + "|" +
                     ag.Texto("CODIGO_AGENCIA_CORRESPONDENTE") + "|" +
                     ag.Texto("DIGITO_AGENCIA_CORRESPONDENTE") + "|" +
                     ag.Texto("NUMERO_CONTA_CORRESPONDENTE") + "|" + ag.Texto("DIGITO_CONTA_CORRESPONDENTE");
    return r;
}

// Turns 58 entries into 53 fields joined by "|", with no separator before the first. Column values
// pass through NumeroComoTexto, so 12.0 appears as "12" and Null as an empty field. The three
// texts are used as given.
std::string MontaChaveHomologacao(const TLinhaBoleto& titulo, const TLinhaBoleto& financeiro,
                                  const TLinhaBoleto& parametros, const TTextosHomologacao& textos) {
    std::string chave;
    const auto& campos = CamposHomologacao();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        const std::size_t n = i + 1;
        if (n >= 48 && n <= 52) continue; // 47 carries the six agency values already joined
        if (n > 1) chave += "|";
        std::string v;
        if (n == 42)
            v = NumeroComoTexto(financeiro[campos[i].valor]);
        else if (n == 43)
            v = textos.observacao;
        else if (n == 44)
            v = textos.postoAgencia;
        else if (n == 47)
            v = textos.dadosAgencia;
        else if (n == 53)
            v = NumeroComoTexto(parametros[campos[i].valor]);
        else
            v = NumeroComoTexto(titulo[campos[i].valor]);
        chave += v;
    }
    return chave;
}

std::vector<TDivergencia> ComparaChaves(const std::string& aprovada, const std::string& atual,
                                        bool& contagemDiferente) {
    auto separa = [](const std::string& s) {
        std::string semQuebras;
        for (char c : s)
            if (c != '\r' && c != '\n') semQuebras += c;
        // Line breaks are dropped before splitting, so a key stored with CR or LF matches the same
        // key without them.
        return Split(semQuebras, '|');
    };
    // An empty approved key gives no fields, so against a 53-field key the count message reads -1
    // and 52.
    const std::vector<std::string> a = aprovada.empty() ? std::vector<std::string>{} : separa(aprovada);
    const std::vector<std::string> b = separa(atual);
    std::vector<TDivergencia> d;
    // A count difference is reported alone. With equal counts, each differing field is listed with
    // the legend at the same index of CamposHomologacao.
    contagemDiferente = a.size() != b.size();
    if (contagemDiferente) {
        d.push_back({"ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE",
                     std::to_string(static_cast<long long>(a.size()) - 1),
                     std::to_string(static_cast<long long>(b.size()) - 1)});
        return d;
    }
    const auto& campos = CamposHomologacao();
    for (std::size_t i = 0; i < campos.size() && i < a.size(); ++i)
        if (a[i] != b[i]) d.push_back({campos[i].legenda, a[i], b[i]});
    return d;
}

// ---- range warning -------------------------------------------------------------------------

TAvisoFaixa AvisoFaixaNossoNumero(const TLinhaBoleto& f) {
    TAvisoFaixa r;
    // An empty row or a Null range end gives no message and a result of false.
    if (f.Vazia() || f.Nulo("NOSSO_NUMERO_FIM")) return r;
    const double ultimo = f.Numero("NUMERO_BOLETO");
    const double fim = f.Numero("NOSSO_NUMERO_FIM");
    // The next number is the last used plus one. With last 99 and end 100, the "acabou" text shows
    // with a result of false; with last 100, the result is true.
    const double proximo = ultimo + 1;
    // Any type other than "B" words the message with the account's name.
    const bool porBanco = f.Texto("TIPO_NUMERACAO_BOLETO") == "B";
    std::string abertura;
    std::string frase;
    if (fim <= proximo) {
        r.resultado = proximo > fim;
        abertura = "A faixa de nosso-número ";
        frase = porBanco ? "acabou!" : "da conta corrente " + f.Texto("NOME_CONTA") + " acabou!";
    } else if (fim <= ultimo + f.Numero("QUANTIDADE_RESTA_MSG") && f.Inteiro("FLAG_MENSAGEM") == 1) {
        abertura = "A faixa de nosso-número atual ";
        frase =
            porBanco ? "está acabando!!" : "da conta corrente " + f.Texto("NOME_CONTA") + " está acabando!!";
    } else {
        return r;
    }
    r.mostra = true;
    // Lines are broken with CR, which MostraMensagemNossoNumero turns into newlines for its label.
    // The current number prints as a whole number, and the limit prints as the column's text.
    r.mensagem = abertura + frase + "\rNosso-Número: \r Atual  -> " + Numero0(proximo) + "\r Limite -> " +
                 f.Texto("NOSSO_NUMERO_FIM") + "\r\rEntre em contato com o Banco " + f.Texto("NOME_BANCO") +
                 ", para obter uma nova faixa.";
    return r;
}

Variant IifVariant(const Variant& valor, const Variant& comparando, const Variant& igual,
                   const Variant& diferente) {
    // Compares with Variant's ==, and the chosen Variant is returned as a copy.
    return valor == comparando ? igual : diferente;
}

} // namespace zanto::bankslip_issue
