#!/bin/bash
# Fails when a file includes from a higher layer: windows (app, server, courierbay, settings,
# diagnostics) -> widgets -> routines (services, database, cloudcontacts) -> files (settingsfiles,
# secrets) -> system -> platform, or when a folder of src/ has no rank.
# Only main.cpp may include the main window. Names read as Qt's: no type prefixed T or Tfrm, no
# member prefixed F (members are m_<name>), no widget named by a type prefix (btnOk is
# m_okButton), no handler named after its event (btnOkClick), no parameter or field named
# in PascalCase (ASettings, Section, TempDirectory: they are settings, section, tempDirectory);
# names inside string literals (Windows' own, the widgets' object names, the stored columns and
# keys) and comments are left.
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
# A declared name: after its type (and any & or *), PascalCase with a small letter somewhere
# (Windows' SHOUTED names are its own).
name='[&*]*[[:space:]]*[A-Z][A-Za-z0-9_]*[a-z][A-Za-z0-9_]*'
type='(const[[:space:]]+)?[A-Za-z_][A-Za-z0-9_:]*(<.*>)?[[:space:]]*[&*]*[[:space:]]+'
# A parameter: in a list after ( or , (or at the start of a list's next line), before , ) or =.
parameter="(^[[:space:]]+|[(,][[:space:]]*)$type$name[[:space:]]*([,)]|=[^=])"
# A field: one declaration a line, with or without an initial value; also a function pointer
# and the field of an unnamed enum.
field="^[[:space:]]+(mutable[[:space:]]+)?$type$name[[:space:]]*(=[^;]*|\{[^;]*\})?;"
field+="|\\(\\*$name\\)\\(|^[[:space:]]*(enum|struct)[[:space:]]*\\{.*\\}[[:space:]]*$name"
# Statements, and named types (declared or forward-declared), declare no field.
statement='^[[:space:]]*((return|using|typedef|delete|throw|goto|case|else|co_return|friend)\b'
statement+='|(class|struct|enum|union)[[:space:]]+[A-Za-z_])'
while IFS= read -r line; do
  # Template parameters and the words before an expression are no declarations.
  code="$(sed -E 's/"([^"\\]|\\.)*"//g; s|//.*||; s/\b(class|typename)[[:space:]]+[A-Za-z0-9_.]+//g
                 s/\b(new|throw|return)[[:space:]]+//g' <<<"${line#*:*:}")"
  grep -qE "$statement" <<<"$code" && continue
  if grep -qE "$field" <<<"$code"; then
    echo "PascalCase field: ${line#"$src"/}"
    status=1
  elif grep -qE "$parameter" <<<"$code"; then
    echo "PascalCase parameter: ${line#"$src"/}"
    status=1
  fi
done < <(grep -rnE "$parameter|$field" "$src" --include='*.h' --include='*.cpp')
exit $status
