# The sessions viewer and the SQL performance log against the database server.

flow_server_sessions() {
  # The test's own extra session, which the viewer lists beside its own.
  PGAPPNAME=WineTestSession database_sql -c 'SELECT pg_sleep(60)' >/dev/null 2>&1 &
  local sleeper=$!
  show_page "Ringlark Server"
  click 210 297  # Sessions
  local sessions
  sessions="$(wait_window "Server Sessions")" || fail "the sessions viewer did not open"
  sleep 3
  screenshot sessions "$sessions"
  [ "$(database_sql -c "SELECT count(*) FROM pg_stat_activity a JOIN pg_stat_ssl s USING (pid)
    WHERE a.application_name = 'ControlCenter.exe' AND s.ssl")" -ge 1 ] ||
    fail "the sessions viewer has no session over TLS on the server"
  xdotool key --window "$sessions" Escape
  wait_gone "$sessions" || fail "the sessions viewer did not close"
  kill "$sleeper" 2>/dev/null || true
  passed "Server sessions" "its own session over TLS (screenshot: the WineTestSession row)"
}

flow_sql_performance_log() {
  database_sql <<'SQL'
INSERT INTO configuration.statementlog
  (executedon, username, process, executiontime, rowsaffected, statement)
SELECT now() - i * interval '1 minute', 'wine_test', 'WineTestProcess', 5 + i * 1.5, i,
       'SELECT ' || i || ' /* logged under Wine */'
FROM generate_series(1, 40) AS i;
SQL
  show_page "Ringlark Server"
  click 210 225  # Settings
  local settings log preview export
  settings="$(wait_window "Server Settings")" || fail "Server Settings did not open"
  sleep 2
  click_in "$settings" 170 22  # the Support Use Only page
  sleep 1
  click_in "$settings" 340 242  # View
  log="$(wait_window "View SQL Performance Log")" || fail "the SQL performance log did not open"
  sleep 3
  screenshot sql-log "$log"
  click_in "$log" 800 22  # Print
  preview="$(wait_window "SQL Performance Log")" || fail "the report's preview did not open"
  sleep 3
  screenshot sql-log-preview "$preview"
  click_in "$preview" 679 16  # Export to PDF
  export="$(wait_window "Export to PDF")" || fail "the PDF export did not ask for a file name"
  sleep 1
  local pdf="$drive/users/Public/Documents/SQL performance log under Wine.pdf"
  xdotool key ctrl+a
  xdotool type --delay 20 'C:\users\Public\Documents\SQL performance log under Wine.pdf'
  xdotool key Return
  for _ in $(seq 20); do [ -s "$pdf" ] && break; sleep 0.5; done
  [ -s "$pdf" ] || fail "the PDF report was not written"
  local pages
  pages="$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
  pdftotext "$pdf" - | grep -q 'WineTestProcess' || fail "the PDF report does not hold the log's rows"
  xdotool key --window "$preview" Escape
  wait_gone "$preview" || fail "the preview did not close"
  click_in "$log" 800 52  # Close
  wait_gone "$log" || fail "the SQL performance log did not close"
  click_in "$settings" 530 52  # Cancel
  sleep 1
  xwininfo -id "$settings" 2>/dev/null | grep -q IsViewable && click_in "$settings" 530 52
  wait_gone "$settings" || fail "Server Settings did not close on Cancel"
  passed "SQL performance log" "40 rows, a readable PDF report of $pages pages"
}
