# The contacts sign-in of the Windows build: signinprobe.exe drives the Google Contacts component
# as the Contacts Sync dialog does (the dashboard keeps that page hidden), opening the browser
# through the desktop's shell. Wine's browser setting names follow-sign-in.sh, which plays the
# user's browser against the project's fake provider running on the Linux side; the tokens must
# end up sealed in ContactsSync.ini.

flow_contacts_sign_in() {
  "$build/fakeprovider" >"$shots/provider.out" 2>"$shots/provider.err" &
  provider=$!
  for _ in $(seq 40); do [ "$(wc -l <"$shots/provider.out")" -ge 4 ] && break; sleep 0.25; done
  local lines
  mapfile -t lines <"$shots/provider.out"
  [ "${#lines[@]}" -ge 4 ] || fail "the fake provider did not start: $(cat "$shots/provider.err")"
  "$wine64" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ \
    /d "$PWD/scripts/wine/follow-sign-in.sh" /f >/dev/null 2>&1 || fail "setting Wine's browser"
  RINGLARK_CIPHER_KEY="${lines[2]}" RINGLARK_CONTACTS_ENDPOINTS_FILE="$(windows_path "${lines[0]}")" \
    RINGLARK_CONTACTS_APPLICATIONS_FILE="$(windows_path "${lines[1]}")" \
    "$wine64" "$build/windows/signinprobe.exe" >"$shots/sign-in.out" 2>&1 </dev/null ||
    fail "the sign-in under Wine failed: $(tr -d '\r' <"$shots/sign-in.out")"
  kill "$provider" 2>/dev/null || true
  local tokens access
  tokens="$(dirname "$ini")/ContactsSync.ini"
  access="$(tr -d '\r' <"$tokens" | sed -n "/^\[${lines[3]}\]/,/^\[/s/^ACCESS_TOKEN=//p")"
  [ -n "$access" ] || fail "no access token stored in ContactsSync.ini"
  grep -q 'ya29\.\|1//refresh' "$tokens" && fail "the tokens were stored in the clear"
  passed "Contacts sign-in" "Google Contacts through the desktop's shell, the browser and the loopback\
 listener; tokens stored sealed in ContactsSync.ini"
}
