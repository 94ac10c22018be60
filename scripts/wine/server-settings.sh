# Server Settings against the real registry, its settings file and the database server: one step
# down the IRP list from the registry's 25 stores 26, OK writes the port it read back into
# Ringlark5Server.ini with the dialog's other keys, and the statement-logging check switches the
# server's statement logging.

prepare_server_settings() {
  irp_key='HKLM\SYSTEM\CurrentControlSet\Services\LanmanServer\Parameters'
  "$wine64" reg add "$irp_key" /v IRPStackSize /t REG_DWORD /d 25 /f >/dev/null 2>&1 ||
    fail "setting IRPStackSize"
}

flow_server_settings() {
  database_sql -c "UPDATE configuration.statementlogging SET enabled = false"
  show_page "Ringlark Server"
  click 210 225  # Settings
  local settings
  settings="$(wait_window "Server Settings")" || fail "Server Settings did not open"
  sleep 3  # the stored setting (on, by default) is brought to the server as the dialog opens
  [ "$(database_sql -c 'SELECT enabled FROM configuration.statementlogging')" = t ] ||
    fail "opening Server Settings did not switch the server's statement logging on"
  screenshot settings "$settings"
  click_in "$settings" 170 22  # the Support Use Only page
  sleep 1
  click_in "$settings" 350 339  # the IRP list
  sleep 1
  xdotool key Down
  sleep 0.3
  xdotool key Return
  sleep 0.5
  click_in "$settings" 166 242  # Log SQL Performance, off
  sleep 0.5
  screenshot settings-support "$settings"
  click_in "$settings" 536 22  # OK
  wait_gone "$settings" || fail "Server Settings did not close on OK"
  local irp
  irp="$("$wine64" reg query "$irp_key" /v IRPStackSize 2>/dev/null | tr -d '\r' |
    sed -n 's/.*IRPStackSize *REG_DWORD *0x\([0-9a-fA-F]*\).*/\1/p')"
  [ "$irp" = 1a ] || fail "IRPStackSize is '$irp' after choosing the item below 25, not 0x1a"
  grep -q '^ServerPort=13000' "$ini" || fail "Server Settings did not keep the server port it read"
  grep -q '^NotificationsPort=' "$ini" || fail "Server Settings did not write its settings file"
  [ "$(database_sql -c 'SELECT enabled FROM configuration.statementlogging')" = f ] ||
    fail "Log SQL Performance off and OK did not switch the server's statement logging off"
  grep -q '^LogSQLPerformance=0' "$ini" || fail "Server Settings did not store Log SQL Performance"
  passed "Server Settings" "IRPStackSize, Ringlark5Server.ini and the server's statement logging"
}
