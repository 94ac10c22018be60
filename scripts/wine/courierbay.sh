# The Courierbay windows against the database server: the queue with 10,000 messages, a removal
# of a selection and of every row it shows; the settings loaded, one changed, OK stored.

queue_count() { database_sql -c 'SELECT count(*) FROM courierbay.autoforwardqueue'; }

flow_courierbay_queue() {
  database_sql <<'SQL'
INSERT INTO courierbay.autoforwardqueue (queuedate, messageid, messagetype, addresses)
SELECT now() - i * interval '1 second', 101 + i % 6, (ARRAY[0, 1, 4])[1 + i % 3],
       'recipient' || i || '@example.com'
FROM generate_series(1, 9994) AS i;
SQL
  [ "$(queue_count)" = 10000 ] || fail "the queue was not filled"
  local first
  first="$(database_sql -c 'SELECT string_agg(queueid::text, $$,$$ ORDER BY queueid) FROM
    (SELECT queueid FROM courierbay.autoforwardqueue ORDER BY queueid LIMIT 3) q')"
  show_page "Courierbay"
  run_command 0 stop server
  click 210 261  # Queue, refused while the server is stopped
  answer_box server-not-running Return main
  run_command 0 start server
  local clicked queue first_rows seen=0
  clicked=$(date +%s%N)
  click 210 261  # Queue
  queue="$(wait_window "Courierbay Message Queue")" || fail "the queue window did not open"
  # The first rows are there when the first row's Message ID cell holds dark (text) pixels.
  for _ in $(seq 200); do
    xwd -silent -id "$queue" | convert xwd:- -crop "$(scaled 60)x$(scaled 16)+$(scaled 26)+$(scaled 73)" -format '%[fx:minima]\n' info: |
      awk '{ exit !($1 < 0.4) }' && seen=1 && break
    sleep 0.05
  done
  [ "$seen" = 1 ] || fail "no rows appeared in the queue window"
  first_rows=$((($(date +%s%N) - clicked) / 1000000))
  screenshot queue-first-rows "$queue"
  sleep 3
  screenshot queue "$queue"
  # The first three rows, then Manage Queue, Remove Selected Message..., Yes.
  click_in "$queue" 56 81
  xdotool keydown shift
  click_in "$queue" 56 141
  xdotool keyup shift
  remove_selected "$queue" remove-selected
  [ "$(queue_count)" = 9997 ] || fail "removing three rows left $(queue_count) in the queue"
  [ -z "$(database_sql -c "SELECT queueid FROM courierbay.autoforwardqueue
    WHERE queueid IN ($first)")" ] || fail "the rows removed were not the three selected"
  # Every row the window shows, selected and removed: the server's queue is then empty.
  click_in "$queue" 56 81
  xdotool key ctrl+a ctrl+End
  sleep 1
  screenshot queue-all-selected "$queue"
  remove_selected "$queue" remove-all
  [ "$(queue_count)" = 0 ] || fail "the window did not show all 9997 rows: $(queue_count) stayed"
  click_from_right "$queue" 50 53  # Close
  wait_gone "$queue" || fail "the queue window did not close"
  passed "Courierbay queue" "10000 rows, first rows ${first_rows} ms after the click (window, TLS\
 connect and query included); 3 selected removed, then the other 9997 shown removed"
}

remove_selected() { # queue window, name of the box
  click_in "$1" 57 22  # Manage Queue
  sleep 1
  xdotool key Down Down Return  # Clear Queue..., (separator), Remove Selected Message...
  answer_box "$2"
  sleep 3
}

flow_courierbay_settings() {
  [ -z "$(database_sql -c 'SELECT active FROM courierbay.settings')" ] ||
    fail "the Courierbay settings are not in their first state"
  show_page "Courierbay"
  click 210 297  # Settings
  local settings
  settings="$(wait_window "Courierbay Settings")" || fail "the Courierbay settings did not open"
  sleep 3
  screenshot courierbay-settings "$settings"
  click_in "$settings" 38 78  # Active
  sleep 0.5
  click_in "$settings" 767 22  # OK
  wait_gone "$settings" || fail "the Courierbay settings did not close on OK"
  [ "$(database_sql -c 'SELECT active FROM courierbay.settings')" = t ] ||
    fail "Active and OK did not store the setting in the database"
  passed "Courierbay settings" "Active stored in courierbay.settings"
}
