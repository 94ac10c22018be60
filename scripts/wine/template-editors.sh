# The three message template editors, opened from the Templates page of the Courierbay settings,
# each pictured and closed with Esc. Under Wine on this display a window opened over a dialog
# stays unpainted while it lies wholly within the main window's rectangle (the SMS and Pushover
# editors, narrower than the main window, do); such an editor must paint once moved to stick out
# of it.

window_box() { # window: x y width height
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ { printf "%s ", $2 }'
}
inside_main_window() { # window
  local x y width height main_x main_y main_width main_height
  read -r x y width height <<<"$(window_box "$1")"
  read -r main_x main_y main_width main_height <<<"$(window_box "$window")"
  [ "$x" -ge "$main_x" ] && [ "$y" -ge "$main_y" ] &&
    [ $((x + width)) -le $((main_x + main_width)) ] &&
    [ $((y + height)) -le $((main_y + main_height)) ]
}

# A loaded machine may take a while to paint a window: up to 4 s.
painted_within() { # window
  for _ in $(seq 8); do
    painted "$1" && return 0
    sleep 0.5
  done
  return 1
}

open_template_editor() { # settings window, name, y of its Edit button
  local editor colours moved=""
  click_in "$1" 690 "$3"
  editor="$(wait_window "(.* )?Template Editor.*")" || fail "the $2 template editor did not open"
  painted_within "$editor" || true  # judged below
  screenshot "template-editor-$2" "$editor"
  if ! painted "$editor"; then
    inside_main_window "$editor" || fail "the $2 template editor was not painted"
    xdotool windowmove "$editor" 0 0
    painted_within "$editor" || true
    screenshot "template-editor-$2-moved" "$editor"
    painted "$editor" || fail "the $2 template editor was not painted, also when moved"
    unpainted_boxes=$((unpainted_boxes + 1)) moved=" once moved"
  fi
  colours="$(xwd -silent -id "$editor" | convert xwd:- -format '%k' info:)"
  editor_colours+=" $2 $colours$moved,"
  xdotool key --window "$editor" Escape
  wait_gone "$editor" || fail "the $2 template editor did not close on Esc"
}

flow_template_editors() {
  show_page "Courierbay"
  click 210 297  # Settings
  local settings editor_colours=""
  settings="$(wait_window "Courierbay Settings")" || fail "the Courierbay settings did not open"
  sleep 2
  xdotool key --window "$settings" ctrl+Tab  # Templates
  sleep 1
  open_template_editor "$settings" Email 80
  open_template_editor "$settings" SMS 171
  open_template_editor "$settings" Pushover 262
  xdotool key --window "$settings" Escape
  wait_gone "$settings" || fail "the Courierbay settings did not close on Esc"
  passed "Template editors" "colours of each:${editor_colours%,}"
}
