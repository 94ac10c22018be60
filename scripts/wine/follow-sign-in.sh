#!/usr/bin/env bash
# The user's web browser for the sign-in under Wine (Wine's browser setting names this script):
# opens the provider's sign-in page, submits its consent form and follows the answer to the
# program's listener on loopback, printing what the listener answered.
#   follow-sign-in.sh URL
set -euo pipefail
url="$1"
page="$(curl -s --max-time 20 "$url")"
fields=()
while IFS= read -r input; do
  name="$(sed -n 's/.*name="\([^"]*\)".*/\1/p' <<<"$input")"
  value="$(sed -n 's/.*value="\([^"]*\)".*/\1/p' <<<"$input" |
    sed 's/&quot;/"/g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g')"
  fields+=(--data-urlencode "$name=$value")
done < <(grep -o '<input type="hidden" name="[^"]*" value="[^"]*">' <<<"$page")
action="$(sed -n 's/.*<form method="post" action="\([^"]*\)".*/\1/p' <<<"$page")"
origin="$(sed -E 's#^(https?://[^/]+).*#\1#' <<<"$url")"
curl -s -L --max-time 60 "${fields[@]}" "$origin$action" >"${RL_SIGN_IN_PAGE:-/dev/stdout}"
