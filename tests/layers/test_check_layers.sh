#!/bin/bash
# The layer check's name rules, one source line a case: refused (1) or let through (0). Each case
# is the only file of a source tree of its own.
set -u
check="$1"
cases=(
  "1|void load(CourierbaySettings& ASettings);"
  "1|QString readString(const QString& Section, const QString& Ident);"
  "1|                    int AMessageType);"
  "1|auto f = [](const QString& VarName, QVariant& value) {};"
  "1|  QString TempDirectory;"
  "1|  bool Active = false;"
  "1|  std::function<void(const SettingValue&)> Show;"
  "1|  void (*WritePhoneTemplate)(const QString&);"
  "1|  enum { Pending, Granted } Kind = Pending;"
  "1|  std::span<const char* const> PhoneTags;"
  "0|void load(CourierbaySettings& settings, bool defaults = false);"
  "0|  QString tempDirectory;  // QString TempDirectory;"
  "0|  const QString column = QStringLiteral(\"TempDirectory\");"
  "0|  return Pending;"
  "0|  struct Shared;"
  "0|  enum Kind { dkOpen, dkSave };"
  "0|template <class Function, class Result, class... Args>"
  "0|  QApplication::setStyle(new ShieldStyle);"
  "0|  DWORD READ_CONTROL;"
)
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failures=0
for entry in "${cases[@]}"; do
  expected="${entry%%|*}"
  line="${entry#*|}"
  rm -rf "$root/src" && mkdir -p "$root/src/database"
  printf '%s\n' "$line" >"$root/src/database/Case.h"
  bash "$check" "$root/src" >/dev/null
  [ "$?" -eq 0 ] && refused=0 || refused=1
  if [ "$refused" != "$expected" ]; then
    echo "expected $([ "$expected" = 1 ] && echo refused || echo accepted): $line"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
