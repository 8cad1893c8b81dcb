#!/usr/bin/env bash
# Index import speed against its floor: the same rows sent as plain INSERT
# statements through isql-fb into a fresh database, in one transaction.
#
#   bench/indices_bench.sh                     # 30 years of business days, ~100,000 rows
#   MESES_GUIA=24 bench/indices_bench.sh       # a smaller guide table
#
# Builds nothing: expects tolv-cli and gerar_pacote_indices in the build directory
# (scripts/build tolv-cli gerar_pacote_indices). Wall time and peak memory come from
# /usr/bin/time -v; both runs start from a program directory made by `tolv-cli init`.
set -euo pipefail

. "$(dirname "$0")/comum.sh"
GEN=$BUILD/bench/gerar_pacote_indices
ANO_INICIAL=${ANO_INICIAL:-1990}
ANO_FINAL=${ANO_FINAL:-2019}
MESES_GUIA=${MESES_GUIA:-140}
require indices_bench "$CLI" "$GEN" /usr/bin/time isql-fb

scratch indices_bench

"$GEN" --saida "$WORK/IND_TOLV.zip" --insercoes "$WORK/insercoes.sql" --ano-inicial "$ANO_INICIAL" \
  --ano-final "$ANO_FINAL" --meses-guia "$MESES_GUIA" | tee "$WORK/gerar.txt"
rows=$(grep -c '^INSERT' "$WORK/insercoes.sql")

export TOLV_HOME=$WORK/import
"$CLI" init >/dev/null
result=$(measure "$WORK/time_import.txt" "$WORK/import.out" "$CLI" indices "$WORK/IND_TOLV.zip")
read -r imp_s imp_kb <<<"$result"
grep -q "SFGTBT16_INDICE_GUIA_RESCISORIA: " "$WORK/import.out" || { echo "import failed:" >&2; cat "$WORK/import.out" >&2; exit 1; }

export TOLV_HOME=$WORK/floor
"$CLI" init >/dev/null
result=$(isql_floor "$WORK/time_isql.txt" "$WORK/isql.out" "$WORK/insercoes.sql" "$WORK/floor/VESK/BD/TOLV.FDB")
read -r sql_s sql_kb <<<"$result"
unset TOLV_HOME

printf '%-9s | %9s %9s %9s | %9s %9s | %6s\n' rows import_s rows/s peak_MB isql_s rows/s ratio
awk -v r="$rows" -v a="$imp_s" -v akb="$imp_kb" -v b="$sql_s" \
  'BEGIN { printf "%-9d | %9.2f %9.0f %9.1f | %9.2f %9.0f | %6.2f\n", r, a, r / a, akb / 1024, b, r / b, a / b }'
