// Amounts and whole numbers written out in Portuguese words, for notes and
// cheques that print a value "por extenso".
//
// Lower case, masculine ("um", "dois"), "mil" without "um", and "e" between
// hundreds, tens and units and before a last group below one hundred or a
// whole hundred ("mil e cem", "mil e vinte", but "mil cento e um"). Whole
// millions and billions take "de" before the currency ("um milhão de
// reais"). Up to 999.999.999.999,99; a negative amount or one above that
// raises EConvertError.
#pragma once

#include "platform/core/currency.h"

#include <cstdint>
#include <string>

namespace zanto::shell {

// The currency's four words. Blank words (all " " or empty) leave the
// currency out: the whole part alone, for days and years.
struct PalavrasMoeda {
    std::string singular = "real";
    std::string plural = "reais";
    std::string centavoSingular = "centavo";
    std::string centavoPlural = "centavos";
};

// The amount, rounded to cents (half away from zero): "um real e um
// centavo", "cinquenta centavos", "zero reais".
std::string Extenso(Currency valor, const PalavrasMoeda& palavras = {});

// A whole number without currency: "cinco", "dois mil e vinte e seis".
std::string ExtensoInteiro(std::int64_t numero);

} // namespace zanto::shell
