#!/usr/bin/env bash
# scripts/new-screen into a temporary tree: the files of a list and of its
# record screen appear, paired by name; bad arguments and existing files are
# refused without writing anything.
set -uo pipefail
script=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export NEW_SCREEN_ROOT=$root
fail=0
check() { # <description> <command...>
    local what=$1
    shift
    if ! "$@"; then
        echo "FAILED: $what"
        fail=1
    fi
}
# shellcheck disable=SC2317 # called through check
has() { grep -qxF -- "$2" "$root/$1"; } # <file> <whole line>

out=$("$script" contracts U_Contratos --list 2>&1) || { echo "list refused: $out"; exit 1; }
for f in U_Contratos.h U_Contratos.cpp U_Contratos.ui U_Contratos.sql tests/U_Contratos_test.cpp; do
    check "list file $f" test -s "$root/contracts/$f"
done
check "list pairs with its record" has contracts/U_Contratos.cpp \
    '    ParDoRegistro(Q_Contratos, F_Contrato, &TF_Contrato::DS_Contrato, DBGrid1);'
check "list includes its record" has contracts/U_Contratos.cpp '#include "contracts/U_Contrato.h"'
check "query names its update object" has contracts/U_Contratos.sql '-- name: Q_Contratos update: Upd_Contratos'
check "ui class" has contracts/U_Contratos.ui '  <widget class="QWidget" name="TF_Contratos">'
check "CMake line printed" grep -qF 'zanto_screen(zanto_contracts U_Contratos)' <<<"$out"

out=$("$script" contracts U_Contrato --record 2>&1) || { echo "record refused: $out"; exit 1; }
for f in U_Contrato.h U_Contrato.cpp U_Contrato.ui tests/U_Contrato_test.cpp; do
    check "record file $f" test -s "$root/contracts/$f"
done
check "record has no statements" test ! -e "$root/contracts/U_Contrato.sql"
check "record's data source is the one the list binds" has contracts/U_Contrato.h '    TDataSource DS_Contrato{nullptr, "DS_Contrato"};'
check "record on the first family" has contracts/U_Contrato.h 'class TF_Contrato : public shell::TF_DetailGrid2, public Ui::TF_Contrato {'

before=$(cd "$root" && find . -type f | sort | xargs md5sum)
refuse() { # <description> <args...>
    local what=$1
    shift
    if "$script" "$@" >/dev/null 2>&1; then
        echo "FAILED: accepted $what"
        fail=1
    fi
}
refuse "an existing unit" contracts U_Contrato --record
refuse "a list over an existing unit" contracts U_Contratos --list U_Outro
refuse "a unit without a prefix" contracts Contratos --list
refuse "a subsystem with capitals" Contracts U_Pedidos --list
refuse "an unknown family" contracts U_Pedidos --consult
refuse "a list that is its own record" contracts U_Pedido --list U_Pedido
refuse "a record with a record unit" contracts U_Pedido --record U_Outro
after=$(cd "$root" && find . -type f | sort | xargs md5sum)
check "refusals write nothing" test "$before" = "$after"
exit $fail
