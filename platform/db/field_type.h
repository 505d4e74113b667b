// Field and parameter data types of the dataset classes.
//
// The ordinals follow the platform's own numbering, because some screens keep
// a field's type as its number (the filter dialog's parameter table).
#pragma once

#include <string_view>

namespace zanto {

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
};

// Texts: ftString, ftFixedChar, ftWideString (not the memos).
constexpr bool IsStringType(TFieldType t) { return t == ftString || t == ftFixedChar || t == ftWideString; }
// Whole numbers: ftSmallint, ftInteger, ftWord, ftAutoInc, ftLargeint.
constexpr bool IsIntegerType(TFieldType t) {
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint;
}
// Whole numbers and ftFloat, ftCurrency, ftBCD.
constexpr bool IsNumericType(TFieldType t) {
    return IsIntegerType(t) || t == ftFloat || t == ftCurrency || t == ftBCD;
}
// ftDate, ftTime, ftDateTime.
constexpr bool IsDateType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }
// Large objects: memos, pictures, binary.
constexpr bool IsBlobType(TFieldType t) {
    return t == ftBlob || t == ftMemo || t == ftGraphic || t == ftFmtMemo || t == ftParadoxOle ||
           t == ftDBaseOle || t == ftTypedBinary;
}
// Bytes without text meaning: bound as blobs.
constexpr bool IsBinaryType(TFieldType t) {
    return t == ftBlob || t == ftGraphic || t == ftBytes || t == ftVarBytes || t == ftParadoxOle ||
           t == ftDBaseOle || t == ftTypedBinary;
}

// "ftString", ...
std::string_view FieldTypeName(TFieldType t);
// The platform's field class for the type: "TStringField", "TFloatField",
// "TDateTimeField", "TMemoField", "TBlobField" ...
std::string_view FieldClassName(TFieldType t);

} // namespace zanto
