#!/bin/bash
# Fails when a file includes from a higher layer: windows (app, server, courierbay, settings,
# diagnostics) -> widgets -> routines (services, database, cloudcontacts) -> files (settingsfiles,
# secrets) -> system -> platform, or when a folder of src/ has no rank.
# Only main.cpp may include the main window. Names read as Qt's: no type prefixed T or Tfrm, no
# member prefixed F (members are m_<name>), no widget named by a type prefix (btnOk is
# m_okButton) and no handler named after its event (btnOkClick); names inside string literals
# (Windows' own, and the widgets' object names) and comments are left.
set -u
src="${1:-$(dirname "$0")/../src}"
declare -A rank=([platform]=0 [system]=1 [settingsfiles]=2 [secrets]=2 [services]=3 [database]=3
                 [cloudcontacts]=3 [widgets]=4 [server]=5 [courierbay]=5 [settings]=5 [diagnostics]=5
                 [app]=6)
status=0
for dir in "$src"/*/; do
  folder="$(basename "$dir")"
  if [ -z "${rank[$folder]:-}" ]; then
    echo "folder without a rank: $folder"
    status=1
  fi
done
while IFS= read -r line; do
  file="${line%%:*}"
  folder="${file#"$src"/}"
  folder="${folder%%/*}"
  target="$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")"
  [ -n "${rank[$folder]:-}" ] && [ -n "${rank[$target]:-}" ] || continue
  if [ "${rank[$target]}" -gt "${rank[$folder]}" ] || { [ "$target" = app ] && [ "$folder" != app ]; }; then
    echo "upward include: ${line#"$src"/}"
    status=1
  fi
done < <(grep -rnE '^#include "[a-z]+/' "$src" --include='*.h' --include='*.cpp')
old_names='\b(class|struct|enum|using) T[A-Z]|\bTfrm[A-Z]|\bF[A-Z][A-Za-z0-9_]*[a-z]'
old_names+='|\b(btn|lbl|edt|chk|cmb|grp|rg|pgc|grd|tmr|mmo|mni|pnl)[A-Z][A-Za-z0-9]*'
old_names+='|(^|[^:A-Za-z])[A-PR-Z][A-Za-z]*(Click|Timer|Change)\(|\bForm(Create|Show|Activate|Close)\b'
while IFS= read -r line; do
  code="$(sed -E 's/"([^"\\]|\\.)*"//g; s|//.*||' <<<"${line#*:*:}")"
  if grep -qE "$old_names" <<<"$code"; then
    echo "old-style name: ${line#"$src"/}"
    status=1
  fi
done < <(grep -rnE "$old_names" "$src" --include='*.h' --include='*.cpp')
exit $status
